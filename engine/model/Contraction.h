// CContraction: one line KEY=FIRST+SECOND[/ALTERNATIVE] of a contractions
// file: the contracted form (key) of a first word followed by a second word
// or by the alternative second word.
#pragma once

#include "CString.h"

struct CContraction {
    CString key;
    CString first;
    CString second;
    CString alternative;
};
