// Command line, start-up reading of InstallerSetup, common messages and the
// checks that stop the installer early.
#include "SetupConfig.h"

#include "InstallEngine.h"
#include "Registry.h"
#include "Uninstall.h"

#include <cstdlib>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace installer {

// Turns the command line and the InstallerSetup section of setup.inf into the state and options
// the installation works from. CheckCommandLine is the strict pass that reports bad arguments,
// while ParseCommandLine passes over what it does not know, so the check belongs first.
// ReadInstallerSetup then either runs an uninstall at once or reads the common messages, settles
// the source folder and gathers the settings; its early returns leave the later fields unread.
// CheckAvoided needs the messages read before it, since it tests the names found there.
SetupEnvironment SetupEnvironment::Defaults()
{
    SetupEnvironment env;
    const char* home = std::getenv("HOME");
    std::string h = home && *home ? home : "/tmp";
    const char* data = std::getenv("XDG_DATA_HOME");
    // A variable set to nothing counts as unset. HOME of /home/u without XDG_DATA_HOME makes
    // programsDir "/home/u/.local/share/applications".
    std::string d = data && *data ? data : h + "/.local/share";
    env.windowsDir = d + "/dravolin/windows";
    env.desktopDir = h + "/Desktop";
    env.programsDir = d + "/applications";
    env.programFiles = h + "/Programs";
    return env;
}

// A quote counts only at the start of an argument and there is no escape: -path "my disc" -yes
// gives -path, my disc and -yes. Quotes with nothing between them give an empty argument, and an
// unclosed quote takes the rest of the line.
std::vector<std::string> SplitCommandLine(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        std::string arg;
        if (line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            arg = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                arg.push_back(line[i++]);
        }
        out.push_back(arg);
    }
    return out;
}

const char* const kSetupUsage =
    "Usage: setup [-console] [-yes] [-target FOLDER] [-type TYPE] [-force] [-lang CODE] [-path FOLDER]\n"
    "       setup -uninstall [-console] [-yes]\n"
    "Installs the programs that setup.inf beside setup (or in the folder of -path)\n"
    "describes, in its window when there is a display, else on the terminal.\n"
    "\n"
    "  -console         questions and progress on the terminal, also with a display\n"
    "  -yes             answer the questions (licence, folder, uninstall) with yes\n"
    "  -target FOLDER   the installation folder\n"
    "  -type TYPE       the kind of installation setup.inf offers (full, minimal, 3.1)\n"
    "  -force           install also when the programs are installed already\n"
    "  -lang CODE       the texts of another language of setup.inf (EN)\n"
    "  -path FOLDER     the folder that holds setup.inf and the files to install\n"
    "  -uninstall       remove the installed programs\n"
    "  -h, --help       this text\n";

namespace {

// Options and the number of values each takes.
struct KnownOption {
    const char* name;
    int values;
};
// An option that ParseCommandLine handles has to be here as well, with its number of values, or
// CheckCommandLine reports it as unknown.
constexpr KnownOption kKnownOptions[] = {
    {"-uninstall", 0}, {"-uninstallpath", 1}, {"-section", 1}, {"-force", 0}, {"-autorun", 0},
    {"-path", 1},      {"-lang", 1},          {"-console", 0}, {"-yes", 0},   {"-target", 1},
    {"-type", 1},      {"-destdrive", 1},
};

} // namespace

bool IsHelpRequest(const std::vector<std::string>& args)
{
    // Values are looked at like options, so "-path -h" also counts as asking for help.
    for (const std::string& a : args)
        if (a == "--help" || !strcasecmp(a.c_str(), "-help") || a == "-h" || a == "-?")
            return true;
    return false;
}

