// The pop-up dictionary's services on X11: the click catching through an
// XInput2 watch of the configured mouse button, and the global hot key
// through XGrabKey. Each reports once, through the note, why it cannot work.
#pragma once

#include "PopupDictServices.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class CGlobalHotKey;
class CMouseButtonWatch;
} // namespace platform

class CX11ClickHook : public IClickHookLibrary
{
public:
    // onClick: called on the user-interface thread for every watched press.
    CX11ClickHook(std::function<void()> onClick, std::function<void(const QString&)> note);
    ~CX11ClickHook() override;
    void setHookInfo(int mouseButton, int keys) override;
    void setHook(QWidget* window) override;
    void clearHook(QWidget* window) override;
    bool IsAvailable() const;

private:
    std::unique_ptr<platform::CMouseButtonWatch> m_watch;
    std::function<void(const QString&)> m_note;
    bool m_noted = false;
};

class CX11HotKey : public IGlobalHotKey
{
public:
    CX11HotKey(std::function<void()> onPress, std::function<void(const QString&)> note);
    ~CX11HotKey() override;
    bool Register(int id, const std::string& keyName) override;
    void Unregister(int id) override;

private:
    std::unique_ptr<platform::CGlobalHotKey> m_keys;
    std::function<void(const QString&)> m_note;
    bool m_noted = false;
};

// The virtual key of a hot-key name ("D", "F2", "F3"); 0 for another name.
unsigned HotKeyVirtualKey(const std::string& keyName);
