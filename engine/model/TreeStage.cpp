// CTreeStage: the root stage with its empty derivation hooks and the
// derivation routines; ParseTreeTools' lexeme derivation through the
// derivation index of the lexicons and the pending-derivation mark TO-LINK.
#include "TreeStage.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "SyntForm.h"
#include "Tagger.h"

#include <memory>
#include <vector>

namespace {

// The Polish module's lexical gender, which a derived noun passes to GENDER.
constexpr int kGenderLex = 0x10100067;

int SubKind(int id)
{
    return GetIdSubKind(id);
}

unsigned LanguageNibble(int id)
{
    return static_cast<unsigned>(GetIdLanguage(id));
}

// The TO-LINK value of a pending derivation.
int PendingValue(int type, bool forwards)
{
    return type + (forwards ? 10000 : 0);
}

// One look-up in the index: forwards the lexeme derived from L, backwards the
// base of L. A backward aspect result counts only when its imperfective
// partner is L again.
int LookUpDerivation(CLexicon* lexicon, int lexemeId, int type, bool forwards)
{
    if (lexicon == nullptr)
        return 0;
    const int derived = forwards ? lexicon->GetDerivation(lexemeId, type) : lexicon->GetDerivationBase(lexemeId, type);
    if (derived == 0)
        return 0;
    if (type == dtImperfective && !forwards && lexicon->GetDerivation(derived, dtImperfective) != lexemeId)
        return 0;
    return derived;
}

// Gives the node the category and the unlocked attributes of the derived
// lexeme, as the tagger analyses it.
void TakeOverAnalysis(CParseTree* node, CAbstractTagger* tagger, int derived)
{
    if (tagger == nullptr)
        return;
    auto scratch = std::make_unique<CParseTree>();
    tagger->AnalyseLexeme(GetIdIndex(derived), scratch.get());
    if (!scratch->GetSyntForms().empty()) {
        CSyntForm* reading = scratch->GetSyntForms().front();
        node->SetCategory(reading->GetCategory());
        if (!reading->GetMorphForms().empty()) {
            for (const CMorphAttribute& attribute : reading->GetMorphForms().front()->GetAttributes()) {
                // A value a rule has locked survives the new lexeme.
                if ((node->GetMorphValueRaw(attribute.GetKey()) & kLockMark) == 0)
                    node->SetMorphValue(attribute.GetKey(), attribute.GetValue());
            }
        }
        node->SetMorphValue(ID_GENDER, scratch->GetMorphValueRaw(kGenderLex));
    }
}

// A noun that is now the only word of a non-noun phrase makes it a noun phrase.
void MakeParentNounPhrase(CParseTree* node)
{
    CParseTree* parent = node->GetParent();
    if (node->IsCategoryA(ID_NOUN) && parent != nullptr && parent->GetSyntForm() != nullptr &&
        ParseTreeTools::CountLiveChildren(parent) == 1 && !parent->IsCategoryA(ID_NOUN))
        parent->SetCategory(ID_NP);
}

} // namespace

// ---- ParseTreeTools: derivation

int ParseTreeTools::DeriveLexeme(CParseTree* node, int type, bool forwards)
{
    if (node == nullptr || node->GetSyntForm() == nullptr)
        return 0;
    const int lexemeId = node->GetLexemeId();

    // Phrases are derived by the generator once they are spelled out.
    if (SubKind(lexemeId) == kSubKindPhrase || node->FindProperty(ID_PHRASE_TREE) != nullptr) {
        AddIntPropertyToSubtree(node, ID_TO_LINK, PendingValue(type, forwards));
        return 0;
    }
    if (SubKind(lexemeId) != kSubKindLexeme)
        return 0;

    // The aspect is right already: a perfective verb has an imperfective
    // partner, an imperfective one has a perfective base.
    if (type == dtImperfective && FindDerivedLexeme(node, dtImperfective, !forwards) != 0)
        return lexemeId;

    if (!node->IsLeaf()) {
        int result = 0;
        std::vector<CParseTree*> children = node->GetChildren();
        for (CParseTree* child : children)
            if (int derived = DeriveLexeme(child, type, forwards))
                result = derived;
        return result;
    }

    CLanguageDirection* direction = GetLanguageDirection();
    CLanguageModule* module = direction != nullptr && LanguageNibble(lexemeId) == static_cast<unsigned>(direction->source)
                                  ? GetSourceLanguageModule()
                                  : GetTargetLanguageModule();
    if (module == nullptr)
        return 0;

    const int derived = LookUpDerivation(module->GetLexicon(), lexemeId, type, forwards);
    if (derived == 0)
        return 0;

    // The new lexeme is spelled by the later stages.
    node->SetLexemeId(derived);
    node->SetText(CString());
    if (SubKind(derived) != kSubKindLexeme)
        return derived;
    TakeOverAnalysis(node, module->GetTagger(), derived);
    MakeParentNounPhrase(node);
    return derived;
}

