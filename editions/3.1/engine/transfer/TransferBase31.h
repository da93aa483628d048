// Edition31::CTransferBase: the 3.1 transfer base laid over a shared transfer
// stage: no rection lexicon, its own lexical transfer of one node, target
// phrase expansion, replacement of a matched verb-phrase region and the
// expansion of compound and shared words.
#pragma once

#include "TransferBase.h"
#include "TreeTools31.h"

#include "CString.h"

#include <vector>

class CParseTree;
class CProperty;

namespace Edition31 {

// The user-dictionary searches of the lexical transfer, by direction code
// (1 English to Polish, 2 Polish to English). The application installs its
// own; without one the shared engine's user-dictionary manager answers.
class CUserDictionaryTranslations {
public:
    virtual ~CUserDictionaryTranslations() = default;
    virtual bool FindTranslationById(int lexemeId, int partOfSpeech, int directionCode, CString& translation) = 0;
    virtual bool FindTranslation(const CString& word, int partOfSpeech, int directionCode, CString& translation) = 0;
    virtual bool FindPhraseTranslation(const CString& phrase, int partOfSpeech, int directionCode,
                                       CString& translation) = 0;
};
// Not owned; null restores the default (the shared manager).
void SetUserDictionaryTranslations(CUserDictionaryTranslations* translations);
CUserDictionaryTranslations* GetUserDictionaryTranslations();

// The 3.1 operations of the transfer base, written once for every stage.
namespace TransferBase31 {
// True only on the first call after the pair of modules changed, when both
// modules, the bilingual dictionary and both phrase databases exist.
// The cache is the process-wide pair of the shared base.
bool LoadRection(int& cachedSource, int& cachedTarget);
CParseTree* TranslateLexeme(::CTransferBase& stage, CParseTree* node, int forcedTarget, bool tryOtherReadings);
// A removed leaf is expanded too; the expansion is not dissolved into a
// surrounding verb group. `shared` is the shared engine's expansion.
template <class SharedExpand>
CParseTree* ExpandTargetPhrase(CParseTree* leaf, SharedExpand shared);
// Takes ownership of the phrase tree (deleted when it cannot be placed).
void ReplaceMatchedPhrase(CParseTree* region, CParseTree* phraseTree, const std::vector<CParseTree*>& matched);
// The verb-phrase insertion pass (PhrasesOn and bit 4 of PhrasesLevel) with
// the 3.1 replacement of the matched words; returns the VPs changed.
int InsertVerbPhrases(CParseTree* tree);
void ExpandCompoundWords(::CTransferBase& stage, CParseTree* node);
void ExpandSharedWords(CParseTree* node);

// Helpers of ExpandTargetPhrase: detach the removal marks of a leaf that
// stands for a target phrase (given back when nothing is expanded), and
// hide an enclosing TVP from the shared expansion's dissolving step.
struct ExpansionGuard {
    explicit ExpansionGuard(CParseTree* leaf);
    void Finish(CParseTree* leaf, CParseTree* result);
    std::vector<::CProperty*> marks;
    CParseTree* hiddenGroup = nullptr;
    int hiddenCategory = 0;
};
}  // namespace TransferBase31

// The 3.1 base over a shared stage class (the shared direction class of
// English to Polish, of Polish to English, or the shared base itself).
template <class SharedStage>
class CTransferBase : public SharedStage {
public:
    using SharedStage::SharedStage;

    bool LoadRection() {
        return TransferBase31::LoadRection(::CTransferBase::s_nSourceLanguage, ::CTransferBase::s_nTargetLanguage);
    }

    CParseTree* TranslateLexeme(CParseTree* node, int forcedTarget, bool tryOtherReadings) override {
        return TransferBase31::TranslateLexeme(*this, node, forcedTarget, tryOtherReadings);
    }
    CParseTree* ExpandTargetPhrase(CParseTree* leaf) override {
        return TransferBase31::ExpandTargetPhrase(leaf,
                                                  [this](CParseTree* l) { return SharedStage::ExpandTargetPhrase(l); });
    }
    // The rection lexicon does not exist in this edition.
    CParseTree* ApplyRection(CParseTree* node, int, int) override { return node; }

    void ReplaceMatchedPhrase(CParseTree* region, CParseTree* phraseTree, const std::vector<CParseTree*>& matched) {
        TransferBase31::ReplaceMatchedPhrase(region, phraseTree, matched);
    }
    int InsertVerbPhrases(CParseTree* tree) { return TransferBase31::InsertVerbPhrases(tree); }
    void ExpandCompoundWords(CParseTree* node) { TransferBase31::ExpandCompoundWords(*this, node); }
    void ExpandSharedWords(CParseTree* node) { TransferBase31::ExpandSharedWords(node); }

    // This edition's tree toolkit in the rules of the 3.1 transfers: moving
    // copies the node (the old one stays marked removed), agreement copies no
    // VB-FORM and CONDIT, derivation falls back on homonyms of the lemma.
    static void MoveSubtree(CParseTree*& node, CParseTree* newParent, int index) {
        TreeTools::MoveSubtree(node, newParent, index);
    }
    static void CopyAgreement(CParseTree* to, CParseTree* from) { TreeTools::CopyAgreement(to, from); }
    static int DeriveLexeme(CParseTree* node, int type, bool forwards) {
        return TreeTools::DeriveLexeme(node, type, forwards);
    }

protected:
    // The aspect and participle derivations of the shared verb rules, too.
    int DeriveLexemeOfStage(CParseTree* node, int type, bool forwards) override {
        return TreeTools::DeriveLexeme(node, type, forwards);
    }
};

template <class SharedExpand>
CParseTree* TransferBase31::ExpandTargetPhrase(CParseTree* leaf, SharedExpand shared) {
    ExpansionGuard guard(leaf);
    CParseTree* result = leaf;
    try {
        result = shared(leaf);
    } catch (...) {
        // A phrase that cannot be read leaves the leaf as it was.
        guard.Finish(leaf, leaf);
        throw;
    }
    guard.Finish(leaf, result);
    return result;
}

}  // namespace Edition31
