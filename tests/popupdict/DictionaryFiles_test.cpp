// Bit blocks, translation links, phrase lists, lexicon lists, display forms and the
// dictionary set of a language pair.
#include "DictionaryFiles.h"

#include "DictFileBuilder.h"

#include <gtest/gtest.h>

using namespace dictfixture;

namespace {

TEST(BitBlockTest, ReadsFieldsLeastSignificantBitFirstAcrossWords)
{
    // The four values take 2+4+8+30 = 44 bits. The last one starts at bit 14, so 18 of its bits
    // lie in the first 32-bit word and 12 in the second.
    BitWriter w;
    w.Put(3, 2);
    w.Put(15, 4);
    w.Put(200, 8);
    w.Put(0x2ABCDE, 30); // crosses into the second word
    Bytes b;
    w.Write(b);
    std::vector<uint32_t> words;
    // Starting at 4 leaves out the 32-bit word that Write puts ahead of the bits. The block gets
    // its length from w.Bits() instead.
    for (size_t i = 4; i + 4 <= b.size(); i += 4)
        words.push_back(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (static_cast<uint32_t>(b[i + 3]) << 24));
    CBitBlock block(words, w.Bits());
    // A read of zero bits gives 0 and must not move the position, or the next read would miss the
    // 3.
    EXPECT_EQ(block.ReadBits(0), 0u);
    EXPECT_EQ(block.ReadBits(2), 3u);
    EXPECT_EQ(block.ReadBits(4), 15u);
    EXPECT_EQ(block.ReadBits(8), 200u);
    EXPECT_EQ(block.ReadBits(30), 0x2ABCDEu);
    EXPECT_FALSE(block.IsOverrun());
    // All 44 bits are used up here. The second word still has 20 bits of room, so it is the bit
    // count, not the number of words, that ends the data. A read past it gives 0 and sets the
    // overrun flag.
    EXPECT_EQ(block.ReadBits(5), 0u);
    EXPECT_TRUE(block.IsOverrun());
    block.Rewind();
    EXPECT_EQ(block.ReadBits(2), 3u);
}

class DictFilesTest : public ::testing::Test
{
protected:
    TempDir m_dir;
};

TEST_F(DictFilesTest, TranslationLinksOfASourceId)
{
    // Source ids are stored with this bit set. In the results a word target carries 0x200000 and a
    // phrase target 0x300000, so {F | 2, true, 4} comes back as 0x300004.
    const uint32_t F = 0x200000;
    // Records are in ascending source order because each id is stored as its distance from the one
    // before. 3000000 already contains the flag bit, so the last distance is 3000000 - 2097363 =
    // 902637, which needs 20 bits and so takes the 30-bit width.
    std::vector<Link> links = {
        {F | 2, false, 7}, {F | 2, true, 4}, {F | 202, false, 9}, {F | 211, false, 10}, {F | 3000000, false, 1}};
    WriteFile(m_dir.File("links.str"), BuildLinks(links, 3));
    CTranslationFile file;
    ASSERT_EQ(file.Read(m_dir.File("links.str")), 0);
    std::vector<uint32_t> out;
    struct Row
    {
        const char* name;
        uint32_t id;
        std::vector<uint32_t> links;
    } rows[] = {
        {"two records of one id, in file order", F | 2, {0x200007, 0x300004}},
        {"delta of 200 through 2+4+8 bits", F | 202, {0x200009}},
        {"delta of 9 through 2+4 bits", F | 211, {0x20000A}},
        {"delta through 30 bits", F | 3000000, {0x200001}},
        {"id without the flag", 2, {}},
        {"id between records", F | 5, {}},
        {"id past the last record", F | 4000000, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same vector serves all rows, so the rows without links also check that FindLinks
        // empties what the row before left in it.
        EXPECT_EQ(file.FindLinks(row.id, out), static_cast<int>(row.links.size()));
        EXPECT_EQ(out, row.links);
    }
}

TEST_F(DictFilesTest, LinksAcrossBlocksAndAnEmptyLastBlock)
{
    // Two records for each id make 1024, which fills two blocks of 512 exactly. Records 510 and
    // 511 belong to id 255, and 512 and 513 to id 256, so no id is split between blocks here.
    const uint32_t F = 0x200000;
    std::vector<Link> links;
    for (uint32_t i = 0; i < 1024; ++i)
        links.push_back({F | (i / 2), false, i});
    WriteFile(m_dir.File("links.str"), BuildLinks(links));
    CTranslationFile file;
    ASSERT_EQ(file.Read(m_dir.File("links.str")), 0);
    std::vector<uint32_t> out;
    EXPECT_EQ(file.FindLinks(F | 255, out), 2); // the last records of block 0
    EXPECT_EQ(out, (std::vector<uint32_t>{F | 510, F | 511}));
    EXPECT_EQ(file.FindLinks(F | 256, out), 2); // the first of block 1
    EXPECT_EQ(file.FindLinks(F | 511, out), 2);
    // 511 is the last id, so this search runs past all records and must cope with a last block
    // that holds none.
    EXPECT_EQ(file.FindLinks(F | 512, out), 0);
}

TEST_F(DictFilesTest, DamagedOrMissingFilesAreRefused)
{
    // Read returns 1 for a file that is not there and 2 for one whose contents do not add up.
    // After a refusal the object can still be asked and answers as if empty.
    CTranslationFile links;
    EXPECT_EQ(links.Read(m_dir.File("none.str")), 1);
    Bytes bad;
    U32(bad, 0);
    U32(bad, 0x7FFFFFFF); // more records than the file could hold
    WriteFile(m_dir.File("bad.str"), bad);
    EXPECT_EQ(links.Read(m_dir.File("bad.str")), 2);
    std::vector<uint32_t> out;
    EXPECT_EQ(links.FindLinks(0x200001, out), 0);

    CPhraseList phrases;
    EXPECT_EQ(phrases.Read(m_dir.File("none.str")), 1);
    Bytes badPhrases;
    U32(badPhrases, 600);
    U32(badPhrases, 0);
    U32(badPhrases, 512);
    U32(badPhrases, 0xFFFFFF); // bit count past the end
    WriteFile(m_dir.File("badp.str"), badPhrases);
    EXPECT_EQ(phrases.Read(m_dir.File("badp.str")), 2);
    EXPECT_EQ(phrases.GetPhrase(0, nullptr), "");
}

// A word list with "cat" (forms cat/cats) for the word parts of phrases.
std::string WriteCatList(const TempDir& dir)
{
    // Each form is a tag and an index into affixes, so {1, 1} is tag 1 with "s". setGroups[2]
    // lists sets of two forms, and the class names set 0, which gives cat and cats.
    WordListLayout s;
    s.affixes = {"", "s"};
    s.forms = {{0, 0}, {1, 1}};
    s.setGroups[2] = {0, 1};
    s.classes = {{0, 0}};
    s.words = {{"cat", 0}};
    const std::string path = dir.File("cat.str");
    WriteFile(path, BuildWordList(s));
    return path;
}

TEST_F(DictFilesTest, PhrasesFromLiteralsAndWordForms)
{
    CWordList words;
    ASSERT_EQ(words.Open(WriteCatList(m_dir)), 0);
    // 513 phrases put number 512 alone in the second block. The entries not filled in below are
    // empty phrases, which read back as empty text.
    std::vector<std::vector<Part>> phrases(513);
    // A part is either literal text or a word id with a form. Word 0 in form 1 is "cats", and the
    // parts are joined with one space. An id the word list lacks shows as "!!!" rather than
    // dropping the phrase.
    phrases[0] = {{false, 0, 0, "big"}, {true, 0, 1, ""}};
    phrases[1] = {{false, 0, 0, "a"}, {true, 77, 0, ""}};
    phrases[512] = {{true, 0, 0, ""}, {false, 0, 0, "box"}};
    WriteFile(m_dir.File("ph.str"), BuildPhrases(phrases));
    CPhraseList list;
    ASSERT_EQ(list.Read(m_dir.File("ph.str")), 0);
    struct Row
    {
        const char* name;
        uint32_t number;
        std::string text;
    } rows[] = {
        {"literal and word form", 0, "big cats"},
        {"unknown word id", 1, "a !!!"},
        {"second block", 512, "cat box"},
        {"empty phrase", 5, ""},
        {"number past the end", 600, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list.GetPhrase(row.number, &words), row.text);
    }
}

TEST_F(DictFilesTest, PhraseListWithAFullLastBlock)
{
    // 512 phrases fill one block exactly, so number 512 is the first past the end. No word list is
    // needed because the only part is a literal.
    std::vector<std::vector<Part>> phrases(512);
    phrases[511] = {{false, 0, 0, "last"}};
    WriteFile(m_dir.File("ph.str"), BuildPhrases(phrases));
    CPhraseList list;
    ASSERT_EQ(list.Read(m_dir.File("ph.str")), 0);
    EXPECT_EQ(list.GetPhrase(511, nullptr), "last");
    EXPECT_EQ(list.GetPhrase(512, nullptr), "");
}

TEST_F(DictFilesTest, LexiconListSkipsRepeatsWithinTwentyValues)
{
    // 23 raw values go in. The second 5 is two positions after the first and is dropped, while the
    // last 6 is far enough from the first to stay, which leaves 22.
    std::vector<uint32_t> raw = {5, 6, 5};
    for (uint32_t i = 0; i < 19; ++i)
        raw.push_back(100 + i);
    raw.push_back(6); // 21 positions after the first 6
    std::vector<uint32_t> ids;
    ParseLexiconList(BuildLexiconList(raw), ids);
    ASSERT_EQ(ids.size(), 22u);
    EXPECT_EQ(ids[0], 5u);
    EXPECT_EQ(ids[1], 6u);
    EXPECT_EQ(ids[2], 100u);
    EXPECT_EQ(ids.back(), 6u);

    // 65536 values are one more than a 16-bit count can express. They are all different, so none
    // may be dropped, and the 22 ids from before must be gone from the output.
    std::vector<uint32_t> big(0x10000, 0);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint32_t>(i);
    ParseLexiconList(BuildLexiconList(big), ids);
    EXPECT_EQ(ids.size(), big.size());

    // Taken as a 16-bit count, the first two bytes announce 16 values, but only four bytes follow.
    // The parser throws instead of returning a short list.
    Bytes bad = {0x10, 0x00, 1, 0, 0, 0};
    EXPECT_THROW(ParseLexiconList(bad, ids), CDictFileError);
}

TEST_F(DictFilesTest, DisplayFormFallsBackByLanguageAndKind)
{
    WordListLayout s;
    s.affixes = {"", "a", "ać", "y"};
    // Forms: tag 8 "+y", tag 1 "+a", tag 3 "+ać".
    s.forms = {{8, 3}, {1, 1}, {3, 2}, {0, 0}};
    // Sets are numbered through the groups by size: the single form {3} is set 0, then the pairs
    // {0, 1} and {1, 2} are sets 1 and 2.
    s.setGroups[1] = {3};
    s.setGroups[2] = {0, 1, 1, 2};
    // class 0: set 1 (tags 8, 1), kind 0; class 1: set 2 (tags 1, 3), kind 1; class 2: set 0, kind 0.
    s.classes = {{1, 0}, {2, 1}, {1, 5}};
    // "raz" uses class {1, 5}, that is set 1 with kind 5. Neither the noun nor the verb rule
    // applies, so it takes the first form of the set, "+y".
    s.words = {{"dom", 0}, {"pis", 1}, {"raz", 2}};
    WriteFile(m_dir.File("w.str"), BuildWordList(s));
    CWordList words;
    ASSERT_EQ(words.Open(m_dir.File("w.str")), 0);
    struct Row
    {
        const char* name;
        const char* language;
        uint32_t id;
        std::string form;
    } rows[] = {
        {"Polish noun takes tag 8", "polish", 0, "domy"},
        {"Polish verb takes tag 1", "polish", 1, "pisa"},
        {"other kind takes the first form", "polish", 2, "razy"},
        {"English noun takes tag 1", "english", 0, "doma"},
        {"no headword", "polish", 9, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The language name alone changes the choice: the same "dom" gives "domy" as Polish and
        // "doma" as English.
        words.SetLanguageName(row.language);
        EXPECT_EQ(GetDisplayForm(words, row.id), row.form);
    }
}

TEST_F(DictFilesTest, DictionarySetLoadsAndSwapsThePair)
{
    const std::string root = m_dir.Path() + "/";
    CDictionarySet set;
    set.SetProgramFolder(root);
    EXPECT_EQ(set.WordListPath(2), root + "Data/Eng/Eng.str");
    EXPECT_EQ(set.TranslationFilePath(2, 1), root + "Data/EngPol/EngPol.str");
    EXPECT_EQ(set.PhraseListPath(1), root + "Data/Pol/PolPhrases.str");
    EXPECT_EQ(set.LexiconListPath(1), root + "Data/Pol/Pol.lex");

    // The smallest usable list, with one word that has one form, is enough to make Load create the
    // English side.
    const Bytes list = BuildWordList([] {
        WordListLayout s;
        s.affixes = {""};
        s.forms = {{0, 0}};
        s.setGroups[1] = {0};
        s.classes = {{0, 0}};
        s.words = {{"x", 0}};
        return s;
    }());
    WriteFile(set.WordListPath(2), list);
    WriteFile(set.TranslationFilePath(2, 1), BuildLinks({{0x200000, false, 0}}));
    set.Load(2, 1);
    ASSERT_NE(set.GetWordList(true), nullptr);
    EXPECT_EQ(set.GetWordList(true)->GetLanguageName(), "english");
    EXPECT_EQ(set.GetWordList(false), nullptr); // no Polish list: stays null
    EXPECT_NE(set.GetTranslationFile(true), nullptr);
    EXPECT_EQ(set.GetTranslationFile(false), nullptr);
    // The swap must exchange the lists already loaded, not read them again, so the same pointer
    // has to turn up on the other side.
    CWordList* english = set.GetWordList(true);
    set.SwapDirection();
    EXPECT_EQ(set.GetLanguageA(), 1);
    EXPECT_EQ(set.GetWordList(false), english);
    // A pair of one language with itself and an unknown language number both give null.
    EXPECT_EQ(set.CreateTranslationFile(1, 1), nullptr);
    EXPECT_EQ(set.CreateWordList(5), nullptr);
}

} // namespace