std::string CheckCommandLine(const std::vector<std::string>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const KnownOption* known = nullptr;
        for (const KnownOption& o : kKnownOptions)
            if (!strcasecmp(args[i].c_str(), o.name))
                known = &o;
        if (!known)
            return (!args[i].empty() && args[i][0] == '-' ? "unknown option " : "unexpected argument ") + args[i];
        // With -path as the last of three arguments, 2 + 1 >= 3 holds and the value is missing.
        if (known->values > 0 && i + static_cast<std::size_t>(known->values) >= args.size())
            return std::string("option ") + known->name + " needs a value";
        // Values are stepped over unchecked: in "-lang -yes" the second word is taken as the
        // language.
        i += static_cast<std::size_t>(known->values);
    }
    return std::string();
}

// The type is looked up as a key of InstallTypes, whose first field names the section; an unknown
// or empty type gives an empty text.
std::string InstallTypeSection(InfFile* inf, const std::string& type)
{
    InfCursor c;
    if (type.empty() || !FindInfSection(inf, "InstallTypes", type.c_str(), c))
        return std::string();
    return GetInfFieldText(c, 1);
}

// Where two arguments set the same field the later one wins; -path and -uninstallpath both write
// the two folders. An option whose value is missing matches no branch and is ignored here.
void ParseCommandLine(const std::vector<std::string>& args, SetupRunState& state, SetupOptions& options)
{
    auto is = [](const std::string& a, const char* name) { return !strcasecmp(a.c_str(), name); };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasNext = i + 1 < args.size();
        if (is(a, "-uninstall")) {
            state.mode = kModeUninstall;
        } else if (is(a, "-uninstallpath") && hasNext) {
            state.mode = kModeUninstallSecond;
            state.sourceFolder = state.secondFolder = args[++i];
        } else if (is(a, "-section") && hasNext) {
            options.runSection = args[++i];
        } else if (is(a, "-force")) {
            state.flags |= kFlagForce;
        } else if (is(a, "-autorun")) {
            state.flags |= kFlagAutorun;
        } else if (is(a, "-path") && hasNext) {
            state.sourceFolder = state.secondFolder = args[++i];
        } else if (is(a, "-lang") && hasNext) {
            // "-lang EN" selects "StringsEN", and LanguageCode gets "EN" back from the last two
            // characters.
            options.stringsSection = "Strings" + args[++i];
        } else if (is(a, "-console")) {
            state.console = true;
        } else if (is(a, "-yes")) {
            state.yes = true;
        } else if (is(a, "-type") && hasNext) {
            state.installType = args[++i];
        }
    }
}

std::string LanguageCode(const SetupOptions& options)
{
    const std::string& s = options.stringsSection;
    return s.size() >= 2 ? s.substr(s.size() - 2) : std::string();
}

namespace {

// The result has count elements even when the key is absent, so callers index it without testing
// the size. The cursor comes by value, so the search does not move the caller's own.
std::vector<std::string> Fields(InfCursor cursor, const char* key, int count)
{
    std::vector<std::string> out(static_cast<std::size_t>(count));
    if (FindInfKey(cursor, key))
        for (int i = 0; i < count; ++i)
            out[static_cast<std::size_t>(i)] = GetInfFieldText(cursor, i + 1);
    return out;
}

std::string Field1(InfCursor cursor, const char* key)
{
    std::string value;
    GetInfKeyAlloc(cursor, key, value);
    return value;
}

bool HasKey(InfCursor cursor, const char* key) { return FindInfKey(cursor, key) != nullptr; }

} // namespace

void ReadCommonMessages(InfFile* inf, SetupOptions& options)
{
    InfCursor c;
    if (!FindInfSection(inf, "InstallerSetup", nullptr, c))
        return;
    options.answers = Fields(c, "MsgAnswer", 5);
    options.uninstallTexts = Fields(c, "UnInstallMsgs", 7);
    options.windowTitle = Field1(c, "WindowTitle");
    options.avoidWindow = Field1(c, "AvoidWindow");
    options.avoidClass = Field1(c, "AvoidClass");
    options.avoidMsg = Field1(c, "AvoidMsg");
    std::vector<std::string> mutexes = Fields(c, "AvoidMutex", 2);
    options.ownMutexName = mutexes[0];
    options.avoidMutexName = mutexes[1];
    // The own lock is tried only on the first reading, because TryAcquire lets go of a held lock
    // before it takes one again. Its result is not used; stopping the run is left to CheckAvoided,
    // which tests the second name.
    if (!options.messagesRead && !options.ownMutexName.empty())
        options.ownMutex.TryAcquire(options.ownMutexName);
    options.messagesRead = true;
}

