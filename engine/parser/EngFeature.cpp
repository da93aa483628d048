// English agreement, valency-role and right-adjunction features.
#include "EngFeature.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "EngineUtils.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "ReqPattern.h"
#include "SyntForm.h"
#include "TreePath.h"

// Answers what parser rules ask about English: whether an auxiliary or subject agrees with a verb,
// which role a candidate would take in the frames of a clause head, and whether a row of nodes
// fits the open slots right of a verb. The agreement matches pick one reading for each node and
// then look for morphological forms that fit. The role features share ComputeRole, which lays each
// frame over the sentence row and keeps the best-scoring one. Right adjunction owns its element
// paths and tests their nodes against consecutive slots, lending a reading to nodes that have no
// current one.
IMPLEMENT_SERIAL(CEngCompVMatchFeature, CCompVMatchFeature, kSchema1)
IMPLEMENT_SERIAL(CNpVpMatchFeature, CMatchFeature, kSchema1)
IMPLEMENT_SERIAL(CNpVpSbjntMatchFeature, CMatchFeature, kSchema1)
IMPLEMENT_SERIAL(CNpVpPatMatchFeature, CNpVpMatchFeature, kSchema1)
IMPLEMENT_SERIAL(CEngReqFeature, CReqFeature, kSchema1)
IMPLEMENT_SERIAL(CEngSyntRoleFeature, CEngReqFeature, kSchema1)
IMPLEMENT_SERIAL(CSyntCatFeature, CEngReqFeature, kSchema1)
IMPLEMENT_SERIAL(CSemRoleFeature, CEngReqFeature, kSchema1)
IMPLEMENT_SERIAL(CCatOfRoleFeature, CEngReqFeature, kSchema1)
IMPLEMENT_SERIAL(CRedMatchFeature, CEngReqFeature, kSchema1)
IMPLEMENT_SERIAL(CEngRightAdjoinFeature, CParserFeature, kSchema1)

namespace {

// Keeps the low 20 bits of an id: 0x20100016 & 0xFFFFF gives 0x16.
constexpr int kIndexBits = 0xFFFFF;
// ComputeRole tests for this exact value besides comparing scores, so the first frame that yields
// a role is taken whatever its score.
constexpr int kNoCandidateYet = -1000000;
constexpr int kUnplacedScore = 10000;

bool NodeIsA(const CParseTree* node, int category) {
    return node && node->GetSyntForm() && IsCategoryA(node->GetSyntForm()->GetCategory(), category);
}

// Two attribute values agree when equal or when either is absent.
bool Agree(int a, int b) { return a == 0 || b == 0 || a == b; }

// A form without a case value reads as 0 and passes, so caseless nouns can serve as subjects. The
// form must not be null.
bool IsNominativeOrCaseless(const CMorphForm* form) {
    const int c = form->GetValue(ID_CASE);
    return c == 0 || c == ID_F_NOM;
}

bool HasFormWith(const CSyntForm* reading, int key, int value) {
    for (const CMorphForm* form : reading->GetMorphForms())
        if (form && form->GetValue(key) == value)
            return true;
    return false;
}

// The lexeme of the verb a verb node heads: down first VERB children or PRED
// children to a leaf; 0 when the walk finds neither.
int HeadVerbLexeme(CParseTree* node) {
    // A VERB first child is preferred to the PRED child. When a node has neither, node becomes
    // null, the loop ends and the result is 0.
    while (node && !node->IsLeaf()) {
        CParseTree* first = node->GetChildren().front();
        node = NodeIsA(first, ID_VERB) ? first : node->FindChildByRole(ID_PRED);
    }
    return node && node->GetSyntForm() ? node->GetLexemeId() : 0;
}

// The readings of two nodes under their categories; false unless each node
// has a reading of its category.
bool ReadingsOf(CParseTree* a, int categoryA, CParseTree* b, int categoryB, const CSyntForm*& rA,
                const CSyntForm*& rB) {
    rA = GetEngReadingOf(a, categoryA);
    rB = GetEngReadingOf(b, categoryB);
    // The category is tested again because GetEngReadingOf returns a current reading of whatever
    // category. Both output pointers are written even when the result is false.
    return rA && rB && IsCategoryA(rA->GetCategory(), categoryA) && IsCategoryA(rB->GetCategory(), categoryB);
}

// Whether the test holds for some nominative (or caseless) form of the noun
// reading, given its number and person, and some form of the verb reading.
template <class Test>
bool AnySubjectVerbForms(const CSyntForm* rN, const CSyntForm* rV, Test test) {
    // Pairs the noun forms with the verb forms and stops at the first pair the test accepts.
    // Number and person may be 0, which Agree takes as fitting anything. Neither reading may be
    // null; callers make sure of that through ReadingsOf.
    for (const CMorphForm* f : rN->GetMorphForms()) {
        if (!f || !IsNominativeOrCaseless(f))
            continue;
        const int n = f->GetValue(ID_NUMBER);
        const int p = f->GetValue(ID_PERSON);
        for (const CMorphForm* g : rV->GetMorphForms())
            if (g && test(n, p, g))
                return true;
    }
    return false;
}

} // namespace

