// The reading tests and filters of the Polish pre-parse.
#include "PolPreParseReadings.h"

#include "CategoryTable.h"
#include "ParseTree.h"
#include "SyntForm.h"

#include <algorithm>
#include <vector>

namespace {

bool IsOf(const CSyntForm* reading, int category) { return IsCategoryA(reading->GetCategory(), category); }

bool IsOfWithValue(const CSyntForm* reading, int category, int key, int value) {
    return IsOf(reading, category) && reading->HasMorphValue(key, value);
}

// Erases and destroys reading `index`; a deleted current reading hands over
// to the first one left, so the node never points at a destroyed reading.
void DeleteReadingAt(CParseTree* node, size_t index) {
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    CSyntForm* reading = readings[index];
    readings.erase(readings.begin() + static_cast<std::ptrdiff_t>(index));
    if (node->GetSyntForm() == reading) node->SetSyntForm(readings.empty() ? nullptr : readings.front());
    delete reading;
}

// Deletes, in order, the readings the predicate selects while at least two
// readings remain.
template <class Pred>
bool DeleteWhileSeveral(CParseTree* node, Pred shouldDelete) {
    if (!node) return false;
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    bool deleted = false;
    for (size_t i = 0; i < readings.size() && readings.size() >= 2;) {
        if (shouldDelete(readings[i])) {
            DeleteReadingAt(node, i);
            deleted = true;
        } else {
            ++i;
        }
    }
    return deleted;
}

// Deletes every reading the predicate selects, unless that would be all of them.
template <class Pred>
bool DeleteAllSelected(CParseTree* node, Pred shouldDelete) {
    if (!node) return false;
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    size_t selected = 0;
    for (const CSyntForm* reading : readings)
        if (shouldDelete(reading)) ++selected;
    // A word without readings would break every later step, which reads each
    // word's first reading; such a filter has nothing to say about the word.
    if (selected == 0 || selected == readings.size()) return false;
    for (size_t i = 0; i < readings.size();) {
        if (shouldDelete(readings[i]))
            DeleteReadingAt(node, i);
        else
            ++i;
    }
    return true;
}

}  // namespace

bool CPolPreParseReadings::KeepReadingsOfCategory(CParseTree* node, int category) {
    return DeleteWhileSeveral(node, [category](const CSyntForm* r) { return !IsOf(r, category); });
}

bool CPolPreParseReadings::RemoveReadingsOfCategory(CParseTree* node, int category) {
    return DeleteWhileSeveral(node, [category](const CSyntForm* r) { return IsOf(r, category); });
}

bool CPolPreParseReadings::KeepReadingsWithValue(CParseTree* node, int category, int key, int value) {
    return DeleteAllSelected(node, [=](const CSyntForm* r) { return !IsOfWithValue(r, category, key, value); });
}

bool CPolPreParseReadings::RemoveReadingsWithValue(CParseTree* node, int category, int key, int value) {
    return DeleteAllSelected(node, [=](const CSyntForm* r) { return IsOfWithValue(r, category, key, value); });
}

void CPolPreParseReadings::MoveReadingToFront(CParseTree* node, size_t k) {
    if (!node) return;
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    if (k == 0 || k >= readings.size()) return;
    std::rotate(readings.begin(), readings.begin() + static_cast<std::ptrdiff_t>(k),
                readings.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    node->SetSyntForm(readings.front());
}
