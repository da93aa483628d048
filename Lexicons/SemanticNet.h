// CSemanticNet: the abstract semantic data of a language module (concepts,
// their hierarchy and the concepts of lexemes).
#pragma once

#include "CString.h"

#include <vector>

class CSemanticNet {
public:
    virtual ~CSemanticNet() = default;

    // Name of a concept id; the empty name for an unknown concept.
    virtual CString GetName(int id) = 0;
    // Concept id of a name (language id | 0x8000000 | index); 1 when unknown.
    virtual int GetId(const char* name) = 0;
    // Whether a lexeme or concept id is-a the ancestor concept.
    virtual bool IsA(int id, int ancestor) = 0;
    // Related ids of an id below an ancestor (filled into the list).
    virtual void GetRelated(int id, int ancestor, std::vector<int>& related) = 0;
    virtual void Reserved1() {}
    virtual void Reserved2(int) {}

    bool IsAByName(int id, const char* ancestorName) { return IsA(id, GetId(ancestorName)); }
};
