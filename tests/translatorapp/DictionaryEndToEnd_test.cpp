// End-to-end journeys of the dictionary side of the translator: the real main
// window made as the program makes it, over the data folder of the build and
// a temporary settings root, driven through its keys, panes and dialogs.
#include "ChildFrame.h"
#include "DictRichEdit.h"
#include "AboutDlg.h"
#include "SaveChangesDlg.h"
#include "ShutdownDlg.h"
#include "TranslationProgressDlg.h"
#include "DictFontsDlg.h"
#include "DictConverter.h"
#include "SpeechOptionsDlg.h"
#include "UserDictDirectionWindow.h"
#include "UserDictPage.h"
#include "WordSetEditor.h"
#include "WordSetLanguageDlg.h"
#include "DictionaryDlg.h"
#include "DictionaryView.h"
#include "DictionaryViewPage.h"
#include "DiscardChangesDlg.h"
#include "HeadwordList.h"
#include "MainFrame.h"
#include "ManualTranslationDlg.h"
#include "OptionsDlg.h"
#include "PhraseCaption.h"
#include "PhraseEditCtrl.h"
#include "PhraseFrame.h"
#include "PhraseView.h"
#include "SourceView.h"
#include "SpellingDlg.h"
#include "TextEditCtrl.h"
#include "TranslatorApp.h"
#include "ShellUtils.h"
#include "UserDictPageSlots.h"

#include "CodePage.h"
#include "Registry.h"
#include "SettingsBlock.h"
#include "SharedCounter.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Answers the program in place of message windows, which would stop the run. Errors are kept, so
// that SetUpTestSuite can quote them when the start fails; questions get yes.
class SilentUi : public CAppUserInterface {
public:
    void ShowError(const QString& text) override { errors.push_back(text.toStdString()); }
    void ShowInformation(const QString&) override {}
    bool AskYesNo(const QString&) override { return true; }
    bool ShowHelp(const CString&, const CString&) override { return true; }
    std::vector<std::string> errors;
};

void Pump()
{
    // Handling one event can post others, hence several rounds. A round ends when nothing is
    // waiting or after 20 ms, so Pump does not wait for a timer that is due later; a test that
    // needs one has to loop, as the test of the dictionary pane does.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Sends the press and the release straight to the widget, whichever one has the focus. Events sent
// this way don't pass through Qt's shortcut matching, so keys bound to actions have to go through
// PressShortcut.
void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Types the text as key strokes into the widget.
void Type(QWidget* target, const QString& text)
{
    // The edits insert the text carried by the event, so letters can do with an unknown key code.
    // The space gets its real code for widgets that look at the key.
    for (QChar c : text)
        Key(target, c == ' ' ? Qt::Key_Space : Qt::Key_unknown, Qt::NoModifier, QString(c));
}

// The key of a window: the enabled action bound to it, triggered as the
// shortcut would trigger it. False when no enabled action has the key.
bool PressShortcut(QWidget* window, const QKeySequence& key)
{
    // The search covers all descendants of the window and stops at the first enabled action with
    // the key.
    for (QAction* action : window->findChildren<QAction*>())
        if (action->isEnabled() && action->shortcuts().contains(key)) {
            // When the action opens a modal window, this call returns after that window has
            // closed. A ModalScript that is to handle it must therefore exist before the key is
            // pressed.
            action->trigger();
            Pump();
            return true;
        }
    return false;
}

// Sends a move, a press and a release at one point, given in the coordinates of the target. The
// move comes first so that a widget which tracks the item under the pointer knows it before the
// press.
void Click(QWidget* target, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The state of the buttons is empty here, because after the release none is held any more.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    Pump();
}

// Clicks the button of that text; a missing one fails the test.
void ClickButton(QWidget* window, const char* text)
{
    QStringList names;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // The text is compared with its ampersand, so callers write "&OK" or "Za&mknij" exactly as
        // the button has it. Hidden buttons are passed over, but their texts still appear in the
        // failure message.
        if (button->text() == QString::fromUtf8(text) && button->isVisible()) {
            button->click();
            // Leaves at once, since the click may have closed the window and destroyed the buttons
            // still in the list.
            return;
        }
        names << button->text();
    }
    // Records a failure without ending the test, so a script step goes on after it.
    ADD_FAILURE() << "no button " << text << " in " << window->windowTitle().toStdString() << ": "
                  << names.join(", ").toStdString();
}

// Acts on modal windows as they come up: each step waits until the active
// modal window is of its kind, then runs (outside the poll, so that a window
// it opens runs its own loop while the poll goes on). A message box no step
// waits for is noted and answered with its default button; a script that
// waits too long closes the windows it waits on, so that the test ends.
class ModalScript {
public:
    // The name is used in reports, matches is asked about the active modal window, and act runs
    // once for the window that matched.
    struct Step {
        const char* name;
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> act;
    };
    // Polling begins here, before there is a window. The script is made first and the command that
    // opens the window comes after it: that command blocks in the window's own event loop, and it
    // is in there that the timer fires.
    explicit ModalScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        m_clock.start();
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start();
    }
    // Turns true when the last step begins, not when it ends. The tests ask after the command that
    // opened the windows has returned, and by then the steps are through.
    bool Done() const { return m_next == m_steps.size(); }
    // Text for a failed test: the step still waited for, followed by the message boxes that were
    // answered on the way.
    std::string Pending() const
    {
        std::string text = Done() ? "" : m_steps[m_next].name;
        for (const std::string& message : m_messages)
            text += "\n  message: " + message;
        return text;
    }

private:
    void Poll()
    {
        QWidget* window = QApplication::activeModalWidget();
        // A step that is queued but not yet started blocks the poll, since the next tick would
        // otherwise queue it a second time.
        if (m_running || !window)
            return;
        // Done() is asked first because m_next is then one past the last step and must not be used
        // as an index.
        if (Done() || !m_steps[m_next].matches(window)) {
            auto* box = qobject_cast<QMessageBox*>(window);
            // The click on the box is only queued, so the box may still be up at the next tick.
            // Remembering it keeps it from being noted and answered twice.
            if (box && box != m_answered) {
                m_answered = box;
                m_messages.push_back(box->text().toStdString());
                // The box is the context of the timer: if it is destroyed before the timer fires,
                // Qt drops the call.
                QTimer::singleShot(0, box, [box] {
                    if (QAbstractButton* button = box->defaultButton())
                        button->click();
                    else
                        box->accept();
                });
            } else if (!box && m_clock.elapsed() > 30000) {
                window->close();
            }
            return;
        }
        m_running = true;
        QTimer::singleShot(0, [this, window] {
            // The counter and the flag are set before act runs, because act may block. In the user
            // dictionary test the step "options page" clicks the edit button and returns only when
            // the editor has closed; the steps "editor", "entry" and "editor again" run meanwhile,
            // inside its call.
            const Step& current = m_steps[m_next++];
            m_running = false;
            current.act(window);
        });
    }

    std::vector<Step> m_steps;
    // Index of the step waited for; equal to the number of steps when the script is done.
    size_t m_next = 0;
    bool m_running = false;
    std::vector<std::string> m_messages;
    // Kept for comparison with the active window and not used to reach the box.
    QMessageBox* m_answered = nullptr;
    QElapsedTimer m_clock;
    QTimer m_poll;
};