CSyntForm* GetEngReadingOf(CParseTree* node, int category) {
    if (!node)
        return nullptr;
    // The category plays no part once a current reading is set: a node currently read as a noun
    // returns that noun even when ID_VERB is asked for.
    if (CSyntForm* current = node->GetSyntForm())
        return current;
    for (CSyntForm* form : node->GetSyntFormsConst())
        if (form && IsCategoryA(form->GetCategory(), category))
            return form;
    return nullptr;
}

// ---- agreement matches ----------------------------------------------------

int CEngCompVMatchFeature::MatchNodes(CParseTree* aux, CParseTree* verb) {
    const CSyntForm* rA = nullptr;
    const CSyntForm* rV = nullptr;
    if (!ReadingsOf(aux, ID_AUX, verb, ID_VERB, rA, rV))
        return kFeatUnavail;
    // The auxiliary's lexeme decides which VB-FORM it governs. One fitting form of the verb is
    // enough, so a verb whose forms include both a past tense and a participle still passes after
    // "have".
    const int lexeme = rA->GetLexemeId();
    const bool modal = IsCategoryA(rA->GetCategory(), ID_MODAL);
    for (const CMorphForm* form : rV->GetMorphForms()) {
        if (!form)
            continue;
        const int vbForm = form->GetValue(ID_VB_FORM);
        switch (lexeme) {
        case kEngLexBe:
            if (vbForm == ID_F_PPART_FORM || vbForm == kEngGerForm || vbForm == kEngToInfForm)
                return kFeatTrue;
            break;
        case kEngLexHave:
            if (vbForm == ID_F_PPART_FORM || vbForm == kEngToInfForm)
                return kFeatTrue;
            break;
        case kEngLexDo:
            if (vbForm == ID_F_INF_FORM)
                return kFeatTrue;
            break;
        default:
            // Reached for lexemes other than be, have and do; one that is no modal matches nothing
            // and ends in kFeatFalse. The refusal of the present perfect returns at once, so later
            // forms of the verb are not tried.
            if (modal && vbForm == ID_F_INF_FORM) {
                // This modal takes no perfect infinitive in the present tense.
                if (lexeme == kEngLexModalNoPresentPerfect && !HasFormWith(rA, ID_TENSE, ID_F_PAST) &&
                    form->GetValue(ID_PERFECT) == ID_F_PERFECT_Y)
                    return kFeatFalse;
                return kFeatTrue;
            }
            break;
        }
    }
    return kFeatFalse;
}

int CNpVpMatchFeature::MatchNodes(CParseTree* noun, CParseTree* verb) {
    const CSyntForm* rN = nullptr;
    const CSyntForm* rV = nullptr;
    if (!ReadingsOf(noun, ID_NOUN, verb, ID_VERB, rN, rV))
        return kFeatUnavail;
    // Number and person must both agree with the same noun form; a match of number with one form
    // and person with another does not count. A verb form that lacks a value fits on that point.
    const bool agrees = AnySubjectVerbForms(rN, rV, [](int n, int p, const CMorphForm* g) {
        return g->GetValue(ID_VB_FORM) == ID_F_BASE_FORM && Agree(n, g->GetValue(ID_NUMBER)) &&
               Agree(p, g->GetValue(ID_PERSON));
    });
    return agrees ? kFeatTrue : kFeatFalse;
}

