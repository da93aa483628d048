// Tests of scrambled text files and of the length-prefixed scrambled strings.
#include "ScrambledText.h"

#include "StrException.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// The process id in the name keeps test programs that run at the same time from overwriting each
// other's files. Within one process the name argument has to differ where two files exist
// together.
std::string TempPath(const std::string& name) {
    return testing::TempDir() + "scrambled_" + std::to_string(::getpid()) + "_" + name;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
    // file is complete when the function returns. Binary mode keeps zero bytes and line feeds as
    // they are.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened gives an empty string here, so a comparison with the expected
    // content also catches a file that was not written.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A file object with its key set and nothing open.
struct Keyed : CScrambledTextFile {
    // Sets the key without opening a file, which is all that Encode, Decode and the whole-file
    // operations need. Only the line reader is started through Open, which takes a key itself.
    explicit Keyed(int key) { SetKey(key); }
};

// Key 0 leaves the bytes rotated but not otherwise changed, and 0xFF inverts each bit; the other
// two lie between these extremes.
const int kKeys[] = {0x00, kScrambledTextFileKey, 0x5A, 0xFF};

std::string AllNonZeroBytes() {
    // Zero is left out because Encode takes a C string and would stop there. The counter is an
    // int, as a byte could not reach the limit of 256.
    std::string s;
    for (int b = 1; b < 256; ++b)
        s += static_cast<char>(b);
    return s;
}

// What decoding gives back for an encoded text: each line feed as "\r\n".
std::string WithCrLf(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

struct FileDeleter {
    // A file from tmpfile is removed by the system when it is closed, so this is the whole
    // cleanup, and it also runs when an ASSERT leaves the test early.
    void operator()(FILE* f) const { std::fclose(f); }
};
using TempFile = std::unique_ptr<FILE, FileDeleter>;

}  // namespace

// ---- byte transformation --------------------------------------------------

TEST(ScrambledTextFile, EncodeThenDecodeGivesTheTextBack) {
    const std::string text = AllNonZeroBytes();
    for (int key : kKeys) {
        SCOPED_TRACE(key);
        Keyed f(key);
        CString encoded = f.Encode(text.c_str());
        ASSERT_EQ(encoded.GetLength(), static_cast<int>(text.size()));
        // The length is passed along because scrambled text may contain zero bytes. With key 0x5A
        // the letter 'i', 0x69, rotates right by two to 0x5A, and the XOR turns that into 0.
        // Taking the length from a terminator would cut the text there.
        EXPECT_EQ(f.Decode(encoded.GetString(), encoded.GetLength()).str(), WithCrLf(text));
    }
}

TEST(ScrambledTextFile, LineFeedAndDelimiter) {
    for (int key : kKeys) {
        SCOPED_TRACE(key);
        Keyed f(key);
        // A line feed, 0x0A, rotated right by two is 0x82, so the delimiter is 0x82 XOR the key. A
        // reader can therefore look for line ends in the scrambled bytes without decoding them
        // first.
        EXPECT_EQ(f.GetDelimiter(), static_cast<BYTE>(key ^ 0x82));
        CString lf = f.Encode("\n");
        ASSERT_EQ(lf.GetLength(), 1);
        EXPECT_EQ(static_cast<BYTE>(lf[0]), f.GetDelimiter());
        char delimiter = static_cast<char>(f.GetDelimiter());
        EXPECT_EQ(f.Decode(&delimiter, 1).str(), "\r\n");
    }
}

TEST(ScrambledTextFile, BytesAreRotatedThenXored) {
    Keyed f(0x0F);
    // 'A' 0x41 rotated right by two is 0x50; XOR 0x0F gives 0x5F.
    EXPECT_EQ(f.Encode("A").str(), "\x5F");
    EXPECT_EQ(f.Encode("AB\0C").GetLength(), 2);  // stops at the zero byte
    // Decoding runs the two steps backwards: 0x5F XOR 0x0F is 0x50, and rotating that left by two
    // gives 0x41 again.
    EXPECT_EQ(f.Decode("\x5F", 1).str(), "A");
}

TEST(ScrambledTextFile, WithTheFileKeyOnlyAControlByteScramblesToZero) {
    Keyed f(kScrambledTextFileKey);
    const std::string text = AllNonZeroBytes();
    CString encoded = f.Encode(text.c_str());
    for (int i = 0; i < encoded.GetLength(); ++i) {
        // This matters because ReadAll ends a record at a zero byte. With this key a scrambled
        // zero comes from the byte 0x01 alone, so ordinary text is not split by accident; under
        // other keys a printable letter may do so.
        if (encoded[i] == '\0') {
            EXPECT_EQ(text[static_cast<size_t>(i)], '\x01');
        }
    }
}

// ---- reading a file line by line ------------------------------------------

TEST(ScrambledTextFile, ReadLineUntilTheEnd) {
    std::string path = TempPath("lines.dat");
    Keyed enc(kScrambledTextFileKey);
    WriteBytes(path, enc.Encode("kot\tcat\npies\tdog\n").str());

    CScrambledTextFile f;
    ASSERT_TRUE(f.Open(path.c_str(), kScrambledTextFileKey));
    EXPECT_TRUE(f.IsNotAtEnd());
    // ReadLine drops the delimiter and adds no line end, unlike Decode and ReadAll, which give
    // "\r\n" for it.
    EXPECT_STREQ(f.ReadLine(), "kot\tcat");
    EXPECT_STREQ(f.ReadLine(), "pies\tdog");
    EXPECT_TRUE(f.IsNotAtEnd());  // the end has not been read yet
    // The end is noticed by the read that runs into it. After a final delimiter, a loop over
    // IsNotAtEnd thus gets one more line, which is empty.
    EXPECT_STREQ(f.ReadLine(), "");
    EXPECT_FALSE(f.IsNotAtEnd());
    std::remove(path.c_str());
}

TEST(ScrambledTextFile, LastLineWithoutDelimiter) {
    std::string path = TempPath("nolf.dat");
    Keyed enc(0x33);
    WriteBytes(path, enc.Encode("a\nbc").str());
    CScrambledTextFile f;
    ASSERT_TRUE(f.Open(path.c_str(), 0x33));
    EXPECT_STREQ(f.ReadLine(), "a");
    // Here the read of the last text meets the end of the file, so IsNotAtEnd turns false while
    // "bc" is still unprocessed. A loop has to use the line it has read before it tests for the
    // end.
    EXPECT_STREQ(f.ReadLine(), "bc");
    EXPECT_FALSE(f.IsNotAtEnd());
    std::remove(path.c_str());
}

TEST(ScrambledTextFile, OpenFailures) {
    CScrambledTextFile f;
    EXPECT_FALSE(f.Open("", 1));
    EXPECT_FALSE(f.Open(nullptr, 1));
    // With no file open, the object counts as being at its end and gives empty lines, so a reading
    // loop after a failed Open stops by itself.
    EXPECT_FALSE(f.IsNotAtEnd());
    EXPECT_STREQ(f.ReadLine(), "");
    EXPECT_FALSE(f.Open(TempPath("missing.dat").c_str(), 1));
    EXPECT_FALSE(f.IsNotAtEnd());
}

// ---- whole files ----------------------------------------------------------

TEST(ScrambledTextFile, ReadAllKeepsLineEndsAndStopsRecordsAtZero) {
    std::string path = TempPath("all.dat");
    Keyed f(kScrambledTextFileKey);
    // The zero byte is put between two separately encoded parts, since Encode would stop at it. It
    // is not scrambled, because the reader compares the stored bytes.
    std::string bytes = f.Encode("one\ntw").str() + std::string(1, '\0') + f.Encode("o\nthree").str();
    WriteBytes(path, bytes);
    std::unique_ptr<CStringArray> records(f.ReadAll(path.c_str()));
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->GetSize(), 4);
    // The line end stays in the record, so a caller can tell a record ended by a delimiter from
    // one ended by a zero byte or by the end of the file, as "tw" and "three" are. The array
    // belongs to the caller.
    EXPECT_STREQ(records->GetAt(0), "one\r\n");
    EXPECT_STREQ(records->GetAt(1), "tw");  // ended by the zero byte, which is dropped
    EXPECT_STREQ(records->GetAt(2), "o\r\n");
    EXPECT_STREQ(records->GetAt(3), "three");
    std::remove(path.c_str());
}

