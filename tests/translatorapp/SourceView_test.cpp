// Tests of the text pane: page-setup rounding, print rectangle and page
// count, the translation menu and the reports of user edits.
#include "SourceView.h"

#include "ChildFrameTestOwner.h"
#include "EngineOptions.h"
#include "ShellUtils.h"

#include <gtest/gtest.h>

namespace {

// Checks the text pane at three levels. The print helpers are called as plain functions with
// made-up pages and page-break callbacks; the menu, edit and command tests use a child frame whose
// fake owner records what reaches it; the last test adds a CTranslatorDoc whose host hands out the
// frame's panes. A menu command takes two calls in order: BuildTranslationMenu fills a context,
// and RunTranslationMenuCommand acts on it. RoundToTens, tested first, rounds halves away from
// zero, so 15 gives 20 and -15 gives -20.
TEST(SourceViewPrintTest, RoundToTens)
{
    struct Row {
        const char* name;
        int value;
        int expected;
    };
    const Row rows[] = {
        {"half rounds up", 15, 20},       {"below half rounds down", 14, 10}, {"negative half", -15, -20},
        {"negative below half", -14, -10}, {"exact", 30, 30},                 {"zero", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RoundToTens(row.value), row.expected);
    }
}

TEST(SourceViewPrintTest, PrintRectangle)
{
    CPrinterPage page;
    // Results are in twips, 1440 to the inch, so 600 dots at 60 dpi make a page of 14400 twips.
    page.physicalWidth = 600; // 10 inches at 60 dpi
    page.physicalHeight = 600;
    page.offsetX = 30; // half an inch: 720 twips
    page.offsetY = 30;
    page.logPixelsX = page.logPixelsY = 60;
    const int margins[4] = {1440, 1440, 1440, 1440};
    const QRect rect = ComputePrintRect(page, margins);
    // Coordinates start at the printable area and not at the paper edge: a margin of 1440 less the
    // offset of 720 leaves 720.
    EXPECT_EQ(rect.left(), 720);
    EXPECT_EQ(rect.top(), 720);
    EXPECT_EQ(rect.right(), 14400 - 720 - 720);
    EXPECT_EQ(rect.bottom(), 14400 - 720 - 720);

    const int none[4] = {0, 0, 0, 0};
    const QRect wide = ComputePrintRect(page, none);
    // A margin smaller than the offset would give 0 - 720 = -720, so the left edge is held at 0.
    EXPECT_EQ(wide.left(), 0);
    EXPECT_EQ(wide.right(), 14400 - 720 - 720); // the right margin is at least the offset
}

TEST(SourceViewPrintTest, PageCount)
{
    struct Row {
        const char* name;
        int length;
        int perPage; // 0: a page into which nothing fits
        int pages;
    };
    const Row rows[] = {
        {"one page", 100, 1000, 1},
        {"three pages", 250, 100, 3},
        {"empty text", 0, 100, 0},
        {"nothing fits does not hang", 100, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int perPage = row.perPage;
        const int length = row.length;
        // The callback takes the start of a page and returns where the next one starts. With 250
        // characters and 100 to a page it gives 100, 200 and 250, hence three pages. With perPage
        // 0 it returns its own argument, and the count must stop after one page instead of
        // looping.
        auto format = [&](int start) { return std::min(length, start + perPage); };
        EXPECT_EQ(CountPages(row.length, format), row.pages);
    }
    auto format = [](int start) { return std::min(250, start + 100); };
    // Pages are numbered from 1, so page 3 starts at 200. A page past the end gives -1.
    EXPECT_EQ(FindPageStart(250, 3, format), 200);
    EXPECT_EQ(FindPageStart(250, 4, format), -1);
}

class SourceViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt widgets need an application object, so this comes before the frame is built.
        TestApp();
        frame = std::make_unique<CChildFrame>(owner, nullptr);
        translation = frame->GetTranslationPane();
    }
    // The page-setup function is static and shared by all panes; left in place, it would still be
    // called in later tests.
    void TearDown() override { CSourceView::SetPageSetupFunction(nullptr); }

