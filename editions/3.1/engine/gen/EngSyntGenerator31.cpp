// Edition 3.1 English generator rules: clauses, adjective phrases, the indefinite article, verb groups.
#include "EngSyntGenerator31.h"

#include "EngSyntGeneratorRules.h"
#include "TreeTools31.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Edition31 {

using namespace engrules;

namespace {

// Governing verbs after which an infinitive becomes a gerund.
const std::initializer_list<const char*> kGerundVerbs = {
    "I-EVERB_like",  "I-EVERB_hate",   "I-EVERB_love",  "I-EVERB_adore",    "I-EVERB_detest",
    "I-EVERB_dislike", "I-EVERB_stop", "I-EVERB_start", "I-EVERB_begin",    "I-EVERB_cease",
    "I-EVERB_remember", "I-EVERB_forget", "I-EVERB_keep"};

// Returns an identifier for the caller to resolve, or null for a modal without an entry, in which
// case the caller keeps the modal's own lexeme. Only "can" consults the auxiliary: conditional
// gives "couldn't", otherwise "can't".
const char* NegativeContraction(CParseTree* modal, CParseTree* auxiliary)
{
    if (HasLexemeIdent(modal, "I-EMODAL_should"))
        return "I-ECONTRACTION_shouldn't";
    if (HasLexemeIdent(modal, "I-EMODAL_must"))
        return "I-ECONTRACTION_mustn't";
    if (HasLexemeIdent(modal, "I-EMODAL_need"))
        return "I-ECONTRACTION_needn't";
    if (HasLexemeIdent(modal, "I-EMODAL_can"))
        return Attr(auxiliary, ID_CONDIT) == ID_F_CONDIT_Y ? "I-ECONTRACTION_couldn't" : "I-ECONTRACTION_can't";
    return nullptr;
}

// Puts the negative word right after the anchor; a new word that finds no place is deleted.
void PlaceAfter(CParseTree* negative, CParseTree* anchor, bool isNew)
{
    CParseTree* parent = anchor->GetParent();
    // Inserting the negative below itself would form a cycle, hence the Contains test. An existing
    // negative that cannot be moved stays where it is and is not deleted, because the tree owns
    // it.
    if (parent == nullptr || negative == anchor || negative->Contains(parent)) {
        if (isNew)
            delete negative;
        return;
    }
    if (!parent->InsertChild(negative, anchor->GetIndexInParent() + 1) && isNew)
        delete negative;
}

// Negation: "not" after the modal or auxiliary, with "do" or "have" supplied when there is none.
void BuildNegation(CParseTree* tvp)
{
    if (Attr(tvp, ID_NEG) != ID_F_NEG_Y)
        return;
    // The modal is looked for first as the head of this group, then as a modifier inside a nested
    // tensed group that is the head. The negative word is searched for in the same two places, so
    // an existing one is moved and not doubled.
    CParseTree* inner = nullptr;
    CParseTree* modal = tvp->FindChild(ID_MODAL, ID_PRED);
    if (modal == nullptr) {
        inner = tvp->FindChild(ID_TVP, ID_PRED);
        if (inner != nullptr)
            modal = inner->FindChild(ID_MODAL, ID_MOD);
    }
    CParseTree* negative = tvp->FindChild(ID_NEG_ADV, ID_MOD);
    if (negative == nullptr && inner != nullptr)
        negative = inner->FindChild(ID_NEG_ADV, ID_MOD);

    if (modal != nullptr) {
        // When the group has a modal as head and another as modifier, the modifier becomes the
        // anchor and "not" follows it.
        if (tvp->FindChild(ID_MODAL, ID_PRED) != nullptr)
            if (CParseTree* second = tvp->FindChild(ID_MODAL, ID_MOD))
                modal = second;
        const bool isNew = negative == nullptr;
        if (isNew)
            negative = WordNode("not", ID_NEG_ADV, ID_MOD);
        PlaceAfter(negative, modal, isNew);
    } else {
        CParseTree* auxiliary = tvp->FindChild(ID_AUX, ID_MOD);
        // FollowRoleChain can return its starting node when there is no head, which is why head is
        // compared with tvp before it is taken as an auxiliary.
        CParseTree* head = tvp->FollowRoleChain(ID_PRED);
        // "have" as the verb itself (possession) takes "do" like any verb:
        // "We don't have time", not "We have not time".
        if (auxiliary == nullptr && head != tvp && head->GetCategory() == ID_AUX &&
            !HasLexemeIdent(head, "I-EAUX_have"))
            auxiliary = head;
        if (auxiliary == nullptr) {
            // "have" is supplied only if the group is marked perfect and its head is already a
            // past participle; anything else gets "do".
            const bool perfect =
                Attr(tvp, ID_PERFECT) == ID_F_PERFECT_Y && head->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
            auxiliary = InsertNew(tvp, WordNode(perfect ? "have" : "do", ID_AUX, ID_MOD), 0);
            if (auxiliary == nullptr)
                return;
            // After "do" the main verb loses its own inflection: "didn't know", not "didn't knew".
            // The supplied auxiliary already stands inside tvp, so its own form has to be set
            // after this step or it could be overwritten.
            if (!perfect)
                ParseTreeTools::SetAttributeDown(tvp, ID_VB_FORM, ID_F_INF_FORM);
            auxiliary->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
            // Number, person and tense move to the auxiliary because it is now the inflected word
            // of the group.
            auxiliary->SetMorphValue(ID_NUMBER, Attr(tvp, ID_NUMBER));
            auxiliary->SetMorphValue(ID_PERSON, Attr(tvp, ID_PERSON));
            auxiliary->SetMorphValue(ID_TENSE, Attr(tvp, ID_TENSE));
            // The supplied "do" and "not" are spoken as one word: "I don't know".
            if (!perfect) {
                // Past gives "didn't" whatever the person. Otherwise third person with a number
                // other than plural gives "doesn't", so an unset number counts as singular, and
                // the rest gives "don't".
                const bool past = Attr(tvp, ID_TENSE) == ID_F_PAST;
                const bool third = Attr(tvp, ID_PERSON) == ID_F_THIRD_P && Attr(tvp, ID_NUMBER) != ID_F_PLURAL;
                const int id = Ident(past ? "I-ECONTRACTION_didn't" : third ? "I-ECONTRACTION_doesn't"
                                                                            : "I-ECONTRACTION_don't");
                // If the contraction has no identifier, control falls through and "not" is placed
                // as a separate word after "do".
                if (id != ID_ERROR && id != 0) {
                    ParseTreeTools::SetLexeme(auxiliary, id);
                    // The contraction already holds the negation, so a separate negative word
                    // would make it double.
                    if (negative != nullptr)
                        ParseTreeTools::RemoveWithEmptyParents(negative, false);
                    // NEG is cleared on the head before the children are transformed; otherwise a
                    // nested tensed group would still be marked negative and be negated again.
                    ParseTreeTools::SetAttributeDown(tvp->FindChildByRole(ID_PRED), ID_NEG, ID_F_NEG_N);
                    return;
                }
            }
        }
        const bool isNew = negative == nullptr;
        if (isNew)
            negative = WordNode("not", ID_NEG_ADV, ID_MOD);
        PlaceAfter(negative, auxiliary, isNew);
    }
    // Same clearing as in the contraction branch, for a negation expressed by a separate word.
    ParseTreeTools::SetAttributeDown(tvp->FindChildByRole(ID_PRED), ID_NEG, ID_F_NEG_N);
}

CString LastLeafText(CParseTree* node)
{
    std::vector<CParseTree*> leaves;
    node->CollectLeaves(leaves);
    return leaves.empty() ? CString() : leaves.back()->GetText();
}

// "to" before an infinitive, or the gerund after the verbs that take one.
void MarkInfinitive(CParseTree* vp)
{
    // A verb phrase with another verb phrase as its predicate complement is left alone; only a
    // plain infinitive is marked.
    if (Attr(vp, ID_VB_FORM) != ID_F_INF_FORM || vp->FindChild(ID_VP, ID_PRED_COMP) != nullptr)
        return;
    CParseTree* governing = ParseTreeTools::FindAncestorOfCategory(vp, ID_VP);
    // Without an enclosing verb phrase, the one above the main predicate of the whole tree is used
    // as the governor.
    if (governing == nullptr)
        governing = ParseTreeTools::FindAncestorOfCategory(vp->GetRoot()->FollowRoleChain(ID_PRED), ID_VP);
    if (governing == nullptr)
        return;
    CParseTree* governingHead = governing->FollowRoleChain(ID_PRED);
    // A modal takes the bare infinitive, as in "can go", so neither "to" nor a gerund is wanted.
    if (governingHead->GetCategory() == ID_MODAL)
        return;
    CParseTree* governingVerb = governing->FindChildByRole(ID_PRED);
    // A governing group that already ends in "to" supplies the particle itself, and a second one
    // would give "to to".
    if (governingVerb == nullptr || LastLeafText(governingVerb) == "to")
        return;
    // "like" alone gives "likes swimming", but with "would" in its group the infinitive stays:
    // "would like to swim".
    const bool takesGerund = HasLexemeIn(governingHead, kGerundVerbs) &&
                             FindChildWithIdent(governingVerb, ID_MODAL, ID_MOD, "I-EMODAL_would") == nullptr;
    if (takesGerund) {
        ParseTreeTools::SetAttributeDown(vp, ID_VB_FORM, kEngGerForm);
        return;
    }
    // Inserting at the index of the predicate puts "to" directly before the verb group and after
    // whatever precedes it.
    if (CParseTree* verb = vp->FindChildByRole(ID_PRED))
        InsertNew(vp, WordNode("to", ID_MODAL, ID_MOD), verb->GetIndexInParent());
}

// A dative object right after a reflexive verb group becomes "to" + the object.
void DativeObjectOfReflexiveVerb(CParseTree* vp)
{
    if (Attr(vp, ID_REFL) != ID_F_REFL_Y)
        return;
    CParseTree* tensed = TreeTools::FindChild(vp, ID_TVP, ID_PRED);
    if (tensed == nullptr)
        return;
    CParseTree* head = tensed->FollowRoleChain(ID_PRED);
    // The rule is for full verbs; a group headed by an auxiliary or modal keeps its object
    // unchanged.
    if (head->IsCategoryA(ID_AUX) || head->IsCategoryA(ID_MODAL))
        return;
    CParseTree* object = TreeTools::FindChild(vp, ID_NP, ID_OBJ);
    // The object must be dative and the next live sibling after the verb group; with another live
    // node between them nothing is rewritten.
    if (object == nullptr || !ParseTreeTools::HasAttributeValue(object, ID_CASE, ID_F_DAT) ||
        ParseTreeTools::GetLiveSibling(tensed, 1) != object)
        return;
    CParseTree* to = WordNode("to", ID_PREP, ID_PRED);
    // The phrase node starts as a clone of the preposition leaf and becomes the phrase by a change
    // of category and role, with the original "to" then put inside as its head.
    CParseTree* phrase = to->Clone();
    phrase->SetCategory(ID_PP);
    phrase->SetSyntRole(ID_MOD);
    phrase->InsertChild(to);
    // The phrase takes the object's slot first, while the object's index in vp is still valid. The
    // false argument keeps the object alive for the insertion below; if the replacement fails,
    // only the new phrase is deleted and the object stays in place.
    if (!vp->ReplaceChildAt(vp->GetChildIndex(object), phrase, false)) {
        delete phrase;
        return;
    }
    phrase->InsertChild(object);
    object->SetSyntRole(ID_MOD);
}

} // namespace

