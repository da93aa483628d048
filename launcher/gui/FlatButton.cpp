// CFlatButton: the launcher's owner-drawn flat push button.
#include "FlatButton.h"

#include "HyperLinkCtrl.h"
#include "LauncherResources.h"
#include "MemoryDC.h"

#include <QApplication>
#include <QBitmap>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>

// Paints a push button by hand and runs its hover, click and menu behaviour. Mouse, focus and
// activation events end in OnMouseMove or CancelHover, which change m_hover and ask for a repaint.
// The repaint reaches DrawItem, which takes one snapshot with GetState and hands it to the
// background, border, icon, bitmap and text steps in that order, so they agree on the state even
// if a member changes later. A click comes through the connection made in the constructor to
// OnClicked, which toggles, opens the menu or opens the link.
CFlatButton::CFlatButton(QWidget* parent)
    : QPushButton(parent)
{
    setMouseTracking(true);
    SetDefaultColors(false);
    connect(this, &QPushButton::clicked, this, [this] { OnClicked(); });
}

CFlatButton::~CFlatButton() = default;

void CFlatButton::SetDefaultColors(bool repaint)
{
    COLORREF face = GetSysColorRef(COLOR_BTNFACE), text = GetSysColorRef(COLOR_BTNTEXT);
    // Relies on the order of ColorSlot: even slots are backgrounds and odd ones text. Slot 2
    // (BTNST_COLOR_BK_OUT) gets the face colour and slot 3 (BTNST_COLOR_FG_OUT) the text colour,
    // so a new pair must keep the alternation.
    for (int slot = 0; slot < BTNST_MAX_COLORS; ++slot)
        m_colors[slot] = slot % 2 == 0 ? face : text;
    if (repaint)
        update();
}

void CFlatButton::SetColor(int slot, COLORREF colour, bool repaint)
{
    if (slot < 0 || slot >= BTNST_MAX_COLORS)
        return;
    m_colors[slot] = colour;
    if (repaint)
        update();
}

COLORREF CFlatButton::GetColor(int slot) const
{
    // A slot out of range reads as 0, which is also the value of black, so the result alone does
    // not show a wrong slot.
    return slot >= 0 && slot < BTNST_MAX_COLORS ? m_colors[slot] : 0;
}

QPixmap CFlatButton::GreyCopy(const QPixmap& icon)
{
    // ARGB32 holds colours not multiplied by alpha, so they can be changed on their own; it also
    // gives the 32-bit pixels that the QRgb cast below needs.
    QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb p = line[x];
            // The colour loses its saturation while the alpha comes back from the source pixel, so
            // the grey icon keeps the outline and soft edges of the original.
            COLORREF grey = AdjustColorLumSat(RGB(qRed(p), qGreen(p), qBlue(p)), 0, -100);
            line[x] = qRgba(GetRValue(grey), GetGValue(grey), GetBValue(grey), qAlpha(p));
        }
    }
    return QPixmap::fromImage(image);
}

// Turns ids into pixmaps for SetIcons, where the order of meaning flips with one icon:
// SetIcon(142) leaves out null, so picture 142 becomes m_icon and the hover icon stays null. With
// kGreyIcon the first icon is for hover and its grey copy for the rest. SetIcon(0) gives two null
// pixmaps and so removes the icons.
void CFlatButton::SetIcon(int hoverIconId, int iconId)
{
    const int side = 32;
    QPixmap hover = hoverIconId > 0 ? LauncherIcon(hoverIconId).pixmap(side, side) : QPixmap();
    QPixmap out;
    if (iconId == kGreyIcon)
        out = GreyCopy(hover);
    else if (iconId > 0)
        out = LauncherIcon(iconId).pixmap(side, side);
    // With one icon it is shown in every state.
    if (out.isNull())
        SetIcons(QPixmap(), hover);
    else
        SetIcons(hover, out);
}

