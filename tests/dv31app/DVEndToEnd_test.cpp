// DV as its user meets it: the program's real main window built as main()
// builds it (offscreen, the built data folder, a temporary settings root),
// walked through its commands: translating both ways, a user dictionary
// entry, a document saved and opened again, the dictionary window, the
// options dialog and the switch of the interface language.
#include "App31.h"
#include "DictionaryWindow31.h"
#include "MainFrameWnd31.h"
#include "OptionsDialog31.h"
#include "MeaningsLookup31.h"
#include "PhraseFrame31.h"
#include "Settings31.h"

#include "ChildFrame.h"
#include "HotKeyPage.h"
#include "ManualTranslationDlg.h"
#include "PhraseEditCtrl.h"
#include "PhraseView.h"
#include "OptionsPageBase.h"
#include "DictRichEdit.h"
#include "MainFrame.h"
#include "SourceView.h"
#include "TranslateCommands.h"
#include "TranslatorApp.h"

#include "CodePage.h"
#include "Registry.h"
#include "XPMenuBar.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWheelEvent>
#include <QToolButton>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Edition31::CMainFrameWnd;

// Answers the first-start question with No and keeps every message.
class RecordingUi : public CAppUserInterface {
public:
    void ShowError(const QString& text) override { messages.push_back(text.toStdString()); }
    void ShowInformation(const QString& text) override { messages.push_back(text.toStdString()); }
    bool AskYesNo(const QString& text) override
    {
        messages.push_back(text.toStdString());
        return false;
    }
    bool ShowHelp(const CString&, const CString&) override { return false; }
    // Errors, information, questions and the frame's own messages share this one list, in the
    // order they came.
    std::vector<std::string> messages;
};

// Window texts have to pass through this conversion before they can be compared with the UTF-8
// literals of the tests.
std::string Utf8(const CString& text) { return platform::ToUtf8(text.GetString()); }

// Runs the event loop until done() holds or two seconds passed.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more after the loop, so a condition met during the last round of events still
    // counts when the time is up.
    return done();
}

// Runs work on the next modal dialog of the given type once it is open;
// the watch ends with the returned object.
template <class Dialog>
std::unique_ptr<QTimer> OnNextModal(std::function<void(Dialog&)> work)
{
    // A command that opens a modal dialog does not return until the dialog closes, so the watch
    // has to be set before the command. The dialog's own event loop then fires the timer, which
    // looks every 20 milliseconds for an active modal widget of the wanted type. The work must
    // close the dialog, or the command never comes back. The caller has to keep the returned
    // object, since deleting it ends the watch.
    auto poll = std::make_unique<QTimer>();
    QTimer* timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, work] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before the work runs: the work may run events itself, and a second timeout
            // would start it again on the same dialog.
            timer->stop();
            work(*dialog);
        }
    });
    timer->start(20);
    return poll;
}

// The tests of one run share a single application and main window, which are costly to start.
// Documents, modes and settings that a test leaves behind are met by the next one, so a test that
// changes the mode or the language has to put it back.
class DVEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        const fs::path data = DATA_DIR;
        // Without both dictionaries nothing is started and s_app stays null; SetUp then skips each
        // test instead of failing it.
        if (!fs::exists(data / "Eng" / "Eng.tdf") || !fs::exists(data / "Pol" / "Pol.tdf"))
            return;
        // mkdtemp writes the final name into this array, so it cannot be a string literal. s_root
        // is set only after success, and while it is empty the tear-down removes nothing.
        char folder[] = "/tmp/dv31_e2e_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        s_root = folder;
        // The program folder: the built data beside an empty program file place.
        fs::create_directories(s_root + "/program");
        // A link instead of a copy of the data. The removal of s_root at the end deletes the link
        // itself and does not go into the folder behind it.
        fs::create_directory_symlink(data, s_root + "/program/data");
        // The interface libraries beside the program, as installed.
        for (const char* library : {"dv_polish.so", "dv_english.so"})
            if (fs::exists(data.parent_path() / library))
                fs::create_symlink(data.parent_path() / library, s_root + "/program/" + library);
        // Registry, counter and program folder are redirected before the application object is
        // made, so that InitInstance already reads from the temporary places and the settings of
        // the person running the tests stay untouched.
        platform::Registry::SetRoot((s_root + "/registry").c_str());
        setenv("DRAVOLIN_COUNTER_ROOT", (s_root + "/counters").c_str(), 1);
        ::CTranslatorApp::SetExeDirectoryForTesting((s_root + "/program/").c_str());
        s_ui = new RecordingUi;
        s_app = new Edition31::CTranslatorApp;
        s_app->SetUserInterface(s_ui);
        // The sink reads s_ui whenever the frame sends a message, so the recorder has to live
        // longer than the application.
        s_app->SetFrameMessageSink([](const QString& text) { s_ui->messages.push_back(text.toStdString()); });
        // InitInstance comes first, as it sets up settings and interface language; InitWindows
        // then makes the main frame that SetUp asks for.
        ASSERT_TRUE(s_app->InitInstance(false));
        ASSERT_TRUE(s_app->InitWindows({}));
    }
    static void TearDownTestSuite()
    {
        if (s_app) {
            // The order matters here: ExitInstance writes settings, so the registry root is still
            // the temporary one. The recorder goes after the application that points to it, and
            // the folder goes last, once nothing writes there.
            s_app->ExitInstance();
            delete s_app;
            s_app = nullptr;
        }
        delete s_ui;
        s_ui = nullptr;
        ::CTranslatorApp::SetExeDirectoryForTesting("");
        platform::Registry::SetRoot(nullptr);
        if (!s_root.empty()) {
            // With an error code the removal does not throw, so leftovers in the temporary folder
            // cannot break the end of the run.
            std::error_code ignored;
            fs::remove_all(s_root, ignored);
        }
    }
    void SetUp() override
    {
        // Checked before each test, because Frame() and the helpers built on it dereference the
        // application and its main frame without a check of their own.
        if (!s_app || !s_app->GetMainFrame())
            GTEST_SKIP() << "no built data in " << DATA_DIR;
    }

    static CMainFrameWnd& Frame() { return *s_app->GetMainFrame(); }
    static CChildFrame& Document()
    {
        // A new document is opened only when none is active; otherwise the one left by an earlier
        // test is used again, with its text and its translation.
        if (!Frame().GetActiveChildFrame())
            Frame().OnCommand(ID_FILE_NEW);
        return *Frame().GetActiveChildFrame();
    }
    // Types the text into the source pane of the active document and runs
    // "Cały tekst" in the direction given; returns the translation pane's text.
    static std::string Translate(const char* utf8, bool englishToPolish)
    {
        CChildFrame& document = Document();
        Frame().OnCommand(englishToPolish ? ID_ENGLISH_TO_POLISH : ID_POLISH_TO_ENGLISH);
        // The source pane is made active before the text is set and the command is sent, since an
        // earlier test or translation may have left the other pane active.
        document.SetActivePane(document.GetSourcePane());
        document.GetSourcePane()->GetEdit().SetWindowText(platform::FromUtf8(utf8).c_str());
        // The text was set by code, without the user typing, so the actions are brought up to date
        // by hand before the command is sent.
        Frame().UpdateAllActions();
        // A translated document asks first whether to discard the translation.
        const auto answer = OnNextModal<QDialog>([](QDialog& dialog) { dialog.accept(); });
        Frame().OnCommand(kCmdTranslateAll);
        // The pane is read at once, without waiting for events: the translation is expected to be
        // complete when the command returns. If no question came up, the unused watch ends here
        // with its timer.
        return Utf8(document.GetTranslationPane()->GetEdit().GetWindowText());
    }

    static std::string s_root;
    static RecordingUi* s_ui;
    static Edition31::CTranslatorApp* s_app;
};

