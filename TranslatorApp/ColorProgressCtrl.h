// The gradient progress bar of the translation progress dialog: its own copy
// of range, step and position, the done part as bands running from a start
// colour to an end colour, and an optional centred percentage.
#pragma once

#include "XPColors.h"

#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

// An off-screen drawing surface over a target painter: drawing in target
// coordinates inside the clip box lands in a pixmap, which the destructor
// copies to the target in one piece. A printing target is drawn on directly.
class COffscreenDC {
public:
    COffscreenDC(QPainter& target, const QRect& clipBox);
    ~COffscreenDC();
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

    QPainter& Painter() { return m_offscreen ? *m_painter : m_target; }
    bool IsOffscreen() const { return m_offscreen; }

private:
    QPainter& m_target;
    QRect m_clipBox;
    bool m_offscreen = false;
    QPixmap m_bitmap;
    std::unique_ptr<QPainter> m_painter;
};

// One filled rectangle of the bar's picture.
struct CProgressBand {
    QRect rect;
    COLORREF colour = 0;
};

class CColorProgressCtrl : public QProgressBar {
public:
    explicit CColorProgressCtrl(QWidget* parent = nullptr);

    // Stores both bounds, moves the position to the lower one.
    void SetRange(int lower, int upper);
    int SetPos(int position); // returns the previous position
    int SetStep(int step);    // returns the previous step
    int StepIt();             // advances by the step (wrapping to the lower bound past the upper); returns the previous position
    void GetRange(int& lower, int& upper) const { lower = m_nLower, upper = m_nUpper; }
    int GetPos() const { return m_nPos; }
    int GetStep() const { return m_nStep; }

    void SetStartColor(COLORREF colour) { m_clrStart = colour; }
    void SetEndColor(COLORREF colour) { m_clrEnd = colour; }
    void SetShowPercent(BOOL show) { m_bShowPercent = show; }
    COLORREF GetStartColor() const { return m_clrStart; }
    COLORREF GetEndColor() const { return m_clrEnd; }
    COLORREF GetBkColor() const { return m_clrBkGround; }
    COLORREF GetTextColor() const { return m_clrText; }
    BOOL GetShowPercent() const { return m_bShowPercent; }

    // Whether the position lies strictly between the bounds (else the bar is empty).
    bool HasProgress() const;
    // The picture for a client area of width x height: the gradient bands up
    // to the one holding the done width, then the rest in the background
    // colour; one face-coloured rectangle when there is no progress.
    std::vector<CProgressBand> Layout(int width, int height) const;
    // "%.0f%%" of the position over the upper bound.
    QString PercentText() const;
    // Paints the bar into rect of painter.
    void Render(QPainter& painter, const QRect& rect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 10;
    int m_nPos = 0;
    COLORREF m_clrStart = RGB(255, 0, 0);
    COLORREF m_clrEnd = RGB(0, 0, 255);
    COLORREF m_clrBkGround;
    COLORREF m_clrText = RGB(255, 255, 255);
    BOOL m_bShowPercent = FALSE;
};
