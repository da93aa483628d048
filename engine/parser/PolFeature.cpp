// Polish word-class and match-type features, and the Polish unification.
#include "PolFeature.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngineUtils.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PolFeatureStrategy.h"
#include "SyntForm.h"

#include <initializer_list>
#include <utility>

// Evaluates two features the Polish grammar tests on parse nodes: the word class shared by a
// node's readings, and the kind of match between two nodes, such as determiner with noun or
// subject with verb. For a match, GetPolMatchType gathers the candidate readings of both nodes,
// PolMatchReadings picks a test by the two readings' categories, and the answers of all pairs are
// folded into one. The tests compare morphological forms through PolUnify, whose PolValuesAgree
// lets Polish gender values overlap. Nothing is kept between calls except constant tables, so an
// answer depends on the nodes, their current readings and the lexicon's ids.
IMPLEMENT_SERIAL(CAmbCatFeature, CParserFeature, kSchema1)
IMPLEMENT_SERIAL(CPolBaseMatchFeature, CBaseMatchFeature, kSchema1)

namespace {

// The lexeme of a node is one of the idents; the idents are resolved at each
// use, since the lexicon decides their ids.
bool LexemeIsOneOf(int lexeme, std::initializer_list<const char*> idents) {
    // Lexeme 0 is turned away before any ident is looked up, so a reading without a lexeme id
    // matches no list.
    if (lexeme == 0)
        return false;
    for (const char* ident : idents) {
        const int id = GetCategoryId(ident);
        // An ident the lexicon does not resolve is skipped, so a lexeme id equal to the error
        // value cannot pass as a match.
        if (id != kCategoryError && id == lexeme)
            return true;
    }
    return false;
}

bool IsQuantityNumeral(int lexeme) {
    // Idents with Polish letters go through CP1250 so that their bytes are in the code page of the
    // lexicon's idents; the pure ASCII ones need no conversion.
    return LexemeIsOneOf(lexeme, {"I-PNUMP-kilka", "I-PNUMP-wiele", "I-PNUMP-niewiele", CP1250("I-PNUMP-parę")});
}

bool IsQuantityAdverb(int lexeme) {
    return LexemeIsOneOf(lexeme, {CP1250("I-PADV-dużo"), CP1250("I-PADV-mało"), CP1250("I-PADV-niedużo"),
                                  CP1250("I-PADV-mnóstwo"), CP1250("I-PADV-trochę")});
}

// Some form of the reading has the key with one of the values.
bool HasAnyValue(const CSyntForm* reading, int key, std::initializer_list<int> values) {
    for (int value : values)
        if (reading->HasMorphValue(key, value))
            return true;
    return false;
}

bool Unify(const CSyntForm* r1, const CSyntForm* r2, std::initializer_list<int> keys) {
    const std::vector<int> agreeKeys(keys);
    // One zero per key keeps the two lists the same length; zero asks for agreement on the key
    // without naming a value, unlike the nominative in SubjectVerbMatch.
    const std::vector<int> agreeValues(agreeKeys.size(), 0);
    return PolUnifyAgreementOnly(r1, r2, agreeKeys, agreeValues);
}

bool Is(const CSyntForm* reading, int category) { return IsCategoryA(reading->GetCategory(), category); }

// The node's first AP child with role MOD is a quantity adverb.
bool HasQuantityAdverb(CParseTree* node) {
    CParseTree* ap = node->FindChild(ID_AP, ID_MOD);
    return ap && IsQuantityAdverb(ap->GetLexemeId());
}

// Determiner reading d and noun reading n.
int DetNounMatch(const CSyntForm* d, const CSyntForm* n) {
    if (!IsQuantityNumeral(d->GetLexemeId()))
        return Unify(d, n, {ID_CASE, ID_NUMBER, ID_GENDER}) ? ID_F_DET_NOUN : ID_F_NONE_MATCH;
    // A quantity numeral in a direct case governs the genitive and agrees in
    // gender only; in an oblique case it agrees in case and gender.
    if (HasAnyValue(d, ID_CASE, {ID_F_NOM, ID_F_ACC, ID_F_GEN, ID_F_VOC}) && n->HasMorphValue(ID_CASE, ID_F_GEN) &&
        Unify(d, n, {ID_GENDER}))
        return ID_F_DET_NOUN;
    // Reached also when the direct-case test failed, since one numeral reading can hold forms of
    // both case groups; here the case itself must agree, so it joins the unified keys.
    if (HasAnyValue(d, ID_CASE, {ID_F_LOC, ID_F_INSTR, ID_F_DAT}) && Unify(d, n, {ID_CASE, ID_GENDER}))
        return ID_F_DET_NOUN;
    return ID_F_NONE_MATCH;
}

// Some form has every (key, value) pair exactly.
bool HasFormWith(const CSyntForm* reading, std::initializer_list<std::pair<int, int>> pairs) {
    for (const CMorphForm* form : reading->GetMorphForms()) {
        if (!form)
            continue;
        bool all = true;
        for (auto [key, value] : pairs)
            all = all && form->GetValue(key) == value;
        if (all)
            return true;
    }
    return false;
}

// Subject reading s of node m and verb reading v.
int SubjectVerbMatch(const CSyntForm* s, CParseTree* m, const CSyntForm* v) {
    if (!v->HasMorphValue(ID_VB_FORM, ID_F_BASE_FORM))
        return ID_F_NONE_MATCH;
    // This branch can only accept. A reading with genitive forms that is not quantified, or whose
    // verb does not fit, still goes on to the nominative test below, as it may have nominative
    // forms too.
    if (s->HasMorphValue(ID_CASE, ID_F_GEN)) {
        bool quantified = HasQuantityAdverb(m);
        if (CParseTree* dp = m->FindChild(ID_DP, ID_DETERM)) {
            // A determiner phrase quantifies in two ways: its own lexeme is a quantity numeral, or
            // its PRED child is a cardinal number.
            CParseTree* pred = dp->FindChildByRole(ID_PRED);
            quantified = quantified || IsQuantityNumeral(dp->GetLexemeId()) ||
                         (pred && pred->GetCategory() == ID_CARD_NUM);
        }
        // A quantified genitive subject takes the third person singular
        // (neuter in the past).
        if (quantified &&
            (HasFormWith(v, {{ID_TENSE, ID_F_PAST}, {ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING},
                             {ID_GENDER, ID_F_NEUT}}) ||
             HasFormWith(v, {{ID_TENSE, ID_F_PRESENT}, {ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING}}) ||
             HasFormWith(v, {{ID_TENSE, ID_F_FUTURE}, {ID_PERSON, ID_F_THIRD_P}, {ID_NUMBER, ID_F_SING}})))
            return ID_F_SUBJ_VERB;
    }
    static const std::vector<int> kNone;
    static const std::vector<int> kKeys = {ID_CASE, ID_NUMBER, ID_GENDER, ID_PERSON};
    // The values run parallel to kKeys: case is tied to the nominative, while number, gender and
    // person only have to agree between subject and verb.
    static const std::vector<int> kValues = {ID_F_NOM, 0, 0, 0};
    return PolUnify(s, kNone, kNone, v, kNone, kNone, kKeys, kValues) ? ID_F_SUBJ_VERB : ID_F_NONE_MATCH;
}

// A non-leaf node whose PRED chain ends in a personal pronoun.
bool HeadsPersonalPronoun(CParseTree* node) {
    // A pronoun standing alone as a leaf is let through; only a phrase built over one is refused
    // by NounNounMatch.
    if (node->IsLeaf())
        return false;
    CParseTree* head = node->FollowRoleChain(ID_PRED);
    return head && head->GetCategory() == ID_PER_PRON;
}

int NounNounMatch(const CSyntForm* r1, const CSyntForm* r2, CParseTree* n1, CParseTree* n2) {
    if (HeadsPersonalPronoun(n1) || HeadsPersonalPronoun(n2))
        return ID_F_NONE_MATCH;
    const bool gen1 = r1->HasMorphValue(ID_CASE, ID_F_GEN);
    const bool gen2 = r2->HasMorphValue(ID_CASE, ID_F_GEN);
    // Without a genitive the two nouns must agree in case and number, but not in gender, so nouns
    // of different genders can still match.
    if (!gen1 && !gen2)
        return Unify(r1, r2, {ID_CASE, ID_NUMBER}) ? ID_F_NOUN_NOUN : ID_F_NONE_MATCH;
    // A genitive attribute; a genitive quantified by an adverb is not one.
    CParseTree* genitive = gen1 ? n1 : n2;
    return HasQuantityAdverb(genitive) ? ID_F_NONE_MATCH : ID_F_NOUN_NOUN;
}

// The candidate readings of a node: its current reading, else all of them.
void CandidateReadings(CParseTree* node, std::vector<CSyntForm*>& out) {
    out.clear();
    if (!node)
        return;
    // Once a current reading is chosen the others no longer count, which is what narrows an
    // ambiguous match to a definite one.
    if (CSyntForm* current = node->GetSyntForm()) {
        out.push_back(current);
        return;
    }
    for (CSyntForm* form : node->GetSyntFormsConst())
        if (form)
            out.push_back(form);
}

} // namespace