std::string DVEndToEnd::s_root;
RecordingUi* DVEndToEnd::s_ui = nullptr;
Edition31::CTranslatorApp* DVEndToEnd::s_app = nullptr;

TEST_F(DVEndToEnd, TranslatesAParagraphBothWays)
{
    struct Row {
        const char* name;
        bool englishToPolish;
        const char* source;
        std::vector<const char*> words;  // in the translation
    } rows[] = {
        {"English to Polish", true, "The cat sleeps. I like the dog.", {"Kot", "śpi", "psa"}},
        {"Polish to English", false, "Kot śpi. Lubię psa.", {"cat", "sleeps", "dog"}},
        {"pasted English keeps every character", true,
         "Muñoz lives in São Paulo. It costs £5. See https://www.example.com/a?id=42 today.",
         {"Muñoz", "São Paulo", "£5", "https://www.example.com/a?id=42", "dzisiaj"}},
        {"pasted Polish keeps every character", false, "Mieszkam w 東京. Lubię to 😀",
         {"I live in 東京", "😀"}},
    };
    // Single words are looked for, so the rest of the wording may vary. In the pasted rows the
    // foreign letters, the pound sign and the emoji have to come through unchanged. The web
    // address must stay in one piece despite its dots and question mark, and "dzisiaj" shows that
    // the text after it is still translated.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string translation = Translate(row.source, row.englishToPolish);
        for (const char* word : row.words)
            EXPECT_NE(translation.find(word), std::string::npos) << translation;
    }
}

// A sentence of everyday language and what DV's own engine makes of it:
// the whole translation, or (words) the words it must hold.
struct EverydaySentence {
    const char* name;
    const char* source;
    const char* translation;          // the whole text of the translation pane, when given
    std::vector<const char*> words;   // otherwise the words it holds
};

