// The registry store: hive files with their format, locking, caching and
// atomic saving, and the RegKey operations on them.
#include "Registry.h"
#include "RegistryHold.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <string>
#include <string_view>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace platform {

namespace {

// ---------------------------------------------------------------------------
// In-memory hive

struct RegValueData {
    std::string name;
    DWORD type = RegNone;
    // Raw bytes for each type. SetValue takes one trailing zero off a string and CopyOut adds one
    // back; a DWORD is four bytes, lowest first.
    std::string data;
};

// A key owns its subtree by value, so erasing or moving a node takes its subkeys along. Pointers
// to nodes in a subkeys vector do not survive an insert or erase in that vector.
struct RegNode {
    std::string name;
    std::vector<RegValueData> values; // in the order first set
    std::vector<RegNode> subkeys;     // sorted by folded name
};

// Used for comparing, sorting and finding duplicates; the tree itself keeps names as they were
// first written.
std::string Fold(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = Cp1250ToUpper(c);
    return r;
}

bool SameName(std::string_view a, std::string_view b)
{
    // Folding works byte for byte and keeps the length, so names of different length cannot match.
    // "Eng" and "ENG" are the same name.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && Cp1250ToUpper(a[i]) != Cp1250ToUpper(b[i]))
            return false;
    return true;
}

// Byte order of the folded names, bytes taken unsigned.
bool NameLess(const RegNode& a, const RegNode& b)
{
    std::string fa = Fold(a.name), fb = Fold(b.name);
    // Without the casts, a platform with signed char would take 0xE1 as -31 and sort it ahead of
    // the ASCII letters.
    return std::lexicographical_compare(fa.begin(), fa.end(), fb.begin(), fb.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

RegNode* FindSubkey(RegNode& node, std::string_view name)
{
    for (RegNode& k : node.subkeys)
        if (SameName(k.name, name))
            return &k;
    return nullptr;
}

RegValueData* FindValue(RegNode& node, std::string_view name)
{
    for (RegValueData& v : node.values)
        if (SameName(v.name, name))
            return &v;
    return nullptr;
}

// An empty path answers the root itself. Handles keep paths instead of node pointers, so each call
// walks again and notices when a key on the way has gone.
RegNode* Walk(RegNode& root, const std::vector<CString>& path)
{
    RegNode* node = &root;
    for (const CString& name : path) {
        node = FindSubkey(*node, name.str());
        if (!node)
            return nullptr;
    }
    return node;
}

// The caller must have checked with FindSubkey that the name is absent; nothing here refuses a
// duplicate.
RegNode& AddSubkey(RegNode& node, std::string name)
{
    RegNode k;
    k.name = std::move(name);
    // Keeps the list sorted without sorting again: "Eng" goes between "Cze" and "Pol". The
    // returned reference is to the node in its final place.
    auto it = std::upper_bound(node.subkeys.begin(), node.subkeys.end(), k, NameLess);
    return *node.subkeys.insert(it, std::move(k));
}

// ---------------------------------------------------------------------------
// Hive file format, little-endian, written field by field:
//   header: "DVREGHIV", u32 version (1), u64 save sequence, u32 payload
//           length, u32 CRC-32 of the payload
//   payload: the root key record
//   key:    u32 name length, name bytes, u32 value count, values,
//           u32 subkey count, subkeys
//   value:  u32 name length, name bytes, u32 type, u32 data length, data
// The sequence grows with every save; an unchanged header tells a reader
// that its cached copy is still current.

constexpr char kMagic[8] = {'D', 'V', 'R', 'E', 'G', 'H', 'I', 'V'};
constexpr DWORD kVersion = 1;
// 8 + 4 + 8 + 4 + 4 bytes. ParseHive reads the fields at offsets 8, 12, 20 and 24, and the payload
// starts at 28.
constexpr size_t kHeaderSize = 28;
// A key with an empty name, no values and no subkeys still takes this much, which gives ReadKey an
// upper bound for a plausible count.
constexpr size_t kMinKeyRecord = 12;   // three u32 fields
constexpr size_t kMinValueRecord = 12; // three u32 fields

DWORD Crc32(const std::string& data)
{
    // Built once, on the first call. Each entry holds the result of eight single-bit steps, so the
    // loop below needs one lookup per byte.
    static const auto table = [] {
        std::vector<DWORD> t(256);
        for (DWORD i = 0; i < 256; ++i) {
            DWORD c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The starting value and the final inversion are part of the stored format: empty data gives
    // 0. Changing either would make ParseHive refuse existing hives.
    DWORD crc = 0xFFFFFFFFu;
    for (unsigned char b : data)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, DWORD v)
{
    // Lowest byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01,
    // and GetU32 puts it together again.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutU64(std::string& out, ULONGLONG v)
{
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutBytes(std::string& out, const std::string& s)
{
    // The length goes first because names and data may contain any byte, so no end mark could be
    // used. A size too large for the field makes the payload too large as well, and Save refuses
    // it.
    PutU32(out, static_cast<DWORD>(s.size()));
    out += s;
}

// Writes a key, then its values, then its subkeys depth first. ReadKey expects exactly this order,
// so the two must change together, along with kVersion.
void WriteKey(std::string& out, const RegNode& node)
{
    PutBytes(out, node.name);
    PutU32(out, static_cast<DWORD>(node.values.size()));
    for (const RegValueData& v : node.values) {
        PutBytes(out, v.name);
        PutU32(out, v.type);
        PutBytes(out, v.data);
    }
    PutU32(out, static_cast<DWORD>(node.subkeys.size()));
    for (const RegNode& k : node.subkeys)
        WriteKey(out, k);
}

DWORD GetU32(const char* p)
{
    DWORD v = 0;
    // The unsigned char cast keeps a byte such as 0x80 from being sign-extended over the higher
    // bytes.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<DWORD>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

ULONGLONG GetU64(const char* p)
{
    ULONGLONG v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<ULONGLONG>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

// Reads a payload; every count and length is checked against the bytes left.
class HiveReader {
public:
    // Keeps a reference, so the payload has to outlive the reader.
    explicit HiveReader(const std::string& data) : m_data(data) {}

    bool ReadRoot(RegNode& root)
    {
        // Bytes left over after the root record, or a root with a name, count as damage even when
        // every record could be read.
        return ReadKey(root, 0) && m_pos == m_data.size() && root.name.empty();
    }

private:
    // Cannot wrap below zero, because U32 and Bytes move m_pos only after checking that the bytes
    // are there.
    size_t Left() const { return m_data.size() - m_pos; }

    bool U32(DWORD& v)
    {
        if (Left() < 4)
            return false;
        v = GetU32(m_data.data() + m_pos);
        m_pos += 4;
        return true;
    }

    bool Bytes(std::string& s, size_t maxLen)
    {
        DWORD len;
        // The length is tested against the caller's limit and the bytes left before anything is
        // copied.
        if (!U32(len) || len > maxLen || len > Left())
            return false;
        s.assign(m_data, m_pos, len);
        m_pos += len;
        return true;
    }

    // Reads one key and, by recursion, its subkeys. On false the node may be half filled, which is
    // why ParseHive reads into a tree of its own.
    bool ReadKey(RegNode& node, int depth)
    {
        if (!Bytes(node.name, kRegMaxKeyName))
            return false;
        // The root has depth 0 and no name. Below it, SplitPath could never produce an empty name
        // or one with a "\", so such a key would be out of reach.
        if (depth > 0 && (node.name.empty() || node.name.find('\\') != std::string::npos))
            return false;
        DWORD count;
        // Tested before the resize, so a damaged count cannot ask for a huge allocation: with 120
        // bytes left at most 10 values are accepted.
        if (!U32(count) || count > Left() / kMinValueRecord)
            return false;
        node.values.resize(count);
        for (RegValueData& v : node.values) {
            if (!Bytes(v.name, kRegMaxValueName) || !U32(v.type))
                return false;
            // The same three types that SetValue and SetValues let in.
            if (v.type != RegString && v.type != RegBinary && v.type != RegDword)
                return false;
            // This limit is worked out before the length field is read, so it is four bytes too
            // wide; the check against Left() inside Bytes is the one that decides.
            if (!Bytes(v.data, Left()))
                return false;
            if (v.type == RegDword && v.data.size() != 4)
                return false;
        }
        // Duplicate names through a set of folded names: one pass, so that a
        // key with many values opens in linear time.
        std::unordered_set<std::string> seen;
        seen.reserve(node.values.size());
        // Folding makes "Size" and "SIZE" collide, as they would in FindValue, where the second
        // could never be found.
        for (const RegValueData& v : node.values)
            if (!seen.insert(Fold(v.name)).second)
                return false;
        if (!U32(count) || count > Left() / kMinKeyRecord)
            return false;
        // A key at depth kRegMaxDepth may exist but have no subkeys, the same limit OpenImpl
        // applies to paths. It also bounds the recursion.
        if (count > 0 && depth >= kRegMaxDepth)
            return false;
        node.subkeys.resize(count);
        for (RegNode& k : node.subkeys)
            if (!ReadKey(k, depth + 1))
                return false;
        // Sort here rather than trusting the file's order, so that a change
        // of the case tables cannot make an old hive unreadable.
        std::stable_sort(node.subkeys.begin(), node.subkeys.end(), NameLess);
        // Names that are equal when folded stand next to each other after the sort, so comparing
        // neighbours finds every duplicate.
        for (size_t i = 1; i < node.subkeys.size(); ++i)
            if (SameName(node.subkeys[i - 1].name, node.subkeys[i].name))
                return false;
        return true;
    }

    const std::string& m_data;
    size_t m_pos = 0;
};

// ---------------------------------------------------------------------------
// Store state

constexpr int kHiveCount = 4;

// The parsed copy of one hive, kept between calls. While loaded is false the header is not trusted
// and Refresh parses the file again.
struct HiveCache {
    bool loaded = false;
    std::string root;   // the root folder it was loaded from
    std::string header; // header bytes of the file it came from; "" when no file
    ULONGLONG sequence = 0;
    RegNode tree;
};

// A RegistryHold's lock of one hive: the lock file kept open and locked, and
// whether the cached tree was checked against the file since it was taken.
struct HiveHold {
    // Counts nested holds on the hive; the outermost one takes the lock and the last to end drops
    // it.
    int depth = 0;
    int lockFd = -1;
    std::string root; // the root folder whose hive is locked
    bool checked = false;
};

// The state shared by all keys of the process. The mutex guards every field, and a HiveSession
// keeps it for the whole call, so node pointers stay good until the session ends.
struct Store {
    std::mutex mutex;
    std::string root; // set by SetRoot, empty: default
    bool stopBeforeRename = false;
    HiveCache hives[kHiveCount];
    HiveHold holds[kHiveCount];
};

Store& TheStore()
{
    static Store store;
    return store;
}

// Indexed by HiveIndex, so the order must follow the numbering of Hive. The names are also the
// file names, so renaming one would leave its stored data behind.
const char* const kHiveNames[kHiveCount] = {"HKCR", "HKCU", "HKLM", "HKU"};

int HiveIndex(Hive h)
{
    return static_cast<int>(h);
}

// The environment is read on each call as long as no root is set, and Begin drops a hive's cache
// when the answer changes. An explicit override wins, then the XDG folder, then the home folder.
std::string DefaultRoot()
{
    if (const char* env = std::getenv("DRAVOLIN_REGISTRY_ROOT"); env && *env)
        return env;
    std::string config;
    // A relative value is ignored; it would make the store depend on the current folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = xdg;
    } else {
        std::string home;
        if (const char* h = std::getenv("HOME"); h && *h) {
            home = h;
        } else {
            // With HOME unset or empty, the home folder comes from the user database.
            struct passwd pw, *res = nullptr;
            char buf[4096];
            if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &res) == 0 && res && res->pw_dir)
                home = res->pw_dir;
        }
        if (home.empty())
            return "/tmp/dravolin-" + std::to_string(::getuid()) + "/registry";
        config = home + "/.config";
    }
    return config + "/dravolin/registry";
}

// Caller holds the store mutex.
std::string CurrentRoot(const Store& s)
{
    return s.root.empty() ? DefaultRoot() : s.root;
}

bool MakeDirs(const std::string& dir)
{
    // Creates one level after another: "/a/b" gives "/a" at position 2 and "/a/b" at position 4.
    // Starting at 1 skips the leading "/".
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos < dir.size() && dir[pos] != '/')
            continue;
        std::string part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also the answer when a plain file has the name, so the last step makes sure that a
    // folder is there.
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadWholeFile(int fd, std::string& out)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    out.clear();
    // Only a hint for the allocation; the loop reads until the end of the file, whatever the size
    // was.
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buf, static_cast<size_t>(n));
    }
}

bool WriteAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Parses a whole hive file; false when it is damaged.
bool ParseHive(const std::string& file, RegNode& root, ULONGLONG& sequence)
{
    if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return false;
    if (GetU32(file.data() + 8) != kVersion)
        return false;
    sequence = GetU64(file.data() + 12);
    DWORD length = GetU32(file.data() + 20);
    DWORD crc = GetU32(file.data() + 24);
    // Catches a file that was cut short as well as one with bytes added, before the checksum is
    // computed.
    if (length != file.size() - kHeaderSize)
        return false;
    std::string payload = file.substr(kHeaderSize);
    if (Crc32(payload) != crc)
        return false;
    // Read into a local tree and moved out at the end, so a damaged file leaves the caller's root
    // untouched.
    RegNode tree;
    if (!HiveReader(payload).ReadRoot(tree))
        return false;
    root = std::move(tree);
    return true;
}

// One registry call on one hive: holds the store mutex and the hive's file
// lock, brings the cached tree up to date and saves changes.
class HiveSession {
public:
    // The mutex is not recursive: a thread that starts a second session while one is alive would
    // wait for itself. Methods that build on another method therefore open no session of their own
    // first.
    HiveSession() : m_store(TheStore()), m_guard(m_store.mutex) {}
    ~HiveSession()
    {
        // Runs before m_guard is destroyed, so the file lock is dropped while the mutex is still
        // held.
        if (m_lockFd >= 0)
            ::close(m_lockFd); // drops the flock
    }
    HiveSession(const HiveSession&) = delete;
    HiveSession& operator=(const HiveSession&) = delete;

    LONG Begin(Hive hive, bool forWrite)
    {
        m_cache = &m_store.hives[HiveIndex(hive)];
        std::string root = CurrentRoot(m_store);
        m_file = root + "/" + kHiveNames[HiveIndex(hive)] + ".hive";
        // A tree from another root must not be used or saved under the new one, so the cache
        // starts empty.
        if (m_cache->root != root) {
            *m_cache = HiveCache();
            m_cache->root = root;
        }
        // Only a write creates the folders; reading from a root that does not exist leaves no
        // trace.
        if (forWrite && !MakeDirs(root))
            return RegIoFailed;

        // Under a hold the lock is taken already, and nobody else can have
        // changed the file since it was last read.
        HiveHold& hold = m_store.holds[HiveIndex(hive)];
        // Opening the lock file again would wait on the hold's own lock, because flock belongs to
        // the open file and not to the process. A hold taken on another root does not cover this
        // one.
        if (hold.lockFd >= 0 && hold.root == root) {
            m_held = true;
            // A failed save clears loaded, so even under a hold the next call reads the file
            // again.
            if (hold.checked && m_cache->loaded)
                return RegSuccess;
            LONG r = Refresh();
            hold.checked = r == RegSuccess;
            return r;
        }

        // The lock is on a separate file because Save replaces the hive by rename; a lock on the
        // hive itself would stay with the old file.
        m_lockFd = ::open((m_file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_lockFd < 0) {
            // A reader can still work without the lock: on a missing root
            // (nothing stored yet) or a read-only one.
            if (forWrite)
                return RegIoFailed;
        } else {
            // Readers take the exclusive lock too, since any session may remove a leftover
            // temporary file or set a damaged hive aside. A signal only restarts the wait.
            while (::flock(m_lockFd, LOCK_EX) != 0) {
                if (errno != EINTR)
                    return RegIoFailed;
            }
            // With the lock held no save is under way: a temporary file is
            // what a crashed save left behind.
            ::unlink((m_file + ".tmp").c_str());
        }
        return Refresh();
    }

    RegNode& Tree() { return m_cache->tree; }

    // Writes the whole hive to a temporary file and renames it over the old one, so a reader sees
    // either the old or the new state. The callers have already changed the tree in memory; on
    // failure Invalidate makes the next call drop those changes and read the file again.
    LONG Save()
    {
        std::string payload;
        WriteKey(payload, m_cache->tree);
        // The payload length has to fit its 32-bit header field; the header size is taken off as
        // well.
        if (payload.size() > 0xFFFFFFFFu - kHeaderSize) {
            Invalidate();
            return RegIoFailed;
        }
        ULONGLONG sequence = m_cache->sequence + 1;
        std::string file(kMagic, sizeof kMagic);
        PutU32(file, kVersion);
        PutU64(file, sequence);
        PutU32(file, static_cast<DWORD>(payload.size()));
        PutU32(file, Crc32(payload));
        // Taken before the payload is appended, so it holds just the 28 bytes Refresh compares.
        std::string header = file;
        file += payload;

        std::string tmp = m_file + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            Invalidate();
            return RegIoFailed;
        }
        // The data must be on disk before the rename, or a crash could leave the hive's name on an
        // incomplete file.
        bool ok = WriteAll(fd, file) && ::fsync(fd) == 0;
        // close stands first so that it runs even after a failed write; its own error counts as a
        // failed save too.
        ok = ::close(fd) == 0 && ok;
        if (ok && m_store.stopBeforeRename) {
            Invalidate();
            return RegIoFailed; // the temporary file stays, as after a crash
        }
        if (!ok || ::rename(tmp.c_str(), m_file.c_str()) != 0) {
            ::unlink(tmp.c_str());
            Invalidate();
            return RegIoFailed;
        }
        // Make the rename itself durable.
        int dirFd = ::open(m_cache->root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        // With the new header remembered, the next Refresh sees its own save as current and does
        // not parse it again.
        m_cache->header = header;
        m_cache->sequence = sequence;
        return RegSuccess;
    }

private:
    void Invalidate() { m_cache->loaded = false; }

    // Brings the cached tree in line with the file: no file means an empty hive, an unchanged
    // header keeps the cache, and anything else is read and parsed.
    LONG Refresh()
    {
        int fd = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT)
                return RegIoFailed;
            // An empty header together with loaded means the hive was already known to have no
            // file. Otherwise the cached tree came from a file that has gone, or is not valid, and
            // is emptied.
            if (!m_cache->loaded || !m_cache->header.empty()) {
                m_cache->tree = RegNode();
                m_cache->header.clear();
                m_cache->loaded = true;
            }
            return RegSuccess;
        }
        std::string header(kHeaderSize, '\0');
        // pread leaves the file position at 0, so ReadWholeFile below still starts at the
        // beginning.
        ssize_t n = ::pread(fd, header.data(), kHeaderSize, 0);
        if (n == static_cast<ssize_t>(kHeaderSize) && m_cache->loaded && header == m_cache->header) {
            ::close(fd);
            return RegSuccess;
        }
        std::string contents;
        bool readOk = ReadWholeFile(fd, contents);
        ::close(fd);
        if (!readOk)
            return RegIoFailed;
        RegNode tree;
        ULONGLONG sequence = 0;
        if (!ParseHive(contents, tree, sequence))
            return SetAside();
        // The cache is replaced only after the parse has succeeded, and all its parts together.
        m_cache->tree = std::move(tree);
        m_cache->sequence = sequence;
        m_cache->header = contents.substr(0, kHeaderSize);
        m_cache->loaded = true;
        return RegSuccess;
    }

    // Keeps a damaged hive under a free name <hive>.corrupt[.N] and starts
    // the hive afresh. Without the lock (read-only root) the file stays and
    // every call reports it.
    LONG SetAside()
    {
        m_cache->loaded = false;
        // Moving the file is left to a session that has the lock, its own or a hold's; otherwise
        // another process could be saving at that moment.
        if (m_lockFd < 0 && !m_held)
            return RegCorrupt;
        // The names tried are ".corrupt", ".corrupt.2", ".corrupt.3" and so on. If all 1000 are
        // taken, the damaged file stays where it is.
        for (int i = 1; i <= 1000; ++i) {
            std::string aside = m_file + ".corrupt" + (i == 1 ? std::string() : "." + std::to_string(i));
            struct stat st;
            // lstat counts a link as a taken name even when its target is missing.
            if (::lstat(aside.c_str(), &st) == 0)
                continue;
            if (::rename(m_file.c_str(), aside.c_str()) == 0) {
                // After the move the hive counts as empty with no file, the state Refresh keeps
                // when it finds none.
                m_cache->tree = RegNode();
                m_cache->header.clear();
                m_cache->sequence = 0;
                m_cache->loaded = true;
            }
            break;
        }
        // Reported even after a successful move, so the caller learns of the loss once; the next
        // call works on the empty hive.
        return RegCorrupt;
    }

    Store& m_store;
    std::lock_guard<std::mutex> m_guard;
    HiveCache* m_cache = nullptr;
    std::string m_file;
    int m_lockFd = -1;
    bool m_held = false; // the lock is a RegistryHold's
};

// ---------------------------------------------------------------------------
// Key paths

// Splits a "\"-separated path; a trailing "\" is allowed.
LONG SplitPath(const char* path, std::vector<std::string>& parts)
{
    parts.clear();
    // No path means the starting key itself, with no parts.
    if (!path || !*path)
        return RegSuccess;
    std::string_view p(path);
    // Only one trailing "\" is dropped: "a\b\" gives a and b, while "a\\b" and a lone "\" have an
    // empty part and are refused.
    if (p.back() == '\\')
        p.remove_suffix(1);
    size_t start = 0;
    for (;;) {
        size_t end = p.find('\\', start);
        std::string_view part = p.substr(start, end == std::string_view::npos ? p.npos : end - start);
        if (part.empty())
            return RegBadPath;
        if (part.size() > static_cast<size_t>(kRegMaxKeyName))
            return RegInvalidParameter;
        parts.emplace_back(part);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return RegSuccess;
}

std::string_view ValueName(const char* name)
{
    // A null name and an empty name both mean the same unnamed value.
    return name ? std::string_view(name) : std::string_view();
}

} // namespace

// ---------------------------------------------------------------------------
// Registry

void Registry::SetRoot(const char* path)
{
    // Null or an empty path goes back to the default root. The caches are dropped so that nothing
    // from the former root is answered.
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.root = path ? path : "";
    for (HiveCache& h : s.hives)
        h = HiveCache();
    // A hold keeps its lock on the root it was taken for; it only has to check its file again.
    for (HiveHold& h : s.holds)
        h.checked = false;
}

CString Registry::GetRoot()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return CString(CurrentRoot(s));
}

CString Registry::GetHiveFile(Hive hive)
{
    // GetRoot takes the mutex by itself, so it must not be held here.
    return GetRoot() + "/" + kHiveNames[HiveIndex(hive)] + ".hive";
}

const char* Registry::GetHiveName(Hive hive)
{
    return kHiveNames[HiveIndex(hive)];
}

bool Registry::ParseHiveName(const char* name, Hive& hive)
{
    static const struct { const char* shortName; const char* longName; Hive hive; } names[] = {
        {"HKCR", "HKEY_CLASSES_ROOT", Hive::ClassesRoot},
        {"HKCU", "HKEY_CURRENT_USER", Hive::CurrentUser},
        {"HKLM", "HKEY_LOCAL_MACHINE", Hive::LocalMachine},
        {"HKU", "HKEY_USERS", Hive::Users},
    };
    if (!name)
        return false;
    for (const auto& n : names) {
        // Short and long names are accepted in any ASCII case; hive is left alone when nothing
        // matches.
        if (::strcasecmp(name, n.shortName) == 0 || ::strcasecmp(name, n.longName) == 0) {
            hive = n.hive;
            return true;
        }
    }
    return false;
}

void Registry::DiscardCache()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Drops only the copies in memory; the next call on each hive reads its file.
    for (HiveCache& h : s.hives)
        h = HiveCache();
    for (HiveHold& h : s.holds)
        h.checked = false;
}

