// What the launcher's menu dialogs do (install, run, uninstall, extras,
// install type, product videos, showcase selection), apart from their windows.
#pragma once

#include "CString.h"

#include <functional>
#include <vector>

class ILauncherSystem;

// Dialog and control ids of the launcher's menu dialogs.
enum : int {
    IDD_LAUNCHER_ABOUT = 100,
    IDD_LAUNCHER = 102,
    IDD_SHOWCASE = 103,
    IDD_EXTRAS = 104,
    IDD_INSTALL_TYPE = 150,
    IDC_INSTALL = 1000,
    IDC_RUN = 1001,
    IDC_UNINSTALL = 1004,
    IDC_EXTRAS_SPEECH = 1004,
    IDC_EXTRAS_TEXT = 1005,
    IDC_SHOWCASE_DESC1 = 1005,
    IDC_SHOWCASE_DESC2 = 1006,
    IDC_SHOWCASE_DESC3 = 1007,
    IDC_PRODUCT_FIRST = 1008,
    IDC_PRODUCT_SECOND = 1009,
    IDC_PRODUCT_THIRD = 1010,
    IDC_PICTURE1 = 1011,
    IDC_PICTURE2 = 1013,
    IDC_PICTURE3 = 1014,
    IDC_EXTRAS_BROWSER = 1015,
    IDC_EXTRAS = 1016,
    IDC_SHOWCASE = 1017,
    IDC_INSTALL_MINIMAL = 1028,
    IDC_INSTALL_FULL = 1029,
    IDC_NEXT = 3,
    IDC_CLOSE = 2,
    IDM_ABOUTBOX = 0x0010,
    IDS_ABOUTBOX = 101,
};
inline constexpr int kCheckInstalledTimer = 12345;

// The product key of the installed edition and its value naming the installation folder.
inline constexpr const char* kLauncherProductKey = "SOFTWARE\\Korvalen\\Dravolin 3";
inline constexpr const char* kDestinationPathValue = "DestinationPath";
// The translators an installation may hold, the one the menu runs first:
// the full installation has both, the minimal one only DV3, edition 3.1 only DV.
inline constexpr const char* kInstalledPrograms[] = {"DV", "DV3"};

// Why a handler could not start its program.
enum class LauncherProblem { ProgramMissing, StartFailed };

// What the handlers need of their dialog.
class ILauncherDialogHost
{
public:
    // Tells the user that the program (its path, or its name when it was
    // looked for on PATH) is missing or cannot be started.
    virtual void ShowProblem(LauncherProblem, const CString& /*program*/) {}
    virtual ~ILauncherDialogHost() = default;
    virtual void HideDialog() = 0;
    virtual void ShowDialog() = 0;
    virtual void MinimizeDialog() = 0;
    virtual void RestoreDialog() = 0;
    // Ends the dialog (as OK).
    virtual void CloseDialog() = 0;
    virtual void EnableControl(int id, bool enable) = 0;
};

// The installation folder ending with "/" when an installed translator
// exists: the product key's DestinationPath (read into 1,024 bytes) is there
// and one of kInstalledPrograms lies in that folder; "" otherwise.
CString FindInstalledFolder(ILauncherSystem& system);
// The first of kInstalledPrograms in the folder; "" when none is there.
CString FindInstalledProgram(ILauncherSystem& system, const CString& folder);

// The program file name beside the launcher (base + name) when it is there,
// else the first one of that name in the folders of $PATH; "" when none.
CString FindProgram(ILauncherSystem& system, const CString& base, const CString& name);

// The main dialog's handlers. A program that is missing or cannot be
// started is reported through the host.
void LauncherRun(ILauncherSystem& system, ILauncherDialogHost& host);
void LauncherUninstall(ILauncherSystem& system, ILauncherDialogHost& host);
void LauncherExtras(ILauncherSystem& system, ILauncherDialogHost& host, const std::function<void()>& runExtrasDialog);
// Install with the kind of installation chosen first: the install-type
// dialog runs in place of the menu, which comes back when it closes.
void LauncherInstallWithType(ILauncherSystem& system, ILauncherDialogHost& host,
                             const std::function<void()>& runInstallTypeDialog);
// Timer 12345: run and uninstall when the program is installed, install when not.
void LauncherCheckInstalled(ILauncherSystem& system, ILauncherDialogHost& host);

// The extras dialog's buttons: the program below the base folder, waited for
// while the dialog is minimised.
inline constexpr const char* kBrowserSetup = "../Extras/IE5/ie5setup.exe";
inline constexpr const char* kSpeechSetup = "../Extras/Speech/Setuppl.exe";
void ExtrasRunSetup(ILauncherSystem& system, ILauncherDialogHost& host, const CString& base, const char* relative);

// The install-type dialog's Next: full uses "Setup.max/", minimal
// "Setup.min/"; the installer there runs with "-force -destdrive <drive>"
// (the drive's first character) and is waited for; then the dialog closes.
// Without those folders (one installer for both kinds, as this system's
// build has) the launcher's own installer runs with "-force -type full" or
// "-type minimal"; without a drive "-destdrive" is left out.
void InstallTypeNext(ILauncherSystem& system, ILauncherDialogHost& host, const CString& base, bool full,
                     const CString& installerFile, const CString& drive);

// The open command of a file type without its file placeholder: cut at the
// first "\"%1\"", else at the first "%1", else kept whole.
CString CutOpenCommand(const CString& command);
// Splits a command line into its arguments: blanks separate, double quotes group.
std::vector<CString> SplitCommandLine(const CString& line);
// Opens a product video below base + "../Extras/": nothing when the file is
// missing; the desktop's opener; failing that, the file type's open command
// under HKEY_CLASSES_ROOT, started with the path as one more argument (so a
// path with blanks stays one argument). True when something was started.
bool OpenProductVideo(ILauncherSystem& system, const CString& base, const CString& fileName);

// The products of the showcase: button, caption, picture, video.
struct ShowcaseProduct
{
    int buttonId;
    const char* caption;
    int bitmapId;
    const char* video;
};
const std::vector<ShowcaseProduct>& ShowcaseProducts();

// The showcase's selection: a product is selected by the caption of the
// button under the mouse; only a change needs the pictures redrawn.
class CShowcaseSelection
{
public:
    // True when the caption names another product than the selected one (now selected).
    bool Select(const CString& caption);
    // Index into ShowcaseProducts(); -1 before the first selection.
    int GetSelected() const { return m_selected; }

private:
    int m_selected = -1;
};