// The tests run in order and the first match wins, so a category that belongs to several groups
// goes to the earliest one. Leaves are sent off before the category is looked at, and removed
// nodes come back untouched.
CParseTree* CEngSyntGenerator::TransformNode(CParseTree* node)
{
    if (!node || IsRemoved(node))
        return node;
    if (node->IsLeaf())
        return TransformLeaf(node);
    const int category = node->GetCategory();
    if (::IsCategoryA(category, ID_DELIM))
        return node;
    if (::IsCategoryA(category, ID_SNT))
        return TransformClause(node);
    if (::IsCategoryA(category, ID_NP))
        return TransformNounPhrase(node);
    if (::IsCategoryA(category, ID_VP))
        return TransformVerbPhrase(node);
    if (::IsCategoryA(category, ID_ADJP))
        return TransformAdjectivePhrase(node);
    if (::IsCategoryA(category, ID_AP))
        return TransformAdverbPhrase(node);
    if (::IsCategoryA(category, ID_PP))
        return TransformPrepositionalPhrase(node);
    if (::IsCategoryA(category, ID_DP))
        return TransformDeterminerPhrase(node);
    if (::IsCategoryA(category, ID_TVP))
        return TransformTensedVerbPhrase(node);
    return TransformChildren(node);
}

// The steps edit the clause from the top and leave the children to the final call, so number,
// tense and verb form set here are already in place when the rules for the verb phrases run.
CParseTree* CEngSyntGenerator::TransformClause(CParseTree* clause)
{
    if (clause == nullptr)
        return clause;
    CParseTree* const s = clause;

    // The clause takes its number from the subject and passes it to its predicate.
    if (CParseTree* subject = s->FindChild(ID_NP, ID_SUBJ)) {
        const int number = Attr(subject, ID_NUMBER);
        s->SetMorphValue(ID_NUMBER, number);
        // With a plural subject, the predicate below becomes plural too, which the verb rules
        // later read when they choose between forms such as "doesn't" and "don't".
        ParseTreeTools::SetAttributeDown(s->FindChildByRole(ID_PRED), ID_NUMBER, number);
    }

    if (s->FindChild(ID_VP, ID_PRED) != nullptr)
        InsertSubjectPronoun(s);

    // A modifier clause drops its comma.
    if (s->GetSyntRole() == ID_MOD)
        if (CParseTree* comma = ParseTreeTools::FindChildWithLexeme(s, ID_DELIM, ID_DUMMY, ID_COMMA))
            ParseTreeTools::RemoveWithEmptyParents(comma, false);

    // In a question the head modal moves into the auxiliary's place, contracted when negative.
    if (Attr(s, ID_MODE) == ID_F_INDQ) {
        CParseTree* auxiliary = s->FindChild(ID_AUX, ID_COMPL);
        CParseTree* modal = s->FollowRoleChain(ID_PRED);
        // The auxiliary is about to be replaced, so a modal inside it must not be the one moved.
        // The comparison with s excludes a clause without a head.
        if (auxiliary != nullptr && modal != s && modal->GetCategory() == ID_MODAL && !auxiliary->Contains(modal)) {
            CParseTree* copy = modal->Clone();
            // For example, "can" with an auxiliary that is negative and conditional becomes
            // "couldn't" at the auxiliary's place. The auxiliary's attributes must be read before
            // it is replaced.
            if (Attr(auxiliary, ID_NEG) == ID_F_NEG_Y)
                if (const char* contraction = NegativeContraction(modal, auxiliary)) {
                    const int id = Ident(contraction);
                    if (id != ID_ERROR)
                        ParseTreeTools::SetLexeme(copy, id);
                }
            // The old modal is removed only after the copy stands in the tree, so a failed
            // replacement loses no word.
            if (s->ReplaceChild(auxiliary, copy, true))
                ParseTreeTools::RemoveWithEmptyParents(modal, false);
            else
                delete copy;
        }
    }

    // An imperative form of the Polish verb ("Pomóż mi") with no subject of
    // its own got the pronoun "you" from the transfer: the English
    // imperative has none ("Help me", not "You help me").
    if (Attr(s, ID_MODE) != ID_F_IMP && Attr(s, ID_VB_FORM) == ID_F_IMP_FORM &&
        Attr(s, ID_PERSON) == ID_F_SECOND_P) {
        CParseTree* subject = s->FindChild(ID_NP, ID_SUBJ);
        CParseTree* you = subject ? subject->FollowRoleChain(ID_PRED) : nullptr;
        // The live child count limits this to a bare pronoun: a subject with anything beside "you"
        // is kept. Clauses whose MODE is already imperative are excluded above and handled by the
        // next block.
        if (you && you->IsLeaf() && you->IsCategoryA(ID_PER_PRON) && ParseTreeTools::CountLiveChildren(subject) == 1) {
            ParseTreeTools::RemoveWithEmptyParents(you, false);
            if (CParseTree* verb = s->FollowRoleChain(ID_PRED); verb && verb != s)
                verb->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        }
    }

    // Imperatives: "let's" for the first person plural, the infinitive for the second person.
    if (Attr(s, ID_MODE) == ID_F_IMP) {
        if (s->FindChildByRole(ID_PRED) != nullptr && Attr(s, ID_NUMBER) == ID_F_PLURAL &&
            Attr(s, ID_PERSON) == ID_F_FIRST_P) {
            CParseTree* let = WordNode("let", ID_VERB, ID_MOD);
            // If the contraction cannot be resolved, the node keeps the plain word "let" it was
            // created with.
            const int id = Ident("I-ECONTRACTION_let's");
            if (id != ID_ERROR)
                ParseTreeTools::SetLexeme(let, id);
            InsertNew(s, let, 0);
        } else if (Attr(s, ID_PERSON) == ID_F_SECOND_P) {
            s->FollowRoleChain(ID_PRED)->SetMorphValue(ID_VB_FORM, ID_F_INF_FORM);
        }
    }

    // No "will" after "when", "unless", "until", "till" and "if".
    CParseTree* conjunction = s->FindChild(ID_CONJ0, ID_MOD);
    if (HasLexemeIn(conjunction, {"I-ECONJ0_when", "I-ECONJ0_unless", "I-ECONJ0_until", "I-ECONJ0_till",
                                  "I-ECONJ0_if"})) {
        if (CParseTree* subordinate = s->FindChild(ID_SNT, ID_PRED)) {
            // The path leads through the predicate and its own predicate to a modifier, the place
            // where "will" sits in the verb group.
            CParseTree* will = subordinate->FindChildByRolePath(ID_PRED, ID_PRED, ID_MOD, 0);
            if (HasLexemeIdent(will, "I-EMODAL_will") && will->GetParent()) {
                // Dropping "will" alone would leave the verb in the form it had beside it. Setting
                // present tense and base form lets it be inflected by itself: "when he will come"
                // becomes "when he comes".
                s->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                subordinate->SetMorphValue(ID_TENSE, ID_F_PRESENT);
                CParseTree* predicate = subordinate->FindChildByRole(ID_PRED);
                ParseTreeTools::SetAttributeDown(predicate, ID_TENSE, ID_F_PRESENT);
                ParseTreeTools::SetAttributeDown(predicate, ID_VB_FORM, ID_F_BASE_FORM);
                will->GetParent()->RemoveChild(will, true);
            }
        }
    }

    // This must stay last, because the child rules read the attributes and the structure settled
    // above.
    return TransformChildren(s);
}

