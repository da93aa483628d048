// Tests of the application object: interface language, open-by-name with
// its format question, recent files, single instance and localised names.
#include "TranslatorApp.h"

#include "CodePage.h"
#include "InterfaceStrings.h"
#include "SettingsTestRegistry.h"
#include "SharedCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Stands in for the message boxes: texts are collected for the test to check, and a yes/no
// question is counted and answered at once with the preset value, so no test waits for a user.
class FakeAppUi : public CAppUserInterface {
public:
    // No is the default, so a test that needs consent has to set it.
    bool answer = false;
    int questions = 0;
    std::vector<std::string> errors;
    std::vector<std::string> informations;
    void ShowError(const QString& text) override { errors.push_back(text.toStdString()); }
    void ShowInformation(const QString& text) override { informations.push_back(text.toStdString()); }
    bool AskYesNo(const QString&) override
    {
        ++questions;
        return answer;
    }
    bool ShowHelp(const CString&, const CString&) override { return true; }
};

// Each test gets its own application between the base's SetUp and TearDown. The application is
// created after the one and destroyed before the other, so it never outlives what the base has set
// up.
class TranslatorAppTest : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        SettingsTestRegistry::SetUp();
        m_app = std::make_unique<CTranslatorApp>();
        m_app->SetUserInterface(&ui);
        // Replaces the real opening of a document. The path is recorded before the result is
        // returned, so failed attempts count in opened as well.
        m_app->m_openDocument = [this](const CString& path) {
            opened.push_back(path.GetString());
            return openSucceeds;
        };
    }
    void TearDown() override
    {
        m_app.reset();
        SettingsTestRegistry::TearDown();
    }

    FakeAppUi ui;
    std::unique_ptr<CTranslatorApp> m_app;
    std::vector<std::string> opened;
    bool openSucceeds = true;
};

