// The collation of headwords in the dictionary window: lower case and the
// alphabetical order of Polish (a ą b c ć ... z ź ż) or English over code
// page 1250 text, without the process locale.
#pragma once
#include "CString.h"

namespace Edition31 {

// Lower case of CP1250 text, Polish and other Central European capitals included.
CString LowerCase1250(const CString& text);
// < 0, 0 or > 0 as a sorts before, with or after b. Letters compare by the
// alphabet of the language (Polish letters with diacritics after their base
// letter); digits before letters; other characters before digits by code.
int CollateText(const CString& a, const CString& b, bool polish);

}  // namespace Edition31