// dynamic_cast also tells apart classes without a Qt meta-object of their own, where qobject_cast
// could not. Derived classes match as well.
template <class T>
std::function<bool(QWidget*)> IsA()
{
    return [](QWidget* w) { return dynamic_cast<T*>(w) != nullptr; };
}

std::function<bool(QWidget*)> Titled(const char* title)
{
    // Compares the beginning of the title, so an empty title matches whichever window comes up.
    // The pointer is kept and not the text, so it has to be a string that outlives the script,
    // such as a literal.
    return [title](QWidget* w) { return w->windowTitle().startsWith(QString::fromUtf8(title)); };
}

QString PaneText(const CRichEditCtrl& edit) { return edit.toPlainText(); }


// The progress dialog's view of the main frame, for a look at the dialog.
class ProgressHost : public ITranslationProgressHost {
public:
    bool IsTranslatingAllDocuments() const override { return false; }
    // The answers are fixed and the setters do nothing, so the dialog can be shown and paused
    // without a translation running.
    BOOL GetShutdownRequest() const override { return FALSE; }
    void SetShutdownRequest(BOOL) override {}
    bool IsAutoContextOn() const override { return true; }
    std::vector<CString> GetAutoContextNames() const override { return {}; }
    CString GetMainTitle() const override { return CString("Dravolin 3"); }
    void SetMainTitle(const CString&) override {}
    void MinimizeMainWindow() override {}
    void RestoreMainWindow() override {}
};

// Every text a window shows the user: titles, labels, buttons, group boxes,
// tabs, menus and their items, tool tips, choice lists and column titles.
QStringList ShownTexts(QWidget* window)
{
    QStringList texts;
    // Blank texts are dropped, so widgets without a title or tip add nothing.
    auto add = [&texts](const QString& text) {
        if (!text.trimmed().isEmpty())
            texts << text;
    };
    // findChildren leaves out the window itself, so it is put in front. Hidden widgets are
    // included, so a page of the options that is not in front is read too.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        add(w->windowTitle());
        add(w->toolTip());
        // The first type that fits decides. Editable combo boxes and writable line edits are left
        // out, since what they hold may be the user's text and not the interface's.
        if (auto* label = qobject_cast<QLabel*>(w))
            add(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title());
        else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        else if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly())
            add(edit->text());  // written by the program, not typed
        else if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                add(list->item(i)->text());
        else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            // Column titles count only when the header is shown.
            if (QTreeWidgetItem* header = tree->headerItem(); header && !tree->isHeaderHidden())
                for (int c = 0; c < header->columnCount(); ++c)
                    add(header->text(c));
            // The items of a tree are read just for the one with this object name; of other trees
            // the column titles alone are taken. The iterator also visits nested items.
            if (tree->objectName() == QLatin1String("2529"))
                for (QTreeWidgetItemIterator it(tree); *it; ++it)
                    add((*it)->text(0));
        }
        for (QAction* action : w->actions())
            if (!action->isSeparator()) {
                // Without a tip of its own an action returns its text as the tip, so the same
                // words can come twice; PolishTexts removes the repeats.
                add(action->text());
                add(action->toolTip());
            }
    }
    return texts;
}

