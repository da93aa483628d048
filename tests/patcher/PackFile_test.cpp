// Pack layer: directory reading, name normalisation, entry reads and seeks,
// packed entries, registration and the file-system fall-back.
#include "PackFile.h"

#include "PatcherTestFiles.h"

#include <unistd.h>

namespace {

// The fixture's tests work on a host file on disk: MakeHost writes program bytes followed by a
// pack of three entries, and SetUp registers it with OpenPack so that PackFopen can find the
// entries by name. Registrations outlive a single test, so TearDown closes what is still open. The
// two plain tests need no such host: one feeds names to NormalizePackName, the other writes broken
// directories to a file and expects OpenPack to return 0 and register nothing.
class PackFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = m_dir / "prog.bin";
        MakeHost(m_host, {{"DATA\\X.DAT", ToBytes("0123456789ABCDEF"), false},
                          {"PATCH.SCR", ToBytes("script"), false},
                          {"Z.BIN", ToBytes(std::string(300, 'z')), true}});
        // Z.BIN counts with its 300 unpacked bytes although it is stored packed, so the return
        // value is the total of the unpacked sizes, 322.
        ASSERT_EQ(OpenPack(m_host.c_str()), 16 + 6 + 300);
    }
    void TearDown() override
    {
        // One ClosePack call takes off one registration, and a test may leave two or none. The
        // loop also ends when ClosePack fails, so it cannot run for ever.
        while (GetPackCount() > 0 && ClosePack(m_host.c_str()) == 0) {
        }
    }
    TempDir m_dir;
    std::string m_host;
};

TEST(PackNameTest, Normalisation)
{
    // In the first row "setup" cancels with "..", slashes become backslashes and letters go
    // upper-case. A ".." with nothing before it is dropped.
    struct Row {
        const char* name;
        const char* in;
        const char* out;
    } rows[] = {
        {"climb over a folder", "setup/../DATA/x.dat", "DATA\\X.DAT"},
        {"inner folder removed", "A\\B\\..\\C", "A\\C"},
        {"first folder removed", "B\\..\\C", "C"},
        {"leading climb dropped", "..\\patch.scr", "PATCH.SCR"},
        {"plain name upper-cased", "data/x.dat", "DATA\\X.DAT"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(NormalizePackName(r.in), r.out);
    }
}

TEST_F(PackFileTest, NamesOpenTheSameEntryAndShareItsPosition)
{
    PackHandle a = PackFopen("setup/../DATA/x.dat", "rb");
    ASSERT_TRUE(IsPackEntry(a));
    char buf[4];
    ASSERT_EQ(PackFread(buf, 1, 4, a), 4u);
    EXPECT_EQ(PackFtell(a), 4);
    // Both spellings normalise to DATA\X.DAT and give the same handle, so there is one position
    // for both.
    PackHandle b = PackFopen("DATA\\X.DAT", "rb");
    EXPECT_EQ(a, b);
    EXPECT_EQ(PackFtell(a), 0); // the second open reset the shared position
    EXPECT_TRUE(IsPackEntry(PackFopen("..\\patch.scr", "rb")));
    EXPECT_EQ(PackFclose(a), 0);
}

TEST_F(PackFileTest, SeeksAreClampedAndReadsStopAtTheEnd)
{
    PackHandle h = PackFopen("data\\x.dat", "rb");
    ASSERT_TRUE(IsPackEntry(h));
    // The last argument counts as in fseek: 2 from the end, 0 from the start, 1 from the current
    // position.
    PackFseek(h, 0, 2);
    EXPECT_EQ(PackFtell(h), 16);
    PackFseek(h, -5, 0);
    EXPECT_EQ(PackFtell(h), 0);
    PackFseek(h, 100, 1);
    EXPECT_EQ(PackFtell(h), 16);

    // Position 10 leaves 6 of the 16 bytes. Ten items of 4 are asked for; 6 bytes arrive but only
    // whole items count, 6 / 4 = 1.
    PackFseek(h, 16 - 6, 0);
    char buf[40] = {};
    EXPECT_EQ(PackFread(buf, 4, 10, h), 1u); // 6 bytes read
    EXPECT_EQ(std::string(buf, 6), "ABCDEF");
    EXPECT_EQ(PackFtell(h), 16);
    EXPECT_EQ(PackFread(buf, 1, 1, h), 0u);
}

TEST_F(PackFileTest, PackedEntryIsReadOnlyWhole)
{
    PackHandle h = PackFopen("z.bin", "rb");
    ASSERT_TRUE(IsPackEntry(h));
    std::string buf(300, '\0');
    // The refused read must leave the position at 0, or the whole read after it would fail too.
    EXPECT_EQ(PackFread(buf.data(), 1, 10, h), 0u) << "part of a packed entry";
    EXPECT_EQ(PackFread(buf.data(), 300, 1, h), 1u);
    EXPECT_EQ(buf, std::string(300, 'z'));
    EXPECT_EQ(PackFread(buf.data(), 300, 1, h), 0u) << "not from position 0";
    EXPECT_EQ(PackFopen("z.bin", "rt"), nullptr) << "text mode of a packed entry";
}

TEST_F(PackFileTest, TextModeOpenReadsTheEntry)
{
    PackHandle h = PackFopen("patch.scr", "rt");
    ASSERT_TRUE(IsPackEntry(h));
    char buf[6];
    EXPECT_EQ(PackFread(buf, 1, 6, h), 6u);
    EXPECT_EQ(std::string(buf, 6), "script");
}

TEST_F(PackFileTest, RegistrationAndClosing)
{
    EXPECT_EQ(ClosePack((m_dir / "other.bin").c_str()), -1);
    EXPECT_EQ(GetPackCount(), 1);
    EXPECT_EQ(ClosePack(m_host.c_str()), 0);
    EXPECT_EQ(GetPackCount(), 0);
    EXPECT_FALSE(IsPackEntry(PackFopen("DATA\\X.DAT", "rb")));
    // The same file registered twice counts twice, so each OpenPack needs its own ClosePack.
    EXPECT_GT(OpenPack(m_host.c_str()), 0);
    EXPECT_GT(OpenPack(m_host.c_str()), 0);
    EXPECT_EQ(GetPackCount(), 2);
    EXPECT_EQ(ClosePack(m_host.c_str()), 0);
    EXPECT_EQ(GetPackCount(), 1);
}

TEST_F(PackFileTest, FallsBackToTheFileSystem)
{
    WriteText(m_dir / "Plain.txt", "abc");
    PackHandle h = PackFopen((m_dir / "plain.txt").c_str(), "rb");
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(IsPackEntry(h));
    char buf[3];
    EXPECT_EQ(PackFread(buf, 1, 3, h), 3u);
    EXPECT_EQ(PackFclose(h), 0);

    // A file the fall-back creates gets the normalised, upper-case name.
    PackHandle w = PackFopen((m_dir / "new.log").c_str(), "wt");
    ASSERT_NE(w, nullptr);
    PackFclose(w);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "NEW.LOG"));
}

