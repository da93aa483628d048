// Rule conditions: the role-step walk, the node tests, the combinations and
// the feature test, with their archive form.
#include "RuleCondition.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngFeature.h"
#include "Feature.h"
#include "MorphForm.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Primer.h"
#include "SyntForm.h"
#include "TreePath.h"

#include "CFile.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

IMPLEMENT_SERIAL(CCondition, CObject, kSchema1)
IMPLEMENT_SERIAL(CSimpleCondition, CCondition, kSchema1)
IMPLEMENT_SERIAL(CIsACondition, CSimpleCondition, kSchema1)
IMPLEMENT_SERIAL(CExactCondition, CSimpleCondition, kSchema1)
IMPLEMENT_SERIAL(CClassCond, CSimpleCondition, kSchema1)
IMPLEMENT_SERIAL(CSurfaceCond, CSimpleCondition, kSchema1)
IMPLEMENT_SERIAL(CHasAnyChildCond, CSimpleCondition, kSchema1)
IMPLEMENT_SERIAL(CHasChildCond, CSimpleCondition, kSchema1)
IMPLEMENT_SERIAL(CHasChildPosCond, CHasChildCond, kSchema1)
IMPLEMENT_SERIAL(CMorphCond, CSimpleCondition, kSchema1)
IMPLEMENT_SERIAL(CBoolCondition, CCondition, kSchema1)
IMPLEMENT_SERIAL(COrCondition, CBoolCondition, kSchema1)
IMPLEMENT_SERIAL(CComboAndCond, CCondition, kSchema1)
IMPLEMENT_SERIAL(CComboOrCond, CCondition, kSchema1)
IMPLEMENT_SERIAL(CFeatureCond, CCondition, kSchema1)
IMPLEMENT_SERIAL(CListCond, CCondition, kSchema1)
IMPLEMENT_SERIAL(CLookAheadCond, CCondition, kSchema1)

namespace {

template <class T>
void Exchange(CArchive& ar, T& value) {
    if (ar.IsStoring()) ar << value;
    else ar >> value;
}

}  // namespace

void ReadConditionVector(CArchive& ar, std::vector<CCondition*>& list) {
    // Each element is at least an object tag.
    const UINT count = ar.ReadCount(2);
    list.assign(count, nullptr);
    for (UINT i = 0; i < count; ++i) list[i] = ar.ReadOwned<CCondition>();
}

void WriteConditionVector(CArchive& ar, const std::vector<CCondition*>& list) {
    ar << static_cast<int>(list.size());
    for (CCondition* c : list) ar.WriteObject(c);
}

// ---- verdicts by category

namespace {

ConditionVerdict Negated(ConditionVerdict verdict, bool negated) {
    if (!negated || verdict == ConditionVerdict::kDepends) return verdict;
    return verdict == ConditionVerdict::kTrue ? ConditionVerdict::kFalse : ConditionVerdict::kTrue;
}

ConditionVerdict VerdictAt(CCondition* condition, int category, int depth);

// The verdict of the sub-conditions joined by and (all) or by or; a null
// sub-condition is passed over by both.
ConditionVerdict JoinedVerdict(const std::vector<CCondition*>& subs, bool all, int category, int depth) {
    const ConditionVerdict decisive = all ? ConditionVerdict::kFalse : ConditionVerdict::kTrue;
    ConditionVerdict result = all ? ConditionVerdict::kTrue : ConditionVerdict::kFalse;
    for (CCondition* sub : subs) {
        if (!sub) continue;
        const ConditionVerdict verdict = VerdictAt(sub, category, depth + 1);
        if (verdict == decisive) return decisive;
        if (verdict == ConditionVerdict::kDepends) result = ConditionVerdict::kDepends;
    }
    return result;
}

ConditionVerdict VerdictAt(CCondition* condition, int category, int depth) {
    if (!condition || depth > 32) return ConditionVerdict::kDepends;
    const CRuntimeClass* cls = condition->GetRuntimeClass();
    if (cls == RUNTIME_CLASS(CComboAndCond) || cls == RUNTIME_CLASS(CComboOrCond)) {
        const bool all = cls == RUNTIME_CLASS(CComboAndCond);
        return Negated(JoinedVerdict(condition->GetSubConditions(), all, category, depth), condition->IsNegated());
    }
    if (cls == RUNTIME_CLASS(COrCondition)) {
        auto* pair = static_cast<COrCondition*>(condition);
        const bool holds = IsCategoryA(category, pair->GetFirst()) || IsCategoryA(category, pair->GetSecond());
        return Negated(holds ? ConditionVerdict::kTrue : ConditionVerdict::kFalse, condition->IsNegated());
    }
    if (cls == RUNTIME_CLASS(CIsACondition) || cls == RUNTIME_CLASS(CExactCondition)) {
        auto* simple = static_cast<CSimpleCondition*>(condition);
        if (!simple->GetSteps().empty()) return ConditionVerdict::kDepends;
        const bool holds = cls == RUNTIME_CLASS(CIsACondition) ? IsCategoryA(category, simple->GetValue())
                                                               : category == simple->GetValue();
        return Negated(holds ? ConditionVerdict::kTrue : ConditionVerdict::kFalse, condition->IsNegated());
    }
    return ConditionVerdict::kDepends;
}

}  // namespace