// Empty until something is assigned to it, which is why CheckAvoided tests the function itself
// before calling it.
std::function<bool(const std::string&, const std::string&)>& TopLevelWindowFinder()
{
    static std::function<bool(const std::string&, const std::string&)> finder;
    return finder;
}

bool CheckAvoided(SetupOptions& options, ISetupPrompt* prompt)
{
    if (!options.avoidMutexName.empty() && IsNamedLockHeld(options.avoidMutexName)) {
        if (prompt)
            prompt->ShowMessage(options.windowTitle, options.avoidMsg);
        return true;
    }
    // A window of a program to avoid, found (and brought to the front) by
    // the window system's finder when there is one.
    auto& finder = TopLevelWindowFinder();
    if ((!options.avoidWindow.empty() || !options.avoidClass.empty()) && finder
        && finder(options.avoidWindow, options.avoidClass)) {
        if (prompt)
            prompt->ShowMessage(options.windowTitle, options.avoidMsg);
        return true;
    }
    return false;
}

// Each round looks through the roots again, so a disc mounted while the question is open is found
// after a yes. Without a prompt there is a single round. The label is compared without regard to
// case, and the folder found gets a trailing slash.
bool FindInstallCD(const std::string& label, const std::vector<std::string>& mountRoots, SetupRunState& state,
                   const std::string& promptText, const std::string& caption, ISetupPrompt* ask)
{
    for (;;) {
        for (const std::string& root : mountRoots) {
            DIR* dir = ::opendir(root.c_str());
            if (!dir)
                continue;
            std::string found;
            while (dirent* e = ::readdir(dir))
                if (e->d_name[0] != '.' && !strcasecmp(e->d_name, label.c_str()))
                    found = root + "/" + e->d_name;
            ::closedir(dir);
            struct stat st;
            if (!found.empty() && ::stat(found.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                state.sourceFolder = state.secondFolder = found + "/";
                return true;
            }
        }
        if (!ask || !ask->Confirm(caption, promptText))
            return false;
    }
}

long ReadHKLMValue(const std::string& key, const std::string& valueName, std::string& value)
{
    platform::RegKey k;
    if (LONG r = k.Open(platform::Hive::LocalMachine, key.c_str(), platform::RegRead))
        return r;
    // With an empty value name the call only asks whether the key exists; ReadInstallerSetup tests
    // for an installed product this way.
    if (valueName.empty())
        return 0;
    CString text;
    if (LONG r = k.QueryStringValue(valueName.c_str(), text))
        return r;
    value = text.GetString();
    return 0;
}

// Gives 0 to go on, 1 when the run is finished here and -1 on failure. An uninstall is handled
// before options.inf is looked at, so that pointer may still be null in those modes.
int ReadInstallerSetup(SetupRunState& state, SetupOptions& options, const SetupEnvironment& env, ISetupPrompt* prompt,
                       IProgressTarget* progress, const std::vector<std::string>& mountRoots)
{
    if (state.mode == kModeUninstall || state.mode == kModeUninstallSecond) {
        // A refused or declined uninstall ends with a failure code.
        return Uninstall(state.mode == kModeUninstall ? std::string() : state.sourceFolder, state, options, env,
                         prompt, progress) < 0
                   ? -1
                   : 1;
    }
    InfFile* inf = options.inf;
    if (!inf)
        return -1;
    InfCursor c;
    if (!FindInfSection(inf, "InstallerSetup", nullptr, c))
        return 0;
    // This has to come before the search for the disc, which shows windowTitle as the caption of
    // its question.
    ReadCommonMessages(inf, options);
    if (HasKey(c, "InstallCD")) {
        std::vector<std::string> cd = Fields(c, "InstallCD", 2);
        options.secondSection = "Update";
        state.cdPrompt = cd[1];
        std::vector<std::string> roots = mountRoots;
        // Roots given by the caller replace the usual mount places. The user's own folders stand
        // before the shared ones, as the first root with a matching folder wins.
        if (roots.empty()) {
            const char* user = std::getenv("USER");
            std::string u = user ? user : "";
            roots = {"/media/" + u, "/run/media/" + u, "/media", "/mnt"};
        }
        if (!FindInstallCD(cd[0], roots, state, state.cdPrompt, options.windowTitle, prompt))
            return -1;
    } else {
        state.sourceFolder = state.secondFolder;
    }
    options.programPath = InfPath(Field1(c, "ProgramPath"));
    std::string programFiles;
    // The registry's folder takes precedence; env.programFiles serves when the key or the value
    // cannot be read.
    if (ReadHKLMValue("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", programFiles) != 0)
        programFiles = env.programFiles;
    options.defaultFolder = InfPath(programFiles) + "/" + options.programPath;
    if (HasKey(c, "IESetup")) {
        std::vector<std::string> ie = Fields(c, "IESetup", 9);
        state.ieFolder = ie[0];
        state.ieProgram = ie[1];
        state.ieArguments = ie[2];
        ParseInfNumber(ie[3], state.ieMajorVersion);
        // Fields 1 to 3 are texts and field 4 is the major version; the remaining five, fields 5
        // to 9, go to ieTexts.
        state.ieTexts.assign(ie.begin() + 4, ie.end());
    }
    state.productKey = Field1(c, "ProductKey");
    if (HasKey(c, "AutoUnInstall")) {
        Uninstall(state.secondFolder.empty() ? std::string(".") : state.secondFolder, state, options, env, prompt,
                  progress);
        return 1;
    }
    // Either change is enough to keep the exit for an installed product below from being taken,
    // even when -autorun was given.
    if (HasKey(c, "ForceInstall")) {
        state.flags |= kFlagForce;
        state.flags &= ~kFlagAutorun;
    }
    const std::pair<const char*, unsigned> flagKeys[] = {
        {"DirectXAuto", 0},         {"AutoExit", kFlagAutoExit},   {"AutoInstall", kFlagAutoInstall},
        {"GetDirOn", kFlagGetDirOn}, {"NoDirButton", kFlagNoDirButton}, {"NoStart", kFlagNoStart},
        {"NoDirExistAsk", kFlagNoDirExistAsk}};
    // Only the presence of a key counts; its value is not read. Flags are added, so those from the
    // command line stay.
    for (const auto& [key, flag] : flagKeys)
        if (HasKey(c, key))
            state.flags |= flag;
    std::string ignored;
    // The early exit needs all of these: no force, a product key that exists in the registry,
    // AutoExit and autorun. It has to stand after the loop above, which sets the AutoExit flag.
    if (!(state.flags & kFlagForce) && !state.productKey.empty() && ReadHKLMValue(state.productKey, "", ignored) == 0 &&
        (state.flags & kFlagAutoExit) && (state.flags & kFlagAutorun)) {
        state.openOwnFolder = true;
        return 1;
    }
    InfCursor sizes = c;
    // Cleared so that a second reading does not append to the first. The list ends at the first
    // field that is no number or is 0: 10, 25, 0, 40 keeps 10 and 25.
    state.sizes.clear();
    if (FindInfKey(sizes, "Sizes"))
        for (int f = 1;; ++f) {
            long mb = 0;
            if (!GetInfNumber(sizes, f, mb) || mb == 0)
                break;
            state.sizes.push_back(mb);
        }
    state.launchPrev = Field1(c, "LaunchExePrev");
    state.launchPost = Field1(c, "LaunchExePost");
    state.exitMutex = Field1(c, "ExitMutex");
    state.startProgram = Field1(c, "CommandLine");
    InfCursor lang;
    // Only the presence of the section is noted; the cursor is not used further.
    state.hasLanguageDialog = FindInfSection(inf, "LanguageDialog", nullptr, lang);
    return 0;
}

} // namespace installer
