// Tests of the not-translated word commands: adding with and without a set
// of the language, removing from every set, and saving the set lists.
#include "NotTranslatedCommands.h"

#include "AppSettings.h"
#include "CategoryTable.h"
#include "SettingsTestRegistry.h"
#include "UserDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Plays the user: the answers come from fields that a test sets, and the questions, file dialogs
// and errors are recorded for it to check.
class FakeHost : public CNotTranslatedHost {
public:
    int GetActiveDirection() override { return direction; }
    bool AskYesNo(const QString& text) override
    {
        questions.push_back(text);
        return answerYes;
    }
    // The extension and flags are checked on each call, so any test that reaches the dialog covers
    // them. An empty chosenPath stands for a cancelled dialog.
    bool AskSaveFileName(const QString&, const QString& ext, const QString&, DWORD flags, CString& path) override
    {
        ++fileDialogs;
        EXPECT_EQ(ext, QString("kws"));
        EXPECT_EQ(flags, 0x800006u);
        path = chosenPath;
        return !chosenPath.IsEmpty();
    }

    void ShowError(const QString& text) override { errors.push_back(text); }

    // 0 works on the English sets, 1 on the Polish ones, and -1 means that there is no document
    // frame.
    int direction = 0;
    bool answerYes = true;
    std::vector<QString> errors;
    CString chosenPath;
    std::vector<QString> questions;
    int fileDialogs = 0;
};

class NotTranslatedTest : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the next line builds on m_root.
        SettingsTestRegistry::SetUp();
        dir = m_root + "/sets";
        std::filesystem::create_directories(dir);
    }
    // Writes a real file and returns its path, because the sets under test are loaded from disk.
    // EXPECT_TRUE is used since ASSERT_TRUE works only in functions that return void.
    CString MakeSet(const char* name, int language, std::vector<const char*> words)
    {
        CWordSet set;
        set.Reset(language, "test");
        for (const char* w : words)
            set.Insert(w);
        CString path((dir + "/" + name).c_str());
        EXPECT_TRUE(set.Save(path));
        return path;
    }
    // The first list names the files to load, the second those of them that are the default for
    // their language.
    void Load(const CStringArray& paths, const CStringArray& defaults)
    {
        ASSERT_TRUE(data.GetNotTranslatedSets().LoadSets(paths));
        data.GetNotTranslatedSets().SetDefaults(defaults);
    }

    std::string dir;
    CUserDataManager data;
    FakeHost host;
    // Declared after host and data because it keeps pointers to both; members are destroyed in
    // reverse order, so it goes before them.
    CNotTranslatedCommands commands{&host, &data};
};

} // namespace

TEST_F(NotTranslatedTest, AddingWithOnlyOtherLanguageAsksForNewFile)
{
    CString polish = MakeSet("pl.kws", kPolishLanguageId, {"dom"});
    CStringArray paths;
    paths.Add(polish);
    // The Polish set is loaded and is also a default, yet it must not be used for an English word.
    Load(paths, paths);
    host.direction = 0; // English source
    host.chosenPath = CString((dir + "/new.kws").c_str());

    commands.AddNotTranslatedWord("house");
    // One question and one file dialog: with no English set loaded, the user is first asked and
    // then chooses where the new one goes.
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.fileDialogs, 1);
    EXPECT_TRUE(commands.IsNotTranslatedWord("house"));
    CWordSet onDisk;
    // Reading the file again shows that the word was saved and not just added to the set in
    // memory.
    ASSERT_TRUE(onDisk.Load(host.chosenPath));
    EXPECT_TRUE(onDisk.Contains("house"));
    EXPECT_EQ(onDisk.GetLanguage(), kEnglishLanguageId);
    EXPECT_FALSE(data.GetNotTranslatedSets().FindSet(polish)->Contains("house"));
    // Not made the default here.
    EXPECT_TRUE(data.GetNotTranslatedSets().GetDefaultPath(kEnglishLanguageId).IsEmpty());
}

