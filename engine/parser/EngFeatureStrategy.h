// CEngFeatureStrategy: English propagation of morphological forms onto
// phrase nodes (verb groups, clauses, noun, determiner, adverb, adjective and
// prepositional phrases) and the valency frames of shifted words.
#pragma once
#include "FeatureStrategy.h"

#include <vector>

class CMorphForm;

// English module ids the strategy tests.
inline constexpr int ID_ENG_PRONDEM = 0x20100002;
inline constexpr int ID_ENG_COMP = 0x20100004;
inline constexpr int ID_ENG_PROGRESSIVE = 0x20100005;
inline constexpr int ID_ENG_F_PROGRESSIVE_Y = 0x20100007;
inline constexpr int ID_ENG_F_PROGRESSIVE_N = 0x20100008;
inline constexpr int ID_ENG_F_GER_FORM = 0x20100009;
inline constexpr int ID_ENG_F_TO_INF_FORM = 0x20100016;
inline constexpr int LEX_ENG_BE = 0x20200003;
inline constexpr int LEX_ENG_DO = 0x20200004;
inline constexpr int LEX_ENG_HAVE = 0x20200005;
inline constexpr int LEX_ENG_AND = 0x20200006;
inline constexpr int LEX_ENG_THAT = 0x20200009;
inline constexpr int LEX_ENG_IF = 0x2020000A;
inline constexpr int LEX_ENG_WHETHER = 0x2020000B;
inline constexpr int LEX_ENG_FOR = 0x2020000C;
inline constexpr int LEX_ENG_TO = 0x2020000F;
inline constexpr int LEX_ENG_PLAIN_MODAL = 0x20200010;
inline constexpr int LEX_ENG_OR = 0x20200015;
inline constexpr int LEX_ENG_BUT = 0x20200016;
inline constexpr int LEX_ENG_OVERRIDE_DET = 0x20200018;
inline constexpr int LEX_ENG_REL_DET = 0x2020001C;

class CEngFeatureStrategy : public CFeatureStrategy {
public:
    using Forms = std::vector<CMorphForm*>;

    void PropagateFeatures(CParseTree* node) override;
    // Base adjunction, then the head's frames are filtered against the row
    // left + head + right.
    void OnAdjoin(CParseTree* head, std::vector<CParseTree*>& left, std::vector<CParseTree*>& right) override;
    // Propagation, then the frames of the first PRED child are filtered
    // against the node's children.
    void OnReduce(CParseTree* node) override;
    // AttachRequirementFrames.
    void OnShift(CParseTree* node, CParseState* state) override;

    // Drops the frames of a VERB head (row[head]) that no longer fit the row;
    // an SNT head only records its filled slots.
    static void FilterRequirementPatterns(const std::vector<CParseTree*>& row, int head);

    // ---- form builders (out: the phrase's form list, appended to)
    // One copy of v per auxiliary form a, with a's tense, person, number,
    // verb form and mode, key = value when key is non-zero, and a's negation.
    static void CombineVerbForms(const Forms& aux, const CMorphForm* v, int key, int value, Forms& out);
    // Agreement of a subject with a clause's verb forms.
    static void CombineSubjectVerb(const Forms& subject, const Forms& verb, int verbLexeme, Forms& out);
    // Each infinitive form as a second-person singular imperative, then unchanged.
    static void ImperativeForms(const Forms& verb, Forms& out);
    static void MergeDeterminerForms(const Forms& det, const Forms& head, Forms& out);
    static void OverrideDeterminerForms(const Forms& det, const Forms& head, Forms& out);
};

// Gives an English leaf that has no frames yet the valency frames of its
// lexeme that fit the lexemes of the parse.
void AttachRequirementFrames(CParseTree* node, CParseState* state);
