// Engine utilities: counted vectors of the model's serialisable classes.
#include "EngineUtils.h"

#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "ReqPattern.h"
#include "SyntForm.h"

// Defined here rather than in the header because RUNTIME_CLASS and the cast down from CObject*
// need the complete element class, which EngineUtils.h only forward-declares.
void ReadSyntFormVector(CArchive& ar, std::vector<CSyntForm*>& v) {
    ReadObjectVectorAs(ar, v, RUNTIME_CLASS(CSyntForm));
}

void ReadMorphFormVector(CArchive& ar, std::vector<CMorphForm*>& v) {
    ReadObjectVectorAs(ar, v, RUNTIME_CLASS(CMorphForm));
}

void ReadPropertyVector(CArchive& ar, std::vector<CProperty*>& v) {
    ReadObjectVectorAs(ar, v, RUNTIME_CLASS(CProperty));
}

// The vector is filled with nulls before the first read, so an exception partway leaves null
// pointers in the unread slots.
void ReadTreeVector(CArchive& ar, std::vector<CParseTree*>& v) {
    ReadObjectVectorAs(ar, v, RUNTIME_CLASS(CParseTree));
}

void ReadReqPatternVector(CArchive& ar, std::vector<CReqPattern*>& v) {
    ReadObjectVectorAs(ar, v, RUNTIME_CLASS(CReqPattern));
}
