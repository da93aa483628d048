// The headword lists of the edition 3.1 dictionary window: reading the list
// files and finding the nearest headword of a typed text.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <functional>
#include <vector>

namespace Edition31 {

// Reads a file of 4-byte little-endian headword codes into list (replacing
// it); trailing bytes short of a code are ignored. False when the file cannot
// be opened (the list is then empty).
bool LoadHeadwordList(const CString& path, std::vector<DWORD>& list);

// Binary search over count headwords whose texts textOf gives (compared in
// lower case): the first headword that begins with text, else the last
// middle index examined; -1 for an empty range. to = -1 means the end.
// The order is the Polish alphabet's with polish set, else the English one.
int FindHeadword(const CString& text, int count, const std::function<CString(int)>& textOf, int from = 0,
                 int to = -1, bool polish = false);

}  // namespace Edition31
