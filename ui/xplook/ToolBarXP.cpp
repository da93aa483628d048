// The flat XP-look toolbar, its painting plans, the docked-bar test and the mouse-leave tracker.
#include "ToolBarXP.h"

#include "XPColors.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QPolygon>

#include <algorithm>
#include <climits>

namespace
{

QColor Adj(int sysColor, int lum, int sat)
{
    return AdjustColorLumSat(GetSysColor(sysColor), lum, sat);
}

// Shared by PaintBar and the disabled-button fill in BuildToolButtonOps; if the two differed, a
// disabled button would stand out as a patch on the bar.
QColor BarBackground()
{
    return Adj(COLOR_BTNFACE, 30, 0);
}

CXPDrawOp FillOp(const QRect& r, const QColor& c)
{
    CXPDrawOp op;
    op.kind = CXPDrawOp::Fill;
    op.rect = r;
    op.color = c;
    return op;
}

CXPDrawOp FrameOp(const QRect& r, const QColor& c)
{
    CXPDrawOp op = FillOp(r, c);
    op.kind = CXPDrawOp::Frame;
    return op;
}

// The size in op.rect limits a MonoImage only; an Image is drawn at its own size from the top-left
// corner, and ignores the colour.
CXPDrawOp ImageOp(CXPDrawOp::Kind kind, int image, QPoint pt, QSize size, const QColor& c = QColor())
{
    CXPDrawOp op;
    op.kind = kind;
    op.image = image;
    op.rect = QRect(pt, size);
    op.color = c;
    return op;
}

} // namespace

// ---- image list ----------------------------------------------------------------------------

std::shared_ptr<CXPImageList> CXPImageList::FromStrip(const QImage& strip, QSize imageSize, QColor transparentKey)
{
    // Cuts the strip into images from left to right. A null strip or an unusable size gives an
    // empty list, not a null pointer, so callers can test the image count.
    auto list = std::make_shared<CXPImageList>(imageSize);
    if (strip.isNull() || imageSize.width() <= 0 || imageSize.height() <= 0)
        return list;
    QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparentKey.rgb();
    // Whole images only: a strip 100 pixels wide with 16-pixel images gives 6, and the last 4
    // columns are dropped.
    const int count = argb.width() / imageSize.width();
    for (int i = 0; i < count; ++i)
    {
        QImage img = argb.copy(i * imageSize.width(), 0, imageSize.width(), imageSize.height());
        // Pixels of the key colour become fully transparent. The comparison leaves out the alpha
        // byte, so only red, green and blue have to match.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF))
                    img.setPixel(x, y, 0);
        list->Add(img);
    }
    return list;
}

// The common format guarantees an alpha channel, which DrawMono reads as its mask. An image that
// had none becomes fully opaque, and its silhouette is then a plain rectangle.
void CXPImageList::Add(const QImage& image)
{
    m_images.push_back(image.convertToFormat(QImage::Format_ARGB32));
}

// Draw and DrawMono rely on the null image for a bad index to draw nothing.
QImage CXPImageList::GetImage(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return QImage();
    return m_images[static_cast<size_t>(index)];
}

void CXPImageList::Draw(QPainter& painter, int index, QPoint pt) const
{
    const QImage img = GetImage(index);
    if (!img.isNull())
        painter.drawImage(pt, img);
}

// Paints the silhouette of an image: where the source is not fully transparent the pixel takes the
// one colour, elsewhere it stays clear. The part drawn is the overlap of the image and the given
// size.
void CXPImageList::DrawMono(QPainter& painter, int index, QPoint pt, const QColor& color, QSize size) const
{
    const QImage src = GetImage(index);
    if (src.isNull())
        return;
    const int w = std::min(src.width(), size.width());
    const int h = std::min(src.height(), size.height());
    if (w <= 0 || h <= 0)
        return;
    QImage mono(w, h, QImage::Format_ARGB32);
    mono.fill(Qt::transparent);
    // The alpha is forced to opaque, so a half-transparent source pixel still gives a solid
    // silhouette pixel.
    const QRgb c = color.rgb() | 0xFF000000u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(src.pixel(x, y)) != 0)
                mono.setPixel(x, y, c);
    painter.drawImage(pt, mono);
}

// ---- painting plans ------------------------------------------------------------------------

QFont XPDefaultGuiFont()
{
    return QApplication::font();
}

// Runs a plan strictly in order, so later steps paint over earlier ones; the Build functions
// depend on that. Without an image list the image steps are skipped and the rest is still painted.
void ExecuteDrawOps(QPainter& painter, const std::vector<CXPDrawOp>& ops, const CXPImageList* images,
                    const QFont& font)
{
    for (const CXPDrawOp& op : ops)
    {
        switch (op.kind)
        {
        case CXPDrawOp::Fill:
            painter.fillRect(op.rect, op.color);
            break;
        case CXPDrawOp::Frame:
        {
            // Exact one-pixel edges, independent of the painter's pen.
            const QRect& r = op.rect;
            // An empty rectangle has no edges, and the fills below would otherwise paint stray
            // lines for one with only a single zero side.
            if (r.isEmpty())
                break;
            painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), op.color);
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), op.color);
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), op.color);
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), op.color);
            break;
        }
        case CXPDrawOp::Image:
            if (images)
                images->Draw(painter, op.image, op.rect.topLeft());
            break;
        case CXPDrawOp::MonoImage:
            if (images)
                images->DrawMono(painter, op.image, op.rect.topLeft(), op.color, op.rect.size());
            break;
        case CXPDrawOp::Text:
        {
            QFont f = font;
            // The weight is set both ways, so a bold base font does not make ordinary text bold.
            f.setWeight(op.bold ? QFont::Bold : QFont::Normal);
            painter.save();
            painter.setFont(f);
            painter.setPen(op.color);
            painter.drawText(op.rect, op.flags, op.text);
            painter.restore();
            break;
        }
        case CXPDrawOp::CheckMark:
        {
            // The mark has a fixed shape placed from the rectangle's top-left corner; the
            // rectangle's size plays no part.
            const int x = op.rect.left();
            const int y = op.rect.top();
            painter.save();
            painter.setPen(QPen(op.color, 2));
            painter.drawPolyline(QPolygon({QPoint(x + 2, y + 7), QPoint(x + 5, y + 10), QPoint(x + 10, y + 3)}));
            painter.restore();
            break;
        }
        }
    }
}