// The texts of a window that are Polish: Polish letters, or a word of the
// Polish interface.
QStringList PolishTexts(QWidget* window)
{
    // Both patterns are static, so they are compiled once and not for each window.
    static const QRegularExpression letters(QString::fromUtf8("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
    // Catches Polish texts that have no accented letter, such as "Anuluj". The \b marks demand
    // whole words and the case has to agree, so "Text" or "Listing" does not match.
    static const QRegularExpression words(QStringLiteral(
        "\\b(Anuluj|Zamknij|Tak|Nie|Dodaj|Edytuj|Zapisz|Nowy|Czcionki|Kolor|Dalej|Wstaw|Formy|Znaczenia|Korekta|"
        "Zdanie|Pisownia|Sugestie|Zignoruj|Historia|Poprzednie|Kierunek|Lista|Wyraz|Wyrazy|Domyslne|Kontynuuj|"
        "Tekst|Plik|Pliki|Okno|Parametry|Gramatyka|Ignorowanych|Zestawy|Opcje|programu|Slownik|Zmien|Wstrzymaj|"
        "Przerwij|Konwertuj|jako|oraz|przy|tekstu|wyrazu|zdania|okna|Automatyczne|angielsko|polsko|angielski|polski)\\b"));
    QStringList polish;
    for (const QString& text : ShownTexts(window)) {
        QString plain = text;
        // The ampersand of a shortcut letter can split a word: "Za&mknij" is found only as
        // "Zamknij". The report keeps the text as it is shown.
        plain.remove(QLatin1Char('&'));
        if (plain.contains(letters) || plain.contains(words))
            polish << text;
    }
    polish.removeDuplicates();
    return polish;
}


// The program as its main() makes it, once for all journeys: the engine and
// its data loading take a while.
class DictionaryEndToEnd : public ::testing::Test {
public:
    // Runs once before the first journey. Trouble is noted in s_haveData and s_failure, and SetUp
    // turns it into a skip or a failure of each test.
    static void SetUpTestSuite()
    {
        const fs::path data(DATA_DIR);
        // Both directions must have their word file. If one is missing the program is not started,
        // and the tests are skipped instead of failing.
        s_haveData = fs::exists(data / "EngPol" / "EngPol.wrd") && fs::exists(data / "PolEng" / "PolEng.wrd");
        if (!s_haveData)
            return;
        TestApp();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char folder[] = "/tmp/dictionary_e2e_XXXXXX";
        if (!mkdtemp(folder)) {
            s_failure = "no temporary folder";
            return;
        }
        s_root = folder;
        // Both roots are moved before the first profile entry is written and before the program is
        // made, so settings and counters stay inside the temporary folder.
        platform::Registry::SetRoot(s_root.c_str());
        platform::SharedCounter::SetRoot((s_root + "/counters").c_str());
        // A user who keeps one (empty) English-Polish user dictionary.
        s_userDictionary = s_root + "/moje.dvu";
        // Binary mode keeps the line ends exactly as written. The stream is a temporary, so the
        // file is closed at the end of this statement, before the program starts.
        std::ofstream(s_userDictionary, std::ios::binary) << "//DV3UserDictionary ver.2.0\r\n//EngPol\r\n//moje\r\n\r\n";
        // The two entries have to be in place before InitInstance, so that the program already has
        // the user dictionary when it starts.
        AppProfile::WriteProfileString("Settings", "UserDictionariesList", s_userDictionary.c_str());
        AppProfile::WriteProfileString("Settings", "FstSndUserDefault", s_userDictionary.c_str());
        // The program is given the folder above the data folder as its own place, so that it finds
        // the data beside it.
        CTranslatorApp::SetExeDirectoryForTesting(data.parent_path().string().c_str());
        // The options pages of the user data, as the program installs them.
        COptionsPageMakers makers;
        AddUserDataPageMakers(makers);
        // Set before the application object exists, so the options window has the user data pages
        // from its first opening on.
        SetOptionsPageMakers(makers);
        s_app = new CTranslatorApp;
        SetTranslatorApp(s_app);
        s_app->SetUserInterface(&s_ui);
        // On failure the half-started program is taken down here and s_app goes back to null.
        // TearDownTestSuite then skips ExitInstance, and SetUp fails with the errors gathered in
        // s_failure.
        if (!s_app->InitInstance({})) {
            s_failure = "the program did not start";
            for (const std::string& error : s_ui.errors)
                s_failure += ": " + error;
            SetTranslatorApp(nullptr);
            delete s_app;
            s_app = nullptr;
            return;
        }
        // The journeys translate right after this, so the engine has to be ready first.
        s_app->WaitForEngine();
        Pump();
    }
    static void TearDownTestSuite()
    {
        // This also runs when the set-up ended early, hence the test. The program goes first,
        // while the roots still point to the temporary folder, so that what it saves on leaving
        // lands there; after that the roots are reset and the folder is removed.
        if (s_app) {
            s_app->ExitInstance();
            SetTranslatorApp(nullptr);
            delete s_app;
            s_app = nullptr;
        }
        CTranslatorApp::SetExeDirectoryForTesting("");
        platform::Registry::SetRoot(nullptr);
        platform::SharedCounter::SetRoot(nullptr);
        if (!s_root.empty()) {
            // With an error code remove_all does not throw, so a file that can't be deleted does
            // not break the end of the run.
            std::error_code ignored;
            fs::remove_all(s_root, ignored);
        }
    }

protected:
    void SetUp() override
    {
        // Missing data is a matter of the build and skips the test, while a program that did not
        // start fails it with the noted reason.
        if (!s_haveData)
            GTEST_SKIP() << "no built data folder at " << DATA_DIR;
        ASSERT_NE(s_app, nullptr) << s_failure;
    }

    static CMainFrame* Frame() { return s_app->GetMainFrame(); }
    // Can be null when no document window is active, which is why the journeys that use it check
    // it first.
    static CChildFrame* Document() { return Frame()->GetActiveChildFrame(); }

    // Types a new English text into the source pane and translates it with F12
    // in the given mode (Ctrl+1 automatic, Ctrl+2 manual).
    static void TypeAndTranslate(const QString& text, int modeKey)
    {
        // The selection makes the first typed letter replace the old text. The mode is set before
        // F12, since F12 translates in the mode then in force.
        CTextEditCtrl& source = Document()->GetSourcePane()->GetEdit();
        source.setFocus();
        source.selectAll();
        Type(&source, text);
        Pump();
        ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::CTRL | modeKey)));
        // In manual mode this returns after the translation dialog has closed, so the script for
        // it has to exist beforehand. A failed ASSERT in this helper leaves the helper alone; the
        // calling test goes on.
        ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::Key_F12)));
    }
    static QString Translation() { return PaneText(Document()->GetTranslationPane()->GetEdit()); }

    // One program serves all journeys, so the mode, the fonts, the language and open windows carry
    // over from one to the next. That is why many of them end by putting things back.
    static bool s_haveData;
    static std::string s_failure;
    // Owned by the suite: made in SetUpTestSuite, deleted in TearDownTestSuite, and null when the
    // start failed.
    static CTranslatorApp* s_app;
    static SilentUi s_ui;
    static std::string s_root;
    static std::string s_userDictionary;
};

bool DictionaryEndToEnd::s_haveData = false;
std::string DictionaryEndToEnd::s_failure;
CTranslatorApp* DictionaryEndToEnd::s_app = nullptr;
SilentUi DictionaryEndToEnd::s_ui;
std::string DictionaryEndToEnd::s_root;
std::string DictionaryEndToEnd::s_userDictionary;

