// File types, their lists, the file dialog set-up and the small shell helpers.
#include "FileTypes.h"

#include "CodePage.h"
#include "ShellUtils.h"

#include "../fixtures/xplook/QtTestApp.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Frees a list made by one of the Make functions.
struct ListDeleter {
    // Exercises file types from single entries up to a whole file prompt. The Make functions
    // return a heap array of CFileType pointers ended by a null, and FileTypeList owns such an
    // array through this deleter. MakeFileDialogSetup turns a file name and a list into the
    // dialog's folder, base name, extension and filters, and PromptForFileName uses a dialog
    // prepared in this way. A runner set by the tests takes the place of the user, so no dialog
    // waits for input.
    void operator()(CFileType** list) const
    {
        // The entries go first, because FreeFileTypes reads the array and leaves the array itself
        // allocated.
        FreeFileTypes(list);
        delete[] list;
    }
};
using FileTypeList = std::unique_ptr<CFileType*[], ListDeleter>;

// Walks to the null entry, as the lists carry no count. The list must not be null and must have
// that terminator.
std::vector<int> Ids(CFileType* const* list)
{
    std::vector<int> ids;
    for (CFileType* const* p = list; *p; ++p)
        ids.push_back((*p)->m_nStringId);
    return ids;
}

TEST(FileTypes, TypeSplitsPatternAndDescription)
{
    // A pattern is stored without its first star: ".rtf;*.txt" becomes "*.rtf;*.txt" once a star
    // is put in front. An unknown id gives empty texts but is still kept in m_nStringId.
    struct Row {
        const char* name;
        UINT id;
        const char* pattern;
        const char* description;
    } rows[] = {
        {"word", kStrFileTypeDoc, ".doc", "Dokumenty programu MS Word (*.doc)"},
        {"text", kStrFileTypeTxt, ".txt", "Dokumenty tekstowe (*.txt)"},
        {"rtf", kStrFileTypeRtf, ".rtf", "Tekst sformatowany RTF (*.rtf)"},
        {"two patterns", kStrFileTypeRtfTxt, ".rtf;*.txt", "Wszystkie dokumenty (*.rtf, *.txt)"},
        {"all files", kStrFileTypeAll, ".*", "Wszystkie pliki (*.*)"},
        {"unknown id", 1, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CFileType type(row.id);
        EXPECT_STREQ(type.m_strExtension, row.pattern);
        EXPECT_STREQ(type.m_strDescription, row.description);
        EXPECT_EQ(type.m_nStringId, static_cast<int>(row.id));
    }
}

TEST(FileTypes, ReadyMadeListsInOrder)
{
    // Order matters here, since the selected filter of a dialog is a position in the list.
    struct Row {
        const char* name;
        CFileType** (*make)();
        std::vector<int> ids;
    } rows[] = {
        {"save", MakeSaveFileTypes, {7793, 7682, 9505}},
        {"open", MakeOpenFileTypes, {7682, 7793, 7681}},
        {"document", MakeDocumentFileTypes, {9177, 7793, 7682, 9505}},
        {"word", MakeWordFileTypes, {7681}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FileTypeList list(row.make());
        EXPECT_EQ(Ids(list.get()), row.ids);
    }
}

TEST(FileTypes, FreeClearsEntriesAndAcceptsNull)
{
    CFileType** list = MakeSaveFileTypes();
    FreeFileTypes(list);
    // Four slots are the three save types and the terminator. The array can still be read at this
    // point, which shows that the caller has to delete it.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list[i], nullptr);
    delete[] list;
    FreeFileTypes(nullptr);
}

TEST(FileTypes, FilterEntriesAreNulSeparated)
{
    CString filter;
    int count = 0;
    AppendFileFilter(filter, CFileType(kStrFileTypeRtf), count);
    AppendFileFilter(filter, CFileType(kStrFileTypeRtfTxt), count);
    // Each entry is a description and a pattern, both ended by a NUL. The NULs are added as single
    // characters because a plain literal would be cut at the first one, and the comparison uses
    // the full string for the same reason.
    const std::string expected = std::string("Tekst sformatowany RTF (*.rtf)") + '\0' + "*.rtf" + '\0'
        + "Wszystkie dokumenty (*.rtf, *.txt)" + '\0' + "*.rtf;*.txt" + '\0';
    EXPECT_EQ(filter.str(), expected);
    EXPECT_EQ(count, 2);
}

TEST(FileTypes, DialogSetupDefaultExtensionAndSelectedFilter)
{
    // The selected filter counts from 1, and 0 means that no type matched. "report.RTF" matches
    // the first save type regardless of case, while the default extension keeps the capitals. An
    // unknown extension gives "*", a missing one gives an empty text. For "a.rtf" the entry
    // ".rtf;*.txt" in first place does not count as a match, so the result is 2. A dot in a folder
    // name, as in "/tmp/v1.2/notes", starts no extension.
    struct Row {
        const char* name;
        CFileType** (*make)();
        const char* fileName;
        const char* folder;
        const char* baseName;
        const char* defaultExtension;
        int selected;
    } rows[] = {
        {"known extension in other case", MakeSaveFileTypes, "report.RTF", "", "report", "RTF", 1},
        {"unknown extension", MakeSaveFileTypes, "report.xyz", "", "report", "*", 0},
        {"no extension", MakeSaveFileTypes, "report", "", "report", "", 0},
        {"folder is split off", MakeSaveFileTypes, "/tmp/dir/report.txt", "/tmp/dir", "report", "txt", 2},
        {"backslash folder", MakeOpenFileTypes, "C:\\texts\\a.doc", "C:/texts", "a", "doc", 3},
        {"two-pattern entry is not an rtf match", MakeDocumentFileTypes, "a.rtf", "", "a", "rtf", 2},
        {"dot in folder only", MakeSaveFileTypes, "/tmp/v1.2/notes", "/tmp/v1.2", "notes", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FileTypeList list(row.make());
        const FileDialogSetup setup = MakeFileDialogSetup(row.fileName, list.get());
        EXPECT_STREQ(setup.folder, row.folder);
        EXPECT_STREQ(setup.baseName, row.baseName);
        EXPECT_STREQ(setup.defaultExtension, row.defaultExtension);
        EXPECT_EQ(setup.selectedFilter, row.selected);
        // The terminator is not counted as a filter.
        EXPECT_EQ(setup.filterCount, static_cast<int>(Ids(list.get()).size()));
    }
}

TEST(FileTypes, QtNameFiltersListPatternsWithBlanks)
{
    FileTypeList list(MakeDocumentFileTypes());
    const FileDialogSetup setup = MakeFileDialogSetup("a.txt", list.get());
    // Qt separates the patterns of a name filter by blanks, so the comma of the two-pattern
    // description is gone here.
    const QStringList expected = {
        QStringLiteral("Wszystkie dokumenty (*.rtf *.txt)"),
        QStringLiteral("Tekst sformatowany RTF (*.rtf)"),
        QStringLiteral("Dokumenty tekstowe (*.txt)"),
        QStringLiteral("Wszystkie pliki (*.*)"),
    };
    EXPECT_EQ(setup.nameFilters, expected);
}

class PromptForFileNameTest : public ::testing::Test {
protected:
    // A QFileDialog is a widget and needs the application object to exist first.
    void SetUp() override { TestApp(); }
    // The runners capture locals of the test body by reference, so they must not stay installed
    // after the test ends.
    void TearDown() override { SetFileDialogRunnerForTesting({}); }
};

TEST_F(PromptForFileNameTest, SaveDialogIsPreparedAndReturnsChoice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("out.rtf"));
    QString seenFilter;
    QString seenDir;
    bool seenSave = false;
    // The runner gets the prepared dialog in place of the user. It notes what was set, picks a
    // file and returns true for an accepted dialog.
    SetFileDialogRunnerForTesting([&](QFileDialog& dialog) {
        seenFilter = dialog.selectedNameFilter();
        seenDir = dialog.directory().absolutePath();
        seenSave = dialog.acceptMode() == QFileDialog::AcceptSave;
        dialog.selectFile(chosen);
        return true;
    });
    FileTypeList list(MakeSaveFileTypes());
    // The folder in the name loses to the directory passed to the call, as seenDir shows, but the
    // extension still picks the rich text filter.
    CString fileName = "/elsewhere/report.RTF";
    EXPECT_EQ(PromptForFileName(PathFromQString(dir.path()), fileName, 0, 0, FALSE, list.get()), TRUE);
    EXPECT_EQ(seenFilter, QStringLiteral("Tekst sformatowany RTF (*.rtf)"));
    EXPECT_EQ(seenDir, QDir(dir.path()).absolutePath());
    EXPECT_TRUE(seenSave);
    // The name is both input and output: after TRUE it holds the full chosen path.
    EXPECT_EQ(QStringFromPath(fileName), chosen);
}

TEST_F(PromptForFileNameTest, NameWithoutExtensionTakesTheChosenTypes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Row {
        const char* name;
        const char* typed;
        int filter; // index in the save types, -1 for the preselected one
        const char* saved;
    };
    // The extension comes from the type selected when the dialog is accepted. The pattern for all
    // files has none to give, so "brother" stays as it is, and "notes.md" keeps its own extension
    // although rich text is selected.
    const Row rows[] = {
        {"preselected rich text", "brother", -1, "brother.rtf"},
        {"text chosen", "brother", 1, "brother.txt"},
        {"all files keep the name", "brother", 2, "brother"},
        {"own extension kept", "notes.md", 0, "notes.md"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetFileDialogRunnerForTesting([&](QFileDialog& dialog) {
            if (row.filter >= 0) {
                // As the user's choice in the type box does.
                dialog.selectNameFilter(dialog.nameFilters().at(row.filter));
                // Qt sends filterSelected for a choice made by the user, so the runner emits it
                // itself after setting the filter in code.
                emit dialog.filterSelected(dialog.nameFilters().at(row.filter));
            }
            dialog.selectFile(dir.filePath(QString::fromUtf8(row.typed)));
            return true;
        });
        FileTypeList list(MakeSaveFileTypes());
        // Set anew for each row, because the call replaces it with the chosen path. Having no
        // extension, it leaves the first save type preselected.
        CString fileName = "Dokument1";
        ASSERT_EQ(PromptForFileName(PathFromQString(dir.path()), fileName, 0, 0, FALSE, list.get()), TRUE);
        EXPECT_EQ(QStringFromPath(fileName), dir.filePath(QString::fromUtf8(row.saved)));
    }
}

TEST_F(PromptForFileNameTest, CancelLeavesBaseNameOnly)
{
    bool seenOpen = false;
    SetFileDialogRunnerForTesting([&](QFileDialog& dialog) {
        seenOpen = dialog.acceptMode() == QFileDialog::AcceptOpen;
        // False stands for a cancelled dialog.
        return false;
    });
    FileTypeList list(MakeOpenFileTypes());
    CString fileName = "/tmp/texts/letter.txt";
    EXPECT_EQ(PromptForFileName("", fileName, 0, 0, TRUE, list.get()), FALSE);
    EXPECT_TRUE(seenOpen);
    // The name changes even on cancel: "/tmp/texts/letter.txt" is cut to "letter". A caller that
    // needs the old path after FALSE must keep its own copy.
    EXPECT_STREQ(fileName, "letter");
}

TEST(ShellUtils, SmallHelpers)
{
    TestApp();
    EXPECT_EQ(UseFlatToolBars(), TRUE);

    TEXTMETRIC tm;
    GetSystemFontMetrics(tm, nullptr);
    EXPECT_GT(tm.tmHeight, 0);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);

    CFindReplaceDialogEx find;
    EXPECT_EQ(find.m_nExtra, 0);
    // Without its own Q_OBJECT macro the class would report the name of its base here.
    EXPECT_STREQ(find.metaObject()->className(), "CFindReplaceDialogEx");
}

TEST(ShellUtils, TextConversionsKeepPolishLetters)
{
    // The Polish letters take one byte each in code page 1250 but two in UTF-8, so mixing up the
    // encodings would change the text. The check runs in both directions.
    const CString text = CP1250("Zamknięcie źródła");
    const QString q = QStringFromCp1250(text);
    EXPECT_EQ(q, QString::fromUtf8("Zamknięcie źródła"));
    EXPECT_EQ(Cp1250FromQString(q), text);
    // Paths have their own pair of conversions, and a round trip must give back the same bytes.
    EXPECT_EQ(PathFromQString(QStringFromPath("/tmp/żółw.txt")), CString("/tmp/żółw.txt"));
}

} // namespace
