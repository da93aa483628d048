// Registry store: value round trips, names, enumeration, deletion, damaged
// hive files, crash safety and the root folder.
#include "Registry.h"
#include "RegistryHold.h"

#include "CodePage.h"

#include <gtest/gtest.h>

#include "ScopedEnv.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace platform;

// A file that cannot be opened gives an empty string, the same result as an empty file.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file, and closes it before returning so that the store sees all of the bytes.
// The folder must exist already, because a stream does not create one.
void WriteFile(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test a store of its own through a root folder named after the process and the test.
// The root and the stop-before-rename switch belong to the whole process, so TearDown resets both
// for the next test.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() /
                 ("regtest-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left. The folder is not
        // made here: some tests check that the store creates it on the first write and not before.
        fs::remove_all(m_root);
        Registry::SetRoot(m_root.string().c_str());
    }
    void TearDown() override
    {
        // An assertion can leave a test while the switch is on; without this reset the saves of
        // later tests would fail.
        Registry::SetStopBeforeRenameForTesting(false);
        Registry::SetRoot("");
        fs::remove_all(m_root);
    }

    fs::path HiveFile(Hive h) const { return fs::path(Registry::GetHiveFile(h).GetString()); }

    fs::path m_root;
};

TEST_F(RegistryTest, EveryValueTypeRoundTripsThroughTheFile)
{
    const std::string polish = CP1250("Zażółć gęślą jaźń");
    const std::vector<BYTE> blob = {0, 1, 2, 0xFF, 0, 0x80};
    {
        RegKey key;
        // Starts as false, so the true expected below must come from the call.
        bool created = false;
        ASSERT_EQ(key.Create(Hive::CurrentUser, "Software\\Korvalen\\Skelvane 3\\Settings", RegAllAccess, &created),
                  RegSuccess);
        EXPECT_TRUE(created);
        // This value does not fit a signed 32-bit integer, so a detour through one that changed it
        // would show.
        EXPECT_EQ(key.SetDWORDValue("Counter", 0xFFFFFFFEu), RegSuccess);
        EXPECT_EQ(key.SetStringValue("GuiLang", polish.c_str()), RegSuccess);
        EXPECT_EQ(key.SetStringValue("Empty", ""), RegSuccess);
        EXPECT_EQ(key.SetBinaryValue("WinPos", blob.data(), static_cast<DWORD>(blob.size())), RegSuccess);
        EXPECT_EQ(key.SetBinaryValue("NoBytes", nullptr, 0), RegSuccess);
        // A null name means the key's default value, which is read back below under the empty
        // name.
        EXPECT_EQ(key.SetStringValue(nullptr, "default value"), RegSuccess);
    }
    Registry::DiscardCache(); // read back from the file, as a new process would

    RegKey key;
    ASSERT_EQ(key.Open(Hive::CurrentUser, "Software\\Korvalen\\Skelvane 3\\Settings", RegRead), RegSuccess);
    DWORD d = 0;
    EXPECT_EQ(key.QueryDWORDValue("Counter", d), RegSuccess);
    EXPECT_EQ(d, 0xFFFFFFFEu);
    CString s;
    EXPECT_EQ(key.QueryStringValue("GuiLang", s), RegSuccess);
    // Compared as bytes, so the code page text must come back unchanged.
    EXPECT_EQ(s.str(), polish);
    EXPECT_EQ(key.QueryStringValue("Empty", s), RegSuccess);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(key.QueryStringValue("", s), RegSuccess);
    EXPECT_EQ(s, "default value");
    std::vector<BYTE> b;
    EXPECT_EQ(key.QueryBinaryValue("WinPos", b), RegSuccess);
    EXPECT_EQ(b, blob);
    EXPECT_EQ(key.QueryBinaryValue("NoBytes", b), RegSuccess);
    EXPECT_TRUE(b.empty());
}

TEST_F(RegistryTest, RawQueriesReportSizesAsTheSystemCallsDo)
{
    RegKey key;
    ASSERT_EQ(key.Create(Hive::LocalMachine, "SOFTWARE\\Korvalen\\Dravolin 3"), RegSuccess);
    ASSERT_EQ(key.SetStringValue("DestinationPath", "/opt/dv"), RegSuccess);
    ASSERT_EQ(key.SetDWORDValue("Counter", 7), RegSuccess);
    // A string given with its terminator keeps no terminator inside.
    ASSERT_EQ(key.SetValue("Patch", RegString, "3.2", 4), RegSuccess);

    DWORD type = 0, size = 0;
    // Without a buffer the call just reports the size: "/opt/dv" has 7 characters and a
    // terminator, which makes 8.
    EXPECT_EQ(key.QueryValue("DestinationPath", &type, nullptr, &size), RegSuccess);
    EXPECT_EQ(type, static_cast<DWORD>(RegString));
    EXPECT_EQ(size, 8u); // text and terminator

    char small[4];
    // The size goes in as the room in the buffer and comes back as the size needed, even when the
    // call fails. It must therefore be set again before each call.
    size = sizeof small;
    EXPECT_EQ(key.QueryValue("DestinationPath", nullptr, small, &size), RegMoreData);
    EXPECT_EQ(size, 8u);
    char buf[16];
    size = sizeof buf;
    EXPECT_EQ(key.QueryStringValue("Patch", buf, &size), RegSuccess);
    EXPECT_STREQ(buf, "3.2");
    // Three characters and one terminator. It would be 5 if the terminator passed to SetValue had
    // been stored as text.
    EXPECT_EQ(size, 4u);

    BYTE raw[8] = {};
    size = sizeof raw;
    EXPECT_EQ(key.QueryValue("Counter", &type, raw, &size), RegSuccess);
    EXPECT_EQ(type, static_cast<DWORD>(RegDword));
    EXPECT_EQ(size, 4u);
    // A dword is handed out with its lowest byte first, so 7 reads as 07 00 00 00.
    EXPECT_EQ(raw[0], 7);
    EXPECT_EQ(raw[1] | raw[2] | raw[3], 0);

    // A dword must have exactly four bytes, and a type outside the supported ones is refused.
    EXPECT_EQ(key.SetValue("Bad", RegDword, raw, 3), RegInvalidParameter);
    EXPECT_EQ(key.SetValue("Bad", 7, raw, 1), RegInvalidParameter);
}

