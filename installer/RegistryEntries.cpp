// Registry lines, program groups with desktop-entry shortcuts, and the
// machine checks of the installer.
#include "RegistryEntries.h"

#include "CodePage.h"
#include "InstallEngine.h"

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cstdlib>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

// Carries setup.inf's registry lines, program group and shortcuts onto this system, and answers
// whether the machine is fit for the installation. ApplyRegSection gathers its lines through
// ParseRegLine before it touches the registry. Creating and removing a program group both rebuild
// the shortcut list with ReadShortcuts, so removal finds its links only with the same setup.inf,
// install folder and environment as creation. The multimedia checks go through the replaceable
// SystemMediaQuery, while the disk check asks the file system directly.
extern char** environ;

namespace installer {

using platform::Hive;
using platform::RegKey;

// The fields are root, key path, value name, number flag and data. With flag 1 and data "5" the
// line is marked as a number but keeps the text "5"; ApplyRegSection converts it later. The line
// is pushed only after the checks, so a refused one leaves the list as it was.
bool ParseRegLine(const InfCursor& cursor, std::vector<RegLine>& list)
{
    RegLine line;
    std::string root = GetInfFieldText(cursor, 0);
    if (!strcasecmp(root.c_str(), "HKLM"))
        line.root = Hive::LocalMachine;
    else if (!strcasecmp(root.c_str(), "HKCU"))
        line.root = Hive::CurrentUser;
    else if (!strcasecmp(root.c_str(), "HKCR"))
        line.root = Hive::ClassesRoot;
    else if (!strcasecmp(root.c_str(), "HKU"))
        line.root = Hive::Users;
    else
        return false;
    line.keyPath = GetInfFieldText(cursor, 1);
    line.valueName = GetInfFieldText(cursor, 2);
    long flag = 0;
    line.number = GetInfNumber(cursor, 3, flag) && flag != 0;
    line.data = GetInfFieldText(cursor, 4);
    // Over-long texts and an empty key path never reach the registry.
    if (line.keyPath.empty() || line.keyPath.size() > kRegLineMaxText || line.valueName.size() > kRegLineMaxText ||
        line.data.size() > kRegLineMaxText)
        return false;
    list.push_back(line);
    return true;
}

long DeleteRegTree(Hive root, const std::string& keyPath)
{
    // An empty path would aim the recursive delete at the hive itself.
    if (keyPath.empty())
        return platform::RegBadPath;
    RegKey hive;
    if (LONG r = hive.Open(root, ""); r != platform::RegSuccess)
        return r;
    return hive.RecurseDeleteKey(keyPath.c_str());
}

long CreateKeyForEveryone(Hive root, const std::string& keyPath, RegKey& key)
{
    // The store has no access lists: every key is open to every user of it.
    return key.Create(root, keyPath.c_str(), platform::RegAllAccess);
}

// The section's AddReg and DelReg lines name further sections, whose registry lines are collected
// into two lists and applied afterwards. Because deletions run first, a key that is both deleted
// and added is cleared and then written anew, wherever the two lines stand. A section that is not
// found leaves both lists empty.
int ApplyRegSection(InfFile* inf, const std::string& section)
{
    std::vector<RegLine> additions, deletions;
    InfCursor ops;
    if (FindInfSection(inf, section.c_str(), nullptr, ops)) {
        for (bool more = ops.HasLine(); more; more = NextInfLine(ops, ops)) {
            std::string op = GetInfFieldText(ops, 0);
            bool add = !strcasecmp(op.c_str(), "AddReg"), del = !strcasecmp(op.c_str(), "DelReg");
            if (!add && !del)
                continue;
            // Section names start at field 1 and end at the first empty field.
            for (int f = 1;; ++f) {
                std::string name = GetInfFieldText(ops, f);
                if (name.empty())
                    break;
                InfCursor lines;
                if (!FindInfSection(inf, name.c_str(), nullptr, lines))
                    continue;
                for (bool l = lines.HasLine(); l; l = NextInfLine(lines, lines))
                    ParseRegLine(lines, add ? additions : deletions);
            }
        }
    }
    for (const RegLine& line : deletions)
        DeleteRegTree(line.root, line.keyPath);
    for (const RegLine& line : additions) {
        RegKey key;
        if (CreateKeyForEveryone(line.root, line.keyPath, key) != platform::RegSuccess)
            continue; // skipped, as every registry failure here
        // The data is read as decimal: "12" stores 12, while "0x10" stops at the x and stores 0.
        if (line.number)
            key.SetDWORDValue(line.valueName.c_str(), static_cast<DWORD>(std::strtol(line.data.c_str(), nullptr, 10)));
        else
            key.SetStringValue(line.valueName.c_str(), line.data.c_str());
        key.Flush();
    }
    return 0;
}

std::string ShortcutFilePath(const ShortcutRecord& record)
{
    std::string folder = record.linkFolder;
    AppendBackslash(folder);
    // File names on this system are UTF-8; setup.inf's texts are code page 1250.
    return folder + platform::ToUtf8(record.name) + ".desktop";
}

// An empty result stands for no group, both when the key is absent and when IsContainedName
// refuses the name; callers test for it before they create or remove the folder.
std::string GetProgramGroupFolder(InfFile* inf, const SetupEnvironment& env)
{
    InfCursor cursor;
    if (!FindInfSection(inf, "InstallerSetup", "ProgramGroup", cursor))
        return std::string();
    std::string group = InfPath(GetInfFieldText(cursor, 1));
    if (!IsContainedName(group))
        return std::string();
    std::string folder = env.programsDir;
    AppendBackslash(folder);
    return folder + platform::ToUtf8(group);
}

std::vector<ShortcutRecord> ReadShortcuts(InfFile* inf, const std::string& installFolder, const SetupEnvironment& env)
{
    std::vector<ShortcutRecord> out;
    std::string group = GetProgramGroupFolder(inf, env);
    InfCursor cursor;
    if (!FindInfSection(inf, "InstallerSetup", nullptr, cursor))
        return out;
    // The numbering must have no gap: with Shortcut1, Shortcut2 and Shortcut4, the search for
    // Shortcut3 ends the loop and the fourth is not read. An entry refused below is skipped
    // without ending the loop.
    for (int i = 1;; ++i) {
        std::string key = "Shortcut" + std::to_string(i);
        if (!FindInfKey(cursor, key.c_str()))
            break;
        ShortcutRecord r;
        r.name = GetInfFieldText(cursor, 1);
        r.target = InfPath(GetInfFieldText(cursor, 2));
        r.arguments = GetInfFieldText(cursor, 3);
        r.description = GetInfFieldText(cursor, 4);
        r.iconFile = InfPath(GetInfFieldText(cursor, 5));
        GetInfNumber(cursor, 6, r.iconIndex);
        r.targetFolder = InfPath(GetInfFieldText(cursor, 7));
        r.workFolder = InfPath(GetInfFieldText(cursor, 8));
        r.linkFolder = InfPath(GetInfFieldText(cursor, 9));
        r.categories = GetInfFieldText(cursor, 10);
        if (r.targetFolder.empty())
            r.targetFolder = installFolder;
        if (r.workFolder.empty())
            r.workFolder = installFolder;
        // Without a program group this default is empty too, so a shortcut that names no link
        // folder of its own is dropped below.
        if (r.linkFolder.empty())
            r.linkFolder = group;
        // A link needs a folder to go to and a plain name inside it.
        if (r.linkFolder.empty() || !HasNoParentStep(r.linkFolder) || !IsContainedName(r.name) ||
            r.name.find('/') != std::string::npos || !IsContainedName(r.target))
            continue;
        out.push_back(r);
    }
    return out;
}

// The older link goes first, so when the target is missing no entry is left pointing at it. The
// target has to open for reading before the new file is written.
bool CreateShortcut(const ShortcutRecord& record)
{
    std::string path = ShortcutFilePath(record);
    ::unlink(path.c_str());
    std::string folder = record.targetFolder;
    AppendBackslash(folder);
    std::string target = folder + record.target;
    if (std::FILE* probe = std::fopen(target.c_str(), "rb"))
        std::fclose(probe);
    else
        return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    auto utf8 = [](const std::string& s) { return platform::ToUtf8(s); };
    std::string text = "[Desktop Entry]\nType=Application\nName=" + utf8(record.name) + "\n";
    if (!record.description.empty())
        text += "Comment=" + utf8(record.description) + "\n";
    // The program path is quoted because it may hold blanks; the arguments follow outside the
    // quotes.
    text += "Exec=\"" + utf8(target) + "\"" + (record.arguments.empty() ? "" : " " + utf8(record.arguments)) + "\n";
    // The icon: a file of the installation when one of that name is there,
    // else a name of the desktop's icon theme.
    std::string icon = record.iconFile.empty() ? std::string(kDefaultShortcutIcon) : record.iconFile;
    struct stat st;
    if (icon[0] != '/' && ::stat((folder + icon).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        icon = folder + icon;
    text += "Icon=" + utf8(icon) + "\n";
    text += "Categories=" + utf8(record.categories.empty() ? std::string(kDefaultShortcutCategories) : record.categories) +
            "\n";
    text += "Path=" + utf8(record.workFolder) + "\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that the file is closed even after a short write; an error while
    // flushing the last bytes counts as a failure too.
    ok = std::fclose(f) == 0 && ok;
    if (ok)
        ::chmod(path.c_str(), 0755);
    return ok;
}

// Without a group, shortcuts that name their own link folder are still written; when the group
// folder cannot be made, none are. CreateShortcut's result is not used, so one failing shortcut
// does not stop the others.
void CreateProgramGroup(ISetupPrompt* prompt, InfFile* inf, const std::string& installFolder,
                        const SetupEnvironment& env)
{
    std::string group = GetProgramGroupFolder(inf, env);
    // The programs folder itself may not exist yet on a fresh account.
    if (!group.empty() && !CreateDirectoryChain(0, group)) {
        if (prompt)
            prompt->ShowMessage("Error", "[1234] Creating of program group failed");
        return;
    }
    for (const ShortcutRecord& r : ReadShortcuts(inf, installFolder, env))
        CreateShortcut(r);
}

void RemoveProgramGroup(InfFile* inf, const std::string& installFolder, const SetupEnvironment& env)
{
    for (const ShortcutRecord& r : ReadShortcuts(inf, installFolder, env))
        ::unlink(ShortcutFilePath(r).c_str());
    std::string group = GetProgramGroupFolder(inf, env);
    if (!group.empty())
        RemoveDirectoryChain(env.programsDir.size(), group);
}

namespace {

bool HasSetupKey(InfFile* inf, const char* key, InfCursor& cursor)
{
    return FindInfSection(inf, "InstallerSetup", key, cursor);
}

// The first of the names that the dynamic loader finds.
bool LibraryPresent(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (void* h = ::dlopen(name, RTLD_LAZY | RTLD_LOCAL)) {
            ::dlclose(h);
            return true;
        }
    return false;
}

// The output of a program found on PATH (at most a megabyte); false when it
// cannot be run.
bool ProgramOutput(const std::string& commandLine, std::string& out)
{
    std::FILE* p = ::popen((commandLine + " 2>/dev/null").c_str(), "r");
    if (!p)
        return false;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0 && out.size() < (1u << 20))
        out.append(buffer, n);
    // popen succeeds even when the shell does not find the program; the shell's exit status 127
    // then makes this false.
    return ::pclose(p) == 0;
}

} // namespace

SystemMedia QuerySystemMedia()
{
    SystemMedia media;
    // The multimedia layer of this system: GStreamer or the FFmpeg libraries.
    media.framework = LibraryPresent({"libgstreamer-1.0.so.0", "libavcodec.so.59", "libavcodec.so.60", "libavcodec.so.58"});
    // The Indeo 5 decoder: GStreamer's libav plugin, or FFmpeg's decoder list.
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/gstreamer-1.0", "/usr/lib/aarch64-linux-gnu/gstreamer-1.0",
                            "/usr/lib/gstreamer-1.0", "/usr/lib64/gstreamer-1.0"})
        if (::access((std::string(dir) + "/libgstlibav.so").c_str(), R_OK) == 0)
            media.indeo5 = true;
    std::string decoders;
    // ffmpeg is started only when no plugin file was found. The blanks around the name keep it
    // from matching part of a longer decoder name.
    if (!media.indeo5 && ProgramOutput("ffmpeg -hide_banner -decoders", decoders))
        media.indeo5 = decoders.find(" indeo5 ") != std::string::npos;
    return media;
}