CParseTree* CEngSyntGenerator::MakeIndefiniteArticle(const CString& firstText, int firstLexeme)
{
    CParseTree* article = CreateTreeNode(0, ID_IN_ART, ID_DETERM, nullptr);
    // With fewer than two characters the article node is returned without a word. The test also
    // keeps the empty string from strchr, which would match the terminating zero and count as a
    // vowel.
    if (firstText.GetLength() < 2)
        return article;
    CString lower = firstText;
    char* buffer = lower.GetBuffer();
    const int length = lower.GetLength();
    // Lowering uses this edition's case tables, so that a capitalised first word is judged like a
    // small one.
    for (int i = 0; i < length; ++i)
        buffer[i] = ToLowerChar(buffer[i]);
    lower.ReleaseBuffer(length);
    const int hour = Ident("I-ENOUN0_hour");
    // "Apple" is lowered to "apple" and its 'a' is in the set, giving "an"; "house" gives "a".
    // "hour" is recognised by lexeme, as its first letter would choose "a". The ID_ERROR test
    // prevents a false match when that lexeme is unknown.
    const bool an = std::strchr("euioa", lower[0]) != nullptr || (hour != ID_ERROR && firstLexeme == hour);
    ParseTreeTools::ReplaceLexeme(article, false, an ? "an" : "a", Ident(an ? "I-EIN-ART_an" : "I-EIN-ART_a"));
    return article;
}