std::string Trimmed(std::string text)
{
    // Only line ends and spaces at the end are dropped. Anything extra at the start or inside the
    // text still fails the comparison with the whole translation.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Translate is a protected member of the fixture, so this free function cannot name it; the tests,
// which derive from the fixture, pass it in.
void CheckTranslations(const std::vector<EverydaySentence>& rows, bool englishToPolish,
                       const std::function<std::string(const char*, bool)>& translate)
{
    for (const EverydaySentence& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string translation = Trimmed(translate(row.source, englishToPolish));
        // A null translation leaves the check to the words, and an empty word list adds no check,
        // so a row with neither would pass whatever the engine gives.
        if (row.translation)
            EXPECT_EQ(translation, row.translation) << row.source;
        for (const char* word : row.words)
            EXPECT_NE(translation.find(word), std::string::npos) << row.source << " -> " << translation;
    }
}

TEST_F(DVEndToEnd, EverydaySentencesEnglishToPolish)
{
    // The whole text is compared, with word order, endings and punctuation. In "He is 20." the
    // verb has to become "ma" and "lat" has to be added, giving "On ma 20 lat."; a word-for-word
    // "jest" would fail.
    const std::vector<EverydaySentence> rows = {
        {"negation with does", "She does not like apples.", "Ona nie lubi jabłek.", {}},
        {"negation with do", "I do not know.", "Nie wiem.", {}},
        {"negation with did", "He did not come.", "On nie przyszedł.", {}},
        {"contracted negation", "We don't have time.", "Nie mamy czasu.", {}},
        {"negated future", "She will not come.", "Ona nie przyjdzie.", {}},
        {"negation with a pronoun object", "I don't understand you.", "Nie rozumiem cię.", {}},
        {"negated past with an object", "They did not see us.", "Oni nie widzieli nas.", {}},
        {"future", "I will work tomorrow.", "Będę pracował jutro.", {}},
        {"age", "He is 20.", "On ma 20 lat.", {}},
        {"there is no", "There is no water.", "Nie ma żadnej wody.", {}},
        {"thanks", "Thank you.", "Dziękuję.", {}},
        {"thanks with an adverb", "Thank you very much.", "Dziękuję bardzo.", {}},
        {"question with a question word", "Where is the station?", "Gdzie jest stacja?", {}},
        {"question with do", "Do you like music?", "Czy lubisz muzykę?", {}},
        {"question with did", "Did you see the film?", "Czy widziałeś film?", {}},
        {"question with a modal", "Can you help me?", "Czy możesz mi pomóc?", {}},
        {"past with a pronoun object", "I saw him yesterday.", "Widziałem go wczoraj.", {}},
        {"past of be", "We were at home.", "Byliśmy w domu.", {}},
        {"past with an adjective", "He bought a new car.", "On kupił nowy samochód.", {}},
        {"past of be with an adjective", "He was tired yesterday.", "On był zmęczony wczoraj.", {}},
        {"past with a possessive", "We visited our grandmother.", "Odwiedziliśmy naszą babcię.", {}},
        {"two objects", "She gave me a book.", "Ona dała mi książkę.", {}},
        {"pronoun object", "I love you.", "Kocham cię.", {}},
        {"dative pronoun", "She told him the truth.", "Ona powiedziała mu prawdę.", {}},
        {"present simple", "The cat sleeps.", "Kot śpi.", {}},
        {"present continuous", "The children are playing in the garden.", "Dzieci grają w ogrodzie.", {}},
        {"present continuous with an object", "I am reading a book.", "Czytam książkę.", {}},
        {"place", "He lives in London.", "On mieszka w Londynie.", {}},
        {"possessive subject", "My brother works in a bank.", "Mój brat pracuje w banku.", {}},
        {"go home", "I want to go home.", "Chcę iść do domu.", {}},
        {"adjective after be", "The weather is nice.", "Pogoda jest miła.", {}},
        {"numeral two with a feminine noun", "I have two sisters.", "Mam dwie siostry.", {}},
        {"numeral three", "Three dogs are sleeping.", "Trzy psy śpią.", {}},
        {"numeral four with men", "He has four brothers.", "On ma czterech braci.", {}},
    };
    CheckTranslations(rows, true, Translate);
}

TEST_F(DVEndToEnd, EverydaySentencesPolishToEnglish)
{
    // Rows with nullptr hold only the listed words. Capital letters count in that search: for "Nie
    // ma wody." the text must contain "There" with its capital, and also "no" and "water", in
    // whatever order.
    const std::vector<EverydaySentence> rows = {
        {"negated wish", "Nie chcę iść do domu.", "I don't want to go home.", {}},
        {"negated conditional wish", "Nie chciałbym tego.", "I wouldn't like it.", {}},
        {"future with będę", "Będę pracował jutro.", "I will work tomorrow.", {}},
        {"negation", "Nie wiem.", "I don't know.", {}},
        {"negation in the third person", "Ona nie lubi jabłek.", "She doesn't like apples.", {}},
        {"negation with a pronoun object", "Nie rozumiem cię.", "I don't understand you.", {}},
        {"negated past", "Ona nie pracowała wczoraj.", "She didn't work yesterday.", {}},
        {"negated past with an object", "Oni nie widzieli nas.", "They didn't see us.", {}},
        {"negated have", "Nie mamy czasu.", "We don't have time.", {}},
        {"thanks", "Dziękuję.", "Thank you.", {}},
        {"age", "On ma 20 lat.", "He is 20 years old.", {}},
        {"there is no", "Nie ma wody.", nullptr, {"There", "no", "water"}},
        {"present simple", "Kot śpi.", "The cat sleeps.", {}},
        {"object", "Lubię psa.", "I like a dog.", {}},
        {"past with a pronoun object", "Widziałem go wczoraj.", "I saw him yesterday.", {}},
        {"numeral", "Mam dwie siostry.", "I have two sisters.", {}},
        {"yes-no question", "Czy lubisz muzykę?", "Do you like music?", {}},
        {"past of be", "Byliśmy w domu.", "We were at home.", {}},
        {"pronoun object", "Kocham cię.", "I love you.", {}},
        {"pronoun object in the third person", "Ona kocha go.", "She loves him.", {}},
        {"reflexive verb", "Dzieci bawią się w ogrodzie.", "Children play in the garden.", {}},
        {"present with an object", "Czytam książkę.", "I read a book.", {}},
        {"place", "On mieszka w Londynie.", "He lives in London.", {}},
        {"possessive subject", "Mój brat pracuje w banku.", "My brother works in the bank.", {}},
        {"past without a subject", "Kupił nowy samochód.", "He bought a new car.", {}},
        {"present in the third person", "Pies je mięso.", "The dog eats meat.", {}},
        {"preposition with a pronoun", "Czekam na ciebie.", "I wait for you.", {}},
        {"imperative with a dative pronoun", "Pomóż mi.", "Help me.", {}},
        {"greeting", "Dzień dobry.", "Good morning.", {}},
        {"adjective in the locative", "Mieszkamy w małym mieście.", "We live in the small city.", {}},
        {"dative pronoun", "Ona da mi książkę.", nullptr, {"She", "me", "book"}},
        {"past in the first person plural", "Odwiedziliśmy babcię.", nullptr, {"We visited", "grandma"}},
    };
    CheckTranslations(rows, false, Translate);
}

TEST_F(DVEndToEnd, UserDictionaryEntryChangesTheTranslation)
{
    struct Row {
        const char* name;
        const char* entry;      // a line of an English-Polish user dictionary
        const char* source;
        const char* without;    // in the translation before
        const char* with;       // in the translation after
    } rows[] = {
        {"a word", "dog _ kundel", "I like the dog.", "psa", "kundel"},
        {"a phrase of two words", "black cat _ czarnulka", "I see a black cat.", "kot", "czarnulka"},
    };
    const std::string path = s_root + "/mine.dvu";
    std::ofstream file(path, std::ios::binary);
    // The current dictionary header: format line, direction, description and an empty line,
    // followed by the entries. Binary mode writes the line ends exactly as given here.
    file << "//DV3UserDictionary ver.2.0\r\n//EngPol\r\n//moje\r\n\r\n";
    for (const Row& row : rows)
        file << row.entry << "\r\n";
    // Closed by hand, because the stream object lives until the end of the test while the dialog
    // has to read the complete file long before that.
    file.close();
    // Both sentences are translated before the dictionary is added. Without this a word such as
    // "kundel" could have come from the built-in data, and the change would prove nothing.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string before = Translate(row.source, true);
        EXPECT_NE(before.find(row.without), std::string::npos) << before;
    }
    // Options > user dictionaries: the file added, the dictionaries switched on, OK.
    const auto watch = OnNextModal<Edition31::COptionsDialog31>([&](Edition31::COptionsDialog31& dialog) {
        // This command opens the options dialog directly on page 14, the user dictionaries, so no
        // page has to be chosen first.
        EXPECT_EQ(dialog.GetShownPage(), 14);
        dialog.m_userDictionariesPage->OnAdd(path.c_str());
        dialog.m_userDictionariesPage->m_on->click();
        dialog.accept();
    });
    // Returns only after the work above has accepted the dialog, so the loop below already
    // translates with the new dictionary.
    Frame().OnCommand(ID_MAIN_USER_DICTIONARIES);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string after = Translate(row.source, true);
        EXPECT_NE(after.find(row.with), std::string::npos) << after;
        // The old word has to be gone as well, so that a translation showing both does not pass.
        EXPECT_EQ(after.find(row.without), std::string::npos) << after;
    }
}

