// Polish prepositional-phrase rules: n-forms of pronouns, "do" with an hour, preposition order and governed case.
#include "PolSyntGenerator.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "ParseTree.h"
#include "LiteralIdCache.h"

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

// The lexeme id of a UTF-8 ident; 0 when the ident names no lexeme (it then matches nothing).
int LexemeOf(const char* utf8Ident)
{
    const int id = g_literalIds.GetUtf8(utf8Ident);
    return id == ID_UNAVAIL || id == ID_ERROR ? 0 : id;
}

// Third-person pronouns that take their n-form after a preposition ("niego", "nią", "nich").
bool IsThirdPersonPronoun(CParseTree* node)
{
    if (!node || ParseTreeTools::IsRemoved(node))
        return false;
    for (const char* ident : {"I-PPPRON-on", "I-PPPRON-ona", "I-PPPRON-ono", "I-PPPRON-one", "I-PPPRON-oni"}) {
        const int id = LexemeOf(ident);
        if (id != 0 && node->GetLexemeId() == id)
            return true;
    }
    return false;
}

// The leaf's text (its lemma, for a translated word) is the word.
bool TextIs(CParseTree* leaf, const char* word)
{
    return leaf && !ParseTreeTools::IsRemoved(leaf) && std::string(leaf->GetText().GetString()) == word;
}

// The noun phrase that a phrase of "taki jak" lists examples for: the
// noun phrase right before it among its siblings (or the object of a
// prepositional phrase there: "w krajach takich jak"), or the noun phrase
// it modifies.
CParseTree* ListedNounPhrase(CParseTree* pp)
{
    CParseTree* parent = pp->GetParent();
    if (!parent)
        return nullptr;
    if (parent->IsCategoryA(ID_NP))
        return parent;
    CParseTree* before = nullptr;
    for (CParseTree* child : parent->GetChildren()) {
        if (child == pp)
            break;
        if (child && !ParseTreeTools::IsRemoved(child))
            before = child;
    }
    if (before && before->IsCategoryA(ID_PP))
        before = ParseTreeTools::FindChild(before, ID_NP, ID_MOD);
    return before && before->IsCategoryA(ID_NP) ? before : nullptr;
}

} // namespace

