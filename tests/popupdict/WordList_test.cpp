// Word-list reading: packet decoding, form generation, recognition of typed words, ids,
// aliases and damaged files.
#include "WordList.h"

#include "DictFileBuilder.h"

#include <gtest/gtest.h>

using namespace dictfixture;

namespace {

// Affixes in byte order; forms 0..4 use them; sets: 0 {f0}, 1 {f0,f1}, 2 {f0,f2},
// 3 {set 1 nested, f3, f4}.
WordListLayout BaseLayout()
{
    // A form is a pair of tag and affix index: {1, 4} is tag 1 with affix 4, "s". A class is a
    // pair of form set and info value: class 1 is set 2 with info 1. In a set's groups the high
    // bit marks a nested set, so 0x8001 stands for set 1.
    WordListLayout s;
    s.affixes = {"", "-s", "en", "ge-t", "s"};
    s.forms = {{0, 0}, {1, 4}, {2, 3}, {3, 1}, {4, 2}};
    s.setGroups[1] = {0};
    s.setGroups[2] = {0, 1, 0, 2};
    s.setGroups[3] = {0x8001, 3, 4};
    s.classes = {{1, 0}, {2, 1}, {3, 0}, {0, 2}};
    return s;
}

class WordListTest : public ::testing::Test
{
protected:
    // Builds the file, opens it and returns the fixture's own list, so the reference stays valid
    // for the whole test.
    CWordList& OpenLayout(const WordListLayout& layout)
    {
        const std::string path = m_dir.File("list.str");
        WriteFile(path, BuildWordList(layout));
        EXPECT_EQ(m_list.Open(path), CWordList::OpenOk);
        return m_list;
    }
    // Declared before the list, so the list is destroyed first and the folder after it.
    TempDir m_dir;
    CWordList m_list;
};

TEST_F(WordListTest, DecodesFrontCodingAndClassValues)
{
    // In the raw bytes below, the high half of the first byte says how many characters to drop
    // from the previous word and the low half how many to add. The class follows, where 0xFF
    // announces a two-byte value, low byte first, and the high bit of that value a three-byte
    // link.
    WordListLayout s = BaseLayout();
    // Packet 0: first word "dog"; 0x00 repeats it; 0x52 drops more bytes than there are.
    s.words = {{"dog", 0, {}, {0x00, 0x00}},
               {"", 0, {}, {0x52, 'o', 'x', 0x01}},
               {"", 0, {}, {0x02, 'e', 'n', 0xFF, 0x34, 0x82, 0x05, 0x00, 0x00}},
               {"", 0, {}, {0x00, 0xFF, 0x00, 0x80, 0x02, 0x00, 0x40, 0x03, 0x00, 0x00}},
               {"", 0, {}, {0x00, 0xFF, 0x00, 0x80, 0x01, 0x00, 0x80}}};
    s.words[0].word = "dog";
    CWordList& list = OpenLayout(s);
    ASSERT_EQ(list.DecodePacket(0), 5);
    const auto& e = list.GetEntries();
    EXPECT_EQ(e[0].word, "dog");
    // 0x52 drops five characters from the three of "dog", which leaves an empty word, and then
    // adds two.
    EXPECT_EQ(e[1].word, "ox");
    // Class byte 1 selects the pair {2, 1}: form set 2 and info 1.
    EXPECT_EQ(e[1].formSet, 2);
    EXPECT_EQ(e[1].info, 1);
    EXPECT_EQ(e[2].word, "oxen");
    // The bytes 0x34, 0x82 are read as 0x8234. The top two bits of the link's third byte are its
    // mode; here they are 0, so the number 5 is the next index and the entry is its own owner.
    EXPECT_EQ(e[2].classValue, 0x8234);
    EXPECT_EQ(e[2].next, 5);
    EXPECT_EQ(e[2].owner, 2);
    // The third byte 0x40 gives mode 1.
    EXPECT_EQ(e[3].owner, 2); // mode 1: owner, then the next index
    EXPECT_EQ(e[3].next, 3);
    // The third byte 0x80 gives mode 2, and no next index follows.
    EXPECT_EQ(e[4].owner, 1); // mode 2: owner only
    EXPECT_EQ(e[4].next, -1);
}

TEST_F(WordListTest, GeneratesFormsWithSuffixesCircumfixesAndNestedSets)
{
    WordListLayout s = BaseLayout();
    // The number beside each word is its class: "dog" has class 2, which selects set 3, and "run"
    // has class 3, the bare word only.
    s.words = {{"cat", 0}, {"dog", 2}, {"mach", 1}, {"run", 3}};
    CWordList& list = OpenLayout(s);
    // Ids of words start at this base, so a word's id is the base plus its index.
    const uint32_t n = list.GetIdBase();
    struct Row
    {
        const char* name;
        uint32_t id;
        std::vector<std::string> forms;
        std::vector<uint16_t> tags;
        uint16_t info;
    } rows[] = {
        {"suffix", n + 0, {"cat", "cats"}, {0, 1}, 0},
        {"nested set and dash first", n + 1, {"dog", "dogs", "dog-s", "dogen"}, {0, 1, 3, 4}, 0},
        {"circumfix", n + 2, {"mach", "gemacht"}, {0, 2}, 1},
        {"flag bits ignored", (n + 3) | 0x300000, {"run"}, {0}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(list.GetEntryById(row.id), static_cast<int>(row.forms.size()));
        EXPECT_EQ(list.GetForms(), row.forms);
        // Tags run parallel to the forms: the tag at a position belongs to the form at the same
        // position.
        EXPECT_EQ(list.GetFormTags(), row.tags);
        EXPECT_EQ(list.LastInfo(), row.info);
    }
    // Looking up a form by its tag works on the entry generated last. The loop ended with "run",
    // so "mach" has to be generated again.
    list.GetEntryById(n + 2);
    EXPECT_EQ(list.GetFormByTag(2), "gemacht");
    EXPECT_EQ(list.GetFormByTag(9), "");
    // The four words have the indexes 0 to 3, so this id is one past the end.
    EXPECT_EQ(list.GetEntryById(n + 4), 0);
}

TEST_F(WordListTest, NextLinkAppendsTheFormsOfTheContinuation)
{
    WordListLayout s = BaseLayout();
    // "go" continues into "went" (mode 0 link to index 1); "went" belongs to "go" (mode 2).
    s.words = {{"go", 0x8000 | 3, {0x01, 0x00, 0x00}}, {"went", 0x8000 | 3, {0x00, 0x00, 0x80}}};
    CWordList& list = OpenLayout(s);
    // There are no aliases here, so ids start at 0. Class 3 gives each word just its bare form,
    // and the second form comes from following the link.
    EXPECT_EQ(list.GetEntryById(0), 2);
    EXPECT_EQ(list.GetForms(), (std::vector<std::string>{"go", "went"}));
}

TEST_F(WordListTest, FullLastPacketAndIndexesPastTheEnd)
{
    WordListLayout s = BaseLayout();
    for (int i = 0; i < 100; ++i) {
        char w[8];
        // The leading zeros make the byte order of the words the same as their numeric order.
        std::snprintf(w, sizeof w, "w%03d", i);
        s.words.push_back({w, 3});
    }
    CWordList& list = OpenLayout(s);
    // A packet holds 50 words, so 100 words fill two exactly and leave no partly filled last one.
    EXPECT_EQ(list.GetPacketCount(), 2);
    EXPECT_EQ(list.DecodePacket(1), 50);
    EXPECT_EQ(list.GenerateForms(99), 1);
    EXPECT_EQ(list.GetForms().back(), "w099");
    // Words end at index 99 and packets at 1; one past either end gives 0 and no failure.
    EXPECT_EQ(list.GenerateForms(100), 0);
    EXPECT_EQ(list.DecodePacket(2), 0);
}

TEST_F(WordListTest, FindsTypedFormsThroughAffixes)
{
    WordListLayout s = BaseLayout();
    // Both entries for "dog" can form "dogs": the first through the set nested in set 3, the
    // second directly through set 1. That is why two ids with the same tag are found.
    s.words = {{"cat", 0}, {"dog", 2}, {"dog", 0}, {"mach", 1}};
    CWordList& list = OpenLayout(s);
    struct Row
    {
        const char* name;
        const char* typed;
        std::vector<uint32_t> ids;
        std::vector<uint16_t> tags;
    } rows[] = {
        {"headword through the empty affix", "cat", {0}, {0}},
        {"suffix", "cats", {0}, {1}},
        {"ending not an affix", "catx", {}, {}},
        {"equal headwords both found, ordered by id", "dogs", {1, 2}, {1, 1}},
        {"case matters", "Cat", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // "catx" begins with a known word, but "x" is no affix, so nothing is found.
        EXPECT_EQ(list.FindWord(row.typed), static_cast<int>(row.ids.size()));
        EXPECT_EQ(list.GetFoundIds(), row.ids);
        EXPECT_EQ(list.GetFoundTags(), row.tags);
    }
}

TEST_F(WordListTest, AliasIdsReplaceOwnerIds)
{
    WordListLayout s = BaseLayout();
    s.words = {{"cat", 0}, {"dog", 3}, {"eel", 3}};
    // One alias pair: word id 1 + 2 (eel) is known as alias 0.
    s.aliases = {{3, 0}};
    s.aliasTargets = {3};
    // The single alias takes id 0, so word ids start at 1: "cat" is 1, "dog" 2 and "eel" 3.
    CWordList& list = OpenLayout(s);
    EXPECT_EQ(list.FindWord("eel"), 1);
    EXPECT_EQ(list.GetFoundIds(), std::vector<uint32_t>{0});
    // The alias also works the other way: id 0 leads back to "eel" and not to the first word of
    // the list.
    EXPECT_EQ(list.GetEntryById(0), 1);
    EXPECT_EQ(list.GetForms().front(), "eel");
    EXPECT_EQ(list.FindWord("cat"), 1);
    EXPECT_EQ(list.GetFoundIds(), std::vector<uint32_t>{1});
}

TEST_F(WordListTest, CacheKeepsAtMostOneHundredWords)
{
    WordListLayout s = BaseLayout();
    for (int i = 0; i < 120; ++i) {
        char w[8];
        std::snprintf(w, sizeof w, "w%03d", i);
        s.words.push_back({w, 3});
    }
    CWordList& list = OpenLayout(s);
    ASSERT_EQ(list.FindWord("w005"), 1);
    const auto first = list.GetFoundIds();
    EXPECT_EQ(list.FindWord("w005"), 1);
    EXPECT_EQ(list.GetFoundIds(), first);
    // The repeated search was answered without adding a second entry.
    EXPECT_EQ(list.GetCache().GetCount(), 1u);
    // The words w000 to w099 fill the cache, with w005 already in it, and the last ten arrive when
    // it is full. They are still found.
    for (int i = 0; i < 110; ++i) {
        char w[8];
        std::snprintf(w, sizeof w, "w%03d", i);
        EXPECT_EQ(list.FindWord(w), 1) << w;
    }
    EXPECT_EQ(list.GetCache().GetCount(), CLookupCache::kCapacity);
    EXPECT_EQ(list.FindWord("w109"), 1); // searched again, not cached
    EXPECT_EQ(list.GetFoundIds(), std::vector<uint32_t>{109});
}

TEST_F(WordListTest, RefusesMissingShortAndDamagedFiles)
{
    EXPECT_EQ(m_list.Open(m_dir.File("missing.str")), CWordList::OpenCannotOpen);
    // Twenty bytes are fewer than the trailer needs, which has its own result code.
    WriteFile(m_dir.File("short.str"), Bytes(20, 0));
    EXPECT_EQ(m_list.Open(m_dir.File("short.str")), CWordList::OpenShortTrailer);

    WordListLayout s = BaseLayout();
    s.words = {{"cat", 0}, {"dog", 2}};
    // The row offsets count back from the end because the damaged fields are in the trailer there.
    const Bytes good = BuildWordList(s);
    struct Row
    {
        const char* name;
        size_t at;
        uint32_t value;
    } rows[] = {
        {"index offset past the end", good.size() - 48, 0x7FFFFFF0},
        {"form-set size past the end", good.size() - 44, 0x7FFFFFF0},
        {"too many alias pairs", good.size() - 24, 5000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes bad = good;
        // Overwrites one four-byte field, low byte first, in a new copy, so each row has a single
        // fault.
        for (int i = 0; i < 4; ++i)
            bad[row.at + i] = static_cast<uint8_t>(row.value >> (8 * i));
        WriteFile(m_dir.File("bad.str"), bad);
        EXPECT_NE(m_list.Open(m_dir.File("bad.str")), CWordList::OpenOk);
        // After a failed Open the list is closed, and lookups find nothing instead of working on
        // half-read data.
        EXPECT_FALSE(m_list.IsOpen());
        EXPECT_EQ(m_list.GetEntryById(0), 0);
        EXPECT_EQ(m_list.FindWord("cat"), 0);
    }
}

TEST_F(WordListTest, ShortPacketKeepsTheEntriesRead)
{
    WordListLayout s = BaseLayout();
    // The second entry breaks off inside its word.
    s.words = {{"cat", 0}, {"", 0, {}, {0xFF, 0x09, 'd', 'o'}}};
    std::vector<std::string> messages;
    // The sink belongs to the class and not to one list, and it refers to the local vector. It is
    // reset below before that vector goes away.
    CWordList::SetMessageSink([&](const std::string& text, const std::string&) { messages.push_back(text); });
    CWordList& list = OpenLayout(s);
    CWordList::SetMessageSink(nullptr);
    // The entry that breaks off is dropped, and the complete one before it stays usable.
    EXPECT_EQ(list.DecodePacket(0), 1);
    EXPECT_EQ(list.GetEntries()[0].word, "cat");
}

} // namespace

namespace {

TEST_F(WordListTest, ReadsAFileStoredInTheLzFormat)
{
    WordListLayout s = BaseLayout();
    s.words = {{"cat", 0}, {"dog", 2}};
    const Bytes plain = BuildWordList(s);
    // All literals: a control byte of eight set bits before every eight bytes.
    Bytes lz = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 0};
    // The header ends with the size of the unpacked file.
    U32(lz, static_cast<uint32_t>(plain.size()));
    for (size_t i = 0; i < plain.size(); i += 8) {
        lz.push_back(0xFF);
        // The last group may be shorter than eight bytes. Its control byte is still 0xFF, with the
        // extra bits unused.
        for (size_t j = i; j < std::min(plain.size(), i + 8); ++j)
            lz.push_back(plain[j]);
    }
    WriteFile(m_dir.File("lz.str"), lz);
    ASSERT_EQ(m_list.Open(m_dir.File("lz.str")), CWordList::OpenOk);
    // Finding an inflected form needs the words as well as the affix tables, so both came through
    // unpacking.
    EXPECT_EQ(m_list.FindWord("dogs"), 1);

    lz.resize(lz.size() / 2); // the trailer is lost with the second half
    WriteFile(m_dir.File("lz.str"), lz);
    EXPECT_NE(m_list.Open(m_dir.File("lz.str")), CWordList::OpenOk);
}

} // namespace
