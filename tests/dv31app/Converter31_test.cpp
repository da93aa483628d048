// Tests of the conversion of older user dictionaries.
#include "Converter31.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Edition31;

namespace {

class StopAfter : public CConvertProgress {
public:
    explicit StopAfter(int steps) : m_steps(steps) {}
    void SetRange(int upper) override { range = upper; }
    void SetPosition(int position) override { this->position = position; }
    bool IsCancelled() override { return --m_steps <= 0; }
    int range = -1;
    int position = -1;

private:
    int m_steps;
};

class Converter31Test : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("conv31_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    CString PathOf(const std::string& name) { return CString((m_dir / name).string()); }
    CString Write(const std::string& name, const std::string& text) {
        std::ofstream(PathOf(name).GetString(), std::ios::binary) << text;
        return PathOf(name);
    }
    std::string Read(const CString& path) {
        std::ifstream in(path.GetString(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    std::filesystem::path m_dir;
};

const std::string kOlder = "//WRA2UserDictionary ver.1.0\n//EngPol\n//old one\ncat _ kot ; kotek\ndog[PART=Noun] _ pies\n";

}  // namespace

TEST(Converter31, HeaderTypesAndParts) {
    EXPECT_EQ(MakeConvertedHeader(false).Left(37), "//DV3UserDictionary ver.2.0\r\n//PolEng");
    EXPECT_EQ(MakeConvertedHeader(true).Right(4), "\r\n\r\n");
    EXPECT_EQ(MakeSourceFileTypes(4).size(), 2u);
    EXPECT_EQ(MakeSourceFileTypes(4)[0].Left(5), ".wra/");
    EXPECT_EQ(MakeSourceFileTypes(2).size(), 1u);
    EXPECT_EQ(MakeTargetFileTypes().size(), 1u);
    EXPECT_EQ(ConvertedPartOfSpeech(35), 3);
    EXPECT_EQ(ConvertedPartOfSpeech(54), -1);
}

TEST_F(Converter31Test, CopiesEveryEntry) {
    StopAfter progress(100);
    ASSERT_TRUE(ConvertOlderUserDictionary(Write("old.wra", kOlder), PathOf("new.dvu"), &progress));
    EXPECT_EQ(Read(PathOf("new.dvu")),
              "//DV3UserDictionary ver.2.0\n//EngPol\n//old one\ncat _ kot ; kotek\ndog[PART=Noun] _ pies\n");
    EXPECT_EQ(progress.range, 3);
    EXPECT_EQ(progress.position, 3);
}

TEST_F(Converter31Test, WritesNothing) {
    struct Row {
        const char* name;
        std::string source;
        int stopAfter;
    };
    const Row rows[] = {
        {"cancelled", kOlder, 1},
        {"current header is not an older dictionary", "//DV3UserDictionary ver.2.0\n//EngPol\n//x\na _ b\n", 100},
        {"source missing", "", 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CString source = row.source.empty() ? PathOf("absent.wra") : Write("old.wra", row.source);
        StopAfter progress(row.stopAfter);
        EXPECT_FALSE(ConvertOlderUserDictionary(source, PathOf("new.dvu"), &progress));
        EXPECT_FALSE(std::filesystem::exists(m_dir / "new.dvu"));
    }
}
