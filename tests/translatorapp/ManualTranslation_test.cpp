// Tests of the manual translation dialog against a fake child frame and main
// frame: placement, sentence set-up, case of corrections, apply, drops, inserts.
#include "ManualTranslationDlg.h"

#include "../fixtures/xplook/QtTestApp.h"
#include "CodePage.h"
#include "DictionaryLookup.h"
#include "TranslationPipeline.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <memory>
#include <string>
#include <vector>

namespace {

// Lookups find nothing: the meanings stay empty.
class NoLookups : public CLookupServices {
public:
    void SetDirection(bool) override {}
    // This language pair has to agree with FakeChild::IsPolishToEnglish, which returns true.
    int GetSourceLanguageId() override { return kPolishLanguageId; }
    int GetTargetLanguageId() override { return kEnglishLanguageId; }
    std::vector<CLookupReading> AnalyseWord(int, const CString&) override { return {}; }
    CString GetLemma(int) override { return CString(); }
    void GetMorphInfo(int, int& a, int& b) override { a = b = 0; }
    bool IsReflexiveVerb(int) override { return false; }
    CString FormatLexemeNote(int) override { return CString(); }
    std::vector<std::pair<int, int>> GetTranslations(int) override { return {}; }
    bool GetPhraseText(int, bool, CString&) override { return false; }
    std::vector<CLookupUserMatch> FindUserEntries(const CString&, int) override { return {}; }
    CString GetPartOfSpeechAbbrev(int, int) override { return CString(); }
    CString GetContextAbbrev(int) override { return CString(); }
};

// Pane texts as strings; edits change the text and the paragraph records.
class FakeChild : public CManualChildFrameLink {
public:
    // SetUp's offsets are positions in these two strings, so a change in the length of a word
    // means new offsets there. Sentence 1 is source 3 to 14, "Ala ma kota", and translation 3 to
    // 16, "Ann HAS a Cat".
    std::string source = "Xa Ala ma kota Yb";
    std::string translation = "Xe Ann HAS a Cat Yz";
    int mode = 1;
    int repaints = 0;
    std::vector<std::string> calls;
    // Borrowed from the fixture. ShiftAfter dereferences it, so it must be set before the first
    // edit.
    CParagraphList* list = nullptr;

