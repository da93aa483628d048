// Path-based feature root, hierarchical and Boolean features, multi-path bases and the container.
#include "Feature.h"

#include "CArchive.h"
#include "CategoryTable.h"
#include "EngineUtils.h"
#include "MorphForm.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"
#include "TreePath.h"

#include <array>
#include <atomic>
#include <cstdint>

// Computes integer feature values from a parse state, and stores and loads the feature objects.
// EvaluateFeature calls the virtual Evaluate, which resolves the feature's path to a tree node,
// looks at a reading, form or property there and returns a property value, one level of a category
// branch or a Boolean id. DependsOn needs no state: it compares paths, kinds, domains and tested
// values. Each Serialize runs its base's first, so the archive layout follows the class chain.
// Features own their paths and trees, and the container owns the features. All CClasspFeature
// objects share one table of kept answers.
IMPLEMENT_SERIAL(CParserFeature, CFeature, kSchema1)
IMPLEMENT_SERIAL(CHierFeature, CParserFeature, kSchema1)
IMPLEMENT_SERIAL(CPropFeature, CHierFeature, kSchema1)
IMPLEMENT_SERIAL(CSyntFormFeature, CHierFeature, kSchema1)
IMPLEMENT_SERIAL(CSyntFeature, CSyntFormFeature, kSchema1)
IMPLEMENT_SERIAL(CClassFeature, CSyntFormFeature, kSchema1)
IMPLEMENT_SERIAL(CMorphFeature, CSyntFormFeature, kSchema1)
IMPLEMENT_SERIAL(CBoolFeature, CParserFeature, kSchema1)
IMPLEMENT_SERIAL(CSyntpFeature, CBoolFeature, kSchema1)
IMPLEMENT_SERIAL(CClasspFeature, CBoolFeature, kSchema1)
IMPLEMENT_SERIAL(CMorphpFeature, CBoolFeature, kSchema1)
IMPLEMENT_SERIAL(CProppFeature, CBoolFeature, kSchema1)
IMPLEMENT_SERIAL(CTwoPathFeature, CParserFeature, kSchema1)
IMPLEMENT_SERIAL(CThreePathFeature, CTwoPathFeature, kSchema1)
IMPLEMENT_SERIAL(CFeatureCont, CObject, kSchema1)

namespace {

// An id with this bit set is refused by FeatureBranchValue before its branch is looked up.
constexpr int kLockBit = 0x400000;

// Loads a path object into an owned slot, deleting what the slot held.
void LoadPath(CArchive& ar, CPath*& slot) {
    // The new path is read before the old one is deleted, so a read that throws leaves the slot
    // with a path it still owns.
    CPath* path = ar.ReadOwned<CPath>();
    delete slot;
    slot = path;
}

// Writes or loads the fields in order.
template <class... T>
void ExchangeFields(CArchive& ar, T&... fields) {
    // Both folds go from left to right, so the argument order at the call is the archive layout.
    // Reordering the arguments would make existing archives load into the wrong fields.
    if (ar.IsStoring())
        (ar << ... << fields);
    else
        (ar >> ... >> fields);
}

// Writes or loads a path held in an owned slot.
void ExchangePath(CArchive& ar, CPath*& slot) {
    if (ar.IsStoring())
        ar.WriteObject(slot);
    else
        LoadPath(ar, slot);
}

// Puts a path into an owned slot, deleting the one it replaces.
void ReplacePath(CPath*& slot, CPath* path) {
    // Setting the path a slot already holds must not delete it, or the slot would be left pointing
    // at freed memory. A null path just empties the slot.
    if (path != slot)
        delete slot;
    slot = path;
}

} // namespace

// ---- helpers --------------------------------------------------------------

int EvaluateFeature(CFeature* feature, CParseState* state) {
    if (!feature) return kFeatUnavail;
    // Asked for every feature the decision trees test, which are of a few
    // classes: the classes found to be parser features are compared first,
    // before the walk up the class's bases.
    constexpr size_t kKnown = 4;
    // Slots go from null to a class once and are never changed back, and only the pointer value
    // matters, so relaxed ordering is enough. A class enters only after the downcast below has
    // succeeded, which is what permits the static_cast on a match.
    static std::atomic<const CRuntimeClass*> known[kKnown] = {};
    const CRuntimeClass* cls = feature->GetRuntimeClass();
    for (const auto& k : known)
        if (k.load(std::memory_order_relaxed) == cls) return static_cast<CParserFeature*>(feature)->Evaluate(state);
    CParserFeature* f = DYNAMIC_DOWNCAST(CParserFeature, feature);
    if (!f) return kFeatUnavail;
    // Takes the first free slot. When the exchange fails, empty receives the slot's present value;
    // if that is cls, another thread has entered the same class and the search ends, which avoids
    // a duplicate. With four other classes already kept, nothing is stored and this class takes
    // the downcast on every call, with the same result.
    for (auto& k : known) {
        const CRuntimeClass* empty = nullptr;
        if (k.compare_exchange_strong(empty, cls, std::memory_order_relaxed) || empty == cls) break;
    }
    return f->Evaluate(state);
}

