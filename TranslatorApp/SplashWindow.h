// The start picture shown in a borderless window in the middle of the screen
// while the translator starts.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <QImage>
#include <QVector>
#include <QWidget>

#include <memory>

// The bitmap resource of the start picture (400 x 220, 256 colours).
constexpr UINT kSplashBitmapId = 5304;

class CSplashWindow : public QWidget {
    Q_OBJECT
public:
    // bitmapName: the picture's file (or Qt resource) path; nothing is
    // loaded yet.
    explicit CSplashWindow(const CString& bitmapName);
    ~CSplashWindow() override;

    // Loads the picture and shows it centred on the screen, painted at once.
    // Returns FALSE (0) when the picture cannot be loaded.
    BOOL Show();

    // Loads name into bitmap and builds its palette: one entry per colour of
    // the colour table for pictures of at most 256 colours, a halftone
    // palette for others. FALSE when the picture cannot be read.
    static BOOL LoadBitmapAndPalette(const CString& name, QImage& bitmap, QVector<QRgb>& palette);

    const QImage& Bitmap() const { return m_bitmap; }
    // How many splash windows this process has shown, and the last one's size.
    static int ShownCount() { return s_shown; }
    static QSize LastShownSize() { return s_lastSize; }
    const QVector<QRgb>& Palette() const { return m_palette; }
    // The invisible window that owns the splash, so that it gets no
    // task-bar entry of its own.
    QWidget* OwnerWindow() const { return m_owner.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CString m_strBitmapName;
    QImage m_bitmap;
    QVector<QRgb> m_palette;
    std::unique_ptr<QWidget> m_owner;
    static int s_shown;
    static QSize s_lastSize;
};

// The application's start-up step: a shown splash when showSplash is on and
// the picture loads, else null (start-up goes on without one).
std::unique_ptr<CSplashWindow> CreateSplashWindow(bool showSplash, const CString& bitmapName);

// Draws the start picture (400 x 220, 256 colours) and writes it as a BMP
// file; the data build makes data/splash.bmp with it. False when the file
// cannot be written.
bool WriteSplashPicture(const QString& path);
