// CUserDataPageDialogs: the dialogs the user-dictionary and word-set option
// pages open (questions, file dialogs, the direction and language choices and
// the two editors), behind one interface so that the editors can be supplied
// by their own windows and tests can answer without a user.
#pragma once

#include "CString.h"

class QWidget;
class CWordSetTable;

// What a file dialog of the pages is given.
struct CUserDataFileDialogSpec {
    bool open = true;            // open dialog, else save dialog
    CString defaultExtension;    // without the dot: "dvu", "kws"
    CString filter;              // "Description (*.ext)|*.ext||", code page 1250
    CString title;               // code page 1250; "" for the dialog's own
    bool fileMustExist = false;  // open dialogs of existing files
    bool overwritePrompt = false; // save dialogs
};

class CUserDataPageDialogs {
public:
    virtual ~CUserDataPageDialogs() = default;

    // Yes/No question (code page 1250 text); true for Yes.
    virtual bool AskYesNo(QWidget* parent, const CString& text, bool warningIcon) = 0;
    // A message with the warning icon.
    virtual void ShowWarning(QWidget* parent, const CString& text) = 0;
    // The chosen path (file system bytes) or false when cancelled.
    virtual bool PromptForPath(QWidget* parent, const CUserDataFileDialogSpec& request, CString& path) = 0;
    // Direction of a new user dictionary: 0 English to Polish, 1 Polish to
    // English, -1 cancelled.
    virtual int ChooseDictionaryDirection(QWidget* parent) = 0;
    // The user-dictionary editor on the entry index of paths; the editor may
    // change the list, which the page takes back.
    virtual void RunUserDictionaryEditor(QWidget* parent, int index, CStringArray& paths) = 0;
    // Language of a new word set: 0 for the first button (English), anything
    // else for Polish.
    virtual int ChooseWordSetLanguage(QWidget* parent) = 0;
    // The word-set editor on a copy of a collection's table with currentPath
    // shown; true when closed with OK (the table then holds the edits).
    virtual bool RunWordSetEditor(QWidget* parent, CWordSetTable& table, const CString& currentPath,
                                  bool allowApostrophes) = 0;
};

// Message boxes, file dialogs, the word-set language dialog and the two
// editors.
CUserDataPageDialogs* GetDefaultUserDataPageDialogs();
// The dialogs pages built without their own use; null restores the default.
void SetUserDataPageDialogs(CUserDataPageDialogs* dialogs);
CUserDataPageDialogs* GetUserDataPageDialogs();