TEST_F(RegistryTest, ErrorsForMissingKeysValuesWrongTypesAndHandles)
{
    RegKey key;
    EXPECT_EQ(key.Open(Hive::LocalMachine, "SOFTWARE\\Korvalen"), RegNotFound);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(fs::exists(m_root)) << "reading must not create the store";

    ASSERT_EQ(key.Create(Hive::LocalMachine, "SOFTWARE\\Korvalen"), RegSuccess);
    ASSERT_EQ(key.SetStringValue("Name", "x"), RegSuccess);
    ASSERT_EQ(key.SetBinaryValue("Blob", "ab", 2), RegSuccess);
    DWORD d;
    CString s;
    std::vector<BYTE> b;
    EXPECT_EQ(key.QueryDWORDValue("Missing", d), RegNotFound);
    // A value of another type is reported as such, which lets a caller tell it from a missing one.
    EXPECT_EQ(key.QueryDWORDValue("Name", d), RegWrongType);
    EXPECT_EQ(key.QueryStringValue("Blob", s), RegWrongType);
    EXPECT_EQ(key.QueryBinaryValue("Name", b), RegWrongType);
    EXPECT_EQ(key.QueryStringValue(nullptr, s), RegNotFound); // no default value

    // The rights asked for when a key is opened bind that handle: a read handle cannot change or
    // delete values, and a write handle cannot query them.
    RegKey reader;
    ASSERT_EQ(reader.Open(Hive::LocalMachine, "SOFTWARE\\Korvalen", RegRead), RegSuccess);
    EXPECT_EQ(reader.SetDWORDValue("Counter", 1), RegAccessDenied);
    EXPECT_EQ(reader.DeleteValue("Name"), RegAccessDenied);
    RegKey writer;
    ASSERT_EQ(writer.Open(Hive::LocalMachine, "SOFTWARE\\Korvalen", RegWrite), RegSuccess);
    EXPECT_EQ(writer.QueryStringValue("Name", s), RegAccessDenied);

    RegKey closed;
    EXPECT_EQ(closed.QueryDWORDValue("Counter", d), RegInvalidHandle);
    EXPECT_EQ(closed.SetDWORDValue("Counter", 1), RegInvalidHandle);
    // A closed parent is an invalid handle, not a missing key.
    EXPECT_EQ(RegKey().Open(closed, "x"), RegInvalidHandle);
    RegKey moved(std::move(key));
    EXPECT_FALSE(key.IsOpen());
    // The moved-from key is used on purpose: it must act like one that was never opened, while the
    // target keeps the access.
    EXPECT_EQ(key.SetDWORDValue("Counter", 1), RegInvalidHandle);
    EXPECT_EQ(moved.QueryStringValue("Name", s), RegSuccess);
}

TEST_F(RegistryTest, KeyPathsAreChecked)
{
    // The loop runs one step past the limit and builds kRegMaxDepth + 1 components. The backslash
    // at the end is allowed, so the depth alone makes this path bad.
    std::string deep;
    for (int i = 0; i <= kRegMaxDepth; ++i)
        deep += "k\\";
    // The wrong shape of a path and a name that is too long give different results. The two rows
    // around kRegMaxKeyName test both sides of the limit.
    const struct {
        const char* name;
        std::string path;
        LONG result;
    } rows[] = {
        {"leading backslash", "\\Software", RegBadPath},
        {"empty component", "Software\\\\Korvalen", RegBadPath},
        {"trailing backslash allowed", "Software\\Korvalen\\", RegSuccess},
        {"slash is part of a name", "MIME\\text/html", RegSuccess},
        {"longest name", std::string(kRegMaxKeyName, 'k'), RegSuccess},
        {"name too long", std::string(kRegMaxKeyName + 1, 'k'), RegInvalidParameter},
        {"too deep", deep, RegBadPath},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RegKey key;
        EXPECT_EQ(key.Create(Hive::CurrentUser, row.path.c_str()), row.result);
    }
    RegKey html;
    // Uses the key that the slash row of the table created. Its subkey is the single name
    // "text/html", which shows that a slash does not split a path.
    ASSERT_EQ(html.Open(Hive::CurrentUser, "MIME"), RegSuccess);
    CString name;
    ASSERT_EQ(html.EnumKey(0, name), RegSuccess);
    EXPECT_EQ(name, "text/html");
}

