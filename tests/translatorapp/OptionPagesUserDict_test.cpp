// Tests of the user-dictionary and word-set option pages: the lists and their
// default marks, details, add/new/remove/edit, Defaults and Apply.
#include "UserDictPage.h"
#include "WordSetPage.h"

#include "AppSettings.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngineSwitches.h"
#include "SettingsTestRegistry.h"
#include "UserDataManager.h"
#include "UserDictPageDialogs.h"
#include "UserDictPageSlots.h"
#include "fixtures/xplook/QtTestApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <deque>
#include <functional>
#include <filesystem>
#include <fstream>

namespace {

// Scripted answers instead of a user; records what the pages asked.
class FakeDialogs : public CUserDataPageDialogs {
public:
    // The question is recorded whatever the answer, so a refused question counts too. The last
    // argument is ignored.
    bool AskYesNo(QWidget*, const CString& text, bool) override
    {
        questions.push_back(text);
        return answerYes;
    }
    void ShowWarning(QWidget*, const CString& text) override { warnings.push_back(text); }
    // Answers come from the queue in call order, and an empty queue acts as a cancelled dialog.
    // The request is recorded before that check, so a cancelled prompt can still be examined.
    bool PromptForPath(QWidget*, const CUserDataFileDialogSpec& request, CString& path) override
    {
        specs.push_back(request);
        if (paths.empty())
            return false;
        path = paths.front();
        paths.pop_front();
        return true;
    }
    // 0 stands for English to Polish, 1 for Polish to English and -1 for a cancelled choice.
    int ChooseDictionaryDirection(QWidget*) override { return direction; }
    // The callback changes the list in place, as a user would in the editor. With no callback set
    // the list returns unchanged.
    void RunUserDictionaryEditor(QWidget*, int index, CStringArray& list) override
    {
        editorIndexes.push_back(index);
        if (editDictionaries)
            editDictionaries(list);
    }
    int ChooseWordSetLanguage(QWidget*) override { return wordSetLanguageButton; }
    // The table is edited even when the result will be false. This lets a test check that the page
    // throws away the changes of a cancelled editor.
    bool RunWordSetEditor(QWidget*, CWordSetTable& table, const CString& current, bool allowApostrophes) override
    {
        editedSets.push_back(current);
        apostrophes.push_back(allowApostrophes);
        if (editWordSets)
            editWordSets(table);
        return wordSetEditorOk;
    }

    bool answerYes = true;
    std::deque<CString> paths;
    int direction = 0;
    int wordSetLanguageButton = 0;
    bool wordSetEditorOk = true;
    std::function<void(CStringArray&)> editDictionaries;
    std::function<void(CWordSetTable&)> editWordSets;
    std::vector<CString> questions, warnings, editedSets;
    std::vector<CUserDataFileDialogSpec> specs;
    std::vector<int> editorIndexes;
    std::vector<bool> apostrophes;
};

class UserDataPagesTest : public SettingsTestRegistry {
protected:
    void SetUp() override
    {
        TestApp();
        SettingsTestRegistry::SetUp();
        // The switch is global to the process and Apply writes it, so it is saved here and put
        // back in TearDown(), or one test would change the starting state of the next.
        m_savedSwitch = g_UserDictionariesOn;
        // The trailing slash matters: file names are appended directly to this string.
        m_dir = m_root + "/files/";
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        g_UserDictionariesOn = m_savedSwitch;
        SettingsTestRegistry::TearDown();
    }

    CString Path(const char* name) const { return CString((m_dir + name).c_str()); }