TEST_F(DictionaryEndToEnd, LookUpWordsInTheDictionaryWindow)
{
    ASSERT_NE(Document(), nullptr);
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::Key_F11)));
    // The dictionary window is a child of the main frame, so it is found there after F11 has
    // opened it.
    auto* dictionary = Frame()->findChild<CDictionaryDlg*>();
    ASSERT_NE(dictionary, nullptr);
    ASSERT_TRUE(dictionary->isVisible());

    struct Row {
        const char* name;
        QKeySequence direction;
        const char* word;
        const char* title;
        std::vector<const char*> shown;  // lines of the entry, in order
        // Null means that the typed word itself is expected in the list. An empty string means
        // that the selection is not compared, as for the phrases. Otherwise it is the lemma:
        // "houses" has to select "house".
        const char* headword = nullptr;  // the selected headword when not the typed word
    };
    const Row rows[] = {
        {"English noun and verb", QKeySequence(Qt::ALT | Qt::Key_F1), "house", "Słownik angielsko-polski",
         {"house", "Rzecz", "house", "dom m", "Czas", "house", "mieścić"}},
        {"Polish noun with its gender", QKeySequence(Qt::ALT | Qt::Key_F2), "kot", "Słownik polsko-angielski",
         {"kot", "Rzecz", "kot m", "cat"}},
        // An inflected form shows its lemma's entry, not the next headword in
        // the alphabet ("housetop", "gamesmanship").
        {"English plural", QKeySequence(Qt::ALT | Qt::Key_F1), "houses", "Słownik angielsko-polski",
         {"house", "Rzecz", "dom m"}, "house"},
        {"English plural of a noun and a verb", QKeySequence(Qt::ALT | Qt::Key_F1), "games",
         "Słownik angielsko-polski", {"game", "gra f"}, "game"},
        {"Polish inflected form", QKeySequence(Qt::ALT | Qt::Key_F2), "domy", "Słownik polsko-angielski",
         {"dom", "house"}, "dom"},
        // A phrase of the dictionary is found as a whole.
        {"English phrase", QKeySequence(Qt::ALT | Qt::Key_F1), "ice cream", "Słownik angielsko-polski",
         {"ice cream", "fraza", "ice cream", "lody"}, ""},
        {"English phrasal verb", QKeySequence(Qt::ALT | Qt::Key_F1), "look after", "Słownik angielsko-polski",
         {"look after", "fraza", "look after", "opiekować"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The direction keys belong to the dictionary window, so they are looked up there and not
        // in the main frame.
        ASSERT_TRUE(PressShortcut(dictionary, row.direction));
        EXPECT_EQ(dictionary->windowTitle(), QString::fromUtf8(row.title));
        CDictEntryEdit* entry = dictionary->GetEntry();
        entry->setFocus();
        entry->selectAll();
        Type(entry, QString::fromUtf8(row.word));
        // Enter shows the entry without waiting for the delay after typing, so the pane can be
        // read after a Pump.
        Key(entry, Qt::Key_Return);
        Pump();
        EXPECT_EQ(entry->text(), QString::fromUtf8(row.word)) << "Enter keeps the typed word";

        // The headword list shows a page of the index with the word selected.
        CHeadwordListBox* list = dictionary->GetList();
        // More than 10000 headwords can come only from the real index, while the list box itself
        // needs just a part of them.
        EXPECT_GT(list->Model().GetTotal(), 10000);
        EXPECT_GT(list->count(), 3);
        ASSERT_NE(list->currentItem(), nullptr);
        if (!row.headword || *row.headword)
            EXPECT_EQ(list->currentItem()->text(), QString::fromUtf8(row.headword ? row.headword : row.word));

        QStringList lines = PaneText(*dictionary->GetPane()).split('\n');
        for (QString& line : lines)
            line = line.trimmed();
        // Empty lines are dropped so that the layout of the entry does not matter to the
        // comparison.
        lines.removeAll(QString());
        // The search for a text starts on the line after the last hit, which checks the order and
        // asks for repeated words again: the three "house" of the first row need three different
        // lines.
        int at = 0;
        for (const char* expected : row.shown) {
            int found = -1;
            for (int i = at; i < lines.size() && found < 0; ++i)
                if ((' ' + lines[i] + ' ').contains(' ' + QString::fromUtf8(expected) + ' '))
                    found = i;
            EXPECT_GE(found, 0) << "missing or out of order: " << expected << "\n"
                                << lines.join(" | ").toStdString();
            // After a miss the position stays, so the remaining texts are still looked for and
            // reported.
            if (found >= 0)
                at = found + 1;
        }
    }
}

TEST_F(DictionaryEndToEnd, UserDictionaryEntryChangesTheTranslation)
{
    ASSERT_NE(Document(), nullptr);
    const QString sentence = QString::fromUtf8("The house is big.");
    TypeAndTranslate(sentence, Qt::Key_1);
    // Fixes the starting point: before the user dictionary has its entry, the word comes out as
    // "Dom". Without this the last check could pass for the wrong reason.
    ASSERT_TRUE(Translation().contains(QString::fromUtf8("Dom"))) << Translation().toStdString();

    // Options, the user dictionaries page: switch them on and edit the
    // dictionary; in the editor add "house" = "chałupa", save and close.
    ModalScript script({
        {"options page", IsA<COptionsDlg>(),
         [](QWidget* w) {
             auto* options = static_cast<COptionsDlg*>(w);
             QWidget* page = options->GetPageWindow(kItemUserDictionaries);
             ASSERT_NE(page, nullptr);
             // These checks leave the step alone when they fail. The test itself then fails at the
             // end, where the script is found unfinished.
             ASSERT_NE(page->findChild<QCheckBox*>(), nullptr);
             ASSERT_NE(page->findChild<QListWidget*>(), nullptr);
             page->findChild<QCheckBox*>()->setChecked(true);
             // The dictionary to edit is the selected one, so the row is chosen before the button
             // is pressed.
             page->findChild<QListWidget*>()->setCurrentRow(0);
             // Opens the editor and returns when it has closed, so the three steps after this one
             // run during this click.
             ClickButton(page, "&Edytuj...");
         }},
        {"editor", Titled("Edycja słowników użytkownika"), [](QWidget* w) { ClickButton(w, "&Dodaj..."); }},
        {"entry", Titled("Edycja tłumaczenia"),
         [](QWidget* w) {
             // The fields are told apart by their order: the first takes the English word, the
             // second its translation.
             const auto edits = w->findChildren<QLineEdit*>();
             ASSERT_GE(edits.size(), 2);
             edits[0]->setFocus();
             Type(edits[0], "house");
             edits[1]->setFocus();
             Type(edits[1], QString::fromUtf8("chałupa"));
             ClickButton(w, "OK");
         }},
        {"editor again", Titled("Edycja słowników użytkownika"),
         [](QWidget* w) {
             // Saved before closing, since the test reads the file afterwards.
             ClickButton(w, "&Zapisz");
             ClickButton(w, "Za&mknij");
         }},
        {"options OK", IsA<COptionsDlg>(), [](QWidget* w) { ClickButton(w, "&OK"); }},
    });
    // Returns when the options window has closed, that is, after the last step of the script.
    Frame()->OnCommand(ID_MAIN_USER_DICTIONARIES);
    Pump();
    ASSERT_TRUE(script.Done()) << "stopped before: " << script.Pending();

    std::ifstream file(s_userDictionary, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The words of this source are UTF-8, so they go through FromUtf8 before they are looked for
    // among the raw bytes of the file.
    EXPECT_NE(saved.find(platform::FromUtf8("house") ), std::string::npos);
    EXPECT_NE(saved.find(platform::FromUtf8("chałupa")), std::string::npos) << saved;

    // The same sentence again in the running program: the new entry has to work without a restart.
    // The case is ignored, since the word stands at the start of the sentence.
    TypeAndTranslate(sentence, Qt::Key_1);
    EXPECT_TRUE(Translation().contains(QString::fromUtf8("Chałupa"), Qt::CaseInsensitive))
        << Translation().toStdString();
}

TEST_F(DictionaryEndToEnd, ManualTranslationTakesAMeaningFromTheList)
{
    ASSERT_NE(Document(), nullptr);
    ModalScript script({
        {"manual translation", IsA<CManualTranslationDlg>(),
         [](QWidget* w) {
             auto* dialog = static_cast<CManualTranslationDlg*>(w);
             dialog->grab();  // lays the words out
             // Spaces stay between the words of both sentence boxes.
             QString source, translation;
             // The items are joined without adding anything, so the spaces in the result can come
             // only from the items themselves.
             for (int i = 0; i < dialog->GetSourceList().GetCount(); ++i)
                 source += QStringFromCp1250(dialog->GetSourceList().GetItem(i)->text);
             EXPECT_TRUE(source.startsWith(QString::fromUtf8("The dog runs fast. "))) << source.toStdString();
             CWyrazyCtrl& words = dialog->GetTranslationList();
             int verb = -1;
             for (int i = 0; i < words.GetCount(); ++i) {
                 translation += QStringFromCp1250(words.GetItem(i)->text);
                 // Looks for the verb by its first three letters, as the form is not known here.
                 // The loop runs on, so the last such word is taken.
                 if (words.GetItem(i)->text.Left(3) == "bie")
                     verb = i;
             }
             EXPECT_TRUE(translation.contains(' ')) << translation.toStdString();
             ASSERT_GE(verb, 0) << translation.toStdString();
             // The translation of "runs": its meanings, then "biegać" and its form "biega".
             Click(&words, words.GetItem(verb)->rect.center() + QPoint(1, 1));
             CMeaningsCtrl& meanings = dialog->GetMeanings();
             const QString entry = meanings.toPlainText();
             ASSERT_TRUE(entry.contains(QString::fromUtf8("biegać"))) << entry.toStdString();
             const CLookupResult* chosen = nullptr;
             // The pointer leads into the results held by the meanings box. It is read for the
             // position and not used again after the click.
             for (const CLookupResult& r : meanings.GetResults())
                 if (QStringFromCp1250(r.translation) == QString::fromUtf8("biegać"))
                     chosen = &r;
             ASSERT_NE(chosen, nullptr);
             QTextCursor cursor(meanings.document());
             // One character past the start lies inside the meaning and not on its edge.
             // cursorRect answers in the coordinates of the viewport, so the click goes to the
             // viewport and not to the box.
             cursor.setPosition(chosen->start + 1);
             Click(meanings.viewport(), meanings.cursorRect(cursor).center());
             // The meaning comes in the form the sentence has ("runs": "biega").
             EXPECT_EQ(dialog->GetCorrectionBox().text(), QString::fromUtf8("biega"));
             CFlexFormsCtrl& forms = dialog->GetFormsList();
             // Painting lays the forms out, so it comes before the visible items are asked for.
             // After SelectContaining it is done again, so that the click meets the current
             // layout.
             forms.grab();
             const CFormItem* biega = nullptr;
             for (const CFormItem* item : forms.GetVisibleItems())
                 if (item->text == "biega")
                     biega = item;
             ASSERT_NE(biega, nullptr) << "forms of the chosen meaning";
             forms.SelectContaining("biega");
             forms.grab();
             Click(&forms, biega->rect.center() + QPoint(1, 1));
             EXPECT_EQ(dialog->GetCorrectionBox().text(), QString::fromUtf8("biega"));
             // Return in the correction box takes the chosen word over into the translation, and
             // the dialog is then closed on the first of the four sentences.
             Key(&dialog->GetCorrectionBox(), Qt::Key_Return);
             ClickButton(dialog, "&Zamknij");
         }},
    });
    TypeAndTranslate(QString::fromUtf8("The dog runs fast. I like tea. We go home. They see a bird."), Qt::Key_2);
    ASSERT_TRUE(script.Done()) << "stopped before: " << script.Pending();
    const QString result = Translation();
    // The spaces on both sides show that the word stands inside the sentence, properly set off
    // from its neighbours.
    EXPECT_TRUE(result.contains(QString::fromUtf8(" biega "))) << result.toStdString();
    // Every sentence is in the result, also those the dialog was not walked to.
    EXPECT_EQ(result.count('.'), 4) << result.toStdString();
    // Back to automatic mode for the journeys that share this program.
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::CTRL | Qt::Key_1)));
}