TEST_F(RegistryTest, NamesMatchWithoutRegardToCaseAndKeepTheirCase)
{
    // The two paths differ in the case of a Polish letter too, ł against Ł, so folding the case of
    // ASCII letters alone would create a second key.
    const std::string lower = CP1250("Software\\Korvalen\\Słownik");
    const std::string upper = CP1250("SOFTWARE\\korvalen\\SŁOWNIK");
    RegKey key;
    ASSERT_EQ(key.Create(Hive::CurrentUser, lower.c_str()), RegSuccess);
    ASSERT_EQ(key.SetDWORDValue("HotKeyActive", 1), RegSuccess);

    RegKey same;
    // Starts as true, so the false expected below has to be set by the call.
    bool created = true;
    ASSERT_EQ(same.Create(Hive::CurrentUser, upper.c_str(), RegAllAccess, &created), RegSuccess);
    EXPECT_FALSE(created);
    // The handle reports the spelling of the first creation, not the one it was opened with.
    EXPECT_EQ(same.GetPath().str(), lower);
    // Writes over the value set as "HotKeyActive" above: the count stays at 1 and the first
    // spelling is the one listed.
    ASSERT_EQ(same.SetDWORDValue("HOTKEYACTIVE", 0), RegSuccess);

    DWORD d = 5;
    EXPECT_EQ(key.QueryDWORDValue("hotkeyactive", d), RegSuccess);
    EXPECT_EQ(d, 0u);
    DWORD values = 0;
    ASSERT_EQ(key.QueryInfo(nullptr, &values), RegSuccess);
    EXPECT_EQ(values, 1u);
    CString name;
    ASSERT_EQ(key.EnumValue(0, name), RegSuccess);
    EXPECT_EQ(name, "HotKeyActive");

    RegKey parent;
    ASSERT_EQ(parent.Open(Hive::CurrentUser, "software\\KORVALEN"), RegSuccess);
    ASSERT_EQ(parent.EnumKey(0, name), RegSuccess);
    EXPECT_EQ(name.str(), std::string(CP1250("Słownik")));
}

// Subkeys come sorted without regard to case: Alpha, beta, Delta, gamma, where plain byte order
// would put Delta before beta. Values keep the order in which they were first set.
TEST_F(RegistryTest, EnumeratesSubkeysInNameOrderAndValuesInSetOrder)
{
    RegKey key;
    ASSERT_EQ(key.Create(Hive::ClassesRoot, "Kinds"), RegSuccess);
    for (const char* sub : {"beta", "Alpha", "gamma", "Delta"})
        ASSERT_EQ(RegKey().Create(key, sub), RegSuccess);
    for (const char* v : {"z", "a", "m"})
        ASSERT_EQ(key.SetDWORDValue(v, 1), RegSuccess);
    ASSERT_EQ(key.SetStringValue("a", "again"), RegSuccess); // rewriting keeps the place

    std::vector<std::string> keys, values;
    CString name;
    // The index starts at zero and the loop ends at the first result other than success, which the
    // checks for RegNoMoreItems below pin down.
    for (DWORD i = 0; key.EnumKey(i, name) == RegSuccess; ++i)
        keys.push_back(name.str());
    DWORD type = 0;
    std::vector<DWORD> types;
    for (DWORD i = 0; key.EnumValue(i, name, &type) == RegSuccess; ++i) {
        values.push_back(name.str());
        types.push_back(type);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));
    EXPECT_EQ(values, (std::vector<std::string>{"z", "a", "m"}));
    // Setting "a" again as a string changed its type but not its place in the middle.
    EXPECT_EQ(types, (std::vector<DWORD>{RegDword, RegString, RegDword}));
    EXPECT_EQ(key.EnumKey(4, name), RegNoMoreItems);
    EXPECT_EQ(key.EnumValue(3, name), RegNoMoreItems);

    char buf[5];
    // The count goes in as the room including the terminator and comes out as the length without
    // it. Five characters just hold "beta", giving 4, while "Alpha" would need six. QueryValue
    // differs here, as its size counts the terminator of a string.
    DWORD chars = sizeof buf;
    EXPECT_EQ(key.EnumKey(1, buf, &chars), RegSuccess);
    EXPECT_STREQ(buf, "beta");
    EXPECT_EQ(chars, 4u);
    chars = sizeof buf;
    EXPECT_EQ(key.EnumKey(0, buf, &chars), RegMoreData);

    DWORD subKeys = 0, valueCount = 0;
    ASSERT_EQ(key.QueryInfo(&subKeys, &valueCount), RegSuccess);
    EXPECT_EQ(subKeys, 4u);
    EXPECT_EQ(valueCount, 3u);
}

TEST_F(RegistryTest, DeletesValuesAndKeys)
{
    RegKey vendor;
    ASSERT_EQ(vendor.Create(Hive::LocalMachine, "Software\\Korvalen"), RegSuccess);
    RegKey product;
    // One call creates both levels below the vendor key.
    ASSERT_EQ(product.Create(vendor, "Dravolin 3\\Settings"), RegSuccess);
    ASSERT_EQ(product.SetDWORDValue("A", 1), RegSuccess);
    ASSERT_EQ(product.SetDWORDValue("B", 2), RegSuccess);

    // Removes the value stored as "A", so asking for it again in its own spelling finds nothing.
    EXPECT_EQ(product.DeleteValue("a"), RegSuccess);
    EXPECT_EQ(product.DeleteValue("A"), RegNotFound);
    DWORD d;
    EXPECT_EQ(product.QueryDWORDValue("B", d), RegSuccess);

    // DeleteSubKey refuses a key that still has subkeys; RecurseDeleteKey takes the whole branch.
    EXPECT_EQ(vendor.DeleteSubKey("Dravolin 3"), RegAccessDenied); // has a subkey
    EXPECT_EQ(vendor.DeleteSubKey("Missing"), RegNotFound);
    EXPECT_EQ(vendor.RecurseDeleteKey("DRAVOLIN 3"), RegSuccess);
    // The handle was opened before its key was removed. It reports the deletion, which differs
    // from both a missing value and a closed handle.
    EXPECT_EQ(product.QueryDWORDValue("B", d), RegKeyDeleted);
    EXPECT_EQ(product.SetDWORDValue("B", 2), RegKeyDeleted);
    EXPECT_EQ(RegKey().Open(Hive::LocalMachine, "Software\\Korvalen\\Dravolin 3"), RegNotFound);
    EXPECT_EQ(RegKey().Create(product, "x"), RegKeyDeleted); // no silent re-creation of the parent

    DWORD subKeys = 9;
    ASSERT_EQ(vendor.QueryInfo(&subKeys, nullptr), RegSuccess);
    EXPECT_EQ(subKeys, 0u);
    // The vendor key has lost its subkeys by now, so the plain deletion accepts it.
    EXPECT_EQ(vendor.DeleteSubKey(""), RegSuccess); // the empty key itself
    EXPECT_EQ(RegKey().Open(Hive::LocalMachine, "Software\\Korvalen"), RegNotFound);

    RegKey root;
    ASSERT_EQ(root.Open(Hive::LocalMachine, ""), RegSuccess);
    // The root of a hive cannot be deleted itself, although a key right below it can.
    EXPECT_EQ(root.RecurseDeleteKey(""), RegAccessDenied);
    EXPECT_EQ(root.RecurseDeleteKey("Software"), RegSuccess);
}

