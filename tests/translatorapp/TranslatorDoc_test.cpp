// Tests of the document: names and formats, open, save, save-on-close, save
// all, and the last-document file.
#include "TranslatorDoc.h"

#include "AppSettings.h"
#include "FileTypes.h"
#include "SettingsTestRegistry.h"
#include "ShellUtils.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Reads the bytes untranslated, so a carriage return or a UTF-8 sequence is compared as it lies on
// disk. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// Replaces what the file held before. The temporary stream closes at the end of the statement, so
// the bytes are on disk before the document opens the file.
void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}

// A pane in memory. StreamIn keeps the data as they come, and StreamOut puts "RTF:" before them
// when RTF is asked for, so a test can tell from the saved bytes which format was used. The prefix
// is not taken off again on reading: a file saved as "RTF:source" comes back as the text
// "RTF:source".
class FakeDocPane : public ITranslatorDocPane {
public:
    FakeDocPane(bool source, bool& activeFlag) : source(source), activeIsSource(activeFlag) {}
    bool IsSourcePane() const override { return source; }
    bool IsPolish() const override { return polish; }
    bool GetModify() const override { return modified; }
    void SetModify(bool m) override { modified = m; }
    void GetSel(int& s, int& e) const override { s = selStart; e = selEnd; }
    void SetSel(int s, int e) override { selStart = s; selEnd = e; }
    // Writes its own side into the flag shared with the other pane, true for the source and false
    // for the translation, so the last pane activated is the active one.
    void Activate() override { activeIsSource = source; }
    void StreamIn(const std::string& d, int format) override { text = d; lastFormat = format; }
    std::string StreamOut(int format) const override { return (format == SF_RTF ? "RTF:" : "") + text; }
    void ClearSelection() override {}

    bool source;
    // A reference to the host's flag. A copied host would have panes still bound to the flag of
    // the host it was copied from, so hosts are built in place and not copied.
    bool& activeIsSource;
    bool polish = false, modified = false;
    int selStart = 0, selEnd = 0, lastFormat = 0;
    std::string text;
};

// A host that answers from fields the test sets beforehand (answer, promptPath, importOk,
// settings) and records what the document asked of it (messages, prompts, saveErrors, recent,
// asked). No window is opened, so a test can drive CTranslatorDoc straight through and then read
// the fields.
class FakeDocHost : public ITranslatorDocHost {
public:
    explicit FakeDocHost(std::string folder) : folder(std::move(folder)) {}
    ITranslatorDocPane* GetSourceView() override { return &source; }
    ITranslatorDocPane* GetTranslationView() override { return &translation; }
    ITranslatorDocPane* GetActiveSourceView() override { return activeIsSource ? &source : &translation; }
    void SetEnglishToPolish() override { direction = "EP"; }
    void SetPolishToEnglish() override { direction = "PE"; }
    void ClearTranslationResetFlag() override {}
    bool IsPhraseViewActive() override { return false; }
    CAppSettings* GetSettings() override { return settings; }
    // The folder is given with its final slash, the same form in which the tests hand it to
    // DeleteLastDocSettings.
    CString GetProgramFolder() override { return CString((folder + "/").c_str()); }
    void ShowMessage(const CString& text) override { messages.push_back(text.GetString()); }
    void ShowSaveError(const CString& path, const QString&) override { saveErrors.push_back(path.GetString()); }
    // The two flags can only be narrowed here: a text that comes in as 0 stays 0, and one that
    // comes in as 1 is dropped when its check box field is false. With checkSource true and
    // checkTranslation false, 1 and 1 become 1 and 0.
    int AskSaveChanges(int& s, int& t, const CString&, const CString&) override {
        ++asked;
        s = s && checkSource;
        t = t && checkTranslation;
        return answer;
    }
    // An empty promptPath plays the user cancelling: false is returned and fileName is left as it
    // was. The title is recorded before that, so cancelled prompts are counted too.
    bool PromptSaveFileName(const CString&, CString& fileName, const CString& title) override {
        prompts.push_back(title.GetString());
        if (promptPath.empty()) return false;
        fileName = promptPath.c_str();
        return true;
    }
    // Keeps just the second argument, in call order, so a test can see how many paths were set and
    // which of them were meant for the recent list.
    void SetPathName(const CString&, int addToRecent) override { recent.push_back(addToRecent); }
    bool HasActiveChildFrame() override { return true; }
    void SetSaveAllFlag(bool on) override { saveAllFlag = on; }
    std::vector<CTranslatorDoc*> GetFrameDocuments() override { return frames; }
    void ActivateFirstFrameView() override {}
    // The import is reported as handled whether or not it works, so importOk = false stands for a
    // Word file that was taken on but could not be read. The pane is then left untouched.
    bool ImportWordDocument(const CString&, ITranslatorDocPane& pane, bool& handled) override {
        handled = true;
        if (importOk) pane.StreamIn("imported", SF_RTF);
        return importOk;
    }

