// DV as its user meets it: the program's real main window built as main()
// builds it (offscreen, the built data folder, a temporary settings root),
// walked through its commands: translating both ways, a user dictionary
// entry, a document saved and opened again, the dictionary window and the
// options dialog.
#include "App31.h"
#include "DictionaryWindow31.h"
#include "MainFrameWnd31.h"
#include "OptionsDialog31.h"
#include "Settings31.h"

#include "ChildFrame.h"
#include "DictRichEdit.h"
#include "MainFrame.h"
#include "SourceView.h"
#include "TranslateCommands.h"
#include "TranslatorApp.h"

#include "CodePage.h"
#include "Registry.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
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
    std::vector<std::string> messages;
};

std::string Utf8(const CString& text) { return platform::ToUtf8(text.GetString()); }

// Runs the event loop until done() holds or two seconds passed.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// Runs work on the next modal dialog of the given type once it is open;
// the watch ends with the returned object.
template <class Dialog>
std::unique_ptr<QTimer> OnNextModal(std::function<void(Dialog&)> work)
{
    auto poll = std::make_unique<QTimer>();
    QTimer* timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, work] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            work(*dialog);
        }
    });
    timer->start(20);
    return poll;
}

class DVEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        const fs::path data = DATA_DIR;
        if (!fs::exists(data / "Eng" / "Eng.tdf") || !fs::exists(data / "Pol" / "Pol.tdf"))
            return;
        char folder[] = "/tmp/dv31_e2e_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        s_root = folder;
        // The program folder: the built data beside an empty program file place.
        fs::create_directories(s_root + "/program");
        fs::create_directory_symlink(data, s_root + "/program/data");
        platform::Registry::SetRoot((s_root + "/registry").c_str());
        setenv("DRAVOLIN_COUNTER_ROOT", (s_root + "/counters").c_str(), 1);
        ::CTranslatorApp::SetExeDirectoryForTesting((s_root + "/program/").c_str());
        s_ui = new RecordingUi;
        s_app = new Edition31::CTranslatorApp;
        s_app->SetUserInterface(s_ui);
        s_app->SetFrameMessageSink([](const QString& text) { s_ui->messages.push_back(text.toStdString()); });
        ASSERT_TRUE(s_app->InitInstance(false));
        ASSERT_TRUE(s_app->InitWindows({}));
    }
    static void TearDownTestSuite()
    {
        if (s_app) {
            s_app->ExitInstance();
            delete s_app;
            s_app = nullptr;
        }
        delete s_ui;
        s_ui = nullptr;
        ::CTranslatorApp::SetExeDirectoryForTesting("");
        platform::Registry::SetRoot(nullptr);
        if (!s_root.empty()) {
            std::error_code ignored;
            fs::remove_all(s_root, ignored);
        }
    }
    void SetUp() override
    {
        if (!s_app || !s_app->GetMainFrame())
            GTEST_SKIP() << "no built data in " << DATA_DIR;
    }

    static CMainFrameWnd& Frame() { return *s_app->GetMainFrame(); }
    static CChildFrame& Document()
    {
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
        document.SetActivePane(document.GetSourcePane());
        document.GetSourcePane()->GetEdit().SetWindowText(platform::FromUtf8(utf8).c_str());
        Frame().UpdateAllActions();
        // A translated document asks first whether to discard the translation.
        const auto answer = OnNextModal<QDialog>([](QDialog& dialog) { dialog.accept(); });
        Frame().OnCommand(kCmdTranslateAll);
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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string translation = Translate(row.source, row.englishToPolish);
        for (const char* word : row.words)
            EXPECT_NE(translation.find(word), std::string::npos) << translation;
    }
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
    file << "//DV3UserDictionary ver.2.0\r\n//EngPol\r\n//moje\r\n\r\n";
    for (const Row& row : rows)
        file << row.entry << "\r\n";
    file.close();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string before = Translate(row.source, true);
        EXPECT_NE(before.find(row.without), std::string::npos) << before;
    }
    // Options > user dictionaries: the file added, the dictionaries switched on, OK.
    const auto watch = OnNextModal<Edition31::COptionsDialog31>([&](Edition31::COptionsDialog31& dialog) {
        EXPECT_EQ(dialog.GetShownPage(), 14);
        dialog.m_userDictionariesPage->OnAdd(path.c_str());
        dialog.m_userDictionariesPage->m_on->click();
        dialog.accept();
    });
    Frame().OnCommand(ID_MAIN_USER_DICTIONARIES);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string after = Translate(row.source, true);
        EXPECT_NE(after.find(row.with), std::string::npos) << after;
        EXPECT_EQ(after.find(row.without), std::string::npos) << after;
    }
}

