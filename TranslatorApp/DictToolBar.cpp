// CDictToolBar: pictures, tooltips, drop-down arrows and the idle update of
// the dictionary toolbars.
#include "DictToolBar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolTip>

namespace {

// Draws the toolbar pictures in code and runs the buttons, with the command id as the key for
// picture, tooltip and state. LoadCommands builds one image strip and hands it to the base class;
// SetDropDown must come after it, as it looks the button up by command. During idle time m_update
// is asked for each button's state. Mouse and tooltip positions arrive in widget coordinates and
// are shifted by the client origin before they are compared with button rectangles.
constexpr QSize kImageSize(16, 15);

void DrawBritishFlag(QPainter& p, const QRect& r)
{
    p.fillRect(r, QColor(0, 36, 125));
    p.setPen(QPen(QColor(200, 200, 230), 1));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    const QPoint c = r.center();
    // White bands three pixels wide go first and red lines one pixel wide over their middle,
    // leaving a white edge. In a rectangle 8 high at the top, the centre is row 3, so white covers
    // rows 2 to 4.
    p.fillRect(QRect(r.left(), c.y() - 1, r.width(), 3), Qt::white);
    p.fillRect(QRect(c.x() - 1, r.top(), 3, r.height()), Qt::white);
    p.fillRect(QRect(r.left(), c.y(), r.width(), 1), QColor(207, 20, 43));
    p.fillRect(QRect(c.x(), r.top(), 1, r.height()), QColor(207, 20, 43));
}

void DrawPolishFlag(QPainter& p, const QRect& r)
{
    // The extra row of an odd height goes to white: a height of 7 gives 4 white rows and 3 red
    // ones.
    p.fillRect(QRect(r.left(), r.top(), r.width(), r.height() / 2 + 1), Qt::white);
    p.fillRect(QRect(r.left(), r.top() + r.height() / 2 + 1, r.width(), r.height() - r.height() / 2 - 1),
               QColor(220, 20, 60));
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's size, so it
    // is shrunk to stay inside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void DrawArrow(QPainter& p, bool left)
{
    QPainterPath path;
    if (left) {
        path.moveTo(1, 7.5);
        path.lineTo(7, 1.5);
        path.lineTo(7, 5);
        path.lineTo(14, 5);
        path.lineTo(14, 10);
        path.lineTo(7, 10);
        path.lineTo(7, 13.5);
    } else {
        // Mirror image of the left arrow, each x replaced by 16 - x: the tip moves from 1 to 15.
        // The points are fixed to the 16 by 15 picture.
        path.moveTo(15, 7.5);
        path.lineTo(9, 1.5);
        path.lineTo(9, 5);
        path.lineTo(2, 5);
        path.lineTo(2, 10);
        path.lineTo(9, 10);
        path.lineTo(9, 13.5);
    }
    path.closeSubpath();
    p.setPen(QPen(QColor(0, 100, 0), 1));
    p.setBrush(QColor(40, 170, 60));
    p.drawPath(path);
}

} // namespace

QImage DictCommandImage(int command)
{
    QImage image(kImageSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    switch (command) {
    case 5097:
        // The flags overlap in columns but not in rows: 8 rows for the first and 7 for the second
        // fill the height of 15.
        DrawBritishFlag(p, QRect(0, 0, 11, 8));
        DrawPolishFlag(p, QRect(5, 8, 11, 7));
        break;
    case 5098:
        DrawPolishFlag(p, QRect(0, 0, 11, 7));
        DrawBritishFlag(p, QRect(5, 7, 11, 8));
        break;
    case 5099: p.setRenderHint(QPainter::Antialiasing); DrawArrow(p, true); break;
    case 5100: p.setRenderHint(QPainter::Antialiasing); DrawArrow(p, false); break;
    case 6643: {
        QFont font;
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 10, 15), Qt::AlignLeft | Qt::AlignBottom, "A");
        font.setPixelSize(9);
        // The painter keeps its own copy of the font, so the smaller size needs a second setFont.
        p.setFont(font);
        p.setPen(QColor(0, 0, 160));
        p.drawText(QRect(9, 0, 7, 14), Qt::AlignLeft | Qt::AlignBottom, "a");
        break;
    }
    case 7051:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 140, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 12), QPointF(14, 3)}));
        break;
    case 7052:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 12));
        p.drawLine(QPointF(13, 3), QPointF(3, 12));
        break;
    case 7053:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1, 13, 13));
        p.drawLine(QPointF(4, 3.5), QPointF(12, 11.5));
        break;
    default:
        // An unknown command gives a null image, which LoadCommands draws as nothing.
        return QImage();
    }
    return image;
}

QPixmap LanguageFlagPixmap(bool polish)
{
    // A new pixmap has undefined content, so each branch first covers all 23 by 15 pixels.
    QPixmap flag(23, 15);
    QPainter p(&flag);
    if (polish) {
        p.fillRect(0, 0, 23, 8, Qt::white);
        p.fillRect(0, 8, 23, 7, QColor(220, 20, 60));
    } else {
        p.fillRect(0, 0, 23, 15, QColor(0, 36, 125));
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(0, 0, 22, 14);
        p.drawLine(0, 14, 22, 0);
        p.fillRect(9, 0, 5, 15, Qt::white);
        p.fillRect(0, 5, 23, 5, Qt::white);
        // The red bars are two pixels narrower than the white ones beneath, which leaves a white
        // border of one pixel on either side.
        p.fillRect(10, 0, 3, 15, QColor(207, 20, 43));
        p.fillRect(0, 6, 23, 3, QColor(207, 20, 43));
    }
    return flag;
}