TEST_F(DVEndToEnd, DocumentIsSavedAndOpenedAgain)
{
    const std::string path = s_root + "/letter.txt";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the program opens it.
    std::ofstream(path, std::ios::binary) << "The cat sleeps.";
    ASSERT_TRUE(s_app->OpenDocumentFile(path.c_str()));
    CChildFrame* document = Frame().GetActiveChildFrame();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Utf8(document->GetSourcePane()->GetEdit().GetWindowText()), "The cat sleeps.");
    // The source is edited and saved under its own name.
    document->SetActivePane(document->GetSourcePane());
    document->GetSourcePane()->GetEdit().SetWindowText("The dog sleeps.");
    Frame().OnCommand(57603);
    // No watch is set for this close. The text has just been saved, so no question is expected;
    // one about unsaved text would hold the test here.
    Frame().OnCommand(ID_MAIN_CLOSE_CHILD);
    ASSERT_TRUE(s_app->OpenDocumentFile(path.c_str()));
    // The earlier pointer belongs to the closed document, so the active one has to be fetched
    // again.
    document = Frame().GetActiveChildFrame();
    ASSERT_NE(document, nullptr);
    // The text is searched for rather than compared whole, so a line end added on saving does not
    // fail the test.
    EXPECT_NE(Utf8(document->GetSourcePane()->GetEdit().GetWindowText()).find("The dog sleeps."), std::string::npos);
}

// "Plik > Zamknij dokument" on a document with typed text asks first;
// Cancel keeps the document and its text, and its sentence window closes
// with it once the text is given up.
TEST_F(DVEndToEnd, ClosingAnEditedDocumentAsksFirst)
{
    // A document of its own instead of the shared one from Document(), because the test ends by
    // closing it and then counts the windows.
    Frame().OnCommand(ID_FILE_NEW);
    CChildFrame* document = Frame().GetActiveChildFrame();
    ASSERT_NE(document, nullptr);
    document->SetActivePane(document->GetSourcePane());
    document->GetSourcePane()->GetEdit().SetWindowText("Unsaved words.");
    const size_t before = Frame().GetChildFrames().size();
    bool asked = false;
    {
        // The watch lives only in this block. If the question never came, a watch still running
        // would otherwise answer the second close below with Cancel.
        const auto cancel = OnNextModal<QDialog>([&](QDialog& dialog) {
            asked = true;
            dialog.done(IDCANCEL);
        });
        Frame().OnCommand(ID_MAIN_CLOSE_CHILD);
    }
    EXPECT_TRUE(asked);
    // Asserted, because the lines below go on using the document pointer, which is good only while
    // the window is still there.
    ASSERT_EQ(Frame().GetChildFrames().size(), before);
    EXPECT_EQ(Utf8(document->GetSourcePane()->GetEdit().GetWindowText()), "Unsaved words.");

    Frame().OnCommand(ID_MAIN_SENTENCE_BESIDE);
    EXPECT_TRUE(document->IsPhraseWindowOpen());
    {
        // No gives the text up without saving, so the document may close this time, together with
        // the sentence window opened above.
        const auto discard = OnNextModal<QDialog>([](QDialog& dialog) { dialog.done(IDNO); });
        Frame().OnCommand(ID_MAIN_CLOSE_CHILD);
    }
    // Lets the events left over from the close run before the windows are counted; the count must
    // then be one lower than before.
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame().GetChildFrames().size(), before - 1);
}

