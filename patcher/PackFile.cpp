// The pack-aware file layer: directory reading, entry reads and seeks, and
// the fall-back to the file system.
#include "PackFile.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <new>
#include <strings.h>
#include <sys/stat.h>

namespace {

// One registered pack. PackFopen hands out the address of a PackEntry as its handle, so each entry
// is allocated on its own and keeps its address while the vectors grow.
struct PackFileRecord {
    std::string path; // upper-cased as registered
    std::string original; // as passed, to open the file again
    // Owned by the record and shared by its entries; closed in ClosePack.
    FILE* stream = nullptr;
    std::vector<std::unique_ptr<PackEntry>> entries;
};

// Registered packs in order of registration. The layer is used from one
// thread at a time (start-up, then the update thread), so it takes no lock.
std::vector<std::unique_ptr<PackFileRecord>>& Packs()
{
    static std::vector<std::unique_ptr<PackFileRecord>> packs;
    return packs;
}

std::string UpperCase(std::string s)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 may have.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool ReadU32(FILE* f, uint32_t& v)
{
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) != 4)
        return false;
    // Numbers are stored lowest byte first, whatever the host's order: bytes 10 01 00 00 (hex)
    // give 272.
    v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

// Reads and checks the directory: every entry, name and data range must lie
// inside the file, the data before the directory.
bool ReadDirectory(FILE* f, PackFileRecord& pack)
{
    if (std::fseek(f, 0, SEEK_END) != 0)
        return false;
    long end = std::ftell(f);
    // The smallest pack is an entry count and the offset field, four bytes each. The upper limit
    // keeps each offset within a 32-bit long.
    if (end < 8 || end > 0x7fffffffL)
        return false;
    const uint64_t fileSize = uint64_t(end);
    uint32_t dirOffset = 0, count = 0;
    // The last four bytes of the file say where the directory starts.
    if (std::fseek(f, end - 4, SEEK_SET) != 0 || !ReadU32(f, dirOffset))
        return false;
    const uint64_t dirEnd = fileSize - 4; // the directory ends before the offset field
    // Summed in 64 bits, as a large offset would wrap round in 32.
    if (uint64_t(dirOffset) + 4 > dirEnd)
        return false;
    if (std::fseek(f, long(dirOffset), SEEK_SET) != 0 || !ReadU32(f, count))
        return false;
    // Follows the stream position through the directory. With a 100-byte file and the directory at
    // 40, pos is 44 and dirEnd 96, so 52 bytes are left and a count above 3 is refused.
    uint64_t pos = uint64_t(dirOffset) + 4;
    // Each entry takes at least 17 bytes (four numbers and a terminator).
    if (count > (dirEnd - pos) / 17)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        auto e = std::make_unique<PackEntry>();
        uint32_t nameLen = 0;
        if (!ReadU32(f, e->dataOffset) || !ReadU32(f, e->size) || !ReadU32(f, e->packedLength) || !ReadU32(f, nameLen))
            return false;
        pos += 16;
        if (nameLen == 0 || nameLen > dirEnd - pos)
            return false;
        std::string name(nameLen, '\0');
        // The stored length includes the terminator, so the last byte must be zero.
        if (std::fread(name.data(), 1, nameLen, f) != nameLen || name.back() != '\0')
            return false;
        pos += nameLen;
        // Cuts the name at its first zero byte, which drops the terminator and whatever follows an
        // earlier one.
        name.resize(std::strlen(name.c_str()));
        // A packed length of 0 marks an entry stored uncompressed, which takes up its full size in
        // the file.
        const uint64_t stored = e->packedLength ? e->packedLength : e->size;
        if (uint64_t(e->dataOffset) + stored > dirOffset)
            return false;
        // A compressed entry cannot grow beyond what deflate packs into its
        // length (about 1032:1); a larger claim would only make a reader
        // allocate for data that is not there.
        if (e->packedLength && uint64_t(e->size) > uint64_t(e->packedLength) * 1032 + 64)
            return false;
        e->name = std::move(name);
        // Entries start out on the pack's own stream; opening one in text mode gives it a separate
        // stream.
        e->stream = f;
        e->position = 0;
        pack.entries.push_back(std::move(e));
    }
    return true;
}

// Tells entry handles from plain FILE pointers. The handle is only compared by address and not
// read through, so either kind may be passed; callers take a null result for a non-null handle to
// mean a FILE.
PackEntry* FindEntry(PackHandle h)
{
    if (!h)
        return nullptr;
    for (auto& p : Packs())
        for (auto& e : p->entries)
            if (e.get() == h)
                return e->marker == kPackEntryMarker ? e.get() : nullptr;
    return nullptr;
}