TEST_F(DVEndToEnd, DocumentIsSavedAndOpenedAgain)
{
    const std::string path = s_root + "/letter.txt";
    std::ofstream(path, std::ios::binary) << "The cat sleeps.";
    ASSERT_TRUE(s_app->OpenDocumentFile(path.c_str()));
    CChildFrame* document = Frame().GetActiveChildFrame();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Utf8(document->GetSourcePane()->GetEdit().GetWindowText()), "The cat sleeps.");
    // The source is edited and saved under its own name.
    document->SetActivePane(document->GetSourcePane());
    document->GetSourcePane()->GetEdit().SetWindowText("The dog sleeps.");
    Frame().OnCommand(57603);
    Frame().OnCommand(ID_MAIN_CLOSE_CHILD);
    ASSERT_TRUE(s_app->OpenDocumentFile(path.c_str()));
    document = Frame().GetActiveChildFrame();
    ASSERT_NE(document, nullptr);
    EXPECT_NE(Utf8(document->GetSourcePane()->GetEdit().GetWindowText()).find("The dog sleeps."), std::string::npos);
}

TEST_F(DVEndToEnd, DictionaryWindowShowsAnEntry)
{
    struct Row {
        const char* name;
        bool englishToPolish;
        const char* word;
        const char* translation;
    } rows[] = {
        {"English word", true, "dog", "pies"},
        {"Polish word", false, "kot", "cat"},
    };
    Frame().OnCommand(ID_MAIN_DICTIONARY);
    Edition31::CDictionaryWindow* window = Frame().GetDictionaryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window->SetDirection(row.englishToPolish);
        window->GetEntry()->setText(QString::fromUtf8(row.word));
        EXPECT_TRUE(WaitFor([&] {
            return Utf8(window->GetPane()->GetWindowText()).find(row.translation) != std::string::npos;
        })) << Utf8(window->GetPane()->GetWindowText());
    }
}

TEST_F(DVEndToEnd, OptionsDialogShowsEveryPageWithItsControls)
{
    std::vector<std::pair<int, int>> pages;  // item data, controls shown
    const auto watch = OnNextModal<Edition31::COptionsDialog31>([&](Edition31::COptionsDialog31& dialog) {
        for (QTreeWidgetItemIterator it(dialog.GetTree()); *it; ++it) {
            dialog.GetTree()->setCurrentItem(*it);
            const int item = (*it)->data(0, Qt::UserRole).toInt();
            QWidget* page = dialog.GetPage(item);
            int controls = 0;
            if (page && page->isVisible())
                for (QWidget* child : page->findChildren<QWidget*>())
                    if (child->isVisible() && (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child) ||
                                               qobject_cast<QComboBox*>(child) || qobject_cast<QListWidget*>(child)))
                        ++controls;
            pages.emplace_back(item, controls);
        }
        dialog.reject();
    });
    Frame().OnCommand(ID_MAIN_OPTIONS);
    std::vector<int> items;
    for (const auto& [item, controls] : pages) {
        SCOPED_TRACE(item);
        items.push_back(item);
        EXPECT_GT(controls, 0);
    }
    EXPECT_EQ(items, (std::vector<int>{0, 1, 2, 10, 11, 12, 13, 14, 15, 16, 20}));
}

}  // namespace

namespace {

TEST_F(DVEndToEnd, ParametersDefaultsReloadThePhraseData)
{
    // A stored phrase-data level other than the default: the parameters
    // page's "Domyślne" and OK bring it back and reload the phrase data.
    Edition31::CAppSettings& settings = s_app->GetSettings();
    settings.m_phrasesDataLevel = 2;
    const auto watch = OnNextModal<Edition31::COptionsDialog31>([](Edition31::COptionsDialog31& dialog) {
        dialog.ShowPage(11);
        QWidget* page = dialog.GetPage(11);
        QAbstractButton* defaults = page ? page->findChild<QAbstractButton*>(QStringLiteral("1200")) : nullptr;
        ASSERT_NE(defaults, nullptr);
        defaults->click();
        dialog.accept();
    });
    Frame().OnCommand(ID_MAIN_OPTIONS);
    EXPECT_EQ(settings.m_phrasesDataLevel, 0);
    const std::string translation = Translate("The cat sleeps.", true);
    EXPECT_NE(translation.find("Kot"), std::string::npos) << translation;
}

}  // namespace