void CEngSyntGenerator::InsertIndefiniteArticle(CParseTree* np)
{
    if (np == nullptr)
        return;
    std::vector<CParseTree*> leaves;
    // The leaves must be collected before the insertion, or the article itself would be the first
    // one.
    np->CollectLeaves(leaves);
    const CString text = leaves.empty() ? CString() : leaves.front()->GetText();
    const int lexeme = leaves.empty() ? 0 : leaves.front()->GetLexemeId();
    CParseTree* article = MakeIndefiniteArticle(text, lexeme);
    if (!np->InsertChild(article, 0))
        delete article;
}

CParseTree* CEngSyntGenerator::TransformNounPhrase(CParseTree* np)
{
    if (np == nullptr)
        return np;
    // The shared rules choose the article before anything else changes the phrase; the first
    // leaf is read here, before them, and an indefinite article they add is replaced by this
    // edition's choice.
    std::vector<CParseTree*> leaves;
    np->CollectLeaves(leaves);
    const CString firstText = leaves.empty() ? CString() : leaves.front()->GetText();
    const int firstLexeme = leaves.empty() ? 0 : leaves.front()->GetLexemeId();
    // These pointers are only compared afterwards, to tell an article that came with the phrase
    // from one added by the shared rules.
    const std::vector<CParseTree*> before = np->GetChildren();

    CParseTree* result = ::CEngSyntGenerator::TransformNounPhrase(np);

    std::vector<CParseTree*>& children = np->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        CParseTree* child = children[i];
        // Only an indefinite article in determiner role that was absent before the shared call is
        // replaced; one the phrase already had keeps its form.
        if (!child || child->GetCategory() != ID_IN_ART || child->GetSyntRole() != ID_DETERM ||
            std::find(before.begin(), before.end(), child) != before.end())
            continue;
        // The new article is chosen from the word saved before the shared rules ran. The loop
        // stops here, so at most one article is replaced.
        np->ReplaceChildAt(static_cast<int>(i), MakeIndefiniteArticle(firstText, firstLexeme), true);
        break;
    }
    return result;
}

