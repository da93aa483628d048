// Tests of the dictionary window (typing search, delayed display and history,
// directions) and of the fonts dialog's values, offscreen.
#include "DictionaryDlg.h"

#include "../fixtures/xplook/QtTestApp.h"
#include "Lexicon.h"
#include "SettingsTestRegistry.h"

#include <QAction>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Lexeme i has the text words[i] in form 0 (none when the text is empty:
// then form 3 holds "alt-" + i) and its text as lemma.
class WordLexicon : public CLexicon {
public:
    // The tests treat the position in this list as the index of a headword, so the lists given
    // here are in alphabetical order.
    explicit WordLexicon(std::vector<std::string> words) : m_words(std::move(words)) {}
    // No text has an analysis here, so what a search finds in these tests can't come from
    // inflected forms.
    int LookupWord(const char*, std::vector<int>& l, std::vector<int>& f, int) override { l.clear(); f.clear(); return 0; }
    int GetMorphInfo(int, int& pattern, int& wordClass) override { pattern = 0; wordClass = 1; return 0; }
    const char* GetWord(int id, int form, char* text, int size, bool) override {
        // The low 20 bits of an id are the position in m_words and the higher bits are dropped:
        // 0x20000003, as WriteIndex stores it, gives 3.
        size_t i = static_cast<size_t>(id & 0xFFFFF);
        if (i >= m_words.size()) return nullptr;
        // Form 3 has a text just where form 0 has none. For the English list, id 2 gives nullptr
        // in form 0 and "alt-2" in form 3, while id 3 gives "cat" in form 0 and nullptr in form 3.
        std::string w = form == 0 ? m_words[i] : (form == 3 && m_words[i].empty() ? "alt-" + std::to_string(i) : "");
        if (w.empty()) return nullptr;
        // A word longer than the buffer is cut and still terminated, so size has to be at least 1.
        std::snprintf(text, static_cast<size_t>(size), "%s", w.c_str());
        return text;
    }
    const char* GetLemma(int id, char* text, int size) override {
        // Unlike GetWord, which returns nullptr for a missing text, this hands back the caller's
        // buffer holding an empty string.
        const char* w = GetWord(id, 0, text, size, false);
        if (!w) text[0] = 0;
        return text;
    }
    int GetFlexionSet(int, std::vector<int>& f) override { f.clear(); return 0; }
    int GetDerivation(int, int) override { return 0; }
    int GetDerivationBase(int, int) override { return 0; }

private:
    std::vector<std::string> m_words;
};

// Gives a test two small index files in a temporary folder and two lexicons whose lengths agree
// with them. The dialogs keep working with pointers to these lexicons, so a dialog has to be gone
// before the fixture; as a local of the test body it is.
class DictionaryDlgTest : public SettingsTestRegistry {
protected:
    void SetUp() override {
        SettingsTestRegistry::SetUp();
        // Qt needs its application object before the first widget, and the test bodies build
        // widgets at once.
        TestApp();
        // The process id keeps test programs running side by side apart. Tests of one process
        // share the name, which works because TearDown removes the folder after each.
        m_folder = std::filesystem::temp_directory_path() / ("dictdlg_" + std::to_string(::getpid()));
        // The counts equal the sizes of m_english and m_polish. A larger count would put ids into
        // the index for which GetWord returns nullptr in form 0 and form 3 alike.
        WriteIndex("EngPol", 6);
        WriteIndex("PolEng", 3);
    }
    void TearDown() override {
        std::filesystem::remove_all(m_folder);
        SettingsTestRegistry::TearDown();
    }
    // Writes records of four bytes, low byte first: record 3 is 03 00 00 20, which reads as
    // 0x20000003. The number sits in one byte, so counts above 256 would repeat ids.
    void WriteIndex(const char* pair, int count) {
        auto dir = m_folder / "data" / pair;
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / (std::string(pair) + ".lex"), std::ios::binary);
        for (int i = 0; i < count; ++i) {
            unsigned char bytes[4] = {static_cast<unsigned char>(i), 0, 0, 0x20};
            out.write(reinterpret_cast<const char*>(bytes), 4);
        }
    }
    // Loads the index at once, so that the tests start from a ready list. The test of the delayed
    // loading builds its dialog by hand for that reason.
    std::unique_ptr<CDictionaryDlg> MakeDialog() {
        auto dlg = std::make_unique<CDictionaryDlg>(nullptr, CString(m_folder.string().c_str()));
        dlg->SetLexicons(&m_english, &m_polish);
        dlg->LoadIndex();
        return dlg;
    }

    std::filesystem::path m_folder;
    // The order carries the expected indexes: "cat" is 3, "catch" 4 and "dog" 5. The empty text at
    // 2 stands for a headword without a base form.
    WordLexicon m_english{{"able", "about", "", "cat", "catch", "dog"}};
    WordLexicon m_polish{{"kot", "pies", "zamek"}};
};

