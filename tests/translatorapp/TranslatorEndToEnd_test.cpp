// End-to-end journeys through the translator as DV3 starts it: the real
// application object and main frame on the built data folder, a temporary
// settings root, keys and menus as the user presses them.
#include "MainFrame.h"

#include "FileTypes.h"
#include "ProfilePage.h"
#include "SaveChangesDlg.h"
#include "InterfaceStrings.h"
#include "OptionsDlg.h"
#include "SettingsTestRegistry.h"
#include "SourceView.h"
#include "StatusBarXP.h"
#include "ToolBarXP.h"
#include "TranslatorApp.h"
#include "TranslatorDoc.h"

#include "ScopedEnv.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include "MenuItemRenderer.h"
#include "PopupMenuXP.h"
#include "XPMenuBar.h"
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bytes are not translated, so the checks see line ends and UTF-8 just as the program saved
// them. A missing file reads as empty.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

// What start-up shows outside the main window, kept for the checks.
class RecordingUi : public CAppUserInterface {
public:
    // Filled during InitInstance and the engine's load, and read by the tests after Start. Nothing
    // here opens a window, so a start-up error cannot block the run.
    std::vector<QString> errors, informations;
    std::vector<int> endings; // exit codes the program asked to end with
    void ShowError(const QString& text) override { errors.push_back(text); }
    // Only notes the exit code and returns, so the test goes on after the program has asked to
    // end.
    void EndProgram(int exitCode) override { endings.push_back(exitCode); }
    void ShowInformation(const QString& text) override { informations.push_back(text); }
    bool AskYesNo(const QString&) override { return true; }
    bool ShowHelp(const CString&, const CString&) override { return false; }
};

