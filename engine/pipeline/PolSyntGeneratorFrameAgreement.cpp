// Polish generator tree-wide passes: agreement propagation, linked agreement and unlocking of leaf values.
#include "PolSyntGenerator.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"
#include "LiteralIdCache.h"

#include <functional>
#include <string>

namespace {

// The ids of the idents the helpers below are asked for.
CLiteralIdCache g_literalIds;

// Polish-module names the passes use, resolved through the running language pair.
int Name(const char* name)
{
    return g_literalIds.Get(name);
}

// The ids the agreement pass compares with, resolved once for a pass over a
// tree instead of at every node: the category epoch and the installed
// modules, on which the answers depend, change only between translations.
struct AgreementIds {
    int mos, nmos, mnzyw, genderLex;                // genders and the lexical gender key
    int oni, one, ono, wszystek, ten;               // lexemes the leaf rules look for
    bool oniSharesOn, oneSharesOn, onoSharesOn;     // ident names the lexeme of "on"
};

// An ident that names no lexeme resolves to 0 or 1 and matches no node.
bool IsLexeme(int lexeme, int id)
{
    return id != 0 && id != 1 && lexeme == id;
}

AgreementIds ResolveAgreementIds()
{
    AgreementIds ids{};
    ids.mos = Name("F-MOS");
    ids.nmos = Name("F-NMOS");
    ids.mnzyw = Name("F-MNZYW");
    ids.genderLex = Name("GENDER-LEX");
    ids.oni = Name("I-PPPRON-oni");
    ids.one = Name("I-PPPRON-one");
    ids.ono = Name("I-PPPRON-ono");
    ids.wszystek = Name("I-PDETP-wszystek");
    ids.ten = Name("I-PDETP-ten");
    const int on = Name("I-PPPRON-on");
    // Whether the pronoun's ident names the same lexeme as the singular "on".
    auto sharesOn = [on](int id) { return id != 0 && id != 1 && id == on; };
    ids.oniSharesOn = sharesOn(ids.oni);
    ids.oneSharesOn = sharesOn(ids.one);
    ids.onoSharesOn = sharesOn(ids.ono);
    return ids;
}

// Writes the value keeping the lock bit the present value carries.
void ReplaceKeepingLock(CParseTree* node, int key, int value)
{
    const int lock = node->GetMorphValueRaw(key) & kLockMark;
    node->SetMorphValue(key, value | lock);
}

// Any of the values among the node's forms.
bool HasAnyValue(CParseTree* node, int key, std::initializer_list<int> values)
{
    for (int value : values)
        if (ParseTreeTools::HasAttributeValue(node, key, value))
            return true;
    return false;
}

// Gender and person of a plural coordination from its head and its other member.
void RecomputeCoordinationAgreement(CParseTree* phrase, const AgreementIds& ids)
{
    CParseTree* head = ParseTreeTools::FindChildWithRole(phrase, ID_PRED);
    CParseTree* member = ParseTreeTools::FindChildWithRole(phrase, ID_COMPL);
    if (!head || !member)
        return;
    // Only a masculine person makes the plural masculine personal ("siostra i
    // brat", not "siostra i pies").
    const int masculinePersonal = ids.mos;
    const std::initializer_list<int> masculine = {masculinePersonal};
    const bool isMasculine = HasAnyValue(head, ID_GENDER, masculine) || HasAnyValue(member, ID_GENDER, masculine);
    phrase->SetMorphValue(ID_GENDER, isMasculine ? masculinePersonal : ids.nmos);
    auto either = [&](int person) {
        return ParseTreeTools::HasAttributeValue(head, ID_PERSON, person) ||
               ParseTreeTools::HasAttributeValue(member, ID_PERSON, person);
    };
    if (either(ID_F_FIRST_P))
        phrase->SetMorphValue(ID_PERSON, ID_F_FIRST_P);
    else if (either(ID_F_SECOND_P))
        phrase->SetMorphValue(ID_PERSON, ID_F_SECOND_P);
    else if (either(ID_F_THIRD_P))
        phrase->SetMorphValue(ID_PERSON, ID_F_THIRD_P);
}

// Lets the leaf's forms climb to every phrase it heads (or is the only child of).
void ClimbFromLeaf(CParseTree* leaf, const AgreementIds& ids)
{
    CParseTree* child = leaf;
    CParseTree* parent = leaf->GetParent();
    while (parent) {
        if (parent->GetChildCount() != 1 && child->GetSyntRole() != ID_PRED) {
            // The forms stop here. (A reading without forms gets its empty
            // form all the same, as a read of its values gives it.)
            if (CSyntForm* reading = parent->GetSyntForm())
                reading->GetMorphForm(0);
            return;
        }
        // Clause mode, question word and negation belong to the phrase, not to its head.
        const int mode = parent->GetMorphValueRaw(ID_MODE);
        const int wh = parent->GetMorphValueRaw(ID_WH);
        const int neg = parent->GetMorphValueRaw(ID_NEG);
        if (parent->GetChildCount() == 1) {
            ParseTreeTools::CopyMorphForms(child, parent);
        } else if (child->GetSyntRole() == ID_PRED) {
            if (parent->GetMorphValue(ID_NUMBER) != ID_F_PLURAL) {
                ParseTreeTools::CopyMorphForms(child, parent);
            } else if (child->GetMorphValue(ID_NUMBER) == ID_F_SING) {
                // A coordination with a singular head stays plural.
                ParseTreeTools::CopyMorphForms(child, parent);
                parent->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
                const int gender = parent->GetMorphValue(ID_GENDER);
                if (!(gender == ids.mos || gender == ids.mnzyw || gender == 0 ||
                      IsLexeme(parent->GetLexemeId(), ids.oni)))
                    RecomputeCoordinationAgreement(parent, ids);
            } else {
                ParseTreeTools::CopyMorphForms(child, parent);
            }
        }
        parent->SetMorphValue(ID_MODE, mode);
        parent->SetMorphValue(ID_WH, wh);
        parent->SetMorphValue(ID_NEG, neg);
        child = parent;
        parent = parent->GetParent();
    }
}

// Agreement over the subtree of `node`, with the ids resolved for the pass.
CParseTree* PropagateAgreementWith(CParseTree* node, const AgreementIds& ids)
{
    if (!node)
        return nullptr;
    // Attribute writes leave the lexeme as it is: it is read once.
    const int lexeme = node->GetLexemeId();
    const bool oni = IsLexeme(lexeme, ids.oni);
    // Only the gender is written before the number is read again below.
    const bool plural = node->GetMorphValue(ID_NUMBER) == ID_F_PLURAL;
    if (plural)
        if (const int gender = node->GetMorphValue(ID_GENDER); gender != 0 && gender != ids.mos && !oni)
            ReplaceKeepingLock(node, ID_GENDER, ids.nmos);

    if (!node->IsLeaf()) {
        for (size_t i = 0; i < node->GetChildren().size(); ++i) {
            CParseTree* child = node->GetChildren()[i];
            CParseTree* result = PropagateAgreementWith(child, ids);
            if (result && result != child)
                node->ReplaceChildAt(static_cast<int>(i), result, false);
        }
        return node;
    }

    if (const int lexicalGender = node->GetMorphValueRaw(ids.genderLex); (lexicalGender & kLockMask) != 0)
        ParseTreeTools::SetAttributeDown(node, ID_GENDER, lexicalGender);
    int rawGender = node->GetMorphValueRaw(ID_GENDER);
    if ((rawGender & kLockMask) == 0) {
        node->SetMorphValue(ID_GENDER, ids.mos);
        rawGender = node->GetMorphValueRaw(ID_GENDER);
    }
    // The lexicon may keep on, ona, ono, oni and one under one lemma: the
    // pronoun rules then also look at the number and gender the node has.
    if (oni && (plural || !ids.oniSharesOn))
        // A gender the transfer locked is that of the noun the pronoun stands
        // for ("komitety ... one"); otherwise oni is masculine personal.
        node->SetMorphValue(ID_GENDER, !(rawGender & kLockMark) ? ids.mos
                                       : ClearLockMark(rawGender) == ids.mos
                                           ? rawGender
                                           : (ids.nmos | kLockMark));
    else if (IsLexeme(lexeme, ids.one) && (plural || !ids.oneSharesOn))
        node->SetMorphValue(ID_GENDER, ids.nmos);
    else if ((IsLexeme(lexeme, ids.ono) &&
              (!ids.onoSharesOn || (!plural && (rawGender & kLockMask) == ID_F_NEUT))) ||
             (IsLexeme(lexeme, ids.wszystek) && !(rawGender & kLockMark)) || IsLexeme(lexeme, ids.ten))
        node->SetMorphValue(ID_GENDER, ID_F_NEUT);
    if (node->GetMorphValue(ID_POSSIBLE_NUMB) == ID_F_POSSIBLE_PLURAL)
        node->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    ClimbFromLeaf(node, ids);
    return node;
}

} // namespace

