// CMouseButtonWatch: reports presses of one mouse button anywhere on the X11
// display (XInput2 raw button events on the root window), optionally only
// while Ctrl is held. The X libraries are loaded by name, so that the
// program runs (with the watch unavailable) without them or a display.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace platform {

class CMouseButtonWatch : public QObject {
    Q_OBJECT
public:
    explicit CMouseButtonWatch(QObject* parent = nullptr);
    ~CMouseButtonWatch() override;

    bool IsAvailable() const;
    // Why it is unavailable ("" when available).
    QString UnavailableReason() const { return m_reason; }

    // X button number: 1 left, 2 middle, 3 right. Replaces an earlier setting.
    void SetButton(int xButton, bool controlRequired);
    // Starts or stops the reports; Start is false when unavailable.
    bool Start();
    void Stop();
    bool IsStarted() const { return m_started; }

signals:
    void buttonPressed();

private:
    void ReadEvents();

    struct Api;
    std::unique_ptr<Api> m_api;
    void* m_display = nullptr;
    int m_opcode = 0;
    QSocketNotifier* m_notifier = nullptr;
    QString m_reason;
    int m_button = 3;
    bool m_control = true;
    bool m_started = false;
};

} // namespace platform