// Answers the next modal window (a message box, a dialog) as the user would,
// once it is up.
void WhenModal(std::function<void(QWidget*)> answer)
{
    // The function is held by a shared pointer that it also captures, because it must outlive this
    // call: the timers run it later, from the event loop.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer, poll] {
        // A modal window runs an event loop of its own, in which this timer fires. WhenModal
        // therefore has to be called before the action that opens the window, since that action
        // returns only when the window is closed.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answer(modal);
            // Answers one window and stops. Until one appears the polling goes on, so it should be
            // set up only where a window is expected; otherwise it would answer a later one,
            // perhaps after the caller's captured variables are gone.
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// Runs the whole application inside the test process. SetUp prepares folders and stored settings,
// Start and Stop stand for one run of the program and may be repeated within a test, and the
// helpers act on whichever document window is active at the moment of the call. m_ui outlives the
// runs, so its records add up over them.
class TranslatorEndToEnd : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        TestApp();
        SettingsTestRegistry::SetUp();
        const std::filesystem::path data(DATA_DIR);
        // Skipping here means the test body does not run, but TearDown still does, with no
        // application started; this is why Stop accepts an empty m_app.
        if (!std::filesystem::exists(data / "EngPol"))
            GTEST_SKIP() << "the data folder is not built: " << DATA_DIR;
        // Counters are kept under the test's own root for as long as this object lives.
        m_counters = std::make_unique<ScopedEnv>("DRAVOLIN_COUNTER_ROOT", (m_root + "/counters").c_str());
        // The program directory is the folder that holds the data folder, hence the parent.
        CTranslatorApp::SetExeDirectoryForTesting(data.parent_path().string().c_str());
        // As a user who keeps quiet start-ups: no spoken welcome, no hot key.
        StoreInt("SpeakWelcomeMessage", 0);
        StoreInt("HotKeyActive", 0);
        StoreInt("ShowSplashScreen", 0);
        // Both marks belong to the process and not to the application object, so each test has to
        // set them back to see a first start.
        CTranslatorDoc::ResetFirstNewDocumentForTesting();
        CChildFrame::ResetFirstWindowForTesting();
    }
    void TearDown() override
    {
        // The application ends before the settings root goes away, because ending it may still
        // store values there.
        Stop();
        // Takes away the runner left by ChooseFile, so the path chosen in one test does not answer
        // the next test's dialogs.
        SetFileDialogRunnerForTesting(nullptr);
        CTranslatorApp::SetExeDirectoryForTesting("");
        m_counters.reset();
        SettingsTestRegistry::TearDown();
    }

    // DV3's start-up: the application object, the main window, and the
    // engine that loads behind it (waited for unless the test is about it).
    void Start(bool waitForEngine = true)
    {
        // The order matters: the object is registered and given its user interface before
        // InitInstance, so that messages raised during start-up already land in m_ui.
        m_app = std::make_unique<CTranslatorApp>();
        SetTranslatorApp(m_app.get());
        m_app->SetUserInterface(&m_ui);
        // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_TRUE(m_app->InitInstance({}));
        ASSERT_NE(m_app->GetMainFrame(), nullptr);
        // Without the wait no events run: the load is surely still on.
        if (waitForEngine) {
            m_app->WaitForEngine();
            // Lets the work that the load has queued for the window be done before the test looks
            // at it.
            QCoreApplication::processEvents();
        }
    }
    void Stop()
    {
        // Makes a second call harmless: a test may stop the program itself, and TearDown then
        // calls this again.
        if (!m_app)
            return;
        // The application is still registered while it ends, and is unregistered before it is
        // destroyed, so no global pointer to a dead object remains.
        m_app->ExitInstance();
        SetTranslatorApp(nullptr);
        m_app.reset();
        // The interface language is shared by the process; without this, a test that switched to
        // English would leave it so for the next.
        InterfaceText::UseBuiltIn();
    }

    CMainFrame& Frame() { return *m_app->GetMainFrame(); }
    // Looks the active window up on each call. After Ctrl+N the same expression means the new
    // document, so a reference should not be kept across a command that changes windows.
    CChildFrame& Document()
    {
        CChildFrame* frame = Frame().GetActiveChildFrame();
        EXPECT_NE(frame, nullptr);
        return *frame;
    }
    CTextEditCtrl& SourceEdit() { return Document().GetSourcePane()->GetEdit(); }
    CTextEditCtrl& TranslationEdit() { return Document().GetTranslationPane()->GetEdit(); }
    static QString Text(CTextEditCtrl& edit) { return edit.toPlainText(); }

    // Keys go to the widget with the focus, shortcuts through the window.
    void Press(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The desktop gives the main window back its activation when a
        // dialog closes; the offscreen platform leaves that to us.
        if (QApplication::activeWindow() != &Frame()) {
            // Done only when the frame is not already active, as after a dialog has closed;
            // shortcuts need an active window to be found.
            Frame().activateWindow();
            QApplication::setActiveWindow(&Frame());
        }
        // Sends a press and a release. When the key opens a dialog, this call does not return
        // until the dialog is closed, so its answer must be arranged beforehand.
        QTest::keyClick(&target, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
    void TypeIntoSource(const QString& text)
    {
        SourceEdit().setFocus();
        // Focus alone is not relied on: the document's commands work on the active pane, so the
        // source is made active as well.
        Document().GetSourcePane()->Activate();
        // Key by key, as a keyboard delivers them (Polish letters included).
        for (const QChar c : text) {
            // The key code is 0 and the character travels in the event's text, since letters such
            // as "ż" need no key code of their own to be typed this way.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&SourceEdit(), &press);
            QApplication::sendEvent(&SourceEdit(), &release);
        }
        QCoreApplication::processEvents();
    }
    // The file the next file dialog chooses.
    static void ChooseFile(const std::string& path)
    {
        // The path is copied into the runner, which stays in place for later dialogs until another
        // call or TearDown replaces it. It selects the file and reports acceptance, so no dialog
        // waits for the user.
        SetFileDialogRunnerForTesting([path](QFileDialog& dialog) {
            dialog.selectFile(QString::fromStdString(path));
            return true;
        });
    }

    RecordingUi m_ui;
    std::unique_ptr<CTranslatorApp> m_app;
    std::unique_ptr<ScopedEnv> m_counters;
};

TEST_F(TranslatorEndToEnd, TypedEnglishBecomesPolishWithF12)
{
    Start();
    struct Row {
        const char* name;
        const char* english;
        // Pieces that must all occur in the translation. Whole sentences are mostly not compared,
        // so a change in other words does not break a row that is about one construction.
        std::vector<const char*> polish;
    };
    const Row rows[] = {
        {"a dog", "I have a big dog.", {"Mam", "psa"}},
        {"brother at work", "My brother works in a bank.", {"brat", "pracuje", "banku"}},
        {"weather", "The weather is good today.", {"Pogoda", "dobra", "dzisiaj"}},
        {"town", "We live in a small town.", {"Mieszkamy", "małym", "mieście"}},
        {"children", "The children read books.", {"Dzieci", "książki"}},
        {"apples", "I like green apples.", {"Lubię", "jabłka"}},
        {"by bus", "We went to work by bus.", {"Poszliśmy", "autobusem"}},
        {"interested in", "She is interested in music.", {"zainteresowana", "muzyką"}},
        {"question with be", "Is your sister married?", {"Czy twoja siostra jest zamężna?"}},
        {"noun with non-", "Non-smokers live longer.", {"Niepalacze mieszkają"}},
        {"thanks to", "Thanks to his help, we won.", {"Dzięki jego pomocy"}},
        {"number words and a name before its institution", "Three hundred soldiers studied at Yale University.",
         {"Trzysta żołnierzy", "na Uniwersytecie Yale"}},
        {"relative clause inside the subject", "The company that built the bridge also built the school.",
         {"Firma, która zbudowała most", "szkołę"}},
        {"so as not to", "He left early so as not to miss the train.", {"aby nie przegapić"}},
        {"it of the noun subject above", "The company said that it had sold the factory.",
         {"Firma powiedziała, że sprzedała fabrykę"}},
        {"time measured by an owner or amount and cause with an infinitive",
         "I have no time. The storm caused the river to rise.",
         {"Nie mam żadnego czasu", "spowodowała, że rzeka wzrosła"}},
        {"quotation marks of Polish with no blank inside, also round a quoted sentence",
         "The sign said \"the shop is closed\" in red. He said, \"We start at noon.\"",
         {"„sklep", "zamknięty”", "„Zaczynamy w południe.”"}},
        {"numbers in words and percent", "Prices rose by ten percent.", {"o dziesięć procent"}},
        {"verb chosen by its object", "He played the guitar.", {"Grał na gitarze"}},
        {"verb chosen by its subject and a compound before the noun",
         "The train leaves at noon. Many students live in low-income countries.",
         {"Pociąg odjeżdża", "w krajach niskiego dochodu"}},
        {"an age in digits, a sense chosen by the sentence and a verb's own preposition",
         "The 28-year-old player scored two goals. He fell in love with her.",
         {"28-letni gracz", "dwa gole", "Zakochał się w niej"}},
        {"an impersonal passive, an amount over a number and a man's names inflected",
         "It is believed that the storm will weaken. Over 80 people met John Howard.",
         {"Uważa się, że burza", "Ponad 80", "Johna Howarda"}},
        {"he or she before a past verb left to its ending, kept where the subject changes",
         "She locked the gate and he fed the dog. He promised that he will help us.",
         {"Zamknęła bramę i on nakarmił psa", "Obiecał, że pomoże nam"}},
        {"no longer, a numeral of several words counting men, known and a passive of use",
         "He no longer lives here. Twenty-three men came. The island, known as Little Paris, is small. "
         "Computers are used to edit pictures.",
         {"już nie mieszka", "Dwudziestu trzech mężczyzn przyszło", "znana jako", "Komputery są używane"}},
    };
    // The message is built only when the check fails, which is just when the list has a first
    // element.
    EXPECT_TRUE(m_ui.errors.empty()) << m_ui.errors.front().toStdString();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Press(Frame(), Qt::Key_N, Qt::ControlModifier); // a new document window for each sentence
        TypeIntoSource(QString::fromUtf8(row.english));
        // F12 works at once: the command state followed the typing.
        ASSERT_TRUE(Frame().GetAction(kCmdTranslateAll)->isEnabled());
        Press(SourceEdit(), Qt::Key_F12);
        const QString translation = Text(TranslationEdit());
        for (const char* word : row.polish)
            EXPECT_TRUE(translation.contains(QString::fromUtf8(word))) << translation.toStdString();
        // Guards against a source that was merely copied over: the whole English sentence must not
        // appear in the result.
        EXPECT_FALSE(translation.contains(QString::fromUtf8(row.english)));
    }
    // Cascaded, every document window keeps a usable size, not a title bar.
    Frame().GetAction(ID_MAIN_WINDOW_CASCADE)->trigger();
    QCoreApplication::processEvents();
    // The loop above left one window for each sentence, enough that a cascade which shrank the
    // windows with each step would show here.
    for (CChildFrame* frame : Frame().GetChildFrames()) {
        EXPECT_GE(frame->height(), 200);
        EXPECT_GE(frame->width(), 300);
    }
    // The new documents have names of their own, and so their translations.
    const QString title = QStringFromCp1250(Document().GetDocument()->m_sourceName);
    EXPECT_TRUE(title.startsWith(QStringLiteral("Dokument"))) << title.toStdString();
    // The translation's name is built from the source's, so "Dokument5" goes with a name that
    // begins "Dokument5_dv".
    EXPECT_TRUE(QStringFromCp1250(Document().GetDocument()->m_translationName).startsWith(title + "_dv"));
}