int ParseTreeTools::FindDerivedLexeme(CParseTree* node, int type, bool forwards)
{
    if (node == nullptr || node->GetSyntForm() == nullptr)
        return 0;
    const int lexemeId = node->GetLexemeId();
    CLanguageDirection* direction = GetLanguageDirection();
    if (direction == nullptr || LanguageNibble(lexemeId) != static_cast<unsigned>(direction->target) ||
        SubKind(lexemeId) == kSubKindPhrase || node->FindProperty(ID_PHRASE_TREE) != nullptr ||
        SubKind(lexemeId) != kSubKindLexeme)
        return 0;

    if (!node->IsLeaf()) {
        int result = 0;
        std::vector<CParseTree*> children = node->GetChildren();
        for (CParseTree* child : children)
            if (int derived = FindDerivedLexeme(child, type, forwards))
                result = derived;
        return result;
    }
    CLanguageModule* module = GetTargetLanguageModule();
    return module != nullptr ? LookUpDerivation(module->GetLexicon(), lexemeId, type, forwards) : 0;
}

void ParseTreeTools::SetPendingDerivation(CParseTree* node, int type, bool forwards)
{
    if (node == nullptr || node->GetSyntForm() == nullptr)
        return;
    AddIntPropertyToSubtree(node, ID_TO_LINK, PendingValue(type, forwards));
}

// ---- CTreeStage

CTreeStage::~CTreeStage() = default;

int CTreeStage::MakePerfective(CParseTree*) { return 0; }
int CTreeStage::MakeImperfective(CParseTree*) { return 0; }
int CTreeStage::MakeAnteriorAdverbialParticiple(CParseTree*) { return 0; }
int CTreeStage::MakeContemporaryAdverbialParticiple(CParseTree*) { return 0; }
int CTreeStage::MakePassiveParticiple(CParseTree*) { return 0; }
int CTreeStage::MakeVerbFromParticiple(CParseTree*) { return 0; }
int CTreeStage::MakeActiveParticiple(CParseTree*) { return 0; }
int CTreeStage::MakeVerbalNoun(CParseTree*) { return 0; }
int CTreeStage::Hook9(CParseTree*) { return 0; }

void CTreeStage::DropRequirementContext(CParseTree* node)
{
    if (node != nullptr)
        node->RemoveProperties(ID_REQ_CONTEXT);
}

void CTreeStage::PerfectFirst(CParseTree* node)
{
    // Through the stage's own hook: a stage without a perfective hook keeps
    // the node as it is.
    if (node != nullptr && node->GetSyntForm() != nullptr && node->GetMorphValue(ID_PERFECT) == ID_F_PERFECT_Y)
        MakePerfective(node);
}

int CTreeStage::DeriveLexemeOfStage(CParseTree* node, int type, bool forwards)
{
    return DeriveLexeme(node, type, forwards);
}

int CTreeStage::DeriveWithAspectFallback(CParseTree* node, int type)
{
    if (int derived = DeriveLexemeOfStage(node, type, true))
        return derived;
    // The aspect changes stay on the node even when the derivation fails.
    DeriveLexemeOfStage(node, dtImperfective, true);
    if (int derived = DeriveLexemeOfStage(node, type, true))
        return derived;
    DeriveLexemeOfStage(node, dtImperfective, false);
    return DeriveLexemeOfStage(node, type, true);
}

