// The install engine: building a copy job from a section and carrying it
// out with retry boxes and progress steps.
#include "InstallEngine.h"

#include "NamedLock.h"
#include "RegistryEntries.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installer {

namespace {

// Turns sections of setup.inf into a CopyJob and then carries that job out. BuildCopyJob hands one
// section to a JobBuilder, which resolves and checks the names, reads the source sizes and fills
// the job's lists and step total without changing files or folders. RunCopyList then creates
// folders, deletes, copies and removes folders, in that order. RunInstallSection ties the stages
// together: variables first, then one or two sections built into the same job, then the run, and
// registry lines and program group after a result of 0. A nonzero result stops the work and passes
// up to the caller.
std::string Format(const char* pattern, const std::string& path)
{
    std::string text = pattern;
    std::size_t pos = text.find("%s");
    // The first %s is replaced by plain text insertion, so a percent sign inside the path is not
    // read as a format.
    if (pos != std::string::npos)
        text.replace(pos, 2, path);
    return text;
}

// A retry box; without a prompt every failure is a Cancel.
bool Retry(ISetupPrompt* prompt, const std::string& caption, const char* pattern, const std::string& path)
{
    return prompt && prompt->AskRetry(caption, Format(pattern, path));
}

// stat follows links, so a link to a folder counts as a folder too; AddTree combines this with
// lstat to tell the two apart. A path that cannot be read gives false.
bool IsDir(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void MakeWritable(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR))
        ::chmod(path.c_str(), st.st_mode | S_IWUSR);
}

// The CopyJob constructor installs this as cancelRequested; a caller may put another function
// there, or an empty one for no cancelling.
bool DefaultCancelRequested() { return IsNamedLockHeld(kCancelLockName); }

// Keeps the trailing slash: "/a/b.txt" gives "/a/", while "b.txt" gives "", which ReplacingFile
// handles separately.
std::string DirOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Serves one BuildCopyJob call. The job is held by reference, so a second builder adds to what the
// first one listed, but m_dest starts empty again. An error leaves the job partly filled.
class JobBuilder {
public:
    JobBuilder(InfFile* inf, CopyJob& job, ISetupPrompt* prompt, const std::string& caption,
               const std::string& base)
        : m_inf(inf), m_job(job), m_prompt(prompt), m_caption(caption), m_base(base)
    {
    }

    // The key of each line is the operation and its fields name file sections: key CopyFiles with
    // fields Main and Help calls FileSection for Main, then for Help. The first empty field ends
    // the line, so names after a gap are not read.
    int Section(const std::string& section, const std::string& source)
    {
        InfCursor ops;
        if (!FindInfSection(m_inf, section.c_str(), nullptr, ops))
            return 0; // a missing section is no error
        for (bool more = ops.HasLine(); more; more = NextInfLine(ops, ops)) {
            std::string op = GetInfFieldText(ops, 0);
            for (int f = 1;; ++f) {
                std::string name = GetInfFieldText(ops, f);
                if (name.empty())
                    break;
                if (int r = FileSection(op, name, source))
                    return r;
            }
        }
        return 0;
    }

private:
    // Returns -1 so that a caller can refuse and leave in one statement. Without a prompt the
    // refusal shows no message.
    int Refuse(const std::string& what)
    {
        if (m_prompt)
            m_prompt->ShowMessage(m_caption, "Refused path outside the installation:\n" + what);
        return -1;
    }

    // Relative folders in setup.inf lie below the destination base.
    std::string Anchor(const std::string& folder)
    {
        // With base "/opt/app", "data\" becomes "/opt/app/data/" and "" becomes "/opt/app/". An
        // absolute folder comes back as it is, which is why the result still has to go through
        // IsBelowBase.
        std::string p = InfPath(folder);
        if (!p.empty() && p[0] == '/')
            return p;
        std::string base = m_base;
        AppendBackslash(base);
        return base + p;
    }

