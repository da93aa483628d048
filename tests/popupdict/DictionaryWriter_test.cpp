// The data build's writers read back by the program's readers: word lists
// with their forms, translation links across blocks, phrases, lexicon lists.
#include "DictionaryWriter.h"

#include "DictFileBuilder.h"
#include "DictionaryFiles.h"
#include "WordList.h"

#include <gtest/gtest.h>

using namespace popupwriter;

namespace {

// A form is a tag and the ending put after the stem. The key is the test's own number for a
// headword, used to find it again once word ids have been given out.
Headword Word(const std::string& stem, std::vector<std::pair<uint16_t, std::string>> forms, uint16_t info,
              uint32_t key)
{
    Headword h;
    h.stem = stem;
    h.forms = std::move(forms);
    h.info = info;
    h.key = key;
    return h;
}

TEST(DictionaryWriterTest, WordListReadsBackWithFormsAndRecognition)
{
    // One tag may have several endings: "kot" has both "kota" and "kotem" under tag 1. The key
    // numbers follow the order here, not the ids in the file.
    std::vector<Headword> words = {
        Word("kot", {{0, ""}, {1, "a"}, {1, "em"}}, 0, 10),
        Word("biec", {{0, ""}}, 1, 11),
        Word("p", {{0, "ies"}, {1, "sa"}}, 0, 12), // pies, psa: the stem is what they share
        Word("kot", {{0, ""}}, 3, 13),             // a second headword of the same spelling
        Word(std::string(90, 'x'), {{0, ""}}, 0, 14),
    };
    WordListReport report;
    const Bytes file = BuildWordList(words, &report);
    // The headword left out is the one with the 90-letter stem; the other four are all found again
    // below.
    EXPECT_EQ(report.written, 4u);
    EXPECT_EQ(report.skipped, 1u);
    dictfixture::TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("Pol/Pol.str"), file));

    CWordList list;
    ASSERT_EQ(list.Open(dir.File("Pol/Pol.str")), CWordList::OpenOk);
    ASSERT_EQ(list.GetWordCount(), 4u);
    std::map<uint32_t, uint32_t> idOfKey;
    // The index in words after the build is taken as the word id, so this must come after
    // BuildWordList and relies on the vector being in the order of the file.
    for (uint32_t i = 0; i < words.size(); ++i)
        idOfKey[words[i].key] = i;

    struct Row {
        const char* name;
        const char* typed;
        std::vector<uint32_t> keys; // headwords found, by the caller's key
    };
    const Row rows[] = {
        {"headword", "biec", {11}},
        {"inflected form", "kotem", {10}},
        {"two headwords of one spelling", "kot", {10, 13}},
        {"stem shorter than the citation form", "psa", {12}},
        {"not a form", "kotu", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        list.FindWord(row.typed);
        std::vector<uint32_t> expected;
        for (uint32_t k : row.keys)
            expected.push_back(idOfKey.at(k));
        std::sort(expected.begin(), expected.end());
        std::vector<uint32_t> found = list.GetFoundIds();
        // A headword can be found through more than one of its forms, and unique removes only
        // neighbouring repeats. As only expected is sorted, the comparison also requires the found
        // ids to come in ascending order.
        found.erase(std::unique(found.begin(), found.end()), found.end());
        EXPECT_EQ(found, expected);
    }
    // GetEntryById makes this headword the current one, and GetFormByTag and LastInfo then answer
    // for it, so the call has to come first. The low four bits of the info hold the kind given to
    // Word.
    ASSERT_EQ(list.GetEntryById(idOfKey.at(12)), 2);
    EXPECT_EQ(list.GetFormByTag(0), "pies");
    EXPECT_EQ(list.LastInfo() & 0xF, 0);
    list.GetEntryById(idOfKey.at(11));
    EXPECT_EQ(list.LastInfo() & 0xF, 1);
}

TEST(DictionaryWriterTest, LinksPhrasesAndLexiconListsReadBack)
{
    dictfixture::TempDir dir;
    // More records than one block holds, sources out of order, two links of one source.
    std::vector<Link> links;
    // Sources run from 1797 down to 0 in steps of 3, so the writer has to sort them. With the
    // extra link there are 601 records, more than the 512 of one block.
    for (uint32_t s = 600; s-- > 0;)
        links.push_back({s * 3, false, s});
    links.push_back({300, true, 1});
    ASSERT_TRUE(WriteBytes(dir.File("links.str"), BuildTranslationLinks(links)));
    CTranslationFile file;
    ASSERT_EQ(file.Read(dir.File("links.str")), 0);
    std::vector<uint32_t> found;
    // The writer is given plain ids, but the search needs the 0x200000 bit. Source 300 was made
    // with s = 100, and the phrase link added last comes after it.
    EXPECT_EQ(file.FindLinks(300 | 0x200000, found), 2);
    EXPECT_EQ(found, (std::vector<uint32_t>{100 | 0x200000, 1 | 0x300000}));
    EXPECT_EQ(file.FindLinks(1797 | 0x200000, found), 1);
    EXPECT_EQ(file.FindLinks(1798 | 0x200000, found), 0);

    // Runs of spaces and those at either end only separate words, so the second phrase reads back
    // with single spaces. The third phrase is empty, which makes number 3 the first past the end.
    ASSERT_TRUE(WriteBytes(dir.File("phrases.str"),
                           BuildPhraseList({LiteralPhrase("kot"), LiteralPhrase("  ni  w  pięć "), {}})));
    CPhraseList phrases;
    ASSERT_EQ(phrases.Read(dir.File("phrases.str")), 0);
    EXPECT_EQ(phrases.GetPhrase(1, nullptr), "ni w pięć");
    EXPECT_EQ(phrases.GetPhrase(3, nullptr), "");

    // 70000 exceeds a 16-bit count, and the values go up to 139998. None repeats, so the reader's
    // dropping of near repeats leaves the list as it was.
    std::vector<uint32_t> ids(70000);
    for (uint32_t i = 0; i < ids.size(); ++i)
        ids[i] = i * 2;
    ASSERT_TRUE(WriteBytes(dir.File("Eng.lex"), BuildLexiconList(ids)));
    std::vector<uint32_t> back;
    ASSERT_TRUE(ReadLexiconList(dir.File("Eng.lex"), back));
    EXPECT_EQ(back, ids);
}

} // namespace