TEST_F(DictionaryEndToEnd, DictionaryTakesTheWordOfTheSentenceBesideSentenceView)
{
    ASSERT_NE(Document(), nullptr);
    TypeAndTranslate(QString::fromUtf8("The house is big."), Qt::Key_1);
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::Key_F6)));
    CPhraseFrame* phrase = nullptr;
    QMdiSubWindow* phraseWindow = nullptr;
    // The sentence window lies among the other MDI windows and is known by the class of its
    // content. The outer window is kept too, as it is the one to close at the end.
    for (QMdiSubWindow* window : Frame()->findChild<QMdiArea*>()->subWindowList())
        if (auto* frame = qobject_cast<CPhraseFrame*>(window->widget())) {
            phrase = frame;
            phraseWindow = window;
        }
    ASSERT_NE(phrase, nullptr);
    Pump();
    struct Row {
        const char* name;
        CPhraseView* view;
        const char* text;  // what the column shows
        const char* word;
        const char* title;
    };
    // The column decides the direction: a word of the source opens the English dictionary, a word
    // of the translation the Polish one.
    const Row rows[] = {
        {"source column", phrase->GetLeftView(), "The house is big.", "house", "Słownik angielsko-polski"},
        {"translation column", phrase->GetRightView(), "Dom jest duży.", "dom", "Słownik polsko-angielski"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPhraseEditCtrl& edit = row.view->GetEdit();
        // The column's text as the view shows it; written here when it has not
        // been filled, so that the journey reaches the dictionary either way.
        if (edit.toPlainText().trimmed().isEmpty())
            edit.setPlainText(QString::fromUtf8(row.text));
        // The case is ignored, because "dom" stands as "Dom" at the start of the translation.
        const int at = edit.toPlainText().indexOf(QString::fromUtf8(row.word), 0, Qt::CaseInsensitive);
        ASSERT_GE(at, 0) << edit.toPlainText().toStdString();
        edit.setFocus();
        // An empty selection one character into the word: F11 has to take the whole word around
        // the caret, not a selected text.
        edit.SetSel(at + 1, at + 1);
        // In the second row the dictionary window is already open, so this also checks that F11
        // hands it the new word and direction.
        ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::Key_F11)));
        Pump();
        auto* dictionary = Frame()->findChild<CDictionaryDlg*>();
        ASSERT_NE(dictionary, nullptr);
        EXPECT_EQ(dictionary->windowTitle(), QString::fromUtf8(row.title));
        EXPECT_EQ(dictionary->GetEntry()->text().toLower(), QString::fromUtf8(row.word));
    }
    // Closed so that the next journeys start from the document window again.
    phraseWindow->close();
    Pump();
}

