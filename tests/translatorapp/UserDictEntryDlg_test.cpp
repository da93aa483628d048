// Tests of the user-dictionary entry dialog: set-up, lists, text changes,
// the walk of the OK key through the fields and the checks before accepting.
#include "UserDictEntryDlg.h"

#include "../lexicons/UserDictFakes.h"
#include "CodePage.h"
#include "UserDictionary.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace userdict_test;

namespace {

// Replaces the dialog's message display and keeps the texts in order, so a test can check the
// wording and also that nothing was shown. The bytes are kept as the dialog passed them; a test
// converts them with platform::ToUtf8 before comparing them with a literal.
class RecordingHost : public CUserDictEntryDlgHost {
public:
    void ShowInformation(QWidget*, const CString& text) override { messages.push_back(text.str()); }
    std::vector<std::string> messages;
};

class UserDictEntryDlgTest : public UserDictFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the base set-up has to be called by hand
        // before the lexicons are filled.
        UserDictFixture::SetUp();
        english.lexicon.AddReading("house", 0x11, 0);
        polish.lexicon.AddReading("dom", 0x22, 0);
        // Only heading lines go into the file. The two entries are added in code below, so each
        // test knows exactly what the dictionary holds.
        std::string path = WriteLines("d.dvu", {"//DV3UserDictionary ver.2.0", "//EngPol", "//d", ""});
        // A failed ASSERT in SetUp makes the test framework skip the test body, so no test runs on
        // a dictionary that did not load.
        ASSERT_EQ(dictionary.Load(CString(path), kEnglish, kPolish, 0, "bad", "missing"), 0);
        // Part of speech 0 and context 40 matter later: a new entry starts with context 40, so the
        // duplicate check only has to set the part of speech to match this entry.
        dictionary.AddEntry(CUserDictEntry("table", CP1250("stół"), 0, 40), false);
        dictionary.AddEntry(CUserDictEntry("go", CP1250("iść"), 1, 5), false);
        // After sorting, "go" is at index 0 and "table" at index 1. The tests open entries by
        // these positions, so another entry added above can shift them.
        dictionary.Sort();
    }
    // A dialog set up and initialised for the dictionary.
    void Open(CUserDictEntryDlg& dlg, int index, const char* text = "")
    {
        // The dialog receives a plain pointer. The host is a member of the fixture and so outlives
        // a dialog that is local to a test body.
        dlg.SetHost(&host);
        // Index -1 starts a new entry; 0 and up pick a stored one.
        dlg.SetEntry(kUserDictEngPol, &dictionary, index, text);
        // Called directly instead of through DoModal, so no window has to run and the tests read
        // the result from the dialog's own state.
        dlg.OnInitDialog();
    }
    // The items are converted to UTF-8 because the expected texts are UTF-8 literals of this
    // source.
    static std::vector<std::string> Texts(const CUserDictComboModel& list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetCount(); ++i)
            texts.push_back(platform::ToUtf8(list.GetItem(i).text.str()));
        return texts;
    }
    // Gives "" when nothing is selected, so that GetItem is not asked for position -1.
    static std::string SelectedText(const CUserDictComboModel& list)
    {
        return list.GetSelected() < 0 ? "" : platform::ToUtf8(list.GetItem(list.GetSelected()).text.str());
    }

    CUserDictionary dictionary;
    RecordingHost host;
};

TEST_F(UserDictEntryDlgTest, NewEntryWithGivenWordIsFixedAndUnspecified)
{
    CUserDictEntryDlg dlg;
    Open(dlg, -1, "zamek");
    EXPECT_EQ(dlg.GetSourceText(), CString("zamek"));
    // A word handed in with index -1 locks the source field; the user can only supply the
    // translation and the lists.
    EXPECT_TRUE(dlg.IsSourceReadOnly());
    EXPECT_EQ(SelectedText(dlg.GetPartList()), "nieokreślona");
    EXPECT_EQ(SelectedText(dlg.GetContextList()), "bez profilu");
    // 40 is the value behind "bez profilu" and -1 the one behind "nieokreślona", so both lists and
    // the entry must agree from the start.
    EXPECT_EQ(dlg.GetEntry().m_context, 40);
    EXPECT_EQ(dlg.GetEntry().m_partOfSpeech, -1);
    EXPECT_EQ(dlg.GetSourceIcon(), CUserDictEntryDlg::kIconEnglish);
    EXPECT_EQ(dlg.GetTranslationIcon(), CUserDictEntryDlg::kIconPolish);
    EXPECT_EQ(dlg.GetTitle(), CString(CP1250("Edycja tłumaczenia")));
}