bool Exists(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// The name in folder dir that equals comp without regard to case; comp
// itself when it exists as written or nothing matches.
std::string MatchComponent(const std::string& dir, const std::string& comp)
{
    const std::string base = dir.empty() ? "." : dir;
    // The root folder is joined without a second slash, and an empty folder means the current one.
    const std::string exact = dir.empty() ? comp : (dir == "/" ? "/" + comp : dir + "/" + comp);
    if (comp == "." || comp == ".." || Exists(exact))
        return comp;
    if (DIR* d = ::opendir(base.c_str())) {
        std::string found;
        while (dirent* de = ::readdir(d)) {
            if (::strcasecmp(de->d_name, comp.c_str()) == 0) {
                // Copied before closedir, which ends the life of the directory record. Of several
                // names differing only in case, the first one listed wins.
                found = de->d_name;
                break;
            }
        }
        ::closedir(d);
        if (!found.empty())
            return found;
    }
    return comp;
}

} // namespace

// Returns the entries' total unpacked size, 0 when the file can't be opened or is refused, and -1
// when memory runs out while the record is set up.
int OpenPack(const char* path)
{
    if (!path)
        return 0;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return 0;
    std::unique_ptr<PackFileRecord> pack;
    try {
        pack = std::make_unique<PackFileRecord>();
        // Makes room now, so that adding the finished record at the end needs no allocation.
        Packs().reserve(Packs().size() + 1);
    } catch (const std::bad_alloc&) {
        std::fclose(f);
        return -1;
    }
    pack->path = UpperCase(path);
    pack->original = path;
    pack->stream = f;
    if (!ReadDirectory(f, *pack)) {
        // A file without a valid pack is refused: nothing of it is read.
        std::fclose(f);
        return 0;
    }
    uint64_t total = 0;
    for (auto& e : pack->entries)
        total += e->size;
    Packs().push_back(std::move(pack));
    // The sum may exceed an int, so it is capped at the largest one.
    return int(std::min<uint64_t>(total, 0x7fffffff));
}

// Closes the first registered pack whose path matches apart from case, one per call. Its entries
// are destroyed with it, so their handles must no longer be used.
int ClosePack(const char* path)
{
    if (!path)
        return -1;
    const std::string key = UpperCase(path);
    auto& packs = Packs();
    for (auto it = packs.begin(); it != packs.end(); ++it) {
        if ((*it)->path != key)
            continue;
        // Only streams opened for text mode are closed here; the shared one is closed once, below.
        for (auto& e : (*it)->entries)
            if (e->stream && e->stream != (*it)->stream)
                std::fclose(e->stream);
        std::fclose((*it)->stream);
        packs.erase(it);
        return 0;
    }
    return -1;
}

int GetPackCount()
{
    return int(Packs().size());
}

// Brings a name to the form in which pack entries are looked up: at most 1023 characters,
// backslashes, upper case, and each "..\" removed with the component before it.
std::string NormalizePackName(const char* name)
{
    std::string s = name ? name : "";
    if (s.size() > 1023)
        s.resize(1023);
    std::replace(s.begin(), s.end(), '/', '\\');
    for (;;) {
        size_t p = s.find("..\\");
        if (p == std::string::npos)
            break;
        if (p == 0) {
            // At the start there is no component to remove, so the step up is simply dropped.
            s.erase(0, 3);
            continue;
        }
        // The component before: from after the '\' that precedes it.
        size_t start = 0;
        if (p >= 2) {
            // Searching from p - 2 skips the backslash right before the dots. In
            // "data\sub\..\x.txt" p is 9 and the backslash found is at 4, so "sub\..\" goes and
            // "data\x.txt" is left.
            size_t bs = s.rfind('\\', p - 2);
            start = bs == std::string::npos ? 0 : bs + 1;
        }
        s.erase(start, p + 3 - start);
    }
    return UpperCase(s);
}