    // The DestinationDirs line sets m_dest for this file section. A section without such a line
    // keeps the folder of the one before it, or uses the base when none has been set, so the order
    // of sections in setup.inf matters.
    int FileSection(const std::string& op, const std::string& name, const std::string& source)
    {
        InfCursor dirs;
        if (FindInfSection(m_inf, "DestinationDirs", name.c_str(), dirs)) {
            std::string d;
            for (int f = 1;; ++f) {
                std::string part = GetInfFieldText(dirs, f);
                if (part.empty())
                    break;
                d += part + "\\";
            }
            // Has to come before the IsBelowBase test, which compares text: "/opt/app/../x/"
            // starts with the base "/opt/app/" and would pass there.
            if (!HasNoParentStep(InfPath(d)))
                return Refuse(d);
            m_dest = Anchor(d);
            // Files go to and come from the installation only: a folder
            // outside it would take files the uninstall cannot remove.
            if (!IsBelowBase(m_dest))
                return Refuse(d);
            // Done before the file section itself is looked up, so the folder is created even when
            // that section is missing or empty.
            AddFolder(m_dest, m_base.size(), false);
        }
        InfCursor lines;
        if (!FindInfSection(m_inf, name.c_str(), nullptr, lines))
            return 0;
        // Operation names are compared without regard to case. Lines under an unknown operation
        // match no branch below and are passed over without an error.
        bool copy = !strcasecmp(op.c_str(), "CopyFiles"), del = !strcasecmp(op.c_str(), "DelFiles"),
             reg = !strcasecmp(op.c_str(), "CopyRgFiles"), copyTree = !strcasecmp(op.c_str(), "CopyTree"),
             delTree = !strcasecmp(op.c_str(), "DelTree");
        for (bool more = lines.HasLine(); more; more = NextInfLine(lines, lines)) {
            int r = 0;
            // For single files f0 is the destination name and f1 the source name. For CopyTree
            // they are the destination folder and a folder below the source; DelTree uses f0
            // alone.
            std::string f0 = GetInfFieldText(lines, 0), f1 = GetInfFieldText(lines, 1);
            // Also stops deletes when the base is empty or just "/", since IsBelowBase is false
            // for both.
            if (del && !IsBelowBase(m_dest.empty() ? Anchor("") : m_dest))
                return Refuse(m_dest);
            if (copy || del || reg) {
                r = AddFile(f0, f1, source, del ? 'd' : reg ? 'r' : 'c');
            } else if (copyTree) {
                if (!HasNoParentStep(InfPath(f0)) || !IsBelowBase(Anchor(f0)) ||
                    (!f1.empty() && !IsContainedName(InfPath(f1))))
                    return Refuse(f0 + "," + f1);
                std::string from = source;
                // An empty f1 takes the whole source folder; "maps" with source "/cd/" gives
                // "/cd/maps/".
                if (!f1.empty()) {
                    AppendBackslash(from);
                    from += InfPath(f1) + "/";
                }
                r = AddTree(Anchor(f0), from, false);
            } else if (delTree) {
                std::string folder = Anchor(f0);
                if (!HasNoParentStep(folder) || !IsBelowBase(folder))
                    return Refuse(f0);
                // The folder stands on both sides: its names are read from it and listed as
                // deletes in it.
                r = AddTree(folder, folder, true);
            }
            if (r)
                return r;
        }
        return 0;
    }

    // Both sides end in a slash before comparing, so "/opt/app2" does not pass for "/opt/app"; the
    // base folder itself does pass. Parent steps are not resolved, so callers test HasNoParentStep
    // as well.
    bool IsBelowBase(const std::string& folder) const
    {
        std::string base = m_base, f = folder;
        AppendBackslash(base);
        AppendBackslash(f);
        return base.size() > 1 && f.compare(0, base.size(), base) == 0;
    }

    // A folder is listed once and adds one step, taken later by either its creation or its
    // removal. A removal mark, once set, stays, and RunCopyList does not create marked folders.
    // Callers pass paths ending in a slash, which keeps one folder from being listed in two
    // spellings.
    void AddFolder(const std::string& path, std::size_t from, bool mark)
    {
        for (JobFolder& folder : m_job.folders)
            if (folder.path == path) {
                folder.removeMark = folder.removeMark || mark;
                return;
            }
        m_job.folders.push_back({path, from, mark});
        ++m_job.steps;
    }

    bool Cancelled() const { return m_job.cancelRequested && m_job.cancelRequested(); }

    // Reads the source's size (retry boxes) and adds its steps.
    int CountSource(JobCopyEntry& entry)
    {
        // Each retry opens the file again, so a disc changed meanwhile is picked up. Anything but
        // a regular file counts as corrupt. The size stored here later decides how many bytes
        // CopyFileChunked copies.
        for (;;) {
            int fd = ::open(entry.source.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                if (Retry(m_prompt, m_caption, "Error(7b05): Can't open file\n%s", entry.source))
                    continue;
                return -1;
            }
            struct stat st;
            bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
            ::close(fd);
            if (!ok) {
                if (Retry(m_prompt, m_caption, "Error(8375): Corrupt file\n%s", entry.source))
                    continue;
                return -1;
            }
            entry.size = static_cast<std::uint64_t>(st.st_size);
            m_job.steps += StepsForSize(entry.size);
            return 0;
        }
    }