void CFlatButton::SetIcons(const QPixmap& hoverIcon, const QPixmap& icon)
{
    m_hoverIcon = hoverIcon;
    m_icon = icon;
    // Icons and bitmap exclude each other: this call drops the bitmap and SetBitmap drops both
    // icons. DrawItem runs both drawing steps without choosing, so keeping both would paint one
    // over the other.
    m_bitmap = QPixmap();
    update();
}

void CFlatButton::SetBitmap(const QPixmap& bitmap, const QColor& transparent)
{
    m_bitmap = bitmap;
    m_transparentColor = transparent;
    m_icon = m_hoverIcon = QPixmap();
    update();
}

void CFlatButton::DrawTransparent(bool transparent)
{
    m_transparent = transparent;
    m_background = QPixmap(); // captured again on the next drawing
    update();
}

bool CFlatButton::SetURL(const QString& url)
{
    // A refused address leaves the previous one in place. Exactly 260 characters still pass, and
    // an empty string switches the link off because OnClicked tests for it.
    if (url.size() > kMaxUrl)
        return false;
    m_url = url;
    return true;
}

void CFlatButton::SetMenu(QMenu* menu, std::function<void(int)> owner, std::function<void()> notify)
{
    // The button does not own the menu. m_menu is a QPointer, so a menu deleted elsewhere reads as
    // null and OnClicked goes on to the link.
    m_menu = menu;
    m_menuOwner = std::move(owner);
    m_menuNotify = std::move(notify);
}

void CFlatButton::SetSound(const QString& sound, bool forHover)
{
    (forHover ? m_hoverSound : m_clickSound) = sound;
}

void CFlatButton::SetTooltipText(const QString& text)
{
    // The text is escaped before it goes into the paragraph, so a < or & in it shows as typed
    // instead of being read as markup.
    m_tooltipMade = true;
    // Qt wraps rich text at the given width; plain text keeps one line per line.
    setToolTip(QStringLiteral("<p style='max-width:%1px'>%2</p>").arg(kMaxTipWidth).arg(text.toHtmlEscaped()));
}

FlatButtonState CFlatButton::GetState() const
{
    FlatButtonState s;
    s.flat = m_flat;
    s.hover = m_hover;
    s.selected = isDown();
    s.focused = hasFocus();
    s.disabled = !isEnabled();
    s.checkMode = m_checkMode;
    // The checked state is the button's own and is not tied to Qt's isChecked(); read it with
    // GetCheck.
    s.checked = m_checked;
    s.menuOpen = m_menuOpen;
    s.defaultButton = m_defaultButton;
    s.drawBorder = m_drawBorder;
    s.drawFlatFocus = m_drawFlatFocus;
    s.pressedStyle = m_pressedStyle;
    return s;
}

void CFlatButton::OnMouseMove(bool leftHeld, bool over, bool appActive)
{
    if (!m_flat)
        return; // hover is tracked in flat mode only
    // A drag that started elsewhere and passes over with the left button down does not light the
    // button. If hover was already on, the code goes on, so that dragging off the button can end
    // it.
    if (leftHeld && !m_hover)
        return;
    // With m_alwaysTrack set, as it is by default, hover starts even when the application has no
    // active window.
    if (over && (m_alwaysTrack || appActive)) {
        // Sound and signal belong to the change from out to over; further moves inside the button
        // find m_hover set and do nothing.
        if (!m_hover) {
            m_hover = true;
            update();
            if (soundPlayer && !m_hoverSound.isEmpty())
                soundPlayer(m_hoverSound);
            emit hovered(text());
        }
    } else {
        CancelHover();
    }
}

void CFlatButton::CancelHover()
{
    // Several events call this one after another, for example leaving and losing focus; the test
    // keeps the later calls from asking for needless repaints.
    if (m_hover) {
        m_hover = false;
        update();
    }
}

