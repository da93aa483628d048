// Tests of the headword list: index files, the page shown, prefix search,
// visible-row search and keyboard moves, without a window.
#include "HeadwordList.h"

#include "CodePage.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Records 0..n-1 whose text is the word at that index.
CHeadwordListModel MakeModel(const std::vector<std::string>& words, int visibleRows) {
    std::vector<int32_t> index;
    // The high bits are a tag and the low bits the position in words. The text source below
    // compares what it receives with words.size(), so the model has to strip the tag before asking
    // for a text.
    for (size_t i = 0; i < words.size(); ++i) index.push_back(static_cast<int32_t>(0x20000000 | i));
    CHeadwordListModel model;
    model.SetIndexes(index, {});
    // The words are captured by value because the model, returned with this function inside it,
    // outlives the caller's list.
    model.SetTextSource([words](int lexemeIndex, CString& text) {
        if (lexemeIndex < 0 || lexemeIndex >= static_cast<int>(words.size())) return false;
        text = words[lexemeIndex].c_str();
        return true;
    });
    model.SetVisibleRows(visibleRows);
    // Direction 1 reads the first list given to SetIndexes and direction 0 the second. Here the
    // second is empty, so the model has content in direction 1 only.
    model.SetDirection(1);
    return model;
}

std::vector<std::string> Letters(int n) {
    std::vector<std::string> words;
    // Two letters counted in base 26 keep the words distinct and in alphabetical order: 0 is
    // "waa", 25 is "waz" and 26 is "wba".
    for (int i = 0; i < n; ++i) words.push_back(std::string("w") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26));
    return words;
}