namespace {

// A path of stack positions and child, parent and reference steps (a null
// path or step finds nothing, which reads nothing either).
bool PathOnlyReads(const CPath* path) {
    if (!path) return true;
    const CPrimerPath* primer = path->GetPrimer();
    if (primer && primer->GetRuntimeClass() != RUNTIME_CLASS(CPosPrimer)) return false;
    for (const CPFunct* step : path->GetSteps()) {
        // An iteration repeats one inner step; its inner step is not itself
        // an iteration in the paths this accepts.
        if (step && step->GetRuntimeClass() == RUNTIME_CLASS(CPIterFunct))
            step = static_cast<const CPIterFunct*>(step)->GetInner();
        if (!step) continue;
        const CRuntimeClass* cls = step->GetRuntimeClass();
        if (cls != RUNTIME_CLASS(CPRoleFunct) && cls != RUNTIME_CLASS(CPFirstFunct) && cls != RUNTIME_CLASS(CPLastFunct) &&
            cls != RUNTIME_CLASS(CPParentFunct) && cls != RUNTIME_CLASS(CPRefFunct))
            return false;
    }
    return true;
}

// The single-node features that read the node their path finds.
bool ReadsOneNode(const CRuntimeClass* cls) {
    return cls == RUNTIME_CLASS(CClasspFeature) || cls == RUNTIME_CLASS(CSyntpFeature) ||
           cls == RUNTIME_CLASS(CSyntFeature) || cls == RUNTIME_CLASS(CClassFeature) ||
           cls == RUNTIME_CLASS(CMorphFeature) || cls == RUNTIME_CLASS(CMorphpFeature);
}

// The agreement features that compare the readings of the two nodes their
// paths find, and keep nothing but the paths.
bool ComparesTwoNodes(const CRuntimeClass* cls) {
    return cls == RUNTIME_CLASS(CNpVpMatchFeature) || cls == RUNTIME_CLASS(CNpVpSbjntMatchFeature) ||
           cls == RUNTIME_CLASS(CEngCompVMatchFeature);
}

bool FeatureOnlyReads(CFeature* feature) {
    // A bare decision-tree feature is not evaluated (UNAVAIL).
    auto* parserFeature = DYNAMIC_DOWNCAST(CParserFeature, feature);
    if (!parserFeature) return true;
    const CRuntimeClass* cls = feature->GetRuntimeClass();
    if (ReadsOneNode(cls)) return PathOnlyReads(parserFeature->GetPath());
    if (ComparesTwoNodes(cls))
        return PathOnlyReads(parserFeature->GetPath()) &&
               PathOnlyReads(static_cast<CTwoPathFeature*>(parserFeature)->GetSecondPath());
    return false;
}

bool OnlyReadsAt(CCondition* condition, int depth) {
    if (!condition) return true;
    if (depth > 32) return false;
    const CRuntimeClass* cls = condition->GetRuntimeClass();
    if (cls == RUNTIME_CLASS(CComboAndCond) || cls == RUNTIME_CLASS(CComboOrCond)) {
        for (CCondition* sub : condition->GetSubConditions())
            if (!OnlyReadsAt(sub, depth + 1)) return false;
        return true;
    }
    if (cls == RUNTIME_CLASS(COrCondition)) return true;
    if (cls == RUNTIME_CLASS(CFeatureCond)) return FeatureOnlyReads(static_cast<CFeatureCond*>(condition)->GetFeature());
    if (cls == RUNTIME_CLASS(CIsACondition) || cls == RUNTIME_CLASS(CExactCondition) ||
        cls == RUNTIME_CLASS(CClassCond) || cls == RUNTIME_CLASS(CSurfaceCond) ||
        cls == RUNTIME_CLASS(CHasAnyChildCond) || cls == RUNTIME_CLASS(CHasChildCond) ||
        cls == RUNTIME_CLASS(CHasChildPosCond) || cls == RUNTIME_CLASS(CMorphCond)) {
        const std::vector<int>& steps = static_cast<CSimpleCondition*>(condition)->GetSteps();
        return std::find(steps.begin(), steps.end(), ID_RIGHT) == steps.end();
    }
    return false;
}

}  // namespace

bool ConditionOnlyReads(CCondition* condition) { return OnlyReadsAt(condition, 0); }

namespace {

bool SurfaceTextsAt(CCondition* condition, std::vector<std::string>& texts, int depth) {
    if (!condition || condition->IsNegated() || depth > 32) return false;
    const CRuntimeClass* cls = condition->GetRuntimeClass();
    if (cls == RUNTIME_CLASS(CSurfaceCond)) {
        auto* surface = static_cast<CSurfaceCond*>(condition);
        if (!surface->GetSteps().empty()) return false;
        texts.push_back(surface->GetText().str());
        return true;
    }
    if (cls == RUNTIME_CLASS(CComboOrCond)) {
        // Every alternative must name its texts; without any alternative the
        // condition never holds, which is left to the evaluation.
        const size_t before = texts.size();
        bool any = false;
        for (CCondition* sub : condition->GetSubConditions()) {
            if (!sub) continue;
            if (!SurfaceTextsAt(sub, texts, depth + 1)) {
                texts.resize(before);
                return false;
            }
            any = true;
        }
        return any;
    }
    if (cls == RUNTIME_CLASS(CComboAndCond)) {
        for (CCondition* sub : condition->GetSubConditions())
            if (SurfaceTextsAt(sub, texts, depth + 1)) return true;
        return false;
    }
    return false;
}

}  // namespace

bool SurfaceTextsOf(CCondition* condition, std::vector<std::string>& texts) {
    texts.clear();
    return SurfaceTextsAt(condition, texts, 0);
}

ConditionVerdict VerdictForCategory(CCondition* condition, int category) {
    if (category < 0 || category >= kBuiltInIdLimit) return ConditionVerdict::kDepends;
    return VerdictAt(condition, category, 0);
}