// Splits the length into 20 steps and gives 19 of them a shade of the button face. The line runs
// along x when horizontal and along y otherwise, with cross as the fixed coordinate.
std::vector<CXPDrawOp> BuildGradientSeparatorOps(int start, int length, int cross, bool horizontal)
{
    std::vector<CXPDrawOp> ops;
    if (length <= 0)
        return ops;
    // Darkest in the middle, fading toward both ends; the 20th step stays empty.
    for (int k = 1; k <= 19; ++k)
    {
        // The shade runs -2, -4 and so on to -18 at step 9, stays there for steps 10 and 11, then
        // climbs from -16 at step 12 back to -2 at step 19.
        const int lum = k <= 9 ? -2 * k : (k <= 11 ? -18 : 2 * k - 40);
        // Multiplying before dividing spreads the rounding over the line. Under 20 pixels some
        // steps come out empty and are skipped: for length 10, step 1 covers 0 to 0 and step 2
        // covers 0 to 1.
        const int from = start + (k - 1) * length / 20;
        const int to = start + k * length / 20;
        if (to <= from)
            continue;
        const QRect r = horizontal ? QRect(from, cross, to - from, 1) : QRect(cross, from, 1, to - from);
        ops.push_back(FillOp(r, Adj(COLOR_BTNFACE, lum, 0)));
    }
    return ops;
}

// Turns one button and the mouse state into a list of painting steps without touching a painter.
// The order is background and frame, drop-down arrow, shadow, then image. It does not look at
// TBSTATE_HIDDEN, so the caller has to leave hidden buttons out, as PaintBar does.
std::vector<CXPDrawOp> BuildToolButtonOps(const TBBUTTON& b, const CToolButtonPaintInput& in)
{
    std::vector<CXPDrawOp> ops;
    const QRect rc = in.rect;
    const int right = rc.x() + rc.width(); // exclusive, as the button rectangle's right edge

    if (b.fsStyle & TBSTYLE_SEP)
    {
        if (b.idCommand != 0)
            return ops; // a control placeholder: the control paints itself
        // A separator that ends a row is a strip across the bar, so its line spans the client
        // width, 4 pixels above the strip's bottom. Otherwise the line is upright: in a separator
        // 8 wide it stands 3 pixels from the left.
        if (b.fsState & TBSTATE_WRAP)
        {
            const int y = rc.y() + rc.height() - 4;
            return BuildGradientSeparatorOps(in.clientRect.x(), in.clientRect.width(), y, true);
        }
        return BuildGradientSeparatorOps(rc.y(), rc.height(), rc.x() + rc.width() / 2 - 1, false);
    }

    const bool enabled = (b.fsState & TBSTATE_ENABLED) != 0;
    const bool checked = (b.fsState & TBSTATE_CHECKED) != 0;
    const bool indeterminate = (b.fsState & TBSTATE_INDETERMINATE) != 0;
    const bool dropDown = (b.fsStyle & TBSTYLE_DROPDOWN) != 0;
    // A disabled button does not light up under the mouse; only the indeterminate case below can
    // set this again.
    bool hot = in.isHotItem && enabled;
    bool pressed = false;
    if (hot || checked)
    {
        // The cursor and the button rectangle must share the same client coordinates. Dragging off
        // the button with the mouse held ends the pressed look.
        pressed = in.mouseDown && rc.contains(in.cursor);
        // The right-hand 13 pixels of a drop-down button belong to the arrow, and holding the
        // mouse there does not press the main part.
        if (dropDown)
            pressed = pressed && in.cursor.x() < right - 13;
    }

    // An indeterminate button gets a frame but no fill here. Setting hot, even for a disabled
    // button, sends it through the raised-image steps further down.
    if (indeterminate)
    {
        ops.push_back(FrameOp(rc, Adj(COLOR_BTNSHADOW, 50, 0)));
        hot = true;
    }
    else if (hot || checked)
    {
        const QColor fill = Adj(COLOR_HIGHLIGHT, 85, -50);
        const QColor frame = GetSysColor(COLOR_HIGHLIGHT);
        // While the main part of a drop-down button is held, it is filled and framed apart from
        // the arrow part, which gets a frame only. In the other states one fill and frame cover
        // the whole button, with a one-pixel line in front of the arrow.
        if (dropDown && pressed)
        {
            const QRect main(rc.x(), rc.y(), rc.width() - 13, rc.height());
            ops.push_back(FillOp(main, fill));
            ops.push_back(FrameOp(main, frame));
            ops.push_back(FrameOp(QRect(right - XP_DROPDOWN_ARROW_WIDTH, rc.y(), XP_DROPDOWN_ARROW_WIDTH, rc.height()),
                                  frame));
        }
        else
        {
            ops.push_back(FillOp(rc, fill));
            ops.push_back(FrameOp(rc, frame));
            if (dropDown)
                ops.push_back(FillOp(QRect(right - XP_DROPDOWN_ARROW_WIDTH, rc.y(), 1, rc.height()), frame));
        }
    }

    // The part that holds the image; a drop-down button gives up its arrow strip.
    QRect area = rc;
    if (dropDown)
    {
        QColor arrow;
        if (hot && !indeterminate)
            arrow = QColor(0, 0, 0);
        else
            arrow = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        // Three rows of 5, 3 and 1 pixels form a triangle pointing down, all centred on the column
        // 7 pixels in from the right edge.
        const int cy = rc.y() + rc.height() / 2;
        ops.push_back(FillOp(QRect(right - 9, cy - 1, 5, 1), arrow));
        ops.push_back(FillOp(QRect(right - 8, cy, 3, 1), arrow));
        ops.push_back(FillOp(QRect(right - 7, cy + 1, 1, 1), arrow));
        area.setWidth(std::max(0, rc.width() - XP_DROPDOWN_ARROW_WIDTH));
    }

    // A button without an image ends here, with whatever background, frame and arrow it already
    // has.
    if (b.iBitmap < 0)
        return ops;
    const QPoint origin = area.topLeft();
    // Lays down the highlight box and the image's shadow. This has to come before the disabled
    // branch below, whose background fill covers the same area again.
    if (!enabled || (hot && !pressed))
    {
        ops.push_back(FillOp(area, Adj(COLOR_HIGHLIGHT, 50, -57)));
        if (hot)
            ops.push_back(FillOp(area, Adj(COLOR_HIGHLIGHT, 75, -57)));
        ops.push_back(FrameOp(area, GetSysColor(COLOR_HIGHLIGHT)));
        QColor shadow;
        if (indeterminate)
            shadow = Adj(COLOR_BTNFACE, -20, 0);
        else if (hot)
            shadow = Adj(COLOR_HIGHLIGHT, 50, -66);
        else
            shadow = Adj(COLOR_BTNFACE, -27, 0);
        // A raised image is drawn at offset 2 and its shadow at 4, so the shadow shows two pixels
        // below and to the right.
        const int off = hot ? 4 : 3;
        ops.push_back(ImageOp(CXPDrawOp::MonoImage, b.iBitmap, origin + QPoint(off, off), in.imageSize, shadow));
    }
    if (!enabled)
    {
        // A disabled image is drawn as a flat silhouette on plain bar background, which wipes out
        // the box and shadow laid down above.
        ops.push_back(FillOp(area, BarBackground()));
        ops.push_back(ImageOp(CXPDrawOp::MonoImage, b.iBitmap, origin + QPoint(3, 3), in.imageSize,
                              GetSysColor(COLOR_BTNSHADOW)));
    }
    else
    {
        // At rest or pressed the image sits at offset 3; a hot button lifts it one pixel up and
        // left, and pressing lets it drop back.
        const int off = (hot && !pressed) ? 2 : 3;
        ops.push_back(ImageOp(CXPDrawOp::Image, b.iBitmap, origin + QPoint(off, off), in.imageSize));
    }
    return ops;
}

