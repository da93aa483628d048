// The logic of the edition 3.1 options pages: not-translated words, list
// selection after removal, direction texts and checked contexts.
#include "OptionsPages31.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace Edition31;

// A translator's list kept in memory, written to a real file on save.
class FakeOwner : public CNotTranslatedListOwner {
public:
    explicit FakeOwner(std::string path) : path(std::move(path)) {}
    // The comparison is exact, so "gamma" does not count as listed when "Gamma" is.
    bool IsNotTranslatedWord(const char* word) const override
    {
        return std::find(words.begin(), words.end(), word) != words.end();
    }
    void AddNotTranslatedWord(const char* word) override
    {
        words.push_back(word);
        // Sorting by byte value puts capitals before small letters, the same order that the page
        // is expected to show.
        std::sort(words.begin(), words.end());
    }
    // Removing a word that is not listed changes nothing.
    void RemoveNotTranslatedWord(const char* word) override
    {
        auto it = std::find(words.begin(), words.end(), word);
        if (it != words.end())
            words.erase(it);
    }
    // Rewrites the whole file, so removed words disappear from it. Binary mode keeps the written
    // carriage return and line feed as they are.
    void SaveNotTranslatedList() override
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& w : words)
            out << w << "\r\n";
        ++saves;
    }
    CString GetListPath() const override { return path.c_str(); }
    std::string path;
    std::vector<std::string> words;
    int saves = 0;
};

// Copies the rows into standard strings so that they can be compared as a whole and printed when a
// test fails.
std::vector<std::string> Rows(const CNotTranslatedPage& page)
{
    std::vector<std::string> rows;
    for (const CString& r : page.m_rows)
        rows.push_back(r.GetString());
    return rows;
}

class NotTranslatedPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ctest runs every case in a process of its own, side by side.
        path = ::testing::TempDir() + "dv31_not_translated." + std::to_string(::getpid()) + ".lst";
        owner = std::make_unique<FakeOwner>(path);
        // This is already byte order, since G is 0x47 and a is 0x61. The list is saved before the
        // page is filled, so the file and the owner agree from the start.
        owner->words = {"Gamma", "alpha"};
        owner->SaveNotTranslatedList();
        page.Fill(owner.get());
    }
    void TearDown() override { std::remove(path.c_str()); }
    std::string path;
    // The page is given a raw pointer to the owner. It is declared after the owner and so
    // destroyed first, which keeps that pointer valid for its whole life.
    std::unique_ptr<FakeOwner> owner;
    CNotTranslatedPage page;
};

TEST_F(NotTranslatedPageTest, FillSortsByteWiseAndSelectsFirst)
{
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"Gamma", "alpha"}));
    EXPECT_TRUE(page.m_selected[0]);
    EXPECT_TRUE(page.CanEdit());
}

TEST_F(NotTranslatedPageTest, AddingKnownWordSelectsItsRow)
{
    // The tab is taken out before the lookup, so the word is the known "alpha". No row is added,
    // and the selection moves from row 0 to row 1.
    page.AddWord("al\tpha");
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"Gamma", "alpha"}));
    EXPECT_EQ(page.m_selected, (std::vector<bool>{false, true}));
    page.AddWord("be ta");
    EXPECT_EQ(Rows(page).back(), "beta");
    EXPECT_TRUE(owner->IsNotTranslatedWord("beta"));
    // Reading the file back shows that adding a word also saves the list: two words from the setup
    // and "beta".
    EXPECT_EQ(CNotTranslatedPage::ReadListFile(path.c_str()).size(), 3u);
}

TEST_F(NotTranslatedPageTest, EditIntoListedWordKeepsFileInStep)
{
    // The prefix matches "Gamma", so the search ignores case although the list is sorted by bytes.
    page.SelectFirstWithPrefix("gam");
    // The new text is already listed. The edited row has to vanish instead of becoming a second
    // "alpha", and the page, the owner and the file must all end up with one word.
    page.EditSelected("alpha");
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"alpha"}));
    EXPECT_EQ(owner->words, (std::vector<std::string>{"alpha"}));
    EXPECT_EQ(CNotTranslatedPage::ReadListFile(path.c_str()).size(), 1u);
}

TEST_F(NotTranslatedPageTest, RemoveSelectedAndAll)
{
    // With both rows selected, the removal must cope with rows moving up as others are taken out.
    page.m_selected = {true, true};
    page.RemoveSelected();
    EXPECT_TRUE(page.m_rows.empty());
    EXPECT_TRUE(owner->words.empty());
    EXPECT_FALSE(page.CanRemoveAll());
}