TEST(HeadwordIndexFile, ReadsLittleEndianRecordsAndIgnoresATail) {
    auto path = std::filesystem::temp_directory_path() / "headword_index_test.lex";
    {
        // The inner block closes the stream, so the bytes are on disk before the file is read
        // back.
        std::ofstream out(path, std::ios::binary);
        // Nine bytes make two records of four, least significant byte first, and one byte over,
        // which must not become a third record.
        const unsigned char bytes[] = {0x01, 0x00, 0x00, 0x20, 0xFF, 0xFF, 0x0F, 0x10, 0x07};
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    std::vector<int32_t> records;
    ASSERT_TRUE(ReadHeadwordIndex(path.string().c_str(), records));
    EXPECT_EQ(records, (std::vector<int32_t>{0x20000001, 0x100FFFFF}));
    std::filesystem::remove(path);
    // The vector still holds the two records read before, so a failed read has to empty it as well
    // as return false.
    EXPECT_FALSE(ReadHeadwordIndex(path.string().c_str(), records));
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(GetHeadwordIndexPath("/opt/dv", false), CString("/opt/dv/data/PolEng/PolEng.lex"));
}

TEST(HeadwordListModel, ShowFromKeepsAFullPage) {
    // The start is limited to total - visible, so 45 of 50 with 10 visible moves back to 40. One
    // extra, partly visible row is added while records remain: from 5 there are 11 rows, from 40
    // only the last 10.
    struct Row { const char* name; int total, visible, from, first, rows; };
    const Row rows[] = {
        {"fewer records than rows", 3, 10, 0, 0, 3},
        {"middle shows one partly visible row more", 50, 10, 5, 5, 11},
        {"near the end moves back", 50, 10, 45, 40, 10},
        {"beyond the end", 50, 10, 500, 40, 10},
        {"negative start", 50, 10, -3, 0, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHeadwordListModel model = MakeModel(Letters(row.total), row.visible);
        EXPECT_EQ(model.ShowFrom(row.from), row.first);
        // Fatal on a wrong count, because front() below needs at least one row.
        ASSERT_EQ(static_cast<int>(model.GetRows().size()), row.rows);
        EXPECT_EQ(model.GetRows().front().position, row.first);
    }
}

TEST(HeadwordListModel, EmptyIndexShowsAndFindsNothing) {
    CHeadwordListModel model = MakeModel({}, 10);
    EXPECT_EQ(model.ShowFrom(4), 0);
    EXPECT_TRUE(model.GetRows().empty());
    EXPECT_EQ(model.FindPrefix(0, -1, "a"), -1);
}

TEST(HeadwordListModel, FindPrefix) {
    CHeadwordListModel model = MakeModel({"able", "about", "above", "act", "bake", "ball", "cat"}, 3);
    // Several answers are accepted because a text without a match may give the headword on either
    // side: "aza" falls between "act" at 3 and "bake" at 4. Where words do match, the first of
    // them is wanted.
    struct Row { const char* name; const char* text; std::vector<int> accepted; };
    const Row rows[] = {
        {"first of several", "ab", {0}},
        {"exact word", "act", {3}},
        {"upper case typed", "BA", {4}},
        {"only match at the end", "c", {6}},
        {"no match gives a neighbour", "aza", {3, 4}},
        {"after everything", "zzz", {6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int found = model.FindPrefix(0, -1, row.text);
        EXPECT_NE(std::find(row.accepted.begin(), row.accepted.end(), found), row.accepted.end()) << found;
    }
}

TEST(HeadwordListModel, FindPrefixInPolishOrder) {
    // Code page 1250 words in Polish order, searched in the Polish-English direction.
    const std::vector<std::string> words = {platform::FromUtf8("lampa"), platform::FromUtf8("lot"),
                                            platform::FromUtf8("łąka"), platform::FromUtf8("łódź"),
                                            platform::FromUtf8("mapa"), platform::FromUtf8("zebra"),
                                            platform::FromUtf8("źrebię"), platform::FromUtf8("żaba")};
    CHeadwordListModel model = MakeModel(words, 3);
    // The same positions with the other tag, put in the second list for direction 0. The text
    // source from MakeModel stays in place and still maps them to the words.
    std::vector<int32_t> index;
    for (size_t i = 0; i < words.size(); ++i) index.push_back(static_cast<int32_t>(0x10000000 | i));
    model.SetIndexes({}, index);
    model.SetDirection(0);
    // A null locale only asks for the current one. The answer is copied into a string because a
    // later setlocale call may overwrite the buffer it points to.
    const std::string localeBefore = std::setlocale(LC_COLLATE, nullptr);
    struct Row { const char* name; const char* text; int found; };
    const Row rows[] = {
        {"ł after l", "ł", 2},
        {"second ł word", "łó", 3},
        {"ż after ź", "ż", 7},
        {"capital Polish letter typed", "ŁĄ", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The typed text is converted to the code page of the words, so both sides of the
        // comparison have the same encoding.
        EXPECT_EQ(model.FindPrefix(0, -1, platform::FromUtf8(row.text).c_str()), row.found);
    }
    EXPECT_EQ(std::setlocale(LC_COLLATE, nullptr), localeBefore) << "the process's collation is left alone";
}

TEST(HeadwordListModel, FindVisibleRowWantsTheSameCase) {
    // Two words differ only in case, so unlike the prefix search this one must tell them apart;
    // "POLISH" matches neither and gives -1.
    CHeadwordListModel model = MakeModel({"Polish", "polish", "pole"}, 5);
    model.ShowFrom(0);
    EXPECT_EQ(model.FindVisibleRow(-1, "polish"), 1);
    EXPECT_EQ(model.FindVisibleRow(-1, "Polish"), 0);
    EXPECT_EQ(model.FindVisibleRow(-1, "POLISH"), -1);
}

TEST(HeadwordListModel, KeyboardMoves) {
    // The move is a pointer to a member function, so that one loop drives all keys. In 30
    // headwords with 5 rows the last page starts at 30 - 5 = 25, which is why both moves that
    // reach headword 29 expect 25 as the first shown.
    struct Row { const char* name; int startAt; void (CHeadwordListModel::*move)(); int index; int first; };
    const Row rows[] = {
        {"down within page", 0, &CHeadwordListModel::MoveDown, 1, 0},
        {"up at first headword stays", 0, &CHeadwordListModel::MoveUp, 0, 0},
        {"end", 0, &CHeadwordListModel::MoveEnd, 29, 25},
        {"home", 20, &CHeadwordListModel::MoveHome, 0, 0},
        {"page down keeps row", 0, &CHeadwordListModel::PageDown, 5, 5},
        {"page down in last page goes to last row", 27, &CHeadwordListModel::PageDown, 29, 25},
        {"page up near start goes to top", 2, &CHeadwordListModel::PageUp, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CHeadwordListModel model = MakeModel(Letters(30), 5);
        model.ShowFrom(row.startAt);
        model.SelectItem(0, false);
        (model.*row.move)();
        EXPECT_EQ(model.GetSelectedIndex(), row.index);
        EXPECT_EQ(model.GetFirstShown(), row.first);
    }
}

TEST(HeadwordListModel, MoveDownAtLastVisibleRowScrolls) {
    CHeadwordListModel model = MakeModel(Letters(30), 5);
    // Headword 4 is on the last of the five rows. Moving down selects 5 and scrolls by one, so the
    // selection stays on row 5 - 1 = 4.
    model.SelectItem(4, false);
    model.MoveDown();
    EXPECT_EQ(model.GetSelectedIndex(), 5);
    EXPECT_EQ(model.GetFirstShown(), 1);
    EXPECT_EQ(model.GetSelectedRow(), 4);
}

TEST(HeadwordListModel, EachDirectionKeepsItsSelection) {
    CHeadwordListModel model = MakeModel(Letters(30), 5);
    std::vector<int32_t> eng, pol;
    // Both lists get 30 records, so that either direction has room for its own selection and a
    // mix-up would show as the wrong number, 7 or 12.
    for (int i = 0; i < 30; ++i) eng.push_back(i), pol.push_back(i);
    model.SetIndexes(eng, pol);
    model.SetDirection(1);
    model.SelectItem(7, true);
    model.SetDirection(0); // nothing chosen there yet: the first headword
    EXPECT_EQ(model.GetSelectedIndex(), 0);
    model.SelectItem(12, true);
    model.SetDirection(1);
    EXPECT_EQ(model.GetSelectedIndex(), 7);
    model.SetDirection(0);
    EXPECT_EQ(model.GetSelectedIndex(), 12);
}

} // namespace