TEST_F(DVEndToEnd, DictionaryWindowShowsAnEntry)
{
    struct Row {
        const char* name;
        bool englishToPolish;
        const char* word;
        const char* translation;
        const char* title;
    } rows[] = {
        {"English word", true, "dog", "pies", "Słownik angielsko - polski"},
        // "kot" has two homonymous lexemes shown alike: "cat" is written once.
        {"Polish word", false, "kot", "cat", "Słownik polsko - angielski"},
    };
    Frame().OnCommand(ID_MAIN_DICTIONARY);
    Edition31::CDictionaryWindow* window = Frame().GetDictionaryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The title follows the direction at once and is checked straight away, while the entry
        // for a typed word appears later and has to be waited for.
        window->SetDirection(row.englishToPolish);
        EXPECT_EQ(window->windowTitle().toStdString(), row.title);
        window->GetEntry()->setText(QString::fromUtf8(row.word));
        EXPECT_TRUE(WaitFor([&] {
            return Utf8(window->GetPane()->GetWindowText()).find(row.translation) != std::string::npos;
        })) << Utf8(window->GetPane()->GetWindowText());
        const std::string pane = Utf8(window->GetPane()->GetWindowText());
        const std::string line = std::string("  ") + row.translation;
        // The first and the last place found are the same when the line is not repeated. Two lines
        // of "  cat" for the two lexemes of "kot" would give two different places. That the
        // translation is there at all is what the wait above checks.
        EXPECT_EQ(pane.find(line), pane.rfind(line)) << pane;
    }
}

TEST_F(DVEndToEnd, OptionsDialogShowsEveryPageWithItsControls)
{
    std::vector<std::pair<int, int>> pages;  // item data, controls shown
    const auto watch = OnNextModal<Edition31::COptionsDialog31>([&](Edition31::COptionsDialog31& dialog) {
        // The work visits each tree item, and making it current brings up its page. The item data
        // under Qt::UserRole is the number GetPage takes.
        for (QTreeWidgetItemIterator it(dialog.GetTree()); *it; ++it) {
            dialog.GetTree()->setCurrentItem(*it);
            const int item = (*it)->data(0, Qt::UserRole).toInt();
            QWidget* page = dialog.GetPage(item);
            int controls = 0;
            // isVisible is true only while all the parents are shown too, so controls on a hidden
            // page or tab are not counted. A missing page keeps the count 0 and fails the check
            // after the dialog has closed.
            if (page && page->isVisible())
                for (QWidget* child : page->findChildren<QWidget*>())
                    if (child->isVisible() && (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child) ||
                                               qobject_cast<QComboBox*>(child) || qobject_cast<QListWidget*>(child)))
                        ++controls;
            pages.emplace_back(item, controls);
        }
        // Closed by rejecting, so walking through the pages leaves the settings of the shared
        // application as they were.
        dialog.reject();
    });
    Frame().OnCommand(ID_MAIN_OPTIONS);
    std::vector<int> items;
    for (const auto& [item, controls] : pages) {
        SCOPED_TRACE(item);
        items.push_back(item);
        EXPECT_GT(controls, 0);
    }
    // The numbers are expected in the order of the tree, so a page that is missing, added or moved
    // shows up here.
    EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 10, 11, 12, 13, 14, 15, 16, 20}));
}

}  // namespace

namespace {

TEST_F(DVEndToEnd, ParametersDefaultsReloadThePhraseData)
{
    // A stored phrase-data level other than the default: the parameters
    // page's "Domyślne" and OK bring it back and reload the phrase data.
    Edition31::CAppSettings& settings = s_app->GetSettings();
    // Set directly in the settings, without loading anything: the dialog has to see the difference
    // between 2 and the default 0 in order to reload.
    settings.m_phrasesDataLevel = 2;
    const auto watch = OnNextModal<Edition31::COptionsDialog31>([](Edition31::COptionsDialog31& dialog) {
        dialog.ShowPage(11);
        QWidget* page = dialog.GetPage(11);
        // The page's controls carry their number as object name, and this is how the button is
        // found.
        QAbstractButton* defaults = page ? page->findChild<QAbstractButton*>(QStringLiteral("1200")) : nullptr;
        ASSERT_NE(defaults, nullptr);
        defaults->click();
        dialog.accept();
    });
    // The dictionary window goes with the old phrase data and comes again.
    Frame().OnCommand(ID_MAIN_DICTIONARY);
    // A QPointer turns null when its widget is destroyed. A plain pointer could not show this, as
    // the new window may be made at the same address.
    const QPointer<QWidget> before = Frame().GetDictionaryWindow();
    ASSERT_FALSE(before.isNull());
    Frame().OnCommand(ID_MAIN_OPTIONS);
    EXPECT_EQ(settings.m_phrasesDataLevel, 0);
    EXPECT_TRUE(before.isNull());
    // No command has been sent to open it again, so the window must have come back as part of the
    // reload.
    EXPECT_NE(Frame().GetDictionaryWindow(), nullptr);
    // A last translation shows that the engine works with the reloaded data.
    const std::string translation = Translate("The cat sleeps.", true);
    EXPECT_NE(translation.find("Kot"), std::string::npos) << translation;
}

TEST_F(DVEndToEnd, HotKeyTypedWithShiftAloneTakesCtrlInstead)
{
    // Ctrl is put in whenever the typed modifiers do not make a hot key of their own: none, Shift
    // alone and Alt alone all become Ctrl, and the typed Shift or Alt is dropped. Ctrl with Alt
    // stays as typed.
    struct Row {
        const char* name;
        Qt::KeyboardModifiers typed;
        WORD stored;
    } rows[] = {
        {"no modifier", Qt::NoModifier, kHotKeyControl},
        {"Shift alone", Qt::ShiftModifier, kHotKeyControl},
        {"Alt alone", Qt::AltModifier, kHotKeyControl},
        {"Ctrl and Alt kept", Qt::ControlModifier | Qt::AltModifier, kHotKeyControl | kHotKeyAlt},
    };
    std::vector<WORD> stored;
    const auto watch = OnNextModal<Edition31::COptionsDialog31>([&](Edition31::COptionsDialog31& dialog) {
        CHotKeyEdit* edit = dialog.findChild<CHotKeyEdit*>();
        ASSERT_NE(edit, nullptr);
        // The control takes keys while "Używaj" is checked.
        auto* use = dialog.findChild<QCheckBox*>(QStringLiteral("2315"));
        ASSERT_NE(use, nullptr);
        // Clicked only when it is off, since a click on a checked box would switch the key field
        // off.
        if (!use->isChecked())
            use->click();
        ASSERT_TRUE(edit->isEnabled());
        for (const Row& row : rows) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_J, row.typed);
            // The event goes straight to the control and is handled before sendEvent returns, so
            // the modifiers can be read on the next line. The keyboard focus plays no part.
            QCoreApplication::sendEvent(edit, &press);
            stored.push_back(edit->GetModifiers());
        }
        // Rejected, so none of the four typed keys is kept as the program's hot key.
        dialog.reject();
    });
    Frame().OnCommand(ID_MAIN_OPTIONS);
    // The work stops early if a control is missing, so the number of results is checked before
    // they are matched with the rows by index.
    ASSERT_EQ(stored.size(), std::size(rows));
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(stored[i], rows[i].stored);
    }
}

}  // namespace