namespace {

ConditionVerdict NoNodeVerdictAt(CCondition* condition, int depth) {
    if (!condition || depth > 32) return ConditionVerdict::kDepends;
    const CRuntimeClass* cls = condition->GetRuntimeClass();
    if (cls == RUNTIME_CLASS(CComboAndCond) || cls == RUNTIME_CLASS(CComboOrCond)) {
        // As JoinedVerdict: a null sub-condition is passed over.
        const bool all = cls == RUNTIME_CLASS(CComboAndCond);
        const ConditionVerdict decisive = all ? ConditionVerdict::kFalse : ConditionVerdict::kTrue;
        ConditionVerdict result = all ? ConditionVerdict::kTrue : ConditionVerdict::kFalse;
        for (CCondition* sub : condition->GetSubConditions()) {
            if (!sub) continue;
            const ConditionVerdict verdict = NoNodeVerdictAt(sub, depth + 1);
            if (verdict == decisive) {
                result = decisive;
                break;
            }
            if (verdict == ConditionVerdict::kDepends) result = ConditionVerdict::kDepends;
        }
        return Negated(result, condition->IsNegated());
    }
    // A category pair tests no node as neither category.
    if (cls == RUNTIME_CLASS(COrCondition)) return Negated(ConditionVerdict::kFalse, condition->IsNegated());
    // A node test on no node is false, negated or not.
    if (cls == RUNTIME_CLASS(CIsACondition) || cls == RUNTIME_CLASS(CExactCondition) ||
        cls == RUNTIME_CLASS(CClassCond) || cls == RUNTIME_CLASS(CSurfaceCond) ||
        cls == RUNTIME_CLASS(CHasAnyChildCond) || cls == RUNTIME_CLASS(CHasChildCond) ||
        cls == RUNTIME_CLASS(CHasChildPosCond) || cls == RUNTIME_CLASS(CMorphCond))
        return ConditionVerdict::kFalse;
    return ConditionVerdict::kDepends;
}

}  // namespace

ConditionVerdict VerdictForNoNode(CCondition* condition) { return NoNodeVerdictAt(condition, 0); }

// ---- CCondition

CCondition::~CCondition() {
    if (m_subConditions.empty()) return;
    // The sub-conditions go one by one from a work list, not by recursion: a
    // deep nesting cannot overflow the stack, and a condition met twice (a
    // cycle built in memory) is deleted once.
    std::vector<CCondition*> pending;
    std::unordered_set<const CCondition*> seen{this};
    auto take = [&](std::vector<CCondition*>& list) {
        for (CCondition*& c : list) {
            if (c && seen.insert(c).second) pending.push_back(c);
            c = nullptr;
        }
        list.clear();
    };
    take(m_subConditions);
    while (!pending.empty()) {
        CCondition* c = pending.back();
        pending.pop_back();
        take(c->m_subConditions);
        delete c;
    }
}

void CCondition::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_bNegated ? 1 : 0);
        WriteConditionVector(ar, m_subConditions);
    } else {
        BYTE negated = 0;
        ar >> negated;
        m_bNegated = negated != 0;
        DeleteAndNullElements(m_subConditions);
        m_subConditions.clear();
        ReadConditionVector(ar, m_subConditions);
    }
}

bool CCondition::Evaluate(CParseTree*, CParseState*) { return ApplyNegation(true); }

// ---- CSimpleCondition

void CSimpleCondition::Serialize(CArchive& ar) {
    CCondition::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nValue << static_cast<int>(m_steps.size());
        for (int step : m_steps) ar << step;
    } else {
        ar >> m_nValue;
        const UINT count = ar.ReadCount(4);
        m_steps.assign(count, 0);
        for (UINT i = 0; i < count; ++i) ar >> m_steps[i];
    }
}

CParseTree* CSimpleCondition::RightEdge(CParseTree* node, int category, CParseState* state) {
    int position = 0;
    for (int k = 1; k <= state->GetStackCount(); ++k) {
        if (state->GetAt(-k) == node) {
            position = k;
            break;
        }
    }
    if (position == 0) return nullptr;
    auto* primer = new CRightPrimer;
    primer->SetRestriction(new CPSimpleRestr(category));
    primer->SetPath(new CPath);
    primer->GetPath()->SetPrimer(new CPosPrimer(-position));
    CPath path;
    path.SetPrimer(primer);
    return path.Resolve(state);
}

CParseTree* CSimpleCondition::Walk(CParseTree* node, CParseState* state) const {
    const int count = static_cast<int>(m_steps.size());
    int i = count - 1;
    while (i >= 0) {
        // An ITER stored last has no step after it to repeat: the walk fails.
        if (i >= count) return nullptr;
        const int id = m_steps[i];
        if (id == ID_ITER) {
            ++i;
            if (i >= count) return nullptr;
            continue;
        }
        CParseTree* next = nullptr;
        switch (id) {
        case ID_PARENT: next = node->GetParent(); break;
        case ID_FIRST: next = node->IsLeaf() ? nullptr : node->GetChildren().front(); break;
        case ID_LAST: next = node->IsLeaf() ? nullptr : node->GetChildren().back(); break;
        case ID_RIGHT: {
            int category = m_nValue;
            if (i > 0) {
                category = m_steps[i - 1];
                --i;
            }
            next = state ? RightEdge(node, category, state) : nullptr;
            break;
        }
        default: next = node->FindChildByRole(id); break;
        }
        if (next) {
            node = next;
            --i;
        } else if (i > 0 && m_steps[i - 1] == ID_ITER) {
            i -= 2;
        } else {
            return nullptr;
        }
    }
    return node;
}

bool CSimpleCondition::Evaluate(CParseTree* node, CParseState* state) {
    if (!node) return false;
    // Most conditions test the node itself.
    CParseTree* reached = m_steps.empty() ? node : Walk(node, state);
    const bool result = reached ? Test(reached) : false;
    return ApplyNegation(result);
}

bool CSimpleCondition::Test(CParseTree*) { return false; }

// ---- node tests

bool CIsACondition::Test(CParseTree* node) {
    if (node->GetSyntForm()) return IsCategoryA(node->GetCategory(), m_nValue);
    for (CSyntForm* form : node->GetSyntForms())
        if (form && IsCategoryA(form->GetCategory(), m_nValue)) return true;
    return false;
}

