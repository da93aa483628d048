// What the launcher's menu dialogs do, apart from their windows.
#include "LauncherActions.h"

#include "LauncherSystem.h"
#include "Path.h"

#include <cstdlib>
#include <string>

// Carries out the menu commands through two interfaces, one for system services and one for the
// dialog. The run, uninstall and enabling handlers start from FindInstalledFolder, which reads the
// registry afresh on each call and answers an empty string unless the folder also holds a known
// program. The handlers that wait for a program make sure its file exists before they hide or
// minimise the dialog, so a missing file leaves it in view. Folders and names are joined by plain
// concatenation, so a folder passed in must end with a separator.
CString FindInstalledFolder(ILauncherSystem& system)
{
    CString folder;
    if (!system.ReadMachineString(kLauncherProductKey, kDestinationPathValue, 1024, folder) || folder.IsEmpty())
        return CString();
    folder = platform::NormalizeSlashes(folder) + "/";
    return FindInstalledProgram(system, folder).IsEmpty() ? CString() : folder;
}

CString FindInstalledProgram(ILauncherSystem& system, const CString& folder)
{
    for (const char* program : kInstalledPrograms)
        if (system.FileExists(folder + program))
            return CString(program);
    return CString();
}

CString FindProgram(ILauncherSystem& system, const CString& base, const CString& name)
{
    if (system.FileExists(base + name))
        return base + name;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    // The test is <= so that an empty last entry ends the loop normally: for "a:b" the start goes
    // 0, 2, 4 and stops past size 3. An unset PATH makes one pass with an empty folder, which is
    // skipped.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            CString candidate = CString(folder) + "/" + name;
            if (system.FileExists(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return CString();
}

namespace {

// Starts the program or tells why not; the spawn's result.
int SpawnOrReport(ILauncherSystem& system, ILauncherDialogHost& host, const CString& program,
                  const std::vector<CString>& args, bool wait)
{
    const int result = system.Spawn(program, args, wait);
    // Only -1 counts as a failed start; a nonzero exit status of a program that was waited for is
    // returned without a message.
    if (result == -1)
        host.ShowProblem(LauncherProblem::StartFailed, program);
    return result;
}

} // namespace

void LauncherRun(ILauncherSystem& system, ILauncherDialogHost& host)
{
    CString folder = FindInstalledFolder(system);
    if (folder.IsEmpty())
        return;
    // Set before the spawn because the new program inherits the current folder. It is not
    // restored, as the dialog closes after a successful start.
    system.SetCurrentDirectory(folder);
    CString program = folder + FindInstalledProgram(system, folder);
    // After a failed start the dialog stays open, so the user can choose something else.
    if (SpawnOrReport(system, host, program, {program}, false) == -1)
        return;
    system.Sleep(300);
    host.CloseDialog();
}

void LauncherUninstall(ILauncherSystem& system, ILauncherDialogHost& host)
{
    CString folder = FindInstalledFolder(system);
    if (folder.IsEmpty())
        return;
    if (!system.FileExists(folder + "setup")) {
        host.ShowProblem(LauncherProblem::ProgramMissing, folder + "setup");
        return;
    }
    host.HideDialog();
    system.Sleep(500);
    // The folder is remembered because the launcher goes on running afterwards. An empty answer
    // means it could not be read, and then nothing is restored.
    CString remembered = system.GetCurrentDirectory();
    system.SetCurrentDirectory(folder);
    CString program = folder + "setup";
    // Waits for the uninstaller, so the menu returns only after it has ended; it also returns when
    // the start failed.
    SpawnOrReport(system, host, program, {program, "-uninstall"}, true);
    if (!remembered.IsEmpty())
        system.SetCurrentDirectory(remembered);
    system.Sleep(500);
    host.ShowDialog();
}

void LauncherExtras(ILauncherSystem& system, ILauncherDialogHost& host, const std::function<void()>& runExtrasDialog)
{
    host.HideDialog();
    system.Sleep(500);
    // An empty callback is skipped, and the menu is still shown again.
    if (runExtrasDialog)
        runExtrasDialog();
    host.ShowDialog();
}

void LauncherInstallWithType(ILauncherSystem& system, ILauncherDialogHost& host,
                             const std::function<void()>& runInstallTypeDialog)
{
    host.HideDialog();
    system.Sleep(300);
    if (runInstallTypeDialog)
        runInstallTypeDialog();
    system.Sleep(300);
    host.ShowDialog();
}

void LauncherCheckInstalled(ILauncherSystem& system, ILauncherDialogHost& host)
{
    // One lookup drives all three buttons, so install is enabled exactly when run and uninstall
    // are not.
    bool installed = !FindInstalledFolder(system).IsEmpty();
    host.EnableControl(IDC_RUN, installed);
    host.EnableControl(IDC_UNINSTALL, installed);
    host.EnableControl(IDC_INSTALL, !installed);
}

void ExtrasRunSetup(ILauncherSystem& system, ILauncherDialogHost& host, const CString& base, const char* relative)
{
    CString program = base + relative;
    if (!system.FileExists(program)) {
        host.ShowProblem(LauncherProblem::ProgramMissing, program);
        return;
    }
    host.MinimizeDialog();
    system.Sleep(300);
    SpawnOrReport(system, host, program, {program}, true);
    system.Sleep(300);
    host.RestoreDialog();
}

void InstallTypeNext(ILauncherSystem& system, ILauncherDialogHost& host, const CString& base, bool full,
                     const CString& installerFile, const CString& drive)
{
    CString folder = base + (full ? "Setup.max/" : "Setup.min/");
    std::vector<CString> extra;
    // The folder for the chosen kind wins. Otherwise one installer serves both kinds, and "-type"
    // has to tell it which was chosen.
    if (!system.FileExists(folder + installerFile)) {
        const CString own = FindProgram(system, base, installerFile);
        if (own.IsEmpty()) {
            host.ShowProblem(LauncherProblem::ProgramMissing, folder + installerFile);
            return;
        }
        // The installer may have been found on PATH, so the working folder is taken from where it
        // really lies.
        folder = platform::EnsureTrailingSlash(platform::GetDirName(own));
        extra = {"-type", full ? "full" : "minimal"};
    }
    host.HideDialog();
    system.Sleep(300);
    CString remembered = system.GetCurrentDirectory();
    system.SetCurrentDirectory(folder);
    CString program = folder + installerFile;
    // With drive "D:" and the shared installer, a full installation gets: program, "-force",
    // "-destdrive", "D", "-type", "full".
    std::vector<CString> args = {program, "-force"};
    if (!drive.IsEmpty()) {
        args.push_back("-destdrive");
        args.push_back(CString(drive.GetAt(0)));
    }
    args.insert(args.end(), extra.begin(), extra.end());
    SpawnOrReport(system, host, program, args, true);
    if (!remembered.IsEmpty())
        system.SetCurrentDirectory(remembered);
    // Closes whether or not the installer started; the dialog is not shown again after being
    // hidden.
    host.CloseDialog();
}

CString CutOpenCommand(const CString& command)
{
    const std::string& text = command.str();
    // The quoted form is sought first so that its opening quote goes too. Cutting "player "%1"" at
    // the bare %1 would leave a lone quote, which SplitCommandLine would turn into an extra empty
    // argument. Text after the placeholder is dropped as well.
    size_t cut = text.find("\"%1\"");
    if (cut == std::string::npos)
        cut = text.find("%1");
    return CString(cut == std::string::npos ? text : text.substr(0, cut));
}

std::vector<CString> SplitCommandLine(const CString& line)
{
    std::vector<CString> args;
    std::string current;
    // hasArg is kept apart from current so that "" yields an empty argument while a run of blanks
    // yields none. Quotes group without splitting a word: a"b c"d becomes the single argument ab
    // cd.
    bool inQuotes = false, hasArg = false;
    for (char ch : line.str()) {
        if (ch == '"') {
            inQuotes = !inQuotes;
            hasArg = true;
        } else if ((ch == ' ' || ch == '\t') && !inQuotes) {
            if (hasArg)
                args.emplace_back(current);
            current.clear();
            hasArg = false;
        } else {
            current += ch;
            hasArg = true;
        }
    }
    // The last argument has no blank after it, so it is added here, even if its quote was never
    // closed.
    if (hasArg)
        args.emplace_back(current);
    return args;
}

bool OpenProductVideo(ILauncherSystem& system, const CString& base, const CString& fileName)
{
    CString path = base + "../Extras/" + fileName;
    if (!system.FileExists(path))
        return false;
    if (system.ShellOpen(path, false))
        return true;
    CString type, command;
    CString extension = platform::GetExtension(fileName);
    // The fallback takes two registry steps: the extension's default value names the file type,
    // and that type's key holds the open command.
    if (extension.IsEmpty() || !system.ReadClassesRootDefault(extension, type) || type.IsEmpty())
        return false;
    if (!system.ReadClassesRootDefault(type + "\\shell\\open\\command", command))
        return false;
    std::vector<CString> args = SplitCommandLine(CutOpenCommand(command));
    if (args.empty())
        return false;
    // The path is added after splitting, so blanks in it cannot break it into several arguments.
    args.push_back(path);
    return system.Spawn(args[0], args, false) == 0;
}

const std::vector<ShowcaseProduct>& ShowcaseProducts()
{
    // Built once on first use. The order matters, since the showcase selection is an index into
    // this list.
    static const std::vector<ShowcaseProduct> products = {
        {IDC_PRODUCT_FIRST, "&Dravolin 3", 147, "Dravolin3.avi"},
        {IDC_PRODUCT_SECOND, "&Gelmirot", 148, "Gelmirot.avi"},
        {IDC_PRODUCT_THIRD, "&Fenvarel", 149, "Fenvarel.avi"},
    };
    return products;
}

bool CShowcaseSelection::Select(const CString& caption)
{
    const auto& products = ShowcaseProducts();
    for (int i = 0; i < static_cast<int>(products.size()); ++i) {
        if (caption == products[static_cast<size_t>(i)].caption) {
            // Staying on the selected product is no change, so no redraw is asked for. An unknown
            // caption also answers false and keeps the selection.
            if (i == m_selected)
                return false;
            m_selected = i;
            return true;
        }
    }
    return false;
}
