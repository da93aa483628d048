// Edition 3.1 Polish generator: loading, the two passes, the category dispatch and the leaf-sequence rules.
#include "PolSyntGenerator31.h"

#include "GenRuleSupport.h"
#include "TreeTools31.h"

#include <algorithm>
#include <cstring>

namespace Edition31 {

using namespace genrules;

namespace {

// The verb-case rows whose verbs this edition keys on their reflexive lexemes.
const char* ReflexiveVerbIdent(const char* ident)
{
    if (std::strcmp(ident, "I-PV-roić") == 0)
        return "I-PVZ-roić";
    if (std::strcmp(ident, "I-PV-uroić") == 0)
        return "I-PVZ-uroić";
    return ident;
}

std::vector<CParseTree*> LeavesOf(CParseTree* tree)
{
    std::vector<CParseTree*> leaves;
    if (tree)
        tree->CollectLeaves(leaves);
    return leaves;
}

// Leaves whose possible-number mark says plural, with that raw value.
struct HiddenValue {
    CParseTree* leaf;
    int raw;
};

} // namespace

void CPolSyntGenerator::MoveSubtree(CParseTree*& node, CParseTree* newParent, int index)
{
    TreeTools::MoveSubtree(node, newParent, index);
}

void CPolSyntGenerator::CopyAgreement(CParseTree* to, CParseTree* from)
{
    TreeTools::CopyAgreement(to, from);
}

CParseTree* CPolSyntGenerator::ResolveTraces(CParseTree* tree)
{
    if (!tree)
        return tree;
    std::vector<CParseTree*> traces;
    tree->CollectNodes(traces);
    traces.erase(std::remove_if(traces.begin(), traces.end(),
                                [](CParseTree* node) { return !IsLive(node) || !node->FindProperty(ID_REF); }),
                 traces.end());
    tree = ::ParseTreeTools::ResolveTraces(tree);
    // Every resolved trace goes with the parents it leaves empty, upwards.
    for (CParseTree* trace : traces) {
        if (!IsRemoved(trace))
            continue;
        CParseTree* top = nullptr;
        CParseTree* current = trace;
        for (CParseTree* parent = trace->GetParent(); parent && !IsRemoved(parent); parent = parent->GetParent()) {
            bool otherLive = false;
            for (CParseTree* child : parent->GetChildren())
                otherLive = otherLive || (child != current && IsLive(child));
            if (otherLive)
                break;
            top = parent;
            current = parent;
        }
        if (top)
            MarkSubtreeRemoved(top, false);
    }
    return tree;
}

int CPolSyntGenerator::Load()
{
    const int result = ::CPolSyntGenerator::Load();
    m_verbCases.clear();
    for (const CPolIdentCase& row : g_polVerbObjectCases)
        m_verbCases.push_back({NormalizeVerbId(Name(ReflexiveVerbIdent(row.ident))), row.caseValue});
    std::sort(m_verbCases.begin(), m_verbCases.end());
    return result;
}

void CPolSyntGenerator::Generate(CParseTree* tree, std::vector<CParseTree*>& out)
{
    if (!tree)
        return;
    m_passNumber = 1;
    CParseTree* t = PreparePass(tree);
    t = TransformNode(t);
    ApplyAdjustLinks(t);
    t = RemoveMarkedNodes(t);
    t = ResolveTraces(t);

    m_passNumber = 2;
    t = PreparePass(t);
    t = TransformNode(t);
    t = RemoveIndexProperties(t);
    t = RemoveMarkedNodes(t);
    t = FixLeafSequence(t);
    t = RemoveMarkedNodes(t);
    if (!t)
        return;
    UnlockLeafAttributes(t);
    CSyntGenerator::Generate(t, out);
}

CParseTree* CPolSyntGenerator::PreparePass(CParseTree* tree)
{
    if (!tree)
        return tree;
    tree = PreTransform(tree);
    return PrepareTree(tree);
}

CParseTree* CPolSyntGenerator::PreTransform(CParseTree* node)
{
    if (!node)
        return node;
    // The shared propagation also turns a possible plural into a plural; here the leaf rules
    // do that, so the mark is hidden from it and put back afterwards.
    std::vector<HiddenValue> hidden;
    for (CParseTree* leaf : LeavesOf(node)) {
        if (leaf->GetMorphValue(ID_POSSIBLE_NUMB) == ID_F_POSSIBLE_PLURAL) {
            hidden.push_back({leaf, leaf->GetMorphValueRaw(ID_POSSIBLE_NUMB)});
            leaf->RemoveMorphValue(ID_POSSIBLE_NUMB);
        }
    }
    CParseTree* result = PropagateAgreement(node);
    for (const HiddenValue& value : hidden)
        value.leaf->SetMorphValue(ID_POSSIBLE_NUMB, value.raw);
    return result;
}

CParseTree* CPolSyntGenerator::TransformNode(CParseTree* node)
{
    if (!node || IsRemoved(node))
        return node;
    if (node->IsLeaf())
        return TransformLeaf(node);
    if (node->IsCategoryA(ID_DELIM))
        return node;
    if (node->IsCategoryA(ID_SNT))
        return TransformClause(node);
    if (node->IsCategoryA(ID_NP))
        return TransformNounPhrase(node);
    if (node->IsCategoryA(ID_VP))
        return TransformVerbPhrase(node);
    if (node->IsCategoryA(ID_TVP))
        return TransformSimplePhrase(node);
    if (node->IsCategoryA(ID_ADJP))
        return TransformAdjectivePhrase(node);
    if (node->IsCategoryA(ID_AP))
        return TransformSimplePhrase(node);
    if (node->IsCategoryA(ID_PP))
        return TransformPrepPhrase(node);
    if (node->IsCategoryA(ID_DP))
        return TransformDeterminerPhrase(node);
    CParseTree* prepared = PreTransform(node);
    TransformChildren(prepared);
    return prepared;
}

CParseTree* CPolSyntGenerator::TransformSimplePhrase(CParseTree* node)
{
    TransformChildren(node);
    return node;
}

CParseTree* CPolSyntGenerator::TransformDeterminerPhrase(CParseTree* node)
{
    if (!node)
        return node;
    CParseTree* head = FindChildWithRole(node, ID_PRED);
    CParseTree* modifier = FindChildWithRole(node, ID_MOD);
    if (head && modifier)
        CopyAgreement(modifier, head);
    TransformChildren(node);
    return node;
}

namespace {

// Plural personal pronouns take their plural lexemes.
void MakePronounsPlural(CParseTree* tree)
{
    const std::pair<const char*, const char*> plurals[] = {{"I-PPPRON-ja", "I-PPPRON-my"},
                                                           {"I-PPPRON-ty", "I-PPPRON-wy"},
                                                           {"I-PPPRON-on", "I-PPPRON-oni"},
                                                           {"I-PPPRON-ona", "I-PPPRON-one"},
                                                           {"I-PPPRON-ono", "I-PPPRON-one"}};
    for (CParseTree* leaf : LeavesOf(tree)) {
        if (leaf->GetMorphValue(ID_NUMBER) != ID_F_PLURAL || !leaf->IsCategoryA(ID_PER_PRON))
            continue;
        for (const auto& [singular, plural] : plurals) {
            if (HasIdent(leaf, singular)) {
                SetLexemeByIdent(leaf, plural);
                break;
            }
        }
    }
}

// A pronoun that is the whole object of a verb (no preposition above it):
// its form is left to the per-leaf pronoun fix, which gives the short form
// where Polish uses it ("widziałem go", "dała mi", "kocham cię"); forced to
// the full form it read "widziałem jego".
bool IsUnstressedObject(CParseTree* leaf)
{
    CParseTree* phrase = leaf->GetParent();
    if (!phrase || !phrase->IsCategoryA(ID_NP) || PT::CountLiveChildren(phrase) != 1 ||
        !(phrase->HasSyntRole(ID_OBJ) || phrase->HasSyntRole(ID_IOBJ)))
        return false;
    CParseTree* above = phrase->GetParent();
    return !(above && above->IsCategoryA(ID_PP));
}

// Personal pronouns without a form choice take the full form.
void SetFullPronounForms(CParseTree* tree)
{
    const int formKey = Name("ZAIM-OS-FORMA");
    const int fullForm = Name("F-ZOF-PELNA");
    if (!IsResolved(formKey) || !IsResolved(fullForm))
        return;
    for (CParseTree* leaf : LeavesOf(tree))
        if (leaf->IsCategoryA(ID_PER_PRON) && leaf->GetMorphValue(formKey) == 0 && !IsUnstressedObject(leaf))
            leaf->SetMorphValue(formKey, fullForm);
}

// A negated adjectival participle gets a separate "nie" before it.
void SeparateNegationOfParticiples(CParseTree* tree)
{
    const int nie = Lexeme("I-PADVP-nie");
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    for (size_t i = 1; i < leaves.size(); ++i) {
        CParseTree* a = leaves[i - 1];
        CParseTree* b = leaves[i];
        if (a->GetLexemeId() == nie || !b->IsCategoryA(ID_IMS_ADJ) || b->GetMorphValue(ID_NEG) != ID_F_NEG_Y ||
            !b->GetParent())
            continue;
        PT::SetAttributeDown(b, ID_NEG, Locked(ID_F_NEG_N));
        CParseTree* word = CreateTreeNode(0, ID_NEG_ADV, ID_MOD, nullptr);
        InsertBefore(b->GetParent(), word, b);
        PT::ReplaceLexeme(word, false, "nie", IsResolved(nie) ? nie : 0);
    }
}

// Past participle forms of verbs are generated as base forms.
void MakeParticiplesBaseForms(CParseTree* tree)
{
    for (CParseTree* leaf : LeavesOf(tree))
        if (leaf->IsCategoryA(ID_VERB) && leaf->GetMorphValue(ID_VB_FORM) == ID_F_PPART_FORM)
            PT::SetAttributeIfUnlocked(leaf, ID_VB_FORM, ID_F_BASE_FORM);
}

// "się" after a passive participle is dropped.
void RemoveSieAfterPassiveParticiples(CParseTree* tree)
{
    const int sie = Lexeme("I-PPART-się");
    std::vector<CParseTree*> leaves = LeavesOf(tree);
    for (size_t k = 1; k < leaves.size(); ++k)
        if (leaves[k]->GetLexemeId() == sie && leaves[k - 1]->IsCategoryA(ID_IMSB_ADJ))
            PT::RemoveWithEmptyParents(leaves[k], false);
}

} // namespace

CParseTree* CPolSyntGenerator::FixLeafSequence(CParseTree* tree)
{
    if (!tree)
        return tree;
    // This edition's rules between the shared ones, in this edition's order.
    MakePronounsPlural(tree);
    SetFullPronounForms(tree);
    FinishModalRules(tree);  // infinitives after modals, the past after "żeby"
    SeparateNegationOfParticiples(tree);
    MakeParticiplesBaseForms(tree);
    FinishCommaRules(tree);  // no comma before "lub" and "i"
    RemoveSieAfterPassiveParticiples(tree);
    tree = FinishRepeatAndFutureRules(tree);  // one "że", one "się", the imperfective future
    if (!tree)
        return tree;
    // Clause commas, the shared engine's later word-order rules, per-leaf fixes.
    return FinishLastRules(tree);
}

int CPolSyntGenerator::DeriveLexemeOfStage(CParseTree* node, int type, bool forwards)
{
    return TreeTools::DeriveLexeme(node, type, forwards);
}

} // namespace Edition31