TEST(ScrambledTextFile, ReadAllOfAFileEndingWithADelimiter) {
    std::string path = TempPath("alllf.dat");
    Keyed f(7);
    WriteBytes(path, f.Encode("x\n").str());
    std::unique_ptr<CStringArray> records(f.ReadAll(path.c_str()));
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->GetSize(), 2);
    EXPECT_STREQ(records->GetAt(0), "x\r\n");
    // A file with one line gives two records: the reader starts another one after the delimiter
    // and finds nothing. A missing file gives null instead of an empty array.
    EXPECT_STREQ(records->GetAt(1), "");  // the read that met the end
    EXPECT_EQ(f.ReadAll(TempPath("missing.dat").c_str()), nullptr);
    std::remove(path.c_str());
}

TEST(ScrambledTextFile, EncodeFileAndDecodeFileRoundTrip) {
    std::string plain = TempPath("plain.txt"), scrambled = TempPath("plain.dat"), decoded = TempPath("decoded.txt"),
                again = TempPath("again.dat");
    // The text contains an empty line and a last line without a line end, the two places where
    // line ends are easily lost or added.
    WriteBytes(plain, "kot\tcat\n\npies\tdog\nlast");
    Keyed f(kScrambledTextFileKey);
    ASSERT_TRUE(f.EncodeFile(plain.c_str(), scrambled.c_str()));
    EXPECT_EQ(ReadBytes(scrambled), f.Encode("kot\tcat\n\npies\tdog\nlast").str());
    ASSERT_TRUE(f.DecodeFile(scrambled.c_str(), decoded.c_str()));
    EXPECT_EQ(ReadBytes(decoded), "kot\tcat\r\n\r\npies\tdog\r\nlast");
    // A decoded file (CR LF line ends) encodes back to the same bytes.
    ASSERT_TRUE(f.EncodeFile(decoded.c_str(), again.c_str()));
    // The carriage returns that decoding added must be dropped again on encoding; if they were
    // kept, the file would grow by a byte per line on each round trip.
    EXPECT_EQ(ReadBytes(again), ReadBytes(scrambled));
    for (const std::string& p : {plain, scrambled, decoded, again})
        std::remove(p.c_str());
}