TEST_F(NotTranslatedTest, DecliningLeavesEverythingUnchanged)
{
    struct Row {
        const char* name;
        bool yes;
        const char* file;
        // The question comes before the file dialog, so declining it leaves the count at 0, while
        // cancelling the dialog itself leaves 1.
        int dialogs;
    } rows[] = {{"question declined", false, "x.kws", 0}, {"file dialog cancelled", true, "", 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.answerYes = row.yes;
        host.chosenPath = row.file[0] ? CString((dir + "/" + row.file).c_str()) : CString();
        // Counted for each row, so it starts again from zero.
        host.fileDialogs = 0;
        commands.AddNotTranslatedWord("house");
        EXPECT_EQ(host.fileDialogs, row.dialogs);
        EXPECT_TRUE(data.GetNotTranslatedSets().GetSets().empty());
        EXPECT_FALSE(commands.IsNotTranslatedWord("house"));
    }
}

TEST_F(NotTranslatedTest, PolishDocumentAddsToPolishDefaultSet)
{
    CString english = MakeSet("en.kws", kEnglishLanguageId, {});
    CString polish = MakeSet("pl.kws", kPolishLanguageId, {});
    CStringArray paths;
    paths.Add(english);
    paths.Add(polish);
    // Both sets are defaults, so the document's direction alone decides which one gets the word.
    Load(paths, paths);
    host.direction = 1;
    commands.AddNotTranslatedWord("kot");
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(data.GetNotTranslatedSets().FindSet(polish)->Contains("kot"));
    EXPECT_FALSE(data.GetNotTranslatedSets().FindSet(english)->Contains("kot"));
    // The same object now answers for English. The direction is asked of the host at each call,
    // not kept from the first.
    host.direction = 0;
    EXPECT_FALSE(commands.IsNotTranslatedWord("kot"));
}

TEST_F(NotTranslatedTest, RemovingTakesWordFromEverySetOfLanguage)
{
    CString a = MakeSet("a.kws", kEnglishLanguageId, {"cat", "dog"});
    CString b = MakeSet("b.kws", kEnglishLanguageId, {"cat"});
    // The Polish set holds the same word, to show that removal stays within the language of the
    // document.
    CString p = MakeSet("p.kws", kPolishLanguageId, {"cat"});
    CStringArray paths;
    paths.Add(a);
    paths.Add(b);
    paths.Add(p);
    Load(paths, paths);
    host.direction = 0;
    ASSERT_TRUE(commands.IsNotTranslatedWord("cat"));
    commands.RemoveNotTranslatedWord("cat");
    EXPECT_FALSE(commands.IsNotTranslatedWord("cat"));
    // Only the one word is taken out; "dog" in the same set stays.
    EXPECT_TRUE(commands.IsNotTranslatedWord("dog"));
    EXPECT_TRUE(data.GetNotTranslatedSets().FindSet(p)->Contains("cat"));
    // The files hold the removal, as the next start reads them.
    struct Row { const char* name; CString path; bool holdsCat; };
    const Row rows[] = {{"first English set", a, false}, {"second English set", b, false}, {"Polish set", p, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWordSet reread;
        ASSERT_TRUE(reread.Load(row.path));
        EXPECT_EQ(reread.Contains("cat"), row.holdsCat);
    }
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(NotTranslatedTest, SetsThatCannotBeWrittenAreTold)
{
    CString a = MakeSet("a.kws", kEnglishLanguageId, {"cat"});
    CStringArray paths;
    paths.Add(a);
    Load(paths, paths);
    // The set is already loaded, so it still works in memory, but with its directory gone it can
    // no longer be saved.
    std::filesystem::remove_all(dir);
    host.direction = 0;
    commands.RemoveNotTranslatedWord("cat");
    // The word is gone from the set in memory even though the file could not be written, and the
    // user is told once.
    EXPECT_FALSE(commands.IsNotTranslatedWord("cat"));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.errors[0].startsWith(QString::fromUtf8("Nie można zapisać"))) << host.errors[0].toStdString();
}

TEST_F(NotTranslatedTest, NoDocumentFrameDoesNothing)
{
    host.direction = -1;
    commands.AddNotTranslatedWord("house");
    // Without a frame there is no language to choose a set by, so the command ends before any
    // question.
    EXPECT_TRUE(host.questions.empty());
    EXPECT_FALSE(commands.IsNotTranslatedWord("house"));
}

TEST_F(NotTranslatedTest, SavingListsWritesPathsAndDefaults)
{
    CString a = MakeSet("a.kws", kEnglishLanguageId, {});
    CString b = MakeSet("b.kws", kEnglishLanguageId, {});
    CStringArray paths, defaults;
    paths.Add(a);
    paths.Add(b);
    // Only the second set is a default, so the two stored values differ and cannot be mistaken for
    // each other.
    defaults.Add(b);
    Load(paths, defaults);
    CAppSettings settings(&data);
    // A separate object is needed because the fixture's own one was made without settings.
    CNotTranslatedCommands saving(&host, &data, &settings);
    saving.SaveNotTranslatedLists();
    EXPECT_EQ(StoredString("NotTranslatedLists"), CAppSettings::JoinLines(paths));
    EXPECT_EQ(StoredString("DefaultNotTranslated"), CAppSettings::JoinLines(defaults));
}