// The window is up before the engine; what the user types and presses at
// once waits for the load and is translated, not lost.
TEST_F(TranslatorEndToEnd, WindowShowsFirstAndTypingAtOnceWaitsForTheEngine)
{
    // No wait and no events, so the next two checks see the state just as InitInstance left it.
    Start(false);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(m_app->IsEngineLoading());
    TypeIntoSource(QStringLiteral("I have a big dog."));
    // The first typed key had to wait for the load, so by the end of the typing it is over. The
    // next check shows that no letter was lost on the way.
    EXPECT_FALSE(m_app->IsEngineLoading());
    EXPECT_EQ(Text(SourceEdit()), QStringLiteral("I have a big dog."));
    Press(SourceEdit(), Qt::Key_F12);
    EXPECT_TRUE(Text(TranslationEdit()).contains(QStringLiteral("psa"))) << Text(TranslationEdit()).toStdString();
    EXPECT_TRUE(m_ui.errors.empty());
}

// Leaving at once, while the engine still loads, ends the load first.
TEST_F(TranslatorEndToEnd, ClosingWhileTheEngineLoadsEndsCleanly)
{
    Start(false);
    EXPECT_TRUE(m_app->IsEngineLoading());
    // ExitInstance is called with the load still under way and has to bring it to an end before
    // the object is destroyed.
    Stop();
    // A second start in the same process, with a working translation, shows that the interrupted
    // load left nothing half done behind.
    Start();
    TypeIntoSource(QStringLiteral("I have a big dog."));
    Press(SourceEdit(), Qt::Key_F12);
    EXPECT_TRUE(Text(TranslationEdit()).contains(QStringLiteral("psa")));
}

// A data folder that does not load is said as before, after the window is
// up, and the program ends; keys pressed meanwhile run no command.
TEST_F(TranslatorEndToEnd, EngineThatDoesNotLoadIsSaidAndEndsTheProgram)
{
    // A program folder with both language libraries but an empty data folder: the libraries can be
    // loaded, and the failure comes later, at the first data file that is not there. The error has
    // to name that file.
    const std::filesystem::path program = std::filesystem::path(m_root) / "program";
    std::filesystem::create_directories(program / "data");
    for (const char* library : {"dv_polish.so", "dv_english.so"})
        std::filesystem::copy_file(std::filesystem::path(DATA_DIR).parent_path() / library, program / library);
    // Replaces the directory that SetUp chose; TearDown clears it again.
    CTranslatorApp::SetExeDirectoryForTesting(program.string().c_str());
    Start(false);
    // The load fails in the background, so the error and the request to end are there only after
    // this wait.
    m_app->WaitForEngine();
    ASSERT_EQ(m_ui.errors.size(), 1u);
    EXPECT_TRUE(m_ui.errors.front().contains(QStringLiteral("Eng.tdf"))) << m_ui.errors.front().toStdString();
    EXPECT_EQ(m_ui.endings, std::vector<int>{1});
    // The window still takes text, but F12 must neither translate nor add a second error, hence
    // the unchanged count of one.
    TypeIntoSource(QStringLiteral("text"));
    Press(SourceEdit(), Qt::Key_F12);
    EXPECT_TRUE(Text(TranslationEdit()).isEmpty());
    EXPECT_EQ(m_ui.errors.size(), 1u);
}