TEST(ScrambledTextFile, FileOperationsFailOnFilesThatCannotBeOpened) {
    std::string plain = TempPath("p2.txt"), out = TempPath("o2.dat");
    WriteBytes(plain, "a\n");
    Keyed f(1);
    std::string missing = TempPath("missing.txt");
    std::string unwritable = testing::TempDir() + "no_such_dir_" + std::to_string(::getpid()) + "/x.dat";
    // Both directions are tried first with a missing input and then with an output in a directory
    // that does not exist. The input of the second DecodeFile call is plain text, which is enough,
    // as the file just has to open.
    EXPECT_FALSE(f.EncodeFile(missing.c_str(), out.c_str()));
    EXPECT_FALSE(f.EncodeFile(plain.c_str(), unwritable.c_str()));
    EXPECT_FALSE(f.DecodeFile(missing.c_str(), out.c_str()));
    EXPECT_FALSE(f.DecodeFile(plain.c_str(), unwritable.c_str()));
    std::remove(plain.c_str());
    // If none of the failed calls created this file, the removal fails, and its result is ignored.
    std::remove(out.c_str());
}

TEST(ScrambledTextFile, ARecordLongerThanTheLimitIsSplitWithoutLosingBytes) {
    std::string path = TempPath("long.dat"), decoded = TempPath("long.txt");
    Keyed f(kScrambledTextFileKey);
    std::string text(CScrambledTextFile::kMaxRecordLength + 10, 'w');
    // The first line is ten bytes longer than a record may be. ReadAll gives a full record without
    // a line end, then the ten remaining bytes with "\r\n", then "end".
    WriteBytes(path, f.Encode((text + "\nend").c_str()).str());
    std::unique_ptr<CStringArray> records(f.ReadAll(path.c_str()));
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->GetSize(), 3);
    EXPECT_EQ(records->GetAt(0).GetLength(), static_cast<int>(CScrambledTextFile::kMaxRecordLength));
    EXPECT_STREQ(records->GetAt(1), (std::string(10, 'w') + "\r\n").c_str());
    EXPECT_STREQ(records->GetAt(2), "end");
    ASSERT_TRUE(f.DecodeFile(path.c_str(), decoded.c_str()));
    // The split must not show in the decoded file: the pieces are written one after the other,
    // with a line end just where the delimiter stood.
    EXPECT_EQ(ReadBytes(decoded), text + "\r\nend");
    std::remove(path.c_str());
    std::remove(decoded.c_str());
}

