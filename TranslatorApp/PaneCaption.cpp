// Caption bar of a text pane and its three buttons: layout, painting, glow,
// hover and the commands they send to the child frame.
#include "PaneCaption.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include "InterfaceStrings.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

// Paints the caption bar with its buttons and turns clicks into calls on the child frame. The host
// sets the bar's public members and calls SetState to hand them to the buttons; painting the bar
// passes on the active flag and places the buttons. In a button, mouse moves set the hover flag,
// the next paint notices the change and starts the timer, and the timer moves the glow level and
// repaints the border until it reaches its end. The language and mode buttons go through a popup
// menu to OnCommand, while the dictionary button messages the frame directly.
const char* const kSourceCaption = " Tekst źródłowy:  ";      // string 7678
const char* const kTranslationCaption = " Tekst wynikowy:  "; // string 7679
// The trailing blanks count in the measured label width and so leave room at the right end, where
// the arrow is drawn.
const char* const kEnglishLabel = " ANGIELSKI    ";           // string 15104
const char* const kPolishLabel = " POLSKI    ";               // string 15105
const char* const kAutomaticLabel = " AUTOMATYCZNY    ";      // string 10349
const char* const kManualLabel = " RĘCZNY    ";               // string 10350
const char* const kDictionaryLabel = " SŁOWNIK    ";          // string 9063
const char* const kMenuEnglish = "&Angielski";
const char* const kMenuPolish = "&Polski";
const char* const kMenuAutomatic = "&Automatyczny";
const char* const kMenuManual = "&Ręczny";

constexpr int kGlowTimerMs = 20;

// A text of the interface language; the built-in one when it has none.
QString CaptionText(unsigned id, const char* builtIn)
{
    const QString text = InterfaceText::Get(id);
    return text.isEmpty() ? QString::fromUtf8(builtIn) : text;
}

// Blocks until the menu closes. Dismissing it gives a null action and so 0, which means that 0
// cannot serve as a command id.
unsigned DefaultMenu(QWidget* owner, const std::vector<CCaptionMenuItem>& items, QPoint screen)
{
    QMenu menu(owner);
    for (const CCaptionMenuItem& item : items) {
        QAction* action = menu.addAction(item.text);
        action->setCheckable(true);
        action->setChecked(item.checked);
        action->setData(item.id);
    }
    QAction* chosen = menu.exec(screen);
    return chosen ? chosen->data().toUInt() : 0;
}

// Shared by all caption buttons; SetMenuFunction with null puts DefaultMenu back, so the pointer
// can be called unchecked.
CCaptionButton::MenuFn g_menu = &DefaultMenu;

// Taking the widest label keeps a button's width, and the position of its neighbours, unchanged
// when its label switches.
int LabelWidth(const std::vector<QString>& labels)
{
    const QFontMetrics metrics(CPaneCaption::GuiFont());
    int width = 0;
    for (const QString& label : labels)
        width = std::max(width, metrics.horizontalAdvance(label));
    return width;
}

} // namespace

// ---------------------------------------------------------------- CCaptionButton

