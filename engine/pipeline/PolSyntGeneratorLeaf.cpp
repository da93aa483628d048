// Polish word-level rules applied to every leaf of the target tree.
#include "PolSyntGenerator.h"

#include "CString.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "Property.h"
#include "TextToken.h"
#include "WordFormGeneratorBase.h"
#include "LiteralIdCache.h"

#include <vector>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

using PT = ParseTreeTools;

// The id of a name or lexeme ident given in UTF-8.
int Name(const char* utf8)
{
    return g_literalIds.GetUtf8(utf8);
}

// An ident that names no lexeme resolves to 0 or 1 and matches nothing.
bool IsResolved(int id)
{
    return id != 0 && id != 1;
}

// The lexemes the rules below compare every leaf with, resolved together.
// Like the literal id cache they stand while the category epoch and the
// installed modules are those they came from (the epoch starts above 0, so
// the first leaf resolves them).
struct LeafLexemes {
    int ten = 0, byc = 0, czlowiek = 0, rok = 0, powinienem = 0;
    int dwa = 0, obu = 0, obydwu = 0, poltora = 0;  // numerals agreeing in gender
};
LeafLexemes g_leafLexemes;
CCategoryAnswersStamp g_leafLexemesStamp;

const LeafLexemes& CurrentLeafLexemes()
{
    if (g_leafLexemesStamp.Renew()) [[unlikely]] {
        LeafLexemes& ids = g_leafLexemes;
        ids.ten = Name("I-PDETP-ten");
        ids.byc = Name("I-PV-być");
        ids.czlowiek = Name("I-PN-człowiek");
        ids.rok = Name("I-PN-rok");
        ids.powinienem = Name("I-PV-powinienem");
        ids.dwa = Name("I-PNUM-dwa");
        ids.obu = Name("I-PNUMP-obu");
        ids.obydwu = Name("I-PNUMP-obydwu");
        ids.poltora = Name("I-PNUM-półtora");
    }
    return g_leafLexemes;
}

// The node's lexeme is the one the id names.
bool HasIdent(CParseTree* node, int id)
{
    return node && IsResolved(id) && node->GetLexemeId() == id;
}

// The low 20 bits of the node's lexeme equal those of the id.
bool HasIdentIndex(CParseTree* node, int id)
{
    return node && IsResolved(id) && (node->GetLexemeId() & 0xFFFFF) == (id & 0xFFFFF);
}

// Gives the node the ident's lexeme; an unknown ident leaves the node as it is.
void ReplaceLexemeByIdent(CParseTree* node, const char* utf8Ident)
{
    const int id = Name(utf8Ident);
    if (IsResolved(id))
        PT::SetLexeme(node, id);
}

// A parentless Polish word node (category, role), with a preferred lexeme when named.
CParseTree* NewWordNode(const char* utf8Word, int category, int role, const char* preferredIdent = nullptr)
{
    CParseTree* node = CreateTreeNode(0, category, role, nullptr);
    int preferred = preferredIdent ? Name(preferredIdent) : 0;
    if (!IsResolved(preferred))
        preferred = 0;
    PT::ReplaceLexeme(node, false, CP1250(utf8Word), preferred);
    return node;
}

// The leaf keeps its place, role and attributes, takes the category and gets a deep copy
// of itself as its child; the word goes before or after the copy. Returns the copy.
CParseTree* MakePhrase(CParseTree* leaf, int category, CParseTree* word, bool wordFirst)
{
    CParseTree* copy = leaf->Clone();
    leaf->InsertChild(copy);
    leaf->SetCategory(category);
    leaf->InsertChild(word, wordFirst ? 0 : -1);
    return copy;
}

// The lexeme is one of the numerals that agree in gender with their noun.
bool IsGenderNumeral(CParseTree* leaf, const LeafLexemes& ids)
{
    return HasIdent(leaf, ids.dwa) || HasIdent(leaf, ids.obu) || HasIdent(leaf, ids.obydwu) ||
           HasIdent(leaf, ids.poltora);
}

// F-MOS stays, anything else becomes F-NMOS; a lock stays.
void SetPluralGender(CParseTree* leaf)
{
    const int personal = Name("F-MOS");
    const int lock = leaf->GetMorphValueRaw(ID_GENDER) & kLockMark;
    leaf->SetMorphValue(ID_GENDER, (leaf->GetMorphValue(ID_GENDER) == personal ? personal : Name("F-NMOS")) | lock);
}

// Analytic comparison: the leaf becomes a phrase of the adverb and a copy in the positive degree.
bool MakeAnalyticComparison(CParseTree* leaf, int leafCategory, int phraseCategory)
{
    if (PT::IsRemoved(leaf) || !leaf->IsCategoryA(leafCategory))
        return false;
    const bool comparative = PT::HasAttributeValue(leaf, ID_GRADE, ID_F_GR_COMP);
    const bool superlative = PT::HasAttributeValue(leaf, ID_GRADE, ID_F_GR_SUP);
    if (!comparative && !superlative)
        return false;
    if (!PT::HasAttributeValue(leaf, ID_GRAD_TYPE, ID_F_GRAD_NO) &&
        !PT::HasAttributeValue(leaf, ID_GRAD_TYPE, ID_F_GRAD_DESCR))
        return false;
    CParseTree* adverb = NewWordNode(comparative ? "bardziej" : "najbardziej", ID_ADV, ID_MOD);
    CParseTree* copy = MakePhrase(leaf, phraseCategory, adverb, true);
    PT::SetAttributeIfUnlocked(copy, ID_GRADE, ID_F_GR_REG);
    return true;
}

} // namespace