TEST_F(DVEndToEnd, InterfaceSwitchChangesEveryTextAtOnce)
{
    // SetUpTestSuite links the library only when it has been built, and without it the program
    // would fall back to Polish.
    if (!fs::exists(s_root + "/program/dv_english.so"))
        GTEST_SKIP() << "no built interface library";
    const auto menuTitles = [] {
        QStringList titles;
        // The bar is asked for at each call, since a language switch may replace it and its
        // buttons. A missing bar gives an empty list, which fails the checks that look for a
        // title.
        CXPMenuBar* bar = Frame().GetMenuBarXP();
        for (int i = 0; bar && i < bar->GetItemCount(); ++i)
            if (CMenuButtonXP* button = bar->GetButton(i))
                titles << CMenuButtonXP::StripAmpersand(button->m_strText);
        return titles;
    };
    const auto windowTitle = [] {
        Frame().OnCommand(ID_MAIN_DICTIONARY);
        return Frame().GetDictionaryWindow()->windowTitle().toStdString();
    };
    EXPECT_TRUE(menuTitles().contains(QStringLiteral("Plik"))) << menuTitles().join(' ').toStdString();
    Frame().OnCommand(ID_MAIN_LANG_ENGLISH);
    QCoreApplication::processEvents();
    EXPECT_FALSE(s_app->IsInterfacePolish());
    EXPECT_TRUE(menuTitles().contains(QStringLiteral("File"))) << menuTitles().join(' ').toStdString();
    EXPECT_FALSE(menuTitles().contains(QStringLiteral("Plik")));
    // An action's text keeps its ampersand, unlike the menu titles, which are compared after it
    // has been stripped.
    EXPECT_EQ(Frame().GetAction(ID_MAIN_FILE_SAVE)->text(), QStringLiteral("&Save"));
    // The dictionary window is made again in the new language.
    EXPECT_NE(windowTitle().find("dictionary"), std::string::npos);
    // Switching back is checked as well, and it leaves the shared application in Polish for the
    // tests that compare Polish titles.
    Frame().OnCommand(ID_MAIN_LANG_POLISH);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s_app->IsInterfacePolish());
    EXPECT_TRUE(menuTitles().contains(QStringLiteral("Plik")));
    EXPECT_NE(windowTitle().find("Słownik"), std::string::npos);
}

TEST_F(DVEndToEnd, DictionaryHistoryDropDownsGoBackToAWord)
{
    Frame().OnCommand(ID_MAIN_DICTIONARY);
    Edition31::CDictionaryWindow* window = Frame().GetDictionaryWindow();
    ASSERT_NE(window, nullptr);
    window->SetDirection(true);
    for (const char* word : {"dog", "cat", "house"}) {
        window->GetEntry()->setText(QString::fromUtf8(word));
        // Each word has to reach the history before the next one is typed. Set one right after
        // another, "dog" and "cat" could be replaced before they were looked up and would be
        // missing from the list.
        EXPECT_TRUE(WaitFor([&] { return window->CurrentHistory().GetCurrent() == CString(word); })) << word;
    }
    const auto dropDown = [&](UINT id) {
        QAction* action = window->findChild<QAction*>(QString::number(id));
        for (QToolButton* button : window->findChildren<QToolButton*>())
            if (action && button->defaultAction() == action && button->menu()) {
                // Sent by hand, because it announces that the menu is about to open, and the list
                // of words is expected to be filled then. No menu is shown, so the test is not
                // held up.
                emit button->menu()->aboutToShow();
                return button->menu();
            }
        // The cast gives this return the same type as the one above, which the compiler needs to
        // work out the type of the lambda.
        return static_cast<QMenu*>(nullptr);
    };
    QMenu* back = dropDown(Edition31::ID_DICT_PREVIOUS);
    ASSERT_NE(back, nullptr);
    QStringList words;
    for (QAction* action : back->actions())
        words << action->text();
    // The most recent first.
    EXPECT_EQ(words, (QStringList{QStringLiteral("cat"), QStringLiteral("dog")}));
    // Index 1 is "dog", two steps back from "house", so the menu must jump over "cat" in one go.
    back->actions().at(1)->trigger();
    // The entry field changes at once, while the pane fills a little later and is waited for.
    EXPECT_EQ(window->GetEntry()->text(), QStringLiteral("dog"));
    EXPECT_TRUE(WaitFor([&] { return Utf8(window->GetPane()->GetWindowText()).find("pies") != std::string::npos; }));
    // Stepping back leaves "house" ahead.
    window->GetEntry()->setText(QStringLiteral("cat"));
    EXPECT_TRUE(WaitFor([&] { return window->CurrentHistory().GetCurrent() == CString("cat"); }));
    QMenu* forward = dropDown(Edition31::ID_DICT_NEXT);
    ASSERT_NE(forward, nullptr);
    words.clear();
    for (QAction* action : forward->actions())
        words << action->text();
    // Only the presence of "house" is checked, not the rest of the list.
    EXPECT_TRUE(words.contains(QStringLiteral("house"))) << words.join(' ').toStdString();
}