    std::string folder;
    bool activeIsSource = true;
    // Both panes share the flag above, which is also what GetActiveSourceView reads; activating a
    // pane therefore changes the host's answer at once.
    FakeDocPane source{true, activeIsSource};
    FakeDocPane translation{false, activeIsSource};
    // Stays null unless a test sets it; the tests here that call OnNewDocument do so first.
    CAppSettings* settings = nullptr;
    std::string direction;
    std::vector<std::string> messages, prompts, saveErrors;
    std::vector<int> recent;
    int answer = IDOK, asked = 0;
    bool checkSource = true, checkTranslation = true, saveAllFlag = false, importOk = true;
    std::string promptPath;
    std::vector<CTranslatorDoc*> frames;
};

// Gives each test a fresh folder of its own on top of the settings registry, so files left by one
// test cannot be found by the next.
class TranslatorDocTest : public SettingsTestRegistry {
protected:
    void SetUp() override {
        SettingsTestRegistry::SetUp();
        // mkdtemp writes the unique name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char folderName[] = "/tmp/translator_doc_XXXXXX";
        ASSERT_NE(mkdtemp(folderName), nullptr);
        folder = folderName;
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed clean-up cannot keep the
        // base class from its own TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        SettingsTestRegistry::TearDown();
    }
    std::string Path(const char* name) const { return folder + "/" + name; }
    std::string folder;
};

TEST(TranslatorDocNames, FormatsAndNames) {
    struct Row {
        const char* name;
        const char* path;
        UINT format;
    };
    // The rows cover the extension's letter case, a dot that belongs to a folder and not to the
    // file ("/a.b/readme" has no extension), and an extension shorter than the three letters of
    // the known ones.
    const Row rows[] = {
        {"word document", "/a/b/Letter.DOC", kStrFileTypeDoc},
        {"rtf", "x.rtf", kStrFileTypeRtf},
        {"text", "x.txt", kStrFileTypeTxt},
        {"no extension is text", "/a.b/readme", kStrFileTypeTxt},
        {"a short extension is not a word document", "x.d", kStrFileTypeTxt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CTranslatorDoc::GetFileFormat(row.path), row.format);
    }
    // The directory keeps its final slash, so directory and file name joined give the path back:
    // "/a/b/" and "c.txt".
    EXPECT_EQ(CTranslatorDoc::GetPathDirectory("/a/b/c.txt"), CString("/a/b/"));
    EXPECT_EQ(CTranslatorDoc::GetPathFileName("/a/b/c.txt"), CString("c.txt"));
    EXPECT_EQ(CTranslatorDoc::ChangeExtensionToRtf("List.doc"), CString("List.rtf"));
    EXPECT_EQ(CTranslatorDoc::StreamFormatOf(kStrFileTypeRtf), SF_RTF);
    EXPECT_EQ(CTranslatorDoc::StreamFormatOf(kStrFileTypeTxt), SF_TEXT);

    FakeDocHost host("/tmp");
    CTranslatorDoc doc(host);
    doc.m_suffix = "_dv";
    // The suffix goes before the last dot, so "a.b.txt" becomes "a.b_dv.txt" and not "a_dv.b.txt";
    // without a dot it goes at the end.
    const std::pair<const char*, const char*> names[] = {
        {"a.rtf", "a_dv.rtf"}, {"noext", "noext_dv"}, {"a.b.txt", "a.b_dv.txt"}};
    for (auto [source, translation] : names) {
        SCOPED_TRACE(source);
        doc.m_sourceName = source;
        doc.MakeTranslationName();
        EXPECT_EQ(doc.m_translationName, CString(translation));
    }
}