// A missing value and "Polish" in any letter case choose Polish; another word chooses English. The
// last lines check the way back, from the flag to the stored word.
TEST_F(TranslatorAppTest, GuiLangChoosesTheInterfaceLanguage)
{
    struct Row {
        const char* name;
        const char* stored; // null: no value
        bool polish;
    };
    const Row rows[] = {
        {"missing", nullptr, true},       {"Polish", "Polish", true}, {"upper case", "POLISH", true},
        {"lower case", "polish", true},   {"English", "English", false}, {"other word", "Deutsch", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Nothing is removed between rows, so a value stored by one row is still there for the
        // next. The row without a value has to come first.
        if (row.stored)
            StoreString("GuiLang", row.stored);
        m_app->ReadGuiLang();
        EXPECT_EQ(m_app->IsInterfacePolish(), row.polish);
    }
    m_app->SetInterfacePolish(false);
    m_app->WriteGuiLang();
    EXPECT_EQ(StoredString("GuiLang"), CString("English"));
}

// The extension is what follows the last dot, compared without regard to case: "a.txt.bak" counts
// as "bak" and is not known.
TEST_F(TranslatorAppTest, KnownExtensions)
{
    struct Row {
        const char* name;
        const char* path;
        bool known;
    };
    const Row rows[] = {
        {"rtf", "/tmp/a.rtf", true},      {"txt upper case", "/tmp/A.TXT", true},
        {"doc", "letter.doc", true},      {"unknown", "/tmp/a.xyz", false},
        {"no extension", "/tmp/readme", false}, {"last dot counts", "a.txt.bak", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CTranslatorApp::IsKnownDocumentExtension(CString(row.path)), row.known);
    }
}

TEST_F(TranslatorAppTest, UnknownFormatIsOpenedOnlyAfterYes)
{
    EXPECT_TRUE(m_app->OpenDocumentFile("/tmp/a.TXT"));
    // A known extension is opened without a question.
    EXPECT_EQ(ui.questions, 0);

    ui.answer = false;
    EXPECT_FALSE(m_app->OpenDocumentFile("/tmp/a.xyz"));
    EXPECT_EQ(ui.questions, 1);
    // After a refusal the open hook must not have been called, so the list still has just the
    // first file.
    EXPECT_EQ(opened, (std::vector<std::string>{"/tmp/a.TXT"}));

    ui.answer = true;
    EXPECT_TRUE(m_app->OpenDocumentFile("/tmp/a.xyz"));
    EXPECT_EQ(opened.back(), "/tmp/a.xyz");
}

TEST_F(TranslatorAppTest, RecentFileThatFailsToOpenIsRemoved)
{
    // The newest file goes to the front: "two.txt", added last, has index 0 and answers to
    // ID_FILE_MRU_FIRST.
    m_app->AddToRecentFiles("/tmp/one.txt");
    m_app->AddToRecentFiles("/tmp/two.txt");
    EXPECT_TRUE(m_app->IsRecentFileMenuEnabled());
    openSucceeds = false;
    // TRUE says that the command was handled, not that a file was opened. The open fails here, and
    // the entry is dropped from the list.
    EXPECT_TRUE(m_app->OnOpenRecentFile(ID_FILE_MRU_FIRST));
    ASSERT_EQ(m_app->GetRecentFiles().GetSize(), 1);
    EXPECT_EQ(m_app->GetRecentFiles()[0], CString("/tmp/one.txt"));
    EXPECT_TRUE(m_app->OnOpenRecentFile(ID_FILE_MRU_FIRST + 5)); // no such entry: handled, nothing opened
    // The one path is the failed attempt on "two.txt"; the empty slot did not reach the open hook.
    EXPECT_EQ(opened.size(), 1u);
    // An id beyond the recent-file range is not handled, so the result is FALSE.
    EXPECT_FALSE(m_app->OnOpenRecentFile(ID_FILE_MRU_LAST + 1));
}

TEST_F(TranslatorAppTest, SecondCopyIsTurnedAwayUntilTheFirstEnds)
{
    // Keeps the counters in a folder below the test's own root, away from other copies and tests.
    // It must be set before the first EnterSingleInstance.
    const std::string root = m_root + "/counters";
    platform::SharedCounter::SetRoot(root.c_str());
    {
        CTranslatorApp second;
        FakeAppUi secondUi;
        second.SetUserInterface(&secondUi);
        ASSERT_TRUE(m_app->EnterSingleInstance());
        EXPECT_FALSE(second.EnterSingleInstance());
        ASSERT_EQ(secondUi.informations.size(), 1u);
        // No language was set on this copy, so it reports in Polish.
        EXPECT_EQ(secondUi.informations[0], "Dravolin 3 jest już uruchomiony.");
        m_app->LeaveSingleInstance();
        // Succeeds only if the refused attempt above left nothing behind that still counts as a
        // running copy.
        EXPECT_TRUE(second.EnterSingleInstance());
        second.LeaveSingleInstance();
    }
    platform::SharedCounter::SetRoot("");
}

TEST_F(TranslatorAppTest, ContextNames)
{
    struct Row {
        const char* name;
        int context;
        // Whether grammatical contexts may be named. Context 35 has a name when this is true and
        // gives empty strings when it is false.
        bool grammatical;
        const char* full;
        const char* abbrev;
    };
    const Row rows[] = {
        {"first", 0, false, "Ekonomiczny", "+ekon"},
        {"last plain", 33, false, "Amerykański", "+amer"},
        {"without name", 34, true, "", ""},
        {"grammatical not allowed", 35, false, "", ""},
        {"grammatical allowed", 35, true, "Tranzytywny", "+t"},
        {"typical has no abbreviation", 40, true, "Typowy", ""},
        {"41 has no strings", 41, true, "", ""},
        {"past the table", 42, true, "", ""},
        {"negative", -1, true, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The expected names hold Polish letters, so they are converted to code page 1250, the
        // encoding of the strings they are compared with. Numbers outside the table, negative ones
        // included, give empty strings and no error.
        EXPECT_EQ(m_app->GetContextName(row.context, row.grammatical), CString(CP1250(row.full)));
        EXPECT_EQ(m_app->GetContextAbbrev(row.context, row.grammatical), CString(CP1250(row.abbrev)));
    }
}

// Full names are coarser than abbreviations: 26 and 372 are both "Inna" but have abbreviations of
// their own. An unknown category such as 999 is also "Inna", with an empty abbreviation.
TEST_F(TranslatorAppTest, PartOfSpeechNamesAfterTheModuleMapping)
{
    struct Row {
        const char* name;
        int category;
        const char* full;
        const char* abbrev;
    };
    const Row rows[] = {
        {"verb", 12, "Czasownik", "Czas"},
        {"noun", 19, "Rzeczownik", "Rzecz"},
        {"personal pronoun", 26, "Inna", "Zaim osob"},
        {"adverb", 38, "Przysłówek", "Przys"},
        {"abbreviation", 372, "Inna", "Skrót"},
        {"pronoun id", 0x20100002, "Inna", "Zaim rzecz"},
        {"other", 999, "Inna", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_app->GetPartOfSpeechName(row.category, 0), CString(CP1250(row.full)));
        EXPECT_EQ(m_app->GetPartOfSpeechAbbrev(row.category, 0), CString(CP1250(row.abbrev)));
    }
    // The module's mapping decides before the table does.
    m_app->SetPartOfSpeechMapper([](int category, int) { return category == 500 ? 12 : category; });
    // The mapper turns 500 into 12, the verb row above. It stays in force after the language
    // changes, so the same category then gives "Verb".
    EXPECT_EQ(m_app->GetPartOfSpeechName(500, 0), CString("Czasownik"));
    m_app->SetInterfacePolish(false);
    EXPECT_EQ(m_app->GetPartOfSpeechName(500, 0), CString("Verb"));
}

TEST_F(TranslatorAppTest, HelpFileFollowsTheInterfaceLanguage)
{
    // The folder is set on the class and not on m_app, so it would carry over into later tests if
    // the test did not set it again at its end.
    CTranslatorApp::SetExeDirectoryForTesting("/opt/dv");
    m_app->SetInterfacePolish(true);
    EXPECT_EQ(m_app->GetHelpFilePath(), CString("/opt/dv/DV_pl.chm"));
    EXPECT_EQ(m_app->GetHelpTopic(), CString("::\\dv_pl\\DV32index.html"));
    m_app->SetInterfacePolish(false);
    EXPECT_EQ(m_app->GetHelpFilePath(), CString("/opt/dv/DV_en.chm"));
    // The data folder depends on the program folder alone, not on the language.
    EXPECT_EQ(CTranslatorApp::GetDataDirectory(), CString("/opt/dv/data"));
    CTranslatorApp::SetExeDirectoryForTesting("");
}

} // namespace

namespace {

TEST_F(TranslatorAppTest, LanguageSwitchNeedsItsLibrary)
{
    // A folder with no interface libraries, one with a file that only bears
    // the name, and the build's folder with the real ones.
    struct Row {
        const char* name;
        std::string folder;
        bool fakeLibrary;
        bool switched;
    };
    // The folder that contains DATA_DIR is where the built interface libraries are looked for.
    const std::string bin = std::filesystem::path(DATA_DIR).parent_path().string();
    const Row rows[] = {
        {"library missing", m_root + "/empty", false, false},
        {"not a library", m_root + "/fake", true, false},
        {"the built library", bin, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the row that needs the real library can be skipped; as the last one, it leaves the
        // two failure rows already checked.
        if (!std::filesystem::exists(row.folder + "/dv_english.so") && row.switched)
            GTEST_SKIP() << "the interface libraries are not built";
        std::filesystem::create_directories(row.folder);
        // The file exists under the right name but cannot be loaded, so checking for its presence
        // would not be enough to pass this row.
        if (row.fakeLibrary)
            std::ofstream(row.folder + "/dv_english.so") << "not a library";
        CTranslatorApp::SetExeDirectoryForTesting(row.folder.c_str());
        ui.errors.clear();
        // Each row starts in Polish, so that the switch to English is a real change and a failed
        // one can be seen to leave the language as it was.
        m_app->SetInterfacePolish(true);
        EXPECT_EQ(m_app->SwitchInterfaceLanguage(false), row.switched);
        EXPECT_EQ(m_app->IsInterfacePolish(), !row.switched);
        // A failed switch shows exactly one error. The list is cleared for each row because all
        // rows share one ui.
        EXPECT_EQ(ui.errors.size(), row.switched ? 0u : 1u);
        // The menu text has to agree with the flag: after a failed switch it is still the Polish
        // one.
        EXPECT_EQ(InterfaceText::MenuText(57603), QString::fromUtf8(row.switched ? "&Save\tCtrl+S" : "&Zapisz\tCtrl+S"));
        // Puts the built-in texts back, so that a loaded library does not affect later rows or
        // tests.
        InterfaceText::UseBuiltIn();
    }
    CTranslatorApp::SetExeDirectoryForTesting("");
}

} // namespace