void CFlatButton::OnClicked()
{
    setFocus(Qt::MouseFocusReason);
    if (soundPlayer && !m_clickSound.isEmpty())
        soundPlayer(m_clickSound);
    // The three actions exclude each other in this order: check mode hides a menu, and a menu
    // hides a link.
    if (m_checkMode) {
        m_checked = !m_checked;
        update();
    } else if (m_menu) {
        if (m_menuNotify)
            m_menuNotify();
        // exec() blocks until the menu closes but runs its own event loop, so the repaint asked
        // for here happens while the menu is up and sees menuOpen set. The flag is cleared before
        // the owner gets the command.
        m_menuOpen = true;
        update();
        QAction* chosen = m_menu->exec(mapToGlobal(rect().bottomLeft()));
        m_menuOpen = false;
        update();
        // A menu closed without a choice gives null and sends nothing. An action whose data is not
        // a number is sent as 0.
        if (chosen != nullptr && m_menuOwner)
            m_menuOwner(chosen->data().toInt());
    } else if (!m_url.isEmpty()) {
        CHyperLinkShell::Current().ShellOpen(m_url, 3 /* maximised */);
    }
}

QPixmap CFlatButton::CurrentIcon() const
{
    // Both DrawTheIcon and DrawTheText ask here, so the text makes room for the same icon that is
    // drawn.
    return UsesHoverIcon(GetState(), !m_hoverIcon.isNull()) ? m_hoverIcon : m_icon;
}

void CFlatButton::CaptureParentBackground()
{
    // The capture is kept until DrawTransparent drops it, so call that again after moving the
    // button or changing what the parent shows behind it.
    if (!m_background.isNull() || parentWidget() == nullptr)
        return;
    // Hidden while the parent paints itself, so the capture holds what lies underneath.
    setAttribute(Qt::WA_WState_Hidden, true);
    m_background = parentWidget()->grab(geometry());
    setAttribute(Qt::WA_WState_Hidden, false);
}

void CFlatButton::OnDrawBackground(QPainter* painter, const QRect& rect, const FlatButtonState& state)
{
    if (m_transparent) {
        CaptureParentBackground();
        if (!m_background.isNull()) {
            // The capture starts at the button's corner, so rect serves as target and source
            // alike. When the outer frame has shrunk it to start at (1, 1), the picture still
            // lines up with the parent. Without a capture, the plain fill below is used.
            painter->drawPixmap(rect.topLeft(), m_background, rect);
            return;
        }
    }
    int slot = BTNST_COLOR_BK_OUT;
    switch (BackgroundKind(state)) {
    case FlatBackground::Over: slot = BTNST_COLOR_BK_IN; break;
    case FlatBackground::Focus: slot = BTNST_COLOR_BK_FOCUS; break;
    case FlatBackground::Out: break;
    }
    painter->fillRect(rect, ToQColor(m_colors[slot]));
}

namespace {

void Draw3dRect(QPainter* p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p->setPen(topLeft);
    p->drawLine(r.left(), r.top(), r.right(), r.top());
    p->drawLine(r.left(), r.top(), r.left(), r.bottom());
    // Drawn second, so the top-right and bottom-left corner pixels take this colour.
    p->setPen(bottomRight);
    p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p->drawLine(r.right(), r.top(), r.right(), r.bottom());
}

} // namespace

void CFlatButton::OnDrawBorder(QPainter* painter, const QRect& rect, const FlatButtonState& state)
{
    const QColor shadow = GetSysColor(COLOR_BTNSHADOW), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    switch (BorderKind(state)) {
    case FlatBorder::ShadowFrame:
        painter->setPen(shadow);
        // A one-pixel pen draws the right and bottom lines just outside the given size. For 90 x
        // 30 the rectangle becomes 89 x 29, which puts them on column 89 and row 29, inside the
        // button.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        break;
    case FlatBorder::FlatSunken: Draw3dRect(painter, rect, shadow, highlight); break;
    case FlatBorder::Raised:
        Draw3dRect(painter, rect, highlight, GetSysColor(COLOR_3DDKSHADOW));
        Draw3dRect(painter, rect.adjusted(1, 1, -1, -1), GetSysColor(COLOR_3DLIGHT), shadow);
        break;
    case FlatBorder::FlatRaised: Draw3dRect(painter, rect, highlight, shadow); break;
    case FlatBorder::None: break;
    }
}