// ---- scrambled strings ----------------------------------------------------

TEST(ScrambledStrings, BytesAddTheRepeatingKey) {
    // Seven bytes are one more than the six of the key, so the last one uses the first key byte
    // again. The terminator of the array lies outside the count and stays zero, which lets the
    // text be compared as a C string afterwards.
    char bytes[] = "AAAAAAA";
    ScrambleBytes(bytes, 7);
    const char* key = kStringScrambleKey;
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(static_cast<BYTE>(bytes[i]), static_cast<BYTE>('A' + key[i % 6])) << i;
    UnscrambleBytes(bytes, 7);
    EXPECT_STREQ(bytes, "AAAAAAA");
}

// The comparison of scrambled bytes with a text answers what unscrambling
// them and comparing the C strings answers.
TEST(ScrambledStrings, ScrambledBytesCompareAsTheirText) {
    struct Row {
        const char* name;
        std::string stored;  // before scrambling
        const char* text;
        bool equal;
    };
    const Row rows[] = {
        {"same word past the key length", "zdzieblo", "zdzieblo", true},
        {"differs in the first byte", "kot", "pot", false},
        {"differs past the key length", "zdzieblo", "zdzieblx", false},
        {"text longer", "kot", "koty", false},
        {"text shorter", "koty", "kot", false},
        {"empty against empty", "", "", true},
        {"a zero ends the stored text", std::string("kot\0ek", 6), "kot", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The bytes are scrambled with their stored size and not up to a terminator, so the row
        // with a zero inside has all six bytes scrambled. The comparison then has to stop where a
        // byte unscrambles to zero, and "kot" is equal in spite of the two bytes behind it.
        std::string bytes = row.stored;
        ScrambleBytes(bytes.data(), bytes.size());
        std::string plain = bytes;
        UnscrambleBytes(plain.data(), plain.size());
        // First the row itself is checked against the plain way of comparing, then the direct
        // comparison against the same answer, so a wrong expectation in the table cannot hide a
        // difference.
        EXPECT_EQ(std::strcmp(plain.c_str(), row.text) == 0, row.equal);
        EXPECT_EQ(ScrambledTextEquals(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), row.text),
                  row.equal);
    }
}