    // Ranges are half open: 3 and 7 give "Ala " with its blank. A start beyond the end of the
    // string makes substr throw, so a bad offset shows up as a failed test.
    CString GetSourceText(int s, int e) override { return CString(source.substr(s, e - s)); }
    CString GetTranslationText(int s, int e) override { return CString(translation.substr(s, e - s)); }
    bool IsPolishToEnglish() const override { return true; }
    int GetMode() const override { return mode; }
    void RepaintPanes() override { ++repaints; }
    // The string is edited first, while the segment still holds the offsets of the old text. The
    // paragraph then updates its own records, and the number it returns goes to ShiftAfter for the
    // sentences that follow.
    void ReplaceSegmentText(CTextSegment* seg, CParagraph* p, const CString& oldText, const CString& newText,
                            int kind) override
    {
        translation.replace(seg->m_translationStart, oldText.GetLength(), newText.GetString());
        ShiftAfter(p, p->ReplaceSegmentText(seg, oldText, newText, kind));
        calls.push_back("replace " + std::string(oldText.GetString()) + "->" + newText.GetString());
    }
    // The index is logged and the characters are erased before the paragraph drops the segment,
    // because both need the segment's place and range as they were.
    void RemoveSegment(CTextSegment* seg, CParagraph* p) override
    {
        calls.push_back("remove " + std::to_string(p->IndexOfOutputSegment(seg)));
        translation.erase(seg->m_translationStart, seg->GetTranslationLength());
        ShiftAfter(p, p->RemoveSegment(seg));
    }
    // Moves are only logged. Neither the string nor the segment order changes, so after a move the
    // sentence is still in its old order.
    void MoveSegmentBefore(CTextSegment* moved, CTextSegment* target, CParagraph* p) override
    {
        calls.push_back("before " + std::to_string(p->IndexOfOutputSegment(moved)) + " " +
                        std::to_string(p->IndexOfOutputSegment(target)));
    }
    void MoveSegmentAfter(CTextSegment* moved, CTextSegment* target, CParagraph* p) override
    {
        calls.push_back("after " + std::to_string(p->IndexOfOutputSegment(moved)) + " " +
                        std::to_string(p->IndexOfOutputSegment(target)));
    }
    // The text goes in at the start of the segment, read before the paragraph call changes the
    // records. InsertTypedAfter does the same with the segment's end.
    void InsertTypedBefore(CTextSegment* seg, CParagraph* p, const CString& text) override
    {
        calls.push_back("insert before " + std::string(text.GetString()));
        translation.insert(seg->m_translationStart, text.GetString());
        ShiftAfter(p, p->InsertTypedBefore(seg, text));
    }
    void InsertTypedAfter(CTextSegment* seg, CParagraph* p, const CString& text) override
    {
        calls.push_back("insert after " + std::string(text.GetString()));
        translation.insert(seg->m_translationEnd, text.GetString());
        ShiftAfter(p, p->InsertTypedAfter(seg, text));
    }

private:
    // The flag is set at the end of the pass that meets p, so p itself gets no shift; its own edit
    // call has dealt with it. With p as sentence 1, sentence 0 stays where it is and only sentence
    // 2 receives the delta.
    void ShiftAfter(CParagraph* p, int delta)
    {
        bool after = false;
        for (CParagraph* q : *list) {
            if (after)
                q->ShiftTranslation(delta);
            after = after || q == p;
        }
    }
};

// Answers the dialog's questions about neighbouring sentences from the size of the shared list,
// and keeps a record of the translations it asks for.
class FakeMain : public CManualMainFrameLink {
public:
    CParagraphList* list = nullptr;
    // Indexes in the order of the requests. Tests compare the whole vector, so an extra, repeated
    // or reordered request fails them.
    std::vector<int> translated;
    CTranslatorBase* GetTranslator(bool) override { return nullptr; }
    // Only the state is set. Words, segments and texts stay as SetUp built them, which is why the
    // expected lists can be written out in advance.
    void TranslateParagraph(int index, bool) override
    {
        translated.push_back(index);
        (*list)[static_cast<size_t>(index)]->m_state = 0;
    }
    // The neighbour is returned without a range check, so HasNextSentence and HasPrevSentence are
    // the bounds. With three sentences, HasNextSentence(2) compares 3 < 3 and is false.
    int FindNextSentence(int i) override { return i + 1; }
    int FindPrevSentence(int i) override { return i - 1; }
    bool HasNextSentence(int i) override { return i + 1 < static_cast<int>(list->size()); }
    bool HasPrevSentence(int i) override { return i > 0; }
};

// The dialog with forms and the word-entry dialog supplied by the test.
class TestDialog : public CManualTranslationDlg {
public:
    CString typed;
    bool typedOk = true;

protected:
    // The return value is the number of texts added. Both forms are lower case, so any capitals
    // seen in the forms list were put there by the dialog.
    int GetLexemeForms(int, CStringArray& texts) override
    {
        texts.Add("cat");
        texts.Add("cats");
        return 2;
    }
    // The text is handed over whatever typedOk says, so an empty entry can be tested as a
    // confirmed one.
    bool RunAddWordDialog(CString& text) override
    {
        text = typed;
        return typedOk;
    }
};

class ManualTranslationTest : public ::testing::Test {
protected:
    // Each test starts with three sentences: a neighbour before, the sentence under test and a
    // neighbour after. The application object comes first because Qt widgets cannot be built
    // without one, and the list pointers are set before the dialog is attached.
    void SetUp() override
    {
        TestApp();
        SetLookupServices(&lookups);
        g_NewLineBreak = 0;
        // The placement is static and outlives the dialog, so a rectangle kept by one test would
        // otherwise decide where the next test's dialog opens.
        CManualTranslationDlg::GetPlacement() = {};
        // Sentence 0 (translated): "Xa " / "Xe ".
        auto* p0 = new CParagraph;
        p0->m_sourceStart = 0, p0->m_sourceEnd = 3, p0->m_translationStart = 0, p0->m_translationEnd = 3;
        p0->AddSourceWord(0, 3, 0);
        // The arguments begin with the source range, the translation range and the index of the
        // source word.
        p0->AddOutputSegment(0, 3, 0, 3, 0, 0, 0, 0, 0, "", "");
        p0->m_state = 0;
        // Sentence 1: "Ala ma kota" / "Ann HAS a Cat"; "a " has no source word.
        auto* p1 = new CParagraph;
        p1->m_sourceStart = 3, p1->m_sourceEnd = 14, p1->m_translationStart = 3, p1->m_translationEnd = 16;
        p1->AddSourceWord(3, 7, 0);
        p1->AddSourceWord(7, 10, 1);
        p1->AddSourceWord(10, 14, 2);
        // The ids are a language constant combined with a small number, the same form that the
        // tests pass to FillForms.
        p1->AddOutputSegment(3, 7, 3, 7, 0, kPolishLanguageId | 1, 1, kEnglishLanguageId | 1, 1, "", "");
        p1->AddOutputSegment(7, 10, 7, 11, 1, kPolishLanguageId | 2, 1, kEnglishLanguageId | 2, 1, "", "");
        // Source word -1 with an empty source range marks a word that exists only in the
        // translation. It becomes item 3 of the translation list, since item 0 belongs to the
        // sentence before.
        p1->AddOutputSegment(0, 0, 11, 13, -1, 0, 0, 0, 0, "", "");
        p1->AddOutputSegment(10, 14, 13, 16, 2, kPolishLanguageId | 3, 1, kEnglishLanguageId | 3, 1, "", "");
        // Sentence 2 (not translated yet): " Yb" / " Yz".
        auto* p2 = new CParagraph;
        // The sentence range starts at the blank, 14 in the source and 16 in the translation,
        // while its word starts one position later, at 15 and 17.
        p2->m_sourceStart = 14, p2->m_sourceEnd = 17, p2->m_translationStart = 16, p2->m_translationEnd = 19;
        p2->AddSourceWord(15, 17, 0);
        p2->AddOutputSegment(15, 17, 17, 19, 0, 0, 0, 0, 0, "", "");
        paragraphs = {p0, p1, p2};
        child.list = &paragraphs;
        main.list = &paragraphs;
        dialog = std::make_unique<TestDialog>();
        dialog->Attach(&main, &child);
    }
    // The dialog goes first because it works on the paragraphs and frames. The fixture owns every
    // paragraph in the list, also one that a test pushes on itself. The lookup services are
    // unregistered last, as they are a member that ends with the fixture.
    void TearDown() override
    {
        dialog.reset();
        for (CParagraph* p : paragraphs)
            delete p;
        SetLookupServices(nullptr);
    }
    // The default is the middle sentence, the one with a neighbour on both sides, so both lists
    // begin and end with a foreign word.
    void Open(int index = 1)
    {
        dialog->SetParagraph(&paragraphs, index);
        dialog->show();
    }
    // A "~" after the text marks an inactive item, as the words of the neighbouring sentences are.
    // The text is kept with its blank, so "Ann " and "Ann" count as different.
    std::vector<std::string> Items(CWyrazyCtrl& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.GetItem(i)->text.GetString() + std::string(list.GetItem(i)->IsInactive() ? "~" : ""));
        return out;
    }
    std::string Correction() { return dialog->GetCorrectionBox().text().toStdString(); }