    // "cat dog" / "kot pies" translated, paragraph state as given.
    CParagraph* Translated(int state, int sourceId, int targetId)
    {
        SetPaneTexts(*frame, "cat dog", "kot pies");
        // The ranges cover the full texts, 7 characters of source and 8 of output. Only "cat" and
        // "kot" are linked below; "dog" and "pies" have no word entry.
        CParagraph* p = AddParagraph(*frame, 0, 7, 0, 8, state);
        p->AddSourceWord(0, 3, 0);
        p->AddOutputSegment(0, 3, 0, 3, 0, sourceId, 1, targetId, 1, "cat", "kot");
        frame->m_translated = 1;
        // Replacing an empty range with nothing leaves the text alone. Position 1 lies inside
        // "kot", which covers 0 to 3 and belongs to "cat", the word the menu tests expect.
        translation->GetEdit().ReplaceRange(CHARRANGE{1, 1}, CString(""));
        return p;
    }

    static const CPaneMenuItem& Find(const std::vector<CPaneMenuItem>& items, int position) { return items[position]; }

    // Declared before the frame, so it is destroyed after it; the frame is given a reference to
    // this object.
    FakeChildFrameOwner owner;
    std::unique_ptr<CChildFrame> frame;
    CSourceView* translation = nullptr;
};

TEST_F(SourceViewTest, PageSetupConvertsTheMargins)
{
    // Static, because a lambda without captures can still reach it, and such a lambda converts to
    // a plain function pointer.
    static int shown[4];
    CSourceView::SetPageSetupFunction([](QWidget*, int m[4]) {
        for (int i = 0; i < 4; ++i)
            shown[i] = m[i];
        return true;
    });
    owner.margins[0] = 1000;
    frame->GetSourcePane()->OnCommand(ID_PAGE_SETUP);
    // The dialog works in hundredths of a millimetre, rounded to tens: 1000 x 2540 / 1440 is about
    // 1764, shown as 1760.
    EXPECT_EQ(shown[0], 1760);
    EXPECT_EQ(shown[1], 2540);
    // Converting the rounded 1760 back gives 1760 x 1440 / 2540, about 998. Accepting the dialog
    // unchanged can therefore move a margin slightly, while 1440 maps to exactly 2540 and back.
    EXPECT_EQ(owner.margins[0], 998);
    EXPECT_EQ(owner.margins[1], 1440);
}

TEST_F(SourceViewTest, UntranslatedDocumentMenu)
{
    SetPaneTexts(*frame, "cat", "kot");
    CSourceView::CTranslationMenuContext context;
    const std::vector<CPaneMenuItem> items = translation->BuildTranslationMenu(context);
    // A fatal check, since the items are read by fixed positions up to 4.
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items[2].text, QString::fromUtf8("Nie tłumacz \"\""));
    EXPECT_EQ(items[3].text, QString::fromUtf8("Nigdy nie tłumacz \"\""));
    // Without a translation there is no word to act on: the quotes stay empty and both word items
    // are disabled.
    EXPECT_FALSE(items[2].enabled);
    EXPECT_FALSE(items[3].enabled);
    EXPECT_EQ(items[2].id, ID_DONT_TRANSLATE);
    EXPECT_FALSE(items[4].enabled);
}