TEST(ScrambledStrings, FileRoundTripWithBothWidths) {
    struct Row { const char* name; std::string text; int width; };
    // 255 is the largest length that one byte can hold. The long text has 1002 bytes and so needs
    // the two-byte field; its last bytes include 0xFF, where adding the key overflows a byte and
    // must wrap round.
    const Row rows[] = {
        {"empty, one-byte length", "", 1},
        {"short, one-byte length", "kot", 1},
        {"255 bytes, one-byte length", std::string(255, '\xEA'), 1},
        {"long, two-byte length", std::string(1000, 'z') + "\xff\x01", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFile f(std::tmpfile());
        ASSERT_TRUE(WriteScrambledString(row.text.c_str(), f.get(), row.width));
        // The bytes behind the string show whether the reader stops in time. For "kot" the
        // position is 1 + 3 + 4 = 8 after writing and must be 4 after reading, right before the
        // tail.
        std::fputs("tail", f.get());
        EXPECT_EQ(std::ftell(f.get()), static_cast<long>(row.width + row.text.size() + 4));
        std::rewind(f.get());
        CString text;
        ReadScrambledString(text, f.get(), row.width);
        EXPECT_EQ(text.str(), row.text);
        EXPECT_EQ(std::ftell(f.get()), static_cast<long>(row.width + row.text.size()));
    }
}

TEST(ScrambledStrings, EmptyTextIsItsLengthByteAlone) {
    std::vector<BYTE> bytes;
    AppendScrambledString("", bytes);
    // No terminator is stored and the length is not scrambled, so the empty text is a single zero
    // byte.
    EXPECT_EQ(bytes, std::vector<BYTE>{0});
}

TEST(ScrambledStrings, TooLongTextIsCutToWhatTheFieldCounts) {
    std::vector<BYTE> bytes;
    AppendScrambledString(std::string(300, 'a').c_str(), bytes);
    // One length byte and 255 letters make 256 bytes. Storing all 300 letters would need a length
    // that wraps to 44, and a reader would then take the remaining letters for the next field.
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(bytes[0], 255);
    const BYTE* cursor = bytes.data();
    CString text;
    ExtractScrambledString(text, cursor, bytes.data() + bytes.size());
    EXPECT_EQ(text.str(), std::string(255, 'a'));
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
}

TEST(ScrambledStrings, BufferRoundTripAndCursor) {
    std::vector<BYTE> bytes;
    AppendScrambledString("Ala", bytes);
    // The width is not stored with the string, so reader and writer must agree on it field by
    // field. "Ala" takes 1 + 3 bytes and "ma kota" 2 + 7, and the cursor has to end at 13, exactly
    // at the end of the buffer.
    AppendScrambledString("ma kota", bytes, 2);
    const BYTE* cursor = bytes.data();
    const BYTE* end = bytes.data() + bytes.size();
    CString a, b;
    ExtractScrambledString(a, cursor, end);
    ExtractScrambledString(b, cursor, end, 2);
    EXPECT_STREQ(a, "Ala");
    EXPECT_STREQ(b, "ma kota");
    EXPECT_EQ(cursor, end);
}

TEST(ScrambledStrings, DamagedOrTruncatedDataIsRejected) {
    std::vector<BYTE> bytes;
    AppendScrambledString("phrase", bytes);
    struct Row { const char* name; size_t keep; };
    // The whole field has 7 bytes. With 4 of them kept, the length still says 6 but three letters
    // are left; with none kept, even the length is missing.
    const Row rows[] = {{"text cut short", 4}, {"no length field", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTE* cursor = bytes.data();
        CString text;
        EXPECT_THROW(
            {
                try {
                    ExtractScrambledString(text, cursor, bytes.data() + row.keep);
                } catch (CStrException* e) {
                    // The exception is thrown as a pointer and has to be released with Delete.
                    // EXPECT_THROW would drop that pointer, so it is released here and an int is
                    // thrown in its place for the macro to see.
                    e->Delete();
                    throw 1;
                }
            },
            int);
        // A failed read leaves the cursor where it was and the text empty, so a caller does not go
        // on from a position in the middle of a damaged field.
        EXPECT_EQ(cursor, bytes.data());
        EXPECT_TRUE(text.IsEmpty());
    }
}

TEST(ScrambledStrings, TruncatedFileIsRejected) {
    struct Row { const char* name; std::string bytes; int width; };
    // The first two rows promise 16 and 65535 bytes with three present. The third holds one byte
    // of a two-byte length, and the last has no length at all. The literals are split before "abc"
    // because those letters would otherwise be read as part of the hex escape.
    const Row rows[] = {
        {"length beyond the file", std::string("\x10" "abc"), 1},
        {"two-byte length beyond the file", std::string("\xff\xff" "abc", 5), 2},
        {"length field cut off", std::string("\x05", 1), 2},
        {"empty file", std::string(), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFile f(std::tmpfile());
        std::fwrite(row.bytes.data(), 1, row.bytes.size(), f.get());
        std::rewind(f.get());
        CString text;
        bool thrown = false;
        try {
            ReadScrambledString(text, f.get(), row.width);
        } catch (CStrException* e) {
            thrown = true;
            EXPECT_FALSE(e->GetMessage().IsEmpty());
            e->Delete();
        }
        EXPECT_TRUE(thrown);
    }
}

TEST(ScrambledStrings, BufferFormChecksTheBufferSize) {
    TempFile f(std::tmpfile());
    ASSERT_TRUE(WriteScrambledString("abcdef", f.get(), 1));
    std::rewind(f.get());
    char small[6];
    bool thrown = false;
    try {
        // Six letters and the terminator need 7 bytes. The array is not initialised, so the check
        // for an empty string afterwards holds only if the reader ends the buffer before it
        // throws.
        ReadScrambledString(small, sizeof small, f.get(), 1);  // needs 7 bytes
    } catch (CStrException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_STREQ(small, "");
    // The failed call may already have read the length, so the file is set back before the second
    // try. The size of 7 is the smallest that fits.
    std::rewind(f.get());
    char fits[7];
    ReadScrambledString(fits, sizeof fits, f.get(), 1);
    EXPECT_STREQ(fits, "abcdef");
}