    NoLookups lookups;
    FakeChild child;
    FakeMain main;
    CParagraphList paragraphs;
    std::unique_ptr<TestDialog> dialog;
};

TEST_F(ManualTranslationTest, PlacementIsKeptForTheRun)
{
    Open();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // With the placement cleared the dialog opens at 640 by 480 in the middle of the screen. On a
    // screen of 1920 by 1080 that gives left 640 and top 300.
    EXPECT_EQ(dialog->geometry(), QRect((screen.width() - 640) / 2, (screen.height() - 480) / 2, 640, 480));
    // The size asked for is below the minimum, so the dialog must refuse to shrink that far.
    dialog->resize(100, 100);
    EXPECT_GE(dialog->width(), 640);
    EXPECT_GE(dialog->height(), 480);

    dialog->setGeometry(10, 20, 700, 500);
    dialog->OnCloseButton();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // A new dialog object shows that the rectangle is kept outside the dialog. The close button
    // has already stored it by the time the old one is destroyed.
    dialog = std::make_unique<TestDialog>();
    dialog->Attach(&main, &child);
    Open();
    EXPECT_EQ(dialog->geometry(), QRect(10, 20, 700, 500)) << "restored after the close button";

    // This rectangle differs from the stored one in all four numbers, so a cancel that saved it
    // could not go unnoticed.
    dialog->setGeometry(30, 40, 800, 600);
    dialog->OnCancel();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    const CManualTranslationDlg::Placement& kept = CManualTranslationDlg::GetPlacement();
    EXPECT_EQ(QRect(kept.left, kept.top, kept.width, kept.height), QRect(10, 20, 700, 500))
        << "Escape keeps the previous placement";
    EXPECT_GT(child.repaints, 0);
}