bool CExactCondition::Test(CParseTree* node) {
    if (node->GetSyntForm()) return node->GetCategory() == m_nValue;
    for (CSyntForm* form : node->GetSyntForms())
        if (form && form->GetCategory() == m_nValue) return true;
    return false;
}

void CClassCond::Serialize(CArchive& ar) {
    CSimpleCondition::Serialize(ar);
    Exchange(ar, m_nLexemeId);
}

bool CClassCond::Test(CParseTree* node) {
    if (node->GetSyntForm()) return node->GetLexemeId() == m_nLexemeId;
    for (CSyntForm* form : node->GetSyntForms())
        if (form && form->GetLexemeId() == m_nLexemeId) return true;
    return false;
}

void CSurfaceCond::Serialize(CArchive& ar) {
    CSimpleCondition::Serialize(ar);
    Exchange(ar, m_sText);
}

bool CSurfaceCond::Test(CParseTree* node) { return node->TextEquals(m_sText.str()); }

bool CHasAnyChildCond::Test(CParseTree* node) { return !node->IsLeaf(); }

void CHasChildCond::Serialize(CArchive& ar) {
    CSimpleCondition::Serialize(ar);
    Exchange(ar, m_nRole);
}

bool CHasChildCond::Test(CParseTree* node) { return node->FindChildByRole(m_nRole) != nullptr; }

void CHasChildPosCond::Serialize(CArchive& ar) {
    CHasChildCond::Serialize(ar);
    Exchange(ar, m_nChildIndex);
}

bool CHasChildPosCond::Test(CParseTree* node) {
    auto& children = node->GetChildren();
    if (m_nChildIndex < 0 || m_nChildIndex >= static_cast<int>(children.size())) return false;
    CParseTree* child = children[m_nChildIndex];
    return child && child->HasSyntRole(m_nRole);
}

void CMorphCond::Serialize(CArchive& ar) {
    CSimpleCondition::Serialize(ar);
    Exchange(ar, m_nKey);
    Exchange(ar, m_nAttrValue);
}

bool CMorphCond::Test(CParseTree* node) {
    CSyntForm* reading = node->GetSyntForm();
    if (!reading) return false;
    auto& forms = reading->GetMorphForms();
    if (forms.empty()) return m_nAttrValue == 0;
    for (CMorphForm* form : forms)
        if (form && form->GetValue(m_nKey) == m_nAttrValue) return true;
    return false;
}

// ---- two categories, combinations, features

void CBoolCondition::Serialize(CArchive& ar) {
    CCondition::Serialize(ar);
    Exchange(ar, m_nFirst);
    Exchange(ar, m_nSecond);
}

bool COrCondition::Evaluate(CParseTree* node, CParseState*) {
    bool result = false;
    if (node && node->GetSyntForm()) {
        const int category = node->GetCategory();
        result = IsCategoryA(category, m_nFirst) || IsCategoryA(category, m_nSecond);
    }
    return ApplyNegation(result);
}

bool CComboAndCond::Evaluate(CParseTree* node, CParseState* state) {
    bool result = true;
    for (CCondition* c : m_subConditions) {
        if (c && !c->Evaluate(node, state)) {
            result = false;
            break;
        }
    }
    return ApplyNegation(result);
}

namespace {

// A surface test that must hold for the sub-condition to hold: the
// condition itself, a member of a conjunction, or that of the only
// alternative of a disjunction; null when there is none. Exact classes only,
// not negated; a walk to a right edge is not taken.
const CSurfaceCond* RequiredSurfaceTest(CCondition* condition, int depth = 0) {
    if (!condition || condition->IsNegated() || depth > 8) return nullptr;
    const CRuntimeClass* cls = condition->GetRuntimeClass();
    if (cls == RUNTIME_CLASS(CSurfaceCond)) {
        auto* surface = static_cast<const CSurfaceCond*>(condition);
        const std::vector<int>& steps = surface->GetSteps();
        return std::find(steps.begin(), steps.end(), ID_RIGHT) == steps.end() ? surface : nullptr;
    }
    if (cls == RUNTIME_CLASS(CComboAndCond)) {
        for (CCondition* sub : condition->GetSubConditions())
            if (const CSurfaceCond* surface = RequiredSurfaceTest(sub, depth + 1)) return surface;
        return nullptr;
    }
    if (cls == RUNTIME_CLASS(CComboOrCond)) {
        CCondition* only = nullptr;
        for (CCondition* sub : condition->GetSubConditions()) {
            if (!sub) continue;
            if (only) return nullptr;
            only = sub;
        }
        return RequiredSurfaceTest(only, depth + 1);
    }
    return nullptr;
}

}  // namespace

namespace {

// The first character of the node's text (GetText) when the walk down its
// first children meets a node with a text of its own, -1 otherwise (a node
// without text or children on the way: its text may start elsewhere).
int FirstTextCharacter(const CParseTree* node) {
    for (int depth = 0; node && depth < 64; ++depth) {
        const std::string& own = node->GetOwnText().str();
        if (!own.empty()) return static_cast<unsigned char>(own[0]);
        const std::vector<CParseTree*>& children = node->GetChildren();
        const CParseTree* next = nullptr;
        for (const CParseTree* child : children)
            if (child) {
                next = child;
                break;
            }
        node = next;
    }
    return -1;
}

}  // namespace

namespace {

// A text's length with its first seven bytes: texts of different keys differ.
uint64_t TextKeyOf(const std::string& text) {
    uint64_t key = static_cast<uint64_t>(std::min<size_t>(text.size(), 255)) << 56;
    const size_t n = std::min<size_t>(text.size(), 7);
    for (size_t i = 0; i < n; ++i) key |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return key;
}

}  // namespace