// ---- control ids ---------------------------------------------------------------------------

int ControlIdOf(const QWidget* control)
{
    // The id lives in a dynamic property. A control that was never given one reads as 0, the same
    // as no control.
    if (!control)
        return 0;
    return control->property("controlId").toInt();
}

// Set the id before InsertControl, which copies it into the placeholder button.
void SetControlId(QWidget* control, int id)
{
    if (control)
        control->setProperty("controlId", id);
}

// ---- the toolbar ---------------------------------------------------------------------------

CToolBarXP::CToolBarXP(QWidget* parent) : QToolBar(parent)
{
    // Without tracking, move events arrive only while a mouse button is held, and no button would
    // become hot under a free cursor.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, false);
    // GetDock's answer depends on orientation and floating state, and the margins, row layout and
    // size hint all follow from it, so both signals ask for a new layout.
    connect(this, &QToolBar::orientationChanged, this, [this] {
        DelayLayout();
        updateGeometry();
    });
    connect(this, &QToolBar::topLevelChanged, this, [this] {
        DelayLayout();
        updateGeometry();
    });
}

CToolBarXP::~CToolBarXP() = default;

// Both checks come before a member is changed, so a failed load leaves the old buttons and images
// in place.
bool CToolBarXP::LoadToolBar(const CToolBarResource& res)
{
    if (res.bitmap.isNull())
        return false;
    int images = 0;
    for (int id : res.commands)
        if (id != 0)
            ++images;
    // The strip must hold at least one image per non-zero command; surplus images are allowed.
    auto list = CXPImageList::FromStrip(res.bitmap, res.imageSize);
    if (list->GetImageCount() < images)
        return false;

    std::vector<TBBUTTON> buttons;
    // Separators use up no image: commands 10, 0, 20 take images 0 and 1.
    int next = 0;
    for (int id : res.commands)
    {
        TBBUTTON b;
        if (id == 0)
        {
            // For a separator iBitmap is its width in pixels, not an image index; LayoutButtons
            // reads it that way.
            b.iBitmap = 8;
            b.fsStyle = TBSTYLE_SEP;
        }
        else
        {
            b.iBitmap = next++;
            b.idCommand = id;
        }
        buttons.push_back(b);
    }
    m_buttons = std::move(buttons);
    // The old rectangles belong to the old buttons. Until the next layout GetItemRect gives an
    // empty rectangle and the hit tests find nothing.
    m_itemRects.clear();
    m_hotItem = -1;
    SetImageList(list);
    SetBorders(2, 2, 3, 2);
    m_exStyle |= TBSTYLE_EX_DRAWDDARROWS;
    m_flat = true;
    DelayLayout();
    updateGeometry();
    return true;
}