TEST_F(ManualTranslationTest, SentenceSetUp)
{
    Open();
    // Opening sentence 1 also needs sentence 2, whose first word is shown at the end of both
    // lists.
    EXPECT_EQ(main.translated, (std::vector<int>{2, 1})) << "the neighbour first, then the sentence itself";
    EXPECT_EQ(paragraphs[1]->m_state, 1) << "reviewed in manual mode";
    // The last word of a sentence carries the blank that stands between two sentences.
    EXPECT_EQ(Items(dialog->GetTranslationList()),
              (std::vector<std::string>{"Xe ~", "Ann ", "HAS ", "a ", "Cat ", "Yz ~"}));
    EXPECT_EQ(Items(dialog->GetSourceList()), (std::vector<std::string>{"Xa ~", "Ala ", "ma ", "kota ", "Yb ~"}));
    // Item 0 is the last word of the sentence before, so the sentence's own words start at 1. An
    // output segment's item number is therefore its index plus one.
    EXPECT_EQ(dialog->GetFirstTranslationItem(), 1);
    EXPECT_EQ(dialog->GetFirstSourceItem(), 1);
    EXPECT_TRUE(dialog->GetButton(CManualTranslationDlg::IDC_PREV_SENTENCE)->isEnabled());
    // No word has been selected yet, so there is nothing for a correction to replace.
    EXPECT_FALSE(dialog->GetButton(CManualTranslationDlg::IDC_APPLY)->isEnabled());
}