// ---- value comparison and unification -------------------------------------

bool PolValuesAgree(int a, int b) {
    auto masculineSubgender = [](int v) { return v == ID_POL_F_MOS || v == ID_POL_F_MZYW || v == ID_POL_F_MNZYW; };
    if (a == ID_F_MASC && masculineSubgender(b))
        b = ID_F_MASC;
    else if (b == ID_F_MASC && masculineSubgender(a))
        a = ID_F_MASC;
    // ID_POL_F_NMOS agrees with every value except ID_POL_F_MOS, zero included, because the other
    // side is simply overwritten with it before the comparison.
    if (a == ID_POL_F_NMOS && b != ID_POL_F_MOS)
        b = ID_POL_F_NMOS;
    else if (b == ID_POL_F_NMOS && a != ID_POL_F_MOS)
        a = ID_POL_F_NMOS;
    return a == b;
}

bool PolUnify(const CSyntForm* r1, const std::vector<int>& keys1, const std::vector<int>& values1,
              const CSyntForm* r2, const std::vector<int>& keys2, const std::vector<int>& values2,
              const std::vector<int>& agreeKeys, const std::vector<int>& agreeValues) {
    return UnifyMorphForms(r1, keys1, values1, r2, keys2, values2, agreeKeys, agreeValues, PolValuesAgree);
}

