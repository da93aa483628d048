// Word change: marked-word search, alternatives menu and the text a choice writes.
#include "WordChange.h"

#include "CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(WordChange, FindsMarkedWord)
{
    struct Row { const char* name; std::string html; bool found; std::string word, first, second, key; };
    // The key is the ID value of the first marker with its quotes, and it is empty when that
    // marker has no ID. Tags, blanks and the nbsp entity before the word are passed over, and a
    // full stop isn't part of it.
    const Row rows[] = {
        {"translated_word", "pies<B ID=\"12\"></B><B ID=000000005></B> kot", true, "pies", "<B ID=\"12\"></B>",
         "<B ID=000000005></B>", "\"12\""},
        {"markup_before_and_full_stop", "<FONT>&nbsp;dog.</FONT>", true, "dog", "", "", ""},
        {"one_marker_only", "kot<B></B> x", true, "kot", "<B></B>", "", ""},
        {"no_word", "  <BR> ", false, "", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMarkedWord w;
        EXPECT_EQ(FindMarkedWord(row.html, w), row.found);
        EXPECT_EQ(w.pageWord, row.word);
        EXPECT_EQ(w.markers.firstMarker, row.first);
        EXPECT_EQ(w.markers.secondMarker, row.second);
        EXPECT_EQ(w.key, row.key);
    }
    // The quotes are ignored when the key is read as a number, and an empty key gives -1.
    EXPECT_EQ(AlternativesKeyIndex("\"12\""), 12);
    EXPECT_EQ(AlternativesKeyIndex(""), -1);
}

// Fields end in a zero byte: the source word first, then pairs of a word and its ten-digit number.
// A plus opens a word with forms and a minus marks such a form. The literals are split so that the
// digits aren't read into the octal escape.
const char kBuffer[] = "dog\0+pies\0" "0000000012\0-psa\0" "0000100012\0inny\0" "0000000099\0";

TEST(WordChange, MenuOfAlternatives)
{
    // The size is passed along because the buffer has zero bytes inside; a string length would
    // stop after dog.
    const CWordAlternatives alt = ParseAlternatives(kBuffer, sizeof kBuffer);
    ASSERT_EQ(alt.source, "dog");
    ASSERT_EQ(alt.entries.size(), 3u);
    const CWordMenu menu = BuildWordAlternativesMenu(alt, "pies", [](const std::string&) { return false; });
    ASSERT_EQ(menu.items.size(), 6u);
    EXPECT_EQ(menu.items[0].text, "Pozostaw \"pies\"");
    EXPECT_EQ(menu.items[1].text, "Pozostaw \"dog\"");
    // The position counts from 1, so 3 means items[2]. Top-level commands follow the same count,
    // which is why items[5] has command 6.
    EXPECT_EQ(menu.togglePosition, 3);
    EXPECT_EQ(menu.items[2].text, std::string(CP1250("Nigdy nie tłumacz \"dog\"")));
    EXPECT_TRUE(menu.items[3].separator);
    ASSERT_EQ(menu.items[4].submenu.size(), 1u);
    EXPECT_EQ(menu.items[4].submenu[0].command, 100);
    EXPECT_EQ(menu.items[5].command, 6);

    // Forms spelt alike are listed once; the next form keeps its own number.
    const char alike[] = "house\0+dynastia\0" "0000000001\0-dynastii\0" "0000100001\0-dynastii\0"
                         "0000200001\0-dynastią\0" "0000300001\0inny\0" "0000000099\0";
    const CWordMenu forms = BuildWordAlternativesMenu(ParseAlternatives(alike, sizeof alike), "dynastia", {});
    const std::vector<CWordMenuItem>& submenu = forms.items[4].submenu;
    ASSERT_EQ(submenu.size(), 2u);
    EXPECT_EQ(submenu[0].text, "dynastii");
    // Form commands start at 100 and count the skipped duplicate: dynastii has 100, its repeat
    // would be 101 and the next form gets 102. The command can thus still lead to the right entry.
    EXPECT_EQ(submenu[1].command, 102);
}

TEST(WordChange, ToggleAndNoProposal)
{
    const CWordAlternatives alt = ParseAlternatives(kBuffer, sizeof kBuffer);
    // A listed page word turns the toggle round: it now offers to translate that word again, and
    // names the page word instead of the source word.
    const CWordMenu listed = BuildWordAlternativesMenu(alt, "pies", [](const std::string& w) { return w == "pies"; });
    EXPECT_EQ(listed.items[2].text, std::string(CP1250("Zawsze tłumacz \"pies\"")));

    // This text in place of a source word means nothing was found, so a single item is left and
    // there is no word to toggle.
    const char none[] = "brak propozycji\0";
    const CWordMenu empty = BuildWordAlternativesMenu(ParseAlternatives(none, sizeof none), "xyz", {});
    ASSERT_EQ(empty.items.size(), 1u);
    EXPECT_TRUE(empty.toggleWord.empty());

    const char noEntries[] = "dog\0";
    // A source word without entries still gets a menu, closed by a disabled item.
    const CWordMenu bare = BuildWordAlternativesMenu(ParseAlternatives(noEntries, sizeof noEntries), "pies", {});
    EXPECT_TRUE(bare.items.back().disabled);
    EXPECT_EQ(bare.items.back().text, "brak propozycji");
}

TEST(WordChange, Choices)
{
    const CWordAlternatives alt = ParseAlternatives(kBuffer, sizeof kBuffer);
    const CWordMenu menu = BuildWordAlternativesMenu(alt, "pies", {});
    CMarkedWord w;
    FindMarkedWord("pies<B ID=\"12\"></B><B ID=000000005></B>", w);
    struct Row { const char* name; int command; bool write; std::string text; std::string toggle; };
    // A form or entry keeps the first marker as it stood, while the second is rebuilt with the
    // number of the chosen entry, so 000000005 becomes 0000100012 for psa. Choosing the source
    // word writes no markers.
    const Row rows[] = {
        {"keep_page_word", 1, false, "", ""},
        {"source_word", 2, true, "dog ", ""},
        {"toggle_never_translate", 3, true, "dog ", "dog"},
        {"form_with_markers", 100, true, "psa<B ID=\"12\"></B><B ID=0000100012> ", ""},
        {"plain_entry", 6, true, "inny<B ID=\"12\"></B><B ID=0000000099> ", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CWordMenuChoice c = ApplyWordChoice(row.command, menu, alt, "pies", w.markers);
        EXPECT_EQ(c.write, row.write);
        EXPECT_EQ(c.text, row.text);
        EXPECT_EQ(c.toggleWord, row.toggle);
    }
    // With no markers at the cursor the number isn't written either; only the word and two blanks
    // remain.
    EXPECT_EQ(WriteWordChoice("psa", "1", CWordAtCursor()), "psa  ");
}

}  // namespace