TEST_F(DictionaryEndToEnd, ManualTranslationPutsAChosenMeaningInTheFormOfTheSentence)
{
    ASSERT_NE(Document(), nullptr);
    ModalScript script({
        {"manual translation", IsA<CManualTranslationDlg>(),
         [](QWidget* w) {
             auto* dialog = static_cast<CManualTranslationDlg*>(w);
             dialog->grab();
             CWyrazyCtrl& words = dialog->GetTranslationList();
             int noun = -1;
             // "gry" is how the program translates "games" here; its place in the sentence is
             // needed for the click.
             for (int i = 0; i < words.GetCount(); ++i)
                 if (words.GetItem(i)->text.Left(3) == "gry")
                     noun = i;
             ASSERT_GE(noun, 0);
             Click(&words, words.GetItem(noun)->rect.center() + QPoint(1, 1));
             CMeaningsCtrl& meanings = dialog->GetMeanings();
             const CLookupResult* chosen = nullptr;
             for (const CLookupResult& r : meanings.GetResults())
                 if (QStringFromCp1250(r.translation) == QString::fromUtf8("mecz"))
                     chosen = &r;
             ASSERT_NE(chosen, nullptr) << meanings.toPlainText().toStdString();
             QTextCursor cursor(meanings.document());
             cursor.setPosition(chosen->start + 1);
             Click(meanings.viewport(), meanings.cursorRect(cursor).center());
             // "gry" is a plural nominative: so is the word that replaces it.
             EXPECT_EQ(dialog->GetCorrectionBox().text(), QString::fromUtf8("mecze"));
             Key(&dialog->GetCorrectionBox(), Qt::Key_Return);
             ClickButton(dialog, "&Zamknij");
         }},
    });
    TypeAndTranslate(QString::fromUtf8("The old games are long."), Qt::Key_2);
    ASSERT_TRUE(script.Done()) << "stopped before: " << script.Pending();
    // The adjective is checked along with the noun, so the neighbour of the replaced word has to
    // be right as well.
    EXPECT_TRUE(Translation().contains(QString::fromUtf8("Stare mecze"))) << Translation().toStdString();
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::CTRL | Qt::Key_1)));
}

TEST_F(DictionaryEndToEnd, ManualModeAfterAnAutomaticTranslationAsksNothing)
{
    ASSERT_NE(Document(), nullptr);
    TypeAndTranslate(QString::fromUtf8("The cat sleeps."), Qt::Key_1);
    // There must be an automatic translation first, otherwise the absence of a warning would prove
    // nothing.
    ASSERT_FALSE(Translation().trimmed().isEmpty());
    // Nothing the user made is lost: F12 in manual mode goes straight to the
    // manual translation, without the warning about discarded changes.
    const char* first = "";
    // Takes either window, so that an unwanted warning is noted and shows up in the comparison
    // below, instead of leaving the script waiting for the manual dialog.
    ModalScript script({
        {"first window", [](QWidget* w) { return IsA<CManualTranslationDlg>()(w) || IsA<CDiscardChangesDlg>()(w); },
         [&first](QWidget* w) {
             first = IsA<CDiscardChangesDlg>()(w) ? "warning" : "manual translation";
             if (IsA<CDiscardChangesDlg>()(w))
                 ClickButton(w, "Tak");
             else
                 ClickButton(w, "&Zamknij");
         }},
    });
    // The keys are pressed directly, because TypeAndTranslate would type the text anew and so
    // change the state under test.
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::CTRL | Qt::Key_2)));
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::Key_F12)));
    ASSERT_TRUE(script.Done()) << "stopped before: " << script.Pending();
    EXPECT_STREQ(first, "manual translation");
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::CTRL | Qt::Key_1)));
}

TEST_F(DictionaryEndToEnd, SpellingSuggestsTheLikelyWordFirst)
{
    ASSERT_NE(Document(), nullptr);
    CTextEditCtrl& source = Document()->GetSourcePane()->GetEdit();
    source.setFocus();
    source.selectAll();
    Type(&source, QString::fromUtf8("The smal boy is playng."));
    Pump();
    std::vector<std::pair<std::string, std::string>> firsts;  // {word, first suggestion}
    // Serves both steps. It notes the word and its first suggestion, or an empty text when there
    // is none, and so leaves the judgement to the test body.
    auto note = [&firsts](QWidget* w) {
        auto* dialog = static_cast<CSpellingDlg*>(w);
        QListWidget* list = dialog->GetSuggestionList();
        firsts.emplace_back(QStringFromCp1250(dialog->m_givenWord).toStdString(),
                            list->count() > 0 ? list->item(0)->text().toStdString() : "");
        // Ignoring leaves the text as it is and lets the check go on to the next word, which the
        // second step waits for.
        dialog->EndDialog(CSpellingDlg::kIdIgnore);
    };
    ModalScript script({
        {"first word", IsA<CSpellingDlg>(), note},
        {"second word", IsA<CSpellingDlg>(), note},
    });
    Frame()->OnCommand(ID_SPELL_CHECK);
    Pump();
    ASSERT_TRUE(script.Done()) << "stopped before: " << script.Pending();
    // Exactly two: the correct words of the sentence must not be questioned.
    ASSERT_EQ(firsts.size(), 2u);
    EXPECT_EQ(firsts[0], (std::pair<std::string, std::string>("smal", "small")));
    EXPECT_EQ(firsts[1], (std::pair<std::string, std::string>("playng", "playing")));
}

TEST_F(DictionaryEndToEnd, DictionaryPaneButtonsFollowTheWordAndTheChosenMeaning)
{
    ASSERT_NE(Document(), nullptr);
    TypeAndTranslate(QString::fromUtf8("The house is big."), Qt::Key_1);
    CTextEditCtrl& source = Document()->GetSourcePane()->GetEdit();
    source.setFocus();
    // The caret is put elsewhere first and the events are handled, so that the move to 5 is a real
    // change. In "The house" the h is character 4, so 5 lies inside the word.
    source.SetSel(0, 0);
    Pump();
    source.SetSel(5, 5);  // in "house"
    CDictionaryView* view = Document()->GetDictionaryView();
    ASSERT_NE(view, nullptr);
    QElapsedTimer clock;
    clock.start();
    // The pane is ready when its first result belongs to "house" and the delay timer of the
    // document has stopped. The second part keeps a display that is still pending from changing
    // the pane under the test.
    auto showsHouse = [view] {
        return !view->GetResults().empty() && view->GetResults().front().headword == "house" &&
               !Document()->IsDictionaryTimerActive();
    };
    // The display comes by timer, which Pump alone does not wait for. The loop gives it up to 3
    // seconds and sleeps between the rounds.
    while (!showsHouse() && clock.elapsed() < 3000) {
        Pump();
        QThread::msleep(20);
    }
    ASSERT_TRUE(showsHouse()) << "the pane shows the word at the caret";
    CDictToolBar* bar = view->GetToolBar();
    auto enabled = [bar](int id) {
        TBBUTTON button{};
        // A command that is not on the bar gives false as well. The two checks for true below
        // therefore also show that those buttons exist.
        return bar->DefGetButton(bar->CommandToIndex(id), button) && (button.fsState & TBSTATE_ENABLED) != 0;
    };
    EXPECT_FALSE(enabled(ID_DICT_TRANSLATE_THIS_WAY)) << "no meaning chosen yet";
    EXPECT_TRUE(enabled(ID_DICT_DONT_TRANSLATE_HERE));
    EXPECT_TRUE(enabled(ID_DICT_NEVER_TRANSLATE));
    // A click on a translation chooses it and enables "translate this way".
    const CLookupResult result = view->GetResults().front();
    CDictRichEdit* pane = view->GetPane();
    QTextCursor cursor(pane->document());
    cursor.setPosition(result.start + 1);
    Click(pane->viewport(), pane->cursorRect(cursor).center());
    EXPECT_TRUE(enabled(ID_DICT_TRANSLATE_THIS_WAY));
}

