// The not-translated words, user-dictionary list selection and contexts logic
// of the edition 3.1 options pages.
#include "OptionsPages31.h"

#include "BilingualDictionary31.h"
#include "CodePage.h"
#include "LanguageDirection.h"
#include "Translator31.h"
#include "UserDictManager31.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace Edition31 {

namespace {

// Only A to Z are changed. Bytes above 127, such as Polish letters, stay as they are, so a search
// that ignores case still tells their capitals from their small letters.
std::string Lower(const std::string& text)
{
    std::string s = text;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

// An empty word passes, and so does one with a tab, which is not in the list but is taken out by
// RemoveBlanks later.
bool CNotTranslatedWordDlg::IsWordAllowed(const CString& word)
{
    return std::string(word.GetString()).find_first_of(kForbiddenWordChars) == std::string::npos;
}

CString CNotTranslatedWordDlg::GetRefusalText()
{
    CString text = CP1250("Podany wyraz nie powinien zawierać następujących znaków:");
    text += "\r\n ";
    // Adding 1 skips the space, so the space must stay the first character of the constant.
    text += kForbiddenWordChars + 1;
    return text;
}

bool CTranslatorListOwner::IsNotTranslatedWord(const char* word) const
{
    return m_translator.IsNotTranslatedWord(word) != 0;
}

void CTranslatorListOwner::AddNotTranslatedWord(const char* word)
{
    m_translator.AddNotTranslatedWord(word);
}

void CTranslatorListOwner::RemoveNotTranslatedWord(const char* word)
{
    m_translator.RemoveNotTranslatedWord(word);
}

void CTranslatorListOwner::SaveNotTranslatedList()
{
    m_translator.SaveNotTranslatedList();
}

// CNotTranslatedPage reads its rows from this file, so it shows the list as last saved, not as the
// translator holds it in memory.
CString CTranslatorListOwner::GetListPath() const
{
    return m_translator.GetNotTranslatedListPath();
}

// Blanks inside the word go too: " New York" becomes "NewYork". A word of blanks alone becomes
// empty.
CString CNotTranslatedPage::RemoveBlanks(const CString& word)
{
    std::string s = word.GetString();
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; }), s.end());
    return CString(s.c_str());
}

std::vector<CString> CNotTranslatedPage::ReadListFile(const CString& path)
{
    std::vector<std::string> words;
    // Binary mode leaves line ends untouched on every platform, which is why a trailing carriage
    // return is taken off by hand below.
    std::ifstream in(path.GetString(), std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // An empty line ends the list; words after it are not read.
        if (line.empty())
            break;
        // The length is counted in bytes without the line end: 199 bytes are taken whole and
        // reading goes on, 200 are cut to 199 and reading stops.
        if (line.size() > 199) {
            // A line that does not fit the buffer ends the reading.
            words.push_back(line.substr(0, 199));
            break;
        }
        words.push_back(line);
    }
    std::sort(words.begin(), words.end());
    std::vector<CString> result;
    for (const std::string& w : words)
        result.emplace_back(w.c_str());
    return result;
}

// The owner is kept as a plain pointer and must outlive its use here. m_selected has one flag for
// each row, and every change to m_rows must be matched there.
void CNotTranslatedPage::Fill(CNotTranslatedListOwner* owner)
{
    m_owner = owner;
    m_rows = owner != nullptr ? ReadListFile(owner->GetListPath()) : std::vector<CString>();
    m_selected.assign(m_rows.size(), false);
    if (!m_rows.empty())
        m_selected[0] = true;
}

int CNotTranslatedPage::SelectedCount() const
{
    return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true));
}

void CNotTranslatedPage::SelectFirstWithPrefix(const CString& prefix)
{
    m_selected.assign(m_rows.size(), false);
    const std::string p = Lower(prefix.GetString());
    // An empty prefix matches row 0. The first match wins even if a later row equals the text:
    // with rows "Newton" and "new", the prefix "new" selects "Newton".
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (Lower(m_rows[i].GetString()).compare(0, p.size(), p) == 0) {
            m_selected[i] = true;
            return;
        }
}

void CNotTranslatedPage::AddCleaned(const CString& word)
{
    // The translator's list, not the rows, decides whether the word is new. A new row goes to the
    // end and reaches its sorted place only when Fill reads the file again.
    if (m_owner != nullptr && !m_owner->IsNotTranslatedWord(word.GetString())) {
        m_owner->AddNotTranslatedWord(word.GetString());
        m_owner->SaveNotTranslatedList();
        m_rows.push_back(word);
        m_selected.push_back(false);
    }
    SelectFirstWithPrefix(word);
}

void CNotTranslatedPage::AddWord(const CString& word)
{
    AddCleaned(RemoveBlanks(word));
}

void CNotTranslatedPage::EditSelected(const CString& word)
{
    if (!CanEdit() || m_owner == nullptr)
        return;
    // CanEdit has made sure that exactly one flag is set, so the search cannot run past the end.
    const size_t row = static_cast<size_t>(std::find(m_selected.begin(), m_selected.end(), true) - m_selected.begin());
    // The old word leaves the translator before the new one is checked, so an edit that yields the
    // same word adds it again instead of losing it. The row's text is needed here, hence the erase
    // comes after.
    m_owner->RemoveNotTranslatedWord(m_rows[row].GetString());
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    m_selected.erase(m_selected.begin() + static_cast<std::ptrdiff_t>(row));
    const CString cleaned = RemoveBlanks(word);
    // The file is saved either way so that it matches the translator's list.
    if (m_owner->IsNotTranslatedWord(cleaned.GetString()))
        m_owner->SaveNotTranslatedList();
    AddCleaned(cleaned);
}