    // A dictionary file of direction 0 (English to Polish) or 1 with the given entries.
    CString MakeDictionary(const char* name, int direction, const char* description,
                           std::initializer_list<const char*> sources = {})
    {
        CUserDictLanguages languages;
        SetDirection(direction, languages);
        CUserDictionary dictionary;
        dictionary.SetPath(Path(name));
        dictionary.SetDescription(description);
        for (const char* source : sources)
            dictionary.AddEntry(CUserDictEntry(source, "tlumaczenie"), false);
        // Saving returns 0 on success. The check sits here so that a fixture file that could not
        // be written is reported at its source and not as a puzzling page failure later.
        EXPECT_EQ(dictionary.Save(Path(name), languages), 0);
        return Path(name);
    }
    // 0 makes English the source and Polish the target. Any other value reverses the pair.
    static void SetDirection(int direction, CUserDictLanguages& languages)
    {
        languages.m_source = direction == 0 ? kEnglishLanguageId : kPolishLanguageId;
        languages.m_target = direction == 0 ? kPolishLanguageId : kEnglishLanguageId;
    }
    CString MakeFile(const char* name, const char* content)
    {
        // Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file
        // is flushed and closed at the end of this statement and is complete when the path is
        // returned.
        std::ofstream(m_dir + name, std::ios::binary) << content;
        return Path(name);
    }
    CString MakeWordSet(const char* name, int language, std::initializer_list<const char*> words)
    {
        CWordSet set;
        // The fixed description "opis" is what the details test expects to find on the page.
        set.Reset(language, "opis");
        for (const char* word : words)
            set.Insert(word);
        EXPECT_TRUE(set.Save(Path(name)));
        return Path(name);
    }
    // Fills the manager as if the settings had been loaded. The pair is given English first, so
    // fstSnd names the English-to-Polish default and sndFst the Polish-to-English one. An empty
    // string means no default.
    void LoadManager(std::initializer_list<CString> paths, const CString& fstSnd, const CString& sndFst)
    {
        CStringArray list;
        for (const CString& path : paths)
            list.Add(path);
        CUserDictLanguages languages;
        SetDirection(0, languages);
        // The two texts become the descriptions of dictionaries that could not be read: the first
        // for a bad format, the second for a missing file.
        m_userData.GetDictionaries().LoadDictionaries(list, languages, CP1250("--- blad formatu słownika ---"),
                                                       CP1250("--- brak pliku słownika ---"));
        CString a = fstSnd, b = sndFst;
        // Defaults are given as paths, so the dictionaries they refer to are loaded first.
        m_userData.GetDictionaries().SetDefaults(a, b);
    }
    static QString ItemText(QListWidget* list, int row) { return list->item(row)->text(); }
    static QString Detail(COptionsPage& page, int id)
    {
        auto* edit = qobject_cast<QLineEdit*>(page.GetDlgItem(id));
        // The marker keeps a missing control apart from an empty field. Otherwise a wrong id would
        // pass the tests that expect an empty text.
        return edit != nullptr ? edit->text() : QString("<none>");
    }
    static bool Enabled(COptionsPage& page, int id) { return page.GetDlgItem(id)->isEnabled(); }

