// Tests of the conversion of older user dictionaries: scrambled record files,
// converted lines, part-of-speech names of the older text files, and the
// steps of the converter wizard.
#include "DictConverter.h"

#include "../lexicons/UserDictFakes.h"
#include "CodePage.h"
#include "ConvertEntry.h"
#include "ParseTree.h"
#include "Registry.h"
#include "ScrambledText.h"
#include "StrException.h"
#include "Tagger.h"
#include "UserDictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace userdict_test;

namespace {

class FakeTagger : public CAbstractTagger {
public:
    // Only words entered in readings are known; any other gives tsNoReading and leaves the node
    // without a form.
    int AnalyseWord(const char* word, CParseTree* node) override
    {
        auto it = readings.find(word);
        if (it == readings.end())
            return tsNoReading;
        auto* form = new CSyntForm;
        form->SetCategory(it->second.first);
        form->SetLexemeId(it->second.second);
        node->SetSyntForm(form);
        return tsOk;
    }
    int AnalyseUnknownWord(const char*, CParseTree*, bool) override { return tsNoReading; }
    void AnalyseLexeme(int, CParseTree*) override {}
    std::map<std::string, std::pair<int, int>> readings;  // word -> category, id
};

class FakeProgress : public CConvertProgress {
public:
    void SetStatus(const CString& text) override { statuses.push_back(text.str()); }
    void SetRange(int upper) override { range = upper; }
    void SetPosition(int position) override
    {
        // The parameter hides the member of the same name, hence this->.
        this->position = position;
        // A stopAt of 0 means no stop. Once set, the request stays on, as a pressed button would.
        if (stopAt > 0 && position >= stopAt)
            stop = true;
    }
    void EnableStop(bool) override {}
    bool IsStopRequested() const override { return stop; }
    std::vector<std::string> statuses;
    // A range still at -1 shows that SetRange was not called.
    int range = -1, position = 0, stopAt = 0;
    bool stop = false;
};

class ConverterTest : public UserDictFixture {
protected:
    // A scrambled record file of the records, each ended by the delimiter.
    std::string WriteRecords(const std::string& name, const std::vector<std::string>& records)
    {
        // The records are scrambled with the key the converter itself asks for, so its reader can
        // decode them.
        CScrambledTextFile scrambler;
        scrambler.SetKey(GetConvertRecordKey());
        std::string bytes;
        for (const std::string& record : records) {
            bytes += scrambler.Encode(record.c_str()).str();
            // The delimiter is appended as it is, outside the scrambled text, and the last record
            // gets one too.
            bytes += static_cast<char>(scrambler.GetDelimiter());
        }
        return WriteRaw(name, bytes);
    }
};

TEST_F(ConverterTest, RecordsGiveEntries)
{
    struct Row {
        const char* name;
        const char* record;
        int code;
        const char* source;
        const char* translation;
        int mark;
    };
    // Each record is a tag of five characters, a space, the source, " = " and the translation. A
    // percent sign at the end is removed and turns the mark from 1 to 0. An unknown tag is no
    // error: the record is accepted with code 0.
    const Row rows[] = {
        {"noun", "rzecz dom = house", 18, "dom", "house", 1},
        {"verb with percent", "czas: biec = run%", 12, "biec", "run", 0},
        {"phrase", "przys bardzo dobrze = very well", 35, "bardzo dobrze", "very well", 1},
        {"conjunction", "spoj: i = and", 54, "i", "and", 1},
        {"unknown tag", "xxxxx a = b", 0, "a", "b", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CConvertEntry entry;
        ASSERT_TRUE(CConvertEntryTable::ParseRecord(row.record, entry));
        EXPECT_EQ(entry.code, row.code);
        EXPECT_EQ(entry.source, CString(row.source));
        EXPECT_EQ(entry.translation, CString(row.translation));
        EXPECT_EQ(entry.mark, row.mark);
    }
    CConvertEntry entry;
    // An empty record is refused quietly, whereas a text without the equals sign throws.
    EXPECT_FALSE(CConvertEntryTable::ParseRecord("", entry));
    // A try block is used instead of EXPECT_THROW because the message is checked as well.
    try {
        CConvertEntryTable::ParseRecord("rzecz dom house", entry);
        ADD_FAILURE() << "no exception";
    } catch (CStrException* e) {
        EXPECT_EQ(e->GetMessage(), CString("UserDictError"));
        // The exception is thrown as a pointer, so whoever catches it has to delete it.
        delete e;
    }
}

TEST_F(ConverterTest, RecordFileIsReadSortedAndBounded)
{
    CConvertEntryTable table;
    table.ReadRecordFile(WriteRecords("a.dct", {"rzecz zamek = castle", "rzecz dom = house"}).c_str());
    ASSERT_EQ(table.GetCount(), 2);
    // "zamek" was written first, so finding "dom" here shows that the table is sorted after
    // reading.
    EXPECT_EQ(table.GetEntries()[0].source, CString("dom"));

    // This record is 310 characters long, and reading ends at it: "kot" before it is kept and
    // "pies" after it is not reached. The count of 1 also shows that each read replaces the
    // earlier entries.
    std::string longRecord = "rzecz " + std::string(300, 'a') + " = b";
    table.ReadRecordFile(WriteRecords("b.dct", {"rzecz kot = cat", longRecord, "rzecz pies = dog"}).c_str());
    EXPECT_EQ(table.GetCount(), 1);

    // A missing record file gives an empty table and no exception.
    table.ReadRecordFile(PathOf("missing.dct").c_str());
    EXPECT_EQ(table.GetCount(), 0);
}

TEST_F(ConverterTest, ConvertedLines)
{
    FakeTagger source, target;
    // The identifiers carry high bits that must not reach the line: only 17 and 42 are written.
    source.readings["dom"] = {18, 0x10200000 | 17};
    target.readings["house"] = {18, 0x20200000 | 42};
    struct Row {
        const char* name;
        const char* source;
        const char* translation;
        int code;
        bool carried;
        const char* line;
    };
    // Identifiers appear only where both sides are single known words; "duży dom" gets none
    // although "dom" is known. Code 18 is written as NOUN0 and code 12 as VERB, while 54 has no
    // place in the new format.
    const Row rows[] = {
        {"known noun", "dom", "house", 18, true, "dom[PART=NOUN0 ID=17] _ house[ID=42]"},
        {"phrases hold no ids", "duży dom", "big house", 18, true, "duży dom[PART=NOUN0] _ big house"},
        {"unknown words", "kot", "cat", 12, true, "kot[PART=VERB] _ cat"},
        {"conjunction not carried", "i", "and", 54, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The old text must be gone afterwards even when the entry is not carried, as the last row
        // expects an empty line.
        CString line = "old";
        // The source goes in as code page 1250 and the line is turned back to UTF-8 for comparing.
        EXPECT_EQ(FormatConvertedEntry(line, CP1250(row.source), row.translation, row.code, &source, &target),
                  row.carried);
        EXPECT_EQ(platform::ToUtf8(line.str()), row.line);
    }
}

TEST_F(ConverterTest, PartOfSpeechFromOlderTextFile)
{
    // Four header lines come before the entries. "carpet" stands before "car" on purpose, as the
    // search compares only the beginning of a line.
    std::string path = WriteLines("old.dvu", {"//DV3UserDictionary ver.2.0", "//EngPol", "//x", "",
                                              "carpet[PART=Noun] _ dywan", "car[PART=Verb] _ jechać",
                                              "bike[PART=Bicycle] _ rower", "plain _ zwykły"});
    struct Row {
        const char* name;
        const char* source;
        int expected;
    };
    const Row rows[] = {
        {"name in table", "carpet", 0},
        {"first line beginning with source decides", "car", 0},
        {"name not in table", "bike", -1},
        {"no attribute keeps value", "plain", 7},
        {"no line keeps value", "absent", 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The entry starts with 7, a value no line here can give, so a kept value differs from a
        // found one. "car" gets the Noun of "carpet" because that line comes first, and an
        // unlisted name gives -1.
        CUserDictEntry entry(row.source, "x", 7);
        ReadPartOfSpeechFromFile(entry, path.c_str(), GetOldPartOfSpeechNames(true));
        EXPECT_EQ(entry.m_partOfSpeech, row.expected);
    }
}

TEST_F(ConverterTest, LinesOfOlderTextFilesAreReadWhole)
{
    // A line of 1,500 bytes whose part after its first 1,023 bytes begins with
    // another entry's source, then that entry's own line.
    const std::string head = "dog[PART=Noun] _ ";
    // The head takes 17 characters and 1006 times x fill the line to 1023, so "cat[PART=Verb]"
    // starts just after that. A reader taking pieces of 1023 bytes would see it as a new line and
    // return the verb instead of the noun on the real "cat" line.
    const std::string longLine = head + std::string(1023 - head.size(), 'x') + "cat[PART=Verb] ; " +
                                 std::string(460, 'y');
    // Here the attribute stands at the front, and the long tail must not keep the entry from being
    // found.
    const std::string longEntry = "long[PART=Adj] _ " + std::string(1500, 'z');
    std::string path = WriteLines("old.dvu", {"//DV3UserDictionary ver.2.0", "//EngPol", "//x", "", longLine,
                                              "cat[PART=Noun] _ kot", longEntry});
    struct Row {
        const char* name;
        const char* source;
        int expected;
    };
    const Row rows[] = {
        {"a piece of a long line is no line of its own", "cat", 0},
        {"an entry on a long line", "long", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CUserDictEntry entry(row.source, "x", 7);
        ReadPartOfSpeechFromFile(entry, path.c_str(), GetOldPartOfSpeechNames(true));
        EXPECT_EQ(entry.m_partOfSpeech, row.expected);
    }
}

TEST_F(ConverterTest, RecordFileConversionAndStop)
{
    // One of the three records is a conjunction, which the new format does not carry, so two
    // entries are expected in the result.
    std::string source = WriteRecords("u.dct", {"rzecz dom = house", "spoj: i = and", "przym duzy = big%"});
    CDictConverterDlg dlg;
    dlg.m_sourcePath = source.c_str();
    dlg.m_targetPath = PathOf("out.dvu").c_str();
    dlg.m_sourceChoice = 2;  // Polish to English default
    FakeProgress progress;
    EXPECT_EQ(dlg.ConvertDctFile(progress), 1);
    // The range is the number of records read, including the one that is not carried.
    EXPECT_EQ(progress.range, 3);
    CUserDictionary result;
    // Load returns 0 on success. English is passed first, yet the dictionary ends up with Polish
    // as its source, as the file says.
    ASSERT_EQ(result.Load(dlg.m_targetPath, kEnglish, kPolish, 0, "bad", "missing"), 0);
    EXPECT_EQ(result.GetSourceLanguage(), kPolish);
    EXPECT_EQ(result.GetEntryCount(), 2);

    FakeProgress stopping;
    // The stop comes when position 1 is reported. What was converted by then is still saved, and
    // it replaces the two entries of the first run.
    stopping.stopAt = 1;
    dlg.ConvertDctFile(stopping);
    ASSERT_EQ(result.Load(dlg.m_targetPath, kEnglish, kPolish, 0, "bad", "missing"), 0);
    EXPECT_EQ(result.GetEntryCount(), 1);
}

TEST_F(ConverterTest, OlderTextFileKinds)
{
    std::string oldText = WriteLines("old.dvu", {"//DV3UserDictionary ver.2.0", "//EngPol", "//d", "",
                                                 "house[PART=Noun] _ dom"});
    std::string wra = WriteLines("old.wra", {"//WRA2UserDictionary ver.1.0", "//PolEng", "//d", "",
                                             "dom[PART=Rzecz] _ house"});
    CDictConverterDlg dlg;
    FakeProgress progress;
    dlg.m_sourcePath = oldText.c_str();
    dlg.m_targetPath = PathOf("a.dvu").c_str();
    dlg.ConvertOldTextFile(progress);
    CUserDictionary result;
    ASSERT_EQ(result.Load(dlg.m_targetPath, kEnglish, kPolish, 0, "bad", "missing"), 0);
    ASSERT_EQ(result.GetEntryCount(), 1);
    // The old name "Noun" has become the number 0 on its way through the new file.
    EXPECT_EQ(result.GetEntry(0)->m_partOfSpeech, 0);

    dlg.m_sourcePath = wra.c_str();
    dlg.m_targetPath = PathOf("b.dvu").c_str();
    dlg.ConvertWraFile(progress);
    ASSERT_EQ(result.Load(dlg.m_targetPath, kEnglish, kPolish, 0, "bad", "missing"), 0);
    // The direction comes from the header line //PolEng, not from the order of the languages
    // passed to Load.
    EXPECT_EQ(result.GetSourceLanguage(), kPolish);
    EXPECT_EQ(result.GetEntryCount(), 1);

    dlg.m_sourcePath = PathOf("missing.dvu").c_str();
    // A missing text file throws, unlike a missing record file, which just reads as empty.
    EXPECT_THROW(dlg.ConvertOldTextFile(progress), CStrException*);
}

// Takes the place of the wizard's windows: the public fields hold the answers, and what the wizard
// asked or reported is recorded for the checks.
class ScriptedConverterHost : public CDictConverterHost {
public:
    bool RunSourceKind(QWidget*, CConvertSourceKindDlg& dlg) override
    {
        // A negative position plays the user cancelling the first step.
        dlg.m_selected = kindPosition;
        return kindPosition >= 0;
    }
    bool RunSourceFile(QWidget*, CConvertSourceFileDlg& dlg) override
    {
        fileItems = dlg.GetItems();
        // The selection is recorded and left alone, so accepting takes the item the wizard had
        // preselected.
        preselected = dlg.m_selected;
        return acceptFile;
    }
    bool PromptFile(QWidget*, const CString& folder, CString& path, const CString&, bool open,
                    CFileType* const*) override
    {
        (open ? openFolders : saveFolders).push_back(folder.str());
        // Opening asks for the source and saving for the target. An empty path in the script plays
        // a cancelled file dialog.
        if (open) {
            path = openPath.c_str();
            return !openPath.empty();
        }
        path = targetPath.c_str();
        return !targetPath.empty();
    }
    CConvertProgress* CreateProgress(QWidget*) override
    {
        auto* progress = new FakeProgress;
        progress->stopAt = stopAt;
        // The host keeps no pointer to the new object, so it belongs to the caller from here on.
        return progress;
    }
    void ShowMessage(QWidget*, const CString& text, bool warning) override
    {
        // Messages are stored as UTF-8 to compare with the literals in the tests. Each has its
        // warning flag at the same index.
        messages.push_back(platform::ToUtf8(text.str()));
        warnings.push_back(warning);
    }

    int kindPosition = 0;
    int stopAt = 0;
    bool acceptFile = true;
    std::vector<CString> fileItems;
    int preselected = -1;
    std::string openPath, targetPath;
    std::vector<std::string> openFolders, saveFolders, messages;
    std::vector<bool> warnings;
};

class WizardTest : public ConverterTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the registry folder is placed inside its directory.
        ConverterTest::SetUp();
        platform::Registry::SetRoot((dir / "registry").string().c_str());
    }
    void TearDown() override
    {
        // The registry root is given back before the base cleans up, in the reverse order of
        // SetUp.
        platform::Registry::SetRoot(nullptr);
        ConverterTest::TearDown();
    }
    void Install(int kind, const std::string& folder)
    {
        platform::RegKey key;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(key.Create(platform::Hive::LocalMachine, CDictConverterDlg::GetProductKey(kind)),
                  platform::RegSuccess);
        key.SetStringValue("DestinationPath", folder.c_str());
    }
    ScriptedConverterHost host;
};

TEST_F(WizardTest, DefaultDictionaryOfInstalledProduct)
{
    std::string folder = PathOf("dv2");
    // Both default dictionaries are put in the folders where the wizard looks below the install
    // path.
    std::filesystem::create_directories(folder + "/Data/AngPol");
    std::filesystem::create_directories(folder + "/Data/PolAng");
    WriteRecords("dv2/Data/AngPol/AngPolUser.dct", {"rzecz house = dom"});
    WriteRecords("dv2/Data/PolAng/PolAngUser.dct", {"rzecz dom = house"});
    Install(1, folder);
    host.targetPath = PathOf("out.dvu");
    CDictConverterDlg dlg(nullptr, &host);
    dlg.OnOK();
    // Two default dictionaries were found, and two entries for a file of the user's choice are
    // there in any case.
    ASSERT_EQ(host.fileItems.size(), 4u);
    // This guards the indexing below, as the host starts with -1 for no selection.
    ASSERT_GE(host.preselected, 0);
    EXPECT_EQ(platform::ToUtf8(host.fileItems[static_cast<size_t>(host.preselected)].str()),
              "domyślny słownik angielsko-polski");
    // A default dictionary has a known path, so the user is not asked to open a file.
    EXPECT_TRUE(host.openFolders.empty());
    EXPECT_EQ(dlg.m_sourceName, CString("AngPolUser.dct"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Konwersja zakończyła się pomyślnie.");
    CUserDictionary result;
    ASSERT_EQ(result.Load(host.targetPath.c_str(), kEnglish, kPolish, 0, "bad", "missing"), 0);
    EXPECT_EQ(result.GetSourceLanguage(), kEnglish);
    EXPECT_EQ(result.GetEntryCount(), 1);
}

TEST_F(WizardTest, TextKindsAskForFileInInstallFolder)
{
    struct Row {
        const char* name;
        int position;
    };
    for (const Row& row : {Row{"dv3", 1}, Row{"wirnalo 2", 3}}) {
        SCOPED_TRACE(row.name);
        // Product numbers start at 1 and list positions at 0, hence the added 1.
        Install(row.position + 1, PathOf("inst"));
        // A fresh host for each row keeps the recorded prompts of one product out of the checks
        // for the other.
        ScriptedConverterHost local;
        local.kindPosition = row.position;
        CDictConverterDlg dlg(nullptr, &local);
        dlg.OnOK();
        // The text formats skip the list of dictionaries and go straight to the file prompt, which
        // opens in the install folder.
        EXPECT_TRUE(local.fileItems.empty());
        ASSERT_EQ(local.openFolders.size(), 1u);
        EXPECT_EQ(local.openFolders[0], PathOf("inst"));
        EXPECT_TRUE(local.saveFolders.empty());  // the open dialog was cancelled
    }
}

TEST_F(WizardTest, CancelledStepsWriteNothingAndReadErrorsAreReported)
{
    // The empty target cancels the save prompt, the last question before anything would be
    // written.
    host.targetPath = "";
    host.openPath = PathOf("any.dct");
    CDictConverterDlg dlg(nullptr, &host);
    dlg.OnOK();  // not installed: only the two chosen-file entries
    EXPECT_EQ(host.fileItems.size(), 2u);
    for (const auto& file : std::filesystem::recursive_directory_iterator(dir))
        EXPECT_NE(file.path().extension(), ".dvu") << file.path();

    // The same dialog runs again, now with the older text format and a file that lacks the
    // expected header.
    host.kindPosition = 1;
    host.openPath = WriteRaw("broken.dvu", "not a dictionary\r\n");
    host.targetPath = PathOf("t.dvu");
    dlg.OnOK();
    // A single message after two runs also proves that the cancelled run reported nothing.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Podczas odczytu słownika użytkownika wystąpił błąd.");
}

TEST_F(WizardTest, StopRequestEndsWithWarning)
{
    host.kindPosition = 0;
    host.openPath = WriteRecords("u.dct", {"rzecz dom = house", "rzecz kot = cat", "rzecz pies = dog"});
    host.targetPath = PathOf("t.dvu");
    // The stop is requested at the first of three records.
    host.stopAt = 1;
    CDictConverterDlg dlg(nullptr, &host);
    dlg.OnOK();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Konwersję przerwano na życzenie użytkownika.");
    // An interrupted run is reported as a warning, but the entry converted before the stop stays
    // in the target.
    EXPECT_TRUE(host.warnings[0]);
    CUserDictionary result;
    ASSERT_EQ(result.Load(host.targetPath.c_str(), kEnglish, kPolish, 0, "bad", "missing"), 0);
    EXPECT_EQ(result.GetEntryCount(), 1);
}

TEST_F(WizardTest, OneFileAsSourceAndTargetIsRefused)
{
    const std::string source = WriteLines("mine.dvu", {"//DV3UserDictionary ver.2.0", "//EngPol", "//d", "",
                                                       "house[PART=Noun] _ dom"});
    // Comparing the two paths as text would catch only the first row; the link and the "./"
    // spelling need a check for the same file on disk.
    std::filesystem::create_symlink(source, PathOf("link.dvu"));
    const std::string before = ReadFile(source);
    struct Row {
        const char* name;
        std::string target;
    };
    const Row rows[] = {
        {"the same path", source},
        {"a link to it", PathOf("link.dvu")},
        {"the same file by another spelling", PathOf("./mine.dvu")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedConverterHost local;
        local.kindPosition = 1;  // the older text format
        local.openPath = source;
        local.targetPath = row.target;
        CDictConverterDlg dlg(nullptr, &local);
        dlg.OnOK();
        ASSERT_EQ(local.messages.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // message begins and leaves the rest of it open.
        EXPECT_EQ(local.messages[0].rfind("Plik przekonwertowanego słownika musi być innym plikiem", 0), 0u)
            << local.messages[0];
        EXPECT_TRUE(local.warnings[0]);
        EXPECT_EQ(ReadFile(source), before);
    }
}

TEST_F(WizardTest, FailuresLeaveTheTargetAsItWas)
{
    // A complete dictionary, compared byte for byte afterwards, so a rewrite with other contents
    // would be noticed.
    const std::string kept = "//DV3UserDictionary ver.2.0\r\n//EngPol\r\n//old\r\n\r\nold _ stary\r\n";
    struct Row {
        const char* name;
        int kindPosition;
        bool recordFile;           // else an older text file
        std::string target;        // "" = an existing dictionary with the text kept
        const char* message;
    };
    // The first row fails while reading, after one good record, and the other two fail while
    // writing because the folder does not exist.
    const Row rows[] = {
        {"record without a separator", 0, true, "", "Podczas odczytu słownika użytkownika wystąpił błąd."},
        {"record file, target folder missing", 0, true, PathOf("nowhere/t.dvu"), "Nie można zapisać pliku"},
        {"text file, target folder missing", 1, false, PathOf("nowhere/t.dvu"), "Nie można zapisać pliku"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedConverterHost local;
        local.kindPosition = row.kindPosition;
        // "rzecz kot" has no equals sign and makes the reader throw. The rows with a missing
        // folder get sound records, so that only the writing can fail.
        local.openPath = row.recordFile
                             ? WriteRecords("u.dct", {"rzecz dom = house", row.target.empty() ? "rzecz kot" : "rzecz kot = cat"})
                             : WriteLines("u.dvu", {"//DV3UserDictionary ver.2.0", "//EngPol", "//d", "", "a _ b"});
        // The existing target is written anew for its row, and the other rows name a file that
        // must not come into being.
        local.targetPath = row.target.empty() ? WriteRaw("target.dvu", kept) : row.target;
        CDictConverterDlg dlg(nullptr, &local);
        dlg.OnOK();
        ASSERT_EQ(local.messages.size(), 1u);
        EXPECT_EQ(local.messages[0].rfind(row.message, 0), 0u) << local.messages[0];
        if (row.target.empty())
            EXPECT_EQ(ReadFile(local.targetPath), kept);
        else
            EXPECT_FALSE(std::filesystem::exists(local.targetPath));
        // A failure must leave no temporary file beside the target either.
        EXPECT_FALSE(std::filesystem::exists(local.targetPath + ".tmp"));
    }
}

}  // namespace
