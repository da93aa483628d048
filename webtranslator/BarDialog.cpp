// The bar dialog base and the browser list control.
#include "BarDialog.h"

#include "XPColors.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>

// Gives a dialog a toolbar, a status bar and accelerators, and provides a list whose cell texts
// are cut to fit. The first show runs InitDialog, which builds the bars once, moves the existing
// children down and starts a timer. Commands from shortcuts and toolbar buttons meet in OnCommand;
// command states flow the other way, from UpdateCommandState through IdleUpdate into the buttons.
// Toolbar layout and updates both depend on m_toolBarCreated. The list paints and answers tool
// tips from the same CellText, so a tip can show more of a text that the delegate had to shorten.
void CDialogToolBar::UpdateButtonStates(const std::function<void(CCommandState&)>& target, bool disableIfNoHandler)
{
    // A bar hidden on purpose takes no states; one of a window not yet shown does.
    if (isHidden())
        return;
    for (int i = 0; i < GetButtonCount(); ++i) {
        TBBUTTON b;
        if (!DefGetButton(i, b) || (b.fsStyle & TBSTYLE_SEP) || b.idCommand == 0)
            continue;
        CCommandState state;
        state.id = static_cast<UINT>(b.idCommand);
        if (target)
            target(state);
        // Without disableIfNoHandler, a button that nobody answers for keeps the state it had.
        if (!state.handled) {
            if (disableIfNoHandler)
                EnableButton(b.idCommand, false);
            continue;
        }
        EnableButton(b.idCommand, state.enabled);
        CheckButton(b.idCommand, state.checked);
    }
}

CBarDialog::CBarDialog(UINT resourceId, QWidget* parent, int style)
    : QDialog(parent), m_resourceId(resourceId), m_style(style)
{
}

CBarDialog::~CBarDialog() = default;

// The flag is set before OnInitDialog runs, so a nested call or a later show cannot build the bars
// twice.
void CBarDialog::InitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    OnInitDialog();
}

// Returning false leaves the toolbar hidden: m_toolBarCreated becomes 0 and the children are not
// moved.
bool CBarDialog::LoadToolBarResource(CToolBarResource&) { return false; }
std::vector<CAccelerator> CBarDialog::LoadAccelerators() { return {}; }
QString CBarDialog::LoadCommandString(UINT) const { return {}; }
void CBarDialog::UpdateCommandState(CCommandState&) {}

// FALSE lets eventFilter pass the press on as an ordinary click.
BOOL CBarDialog::OnDropDown(UINT, const QRect&) { return FALSE; }

BOOL CBarDialog::OnCommand(UINT id)
{
    emit commandSent(id);
    return FALSE;
}

int CBarDialog::ToolBarHeight() const
{
    if (!m_toolBar)
        return 0;
    return m_toolBar->sizeHint().height();
}

// The children and the size are recorded before the toolbar is made, so the toolbar is not moved
// along with them and the height grows from the old value.
BOOL CBarDialog::OnInitDialog()
{
    // Accelerators of the dialog's id work anywhere in this window.
    for (const CAccelerator& acc : LoadAccelerators()) {
        auto* shortcut = new QShortcut(acc.keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        // Copied, because acc refers into a vector that is gone when the loop ends, before the
        // shortcut can fire.
        const UINT command = acc.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { OnCommand(command); });
        m_accelerators.push_back(shortcut);
    }

    // Children placed before the toolbar exists move below it.
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const QSize clientBefore = size();

    m_toolBar = new CDialogToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("AFX_IDW_TOOLBAR"));
    m_toolBar->SetBarStyle(CToolBarXP::CBRS_BORDER_BOTTOM);
    CToolBarResource resource;
    m_toolBarCreated = (LoadToolBarResource(resource) && m_toolBar->LoadToolBar(resource)) ? 1 : 0;
    m_toolBar->installEventFilter(this);
    connect(m_toolBar, &CToolBarXP::commandClicked, this, [this](int id) { OnCommand(static_cast<UINT>(id)); });
    // Made while the window is being shown, the bar has to be shown itself.
    m_toolBar->setVisible(m_toolBarCreated != 0);

    if (AdjustToolBarButtons() && m_toolBarCreated) {
        m_toolBar->HideButton(static_cast<int>(kUndoButton), true);
        m_toolBar->HideButton(static_cast<int>(kRestoreButton), false);
        // Measured after the two buttons are switched, so it fits the set that shows. The window
        // is only ever widened here: at 400 with a bar of 420 it becomes 400 + (420 - 400) = 420.
        const int full = m_toolBar->sizeHint().width();
        if (full > width())
            resize(width() + (full - width()), height());
    }

    // Move every child down by the space the bars take, and grow the window by as much.
    const int top = m_toolBarCreated ? ToolBarHeight() : 0;
    for (QWidget* child : children)
        child->move(child->x(), child->y() + top);
    // A window 300 high with a 28 pixel toolbar becomes 328, and a child at y 10 has moved to 38.
    // Taking the larger width keeps the widening done above.
    resize(std::max(width(), clientBefore.width()), clientBefore.height() + top);
    // Called directly, since Qt holds back the resize event of a window that is not visible yet.
    RepositionBars();

    if (m_style & kStyleStatusBar) {
        m_statusBar = new QStatusBar(this);
        m_statusBar->setSizeGripEnabled(true);
        m_statusBar->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
        m_statusBar->show();
    }

    // Idle updates: the toolbar and the controls ask for their states while the window runs.
    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(100);
    connect(m_idleTimer, &QTimer::timeout, this, &CBarDialog::IdleUpdate);
    m_idleTimer->start();
    return TRUE;
}