void CComboOrCond::IndexAlternatives() {
    m_alternatives.clear();
    m_nLongestText = 0;
    m_bAnySurface = false;
    m_surfaceWalks.clear();
    for (CCondition* c : m_subConditions) {
        if (!c) continue;
        Alternative alternative{c, RequiredSurfaceTest(c)};
        if (alternative.surface) {
            // The walk of an earlier test with the same steps, or a new one.
            size_t walk = 0;
            while (walk < m_surfaceWalks.size() && m_surfaceWalks[walk]->GetSteps() != alternative.surface->GetSteps())
                ++walk;
            if (walk == m_surfaceWalks.size()) {
                if (walk < kMaxSurfaceWalks)
                    m_surfaceWalks.push_back(alternative.surface);
                else
                    alternative.surface = nullptr;
            }
            alternative.walk = static_cast<uint32_t>(walk);
        }
        if (alternative.surface) {
            m_bAnySurface = true;
            m_nLongestText = std::max(m_nLongestText, alternative.surface->GetText().str().size());
        }
        m_alternatives.push_back(alternative);
    }
    // The text keys of the surface tests.
    m_bTextKeyed = m_bAnySurface && m_alternatives.size() <= 64;
    m_allAlternatives = 0;
    m_surfaceAlternatives = 0;
    for (size_t w = 0; w < kMaxSurfaceWalks; ++w) {
        m_walkAlternatives[w] = 0;
        m_walkKeys[w].clear();
        m_walkFirsts[w].clear();
    }
    if (m_bTextKeyed) {
        for (size_t i = 0; i < m_alternatives.size(); ++i) {
            const uint64_t bit = uint64_t{1} << i;
            m_allAlternatives |= bit;
            const Alternative& alternative = m_alternatives[i];
            if (!alternative.surface) continue;
            m_surfaceAlternatives |= bit;
            m_walkAlternatives[alternative.walk] |= bit;
            std::vector<TextKey>& keys = m_walkKeys[alternative.walk];
            const uint64_t key = TextKeyOf(alternative.surface->GetText().str());
            auto known = std::find_if(keys.begin(), keys.end(), [&](const TextKey& k) { return k.key == key; });
            if (known == keys.end()) known = keys.insert(keys.end(), TextKey{key, 0});
            known->alternatives |= bit;
            // An empty text has no first character: it is told apart by
            // the whole comparison.
            const std::string& text = alternative.surface->GetText().str();
            const uint64_t first = text.empty() ? 256 : static_cast<unsigned char>(text[0]);
            std::vector<TextKey>& firsts = m_walkFirsts[alternative.walk];
            auto same = std::find_if(firsts.begin(), firsts.end(), [&](const TextKey& k) { return k.key == first; });
            if (same == firsts.end()) same = firsts.insert(firsts.end(), TextKey{first, 0});
            same->alternatives |= bit;
        }
    }
    m_bOnlyConjunction = m_alternatives.size() == 1 &&
                         m_alternatives.front().condition->GetRuntimeClass() == RUNTIME_CLASS(CComboAndCond);
    m_pIndexedList = m_subConditions.data();
    m_nIndexedCount = m_subConditions.size();
    m_verdicts.clear();
    m_liveAlternatives.clear();
    m_liveOf.clear();
    // Conjunctions of feature tests only (a learned guard) are also laid out
    // flat; an empty conjunction would hold at once and is left to the loop.
    m_featureTests.clear();
    m_featureTestEnds.clear();
    for (const Alternative& alternative : m_alternatives) {
        CCondition* c = alternative.condition;
        const size_t first = m_featureTests.size();
        if (c->GetRuntimeClass() == RUNTIME_CLASS(CComboAndCond) && !c->IsNegated()) {
            for (CCondition* sub : c->GetSubConditions()) {
                if (!sub) continue;
                if (sub->GetRuntimeClass() != RUNTIME_CLASS(CFeatureCond)) {
                    m_featureTests.resize(first);
                    break;
                }
                auto* test = static_cast<CFeatureCond*>(sub);
                m_featureTests.push_back({test, -2, test->GetExpected(), test->IsNegated()});
            }
        }
        if (m_featureTests.size() == first) {
            m_featureTests.clear();
            m_featureTestEnds.clear();
            return;
        }
        m_featureTestEnds.push_back(m_featureTests.size());
    }
}