bool PolUnifyAgreementOnly(const CSyntForm* r1, const CSyntForm* r2, const std::vector<int>& agreeKeys,
                           const std::vector<int>& agreeValues) {
    static const std::vector<int> kNone;
    return PolUnify(r1, kNone, kNone, r2, kNone, kNone, agreeKeys, agreeValues);
}

// ---- word class -------------------------------------------------------------

int GetUnambiguousWordClass(CParseTree* node) {
    if (!node)
        return 0;
    static const int kClasses[] = {ID_NOUN, ID_ADV, ID_ADJ, ID_DET, ID_VERB, ID_EXCLAM, ID_CONJ, ID_PART, ID_PREP};
    int found = 0;
    for (const CSyntForm* reading : node->GetSyntFormsConst()) {
        if (!reading)
            continue;
        for (int cls : kClasses) {
            if (!IsCategoryA(reading->GetCategory(), cls))
                continue;
            if (found != 0 && found != cls)
                return 0;
            found = cls;
            // A reading counts for the first class in the list that it belongs to, so the order of
            // kClasses decides if several would fit.
            break;
        }
    }
    return found;
}

int CAmbCatFeature::Evaluate(CParseState* state) {
    CParseTree* node = ResolvePath(state);
    if (!node)
        return kFeatUnavail;
    const std::vector<CSyntForm*>& readings = node->GetSyntFormsConst();
    // A sole reading reports its own category through FeatureBranchValue, which can be finer than
    // a word class; only nodes with no reading or several fall back to the shared class, and no
    // reading at all gives 0.
    if (readings.size() == 1)
        return readings[0] ? FeatureBranchValue(readings[0]->GetCategory(), ID_SYNT_ELEM, 0) : kFeatUnavail;
    return GetUnambiguousWordClass(node);
}

bool CAmbCatFeature::DependsOn(CFeature* feature) { return SyntDependsOn(feature); }

// ---- match types --------------------------------------------------------------

int PolVerbVerbMatch(CSyntForm* a, CSyntForm* b, CParseTree*, CParseTree* nb) {
    if (!a || !b)
        return 0;
    if (a->GetCategory() == ID_MODAL)
        return ID_F_MD_VERB;
    const int lexeme = a->GetLexemeId();
    if (lexeme != kPolLexByc && lexeme != kPolLexZostac)
        return 0;
    // Future of być with a past form: the compound future.
    if (lexeme == kPolLexByc && a->HasMorphValue(ID_TENSE, ID_F_FUTURE) && b->HasMorphValue(ID_TENSE, ID_F_PAST) &&
        Unify(a, b, {ID_GENDER, ID_NUMBER, ID_PERSON}))
        return ID_F_VERB_VERB;
    // The participle that heads the second verb: active always, passive when
    // it agrees with the auxiliary.
    const CSyntForm* head = b;
    // The participle may lie deep inside a verb phrase, so its class is read at the end of the
    // PRED chain; without a node, a chain or a current reading there, b itself serves. Agreement
    // is still tested on b, not on this head.
    if (nb) {
        CParseTree* chain = nb->FollowRoleChain(ID_PRED);
        if (chain && chain->GetSyntForm())
            head = chain->GetSyntForm();
    }
    if (Is(head, ID_IMSC_ADJ))
        return ID_F_VERB_VERB;
    if (Is(head, ID_IMSB_ADJ) && Unify(a, b, {ID_GENDER, ID_NUMBER}))
        return ID_F_VERB_VERB;
    return 0;
}