TEST_F(RegistryTest, HivesAreSeparateFiles)
{
    RegKey cu, lm;
    ASSERT_EQ(cu.Create(Hive::CurrentUser, "Software"), RegSuccess);
    ASSERT_EQ(cu.SetDWORDValue("Where", 1), RegSuccess);
    EXPECT_EQ(lm.Open(Hive::LocalMachine, "Software"), RegNotFound);
    EXPECT_TRUE(fs::exists(HiveFile(Hive::CurrentUser)));
    // The failed open above must not have made a file: a hive gets one when something is saved to
    // it.
    EXPECT_FALSE(fs::exists(HiveFile(Hive::LocalMachine)));
    EXPECT_EQ(HiveFile(Hive::CurrentUser), m_root / "HKCU.hive");

    const struct {
        const char* name;
        Hive hive;
    } names[] = {{"hklm", Hive::LocalMachine}, {"HKEY_CURRENT_USER", Hive::CurrentUser},
                 {"HKCR", Hive::ClassesRoot}, {"hku", Hive::Users}};
    // Short and long names are accepted, in either case.
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        Hive h = Hive::Users;
        ASSERT_TRUE(Registry::ParseHiveName(n.name, h));
        EXPECT_EQ(h, n.hive);
    }
    Hive h;
    EXPECT_FALSE(Registry::ParseHiveName("HKXX", h));
}

