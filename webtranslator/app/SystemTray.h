// CSystemTray: the web translator's icon in the notification area while its
// main window is minimised there: tool tip, pop-up menu of the mode, the
// default command on a double click and the progress animation.
#pragma once
#include "WinTypes.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QSystemTrayIcon;

class CSystemTray : public QObject {
    Q_OBJECT
public:
    // Notifications the icon answers (the mouse messages of the platform).
    enum Notification { kRightButtonUp = 0x0205, kLeftDoubleClick = 0x0203 };
    // The items of a tray menu: command id and text; id 0 is a separator.
    struct MenuItem {
        UINT command;
        QString text;
    };
    // The menu of a resource id (127 full mode, 151 light mode); empty for others.
    static std::vector<MenuItem> MenuItems(UINT menuId);

    // send: how a command reaches the main window; state: asks it whether a
    // command is enabled.
    CSystemTray(std::function<void(UINT)> send, std::function<bool(UINT)> enabled, QObject* parent = nullptr);
    ~CSystemTray() override;

    // Shows the icon with its tool tip (at most 63 characters kept) and the
    // menu of menuId; false when the platform has no notification area.
    bool Create(const QString& toolTip, const QIcon& icon, UINT menuId, UINT defaultCommand);
    void RemoveIcon();
    bool IsEnabled() const { return m_enabled; }
    bool SetIcon(const QIcon& icon);
    // The animation list; false (and empty) for last < first.
    bool SetIconList(std::vector<QIcon> icons);
    // Shows the icon at index (an index outside the list keeps the current
    // one); false with an empty list.
    bool ShowIconFromList(int index);
    int GetCurrentIndex() const { return m_current; }
    UINT GetMenuId() const { return m_menuId; }

    // A mouse notification for icon id; 0 for another id, else 1.
    int OnTrayNotification(UINT iconId, int notification);
    QMenu* GetMenu() const { return m_menu; }

private:
    std::function<void(UINT)> m_send;
    std::function<bool(UINT)> m_enabledState;
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
    bool m_enabled = false;
    UINT m_menuId = 0;
    UINT m_defaultCommand = 0;
    std::vector<QIcon> m_list;
    int m_current = 0;
};

// The idle tray icon and the 17 icons of the progress animation (a ring
// filled by steps), drawn for the platform.
QIcon WebTranslatorIcon();
std::vector<QIcon> WebTranslatorAnimationIcons();