TEST_F(DVEndToEnd, ManualTranslationSitsInTheMiddleAndIgnoresTheWheel)
{
    // Long enough for the source words to fill several rows of the list, which both the scroll bar
    // and the row distance need.
    const char* text = "The old dog runs very fast through the long green garden behind the small white house near the "
                       "quiet river while the happy children of our kind neighbours play football with their friends.";
    std::vector<QRect> placed;
    // Starts at -1, so the 0 expected at the end can only come from a real measurement in the
    // dialog.
    int scrolledBy = -1;
    bool hadScrollBar = false;
    int rowStep = 0;
    std::string fontFamily;
    Frame().OnCommand(kCmdModeManual);
    // Opened twice, because the first dialog is moved away: a remembered position would show in
    // the second one.
    for (int opening = 0; opening < 2; ++opening) {
        const auto watch = OnNextModal<QDialog>([&](QDialog& modal) {
            auto* dialog = dynamic_cast<CManualTranslationDlg*>(&modal);
            ASSERT_NE(dialog, nullptr);
            placed.push_back(dialog->geometry());
            // Moved by the user: the next opening is placed as ever.
            dialog->move(10, 10);
            // The wheel turned over a word list with more lines than it shows.
            dialog->grab();
            CWyrazyCtrl& words = dialog->GetSourceList();
            // With rows 24 pixels apart, a height of 40 shows only one whole row, so the list has
            // to overflow. The new layout must be made before the scroll bar and the word
            // rectangles are read.
            words.resize(words.width(), 40);
            words.Relayout();
            hadScrollBar = words.HasScrollBar();
            fontFamily = words.font().family().toStdString();
            // Rows 24 pixels apart.
            for (int i = 1; words.GetItem(i); ++i)
                if (words.GetItem(i)->rect.top() != words.GetItem(0)->rect.top()) {
                    // The first word with a different top edge opens the second row, and the
                    // distance from word 0 is the row height. GetItem gives null past the last
                    // word and ends the loop.
                    rowStep = words.GetItem(i)->rect.top() - words.GetItem(0)->rect.top();
                    break;
                }
            const int before = words.GetScrollPos();
            // A delta of -120 is one notch of the wheel towards the user, which would scroll an
            // ordinary list down.
            QWheelEvent wheel(QPointF(5, 5), words.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&words, &wheel);
            // No movement proves something only because the list has a scroll bar, which
            // hadScrollBar records.
            scrolledBy = words.GetScrollPos() - before;
            dialog->reject();
        });
        Translate(text, true);
    }
    // Set back before the checks below, so a failed one cannot leave manual mode on for the next
    // test.
    Frame().OnCommand(kCmdModeAutomatic);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The dialog is 640 by 480 in the middle of the whole screen. On a screen of 800 by 600 its
    // corner would be at 80 and 60.
    const QRect middle((screen.width() - 640) / 2, (screen.height() - 480) / 2, 640, 480);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0], middle);
    EXPECT_EQ(placed[1], middle);
    EXPECT_TRUE(hadScrollBar);
    EXPECT_EQ(scrolledBy, 0);
    EXPECT_EQ(rowStep, 24);
    EXPECT_EQ(fontFamily, "Times New Roman");
}

