// System services of the patcher on this platform: the registry store, file
// modes in place of access lists, the mount table for drives, /proc for
// running programs.
#include "PatcherSystem.h"

#include "PackFile.h"
#include "PatchEngine.h"

#include "Registry.h"

#include <cctype>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Built on first use, so it exists whenever a caller reaches it, and starts empty; ShowSystemError
// tests for that before calling.
SystemErrorSink& Sink()
{
    static SystemErrorSink s;
    return s;
}

// While this is empty, ListDrives reads the mount table; SetDriveListForTesting fills it or
// empties it again.
std::function<std::vector<DriveInfo>()>& DriveLister()
{
    static std::function<std::vector<DriveInfo>()> l;
    return l;
}

// Mount-table fields escape blanks as octal (\040).
std::string Unescape(const std::string& s)
{
    auto oct = [](char c) { return c >= '0' && c <= '7'; };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Three octal digits must follow the backslash, otherwise the hex form is tried next. For
        // \040 the sum is 0 * 64 + 4 * 8 + 0 = 32, a blank.
        if (s[i] == '\\' && i + 3 < s.size() && oct(s[i + 1]) && oct(s[i + 2]) && oct(s[i + 3])) {
            out += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && std::isxdigit((unsigned char)s[i + 2])
                   && std::isxdigit((unsigned char)s[i + 3])) {
            // Names in /dev/disk/by-label use the hex form: \x20 becomes 32, a blank.
            out += char(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string LabelOfDevice(const std::string& device)
{
    std::error_code ec;
    const fs::path byLabel("/dev/disk/by-label");
    if (!fs::is_directory(byLabel, ec))
        return std::string();
    // The entries below by-label are links to device nodes, so both sides are resolved to the real
    // node before they are compared. An alias such as /dev/cdrom then matches the same drive.
    const fs::path dev = fs::weakly_canonical(device, ec);
    for (auto& e : fs::directory_iterator(byLabel, ec)) {
        std::error_code ec2;
        if (fs::weakly_canonical(e.path(), ec2) == dev)
            return Unescape(e.path().filename().string());
    }
    return std::string();
}

// Sets the owner bits on p first and then goes down into it, because a folder must be readable and
// searchable before its entries can be reached. The walk stops at the first failure; modes changed
// up to then stay changed.
bool ChmodTree(const fs::path& p)
{
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode))
        return true; // links are not followed
    // Bits are added and none removed: a file with 0444 gets 0644, a folder with 0555 gets 0755.
    mode_t mode = (st.st_mode & 07777) | S_IRUSR | S_IWUSR | (S_ISDIR(st.st_mode) ? S_IXUSR : 0);
    // Entries that already have the bits are left alone, since chmod can fail for a file of
    // another owner even when nothing would change.
    if ((st.st_mode & 07777) != mode && ::chmod(p.c_str(), mode) != 0)
        return false;
    if (S_ISDIR(st.st_mode)) {
        std::error_code ec;
        for (auto& e : fs::directory_iterator(p, ec))
            if (!ChmodTree(e.path()))
                return false;
        // A folder that cannot be opened makes the loop run zero times and shows up in ec alone.
        if (ec)
            return false;
    }
    return true;
}

std::string SysPath(const std::string& p)
{
    return ResolveFallbackPath(p, false);
}

} // namespace

void SetSystemErrorSink(SystemErrorSink sink)
{
    Sink() = std::move(sink);
}

bool InitSecurityApi(void*)
{
    return true;
}

bool IsWindowsNt()
{
    return true;
}

void ShowSystemError(long error, const char* caption, void*)
{
    if (Sink())
        Sink()(caption ? caption : "", std::strerror(int(error)));
}

long ReadHklmString(const char* subKey, const char* valueName, char* buffer, unsigned long bufferSize)
{
    platform::RegKey key;
    LONG r = key.Open(platform::Hive::LocalMachine, subKey, platform::RegRead);
    if (r != platform::RegSuccess)
        return r;
    DWORD chars = DWORD(bufferSize);
    r = key.QueryStringValue(valueName, buffer, &chars);
    key.Flush();
    key.Close();
    return r;
}

long WriteHklmString(const char* subKey, const char* valueName, const char* text)
{
    platform::RegKey key;
    LONG r = key.Open(platform::Hive::LocalMachine, subKey, platform::RegWrite);
    if (r != platform::RegSuccess)
        return r;
    r = key.SetStringValue(valueName, text);
    key.Flush();
    key.Close();
    return r;
}

int GrantAccessTree(const char* path, const void*)
{
    if (!path)
        return 1;
    return ChmodTree(fs::path(SysPath(path))) ? 0 : 1;
}

