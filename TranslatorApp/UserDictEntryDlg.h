// CUserDictEntryDlg: the dialog that creates or changes one user-dictionary
// entry (source, translation, part of speech, context), its list model and
// the names the user-dictionary dialogs show for parts of speech and contexts.
#pragma once

#include "CString.h"
#include "UserDictEntry.h"
#include "WinTypes.h"

#include <vector>

class CUserDictionary;
class QWidget;

// Direction codes of user dictionaries: (first language & 0xF0000000) |
// ((second language & 0xF0000000) >> 4).
constexpr int kUserDictEngPol = 0x21000000;
constexpr int kUserDictPolEng = 0x12000000;
constexpr int kLanguageEnglish = 0x20000000;
constexpr int kLanguagePolish = 0x10000000;

int GetUserDictDirectionCode(int firstLanguage, int secondLanguage);

// Name of a part-of-speech index of a language (0x20000000 English,
// 0x10000000 Polish): the index goes through the language's part-of-speech
// table to a category, which gives "Rzeczownik", "Czasownik" ... or "Inna".
CString GetUserDictPartOfSpeechName(int index, int language);
// Name of a subject context 0..33 ("Ekonomiczny" ... "Amerykański"); "" for
// any other number (grammatical labels are not offered to the user here).
CString GetUserDictContextName(int context);

// Fixed texts of the user-dictionary dialogs, in code page 1250.
namespace UserDictTexts {
const char* Unspecified();   // "nieokreślona"
const char* Other();         // "Inna"
const char* NoProfile();     // "bez profilu"
const char* Separator();     // 25 hyphens
const char* EntryTitle();    // "Edycja tłumaczenia"
const char* KnownWord();     // "rozpoznany wyraz"
const char* NewWord();       // "nowy wyraz"
const char* Phrase();        // "fraza"
const char* EmptyText();     // "Wprowadzone wyrażenie nie może być puste."
const char* ForbiddenText(); // "Wprowadzone wyrażenie nie może zawierać znaków: "
const char* Duplicate();     // "Takie tłumaczenie już istnieje!"
}  // namespace UserDictTexts

// Characters a source expression may not hold, in the order they are tested.
inline constexpr char kForbiddenSourceChars[] = "_;:=?!.+<>[](){}\\#@*$%^&'\"`|-";

// A drop-down list: items with their data, one selected position (-1 none).
class CUserDictComboModel {
public:
    struct Item {
        CString text;
        int data = 0;
    };
    explicit CUserDictComboModel(bool sorted = false) : m_sorted(sorted) {}

    // Appends, or inserts at the sorted place (case-insensitive) in a sorted
    // list; returns the position.
    int Add(const CString& text, int data);
    int Insert(int position, const CString& text, int data);
    void Clear() { m_items.clear(); m_selected = -1; }
    // The first item after start whose text begins with prefix (letter case
    // ignored), searching on from the top when the end is reached; -1 when
    // none.
    int FindPrefix(int start, const CString& prefix) const;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    const Item& GetItem(int position) const { return m_items.at(static_cast<size_t>(position)); }
    int GetSelected() const { return m_selected; }
    void Select(int position) { m_selected = position >= 0 && position < GetCount() ? position : -1; }

private:
    std::vector<Item> m_items;
    int m_selected = -1;
    bool m_sorted = false;
};

// What the entry dialog needs of the world around it: messages and the
// repaint of the application's main window after the modified mark changed.
class CUserDictEntryDlgHost {
public:
    virtual ~CUserDictEntryDlgHost() = default;
    // An information message (text in code page 1250).
    virtual void ShowInformation(QWidget* parent, const CString& text) = 0;
    virtual void RedrawMainWindow() {}
};