TEST_F(DVEndToEnd, DocumentTranslatesSentenceBySentenceAndFillsThePhraseWindow)
{
    const std::string translation = Translate("The cat sleeps. I like the dog. She reads a book.", true);
    CChildFrame& document = Document();
    CParagraphList& paragraphs = document.GetParagraphList();
    // One paragraph per sentence, each translated, their translations one after another.
    ASSERT_EQ(paragraphs.size(), 3u) << translation;
    int previousEnd = 0;
    for (const CParagraph* p : paragraphs) {
        EXPECT_EQ(p->m_state, CParagraph::stateTranslated);
        // A translation may start where the previous one ends or after a gap, but the ranges must
        // not overlap or change places.
        EXPECT_GE(p->m_translationStart, previousEnd);
        EXPECT_GT(p->m_translationEnd, p->m_translationStart);
        previousEnd = p->m_translationEnd;
    }
    // "The cat sleeps." has 15 characters and the space after it is one more, so the second
    // sentence starts at 16, counted from 0.
    EXPECT_EQ(paragraphs[1]->m_sourceStart, 16);

    Frame().OnCommand(ID_MAIN_SENTENCE_BESIDE);
    auto* phrase = qobject_cast<Edition31::CPhraseFrame*>(document.GetPhraseFrame());
    ASSERT_NE(phrase, nullptr);
    QElapsedTimer clock;
    clock.start();
    // The columns are filled while events run, so the loop keeps running them until both are built
    // or three seconds have passed.
    while (!(phrase->IsBuilt(phrase->GetLeftView()) && phrase->IsBuilt(phrase->GetRightView())) &&
           clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(phrase->IsFilled());
    EXPECT_TRUE(phrase->IsAlignedOnce());
    const std::string left = Utf8(phrase->GetLeftView()->GetEdit().GetWindowText());
    const std::string right = Utf8(phrase->GetRightView()->GetEdit().GetWindowText());
    EXPECT_NE(left.find("I like the dog."), std::string::npos) << left;
    EXPECT_NE(right.find("psa"), std::string::npos) << right;
    // Every pair starts on the same line in both columns.
    for (const CParagraph* p : paragraphs)
        EXPECT_EQ(phrase->GetLeftView()->GetEdit().LineFromChar(p->m_sourceColumnStart),
                  phrase->GetRightView()->GetEdit().LineFromChar(p->m_translationColumnStart));
    // Closed here with its events run, so the sentence window does not stay open on the shared
    // document for the next test.
    phrase->OnClose();
    QApplication::processEvents();
}

TEST_F(DVEndToEnd, PhraseColumnWithoutASizeFillsOnceItHasOne)
{
    Translate("The cat sleeps. I like the dog.", true);
    CChildFrame& document = Document();
    // A window not shown yet, as a minimised one: its columns have no size.
    auto phrase = std::make_unique<Edition31::CPhraseFrame>();
    phrase->AttachChildFrame(&document);
    phrase->GetLeftView()->resize(0, 0);
    // Without a size the column must give up without writing any text and leave a retry pending,
    // instead of counting as built.
    phrase->FillColumn(phrase->GetLeftView());
    EXPECT_FALSE(phrase->IsBuilt(phrase->GetLeftView()));
    EXPECT_TRUE(phrase->IsRetryPending());
    EXPECT_TRUE(Utf8(phrase->GetLeftView()->GetEdit().GetWindowText()).empty());
    // Given a size, the retry of timer 124 fills it.
    phrase->GetLeftView()->resize(300, 200);
    QElapsedTimer clock;
    clock.start();
    // The retry depends on a timer, so events have to run until the column is built. FillColumn is
    // not called a second time.
    while (!phrase->IsBuilt(phrase->GetLeftView()) && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(phrase->IsBuilt(phrase->GetLeftView()));
    EXPECT_NE(Utf8(phrase->GetLeftView()->GetEdit().GetWindowText()).find("The cat sleeps."), std::string::npos);
    phrase->OnClose();
}

TEST_F(DVEndToEnd, ManualTranslationMeaningsUseDVsOwnEntryLayout)
{
    std::string meanings;
    bool clickable = false;
    Frame().OnCommand(kCmdModeManual);
    const auto watch = OnNextModal<QDialog>([&](QDialog& modal) {
        auto* dialog = dynamic_cast<CManualTranslationDlg*>(&modal);
        ASSERT_NE(dialog, nullptr);
        // The user picks the translation word "Pies".
        CWyrazyCtrl& words = dialog->GetTranslationList();
        // Twenty is more than this short sentence needs, and null items are passed over. The
        // wanted text ends with a space because the items carry one, and its capital comes from
        // the start of the sentence.
        for (int i = 0; i < 20; ++i)
            if (const CWordItem* item = words.GetItem(i); item && std::string(item->text.GetString()) == "Pies ")
                dialog->OnWordSelected(i, &words);
        meanings = Utf8(dialog->GetMeanings().GetText());
        // Read inside the work, since the meanings control goes with the dialog; the checks after
        // the command use these copies.
        clickable = !dialog->GetMeanings().GetResults().empty();
        for (const CLookupResult& result : dialog->GetMeanings().GetResults()) {
            // Each clickable range holds its translation.
            const CString shown = dialog->GetMeanings().GetText().Mid(result.start, result.end - result.start);
            EXPECT_EQ(std::string(shown.GetString()), std::string(result.translation.GetString()));
        }
        dialog->reject();
    });
    Translate("The dog sleeps.", true);
    Frame().OnCommand(kCmdModeAutomatic);
    // The 3.1 layout: the word, then its group label, then the translations.
    EXPECT_EQ(meanings.rfind("dog", 0), 0u) << meanings;
    EXPECT_NE(meanings.find("rzecz."), std::string::npos) << meanings;
    EXPECT_NE(meanings.find("pies"), std::string::npos) << meanings;
    EXPECT_TRUE(clickable);
}

TEST_F(DVEndToEnd, MeaningsLabelsFollowTheInterfaceLanguage)
{
    struct Row {
        const char* name;
        bool polishInterface;
        bool englishToPolish;
        const char* word;
        const char* label;
        const char* translation;
    } rows[] = {
        {"English noun, Polish interface", true, true, "dog", "rzecz.", "pies"},
        {"English noun, English interface", false, true, "dog", "noun", "pies"},
        {"Polish noun, English interface", false, false, "kot", "n.", "cat"},
        {"apostrophe: the word after it", true, true, "x'dog", "rzecz.", "pies"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The language comes from a function given to the look-up, so a row can try the English
        // labels without switching the interface of the shared application.
        Edition31::CMeaningsLookup lookup(s_app->GetSettings(), [&] { return row.polishInterface; });
        CMeaningsCtrl meanings;
        meanings.SetLookup(&lookup);
        // The label depends on both language and direction: with the English interface "dog" gets
        // "noun" but "kot" gets "n.". For "x'dog" the part after the apostrophe is looked up,
        // giving the same result as "dog".
        meanings.ShowMeanings(CString(row.word), row.englishToPolish ? TRUE : FALSE, 0);
        const std::string text = Utf8(meanings.GetText());
        EXPECT_NE(text.find(row.label), std::string::npos) << text;
        EXPECT_NE(text.find(row.translation), std::string::npos) << text;
        // Detached before the look-up, a local object of this row, goes out of scope.
        meanings.SetLookup(nullptr);
    }
}