CParseTree* CPolSyntGenerator::TransformLeaf(CParseTree* leaf)
{
    if (!leaf || !leaf->IsLeaf())
        return leaf;
    CParseTree* const L = leaf;
    const LeafLexemes& ids = CurrentLeafLexemes();

    // Words that have only a singular.
    if (L->GetMorphValue(ID_POSSIBLE_NUMB) == ID_F_POSSIBLE_SING)
        L->SetMorphValue(ID_NUMBER, ID_F_SING);

    // dwa, obu, obydwu, półtora: feminine only in the nominative-like cases and
    // the instrumental ("dwie córki", "z dwiema córkami").
    if (L->IsCategoryA(ID_NUM) && IsGenderNumeral(L, ids)) {
        CParseTree* phrase = FindAncestorOfCategory(L, ID_NP);
        if (phrase && FindDescendant(phrase, ID_NOUN, ID_PRED)) {
            const int caseValue = L->GetMorphValue(ID_CASE);
            const bool nominativeLike = caseValue == ID_F_NOM || caseValue == ID_F_ACC || caseValue == ID_F_VOC ||
                                        caseValue == ID_F_INSTR;
            if (nominativeLike && L->GetMorphValue(ID_GENDER) == ID_F_FEM)
                L->SetMorphValue(ID_GENDER, ID_F_FEM);
            else
                SetPluralGender(L);
        }
    }

    // Other cardinal numerals take the plural genders.
    if (L->IsCategoryA(ID_NUM) && !L->IsCategoryA(ID_ORD_NUM) && !IsGenderNumeral(L, ids))
        SetPluralGender(L);

    // nie before a negated verbal noun that has none yet.
    if (L->IsCategoryA(ID_ODS_NOUN) && L->GetMorphValue(ID_NEG) == ID_F_NEG_Y && L->GetParent()) {
        CParseTree* previous = GetPreviousLeafByIndex(L);
        if (!previous || !previous->IsCategoryA(ID_NEG_ADV)) {
            MakePhrase(L, ID_NP, NewWordNode("nie", ID_NEG_ADV, ID_MOD, "I-PADVP-nie"), true);
            return L;
        }
    }

    if (HasIdent(L, ids.ten) && L->GetMorphValue(ID_GENDER) == 0)
        SetAttributeIfUnlocked(L, ID_GENDER, ID_F_NEUT);

    // The future of być has a lexeme of its own.
    if (HasIdent(L, ids.byc) && L->GetMorphValue(ID_TENSE) == ID_F_FUTURE)
        ReplaceLexemeByIdent(L, "I-PV-będzieć");

    if (HasIdentIndex(L, ids.czlowiek) && L->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
        ReplaceLexemeByIdent(L, "I-PN-ludzi");

    if (HasIdentIndex(L, ids.rok) && L->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
        L->SetMorphValue(ID_GENDER, Name("F-NMOS"));

    // Reflexive verbs get się after them unless their phrase holds one already.
    if (L->GetMorphValue(ID_REFL) == ID_F_REFL_Y && L->IsCategoryA(ID_VERB) && L->GetParent()) {
        const int sie = Name("I-PPART-się");
        // The "się" made here reads as a pronoun: any leaf spelt "się" counts,
        // so that a leaf transformed twice (in a relative clause) gets one.
        std::vector<CParseTree*> words;
        L->GetParent()->CollectLeaves(words);
        bool spelt = false;
        for (CParseTree* word : words)
            spelt = spelt || (word != L && !IsRemoved(word) && word->GetText() == CP1250("się"));
        if (!spelt && !FindDescendantWithLexeme(L->GetParent(), ID_PART, ID_MOD, sie)) {
            MakePhrase(L, ID_TVP, NewWordNode("się", ID_PART, ID_MOD), false);
            return L;
        }
    }

    // Impersonal reflexive forms: third person singular present with się.
    if (L->GetMorphValue(ID_VB_FORM) == ID_F_NNP_FORM && L->GetMorphValue(Name("NNP-TYPE")) == Name("F-REFL-NNP")) {
        L->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        L->SetMorphValue(ID_TENSE, ID_F_PRESENT);
        L->SetMorphValue(ID_NUMBER, ID_F_SING);
        L->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
        MakePhrase(L, ID_TVP, NewWordNode("się", ID_PART, ID_MOD), false);
    }

    // powinien has only past-tense forms.
    if (HasIdent(L, ids.powinienem) && L->GetMorphValue(ID_TENSE) == ID_F_PRESENT)
        SetAttributeDown(L, ID_TENSE, ID_F_PAST);

    if (!MakeAnalyticComparison(L, ID_ADJ, ID_ADJP))
        MakeAnalyticComparison(L, ID_ADV, ID_AP);

    // Compound words: the leaf's text is written together with the next word.
    // The next leaf search wraps round, so a leaf that finds itself is left alone.
    if (L->FindProperty(ID_COMPOUND_WORD_WITH_RQ) && m_wordFormGenerator) {
        CParseTree* next = FindNextLeaf(L);
        if (next && next != L && !L->Contains(next)) {
            const CString prefix = L->GetText();
            RemoveWithEmptyParents(L, false);
            std::vector<CTextTokenEx> words;
            m_wordFormGenerator->GenerateText({next}, words);
            const CString form = words.empty() ? CString() : words.front().text;
            next->SetLexemeId(0);
            next->SetText(prefix + form);
        }
    }
    return L;
}