// Reserves room for a control with a separator that carries the control's id and its current
// width. The control must already be a direct child of the bar and have a non-zero id, because
// FindControl looks for it that way when the layout places it. An index out of range appends.
bool CToolBarXP::InsertControl(int index, QWidget* control)
{
    if (!control)
        return false;
    TBBUTTON b;
    b.iBitmap = control->width();
    b.idCommand = ControlIdOf(control);
    b.fsState = 0;
    b.fsStyle = TBSTYLE_SEP;
    b.iString = -1;
    if (index < 0 || index > GetButtonCount())
        index = GetButtonCount();
    if (!InsertButton(index, b))
        return false;
    DelayLayout();
    return true;
}

// An index equal to the button count appends.
bool CToolBarXP::InsertButton(int index, const TBBUTTON& button)
{
    if (index < 0 || index > GetButtonCount())
        return false;
    m_buttons.insert(m_buttons.begin() + index, button);
    // The buttons from index onward move up by one, so a hot index among them would point at the
    // wrong button; one before it stays valid.
    if (m_hotItem >= index)
        m_hotItem = -1;
    DelayLayout();
    updateGeometry();
    return true;
}

bool CToolBarXP::DeleteButton(int index)
{
    if (index < 0 || index >= GetButtonCount())
        return false;
    m_buttons.erase(m_buttons.begin() + index);
    m_hotItem = -1;
    DelayLayout();
    updateGeometry();
    return true;
}

// Returns the button as stored, without the temporary visibility that GetButton applies.
bool CToolBarXP::DefGetButton(int index, TBBUTTON& button) const
{
    if (index < 0 || index >= GetButtonCount())
        return false;
    button = m_buttons[static_cast<size_t>(index)];
    return true;
}

// While CalcDynamicLayout measures, control placeholders are reported as hidden (mode 1) or
// visible (mode 2) whatever their stored state. Only the caller's copy is changed, so a trial
// layout leaves the buttons alone.
bool CToolBarXP::GetButton(int index, TBBUTTON& button) const
{
    if (!DefGetButton(index, button))
        return false;
    if (m_hiddenSeparatorMode != 0 && IsControlPlaceholder(button))
    {
        if (m_hiddenSeparatorMode == 1)
            button.fsState |= TBSTATE_HIDDEN;
        else
            button.fsState &= static_cast<BYTE>(~TBSTATE_HIDDEN);
    }
    return true;
}

// The first match wins, and an id of 0 finds the first plain separator.
int CToolBarXP::CommandToIndex(int id) const
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)].idCommand == id)
            return i;
    return -1;
}

bool CToolBarXP::HideButton(int id, bool hide)
{
    const int i = CommandToIndex(id);
    if (i < 0)
        return false;
    BYTE& s = m_buttons[static_cast<size_t>(i)].fsState;
    const BYTE old = s;
    s = hide ? static_cast<BYTE>(s | TBSTATE_HIDDEN) : static_cast<BYTE>(s & ~TBSTATE_HIDDEN);
    // Placeholders are left out because CalcDynamicLayout hides and shows them itself just after a
    // layout; asking for another here would mark the fresh one as out of date and cause one more
    // paint.
    if (s != old && m_hiddenSeparatorMode == 0 && !IsControlPlaceholder(m_buttons[static_cast<size_t>(i)]))
    {
        DelayLayout();
        updateGeometry();
    }
    return true;
}

bool CToolBarXP::EnableButton(int id, bool enable)
{
    const int i = CommandToIndex(id);
    if (i < 0)
        return false;
    BYTE& s = m_buttons[static_cast<size_t>(i)].fsState;
    const BYTE old = s;
    s = enable ? static_cast<BYTE>(s | TBSTATE_ENABLED) : static_cast<BYTE>(s & ~TBSTATE_ENABLED);
    // Command states are refreshed often; only a change repaints.
    if (s != old)
        update();
    return true;
}

bool CToolBarXP::CheckButton(int id, bool check)
{
    const int i = CommandToIndex(id);
    if (i < 0)
        return false;
    BYTE& s = m_buttons[static_cast<size_t>(i)].fsState;
    const BYTE old = s;
    s = check ? static_cast<BYTE>(s | TBSTATE_CHECKED) : static_cast<BYTE>(s & ~TBSTATE_CHECKED);
    if (s != old)
        update();
    return true;
}

// Replaces the whole state byte, including TBSTATE_WRAP, which the next committed layout sets
// again.
bool CToolBarXP::SetButtonState(int index, BYTE state)
{
    if (index < 0 || index >= GetButtonCount())
        return false;
    // The exclusive or keeps the bits that differ, so a new layout is asked for only when the
    // button appears or disappears.
    const bool hiddenChanged = ((m_buttons[static_cast<size_t>(index)].fsState ^ state) & TBSTATE_HIDDEN) != 0;
    m_buttons[static_cast<size_t>(index)].fsState = state;
    if (hiddenChanged)
        DelayLayout();
    update();
    return true;
}

// The style decides whether an item is a separator and whether it has an arrow strip, so its width
// may change.
bool CToolBarXP::SetButtonStyle(int index, BYTE style)
{
    if (index < 0 || index >= GetButtonCount())
        return false;
    m_buttons[static_cast<size_t>(index)].fsStyle = style;
    DelayLayout();
    updateGeometry();
    return true;
}

// The rectangle is relative to the client area from CalcClientRect, not to the widget, and dates
// from the last committed layout.
QRect CToolBarXP::GetItemRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_itemRects.size()))
        return QRect();
    return m_itemRects[static_cast<size_t>(index)];
}