CParseTree* CEngSyntGenerator::TransformAdjectivePhrase(CParseTree* adjp)
{
    if (adjp == nullptr)
        return adjp;
    CParseTree* head = adjp->FollowRoleChain(ID_PRED);
    // Only adjectives of the ID_F_GRAD_DESCR type are compared with a separate word; other
    // comparatives get none here.
    if (Attr(head, ID_GRADE) == ID_F_GR_COMP && Attr(head, ID_GRAD_TYPE) == ID_F_GRAD_DESCR)
        InsertNew(adjp, WordNode("more", ID_ADV0, ID_MOD), 0);
    if (Attr(head, ID_GRADE) == ID_F_GR_SUP) {
        // Both words go in at index 0, so "most" has to be inserted before "the" to give "the most
        // interesting" and not "most the interesting".
        if (Attr(head, ID_GRAD_TYPE) == ID_F_GRAD_DESCR)
            InsertNew(adjp, WordNode("most", ID_ADV0, ID_MOD), 0);
        // No second "the" when the noun phrase has one as a modifier already.
        CParseTree* parent = adjp->GetParent();
        const bool hasThe = parent != nullptr && parent->GetCategory() == ID_NP &&
                            TreeTools::FindChild(parent, ID_DEF_ART, ID_MOD) != nullptr;
        if (!hasThe)
            InsertNew(adjp, WordNode("the", ID_DEF_ART, ID_DETERM), 0);
    }
    return TransformChildren(adjp);
}

