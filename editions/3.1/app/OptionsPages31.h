// The logic of the edition 3.1 options pages that do more than edit settings:
// the not-translated words (word check, list file, add/edit/remove against a
// translator's list), the user-dictionaries list selection and the contexts.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <string>
#include <vector>

namespace Edition31 {

class CTranslatorBase;

// The characters a not-translated word may not hold (the space among them).
inline constexpr const char* kForbiddenWordChars = " \"~!@#$%^&*()[]{};:,./<>?";

class CNotTranslatedWordDlg {
public:
    // True when the word holds none of the forbidden characters.
    static bool IsWordAllowed(const CString& word);
    // The refusal text: the sentence, a line break, a space and the forbidden
    // characters other than the space.
    static CString GetRefusalText();

    CString m_word;
    CString m_title;
};

// What the page needs of a translator object's not-translated list.
class CNotTranslatedListOwner {
public:
    virtual ~CNotTranslatedListOwner() = default;
    virtual bool IsNotTranslatedWord(const char* word) const = 0;
    virtual void AddNotTranslatedWord(const char* word) = 0;
    virtual void RemoveNotTranslatedWord(const char* word) = 0;
    virtual void SaveNotTranslatedList() = 0;
    virtual CString GetListPath() const = 0;
};

// The owner side of a 3.1 translator object.
class CTranslatorListOwner : public CNotTranslatedListOwner {
public:
    explicit CTranslatorListOwner(CTranslatorBase& translator) : m_translator(translator) {}
    bool IsNotTranslatedWord(const char* word) const override;
    void AddNotTranslatedWord(const char* word) override;
    void RemoveNotTranslatedWord(const char* word) override;
    void SaveNotTranslatedList() override;
    CString GetListPath() const override;

private:
    CTranslatorBase& m_translator;
};

// The rows of the not-translated page and their selection, without a window.
class CNotTranslatedPage {
public:
    // Removes every space and tab.
    static CString RemoveBlanks(const CString& word);
    // The words of a list file: lines of at most 199 characters (a longer one
    // is cut there and ends the reading) up to an empty line or the end,
    // sorted byte-wise. A file that cannot be opened gives none.
    static std::vector<CString> ReadListFile(const CString& path);

    // Shows the list of the owner (or nothing for null); row 0 selected.
    void Fill(CNotTranslatedListOwner* owner);
    // Adds a cleaned word, or selects the row of a word already listed.
    void AddWord(const CString& word);
    // Replaces the only selected word by another.
    void EditSelected(const CString& word);
    // Removes the selected rows (last first), saving after each.
    void RemoveSelected();
    // Removes every row, saving once.
    void RemoveAll();

    bool CanEdit() const { return SelectedCount() == 1; }
    bool CanRemove() const { return SelectedCount() >= 1; }
    bool CanRemoveAll() const { return !m_rows.empty(); }
    int SelectedCount() const;
    // Deselects all and selects the first row beginning with the text (case
    // ignored); none when no row does.
    void SelectFirstWithPrefix(const CString& prefix);

    std::vector<CString> m_rows;
    std::vector<bool> m_selected;

private:
    void AddCleaned(const CString& word);
    CNotTranslatedListOwner* m_owner = nullptr;
};

// The row to select after the row at index was removed from a list that now
// holds count rows: the same index, the one before it past the end, 0 when
// that is -1 (and -1 for an empty list).
int SelectionAfterRemove(int index, int count);

class CUserDictionaryManager;

// The user-dictionaries page without its window: the page's own list of
// paths, the rows shown and the details of the selected row.
class CUserDictionariesPage {
public:
    explicit CUserDictionariesPage(CUserDictionaryManager& manager) : m_manager(manager) {}
    // Takes the settings' values (on flag and a copy of the paths) and refreshes.
    void Open(int userDictionariesOn, const CStringArray& paths);
    // Loads exactly the page's paths into the manager, then lists as many of
    // them (from the first) as the manager holds; row 0 selected when none is.
    void FillDictionaryList();
    // Shows the details of the selected row (by its text among the loaded
    // dictionaries); empty texts and 0 without a selection.
    void OnSelChangeList();
    // Appends a path (again when already listed), refreshes, selects the last row.
    void OnAdd(const CString& path);
    // Removes the selected row's path and selects the row at the same index,
    // the one before it past the end.
    void OnRemove();

    int m_on = 0;
    std::vector<CString> m_paths;
    std::vector<CString> m_rows;
    int m_selection = -1;
    CString m_description;
    CString m_direction;
    int m_headwordCount = 0;

private:
    CUserDictionaryManager& m_manager;
};

// "angielsko-polski" for code 2, "polsko-angielski" for 1, else "".
CString UserDictDirectionText(int directionCode);

// One item of the contexts list: the context number (item data), its name in
// the interface language and its check.
struct CContextItem {
    int number;
    CString name;
    bool checked;
};
// The subject contexts 0 to 33, sorted by name, checked when active.
std::vector<CContextItem> BuildContextItems(bool polish, const std::vector<int>& activeContexts);

// The context numbers of the checked items, in list order.
std::vector<int> GetSelectedContexts(const std::vector<std::pair<int, bool>>& items);

} // namespace Edition31
