// CEngPolTransfer: construction, data loading, the pass sequence over one
// sentence tree, the category dispatch and the derivation hooks.
#include "EngPolTransfer.h"

#include "EngPolAspectPartner.h"
#include "EngPolLeafTransfer.h"
#include "EngPolTransferPhrasesSupport.h"
#include "EngPolVerbFormBinding.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "GapPhrase.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"

CEngPolTransfer::CEngPolTransfer() = default;

CEngPolTransfer::~CEngPolTransfer() = default;

int CEngPolTransfer::MakePerfective(CParseTree* node) {
    if (int derived = DerivePerfective(node)) {
        // The link may name the imperfective homonym of its perfective.
        if (int perfective = EngPolAspect::PreferPerfectiveHomonym(node)) return perfective;
        return derived;
    }
    // Most prefixed imperfectives have no aspect link: their ending gives the partner.
    return EngPolAspect::MakePerfectiveByEnding(node);
}
int CEngPolTransfer::MakeImperfective(CParseTree* node) {
    // The link of a perfective spelled like an imperfective ("stać się",
    // "stać") leads the imperfective nowhere: "stoi", not "staje".
    if (EngPolAspect::IsImperfectiveHomonym(node)) return 0;
    return DeriveImperfective(node);
}
int CEngPolTransfer::MakeAnteriorAdverbialParticiple(CParseTree* node) {
    return DeriveAnteriorAdverbialParticiple(node);
}
int CEngPolTransfer::MakeContemporaryAdverbialParticiple(CParseTree* node) {
    return DeriveContemporaryAdverbialParticiple(node);
}
int CEngPolTransfer::MakePassiveParticiple(CParseTree* node) { return DerivePassiveParticiple(node); }
int CEngPolTransfer::MakeVerbFromParticiple(CParseTree* node) { return DeriveVerbFromParticiple(node); }
int CEngPolTransfer::MakeActiveParticiple(CParseTree* node) { return DeriveActiveParticiple(node); }
int CEngPolTransfer::MakeVerbalNoun(CParseTree* node) { return DeriveVerbalNoun(node); }

bool CEngPolTransfer::LoadData() {
    // Guard for a call made while the pair runs Polish to English: (0, 0)
    // swaps nothing but re-installs the source strategy and dictionary.
    const CLanguageDirection* direction = GetLanguageDirection();
    if (direction->source == kPolishLanguageId && direction->target == kEnglishLanguageId)
        SetLanguageDirection(0, 0);
    const bool loaded = LoadRection();
    // The collocations' Polish verbs are looked up in the pair's target
    // lexicon: only while the pair runs English to Polish.
    direction = GetLanguageDirection();
    // The pair's small tables are read here too: translating reads no file.
    if (direction->source == kEnglishLanguageId && direction->target == kPolishLanguageId) {
        LoadObjectPrepositions();
        CEngPolLeafTransfer::LoadClassChoices();
        CEngPolPhraseRules::LoadAdjectivePrepositions();
    }
    return loaded;
}

CParseTree* CEngPolTransfer::ProcessTree(CParseTree* tree) {
    if (tree == nullptr)
        return nullptr;
    while (tree->GetParent() != nullptr)
        tree = tree->GetParent();

    // A step that answers no tree leaves the current one in place.
    auto keep = [&tree](CParseTree* result) {
        if (result != nullptr)
            tree = result;
    };

    m_frontQuestionPhrase = false;
    keep(ApplyPreRules(tree));

    if (CLanguageModule* source = GetSourceLanguageModule())
        if (CPhraseDatabase* phrases = source->GetPhrasesDatabase()) {
            CGapPhraseMatcher matcher(*phrases);
            matcher.InsertTreePhrases(tree);
        }
    tree->Trace("AfterInsertGPhrases", 0);

    InsertVerbPhrases(tree);
    tree->Trace("AfterInsertVPhrases", 0);

    ExpandCompoundWords(tree);
    ExpandSharedWords(tree);
    keep(ApplyWordSequenceRules(tree));

    keep(TransferNode(tree));
    keep(RemoveMarkedNodes(tree));
    keep(ApplyPostRules(tree));
    keep(RemoveMarkedNodes(tree));

    keep(TranslatePhrases(tree));
    tree->Trace("Tescior", 0);

    ApplyTreePhrases(tree);
    ApplyObjectPrepositions(tree);
    FrontQuestionPhrase(tree);
    keep(CleanUpTree(tree));
    return tree;
}

CParseTree* CEngPolTransfer::TransferNode(CParseTree* node) {
    if (node == nullptr || IsRemoved(node))
        return node;
    if (node->IsLeaf())
        return TransferLeaf(node);

    node = ApplyNodePreRules(node);
    if (node == nullptr || IsRemoved(node))
        return node;

    const int category = node->GetCategory();
    if (IsCategoryA(category, ID_DELIM))
        return node;
    if (IsCategoryA(category, ID_SNT))
        return TransferSentence(node);
    if (IsCategoryA(category, ID_NP))
        return TransferNounPhrase(node);
    if (IsCategoryA(category, ID_VP))
        return TransferVerbPhrase(node);
    if (IsCategoryA(category, ID_TVP))
        return TransferTvp(node);
    if (IsCategoryA(category, ID_ADJP))
        return TransferAdjectivePhrase(node);
    if (IsCategoryA(category, ID_AP))
        return TransferAdverbPhrase(node);
    if (IsCategoryA(category, ID_PP))
        return TransferPrepositionalPhrase(node);
    if (IsCategoryA(category, ID_DP))
        return TransferDeterminerPhrase(node);
    return TransferChildren(node);
}

// Leaf transfer: the English-to-Polish word rules around the lexical
// transfer.
CParseTree* CEngPolTransfer::TransferLeafAs(CParseTree* node, int targetLexeme) {
    return CEngPolLeafTransfer(*this).TransferLeafAs(node, targetLexeme);
}

CParseTree* CEngPolTransfer::TransferLeaf(CParseTree* node) { return CEngPolLeafTransfer(*this).TransferLeaf(node); }

bool CEngPolTransfer::TransferDurationAdverbials(CParseTree* vp) {
    return CEngPolTransferVerbForm(*this).TranslateDurationAdverbials(vp);
}

bool CEngPolTransfer::IsImperfectiveVerb(int lexemeId) { return CEngPolVerbForm::IsImperfectiveOnlyVerb(lexemeId); }

// Verb groups: modals and auxiliaries, aspect, voice, negation and the
// requested verb form.
CParseTree* CEngPolTransfer::TransferVerbPhrase(CParseTree* node) {
    return CEngPolTransferVerbForm(*this).TransferVerbPhrase(node);
}
