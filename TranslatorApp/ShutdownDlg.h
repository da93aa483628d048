// The 20-second countdown shown before the program shuts the system down
// after a translation.
#pragma once

#include <QDialog>

class QProgressBar;
class QTimer;

class CShutdownDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 2949, IDC_PROGRESS = 2950, IDC_ICON = 829 };
    static constexpr int kTimerId = 1;
    static constexpr int kTickMs = 200;

    explicit CShutdownDlg(QWidget* parent = nullptr);

    // IDOK when the countdown ran out, IDCANCEL on "Anuluj" or Esc.
    int DoModal();
    // Sets up the bar (0..100, position 0, step 1) and starts the timer.
    void OnInitDialog();
    // One tick of timer id: the bar moves on by one; at 100 the countdown
    // ends with IDOK. Other ids are ignored.
    void OnTimer(int id);
    // Enter does nothing: only the countdown ends the dialog with IDOK.
    void accept() override {}
    void reject() override;

    QProgressBar* Progress() const { return m_progress; }
    bool IsCounting() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QProgressBar* m_progress = nullptr;
    QTimer* m_timer = nullptr;
};