void CBarDialog::RepositionBars()
{
    if (m_toolBar && m_toolBarCreated)
        m_toolBar->setGeometry(0, 0, width(), ToolBarHeight());
    if (m_statusBar)
        m_statusBar->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
}

void CBarDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    RepositionBars();
}

void CBarDialog::showEvent(QShowEvent* event)
{
    InitDialog();
    QDialog::showEvent(event);
}

bool CBarDialog::event(QEvent* event)
{
    // Refreshes the states before the key is handled, as those from the last timer step may be out
    // of date by then.
    if ((m_style & kStyleUpdateBeforeInput) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        IdleUpdate();
    return QDialog::event(event);
}

bool CBarDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_toolBar && event->type() == QEvent::MouseButtonPress) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int index = m_toolBar->HitTest(pos);
        TBBUTTON b;
        if (index >= 0 && m_toolBar->DefGetButton(index, b) && (b.fsStyle & TBSTYLE_DROPDOWN)) {
            const QRect r = m_toolBar->GetItemRect(index);
            // The arrow is the right end of the button: with right() at 49 and an arrow 10 wide, x
            // from 40 to 49 counts. When OnDropDown reports success, the press is consumed and no
            // click follows.
            if (pos.x() > r.right() - XP_DROPDOWN_ARROW_WIDTH && OnDropDown(static_cast<UINT>(b.idCommand), r))
                return true;
        }
    }
    if (watched == m_toolBar && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = m_toolBar->HitTest(help->pos());
        TBBUTTON b;
        if (index >= 0 && m_toolBar->DefGetButton(index, b)) {
            const QString tip = GetButtonToolTip(static_cast<UINT>(b.idCommand));
            if (!tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), tip, m_toolBar);
                return true;
            }
        }
        // Handled even without a tip, so an old tip disappears and the toolbar adds none of its
        // own.
        QToolTip::hideText();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Prefers the part after the newline: "Undo the last step\nUndo" gives "Undo". With no newline, or
// nothing behind it, the whole string serves.
QString CBarDialog::ToolTipFromString(const QString& commandString)
{
    // The string resource is read into a 256-character buffer.
    const QString s = commandString.left(255);
    const qsizetype nl = s.indexOf(QLatin1Char('\n'));
    QString tip = nl >= 0 ? s.mid(nl + 1) : QString();
    if (tip.isEmpty())
        tip = s;
    return tip.left(79);
}

QString CBarDialog::GetButtonToolTip(UINT id) const
{
    if (id == 0)
        return {};
    return ToolTipFromString(LoadCommandString(id));
}

void CBarDialog::IdleUpdate()
{
    update();
    if (m_toolBar && m_toolBarCreated)
        m_toolBar->UpdateButtonStates([this](CCommandState& s) { UpdateCommandState(s); }, false);
}

// Fills in the caller's items in place; an id of 0 stands for no command and is skipped.
void CBarDialog::UpdateMenuStates(std::vector<CCommandState>& items)
{
    for (CCommandState& item : items)
        if (item.id != 0)
            UpdateCommandState(item);
}