int CTreeStage::DerivePerfective(CParseTree* node)
{
    return DeriveLexemeOfStage(node, dtImperfective, false);
}

int CTreeStage::DeriveImperfective(CParseTree* node)
{
    return DeriveLexemeOfStage(node, dtImperfective, true);
}

int CTreeStage::DeriveAnteriorAdverbialParticiple(CParseTree* node)
{
    DropRequirementContext(node);
    PerfectFirst(node);
    SelectReadingOfCategory(node, ID_ADV);
    return DeriveWithAspectFallback(node, dtAnteriorAdverbialParticiple);
}

int CTreeStage::DeriveContemporaryAdverbialParticiple(CParseTree* node)
{
    DropRequirementContext(node);
    PerfectFirst(node);
    SelectReadingOfCategory(node, ID_ADV);
    return DeriveWithAspectFallback(node, dtContemporaryAdverbialParticiple);
}

int CTreeStage::DerivePassiveParticiple(CParseTree* node)
{
    DropRequirementContext(node);
    PerfectFirst(node);
    SelectReadingOfCategory(node, ID_ADJ);
    return DeriveWithAspectFallback(node, dtPassiveParticiple);
}

int CTreeStage::DeriveVerbFromParticiple(CParseTree* node)
{
    return DeriveLexemeOfStage(node, dtPassiveParticiple, false);
}

int CTreeStage::DeriveActiveParticiple(CParseTree* node)
{
    DropRequirementContext(node);
    return DeriveWithAspectFallback(node, dtActiveParticiple);
}

int CTreeStage::DeriveVerbalNoun(CParseTree* node)
{
    DropRequirementContext(node);
    PerfectFirst(node);
    return DeriveWithAspectFallback(node, dtVerbalNoun);
}

int CTreeStage::DeriveOrdinalNumeral(CParseTree* node)
{
    DropRequirementContext(node);
    return DeriveLexemeOfStage(node, dtOrdinalNumeral, true);
}

int CTreeStage::DeriveOrdinalFromNoun(CParseTree* node)
{
    DropRequirementContext(node);
    return DeriveLexemeOfStage(node, dtOrdinalFromNoun, true);
}

int CTreeStage::DeriveNounFromOrdinal(CParseTree* node)
{
    return DeriveLexemeOfStage(node, dtOrdinalFromNoun, false);
}

int CTreeStage::DeriveAnteriorAdverbialParticipleFromAdjective(CParseTree* node)
{
    DropRequirementContext(node);
    SelectReadingOfCategory(node, ID_ADJ);
    return DeriveLexemeOfStage(node, dtAnteriorAdverbialParticiple, true);
}

int CTreeStage::DeriveAnteriorAdverbialParticipleFromAdverb(CParseTree* node)
{
    DropRequirementContext(node);
    SelectReadingOfCategory(node, ID_ADV);
    return DeriveLexemeOfStage(node, dtAnteriorAdverbialParticiple, true);
}

int CTreeStage::DeriveVerbFromAnteriorAdverbialParticiple(CParseTree* node)
{
    return DeriveLexemeOfStage(node, dtAnteriorAdverbialParticiple, false);
}

int CTreeStage::DeriveContemporaryAdverbialParticipleOnly(CParseTree* node)
{
    DropRequirementContext(node);
    return DeriveLexemeOfStage(node, dtContemporaryAdverbialParticiple, true);
}

int CTreeStage::DeriveNegatedAdjective(CParseTree* node)
{
    // Selects the adverb reading (not the adjective one), as this routine always has.
    DropRequirementContext(node);
    SelectReadingOfCategory(node, ID_ADV);
    return DeriveLexemeOfStage(node, dtNegatedAdjective, true);
}

int CTreeStage::DeriveSecondPassiveParticiple(CParseTree* node)
{
    DropRequirementContext(node);
    return DeriveLexemeOfStage(node, dtSecondPassiveParticiple, true);
}