// An index out of range means no hot button. The signal goes out only on a change, with id 0 when
// the mouse leaves the buttons.
void CToolBarXP::SetHotItem(int index)
{
    if (index < -1 || index >= GetButtonCount())
        index = -1;
    if (index != m_hotItem)
    {
        m_hotItem = index;
        update();
        const int id = index >= 0 ? m_buttons[static_cast<size_t>(index)].idCommand : 0;
        Q_EMIT buttonHovered(id);
    }
}

// Texts are kept by command id, not by index, so they survive inserting and deleting buttons.
void CToolBarXP::SetButtonToolTip(int id, const QString& text)
{
    m_toolTips[id] = text;
}

QString CToolBarXP::GetButtonToolTip(int id) const
{
    auto it = m_toolTips.find(id);
    return it == m_toolTips.end() ? QString() : it->second;
}

// Finds disabled buttons too, which the tooltips need; HitTest leaves them out for hovering and
// clicking. The second limit guards against a rectangle list shorter than the button list, as
// after LoadToolBar.
int CToolBarXP::ButtonAt(QPoint clientPt) const
{
    for (int i = 0; i < GetButtonCount() && i < static_cast<int>(m_itemRects.size()); ++i)
    {
        const TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
        if ((b.fsStyle & TBSTYLE_SEP) || (b.fsState & TBSTATE_HIDDEN))
            continue;
        if (m_itemRects[static_cast<size_t>(i)].contains(clientPt))
            return i;
    }
    return -1;
}

int CToolBarXP::HitTest(QPoint pt) const
{
    for (int i = 0; i < GetButtonCount() && i < static_cast<int>(m_itemRects.size()); ++i)
    {
        const TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
        if ((b.fsStyle & TBSTYLE_SEP) || (b.fsState & TBSTATE_HIDDEN) || !(b.fsState & TBSTATE_ENABLED))
            continue;
        if (m_itemRects[static_cast<size_t>(i)].contains(pt))
            return i;
    }
    return -1;
}

// The button size comes from the image size, so new images call for a new layout.
void CToolBarXP::SetImageList(std::shared_ptr<CXPImageList> images)
{
    m_images = std::move(images);
    DelayLayout();
    updateGeometry();
}

// Adds 7 pixels each way: the image rests at offset 3, which leaves 4 after it. Without an image
// list a button is 23 by 22.
QSize CToolBarXP::GetButtonSize() const
{
    const QSize img = m_images ? m_images->GetImageSize() : QSize(16, 15);
    return img + QSize(7, 7);
}

void CToolBarXP::SetBorders(int left, int top, int right, int bottom)
{
    m_borders = QMargins(left, top, right, bottom);
    updateGeometry();
}

// The bar counts as docked only when its direct parent is a QMainWindow. An area other than left
// or right is taken as horizontal.
CToolBarXP::Dock CToolBarXP::GetDock() const
{
    auto* main = qobject_cast<QMainWindow*>(parentWidget());
    if (!main || isWindow() || isFloating())
        return Dock::Floating;
    const Qt::ToolBarArea area = main->toolBarArea(const_cast<CToolBarXP*>(this));
    if (area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea)
        return Dock::Vertical;
    return Dock::Horizontal;
}

// Only marks the layout as out of date; PaintBar does the work, so several changes in a row cost
// one layout.
void CToolBarXP::DelayLayout()
{
    m_delayedLayout = true;
    update();
}

// Computes rectangles and row ends into the caller's vectors and returns the size they take up.
// Hidden items keep a null rectangle. The length matters only to a floating bar.
QSize CToolBarXP::LayoutButtons(int length, DWORD mode, std::vector<QRect>& rects, std::vector<bool>& wraps) const
{
    const int n = GetButtonCount();
    rects.assign(static_cast<size_t>(n), QRect());
    wraps.assign(static_cast<size_t>(n), false);
    const QSize bs = GetButtonSize();
    const bool vertical = (mode & LM_VERTDOCK) != 0;
    const bool floating = !(mode & (LM_VERTDOCK | LM_HORZDOCK));
    // With no limit the items stay in one row; that is what sizeHint gets by passing -1.
    const int wrapWidth = (floating && length > 0 && !(mode & LM_LENGTHY)) ? length : INT_MAX;

    int x = 0;
    int y = 0;
    int width = 0;
    int last = -1; // last visible item of the current row
    std::vector<int> fullRowSeparators;
    for (int i = 0; i < n; ++i)
    {
        TBBUTTON b;
        GetButton(i, b);
        if (b.fsState & TBSTATE_HIDDEN)
            continue;
        const bool sep = (b.fsStyle & TBSTYLE_SEP) != 0;
        // A separator's iBitmap is its width, with 8 for zero or less; a control placeholder thus
        // takes the control's width.
        int w = sep ? (b.iBitmap > 0 ? b.iBitmap : 8) : bs.width();
        if (!sep && (b.fsStyle & TBSTYLE_DROPDOWN))
            w += XP_DROPDOWN_ARROW_WIDTH;
        const size_t si = static_cast<size_t>(i);
        if (vertical)
        {
            // One item per row; separators become horizontal strips.
            rects[si] = sep ? QRect(0, y, bs.width(), 8) : QRect(0, y, w, bs.height());
            if (sep)
                fullRowSeparators.push_back(i);
            wraps[si] = true;
            y += rects[si].height();
            width = std::max(width, rects[si].width());
            continue;
        }
        // With buttons 23 wide and a limit of 60, two fit in 46 and the third would reach 69, so
        // it starts a new row. A separator does not start a row itself, and an item wider than the
        // limit still gets a row because x must be above 0.
        if (x > 0 && x + w > wrapWidth && !sep && last >= 0)
        {
            TBBUTTON prev;
            GetButton(last, prev);
            const size_t pi = static_cast<size_t>(last);
            // The wrap mark goes on the last visible item of the finished row, not on the item
            // that starts the next.
            wraps[pi] = true;
            if (prev.fsStyle & TBSTYLE_SEP)
            {
                // A separator at the wrap point becomes a line across the whole bar.
                rects[pi] = QRect(0, y + bs.height(), 0, 8);
                // The bar's final width is not known yet, so the strip is remembered and widened
                // after the loop. With buttons 22 high it takes 8 pixels below the row, and the
                // next row starts 30 lower.
                fullRowSeparators.push_back(last);
                y += bs.height() + 8;
            }
            else
                y += bs.height();
            x = 0;
        }
        rects[si] = QRect(x, y, w, bs.height());
        x += w;
        width = std::max(width, x);
        last = i;
    }
    for (int i : fullRowSeparators)
        rects[static_cast<size_t>(i)].setWidth(width);
    int height = 0;
    for (const QRect& r : rects)
        if (!r.isNull())
            height = std::max(height, r.y() + r.height());
    return QSize(width, height);
}

