// From a typed word to the entry shown: the search-text lookup, the row search, the entry
// records and their layout, over a small English-Polish dictionary set.
#include "EntryLayout.h"
#include "PopupDictLogic.h"

#include "CodePage.h"
#include "DictFileBuilder.h"

#include <gtest/gtest.h>

using namespace dictfixture;

namespace {

// English: cat (noun) 0, dog (noun) 1, dog (verb) 2, run (verb) 3.
// Polish: biec 0, kot 1, pies 2. Phrase 0 of Polish: "maly" + kot.
class EntryLookupTest : public ::testing::Test
{
protected:
    // Files are written to the paths the set itself gives, and must exist before Load. A failed
    // assertion here keeps the test body from running with a null list.
    void SetUp() override
    {
        m_set.SetProgramFolder(m_dir.Path() + "/");
        auto list = [](std::vector<std::pair<std::string, uint16_t>> words) {
            WordListLayout s;
            s.affixes = {"", "s"};
            s.forms = {{0, 0}, {1, 1}};
            s.setGroups[2] = {0, 1};
            // Both classes use the same two forms, the bare word and the word with "s". They
            // differ in kind only: 0 for a noun, 1 for a verb.
            s.classes = {{0, 0}, {0, 1}};
            for (auto& [w, c] : words)
                s.words.push_back({w, c});
            return BuildWordList(s);
        };
        WriteFile(m_set.WordListPath(2), list({{"cat", 0}, {"dog", 0}, {"dog", 1}, {"run", 1}}));
        WriteFile(m_set.WordListPath(1), list({{"biec", 1}, {"kot", 0}, {"pies", 0}}));
        const uint32_t F = 0x200000;
        // Word ids are positions in the lists above. "kot" is reached from both cat and dog, and
        // "pies" from both kinds of dog, to exercise the dropping of repeats. Target 9 has no
        // Polish headword and must not show up in the entry for run.
        WriteFile(m_set.TranslationFilePath(2, 1), BuildLinks({{F | 0, false, 1},
                                                               {F | 0, true, 0},
                                                               {F | 1, false, 2},
                                                               {F | 1, false, 1},
                                                               {F | 2, false, 2},
                                                               {F | 3, false, 0},
                                                               {F | 3, false, 9}}));
        WriteFile(m_set.PhraseListPath(1), BuildPhrases({{{false, 0, 0, "maly"}, {true, 1, 0, ""}}}));
        m_set.Load(2, 1);
        ASSERT_NE(m_set.GetWordList(true), nullptr);
        ASSERT_NE(m_set.GetWordList(false), nullptr);
    }

    static std::string Text(const std::vector<CEntryRun>& runs)
    {
        std::string s;
        for (const CEntryRun& r : runs)
            s += r.text;
        return s;
    }

