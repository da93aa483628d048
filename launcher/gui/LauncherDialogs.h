// The launcher's disc menu dialogs: about box, main menu, extras, install
// type and the showcase of products, wired to the handlers of LauncherActions.
#pragma once

#include "CString.h"
#include "LauncherActions.h"

#include <QDialog>

#include <functional>
#include <QImage>
#include <QMap>

class ILauncherSystem;
class CFlatButton;
class CTexturedButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// Dialog 100: icon, product and maker lines, OK.
class CLauncherAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLauncherAboutDlg(QWidget* parent = nullptr);
};

// What the dialogs of the menu share: the system services, the base
// folder, the controls by id and the dialog host actions.
class CLauncherDialogBase : public QDialog, public ILauncherDialogHost
{
    Q_OBJECT
public:
    CLauncherDialogBase(ILauncherSystem& system, const CString& base, QWidget* parent);
    QWidget* GetControl(int id) const { return m_controls.value(id, nullptr); }

    void HideDialog() override { hide(); }
    void ShowDialog() override { show(); }
    void MinimizeDialog() override { showMinimized(); }
    void RestoreDialog() override { showNormal(); }
    void CloseDialog() override { accept(); }
    void EnableControl(int id, bool enable) override;
    void ShowProblem(LauncherProblem problem, const CString& program) override;
    // The problem text in the dialog's language.
    QString ProblemText(LauncherProblem problem, const CString& program) const;
    // Shows a problem; the default is a warning box owned by the dialog.
    std::function<void(const QString&)> showMessage;
    bool IsEnglish() const { return m_english; }

protected:
    QPushButton* AddButton(int id, const QString& text, const QRect& rect, bool isDefault = false);
    QPlainTextEdit* AddReadOnlyEdit(int id, const QRect& rect, const QString& text);

    ILauncherSystem& m_system;
    CString m_base;
    QMap<int, QWidget*> m_controls;
    bool m_english = false;
};

// Dialog 102: install, run, uninstall, extras, close; timer 12345 keeps the
// buttons in step with the installation.
class CLauncherDlg : public CLauncherDialogBase
{
    Q_OBJECT
public:
    // english: the texts of the English interface.
    CLauncherDlg(ILauncherSystem& system, const CString& base, QWidget* parent = nullptr, bool english = false);
    void OnInstall();
    void OnRun();
    void OnUninstall();
    void OnExtras();
    void OnShowcase();
    void OnTimer(int id);
    void OnAbout();
    // Shows the menu and waits until it closes. Unlike exec(), the wait
    // outlives hiding the menu while another program or dialog runs.
    int Run();
    // The dialogs run by OnExtras, OnInstall and OnShowcase; the defaults run
    // CExtrasDlg, CInstallTypeDlg and CShowcaseDlg modally.
    std::function<void()> runExtras, runInstallType, runShowcase;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTimer* m_timer;
};

// Dialog 104: the browser and speech component installers.
class CExtrasDlg : public CLauncherDialogBase
{
    Q_OBJECT
public:
    CExtrasDlg(ILauncherSystem& system, const CString& base, QWidget* parent = nullptr);
    bool OnInitDialog();
    void OnBrowser();
    void OnSpeech();
    CTexturedButton* GetTexturedButton(int id) const;
};

// Dialog 150: minimal or full installation from the disc's folders.
class CInstallTypeDlg : public CLauncherDialogBase
{
    Q_OBJECT
public:
    CInstallTypeDlg(ILauncherSystem& system, const CString& base, QWidget* parent = nullptr);
    // The installer's file name and the destination drive (its first character is passed on).
    void SetInstaller(const CString& file) { m_installer = file; }
    void SetDrive(const CString& drive) { m_drive = drive; }
    void OnNext();

private:
    CString m_installer = "setup";
    CString m_drive;
    QRadioButton* m_minimal;
    QRadioButton* m_full;
};

// Dialog 103: the maker's products, pictured under the mouse, each with its video.
class CShowcaseDlg : public CLauncherDialogBase
{
    Q_OBJECT
public:
    CShowcaseDlg(ILauncherSystem& system, const CString& base, QWidget* parent = nullptr);
    // The mouse came over the product button with this caption.
    void OnProductHover(const QString& caption);
    void OnProductClicked(int index);
    int GetSelected() const { return m_selection.GetSelected(); }
    // How often the pictures were drawn afresh.
    int GetPictureDraws() const { return m_pictureDraws; }
    // The three frames as shown now.
    const QImage& GetPictures() const { return m_pictures; }

    // Replaces near-magenta pixels (red and blue at least 249, green below 7)
    // of the first and last 30 rows with the face colour.
    static QImage ClearMagentaBands(const QImage& picture, const QColor& face);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect FrameRect(int index) const;

    CShowcaseSelection m_selection;
    QImage m_pictures; // the whole dialog's picture layer
    int m_pictureDraws = 0;
};