TEST_F(DictionaryEndToEnd, FontsChosenInTheOptionsReachTheOpenDictionaryWindowAtOnce)
{
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::Key_F11)));
    auto* dictionary = Frame()->findChild<CDictionaryDlg*>();
    ASSERT_NE(dictionary, nullptr);
    // QFontInfo tells the size of the font really used, not of the one asked for. Seven pixels
    // more is far outside the tolerance of 1 below, so an unchanged font can't pass.
    const int before = QFontInfo(dictionary->GetList()->font()).pixelSize();
    const int wanted = before + 7;
    ModalScript script({
        {"options", IsA<COptionsDlg>(),
         [](QWidget* w) {
             QWidget* page = static_cast<COptionsDlg*>(w)->GetPageWindow(kItemDictionaryView);
             ASSERT_NE(page, nullptr);
             // The button is found by its control number, kept as its object name, because the
             // page has several buttons to change a font.
             auto* change = page->findChild<QPushButton*>(QString::number(CDictionaryViewPage::kIdListChange));
             ASSERT_NE(change, nullptr);
             change->click();
         }},
        {"font dialog", IsA<QFontDialog>(),
         [wanted](QWidget* w) {
             auto* dialog = static_cast<QFontDialog*>(w);
             QFont font = dialog->currentFont();
             // The dialog takes points, and at 96 dots per inch a pixel is 0.75 of one: 20 pixels
             // become 15 points.
             font.setPointSizeF(wanted * 72.0 / 96.0);
             dialog->setCurrentFont(font);
             dialog->accept();
         }},
        {"options OK", IsA<COptionsDlg>(), [](QWidget* w) { ClickButton(w, "&OK"); }},
    });
    Frame()->OnCommand(ID_MAIN_OPTIONS);
    Pump();
    ASSERT_TRUE(script.Done()) << "stopped before: " << script.Pending();
    // The window stayed open throughout, so the new size has to have been handed to it. One pixel
    // is allowed for rounding between points and pixels.
    EXPECT_NEAR(QFontInfo(dictionary->GetList()->font()).pixelSize(), wanted, 1);
    // Back to the fonts the other journeys expect.
    CAppSettings& settings = s_app->GetSettings();
    const CDictFonts defaults = CDictFonts::Defaults();
    // The default goes both into the store and into the open window, since later journeys use
    // both.
    settings.m_fontList = defaults.list;
    settings.SaveDictionaryFonts();
    dictionary->ApplyFonts();
}