int GetFeatureKind(const CFeature* feature) {
    const CParserFeature* f = DYNAMIC_DOWNCAST(CParserFeature, feature);
    return f ? f->GetKind() : kFeatureKindGeneral;
}

int GetFeatureDomain(const CFeature* feature) {
    const CParserFeature* f = DYNAMIC_DOWNCAST(CParserFeature, feature);
    return f ? f->GetDomain() : 0;
}

int FeatureBranchValue(int id, int root, int level) {
    if (id & kLockBit)
        return kFeatUnavail;
    std::vector<int> branch = GetCategoryBranch(id, root);
    // Level counts from 0 at the start of the branch: with three elements, levels 0 to 2 give a
    // value and level 3 gives UNAVAIL.
    if (level < 0 || level >= static_cast<int>(branch.size()))
        return kFeatUnavail;
    return branch[level];
}

// ---- CParserFeature -------------------------------------------------------

CParserFeature::~CParserFeature() {
    delete m_pPath;
    for (CParseTree* tree : m_trees)
        delete tree;
}

void CParserFeature::Serialize(CArchive& ar) {
    CFeature::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_pPath);
        WriteObjectVector(ar, m_trees);
    } else {
        LoadPath(ar, m_pPath);
        // The old trees are owned here, so they are deleted before the list is refilled; clearing
        // it at once keeps the destructor from meeting their stale pointers if the read fails.
        for (CParseTree* tree : m_trees)
            delete tree;
        m_trees.clear();
        ReadTreeVector(ar, m_trees);
    }
}

// The answer of classes that don't override it, such as the two- and three-path bases here.
int CParserFeature::Evaluate(CParseState*) { return kFeatUnavail; }

bool CParserFeature::DependsOn(CFeature*) { return false; }

void CParserFeature::SetPath(CPath* path) { ReplacePath(m_pPath, path); }

CParseTree* CParserFeature::ResolvePath(CParseState* state) const { return ResolveWith(m_pPath, state); }

CParseTree* CParserFeature::ResolveWith(CPath* path, CParseState* state) {
    return path && state ? path->Resolve(state) : nullptr;
}

bool CParserFeature::PathsEqual(CPath* a, CPath* b) { return a && b && a->IsEqual(b); }

bool CParserFeature::PathExtends(CPath* a, CPath* b) { return a && b && a->Extends(b); }

// ---- hierarchical features ------------------------------------------------

void CHierFeature::Serialize(CArchive& ar) {
    CParserFeature::Serialize(ar);
    ExchangeFields(ar, m_nLevel, m_nRoot);
}

bool CHierFeature::DependsOn(CFeature* feature) {
    const CParserFeature* other = DYNAMIC_DOWNCAST(CParserFeature, feature);
    if (!other)
        return false;
    // Three ways to depend: on any match feature; on a syntactic SYNT-ELEM feature whose path this
    // path extends; or, on an equal path, on any syntactic feature or one whose domain this root
    // is-a. SyntDependsOn is stricter in the last case and asks for both conditions.
    const int kind = other->GetKind();
    if (kind == kFeatureKindBaseMatch)
        return true;
    if (kind == kFeatureKindSyntactic && other->GetDomain() == kFeatSyntElem && PathExtends(m_pPath, other->GetPath()))
        return true;
    return PathsEqual(m_pPath, other->GetPath()) &&
           (kind == kFeatureKindSyntactic || IsCategoryA(GetDomain(), other->GetDomain()));
}

void CPropFeature::Serialize(CArchive& ar) {
    CHierFeature::Serialize(ar);
    ExchangeFields(ar, m_nPropertyType);
}

int CPropFeature::Evaluate(CParseState* state) {
    CParseTree* node = ResolvePath(state);
    if (!node)
        return kFeatUnavail;
    // The value is returned as stored, not looked up in a branch, so level and root play no part
    // in evaluation; the root still counts as the domain in DependsOn. A property of another class
    // gives UNAVAIL.
    const CSimpleProperty* prop = DYNAMIC_DOWNCAST(CSimpleProperty, node->FindProperty(m_nPropertyType));
    return prop ? prop->GetValue() : kFeatUnavail;
}