bool CComboOrCond::Evaluate(CParseTree* node, CParseState* state) {
    if (m_pIndexedList != m_subConditions.data() || m_nIndexedCount != m_subConditions.size()) IndexAlternatives();
    if (!m_featureTests.empty()) return ApplyNegation(AnyFeatureConjunction(state));
    if (m_alternatives.size() == 1 && !m_bOnlyConjunction) {
        // One alternative (a negated test, a child test): its surface test
        // first, then the alternative itself. A conjunction goes the way of
        // the category, which may decide it or some of its members.
        const Alternative& only = m_alternatives.front();
        if (only.surface) {
            const CParseTree* reached = node ? m_surfaceWalks[only.walk]->Reached(node, state) : nullptr;
            if (!reached || !reached->TextEquals(only.surface->GetText().str())) return ApplyNegation(false);
        }
        return ApplyNegation(only.condition->Evaluate(node, state));
    }
    // A node whose category alone decides the alternatives; otherwise the
    // alternatives that can hold for its category.
    const LiveAlternatives* live = nullptr;
    if (node && node->GetSyntForm()) {
        const int category = node->GetCategory();
        if (category >= 0 && category < kBuiltInIdLimit) {
            if (m_verdicts.empty()) {
                m_verdicts.assign(kBuiltInIdLimit, -1);
                m_liveOf.assign(kBuiltInIdLimit, 0);
            }
            int8_t& known = m_verdicts[static_cast<size_t>(category)];
            if (known < 0) {
                known = static_cast<int8_t>(JoinedVerdict(m_subConditions, false, category, 0));
                if (known == static_cast<int8_t>(ConditionVerdict::kDepends)) {
                    LiveAlternatives alive;
                    for (size_t i = 0; i < m_alternatives.size(); ++i) {
                        const Alternative& alternative = m_alternatives[i];
                        if (VerdictForCategory(alternative.condition, category) == ConditionVerdict::kFalse) continue;
                        const size_t before = alive.tests.size();
                        if (!CollectResidual(alternative.condition, category, alternative.surface, alive.tests, 0)) {
                            alive.tests.resize(before);
                            continue;
                        }
                        JoinTextRuns(alive, before);
                        alive.indexes.push_back(static_cast<uint32_t>(i));
                        if (i < 64) alive.mask |= uint64_t{1} << i;
                        alive.ends.push_back(static_cast<uint32_t>(alive.tests.size()));
                        if (alternative.surface) alive.anySurface = true;
                    }
                    m_liveAlternatives.push_back(std::move(alive));
                    m_liveOf[static_cast<size_t>(category)] = static_cast<uint16_t>(m_liveAlternatives.size());
                }
            }
            if (known != static_cast<int8_t>(ConditionVerdict::kDepends))
                return ApplyNegation(known == static_cast<int8_t>(ConditionVerdict::kTrue));
            live = &m_liveAlternatives[m_liveOf[static_cast<size_t>(category)] - 1u];
        }
    }
    const bool anySurface = (live ? live->anySurface : m_bAnySurface) && node;
    if (anySurface)
        return ApplyNegation(m_bTextKeyed ? AnyByTextKeys(node, state, live) : AnyWithSurfaceTests(node, state, live));
    // No surface test to make: a surface test on no node fails.
    bool result = false;
    if (live) {
        // The others are false for the node's category; of these, only the
        // tests the category does not decide are made.
        for (size_t j = 0; j < live->indexes.size(); ++j) {
            const Alternative& alternative = m_alternatives[live->indexes[j]];
            if (!alternative.surface && (result = ResidualHolds(*live, j, node, state))) break;
        }
    } else {
        for (const Alternative& alternative : m_alternatives)
            if (!alternative.surface && (result = alternative.condition->Evaluate(node, state))) break;
    }
    return ApplyNegation(result);
}

bool CComboOrCond::AnyWithSurfaceTests(CParseTree* node, CParseState* state, const LiveAlternatives* live) {
    // The node that each walk reaches, found once for all the surface tests
    // with its steps when first needed. A node's own text is compared in
    // place; a subtree's text is compared as it is walked (TextEquals),
    // without building it. A walk that reaches no node has no text: every
    // surface test on it fails.
    const CParseTree* reached[kMaxSurfaceWalks];
    const std::string* own[kMaxSurfaceWalks];
    // For a subtree, the first character of its text when its first words
    // have their own texts (-1 when that is not known so simply).
    int first[kMaxSurfaceWalks];
    bool found[kMaxSurfaceWalks] = {};
    auto surfaceHolds = [&](const Alternative& alternative) __attribute__((always_inline)) {
        if (alternative.surface) {
            const uint32_t walk = alternative.walk;
            if (!found[walk]) {
                found[walk] = true;
                own[walk] = nullptr;
                first[walk] = -1;
                reached[walk] = m_surfaceWalks[walk]->Reached(node, state);
                if (const CParseTree* at = reached[walk]) {
                    const CString& text = at->GetOwnText();
                    if (!text.IsEmpty() && (at->IsLeaf() || !at->GetParentConst()))
                        own[walk] = &text.str();
                    else
                        first[walk] = FirstTextCharacter(at);
                }
            }
            const std::string& wanted = alternative.surface->GetText().str();
            if (const std::string* text = own[walk]) {
                if (wanted.size() != text->size() || wanted != *text) return false;
            } else if (!reached[walk]) {
                return false;
            } else if (first[walk] >= 0) {
                if (wanted.empty() || static_cast<unsigned char>(wanted[0]) != first[walk] ||
                    !reached[walk]->TextEquals(wanted))
                    return false;
            } else if (!reached[walk]->TextEquals(wanted)) {
                return false;
            }
        }
        return true;
    };
    if (live) {
        // The others are false for the node's category; past its surface
        // test, an alternative makes the tests the category leaves.
        for (size_t j = 0; j < live->indexes.size(); ++j)
            if (surfaceHolds(m_alternatives[live->indexes[j]]) && ResidualHolds(*live, j, node, state)) return true;
        return false;
    }
    for (const Alternative& alternative : m_alternatives)
        if (surfaceHolds(alternative) && alternative.condition->Evaluate(node, state)) return true;
    return false;
}

