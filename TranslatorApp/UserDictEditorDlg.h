// CUserDictEditorDlg: the dialog that lists the entries of one user-dictionary
// file, adds, changes and removes them through the entry dialog, edits the
// file's description and saves it; also creates and opens files.
#pragma once

#include "CString.h"
#include "UserDictEntry.h"

#include <array>
#include <memory>
#include <vector>

class CUserDictionary;
class QDialog;
class QWidget;

// The message of a user dictionary's failed save: its file and the reason
// the system gave (full disk, read-only folder, ...), as code page 1250 text.
CString UserDictSaveFailureText(const CUserDictionary& dictionary);

// What the editor asks of the world around it; the default implementation
// (GetDefaultUserDictEditorHost) uses message boxes, file dialogs and the
// entry dialog.
class CUserDictEditorHost {
public:
    enum Answer { kYes = 6, kNo = 7, kCancel = 2 };
    virtual ~CUserDictEditorHost() = default;
    // Yes/No/Cancel with the warning icon.
    virtual int AskYesNoCancel(QWidget* parent, const CString& text) = 0;
    virtual bool AskYesNo(QWidget* parent, const CString& text) = 0;
    // Open dialog for an existing file; save dialog for a new one.
    virtual bool PromptOpenPath(QWidget* parent, CString& path) = 0;
    virtual bool PromptNewPath(QWidget* parent, CString& path) = 0;
    // Direction of a new dictionary: 0 English to Polish, 1 Polish to English, -1 cancelled.
    virtual int ChooseDirection(QWidget* parent) = 0;
    // Runs the entry dialog; returns its result (1 accepted change) and the entry.
    virtual int RunEntryDialog(QWidget* parent, int direction, CUserDictionary* dictionary, int index,
                               CUserDictEntry& entry, bool& entryModified) = 0;
    // True for a dictionary the translation engine holds (never deleted here).
    virtual bool IsEngineDictionary(const CUserDictionary*) const { return false; }
    // A failure the user must know of (warning icon).
    virtual void ShowError(QWidget* parent, const CString& text) = 0;
};
CUserDictEditorHost& GetDefaultUserDictEditorHost();

class CUserDictEditorDlg {
public:
    static constexpr int kDialogId = 3815;
    static constexpr int kFileList = 3816;
    static constexpr int kOpenButton = 3817;
    static constexpr int kNewButton = 3818;
    static constexpr int kDescription = 3819;
    static constexpr int kAddButton = 3820;
    static constexpr int kRemoveButton = 3821;
    static constexpr int kEntryList = 3822;
    static constexpr int kSaveButton = 3823;
    static constexpr int kCloseButton = 3824;
    static constexpr int kGroupBox = 3825;
    static constexpr int kInformation = 3826;
    static constexpr int kModifyButton = 3476;
    static constexpr int kMenuModify = 6745;
    static constexpr int kMenuAdd = 6746;
    static constexpr int kMenuRemove = 6747;
    static constexpr int kKeyInsert = 45;
    static constexpr int kKeyDelete = 46;
    static constexpr int kMaxDescription = 255;

    explicit CUserDictEditorDlg(QWidget* parent = nullptr, CUserDictEditorHost* host = nullptr);
    virtual ~CUserDictEditorDlg();
    CUserDictEditorDlg(const CUserDictEditorDlg&) = delete;
    CUserDictEditorDlg& operator=(const CUserDictEditorDlg&) = delete;

    // Runs the window; the caller sets m_selectedIndex and m_paths before and
    // reads m_paths back after.
    virtual int DoModal();
    // The editor's window over this object (DoModal runs it).
    std::unique_ptr<QDialog> CreateWindow();

    int m_selectedIndex = 0;
    CStringArray m_paths;

    // ---- behaviour, driven by the window or by tests ----
    void OnInitDialog();
    void OnSelectFile(int position);
    void OnDescriptionChanged(const CString& text);
    // Saves the shown dictionary; a failure is shown and keeps the changes
    // marked as not saved. True when the file was written.
    bool OnSave();
    void OnOpen();
    void OnNew();
    void OnAdd();
    void OnModify();
    void OnRemove();
    // "Za&mknij"/"&Anuluj" and Escape; the window's close box.
    void OnClose();
    void OnCancel();
    // A click on a row (-1: on no row).
    void OnListClick(int row);
    void OnListDoubleClick(int row);
    void OnListKey(int keyCode);
    // Enter: runs Modify when the entry list has the focus.
    void OnOK(bool listHasFocus);
    // The pop-up menu's command enabled states, and running a chosen command.
    bool IsMenuCommandEnabled(int command) const;
    void OnMenuCommand(int command);

    int FindRow(const CUserDictEntry& entry) const;
    int GetSelectedIndex() const { return m_selectedRow; }
    void SelectRow(int row);

    // ---- state shown by the window ----
    CUserDictionary* GetDictionary() const { return m_dictionary; }
    const std::vector<CString>& GetFileList() const { return m_fileList; }
    int GetFileSelection() const { return m_fileSelection; }
    const std::vector<std::array<CString, 4>>& GetRows() const { return m_rows; }
    const CString& GetDescription() const { return m_description; }
    const CString& GetInformation() const { return m_information; }
    const CString& GetGroupText() const { return m_groupText; }
    const CString& GetCloseText() const { return m_closeText; }
    bool IsModified() const { return m_modified != 0; }
    bool IsEnabled(int control) const;
    // 0 while open; 1 after Close, 2 after the close box.
    int GetResult() const { return m_result; }
    // Widths of the four columns for a client width.
    static std::array<int, 4> ColumnWidths(int clientWidth);

    static CString FormatInformation(int direction, int headwords);

protected:
    void RefreshList();
    void SetModified(int flag);
    void PromptSaveChanges();
    void ReleaseDictionary();
    void LoadSelectedFile();
    CString PartText(int partOfSpeech) const;
    CString ContextText(int context) const;
    int Direction() const;

    QWidget* m_parent = nullptr;
    CUserDictEditorHost* m_host = nullptr;
    CUserDictionary* m_dictionary = nullptr;
    std::vector<CString> m_fileList;
    int m_fileSelection = -1;
    std::vector<std::array<CString, 4>> m_rows;
    int m_selectedRow = -1;
    CString m_description;
    CString m_information;
    CString m_groupText;
    CString m_closeText;
    int m_refreshing = 0;
    int m_modified = 0;
    bool m_hasEntries = false;
    int m_result = 0;
};