    TempDir m_dir;
    CDictionarySet m_set;
};

TEST_F(EntryLookupTest, EntryShowsWordsAndPhrasesWithClickableRanges)
{
    // Word 0 has two links, one to a word and one to a phrase, and each becomes a record.
    std::vector<CEntryRecord> records = CollectEntryRecords(m_set, {0});
    ASSERT_EQ(records.size(), 2u);
    const auto runs = RenderEntry(records, false, true, false);
    EXPECT_EQ(Text(runs), "cat \r\nrzecz. \r\n  kot,  \r\n  maly kot \r\n\r\n");
    EXPECT_EQ(runs[0].format, CEntryRun::Headword);
    EXPECT_EQ(runs[2].format, CEntryRun::PartOfSpeech);
    // Offsets count each line break as one character, although the text has two. "cat " and its
    // break take 5, "rzecz. " and its break 8, and the indent 2, so "kot" covers 15 to 18.
    // RenderEntry fills these in, so they are read after it.
    EXPECT_EQ(records[0].start, 15);
    EXPECT_EQ(records[0].end, 18);
    EXPECT_EQ(records[1].start, 24);
    EXPECT_EQ(records[1].end, 32);
    EXPECT_EQ(HitTestEntry(records, 16), 0);
    // The end offset still counts as a hit, so a click just behind the last letter selects the
    // translation. Offset 3 lies in the headword line, which belongs to no record.
    EXPECT_EQ(HitTestEntry(records, 32), 1);
    EXPECT_EQ(HitTestEntry(records, 3), -1);
}

TEST_F(EntryLookupTest, RecordsAreGroupedAndKeptOncePerKind)
{
    // A translation already shown is dropped from later headwords of the same kind. With ids 1 and
    // 0, dog shows "kot" first, so cat keeps only "maly kot". With 2 and 1, "pies" appears twice
    // because verb and noun are separate kinds.
    struct Row
    {
        const char* name;
        std::vector<uint32_t> ids;
        bool approximate;
        std::string text;
    } rows[] = {
        {"same translation and kind shown once", {1, 0},
         false, "dog \r\nrzecz. \r\n  pies,  \r\n  kot \r\n\r\ncat \r\nrzecz. \r\n  maly kot \r\n\r\n"},
        {"other kind shown again, first record's kind first", {2, 1}, false,
         "dog \r\nczas. \r\n  pies \r\n\r\ndog \r\nrzecz. \r\n  pies,  \r\n  kot \r\n\r\n"},
        {"approximate marks the headword", {3}, true, "run ~ \r\nczas. \r\n  biec \r\n\r\n"},
        {"unknown id skipped, the ids after it kept", {0, 50, 1}, false,
         "cat \r\nrzecz. \r\n  kot,  \r\n  maly kot \r\n\r\ndog \r\nrzecz. \r\n  pies \r\n\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CEntryRecord> records = CollectEntryRecords(m_set, row.ids);
        std::string text = Text(RenderEntry(records, row.approximate, true, false));
        EXPECT_EQ(text, row.text);
    }
}

TEST_F(EntryLookupTest, PartOfSpeechLabelsFollowDirectionAndInterface)
{
    // The second argument is the direction and the third chooses English labels. A kind without a
    // label gives an empty string, not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(PartOfSpeechLabel(0, true, true), "noun");
    EXPECT_STREQ(PartOfSpeechLabel(4, false, true), "det.");
    EXPECT_STREQ(PartOfSpeechLabel(12, true, false), "part.");
    EXPECT_STREQ(PartOfSpeechLabel(16, true, false), "");
    EXPECT_STREQ(PartOfSpeechLabel(16, false, true), "rel. pron.");
    EXPECT_STREQ(PartOfSpeechLabel(31, false, false), "");
}

TEST_F(EntryLookupTest, SearchTextSelectsRowsAndIds)
{
    CWordList& english = *m_set.GetWordList(true);
    // The row shown in the list is the index in this vector, not the word id: run is id 3 but row
    // 2. The verb dog, id 2, has no row of its own.
    const std::vector<uint32_t> lexicon = {0, 1, 3}; // cat, dog (noun), run
    struct Row
    {
        const char* name;
        const char* typed;
        std::string lookedUp;
        int selected;
        bool approximate;
        std::vector<uint32_t> ids;
    } rows[] = {
        {"headword", "run", "run", 2, false, {3}},
        {"capitalised word looks up the lower-case form", "Cat", "cat", 0, false, {0}},
        {"only the first word", "cat dog", "cat", 0, false, {0}},
        {"inflected form", "cats", "cats", 0, false, {0}},
        {"id outside the lexicon list selected by its row", "dogs", "dogs", 1, false, {1, 2}},
        {"no headword: nearest row", "cow", "cow", 1, true, {1}},
        {"past the last row", "zebra", "zebra", 2, true, {3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A word that is found gives all its headwords, so "dogs" returns ids 1 and 2. Otherwise
        // the nearest row supplies the single id and the result is marked approximate: "cow" sorts
        // between cat and dog and takes dog, and "zebra" falls back to the last row.
        const CSearchOutcome out = LookupSearchText(row.typed, english, lexicon);
        EXPECT_FALSE(out.empty);
        EXPECT_EQ(out.lookedUp, row.lookedUp);
        EXPECT_EQ(out.selectedIndex, row.selected);
        EXPECT_EQ(out.approximate, row.approximate);
        EXPECT_EQ(out.ids, row.ids);
    }
    const CSearchOutcome empty = LookupSearchText("", english, lexicon);
    EXPECT_TRUE(empty.empty);
    EXPECT_EQ(empty.selectedIndex, 0);
    // With no rows there is nothing near to fall back on, hence -1.
    EXPECT_EQ(LookupSearchText("cow", english, {}).selectedIndex, -1);
}

TEST(PopupLogicTest, WindowOpensAboveOrBelowTheCursorOnScreen)
{
    // The window is 200 by 300, centred on the cursor and kept 75 away from it vertically. At x =
    // 1000 its left edge would be 900, so it is held at 1024 - 200 = 824; at x = 20 it would be
    // -80 and becomes 0.
    struct Row
    {
        const char* name;
        int x, y;
        CPoint2 expected;
    } rows[] = {
        {"near the bottom: above", 500, 700, {400, 700 - 75 - 300}},
        {"near the top: below", 500, 100, {400, 175}},
        {"right edge", 1000, 100, {824, 175}},
        {"left edge", 20, 100, {0, 175}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NearCursorPosition(row.x, row.y, 1024, 768, 200, 300), row.expected);
    }
    // Too tall to fit above: pinned to the top, moved half way towards the right.
    EXPECT_EQ(NearCursorPosition(100, 500, 1024, 768, 200, 600), (CPoint2{(0 + 1024) / 2, 0}));
}

TEST(PopupLogicTest, RowSearchFindsTheFirstRowBeginningWithTheText)
{
    // The rows must already be in sorted order for the search. A text that begins no row gets the
    // first row after it, so "abcz" gives "abd", and one beyond all rows gets the last.
    const std::vector<std::string> rows = {"abc", "abd", "b", "ba", "bb", "c"};
    auto text = [&](int i) { return rows[static_cast<size_t>(i)]; };
    struct Row
    {
        const char* name;
        const char* typed;
        int row;
    } cases[] = {{"prefix of several", "b", 2}, {"case ignored", "BA", 3}, {"between rows", "abcz", 1},
                 {"before all", "a", 0},      {"after all", "zz", 5}};
    for (const Row& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindRow(static_cast<int>(rows.size()), text, c.typed), c.row);
    }
    EXPECT_EQ(FindRow(0, text, "a"), -1);
    // Polish letters sort right after their base letter.
    EXPECT_LT(PolishCompare(LowerCp1250(CP1250("łza")), "ma"), 0);
    // In code page 1250 the letter ł is byte 0xB3, above all ASCII letters, so a plain byte
    // comparison would put it after "ma".
    EXPECT_GT(PolishCompare(LowerCp1250(CP1250("łza")), "lza"), 0);
    EXPECT_LT(PolishCompare(CP1250("źle"), CP1250("żle")), 0);
}

TEST(PopupLogicTest, VisibleRowsAndScrolling)
{
    // The stop row is not included. From row 5 the range ends at 16, eleven rows, so that a partly
    // visible bottom row is drawn too. Starting at 95 would leave the page half empty, so the
    // start is pulled back to 100 - 10 = 90.
    struct Row
    {
        const char* name;
        int first, count, rows;
        CRowRange range;
    } cases[] = {{"short list shows all", 0, 3, 10, {0, 3}},
                 {"middle shows one row more", 5, 100, 10, {5, 16}},
                 {"last page", 95, 100, 10, {90, 100}}};
    for (const Row& c : cases) {
        SCOPED_TRACE(c.name);
        const CRowRange r = VisibleRowRange(c.first, c.count, c.rows);
        EXPECT_EQ(r.start, c.range.start);
        EXPECT_EQ(r.stop, c.range.stop);
    }
    EXPECT_EQ(ListScrollTarget(ListScroll::LineUp, 0, 100, 10), 0);
    // Line steps stop at 100 - 10 + 1 = 91, while Bottom returns the full count of 100.
    // VisibleRowRange brings either back to a start of 90.
    EXPECT_EQ(ListScrollTarget(ListScroll::LineDown, 90, 100, 10), 91);
    EXPECT_EQ(ListScrollTarget(ListScroll::LineDown, 91, 100, 10), 91);
    EXPECT_EQ(ListScrollTarget(ListScroll::PageUp, 5, 100, 10), 0);
    EXPECT_EQ(ListScrollTarget(ListScroll::Bottom, 5, 100, 10), 100);
    EXPECT_EQ(ListScrollTarget(ListScroll::Thumb, 5, 100, 10, 42), 42);
}

TEST(PopupLogicTest, HookClicksAreGatedAndTextAddressesRecognised)
{
    // The gate passes one click and then stays shut until Rearm, however many more arrive.
    CClickGate gate;
    EXPECT_TRUE(gate.TryTake());
    EXPECT_FALSE(gate.TryTake()); // a second click before the re-arm timer
    gate.Rearm();
    EXPECT_TRUE(gate.TryTake());

    EXPECT_TRUE(IsTextDocumentAddress("file:///tmp/README.TXT"));
    EXPECT_TRUE(IsTextDocumentAddress("http://x/a.txt"));
    // Only the end of the address counts, in either case, and the dot is part of it, so a bare
    // "txt" does not match.
    EXPECT_FALSE(IsTextDocumentAddress("http://x/a.txt.html"));
    EXPECT_FALSE(IsTextDocumentAddress("txt"));
    // -1 stands for no hot key: its name is empty, yet it still maps to a command number.
    EXPECT_EQ(HotKeyName(-1), "");
    EXPECT_EQ(HotKeyName(1), "Ctrl+F2");
    EXPECT_EQ(HotKeyCommand(-1), 32802);
}

} // namespace