TEST_F(TranslatorDocTest, OpenTextAndWordDocuments) {
    FakeDocHost host(folder);
    // One document opens several files in turn, so each successful open also has to replace the
    // names and the text left by the one before.
    CTranslatorDoc doc(host);
    doc.m_suffix = "_dv";
    WriteFile(Path("notes.txt"), "hello");
    ASSERT_TRUE(doc.OnOpenDocument(Path("notes.txt").c_str()));
    EXPECT_EQ(host.source.text, "hello");
    // The pane is handed text already decoded to UTF-8, whatever the file's own encoding was.
    EXPECT_EQ(static_cast<UINT>(host.source.lastFormat), SF_TEXT_UTF8);
    EXPECT_EQ(doc.m_sourceName, CString("notes.txt"));
    EXPECT_EQ(doc.m_translationName, CString("notes_dv.txt"));
    EXPECT_EQ(doc.GetTitle(), CString("notes.txt"));

    // The content does not matter, since the host's import puts "imported" into the pane. What
    // counts is the name: source name and path turn to .rtf, so a later save goes beside the Word
    // file and not over it.
    WriteFile(Path("Letter.doc"), "binary");
    ASSERT_TRUE(doc.OnOpenDocument(Path("Letter.doc").c_str()));
    EXPECT_EQ(host.source.text, "imported");
    EXPECT_EQ(doc.m_sourceName, CString("Letter.rtf"));
    EXPECT_EQ(doc.m_sourcePath, CString(Path("Letter.rtf").c_str()));
    EXPECT_EQ(doc.m_translationName, CString("Letter_dv.rtf"));
    EXPECT_TRUE(host.messages.empty());

    // A failed import and a missing file each show one message, which makes two.
    host.importOk = false;
    EXPECT_FALSE(doc.OnOpenDocument(Path("Letter.doc").c_str()));
    EXPECT_FALSE(doc.OnOpenDocument(Path("missing.txt").c_str()));
    EXPECT_EQ(host.messages.size(), 2u);
    // While m_restoring is set a failed open still returns FALSE but shows nothing, so the count
    // stays at two.
    doc.m_restoring = 1;
    EXPECT_FALSE(doc.OnOpenDocument(Path("missing.txt").c_str()));
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST(TranslatorDocText, TextFilesAreUtf8UnlessInvalidThenCp1250) {
    struct Row {
        const char* name;
        std::string file;
        std::string pane; // UTF-8
    };
    // The cp1250 literal is split because "d" is a hexadecimal digit and would otherwise be read
    // as part of the escape before it. Its first byte cannot begin a UTF-8 sequence, which is what
    // sends the file to cp1250. Line ends are unified before the last one is dropped:
    // "a\r\nb\rc\r\n" gives "a\nb\nc".
    const Row rows[] = {
        {"utf-8 Polish", "Zażółć gęślą jaźń\n", "Zażółć gęślą jaźń"},
        {"utf-8 beyond cp1250", "€ and 日本\n", "€ and 日本"},
        {"cp1250 bytes", "\xA3\xF3" "d\x9F", "Łódź"},
        {"byte-order mark dropped", "\xEF\xBB\xBFok", "ok"},
        {"crlf and cr become lf", "a\r\nb\rc\r\n", "a\nb\nc"},
        {"only one final newline dropped", "a\n\n", "a\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CTranslatorDoc::DecodeTextFile(row.file), row.pane);
    }
}

TEST(TranslatorDocText, SavedTextIsUtf8WithLineFeedsAndAFinalOne) {
    struct Row {
        const char* name;
        std::string pane;
        std::string file;
    };
    // Encoding adds the final newline that decoding drops, so "line" is saved as "line\n" and
    // opens as "line" again. An empty pane gives an empty file, not a lone newline.
    const Row rows[] = {
        {"final newline added", "line", "line\n"},
        {"kept when there", "line\n", "line\n"},
        {"carriage returns go", "a\r\nb\rc", "a\nb\nc\n"},
        {"no cp1250 loss", "€ 日本 ż", "€ 日本 ż\n"},
        {"empty stays empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CTranslatorDoc::EncodeTextFile(row.pane), row.file);
    }
}

TEST_F(TranslatorDocTest, FailedSaveKeepsTheOldFileAndTheModifiedText) {
    // A write that cannot complete (as on a full disk): the file-size limit
    // makes the write fail; the old file must stay whole.
    FakeDocHost host(folder);
    CTranslatorDoc doc(host);
    WriteFile(Path("keep.txt"), "old text\n");
    // With the path known the save goes straight to the file and no name is asked for.
    doc.m_sourcePath = Path("keep.txt").c_str();
    doc.m_sourceName = "keep.txt";
    // 4096 bytes are far above the limit of 64 set below, so the write is cut short, while the
    // nine bytes of the old file lie well under it.
    host.source.text = std::string(4096, 'x');
    host.source.modified = true;
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // back afterwards.
    small.rlim_cur = 64;
    // By default this signal ends the process. Ignored, it lets the write return an error, which
    // is the case to be tested.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int saved = doc.SaveActivePane(FALSE);
    // Limit and handler are put back before the checks, so that the test program's own output and
    // the later tests are not held to 64 bytes.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(ReadFile(Path("keep.txt")), "old text\n");
    EXPECT_TRUE(host.source.modified);
    ASSERT_EQ(host.saveErrors.size(), 1u);
    // The error names the path the user knows.
    EXPECT_EQ(host.saveErrors[0], Path("keep.txt"));
    // Closing then asks again instead of losing the text.
    host.answer = IDCANCEL;
    // The text is still marked as modified, so closing asks, and cancelling keeps the document
    // open.
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(host.asked, 1);
}

TEST_F(TranslatorDocTest, SavingTheSourceNamesTheTranslation) {
    FakeDocHost host(folder);
    CTranslatorDoc doc(host);
    doc.m_suffix = "_dv";
    // A name but no path: the first save has to ask where to write.
    doc.m_sourceName = "Dokument1";
    host.source.text = "abc";
    host.source.modified = true;
    host.promptPath = Path("story.rtf");
    EXPECT_EQ(doc.SaveActivePane(FALSE), 1);
    // The .rtf extension chosen in the prompt decides the format, which shows as the prefix.
    EXPECT_EQ(ReadFile(Path("story.rtf")), "RTF:abc");
    EXPECT_FALSE(host.source.modified);
    EXPECT_EQ(doc.m_sourceName, CString("story.rtf"));
    EXPECT_EQ(doc.m_translationName, CString("story_dv.rtf"));
    // Known path: no dialog; save-as asks again; cancel returns 0.
    EXPECT_EQ(doc.SaveActivePane(FALSE), 1);
    EXPECT_EQ(host.prompts.size(), 1u);
    // An empty path makes the host cancel the next prompt.
    host.promptPath.clear();
    EXPECT_EQ(doc.SaveActivePane(TRUE), 0);
}

TEST_F(TranslatorDocTest, SaveModifiedAnswers) {
    struct Row {
        const char* name;
        bool sourceModified;
        int answer;
        BOOL result;
        int asked;
    };
    const Row rows[] = {
        {"nothing modified", false, IDOK, TRUE, 0},
        {"cancel", true, IDCANCEL, FALSE, 1},
        {"no", true, IDNO, TRUE, 1},
        {"yes saves", true, IDOK, TRUE, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new host and document for each row, so the count of questions and the modified marks
        // start afresh.
        FakeDocHost host(folder);
        CTranslatorDoc doc(host);
        doc.m_sourcePath = Path("s.txt").c_str();
        host.source.modified = row.sourceModified;
        host.source.text = "t";
        host.answer = row.answer;
        EXPECT_EQ(doc.SaveModified(), row.result);
        EXPECT_EQ(host.asked, row.asked);
        // Only the last row writes s.txt, so finding "t" with its final newline there proves that
        // the answer yes saved it.
        if (row.answer == IDOK && row.sourceModified) {
            EXPECT_EQ(ReadFile(Path("s.txt")), "t\n");
        }
    }
}

TEST_F(TranslatorDocTest, SaveAllSavesBothTextsOfEveryDocument) {
    // The hosts are built directly in the array, without copies, so each pair of panes refers to
    // the flag of its own host. The documents are declared later and so are destroyed before the
    // hosts they use.
    FakeDocHost hosts[3] = {FakeDocHost(folder), FakeDocHost(folder), FakeDocHost(folder)};
    std::vector<std::unique_ptr<CTranslatorDoc>> docs;
    for (int i = 0; i < 3; ++i) {
        docs.push_back(std::make_unique<CTranslatorDoc>(hosts[i]));
        docs[i]->m_sourcePath = Path(("s" + std::to_string(i) + ".txt").c_str()).c_str();
        docs[i]->m_translationPath = Path(("t" + std::to_string(i) + ".txt").c_str()).c_str();
    }
    // The command runs on the first document, so only its host needs the list of open documents.
    // docs keeps the ownership; the list holds plain pointers.
    for (auto& d : docs) hosts[0].frames.push_back(d.get());
    // None of the texts is marked modified and all are empty, yet both files of each document must
    // exist afterwards.
    docs[0]->OnFileSaveAll();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::filesystem::exists(Path(("s" + std::to_string(i) + ".txt").c_str())));
        EXPECT_TRUE(std::filesystem::exists(Path(("t" + std::to_string(i) + ".txt").c_str())));
    }
    EXPECT_FALSE(hosts[0].saveAllFlag);
}

TEST_F(TranslatorDocTest, LastDocumentRestoredOnStart) {
    CAppSettings settings;
    settings.m_lastDocumentOnStart = 1;
    WriteFile(Path("src.txt"), "source text");
    // Each pass writes the last-document file with one host and reads it with another. The inner
    // block destroys the first pair, so what the second shows can only come from disk.
    for (bool sourceActive : {true, false}) {
        SCOPED_TRACE(sourceActive ? "source pane active" : "translation pane active");
        {
            FakeDocHost host(folder);
            CTranslatorDoc doc(host);
            doc.m_sourcePath = Path("src.txt").c_str();
            doc.m_sourceName = "src.txt";
            // A Polish source pane is what has to come back as the direction "PE".
            host.source.polish = true;
            host.activeIsSource = sourceActive;
            (sourceActive ? host.source : host.translation).SetSel(2, 5);
            ASSERT_EQ(doc.WriteLastDocSettings(), 1);
        }
        FakeDocHost host(folder);
        host.settings = &settings;
        // Restoring is for the first new document of a run. The tests share one process, so that
        // state must be set back to imitate a new start.
        CTranslatorDoc::ResetFirstNewDocumentForTesting();
        CTranslatorDoc doc(host);
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(host.source.text, "source text");
        EXPECT_EQ(host.direction, "PE");
        EXPECT_EQ(host.activeIsSource, sourceActive);
        if (sourceActive) {
            EXPECT_EQ(host.source.selStart, 2);
        }
        // Later documents start empty.
        CTranslatorDoc second(host);
        // The second document uses the same host, so the pane is emptied first; otherwise the
        // restored text would still be there and the check would mean nothing.
        host.source.text.clear();
        second.OnNewDocument();
        EXPECT_TRUE(host.source.text.empty());
    }
}

TEST_F(TranslatorDocTest, BothTextsRestoredAfterSystemShutdown) {
    CAppSettings settings;
    settings.m_systemShutdownOnLastRun = 1;
    // Texts without a path are saved under their names, in the working folder.
    const auto workingFolder = std::filesystem::current_path();
    // Texts without a path are written relative to the working folder, so it is moved into the
    // test's own folder and put back at the end.
    std::filesystem::current_path(folder);
    {
        FakeDocHost host(folder);
        CTranslatorDoc doc(host);
        doc.m_suffix = "_dv";
        doc.m_sourceName = "text";
        doc.m_translationName = "text_dv";
        host.source.text = "source";
        host.translation.text = "translation";
        host.activeIsSource = false;
        host.translation.SetSel(1, 4);
        ASSERT_EQ(doc.SaveBothTexts(), 1);
    }
    EXPECT_EQ(ReadFile("text.rtf"), "RTF:source");
    EXPECT_EQ(ReadFile("text_dv.rtf"), "RTF:translation");
    FakeDocHost host(folder);
    host.settings = &settings;
    CTranslatorDoc::ResetFirstNewDocumentForTesting();
    CTranslatorDoc doc(host);
    ASSERT_TRUE(doc.OnNewDocument());
    // The mark is cleared once used, so the start after this one does not restore the texts again.
    EXPECT_EQ(settings.m_systemShutdownOnLastRun, 0);
    EXPECT_EQ(host.source.text, "RTF:source");
    // The translation file, "RTF:translation", is first read into the source pane and streamed out
    // as RTF, which adds a second prefix. The source pane then receives its own file, as the check
    // above shows.
    EXPECT_EQ(host.translation.text, "RTF:RTF:translation");  // copied as RTF from the source pane
    // Two paths were set, and only the second was meant for the recent list.
    EXPECT_EQ(host.recent, (std::vector<int>{0, 1}));
    // A new host starts with the source active, so false here must have been restored.
    EXPECT_FALSE(host.activeIsSource);
    EXPECT_EQ(host.translation.selStart, 1);
    EXPECT_EQ(host.translation.selEnd, 4);
    EXPECT_EQ(doc.m_translationName, CString("text_dv.rtf"));
    std::filesystem::current_path(workingFolder);
}

TEST_F(TranslatorDocTest, DamagedLastDocumentFileIsReadSafely) {
    CAppSettings settings;
    settings.m_lastDocumentOnStart = 1;
    struct Row {
        const char* name;
        std::string data;
    };
    // Explicit lengths are given because the data contain zero bytes, at which a plain C string
    // would end. In the last two rows sixteen bytes come before the bad length, so reading gets
    // some way before it fails.
    const Row rows[] = {
        {"empty", ""},
        {"cut inside an integer", std::string("\x01\x00", 2)},
        {"string longer than the file", std::string("\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\0\0ab", 22)},
        {"negative length", std::string(16, '\0') + std::string("\xff\xff\xff\xff", 4)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFile(Path("LastDocSettings.ini"), row.data);
        FakeDocHost host(folder);
        host.settings = &settings;
        CTranslatorDoc::ResetFirstNewDocumentForTesting();
        CTranslatorDoc doc(host);
        doc.SetTitle("Dokument1");
        // A damaged file does not count as a failure to make a document: the new one is made,
        // empty, and takes its source name from the title set above.
        EXPECT_TRUE(doc.OnNewDocument());
        EXPECT_TRUE(host.source.text.empty());
        EXPECT_EQ(doc.m_sourceName, CString("Dokument1"));
    }
    CTranslatorDoc::DeleteLastDocSettings((folder + "/").c_str());
    EXPECT_FALSE(std::filesystem::exists(Path("LastDocSettings.ini")));
}

}  // namespace