void Registry::SetStopBeforeRenameForTesting(bool on)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stopBeforeRename = on;
}

// ---------------------------------------------------------------------------
// RegistryHold

RegistryHold::RegistryHold(Hive hive) : m_hive(hive)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    HiveHold& hold = s.holds[HiveIndex(hive)];
    // The store mutex goes free when the constructor ends, so other threads of this process work
    // on under the same hold while other processes wait for the lock file.
    if (hold.depth++ > 0)
        return;
    const std::string root = CurrentRoot(s);
    const std::string file = root + "/" + kHiveNames[HiveIndex(hive)] + ".hive";
    int fd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without a lock, for example on a missing root, lockFd stays -1 and each call locks for
    // itself. The depth is still counted, so the destructor stays in balance.
    if (fd < 0)
        return;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return;
        }
    }
    // As in every call: with the lock held, a temporary file is what a
    // crashed save left behind.
    ::unlink((file + ".tmp").c_str());
    hold.lockFd = fd;
    hold.root = root;
    hold.checked = false;
}

RegistryHold::~RegistryHold()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    HiveHold& hold = s.holds[HiveIndex(m_hive)];
    if (--hold.depth > 0)
        return;
    if (hold.lockFd >= 0)
        ::close(hold.lockFd); // drops the flock
    hold = HiveHold();
}

