// Find and replace in the active text pane: the modeless dialog, the search
// over the pane's edit and the replace loop of the main frame.
#pragma once
#include "ShellUtils.h"

#include "CString.h"
#include "WinTypes.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

inline constexpr UINT ID_EDIT_FIND = 57636;
inline constexpr UINT ID_EDIT_REPLACE = 57641;
inline constexpr UINT WM_PANE_FIND = 0x404;
inline constexpr UINT WM_PANE_REPLACE = 0x405;

// Flags of the find/replace record.
inline constexpr DWORD FR_DOWN = 0x00000001;
inline constexpr DWORD FR_WHOLEWORD = 0x00000002;
inline constexpr DWORD FR_MATCHCASE = 0x00000004;
inline constexpr DWORD FR_FINDNEXT = 0x00000008;
inline constexpr DWORD FR_REPLACE = 0x00000010;
inline constexpr DWORD FR_REPLACEALL = 0x00000020;
inline constexpr DWORD FR_DIALOGTERM = 0x00000040;

extern const char* const kTextNotFound; // "Szukany tekst nie został znaleziony."

// The edit of the active pane (a document pane's rich edit or a sentence
// pane's edit), in character positions.
class CFindEdit {
public:
    virtual ~CFindEdit() = default;
    virtual QString GetText() const = 0;
    virtual void GetSel(int& start, int& end) const = 0;
    virtual void SetSel(int start, int end) = 0;
    // Replaces the selection (program edit) and leaves the caret after it.
    virtual void ReplaceSel(const QString& text) = 0;
    virtual bool IsReadOnly() const = 0;
    // Screen point of the selection start.
    virtual QPoint GetSelectionScreenPoint() const = 0;
    virtual QString GetSelectedText() const;
};

// What find and replace need of the main frame.
class CFindReplaceHost {
public:
    virtual ~CFindReplaceHost() = default;
    // The edit of the active pane when it is a document pane or a sentence
    // pane, else null.
    virtual CFindEdit* GetActiveFindEdit() = 0;
    virtual bool IsBusy() = 0;
    // An OK box owned by owner (the find dialog, maybe null).
    virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
    virtual int GetScreenHeight() = 0;
    // Window that owns the dialogs.
    virtual QWidget* GetDialogParent() = 0;
};

// Position of the first match of what in text lying inside [from, to], or -1.
int FindInText(const QString& text, const QString& what, int from, int to, bool matchCase, bool wholeWord);

// Where the dialog goes so that it does not cover point; nothing when it
// stays.
std::optional<QRect> ClearOfCaret(const QRect& dialog, QPoint point, int screenHeight);

class CFindReplace;

// The search fields and buttons of the frame's find dialog (the dialog class
// itself is the shell's CFindReplaceDialogEx); a child of the dialog, it
// sends the dialog's record to the frame.
class CFindReplaceFields : public QObject {
    Q_OBJECT
public:
    CFindReplaceFields(CFindReplaceDialogEx* dialog, CFindReplace* owner, bool findOnly, const QString& findText,
                       DWORD flags);
    DWORD GetFlags() const;
    QString GetFindString() const;
    QString GetReplaceString() const;
    bool IsFindOnly() const { return m_findOnly; }
    // Sends the record with the command flag to the owner.
    void Send(DWORD command);
    // Stops the records (the owner is going away).
    void Detach() { m_owner = nullptr; }

    QLineEdit* m_find = nullptr;
    QLineEdit* m_replace = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QCheckBox* m_wholeWord = nullptr;
    QCheckBox* m_up = nullptr;

private:
    CFindReplace* m_owner;
    bool m_findOnly;
    bool m_terminated = false;
};

// The main frame's find and replace: commands, their update rules, the
// dialog's record and the search and replace operations.
class CFindReplace {
public:
    explicit CFindReplace(CFindReplaceHost* host) : m_host(host) {}
    ~CFindReplace();

    void OnFind() { Open(true); }
    void OnReplace() { Open(false); }
    bool IsFindEnabled();
    bool IsReplaceEnabled();

    // The dialog's record; answers 0.
    int OnFindReplaceMessage(DWORD flags, const QString& findText, const QString& replaceText);

    BOOL FindText(const QString& text, BOOL down, BOOL matchCase, BOOL wholeWord, BOOL& wrapped);
    void ReplaceText(const QString& findText, const QString& replaceText, BOOL matchCase, BOOL wholeWord,
                     BOOL replaceAll);
    void MoveWindowClearOfCaret(QWidget* window, CFindEdit* edit);

    CFindReplaceDialogEx* GetFindDialog() const { return m_pFindDialog; }
    CFindReplaceFields* GetFindFields() const { return m_pFindFields; }
    const QString& GetLastSearch() const { return m_strLastSearch; }

private:
    void Open(bool findOnly);
    void NotFound();

    CFindReplaceHost* m_host;
    QPointer<CFindReplaceDialogEx> m_pFindDialog;
    QPointer<CFindReplaceFields> m_pFindFields;
    std::vector<QPointer<CFindReplaceFields>> m_fields; // of every dialog opened
    QString m_strLastSearch;
};