std::function<SystemMedia()>& SystemMediaQuery()
{
    // Built at the first call, so a replacement can be assigned through the returned reference
    // even during program start-up.
    static std::function<SystemMedia()> query = QuerySystemMedia;
    return query;
}

bool GetDirectXVersion(InfFile* inf)
{
    InfCursor c;
    if (!HasSetupKey(inf, "DirectXVersion", c))
        return true;
    // The system's multimedia layer stands for the DirectX version asked.
    return SystemMediaQuery()().framework;
}

// Without DirectXPath this gives the answer of GetDirectXVersion. Otherwise true means that the
// program was started and waited for; its exit status is not part of the answer.
bool InstallDirectX(InfFile* inf)
{
    InfCursor c;
    if (!HasSetupKey(inf, "DirectXPath", c))
        return GetDirectXVersion(inf);
    std::string program = InfPath(GetInfFieldText(c, 1));
    while (program.size() > 1 && program.back() == '/')
        program.pop_back();
    if (program.empty() || ::access(program.c_str(), X_OK) != 0)
        return false;
    struct stat st;
    // access with X_OK also accepts a directory that may be searched, so the file type is checked
    // on its own.
    if (::stat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    pid_t pid = 0;
    char* argv[] = {program.data(), nullptr};
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait; it is taken up again so that the installer does not go on
    // while the program runs.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

bool IsVideoCodecInstalled(InfFile* inf)
{
    InfCursor c;
    if (!HasSetupKey(inf, "AviDecoder", c))
        return true;
    return SystemMediaQuery()().indeo5;
}

bool HasMoreFreeBytes(std::uint64_t freeBytes, std::uint64_t megabytes)
{
    // Exactly enough is not enough: for 10 megabytes, 10485760 free bytes fail and 10485761 pass.
    return freeBytes > megabytes * 1048576ULL;
}

// Climbs until statvfs succeeds: "/opt/new/app" becomes "/opt/new", "/opt" and then "/". A
// relative path shortens to an empty one, which stands for the current folder; when that or "/"
// fails too, the answer is false.
bool CheckDiskSpace(const std::string& folder, std::uint64_t megabytes)
{
    std::string p = InfPath(folder);
    struct statvfs vfs;
    while (::statvfs(p.empty() ? "." : p.c_str(), &vfs) != 0) {
        // The search starts at the last character but one, so a trailing slash is not taken for
        // the separator: "/opt/new/" shortens to "/opt".
        std::size_t slash = p.find_last_of('/', p.size() > 1 ? p.size() - 2 : 0);
        if (p.empty() || p == "/")
            return false;
        p = slash == std::string::npos ? std::string() : slash == 0 ? std::string("/") : p.substr(0, slash);
    }
    // f_bavail leaves out the blocks reserved for root. Widening before the product keeps it from
    // overflowing where the block count has a narrow type.
    return HasMoreFreeBytes(static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize, megabytes);
}

} // namespace installer