TEST_F(ManualTranslationTest, WordsKeepTheBlanksBetweenThem)
{
    // Word ranges that leave the blanks out, as the engine gives them.
    child.translation = "Xe Ann\tHAS a Cat Yz";
    CParagraph* p = paragraphs[1];
    // Each of these ends moves back by one, so the character after the word belongs to no range.
    // Source word 0 becomes 3 to 6, "Ala", and position 6 is left over. The items must still read
    // "Ala " and so on, with the blank taken from the gap.
    p->m_sourceWords[0]->m_sourceEnd = 6;
    p->m_sourceWords[1]->m_sourceEnd = 9;
    p->m_outputSegments[0]->m_translationEnd = 6;
    p->m_outputSegments[1]->m_translationEnd = 10;
    p->m_outputSegments[2]->m_translationEnd = 12;
    Open();
    struct Row { const char* name; CWyrazyCtrl* list; std::vector<std::string> items; };
    const Row rows[] = {
        {"source words", &dialog->GetSourceList(), {"Xa ~", "Ala ", "ma ", "kota ", "Yb ~"}},
        {"translation words", &dialog->GetTranslationList(), {"Xe ~", "Ann ", "HAS ", "a ", "Cat ", "Yz ~"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Items(*row.list), row.items);
    }
}

TEST_F(ManualTranslationTest, ClosingTranslatesTheSentencesNotReached)
{
    auto* p3 = new CParagraph;
    // An empty sentence at the very end of both texts: 17 and 19 are the lengths of the two
    // strings. It is pushed before Open, so the dialog sees four sentences from the start.
    p3->m_sourceStart = 17, p3->m_sourceEnd = 17, p3->m_translationStart = 19, p3->m_translationEnd = 19;
    paragraphs.push_back(p3);
    Open(1);
    // Opening goes no further than the direct neighbour, so sentence 3 is still waiting at this
    // point.
    EXPECT_EQ(main.translated, (std::vector<int>{2, 1}));
    dialog->OnCloseButton();
    EXPECT_EQ(main.translated, (std::vector<int>{2, 1, 3})) << "the sentence after the neighbour too";
    for (CParagraph* p : paragraphs)
        EXPECT_NE(p->m_state, CParagraph::stateNotTranslated);
    // Sentence 1 got the reviewed state by being opened. Sentence 3 was never opened, so it keeps
    // the state the main frame gave it.
    EXPECT_EQ(paragraphs[3]->m_state, CParagraph::stateTranslated) << "translated, not reviewed";
}

TEST_F(ManualTranslationTest, WordTextsAreCleaned)
{
    // "A", the line break and the tab are four characters, just like "Ann ", so the segment still
    // covers 3 to 7 and the later words keep their offsets.
    child.translation = "Xe A\r\n\tHAS a Cat Yz";
    // The segment starts at 11, so an end of 11 leaves it with no characters.
    paragraphs[1]->m_outputSegments[2]->m_translationEnd = 11;  // an empty segment
    Open();
    const std::vector<std::string> items = Items(dialog->GetTranslationList());
    EXPECT_EQ(items[1], "A ") << "line break removed, tab made a blank";
    EXPECT_EQ(items[3], " ") << "an empty word shows as a blank";
}

// The hover has to come before the other two calls, because the word it previews supplies the
// case. The same "dog" turns into "Dog" over "Cat ", into "DOG" over "HAS " and stays as it is
// over "a ".
TEST_F(ManualTranslationTest, CaseOfThePreviewedWordShapesCorrections)
{
    Open();
    struct Row { const char* name; int item; std::string correction; std::vector<std::string> forms; };
    const Row rows[] = {
        {"capitalised word", 4, "Dog", {"Cat", "Cats"}},
        {"word in capitals", 2, "DOG", {"CAT", "CATS"}},
        {"lower-case word", 3, "dog", {"cat", "cats"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialog->OnWordHover(row.item, &dialog->GetTranslationList());
        dialog->SetCorrectionText("dog");
        EXPECT_EQ(Correction(), row.correction);
        // The forms come from TestDialog::GetLexemeForms, all in lower case, and are shaped by the
        // same previewed word as the correction.
        dialog->FillForms(kEnglishLanguageId | 1, "cat");
        std::vector<std::string> forms;
        for (const CFormItem* item : dialog->GetFormsList().GetVisibleItems())
            forms.push_back(item->text.GetString());
        EXPECT_EQ(forms, row.forms);
    }
}

TEST_F(ManualTranslationTest, HoverOfAWordWithoutSourcePutsItsText)
{
    Open();
    // Item 3 has no source word to look up, so the meanings stay empty and the word itself, blank
    // included, is offered for correction.
    dialog->OnWordHover(3, &dialog->GetTranslationList());
    EXPECT_EQ(Correction(), "a ");
    EXPECT_EQ(dialog->GetMeanings().GetText(), CString());
    // Item -1 means that the mouse is over no word. The preview ends: the hint comes back and the
    // correction box is emptied.
    dialog->OnWordHover(-1, &dialog->GetTranslationList());
    // The hint is stored as UTF-8 while the control gives its text as a CString, so it is
    // converted before the comparison.
    EXPECT_EQ(dialog->GetMeanings().GetText(), CString(platform::FromUtf8(CManualTranslationDlg::HintText())));
    EXPECT_EQ(Correction(), "");
}

TEST_F(ManualTranslationTest, ApplyMovesToTheNextLongerWord)
{
    Open();
    dialog->OnWordSelected(1, &dialog->GetTranslationList());
    // Selecting a translation word also selects its source word. Both have item number 1 here
    // because each list starts with one foreign word.
    EXPECT_EQ(dialog->GetSelectedSourceItem(), 1);
    // The text is put straight into the box, past SetCorrectionText, so no case rule is applied to
    // it.
    dialog->GetCorrectionBox().setText("Anna");
    dialog->OnApply();
    EXPECT_EQ(child.translation, "Xe AnnaHAS a Cat Yz");
    EXPECT_EQ(paragraphs[1]->m_outputSegments[0]->GetTypedTranslation(), CString("Anna"));
    EXPECT_EQ(dialog->GetTranslationList().GetItem(1)->text, CString("Anna "));
    // After the replacement the selection has gone from item 1 to item 2, "HAS ", ready for the
    // next correction.
    EXPECT_EQ(dialog->GetSelectedTranslationItem(), 2);

    // Item 4 is the last word of this sentence. The only item after it is the inactive word of
    // sentence 2, which may not be selected, so the selection ends at -1 and the Apply button goes
    // off.
    dialog->OnWordSelected(4, &dialog->GetTranslationList());
    dialog->GetCorrectionBox().setText("Dog");
    dialog->OnApply();
    EXPECT_EQ(dialog->GetSelectedTranslationItem(), -1) << "only the next sentence's word is left";
    EXPECT_FALSE(dialog->GetButton(CManualTranslationDlg::IDC_APPLY)->isEnabled());
}

TEST_F(ManualTranslationTest, Drops)
{
    // The code joins a kind of drop with the item dropped on. Dragged and selected are item
    // numbers, while the logged calls hold segment indexes, which are one lower: item 3 dropped
    // after item 0 is logged as "before 2 0".
    struct Row { const char* name; int code; int dragged; std::vector<std::string> calls; int selected; };
    // The foreign word at item 0 cannot be followed inside its own sentence, so that drop becomes
    // a move before the first segment. The rows run on one open dialog and their order counts: the
    // third really removes a segment, and the fourth starts from the shorter sentence.
    const Row rows[] = {
        {"onto the last word of the previous sentence", kDropAfterItem | 0, 3, {"before 2 0"}, 1},
        {"after a later word", kDropAfterItem | 4, 2, {"after 1 3"}, 4},
        {"outside the list", kDropOutside, 3, {"remove 2"}, -1},
        {"where it cannot go", kDropInvalid, 3, {}, 3},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Calls are compared as a whole for each row, so those of the row before must go.
        child.calls.clear();
        dialog->OnWordDropped(row.code, row.dragged);
        EXPECT_EQ(child.calls, row.calls);
        EXPECT_EQ(dialog->GetSelectedTranslationItem(), row.selected);
    }
}

TEST_F(ManualTranslationTest, InsertKeepsTheSelectedWord)
{
    Open();
    dialog->OnWordSelected(2, &dialog->GetTranslationList());
    // The double blank must reach the child frame as a single one, while the blank at the end is
    // kept.
    dialog->typed = "big  old ";
    dialog->OnInsertBefore();
    EXPECT_EQ(child.calls, (std::vector<std::string>{"insert before big old "}));
    // The new word stands in front of the selected one, so the same "HAS " moves from item 2 to
    // item 3 and the selection follows it.
    EXPECT_EQ(dialog->GetSelectedTranslationItem(), 3);
    EXPECT_EQ(dialog->GetTranslationList().GetItem(3)->text, CString("HAS "));

    child.calls.clear();
    // typedOk is still true here, so it is the empty text alone that stops the insertion.
    dialog->typed = "";
    dialog->OnInsertAfter();
    EXPECT_TRUE(child.calls.empty()) << "an empty word inserts nothing";
    EXPECT_EQ(dialog->GetSelectedTranslationItem(), 3);
}

TEST_F(ManualTranslationTest, SentenceNavigation)
{
    Open();
    dialog->OnNextSentence();
    EXPECT_EQ(dialog->GetParagraphIndex(), 2);
    // Sentence 2 is the last of three, and the button follows FakeMain::HasNextSentence.
    EXPECT_FALSE(dialog->GetButton(CManualTranslationDlg::IDC_NEXT_SENTENCE)->isEnabled());
    dialog->OnNextSentence();
    EXPECT_EQ(dialog->GetParagraphIndex(), 2) << "no later sentence: stays";
    dialog->OnPrevSentence();
    EXPECT_EQ(dialog->GetParagraphIndex(), 1);
}

}  // namespace

namespace {

TEST_F(ManualTranslationTest, ScrollingOneListScrollsTheOther)
{
    Open();
    dialog->grab();  // lays both lists out
    struct Row { const char* name; bool fromSource; int expected; };
    const Row rows[] = {
        {"source list scrolled: counterpart of its first word with one", true, 1},
        {"translation list scrolled", false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWyrazyCtrl& scrolled = row.fromSource ? dialog->GetSourceList() : dialog->GetTranslationList();
        CWyrazyCtrl& other = row.fromSource ? dialog->GetTranslationList() : dialog->GetSourceList();
        // The target is cleared before each row, so a value left by an earlier scroll cannot
        // satisfy the check.
        other.m_pendingScrollTarget = -1;
        // Item 0 is the foreign word at the top of the scrolled list. The other list is expected
        // to aim at item 1, the first word of the sentence itself.
        dialog->OnWordListScrolled(0, &scrolled);
        EXPECT_EQ(other.m_pendingScrollTarget, row.expected);
    }
}

}  // namespace