namespace {

// Icon above the text when both fit one over the other, else the icon left of the text.
bool IconAboveText(const QRect& inner, const QSize& icon, int textHeight, bool hasText)
{
    // For a 32-pixel icon and 16-pixel text the inner height must be at least 32 + 3 + 16 = 51.
    // DrawTheIcon and DrawTheText both decide through this test, so they choose the same layout.
    return !hasText || inner.height() >= icon.height() + CFlatButton::kContentMargin + textHeight;
}

} // namespace

void CFlatButton::DrawTheIcon(QPainter* painter, const QRect& rect, const FlatButtonState& state)
{
    QPixmap icon = CurrentIcon();
    if (icon.isNull())
        return;
    FlatOffset offset = ContentOffset(state);
    QRect inner = rect.adjusted(kContentMargin, kContentMargin, -kContentMargin, -kContentMargin);
    // Icons are shrunk to fit but not enlarged: a 30-pixel high area leaves 24 inside the margins,
    // so a 32-pixel icon becomes 24. The second test avoids scaling to a height of zero or less in
    // a tiny button.
    if (icon.height() > inner.height() && inner.height() > 0)
        icon = icon.scaledToHeight(inner.height(), Qt::SmoothTransformation);
    QPoint at;
    if (text().isEmpty())
        at = QPoint(inner.left() + (inner.width() - icon.width()) / 2, inner.top() + (inner.height() - icon.height()) / 2);
    else if (IconAboveText(inner, icon.size(), fontMetrics().height(), true))
        at = QPoint(inner.left() + (inner.width() - icon.width()) / 2, inner.top());
    else
        at = QPoint(inner.left(), inner.top() + (inner.height() - icon.height()) / 2);
    if (state.disabled)
        icon = QIcon(icon).pixmap(icon.size(), QIcon::Disabled);
    painter->drawPixmap(at + QPoint(offset.dx, offset.dy), icon);
}

void CFlatButton::DrawTheBitmap(QPainter* painter, const QRect& rect, const FlatButtonState& state)
{
    if (m_bitmap.isNull())
        return;
    // Works on a copy, so the mask and the grey look leave m_bitmap as it was for the next
    // drawing.
    QPixmap bitmap = m_bitmap;
    if (m_transparentColor.isValid())
        bitmap.setMask(bitmap.createMaskFromColor(m_transparentColor));
    if (state.disabled && m_grayDisabled)
        bitmap = QIcon(bitmap).pixmap(bitmap.size(), QIcon::Disabled);
    FlatOffset offset = ContentOffset(state);
    QPoint at(rect.left() + (rect.width() - bitmap.width()) / 2, rect.top() + (rect.height() - bitmap.height()) / 2);
    painter->drawPixmap(at + QPoint(offset.dx, offset.dy), bitmap);
}

