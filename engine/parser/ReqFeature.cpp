// Requirement features over the valency frames of a head, and slot-name roles.
#include "ReqFeature.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "ParseState.h"
#include "ParseTree.h"
#include "Property.h"
#include "ReqPattern.h"
#include "SyntForm.h"

#include <cstring>

// Answers where a candidate node stands in the valency frames of a head, and maps slot names to
// syntactic roles. The evaluating features resolve the head and candidate from their two paths,
// then go through the patterns in the head's requirement property. One lays the open slots of each
// frame over the sentence row and reports the candidate's role; the other tests only the next open
// slot to the right. A missing node or property makes both unavailable.
IMPLEMENT_SERIAL(CReqFeature, CTwoPathFeature, kSchema1)
IMPLEMENT_SERIAL(CSyntRoleExFeature, CTwoPathFeature, kSchema1)
IMPLEMENT_SERIAL(CRightAdjoinFeature, CTwoPathFeature, kSchema1)
IMPLEMENT_SERIAL(CPolReqFeature, CReqFeature, kSchema1)
IMPLEMENT_SERIAL(CPSyntRoleFeature, CPolReqFeature, kSchema1)

void BuildSentenceRow(CParseState* state, std::vector<CParseTree*>& row) {
    // Null entries are kept, so that distances in the row match distances in the sentence. With
    // three stack entries, -3 to -1 become row 0 to 2 and the next word, input 1, becomes row 3.
    row.clear();
    if (!state)
        return;
    for (int i = -state->GetStackCount(); i <= -1; ++i)
        row.push_back(state->GetAt(i));
    for (int i = 1; i <= state->GetInputCount(); ++i)
        row.push_back(state->GetAt(i));
}

CEngReqProperty* GetReqProperty(CParseTree* node) {
    return node ? DYNAMIC_DOWNCAST(CEngReqProperty, node->FindProperty(ID_REQ_DATA)) : nullptr;
}

// The tests are case-sensitive substring searches and their order matters: AP and Ad must be tried
// before the plain A, and CONJ before the search for N. After the first N, one P and one
// underscore are skipped, so NP_1 reaches the digit 1 and gives OBJ, and N0 gives SUBJ. A name
// that ends there gives 0.
int RoleFromSlotName(const char* text) {
    if (!text)
        return 0;
    auto has = [text](const char* part) { return std::strstr(text, part) != nullptr; };
    if (has("S"))
        return ID_PRED_COMP;
    if (has("PP") || has("Ad") || has("AP") || has("PL"))
        return ID_MOD;
    if (has("A"))
        return ID_ADJ_COMP;
    if (has("Comp"))
        return ID_COMPL;
    if (has("CONJ"))
        return ID_CONJUNCT;
    if (const char* n = std::strchr(text, 'N')) {
        const char* p = n + 1;
        if (*p == 'P')
            ++p;
        if (*p == '_')
            ++p;
        const signed char c = static_cast<signed char>(*p);
        if (c == '0')
            return ID_SUBJ;
        if (c == '1')
            return ID_OBJ;
        if (c > '1')
            return ID_IOBJ;
    }
    return 0;
}

CSyntForm* SelectReadingOfBasicCategory(const std::vector<CSyntForm*>& readings, int category) {
    if (readings.empty())
        return nullptr;
    const int basic = CReqPattern::GetWordCategory(category);
    for (CSyntForm* form : readings)
        if (form && IsCategoryA(form->GetCategory(), basic))
            return form;
    // Nothing fits the basic category, so the first reading is returned as it stands, even if it
    // is null.
    return readings.front();
}

int CSyntRoleExFeature::Evaluate(CParseState* state) {
    CParseTree* head = ResolvePath(state);
    CParseTree* candidate = ResolveWith(m_pSecondPath, state);
    if (!head || !candidate)
        return kFeatUnavail;
    std::vector<CParseTree*> row;
    BuildSentenceRow(state, row);
    const int size = static_cast<int>(row.size());
    int h = -1;
    int c = -1;
    for (int i = 0; i < size; ++i) {
        // Only the first occurrence of each node counts. If head and candidate are the same node,
        // its first place goes to the head.
        if (h < 0 && row[i] == head)
            h = i;
        else if (c < 0 && row[i] == candidate)
            c = i;
    }
    if (h < 0 || c < 0)
        return kFeatUnavail;
    CEngReqProperty* prop = GetReqProperty(head);
    if (!prop)
        return kFeatUnavail;

    int best = 0;
    int longest = 0;
    for (int p = 0; p < prop->GetPatternCount(); ++p) {
        const CReqPattern* pattern = prop->GetPattern(p);
        if (!pattern)
            continue;
        const std::vector<CParseTree*>& slots = pattern->GetSlots();
        // Slots already filled inside the head are left out, but the head slot always stays,
        // because it anchors the frame in the row.
        std::vector<CParseTree*> open;
        int e = -1;
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
            if (i == pattern->GetHeadSlot()) {
                e = static_cast<int>(open.size());
                open.push_back(slots[i]);
            } else if (!pattern->IsSlotFilled(i)) {
                open.push_back(slots[i]);
            }
        }
        const int n = static_cast<int>(open.size());
        // With four slots, head slot 1 and slot 2 filled, slots 0, 1 and 3 are open, so e is 1 and
        // n is 3. A head at row 2 puts the frame on rows 1 to 3, and a candidate at row 3 takes
        // slot 3. Frames that run over either end of the row or miss the candidate are skipped.
        const int start = h - e;
        if (e < 0 || start < 0 || start + n > size || c < start || c >= start + n)
            continue;
        bool all = true;
        for (int k = 0; k < n && all; ++k)
            all = row[start + k] && row[start + k]->MatchesPatternTree(open[k], false);
        // The strict comparison keeps the earlier of two equally long frames. If no frame fits,
        // the result stays 0.
        if (all && n > longest) {
            longest = n;
            // A slot without roles names no role.
            best = open[c - start] ? open[c - start]->GetSyntRole() : 0;
        }
    }
    return best;
}

int CRightAdjoinFeature::Evaluate(CParseState* state) {
    CParseTree* head = ResolvePath(state);
    CParseTree* candidate = ResolveWith(m_pSecondPath, state);
    if (!head || !candidate)
        return kFeatUnavail;
    CEngReqProperty* prop = GetReqProperty(head);
    if (!prop)
        return kFeatUnavail;
    for (int p = 0; p < prop->GetPatternCount(); ++p) {
        const CReqPattern* pattern = prop->GetPattern(p);
        if (!pattern)
            continue;
        const std::vector<CParseTree*>& slots = pattern->GetSlots();
        const int count = static_cast<int>(slots.size());
        // Only the first unfilled slot after the head is tried in each frame; if the candidate
        // does not match it, later slots are not considered. The candidate's place in the sentence
        // is not checked.
        int j = pattern->GetHeadSlot() + 1;
        while (j < count && pattern->IsSlotFilled(j))
            ++j;
        if (j >= 0 && j < count && candidate->MatchesPatternTree(slots[j], false))
            return kFeatTrue;
    }
    return kFeatFalse;
}

// The Polish role search is empty: no slot list to place the candidate in.
int CPSyntRoleFeature::Evaluate(CParseState*) { return kFeatUnavail; }