TEST(NotTranslatedListFile, StopsAtEmptyOrOverlongLine)
{
    const std::string path = ::testing::TempDir() + "dv31_list_file." + std::to_string(::getpid()) + ".lst";
    {
        std::ofstream out(path, std::ios::binary);
        // A line of 250 characters is too long: its first 199 are kept as a word and reading ends
        // there, so "after" is not loaded.
        out << "zeta\r\n" << std::string(250, 'b') << "\r\nafter\r\n";
    }
    const auto words = CNotTranslatedPage::ReadListFile(path.c_str());
    ASSERT_EQ(words.size(), 2u);
    // The long word comes first although "zeta" precedes it in the file, because the words are
    // returned sorted.
    EXPECT_EQ(std::string(words[0].GetString()), std::string(199, 'b'));
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // The empty line ends the list, so "two" is not read and one word remains.
        out << "one\r\n\r\ntwo\r\n";
    }
    EXPECT_EQ(CNotTranslatedPage::ReadListFile(path.c_str()).size(), 1u);
    std::remove(path.c_str());
    // A missing file gives an empty list and no error.
    EXPECT_TRUE(CNotTranslatedPage::ReadListFile(path.c_str()).empty());
}

TEST(NotTranslatedWordDlg, ForbiddenCharacters)
{
    // Spaces and the punctuation named in the refusal text are forbidden. The hyphen is not among
    // them, so "e-mail" passes.
    struct Row {
        const char* name;
        const char* word;
        bool allowed;
    } rows[] = {
        {"plain", "Dravolin", true}, {"space", "two words", false}, {"quote", "a\"b", false},
        {"question mark", "why?", false}, {"hyphen", "e-mail", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CNotTranslatedWordDlg::IsWordAllowed(row.word), row.allowed);
    }
    const std::string text = CNotTranslatedWordDlg::GetRefusalText().GetString();
    EXPECT_NE(text.find("\r\n \"~!@#$%^&*()[]{};:,./<>?"), std::string::npos);
}

TEST(UserDictionariesPage, SelectionAfterRemove)
{
    // The count is the number of rows left after the removal. Removing row 1 with 3 left keeps
    // index 1, now the following row; removing row 2 with 2 left falls back to 1. An empty list
    // gives -1, and no selection with rows left gives 0.
    struct Row {
        const char* name;
        int index, count, expected;
    } rows[] = {
        {"middle row", 1, 3, 1}, {"last row", 2, 2, 1}, {"only row", 0, 0, -1}, {"no selection", -1, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SelectionAfterRemove(row.index, row.count), row.expected);
    }
    EXPECT_STREQ(UserDictDirectionText(2).GetString(), "angielsko-polski");
    EXPECT_STREQ(UserDictDirectionText(1).GetString(), "polsko-angielski");
    // A direction other than 1 or 2 yields an empty text.
    EXPECT_STREQ(UserDictDirectionText(0).GetString(), "");
    // Unchecked entries are dropped and the others keep their order.
    EXPECT_EQ(GetSelectedContexts({{4, true}, {1, false}, {33, true}}), (std::vector<int>{4, 33}));
}

} // namespace

#include "UserDictManager31.h"

namespace {

using namespace Edition31;

TEST(UserDictionariesPageList, AddAndRemoveRows)
{
    // The page is built on the manager, so the manager is declared first and outlives it.
    CUserDictionaryManager manager;
    CUserDictionariesPage page(manager);
    CStringArray paths;
    paths.Add("/none/a.dvu");
    paths.Add("/none/b.dvu");
    page.Open(1, paths);
    ASSERT_EQ(page.m_rows.size(), 2u);
    EXPECT_EQ(page.m_selection, 0);
    EXPECT_EQ(page.m_headwordCount, 0);  // unreadable file: listed, no entries

    // A new dictionary goes to the end and becomes the selected row, here index 2.
    page.OnAdd("/none/c.dvu");
    EXPECT_EQ(page.m_selection, 2);
    page.OnRemove();  // last row: the new last row is selected
    EXPECT_EQ(page.m_rows.size(), 2u);
    EXPECT_EQ(page.m_selection, 1);

    // Two rows remain with row 1 selected. The first call leaves row 0 selected, and the second
    // empties the list.
    page.OnRemove();
    page.OnRemove();  // the only row: list and details empty
    EXPECT_TRUE(page.m_rows.empty());
    EXPECT_EQ(page.m_selection, -1);
    EXPECT_STREQ(page.m_description.GetString(), "");
    EXPECT_STREQ(page.m_direction.GetString(), "");
    EXPECT_EQ(page.m_headwordCount, 0);
    manager.DeleteAll();
}

} // namespace

namespace {

TEST(ProfilePageItems, ContextsSortedAndChecked)
{
    // Number 40 is requested but is not one of the 34 items offered, so a single item ends up
    // checked.
    const auto items = Edition31::BuildContextItems(true, {3, 40});
    ASSERT_EQ(items.size(), 34u);
    std::vector<std::pair<int, bool>> checks;
    int checked = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // Neighbours are compared by name, and equal names are allowed. Sorting by name means
            // that the row index is not the context number, so code must go by the number field.
            EXPECT_LE(std::string(items[i - 1].name.GetString()), std::string(items[i].name.GetString()));
        }
        checks.emplace_back(items[i].number, items[i].checked);
        checked += items[i].checked ? 1 : 0;
    }
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(Edition31::GetSelectedContexts(checks), (std::vector<int>{3}));
}

} // namespace
