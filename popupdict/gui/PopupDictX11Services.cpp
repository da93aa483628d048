// Click catching and the global hot key on X11.
#include "PopupDictX11Services.h"

#include "GlobalHotKey.h"
#include "MouseButtonWatch.h"

#include <QObject>

// Adapts the platform's button watch and global key grab to the service interfaces of the main
// window. Each constructor connects the platform object's signal to the given callback, with that
// object as the context, so the connection ends when the object is destroyed. The hook is
// configured by setHookInfo, started by setHook and stopped by clearHook, while the key is grabbed
// and released by id. Both classes report a failure through their note callback at most once per
// object.
CX11ClickHook::CX11ClickHook(std::function<void()> onClick, std::function<void(const QString&)> note)
    : m_watch(std::make_unique<platform::CMouseButtonWatch>()), m_note(std::move(note))
{
    QObject::connect(m_watch.get(), &platform::CMouseButtonWatch::buttonPressed, m_watch.get(),
                     [onClick = std::move(onClick)] {
                         if (onClick)
                             onClick();
                     });
}

// Defined here because unique_ptr needs the complete watch type to delete it, and the header only
// forward-declares it.
CX11ClickHook::~CX11ClickHook() = default;

bool CX11ClickHook::IsAvailable() const { return m_watch->IsAvailable(); }

void CX11ClickHook::setHookInfo(int mouseButton, int keys)
{
    // 0 right (X button 3), 1 middle (X button 2).
    m_watch->SetButton(mouseButton == 1 ? 2 : 3, keys != 0);
}

void CX11ClickHook::setHook(QWidget*)
{
    if (m_watch->Start())
        return;
    if (!m_noted && m_note)
        m_note(QStringLiteral("catching words with the mouse is unavailable: %1").arg(m_watch->UnavailableReason()));
    // Set on the first failure, so later failed starts stay silent.
    m_noted = true;
}

void CX11ClickHook::clearHook(QWidget*) { m_watch->Stop(); }

unsigned HotKeyVirtualKey(const std::string& keyName)
{
    if (keyName == "D")
        return 'D';
    if (keyName == "F2")
        return 0x71;
    if (keyName == "F3")
        return 0x72;
    // Zero marks an unknown name, and Register refuses it before trying a grab.
    return 0;
}

CX11HotKey::CX11HotKey(std::function<void()> onPress, std::function<void(const QString&)> note)
    : m_keys(std::make_unique<platform::CGlobalHotKey>()), m_note(std::move(note))
{
    QObject::connect(m_keys.get(), &platform::CGlobalHotKey::hotKeyPressed, m_keys.get(),
                     [onPress = std::move(onPress)](int) {
                         if (onPress)
                             onPress();
                     });
}

CX11HotKey::~CX11HotKey() = default;

bool CX11HotKey::Register(int id, const std::string& keyName)
{
    const unsigned vk = HotKeyVirtualKey(keyName);
    if (vk != 0 && m_keys->Register(id, platform::kModControl, vk))
        return true;
    if (!m_noted && m_note) {
        // IsAvailable() separates a key that was refused from a service that cannot run. For a
        // refused "F2" the text ends in "another program holds Ctrl+F2".
        const QString why = m_keys->IsAvailable() ? QStringLiteral("another program holds Ctrl+%1")
                                                        .arg(QString::fromStdString(keyName))
                                                  : m_keys->UnavailableReason();
        m_note(QStringLiteral("the hot key is unavailable: %1").arg(why));
    }
    m_noted = true;
    return false;
}

void CX11HotKey::Unregister(int id) { m_keys->Unregister(id); }
