// The splash window: loading the start picture with its palette, showing it
// centred and painting it.
#include "SplashWindow.h"

#include "ShellUtils.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

int CSplashWindow::s_shown = 0;
QSize CSplashWindow::s_lastSize;

CSplashWindow::CSplashWindow(const CString& bitmapName)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_strBitmapName(bitmapName)
{
}

CSplashWindow::~CSplashWindow()
{
    // The owner goes first; the splash is not its Qt child (it only keeps
    // the splash off the task bar), so this does not delete this window.
    m_owner.reset();
}

BOOL CSplashWindow::LoadBitmapAndPalette(const CString& name, QImage& bitmap, QVector<QRgb>& palette)
{
    palette.clear();
    // A file that is not there is not looked for under other extensions
    // ("splash.bmp.png", ...), as the image reader would; a resource name
    // (":/...") is read as it is.
    const QString path = QStringFromPath(name);
    if (name.IsEmpty() || (!path.startsWith(QLatin1Char(':')) && !QFileInfo(path).isFile()))
        return FALSE;
    QImage image;
    if (!image.load(path) || image.isNull())
        return FALSE;
    bitmap = image;
    // The colour count is the colour table's size, which for an indexed
    // picture is its colours-used count, or 2 to the power of its depth.
    if (image.depth() <= 8 && image.colorCount() > 0 && image.colorCount() <= 256) {
        palette = image.colorTable();
        return TRUE;
    }
    // Halftone: the 6 x 6 x 6 colour cube.
    palette.reserve(216);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(qRgb(r * 51, g * 51, b * 51));
    return TRUE;
}

BOOL CSplashWindow::Show()
{
    if (!LoadBitmapAndPalette(m_strBitmapName, m_bitmap, m_palette))
        return FALSE;
    const QSize size = m_bitmap.size();
    m_owner = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    m_owner->setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);
    QRect area(QPoint(0, 0), size);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        area.moveCenter(screen->availableGeometry().center());
    move(area.topLeft());
    show();
    raise();
    repaint();
    if (!isVisible())
        return FALSE;
    ++s_shown;
    s_lastSize = size;
    return TRUE;
}

void CSplashWindow::paintEvent(QPaintEvent*)
{
    // Qt screens have no palettes to realise; the picture is copied as it is.
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_bitmap);
}

std::unique_ptr<CSplashWindow> CreateSplashWindow(bool showSplash, const CString& bitmapName)
{
    if (!showSplash)
        return nullptr;
    auto splash = std::make_unique<CSplashWindow>(bitmapName);
    if (!splash->Show())
        return nullptr;
    return splash;
}

bool WriteSplashPicture(const QString& path)
{
    constexpr int kWidth = 400;
    constexpr int kHeight = 220;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    // Flat colours: the picture keeps well under 256 of them.
    p.fillRect(image.rect(), QColor(0x1d, 0x3b, 0x72));
    p.fillRect(QRect(0, 150, kWidth, kHeight - 150), QColor(0x16, 0x2d, 0x57));
    p.setPen(QColor(0xf2, 0xc1, 0x4e));
    p.drawRect(image.rect().adjusted(5, 5, -6, -6));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Sans"), 30, QFont::Bold));
    p.drawText(QRect(0, 45, kWidth, 60), Qt::AlignCenter, QString::fromUtf8(kProgramTitle));
    p.setFont(QFont(QStringLiteral("Sans"), 12));
    p.drawText(QRect(0, 110, kWidth, 30), Qt::AlignCenter, QStringLiteral("English \u2194 Polski"));
    p.setPen(QColor(0xdd, 0xe6, 0xf5));
    p.setFont(QFont(QStringLiteral("Sans"), 9));
    p.drawText(QRect(0, 170, kWidth, 24), Qt::AlignCenter, QStringLiteral("Korvalen"));
    p.end();
    // A 256-colour picture, as the splash window expects (it keeps its palette).
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    return indexed.save(path, "BMP");
}