TEST_F(RegistryTest, ChangesByAnotherProcessAreSeen)
{
    RegKey key;
    ASSERT_EQ(key.Create(Hive::LocalMachine, "SOFTWARE\\Korvalen\\Dravolin 3"), RegSuccess);
    ASSERT_EQ(key.SetDWORDValue("Counter", 1), RegSuccess);
    // The child starts with a copy of the parent's memory, including what the store has cached,
    // and changes the file behind the parent's back.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child reports through its exit code, because a failed check in it would not reach the
    // parent. It leaves with _exit so that it does not go on to run TearDown and remove the
    // parent's store.
    if (pid == 0) {
        RegKey child;
        bool ok = child.Open(Hive::LocalMachine, "SOFTWARE\\Korvalen\\Dravolin 3") == RegSuccess &&
                  child.SetDWORDValue("Counter", 2) == RegSuccess &&
                  child.SetStringValue("Patch", "3.2") == RegSuccess;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    DWORD d = 0;
    // The cache is not discarded first: the store has to notice by itself that the file has
    // changed.
    EXPECT_EQ(key.QueryDWORDValue("Counter", d), RegSuccess);
    EXPECT_EQ(d, 2u);
    ASSERT_EQ(key.SetDWORDValue("Counter", 3), RegSuccess); // must not lose the child's "Patch"
    Registry::DiscardCache();
    CString s;
    EXPECT_EQ(key.QueryStringValue("Patch", s), RegSuccess);
    EXPECT_EQ(s, "3.2");
}

// A hold keeps the hive locked for a run of calls: another process's save
// waits until it ends, and the first call after it reads that save.
TEST_F(RegistryTest, HoldKeepsOtherProcessesOutUntilItEnds)
{
    RegKey key;
    ASSERT_EQ(key.Create(Hive::CurrentUser, "Software\\Settings"), RegSuccess);
    ASSERT_EQ(key.SetDWORDValue("Counter", 1), RegSuccess);
    // The pipe holds the child back until the parent has taken the hold, so the order does not
    // depend on how the two processes are scheduled.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // The child is made before the hold: it shares nothing of it.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        char c = 0;
        // Blocks until the parent writes its byte; a closed pipe gives 0 and makes the child fail.
        bool ok = ::read(go[0], &c, 1) == 1;
        RegKey child;
        ok = ok && child.Open(Hive::CurrentUser, "Software\\Settings") == RegSuccess &&
             child.SetDWORDValue("Counter", 2) == RegSuccess;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    {
        RegistryHold hold;
        RegistryHold inner; // holds nest
        // Written after the hold is taken, so what the child does next runs into the lock.
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        ::usleep(200 * 1000);
        // A result of 0 means that the child is still running. Without the lock it would normally
        // have finished within the 200 ms pause.
        EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the child saved under the hold";
        DWORD d = 0;
        // The holder can still use the store itself and sees the value from before the child's
        // save.
        EXPECT_EQ(key.QueryDWORDValue("Counter", d), RegSuccess);
        EXPECT_EQ(d, 1u);
        // Writes under the hold are saved at once, as always.
        EXPECT_EQ(key.SetStringValue("GuiLang", "Polish"), RegSuccess);
    }
    // The hold ended with the scope above, so the child can save now and this wait comes to an
    // end.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(go[0]);
    ::close(go[1]);
    DWORD d = 0;
    // The parent has to read the file again here, since its copy in memory still says 1.
    EXPECT_EQ(key.QueryDWORDValue("Counter", d), RegSuccess);
    EXPECT_EQ(d, 2u);
    Registry::DiscardCache();
    CString s;
    // The child saved after the parent wrote this value, so it must have read the parent's save
    // before making its own.
    EXPECT_EQ(key.QueryStringValue("GuiLang", s), RegSuccess);
    EXPECT_EQ(s, "Polish");
}

// Without the store's folder a hold takes nothing; the first write under it
// makes the folder and works as without a hold.
TEST_F(RegistryTest, HoldWithoutStoreFolderChangesNothing)
{
    // SetUp names the folder without creating it, and this test depends on that.
    ASSERT_FALSE(fs::exists(m_root));
    RegistryHold hold;
    RegKey key;
    // Reading under the hold finds nothing and still does not count as an error of the store.
    EXPECT_EQ(key.Open(Hive::CurrentUser, "Software\\Settings", RegRead), RegNotFound);
    ASSERT_EQ(key.Create(Hive::CurrentUser, "Software\\Settings"), RegSuccess);
    EXPECT_EQ(key.SetDWORDValue("Counter", 7), RegSuccess);
    EXPECT_TRUE(fs::exists(HiveFile(Hive::CurrentUser)));
    Registry::DiscardCache();
    DWORD d = 0;
    EXPECT_EQ(key.QueryDWORDValue("Counter", d), RegSuccess);
    EXPECT_EQ(d, 7u);
}

// ---------------------------------------------------------------------------
// Damaged hive files

// Builds hive files field by field, in the store's format.
struct HiveBytes {
    // Appends the lowest byte first whatever the machine's own order: 1000 is 0x3E8 and becomes E8
    // 03 00 00.
    static void U32(std::string& out, DWORD v)
    {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    // Names and data share this form: a four-byte length, then the bytes without a terminator. "v"
    // becomes 01 00 00 00 76.
    static void Bytes(std::string& out, const std::string& s)
    {
        U32(out, static_cast<DWORD>(s.size()));
        out += s;
    }
    // The usual reflected CRC-32, as in zlib, worked out bit by bit: it starts with all bits set,
    // shifts right, applies the polynomial when a one falls out, and inverts the result at the
    // end.
    static DWORD Crc(const std::string& s)
    {
        DWORD crc = 0xFFFFFFFFu;
        for (unsigned char b : s) {
            crc ^= b;
            for (int k = 0; k < 8; ++k)
                crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        return crc ^ 0xFFFFFFFFu;
    }
    // A whole file around a payload, with a correct length and CRC.
    static std::string File(const std::string& payload, DWORD version = 1)
    {
        // The header has 28 bytes: the mark at 0, the version at 8, the sequence at 12, the
        // payload length at 20 and the CRC at 24. The CRC covers the payload alone.
        std::string f = "DVREGHIV";
        U32(f, version);
        U32(f, 1); // sequence, low and high words
        U32(f, 0);
        U32(f, static_cast<DWORD>(payload.size()));
        U32(f, Crc(payload));
        return f + payload;
    }
    // A key with no values and the given subkey records.
    static std::string Key(const std::string& name, const std::vector<std::string>& subkeys = {})
    {
        std::string k;
        Bytes(k, name);
        // The count of values comes before the count of subkeys, and both are present even when
        // zero. A key with an empty name and nothing in it therefore takes 12 bytes.
        U32(k, 0);
        U32(k, static_cast<DWORD>(subkeys.size()));
        // Subkey records follow whole, one after another, so a tree is built from the innermost
        // key outwards.
        for (const std::string& s : subkeys)
            k += s;
        return k;
    }
    // A key with one value and no subkeys.
    static std::string KeyWithValue(const std::string& name, const std::string& valueName, DWORD type,
                                    const std::string& data, int copies = 1)
    {
        std::string k;
        Bytes(k, name);
        // The count agrees with the records written, so with two copies the repeated name is the
        // one thing wrong.
        U32(k, static_cast<DWORD>(copies));
        for (int i = 0; i < copies; ++i) {
            Bytes(k, valueName);
            U32(k, type);
            Bytes(k, data);
        }
        U32(k, 0);
        return k;
    }
};

TEST_F(RegistryTest, WellFormedBuiltHiveReads)
{
    // Guards the builder used by the damaged-file table.
    fs::create_directories(m_root);
    // The outer key is the root of the hive and has an empty name. The value's length is given
    // because its zero bytes would otherwise cut the string short.
    WriteFile(HiveFile(Hive::CurrentUser),
              HiveBytes::File(HiveBytes::Key("", {HiveBytes::KeyWithValue("Software", "Counter", RegDword,
                                                                           std::string("\x05\0\0\0", 4))})));
    RegKey key;
    ASSERT_EQ(key.Open(Hive::CurrentUser, "Software"), RegSuccess);
    DWORD d = 0;
    EXPECT_EQ(key.QueryDWORDValue("Counter", d), RegSuccess);
    EXPECT_EQ(d, 5u);
}

TEST_F(RegistryTest, DamagedHiveIsReportedSetAsideAndStartedAfresh)
{
    using H = HiveBytes;
    std::string good = H::File(H::Key("", {H::KeyWithValue("Software", "Counter", RegDword, std::string(4, '\0'))}));
    std::string badCrc = good;
    // Flips one bit in the last byte of the payload and leaves the stored CRC as it was.
    badCrc.back() ^= 0x01;
    // The payloads from here on are wrapped by File with a correct length and CRC, so they pass
    // the header checks and reach the code that reads the records.
    std::string bigCount;
    H::Bytes(bigCount, "");
    // A reader that reserved memory for this count before comparing it with the bytes left would
    // ask for a huge amount.
    H::U32(bigCount, 0x7FFFFFFF); // value count far beyond the file
    H::U32(bigCount, 0);
    std::string longName;
    H::U32(longName, 1000); // name length beyond the file
    longName += "ab";
    std::string shortData;
    H::Bytes(shortData, "");
    // Announces one value, whose name and type are in order; the data length alone goes wrong.
    H::U32(shortData, 1);
    H::Bytes(shortData, "v");
    H::U32(shortData, RegBinary);
    H::U32(shortData, 1000); // data length beyond the file
    shortData += "abc";
    H::U32(shortData, 0);
    std::string manySubkeys;
    H::Bytes(manySubkeys, "");
    H::U32(manySubkeys, 0);
    // The count promises a million subkeys and the payload ends right after it.
    H::U32(manySubkeys, 1000000);

    // The rows up to the checksum damage the header or the length of the file. The rest are whole
    // files with records the store must refuse, such as an early end, where 8 of the root's 12
    // bytes remain and the subkey count is gone, or subkeys that differ only in case.
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"empty file", ""},
        {"short header", "DVREG"},
        {"wrong magic", "XXXXXXXX" + good.substr(8)},
        {"unknown version", H::File(H::Key(""), 2)},
        {"truncated payload", good.substr(0, good.size() - 3)},
        {"trailing byte", good + "x"},
        {"checksum mismatch", badCrc},
        {"value count beyond the file", H::File(bigCount)},
        {"name length beyond the file", H::File(longName)},
        {"subkey count beyond the file", H::File(manySubkeys)},
        {"payload ends early", H::File(H::Key("").substr(0, 8))},
        {"payload has extra bytes", H::File(H::Key("") + "zz")},
        {"root with a name", H::File(H::Key("Root"))},
        {"empty subkey name", H::File(H::Key("", {H::Key("")}))},
        {"backslash in key name", H::File(H::Key("", {H::Key("a\\b")}))},
        {"key name too long", H::File(H::Key("", {H::Key(std::string(256, 'k'))}))},
        {"duplicate subkeys", H::File(H::Key("", {H::Key("Soft"), H::Key("SOFT")}))},
        {"duplicate values", H::File(H::Key("", {H::KeyWithValue("k", "v", RegString, "x", 2)}))},
        {"unknown value type", H::File(H::Key("", {H::KeyWithValue("k", "v", 9, "x")}))},
        {"dword of three bytes", H::File(H::Key("", {H::KeyWithValue("k", "v", RegDword, "abc")}))},
        {"data length beyond the file", H::File(shortData)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs an empty folder, because a file set aside by the row before would send
        // this one to another name.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        // Drops the hive that the previous row left in memory.
        Registry::DiscardCache();
        fs::path hive = HiveFile(Hive::CurrentUser);
        WriteFile(hive, row.bytes);

        RegKey key;
        // The damage is reported by this first open. The file has been moved away by then, so the
        // next open finds an empty hive and reports a missing key.
        EXPECT_EQ(key.Open(Hive::CurrentUser, "Software"), RegCorrupt);
        fs::path aside = hive.string() + ".corrupt";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadFile(aside), row.bytes) << "the damaged file is kept as it was";
        EXPECT_FALSE(fs::exists(hive));

        // The hive starts afresh and works.
        EXPECT_EQ(key.Open(Hive::CurrentUser, "Software"), RegNotFound);
        ASSERT_EQ(key.Create(Hive::CurrentUser, "Software"), RegSuccess);
        EXPECT_EQ(key.SetDWORDValue("Counter", 1), RegSuccess);
        Registry::DiscardCache();
        DWORD d = 0;
        EXPECT_EQ(key.QueryDWORDValue("Counter", d), RegSuccess);
        EXPECT_EQ(d, 1u);
        // Saving the new hive must not touch the damaged file that was set aside.
        EXPECT_EQ(ReadFile(aside), row.bytes);
    }
}

TEST_F(RegistryTest, SecondDamagedHiveDoesNotReplaceTheFirstOneSetAside)
{
    fs::create_directories(m_root);
    fs::path hive = HiveFile(Hive::LocalMachine);
    WriteFile(hive, "first damage");
    RegKey key;
    EXPECT_EQ(key.Open(Hive::LocalMachine, "x"), RegCorrupt);
    // Puts a second damaged file in the place that the first one was moved from.
    WriteFile(hive, "second damage");
    Registry::DiscardCache();
    EXPECT_EQ(key.Open(Hive::LocalMachine, "x"), RegCorrupt);
    EXPECT_EQ(ReadFile(hive.string() + ".corrupt"), "first damage");
    // The name already taken gets a number, so the data of the first damage can still be
    // recovered.
    EXPECT_EQ(ReadFile(hive.string() + ".corrupt.2"), "second damage");
}

// ---------------------------------------------------------------------------
// Crash safety

TEST_F(RegistryTest, KeepsEveryValueThroughASimulatedCrashBetweenWriteAndRename)
{
    RegKey key;
    ASSERT_EQ(key.Create(Hive::CurrentUser, "Software\\Korvalen\\Pomirek\\Settings"), RegSuccess);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(key.SetDWORDValue(("Value" + std::to_string(i)).c_str(), static_cast<DWORD>(i)), RegSuccess);
    ASSERT_EQ(key.SetStringValue("GuiLang", "Polish"), RegSuccess);
    // The exact bytes of the last good save, compared after the interrupted ones.
    std::string before = ReadFile(HiveFile(Hive::CurrentUser));

    // From here a save writes its temporary file and stops before renaming it over the hive, as if
    // the process had died in between. The calls report RegIoFailed.
    Registry::SetStopBeforeRenameForTesting(true);
    EXPECT_EQ(key.SetStringValue("GuiLang", "English"), RegIoFailed);
    EXPECT_EQ(key.SetDWORDValue("Extra", 1), RegIoFailed);
    Registry::SetStopBeforeRenameForTesting(false);
    fs::path tmp = HiveFile(Hive::CurrentUser).string() + ".tmp";
    ASSERT_TRUE(fs::exists(tmp)) << "the crash leaves the temporary file";
    // The hive itself is replaced by the rename and by nothing before it, so an interrupted save
    // leaves its bytes as they were.
    EXPECT_EQ(ReadFile(HiveFile(Hive::CurrentUser)), before);

    Registry::DiscardCache(); // a new process
    RegKey again;
    ASSERT_EQ(again.Open(Hive::CurrentUser, "Software\\Korvalen\\Pomirek\\Settings"), RegSuccess);
    EXPECT_FALSE(fs::exists(tmp)) << "the leftover is cleaned on the next open";
    for (int i = 0; i < 20; ++i) {
        // Starts outside the stored range of 0 to 19, so a query that leaves it unset cannot pass
        // for a match.
        DWORD d = 99;
        EXPECT_EQ(again.QueryDWORDValue(("Value" + std::to_string(i)).c_str(), d), RegSuccess);
        EXPECT_EQ(d, static_cast<DWORD>(i));
    }
    CString s;
    // Still the value from before the interrupted change to "English".
    EXPECT_EQ(again.QueryStringValue("GuiLang", s), RegSuccess);
    EXPECT_EQ(s, "Polish");
    DWORD d;
    EXPECT_EQ(again.QueryDWORDValue("Extra", d), RegNotFound);
}

TEST_F(RegistryTest, FailedSaveDoesNotLeaveUnsavedChangesInMemory)
{
    RegKey key;
    ASSERT_EQ(key.Create(Hive::CurrentUser, "Software"), RegSuccess);
    ASSERT_EQ(key.SetDWORDValue("Kept", 1), RegSuccess);
    Registry::SetStopBeforeRenameForTesting(true);
    // The change is refused, so the copy in memory must not keep it either, or the process would
    // go on seeing a value that is not in the file.
    EXPECT_EQ(key.SetDWORDValue("Lost", 2), RegIoFailed);
    Registry::SetStopBeforeRenameForTesting(false);
    // Without discarding the cache: the store reads the file again.
    DWORD d;
    EXPECT_EQ(key.QueryDWORDValue("Lost", d), RegNotFound);
    EXPECT_EQ(key.QueryDWORDValue("Kept", d), RegSuccess);
    // A later save that succeeds writes the whole hive, and would carry "Lost" into the file if it
    // were still in memory.
    ASSERT_EQ(key.SetDWORDValue("Later", 3), RegSuccess);
    Registry::DiscardCache();
    EXPECT_EQ(key.QueryDWORDValue("Lost", d), RegNotFound);
    EXPECT_EQ(key.QueryDWORDValue("Later", d), RegSuccess);
}

TEST_F(RegistryTest, BlockOfValuesIsOneSaveAndAllOrNothing)
{
    RegKey key;
    ASSERT_EQ(key.Create(Hive::CurrentUser, "Software\\Korvalen\\Settings"), RegSuccess);
    ASSERT_EQ(key.SetDWORDValue("Width", 1), RegSuccess);
    // Takes the eight sequence bytes, which start at offset 12, after the eight-byte mark and the
    // four-byte version.
    auto sequence = [&] { return ReadFile(HiveFile(Hive::CurrentUser)).substr(12, 8); };
    std::string before = sequence();
    ASSERT_EQ(key.SetValues({RegValueWrite::Dword("Width", 640), RegValueWrite::Dword("Height", 480),
                             RegValueWrite::String("Title", "Okno"), RegValueWrite::Binary("Pos", "\x01\x02", 2)}),
              RegSuccess);
    std::string after = sequence();
    // The comparison below uses the lowest byte of the sequence. That is enough because the hive
    // is new and its sequence is still small, so adding one causes no carry.
    EXPECT_NE(after, before);
    // One save: the sequence moved by exactly one.
    EXPECT_EQ(static_cast<unsigned char>(after[0]), static_cast<unsigned char>(before[0]) + 1);

    // An invalid value in the block: nothing of it is written.
    RegValueWrite bad{"Height", RegDword, "xy"};
    // The valid width comes before the bad value, yet 640 must remain: the block is checked as a
    // whole before anything is stored.
    EXPECT_EQ(key.SetValues({RegValueWrite::Dword("Width", 800), bad}), RegInvalidParameter);
    Registry::DiscardCache();
    DWORD w = 0, h = 0;
    CString title;
    std::vector<BYTE> pos;
    EXPECT_EQ(key.QueryDWORDValue("Width", w), RegSuccess);
    EXPECT_EQ(key.QueryDWORDValue("Height", h), RegSuccess);
    EXPECT_EQ(key.QueryStringValue("Title", title), RegSuccess);
    EXPECT_EQ(key.QueryBinaryValue("Pos", pos), RegSuccess);
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 480u);
    EXPECT_EQ(title, "Okno");
    EXPECT_EQ(pos, (std::vector<BYTE>{1, 2}));
}