// ---------------------------------------------------------------------------
// RegKey: opening

LONG RegKey::OpenImpl(Hive hive, std::vector<CString> base, const char* path, UINT access, bool create, bool* created)
{
    if (created)
        *created = false;
    // At least one known access bit is needed and no unknown one is allowed.
    if ((access & RegAllAccess) == 0 || (access & ~static_cast<UINT>(RegAllAccess)) != 0)
        return RegInvalidParameter;
    std::vector<std::string> parts;
    // This form, used throughout, depends on RegSuccess being zero and every other result being
    // non-zero.
    if (LONG r = SplitPath(path, parts))
        return r;
    // The depth counts from the hive root, so a path below a deep parent may be refused although
    // the same path works from the top. ReadKey would reject a deeper hive.
    if (base.size() + parts.size() > static_cast<size_t>(kRegMaxDepth))
        return RegBadPath;

    // First pass reads; a Create that finds a key missing runs again as a
    // write, walking afresh because the hive may have changed in between.
    for (int pass = 0; pass < 2; ++pass) {
        bool write = pass == 1;
        // Each pass has its own session. The first one ends, and frees the mutex and lock, before
        // the second begins.
        HiveSession s;
        if (LONG r = s.Begin(hive, write))
            return r;
        RegNode* node = Walk(s.Tree(), base);
        if (!node)
            return RegKeyDeleted;
        // Collects the names as stored, not as typed, so GetPath shows the spelling the keys were
        // created with.
        std::vector<CString> resolved = base;
        bool made = false;
        bool missing = false;
        for (const std::string& part : parts) {
            RegNode* next = FindSubkey(*node, part);
            if (!next) {
                if (!create)
                    return RegNotFound;
                // The read pass must not change the tree, so it stops at the first missing part.
                if (!write) {
                    missing = true;
                    break;
                }
                next = &AddSubkey(*node, part);
                made = true;
            }
            resolved.emplace_back(next->name);
            node = next;
        }
        if (missing)
            continue;
        // However many levels were added, one save writes them all. If another process made the
        // keys between the passes, nothing is saved and created stays false.
        if (made)
            if (LONG r = s.Save())
                return r;
        if (created)
            *created = made;
        // The handle is filled in only after everything has succeeded.
        m_open = true;
        m_hive = hive;
        m_access = access;
        m_path = std::move(resolved);
        return RegSuccess;
    }
    // Not reached in practice, since the write pass adds what is missing and returns.
    return RegIoFailed;
}