    int AddFile(const std::string& f0, const std::string& f1, const std::string& source, char kind)
    {
        // An empty f1 means the source has the destination's name. Either name may hold folders,
        // but both must stay below their own folder.
        std::string destName = InfPath(f0), srcName = InfPath(f1.empty() ? f0 : f1);
        if (!IsContainedName(destName) || !IsContainedName(srcName))
            return Refuse(f1.empty() ? f0 : f0 + "," + f1);
        std::string dest = m_dest.empty() ? Anchor("") : m_dest;
        AppendBackslash(dest);
        std::string src = source;
        AppendBackslash(src);
        JobCopyEntry entry{dest + destName, src + srcName, 0};
        // The folder comes from the full destination, so "sub/a.txt" under "/opt/app/" lists
        // "/opt/app/sub/". For a delete it is marked for removal, which succeeds once the folder
        // is empty.
        AddFolder(DirOf(entry.destination), dest.size(), kind == 'd');
        if (Cancelled())
            return 1;
        if (kind == 'd') {
            m_job.deletes.push_back(entry.destination);
            ++m_job.steps;
            return 0;
        }
        // The entry joins its list after its size is known, so listed copies have a size that
        // RunCopyList can rely on.
        if (int r = CountSource(entry))
            return r;
        (kind == 'r' ? m_job.registers : m_job.copies).push_back(entry);
        return 0;
    }

    // Lists the tree below from, calling itself for subfolders. A folder that cannot be opened
    // ends the build with -1 and no retry box, for DelTree as well as CopyTree.
    int AddTree(std::string dest, std::string from, bool mark)
    {
        AppendBackslash(dest);
        AppendBackslash(from);
        DIR* dir = ::opendir(from.c_str());
        if (!dir)
            return -1;
        // The names are collected and the folder closed before going deeper, so nesting does not
        // hold one open handle per level. Sorting makes the job's order independent of the file
        // system.
        std::vector<std::string> names;
        // Skips "." and "..", without which the recursion would climb and repeat, and hidden names
        // too. Hidden files are therefore not copied, and in a DelTree they stay and keep their
        // folder from being removed.
        while (dirent* e = ::readdir(dir))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        ::closedir(dir);
        std::sort(names.begin(), names.end());
        AddFolder(dest, dest.size(), mark);
        for (const std::string& name : names) {
            int r = 0;
            // Links are never followed into folders: a link to a folder
            // outside the tree must not be copied from or deleted in.
            struct stat own;
            // lstat describes the link and not its target. A name that has vanished since the
            // listing is skipped.
            if (::lstat((from + name).c_str(), &own) != 0)
                continue;
            // With mark set, such a link goes on to the file branch and is listed as a delete;
            // unlink then removes the link and leaves the folder it points to alone.
            if (S_ISLNK(own.st_mode) && IsDir(from + name) && !mark)
                continue;
            if (S_ISDIR(own.st_mode)) {
                r = AddTree(dest + name, from + name, mark);
            } else {
                JobCopyEntry entry{dest + name, from + name, 0};
                if (Cancelled())
                    return 1;
                if (mark) {
                    m_job.deletes.push_back(entry.destination);
                    ++m_job.steps;
                } else if ((r = CountSource(entry)) == 0) {
                    m_job.copies.push_back(entry);
                }
            }
            if (r)
                return r;
        }
        return 0;
    }

    InfFile* m_inf;
    CopyJob& m_job;
    ISetupPrompt* m_prompt;
    std::string m_caption;
    std::string m_base;
    std::string m_dest; // destination folder of the last file section with a line
};

} // namespace

CopyJob::CopyJob() : cancelRequested(DefaultCancelRequested) {}

// Rounds up, to match the one step per piece in CopyFileChunked: 0 bytes give 0 steps, 65536 give
// 1 and 65537 give 2.
long StepsForSize(std::uint64_t size) { return static_cast<long>((size + kCopyPiece - 1) / kCopyPiece); }

// Runs of separators shrink to one, so "data\\maps\" becomes "data/maps/". Parts such as ".." are
// kept for HasNoParentStep to find.
std::string InfPath(const std::string& text)
{
    std::string p;
    for (char c : text) {
        if (c == '\\')
            c = '/';
        if (c == '/' && !p.empty() && p.back() == '/')
            continue; // "folder/" joined to "/name" is one path
        p.push_back(c);
    }
    return p;
}