int CNpVpSbjntMatchFeature::MatchNodes(CParseTree* noun, CParseTree* verb) {
    const CSyntForm* rN = nullptr;
    const CSyntForm* rV = nullptr;
    if (!ReadingsOf(noun, ID_NOUN, verb, ID_VERB, rN, rV))
        return kFeatFalse;
    // A node with a current reading is followed down to the verb at its bottom; one without uses
    // the reading picked by category. The lexeme matters only for the "were" exception in the
    // test.
    const int lexeme = verb->GetSyntForm() ? HeadVerbLexeme(verb) : rV->GetLexemeId();
    const bool fits = AnySubjectVerbForms(rN, rV, [lexeme](int n, int p, const CMorphForm* g) {
        const int vbForm = g->GetValue(ID_VB_FORM);
        // The bare infinitive fits a subject of any person and number, as in "that he go". Apart
        // from it only past base forms are considered, so a present indicative form never passes
        // here.
        if (vbForm == ID_F_INF_FORM)
            return true;
        if (vbForm != ID_F_BASE_FORM || g->GetValue(ID_TENSE) != ID_F_PAST)
            return false;
        if (Agree(n, g->GetValue(ID_NUMBER)) && Agree(p, g->GetValue(ID_PERSON)))
            return true;
        // "were" after any subject.
        return lexeme == kEngLexBe && g->GetValue(ID_PERSON) == ID_F_THIRD_P && g->GetValue(ID_NUMBER) == ID_F_PLURAL;
    });
    return fits ? kFeatTrue : kFeatFalse;
}

int CNpVpPatMatchFeature::MatchNodes(CParseTree* noun, CParseTree* verb) {
    // Agreement is settled first and a negative or unavailable answer is handed on unchanged, so
    // the frames are looked at only for a pair that agrees.
    const int agreement = CNpVpMatchFeature::MatchNodes(noun, verb);
    if (agreement != kFeatTrue)
        return agreement;
    CEngReqProperty* prop = FindEngReqProperty(verb);
    if (!prop)
        return kFeatUnavail;
    // Stays unavailable until a frame has a subject or object in slot 0 and a head in slot 1 that
    // matches the verb; after that the answer is false unless such a frame has its slots from 2 on
    // filled. A frame of just two slots passes at once, as nothing is left to check.
    int answer = kFeatUnavail;
    for (int i = 0; i < prop->GetPatternCount(); ++i) {
        CReqPattern* pattern = prop->GetPattern(i);
        if (!pattern)
            continue;
        const std::vector<CParseTree*>& slots = pattern->GetSlots();
        if (slots.size() <= 1 || pattern->GetHeadSlot() != 1)
            continue;
        if (!slots[0] || !(slots[0]->HasSyntRole(ID_SUBJ) || slots[0]->HasSyntRole(ID_OBJ)) ||
            !verb->MatchesPattern(slots[1], false))
            continue;
        answer = kFeatFalse;
        bool allFilled = true;
        for (int s = 2; s < static_cast<int>(slots.size()) && allFilled; ++s)
            allFilled = pattern->IsSlotFilled(s);
        if (allFilled)
            return kFeatTrue;
    }
    return answer;
}

// ---- role computation -----------------------------------------------------