void CSyntFormFeature::Serialize(CArchive& ar) {
    CHierFeature::Serialize(ar);
    ExchangeFields(ar, m_nCategoryFilter, m_nReadingIndex);
}

CSyntForm* CSyntFormFeature::SelectSyntForm(CParseTree* node) const {
    if (!node)
        return nullptr;
    const std::vector<CSyntForm*>& forms = node->GetSyntFormsConst();
    if (m_nCategoryFilter != 0) {
        // The index counts only matching readings, from 0. With index 1 and readings noun, verb,
        // noun under a noun filter, count reaches 2 at the third reading, which is returned. A
        // negative index matches nothing, since count is at least 1 when compared. The current
        // reading gets no preference here.
        int count = 0;
        for (CSyntForm* form : forms) {
            if (form && IsCategoryA(form->GetCategory(), m_nCategoryFilter) && ++count == m_nReadingIndex + 1)
                return form;
        }
        return nullptr;
    }
    // A node with a current reading offers only that one: index 1 gives null even when the list
    // holds more readings. The list is indexed only while no reading is current.
    if (CSyntForm* current = node->GetSyntForm())
        return m_nReadingIndex <= 0 ? current : nullptr;
    if (m_nReadingIndex >= 0 && m_nReadingIndex < static_cast<int>(forms.size()))
        return forms[m_nReadingIndex];
    return nullptr;
}

int CSyntFeature::Evaluate(CParseState* state) {
    CSyntForm* form = SelectSyntForm(ResolvePath(state));
    // A null node passes through SelectSyntForm as a null form, so a path that finds nothing ends
    // as UNAVAIL here.
    return form ? FeatureBranchValue(form->GetCategory(), m_nRoot, m_nLevel) : kFeatUnavail;
}

bool CParserFeature::SyntDependsOn(CFeature* feature) const {
    const CParserFeature* other = DYNAMIC_DOWNCAST(CParserFeature, feature);
    if (!other)
        return false;
    const int kind = other->GetKind();
    if (kind == kFeatureKindBaseMatch)
        return true;
    // Unlike CHierFeature::DependsOn, this clause doesn't check the other's kind: a SYNT-ELEM
    // domain on an extended path is enough.
    if (other->GetDomain() == kFeatSyntElem && PathExtends(m_pPath, other->GetPath()))
        return true;
    return PathsEqual(m_pPath, other->GetPath()) && kind == kFeatureKindSyntactic &&
           IsCategoryA(GetDomain(), other->GetDomain());
}

bool CSyntFeature::DependsOn(CFeature* feature) { return SyntDependsOn(feature); }

int CClassFeature::Evaluate(CParseState* state) {
    CSyntForm* form = SelectSyntForm(ResolvePath(state));
    return form ? FeatureBranchValue(form->GetLexemeId(), m_nRoot, m_nLevel) : kFeatUnavail;
}

void CMorphFeature::Serialize(CArchive& ar) {
    CSyntFormFeature::Serialize(ar);
    ExchangeFields(ar, m_nAttributeKey, m_nMorphFormIndex);
}

int CMorphFeature::Evaluate(CParseState* state) {
    CSyntForm* form = SelectSyntForm(ResolvePath(state));
    if (!form)
        return kFeatUnavail;
    const std::vector<CMorphForm*>& morphs = form->GetMorphForms();
    // The form list may hold null entries, so the slot is tested as well as the range.
    if (m_nMorphFormIndex < 0 || m_nMorphFormIndex >= static_cast<int>(morphs.size()) || !morphs[m_nMorphFormIndex])
        return kFeatUnavail;
    const int value = morphs[m_nMorphFormIndex]->GetValue(m_nAttributeKey);
    // Value 0 means the form lacks the attribute, so it becomes UNAVAIL without a branch lookup.
    return value == 0 ? kFeatUnavail : FeatureBranchValue(value, m_nRoot, m_nLevel);
}

// ---- Boolean features -----------------------------------------------------

void CBoolFeature::Serialize(CArchive& ar) {
    CParserFeature::Serialize(ar);
    ExchangeFields(ar, m_nTestedValue);
}

bool CBoolFeature::DependsOn(CFeature* other) { return DependsOnBool(other, false); }

