// Tests of the conversion of older user dictionaries.
#include "Converter31.h"

#include "ConvertEntry.h"
#include "ScrambledText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Edition31;

namespace {

// Records the last range and position given, with -1 for never called, and cancels after a set
// number of queries.
class StopAfter : public CConvertProgress {
public:
    explicit StopAfter(int steps) : m_steps(steps) {}
    void SetRange(int upper) override { range = upper; }
    void SetPosition(int position) override { this->position = position; }
    // The count goes down before the test: with 1 the very first query cancels, with 100 the first
    // 99 go through and the hundredth cancels.
    bool IsCancelled() override { return --m_steps <= 0; }
    int range = -1;
    int position = -1;

private:
    int m_steps;
};

class Converter31Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs side by side out of each other's folder.
        m_dir = std::filesystem::temp_directory_path() /
                ("conv31_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    CString PathOf(const std::string& name) { return CString((m_dir / name).string()); }
    CString Write(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends and scrambled bytes as given. The temporary stream closes at
        // the end of the statement, so the file is complete before its path is returned.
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
    // -1 marks a code without a part of speech; FormatConvertedLine31 gives an empty line for the
    // same code 54.
    EXPECT_EQ(ConvertedPartOfSpeech(54), -1);
}

TEST_F(Converter31Test, CopiesEveryEntry) {
    StopAfter progress(100);
    ASSERT_TRUE(ConvertOlderUserDictionary(Write("old.wra", kOlder), PathOf("new.dvu"), &progress));
    // The result has plain newlines like its source, while MakeConvertedHeader writes carriage
    // returns too. An empty line separates the three header lines from the entries.
    EXPECT_EQ(Read(PathOf("new.dvu")),
              "//DV3UserDictionary ver.2.0\n//EngPol\n//old one\n\ncat _ kot ; kotek\ndog[PART=Noun] _ pies\n");
    EXPECT_EQ(progress.range, 3);
    // The position ends on the upper bound of the range, so a progress bar would stand full.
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
        // An empty source text means a file that is not there, so the path is handed over without
        // writing anything.
        const CString source = row.source.empty() ? PathOf("absent.wra") : Write("old.wra", row.source);
        StopAfter progress(row.stopAfter);
        EXPECT_FALSE(ConvertOlderUserDictionary(source, PathOf("new.dvu"), &progress));
        EXPECT_FALSE(std::filesystem::exists(m_dir / "new.dvu"));
    }
}

namespace {

// A scrambled source made of decoded records.
std::string Scramble(const std::vector<std::string>& records) {
    CScrambledTextFile scrambled;
    // The converter's own key, so that ParseScrambledRecords can decode the bytes. Each record
    // ends with the delimiter, the last one included.
    scrambled.SetKey(GetConvertRecordKey());
    std::string bytes;
    for (const std::string& record : records) {
        bytes += scrambled.Encode(record.c_str()).GetString();
        bytes += static_cast<char>(scrambled.GetDelimiter());
    }
    return bytes;
}

}  // namespace

TEST(Converter31, ReadsScrambledRecords) {
    // Codes are given in reading order, before the sort: the record "or" is read after "and" and
    // takes its 54, although in the sorted list it stands after "dog" with 18. Four records come
    // out, since the line without a separator stops the reading before "cat".
    const std::vector<CScrambledRecord31> records = ParseScrambledRecords(Scramble({
        "rzecz dog = pies",  // the scrambled "i" is the end-of-file byte of a text-mode reading
        "spoj: and = i",
        "zzzzz or = lub%",   // no known kind: the previous code, the "%" dropped
        "czas: run = biec",
        "no separator here",  // ends the reading
        "rzecz cat = kot",
    }));
    ASSERT_EQ(records.size(), 4u);
    // Sorted by source.
    EXPECT_EQ(records[0].source, "and");
    EXPECT_EQ(records[0].code, 54);
    EXPECT_EQ(records[1].source, "dog");
    EXPECT_EQ(records[1].translation, "pies");
    EXPECT_EQ(records[1].code, 18);
    EXPECT_EQ(records[2].source, "or");
    EXPECT_EQ(records[2].translation, "lub");
    EXPECT_EQ(records[2].code, 54);
    EXPECT_EQ(records[3].code, 12);
}

TEST(Converter31, FormatsConvertedLines) {
    // A small id look-up. An id depends on the word and on its side, so "dog" has one only as a
    // source and "pies" only as a translation; an empty string means no id.
    auto ids = [](const CString& word, bool source, int) {
        if (source && word == "dog") return CString("17");
        if (!source && word == "pies") return CString("23");
        return CString();
    };
    struct Row {
        const char* name;
        CScrambledRecord31 record;
        bool englishPolish;
        const char* line;
    } rows[] = {
        {"noun with ids", {"dog", "pies", 18}, true, "dog[PART=Noun ID=17] _ pies[ID=23]"},
        {"unknown words", {"cow", "krowa", 18}, true, "cow[PART=Noun] _ krowa"},
        {"Polish names", {"biec", "run", 12}, false, "biec[PART=Czas] _ run"},
        {"several words get no id", {"big dog", "pies", 18}, true, "big dog[PART=Noun] _ pies[ID=23]"},
        {"no part of speech", {"and", "i", 54}, true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatConvertedLine31(row.record, row.englishPolish, ids), row.line);
    }
}

TEST_F(Converter31Test, ConvertsAScrambledSource) {
    const CString source = Write("user.dct", Scramble({"rzecz dog = pies", "spoj: and = i"}));
    StopAfter progress(100);
    // Starts as true, so the check below shows that the call itself sets it to false.
    bool cancelled = true;
    // Sorting puts "and" before "dog", so its empty line comes first in the result. With the empty
    // id function the entry gets no ID.
    ASSERT_TRUE(ConvertScrambledDictionary(source, PathOf("new.dvu"), true, {}, &progress, &cancelled));
    EXPECT_FALSE(cancelled);
    // The record without a part of speech is an empty line.
    EXPECT_EQ(Read(PathOf("new.dvu")), std::string(MakeConvertedHeader(true).GetString()) +
                                           "\r\ndog[PART=Noun] _ pies\r\n");
    // The target folder does not exist, and the conversion must report this by returning false.
    EXPECT_FALSE(ConvertScrambledDictionary(source, PathOf("missing/new.dvu"), true, {}, &progress));
}