TEST(PackDirectoryTest, DamagedDirectoriesAreRefused)
{
    TempDir dir;
    // Low byte first on every machine: 1000 becomes E8 03 00 00.
    auto le = [](uint32_t v) {
        return Bytes{Bytes::value_type(v), Bytes::value_type(v >> 8), Bytes::value_type(v >> 16),
                     Bytes::value_type(v >> 24)};
    };
    auto cat = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // The last four bytes hold the directory's offset, and the directory starts with the entry
    // count. A name's length includes its terminator: 10 for PATCH.SCR.
    struct Row {
        const char* name;
        Bytes file;
    } rows[] = {
        {"too short", ToBytes("ab")},
        {"no pack at all", ToBytes("just a program file")},
        {"directory offset past the end", cat({ToBytes("xxxxxxxx"), le(1000)})},
        {"huge entry count", cat({le(0x7fffffff), le(0)})},
        {"entry data past the directory", cat({le(1), le(0), le(50), le(0), le(2), ToBytes("A"), Bytes{0}, le(0)})},
        {"name without terminator", cat({le(1), le(0), le(0), le(0), le(2), ToBytes("AB"), le(0)})},
        {"name longer than the file", cat({le(1), le(0), le(0), le(0), le(999), ToBytes("A"), Bytes{0}, le(0)})},
        {"packed entry claiming 0xFFFFFFF0 bytes",
         cat({ToBytes("0123456789"), le(1), le(0), le(0xFFFFFFF0), le(10), le(10), ToBytes("PATCH.SCR"), Bytes{0},
              le(10)})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = dir / "bad.bin";
        WriteBytes(path, r.file);
        EXPECT_EQ(OpenPack(path.c_str()), 0);
        EXPECT_EQ(GetPackCount(), 0);
    }
    EXPECT_EQ(OpenPack((dir / "missing.bin").c_str()), 0);
}

} // namespace