LONG RegKey::Create(Hive hive, const char* path, UINT access, bool* created)
{
    // The work is done on a separate key, so a failure leaves this one as it was.
    RegKey k;
    LONG r = k.OpenImpl(hive, {}, path, access, true, created);
    if (r == RegSuccess)
        *this = std::move(k);
    return r;
}

LONG RegKey::Create(const RegKey& parent, const char* path, UINT access, bool* created)
{
    if (!parent.m_open)
        return RegInvalidHandle;
    // With a separate key the parent may be this very object; it is replaced only after its path
    // has been used.
    RegKey k;
    LONG r = k.OpenImpl(parent.m_hive, parent.m_path, path, access, true, created);
    if (r == RegSuccess)
        *this = std::move(k);
    return r;
}

LONG RegKey::Open(Hive hive, const char* path, UINT access)
{
    RegKey k;
    LONG r = k.OpenImpl(hive, {}, path, access, false, nullptr);
    if (r == RegSuccess)
        *this = std::move(k);
    return r;
}

LONG RegKey::Open(const RegKey& parent, const char* path, UINT access)
{
    if (!parent.m_open)
        return RegInvalidHandle;
    RegKey k;
    LONG r = k.OpenImpl(parent.m_hive, parent.m_path, path, access, false, nullptr);
    if (r == RegSuccess)
        *this = std::move(k);
    return r;
}

