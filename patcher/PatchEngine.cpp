// The patch engine: script run, commands, patch data, CRCs and file steps.
#include "PatchEngine.h"

#include "PackFile.h"
#include "Script.h"
#include "StringTable.h"

#include "CException.h"
#include "CodePage.h"
#include "FileMapping.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The static inside the function is built on first use. While it is empty, HasFreeDiskSpace asks
// the file system.
std::function<bool(const std::string&, uint64_t&)>& FreeSpaceQuery()
{
    static std::function<bool(const std::string&, uint64_t&)> q;
    return q;
}

// The path as the file system has it: '/' separators, each component
// matched without regard to case when the exact one is missing (the
// scripts were written for a file system that ignores case).
std::string SysPath(const std::string& p)
{
    return ResolveFallbackPath(p, false);
}

bool IsDirectory(const std::string& p)
{
    // stat follows links, so a link to a folder counts as a folder here, unlike in the lstat
    // checks before a removal.
    struct stat st;
    return ::stat(SysPath(p).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Report(const PatchProgressFn& progress, int overall, int file, const char* name, const char* status)
{
    // Callers may pass an empty function to run without progress; the name and the status may be
    // null.
    if (progress)
        progress(overall, file, name, status);
}

// Log lines are written in UTF-8, the encoding of this system's text files
// (the messages are code page 1250).
void Log(FILE* log, const char* format, const std::string& arg)
{
    if (!log)
        return;
    // The size suffices for a format with a single %s: the argument takes the place of its two
    // characters, and one byte remains for the NUL.
    std::vector<char> line(std::strlen(format) + arg.size() + 1);
    std::snprintf(line.data(), line.size(), format, arg.c_str());
    std::fputs(platform::ToUtf8(line.data()).c_str(), log);
    // The log is read when a run breaks off: each line reaches the file at once.
    std::fflush(log);
}

// Writes a file through a temporary one beside it, renamed over the file at
// the end: a failed write (a full disk) keeps the original, and a link at the
// destination is replaced, never written through. The new file keeps the
// mode of the one it replaces.
template <class Write> bool WriteReplacing(const std::string& dest, Write write)
{
    // The temporary file must lie in the destination's folder, because rename cannot cross file
    // systems: "/opt/x/a.bin" gives "/opt/x/.norvuk.XXXXXX", a bare "a.bin" gives
    // "./.norvuk.XXXXXX".
    const size_t slash = dest.rfind('/');
    std::string temporary = (slash == std::string::npos ? std::string(".") : dest.substr(0, slash)) + "/.norvuk.XXXXXX";
    // mkstemp fills in the X's in place, so from here on the string holds the real name. It
    // creates the file for its owner alone, which is why the mode is set below.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // lstat looks at a link itself, not its target. A link or a missing destination therefore gets
    // 0644 and only a regular file hands on its mode.
    struct stat old;
    if (::lstat(dest.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    else
        ::fchmod(fd, 0644);
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    // Each step stands to the left of its &&, so it runs even when an earlier one failed, and the
    // stream is closed in every case.
    bool ok = write(f);
    ok = std::fflush(f) == 0 && ok;
    // The bytes are forced to disk before the rename, so that after a crash the final name does
    // not stand for data that was never stored.
    ok = ::fsync(fd) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    // Until this rename succeeds the destination is untouched; any failure just removes the
    // temporary file.
    if (!ok || ::rename(temporary.c_str(), dest.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

uint32_t GetU32(const unsigned char* p)
{
    // Assembling single bytes works at any alignment, and the casts keep a high top byte from
    // being shifted into the sign of an int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Progress of a byte loop: percent i*100/size reported when it changes.
struct PercentReporter {
    // Only a reference is held, so the progress function must outlive the reporter.
    const PatchProgressFn& progress;
    int overall;
    const char* name;
    const char* status;
    // With -1 the first call reports even 0 percent; callers that have already reported 0 start
    // with 0 instead.
    int last = -1;
    void At(uint64_t done, uint64_t total)
    {
        // An empty total counts as finished, which also avoids a division by zero. The fraction is
        // dropped: 2 of 3 bytes give 66.
        int pct = total ? int(double(done) * 100.0 / double(total)) : 100;
        if (pct != last) {
            last = pct;
            Report(progress, overall, pct, name, status);
        }
    }
};

} // namespace

CMappedFile::CMappedFile() = default;
// Destroying m_map needs the complete FileMapping type, which is included here.
CMappedFile::~CMappedFile() = default;

// A mapping opened earlier is dropped first, so after a failure the object is closed and does not
// show the old file.
bool CMappedFile::Open(const std::string& path)
{
    Close();
    try {
        m_map = std::make_unique<platform::FileMapping>(SysPath(path).c_str());
    } catch (CException* e) {
        // The exception arrives as a pointer and has to be released by hand.
        e->Delete();
        m_map.reset();
        return false;
    }
    return true;
}

void CMappedFile::Close()
{
    m_map.reset();
}

bool CMappedFile::IsOpen() const
{
    return m_map && m_map->IsOpen();
}

// Null means closed or empty. Callers that must tell these apart test for a size above 0 together
// with a null view.
const unsigned char* CMappedFile::View() const
{
    return IsOpen() && m_map->size() ? m_map->data() : nullptr;
}

uint64_t CMappedFile::Size() const
{
    return IsOpen() ? m_map->size() : 0;
}

// Both separator styles are accepted and one '/' is put between the parts: "dst" and "a\b" give
// "dst/a/b". An empty folder leaves the name relative, an empty name gives the folder with its
// '/'.
std::string MakeFullPath(const std::string& folder, const std::string& name)
{
    std::string f = folder;
    std::replace(f.begin(), f.end(), '\\', '/');
    std::string n = name;
    std::replace(n.begin(), n.end(), '\\', '/');
    if (!f.empty() && f.back() != '/')
        f += '/';
    return f + n;
}

bool IsSafeRelativeName(const std::string& name)
{
    // The name is used as a C string: a NUL would cut it short after the check.
    if (name.find('\0') != std::string::npos)
        return false;
    if (name.empty())
        return true; // the folder itself
    // Rooted names and names with a drive letter are refused, since they would not stay below the
    // folder they are joined to.
    if (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return false;
    size_t i = 0;
    // The bound includes size() so that the part behind a trailing separator is visited as well;
    // it is empty, and the next i ends the loop.
    while (i <= name.size()) {
        size_t j = name.find_first_of("/\\", i);
        if (j == std::string::npos)
            j = name.size();
        // A whole component is compared, so "a/../b" is refused while "a..b" passes.
        if (name.compare(i, j - i, "..") == 0)
            return false;
        i = j + 1;
    }
    return true;
}

bool PassesThroughLink(const std::string& folder, const std::string& name)
{
    // Each prefix that ends before a separator is tested: for "a/b/c" these are "a" and "a/b". The
    // last component is not looked at, nor is the folder itself.
    for (size_t i = name.find_first_of("/\\"); i != std::string::npos; i = name.find_first_of("/\\", i + 1)) {
        struct stat st;
        const std::string prefix = SysPath(MakeFullPath(folder, name.substr(0, i)));
        if (::lstat(prefix.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return true;
    }
    return false;
}

void MakeWritable(const std::string& path)
{
    struct stat st;
    const std::string p = SysPath(path);
    // chmod would follow a link and change its target, so links are left alone. A folder also gets
    // the owner's search bit, without which its entries cannot be reached. A failed chmod is not
    // reported.
    if (::lstat(p.c_str(), &st) == 0 && !S_ISLNK(st.st_mode))
        ::chmod(p.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR | (S_ISDIR(st.st_mode) ? S_IXUSR : 0));
}

// Undoes MakePatchContainer: the trailing length is read first, then everything before the last
// eight bytes is inflated and must give exactly that length.
bool LoadPatchData(const char* entryName, std::vector<unsigned char>& out)
{
    out.clear();
    PackHandle h = PackFopen(entryName, "rb");
    if (!h)
        return false;
    PackFseek(h, 0, SEEK_END);
    long n = PackFtell(h);
    PackFseek(h, 0, SEEK_SET);
    std::vector<unsigned char> raw;
    // The reserved field and the length alone take eight bytes; a failed PackFtell, being
    // negative, is refused here too.
    bool ok = n >= 8;
    if (ok) {
        raw.resize(size_t(n));
        ok = PackFread(raw.data(), 1, raw.size(), h) == raw.size();
    }
    PackFclose(h);
    if (!ok)
        return false;
    const uint32_t length = GetU32(&raw[raw.size() - 4]);
    // For 100 packed bytes the limit below is 100 * 1032 + 64, so a claim above 103264 is refused.
    const uLong packed = uLong(raw.size() - 8);
    // Deflate packs at most about 1032:1; a larger claim is damaged data and
    // must not become a huge allocation.
    if (uint64_t(length) > uint64_t(packed) * 1032 + 64)
        return false;
    // One spare byte: empty data still gets a buffer, and data longer than
    // its claim shows up as more output than L.
    out.resize(size_t(length) + 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = raw.data();
    z.avail_in = uInt(packed);
    z.next_out = out.data();
    z.avail_out = uInt(length) + 1;
    // Input and output are both complete in memory, so one call with Z_FINISH must reach the end
    // of the stream; any other result means cut or damaged data.
    int r = inflate(&z, Z_FINISH);
    const uLong produced = z.total_out;
    inflateEnd(&z);
    if (r != Z_STREAM_END || produced != length) {
        out.clear();
        return false;
    }
    out.resize(length);
    return true;
}

// Reads what EncodePatchRecords writes. After false, pieces may still hold the records before the
// bad one and must not be used. Copy ranges are not checked here, because the old file is not
// known yet.
bool LoadPatchRecords(const char* entryName, std::vector<PatchPiece>& pieces)
{
    pieces.clear();
    std::vector<unsigned char> data;
    if (!LoadPatchData(entryName, data))
        return false;
    size_t pos = 0;
    while (pos < data.size()) {
        // The checks compare with the bytes that remain instead of adding to pos, so a huge length
        // cannot wrap around and pass.
        if (data.size() - pos < 4)
            return false;
        // As a signed number, a copy record is negative because its top bit is set: 0x80000020
        // becomes a copy of 32 bytes, 0x00000005 announces five literal bytes.
        const int32_t n = int32_t(GetU32(&data[pos]));
        pos += 4;
        PatchPiece piece;
        if (n >= 0) {
            if (data.size() - pos < size_t(n))
                return false;
            piece.length = uint32_t(n);
            piece.literal.assign(data.begin() + long(pos), data.begin() + long(pos) + n);
            pos += size_t(n);
        } else {
            if (data.size() - pos < 4)
                return false;
            piece.copy = true;
            piece.length = uint32_t(n) & 0x7fffffffu;
            piece.sourceOffset = GetU32(&data[pos]);
            pos += 4;
        }
        pieces.push_back(std::move(piece));
    }
    return true;
}

int WritePatchedFile(const std::vector<PatchPiece>& pieces, const CMappedFile& source, const std::string& destPath,
                     const PatchProgressFn& progress, int overall, const char* status)
{
    // This first pass checks every copy range before any file is created, and sums the length that
    // the percentages refer to.
    uint64_t total = 0;
    for (const auto& p : pieces) {
        // The sum is made in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and look
        // valid.
        if (p.copy && uint64_t(p.sourceOffset) + p.length > source.Size())
            return 1; // a copy outside the old file: invalid patch data
        total += p.length;
    }
    // Written with the name as the script gives it, in a folder found
    // without regard to case.
    const std::string dest = SysPath(destPath);
    Report(progress, overall, 0, destPath.c_str(), status);
    // The 0 percent was reported just above, so the reporter starts at 0 and does not repeat it.
    PercentReporter rep{progress, overall, destPath.c_str(), status, 0};
    const bool ok = WriteReplacing(dest, [&](FILE* f) {
        uint64_t written = 0;
        for (const auto& p : pieces) {
            const unsigned char* bytes = p.copy ? source.View() + p.sourceOffset : p.literal.data();
            // A piece of length 0 is skipped, as its pointer may be null when the source is empty.
            if (p.length && std::fwrite(bytes, 1, p.length, f) != p.length)
                return false;
            written += p.length;
            rep.At(written, total);
        }
        return true;
    });
    return ok ? 0 : 1;
}

// Returns 0 on success, 2 when the file cannot be written and 3 when the entry cannot be loaded.
// Execute logs the number as the reason.
int WriteDataFile(const char* entryName, const std::string& destPath)
{
    std::vector<unsigned char> data;
    if (!LoadPatchData(entryName, data))
        return 3;
    const std::string dest = SysPath(destPath);
    const bool ok = WriteReplacing(dest, [&](FILE* f) {
        // Empty data is a valid file of length 0; fwrite is skipped because data() may then be
        // null.
        return data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    });
    // The packs name no file modes: a new program (an ELF file or a script)
    // is made runnable, as the installer's copies are.
    auto startsWith = [&](const char* magic) {
        const size_t n = std::strlen(magic);
        return data.size() >= n && std::memcmp(data.data(), magic, n) == 0;
    };
    if (ok && (startsWith("\x7f" "ELF") || startsWith("#!"))) {
        // WriteReplacing has already set the mode, so this only adds the three execute bits: 0644
        // becomes 0755.
        struct stat st;
        if (::stat(dest.c_str(), &st) == 0)
            ::chmod(dest.c_str(), (st.st_mode & 07777) | S_IXUSR | S_IXGRP | S_IXOTH);
    }
    return ok ? 0 : 2;
}

uint32_t MappedFileCrc32(const CMappedFile& file, const PatchProgressFn& progress, int overall, const char* fileName,
                         const char* status)
{
    const uint64_t size = file.Size();
    // An empty file has a null view and gives 0, which is also the CRC-32 of no bytes.
    const unsigned char* v = file.View();
    if (!v || size == 0)
        return 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    PercentReporter rep{progress, overall, fileName, status};
    uint64_t done = 0;
    while (done < size) {
        // Up to the next byte at which the percentage changes.
        uint64_t next = size;
        // Without a progress function the chunks are limited only by the 1 GB cap below.
        if (progress) {
            int pct = int(double(done) * 100.0 / double(size));
            // The first guess can lie just short of the change because the division rounds down.
            // With 250 bytes at 0 percent it is 250 / 100 = 2, still 0 percent; 3 gives 1 percent
            // and ends the chunk.
            for (uint64_t guess = (uint64_t(pct) + 1) * size / 100; guess <= size; ++guess) {
                if (int(double(guess) * 100.0 / double(size)) > pct) {
                    next = guess;
                    break;
                }
            }
            // Each round must take at least one byte, or the loop would not end.
            next = std::max(next, done + 1);
        }
        // zlib takes the length as a uInt, so a chunk is held to 1 GB; the CRC runs on from one
        // chunk to the next.
        uint64_t chunk = std::min<uint64_t>(next - done, 1u << 30);
        crc = crc32(crc, v + done, uInt(chunk));
        done += chunk;
        if (progress)
            rep.At(done, size);
    }
    return uint32_t(crc);
}

// A file that cannot be opened gives 0, the same value as an empty one.
uint32_t FileCrc32(const std::string& path, const PatchProgressFn& progress, int overall, const char* status)
{
    CMappedFile f;
    if (!f.Open(path))
        return 0;
    return MappedFileCrc32(f, progress, overall, path.c_str(), status);
}

bool VerifyFileCrc(const std::string& folder, const std::string& name, const char* expectedHex,
                   const PatchProgressFn& progress, int overall, const char* status)
{
    const std::string path = MakeFullPath(folder, name);
    uint32_t expected = 0;
    int digits = 0;
    // Reads up to eight hexadecimal digits in either case and stops at the first other character:
    // "1a2B" gives 0x1A2B. Null or empty text gives 0.
    for (const char* p = expectedHex ? expectedHex : ""; *p && digits < 8; ++p, ++digits) {
        char c = *p;
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0)
            break;
        expected = expected << 4 | uint32_t(d);
    }
    // Reporting 0 and 100 here completes the display even when the file is empty or missing and
    // the byte loop reports nothing.
    Report(progress, overall, 0, path.c_str(), status);
    uint32_t crc = FileCrc32(path, progress, overall, status);
    Report(progress, overall, 100, path.c_str(), status);
    return crc == expected;
}

void FormatFileCrc(const std::string& folder, const std::string& name, std::string& out)
{
    char buf[16];
    // The quotes are part of the result, for example "0000ABCD" with its leading zeros; with the
    // NUL this takes 11 of the 16 bytes.
    std::snprintf(buf, sizeof buf, "\"%08X\"", FileCrc32(MakeFullPath(folder, name)));
    out = buf;
}

bool CopyFileWithProgress(const std::string& source, const std::string& dest, const PatchProgressFn& progress,
                          int overall)
{
    // The mode set here lasts beyond the old file, because WriteReplacing gives the new one the
    // mode of the file it replaces.
    MakeWritable(dest);
    const std::string src = SysPath(source);
    FILE* in = std::fopen(src.c_str(), "rb");
    if (!in)
        return false;
    std::string dst = SysPath(dest);
    std::fseek(in, 0, SEEK_END);
    long size = std::ftell(in);
    std::fseek(in, 0, SEEK_SET);
    const char* status = LookupString("&IDS_PROGRESS_COPYING_FILE&");
    Report(progress, overall, 0, source.c_str(), status);
    PercentReporter rep{progress, overall, source.c_str(), status, 0};
    // A negative size means that ftell failed; then nothing is written and the destination stays
    // as it was.
    const bool ok = size >= 0 && WriteReplacing(dst, [&](FILE* out) {
        std::vector<char> buf(100 * 1024);
        uint64_t copied = 0;
        for (;;) {
            size_t n = std::fread(buf.data(), 1, buf.size(), in);
            // fread gives 0 both at the end and on an error; ferror separates the two, so a broken
            // read does not pass as a complete copy.
            if (n == 0)
                return !std::ferror(in);
            if (std::fwrite(buf.data(), 1, n, out) != n)
                return false;
            copied += n;
            rep.At(copied, uint64_t(std::max(size, 1L)));
        }
    });
    std::fclose(in);
    return ok;
}

// Returns 1 when the path is missing, is not a folder (a link to one included) or cannot be
// listed. Otherwise it returns 0, whatever remove_all achieved.
int RemoveDirectoryTree(const std::string& path)
{
    const std::string p = SysPath(path);
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(p.c_str(), R_OK | X_OK) != 0)
        return 1;
    std::error_code ec;
    // Files are made writable and deleted; links are removed, never followed.
    for (auto it = fs::recursive_directory_iterator(p, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The iterator enters a folder on its next increment, so the folder is made readable
        // before that. Deleting an entry needs write access to its folder, not to the file, so
        // files keep their mode.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            MakeWritable(it->path().string());
    }
    fs::remove_all(p, ec); // its result is not checked, as the folder's own removal
    return 0;
}

bool HasFreeDiskSpace(const std::string& path, uint32_t required)
{
    std::string p = SysPath(path.empty() ? std::string(".") : path);
    uint64_t freeBytes = 0;
    // An installed query replaces the real one completely; when it returns false, that counts as
    // too little space.
    if (FreeSpaceQuery())
        return FreeSpaceQuery()(p, freeBytes) && freeBytes >= required;
    // The nearest folder that exists stands for the drive.
    fs::path probe(p);
    std::error_code ec;
    // The destination may not exist yet: for "/opt/new/sub" with only "/opt" present, the probe
    // ends at "/opt". A relative path may shrink to nothing, and then "." is asked.
    while (!probe.empty() && !fs::exists(probe, ec)) {
        fs::path parent = probe.parent_path();
        // The root is its own parent, so without this test the loop would not end there.
        if (parent == probe)
            break;
        probe = parent;
    }
    struct statvfs sv;
    if (::statvfs(probe.empty() ? "." : probe.c_str(), &sv) != 0)
        return false;
    // f_bavail counts the blocks that ordinary users may take, in units of f_frsize; the product
    // is made in 64 bits so that large disks do not overflow it.
    freeBytes = uint64_t(sv.f_bavail) * uint64_t(sv.f_frsize);
    return freeBytes >= required;
}

void SetFreeSpaceQueryForTesting(std::function<bool(const std::string&, uint64_t&)> query)
{
    FreeSpaceQuery() = std::move(query);
}

namespace {

// One run of the script's commands. Every command is checked before the
// first change (names, source folders and CRCs, the data of new and patched
// files with the CRC of what they will give); each change keeps what it
// replaces in an undo folder inside the installation, so that a step that
// fails puts everything back.
class PatchRun {
public:
    // A null folder becomes an empty one, and the names are then relative to the current folder.
    // The progress function is held by reference and must outlive the run.
    PatchRun(const char* src, const char* dst, const PatchProgressFn& progress, FILE* log)
        : m_src(src ? src : ""), m_dst(dst ? dst : ""), m_progress(progress), m_log(log)
    {
    }
    // This only drops the kept files and restores nothing, so after a failure Undo has to be
    // called before the object goes.
    ~PatchRun() { DropUndoFolder(); }

    // PatchOk when every call can be carried out; else the result the run
    // ends with, nothing changed.
    int Validate(const CScriptCall& call, int p);
    // Carries out one call and records its changes in m_changes. After any result but PatchOk the
    // caller must stop and call Undo.
    int Execute(const CScriptCall& call, int p);
    // Puts back what the run changed, newest change first.
    void Undo();
    // The run succeeded: what it replaced is dropped.
    void Commit() { DropUndoFolder(); }

private:
    const char* Text(const char* key) { return LookupString(key); }
    int Refuse(const std::string& name)
    {
        Log(m_log, "ERROR: path leaves its folder: %s !\n", name);
        return PatchFailed;
    }
    static bool IsCommand(const std::string& cmd, const char* n) { return ::strcasecmp(cmd.c_str(), n) == 0; }
    static bool IsKnown(const std::string& cmd);
    int CheckNames(const CScriptCall& call);

    // What one change did, to be undone: a created file or folder goes, a
    // replaced or removed one comes back from the undo folder.
    struct Change {
        // Moved covers a file linked or copied by BeforeWrite as well as one renamed by MoveAway,
        // since a rename from kept to path restores both. The other kinds leave kept empty.
        enum Kind { CreatedFile, CreatedDir, Moved } kind;
        std::string path, kept;
    };
    // Keeps the current file at path (a hard link, or a copy) before it is
    // replaced, or notes that it is new. False when it cannot be kept.
    bool BeforeWrite(const std::string& path);
    // Moves a file or folder into the undo folder instead of deleting it.
    bool MoveAway(const std::string& path);
    std::string NextKeptName();
    void DropUndoFolder();

    std::string m_src, m_dst;
    const PatchProgressFn& m_progress;
    FILE* m_log;
    // Decides which result a later wrong checkfile CRC gives: PatchCrcChanged when set, else
    // PatchCrcSkipped.
    bool m_changed = false;
    std::vector<Change> m_changes;
    std::string m_undo; // the undo folder, once made
    int m_kept = 0;
};

// Names outside this list are passed over with PatchOk by Validate and Execute. "freespace" is one
// of them, because RunPatchScript handles it beforehand.
bool PatchRun::IsKnown(const std::string& cmd)
{
    for (const char* n : {"checkdir", "checkfile", "createdir", "deletedir", "deletefile", "createfile", "isokdir",
                          "isokfile", "patchfile"})
        if (IsCommand(cmd, n))
            return true;
    return false;
}

int PatchRun::CheckNames(const CScriptCall& call)
{
    const std::string name = call.StringArg(0);
    if (!IsSafeRelativeName(name))
        return Refuse(name);
    // A folder of the installation that is a link could lead the writes and
    // removals outside it.
    if (PassesThroughLink(m_dst, name))
        return Refuse(name);
    // Data entries are looked up in the pack first; one that is not there
    // falls back to a file, which must not be named outside the folder.
    if (IsCommand(call.name, "createfile") || IsCommand(call.name, "patchfile")) {
        // Normalising turns '/' into '\', so a single comparison finds a rooted name in either
        // spelling.
        const std::string entry = NormalizePackName(call.StringArg(1).c_str());
        if (!entry.empty() && (entry[0] == '\\' || (entry.size() > 1 && entry[1] == ':')))
            return Refuse(call.StringArg(1));
    }
    return PatchOk;
}

int PatchRun::Validate(const CScriptCall& call, int p)
{
    if (!IsKnown(call.name))
        return PatchOk;
    if (int r = CheckNames(call))
        return r;
    const std::string name = call.StringArg(0);
    const std::string S = MakeFullPath(m_src, name);
    const std::string D = MakeFullPath(m_dst, name);
    // The CRC so far is passed in and returned, so calls for successive pieces give the CRC of the
    // pieces joined together.
    auto crcOf = [](const unsigned char* bytes, size_t size, uLong crc) {
        // zlib's CRC-32 takes at most 4 GB per call.
        while (size > 0) {
            const uInt n = uInt(std::min<size_t>(size, 1u << 30));
            crc = crc32(crc, bytes, n);
            bytes += n;
            size -= n;
        }
        return crc;
    };
    auto expected = [&](size_t arg) { return uint32_t(std::strtoul(call.StringArg(arg).c_str(), nullptr, 16)); };
    if (IsCommand(call.name, "checkdir")) {
        if (!IsDirectory(S)) {
            Log(m_log, CP1250("Błąd: nie znaleziono katalogu %s !\n"), S);
            return PatchFailed;
        }
    } else if (IsCommand(call.name, "checkfile")) {
        // Validation runs before any command is executed, so a wrong CRC here is the "skipped"
        // result and never the "changed" one.
        if (!VerifyFileCrc(m_src, name, call.StringArg(1).c_str(), m_progress, p,
                           Text("&IDS_PROGRESS_VERYFING_SOURCE_FILE&"))) {
            Log(m_log, "ERROR: wrong CRC of %s !\n", S);
            return PatchCrcSkipped;
        }
    } else if (IsCommand(call.name, "createfile")) {
        std::vector<unsigned char> data;
        if (!LoadPatchData(call.StringArg(1).c_str(), data)) {
            if (m_log)
                std::fprintf(m_log, "ERROR: couldn' create file %s - reason 3!\n", D.c_str());
            return PatchFailed;
        }
        // The data is unpacked and checked in memory only; Execute loads the entry again when it
        // writes the file.
        if (crcOf(data.data(), data.size(), crc32(0L, Z_NULL, 0)) != expected(2)) {
            Log(m_log, "ERROR: the data of %s does not give its CRC !\n", D);
            return PatchFailed;
        }
    } else if (IsCommand(call.name, "patchfile")) {
        std::vector<PatchPiece> pieces;
        if (!LoadPatchRecords(call.StringArg(1).c_str(), pieces)) {
            Log(m_log, "ERROR: couldn't update file %s !\n", D);
            return PatchFailed;
        }
        CMappedFile source;
        // An empty source is valid and has a null view; a null view with a size above 0 is a
        // failed mapping.
        if (!source.Open(S) || (source.Size() > 0 && !source.View())) {
            Log(m_log, "ERROR: couldn't open file: %s!\n", S);
            return PatchFailed;
        }
        // The CRC of the file the records will write.
        uLong crc = crc32(0L, Z_NULL, 0);
        for (const PatchPiece& piece : pieces) {
            // This must come before the CRC step, which would otherwise read beyond the mapping.
            if (piece.copy && uint64_t(piece.sourceOffset) + piece.length > source.Size()) {
                Log(m_log, "ERROR: couldn't update file %s !\n", D);
                return PatchFailed;
            }
            crc = piece.copy ? crcOf(source.View() + piece.sourceOffset, piece.length, crc)
                             : crcOf(piece.literal.data(), piece.literal.size(), crc);
        }
        if (crc != expected(3)) {
            Log(m_log, "ERROR: the update of %s does not give its CRC !\n", D);
            return PatchFailed;
        }
    } else if (IsCommand(call.name, "isokfile")) {
        struct stat st;
        // A destination that already matches needs no copy, so a missing source matters only when
        // the destination's CRC is wrong.
        if (!VerifyFileCrc(m_dst, name, call.StringArg(1).c_str(), {}, p, nullptr)
            && (::stat(SysPath(S).c_str(), &st) != 0 || !S_ISREG(st.st_mode))) {
            Log(m_log, "ERROR: couldn't copy file %s !\n", S);
            return PatchFailed;
        }
    }
    return PatchOk;
}

std::string PatchRun::NextKeptName()
{
    // The folder is made at the first need, so a run that replaces nothing creates none. Lying
    // inside the destination, it can normally be reached by link and rename without copying data.
    if (m_undo.empty()) {
        std::string pattern = SysPath(m_dst);
        if (pattern.empty() || pattern.back() != '/')
            pattern += '/';
        pattern += ".norvuk-undo.XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return std::string();
        m_undo = pattern;
    }
    // The counter gives each kept item a name of its own (1, 2, 3), so files of the same name from
    // different folders do not collide.
    return m_undo + "/" + std::to_string(++m_kept);
}

bool PatchRun::BeforeWrite(const std::string& path)
{
    const std::string sys = SysPath(path);
    struct stat st;
    if (::lstat(sys.c_str(), &st) != 0) {
        // The change is recorded before the file exists; if the write then fails, Undo finds
        // nothing to delete and accepts that.
        m_changes.push_back({Change::CreatedFile, sys, std::string()});
        return true;
    }
    const std::string kept = NextKeptName();
    if (kept.empty())
        return false;
    // A second name for the old file: the write renames a new file over
    // the path, the old one lives on under the kept name.
    if (::link(sys.c_str(), kept.c_str()) != 0 && !CopyFileWithProgress(sys, kept, {}, 0))
        return false;
    // The file also stays at its path, unlike after MoveAway, so a write that fails leaves the old
    // one in place.
    m_changes.push_back({Change::Moved, sys, kept});
    return true;
}

bool PatchRun::MoveAway(const std::string& path)
{
    const std::string sys = SysPath(path);
    const std::string kept = NextKeptName();
    // One rename serves for files, links and whole folders. When it fails, nothing is recorded and
    // the path is unchanged.
    if (kept.empty() || ::rename(sys.c_str(), kept.c_str()) != 0)
        return false;
    m_changes.push_back({Change::Moved, sys, kept});
    return true;
}

void PatchRun::Undo()
{
    // The order matters: after createdir X and createfile X/a, the file has to go first, because
    // rmdir removes only an empty folder.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) {
        bool ok = true;
        switch (it->kind) {
        case Change::CreatedFile:
            // A file that is already gone is as good as undone; this happens when its write failed
            // after BeforeWrite.
            ok = ::unlink(it->path.c_str()) == 0 || errno == ENOENT;
            break;
        case Change::CreatedDir:
            ok = ::rmdir(it->path.c_str()) == 0 || errno == ENOENT;
            break;
        case Change::Moved: {
            // A folder put back replaces what the run made in its place.
            struct stat st;
            // rename replaces a file by itself but not a folder with content, so a folder at the
            // old place is cleared first.
            if (::lstat(it->path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                RemoveDirectoryTree(it->path);
            ok = ::rename(it->kept.c_str(), it->path.c_str()) == 0;
            break;
        }
        }
        Log(m_log, ok ? "Restored: %s\n" : "ERROR: couldn't restore %s !\n", it->path);
    }
    // With the list empty, a second call would restore nothing twice.
    m_changes.clear();
    DropUndoFolder();
}

void PatchRun::DropUndoFolder()
{
    if (!m_undo.empty()) {
        std::error_code ec;
        fs::remove_all(m_undo, ec);
        // Clearing the name makes the destructor's later call do nothing.
        m_undo.clear();
    }
}

int PatchRun::Execute(const CScriptCall& call, int p)
{
    const std::string& cmd = call.name;
    const std::string name = call.StringArg(0);
    auto is = [&](const char* n) { return ::strcasecmp(cmd.c_str(), n) == 0; };
    if (!IsKnown(cmd))
        return PatchOk;
    // The link test looks at the disk, so it is repeated against the state that the commands
    // before this one have left.
    if (int r = CheckNames(call))
        return r;
    const std::string S = MakeFullPath(m_src, name);
    const std::string D = MakeFullPath(m_dst, name);

    if (is("checkdir")) {
        const char* st = Text("&IDS_PROGRESS_VERYFING_SOURCE_DIR&");
        Report(m_progress, p, 0, S.c_str(), st);
        if (!IsDirectory(S)) {
            Log(m_log, CP1250("Błąd: nie znaleziono katalogu %s !\n"), S);
            return PatchFailed;
        }
        Report(m_progress, p, 100, S.c_str(), st);
        return PatchOk;
    }
    if (is("checkfile")) {
        const char* st = Text("&IDS_PROGRESS_VERYFING_SOURCE_FILE&");
        if (!VerifyFileCrc(m_src, name, call.StringArg(1).c_str(), m_progress, p, st)) {
            Log(m_log, "ERROR: wrong CRC of %s !\n", S);
            // The result tells the caller whether earlier commands had already touched files when
            // the check failed.
            return m_changed ? PatchCrcChanged : PatchCrcSkipped;
        }
        return PatchOk;
    }
    if (is("createdir")) {
        const char* st = Text("&IDS_PROGRESS_CREATING_DIR&");
        Report(m_progress, p, 0, D.c_str(), st);
        if (!IsDirectory(D)) {
            // mkdir makes one level only, so the script has to create parent folders first.
            if (::mkdir(SysPath(D).c_str(), 0755) != 0) {
                Log(m_log, "ERROR: couldn't create dir %s !\n", D);
                return PatchFailed;
            }
            // Only a folder made by this run is recorded; one that was already there is never
            // removed by Undo.
            m_changes.push_back({Change::CreatedDir, SysPath(D), std::string()});
        }
        Log(m_log, "Created dir: %s\n", D);
        Report(m_progress, p, 100, D.c_str(), st);
        return PatchOk;
    }
    if (is("deletedir")) {
        const char* st = Text("&IDS_PROGRESS_REMOVING_DIR&");
        Report(m_progress, p, 0, D.c_str(), st);
        struct stat sb;
        // lstat makes a link to a folder fail this test, so neither the link nor its target is
        // removed here.
        const bool isDir = ::lstat(SysPath(D).c_str(), &sb) == 0 && S_ISDIR(sb.st_mode)
            && ::access(SysPath(D).c_str(), R_OK | X_OK) == 0;
        // Moved aside, so that a later failure can bring it back; removed
        // for good when the run succeeds.
        if (isDir && (MoveAway(D) || RemoveDirectoryTree(D) == 0)) {
            m_changed = true;
            Log(m_log, "Removed dir: %s\n", D);
        } else {
            // A folder that cannot be removed is only logged; the run goes on with PatchOk.
            Log(m_log, "ERROR: couldn't remove dir: %s !\n", D);
        }
        Report(m_progress, p, 100, D.c_str(), st);
        return PatchOk;
    }
    if (is("deletefile")) {
        const char* st = Text("&IDS_PROGRESS_REMOVING_FILE&");
        Report(m_progress, p, 0, D.c_str(), st);
        m_changed = true;
        MakeWritable(D);
        struct stat sb;
        const std::string sys = SysPath(D);
        // A missing file or a folder under this name is only logged, and the run continues.
        if (::lstat(sys.c_str(), &sb) == 0 && !S_ISDIR(sb.st_mode) && (MoveAway(D) || ::unlink(sys.c_str()) == 0))
            Log(m_log, "Deleted file: %s\n", D);
        else
            Log(m_log, "ERROR: couldn't remove file %s !\n", D);
        Report(m_progress, p, 100, D.c_str(), st);
        return PatchOk;
    }
    if (is("createfile")) {
        const char* st = Text("&IDS_PROGRESS_CREATING_FILE&");
        m_changed = true;
        MakeWritable(D);
        Report(m_progress, p, 0, D.c_str(), st);
        // The file is written only once the old one is kept; failing to keep it counts as reason
        // 2, the same as a failed write.
        int r = BeforeWrite(D) ? WriteDataFile(call.StringArg(1).c_str(), D) : 2;
        if (r != 0) {
            if (m_log)
                std::fprintf(m_log, "ERROR: couldn' create file %s - reason %d!\n", D.c_str(), r);
            return PatchFailed;
        }
        Report(m_progress, p, 100, D.c_str(), st);
        // Validate checked the data in memory; this reads the written file back from disk.
        if (!VerifyFileCrc(m_dst, name, call.StringArg(2).c_str(), m_progress, p,
                           Text("&IDS_PROGRESS_VERYFING_CREATED_FILE&"))) {
            Log(m_log, "ERROR: wrong CRC of %s after creation!\n", D);
            return PatchCrcChanged;
        }
        Log(m_log, "Created file: %s\n", D);
        return PatchOk;
    }
    if (is("isokdir")) {
        const char* st = Text("&IDS_PROGRESS_VERYFING_DEST_DIR&");
        Report(m_progress, p, 0, D.c_str(), st);
        if (!IsDirectory(D)) {
            if (::mkdir(SysPath(D).c_str(), 0755) != 0) {
                Log(m_log, "ERROR: couldn't create dir: %s !\n", D);
                return PatchFailed;
            }
            // As with createdir, only a folder that was missing is recorded and logged.
            m_changes.push_back({Change::CreatedDir, SysPath(D), std::string()});
            Log(m_log, "Created dir: %s\n", D);
        }
        Report(m_progress, p, 100, D.c_str(), st);
        return PatchOk;
    }
    if (is("isokfile")) {
        const char* st = Text("&IDS_PROGRESS_VERYFING_DEST_FILE&");
        // A file that already has the right CRC is neither copied nor recorded for Undo.
        if (!VerifyFileCrc(m_dst, name, call.StringArg(1).c_str(), m_progress, p, st)) {
            Log(m_log, "Copying file: %s\n", D);
            if (!BeforeWrite(D) || !CopyFileWithProgress(S, D, m_progress, p)) {
                Log(m_log, "ERROR: couldn't copy file %s !\n", S);
                return PatchFailed;
            }
        }
        return PatchOk;
    }
    // PatchFile (name, patch entry, unused, CRC)
    m_changed = true;
    MakeWritable(D);
    Report(m_progress, p, 0, nullptr, Text("&IDS_PROGRESS_LOADING_UPDATE&"));
    std::vector<PatchPiece> pieces;
    if (!LoadPatchRecords(call.StringArg(1).c_str(), pieces)) {
        Log(m_log, "ERROR: couldn't update file %s !\n", D);
        return PatchFailed;
    }
    Report(m_progress, p, 0, S.c_str(), Text("&IDS_PROGRESS_LOADING_SOURCE_FILE&"));
    CMappedFile source;
    if (!source.Open(S) || (source.Size() > 0 && !source.View())) {
        Log(m_log, "ERROR: couldn't open file: %s!\n", S);
        return PatchFailed;
    }
    // A destination that is the source itself would be truncated under
    // its own mapping: read it into memory first.
    struct stat a, b;
    // Equal device and inode numbers mean one and the same file, however the two paths are
    // spelled.
    if (::stat(SysPath(S).c_str(), &a) == 0 && ::stat(SysPath(D).c_str(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino) {
        std::vector<PatchPiece> resolved;
        for (const auto& piece : pieces) {
            if (piece.copy) {
                // The range is checked here because the bytes are read at once, before
                // WritePatchedFile makes its own check.
                if (uint64_t(piece.sourceOffset) + piece.length > source.Size()) {
                    Log(m_log, "ERROR: couldn't update file %s !\n", D);
                    return PatchFailed;
                }
                PatchPiece lit;
                lit.length = piece.length;
                lit.literal.assign(source.View() + piece.sourceOffset,
                                   source.View() + piece.sourceOffset + piece.length);
                resolved.push_back(std::move(lit));
            } else {
                resolved.push_back(piece);
            }
        }
        // From here on every piece is a literal, so writing no longer reads from the source
        // mapping.
        pieces.swap(resolved);
    }
    // When the old file cannot be kept, nothing is written and the step fails like a write error.
    int w = BeforeWrite(D) ? WritePatchedFile(pieces, source, D, m_progress, p,
                                              Text("&IDS_PROGRESS_ACTUALIZING_DEST_FILE&"))
                           : 1;
    // The source mapping is released before the destination is mapped for its CRC.
    source.Close();
    if (w != 0) {
        Log(m_log, "ERROR: couldn't update file %s !\n", D);
        return PatchFailed;
    }
    if (!VerifyFileCrc(m_dst, name, call.StringArg(3).c_str(), m_progress, p,
                       Text("&IDS_PROGRESS_VERYFING_DEST_FILE&"))) {
        Log(m_log, "ERROR: wrong crc of: %s!\n", D);
        return PatchCrcChanged;
    }
    Log(m_log, "Updated file: %s\n", D);
    return PatchOk;
}

} // namespace

int RunPatchScript(const char* programPath, const char* sourceFolder, const char* destFolder,
                   const PatchProgressFn& progress, FILE* log)
{
    FILE* ownLog = nullptr;
    if (!log) {
        // A write mode never opens a pack entry, so this yields a C stream. Without one, log stays
        // null and Log writes nothing.
        ownLog = PackStream(PackFopen("patch.log", "wt"));
        log = ownLog;
    }
    // The pack has to be registered before any of its entries is asked for, since PackFopen
    // answers only from registered packs.
    OpenPack(programPath);
    int result = PatchOk;
    CScriptCall* calls = nullptr;
    {
        CScript script("patch.scr");
        CScriptCall* decls = nullptr;
        int error = 0;
        calls = script.Parse(decls, error, false);
        delete decls;
        // A script that parses without an error but holds no calls is refused as well.
        if (error || !calls) {
            Log(log, "%s", CP1250("Błąd: nieprawidłowy format pliku skryptowego!\n"));
            result = PatchFailed;
        }
    }
    int count = 0;
    if (result == PatchOk) {
        const char* st = LookupString("&IDS_PROGRESS_CHECKING_DISK_SPACE&");
        for (const CScriptCall* c = calls; c; c = c->next) {
            // Every call is counted, "freespace" and unknown ones too. The count is complete
            // whenever it is used below, because an early break also changes the result.
            ++count;
            if (::strcasecmp(c->name.c_str(), "freespace") != 0)
                continue;
            Report(progress, 1, 0, nullptr, st);
            if (!HasFreeDiskSpace(destFolder ? destFolder : "", uint32_t(c->IntArg(0)))) {
                Log(log, "%s", CP1250("Błąd: niewystarczająca ilość miejsca na dysku!\n"));
                result = PatchNoSpace;
                break;
            }
            Report(progress, 1, 100, nullptr, st);
        }
    }
    if (result == PatchOk) {
        // The run ends with this block, so its undo folder is gone before the log and the pack are
        // closed.
        PatchRun run(sourceFolder, destFolder, progress, log);
        // Everything is checked before the first change.
        int i = 0;
        // Three calls report 33, 66 and 100. The count is not 0 here, because an empty list was
        // refused above.
        for (const CScriptCall* c = calls; c && result == PatchOk; c = c->next)
            result = run.Validate(*c, ++i * 100 / count);
        i = 0;
        // The first failing call ends the loop, and the calls behind it are not carried out.
        for (const CScriptCall* c = calls; c && result == PatchOk; c = c->next)
            result = run.Execute(*c, ++i * 100 / count);
        if (result == PatchOk) {
            run.Commit();
        } else {
            Log(log, "%s", "Undoing the changes of this update.\n");
            // After a failed validation nothing has been recorded, so this has nothing to restore.
            run.Undo();
        }
    }
    delete calls;
    // Only the log opened here is closed; one passed in stays open for the caller.
    if (ownLog)
        std::fclose(ownLog);
    // The pack is closed last, because the commands read their data from it while they run.
    ClosePack(programPath);
    return result;
}