TEST_F(SourceViewTest, WordItemsOfTheTranslationMenu)
{
    const int saved = g_UserDictionariesOn;
    // The second and third rows depend on user dictionaries being off. The switch is global, so
    // its old value is put back at the end.
    g_UserDictionariesOn = 0;
    struct Row {
        const char* name;
        int state;
        int ids; // 0: a word without word or phrase ids
        bool never;
        bool keptUntranslated;
        bool dontEnabled, dontChecked, neverEnabled, neverChecked;
    };
    // An item is enabled when it can do something. Ids mean there is a translation to suppress; a
    // word already kept untranslated or on the never list must stay reachable so that the mark can
    // be taken off. A reviewed paragraph blocks both items even when the word has ids.
    const Row rows[] = {
        {"word with ids", 0, 1, false, false, true, false, true, false},
        {"no ids, user dictionaries off", 0, 0, false, false, false, false, false, false},
        {"no ids, a not-translated word", 0, 0, true, false, false, false, true, true},
        {"no ids, kept untranslated", 0, 0, false, true, true, true, true, false},
        {"reviewed paragraph", 1, 1, false, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The frame and owner serve all rows, so leftovers of the previous row are removed first.
        frame->DeleteParagraphs();
        owner.never.clear();
        CParagraph* p = Translated(row.state, row.ids ? 11 : 0, row.ids ? 21 : 0);
        if (row.never)
            owner.never.insert("cat");
        if (row.keptUntranslated)
            p->SetSourceWordChoice(p->m_sourceWords[0], 0, nullptr, 1);
        CSourceView::CTranslationMenuContext context;
        const std::vector<CPaneMenuItem> items = translation->BuildTranslationMenu(context);
        EXPECT_EQ(items[2].text, QString::fromUtf8("Nie tłumacz \"cat\""));
        EXPECT_EQ(items[2].enabled, row.dontEnabled);
        EXPECT_EQ(items[2].checked, row.dontChecked);
        // The item carries the menu command id only while it is enabled.
        EXPECT_EQ(items[2].id, row.dontEnabled ? ID_MENU_DONT_TRANSLATE : ID_DONT_TRANSLATE);
        EXPECT_EQ(items[3].enabled, row.neverEnabled);
        EXPECT_EQ(items[3].checked, row.neverChecked);
        EXPECT_TRUE(items[4].enabled);
    }
    g_UserDictionariesOn = saved;
}

TEST_F(SourceViewTest, DontTranslateTogglesTheChoice)
{
    CParagraph* p = Translated(0, 11, 21);
    for (int expected : {1, 0}) {
        SCOPED_TRACE(expected);
        owner.translated.clear();
        frame->m_translationReset = 0;
        // A new context on each pass, as the first command changed the word's choice and the menu
        // must be built from the new state.
        CSourceView::CTranslationMenuContext context;
        translation->BuildTranslationMenu(context);
        translation->RunTranslationMenuCommand(ID_MENU_DONT_TRANSLATE, context);
        EXPECT_EQ(p->m_sourceWords[0]->GetChoice(), expected);
        // One command must cause exactly one entry, for paragraph 0. The list is cleared on each
        // pass so that the second toggle is counted alone.
        EXPECT_EQ(owner.translated, std::vector<int>{0});
        EXPECT_EQ(frame->m_translationReset, 1);
    }
}

TEST_F(SourceViewTest, NeverTranslateTogglesTheWordList)
{
    Translated(0, 11, 21);
    CSourceView::CTranslationMenuContext context;
    translation->BuildTranslationMenu(context);
    translation->RunTranslationMenuCommand(ID_MENU_NEVER_TRANSLATE, context);
    EXPECT_EQ(owner.never.count("cat"), 1u);
    // The same context is used again without rebuilding the menu, so the command must look up the
    // current state of the word list and not rely on what the menu showed.
    translation->RunTranslationMenuCommand(ID_MENU_NEVER_TRANSLATE, context);
    EXPECT_EQ(owner.never.count("cat"), 0u);
    // Both adding and removing the word save the list.
    EXPECT_EQ(owner.saves, 2);
}

TEST_F(SourceViewTest, UserEditDropsTheParagraphsAndTracking)
{
    Translated(0, 11, 21);
    frame->SetSentenceTracking(1);
    // The change notification is delivered directly, without typing, so the reaction of the pane
    // is tested apart from the edit control.
    translation->OnEditMessage(&translation->GetEdit(), WM_EDIT_CHANGED, 0, 0);
    EXPECT_TRUE(frame->GetParagraphList().empty());
    EXPECT_FALSE(frame->IsSentenceTracking());
    EXPECT_EQ(frame->m_translationReset, 1);
}

TEST_F(SourceViewTest, CommandsGoToTheMainFrame)
{
    struct Row {
        UINT command;
        UINT message;
    };
    const Row rows[] = {{ID_EDIT_FIND, WM_MAIN_FIND},
                        {ID_EDIT_REPLACE, WM_MAIN_REPLACE},
                        {ID_DICTIONARY, WM_MAIN_DICTIONARY},
                        {ID_TRANSLATE_ALL, WM_MAIN_TRANSLATE_ALL},
                        {ID_TRANSLATE_SELECTION, WM_MAIN_TRANSLATE_SELECTION},
                        {ID_TRANSLATE_CONTINUE, WM_MAIN_CONTINUE},
                        {ID_RETRANSLATE_KEEP, WM_MAIN_RETRANSLATE_KEEP},
                        {ID_RETRANSLATE_DISCARD, WM_MAIN_RETRANSLATE_DISCARD}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        owner.messages.clear();
        EXPECT_TRUE(translation->OnCommand(row.command));
        // Exactly one message is expected, so a command that is forwarded twice fails as well.
        EXPECT_EQ(owner.messages, std::vector<UINT>{row.message});
    }
}

TEST_F(SourceViewTest, ModifiedDoubleClickRetranslatesOnlyATranslatedPane)
{
    struct Row {
        const char* name;
        bool translated;
        bool sourcePane;
        UINT flags;
        bool sent;
    };
    // Sending needs three things together: a translated frame, the translation pane and a modifier
    // key. Each of the last three rows takes one of them away.
    const Row rows[] = {
        {"shift double click in a translated pane", true, false, MK_SHIFT, true},
        {"plain double click", true, false, 0, false},
        {"untranslated pane", false, false, MK_SHIFT, false},
        {"source pane", true, true, MK_CONTROL, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        frame->DeleteParagraphs();
        owner.messages.clear();
        Translated(0, 11, 21);
        // Translated sets this flag to 1, so the row's value has to be applied after that call.
        frame->m_translated = row.translated ? 1 : 0;
        CSourceView* pane = row.sourcePane ? frame->GetSourcePane() : translation;
        pane->OnEditDoubleClick(row.flags);
        EXPECT_EQ(!owner.messages.empty(), row.sent);
    }
}

TEST_F(SourceViewTest, CaptionOverTheRichEdit)
{
    // Qt holds back resize events of hidden widgets until they are shown, so the frame is shown
    // before the pane is resized.
    frame->show();
    translation->resize(300, 200);
    TEXTMETRIC metrics;
    GetSystemFontMetrics(metrics, translation);
    // The caption is one and a half text lines high, cut to whole pixels: a line height of 13
    // gives 19. The edit control starts 3 pixels below and takes the rest, here 200 - 19 - 3 =
    // 178.
    const int h = static_cast<int>(metrics.tmHeight * 1.5);
    EXPECT_EQ(translation->GetCaptionHeight(), h);
    EXPECT_EQ(translation->GetCaption().geometry(), QRect(0, 0, 300, h));
    EXPECT_EQ(translation->GetEdit().geometry(), QRect(0, h + 3, 300, 200 - h - 3));
}

TEST_F(SourceViewTest, EditCommandStates)
{
    CTextEditCtrl& edit = translation->GetEdit();
    // The range from 0 to -1 means the whole text.
    edit.ReplaceRange(CHARRANGE{0, -1}, CString("abc"));
    // A caret without a selection leaves nothing to copy.
    edit.SetSel(1, 1);
    bool enabled = false, checked = false;
    translation->UpdateCommand(ID_EDIT_COPY, enabled, checked);
    EXPECT_FALSE(enabled);
    edit.SetSel(0, 2);
    translation->UpdateCommand(ID_EDIT_CUT, enabled, checked);
    EXPECT_TRUE(enabled);
    edit.SetReadOnly(TRUE);
    translation->UpdateCommand(ID_EDIT_CUT, enabled, checked);
    EXPECT_FALSE(enabled);
    frame->SetSentenceTracking(1);
    // Read-only is lifted first, so that sentence tracking is the one remaining reason for the
    // font command to be disabled.
    edit.SetReadOnly(FALSE);
    translation->UpdateCommand(ID_FORMAT_FONT, enabled, checked);
    EXPECT_FALSE(enabled);
}

// The document's host: the panes of one child frame.
class FakeDocHost : public ITranslatorDocHost {
public:
    // The pane getters return null until a test sets the frame, because the document is built
    // before the frame that shows it.
    ITranslatorDocPane* GetSourceView() override { return frame ? frame->GetSourcePane() : nullptr; }
    ITranslatorDocPane* GetTranslationView() override { return frame ? frame->GetTranslationPane() : nullptr; }
    ITranslatorDocPane* GetActiveSourceView() override { return frame ? frame->GetActiveTextPane() : nullptr; }
    void SetEnglishToPolish() override {}
    void SetPolishToEnglish() override {}
    void ClearTranslationResetFlag() override {}
    bool IsPhraseViewActive() override { return false; }
    CAppSettings* GetSettings() override { return nullptr; }
    CString GetProgramFolder() override { return "/tmp/"; }
    void ShowMessage(const CString&) override {}
    int AskSaveChanges(int&, int&, const CString&, const CString&) override { return 0; }
    bool PromptSaveFileName(const CString&, CString&, const CString&) override { return false; }
    void SetPathName(const CString&, int) override {}
    bool HasActiveChildFrame() override { return frame != nullptr; }
    void SetSaveAllFlag(bool) override {}
    std::vector<CTranslatorDoc*> GetFrameDocuments() override { return {}; }
    void ActivateFirstFrameView() override {}
    CChildFrame* frame = nullptr;
};

TEST(SourceViewDocumentTest, FirstKeystrokeMarksTheTitleOnce)
{
    TestApp();
    FakeChildFrameOwner owner;
    FakeDocHost host;
    // The order matters: the document needs the host and the frame needs the document. Destruction
    // runs backwards, so the frame goes before the document it points to.
    CTranslatorDoc doc(host);
    doc.m_sourceName = "a.txt";
    doc.m_translationName = "a_pl.txt";
    CChildFrame frame(owner, &doc);
    host.frame = &frame;
    SetPaneTexts(frame, "cat", "kot");
    AddParagraph(frame, 0, 3, 0, 3);
    frame.m_translated = 1;
    frame.SetSentenceTracking(1);
    CSourceView* translation = frame.GetTranslationPane();
    // Filling the pane may have marked it as modified; clearing that makes the next keystroke the
    // first change.
    translation->SetModify(false);
    frame.SetActivePane(translation);
    // The title follows the active pane, hence the translation's file name and not "a.txt".
    EXPECT_EQ(std::string(doc.GetTitle().GetString()), "a_pl.txt");

    translation->GetEdit().SendKey(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(frame.GetParagraphList().empty());
    EXPECT_FALSE(frame.IsSentenceTracking());
    EXPECT_EQ(doc.m_translationModified, 1);
    EXPECT_EQ(std::string(doc.GetTitle().GetString()), "a_pl.txt *");

    // Later keystrokes set no title again.
    doc.SetTitle("other");
    translation->GetEdit().SendKey(Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    // Had the second key set the title from the file name again, it would read "a_pl.txt *" as
    // before.
    EXPECT_EQ(std::string(doc.GetTitle().GetString()), "other *");
}

} // namespace
