// Tests of CDataFileHeader: the exact 256-byte layout, matching and short files.
#include "DataFileHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The unique_ptr skips its deleter for a null pointer, so fclose is not reached when tmpfile
// fails.
struct FileDeleter {
    void operator()(FILE* f) const { std::fclose(f); }
};
using TempFile = std::unique_ptr<FILE, FileDeleter>;

TempFile MakeTemp() {
    TempFile f(std::tmpfile());
    // The ASSERT macros cannot be used in a function that returns a value, so a failure is only
    // recorded here and the null file is still returned.
    EXPECT_NE(f, nullptr);
    return f;
}

std::vector<unsigned char> Contents(FILE* f) {
    // This is also the positioning call that an update stream needs between a write and the read
    // that follows it.
    std::rewind(f);
    std::vector<unsigned char> bytes;
    // An int keeps EOF apart from a data byte of 0xFF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
}

CDataFileHeader BilingualHeader(const char* version = "2.0", const char* language = "EngPol") {
    CDataFileHeader h;
    h.Set(kDataFileMaker, "Bilingual Dictionary", version, language);
    return h;
}

}  // namespace

TEST(DataFileHeader, WritesTheExactLayout) {
    TempFile f = MakeTemp();
    ASSERT_TRUE(BilingualHeader().Write(f.get()));
    std::vector<unsigned char> bytes = Contents(f.get());
    ASSERT_EQ(bytes.size(), 256u);
    // The length adds up as 8 (maker) + 3 spaces + 20 (title) + 6 ("  ver ") + 3 (version) + 7 ("
    // lang ") + 6 (language) = 53, which gives the offsets checked below.
    const std::string expected = "Korvalen   Bilingual Dictionary  ver 2.0  lang EngPol";
    ASSERT_EQ(expected.size(), 53u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 53), expected);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 11), "   ");
    EXPECT_EQ(std::string(bytes.begin() + 31, bytes.begin() + 37), "  ver ");
    EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 47), "  lang ");
    for (size_t i = 53; i < 256; ++i)
        ASSERT_EQ(bytes[i], 0) << "offset " << i;
}

TEST(DataFileHeader, ReadsBackOnlyTheSameHeader) {
    struct Row { const char* name; const char* version; const char* language; bool accepted; };
    // In the last row the expected text is a prefix of the stored one ("Eng" of "EngPol"), so a
    // comparison that stopped at the end of the expected text would wrongly accept it.
    const Row rows[] = {
        {"same four strings", "2.0", "EngPol", true},
        {"other version", "1.0", "EngPol", false},
        {"longer version", "2.01", "EngPol", false},
        {"other language", "2.0", "PolEng", false},
        {"shorter language", "2.0", "Eng", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFile f = MakeTemp();
        ASSERT_TRUE(BilingualHeader().Write(f.get()));
        std::fputs("body", f.get());
        std::rewind(f.get());
        EXPECT_EQ(BilingualHeader(row.version, row.language).Read(f.get()), row.accepted);
        // The position must be 256 in the refused rows too: Read consumes the whole block whatever
        // the comparison gives.
        EXPECT_EQ(std::ftell(f.get()), 256);  // the body starts right after
    }
}

TEST(DataFileHeader, ATextOf255CharactersIsWrittenInFull) {
    CDataFileHeader h;
    // The prefix has 26 characters, so the language gets 229 and the text 255, which leaves just
    // one byte of the 256 for the closing zero.
    std::string prefix = "Korvalen   T  ver 1  lang ";
    std::string language(255 - prefix.size(), 'L');
    h.Set(kDataFileMaker, "T", "1", language.c_str());
    ASSERT_EQ(h.GetText().GetLength(), 255);
    TempFile f = MakeTemp();
    ASSERT_TRUE(h.Write(f.get()));
    std::vector<unsigned char> bytes = Contents(f.get());
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 255), prefix + language);
    EXPECT_EQ(bytes[255], 0);
    std::rewind(f.get());
    EXPECT_TRUE(h.Read(f.get()));
}

TEST(DataFileHeader, ALongerTextIsCutAndStillReadsBack) {
    CDataFileHeader h;
    std::string language(400, 'x');
    h.Set(kDataFileMaker, "Phrases Database", "2.0", language.c_str());
    TempFile f = MakeTemp();
    ASSERT_TRUE(h.Write(f.get()));
    std::vector<unsigned char> bytes = Contents(f.get());
    ASSERT_EQ(bytes.size(), 256u);
    // The cut must leave room for the closing zero, even with 400 characters of language.
    EXPECT_EQ(bytes[255], 0);
    std::rewind(f.get());
    EXPECT_TRUE(h.Read(f.get()));
}

TEST(DataFileHeader, BytesAfterTheFirstZeroAreNotExamined) {
    TempFile f = MakeTemp();
    std::string text = BilingualHeader().GetText().str();
    std::vector<char> block(256, 0);
    std::memcpy(block.data(), text.data(), text.size());
    // The text ends at offset 53, so this byte lies well behind the first zero.
    block[200] = 'Z';
    std::fwrite(block.data(), 1, block.size(), f.get());
    std::rewind(f.get());
    EXPECT_TRUE(BilingualHeader().Read(f.get()));
}

TEST(DataFileHeader, ShortFileOrNullStreamFails) {
    TempFile f = MakeTemp();
    std::string text = BilingualHeader().GetText().str();
    std::fwrite(text.data(), 1, text.size(), f.get());
    // The text is complete and followed by zeros, so the missing length is the only reason for
    // Read to fail.
    std::fwrite(std::string(100, '\0').data(), 1, 100, f.get());  // 153 bytes in all
    std::rewind(f.get());
    EXPECT_FALSE(BilingualHeader().Read(f.get()));
    EXPECT_FALSE(BilingualHeader().Read(nullptr));
    EXPECT_FALSE(BilingualHeader().Write(nullptr));
}