bool CBoolFeature::DependsOnBool(CFeature* feature, bool strictIsA) {
    const CParserFeature* other = DYNAMIC_DOWNCAST(CParserFeature, feature);
    if (!other)
        return false;
    const int kind = other->GetKind();
    if (kind == kFeatureKindBaseMatch)
        return true;
    // Apart from match features, a Boolean feature depends only on other Boolean ones; a
    // hierarchical feature on the same path is turned down here.
    const CBoolFeature* boolOther = DYNAMIC_DOWNCAST(CBoolFeature, feature);
    if (!boolOther)
        return false;
    if (kind == kFeatureKindSyntactic && PathExtends(m_pPath, other->GetPath()))
        return true;
    // On equal paths, two features testing the same value don't depend on each other, which also
    // keeps this clause from making a feature depend on itself.
    if (!PathsEqual(m_pPath, other->GetPath()) || boolOther->m_nTestedValue == m_nTestedValue)
        return false;
    // The more specific test depends on the more general one, not the reverse. Without strictIsA,
    // a syntactic feature on the same path counts even when the two values are unrelated.
    const bool isA = IsCategoryA(m_nTestedValue, boolOther->m_nTestedValue);
    return strictIsA ? isA : (kind == kFeatureKindSyntactic || isA);
}

int CSyntpFeature::Evaluate(CParseState* state) {
    CParseTree* node = ResolvePath(state);
    // Must come before the null check: for tested value 0 a missing node is the answer TRUE, while
    // for other values it is UNAVAIL.
    if (m_nTestedValue == 0)
        return node ? kFeatFalse : kFeatTrue;
    if (!node)
        return kFeatUnavail;
    for (const CSyntForm* form : node->GetSyntFormsConst())
        if (form && IsCategoryA(form->GetCategory(), m_nTestedValue))
            return kFeatTrue;
    return kFeatFalse;
}

// Both sides may be syntactic here, so the strict form is used: otherwise any two category tests
// with different values on one path would depend on each other.
bool CSyntpFeature::DependsOn(CFeature* other) { return DependsOnBool(other, true); }

namespace {

// The answers of IsCategoryA for lexeme ids outside the built-in range (asked
// of the language modules), kept by id and ancestor for the lexical-class
// features: the decision list asks them for every step. An entry holds the
// id shifted left by one with the answer in bit 0 (0 for a free entry) and
// the ancestor; ids from 2^30 are asked every time. The answers hold while
// the category epoch and the pair's modules are those they were found under
// (checked at each evaluation, before the answers are read).
struct LexemeAnswers {
    static constexpr unsigned kBits = 15;
    struct Entry {
        uint32_t lexeme = 0;
        int ancestor = 0;
    };
    std::array<Entry, size_t{1} << kBits> entries{};
    CCategoryAnswersStamp stamp;
};
// Shared by all CClasspFeature objects; the ancestor kept in an entry tells apart features that
// test different values.
LexemeAnswers g_lexemeAnswers;

} // namespace

// Relies on Evaluate having renewed the stamp first; it doesn't check by itself whether the kept
// answers still hold.
bool CClasspFeature::LexemeIsA(int lexemeId) const {
    const auto id = static_cast<uint32_t>(lexemeId);
    // The unsigned cast turns a negative id into one above 2^30, so it is asked directly too and
    // never reaches the table.
    if (id < static_cast<uint32_t>(kBuiltInIdLimit) || id >= (uint32_t{1} << 30))
        return IsCategoryA(lexemeId, m_nTestedValue);
    LexemeAnswers& kept = g_lexemeAnswers;
    // Multiplication binds tighter than the xor, so both numbers are scrambled before they are
    // mixed. The shift by 32 - 15 = 17 keeps the top 15 bits, an index from 0 to 32767 that always
    // fits the table.
    const uint32_t hash = id * 0x9E3779B1u ^ static_cast<uint32_t>(m_nTestedValue) * 0x85EBCA77u;
    LexemeAnswers::Entry& entry = kept.entries[hash >> (32 - LexemeAnswers::kBits)];
    // Each pair has exactly one possible slot. Another pair found there is simply overwritten, so
    // a collision costs a repeated question but can't give a wrong answer, as both id and ancestor
    // are compared.
    if ((entry.lexeme >> 1) != id || entry.ancestor != m_nTestedValue) {
        // For example, id 536870912 with a positive answer is kept as 1073741825; shifting right
        // by one gives the id back, and bit 0 gives the answer.
        entry.lexeme = id << 1 | (IsCategoryA(lexemeId, m_nTestedValue) ? 1u : 0u);
        entry.ancestor = m_nTestedValue;
    }
    return (entry.lexeme & 1u) != 0;
}