// Rebuilds the path one component at a time, each matched in the folder resolved so far, so an
// upper-cased name finds a file spelled otherwise on a case-sensitive file system.
std::string ResolveFallbackPath(const std::string& normalised, bool forCreate)
{
    std::string s = normalised;
    std::replace(s.begin(), s.end(), '\\', '/');
    std::string out;
    size_t i = 0;
    if (!s.empty() && s[0] == '/') {
        out = "/";
        i = 1;
    }
    while (i <= s.size()) {
        size_t j = s.find('/', i);
        if (j == std::string::npos)
            j = s.size();
        std::string comp = s.substr(i, j - i);
        i = j + 1;
        // Doubled and trailing slashes give empty components, which are skipped.
        if (comp.empty())
            continue;
        std::string dir = out;
        if (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        std::string real = MatchComponent(dir, comp);
        if (!out.empty() && out.back() != '/')
            out += '/';
        out += real;
    }
    (void)forCreate; // a created file keeps the upper-case name when nothing matches
    return out;
}

// A read looks through the packs in order of registration, then the file system; a mode that can
// write goes straight to the file system. Entry names are compared exactly, so only names stored
// in normalised form are found.
PackHandle PackFopen(const char* name, const char* mode)
{
    if (!name || !mode)
        return nullptr;
    const std::string norm = NormalizePackName(name);
    const bool writing = std::strpbrk(mode, "wa+") != nullptr;
    if (!writing) {
        for (auto& p : Packs()) {
            for (auto& e : p->entries) {
                if (e->name != norm)
                    continue;
                // The position belongs to the entry, not to the opening: opening it again rewinds
                // earlier handles too.
                e->position = 0;
                if (std::strchr(mode, 't')) {
                    if (e->packedLength != 0)
                        return nullptr;
                    // Text mode reads through a stream of its own; this
                    // system's C run time makes no line-end translation.
                    FILE* t = std::fopen(p->original.c_str(), "r");
                    if (!t)
                        return nullptr;
                    // Closes the stream of an earlier text opening before it is replaced, but
                    // leaves the pack's shared one open.
                    if (e->stream && e->stream != p->stream)
                        std::fclose(e->stream);
                    e->stream = t;
                }
                return e.get();
            }
        }
    }
    // The 't' is not a standard mode letter, so it is dropped before fopen.
    std::string m;
    for (const char* c = mode; *c; ++c)
        if (*c != 't')
            m += *c;
    return std::fopen(ResolveFallbackPath(norm, writing).c_str(), m.c_str());
}

int PackFclose(PackHandle handle)
{
    if (!handle)
        return -1;
    // Nothing is closed for an entry, as its stream lasts until the pack is closed or the entry is
    // reopened as text.
    if (FindEntry(handle))
        return 0;
    return std::fclose(static_cast<FILE*>(handle));
}

int PackFseek(PackHandle handle, long offset, int origin)
{
    PackEntry* e = FindEntry(handle);
    if (!e)
        return handle ? std::fseek(static_cast<FILE*>(handle), offset, origin) : -1;
    int64_t pos = e->position;
    if (origin == 0)
        pos = offset;
    else if (origin == 1)
        pos += offset;
    else if (origin == 2)
        pos = int64_t(e->size) + offset;
    // Out-of-range targets are clamped and still count as success: in a 100-byte entry, 50 past
    // the end gives 100.
    pos = std::clamp<int64_t>(pos, 0, e->size);
    e->position = uint32_t(pos);
    return 0;
}

long PackFtell(PackHandle handle)
{
    PackEntry* e = FindEntry(handle);
    if (!e)
        return handle ? std::ftell(static_cast<FILE*>(handle)) : -1;
    return long(e->position);
}

size_t PackFread(void* buffer, size_t size, size_t count, PackHandle handle)
{
    PackEntry* e = FindEntry(handle);
    if (!e)
        return handle ? std::fread(buffer, size, count, static_cast<FILE*>(handle)) : 0;
    if (size == 0 || count == 0 || !buffer)
        return 0;
    if (e->packedLength == 0) {
        if (e->position >= e->size)
            return 0;
        uint64_t want = uint64_t(size) * count;
        want = std::min<uint64_t>(want, e->size - e->position);
        // Needed before each read, because other entries may have moved the shared stream.
        if (std::fseek(e->stream, long(e->dataOffset + e->position), SEEK_SET) != 0)
            return 0;
        size_t got = std::fread(buffer, 1, size_t(want), e->stream);
        e->position += uint32_t(got);
        // Counts whole items, while the position moves by bytes: with 10 bytes left, five items of
        // 4 return 2 and advance by 10.
        return got / size;
    }
    // A compressed entry can only be read whole, from the start and in one call.
    if (e->position != 0 || uint64_t(size) * count != e->size)
        return 0;
    std::vector<unsigned char> packed(e->packedLength);
    if (std::fseek(e->stream, long(e->dataOffset), SEEK_SET) != 0
        || std::fread(packed.data(), 1, packed.size(), e->stream) != packed.size())
        return 0;
    uLongf outLen = e->size;
    // outLen goes in as the buffer's room and comes back as the bytes written, which must match
    // the directory's size.
    if (::uncompress(static_cast<Bytef*>(buffer), &outLen, packed.data(), uLong(packed.size())) != Z_OK
        || outLen != e->size)
        return 0;
    e->position = e->size;
    return count;
}

bool IsPackEntry(PackHandle handle)
{
    return FindEntry(handle) != nullptr;
}

// Gives null for a pack entry, whose stream may be shared with others.
FILE* PackStream(PackHandle handle)
{
    return handle && !FindEntry(handle) ? static_cast<FILE*>(handle) : nullptr;
}