    int m_savedSwitch = 0;
    std::string m_dir;
    FakeDialogs m_dialogs;
    CUserDataManager m_userData;
    CAppSettings m_settings{&m_userData};
};

using Page = CUserDictionariesPage;

TEST_F(UserDataPagesTest, DictionaryPageShowsTheManagersListAndDefaults)
{
    const CString a = MakeDictionary("a.dvu", 0, "Pierwszy", {"cat", "dog"});
    const CString b = MakeDictionary("b.dvu", 1, "Drugi", {"kot"});
    LoadManager({a, b}, a, b);
    // Set before the page is opened, because OnInitDialog() takes the check box state from this
    // global.
    g_UserDictionariesOn = 1;
    Page page(nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    EXPECT_EQ(page.m_enabled, 1);
    ASSERT_EQ(page.GetList()->count(), 2);
    EXPECT_EQ(ItemText(page.GetList(), 0), QString::fromUtf8(a.GetString()) + QString::fromUtf8(" (Domyślny)"));
    // List entries carry the default mark in their text, so the path has to be taken out with
    // EntryTextPath() before it is compared.
    EXPECT_EQ(EntryTextPath(ItemText(page.GetList(), 1)), QString::fromUtf8(b.GetString()));
    EXPECT_EQ(page.GetSelectedIndex(), 0);
    EXPECT_EQ(Detail(page, Page::kIdDescription), "Pierwszy");
    EXPECT_EQ(Detail(page, Page::kIdDirection), "angielsko - polski");
    EXPECT_EQ(Detail(page, Page::kIdHeadwords), "2");
    // The first entry is selected on opening and is already the default for its direction, so
    // there is nothing to set.
    EXPECT_FALSE(Enabled(page, Page::kIdSetDefault));
    // The extent depends on the font's text width, so a lower bound is checked and not an exact
    // value.
    EXPECT_GT(page.GetHorizontalExtent(), 10);
}

TEST_F(UserDataPagesTest, DictionaryDetailsOfEachKindOfFile)
{
    struct Row {
        const char* name;
        CString path;
        const char* direction;
        bool canBeDefault;
        const char* description;
    };
    const Row rows[] = {
        {"english to polish", MakeDictionary("e.dvu", 0, "ep"), "angielsko - polski", true, "ep"},
        {"polish to english", MakeDictionary("p.dvu", 1, "pe"), "polsko - angielski", true, "pe"},
        {"bad format", MakeFile("bad.dvu", "not a dictionary\r\n"), "", false, "--- blad formatu słownika ---"},
        {"missing file", Path("none.dvu"), "", false, "--- brak pliku słownika ---"},
    };
    for (const Row& row : rows) {
        // Each file is shown twice, once from a dictionary the manager holds and once from a file
        // just added on the page. Both ways must give the same details.
        for (bool loaded : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (loaded ? ", loaded by the manager" : ", read from its file"));
            // The manager outlives the page of the previous pass, so it is emptied to keep that
            // pass out of this one.
            m_userData.GetDictionaries().DeleteAll();
            if (loaded)
                LoadManager({row.path}, "", "");
            Page page(nullptr, &m_settings, &m_dialogs);
            page.OnInitDialog();
            if (!loaded) {
                m_dialogs.paths = {row.path};
                page.OnAdd(); // a readable one becomes its direction's default
            }
            EXPECT_EQ(Detail(page, Page::kIdDirection), QString::fromUtf8(row.direction));
            // A readable dictionary loaded without defaults can still be made one. One added on
            // the page has become the default already, so its button is disabled. Unreadable files
            // cannot be set in either pass.
            EXPECT_EQ(Enabled(page, Page::kIdSetDefault), row.canBeDefault && loaded);
            // Both defaults stay empty unless a readable file was added on the page. For the
            // English-to-Polish row that was added, one default is set, so both sides are false.
            EXPECT_EQ(page.m_fstSndDefault.IsEmpty() && page.m_sndFstDefault.IsEmpty(), !row.canBeDefault || loaded);
            EXPECT_EQ(Detail(page, Page::kIdDescription), QString::fromUtf8(row.description));
            // Edit stays available for a badly formatted or missing file, unlike Set as default.
            EXPECT_TRUE(Enabled(page, Page::kIdEdit));
        }
    }
}

TEST_F(UserDataPagesTest, EmptyDictionaryListDisablesTheEntryButtons)
{
    Page page(nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    // -1 means no selection. The three buttons act on a selected entry, so they must be disabled
    // then, while the details are blank.
    EXPECT_EQ(page.GetSelectedIndex(), -1);
    for (int id : {Page::kIdEdit, Page::kIdRemove, Page::kIdSetDefault})
        EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_EQ(Detail(page, Page::kIdHeadwords), "");
}

TEST_F(UserDataPagesTest, AddingDictionaries)
{
    const CString a = MakeDictionary("a.dvu", 0, "a");
    const CString b = MakeDictionary("b.dvu", 0, "b");
    const CString p = MakeDictionary("p.dvu", 1, "p");
    const CString bad = MakeFile("bad.dvu", "junk\r\n");
    Page page(nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();

    // Each OnAdd() below takes one path from the front. The second a is there to test a duplicate,
    // and p is the first dictionary of the other direction.
    m_dialogs.paths = {a, b, a, p, bad};
    page.OnAdd(); // the first English-to-Polish dictionary becomes that default
    EXPECT_EQ(page.m_fstSndDefault, a);
    page.OnAdd(); // a second one does not
    EXPECT_EQ(page.m_fstSndDefault, a);
    EXPECT_EQ(page.GetSelectedIndex(), 1);
    page.OnAdd(); // already listed: only selected
    // The duplicate adds no entry: the list stays at two and the selection moves from b at 1 back
    // to a at 0.
    EXPECT_EQ(page.m_paths.size(), 2u);
    EXPECT_EQ(page.GetSelectedIndex(), 0);
    page.OnAdd();
    EXPECT_EQ(page.m_sndFstDefault, p);
    page.OnAdd(); // unreadable: listed, never a default
    EXPECT_EQ(page.m_paths.size(), 4u);
    EXPECT_EQ(page.m_fstSndDefault, a);
    EXPECT_EQ(page.m_sndFstDefault, p);
    ASSERT_FALSE(m_dialogs.specs.empty());
    EXPECT_TRUE(m_dialogs.specs[0].open);
    EXPECT_TRUE(m_dialogs.specs[0].fileMustExist);
    EXPECT_STREQ(m_dialogs.specs[0].defaultExtension, "dvu");
    // The user dictionaries of the manager change only at Apply.
    EXPECT_EQ(m_userData.GetDictionaries().GetDictionaryCount(), 0);
}

TEST_F(UserDataPagesTest, RemovingADefaultPassesItOnWithinItsDirection)
{
    const CString a = MakeDictionary("a.dvu", 0, "a");
    const CString p = MakeDictionary("p.dvu", 1, "p");
    const CString b = MakeDictionary("b.dvu", 0, "b");
    // p stands between the two English-to-Polish dictionaries. A default passed simply to the next
    // entry would land on p, so the order tests that the direction is respected.
    LoadManager({a, p, b}, a, p);
    Page page(nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();

    // A refusal leaves the list as it was, but the question was asked. This is why four questions
    // are counted below for three removals.
    m_dialogs.answerYes = false;
    page.OnRemove();
    EXPECT_EQ(page.m_paths.size(), 3u);
    m_dialogs.answerYes = true;
    page.OnRemove(); // a: the default passes to b
    EXPECT_EQ(page.m_fstSndDefault, b);
    EXPECT_EQ(page.m_sndFstDefault, p);
    // The selection keeps its index, which now points at p, so the next OnRemove() needs no new
    // selection.
    EXPECT_EQ(page.GetSelectedIndex(), 0);
    page.OnRemove(); // p: no other Polish-to-English dictionary
    EXPECT_EQ(page.m_sndFstDefault, "");
    EXPECT_EQ(page.GetSelectedIndex(), 0); // b, now the last
    page.OnRemove();
    EXPECT_TRUE(page.m_paths.empty());
    EXPECT_EQ(page.m_fstSndDefault, "");
    EXPECT_FALSE(Enabled(page, Page::kIdRemove));
    EXPECT_EQ(m_dialogs.questions.size(), 4u);
    EXPECT_STREQ(m_dialogs.questions[0], CP1250("Czy usunąć wybrany słownik?"));
}

TEST_F(UserDataPagesTest, NewDictionaryIsWrittenAtOnceAndOpenedInTheEditor)
{
    const CString path = Path("new.dvu");
    m_dialogs.direction = 1;
    m_dialogs.paths = {path};
    Page page(nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    page.OnNew();
    ASSERT_TRUE(std::filesystem::exists(path.GetString()));
    CUserDictionary written;
    // The file is read back from disk to show it was written without Apply. The languages passed
    // in are English then Polish, yet the source read is Polish, so the direction comes from the
    // file.
    EXPECT_EQ(written.Load(path, kEnglishLanguageId, kPolishLanguageId, 0, "bad", "missing"), 0);
    EXPECT_STREQ(written.GetDescription(), CP1250("Nowy słownik..."));
    EXPECT_EQ(written.GetSourceLanguage(), kPolishLanguageId);
    // The editor received the position of the new entry, 0, as the list was empty before.
    EXPECT_EQ(m_dialogs.editorIndexes, std::vector<int>{0});
    // A new dictionary follows the rule for added ones: the first of its direction becomes that
    // default.
    EXPECT_EQ(page.m_sndFstDefault, path);
    EXPECT_EQ(page.m_fstSndDefault, "");
    EXPECT_FALSE(m_dialogs.specs.at(0).open);
    EXPECT_TRUE(m_dialogs.specs.at(0).overwritePrompt);
    EXPECT_STREQ(m_dialogs.specs.at(0).title, CP1250("Podaj nazwę pliku nowego słownika użytkownika"));

    m_dialogs.direction = -1; // cancelled direction: nothing happens
    page.OnNew();
    EXPECT_EQ(page.m_paths.size(), 1u);
}

TEST_F(UserDataPagesTest, EditTakesTheEditorsListBackAndReloadsTheManagersDictionary)
{
    const CString a = MakeDictionary("a.dvu", 0, "before", {"x"});
    const CString b = MakeDictionary("b.dvu", 0, "other");
    LoadManager({a}, a, "");
    Page page(nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    // The scripted editor does two things a user could do: it lengthens the list and rewrites the
    // selected file. The page must pick up both, the list from the argument and the contents from
    // the disk.
    m_dialogs.editDictionaries = [&](CStringArray& list) {
        list.Add(b);
        MakeDictionary("a.dvu", 0, "after", {"x", "y", "z"});
    };
    page.OnEdit();
    EXPECT_EQ(page.m_paths.size(), 2u);
    EXPECT_EQ(page.GetSelectedIndex(), 0);
    // The manager already holds a in memory, so without a reload this would still say "before" and
    // the headword count would stay at 1.
    EXPECT_STREQ(m_userData.GetDictionaries().GetDictionary(0)->GetDescription(), "after");
    EXPECT_EQ(Detail(page, Page::kIdHeadwords), "3");
}

TEST_F(UserDataPagesTest, SetAsDefaultMarksTheSelectedDictionary)
{
    const CString a = MakeDictionary("a.dvu", 0, "a");
    const CString b = MakeDictionary("b.dvu", 0, "b");
    LoadManager({a, b}, a, "");
    Page page(nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    page.SelectIndex(1);
    EXPECT_TRUE(Enabled(page, Page::kIdSetDefault));
    page.OnSetDefault();
    EXPECT_EQ(page.m_fstSndDefault, b);
    // The button has to be refreshed after use, because the selected entry is now the default
    // itself.
    EXPECT_FALSE(Enabled(page, Page::kIdSetDefault));
    // There is one default per direction, so a loses its mark when b gets it. Both texts must be
    // rebuilt, not just the selected one.
    EXPECT_FALSE(ItemText(page.GetList(), 0).endsWith(DefaultEntrySuffix()));
    EXPECT_TRUE(ItemText(page.GetList(), 1).endsWith(DefaultEntrySuffix()));
    EXPECT_EQ(page.GetSelectedIndex(), 1);
}

TEST_F(UserDataPagesTest, InsertAndDeleteKeysRunAddAndRemove)
{
    const CString a = MakeDictionary("a.dvu", 0, "a");
    Page page(nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    m_dialogs.paths = {a};
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    // The event goes straight to the list, so the page has to catch keys there. Keyboard focus and
    // a visible window are not needed.
    QApplication::sendEvent(page.GetList(), &insert);
    EXPECT_EQ(page.m_paths.size(), 1u);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(page.GetList(), &del);
    EXPECT_TRUE(page.m_paths.empty());
    QApplication::sendEvent(page.GetList(), &del); // Remove disabled: not asked
    EXPECT_EQ(m_dialogs.questions.size(), 1u);
}

TEST_F(UserDataPagesTest, DictionaryDefaultsAndApply)
{
    const CString a = MakeDictionary("a.dvu", 0, "a");
    const CString p = MakeDictionary("p.dvu", 1, "p");
    // Starts switched on, so the 0 after Defaults is a visible change.
    g_UserDictionariesOn = 1;
    Page page(nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    page.OnDefaults();
    EXPECT_EQ(page.m_enabled, 0);
    m_dialogs.paths = {a, p};
    // Each path is the first of its direction, so the two calls also set both defaults that Apply
    // stores below.
    page.OnAdd();
    page.OnAdd();
    // Set directly on the member: SaveToSettings() is called without UpdateData(), so the member
    // and not the check box supplies the value.
    page.m_enabled = 1;
    page.SaveToSettings();
    EXPECT_EQ(g_UserDictionariesOn, 1);
    EXPECT_EQ(m_settings.m_userDictionariesOn, 1);
    ASSERT_EQ(m_settings.m_userDictionaries.GetSize(), 2);
    EXPECT_EQ(m_settings.m_userDictionaries[1], p);
    EXPECT_EQ(m_settings.m_fstSndUserDefault, a);
    EXPECT_EQ(m_settings.m_sndFstUserDefault, p);
    // Apply also reloads the manager, which was empty until now because adding on the page does
    // not touch it.
    EXPECT_EQ(m_userData.GetDictionaries().GetDictionaryCount(), 2);
    // Compares pointers: the default is the manager's own second dictionary, p, and not a separate
    // copy with the same path.
    EXPECT_EQ(m_userData.GetDictionaries().GetSndFstDefault(), m_userData.GetDictionaries().GetDictionary(1));
}

// ---- word-set pages ----

class WordSetPagesTest : public UserDataPagesTest {
protected:
    // Two English sets allow a default to pass from one to the other, and the Polish one must not
    // receive it. m_eng is in both collections, which is what the tests of keeping the two in step
    // depend on.
    void SetUp() override
    {
        UserDataPagesTest::SetUp();
        m_eng = MakeWordSet("eng.kws", kEnglishLanguageId, {"Alpha", "Beta"});
        m_eng2 = MakeWordSet("eng2.kws", kEnglishLanguageId, {"Gamma"});
        m_pol = MakeWordSet("pol.kws", kPolishLanguageId, {"Kraków"});
        // The lists are emptied first so that the counts in the tests depend on the entries added
        // here and nothing else.
        m_settings.m_notTranslatedLists.RemoveAll();
        for (const CString& path : {m_eng, m_eng2, m_pol})
            m_settings.m_notTranslatedLists.Add(path);
        m_settings.m_defaultNotTranslated.RemoveAll();
        m_settings.m_defaultNotTranslated.Add(m_eng);
        m_settings.m_ignoredLists.RemoveAll();
        m_settings.m_ignoredLists.Add(m_eng);
        m_settings.m_defaultIgnored.RemoveAll();
        Reload();
    }
    // Brings both collections to the state the settings describe. Sets are loaded before the
    // defaults, which refer to them by path.
    void Reload()
    {
        NotTranslated().LoadSets(m_settings.m_notTranslatedLists);
        NotTranslated().SetDefaults(m_settings.m_defaultNotTranslated);
        Ignored().LoadSets(m_settings.m_ignoredLists);
        Ignored().SetDefaults(m_settings.m_defaultIgnored);
    }
    // Returns the manager's own collection. The word-set pages work on it directly, so their
    // changes can be seen here before Apply, unlike those of the dictionary page.
    CWordSetCollection& NotTranslated() { return m_userData.GetNotTranslatedSets(); }
    CWordSetCollection& Ignored() { return m_userData.GetIgnoredSets(); }

    CString m_eng, m_eng2, m_pol;
};

using SetsPage = CWordSetsPage;

TEST_F(WordSetPagesTest, ListMarksDefaultsAndShowsDetails)
{
    SetsPage page(NotTranslated(), "Nietłumaczonych", nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    EXPECT_FALSE(page.IsIgnoredCollection());
    ASSERT_EQ(page.GetList()->count(), 3);
    EXPECT_TRUE(ItemText(page.GetList(), 0).endsWith(DefaultEntrySuffix()));
    EXPECT_FALSE(ItemText(page.GetList(), 1).endsWith(DefaultEntrySuffix()));
    struct Row {
        const char* name;
        CString path;
        const char* language;
        const char* count;
        bool canBeDefault;
    };
    // The language texts are compared with their surrounding blanks. The first set cannot be made
    // default because it is one already. The Polish one can, as no default is set for its
    // language.
    const Row rows[] = {
        {"english default", m_eng, " ANGIELSKI    ", "2", false},
        {"english other", m_eng2, " ANGIELSKI    ", "1", true},
        {"polish", m_pol, " POLSKI    ", "1", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        page.SelectPath(row.path);
        EXPECT_EQ(Detail(page, SetsPage::kIdLanguage), row.language);
        EXPECT_EQ(Detail(page, SetsPage::kIdWordCount), row.count);
        EXPECT_EQ(Detail(page, SetsPage::kIdDescription), "opis");
        EXPECT_EQ(Enabled(page, SetsPage::kIdSetDefault), row.canBeDefault);
    }
    // Clearing the selection must blank the details and disable the buttons, or they would still
    // refer to the Polish set shown last.
    page.SelectIndex(-1);
    EXPECT_FALSE(Enabled(page, SetsPage::kIdEdit));
    EXPECT_FALSE(Enabled(page, SetsPage::kIdSetDefault));
    EXPECT_EQ(Detail(page, SetsPage::kIdLanguage), "");
}

TEST_F(WordSetPagesTest, NewSetIsListedAtOnceButWrittenOnlyAtApply)
{
    const CString path = Path("new.kws");
    m_dialogs.wordSetLanguageButton = 1; // Polish
    m_dialogs.paths = {path};
    SetsPage page(Ignored(), "Ignorowanych", nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    page.OnNew();
    EXPECT_EQ(page.GetSelectedPath(), path);
    // The set is in the collection although no file exists yet. ASSERT is used because the next
    // lines dereference the result.
    ASSERT_NE(Ignored().FindSet(path), nullptr);
    EXPECT_EQ(Ignored().FindSet(path)->GetLanguage(), kPolishLanguageId);
    EXPECT_STREQ(Ignored().FindSet(path)->GetDescription(), CP1250("Nowy zestaw haseł..."));
    EXPECT_EQ(m_dialogs.editedSets, std::vector<CString>{path}); // the editor opened on it
    // The editor is told to allow apostrophes for the ignored collection. For the other collection
    // it gets false, as the edit test shows.
    EXPECT_EQ(m_dialogs.apostrophes, std::vector<bool>{true});
    EXPECT_FALSE(std::filesystem::exists(path.GetString()));
    page.SaveToSettings();
    EXPECT_TRUE(std::filesystem::exists(path.GetString()));
    // One entry came from the fixture and one is the new set.
    EXPECT_EQ(m_settings.m_ignoredLists.GetSize(), 2);
}

TEST_F(WordSetPagesTest, AddingSets)
{
    const CString extra = MakeWordSet("extra.kws", kPolishLanguageId, {"x"});
    const CString bad = MakeFile("bad.kws", "no header\r\n");
    SetsPage page(NotTranslated(), "Nietłumaczonych", nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    m_dialogs.paths = {bad, extra};
    page.OnAdd();
    // An unreadable set is refused with a warning and the count stays at 3. The dictionary page
    // differs: it lists such a file.
    EXPECT_EQ(NotTranslated().GetSets().size(), 3u);
    ASSERT_EQ(m_dialogs.warnings.size(), 1u);
    EXPECT_STREQ(m_dialogs.warnings[0], CP1250("Otwarcie pliku zestawu haseł nie powiodło się."));
    page.OnAdd();
    EXPECT_EQ(NotTranslated().GetSets().size(), 4u);
    EXPECT_EQ(page.GetSelectedPath(), extra);
}

TEST_F(WordSetPagesTest, RemovingWritesTheSetAndPassesItsDefaultOn)
{
    SetsPage page(NotTranslated(), "Nietłumaczonych", nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    // Changes just the copy in memory of one collection. Removing the set must write it to its
    // file first, or the word would be lost.
    NotTranslated().FindSet(m_eng)->Insert("Delta");
    page.SelectPath(m_eng);
    page.OnRemove();
    EXPECT_EQ(NotTranslated().FindSet(m_eng), nullptr);
    // The default passes to the other English set. The Polish set is no candidate, since defaults
    // are kept per language.
    EXPECT_EQ(NotTranslated().GetDefaultPath(kEnglishLanguageId), m_eng2);
    CWordSet written;
    ASSERT_TRUE(written.Load(m_eng));
    EXPECT_TRUE(written.Contains("Delta"));
    // The ignored collection's copy of the same file took the change.
    EXPECT_TRUE(Ignored().FindSet(m_eng)->Contains("Delta"));
    EXPECT_STREQ(m_dialogs.questions.at(0), CP1250("Czy usunąć wybrany zestaw haseł?"));
}

TEST_F(WordSetPagesTest, EditReplacesTheTableAndSyncsTheOtherCollection)
{
    SetsPage page(NotTranslated(), "Nietłumaczonych", nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    page.SelectPath(m_eng);
    // Edits the table handed to the editor, looking the set up by path as in a collection.
    m_dialogs.editWordSets = [&](CWordSetTable& table) { table.FindSet(m_eng)->Insert("Omega"); };
    m_dialogs.wordSetEditorOk = false;
    page.OnEdit();
    // The editor changed its table but returned false, so the collection must not show the word.
    // This holds only while the editor works on a separate table that the page takes over on
    // success.
    EXPECT_FALSE(NotTranslated().FindSet(m_eng)->Contains("Omega"));
    m_dialogs.wordSetEditorOk = true;
    page.OnEdit();
    EXPECT_TRUE(NotTranslated().FindSet(m_eng)->Contains("Omega"));
    // The same file is listed in both collections. If this copy kept its old words, the two would
    // disagree about one file.
    EXPECT_TRUE(Ignored().FindSet(m_eng)->Contains("Omega"));
    EXPECT_EQ(page.GetSelectedPath(), m_eng);
    EXPECT_EQ(m_dialogs.apostrophes.back(), false);
}

TEST_F(WordSetPagesTest, SetAsDefaultAndApply)
{
    SetsPage page(NotTranslated(), "Nietłumaczonych", nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    // Index 1 is m_eng2, the English set that is not the default.
    page.SelectIndex(1);
    page.OnSetDefault();
    EXPECT_EQ(NotTranslated().GetDefaultPath(kEnglishLanguageId), m_eng2);
    EXPECT_EQ(page.GetSelectedIndex(), 1);
    EXPECT_TRUE(ItemText(page.GetList(), 1).endsWith(DefaultEntrySuffix()));
    page.SaveToSettings();
    EXPECT_EQ(m_settings.m_notTranslatedLists.GetSize(), 3);
    // One path is stored, not two: m_eng2 replaced m_eng as the English default, and no Polish
    // default was set.
    ASSERT_EQ(m_settings.m_defaultNotTranslated.GetSize(), 1);
    EXPECT_EQ(m_settings.m_defaultNotTranslated[0], m_eng2);
}

TEST_F(WordSetPagesTest, DefaultsDiscardUnsavedChangesOfBothCollections)
{
    SetsPage page(Ignored(), "Ignorowanych", nullptr, &m_settings, &m_dialogs);
    page.OnInitDialog();
    // Changes both collections in memory, by words and by a removed set, while the files and the
    // settings stay as they were.
    NotTranslated().FindSet(m_eng)->Insert("Unsaved");
    NotTranslated().RemoveSet(m_pol);
    Ignored().FindSet(m_eng)->Insert("Unsaved");
    // Reloads both collections from the settings, although this page shows just the ignored one.
    // Changes not yet applied on the other page are dropped with it.
    page.OnDefaults();
    EXPECT_FALSE(NotTranslated().FindSet(m_eng)->Contains("Unsaved"));
    EXPECT_NE(NotTranslated().FindSet(m_pol), nullptr);
    EXPECT_EQ(NotTranslated().GetDefaultPath(kEnglishLanguageId), m_eng);
    EXPECT_FALSE(Ignored().FindSet(m_eng)->Contains("Unsaved"));
    // The page's list is refilled from the reloaded collection, which holds m_eng alone.
    EXPECT_EQ(page.GetList()->count(), 1);
}

TEST_F(WordSetPagesTest, OptionsDialogSlotsInitialiseAndApplyThePages)
{
    QWidget dialog;
    COptionsPageMakers makers;
    AddUserDataPageMakers(makers);
    ASSERT_TRUE(makers.userDictionaries && makers.notTranslatedSets && makers.ignoredSets);
    // A maker builds the page as a child of the dialog and returns it with its init and apply
    // functions, so the dialog can drive it without knowing its class.
    COptionsPageSlot ignored = makers.ignoredSets(&dialog, m_settings, QString::fromUtf8("Ignorowanych"));
    auto* page = qobject_cast<CWordSetsPage*>(ignored.window);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsIgnoredCollection());
    // Being a child, the page is destroyed by the dialog, so the test does not delete it.
    EXPECT_EQ(page->parentWidget(), &dialog);
    ignored.init();
    EXPECT_EQ(page->GetList()->count(), 1);
    // Changed on the collection after init. It reaches the settings through apply, which reads the
    // collection's current defaults, and that list was empty before.
    Ignored().SetDefaultSet(m_eng);
    ignored.apply();
    ASSERT_EQ(m_settings.m_defaultIgnored.GetSize(), 1);
    EXPECT_EQ(m_settings.m_defaultIgnored[0], m_eng);

    COptionsPageSlot notTranslated = makers.notTranslatedSets(&dialog, m_settings, QString());
    EXPECT_FALSE(qobject_cast<CWordSetsPage*>(notTranslated.window)->IsIgnoredCollection());
    COptionsPageSlot dictionaries = makers.userDictionaries(&dialog, m_settings, QString());
    ASSERT_NE(qobject_cast<CUserDictionariesPage*>(dictionaries.window), nullptr);
    // Must come before init(), which loads the switch into the page. apply() then carries the 1 on
    // to the settings.
    g_UserDictionariesOn = 1;
    dictionaries.init();
    dictionaries.apply();
    EXPECT_EQ(m_settings.m_userDictionariesOn, 1);
}

} // namespace