CParseTree* CEngSyntGenerator::TransformTensedVerbPhrase(CParseTree* tvp)
{
    if (tvp == nullptr)
        return tvp;
    // The perfect: "have" before the participle, or a modal's past base form.
    CParseTree* verb = tvp->FindChildByRole(ID_PRED);
    // Only a leaf predicate is handled, so a nested verb group is left to its own call.
    if (Attr(tvp, ID_VB_FORM) == ID_F_PPART_FORM && verb != nullptr && verb->IsLeaf()) {
        if (verb->GetCategory() == ID_MODAL) {
            // A modal takes no "have" here; past tense with the base form stands in for its
            // participle.
            verb->SetMorphValue(ID_TENSE, ID_F_PAST);
            verb->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
        } else if (CParseTree* have = InsertNew(tvp, WordNode("have", ID_AUX, ID_MOD), 0)) {
            // In the present, "have" agrees with the group in person and number, as in "has gone".
            // In other tenses it takes the participle form, and no agreement is set.
            if (Attr(tvp, ID_TENSE) == ID_F_PRESENT) {
                have->SetMorphValue(ID_VB_FORM, ID_F_BASE_FORM);
                have->SetMorphValue(ID_PERSON, Attr(tvp, ID_PERSON));
                have->SetMorphValue(ID_NUMBER, Attr(tvp, ID_NUMBER));
            } else {
                have->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
            }
            verb->SetMorphValue(ID_VB_FORM, ID_F_PPART_FORM);
        }
    }
    // Negation has to follow the perfect: it then finds the inserted "have" as the auxiliary and
    // puts "not" after it, as in "have not gone", without supplying a helper of its own.
    BuildNegation(tvp);
    return TransformChildren(tvp);
}