// Measures the buttons and, with LM_COMMIT, also stores the result and places the embedded
// controls. Without that flag the stored layout stays as it was, which sizeHint depends on.
QSize CToolBarXP::CalcDynamicLayout(int length, DWORD mode)
{
    std::vector<QRect> rects;
    std::vector<bool> wraps;
    const bool vertical = (mode & LM_VERTDOCK) != 0;
    // Embedded controls take no room on a vertical bar, so their placeholders are measured as
    // hidden there and as visible elsewhere.
    m_hiddenSeparatorMode = vertical ? 1 : 2;
    const QSize size = LayoutButtons(length, mode, rects, wraps);
    // Must be back at 0 before the commit, so that GetButton and HideButton work on the stored
    // states again.
    m_hiddenSeparatorMode = 0;
    if (!(mode & LM_COMMIT))
        return size;

    m_itemRects = rects;
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        BYTE& s = m_buttons[i].fsState;
        s = wraps[i] ? static_cast<BYTE>(s | TBSTATE_WRAP) : static_cast<BYTE>(s & ~TBSTATE_WRAP);
    }
    // Cleared before the controls are placed; the HideButton calls below do not set it again for
    // placeholders.
    m_delayedLayout = false;

    // Item rectangles are relative to the client area, but child widgets are placed in the bar's
    // own coordinates, so the origin is added.
    const QPoint origin = CalcClientRect(rect(), GetDock()).topLeft();
    for (int i = 0; i < GetButtonCount(); ++i)
    {
        const TBBUTTON b = m_buttons[static_cast<size_t>(i)];
        if (!IsControlPlaceholder(b))
            continue;
        QWidget* control = FindControl(b.idCommand);
        if (!control)
            continue;
        if (vertical)
        {
            HideButton(b.idCommand, true);
            control->hide();
        }
        else
        {
            HideButton(b.idCommand, false);
            // The control sits one pixel inside its item, so a placeholder 100 wide gives it 98.
            const QRect r = GetItemRect(i).adjusted(1, 1, -1, -1).translated(origin);
            // When the width already fits, the control is only moved and keeps its own height;
            // otherwise it takes the whole rectangle.
            if (r.width() == control->width())
                control->move(r.topLeft());
            else
                control->setGeometry(r);
            control->show();
        }
    }
    return size;
}

// Looks at direct children only and takes the first with the id. Id 0 is refused, since a child
// without an id would match it.
QWidget* CToolBarXP::FindControl(int id) const
{
    if (id == 0)
        return nullptr;
    for (QObject* child : children())
    {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && ControlIdOf(w) == id)
            return w;
    }
    return nullptr;
}

// Takes the margins off the window rectangle. With borders 2, 2, 3, 2, a gripper and no border
// lines, a horizontal bar gets left 2 + 8 = 10, top 2, right 3 - 3 = 0 and bottom 2. A vertical
// one gets top 2 + 8 + 4 = 14, and its bottom of 2 - 5 = -3 is raised to 0. A floating bar leaves
// no room for the gripper.
QRect CToolBarXP::CalcClientRect(const QRect& windowRect, Dock dock) const
{
    // The framework's part: bar borders, the named border lines and the gripper strip.
    int l = m_borders.left();
    int t = m_borders.top();
    int r = m_borders.right();
    int b = m_borders.bottom();
    if (m_barStyle & CBRS_BORDER_LEFT)
        ++l;
    if (m_barStyle & CBRS_BORDER_TOP)
        ++t;
    if (m_barStyle & CBRS_BORDER_RIGHT)
        ++r;
    if (m_barStyle & CBRS_BORDER_BOTTOM)
        ++b;
    if (m_barStyle & CBRS_GRIPPER)
    {
        if (dock == Dock::Horizontal)
            l += 8;
        else if (dock == Dock::Vertical)
            t += 8;
    }
    // The flat look's own correction.
    if (dock == Dock::Horizontal)
        r -= 3;
    else if (dock == Dock::Vertical)
    {
        t += 4;
        b -= 5;
    }
    // Never let the client area reach outside the window.
    return windowRect.marginsRemoved(QMargins(std::max(0, l), std::max(0, t), std::max(0, r), std::max(0, b)));
}