// Compares whole parts between slashes: "a/../b" fails, while "a..b" and "..." pass. A backslash
// is no separator here, so text from setup.inf must go through InfPath first.
bool HasNoParentStep(const std::string& path)
{
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        start = end + 1;
    }
    return true;
}

bool IsContainedName(const std::string& name)
{
    return !name.empty() && name[0] != '/' && HasNoParentStep(name);
}

// An empty path stays empty; adding the separator would turn "no folder" into the root folder.
void AppendBackslash(std::string& path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
}

bool CreateDirectoryForEveryone(const std::string& path)
{
    // The user's umask decides the rights: world-writable folders (parents
    // in the home folder among them) would let any local user plant files.
    return ::mkdir(path.c_str(), 0777) == 0;
}

// Makes each leading part in turn: "/opt/app/" tries "/opt", then "/opt/app", then the full text,
// which exists by then. Separators up to and including position start are passed over, so with 0
// the root is not tried.
bool CreateDirectoryChain(std::size_t start, const std::string& path)
{
    auto make = [](const std::string& folder) {
        if (folder.empty() || IsDir(folder))
            return true;
        // A folder made by another process between the test and mkdir gives EEXIST, which counts
        // as success.
        return CreateDirectoryForEveryone(folder) || errno == EEXIST;
    };
    for (std::size_t i = start + 1; i < path.size(); ++i)
        if (path[i] == '/' && !make(path.substr(0, i)))
            return false;
    return make(path);
}

// stop is a length, not a count of folders: "/opt/app/data/" with stop 4 removes "/opt/app/data"
// and "/opt/app", then ends with true at "/opt". rmdir takes empty folders alone, so the first one
// with content ends the climb with false.
bool RemoveDirectoryChain(std::size_t stop, const std::string& path)
{
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    for (;;) {
        if (p.size() <= stop)
            return true;
        if (::rmdir(p.c_str()) != 0)
            return false;
        std::size_t slash = p.rfind('/');
        p = slash == std::string::npos ? std::string() : p.substr(0, slash);
    }
}

std::string GetTempFolder(const SetupEnvironment& env)
{
    std::vector<std::string> candidates;
    for (const char* var : {"TEMP", "TMP"})
        if (const char* v = std::getenv(var); v && *v)
            candidates.push_back(v);
    if (!env.windowsDir.empty())
        candidates.push_back(env.windowsDir + "/Temp");
    if (const char* v = std::getenv("TMPDIR"); v && *v)
        candidates.push_back(v);
    candidates.push_back("/tmp");
    for (std::string dir : candidates) {
        AppendBackslash(dir);
        std::string probe = dir + "SGTXXXXXX";
        // Making a real file tests rights and read-only file systems at once. mkstemp writes the
        // chosen name into probe, which unlink then uses.
        int fd = ::mkstemp(probe.data());
        if (fd < 0)
            continue;
        ::close(fd);
        ::unlink(probe.c_str());
        return dir;
    }
    return std::string();
}

namespace {

// A file written beside its destination and renamed over it at the end, so
// that a link planted at the destination is replaced and never written
// through, and a failed copy leaves what was there.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& destination) : m_destination(destination)
    {
        // The temporary file has to lie in the destination's own folder, because rename does not
        // work across file systems.
        m_temporary = DirOf(destination) + ".setup.XXXXXX";
        if (DirOf(destination).empty())
            m_temporary = "./.setup.XXXXXX";
        m_fd = ::mkstemp(m_temporary.data());
        if (m_fd >= 0)
            ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    }
    // Removes the temporary file when Commit was not reached, so the early returns in the copy
    // functions need no cleanup for it.
    ~ReplacingFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            ::unlink(m_temporary.c_str());
        }
    }
    int Fd() const { return m_fd; }
    // Renames the written file over the destination; false (and the
    // temporary file removed) when that fails.
    bool Commit()
    {
        // close can report a write error that came late, so it is checked before the rename.
        // Setting m_fd to -1 keeps the destructor from closing the number a second time.
        bool ok = ::close(m_fd) == 0;
        m_fd = -1;
        if (ok && ::rename(m_temporary.c_str(), m_destination.c_str()) == 0)
            return true;
        ::unlink(m_temporary.c_str());
        return false;
    }

