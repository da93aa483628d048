// Edition31::CEngSyntGenerator: the English syntactic generator of edition 3.1 (Polish to English).
#pragma once

#include "EngSyntGenerator.h"

#include <vector>

namespace Edition31 {

// The shared generator with this edition's clause, adjective-phrase, indefinite-article,
// tensed-verb-phrase and verb-phrase rules; loading, generation and the other rule
// functions are inherited.
class CEngSyntGenerator : public ::CEngSyntGenerator {
public:
    CEngSyntGenerator() = default;
    ~CEngSyntGenerator() override = default;

    // Category dispatch (SNT, NP, VP, ADJP, AP, PP, DP, TVP) to this edition's rule functions.
    CParseTree* TransformNode(CParseTree* node) override;

    CParseTree* TransformClause(CParseTree* clause);
    // The shared noun-phrase rules with this edition's choice of "a" or "an".
    CParseTree* TransformNounPhrase(CParseTree* np);
    // A new IN-ART node (role DETERM) first in the phrase; "an" or "a" chosen by the first leaf.
    void InsertIndefiniteArticle(CParseTree* np);
    CParseTree* TransformAdjectivePhrase(CParseTree* adjp);
    CParseTree* TransformTensedVerbPhrase(CParseTree* tvp);
    CParseTree* TransformVerbPhrase(CParseTree* vp);
    // Object pronouns of the verb phrase (bare or heading their phrase) in the objective case.
    static void ObjectPronounsInObjectiveCase(CParseTree* vp);

    // The indefinite article node for a phrase whose first leaf has the text and lexeme
    // (lexeme 0 when the text is shorter than two characters); parentless.
    static CParseTree* MakeIndefiniteArticle(const CString& firstText, int firstLexeme);

protected:
    // The derivations of the shared routines use this edition's homonym fall-back.
    int DeriveLexemeOfStage(CParseTree* node, int type, bool forwards) override;
};

} // namespace Edition31
