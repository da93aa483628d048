// File types of the open and save dialogs, the ready-made lists of them and
// PromptForFileName, which runs a file dialog over such a list.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <QStringList>

#include <functional>

class QFileDialog;

// String ids of the file types; each text is the extension pattern, "/n" and
// the description.
constexpr UINT kStrFileTypeDoc = 7681;
constexpr UINT kStrFileTypeTxt = 7682;
constexpr UINT kStrFileTypeRtf = 7793;
constexpr UINT kStrFileTypeRtfTxt = 9177;
constexpr UINT kStrFileTypeAll = 9505;

// The text of a file-type string; "" for an id that is not one.
CString LoadFileTypeString(UINT id);

// One file type of a file dialog.
class CFileType {
public:
    // Loads the string: the pattern is the text before the first "/n" (with
    // its leading dot, ".rtf" or ".rtf;*.txt"), the description the text
    // after it. A text without "/n" is all pattern.
    explicit CFileType(UINT stringId);
    virtual ~CFileType() = default;

    CString m_strExtension;
    CString m_strDescription;
    int m_nStringId = 0;
};

// Lists are arrays of CFileType pointers ended by a null pointer. Each Make
// function returns a new list; its creator frees the entries with
// FreeFileTypes and then the array with delete[].
CFileType** MakeSaveFileTypes();     // RTF, text, all files
CFileType** MakeOpenFileTypes();     // text, RTF, Word
CFileType** MakeDocumentFileTypes(); // RTF and text, RTF, text, all files
CFileType** MakeWordFileTypes();     // Word

// Deletes every entry up to the null pointer; a null list is nothing.
void FreeFileTypes(CFileType** types);

// Appends one filter entry in the file dialog's form: description, NUL, "*"
// and the pattern, NUL. Counts the entry in count.
void AppendFileFilter(CString& filter, const CFileType& type, int& count);

// What PromptForFileName gives the dialog, worked out without a display.
struct FileDialogSetup {
    CString folder;           // folder of the given name ("" when none)
    CString baseName;         // the name alone, no folder, no extension
    CString defaultExtension; // without its dot; "*" for an unknown one
    CString filter;           // entries built by AppendFileFilter
    int filterCount = 0;
    int selectedFilter = 0;   // counted from 1; 0: none
    QStringList nameFilters;  // the same entries as Qt name filters
};
FileDialogSetup MakeFileDialogSetup(const CString& fileName, CFileType* const* types);

// Runs an open (open = TRUE) or save dialog in initialFolder over the list
// of types, titled with the string titleId (or the fallback text when the id
// has none). flags adds QFileDialog options. Returns TRUE when the user
// confirmed; fileName then holds the chosen path. On Cancel fileName is left
// as the base name alone, as the dialog was started with.
BOOL PromptForFileName(const CString& initialFolder, CString& fileName, UINT titleId, DWORD flags,
                       BOOL open, CFileType* const* types, const QString& title = QString());

// Test hook: runs the prepared dialog instead of exec(); returns whether it
// was accepted. An empty function restores exec().
void SetFileDialogRunnerForTesting(std::function<bool(QFileDialog&)> runner);