RegKey::RegKey(RegKey&& other) noexcept
    : m_open(other.m_open), m_hive(other.m_hive), m_access(other.m_access), m_path(std::move(other.m_path))
{
    // The moved-from key becomes closed, so its later calls answer RegInvalidHandle.
    other.Close();
}

RegKey& RegKey::operator=(RegKey&& other) noexcept
{
    if (this != &other) {
        m_open = other.m_open;
        m_hive = other.m_hive;
        m_access = other.m_access;
        m_path = std::move(other.m_path);
        other.Close();
    }
    return *this;
}

// Nothing is held open in the store, so closing only forgets the path and the access.
void RegKey::Close()
{
    m_open = false;
    m_access = 0;
    m_path.clear();
}

CString RegKey::GetPath() const
{
    CString p;
    for (size_t i = 0; i < m_path.size(); ++i) {
        if (i)
            p += '\\';
        p += m_path[i];
    }
    return p;
}

// ---------------------------------------------------------------------------
// RegKey: values

namespace {

// Finds the handle's key for a read, or says why not.
LONG KeyForRead(HiveSession& s, bool open, UINT access, Hive hive, const std::vector<CString>& path, RegNode*& node)
{
    // The handle and its access are checked first, so a refused call takes no file lock. The
    // session belongs to the caller, which keeps node usable after the return.
    if (!open)
        return RegInvalidHandle;
    if (!(access & RegRead))
        return RegAccessDenied;
    if (LONG r = s.Begin(hive, false))
        return r;
    node = Walk(s.Tree(), path);
    return node ? RegSuccess : RegKeyDeleted;
}

// The value of a key opened for reading, of the given type.
LONG TypedValueForRead(HiveSession& s, bool open, UINT access, Hive hive, const std::vector<CString>& path,
                       const char* name, DWORD type, RegValueData*& v)
{
    RegNode* node = nullptr;
    if (LONG r = KeyForRead(s, open, access, hive, path, node))
        return r;
    v = FindValue(*node, ValueName(name));
    if (!v)
        return RegNotFound;
    // v is set even when the type differs, but the callers go on only with RegSuccess.
    return v->type == type ? RegSuccess : RegWrongType;
}

LONG KeyForWrite(HiveSession& s, bool open, UINT access, Hive hive, const std::vector<CString>& path, RegNode*& node)
{
    if (!open)
        return RegInvalidHandle;
    if (!(access & RegWrite))
        return RegAccessDenied;
    // Starts the session as a write, which creates the root folder if needed and insists on the
    // lock.
    if (LONG r = s.Begin(hive, true))
        return r;
    node = Walk(s.Tree(), path);
    return node ? RegSuccess : RegKeyDeleted;
}

// Copies bytes into a caller's buffer in the manner of the system calls.
LONG CopyOut(const std::string& bytes, bool terminate, void* data, DWORD* size)
{
    // The size includes the added zero: "abc" needs 4 bytes, the same text as binary needs 3.
    size_t need = bytes.size() + (terminate ? 1 : 0);
    if (need > 0xFFFFFFFFu)
        return RegMoreData;
    // Without a buffer the call is a question for the size, and that counts as success.
    if (!data) {
        *size = static_cast<DWORD>(need);
        return RegSuccess;
    }
    // A buffer that is too small stays untouched; *size tells how much to bring next time.
    if (*size < need) {
        *size = static_cast<DWORD>(need);
        return RegMoreData;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    if (terminate)
        static_cast<char*>(data)[bytes.size()] = '\0';
    *size = static_cast<DWORD>(need);
    return RegSuccess;
}

} // namespace

LONG RegKey::QueryValue(const char* name, DWORD* type, void* data, DWORD* size) const
{
    if (data && !size)
        return RegInvalidParameter;
    HiveSession s;
    RegNode* node = nullptr;
    if (LONG r = KeyForRead(s, m_open, m_access, m_hive, m_path, node))
        return r;
    RegValueData* v = FindValue(*node, ValueName(name));
    if (!v)
        return RegNotFound;
    // Set before the copy, so the caller learns the type even when the buffer turns out too small.
    if (type)
        *type = v->type;
    if (!size)
        return RegSuccess;
    return CopyOut(v->data, v->type == RegString, data, size);
}

LONG RegKey::QueryDWORDValue(const char* name, DWORD& value) const
{
    HiveSession s;
    RegValueData* v = nullptr;
    if (LONG r = TypedValueForRead(s, m_open, m_access, m_hive, m_path, name, RegDword, v))
        return r;
    // GetU32 reads four bytes without a check of its own.
    if (v->data.size() != 4)
        return RegWrongType;
    value = GetU32(v->data.data());
    return RegSuccess;
}

LONG RegKey::QueryStringValue(const char* name, char* buf, DWORD* chars) const
{
    if (!chars)
        return RegInvalidParameter;
    HiveSession s;
    RegValueData* v = nullptr;
    if (LONG r = TypedValueForRead(s, m_open, m_access, m_hive, m_path, name, RegString, v))
        return r;
    return CopyOut(v->data, true, buf, chars);
}

LONG RegKey::QueryStringValue(const char* name, CString& value) const
{
    HiveSession s;
    RegValueData* v = nullptr;
    if (LONG r = TypedValueForRead(s, m_open, m_access, m_hive, m_path, name, RegString, v))
        return r;
    value = CString(v->data);
    return RegSuccess;
}

LONG RegKey::QueryBinaryValue(const char* name, void* data, DWORD* size) const
{
    if (!size)
        return RegInvalidParameter;
    HiveSession s;
    RegValueData* v = nullptr;
    if (LONG r = TypedValueForRead(s, m_open, m_access, m_hive, m_path, name, RegBinary, v))
        return r;
    return CopyOut(v->data, false, data, size);
}

LONG RegKey::QueryBinaryValue(const char* name, std::vector<BYTE>& value) const
{
    HiveSession s;
    RegValueData* v = nullptr;
    if (LONG r = TypedValueForRead(s, m_open, m_access, m_hive, m_path, name, RegBinary, v))
        return r;
    value.assign(v->data.begin(), v->data.end());
    return RegSuccess;
}

LONG RegKey::SetValue(const char* name, DWORD type, const void* data, DWORD size)
{
    std::string_view vname = ValueName(name);
    if (vname.size() > static_cast<size_t>(kRegMaxValueName) || (size > 0 && !data))
        return RegInvalidParameter;
    if (type != RegString && type != RegBinary && type != RegDword)
        return RegInvalidParameter;
    if (type == RegDword && size != 4)
        return RegInvalidParameter;
    // The bytes are copied before the session starts. One trailing zero is dropped, so "abc"
    // stored with or without its terminator is the same value and compares as unchanged.
    std::string bytes(static_cast<const char*>(data), size);
    if (type == RegString && !bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();

    HiveSession s;
    RegNode* node = nullptr;
    if (LONG r = KeyForWrite(s, m_open, m_access, m_hive, m_path, node))
        return r;
    RegValueData* v = FindValue(*node, vname);
    if (v) {
        // An unchanged value costs no save: the programs write every setting
        // back at exit.
        if (v->type == type && v->data == bytes)
            return RegSuccess;
        v->type = type;
        v->data = std::move(bytes);
    } else {
        // New values go at the end, which is the order EnumValue shows; overwriting keeps the old
        // place.
        node->values.push_back(RegValueData{std::string(vname), type, std::move(bytes)});
    }
    return s.Save();
}

LONG RegKey::SetValues(const std::vector<RegValueWrite>& values)
{
    // All entries are checked before the first is stored, so one bad entry leaves the key
    // unchanged.
    for (const RegValueWrite& w : values) {
        std::string_view vname = ValueName(w.name.GetString());
        if (vname.size() > static_cast<size_t>(kRegMaxValueName))
            return RegInvalidParameter;
        if (w.type != RegString && w.type != RegBinary && w.type != RegDword)
            return RegInvalidParameter;
        if (w.type == RegDword && w.data.size() != 4)
            return RegInvalidParameter;
    }
    HiveSession s;
    RegNode* node = nullptr;
    if (LONG r = KeyForWrite(s, m_open, m_access, m_hive, m_path, node))
        return r;
    // One save serves the whole list, and none is made when every entry equals what is stored. If
    // a name comes twice, the later entry wins.
    bool changed = false;
    for (const RegValueWrite& w : values) {
        std::string_view vname = ValueName(w.name.GetString());
        std::string bytes = w.data;
        if (w.type == RegString && !bytes.empty() && bytes.back() == '\0')
            bytes.pop_back();
        RegValueData* v = FindValue(*node, vname);
        if (v) {
            if (v->type == w.type && v->data == bytes)
                continue;
            v->type = w.type;
            v->data = std::move(bytes);
        } else {
            node->values.push_back(RegValueData{std::string(vname), w.type, std::move(bytes)});
        }
        changed = true;
    }
    return changed ? s.Save() : RegSuccess;
}

RegValueWrite RegValueWrite::Dword(const char* name, DWORD value)
{
    std::string bytes;
    PutU32(bytes, value);
    return RegValueWrite{name, RegDword, std::move(bytes)};
}

RegValueWrite RegValueWrite::String(const char* name, const char* value)
{
    // Null becomes an empty text here, whereas SetStringValue refuses it.
    return RegValueWrite{name, RegString, value ? std::string(value) : std::string()};
}

RegValueWrite RegValueWrite::Binary(const char* name, const void* data, DWORD size)
{
    // Null data gives an empty value whatever size says.
    return RegValueWrite{name, RegBinary, std::string(static_cast<const char*>(data), data ? size : 0)};
}

LONG RegKey::SetDWORDValue(const char* name, DWORD value)
{
    std::string bytes;
    // Fixed byte order, so that QueryDWORDValue reads the same number back on any machine.
    PutU32(bytes, value);
    return SetValue(name, RegDword, bytes.data(), 4);
}

LONG RegKey::SetStringValue(const char* name, const char* value)
{
    if (!value)
        return RegInvalidParameter;
    size_t len = std::strlen(value);
    // Leaves room for the zero that CopyOut counts: 0xFFFFFFFE + 1 still fits a DWORD.
    if (len > 0xFFFFFFFEu)
        return RegInvalidParameter;
    return SetValue(name, RegString, value, static_cast<DWORD>(len));
}

LONG RegKey::SetBinaryValue(const char* name, const void* data, DWORD size)
{
    return SetValue(name, RegBinary, data, size);
}

LONG RegKey::DeleteValue(const char* name)
{
    HiveSession s;
    RegNode* node = nullptr;
    if (LONG r = KeyForWrite(s, m_open, m_access, m_hive, m_path, node))
        return r;
    std::string_view vname = ValueName(name);
    auto it = std::find_if(node->values.begin(), node->values.end(),
                           [&](const RegValueData& v) { return SameName(v.name, vname); });
    if (it == node->values.end())
        return RegNotFound;
    // Later values move up by one index, which matters to a loop over EnumValue.
    node->values.erase(it);
    return s.Save();
}

namespace {

// Deletes the key at path below node (an empty path is the key itself,
// refused for the hive root); with recurse false only a key without
// subkeys.
LONG DeleteKeyAt(HiveSession& s, const std::vector<CString>& base, const char* path, bool recurse)
{
    std::vector<std::string> parts;
    if (LONG r = SplitPath(path, parts))
        return r;
    // The path is rebuilt from the hive root because removing a key needs its parent's list, even
    // when the key is the handle's own.
    std::vector<CString> full = base;
    for (std::string& p : parts)
        full.emplace_back(std::move(p));
    if (full.empty())
        return RegAccessDenied;
    std::vector<CString> parentPath(full.begin(), full.end() - 1);
    RegNode* parent = Walk(s.Tree(), parentPath);
    RegNode* key = parent ? FindSubkey(*parent, full.back().str()) : nullptr;
    if (!key)
        return RegNotFound;
    // The check comes before the erase, so a refused call changes nothing.
    if (!recurse && !key->subkeys.empty())
        return RegAccessDenied;
    // The distance from the first element turns the pointer into an index. Erasing the node drops
    // its whole subtree, and handles into it answer RegKeyDeleted from then on.
    parent->subkeys.erase(parent->subkeys.begin() + (key - parent->subkeys.data()));
    return s.Save();
}

} // namespace

LONG RegKey::DeleteSubKey(const char* path)
{
    HiveSession s;
    RegNode* node = nullptr;
    if (LONG r = KeyForWrite(s, m_open, m_access, m_hive, m_path, node))
        return r;
    // An empty path deletes this key itself; the handle stays open but no longer finds it.
    return DeleteKeyAt(s, m_path, path, false);
}

LONG RegKey::RecurseDeleteKey(const char* path)
{
    HiveSession s;
    RegNode* node = nullptr;
    if (LONG r = KeyForWrite(s, m_open, m_access, m_hive, m_path, node))
        return r;
    return DeleteKeyAt(s, m_path, path, true);
}

// ---------------------------------------------------------------------------
// RegKey: enumeration

LONG RegKey::EnumKey(DWORD index, CString& name) const
{
    HiveSession s;
    RegNode* node = nullptr;
    if (LONG r = KeyForRead(s, m_open, m_access, m_hive, m_path, node))
        return r;
    // The index counts in sorted order and each call looks afresh. A loop that deletes as it goes
    // should ask for index 0 again, since the later keys move up.
    if (index >= node->subkeys.size())
        return RegNoMoreItems;
    name = CString(node->subkeys[index].name);
    return RegSuccess;
}

LONG RegKey::EnumKey(DWORD index, char* name, DWORD* chars) const
{
    if (!name || !chars)
        return RegInvalidParameter;
    CString n;
    // Runs in the other overload's session, which has ended before the copy below.
    if (LONG r = EnumKey(index, n))
        return r;
    DWORD len = static_cast<DWORD>(n.GetLength());
    // For "Eng" a buffer of 3 is too small and *chars becomes 4, with room for the zero. On
    // success it becomes 3, without the zero.
    if (*chars <= len) {
        *chars = len + 1;
        return RegMoreData;
    }
    std::memcpy(name, n.GetString(), len + 1);
    *chars = len;
    return RegSuccess;
}

LONG RegKey::EnumValue(DWORD index, CString& name, DWORD* type) const
{
    HiveSession s;
    RegNode* node = nullptr;
    if (LONG r = KeyForRead(s, m_open, m_access, m_hive, m_path, node))
        return r;
    if (index >= node->values.size())
        return RegNoMoreItems;
    name = CString(node->values[index].name);
    if (type)
        *type = node->values[index].type;
    return RegSuccess;
}

LONG RegKey::QueryInfo(DWORD* subKeys, DWORD* values) const
{
    HiveSession s;
    RegNode* node = nullptr;
    if (LONG r = KeyForRead(s, m_open, m_access, m_hive, m_path, node))
        return r;
    if (subKeys)
        *subKeys = static_cast<DWORD>(node->subkeys.size());
    if (values)
        *values = static_cast<DWORD>(node->values.size());
    return RegSuccess;
}

LONG RegKey::Flush()
{
    // Each change was written to disk before its call returned success, so only the handle is left
    // to check.
    return m_open ? RegSuccess : RegInvalidHandle;
}

} // namespace platform