bool CComboOrCond::AnyByTextKeys(CParseTree* node, CParseState* state, const LiveAlternatives* live) {
    const uint64_t candidates = live ? live->mask : m_allAlternatives;
    const uint64_t surface = candidates & m_surfaceAlternatives;
    // The alternatives to look at: those without a surface test and those
    // whose text has the key of the text of the node their walk reaches (a
    // walk that reaches no node, or a text longer than any wanted, gives
    // none). A node's own text is read in place; a subtree's text is not
    // built: the alternatives of its first character (all of them where it
    // is not known so simply) have their texts compared as it is walked.
    uint64_t pick = candidates & ~m_surfaceAlternatives;
    const std::string* texts[kMaxSurfaceWalks];
    const CParseTree* subtrees[kMaxSurfaceWalks];
    for (size_t w = 0; w < m_surfaceWalks.size(); ++w) {
        if (!(surface & m_walkAlternatives[w])) continue;
        const CParseTree* at = m_surfaceWalks[w]->Reached(node, state);
        if (!at) continue;
        const CString& own = at->GetOwnText();
        if (!own.IsEmpty() && (at->IsLeaf() || !at->GetParentConst())) {
            texts[w] = &own.str();
            if (texts[w]->size() > m_nLongestText) continue;
            const uint64_t key = TextKeyOf(*texts[w]);
            for (const TextKey& known : m_walkKeys[w])
                if (known.key == key) {
                    pick |= known.alternatives & surface;
                    break;
                }
        } else {
            texts[w] = nullptr;
            subtrees[w] = at;
            const int character = FirstTextCharacter(at);
            if (character < 0) {
                pick |= surface & m_walkAlternatives[w];
                continue;
            }
            for (const TextKey& known : m_walkFirsts[w])
                if (known.key == static_cast<uint64_t>(character)) {
                    pick |= known.alternatives & surface;
                    break;
                }
        }
    }
    // In the alternatives' order, as the tests one by one would go.
    for (; pick; pick &= pick - 1) {
        const auto i = static_cast<size_t>(__builtin_ctzll(pick));
        const Alternative& alternative = m_alternatives[i];
        if (alternative.surface) {
            const uint32_t w = alternative.walk;
            const std::string& wanted = alternative.surface->GetText().str();
            if (texts[w]) {
                if (wanted.size() != texts[w]->size() || wanted != *texts[w]) continue;
            } else if (!subtrees[w]->TextEquals(wanted)) {
                continue;
            }
        }
        if (live) {
            const auto j = static_cast<size_t>(__builtin_popcountll(live->mask & ((uint64_t{1} << i) - 1)));
            if (ResidualHolds(*live, j, node, state)) return true;
        } else if (alternative.condition->Evaluate(node, state)) {
            return true;
        }
    }
    return false;
}

namespace {

// A surface test (exact class) whose walk takes no right edge.
const CSurfaceCond* PlainSurfaceTest(const CCondition* condition) {
    if (!condition || condition->GetRuntimeClass() != RUNTIME_CLASS(CSurfaceCond)) return nullptr;
    auto* surface = static_cast<const CSurfaceCond*>(condition);
    const std::vector<int>& steps = surface->GetSteps();
    return std::find(steps.begin(), steps.end(), ID_RIGHT) == steps.end() ? surface : nullptr;
}

}  // namespace

void CComboOrCond::JoinTextRuns(LiveAlternatives& live, size_t first) {
    std::vector<Residual>& tests = live.tests;
    size_t out = first;
    for (size_t i = first; i < tests.size();) {
        const CSurfaceCond* head = tests[i].negated && tests[i].set < 0 ? PlainSurfaceTest(tests[i].condition) : nullptr;
        size_t end = i + 1;
        if (head) {
            while (end < tests.size() && tests[end].negated && tests[end].set < 0) {
                const CSurfaceCond* next = PlainSurfaceTest(tests[end].condition);
                if (!next || next->GetSteps() != head->GetSteps()) break;
                ++end;
            }
        }
        if (end - i < 2) {
            tests[out++] = tests[i++];
            continue;
        }
        TextSet set;
        set.walk = head;
        for (size_t k = i; k < end; ++k) {
            const std::string& text = static_cast<const CSurfaceCond*>(tests[k].condition)->GetText().str();
            set.texts.push_back(&text);
            set.keys.push_back(TextKeyOf(text));
            set.longest = std::max(set.longest, text.size());
        }
        live.sets.push_back(std::move(set));
        tests[out++] = Residual{tests[i].condition, true, static_cast<int>(live.sets.size() - 1)};
        i = end;
    }
    tests.resize(out);
}

bool CComboOrCond::NoneOfTexts(const TextSet& set, CParseTree* node, CParseState* state) {
    const CParseTree* at = set.walk->Reached(node, state);
    if (!at) return true;
    const CString& own = at->GetOwnText();
    if (!own.IsEmpty() && (at->IsLeaf() || !at->GetParentConst())) {
        const std::string& text = own.str();
        if (text.size() > set.longest) return true;
        const uint64_t key = TextKeyOf(text);
        for (size_t k = 0; k < set.keys.size(); ++k)
            if (set.keys[k] == key && *set.texts[k] == text) return false;
        return true;
    }
    // A subtree's text is compared as it is walked, after its first
    // character where that is known.
    const int character = FirstTextCharacter(at);
    for (const std::string* text : set.texts) {
        if (character >= 0 && (text->empty() || static_cast<unsigned char>((*text)[0]) != character)) continue;
        if (at->TextEquals(*text)) return false;
    }
    return true;
}

bool CComboOrCond::CollectResidual(CCondition* condition, int category, const CSurfaceCond* checked,
                                   std::vector<Residual>& tests, int depth) {
    if (!condition || condition == checked) return true;
    const ConditionVerdict verdict = VerdictForCategory(condition, category);
    if (verdict == ConditionVerdict::kTrue) return true;
    if (verdict == ConditionVerdict::kFalse) return false;
    const CRuntimeClass* cls = condition->GetRuntimeClass();
    if (depth < 8 && cls == RUNTIME_CLASS(CComboAndCond) && !condition->IsNegated()) {
        for (CCondition* sub : condition->GetSubConditions())
            if (!CollectResidual(sub, category, checked, tests, depth + 1)) return false;
        return true;
    }
    if (depth < 8 && cls == RUNTIME_CLASS(CComboOrCond)) {
        // A disjunction of one alternative answers as it (negated, the
        // opposite); a conjunction under a negation stays whole.
        CCondition* only = nullptr;
        size_t count = 0;
        for (CCondition* sub : condition->GetSubConditions())
            if (sub) {
                only = sub;
                ++count;
            }
        if (count == 1) {
            if (!condition->IsNegated()) return CollectResidual(only, category, checked, tests, depth + 1);
            // Negated: a single test that the alternative leaves is made
            // negated; more stay the alternative's, made whole.
            std::vector<Residual> inner;
            if (CollectResidual(only, category, nullptr, inner, depth + 1) && inner.size() == 1 && inner[0].set < 0) {
                tests.push_back({inner[0].condition, !inner[0].negated});
                return true;
            }
            tests.push_back({only, true});
            return true;
        }
    }
    tests.push_back({condition, false});
    return true;
}