TEST_F(DictionaryEndToEnd, EveryWindowSpeaksEnglishInTheEnglishInterface)
{
    ASSERT_NE(Document(), nullptr);
    ASSERT_TRUE(Frame()->GetAction(ID_MAIN_LANG_ENGLISH) != nullptr);
    Frame()->GetAction(ID_MAIN_LANG_ENGLISH)->trigger();
    Pump();
    std::map<std::string, QStringList> found;  // window -> its Polish texts
    // Shows the window without a modal loop, reads it and notes its Polish texts under the name.
    // Nothing is asserted here, so one run reports the findings of all the windows it looks at.
    auto look = [&found](const char* name, QWidget* window) {
        window->show();
        Pump();
        const QStringList polish = PolishTexts(window);
        if (!polish.isEmpty())
            found[name] = polish;
    };

    // The main window with its document, panes and captions.
    look("main window", Frame());
    // Windows the user opens from the menus and panes.
    {
        COptionsDlg options(Frame());
        for (int item : {kItemProgram, kItemHotKey, kItemDictionaryView, kItemTranslation, kItemParameters,
                         kItemGrammar, kItemProfiles, kItemUserDictionaries, kItemNotTranslatedSets,
                         kItemIgnoredSets, kItemFormat, kItemSpeech})
            ASSERT_NE(options.GetPageWindow(item), nullptr);
        // The user's dictionary chosen, so that its details are shown.
        auto* dictionaries = options.GetPageWindow(kItemUserDictionaries)->findChild<QListWidget*>();
        ASSERT_NE(dictionaries, nullptr);
        dictionaries->setCurrentRow(0);
        look("options", &options);
        // Called by way of QDialog, where reject() is public; being virtual it still reaches the
        // override of the options window.
        static_cast<QDialog&>(options).reject();
    }
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::Key_F11)));
    auto* dictionary = Frame()->findChild<CDictionaryDlg*>();
    ASSERT_NE(dictionary, nullptr);
    look("dictionary window", dictionary);
    {
        CDictFontsDlg fonts(dictionary);
        look("dictionary fonts", &fonts);
    }
    {
        CDictDirectionWindow direction(Frame());
        look("direction of a new dictionary", &direction);
    }
    {
        CSpellingDlg spelling(nullptr, Frame());
        // The dialog is not run by the spelling check here, so the word is set and the
        // initialisation called by hand, in this order, before it is shown.
        spelling.m_givenWord = "smal";
        spelling.OnInitDialog();
        look("spelling", &spelling);
    }
    // Speech can be missing on a machine, and its options are then left out.
    if (CSpeech* speech = s_app->GetSpeech()) {
        CSpeechOptionsDlg speechOptions(*speech, Frame());
        look("speech options", &speechOptions);
    }
    {
        CWordSetEditorDlg words(Frame());
        look("word set editor", &words);
        CWordSetLanguageDlg language(Frame());
        look("word set language", &language);
    }
    {
        CAboutDlg about(false, Frame());
        look("about", &about);
        CShutdownDlg shutdown(Frame());
        look("shutdown", &shutdown);
        CSaveChangesDlg save(Frame());
        look("save changes", &save);
        CDiscardChangesDlg discard(Frame());
        look("discard changes", &discard);
        CAddWordDlg addWord(Frame(), Frame()->font());
        look("add a word", &addWord);
        // Declared before the dialog that refers to it, and so destroyed after it.
        ProgressHost host;
        CTranslationProgressDlg progress(host, Frame());
        look("translation progress", &progress);
        // Pausing changes texts of the dialog, so it is looked at a second time.
        progress.OnPause();
        look("translation progress, paused", &progress);
    }
    // Find and replace, from the Edit menu.
    for (UINT command : {57636u, 57641u}) {
        Frame()->OnCommand(command);
        Pump();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != Frame() && qobject_cast<QDialog*>(window) &&
                !qobject_cast<CDictionaryDlg*>(window)) {
                look(command == 57636u ? "find" : "replace", window);
                window->close();
            }
    }
    // Modal windows, as their commands open them.
    ModalScript script({
        {"converter", Titled(""), [&look](QWidget* w) {
             look("dictionary converter", w);
             w->close();
         }},
    });
    Frame()->OnCommand(ID_MAIN_DICT_CONVERTER);
    Pump();
    ModalScript manual({
        {"manual translation", IsA<CManualTranslationDlg>(), [&look](QWidget* w) {
             look("manual translation", w);
             // The hint in the meanings box, before a word is chosen.
             const QString hint = static_cast<CManualTranslationDlg*>(w)->GetMeanings().toPlainText();
             EXPECT_TRUE(hint.startsWith(QStringLiteral("Point at a word"))) << hint.toStdString();
             static_cast<QDialog*>(w)->reject();
         }},
    });
    // Manual mode stays on after this, until Ctrl+1 further down.
    TypeAndTranslate(QString::fromUtf8("The dog runs."), Qt::Key_2);
    Pump();
    // The context menus of the two panes.
    {
        // The menus are not opened, which would block. Their items are put into a plain menu that
        // look can read; separators have no text and are left out.
        CSourceView::CTranslationMenuContext context;
        std::vector<CPaneMenuItem> items = Document()->GetTranslationPane()->BuildTranslationMenu(context);
        for (const CPaneMenuItem& item : Document()->GetSourcePane()->BuildSourceMenu())
            items.push_back(item);
        QMenu menu;
        for (const CPaneMenuItem& item : items)
            if (!item.text.isEmpty())
                menu.addAction(item.text);
        look("pane menus", &menu);
    }
    ModalScript editor({
        {"options", IsA<COptionsDlg>(), [](QWidget* w) {
             QWidget* page = static_cast<COptionsDlg*>(w)->GetPageWindow(kItemUserDictionaries);
             page->findChild<QListWidget*>()->setCurrentRow(0);
             // The button is found by its number, since its text depends on the interface
             // language.
             for (QPushButton* b : page->findChildren<QPushButton*>())
                 if (b->objectName() == QString::number(CUserDictionariesPage::kIdEdit))
                     b->click();
         }},
        {"editor", [](QWidget* w) { return !IsA<COptionsDlg>()(w); }, [&look](QWidget* w) {
             look("user dictionary editor", w);
             // Opens the entry window and returns when it has closed; the step "entry" runs in
             // between. The English text has to be there, or the script gets no further.
             for (QPushButton* b : w->findChildren<QPushButton*>())
                 if (b->text() == QStringLiteral("&Add..."))
                     b->click();
         }},
        {"entry", [](QWidget* w) { return w->windowTitle() == QStringLiteral("Editing the translation"); },
         [&look](QWidget* w) {
             look("user dictionary entry", w);
             static_cast<QDialog*>(w)->reject();
         }},
        {"editor again", [](QWidget* w) { return !IsA<COptionsDlg>()(w); }, [](QWidget* w) { w->close(); }},
        {"options again", IsA<COptionsDlg>(), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }},
    });
    Frame()->OnCommand(ID_MAIN_USER_DICTIONARIES);
    Pump();
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::CTRL | Qt::Key_1)));
    ASSERT_TRUE(PressShortcut(Frame(), QKeySequence(Qt::Key_F6)));
    look("sentence beside sentence", Frame());
    // The captions of its columns are painted, not set on a widget.
    // (The class has no meta-object of its own: found by its C++ type.)
    for (QWidget* widget : Frame()->findChildren<QWidget*>())
        if (auto* caption = dynamic_cast<CPhraseCaption*>(widget); caption && caption->GetText().contains(QRegularExpression(QString::fromUtf8("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]|Zdania|Jezyk"))))
            found["sentence captions"] << caption->GetText();
    // The sentence window is closed, so that the document window is the one in use again.
    for (QMdiSubWindow* window : Frame()->findChild<QMdiArea*>()->subWindowList())
        if (qobject_cast<CPhraseFrame*>(window->widget()))
            window->close();
    Pump();

    // The language is put back before the verdict, so that a failure here does not leave the later
    // journeys in English.
    Frame()->GetAction(ID_MAIN_LANG_POLISH)->trigger();
    Pump();
    std::string report;
    // One line for a window, with its texts, so the message of a failed test shows at once where
    // to look.
    for (const auto& [window, texts] : found)
        report += window + ": " + texts.join(" | ").toStdString() + "\n";
    EXPECT_TRUE(found.empty()) << report;
}

TEST_F(DictionaryEndToEnd, FileDialogsSpeakTheInterfaceLanguage)
{
    // These labels come from Qt and not from the program. Without Qt's Polish file they would be
    // English in both languages, so there is nothing to compare.
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pl.qm")))
        GTEST_SKIP() << "Qt's Polish translations are not installed (qt6-translations-l10n)";
    // Makes a new dialog at each call, so the labels are those of the language in force at that
    // moment.
    auto labels = [] {
        QFileDialog dialog(nullptr, QStringLiteral("t"));
        // The dialog of the platform would have no Qt labels or buttons to read.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        QStringList texts;
        for (QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            texts << button->text();
        return texts.join(QLatin1Char('|'));
    };
    // The program is in Polish at this point, which the journey before this one restores when it
    // has gone through.
    const QString polish = labels();
    EXPECT_TRUE(polish.contains(QStringLiteral("Szukaj w:"))) << polish.toStdString();
    Frame()->GetAction(ID_MAIN_LANG_ENGLISH)->trigger();
    Pump();
    const QString english = labels();
    EXPECT_TRUE(english.contains(QStringLiteral("Look in:"))) << english.toStdString();
    Frame()->GetAction(ID_MAIN_LANG_POLISH)->trigger();
    Pump();
}

}  // namespace
