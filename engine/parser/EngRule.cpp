// English parser rules: the extra checks after a match and the archive form.
#include "EngRule.h"

#include "CArchive.h"
#include "CategoryIds.h"
#include "EngFeature.h"
#include "Feature.h"
#include "ParseState.h"
#include "Primer.h"
#include "TreePath.h"

#include <memory>

IMPLEMENT_SERIAL(CPostRuleEnd, CPostRule, kSchema1)
IMPLEMENT_SERIAL(CPostRuleBeg, CPostRule, kSchema1)
IMPLEMENT_SERIAL(CPostRuleVbEmptyCatMatch, CPostRule, kSchema1)

bool CPostRuleEnd::Check(CParseState*) { return GetMatchPosition() == -1; }

bool CPostRuleBeg::Check(CParseState* state) {
    if (!state) return false;
    return GetMatchPosition() == GetStackConditionCount() - state->GetStackCount() - 1;
}

void CPostRuleVbEmptyCatMatch::Serialize(CArchive& ar) {
    CPostRule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_bInvert ? 1 : 0);
    } else {
        BYTE invert = 0;
        ar >> invert;
        m_bInvert = invert != 0;
    }
}

bool CPostRuleVbEmptyCatMatch::Check(CParseState* state) {
    const int a = GetMatchPosition();
    // A: the |a|-th stack entry from the top that waits as an active verb filler.
    auto* filler = new CPath;
    filler->SetPrimer(new CRestrPrimer(new CPSimpleRestr(ID_VB_ACTIVE_FILLER), a));
    // B: the matched stack entry itself.
    auto* matched = new CPath;
    matched->SetPrimer(new CPosPrimer(a));
    // The feature owns both paths with their primers and the restriction.
    auto feature = std::make_unique<CEngCompVMatchFeature>();
    feature->SetPath(filler);
    feature->SetSecondPath(matched);
    const bool result = feature->Evaluate(state) == kFeatTrue;
    return m_bInvert ? !result : result;
}
