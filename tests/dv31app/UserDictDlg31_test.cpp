// Tests of what the edition 3.1 user-dictionary dialogs show and check.
#include "UserDictDlg31.h"

#include "CodePage.h"

#include <gtest/gtest.h>

using namespace Edition31;

TEST(UserDictDlg31, PartOfSpeechCombo) {
    // The list holds an unspecified item, a separator and nine parts, 11 items in all. "Other"
    // stands last although it is part 4, so a part must be looked up by its text and not worked
    // out from its position.
    const std::vector<CString> items = MakePartOfSpeechItems(kUserDictEngPol);
    const std::vector<CString> expected = {CP1250("nieokreślona"), kComboSeparator, "Noun", "Verb", "Adjective",
                                           "Adverb", "Numerator", "Preposition", "Conjunction", "Exclamation",
                                           "Other"};
    EXPECT_EQ(items, expected);
    const int count = static_cast<int>(items.size());
    EXPECT_EQ(AdjustComboSelection(count - 1, 3, count, true), count - 2);  // "Other" selects "Exclamation"
    // The separator at index 1 cannot stay selected. Coming from 0 the selection moves on to 2,
    // and coming from 5 it jumps over to 0, so the arrow keys do not get stuck on it.
    EXPECT_EQ(AdjustComboSelection(1, 0, count, true), 2);
    EXPECT_EQ(AdjustComboSelection(1, 5, count, true), 0);
    EXPECT_EQ(PartOfSpeechFromItem("Adverb", kUserDictEngPol), 3);
    EXPECT_EQ(PartOfSpeechFromItem(CP1250("nieokreślona"), kUserDictEngPol), -1);
    EXPECT_EQ(PartOfSpeechItemText(-1, kUserDictPolEng), CP1250("nieokreślona"));
    EXPECT_EQ(MakePartOfSpeechItems(kUserDictPolEng).back(), "Inna");
}

TEST(UserDictDlg31, ContextCombo) {
    const std::vector<CString> items = MakeContextItems(true);
    // 36 items are the "no context" text, the separator and 34 contexts.
    ASSERT_EQ(items.size(), 36u);
    EXPECT_EQ(items[0], "bez kontekstu");
    // The names are sorted after the first two items, so position says nothing about the context
    // number.
    EXPECT_TRUE(std::is_sorted(items.begin() + 2, items.end()));
    // The index is used just to recognise the two leading items: index 1 means no context whatever
    // the text says. Otherwise the text decides, and it must be in the language of the list, so an
    // English name fails against Polish ones.
    EXPECT_EQ(ContextFromItem(5, "Ekonomiczny", true), 0);
    EXPECT_EQ(ContextFromItem(1, "Ekonomiczny", true), kUserDictNoContext);
    EXPECT_EQ(ContextFromItem(5, "Economical", true), kUserDictNoContext);
    EXPECT_EQ(ContextItemText(0, false), "Economical");
}

TEST(UserDictDlg31, InformationLine) {
    struct Row {
        const char* name;
        int headwords;
        const char* ending;
    };
    // The counts pick out the Polish noun forms: one form for 1, another for 3, and a third for 0
    // and 5.
    const Row rows[] = {{"none", 0, " 0 hasel"}, {"one", 1, " 1 haslo"}, {"three", 3, " 3 hasla"}, {"five", 5, " 5 hasel"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictionary dictionary;
        dictionary.SetDirection(kUserDictEngPol);
        for (int i = 0; i < row.headwords; ++i) {
            const CString word(static_cast<char>('a' + i));
            // Two translations per headword make the entry count twice the headword count, so a
            // line that counted entries would fail.
            dictionary.AddEntry(CUserDictEntry(word, "x"), false);
            dictionary.AddEntry(CUserDictEntry(word, "y"), false);
        }
        EXPECT_EQ(MakeDictionaryInformation(dictionary), CString(CP1250("Słownik angielsko-polski,")) + row.ending);
    }
    // A nonzero first argument wins even over a text with a blank. With zero, the blank separates
    // a phrase from a new word.
    EXPECT_EQ(EntryKindText(5, "a b"), "rozpoznany wyraz");
    EXPECT_EQ(EntryKindText(0, "a b"), "fraza");
    EXPECT_EQ(EntryKindText(0, "ab"), "nowy wyraz");
}

TEST(UserDictDlg31, EntryChecks) {
    CUserDictionary dictionary;
    dictionary.SetDirection(kUserDictEngPol);
    dictionary.AddEntry(CUserDictEntry("cat", "kot"), false);
    dictionary.AddEntry(CUserDictEntry("run", "bieg", 0), false);
    struct Row {
        const char* name;
        CUserDictEntry entry;
        CUserDictEntry original;
        int index;
        EntryCheck31 check;
        int position;
    };
    // Position is the zero-based place of the forbidden character, 1 in "a.b" and 2 in "pi[es",
    // and -1 for the other results. Index -1 stands for a new entry. Outer blanks are ignored, so
    // "  " is empty and " kot " repeats "kot". The unchanged row passes index 0, the place of
    // "cat" itself, and so is not reported as a duplicate of itself.
    const Row rows[] = {
        {"empty source", CUserDictEntry("  ", "x"), CUserDictEntry(), -1, ecEmptySource, -1},
        {"full stop in source", CUserDictEntry("a.b", "x"), CUserDictEntry(), -1, ecForbiddenSource, 1},
        {"empty translation", CUserDictEntry("dog", ""), CUserDictEntry(), -1, ecEmptyTranslation, -1},
        {"bracket in translation", CUserDictEntry("dog", "pi[es"), CUserDictEntry(), -1, ecForbiddenTranslation, 2},
        {"duplicate", CUserDictEntry("cat", " kot "), CUserDictEntry(), -1, ecDuplicate, -1},
        {"other part of speech", CUserDictEntry("run", "biec", 1), CUserDictEntry(), -1, ecOtherPartOfSpeech, -1},
        {"unchanged", CUserDictEntry("cat", "kot"), CUserDictEntry("cat", "kot"), 0, ecUnchanged, -1},
        {"new", CUserDictEntry("dog", "pies"), CUserDictEntry(), -1, ecAccept, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictEntry entry = row.entry;
        const CEntryCheckResult result = CheckEditedEntry(entry, row.original, dictionary, row.index);
        EXPECT_EQ(result.check, row.check);
        EXPECT_EQ(result.position, row.position);
    }
    EXPECT_EQ(EntryCheckMessage(ecDuplicate), CP1250("Takie tłumaczenie już istnieje!"));
}