CCaptionButton::CCaptionButton(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a mouse button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    m_timer.setInterval(kGlowTimerMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

void CCaptionButton::SetMenuFunction(MenuFn fn)
{
    g_menu = fn ? fn : &DefaultMenu;
}

// Moves each channel by level percent of its distance to 255 or to 0. With a channel of 100 and
// level 50, active gives 100 + 155 * 50 / 100 = 177 and inactive gives 50. The clamp keeps the
// results within 0 to 255.
COLORREF CCaptionButton::BorderColour(COLORREF base, bool active, int level)
{
    level = std::clamp(level, 0, 100);
    auto move = [&](int c) { return active ? c + (255 - c) * level / 100 : c * (100 - level) / 100; };
    return RGB(move(GetRValue(base)), move(GetGValue(base)), move(GetBValue(base)));
}

// Builds a filled triangle from lines that shrink by two pixels each step. For a 60 x 18 area,
// size is 6, raised to 7, and left is 60 - 14 = 46. The down arrow then has rows of 7, 5, 3 and 1
// pixels at y 7 to 10, starting at x 46 to 49. End points are exclusive, so the first row runs
// from 46 to 53 but covers 46 to 52.
std::vector<QLine> CCaptionButton::ArrowLines(Arrow arrow, int width, int height)
{
    std::vector<QLine> lines;
    int size = height / 3;
    // An odd size lets the lengths run down to 1, giving a pointed tip; an even one would end with
    // a row of 2.
    if (size % 2 == 0)
        ++size;
    const int left = width - 2 * size;
    switch (arrow) {
    case Arrow::Down: {
        int x = left, y = (height - size / 2) / 2;
        for (int len = size; len > 0; len -= 2, ++x, ++y)
            lines.emplace_back(x, y, x + len, y);
        break;
    }
    case Arrow::Right: {
        int x = left, y = (height - size) / 2;
        for (int len = size; len > 0; len -= 2, ++x, ++y)
            lines.emplace_back(x, y, x, y + len);
        break;
    }
    case Arrow::Left: {
        // Starts with the longest column at the right and steps left: with size 7 and left 46, the
        // columns stand at x 49, 48, 47 and 46.
        int x = left + size / 2, y = (height - size) / 2;
        for (int len = size; len > 0; len -= 2, --x, ++y)
            lines.emplace_back(x, y, x, y + len);
        break;
    }
    case Arrow::None:
        break;
    }
    return lines;
}

// The one-pixel border does not count as inside. The flag changes only on crossing that edge, so
// further moves on the same side cause no grab, release or repaint.
void CCaptionButton::OnMouseMove(QPoint point)
{
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (inner.contains(point)) {
        if (!m_bHover) {
            m_bHover = true;
            // The grab keeps moves coming after the pointer has left the button; without it the
            // leaving move could be missed and the hover would stay on. Qt can grab the mouse only
            // for a visible widget.
            if (isVisible())
                grabMouse();
            // The repaint is what starts the glow, as paintEvent calls SyncHoverTimer.
            update();
        }
    } else if (m_bHover) {
        m_bHover = false;
        if (isVisible())
            releaseMouse();
        update();
    }
}

// Rises fast and fades slowly: from 0 it takes 7 steps of 15, about 140 ms, to reach 100, and from
// 100 it takes 50 steps of 2, about one second, to reach 0. The timer stops at either end, so a
// resting button costs nothing.
void CCaptionButton::OnTimer()
{
    if (m_bHover) {
        m_nGlow += 15;
        if (m_nGlow >= 100) {
            m_nGlow = 100;
            m_timer.stop();
        }
    } else {
        m_nGlow -= 2;
        if (m_nGlow <= 0) {
            m_nGlow = 0;
            m_timer.stop();
        }
    }
    // Only the one-pixel border changes colour.
    const int w = width(), h = height();
    QRegion edges(0, 0, 1, h);
    edges += QRegion(w - 1, 0, 1, h);
    edges += QRegion(0, 0, w, 1);
    edges += QRegion(0, h - 1, w, 1);
    update(edges);
}

// Compares with the hover state of the previous paint and then records the current one. Repaints
// caused by the timer itself find no difference, so they do not restart it.
void CCaptionButton::SyncHoverTimer()
{
    if (m_bHover != m_bHoverAtPaint)
        m_timer.start(kGlowTimerMs);
    m_bHoverAtPaint = m_bHover;
}

void CCaptionButton::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.setFont(CPaneCaption::GuiFont());
    SyncHoverTimer();
    QRect r = rect();
    const COLORREF border =
        BorderColour(GetSysColorRef(m_bActive ? COLOR_HIGHLIGHT : COLOR_BTNFACE), m_bActive, m_nGlow);
    // Fills the whole button with the border colour; the second fill, one pixel smaller on each
    // side, leaves just the border showing.
    dc.fillRect(r, ToQColor(border));
    r.adjust(1, 1, -1, -1);
    const QColor ink = m_bActive ? QColor(Qt::white) : QColor(Qt::black);
    dc.fillRect(r, GetSysColor(m_bActive ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    dc.setPen(ink);
    QRect bounding;
    dc.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, GetLabel(),
                &bounding);
    m_nLabelHeight = bounding.height();
    for (const QLine& line : ArrowLines(GetArrow(), width(), height())) {
        // a GDI line leaves out its last point
        const QPoint d = line.p2() - line.p1();
        // QPainter draws the end point as well, so the end is pulled back by one pixel along the
        // line: 46 to 53 is drawn as 46 to 52.
        const QPoint step(d.x() > 0 ? 1 : 0, d.y() > 0 ? 1 : 0);
        if (d != QPoint(0, 0))
            dc.drawLine(line.p1(), line.p2() - step);
    }
}

void CCaptionButton::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void CCaptionButton::mousePressEvent(QMouseEvent* event)
{
    // The hover grab sends presses from anywhere: one outside the button ends
    // the hover and is no click, so that other windows get the mouse back.
    if (!rect().adjusted(1, 1, -1, -1).contains(event->position().toPoint())) {
        EndHoverGrab();
        update();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // A menu or dialog the click opens gets the mouse.
        EndHoverGrab();
        OnClick();
    } else {
        QWidget::mousePressEvent(event);
    }
}

// Checks the current grabber first, because the hover takes no grab while the button is hidden and
// another widget may hold the mouse.
void CCaptionButton::EndHoverGrab()
{
    m_bHover = false;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

// Hover off with the paint record set to on is a forced mismatch, so the next paint starts the
// timer and the glow fades, even if the button was repainted while the menu was open.
void CCaptionButton::AfterMenu()
{
    EndHoverGrab();
    m_bHoverAtPaint = true;
    update();
}

// Opens the menu at the button's lower left corner, in screen coordinates. The hover is cleaned up
// before the id is returned, so the command runs with the mouse already released.
unsigned CCaptionButton::RunMenu(const std::vector<CCaptionMenuItem>& items)
{
    const QPoint bottomLeft = mapToGlobal(QPoint(0, height()));
    const unsigned id = g_menu(this, items, bottomLeft);
    AfterMenu();
    return id;
}

// ---------------------------------------------------------------- buttons

CDirectionButton::CDirectionButton(QWidget* parent) : CCaptionButton(parent)
{
    LoadStrings();
}

void CDirectionButton::LoadStrings()
{
    m_strEnglish = CaptionText(15104, kEnglishLabel);
    m_strPolish = CaptionText(15105, kPolishLabel);
}

QString CDirectionButton::GetLabel() const
{
    return m_bPolish ? m_strPolish : m_strEnglish;
}

void CDirectionButton::OnClick()
{
    const unsigned id = RunMenu({{ID_LANG_ENGLISH, CaptionText(15420, kMenuEnglish), !m_bPolish},
                                 {ID_LANG_POLISH, CaptionText(15421, kMenuPolish), m_bPolish}});
    if (id)
        OnCommand(id);
}

// Does not change m_bPolish; the label follows only when SetPolish is called, which the bar does
// in SetState.
bool CDirectionButton::OnCommand(unsigned id)
{
    if (id != ID_LANG_ENGLISH && id != ID_LANG_POLISH)
        return false;
    // The source pane names the source language, the translation pane the target one.
    const bool english = id == ID_LANG_ENGLISH;
    // English in the source pane and Polish in the translation pane both mean English to Polish;
    // the other two combinations mean the reverse.
    const unsigned message = (english == m_bSourcePane) ? WM_DIRECTION_ENG_POL : WM_DIRECTION_POL_ENG;
    if (m_frame) {
        m_frame->SendFrameMessage(message);
        m_frame->UpdateFrame();
    }
    update();
    return true;
}

CModeButton::CModeButton(QWidget* parent) : CCaptionButton(parent)
{
    LoadStrings();
}

void CModeButton::LoadStrings()
{
    m_strAutomatic = CaptionText(10349, kAutomaticLabel);
    m_strManual = CaptionText(10350, kManualLabel);
}

// A mode other than 0 or 1 shows no text, although the menu then ticks the automatic entry.
QString CModeButton::GetLabel() const
{
    if (m_nMode == 0)
        return m_strAutomatic;
    if (m_nMode == 1)
        return m_strManual;
    return QString();
}

void CModeButton::OnClick()
{
    const unsigned id = RunMenu({{ID_MODE_AUTOMATIC, CaptionText(15422, kMenuAutomatic), m_nMode != 1},
                                 {ID_MODE_MANUAL, CaptionText(15423, kMenuManual), m_nMode == 1}});
    if (id)
        OnCommand(id);
}

bool CModeButton::OnCommand(unsigned id)
{
    if (id != ID_MODE_AUTOMATIC && id != ID_MODE_MANUAL)
        return false;
    // Stored before the frame is told, so a frame that reads the button back during SetMode sees
    // the new mode.
    m_nMode = id == ID_MODE_MANUAL ? 1 : 0;
    if (m_frame)
        m_frame->SetMode(m_nMode);
    update();
    return true;
}

CDictionaryButton::CDictionaryButton(QWidget* parent) : CCaptionButton(parent)
{
    LoadStrings();
}

void CDictionaryButton::LoadStrings()
{
    m_strLabel = CaptionText(9063, kDictionaryLabel);
}

// Points right while the dictionary is shown and left while it is hidden; another state draws no
// arrow.
CCaptionButton::Arrow CDictionaryButton::GetArrow() const
{
    if (m_nState == 1)
        return Arrow::Right;
    if (m_nState == 0)
        return Arrow::Left;
    return Arrow::None;
}

// Only asks the frame to toggle. The arrow changes when SetDictionaryState is called with the new
// state.
void CDictionaryButton::OnClick()
{
    if (m_frame) {
        m_frame->SendFrameMessage(WM_TOGGLE_POCKET_DICTIONARY);
        m_frame->UpdateFrame();
    }
}

void CDictionaryButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click counts as a second click.
    if (event->button() == Qt::LeftButton)
        OnClick();
}

// ---------------------------------------------------------------- CPaneCaption

CPaneCaption::CPaneCaption(QWidget* parent, CPaneCaptionFrame* frame) : QWidget(parent)
{
    // The button pointers are still null here, so this loads just the two captions; the buttons
    // load their labels in their own constructors.
    LoadStrings();
    m_pLanguage = new CDirectionButton(this);
    m_pMode = new CModeButton(this);
    m_pDictionary = new CDictionaryButton(this);
    // Must follow the creation of the buttons, as SetFrame dereferences all three pointers.
    SetFrame(frame);
    m_pLanguage->setGeometry(0, 0, 0, 0);
    m_pMode->setGeometry(0, 0, 0, 0);
    m_pDictionary->setGeometry(0, 0, 0, 0);
}

QFont CPaneCaption::GuiFont()
{
    return QApplication::font();
}

void CPaneCaption::SetFrame(CPaneCaptionFrame* frame)
{
    m_pLanguage->SetFrame(frame);
    m_pMode->SetFrame(frame);
    m_pDictionary->SetFrame(frame);
}

// Call it after changing the public members, which have no effect on the buttons by themselves.
// The active flag is not passed here but in paintEvent.
void CPaneCaption::SetState()
{
    m_pLanguage->SetPolish(m_bPolish);
    m_pLanguage->SetSourcePane(m_bSourcePane);
    m_pLanguage->LoadStrings();
    m_pDictionary->SetSourcePane(m_bSourcePane);
    m_pMode->SetSourcePane(m_bSourcePane);
    m_pMode->SetMode(m_nManualMode);
    // SetMode on the button only stores the value; repaint draws the new label at once instead of
    // waiting for the event loop.
    m_pMode->repaint();
}

void CPaneCaption::LoadStrings()
{
    m_strSource = CaptionText(7678, kSourceCaption);
    m_strTranslation = CaptionText(7679, kTranslationCaption);
    // Null during the constructor's first call. One test covers all three buttons, since they are
    // created together.
    if (m_pLanguage) {
        m_pLanguage->LoadStrings();
        m_pMode->LoadStrings();
        m_pDictionary->LoadStrings();
    }
}

// Places the buttons from left to right after the caption text. With a text width of 100 and a
// widest language label of 80, the language button starts at 102 and is 92 wide, and the mode
// button starts at 102 + 92 + 15 = 209.
void CPaneCaption::LayoutButtons()
{
    const QFontMetrics metrics(GuiFont());
    const QString caption = GetCaption();
    m_nTextWidth = metrics.horizontalAdvance(caption);
    const int h = metrics.height();
    const int buttonHeight = h + 2;
    // Centres the buttons vertically: a bar 24 high with a font height of 16 gives buttons 18 high
    // at y 3.
    const int y = (height() - buttonHeight) / 2;

    const int langX = m_nTextWidth + 2;
    const int langW = LabelWidth(m_pLanguage->GetLabels()) + 12;
    m_pLanguage->setGeometry(langX, y, langW, buttonHeight);
    m_pLanguage->show();

    if (m_bSourcePane) {
        const int modeX = langX + langW + 15;
        const int modeW = LabelWidth(m_pMode->GetLabels()) + 12;
        m_pMode->setGeometry(modeX, y, modeW, buttonHeight);
        m_pMode->show();
        const int dictX = modeX + modeW + 15;
        const int dictW = LabelWidth(m_pDictionary->GetLabels()) + 12;
        m_pDictionary->setGeometry(dictX, y, dictW, buttonHeight);
        m_pDictionary->show();
    } else {
        // Only the source pane offers mode and dictionary; hiding also covers a bar that was a
        // source pane before.
        m_pMode->hide();
        m_pDictionary->hide();
    }
}

void CPaneCaption::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    QRect r = rect();
    QColor ink(Qt::black);
    if (m_bActive) {
        dc.fillRect(r, GetSysColor(COLOR_HIGHLIGHT));
        ink = QColor(240, 255, 255);
    } else {
        // The inactive bar gets a raised edge, light at the top and left and shadowed at the
        // bottom and right, and the fill then stays inside it.
        dc.setPen(GetSysColor(COLOR_3DLIGHT));
        dc.drawLine(r.left(), r.top(), r.right(), r.top());
        dc.drawLine(r.left(), r.top(), r.left(), r.bottom());
        dc.setPen(GetSysColor(COLOR_BTNSHADOW));
        dc.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        dc.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
        dc.fillRect(r, GetSysColor(COLOR_BTNFACE));
    }
    dc.setFont(GuiFont());
    dc.setPen(ink);
    dc.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, GetCaption());
    // The buttons follow the bar; repainting them unconditionally here would
    // paint the bar again at once and keep the program busy while idle.
    for (auto* button : {static_cast<CCaptionButton*>(m_pLanguage), static_cast<CCaptionButton*>(m_pMode),
                         static_cast<CCaptionButton*>(m_pDictionary)}) {
        if (button->IsActive() != m_bActive) {
            button->SetActive(m_bActive);
            button->update();
        }
    }
    // Laying out on each paint picks up a changed caption, font or size. Qt ignores a geometry
    // equal to the present one, so this does not set off further repaints once the buttons are in
    // place.
    LayoutButtons();
}
