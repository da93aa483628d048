// The flat status bar: borderless panes framed in the highlight colour, at least 20 pixels high.
#pragma once

#include "WinTypes.h"

#include <QRect>
#include <QStatusBar>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

// Pane styles as the status bar uses them.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

// A status bar of indicator panes (id, style, text width, text) laid out left to right, the
// stretch pane taking the width left over and the size grip (when enabled) at the right.
// The flat look: SetIndicators drops the panes' 3-D borders and sets a 20-pixel minimum
// height; painting frames every pane in COLOR_BTNHIGHLIGHT and paints the bar's border
// lines in COLOR_BTNFACE so that no 3-D edge shows.
class CStatusBarXP : public QStatusBar
{
    Q_OBJECT
public:
    // Bar border styles: the sides along which a one-pixel border line is painted (the
    // values the other bars use; kept in the class so that the headers do not clash).
    // The id of a pane that has no indicator text.
    static constexpr UINT ID_SEPARATOR = 0;
    static constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
    static constexpr DWORD CBRS_BORDER_TOP = 0x0200;
    static constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
    static constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
    static constexpr DWORD CBRS_BORDER_ANY = 0x0F00;

    // Looks up the text of an indicator id; a null QString means the id has no text.
    using IndicatorTextSource = std::function<QString(UINT id)>;

    explicit CStatusBarXP(QWidget* parent = nullptr, DWORD barStyle = 0);

    // Replaces the panes by one per id: an ID_SEPARATOR pane is a quarter of the screen
    // wide (the first one stretches and has no border), any other takes its text from the
    // text source and is as wide as that text. Fails (false, panes unchanged) for a
    // negative or too large count, null ids with a count, or an id the text source has no
    // text for. Then every pane gets SBPS_NOBORDERS and the minimum height becomes 20.
    bool SetIndicators(const UINT* ids, int count);

    // The source of indicator texts; without one every indicator's text is empty.
    void SetIndicatorTextSource(IndicatorTextSource source) { m_textSource = std::move(source); }

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const; // -1 when no pane has the id
    UINT GetItemID(int index) const;   // ID_SEPARATOR when out of range
    // The pane's rectangle in widget coordinates for the current size; empty when out of range.
    QRect GetItemRect(int index) const;
    bool GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    QString GetPaneText(int index) const;
    bool SetPaneText(int index, const QString& text, bool update = true);

    DWORD GetBarStyle() const { return m_barStyle; }
    void SetBarStyle(DWORD style);
    // The minimum height of the bar in pixels (0 until set).
    int GetMinHeight() const { return m_minHeight; }
    void SetMinHeight(int height);

    // Paints a COLOR_BTNFACE line along each side named by the bar style and shrinks the
    // rectangle by one pixel on that side.
    void DrawBorders(QPainter* painter, QRect& rect) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Pane
    {
        UINT id = ID_SEPARATOR;
        UINT style = SBPS_NORMAL;
        int width = 0;
        QString text;
    };

    // The area inside the bar's border lines, less the size grip.
    QRect PaneArea() const;
    int ContentHeight() const;
    // The plain bar painting: background, pane edges and texts.
    void PaintDefault(QPainter* painter) const;

    std::vector<Pane> m_panes;
    DWORD m_barStyle = 0;
    int m_minHeight = 0;
    IndicatorTextSource m_textSource;
};