void CNotTranslatedPage::RemoveSelected()
{
    if (m_owner == nullptr)
        return;
    // Going from the last row down keeps the indexes still to be visited valid: with rows 1 and 3
    // selected, erasing 3 does not move 1. The loop form also copes with an empty list, as the
    // unsigned index is tested before it is lowered.
    for (size_t i = m_rows.size(); i-- > 0;) {
        if (!m_selected[i])
            continue;
        m_owner->RemoveNotTranslatedWord(m_rows[i].GetString());
        m_owner->SaveNotTranslatedList();
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
        m_selected.erase(m_selected.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CNotTranslatedPage::RemoveAll()
{
    if (m_owner == nullptr)
        return;
    // Only the words shown as rows are removed; others that the translator may hold stay in its
    // list.
    for (const CString& word : m_rows)
        m_owner->RemoveNotTranslatedWord(word.GetString());
    m_owner->SaveNotTranslatedList();
    m_rows.clear();
    m_selected.clear();
}

// Removing the last of three rows gives (2, 2) and selects 1; (-1, 5) selects 0; (0, 0) gives -1.
int SelectionAfterRemove(int index, int count)
{
    if (count <= 0)
        return -1;
    if (index >= count)
        index = count - 1;
    return index < 0 ? 0 : index;
}

// The paths are copied, so adding and removing on the page leaves the caller's array alone.
// Resetting the selection makes the refresh pick row 0.
void CUserDictionariesPage::Open(int userDictionariesOn, const CStringArray& paths)
{
    m_on = userDictionariesOn;
    m_paths.assign(paths.begin(), paths.end());
    m_selection = -1;
    FillDictionaryList();
}

void CUserDictionariesPage::FillDictionaryList()
{
    m_manager.LoadDictionaries(m_paths);
    // Loaded while the engine runs, the entries find their lexemes at once;
    // unresolved, a known word's entry would wait for the next start.
    if (GetSourceLanguageModule() != nullptr)
        m_manager.ResolveLexemeIds();
    // The inner max keeps a negative count from turning into a huge unsigned number, and the min
    // keeps the range within m_paths. With three paths and two dictionaries held, the first two
    // paths are shown.
    const size_t shown = std::min(m_paths.size(), static_cast<size_t>(std::max(0, m_manager.GetCount())));
    m_rows.assign(m_paths.begin(), m_paths.begin() + static_cast<std::ptrdiff_t>(shown));
    if (m_selection < 0 || m_selection >= static_cast<int>(m_rows.size()))
        m_selection = m_rows.empty() ? -1 : 0;
    OnSelChangeList();
}

void CUserDictionariesPage::OnSelChangeList()
{
    // The details are cleared first so that each early return leaves them blank rather than
    // showing the previous dictionary.
    m_description.Empty();
    m_direction.Empty();
    m_headwordCount = 0;
    if (m_selection < 0 || m_selection >= static_cast<int>(m_rows.size()))
        return;
    const CUserDictionary* dictionary = m_manager.FindByPath(m_rows[static_cast<size_t>(m_selection)]);
    if (dictionary == nullptr)
        return;
    m_description = dictionary->GetDescription();
    m_direction = UserDictDirectionText(dictionary->GetDirection());
    m_headwordCount = dictionary->CountHeadwords();
}

void CUserDictionariesPage::OnAdd(const CString& path)
{
    m_paths.push_back(path);
    FillDictionaryList();
    // The refresh has already shown the details of the earlier selection, so they are fetched
    // again for the last row. With no rows this gives -1 and blank details.
    m_selection = static_cast<int>(m_rows.size()) - 1;
    OnSelChangeList();
}

void CUserDictionariesPage::OnRemove()
{
    const int index = m_selection;
    // The rows are the first part of m_paths, so a row index is also the index of its path.
    // Without a selection nothing is erased, but the list is still reloaded.
    if (index >= 0 && index < static_cast<int>(m_paths.size()))
        m_paths.erase(m_paths.begin() + index);
    m_selection = -1;
    FillDictionaryList();
    // The index saved before the reset is used here, since the refresh has put the selection on
    // row 0.
    m_selection = SelectionAfterRemove(index, static_cast<int>(m_rows.size()));
    OnSelChangeList();
}

CString UserDictDirectionText(int directionCode)
{
    if (directionCode == 2)
        return "angielsko-polski";
    if (directionCode == 1)
        return "polsko-angielski";
    return "";
}

std::vector<CContextItem> BuildContextItems(bool polish, const std::vector<int>& activeContexts)
{
    std::vector<CContextItem> items;
    for (int n = 0; n <= 33; ++n) {
        const CDomainEntry& entry = GetDomainEntry(n);
        const bool checked = std::find(activeContexts.begin(), activeContexts.end(), n) != activeContexts.end();
        items.push_back({n, CString(polish ? entry.polish : entry.english), checked});
    }
    // Names are compared byte by byte, so letters outside ASCII come after z. Equal names keep
    // their number order. Sorting breaks the link between position and context, which is why each
    // item carries its number.
    std::stable_sort(items.begin(), items.end(), [](const CContextItem& a, const CContextItem& b) {
        return std::strcmp(a.name.GetString(), b.name.GetString()) < 0;
    });
    return items;
}

// The result follows the order of the items, so for a list sorted by name the numbers need not
// ascend.
std::vector<int> GetSelectedContexts(const std::vector<std::pair<int, bool>>& items)
{
    std::vector<int> result;
    for (const auto& item : items)
        if (item.second)
            result.push_back(item.first);
    return result;
}

} // namespace Edition31