TEST_F(TranslatorEndToEnd, SwitchedDirectionTranslatesPolish)
{
    Start();
    struct Row {
        const char* name;
        const char* polish;
        std::vector<const char*> english;
    };
    const Row rows[] = {
        {"brother", "Mój brat pracuje w banku.", {"brother", "works", "bank"}},
        {"dog", "Mam dużego psa.", {"have", "dog"}},
        {"weather adverb", "Jest bardzo gorąco.", {"very", "hot"}},
        {"become", "Chcę zostać lekarzem.", {"become", "doctor"}},
        // The English subject comes from a later Polish word than the negation.
        {"negation first", "Nie lubię tego filmu.", {"I don't like"}},
        {"negation after the subject", "Anna nie czyta jej książek.", {"Anna doesn't read"}},
        {"phrase after the subject", "Ludzie w tym mieście pracują.", {"People work in this city"}},
        {"expression with a pronoun between", "Zadał mi pytanie.", {"asked me a question"}},
        {"dative pronoun before an infinitive", "Przyszedł mi pomóc.", {"came to help me"}},
        {"future passive", "Most zostanie wkrótce otwarty.", {"will be opened"}},
        {"question without czy", "Lubisz koty?", {"Do you like cats?"}},
        {"let with a dative and an infinitive", "Daj mi znać.", {"Let me know"}},
        {"fixed phrase only in its own case", "Trafił w cel.", {"hit the target"}},
        {"time adverb after the place", "Idziesz jutro do szkoły?", {"to school tomorrow?"}},
        {"należy before an infinitive", "Należy zamknąć drzwi.", {"You should close"}},
        {"quantified subject after the verb and a foreign name's ending",
         "W tym mieście mieszka wielu studentów. Rozmawiałem z Romneyowi.",
         {"Many students live in this city.", "I talked with Romney."}},
        {"pronoun object between a modal and its infinitive", "Mogę ci jutro pomóc.",
         {"I can help you tomorrow."}},
        {"numbers in digits, a decade and a plural name", "Od lat 90. mieszka w Stanach Zjednoczonych. Cena wynosi 2,3 mld USD.",
         {"the 1990s", "United States", "2.3 billion"}},
        {"co before a span of time, the dative of udać się and a plural-only noun",
         "Pociągi odjeżdżają co dziesięć minut. Janowi udało się otworzyć drzwi.",
         {"every ten minutes", "John managed to open the door"}},
        {"an everyday first sense, nie było with nobody and warto", "Marek dodał nowy kanał. W biurze nie było nikogo. "
         "Warto zobaczyć ten film.",
         {"added a new channel", "There was nobody in the office", "worth seeing"}},
        {"a quoted clause whole inside its marks and a quoted label",
         "Powiedział: „Nie przyjdę jutro”. Kliknij „Nowy plik”.",
         {"He said: \"I won't come tomorrow\".", "Click \"New file\"."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Press(Frame(), Qt::Key_N, Qt::ControlModifier);
        // A new window takes over the direction of the one before it. After the first row it is
        // already Polish to English, and an unconditional Ctrl+Q would swap it back.
        if (!Document().IsPolishToEnglish())
            Press(Frame(), Qt::Key_Q, Qt::ControlModifier); // swaps the direction
        // In the wrong direction the checks below would tell nothing about the rows, so the test
        // stops here.
        ASSERT_TRUE(Document().IsPolishToEnglish());
        TypeIntoSource(QString::fromUtf8(row.polish));
        Press(SourceEdit(), Qt::Key_F12);
        const QString translation = Text(TranslationEdit());
        for (const char* word : row.english)
            EXPECT_TRUE(translation.contains(QString::fromUtf8(word))) << translation.toStdString();
    }
}

// A new window opens in the direction just chosen in the window before it.
TEST_F(TranslatorEndToEnd, NewWindowTakesTheDirectionJustChosen)
{
    Start();
    // The first window is English to Polish, so the first pass has to swap. It leaves a Polish
    // window active, so the second pass has to swap as well, and both directions are taken over
    // from a real choice.
    for (const bool polish : {true, false}) {
        SCOPED_TRACE(polish ? "after Polish to English" : "after English to Polish");
        if (Document().IsPolishToEnglish() != polish)
            Press(Frame(), Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(Document().IsPolishToEnglish(), polish);
        Press(Frame(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(Document().IsPolishToEnglish(), polish);
    }
}

// A window's dictionary pane looks its word up a moment after the window
// opens; when that falls inside another window's translation, the
// translation still runs in its own direction.
TEST_F(TranslatorEndToEnd, DictionaryLookupOfAnEnglishWindowLeavesAPolishTranslationAlone)
{
    // The wait in Start ends long before the look-up is due, so the look-up belongs to the first
    // window and stays pending while the second is set up.
    Start(); // the first window is English to Polish; its look-up is pending
    ASSERT_FALSE(Document().IsPolishToEnglish());
    Press(Frame(), Qt::Key_N, Qt::ControlModifier);
    // Swaps the second window only. The first stays English, so its look-up works in the opposite
    // direction to the translation that follows.
    Press(Frame(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(Document().IsPolishToEnglish());
    TypeIntoSource(QString::fromUtf8("Mam dużego psa."));
    // The look-up falls due while no events run; F12's translation runs them.
    QTest::qSleep(kDictionaryDelayMs + 100);
    Press(SourceEdit(), Qt::Key_F12);
    const QString translation = Text(TranslationEdit());
    EXPECT_TRUE(translation.contains("I have a big dog")) << translation.toStdString();
}

TEST_F(TranslatorEndToEnd, TextFilesOpenAsUtf8OrCp1250)
{
    Start();
    struct Row {
        const char* name;
        const char* file;
        std::string bytes;
        const char* shown;
    };
    // The cp1250 literals are split where the next letter is a hexadecimal digit ("d", "a"), which
    // would otherwise be read as part of the escape. Each file that ends with a newline is shown
    // without it.
    const Row rows[] = {
        {"utf-8", "utf8.txt", "Zażółć gęślą jaźń\n", "Zażółć gęślą jaźń"},
        {"utf-8 beyond cp1250", "wide.txt", "Søren – 日本\n", "Søren – 日本"},
        {"cp1250", "cp1250.txt", "\xA3\xF3" "d\x9F i \xAF" "ab\xB9", "Łódź i Żabą"},
        {"windows line ends", "crlf.txt", "one\r\ntwo\r\n", "one\ntwo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = m_root + "/" + row.file;
        WriteFile(path, row.bytes);
        // Set before the key is pressed, because the dialog asks for its file while the command
        // runs.
        ChooseFile(path);
        Press(Frame(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(Text(SourceEdit()), QString::fromUtf8(row.shown));
        EXPECT_EQ(QStringFromCp1250(Document().GetDocument()->m_sourceName), QString::fromUtf8(row.file));
        // Filling the pane must not count as an edit, or closing an untouched file would ask about
        // saving.
        EXPECT_FALSE(SourceEdit().GetModify());
    }
    EXPECT_TRUE(m_ui.errors.empty());
}

TEST_F(TranslatorEndToEnd, SavedRtfAndTextReopenWithTheirText)
{
    Start();
    // The "ø" is not in code page 1250, so it survives only if the text is kept as Unicode all the
    // way to the file and back.
    TypeIntoSource(QString::fromUtf8("I have a big dog. Søren"));
    Press(SourceEdit(), Qt::Key_F12);
    const QString translation = Text(TranslationEdit());
    ASSERT_TRUE(translation.contains(QStringLiteral("psa")));

    // Ctrl+S saves the source as RTF; Save As saves the translation as text.
    const std::string rtf = m_root + "/dog.rtf";
    const std::string txt = m_root + "/dog_dv.txt";
    ChooseFile(rtf);
    Press(SourceEdit(), Qt::Key_S, Qt::ControlModifier);
    // Save As works on the active pane; without this the source would be saved a second time,
    // under the translation's name.
    Document().GetTranslationPane()->Activate();
    ChooseFile(txt);
    Frame().GetAction(ID_MAIN_FILE_SAVE_AS)->trigger();
    QCoreApplication::processEvents();
    // A search backwards from position 0 can match only at the start, so this tests how the file
    // begins.
    EXPECT_TRUE(ReadFile(rtf).rfind("{\\rtf", 0) == 0);
    const std::string saved = ReadFile(txt);
    EXPECT_EQ(saved, translation.toStdString() + "\n"); // UTF-8, line feeds, a final one
    EXPECT_FALSE(SourceEdit().GetModify());
    EXPECT_FALSE(TranslationEdit().GetModify());

    // Closing the saved document asks nothing; both files open again.
    Frame().GetAction(ID_MAIN_FILE_CLOSE)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame().GetChildFrames().empty());
    struct Row {
        const char* name;
        std::string path;
        QString text;
    };
    // Both files open as a source text, the translation included, so each is compared with the
    // source pane. Its final newline, added on saving, is gone again.
    const Row rows[] = {
        {"rtf source", rtf, QString::fromUtf8("I have a big dog. Søren")},
        {"text translation", txt, translation},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChooseFile(row.path);
        Press(Frame(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(Text(SourceEdit()), row.text);
    }
}

// Text pasted as people paste it: characters the engine's code page lacks,
// addresses and markup come through F12, RTF and text files as they were.
TEST_F(TranslatorEndToEnd, PastedTextKeepsEveryCharacterThroughF12AndFiles)
{
    Start();
    // Five paragraphs, one for each line number used below: accented names and a price, a web
    // address, other scripts, markup with a file path, and a headline without a final stop.
    const QString source = QString::fromUtf8(
        "Muñoz lives in São Paulo. The price is £5.\n"
        "Open https://www.example.com/products?id=42&lang=en now.\n"
        "I saw 東京 and привет 😀 yesterday.\n"
        "Click <b>Save</b> in C:\\Users\\Anna\\report.docx. <p>The cat sleeps.</p>\n"
        "Government Announces New Tax Rules For Small Businesses");
    QApplication::clipboard()->setText(source);
    SourceEdit().setFocus();
    Document().GetSourcePane()->Activate();
    Press(SourceEdit(), Qt::Key_V, Qt::ControlModifier);
    // Checked before translating, so that a character lost in pasting is not blamed on the engine.
    ASSERT_EQ(Text(SourceEdit()), source);
    Press(SourceEdit(), Qt::Key_F12);
    const QString translation = Text(TranslationEdit());
    // Every paragraph comes in its own place, with its kept pieces whole.
    const QStringList lines = translation.split(QChar('\n'));
    // Stops the test when the count differs, since the rows index the lines directly from 0 to 4.
    ASSERT_EQ(lines.size(), 5) << translation.toStdString();
    struct Row {
        const char* name;
        int line;
        const char* kept;
    } rows[] = {
        {"letter inside a name", 0, "Muñoz"},
        {"city", 0, "São Paulo"},
        {"pound sign", 0, "£5"},
        {"web address", 1, "https://www.example.com/products?id=42&lang=en"},
        {"Chinese", 2, "東京"},
        {"Cyrillic", 2, "привет"},
        {"emoji", 2, "😀"},
        {"file path", 3, "C:\\Users\\Anna\\report.docx"},
        {"opening tag", 3, "<b>"},
        {"closing tag", 3, "</b>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(lines[row.line].contains(QString::fromUtf8(row.kept))) << lines[row.line].toStdString();
    }
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Otwórz"))) << lines[1].toStdString();
    // Tags keep the spacing they were written with; a headline is translated.
    EXPECT_TRUE(lines[3].contains(QRegularExpression(QStringLiteral("<b>\\S+</b>")))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains(QString::fromUtf8("<p>Kot śpi.</p>"))) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].contains(QString::fromUtf8("ogłasza nowe"))) << lines[4].toStdString();

    // The source as RTF and the translation as text, closed and opened again.
    const std::string rtf = m_root + "/pasted.rtf";
    const std::string txt = m_root + "/pasted_dv.txt";
    ChooseFile(rtf);
    Press(SourceEdit(), Qt::Key_S, Qt::ControlModifier);
    Document().GetTranslationPane()->Activate();
    ChooseFile(txt);
    Frame().GetAction(ID_MAIN_FILE_SAVE_AS)->trigger();
    QCoreApplication::processEvents();
    // The one difference allowed between pane and file is the final newline.
    EXPECT_EQ(ReadFile(txt), translation.toStdString() + "\n");
    Frame().GetAction(ID_MAIN_FILE_CLOSE)->trigger();
    QCoreApplication::processEvents();
    // The source comes back from RTF and the translation from plain text, so both formats have to
    // carry the characters that code page 1250 lacks.
    for (const auto& [path, text] : {std::pair{rtf, source}, std::pair{txt, translation}}) {
        SCOPED_TRACE(path);
        ChooseFile(path);
        Press(Frame(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(Text(SourceEdit()), text);
    }
}

TEST_F(TranslatorEndToEnd, EveryOptionsPageShowsItsControls)
{
    Start();
    // Filled by the answer below while the dialog is open, and checked after it has closed.
    // Problems are collected by name, so one blank page does not hide the others.
    std::vector<std::string> pages;
    std::vector<std::string> blank;
    std::vector<std::string> unnamedContexts;
    bool profileSeen = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<COptionsDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTreeWidget* tree = dialog->GetTree();
        // Goes through the whole tree, child items included; choosing an item makes the dialog
        // show its page.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            tree->setCurrentItem(*it);
            // A group item shows its first child's page.
            QWidget* page = dialog->GetPageWindow(dialog->GetShownPage());
            const std::string name = (*it)->text(0).toStdString();
            pages.push_back(name);
            // One control of one of these kinds is enough. A page that is missing altogether
            // counts as blank too.
            const bool controls = page && (!page->findChildren<QAbstractButton*>().isEmpty() ||
                                           !page->findChildren<QLineEdit*>().isEmpty() ||
                                           !page->findChildren<QComboBox*>().isEmpty() ||
                                           !page->findChildren<QAbstractSpinBox*>().isEmpty() ||
                                           !page->findChildren<QListWidget*>().isEmpty());
            if (!controls || !page->isVisible())
                blank.push_back(name);
            // The profile page names its subject contexts.
            auto* profile = dynamic_cast<CProfilePage*>(page);
            // The profile page may be the shown page itself or lie inside it, so both places are
            // looked at.
            if (!profile && page)
                profile = page->findChild<CProfilePage*>();
            // The assignment inside the condition notes that a list was found and, being true,
            // lets the loop run. Without that note, a page with no list would pass unseen.
            if (profile)
                if (auto* list = profile->findChild<QListWidget*>(); list && (profileSeen = true))
                    for (int row = 0; row < list->count(); ++row) {
                        // Set when the text reads as a plain number, which means that the context
                        // is shown by its number and not by a name.
                        bool number = false;
                        list->item(row)->text().toInt(&number);
                        if (number || list->item(row)->text().isEmpty())
                            unnamedContexts.push_back(list->item(row)->text().toStdString());
                    }
        }
        // Closes the dialog; without it the key press that opened it would not return.
        dialog->OnCancel();
    });
    Press(Frame(), Qt::Key_Return, Qt::AltModifier); // "Opcje...", Alt+Enter
    // An empty walk would leave the list of blank pages empty as well, so the number of pages is
    // checked first.
    EXPECT_GE(pages.size(), 12u);
    EXPECT_TRUE(blank.empty()) << "blank pages: " << (blank.empty() ? "" : blank.front());
    EXPECT_TRUE(profileSeen);
    EXPECT_TRUE(unnamedContexts.empty()) << "context shown as: " << (unnamedContexts.empty() ? "" : unnamedContexts.front());
}

TEST_F(TranslatorEndToEnd, ClosingAsksOnlyForChangesAndBringsTheDocumentBack)
{
    Start();
    struct Row {
        const char* name;
        bool edit;
        bool asked;
    };
    const Row rows[] = {
        {"unchanged document closes quietly", false, false},
        {"changed document asks first", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Press(Frame(), Qt::Key_N, Qt::ControlModifier);
        // Counted after the new window has opened. With the window from the start that makes two:
        // the first row closes one and leaves one, and the second cancels and keeps two.
        const size_t before = Frame().GetChildFrames().size();
        if (row.edit)
            TypeIntoSource(QStringLiteral("Unsaved words."));
        bool asked = false;
        // Set up only where the question is expected. In the other row the polling would find
        // nothing and go on, to answer some later dialog.
        if (row.asked)
            WhenModal([&](QWidget* modal) {
                asked = true;
                // "Anuluj" keeps the document and its text.
                for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
                    if (button->text().contains(QStringLiteral("Anuluj")))
                        button->click();
            });
        Frame().GetAction(ID_MAIN_FILE_CLOSE)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, row.asked);
        EXPECT_EQ(Frame().GetChildFrames().size(), row.asked ? before : before - 1);
    }

    // The last document opened from a file comes back at the next start.
    const std::string path = m_root + "/story.txt";
    WriteFile(path, "The story.\n");
    ChooseFile(path);
    Press(Frame(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(Text(SourceEdit()), QStringLiteral("The story."));
    // The document with the unsaved words is still open after the cancelled close, so the marks
    // are cleared in both panes of all windows. Otherwise closing the main window would ask and
    // wait for an answer.
    SourceEdit().SetModify(FALSE);
    for (CChildFrame* frame : Frame().GetChildFrames())
        for (CSourceView* pane : {frame->GetSourcePane(), frame->GetTranslationPane()})
            pane->GetEdit().SetModify(FALSE);
    // Speech was asked for in this session (it starts on first use): its
    // values are saved with the rest.
    ASSERT_NE(m_app->GetSpeech(), nullptr);
    // The rate, volume and voice checked at the end are stored for speech that was started.
    m_app->GetSpeech()->Start();
    // True means that the window accepted the close and nothing held it back.
    EXPECT_TRUE(Frame().close());
    Stop();
    EXPECT_TRUE(std::filesystem::exists(std::string(CTranslatorApp::GetStateDirectory()) + "LastDocSettings.ini"));
    // Stop and Start alone do not set this mark back, since it outlives the application object; a
    // real second start would find it fresh.
    CTranslatorDoc::ResetFirstNewDocumentForTesting();
    Start();
    EXPECT_EQ(Text(SourceEdit()), QStringLiteral("The story."));
    EXPECT_EQ(QStringFromCp1250(Document().GetDocument()->m_sourceName), QStringLiteral("story.txt"));
    // The speech values went through the settings store with the rest.
    for (const char* name : {"SpeechCurrentRate", "SpeechCurrentVolume", "SpeechCurrentVoiceTokenIndex"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(HasValue(name));
    }
}

TEST_F(TranslatorEndToEnd, PrintPreviewAndPageSetupOpenFromTheFileMenu)
{
    Start();
    TypeIntoSource(QStringLiteral("A page to print."));
    struct Row {
        const char* name;
        UINT command;
        const char* dialogClass;
    };
    // Class names are compared as text, so the dialogs' own headers are not needed here.
    const Row rows[] = {
        {"print preview", ID_FILE_PRINT_PREVIEW, "QPrintPreviewDialog"},
        {"page setup", ID_PAGE_SETUP, "QPageSetupDialog"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string shown;
        // If no dialog comes up, the name stays empty and the comparison below fails.
        WhenModal([&](QWidget* modal) {
            shown = modal->metaObject()->className();
            // Rejecting ends the dialog's own loop, and only then does trigger return.
            static_cast<QDialog*>(modal)->reject();
        });
        ASSERT_TRUE(Frame().GetAction(row.command)->isEnabled());
        Frame().GetAction(row.command)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, row.dialogClass);
    }
    // Cancelled page setup keeps the margins of one inch.
    for (int margin : m_app->m_pageMargins)
        EXPECT_EQ(margin, 1440);
}

TEST_F(TranslatorEndToEnd, EnglishInterfaceComesFromItsLibrary)
{
    Start();
    // Opens a real question box, reads the caption of its Yes button and rejects it. The answer is
    // arranged first, because the question call blocks until the box is closed.
    auto YesButtonText = [this] {
        QString yes;
        WhenModal([&yes](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            yes = box->button(QMessageBox::Yes)->text();
            box->reject();
        });
        QMessageBox::question(&Frame(), QStringLiteral("t"), QStringLiteral("q"));
        return yes;
    };
    auto menuTitles = [this] {
        QStringList titles;
        // The titles the menu bar shows, with their access-key marks.
        CXPMenuBar* bar = Frame().GetMenuBarXP();
        // The bar holds captions without their access-key marks. Where the menu's own title,
        // stripped of the mark, equals the caption, the title with its mark is returned; otherwise
        // the caption itself, so a bar that did not follow a change of language shows up in the
        // checks. Without a bar the list is empty.
        for (int i = 0; bar && i < bar->GetItemCount(); ++i)
            if (CMenuButtonXP* button = bar->GetButton(i); button && button->m_hSubMenu)
                titles << (CMenuButtonXP::StripAmpersand(button->m_hSubMenu->title()) == button->m_strText
                               ? button->m_hSubMenu->title()
                               : button->m_strText);
        return titles;
        return titles;
    };
    EXPECT_TRUE(menuTitles().contains(QStringLiteral("&Plik")));
    EXPECT_EQ(YesButtonText(), QStringLiteral("&Tak"));
    Frame().GetAction(ID_MAIN_LANG_ENGLISH)->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_app->IsInterfacePolish());
    EXPECT_EQ(InterfaceText::Language(), QStringLiteral("english"));
    EXPECT_TRUE(menuTitles().contains(QStringLiteral("&File")));
    // Alt with a letter opens one title only.
    QStringList keys;
    for (const QString& title : menuTitles())
        keys << CMenuButtonXP::FindAccessKey(title).toUpper();
    // Two titles with the same letter would leave one entry fewer than there are titles, so equal
    // sizes mean that each letter is used once.
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), menuTitles().size()) << menuTitles().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Frame().GetAction(ID_MAIN_FILE_SAVE)->text(), QStringLiteral("&Save"));
    // The caption changes with the language, but the shortcut has to stay.
    EXPECT_EQ(Frame().GetAction(ID_MAIN_FILE_SAVE)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The choice is stored at once, not only when the program ends.
    EXPECT_EQ(StoredString("GuiLang"), CString("English"));
    // Message boxes name their buttons in the interface language.
    EXPECT_EQ(YesButtonText(), QStringLiteral("&Yes"));
    // So does the save question at closing, and the file dialogs' file types.
    {
        // Built but not shown: the captions are already set when the dialog has been constructed.
        CSaveChangesDlg question(&Frame());
        QStringList texts;
        for (QAbstractButton* button : question.findChildren<QAbstractButton*>())
            texts << button->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("&Yes"))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Save the &source text"))) << texts.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(CFileType(kStrFileTypeTxt).m_strDescription, CString("Text documents (*.txt)"));
    // Switching back has to work within the same run as well, without a restart.
    Frame().GetAction(ID_MAIN_LANG_POLISH)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(menuTitles().contains(QStringLiteral("&Plik")));
}

} // namespace

// Runs once the next popup menu is open.
void WhenPopup(std::function<void(QMenu*)> answer)
{
    // Works as WhenModal does, but for menus: an open popup is not the active modal widget, so it
    // has to be asked for separately.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer, poll] {
        // A popup of another kind, such as the list of a combo box, does not pass this cast, and
        // the polling goes on.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            answer(menu);
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

TEST_F(TranslatorEndToEnd, MenuBarOpensByKeyboardAndRunsItsCommands)
{
    Start();
    CXPMenuBar* bar = Frame().GetMenuBarXP();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // The menu must not be there twice: a standard menu bar is either absent or hidden.
    const QMenuBar* plain = Frame().findChild<QMenuBar*>();
    EXPECT_TRUE(plain == nullptr || !plain->isVisible());
    const QList<QAction*> titles = Frame().GetMenuRoot()->actions();
    ASSERT_GE(titles.size(), 3);
    // Taken from the title itself, so the test does not depend on the letter in use.
    const QChar thirdKey = CMenuButtonXP::FindAccessKey(titles[2]->text()).toUpper();

    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    struct Row {
        const char* name;
        std::vector<Step> keys;
        int title; // the title whose popup opens
    };
    // The keys follow the selection: F10 or Alt selects title 0, Right moves to title 1, and Down
    // opens the selected one. A title's access key opens it directly, without Down.
    const Row rows[] = {
        {"F10 selects the first title, Down opens it", {{Qt::Key_F10, {}}, {Qt::Key_Down, {}}}, 0},
        {"Alt, then Right moves on", {{Qt::Key_Alt, {}}, {Qt::Key_Right, {}}, {Qt::Key_Down, {}}}, 1},
        {"Alt with a title's access key", {{thirdKey.unicode(), Qt::AltModifier}}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QMenu* opened = nullptr;
        // Starts as true and is combined with each item, so a single item without the property
        // turns it false. The style mark starts as false, so it also fails when no popup opens.
        bool ownerDrawn = true;
        bool xpStyle = false;
        WhenPopup([&](QMenu* menu) {
            opened = menu;
            for (QAction* action : menu->actions())
                ownerDrawn = ownerDrawn && action->property("xpOwnerDraw").toBool();
            xpStyle = qobject_cast<CPopupMenuXPStyle*>(menu->style()) != nullptr;
            // Without this the popup would stay open and keep the keys meant for the bar.
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        for (const Step& step : row.keys)
            Press(SourceEdit(), step.key, step.modifiers);
        EXPECT_EQ(opened, titles[row.title]->menu());
        EXPECT_TRUE(ownerDrawn);
        EXPECT_TRUE(xpStyle);
        // Closed by Escape, the bar lets go of the keyboard.
        Press(SourceEdit(), Qt::Key_Escape);
        // It takes two Escapes: the one sent to the menu closes the popup, and the one after it
        // makes the bar give up its selected title.
        EXPECT_EQ(bar->GetState(), CXPMenuBar::StateNone);
    }

    // An item chosen in a popup runs its command; its image is the toolbar's.
    const size_t before = Frame().GetChildFrames().size();
    bool newHasImage = false;
    WhenPopup([&](QMenu* menu) {
        newHasImage = LookupMenuItemImage(ID_FILE_NEW).index >= 0;
        // Return runs the item that is active, so the item is made active first instead of
        // counting presses of Down.
        menu->setActiveAction(Frame().GetAction(ID_FILE_NEW));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    Press(SourceEdit(), Qt::Key_F10);
    Press(SourceEdit(), Qt::Key_Down);
    EXPECT_TRUE(newHasImage);
    EXPECT_EQ(Frame().GetChildFrames().size(), before + 1);
    // A command chosen from a popup runs once the popup has closed: its dialog finds the bar
    // let go of.
    int toolsTitle = -1;
    // The title is found by the command its menu holds, so the test keeps working if the menus
    // change their order.
    for (int i = 0; i < titles.size(); ++i)
        if (titles[i]->menu() && titles[i]->menu()->actions().contains(Frame().GetAction(ID_MAIN_OPTIONS)))
            toolsTitle = i;
    ASSERT_GE(toolsTitle, 0);
    int stateDuringCommand = -1;
    WhenPopup([&](QMenu* menu) {
        // Set up from inside the popup's answer, before Return is sent, so that it is already
        // waiting when the command opens its dialog.
        WhenModal([&](QWidget* modal) {
            // Read while the dialog is open: the bar must be out of its menu state by then, not
            // only after the command has finished.
            stateDuringCommand = bar->GetState();
            static_cast<QDialog*>(modal)->reject();
        });
        menu->setActiveAction(Frame().GetAction(ID_MAIN_OPTIONS));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    Press(SourceEdit(), CMenuButtonXP::FindAccessKey(titles[toolsTitle]->text()).toUpper().unicode(), Qt::AltModifier);
    EXPECT_EQ(stateDuringCommand, CXPMenuBar::StateNone);

    // The accelerators still reach their commands.
    Press(SourceEdit(), Qt::Key_N, Qt::ControlModifier);
    // Two more than before: one window from the popup and one from Ctrl+N. The options dialog
    // added none.
    EXPECT_EQ(Frame().GetChildFrames().size(), before + 2);

    // A maximised document shows its caption buttons in the menu bar only; restored, it has
    // its own title bar again.
    QCoreApplication::processEvents();
    // The document frame sits inside the subwindow of the window area; maximising and the title
    // bar belong to that outer widget.
    auto* window = qobject_cast<QMdiSubWindow*>(Document().parentWidget());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isMaximized());
    // Maximised, the subwindow has no frame, and the caption buttons are shown in the bar instead.
    // After the restore the three checks must come out the other way round.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(bar->GetSysButtons()->IsHidden());
    bar->PostSysCommand(SysCommand::Restore);
    // Events have to run before the restore can be seen; the second round handles what the first
    // one queued.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(bar->GetSysButtons()->IsHidden());
}