CFeatureCond::CFeatureCond(int expected, CFeature* feature)
    : m_nExpected(expected), m_pFeature(feature), m_pParserFeature(DYNAMIC_DOWNCAST(CParserFeature, feature)) {}

CFeatureCond::~CFeatureCond() { delete m_pFeature; }

void CFeatureCond::Serialize(CArchive& ar) {
    CCondition::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nExpected;
        ar.WriteObject(m_pFeature);
    } else {
        ar >> m_nExpected;
        delete m_pFeature;
        m_pFeature = nullptr;
        m_pParserFeature = nullptr;
        m_pFeature = ar.ReadOwned<CFeature>();
        m_pParserFeature = DYNAMIC_DOWNCAST(CParserFeature, m_pFeature);
        m_nValueSlot.store(kSlotUnknown, std::memory_order_relaxed);
    }
}

namespace {

// The store of the thread's innermost scope; a plain pointer, so that the
// hot path pays one thread-local access.
thread_local CFeatureValueStore* t_featureValues = nullptr;

// Whether the feature's value follows from its stored bytes and the parse
// state alone: the classes whose every member is stored, the agreement
// features among them only on paths that just read. Exact classes only.
bool ValueFollowsFromBytes(CFeature* feature) {
    const CRuntimeClass* cls = feature->GetRuntimeClass();
    if (ReadsOneNode(cls)) return true;
    return ComparesTwoNodes(cls) && FeatureOnlyReads(feature);
}

// One slot number per distinct stored form of a feature, for the process.
int SlotOf(CFeature* feature) {
    if (!ValueFollowsFromBytes(feature)) return -1;
    CMemFile file(256);
    {
        CArchive ar(&file, CArchive::store, 1024);
        ar.WriteObject(feature);
        ar.Close();
    }
    std::string bytes(reinterpret_cast<const char*>(file.GetData()), static_cast<size_t>(file.GetLength()));
    static std::mutex mutex;
    static std::unordered_map<std::string, int> slots;
    std::lock_guard<std::mutex> lock(mutex);
    return slots.emplace(std::move(bytes), static_cast<int>(slots.size())).first->second;
}

}  // namespace

void CFeatureValueStore::NextGeneration() {
    if (++m_nGeneration == 0) {
        std::fill(m_stamps.begin(), m_stamps.end(), 0);
        m_nGeneration = 1;
    }
}

CFeatureValueScope::CFeatureValueScope(CFeatureValueStore& store, const CParseState* state)
    : m_pOuter(t_featureValues), m_pOuterState(t_featureValues ? t_featureValues->m_pState : nullptr) {
    store.m_pState = state;
    store.NextGeneration();
    t_featureValues = &store;
}

CFeatureValueScope::~CFeatureValueScope() {
    // The outer scope may share the store: its values may have been
    // overwritten by this one's.
    t_featureValues = m_pOuter;
    if (m_pOuter) {
        m_pOuter->m_pState = m_pOuterState;
        m_pOuter->NextGeneration();
    }
}

int CFeatureCond::ValueSlot() {
    int slot = m_nValueSlot.load(std::memory_order_relaxed);
    if (slot == kSlotUnknown) {
        slot = m_pParserFeature ? SlotOf(m_pFeature) : -1;
        m_nValueSlot.store(slot, std::memory_order_relaxed);
    }
    return slot;
}

int CFeatureCond::Value(CParseState* state) {
    CFeatureValueStore* store = t_featureValues;
    if (!store || !state || store->m_pState != state) return m_pParserFeature->Evaluate(state);
    const int slot = ValueSlot();
    if (slot < 0) return m_pParserFeature->Evaluate(state);
    const auto index = static_cast<size_t>(slot);
    if (index >= store->m_stamps.size()) {
        store->m_stamps.resize(index + 1, 0);
        store->m_values.resize(index + 1, 0);
    }
    if (store->m_stamps[index] != store->m_nGeneration) {
        store->m_values[index] = m_pParserFeature->Evaluate(state);
        store->m_stamps[index] = store->m_nGeneration;
    }
    return store->m_values[index];
}

bool CFeatureCond::Holds(CParseState* state) {
    // A bare decision-tree feature computes nothing (UNAVAIL).
    const int value = m_pParserFeature ? Value(state) : kFeatUnavail;
    return ApplyNegation(value == m_nExpected);
}

bool CFeatureCond::Evaluate(CParseTree*, CParseState* state) { return Holds(state); }

bool CComboOrCond::AnyFeatureConjunction(CParseState* state) {
    FeatureTest* tests = m_featureTests.data();
    CFeatureValueStore* store = t_featureValues;
    if (!store || !state || store->m_pState != state) store = nullptr;
    // A test holds when its value equals (differs from, negated) the expected
    // one; a value remembered in the store is read in place.
    auto holds = [&](FeatureTest& test) {
        if (store && test.slot == -2) test.slot = test.condition->ValueSlot();
        int value;
        const auto slot = static_cast<size_t>(test.slot);
        if (store && test.slot >= 0 && slot < store->m_stamps.size() && store->m_stamps[slot] == store->m_nGeneration)
            value = store->m_values[slot];
        else
            value = test.condition->m_pParserFeature ? test.condition->Value(state) : kFeatUnavail;
        return (value == test.expected) != test.negated;
    };
    size_t i = 0;
    for (size_t end : m_featureTestEnds) {
        while (i < end && holds(tests[i])) ++i;
        if (i == end) return true;
        // A failed test skips the rest of its alternative.
        i = end;
    }
    return false;
}