TEST_F(DictionaryDlgTest, TypingSelectsTheFirstMatchingHeadwordAndShowsItLater) {
    auto dlg = MakeDialog();
    struct Row { const char* name; const char* typed; int index; };
    // "ab" fits both "able" and "about" and takes the first, 0. "bzz" sorts between "about" and
    // "cat" and takes the latter, 3; as the row before it left 0 selected, that 3 is a real move
    // and not a leftover.
    const Row rows[] = {{"prefix", "cat", 3}, {"longer prefix", "catc", 4}, {"first letters", "ab", 0},
                        {"no match keeps a neighbour", "bzz", 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dlg->GetEntry()->setText(row.typed);
        EXPECT_EQ(dlg->GetCurrentIndex(), row.index);
        // The selection follows the typing at once, but the entry waits for the timer.
        EXPECT_TRUE(dlg->IsTimerActive());
    }
    // Spaces around a word given from outside are dropped before the search.
    dlg->SetSearchText("  dog ");
    EXPECT_EQ(dlg->GetEntry()->text(), "dog");
    // Stands in for the end of the delay: it stops the timer and puts the word into the history.
    dlg->ShowCurrent();
    EXPECT_FALSE(dlg->IsTimerActive());
    EXPECT_EQ(dlg->CurrentHistory().GetCurrent(), "dog");
}

TEST_F(DictionaryDlgTest, EnterShowsTheEntryAtOnceAndKeepsTheTypedWord) {
    auto dlg = MakeDialog();
    dlg->show();
    dlg->GetEntry()->setText("cat");
    // Proves that a display is pending, so that the stopped timer below can be put down to the
    // Enter key.
    ASSERT_TRUE(dlg->IsTimerActive());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dlg->GetEntry(), &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->GetEntry()->text(), "cat");
    EXPECT_FALSE(dlg->IsTimerActive()) << "shown at once";
    EXPECT_EQ(dlg->CurrentHistory().GetCurrent(), "cat");
}

TEST_F(DictionaryDlgTest, IndexIsLoadedWhenTheWindowIsFirstGivenAWord) {
    // MakeDialog would load the index itself, so the dialog is made directly here.
    auto dlg = std::make_unique<CDictionaryDlg>(nullptr, CString(m_folder.string().c_str()));
    dlg->SetLexicons(&m_english, &m_polish);
    EXPECT_FALSE(dlg->IsIndexLoaded());
    dlg->SetSearchText("cat");
    EXPECT_TRUE(dlg->IsIndexLoaded());
    EXPECT_EQ(dlg->GetCurrentIndex(), 3);
}