int PolMatchReadings(CSyntForm* r1, CSyntForm* r2, CParseTree* n1, CParseTree* n2) {
    if (!r1 || !r2)
        return ID_F_NONE_MATCH;
    if (Is(r1, ID_NOUN) && Is(r2, ID_DET))
        return DetNounMatch(r2, r1);
    if (Is(r1, ID_DET) && Is(r2, ID_NOUN))
        return DetNounMatch(r1, r2);
    if ((Is(r1, ID_NOUN) && Is(r2, ID_ADJ)) || (Is(r1, ID_ADJ) && Is(r2, ID_NOUN)))
        return Unify(r1, r2, {ID_CASE, ID_NUMBER, ID_GENDER}) ? ID_F_ADJ_NOUN : ID_F_NONE_MATCH;
    // The subject's node is needed to look for quantifiers among its children, so without it there
    // is no match even if the forms would agree.
    if (Is(r1, ID_NOUN) && Is(r2, ID_VERB))
        return n1 ? SubjectVerbMatch(r1, n1, r2) : ID_F_NONE_MATCH;
    if (Is(r1, ID_VERB) && Is(r2, ID_NOUN))
        return n2 ? SubjectVerbMatch(r2, n2, r1) : ID_F_NONE_MATCH;
    // Only the order noun then sentence is accepted; a sentence followed by a noun falls through
    // to no match.
    if (Is(r1, ID_NOUN) && Is(r2, ID_SNT))
        return Unify(r1, r2, {ID_NUMBER, ID_GENDER, ID_PERSON}) ? ID_F_NOUN_SNT : ID_F_NONE_MATCH;
    if (Is(r1, ID_NOUN) && Is(r2, ID_NOUN))
        return n1 && n2 ? NounNounMatch(r1, r2, n1, n2) : ID_F_NONE_MATCH;
    if (Is(r1, ID_ADJ) && Is(r2, ID_ADJ))
        return Unify(r1, r2, {ID_CASE, ID_NUMBER, ID_GENDER}) ? ID_F_ADJ_ADJ : ID_F_NONE_MATCH;
    if (Is(r1, ID_VERB) && Is(r2, ID_VERB)) {
        int type = PolVerbVerbMatch(r1, r2, n1, n2);
        // The nodes are swapped along with the readings, since the PRED chain must be followed
        // from the node of whichever reading now plays the governed verb.
        if (type == 0)
            type = PolVerbVerbMatch(r2, r1, n2, n1);
        return type != 0 ? type : ID_F_NONE_MATCH;
    }
    return ID_F_NONE_MATCH;
}

int GetPolMatchType(CParseTree* n1, CParseTree* n2) {
    std::vector<CSyntForm*> readings1;
    std::vector<CSyntForm*> readings2;
    CandidateReadings(n1, readings1);
    CandidateReadings(n2, readings2);
    // A missing node or one without readings makes the feature unavailable, which differs from
    // ID_F_NONE_MATCH, the answer when readings exist but no pair fits.
    if (readings1.empty() || readings2.empty())
        return kFeatUnavail;
    int answer = ID_F_NONE_MATCH;
    for (CSyntForm* r1 : readings1) {
        for (CSyntForm* r2 : readings2) {
            const int type = PolMatchReadings(r1, r2, n1, n2);
            // Pairs that do not match never weaken the answer. The results none, ID_F_ADJ_NOUN,
            // none give ID_F_ADJ_NOUN; a later ID_F_DET_NOUN turns it into ID_F_AMB_MATCH, and it
            // stays so for the remaining pairs.
            if (answer == ID_F_NONE_MATCH)
                answer = type;
            else if (type != ID_F_NONE_MATCH && type != answer)
                answer = ID_F_AMB_MATCH;
        }
    }
    return answer;
}

int CPolBaseMatchFeature::MatchNodes(CParseTree* first, CParseTree* second) { return GetPolMatchType(first, second); }