private:
    std::string m_destination, m_temporary;
    int m_fd = -1;
};

} // namespace

// For base "/opt/app" and path "/opt/app/data/x.bin" it tests "/opt/app/data". The base itself and
// a last part without a slash after it are not tested. A path outside the base gives false, as
// does a folder that does not exist yet.
bool PassesThroughLink(const std::string& base, const std::string& path)
{
    std::string folder = base;
    AppendBackslash(folder);
    if (folder.size() <= 1 || path.compare(0, folder.size(), folder) != 0)
        return false;
    for (std::size_t slash = path.find('/', folder.size()); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        struct stat st;
        if (::lstat(path.substr(0, slash).c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return true;
    }
    return false;
}

// Copies until the end of the source without boxes or progress. On failure the ReplacingFile goes
// away uncommitted and the old destination stays. A short write counts as failure.
bool CopyFilePlain(const std::string& destination, const std::string& source)
{
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    ReplacingFile out(destination);
    if (out.Fd() < 0) {
        ::close(in);
        return false;
    }
    ::fchmod(out.Fd(), 0755);
    std::vector<char> buf(kCopyPiece);
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (::write(out.Fd(), buf.data(), static_cast<std::size_t>(n)) != n) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok && out.Commit();
}

int CopyFileChunked(const JobCopyEntry& entry, CopyContext* context)
{
    ISetupPrompt* prompt = context ? context->prompt : nullptr;
    std::string caption = context ? context->caption : std::string();
    std::unique_ptr<ReplacingFile> out;
    for (;;) {
        out = std::make_unique<ReplacingFile>(entry.destination);
        if (out->Fd() >= 0)
            break;
        if (!Retry(prompt, caption, "Error(3b23): Can't create file\n%s", entry.destination))
            return -1;
    }
    int in;
    while ((in = ::open(entry.source.c_str(), O_RDONLY | O_CLOEXEC)) < 0)
        if (!Retry(prompt, caption, "Error(4312): Can't open file\n%s", entry.source))
            return -1;
    std::vector<char> buf(kCopyPiece);
    // A size of 150000 gives pieces at 0, 65536 and 131072, the last one 18928 bytes long. A size
    // of 0 skips the loop and commits an empty file.
    for (std::uint64_t offset = 0; offset < entry.size; offset += kCopyPiece) {
        std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyPiece, entry.size - offset));
        // A retry repeats the positioned read or write of the same piece.
        while (::pread(in, buf.data(), piece, static_cast<off_t>(offset)) != static_cast<ssize_t>(piece))
            if (!Retry(prompt, caption, "Error(2678): Can't read from file\n%s", entry.source)) {
                ::close(in);
                return -1;
            }
        while (::pwrite(out->Fd(), buf.data(), piece, static_cast<off_t>(offset)) != static_cast<ssize_t>(piece))
            if (!Retry(prompt, caption, "Error(a34d): Can't write to file\n%s", entry.destination)) {
                ::close(in);
                return -1;
            }
        if (context && context->progress)
            context->progress->Step();
    }
    // The destination takes the source's rights (programs stay executable)
    // and, once the bytes are written, its times.
    struct stat st;
    if (::fstat(in, &st) == 0) {
        ::fchmod(out->Fd(), st.st_mode & 0777);
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out->Fd(), times);
    }
    ::close(in);
    if (out->Commit())
        return 0;
    // A retry copies the file again from its start.
    if (!Retry(prompt, caption, "Error(a34d): Can't write to file\n%s", entry.destination))
        return -1;
    return CopyFileChunked(entry, context);
}

// Appends to the job, so several sections can share one. They need the same destinationBase,
// because job.base keeps the latest and RunCopyList checks all paths against it.
int BuildCopyJob(InfFile* inf, CopyJob& job, const std::string& section, const std::string& sourceFolder,
                 const std::string& destinationBase, ISetupPrompt* prompt, const std::string& caption)
{
    job.base = InfPath(destinationBase);
    JobBuilder builder(inf, job, prompt, caption, InfPath(destinationBase));
    return builder.Section(section, InfPath(sourceFolder));
}