TEST_F(DictionaryDlgTest, CommandsHavePicturesTipsAndMenuItems) {
    auto dlg = MakeDialog();
    dlg->show();
    CDictToolBar* bar = dlg->GetToolBar();
    // The layout is committed before the item rectangles are read for the tips below.
    bar->CalcDynamicLayout(-1, CToolBarXP::LM_HORZ | CToolBarXP::LM_COMMIT);
    // Rows with inMenu false are checked for a picture and a tip alone; they are not looked up in
    // the bar or the menu of this window.
    struct Row { const char* name; int command; bool inMenu; };
    const Row rows[] = {
        {"English to Polish", ID_DICT_ENG_POL, true}, {"Polish to English", ID_DICT_POL_ENG, true},
        {"previous", ID_DICT_PREVIOUS, true},         {"next", ID_DICT_NEXT, true},
        {"fonts", ID_DICT_FONTS, true},               {"translate this way", 7051, false},
        {"not here", 7052, false},                    {"never", 7053, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QImage picture = DictCommandImage(row.command);
        ASSERT_EQ(picture.size(), QSize(16, 15));
        // Counts the pixels that are not fully transparent. More than 20 of the 16 * 15 = 240 have
        // to be drawn.
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                opaque += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 20) << "a picture, not a blank";
        EXPECT_FALSE(DictCommandTip(row.command).isEmpty());
        if (!row.inMenu)
            continue;
        const int index = bar->CommandToIndex(row.command);
        ASSERT_GE(index, 0);
        // The item rectangle is relative to the client area, while TipAt takes a point of the bar
        // itself, so the corner of the client area is added.
        const QPoint centre = bar->GetItemRect(index).center() + bar->CalcClientRect(bar->rect(), bar->GetDock()).topLeft();
        EXPECT_EQ(bar->TipAt(centre), DictCommandTip(row.command));
        EXPECT_NE(dlg->GetMenuAction(row.command), nullptr);
    }
    // False means Polish to English. The two direction items exclude each other, so both are
    // checked.
    dlg->SetDirection(false);
    EXPECT_TRUE(dlg->GetMenuAction(ID_DICT_POL_ENG)->isChecked());
    EXPECT_FALSE(dlg->GetMenuAction(ID_DICT_ENG_POL)->isChecked());
}

TEST_F(DictionaryDlgTest, HeadwordWithoutBaseFormUsesAnotherForm) {
    auto dlg = MakeDialog();
    CString text;
    // Word 2 is the empty one: form 0 yields nothing, and the text has to come from form 3.
    ASSERT_TRUE(dlg->GetHeadwordText(2, text));
    EXPECT_EQ(text, "alt-2");
}

TEST_F(DictionaryDlgTest, HistoryNavigationDoesNotAddWords) {
    auto dlg = MakeDialog();
    for (const char* word : {"able", "cat", "dog"}) {
        dlg->SetSearchText(word);
        dlg->ShowCurrent();
    }
    dlg->OnBack();
    EXPECT_EQ(dlg->GetEntry()->text(), "cat");
    // An empty text at this place means that going back has not stored a further word.
    EXPECT_EQ(dlg->CurrentHistory().GetAt(3), "");
    dlg->OnForward();
    EXPECT_EQ(dlg->GetEntry()->text(), "dog");
    // Starts as true, so that the false expected below has to come from UpdateCommand: at the
    // newest word there is no next one.
    bool enabled = true, checked = false;
    dlg->UpdateCommand(ID_DICT_NEXT, enabled, checked);
    EXPECT_FALSE(enabled);
}

TEST_F(DictionaryDlgTest, HistoryDropDownsListEntriesAroundThePosition) {
    auto dlg = MakeDialog();
    for (const char* word : {"able", "cat", "dog", "about"}) {
        dlg->SetSearchText(word);
        dlg->ShowCurrent();
    }
    dlg->OnBack();
    dlg->OnBack(); // at "cat"
    using Menu = std::vector<std::pair<int, CString>>;
    // The numbers are positions counted from 1. Both lists begin with the word nearest to the
    // current one, so from "about" the way back reads 3, 2, 1.
    EXPECT_EQ(dlg->GetHistoryMenu(true), (Menu{{1, "able"}}));
    EXPECT_EQ(dlg->GetHistoryMenu(false), (Menu{{3, "dog"}, {4, "about"}}));
    dlg->OnHistoryMenuChoice(4);
    EXPECT_EQ(dlg->GetEntry()->text(), "about");
    dlg->ShowCurrent(); // the delayed display moves the position to the word
    EXPECT_EQ(dlg->GetHistoryMenu(true), (Menu{{3, "dog"}, {2, "cat"}, {1, "able"}}));
}