TEST_F(RegistryTest, TwoProcessesSavingBlocksNeverLeaveThemMixed)
{
    RegKey key;
    ASSERT_EQ(key.Create(Hive::CurrentUser, "Software\\Settings"), RegSuccess);
    // The three values of a block hold the same number, so a mixture of two blocks shows as a
    // difference between them.
    auto block = [](DWORD v) {
        return std::vector<RegValueWrite>{RegValueWrite::Dword("A", v), RegValueWrite::Dword("B", v),
                                          RegValueWrite::Dword("C", v)};
    };
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        RegKey child;
        bool ok = child.Open(Hive::CurrentUser, "Software\\Settings") == RegSuccess;
        // The child writes 1000 to 1049 and the parent 0 to 49, so no number occurs in both
        // processes and a mixture cannot pass by chance.
        for (int i = 0; ok && i < 50; ++i)
            ok = child.SetValues(block(1000 + i)) == RegSuccess;
        ::_exit(ok ? 0 : 1);
    }
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(key.SetValues(block(i)), RegSuccess);
    int status = 0;
    // Waits for the child before reading, so that no save falls between the three queries.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Whichever block came last stands whole.
    DWORD a = 0, b = 0, c = 0;
    EXPECT_EQ(key.QueryDWORDValue("A", a), RegSuccess);
    EXPECT_EQ(key.QueryDWORDValue("B", b), RegSuccess);
    EXPECT_EQ(key.QueryDWORDValue("C", c), RegSuccess);
    // Which process saves last is left open; the test just requires the three values to match.
    EXPECT_TRUE(a == b && b == c) << a << " " << b << " " << c;
}