QString DictCommandTip(int command)
{
    switch (command) {
    case 5097: return QString::fromUtf8("Słownik angielsko - polski");
    case 5098: return QString::fromUtf8("Słownik polsko - angielski");
    case 5099: return QString::fromUtf8("Poprzednie hasło");
    case 5100: return QString::fromUtf8("Następne hasło");
    case 6643: return QString::fromUtf8("Czcionki");
    case 7051: return QString::fromUtf8("Tłumacz w ten sposób");
    case 7052: return QString::fromUtf8("Nie tłumacz");
    case 7053: return QString::fromUtf8("Nigdy nie tłumacz");
    default: return QString();
    }
}

bool CDictToolBar::LoadCommands(const std::vector<int>& commands)
{
    // An id of 0 takes a place in the command list but no picture. For 5099, 0, 5100 the strip is
    // 32 pixels wide, with pictures at 0 and 16. A command without a picture still uses up its
    // slot, which keeps the later ones aligned.
    CToolBarResource resource;
    resource.imageSize = kImageSize;
    resource.commands = commands;
    int images = 0;
    for (int id : commands)
        if (id != 0)
            ++images;
    // At least one slot is kept, since a strip of zero width would be a null image that can't be
    // painted on.
    QImage strip(kImageSize.width() * std::max(images, 1), kImageSize.height(), QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    int slot = 0;
    for (int id : commands)
        if (id != 0)
            painter.drawImage(kImageSize.width() * slot++, 0, DictCommandImage(id));
    // Painting has to end before the strip is copied into the resource.
    painter.end();
    resource.bitmap = strip;
    return LoadToolBar(resource);
}

void CDictToolBar::SetDropDown(int command)
{
    const int index = CommandToIndex(command);
    TBBUTTON button;
    // A command that is not on this toolbar is ignored.
    if (index < 0 || !DefGetButton(index, button))
        return;
    // The flag is added to the existing style, so the button keeps its others. The arrow style
    // after it applies to the whole toolbar, and the layout is redone because the arrow changes
    // the button's width.
    SetButtonStyle(index, static_cast<BYTE>(button.fsStyle | TBSTYLE_DROPDOWN));
    SetExtendedStyle(GetExtendedStyle() | TBSTYLE_EX_DRAWDDARROWS);
    DelayLayout();
    updateGeometry();
}

void CDictToolBar::OnIdleUpdateCmdUI()
{
    if (!isVisible() || !parentWidget() || !m_update)
        return;
    for (int i = 0; i < GetButtonCount(); ++i) {
        TBBUTTON button;
        if (!GetButton(i, button) || (button.fsStyle & TBSTYLE_SEP) || button.idCommand == 0)
            continue;
        // Reset for each button, so nothing carries over from the one before, and a button for
        // which the callback sets nothing ends up disabled and unchecked.
        bool enabled = false, checked = false;
        m_update(button.idCommand, enabled, checked);
        EnableButton(button.idCommand, enabled);
        // A disabled button is shown unchecked even when the callback reports it as checked.
        CheckButton(button.idCommand, enabled && checked);
    }
}

int CDictToolBar::ButtonAt(QPoint widgetPoint) const
{
    return HitTest(widgetPoint - CalcClientRect(rect(), GetDock()).topLeft());
}

QString CDictToolBar::TipAt(QPoint point) const
{
    // Disabled buttons are no hit for HitTest; their tooltip still shows.
    const QPoint client = point - CalcClientRect(rect(), GetDock()).topLeft();
    for (int i = 0; i < GetButtonCount(); ++i) {
        TBBUTTON button;
        if (!DefGetButton(i, button) || (button.fsStyle & TBSTYLE_SEP))
            continue;
        if (GetItemRect(i).contains(client))
            return DictCommandTip(button.idCommand);
    }
    return QString();
}

bool CDictToolBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = TipAt(help->pos());
        // Over a separator, a gap or a command without a text the tip is empty, and a tip still
        // showing from a neighbouring button is taken down.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Reported as handled, so the base class never sees tooltip events.
        return true;
    }
    return CToolBarXP::event(event);
}

void CDictToolBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int index = ButtonAt(event->position().toPoint());
        TBBUTTON button;
        if (index >= 0 && DefGetButton(index, button) && (button.fsStyle & TBSTYLE_DROPDOWN)) {
            // Moves the button's rectangle back to widget coordinates, the reverse of the shift in
            // ButtonAt, to match the event position.
            QRect item = GetItemRect(index).translated(CalcClientRect(rect(), GetDock()).topLeft());
            // Only the strip at the right edge counts as the arrow; a press further left falls
            // through to the base class as an ordinary click.
            if (event->position().toPoint().x() >= item.right() - XP_DROPDOWN_ARROW_WIDTH) {
                // Passes the button's lower left corner in screen coordinates. The return that
                // follows keeps the base class from also treating the press as a click on the
                // button.
                Q_EMIT dropDownClicked(button.idCommand, mapToGlobal(item.bottomLeft()));
                return;
            }
        }
    }
    CToolBarXP::mousePressEvent(event);
}