// Returns the text unchanged if it fits with its margin, else a shortened start with dots. With 10
// pixels per character, dots 30 wide, margin 4 and width 80, "Document" needs 84; cutting goes on
// until "Docu" gives 40 + 30 + 4 = 74, so the result is "Docu...".
QString FitTextToWidth(const std::function<int(const QString&)>& textWidth, const QString& text, int width,
                       int margin)
{
    if (text.isEmpty())
        return text;
    if (textWidth(text) + margin < width)
        return text;
    // The shortened text lives in a 264-byte buffer.
    QString s = text.left(263 - 3);
    const QString dots = QStringLiteral("...");
    const int dotsWidth = textWidth(dots);
    // At least one character goes and at least one stays, so in a very narrow cell the result can
    // still be wider than the cell.
    if (s.size() >= 2) {
        do {
            s.chop(1);
        } while (s.size() > 1 && textWidth(s) + dotsWidth + margin >= width);
    }
    return s + dots;
}

// Selection wins over the disabled look; a disabled row changes only its background.
CRowColors BrowserRowColors(bool selected, bool enabled, const QPalette& palette)
{
    if (selected)
        return {GetSysColor(COLOR_HIGHLIGHT, palette), GetSysColor(COLOR_HIGHLIGHTTEXT, palette)};
    return {GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE, palette), GetSysColor(COLOR_WINDOWTEXT, palette)};
}

namespace {

// Draws each cell with its text cut to fit, on the row colours of the list.
class CBrowserListDelegate : public QStyledItemDelegate
{
public:
    explicit CBrowserListDelegate(CBrowserListCtrl* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const CRowColors colors = BrowserRowColors(selected, m_list->isEnabled(), m_list->palette());
        painter->save();
        painter->fillRect(option.rect, colors.background);
        painter->setPen(colors.text);
        painter->setFont(m_list->font());
        const QFontMetrics fm(m_list->font());
        const int column = index.column();
        // Twice the inset below, as the text is drawn with that inset on both sides: 10 = 2 * 5
        // and 4 = 2 * 2. Change the two together.
        const int cellMargin = column == 0 ? 10 : 4;
        const int inset = column == 0 ? 5 : 2;
        const QString full = m_list->CellText(index.row(), column);
        const QString shown = FitTextToWidth([&fm](const QString& t) { return fm.horizontalAdvance(t); }, full,
                                             option.rect.width(), cellMargin);
        int align = Qt::AlignVCenter | Qt::TextSingleLine;
        // Only a text shown in full follows the alignment of its header; a shortened one stays at
        // the left, as does the first column.
        if (column > 0 && shown == full) {
            const int a = m_list->headerItem() ? m_list->headerItem()->textAlignment(column) : 0;
            if (a & Qt::AlignRight)
                align |= Qt::AlignRight;
            else if (a & Qt::AlignHCenter)
                align |= Qt::AlignHCenter;
        }
        painter->drawText(option.rect.adjusted(inset, 0, -inset, 0), align, shown);
        painter->restore();
    }

private:
    CBrowserListCtrl* m_list;
};

} // namespace

CBrowserListCtrl::CBrowserListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    // The list is the delegate's parent and so deletes it; setItemDelegate takes no ownership.
    setItemDelegate(new CBrowserListDelegate(this));
    setMouseTracking(true);
}

QString CBrowserListCtrl::CellText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return {};
    return item->text(column).left(kMaxCellText);
}

// Either output pointer may be null, and on a miss both targets are left untouched.
int CBrowserListCtrl::CellRectFromPoint(const QPoint& point, QRect* cellRect, int* column) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return -1;
    QRect r = visualRect(index);
    // A column that runs past the visible area is cut at the viewport's right edge.
    r.setRight(std::min(r.right(), viewport()->rect().right()));
    if (cellRect)
        *cellRect = r;
    if (column)
        *column = index.column();
    return index.row();
}

int CBrowserListCtrl::ToolHitTest(const QPoint& point) const
{
    int column = 0;
    const int row = CellRectFromPoint(point, nullptr, &column);
    if (row < 0)
        return -1;
    return MakeCellToolId(row, column);
}

QString CBrowserListCtrl::CellToolTip(int toolId) const
{
    if (toolId == 0)
        return {};
    return CellText(CellToolIdRow(toolId), CellToolIdColumn(toolId)).left(kMaxTipText);
}

bool CBrowserListCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int id = ToolHitTest(help->pos());
        // A miss gives -1 and CellToolTip has no text for 0, so only positive ids are looked up.
        const QString tip = id > 0 ? CellToolTip(id) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        // Consumed in both cases, so the base view does not put up a tip of its own.
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

void CBrowserListCtrl::scrollContentsBy(int dx, int dy)
{
    // Scrolling takes the focus, as the list's own scroll bars do.
    if (!hasFocus())
        setFocus();
    // Qt calls this for every change of the scroll position, so scrolling by keys or from code
    // takes the focus as well.
    QTreeWidget::scrollContentsBy(dx, dy);
}