// The grip is 3 pixels thick, 4 from the leading edge and 6 short of both sides: a horizontal bar
// 30 high gets one 18 long. A floating bar gets an empty rectangle, which PaintBar skips.
QRect CToolBarXP::GripperRect(const QRect& nc, Dock dock)
{
    if (dock == Dock::Horizontal)
        return QRect(nc.x() + 4, nc.y() + 6, 3, std::max(0, nc.height() - 12));
    if (dock == Dock::Vertical)
        return QRect(nc.x() + 6, nc.y() + 4, std::max(0, nc.width() - 12), 3);
    return QRect();
}

void CToolBarXP::CreateGripperBrushes()
{
    // Horizontal: rows alternate all set / all clear; vertical: every row 0xAA.
    static const uchar hBits[8] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    static const uchar vBits[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    m_hGripper = QBitmap::fromData(QSize(8, 8), hBits, QImage::Format_Mono);
    m_vGripper = QBitmap::fromData(QSize(8, 8), vBits, QImage::Format_Mono);
}

// Set bits take the background colour and clear bits the text colour. Before CreateGripperBrushes
// has run the result is plain background.
QImage CToolBarXP::GripperPattern(bool horizontal, const QColor& background, const QColor& text) const
{
    QImage out(8, 8, QImage::Format_RGB32);
    const QBitmap& bm = horizontal ? m_hGripper : m_vGripper;
    if (bm.isNull())
    {
        out.fill(background);
        return out;
    }
    // QBitmap::fromData sets color1 (black) for set bits.
    const QImage bits = bm.toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            out.setPixel(x, y, (bits.pixel(x, y) & 0xFFFFFF) == 0 ? background.rgb() : text.rgb());
    return out;
}

// Only a floating bar passes its width, so only that one wraps into rows; a docked bar is laid out
// as a single row or column.
void CToolBarXP::Relayout()
{
    const Dock dock = GetDock();
    DWORD mode = LM_COMMIT;
    int length = -1;
    if (dock == Dock::Vertical)
        mode |= LM_VERTDOCK;
    else if (dock == Dock::Horizontal)
        mode |= LM_HORZDOCK | LM_HORZ;
    else
    {
        mode |= LM_HORZ;
        length = CalcClientRect(rect(), dock).width();
    }
    CalcDynamicLayout(length, mode);
}

// Paints the edge and gripper in widget coordinates, then the buttons in client coordinates. A
// pending layout is done first, since the button rectangles come from it.
void CToolBarXP::PaintBar(QPainter& painter, const QRect& clip)
{
    if (m_delayedLayout)
        Relayout();
    const Dock dock = GetDock();
    const QColor face = GetSysColor(COLOR_BTNFACE);
    const QColor bg = BarBackground();

    // Non-client part: border lines, background, gripper.
    QRect nc = rect();
    // Each border line is cut off nc before the next is drawn, so the background and the gripper
    // below stay inside the lines.
    if (m_barStyle & CBRS_BORDER_LEFT)
    {
        painter.fillRect(QRect(nc.x(), nc.y(), 1, nc.height()), face);
        nc.setLeft(nc.left() + 1);
    }
    if (m_barStyle & CBRS_BORDER_TOP)
    {
        painter.fillRect(QRect(nc.x(), nc.y(), nc.width(), 1), face);
        nc.setTop(nc.top() + 1);
    }
    if (m_barStyle & CBRS_BORDER_RIGHT)
    {
        painter.fillRect(QRect(nc.right(), nc.y(), 1, nc.height()), face);
        nc.setRight(nc.right() - 1);
    }
    if (m_barStyle & CBRS_BORDER_BOTTOM)
    {
        painter.fillRect(QRect(nc.x(), nc.bottom(), nc.width(), 1), face);
        nc.setBottom(nc.bottom() - 1);
    }
    if (!HasGripperBrushes())
        CreateGripperBrushes();
    // The background goes in before the gripper, which would otherwise be painted over.
    painter.fillRect(nc, bg);
    const QRect grip = GripperRect(nc, dock);
    if (!grip.isEmpty() && (m_barStyle & CBRS_GRIPPER))
    {
        const QImage pattern = GripperPattern(dock == Dock::Horizontal, face, QColor(0, 0, 0));
        painter.fillRect(grip, QBrush(pattern));
    }

    // Client part.
    const QRect client = CalcClientRect(rect(), dock);
    // From here on the client area starts at (0, 0), as the item rectangles do. The clip is moved
    // the same way: with the client at (10, 2), a clip starting at (15, 2) starts at (5, 0).
    const QRect localClient(QPoint(0, 0), client.size());
    const QRect localClip = clip.translated(-client.topLeft()).intersected(localClient);
    painter.save();
    painter.translate(client.topLeft());
    painter.setClipRect(localClip);
    painter.fillRect(localClip, bg);
    const QFont font = XPDefaultGuiFont();
    for (int i = 0; i < GetButtonCount(); ++i)
    {
        const TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
        const QRect r = GetItemRect(i);
        // Skips hidden items, those without room in the layout and those outside the repainted
        // part.
        if ((b.fsState & TBSTATE_HIDDEN) || r.isEmpty() || !r.intersects(localClip))
            continue;
        CToolButtonPaintInput in;
        in.rect = r;
        in.clientRect = localClient;
        in.isHotItem = i == m_hotItem;
        in.mouseDown = m_mouseDown;
        in.cursor = m_cursor;
        if (m_images)
            in.imageSize = m_images->GetImageSize();
        ExecuteDrawOps(painter, BuildToolButtonOps(b, in), m_images.get(), font);
    }
    painter.restore();
}

void CToolBarXP::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintBar(painter, event->rect());
}

// A floating bar wraps by its width, and embedded controls have to be placed again.
void CToolBarXP::resizeEvent(QResizeEvent* event)
{
    QToolBar::resizeEvent(event);
    DelayLayout();
}

