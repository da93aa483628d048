// CGlobalHotKey: system-wide hot keys and synthetic Ctrl+C on the X11
// display (XGrabKey and XTest, loaded at run time), with the key-code
// conversions from the Windows-style virtual keys the settings store.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace platform {

// Modifier flags of a hot key (as RegisterHotKey took them).
enum : unsigned { kModAlt = 1, kModControl = 2, kModShift = 4, kModWin = 8 };

// Virtual keys the conversions and the copy keystrokes use.
enum : unsigned {
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,
    kVkLMenu = 0xA4,
    kVkRMenu = 0xA5,
    kVkC = 0x43,
};

// The X keysym of a virtual key; 0 for one without a counterpart.
unsigned long VirtualKeyToKeySym(unsigned virtualKey);
// The X modifier mask of hot-key modifier flags.
unsigned ModifiersToXMask(unsigned modifiers);

// One synthesised key event.
struct SyntheticKey {
    unsigned virtualKey = 0;
    bool down = false;
    bool extended = false;
    bool operator==(const SyntheticKey&) const = default;
};

// Which modifier keys are held when the copy is sent.
struct HeldModifiers {
    bool menu = false;  // either Alt key
    bool leftMenu = false;
    bool rightMenu = false;
    bool shift = false;
    bool control = false;
};

// The events that release the held modifiers (each held Alt key up, and up
// again with the extended flag; Shift and Ctrl up) and then press Ctrl+C.
std::vector<SyntheticKey> PlanCopyKeystrokes(const HeldModifiers& held);

class CGlobalHotKey : public QObject {
    Q_OBJECT
public:
    // Opens its own connection to the display named by $DISPLAY; without
    // one (or without the X libraries) the object is unavailable.
    explicit CGlobalHotKey(QObject* parent = nullptr);
    ~CGlobalHotKey() override;

    bool IsAvailable() const;
    // Why it is unavailable ("" when available).
    QString UnavailableReason() const { return m_reason; }

    // Grabs the key on the root window under the id (replacing a key of the
    // same id); false when unavailable, for a key without a keysym, or when
    // another program holds the key.
    bool Register(int id, unsigned modifiers, unsigned virtualKey);
    void Unregister(int id);
    bool IsRegistered(int id) const { return m_keys.count(id) != 0; }

    // Releases the held modifiers and sends Ctrl+C to the focused window of
    // the display; false when unavailable. Right after the hot key, while its
    // key is still down (the keyboard is then grabbed by this program), the
    // keystrokes wait for the key's release, at most kReleaseWaitMs.
    bool SendCopyToForeground();
    static constexpr int kReleaseWaitMs = 1000;

signals:
    void hotKeyPressed(int id);

private:
    void ReadEvents();
    HeldModifiers QueryHeldModifiers() const;
    void SendKey(const SyntheticKey& key);
    void SendCopyNow();

    struct Api;
    std::unique_ptr<Api> m_api;
    void* m_display = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    QString m_reason;
    struct Grab {
        int keycode = 0;
        unsigned mask = 0;
    };
    std::map<int, Grab> m_keys;
    int m_pressedKeycode = 0; // the grabbed key that is down, 0 when none
    bool m_copyPending = false;
    QTimer m_releaseWait;
};

} // namespace platform
