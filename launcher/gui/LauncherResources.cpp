// The launcher's pictures and icons by resource id, drawn by the program.
#include "LauncherResources.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

// The two fills must cover the whole area, since a new QPixmap starts with undefined pixels. A
// QApplication must exist before a pixmap is painted.
QPixmap Picture(QSize size, const QColor& top, const QColor& bottom, const QString& label)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.fillRect(0, 0, size.width(), size.height() / 2, top);
    // Subtracting the halved height gives the odd row of an uneven picture to the lower half, so
    // no row stays unpainted.
    p.fillRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2, bottom);
    p.setPen(QColor(0, 0, 0));
    // A one-pixel outline is drawn one pixel wider and higher than its rectangle, hence the minus
    // one that keeps the right and bottom edges inside.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    QFont font = p.font();
    font.setBold(true);
    font.setPointSize(12);
    p.setFont(font);
    p.setPen(QColor(20, 20, 60));
    p.drawText(QRect(0, 0, size.width(), size.height()), Qt::AlignCenter, label);
    return pixmap;
}

} // namespace

QPixmap LauncherBitmap(int id)
{
    // The face of a choice button less 8 pixels each way: 113 units give 169 pixels and 67 give
    // 108, so the picture is 161 x 100.
    const QSize choice(DluX(113) - 8, DluY(67) - 8);
    switch (id) {
    case 162: return Picture(choice, QColor(255, 255, 255), QColor(220, 20, 60), QString::fromUtf8("Polski"));
    case 161: return Picture(choice, QColor(200, 210, 240), QColor(240, 240, 255), QStringLiteral("English"));
    case 159: return Picture(QSize(DluX(160), DluY(260)), QColor(40, 70, 140), QColor(90, 120, 190),
                             QStringLiteral("Dravolin 3.1"));
    case 147: return Picture(QSize(160, 120), QColor(40, 70, 140), QColor(90, 120, 190), QStringLiteral("Dravolin 3"));
    case 148: return Picture(QSize(160, 120), QColor(60, 120, 60), QColor(120, 180, 120), QStringLiteral("Gelmirot"));
    case 149: return Picture(QSize(160, 120), QColor(140, 70, 40), QColor(190, 120, 90), QStringLiteral("Fenvarel"));
    default: return QPixmap();
    }
}

QIcon LauncherIcon(int id)
{
    // The icons come from the application's current style, so their look follows the desktop.
    QStyle* style = QApplication::style();
    switch (id) {
    case 128: return style->standardIcon(QStyle::SP_ComputerIcon);
    case 142: return style->standardIcon(QStyle::SP_DriveNetIcon);
    case 160: return style->standardIcon(QStyle::SP_MediaVolume);
    case 146: return style->standardIcon(QStyle::SP_ArrowBack);
    case 156: return style->standardIcon(QStyle::SP_DriveHDIcon);
    case 157: return style->standardIcon(QStyle::SP_DriveCDIcon);
    default: return QIcon();
    }
}