TEST_F(DictionaryDlgTest, EachDirectionReturnsToItsHeadword) {
    auto dlg = MakeDialog();
    dlg->SetSearchText("catch");
    EXPECT_EQ(dlg->GetCurrentIndex(), 4);
    dlg->SetDirection(false);
    // Nothing has been searched in this direction yet, so the entry is empty instead of keeping
    // "catch". Word and index are held separately for the two directions.
    EXPECT_EQ(dlg->GetEntry()->text(), "");
    dlg->SetSearchText("pies");
    EXPECT_EQ(dlg->GetCurrentIndex(), 1);
    dlg->SetDirection(true);
    EXPECT_EQ(dlg->GetCurrentIndex(), 4);
    EXPECT_EQ(dlg->GetEntry()->text(), "catch");
    dlg->SetDirection(false);
    EXPECT_EQ(dlg->GetEntry()->text(), "pies");
}

TEST_F(DictionaryDlgTest, FontDefaultsMatchTheSettingsStore) {
    CAppSettings settings;
    // The store is read without any saved fonts of this test, so it yields its own default values.
    settings.LoadDictionaryFonts();
    CDictFonts defaults = CDictFonts::Defaults();
    // Compares raw bytes, so within these 60 bytes even the unused rest of a face name has to
    // agree in both sources.
    EXPECT_EQ(std::memcmp(&defaults.headword, &settings.m_fontWord, 60), 0);
    EXPECT_EQ(std::memcmp(&defaults.part, &settings.m_fontPart, 60), 0);
    EXPECT_EQ(std::memcmp(&defaults.translation, &settings.m_fontTranslation, 60), 0);
    EXPECT_EQ(std::memcmp(&defaults.context, &settings.m_fontContext, 60), 0);
    EXPECT_EQ(std::memcmp(&defaults.list, &settings.m_fontList, 60), 0);
}

TEST_F(DictionaryDlgTest, ContextFontFollowsTheTranslationFont) {
    struct Row { const char* name; LONG translation; LONG context; };
    // Heights count 20 to a point. The context font is one point smaller, 180 - 20 = 160, but does
    // not go below one point: 40 gives 20, and 20 stays 20.
    const Row rows[] = {{"nine points", 180, 160}, {"one point", 20, 20}, {"two points", 40, 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDictFonts fonts = CDictFonts::Defaults();
        CDictCharFormat chosen = fonts.translation;
        chosen.yHeight = row.translation;
        fonts.SetTranslation(chosen);
        EXPECT_EQ(fonts.translation.yHeight, row.translation);
        EXPECT_EQ(fonts.context.yHeight, row.context);
    }
}

TEST_F(DictionaryDlgTest, FontsDialogChangesTheColourOfAFormat) {
    CDictFontsDlg dialog;
    dialog.m_fonts = CDictFonts::Defaults();
    // The replacement is static and so outlives this dialog; it is taken back at the end of the
    // test. It answers at once, where a real colour window would wait for a user.
    CDictFontsDlg::SetColourDialog([](QWidget*, const QColor&) { return QColor(255, 0, 0); });
    dialog.ChangeColour(3);
    // Argument 3 stands for the translation format and 1 for the headword. Red is 0x0000FF because
    // the value holds blue in its high byte.
    EXPECT_EQ(dialog.m_fonts.translation.crTextColor, 0x0000FFu) << "stored as red in the low byte";
    EXPECT_EQ(dialog.m_fonts.headword.crTextColor, 0x800000u) << "the other formats keep theirs";
    // A default-made QColor is invalid, which is how Qt's colour dialog reports Cancel.
    CDictFontsDlg::SetColourDialog([](QWidget*, const QColor&) { return QColor(); });
    dialog.ChangeColour(1);
    EXPECT_EQ(dialog.m_fonts.headword.crTextColor, 0x800000u) << "Cancel keeps the colour";
    CDictFontsDlg::SetColourDialog(nullptr);
}

TEST_F(DictionaryDlgTest, FaceNamesKeepTheirPolishLetters) {
    // The letters Ł and ź lie outside Latin-1, so a conversion by way of it would lose them. The
    // font need not be installed, since QFont::family() returns the name that was asked for.
    const QString face = QString::fromUtf8("Łódź Sans");
    const CDictCharFormat format = CharFormatFromFont(QFont(face), CDictFonts::Defaults().translation);
    EXPECT_EQ(FontFromCharFormat(format).family(), face);
    const CDictLogFont list = LogFontFromFont(QFont(face), CDictFonts::Defaults().list);
    EXPECT_EQ(FontFromLogFont(list).family(), face);
}

} // namespace
