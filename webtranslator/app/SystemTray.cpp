// The tray icon of the web translator, its menus and icons.
#include "SystemTray.h"

#include "WebCommands.h"

#include <QCursor>
#include <QFont>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

// Puts the program's icon in the notification area and turns menu choices and double clicks into
// command ids. Create builds the pop-up menu from the entries of MenuItems; a chosen item and a
// double click on the icon both end in m_send, while m_enabledState decides which items are
// enabled as the menu opens. SetIcon works only after Create has succeeded, because it checks
// m_enabled. For the animation, SetIconList has to fill m_list before ShowIconFromList can pick a
// picture from it. Face paints the pictures for the two icon functions at the end.
std::vector<CSystemTray::MenuItem> CSystemTray::MenuItems(UINT menuId)
{
    using namespace WebCmd;
    // The command string holds prompt and tip around a newline and a menu needs the prompt alone:
    // "&Pomoc\nPomoc (F1)" gives "&Pomoc".
    auto text = [](UINT id) { return WebCommandString(id).section(QLatin1Char('\n'), 0, 0); };
    if (menuId == kTrayMenuFull)
        return {{Translate, text(Translate)},     {DictionaryHint, text(DictionaryHint)}, {0, {}},
                {Stop, text(Stop)},               {Undo, text(Undo)},                     {0, {}},
                {Options, text(Options)},         {UserDictionary, text(UserDictionary)}, {Help, text(Help)},
                {0, {}},                          {RestoreWindow, text(RestoreWindow)},   {AppExit, text(Exit)}};
    if (menuId == kTrayMenuLight)
        return {{DictionaryHint, text(DictionaryHint)}, {0, {}}, {Stop, text(Stop)}, {Undo, text(Undo)}, {0, {}},
                {Options, text(Options)}, {Help, text(Help)}, {0, {}}, {RestoreWindow, text(RestoreWindow)},
                {Exit, text(Exit)}};
    return {};
}

CSystemTray::CSystemTray(std::function<void(UINT)> send, std::function<bool(UINT)> enabled, QObject* parent)
    : QObject(parent), m_send(std::move(send)), m_enabledState(std::move(enabled))
{
}

CSystemTray::~CSystemTray()
{
    RemoveIcon();
    // The menu was made without a parent and setContextMenu takes no ownership, so it is deleted
    // here; the icon is a child object and is deleted by QObject.
    delete m_menu;
}

bool CSystemTray::Create(const QString& toolTip, const QIcon& icon, UINT menuId, UINT defaultCommand)
{
    m_menuId = menuId;
    m_defaultCommand = defaultCommand;
    delete m_menu;
    m_menu = new QMenu();
    for (const MenuItem& item : MenuItems(menuId)) {
        if (item.command == 0) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(item.text);
        action->setData(item.command);
        if (item.command == defaultCommand) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
        const UINT command = item.command;
        // The command is captured by value because the callback outlives the loop and its item
        // list.
        connect(action, &QAction::triggered, this, [this, command] { if (m_send) m_send(command); });
    }
    // The items take the main window's command states whenever the menu opens.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : m_menu->actions())
            if (!a->isSeparator() && m_enabledState) a->setEnabled(m_enabledState(a->data().toUInt()));
    });
    // The menu and both ids are set by now, so GetMenu and OnTrayNotification also work where
    // there is no notification area.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return m_enabled = false;
    if (!m_icon) m_icon = new QSystemTrayIcon(this);
    m_icon->setIcon(icon);
    m_icon->setToolTip(toolTip.left(63));
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) OnTrayNotification(m_menuId, kLeftDoubleClick);
    });
    m_icon->show();
    m_enabled = true;
    return true;
}

void CSystemTray::RemoveIcon()
{
    if (!m_enabled) return;
    if (m_icon) m_icon->hide();
    m_enabled = false;
}

bool CSystemTray::SetIcon(const QIcon& icon)
{
    if (!m_enabled || !m_icon) return false;
    m_icon->setIcon(icon);
    return true;
}

bool CSystemTray::SetIconList(std::vector<QIcon> icons)
{
    m_list = std::move(icons);
    return !m_list.empty();
}

bool CSystemTray::ShowIconFromList(int index)
{
    // An empty list has no element for m_current to point at.
    if (m_list.empty()) return false;
    if (index != -1 && index >= 0 && index < static_cast<int>(m_list.size())) m_current = index;
    return SetIcon(m_list[static_cast<size_t>(m_current)]);
}

// popup returns at once, so the result says only that the id matched; a chosen item arrives later
// through its triggered signal.
int CSystemTray::OnTrayNotification(UINT iconId, int notification)
{
    if (iconId != m_menuId) return 0;
    if (notification == kRightButtonUp && m_menu && !m_menu->isEmpty())
        m_menu->popup(QCursor::pos());
    else if (notification == kLeftDoubleClick && m_send)
        m_send(m_defaultCommand);
    return 1;
}

namespace {

QPixmap Face(int step)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(24, 88, 160));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(1, 1, 30, 30, 6, 6);
    if (step >= 0) {
        p.setPen(QPen(QColor(255, 200, 40), 4));
        // Qt counts angles in sixteenths of a degree: 90 * 16 is twelve o'clock and a negative
        // span runs clockwise. Step 0 draws 1/17 of the ring (a span of -338), step 16 the full
        // -5760; step -1 draws no ring.
        p.drawArc(QRect(5, 5, 22, 22), 90 * 16, -static_cast<int>(360.0 * 16 * (step + 1) / 17));
    }
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("SK"));
    return pixmap;
}

}  // namespace

QIcon WebTranslatorIcon()
{
    return QIcon(Face(-1));
}

std::vector<QIcon> WebTranslatorAnimationIcons()
{
    std::vector<QIcon> icons;
    for (int i = 0; i < 17; ++i) icons.emplace_back(Face(i));
    return icons;
}