// Deletes come before copies, so a file named in both is present at the end. Folder removal comes
// last, when the deletes may have emptied the folders. Changes made before a failure are not
// undone here.
int RunCopyList(CopyJob& job, CopyContext& context)
{
    auto step = [&] {
        if (context.progress)
            context.progress->Step();
    };
    // A folder of the installation that is a link leads outside it: nothing
    // is created, deleted or written through it. Every path is checked
    // before the first change, so a refused job leaves no trace.
    auto throughLink = [&](const std::string& path) {
        if (!PassesThroughLink(job.base, path))
            return false;
        if (context.prompt)
            context.prompt->ShowMessage(context.caption, "Refused path outside the installation:\n" + path);
        return true;
    };
    // PassesThroughLink tests parts that have a slash after them; the added one makes sure the
    // folder itself is among them.
    for (const JobFolder& folder : job.folders)
        if (!folder.removeMark && throughLink(folder.path + "/"))
            return -1;
    for (const std::string& path : job.deletes)
        if (throughLink(path))
            return -1;
    for (const JobCopyEntry& entry : job.copies)
        if (throughLink(entry.destination))
            return -1;
    for (const JobCopyEntry& entry : job.registers)
        if (throughLink(entry.destination))
            return -1;
    if (context.progress)
        context.progress->Reset(static_cast<int>(job.steps));
    for (const JobFolder& folder : job.folders) {
        if (folder.removeMark)
            continue;
        // Every missing folder of the path is made, the installation folder
        // and its parents too: a folder below one that does not exist yet
        // could not be created otherwise.
        while (!CreateDirectoryChain(0, folder.path))
            if (!Retry(context.prompt, context.caption, "Error(1a01): Can't create path:\n%s", folder.path))
                return -1;
        step();
    }
    for (const std::string& path : job.deletes) {
        // Checked again: a link made since the check above is not followed.
        if (throughLink(path))
            return -1;
        ::unlink(path.c_str()); // a file that is not there is no error
        step();
    }
    for (const JobCopyEntry& entry : job.copies) {
        // Asked between files, so a copy that has begun is finished first.
        if (job.cancelRequested && job.cancelRequested())
            return 1;
        if (throughLink(entry.destination))
            return -1;
        if (int r = CopyFileChunked(entry, &context))
            return r;
    }
    // Shared libraries are copied only; there is no system-wide registration
    // of them to make here.
    CopyContext quiet{context.prompt, nullptr, context.caption}; // no progress steps
    for (const JobCopyEntry& entry : job.registers) {
        if (throughLink(entry.destination))
            return -1;
        if (int r = CopyFileChunked(entry, &quiet))
            return r;
    }
    for (const JobFolder& folder : job.folders) {
        if (!folder.removeMark)
            continue;
        // A DelTree lists a folder before its subfolders, so its own removal can fail at first;
        // the climb from its last subfolder then takes it. With stop 0 the climb goes on through
        // the parents until one is not empty.
        RemoveDirectoryChain(0, folder.path);
        step();
    }
    return 0;
}

// Changes the loaded lines themselves, so it has to run before BuildCopyJob looks up any folder or
// file name.
void ReplaceSetupVariables(InfFile* inf, const std::string& installFolder, const SetupEnvironment& env)
{
    SetInfVariable(inf, 65600, installFolder);
    ReplaceInfToken(inf, "%WINDOWS%", env.windowsDir);
    ReplaceInfToken(inf, "%DESKTOP%", env.desktopDir);
}

int RunInstallSection(InfFile* inf, const InstallRequest& request, const SetupEnvironment& env, ISetupPrompt* prompt,
                      IProgressTarget* progress)
{
    // A zero here ends the run with 0 before anything is replaced or copied, and RunInstallFlow
    // goes on as after a finished copy.
    if (!GetDirectXVersion(inf))
        return 0;
    // "/opt/app/" becomes "/opt/app", the form the variables and the program group receive; a lone
    // "/" stays.
    std::string folder = InfPath(request.installFolder);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    ReplaceSetupVariables(inf, folder, env);
    CopyJob job;
    int result = BuildCopyJob(inf, job, request.installSection, request.sourceFolder, folder, prompt, request.caption);
    // Both sections are built before the job runs, so a refused name in the second stops the
    // install before the first file is copied, and progress has one total.
    if (result == 0 && !request.secondSection.empty())
        result = BuildCopyJob(inf, job, request.secondSection, request.secondSourceFolder, folder, prompt,
                              request.caption);
    if (result == 0) {
        CopyContext context{prompt, progress, request.caption};
        result = RunCopyList(job, context);
    }
    // Registry lines come from installSection alone; secondSection adds only files and folders.
    if (result == 0) {
        ApplyRegSection(inf, request.installSection);
        CreateProgramGroup(prompt, inf, folder, env);
    }
    return result;
}

} // namespace installer
