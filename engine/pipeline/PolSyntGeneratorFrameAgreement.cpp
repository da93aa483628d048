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

// True when the node's lexeme is the one the ident names.
bool HasLexemeIdent(CParseTree* node, const char* ident)
{
    const int id = Name(ident);
    return node && id != 0 && id != 1 && node->GetLexemeId() == id;
}

// Whether the pronoun's ident names the same lexeme as the singular "on".
bool SharesSingularLemma(const char* ident)
{
    const int id = Name(ident);
    return id != 0 && id != 1 && id == Name("I-PPPRON-on");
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
void RecomputeCoordinationAgreement(CParseTree* phrase)
{
    CParseTree* head = ParseTreeTools::FindChildWithRole(phrase, ID_PRED);
    CParseTree* member = ParseTreeTools::FindChildWithRole(phrase, ID_COMPL);
    if (!head || !member)
        return;
    // Only a masculine person makes the plural masculine personal ("siostra i
    // brat", not "siostra i pies").
    const int masculinePersonal = Name("F-MOS");
    const std::initializer_list<int> masculine = {masculinePersonal};
    const bool isMasculine = HasAnyValue(head, ID_GENDER, masculine) || HasAnyValue(member, ID_GENDER, masculine);
    phrase->SetMorphValue(ID_GENDER, isMasculine ? masculinePersonal : Name("F-NMOS"));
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
void ClimbFromLeaf(CParseTree* leaf)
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
                if (!(gender == Name("F-MOS") || gender == Name("F-MNZYW") || gender == 0 ||
                      HasLexemeIdent(parent, "I-PPPRON-oni")))
                    RecomputeCoordinationAgreement(parent);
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

} // namespace

CParseTree* CPolSyntGenerator::PropagateAgreement(CParseTree* node)
{
    if (!node)
        return nullptr;
    if (node->GetMorphValue(ID_NUMBER) == ID_F_PLURAL)
        if (const int gender = node->GetMorphValue(ID_GENDER);
            gender != 0 && gender != Name("F-MOS") && !HasLexemeIdent(node, "I-PPPRON-oni"))
            ReplaceKeepingLock(node, ID_GENDER, Name("F-NMOS"));

    if (!node->IsLeaf()) {
        for (size_t i = 0; i < node->GetChildren().size(); ++i) {
            CParseTree* child = node->GetChildren()[i];
            CParseTree* result = PropagateAgreement(child);
            if (result && result != child)
                node->ReplaceChildAt(static_cast<int>(i), result, false);
        }
        return node;
    }

    const int genderLex = Name("GENDER-LEX");
    if (node->GetMorphValue(genderLex) != 0)
        SetAttributeDown(node, ID_GENDER, node->GetMorphValueRaw(genderLex));
    if (node->GetMorphValue(ID_GENDER) == 0)
        node->SetMorphValue(ID_GENDER, Name("F-MOS"));
    // The lexicon may keep on, ona, ono, oni and one under one lemma: the
    // pronoun rules then also look at the number and gender the node has.
    const bool plural = node->GetMorphValue(ID_NUMBER) == ID_F_PLURAL;
    const int rawGender = node->GetMorphValueRaw(ID_GENDER);
    if (HasLexemeIdent(node, "I-PPPRON-oni") && (plural || !SharesSingularLemma("I-PPPRON-oni")))
        // A gender the transfer locked is that of the noun the pronoun stands
        // for ("komitety ... one"); otherwise oni is masculine personal.
        node->SetMorphValue(ID_GENDER, !(rawGender & kLockMark) ? Name("F-MOS")
                                       : ClearLockMark(rawGender) == Name("F-MOS")
                                           ? rawGender
                                           : (Name("F-NMOS") | kLockMark));
    else if (HasLexemeIdent(node, "I-PPPRON-one") && (plural || !SharesSingularLemma("I-PPPRON-one")))
        node->SetMorphValue(ID_GENDER, Name("F-NMOS"));
    else if ((HasLexemeIdent(node, "I-PPPRON-ono") &&
              (!SharesSingularLemma("I-PPPRON-ono") || (!plural && node->GetMorphValue(ID_GENDER) == ID_F_NEUT))) ||
             (HasLexemeIdent(node, "I-PDETP-wszystek") && !(rawGender & kLockMark)) ||
             HasLexemeIdent(node, "I-PDETP-ten"))
        node->SetMorphValue(ID_GENDER, ID_F_NEUT);
    if (node->GetMorphValue(ID_POSSIBLE_NUMB) == ID_F_POSSIBLE_PLURAL)
        node->SetMorphValue(ID_NUMBER, ID_F_PLURAL);
    ClimbFromLeaf(node);
    return node;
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