EngRoleResult CEngReqFeature::ComputeRole(CParseState* state) const {
    EngRoleResult result;
    CParseTree* head = ResolvePath(state);
    CParseTree* candidate = ResolveWith(m_pSecondPath, state);
    if (!head || !candidate)
        return result;
    // The category test applies only to a head that has a current reading; a head without one goes
    // on to the frame search.
    if (head->GetSyntForm() && !NodeIsA(head, ID_SNT) && !NodeIsA(head, ID_VERB))
        return result;

    // The row is searched for the outermost ancestor of the head, not for the head itself, which
    // may lie deep inside a built phrase.
    CParseTree* top = head;
    while (top->GetParent())
        top = top->GetParent();
    std::vector<CParseTree*> row;
    BuildSentenceRow(state, row);
    const int size = static_cast<int>(row.size());
    int t = -1;
    int c = -1;
    for (int i = 0; i < size && (t < 0 || c < 0); ++i) {
        if (t < 0 && row[i] == top)
            t = i;
        if (c < 0 && row[i] == candidate)
            c = i;
    }
    if (t < 0)
        return result;
    // A candidate that is not in the row is treated as standing directly right of the head: with
    // the head at 2 it gets position 3.
    if (c < 0)
        c = t + 1;

    // The frames are taken from the node at the end of the PRED chain, while the head slot is
    // matched against the highest node reached by climbing back through VERB parents. The two can
    // therefore be different nodes.
    CParseTree* holder = head->FollowRoleChain(ID_PRED);
    CParseTree* verb = holder;
    while (verb->HasSyntRole(ID_PRED) && verb->GetParent() && NodeIsA(verb->GetParent(), ID_VERB))
        verb = verb->GetParent();
    CEngReqProperty* prop = GetReqProperty(holder);
    if (!prop || prop->GetPatternCount() == 0)
        return result;

    int best = kNoCandidateYet;
    for (int i = 0; i < prop->GetPatternCount(); ++i) {
        CReqPattern* pattern = prop->GetPattern(i);
        if (!pattern)
            continue;
        const std::vector<CParseTree*>& slots = pattern->GetSlots();
        const int h = pattern->GetHeadSlot();
        if (h < 0 || h >= static_cast<int>(slots.size()) || !verb->MatchesPattern(slots[h], false))
            continue;
        int score = 0;
        CParseTree* found = nullptr;
        // Left side outwards, then right side outwards.
        for (int step : {-1, 1}) {
            // Each side starts next to the head, and a placed slot moves the start past its entry,
            // so slots keep the order of the frame. With the head at 2 and the first right slot
            // placed at 4, the next slot is sought from 5.
            int position = t + step;
            for (int s = h + step; s >= 0 && s < static_cast<int>(slots.size()); s += step) {
                if (pattern->IsSlotFilled(s))
                    continue;
                CParseTree* slot = slots[s];
                int skipCost = 0;
                bool skippedNonAdjunct = false;
                int x = position;
                // Entries passed over add their adjunct cost to skipCost. One that is no adjunct
                // of the head slot also sets the flag that goes into the match cost.
                for (; x >= 0 && x < size; x += step) {
                    CParseTree* entry = row[x];
                    if (entry && entry->MatchesPatternTree(slot, true))
                        break;
                    skipCost += pattern->GetAdjunctCost(entry);
                    if (!CReqPattern::IsAdjunctOf(entry, slots[h]))
                        skippedNonAdjunct = true;
                }
                if (x < 0 || x >= size) {
                    score = kUnplacedScore;
                    continue;  // the next slot starts from the same position
                }
                score += CReqPattern::GetMatchCost(pattern->IsAdjunctSeen(), skippedNonAdjunct) - skipCost;
                // Only a slot placed exactly on the candidate's position can name its role. A
                // frame that places nothing there is dropped below, whatever its score.
                if (x == c)
                    found = slot;
                position = x + step;
            }
        }
        if (!found)
            continue;
        int role = found->GetSyntRole();
        if (found->GetSyntRoles().empty())
            role = RoleFromSlotName(found->GetText().GetString());
        // Role 0 cannot win. On equal scores the earlier frame stays, because a later one must
        // score strictly higher.
        if (role != 0 && (best == kNoCandidateYet || score > best)) {
            best = score;
            result.role = role;
            // A slot without a reading names no category.
            result.category = found->GetSyntForm() ? (found->GetCategory() & kIndexBits) : 0;
        }
    }
    return result;
}

int CEngSyntRoleFeature::Evaluate(CParseState* state) { return ComputeRole(state).role; }

int CSyntCatFeature::Evaluate(CParseState* state) { return ComputeRole(state).category; }

int CSemRoleFeature::Evaluate(CParseState* state) {
    ComputeRole(state);
    return kFeatUnavail;
}

int CCatOfRoleFeature::Evaluate(CParseState* state) {
    ComputeRole(state);
    return kFeatUnavail;
}

int CRedMatchFeature::Evaluate(CParseState* state) {
    ComputeRole(state);
    return kFeatUnavail;
}

// ---- right adjunction -----------------------------------------------------

CEngRightAdjoinFeature::~CEngRightAdjoinFeature() { ClearElements(); }

// Releases the owned paths before emptying the list. Loading calls this as well as the destructor,
// so reading into a filled object first frees the old paths.
void CEngRightAdjoinFeature::ClearElements() {
    for (Element& e : m_elements)
        delete e.path;
    m_elements.clear();
}

void CEngRightAdjoinFeature::AddElement(CPath* path, int role, int category) {
    m_elements.push_back({path, role, category});
}