// Handles the one entry without going below it. A link counts as a failure here, while ChmodTree
// passes over links as done.
bool GrantEveryoneAccess(const char* name, const void*)
{
    if (!name)
        return true;
    const std::string p = SysPath(name);
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0)
        return true;
    if (S_ISLNK(st.st_mode))
        return false;
    mode_t mode = (st.st_mode & 07777) | S_IRUSR | S_IWUSR | (S_ISDIR(st.st_mode) ? S_IXUSR : 0);
    return ::chmod(p.c_str(), mode) != 0;
}

std::vector<DriveInfo> ListDrives()
{
    if (DriveLister())
        return DriveLister()();
    std::vector<DriveInfo> out;
    std::ifstream mounts("/proc/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream in(line);
        std::string dev, dir, type;
        if (!(in >> dev >> dir >> type))
            continue;
        DriveInfo d;
        // Types not named here keep the default kind Fixed, which FindCdDrive passes over.
        if (type == "iso9660" || type == "udf")
            d.kind = DriveInfo::CdRom;
        else if (type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3" || type == "fuse.sshfs")
            d.kind = DriveInfo::Remote;
        // Unescaped after the line is split, as a decoded blank would otherwise cut the path in
        // two.
        d.root = Unescape(dir);
        if (d.root.empty() || d.root.back() != '/')
            d.root += '/';
        d.volumeName = d.kind == DriveInfo::CdRom ? LabelOfDevice(dev) : std::string();
        if (d.volumeName.empty()) {
            // Desktop systems mount a disc under its label.
            std::string r = d.root.substr(0, d.root.size() - 1);
            // For "/media/DV31/" r is "/media/DV31" and the name "DV31". For the root "/" r is
            // empty, rfind gives npos, and npos + 1 wraps to 0, so the name stays empty.
            d.volumeName = r.substr(r.rfind('/') + 1);
        }
        out.push_back(std::move(d));
    }
    return out;
}

void SetDriveListForTesting(std::function<std::vector<DriveInfo>()> lister)
{
    DriveLister() = std::move(lister);
}

// Asks for the list anew on each call, so a disc mounted since the last call is found. A null
// label matches nothing.
std::string FindCdDrive(const char* label)
{
    for (const DriveInfo& d : ListDrives())
        if ((d.kind == DriveInfo::CdRom || d.kind == DriveInfo::Remote) && label
            && ::strcasecmp(d.volumeName.c_str(), label) == 0)
            return d.root;
    return std::string();
}

bool CompareFileCrc(const std::string& folder, const std::string& name, const std::string& expected)
{
    // A missing or unreadable file has the CRC 0, which a CRC text of
    // "00000000" would match: it never matches.
    const std::string path = ResolveFallbackPath(MakeFullPath(folder, name), false);
    if (std::FILE* f = std::fopen(path.c_str(), "rb"))
        std::fclose(f);
    else
        return false;
    std::string crc;
    FormatFileCrc(folder, name, crc);
    // An exact text comparison, so expected must have the same quotes and letter case as
    // FormatFileCrc writes.
    return crc == expected;
}

bool IsFileInUse(const std::string& folder, const std::string& name)
{
    const std::string path = SysPath(MakeFullPath(folder, name));
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    // A running program: some process has the file as its executable.
    if (DIR* d = ::opendir("/proc")) {
        bool found = false;
        while (dirent* e = ::readdir(d)) {
            if (!std::isdigit(static_cast<unsigned char>(e->d_name[0])))
                continue;
            struct stat exe;
            std::string link = std::string("/proc/") + e->d_name + "/exe";
            // stat follows the exe link, and device plus inode identify the file whatever path it
            // was started by. Processes whose link cannot be followed are passed over.
            if (::stat(link.c_str(), &exe) == 0 && exe.st_dev == st.st_dev && exe.st_ino == st.st_ino) {
                found = true;
                break;
            }
        }
        ::closedir(d);
        if (found)
            return true;
    }
    // Otherwise: another process holds a lock on it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB makes flock return at once instead of waiting for the holder. A lock taken by this
    // test goes when fd is closed.
    bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

// stat follows links and the type is not checked, so a folder of that name counts too.
bool FileExistsInDir(const std::string& folder, const std::string& name)
{
    struct stat st;
    return ::stat(SysPath(MakeFullPath(folder, name)).c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path)
{
    struct stat st;
    return ::stat(SysPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void AppendBackslash(std::string& path)
{
    if (path.empty() || (path.back() != '/' && path.back() != '\\'))
        path += '/';
}