TEST_F(UserDictEntryDlgTest, PartOfSpeechListsPerDirection)
{
    // The texts and data run in parallel, one value per list position. The separator carries -1
    // just like "nieokreślona" above it, so the value alone does not tell these two apart.
    struct Row {
        const char* name;
        int direction;
        std::vector<std::string> texts;
        std::vector<int> data;
    };
    // The directions share the values up to "Liczebnik" (5) and then part: "Przyimek" is 11 for
    // English but 6 for Polish. Positions 9 and 10 also swap: "Wykrzyknik" comes first for
    // English, "Partykuła" for Polish.
    const std::vector<Row> rows = {
        {"english", kUserDictEngPol,
         {"nieokreślona", "-------------------------", "Rzeczownik", "Czasownik", "Przymiotnik", "Przysłówek",
          "Liczebnik", "Przyimek", "Spójnik", "Wykrzyknik", "Partykuła", "Inna"},
         {-1, -1, 0, 1, 2, 3, 5, 11, 12, 13, 15, -2}},
        {"polish", kUserDictPolEng,
         {"nieokreślona", "-------------------------", "Rzeczownik", "Czasownik", "Przymiotnik", "Przysłówek",
          "Liczebnik", "Przyimek", "Spójnik", "Partykuła", "Wykrzyknik", "Inna"},
         {-1, -1, 0, 1, 2, 3, 5, 6, 7, 8, 9, -2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictEntryDlg dlg;
        // The part list depends on the direction alone, so it has to fill without a dictionary.
        dlg.SetEntry(row.direction, nullptr, -1, "");
        dlg.OnInitDialog();
        EXPECT_EQ(Texts(dlg.GetPartList()), row.texts);
        std::vector<int> data;
        for (int i = 0; i < dlg.GetPartList().GetCount(); ++i)
            data.push_back(dlg.GetPartList().GetItem(i).data);
        EXPECT_EQ(data, row.data);
    }
}

TEST_F(UserDictEntryDlgTest, ContextListIsSortedBelowNoProfile)
{
    CUserDictEntryDlg dlg;
    Open(dlg, 0);  // "go" (context 5) sorts before "table"
    std::vector<std::string> texts = Texts(dlg.GetContextList());
    // "bez profilu", the separator at position 1 and 34 named contexts make 36; the sorted names
    // start at position 2.
    ASSERT_EQ(texts.size(), 36u);
    EXPECT_EQ(texts[0], "bez profilu");
    EXPECT_EQ(texts[2], "Amerykański");
    EXPECT_EQ(texts.back(), "Żartobliwy");
    EXPECT_EQ(SelectedText(dlg.GetContextList()), "Techniczny");
    // Selecting the stored part and context during set-up must not count as a change by the user.
    EXPECT_FALSE(dlg.IsModified());
}

TEST_F(UserDictEntryDlgTest, SeparatorAndOtherAreSteppedOver)
{
    // The direction of the step depends on the selection before it. Going to separator 1 from
    // above lands on 2, going there from position 4 or 5 lands on 0. "Inna" at 11 cannot stay
    // selected and gives way to 10.
    struct Row {
        const char* name;
        bool partList;
        int before;  // position chosen first (-1: none)
        int chosen;
        int expected;
    };
    const std::vector<Row> rows = {
        {"part separator from top", true, -1, 1, 2},
        {"part separator from below", true, 4, 1, 0},
        {"part other picks the one above", true, -1, 11, 10},
        {"context separator from top", false, -1, 1, 2},
        {"context separator from below", false, 5, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictEntryDlg dlg;
        Open(dlg, -1);
        auto choose = [&](int position) {
            if (row.partList)
                dlg.OnSelectPart(position);
            else
                dlg.OnSelectContext(position);
        };
        // With -1 the selection made by OnInitDialog stays as the starting point.
        if (row.before >= 0)
            choose(row.before);
        choose(row.chosen);
        const CUserDictComboModel& list = row.partList ? dlg.GetPartList() : dlg.GetContextList();
        EXPECT_EQ(list.GetSelected(), row.expected);
    }
}

TEST_F(UserDictEntryDlgTest, LeadingBlanksDisappear)
{
    CUserDictEntryDlg dlg;
    Open(dlg, -1);
    dlg.OnSourceChanged("   bed");
    // The word goes in unconverted and is expected back with the same bytes, so only the blanks
    // are tested here.
    dlg.OnTranslationChanged("  łóżko");
    EXPECT_EQ(dlg.GetSourceText(), CString("bed"));
    EXPECT_EQ(dlg.GetEntry().m_source, CString("bed"));
    EXPECT_EQ(dlg.GetTranslationText(), CString("łóżko"));
    EXPECT_TRUE(dlg.IsModified());
    // The title gains " *" as soon as the entry counts as modified.
    EXPECT_EQ(dlg.GetTitle(), CString(CP1250("Edycja tłumaczenia")) + " *");
}

TEST_F(UserDictEntryDlgTest, KnownWordsAreResolved)
{
    CUserDictEntryDlg dlg;
    Open(dlg, -1);
    // "house" and "dom" are the readings that SetUp put into the two lexicons, which is why both
    // are reported as recognised.
    dlg.OnSourceChanged("house");
    dlg.OnTranslationChanged("dom");
    EXPECT_EQ(dlg.GetSourceKindText(), CString("rozpoznany wyraz"));
    EXPECT_EQ(dlg.GetTranslationKindText(), CString("rozpoznany wyraz"));
    // The test does not choose a part of speech; recognition moves it from the -1 of a new entry
    // to 0 and the list follows.
    EXPECT_EQ(dlg.GetEntry().m_partOfSpeech, 0);
    EXPECT_EQ(SelectedText(dlg.GetPartList()), "Rzeczownik");
    // A text with a blank inside is a phrase, even though it contains a known word. Its lexeme id
    // must be 0, so that no id from the single word typed before remains.
    dlg.OnSourceChanged("big house");
    EXPECT_EQ(dlg.GetSourceKindText(), CString("fraza"));
    EXPECT_EQ(dlg.GetEntry().m_sourceLexemeId, 0);
    // One word without a reading in the lexicon counts as new.
    dlg.OnSourceChanged("hovel");
    EXPECT_EQ(dlg.GetSourceKindText(), CString("nowy wyraz"));
}

TEST_F(UserDictEntryDlgTest, EnterWalksThroughTheFields)
{
    CUserDictEntryDlg dlg;
    Open(dlg, 0);
    // OnOK is given the control that has the focus. From the four controls listed first in each
    // pair it only moves the focus on, the last step ending on the OK button without accepting.
    const std::vector<std::pair<int, int>> steps = {
        {CUserDictEntryDlg::kSourceEdit, CUserDictEntryDlg::kTranslationEdit},
        {CUserDictEntryDlg::kTranslationEdit, CUserDictEntryDlg::kPartList},
        {CUserDictEntryDlg::kPartList, CUserDictEntryDlg::kContextList},
        {CUserDictEntryDlg::kContextList, CUserDictEntryDlg::kOkButton},
    };
    for (auto [from, to] : steps) {
        SCOPED_TRACE(from);
        dlg.OnOK(from);
        EXPECT_EQ(dlg.GetFocus(), to);
        EXPECT_EQ(dlg.GetResult(), 0);
    }
}

TEST_F(UserDictEntryDlgTest, AcceptingChecksTheEntry)
{
    // Result 1 means accepted, 2 cancelled and 0 that the dialog is still open.
    struct Row {
        const char* name;
        int index;
        const char* source;      // null: leave as it is
        const char* translation;
        int result;              // 0: stays open
        std::string message;     // "" none
        int selStart;
    };
    // The message lists the forbidden characters, the hyphen being the last of them.
    const std::string forbidden = std::string("Wprowadzone wyrażenie nie może zawierać znaków: ") +
                                  "_;:=?!.+<>[](){}\\#@*$%^&'\"`|-";
    // In "well-known" the hyphen is at position 4, so the selection must run from 4 to 5. The same
    // character passes in a translation. A translation of three blanks is empty once the leading
    // blanks are dropped.
    const std::vector<Row> rows = {
        {"new entry accepted", -1, "bed", "łóżko", 1, "", 0},
        {"hyphen in source refused", -1, "well-known", "znany", 0, forbidden, 4},
        {"hyphen in translation accepted", -1, "known", "dobrze-znany", 1, "", 0},
        {"empty translation refused", -1, "bed", "   ", 0, "Wprowadzone wyrażenie nie może być puste.", 0},
        {"equal to another entry refused", -1, "table", "stół", 0, "Takie tłumaczenie już istnieje!", 0},
        {"other letter case is another entry", -1, "Table", "stół", 1, "", 0},
        {"unchanged entry is a cancel", 1, nullptr, nullptr, 2, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The host is shared by the rows; without clearing, the count of one message below would
        // include those of earlier rows.
        host.messages.clear();
        CUserDictEntryDlg dlg;
        Open(dlg, row.index);
        if (row.source)
            dlg.OnSourceChanged(CP1250(row.source));
        if (row.translation)
            dlg.OnTranslationChanged(CP1250(row.translation));
        // The stored "table" has part of speech 0, while a new entry starts at -1. List position 2
        // carries 0 and makes the two equal. The name is wrapped in std::string because comparing
        // two char pointers would compare addresses.
        if (row.name == std::string("equal to another entry refused"))
            dlg.OnSelectPart(2);  // "Rzeczownik", as the stored entry
        dlg.OnOK(CUserDictEntryDlg::kOkButton);
        EXPECT_EQ(dlg.GetResult(), row.result);
        if (row.message.empty()) {
            EXPECT_TRUE(host.messages.empty());
        } else {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(platform::ToUtf8(host.messages[0]), row.message);
        }
        // 0 stands for no check of the selection.
        if (row.selStart > 0) {
            EXPECT_EQ(dlg.GetSelectionStart(), row.selStart);
            EXPECT_EQ(dlg.GetSelectionEnd(), row.selStart + 1);
            EXPECT_EQ(dlg.GetFocus(), CUserDictEntryDlg::kSourceEdit);
        }
    }
}

TEST_F(UserDictEntryDlgTest, WithoutDictionaryOkDoesNothingAndCancelEnds)
{
    CUserDictEntryDlg dlg;
    dlg.SetHost(&host);
    dlg.SetEntry(kUserDictEngPol, nullptr, -1, "");
    dlg.OnInitDialog();
    dlg.OnSourceChanged("house");
    // Without a dictionary the word is not resolved, although SetUp gave "house" a reading.
    EXPECT_EQ(dlg.GetEntry().m_sourceLexemeId, 0);
    dlg.OnOK(CUserDictEntryDlg::kOkButton);
    EXPECT_EQ(dlg.GetResult(), 0);
    dlg.OnCancel();
    EXPECT_EQ(dlg.GetResult(), 2);
    EXPECT_TRUE(dlg.IsCancelled());
}

TEST_F(UserDictEntryDlgTest, WindowOpensAndCancels)
{
    TestApp();
    CUserDictEntryDlg dlg;
    dlg.SetHost(&host);
    dlg.SetEntry(kUserDictEngPol, &dictionary, 0, "");
    // Queued before DoModal, the call runs once the modal loop handles events. Without it DoModal
    // would wait for a user and the test would hang.
    QTimer::singleShot(0, [] {
        if (QWidget* window = QApplication::activeModalWidget())
            window->close();
    });
    EXPECT_EQ(dlg.DoModal(), 2);
    EXPECT_TRUE(dlg.IsCancelled());
    EXPECT_EQ(dlg.GetSourceText(), CString("go"));
}

}  // namespace