void CEngRightAdjoinFeature::Serialize(CArchive& ar) {
    CParserFeature::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_elements.size());
        for (const Element& e : m_elements) {
            ar.WriteObject(e.path);
            ar << e.role << e.category;
        }
        return;
    }
    ClearElements();
    // Each element takes an object reference and two ints.
    const UINT count = ar.ReadCount(kMinObjectReferenceSize + 8);
    m_elements.reserve(count);
    for (UINT i = 0; i < count; ++i) {
        Element e;
        e.path = ar.ReadOwned<CPath>();
        // The element joins the list before its two ints are read, so the path already has an
        // owner if one of those reads throws.
        m_elements.push_back(e);
        ar >> m_elements.back().role >> m_elements.back().category;
    }
}

namespace {

// A current reading decides alone; without one, any reading of the category is enough.
// TemporaryReading then puts such a reading in place for the match.
bool NodeFitsCategory(const CParseTree* node, int category) {
    if (category == 0)
        return true;
    if (node->GetSyntForm())
        return IsCategoryA(node->GetSyntForm()->GetCategory(), category);
    for (const CSyntForm* form : node->GetSyntFormsConst())
        if (form && IsCategoryA(form->GetCategory(), category))
            return true;
    return false;
}

// While an element is tested, a node without a current reading reads as its
// last reading of the element's category; the reading is dropped again after.
class TemporaryReading {
public:
    TemporaryReading(CParseTree* node, int category) {
        if (category == 0 || node->GetSyntForm())
            return;
        CSyntForm* last = nullptr;
        for (CSyntForm* form : node->GetSyntFormsConst())
            if (form && IsCategoryA(form->GetCategory(), category))
                last = form;
        // The node is remembered only when its reading was set here, so the destructor leaves a
        // reading that was there before untouched.
        if (last) {
            node->SetSyntForm(last);
            m_node = node;
        }
    }
    ~TemporaryReading() {
        if (m_node)
            m_node->SetSyntForm(nullptr);
    }
    TemporaryReading(const TemporaryReading&) = delete;
    TemporaryReading& operator=(const TemporaryReading&) = delete;

private:
    CParseTree* m_node = nullptr;
};

} // namespace

int CEngRightAdjoinFeature::Evaluate(CParseState* state) {
    CParseTree* head = ResolvePath(state);
    if (!head)
        return kFeatFalse;
    std::vector<CParseTree*> nodes;
    // Every element must resolve and fit its category before a frame is looked at. The nodes are
    // pushed in element order, so nodes[l] belongs to m_elements[l] below.
    for (const Element& e : m_elements) {
        CParseTree* node = ResolveWith(e.path, state);
        if (!node || !NodeFitsCategory(node, e.category))
            return kFeatFalse;
        nodes.push_back(node);
    }
    CParseTree* verb = FindHeadVerb(head);
    CEngReqProperty* prop = FindEngReqProperty(head);
    if (!verb || !prop)
        return kFeatFalse;
    const int n = static_cast<int>(m_elements.size());
    for (int i = 0; i < prop->GetPatternCount(); ++i) {
        CReqPattern* pattern = prop->GetPattern(i);
        if (!pattern)
            continue;
        const std::vector<CParseTree*>& slots = pattern->GetSlots();
        const int count = static_cast<int>(slots.size());
        const int h = pattern->GetHeadSlot();
        if (h < 0 || h >= count)
            continue;
        // Finds the first open slot right of the head. With h = 1 and slot 2 filled, k is 3, and
        // two elements then need slots 3 and 4, so the frame must have at least 5 slots. Slots
        // after those may stay open.
        int k = h + 1;
        while (k < count && pattern->IsSlotFilled(k))
            ++k;
        if (count - k < n || !verb->MatchesPatternTree(slots[h], true))
            continue;
        bool all = true;
        for (int l = 0; l < n && all; ++l) {
            CParseTree* slot = slots[k + l];
            const Element& e = m_elements[l];
            if (e.role != 0 && !slot->HasSyntRole(e.role)) {
                all = false;
                break;
            }
            TemporaryReading reading(nodes[l], e.category);
            all = nodes[l]->MatchesPatternTree(slot, true);
        }
        if (all)
            return kFeatTrue;
    }
    return kFeatFalse;
}