class CUserDictEntryDlg {
public:
    static constexpr int kDialogId = 3703;
    static constexpr int kIconEnglish = 3704;
    static constexpr int kIconPolish = 3708;
    static constexpr int kSourceIcon = 3705;
    static constexpr int kSourceEdit = 3706;
    static constexpr int kTranslationIcon = 3709;
    static constexpr int kTranslationEdit = 3710;
    static constexpr int kSourceKind = 3711;
    static constexpr int kTranslationKind = 3712;
    static constexpr int kPartList = 3713;
    static constexpr int kContextList = 3714;
    static constexpr int kOkButton = 1;
    static constexpr int kCancelButton = 2;
    static constexpr int kMaxText = 255;
    static constexpr int kOtherPart = -2;

    explicit CUserDictEntryDlg(QWidget* parent = nullptr);
    virtual ~CUserDictEntryDlg() = default;

    // Must come before DoModal: a new entry for index -1 (with sourceText
    // fixed and read-only when not empty), else a copy of the dictionary's
    // entry at index.
    void SetEntry(int direction, CUserDictionary* dictionary, int index, const CString& sourceText);
    // Runs the window: 1 when a changed entry was accepted, 2 otherwise.
    virtual int DoModal();
    CUserDictEntry GetEntry() const { return m_entry; }
    bool IsModified() const { return m_modified != 0; }
    void SetHost(CUserDictEntryDlgHost* host) { m_host = host; }

    // ---- the dialog's behaviour, driven by the window or by tests ----
    void OnInitDialog();
    // The user picked a position in a list.
    void OnSelectPart(int position);
    void OnSelectContext(int position);
    // The text of a field changed (as typed or pasted).
    void OnSourceChanged(const CString& text);
    void OnTranslationChanged(const CString& text);
    // Enter or the OK button with the focus on control id (one of the ids
    // above); ends the dialog only on the OK button with a valid entry.
    void OnOK(int focusedControl);
    void OnCancel();

    // State shown by the window.
    const CString& GetSourceText() const { return m_sourceText; }
    const CString& GetTranslationText() const { return m_translationText; }
    const CString& GetSourceKindText() const { return m_sourceKindText; }
    const CString& GetTranslationKindText() const { return m_translationKindText; }
    const CString& GetTitle() const { return m_title; }
    bool IsSourceReadOnly() const { return m_readOnlySource != 0; }
    int GetSourceIcon() const;
    int GetTranslationIcon() const;
    const CUserDictComboModel& GetPartList() const { return m_partList; }
    const CUserDictComboModel& GetContextList() const { return m_contextList; }
    // Control that should have the focus, and the selection in the source
    // or translation field (start, end) the last step asked for.
    int GetFocus() const { return m_focus; }
    int GetSelectionStart() const { return m_selStart; }
    int GetSelectionEnd() const { return m_selEnd; }
    // 0 while open; 1 (OK) or 2 (Cancel) once ended.
    int GetResult() const { return m_result; }
    bool IsCancelled() const { return m_cancelled != 0; }

protected:
    void FillPartList();
    void FillContextList();
    void SelectPartOfSpeech();
    void SelectContext();
    void ResolveSource(bool takeFirst);
    void ResolveTranslation();
    void UpdateSourceKind();
    void UpdateTranslationKind();
    void SetModified(int flag);
    void RefreshTitle();
    void Message(const CString& text);
    bool ValidateText(CString& text, int control);
    void EndDialog(int result) { m_result = result; }

    QWidget* m_parent = nullptr;
    CUserDictEntryDlgHost* m_host = nullptr;
    CUserDictComboModel m_contextList{true};
    CUserDictComboModel m_partList;
    CString m_sourceText;
    CString m_sourceKindText;
    CString m_translationText;
    CString m_translationKindText;
    BYTE m_readOnlySource = 0;
    CUserDictEntry m_entry;
    CUserDictEntry m_initialEntry;
    int m_direction = 0;
    int m_index = -1;
    int m_modified = 0;
    int m_prevPartIndex = 0;
    int m_prevContextIndex = 0;
    CUserDictionary* m_dictionary = nullptr;
    int m_cancelled = 0;
    int m_initialising = 0;
    CString m_title;
    int m_focus = kSourceEdit;
    int m_selStart = 0;
    int m_selEnd = 0;
    int m_result = 0;
};