bool CToolBarXP::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
    {
        // Disabled buttons name themselves too.
        auto* help = static_cast<QHelpEvent*>(event);
        // The help position is in widget coordinates and has to be moved into the client area
        // before the test.
        const int index = ButtonAt(help->pos() - CalcClientRect(rect(), GetDock()).topLeft());
        const QString text = index >= 0 ? GetButtonToolTip(m_buttons[static_cast<size_t>(index)].idCommand) : QString();
        if (text.isEmpty())
        {
            QToolTip::hideText();
            // An ignored tooltip event can go on to the parent widget.
            event->ignore();
        }
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    // GetDock looks at the parent, so a new parent can change the margins and the direction of the
    // layout.
    if (event->type() == QEvent::ParentChange)
    {
        DelayLayout();
        updateGeometry();
    }
    return QToolBar::event(event);
}

void CToolBarXP::mouseMoveEvent(QMouseEvent* event)
{
    m_cursor = event->position().toPoint() - CalcClientRect(rect(), GetDock()).topLeft();
    SetHotItem(HitTest(m_cursor));
    // Repaints even when the hot button stays the same, because the pressed look depends on where
    // the cursor is within the button.
    update();
    QToolBar::mouseMoveEvent(event);
}

// Only remembers the button under the cursor; whether it counts as a click is decided on release.
void CToolBarXP::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_cursor = event->position().toPoint() - CalcClientRect(rect(), GetDock()).topLeft();
        m_mouseDown = true;
        m_pressedItem = HitTest(m_cursor);
        update();
    }
    QToolBar::mousePressEvent(event);
}

void CToolBarXP::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_mouseDown)
    {
        m_cursor = event->position().toPoint() - CalcClientRect(rect(), GetDock()).topLeft();
        m_mouseDown = false;
        const int hit = HitTest(m_cursor);
        const int pressed = m_pressedItem;
        m_pressedItem = -1;
        update();
        // A click needs press and release on the same enabled button; dragging off before letting
        // go cancels it.
        if (pressed >= 0 && hit == pressed)
        {
            TBBUTTON& b = m_buttons[static_cast<size_t>(hit)];
            // The check mark is switched before the signal, so a receiver reads the new state. The
            // button reference must not be used after the signal, since a receiver may change the
            // button list.
            if (b.fsStyle & TBSTYLE_CHECK)
                b.fsState ^= TBSTATE_CHECKED;
            Q_EMIT commandClicked(b.idCommand);
        }
    }
    QToolBar::mouseReleaseEvent(event);
}

void CToolBarXP::leaveEvent(QEvent* event)
{
    // A point outside the item rectangles, so a button still held down stops looking pressed.
    m_cursor = QPoint(-1, -1);
    SetHotItem(-1);
    QToolBar::leaveEvent(event);
}

QSize CToolBarXP::sizeHint() const
{
    const Dock dock = GetDock();
    DWORD mode = dock == Dock::Vertical ? LM_VERTDOCK : (dock == Dock::Horizontal ? LM_HORZDOCK | LM_HORZ : LM_HORZ);
    // The cast is needed because CalcDynamicLayout is not const; without LM_COMMIT it only
    // measures and restores the one member it changes.
    const QSize client = const_cast<CToolBarXP*>(this)->CalcDynamicLayout(-1, mode);
    // The margins around the client area do not depend on the window size.
    const QRect probe(0, 0, 1000, 1000);
    // Measuring on a large trial rectangle gives the margins alone: left 10, right 0, top 2 and
    // bottom 2 add 10 to the width and 4 to the height.
    const QRect c = CalcClientRect(probe, dock);
    return client + QSize(probe.width() - c.width(), probe.height() - c.height());
}

QSize CToolBarXP::minimumSizeHint() const
{
    return sizeHint();
}

// ---- beside the toolbar --------------------------------------------------------------------

BOOL IsInDockedControlBar(const QWidget* window)
{
    if (!window)
        return FALSE;
    // Only the direct parent is checked, so a control nested deeper inside the bar gives FALSE, as
    // does one on a floating bar.
    auto* bar = qobject_cast<const QToolBar*>(window->parentWidget());
    if (!bar || bar->isWindow() || bar->isFloating())
        return FALSE;
    return qobject_cast<const QMainWindow*>(bar->parentWidget()) != nullptr ? TRUE : FALSE;
}

void CMouseLeaveTracker::Init(QWidget* window, WORD flags)
{
    m_window = window;
    m_flags = flags;
}

// Does nothing before Init has given a window. The flags choose a repaint, a new geometry request
// or both.
void CMouseLeaveTracker::Changed()
{
    if (!m_window)
        return;
    if (m_flags & RepaintOnChange)
        m_window->update();
    if (m_flags & RecalcFrameOnChange)
        m_window->updateGeometry();
}

// Returns TRUE only for the move that starts a hover; later moves just update which window is
// watched. A null window stands for the one given to Init.
BOOL CMouseLeaveTracker::OnMouseMove(QWidget* window)
{
    if (!window)
        window = m_window;
    if (!m_hovering)
    {
        m_hovering = 1;
        Changed();
        m_tracked = window;
        return TRUE;
    }
    if (window != m_tracked)
        m_tracked = window; // stop watching the old window, watch the new one
    return FALSE;
}

BOOL CMouseLeaveTracker::OnMouseLeave(QWidget* window)
{
    if (!window)
        window = m_window;
    // A leave from a window no longer watched is ignored: if the mouse has already moved on
    // another window, the late leave of the first does not end the hover.
    if (window != m_tracked)
        return FALSE;
    m_hovering = 0;
    Changed();
    return TRUE;
}