void CFlatButton::DrawTheText(QPainter* painter, const QRect& rect, const FlatButtonState& state)
{
    if (text().isEmpty())
        return;
    FlatOffset offset = ContentOffset(state);
    QRect area = rect.translated(offset.dx, offset.dy);
    QPixmap icon = CurrentIcon();
    if (!icon.isNull()) {
        QRect inner = rect.adjusted(kContentMargin, kContentMargin, -kContentMargin, -kContentMargin);
        // Repeats the shrinking of DrawTheIcon and must change with it. A 32 x 32 icon in 24
        // pixels of height gives side 24 and width 24; beside the icon, the text area then starts
        // 3 + 24 = 27 pixels further right.
        int side = std::min(icon.height(), std::max(0, inner.height()));
        int iconWidth = icon.height() > 0 ? icon.width() * side / icon.height() : 0;
        if (IconAboveText(inner, QSize(iconWidth, side), fontMetrics().height(), true))
            area.setTop(area.top() + kContentMargin + side);
        else
            area.setLeft(area.left() + kContentMargin + iconWidth);
    }
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    QString caption = text();
    if (state.disabled) {
        // Embossed: highlight one pixel down-right, then shadow.
        painter->setPen(GetSysColor(COLOR_3DHILIGHT));
        painter->drawText(area.translated(1, 1), flags, caption);
        painter->setPen(GetSysColor(COLOR_3DSHADOW));
        painter->drawText(area, flags, caption);
        return;
    }
    // Hover or the pressed look wins over focus, so a focused button under the mouse uses the
    // hover text colour.
    int slot = state.hover || IsPressedLook(state) ? BTNST_COLOR_FG_IN
               : state.focused                     ? BTNST_COLOR_FG_FOCUS
                                                   : BTNST_COLOR_FG_OUT;
    painter->setPen(ToQColor(m_colors[slot]));
    painter->drawText(area, flags, caption);
}

void CFlatButton::DrawItem(QPainter* target)
{
    CMemoryDC dc(target, rect());
    QPainter* painter = dc.get();
    FlatButtonState state = GetState();
    QRect r = rect();
    // The black frame takes the outermost pixel and r shrinks by one on each side, so the steps
    // below do not paint over it.
    if (HasOuterFrame(state)) {
        painter->setPen(QColor(0, 0, 0));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    OnDrawBackground(painter, r, state);
    OnDrawBorder(painter, r, state);
    DrawTheIcon(painter, r, state);
    DrawTheBitmap(painter, r, state);
    DrawTheText(painter, r, state);
    if (DrawsFocusRect(state)) {
        QStyleOptionFocusRect option;
        // initFrom also sets the option's rectangle to the whole widget, so the inset one has to
        // be assigned after it.
        option.initFrom(this);
        option.rect = r.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, this);
    }
}

void CFlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(&painter);
}

void CFlatButton::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held, Qt goes on sending moves to the pressed widget even outside it,
    // hence the test of the position.
    OnMouseMove(event->buttons() & Qt::LeftButton, rect().contains(event->position().toPoint()),
                QApplication::activeWindow() != nullptr);
    QPushButton::mouseMoveEvent(event);
}

void CFlatButton::enterEvent(QEnterEvent* event)
{
    OnMouseMove(QApplication::mouseButtons() & Qt::LeftButton, true, QApplication::activeWindow() != nullptr);
    QPushButton::enterEvent(event);
}

void CFlatButton::leaveEvent(QEvent* event)
{
    CancelHover();
    QPushButton::leaveEvent(event);
}

void CFlatButton::focusOutEvent(QFocusEvent* event)
{
    CancelHover();
    QPushButton::focusOutEvent(event);
}

void CFlatButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        CancelHover();
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        CancelHover();
        // A disabled button gives its focus to the next tab item, or to the parent.
        if (hasFocus()) {
            if (!focusNextChild() && parentWidget() != nullptr)
                parentWidget()->setFocus();
        }
    }
    QPushButton::changeEvent(event);
}

// Qt reports the second press of a quick pair as a double click. Passing it on as a press lets its
// release click again, so two fast clicks toggle a check button twice.
void CFlatButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click counts as a click.
    mousePressEvent(event);
}

bool CFlatButton::event(QEvent* event)
{
    // Covers losing the window or the mouse grab, after which no further move may arrive to end
    // the hover. The base call still has to follow, as it dispatches events to the handlers above.
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::UngrabMouse)
        CancelHover();
    return QPushButton::event(event);
}