CParseTree* CPolSyntGenerator::PropagateAgreement(CParseTree* node)
{
    return PropagateAgreementWith(node, ResolveAgreementIds());
}

CParseTree* CPolSyntGenerator::FindAdjustDestination(CParseTree* node, int k)
{
    if (!node)
        return nullptr;
    CParseTree* root = node->GetRoot();
    std::function<CParseTree*(CParseTree*)> search = [&](CParseTree* n) -> CParseTree* {
        if (!n)
            return nullptr;
        if (n->FindPropertyWithValue(ID_ADJUST_DESTINATION, k))
            return n;
        for (CParseTree* child : n->GetChildren())
            if (CParseTree* found = search(child))
                return found;
        return nullptr;
    };
    return search(root);
}

void CPolSyntGenerator::ApplyAdjustLinks(CParseTree* node)
{
    if (!node)
        return;
    while (node->FindProperty(ID_ADJUST_SOURCE)) {
        const int k = node->GetPropertyValue(ID_ADJUST_SOURCE);
        if (CParseTree* destination = FindAdjustDestination(node, k)) {
            // A case the transfer locked on the destination is its own (the
            // accusative of a relative "którą"): the link gives it the rest.
            const int ownCase = destination->GetMorphValueRaw(ID_CASE);
            // "jeden z" takes only the gender of the noun it is one of: its
            // case is that of its own place ("jest jednym z nich"), its
            // number the singular.
            // "żaden z" likewise ("żadna z dziewczyn nie była").
            CParseTree* head = ParseTreeTools::FindHeadLeaf(destination);
            const std::string headText = head ? std::string(head->GetText().GetString()) : std::string();
            if (head && ((headText == "jeden" && head->IsCategoryA(ID_NUM)) ||
                         (headText == CP1250("żaden") && head->IsCategoryA(ID_DET)))) {
                if (CParseTree* noun = ParseTreeTools::FindHeadLeaf(node); noun && noun->IsCategoryA(ID_NOUN))
                    if (const int gender = noun->GetMorphValue(ID_GENDER)) {
                        SetAttributeDown(destination, ID_GENDER, gender);
                        // The phrase "jedna z kobiet" is feminine too, for its verb.
                        for (CParseTree* up = destination; up->HasSyntRole(ID_PRED) && up->GetParent() &&
                                                           up->GetParent()->IsCategoryA(ID_NP);
                             up = up->GetParent())
                            up->GetParent()->SetMorphValue(ID_GENDER, gender);
                    }
            } else {
                CopyAgreement(destination, node);
            }
            if (ownCase & kLockMark)
                SetAttributeDown(destination, ID_CASE, ownCase);
        }
        node->RemoveProperty(ID_ADJUST_SOURCE);
    }
    for (size_t i = 0; i < node->GetChildren().size(); ++i)
        ApplyAdjustLinks(node->GetChildren()[i]);
}

void CPolSyntGenerator::UnlockLeafAttributes(CParseTree* tree)
{
    if (!tree)
        return;
    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        CSyntForm* reading = leaf ? leaf->GetSyntForm() : nullptr;
        if (!reading || reading->GetMorphForms().empty() || !reading->GetMorphForms()[0])
            continue;
        for (CMorphAttribute& attribute : reading->GetMorphForms()[0]->GetAttributes()) {
            attribute.m_nValue &= kLockMask;
            if (std::vector<int>* alternatives = attribute.GetAlternatives())
                for (int& value : *alternatives)
                    value &= kLockMask;
        }
    }
}