CParseTree* CPolSyntGenerator::TransformPrepositionalPhrase(CParseTree* node)
{
    if (!node)
        return nullptr;
    CParseTree* p = node;
    const int pronounForm = GetCategoryId("ZAIM-OS-FORMA");
    const int nForm = GetCategoryId("F-ZOF-NI");
    const int prepDo = LexemeOf("I-PPREP-do");
    const bool haveNForm = pronounForm > ID_ERROR && nForm > ID_ERROR;

    // 1. A lone third-person pronoun after a preposition takes its n-form; not
    // after "niż", whose nominative has none ("niż on").
    CParseTree* governing = FindChild(p, ID_PREP, ID_PRED);
    const int than = LexemeOf("I-PPREP-niż");
    if (haveNForm && governing && !(than != 0 && (governing->GetLexemeId() & ~kLockMark) == than)) {
        CParseTree* object = FindChild(p, ID_NP, ID_MOD);
        if (object && CountLiveChildren(object) == 1 && IsThirdPersonPronoun(FindHeadLeaf(object)))
            SetAttributeDown(object, pronounForm, nForm | kLockMark);
    }

    CParseTree* doPrep = prepDo != 0 ? FindChildWithLexeme(p, ID_PREP, ID_PRED, prepDo) : nullptr;

    // 2. "do" with a bare number names the hour: "do piątej".
    if (doPrep) {
        CParseTree* number = FindDescendantOfCategory(p, ID_CARD_NUM);
        if (number && CountLiveChildren(number->GetParent()) == 1) {
            DeriveOrdinalNumeral(number);
            SetAttributeOnPhrase(number, ID_GENDER, ID_F_FEM | kLockMark);
            SetAttributeOnPhrase(number, ID_NUMBER, ID_F_SING | kLockMark);
        }
    }

    // 3. A personal pronoun after "do" is marked for its n-form down to its words.
    if (doPrep && haveNForm)
        if (CParseTree* pronoun = FindDescendant(p, ID_PER_PRON, ID_PRED))
            AddSimplePropertyToSubtree(pronoun, pronounForm, nForm);

    // 4. The preposition goes first.
    if (CParseTree* prep = FindChildOfCategory(p, ID_PREP); prep && p->GetChildIndex(prep) == 2)
        MoveSubtree(prep, p, 0);

    // 5. A preposition phrase of one word is replaced by that word.
    CParseTree* dissolved = nullptr;
    if (CParseTree* prep = FindChildOfCategory(p, ID_PREP); prep && CountLiveChildren(prep) == 1) {
        if (CParseTree* word = GetLeafAt(prep, 0))
            word->SetSyntRole(ID_PRED);
        DissolveNode(prep);
        dissolved = prep;
    }

    // 6a. "diseases such as cancer": "taki jak" governs no case. "taki" agrees
    // with the noun phrase it gives examples for, and the examples after "jak"
    // take its case ("unika chorób takich jak raka", "w krajach takich jak
    // Francja" of the locative: "w krajach takich jak Francji").
    bool comparison = false;
    if (CParseTree* prep = FindChildOfCategory(p, ID_PREP); prep && CountLiveChildren(prep) == 2) {
        CParseTree* such = FindFirstLeaf(prep);
        CParseTree* as = FindLastLeaf(prep);
        CParseTree* object = FindChild(p, ID_NP, ID_MOD);
        CParseTree* listed = ListedNounPhrase(p);
        if (TextIs(such, "taki") && TextIs(as, "jak") && object && listed) {
            comparison = true;
            CParseTree* noun = FindHeadLeaf(listed);
            for (int key : {ID_CASE, ID_NUMBER, ID_GENDER})
                if (const int value = (noun ? noun : listed)->GetMorphValue(key) & ~kLockMark)
                    SetAttributeDown(such, key, value);
            if (const int c = listed->GetMorphValue(ID_CASE) & ~kLockMark)
                SetAttributeDown(object, ID_CASE, c);
        }
    }

    // 6. The object takes the case the preposition governs.
    if (CParseTree* prep = FindChildOfCategory(p, ID_PREP); prep && !comparison && CountLiveChildren(p) >= 2) {
        const auto& children = p->GetChildren();
        size_t at = static_cast<size_t>(p->GetChildIndex(prep)) + 1;
        // The emptied phrase of rule 5 now sits right after its word; the object follows it.
        if (at < children.size() && children[at] == dissolved)
            ++at;
        CParseTree* object = at < children.size() ? children[at] : nullptr;
        CParseTree* head = FindHeadLeaf(prep);
        // A preposition of several words ("z powodu", "ze względu na") governs
        // through its last word: a noun takes its object in the genitive, a
        // preposition the case of its own.
        if (object && CountLiveChildren(prep) >= 2)
            if (CParseTree* last = FindLastLeaf(prep); last && last != prep) {
                if (last->IsCategoryA(ID_NOUN)) {
                    SetAttributeDown(object, ID_CASE, ID_F_GEN);
                    head = nullptr;
                } else if (last->IsCategoryA(ID_PREP)) {
                    head = last;
                }
            }
        if (object && head) {
            const int index = head->GetLexemeId() & 0xFFFFF;
            bool listed = false;
            for (const PrepositionCase& row : m_prepositionCases) {
                if (row.lexemeIndex != index)
                    continue;
                // A stored phrase too: the cases its own words are locked in stay.
                SetAttributeDown(object, ID_CASE, row.caseValue);
                listed = true;
                break;
            }
            // A preposition the table lacks governs the case its lexicon
            // entry gives ("dzięki" the dative); one of comparison ("jak",
            // "niczym": the nominative) leaves its object's case alone.
            if (!listed && head->IsCategoryA(ID_PREP))
                if (const int governed = head->GetMorphValue(ID_CASE); governed > 0 && governed != ID_F_NOM)
                    SetAttributeDown(object, ID_CASE, governed);
        }
    }

    TransformChildren(p);
    return p;
}