TEST_F(RegistryTest, KeyWithManyValuesOpensAndDuplicatesAreStillFound)
{
    using H = HiveBytes;
    // Tens of thousands of values under one key, as a settings key that
    // grew over years may hold: the duplicate check must not be quadratic.
    constexpr int kValues = 60000;
    auto key = [&](bool duplicate) {
        std::string k;
        H::Bytes(k, "Software");
        H::U32(k, kValues);
        for (int i = 0; i < kValues; ++i) {
            // The repeated name is put in the last record and matches the first one, 59999 places
            // earlier, so a check that compared neighbours in the file would miss it.
            H::Bytes(k, duplicate && i == kValues - 1 ? "value0" : "Value" + std::to_string(i));
            H::U32(k, RegDword);
            H::Bytes(k, std::string(4, '\0'));
        }
        H::U32(k, 0);
        return H::File(H::Key("", {k}));
    };
    fs::create_directories(m_root);
    WriteFile(HiveFile(Hive::CurrentUser), key(false));
    RegKey k;
    ASSERT_EQ(k.Open(Hive::CurrentUser, "Software"), RegSuccess);
    DWORD values = 0;
    ASSERT_EQ(k.QueryInfo(nullptr, &values), RegSuccess);
    // The good file must open with its full count, which shows that the refusal below comes from
    // the repeated name and not from the size.
    EXPECT_EQ(values, static_cast<DWORD>(kValues));

    WriteFile(HiveFile(Hive::CurrentUser), key(true)); // "value0" repeats "Value0" without regard to case
    Registry::DiscardCache();
    RegKey again;
    EXPECT_EQ(again.Open(Hive::CurrentUser, "Software"), RegCorrupt);
}