CParseTree* CEngSyntGenerator::TransformVerbPhrase(CParseTree* vp)
{
    if (vp == nullptr)
        return vp;

    // Under a negated verb, "nothing" and "nobody" become "anything" and "anybody".
    if (Attr(vp, ID_NEG) == ID_F_NEG_Y) {
        for (int i = 0; i < vp->GetChildCount(); ++i) {
            CParseTree* child = vp->GetChildren()[static_cast<size_t>(i)];
            // The child must be negative itself, and verbs are passed over because their negation
            // is built in the tensed group.
            if (child == nullptr || Attr(child, ID_NEG) != ID_F_NEG_Y || child->IsCategoryA(ID_VERB))
                continue;
            const char* replacement = HasLexemeIdent(child, "I-EPRON0_nothing")  ? "I-EPRON0_anything"
                                      : HasLexemeIdent(child, "I-EPRON0_nobody") ? "I-EPRON0_anybody"
                                                                                 : nullptr;
            // ID_ERROR stands both for a child without a replacement and for an identifier that
            // cannot be resolved, so one test covers both and the word stays as it is.
            const int id = replacement != nullptr ? Ident(replacement) : ID_ERROR;
            if (id != ID_ERROR)
                ParseTreeTools::SetLexeme(child->FollowRoleChain(ID_PRED), id);
        }
    }

    // The auxiliary agrees with its verb phrase.
    if (CParseTree* auxiliary = vp->FindChild(ID_AUX, ID_MOD)) {
        // The copy is made before the children are transformed, so that the auxiliary is inflected
        // with the agreement of the phrase.
        auxiliary->SetMorphValue(ID_NUMBER, Attr(vp, ID_NUMBER));
        auxiliary->SetMorphValue(ID_PERSON, Attr(vp, ID_PERSON));
    }

    // "usually" stands before the verb.
    if (CParseTree* usually = FindChildWithIdent(vp, ID_AP, ID_MOD, "I-EADV0_usually"))
        vp->InsertChild(usually, 0);

    // These three steps settle verb form, structure and pronoun case, and so must precede the
    // descent into the children.
    MarkInfinitive(vp);
    DativeObjectOfReflexiveVerb(vp);
    ObjectPronounsInObjectiveCase(vp);
    return TransformChildren(vp);
}

// An object pronoun of the verb stands in the objective case: "Pomóż mi"
// is "Help me" (the Polish dative left the pronoun without a case, which
// gave the subject form "help I").
void CEngSyntGenerator::ObjectPronounsInObjectiveCase(CParseTree* vp)
{
    // The loop changes attributes only, never the child list, so it can walk the live list
    // directly.
    for (CParseTree* child : vp->GetChildren()) {
        if (child == nullptr || ParseTreeTools::IsRemoved(child) ||
            !(child->HasSyntRole(ID_OBJ) || child->HasSyntRole(ID_IOBJ)))
            continue;
        // The object may be the pronoun itself or a phrase around it; in a phrase the head is
        // followed down, and a head that is not a personal pronoun leaves the object unchanged.
        CParseTree* pronoun = child->IsLeaf() ? child : child->FollowRoleChain(ID_PRED);
        if (pronoun == nullptr || !pronoun->IsLeaf() || !pronoun->IsCategoryA(ID_PER_PRON) ||
            pronoun->GetMorphValue(ID_CASE) == ID_F_ACC)
            continue;
        pronoun->SetMorphValue(ID_CASE, ID_F_ACC);
    }
}

int CEngSyntGenerator::DeriveLexemeOfStage(CParseTree* node, int type, bool forwards)
{
    // Sends the generator's derivations through this edition's variant, which adds the search
    // among lexemes of the same spelling when the shared one finds no partner.
    return TreeTools::DeriveLexeme(node, type, forwards);
}

} // namespace Edition31