int CClasspFeature::Evaluate(CParseState* state) {
    CParseTree* node = ResolvePath(state);
    if (!node)
        return kFeatUnavail;
    LexemeAnswers& kept = g_lexemeAnswers;
    // Done once before the loop, so that no answer found under an earlier category state is read
    // for this node's readings.
    if (kept.stamp.Renew())
        kept.entries.fill(LexemeAnswers::Entry{});
    for (const CSyntForm* form : node->GetSyntFormsConst())
        if (form && LexemeIsA(form->GetLexemeId()))
            return kFeatTrue;
    return kFeatFalse;
}

namespace {

bool ReadingHasValueUnder(const CSyntForm* form, int ancestor) {
    if (!form)
        return false;
    for (const CMorphForm* morph : form->GetMorphForms()) {
        if (!morph)
            continue;
        // Looks at the values of all attributes whatever their key, so the tested value alone
        // decides which kind of attribute can match.
        for (const CMorphAttribute& attribute : morph->GetAttributes())
            if (IsCategoryA(attribute.GetValue(), ancestor))
                return true;
    }
    return false;
}

} // namespace

int CMorphpFeature::Evaluate(CParseState* state) {
    CParseTree* node = ResolvePath(state);
    if (!node)
        return kFeatUnavail;
    // Once a reading is current the others are ignored: if it has no matching value the answer is
    // FALSE, even when another reading would match.
    if (const CSyntForm* current = node->GetSyntForm())
        return ReadingHasValueUnder(current, m_nTestedValue) ? kFeatTrue : kFeatFalse;
    for (const CSyntForm* form : node->GetSyntFormsConst())
        if (ReadingHasValueUnder(form, m_nTestedValue))
            return kFeatTrue;
    return kFeatFalse;
}

int CProppFeature::Evaluate(CParseState* state) {
    CParseTree* node = ResolvePath(state);
    if (!node)
        return kFeatUnavail;
    // The property's class doesn't matter here, whereas CPropFeature needs a CSimpleProperty.
    return node->FindProperty(m_nTestedValue) ? kFeatTrue : kFeatFalse;
}

// ---- multi-path bases -----------------------------------------------------

CTwoPathFeature::~CTwoPathFeature() { delete m_pSecondPath; }

void CTwoPathFeature::Serialize(CArchive& ar) {
    // The archive order is first path, tree list, second path, and for the three-path class the
    // third path after these.
    CParserFeature::Serialize(ar);
    ExchangePath(ar, m_pSecondPath);
}

void CTwoPathFeature::SetSecondPath(CPath* path) { ReplacePath(m_pSecondPath, path); }

bool CTwoPathFeature::ResolveTwo(CParseState* state, CParseTree*& first, CParseTree*& second) const {
    first = ResolvePath(state);
    // The second path isn't tried when the first finds nothing. Both outputs are set in every
    // case, so a caller never sees an old value in them.
    second = first ? ResolveWith(m_pSecondPath, state) : nullptr;
    return first && second;
}

CThreePathFeature::~CThreePathFeature() { delete m_pThirdPath; }

void CThreePathFeature::Serialize(CArchive& ar) {
    CTwoPathFeature::Serialize(ar);
    ExchangePath(ar, m_pThirdPath);
}

void CThreePathFeature::SetThirdPath(CPath* path) { ReplacePath(m_pThirdPath, path); }

// ---- container ------------------------------------------------------------

CFeatureCont::CFeatureCont() { m_features.reserve(300); }

CFeatureCont::~CFeatureCont() { Clear(); }

void CFeatureCont::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        WriteObjectVector(ar, m_features);
        return;
    }
    // A load replaces the contents: features held so far are deleted, and pointers or slot numbers
    // taken from them no longer hold.
    Clear();
    const UINT count = ar.ReadCount(kMinObjectReferenceSize);
    // Slots start as null and are filled in archive order, so slot numbers survive a save and
    // load. If a read throws halfway, the destructor finds only loaded features and nulls to
    // delete.
    m_features.assign(count, nullptr);
    for (UINT i = 0; i < count; ++i)
        m_features[i] = static_cast<CFeature*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFeature)));
}

int CFeatureCont::Add(CFeature* feature) {
    m_features.push_back(feature);
    // The slot number stays valid until Clear or a load, since no method removes a single feature.
    return static_cast<int>(m_features.size()) - 1;
}

void CFeatureCont::Clear() {
    for (CFeature*& feature : m_features) {
        delete feature;
        feature = nullptr;
    }
    m_features.clear();
}