TEST_F(RegistryTest, LeftoverTemporaryFileIsIgnored)
{
    RegKey key;
    ASSERT_EQ(key.Create(Hive::CurrentUser, "Software"), RegSuccess);
    ASSERT_EQ(key.SetDWORDValue("Kept", 1), RegSuccess);
    fs::path tmp = HiveFile(Hive::CurrentUser).string() + ".tmp";
    // These bytes are no valid hive. If the store took the temporary file for the real one, the
    // queries below would fail.
    WriteFile(tmp, "half a hive");
    Registry::DiscardCache();
    DWORD d = 0;
    EXPECT_EQ(key.QueryDWORDValue("Kept", d), RegSuccess);
    EXPECT_EQ(d, 1u);
    // Reading the hive is enough to clear the leftover away; no save is needed.
    EXPECT_FALSE(fs::exists(tmp));
}

// ---------------------------------------------------------------------------
// Root folder


TEST_F(RegistryTest, RootComesFromSetRootThenEnvironmentThenConfigFolder)
{
    // Lifts the root set by the fixture, as the other sources count only when none is set.
    Registry::SetRoot("");
    {
        ScopedEnv root("DRAVOLIN_REGISTRY_ROOT", nullptr);
        ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/config");
        // A folder that comes from the configuration path gets "dravolin/registry" appended.
        EXPECT_EQ(Registry::GetRoot(), "/xdg/config/dravolin/registry");
        // A second guard on the same variable. Locals end in reverse order, so this one goes
        // before the first.
        ScopedEnv relative("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored
        ScopedEnv home("HOME", "/home/someone");
        // With the relative path ignored, the root is built from HOME and ".config".
        EXPECT_EQ(Registry::GetRoot(), "/home/someone/.config/dravolin/registry");
    }
    {
        ScopedEnv root("DRAVOLIN_REGISTRY_ROOT", m_root.string().c_str());
        // A root given through its own variable is used as it stands, with nothing appended.
        EXPECT_EQ(Registry::GetRoot(), m_root.string().c_str());
        RegKey key;
        ASSERT_EQ(key.Create(Hive::CurrentUser, "FromEnvironment"), RegSuccess);
        // Shows that a save really goes to this folder, not just that GetRoot names it.
        EXPECT_TRUE(fs::exists(m_root / "HKCU.hive"));

        fs::path other = m_root / "other";
        Registry::SetRoot(other.string().c_str()); // SetRoot wins over the environment
        EXPECT_EQ(Registry::GetRoot(), other.string().c_str());
        // The key was created a moment ago under the old root. Not finding it proves that the hive
        // held in memory is not carried over to the new one.
        EXPECT_EQ(key.Open(Hive::CurrentUser, "FromEnvironment"), RegNotFound);
    }
}

} // namespace
