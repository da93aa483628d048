// CTreePhrasePass: rebuilds the occurrences of slot idioms (kind-'G' phrases)
// in a translated tree in the shape of their target phrase.
#pragma once

#include <vector>

class CParseTree;
class CTransferBase;

// What the pass calls back in the transfer stage that runs it.
class CTreePhraseHost {
public:
    virtual ~CTreePhraseHost() = default;
    // The stage's lexical transfer of one node (the node or its replacement).
    virtual CParseTree* TranslateLexeme(CParseTree* node, int presetTarget, bool searchAlternatives) = 0;
    // The stage's multi-word phrase pass over the whole tree (the new root).
    virtual CParseTree* TranslatePhrases(CParseTree* tree) = 0;
    // The stage's passive-participle derivation hook.
    virtual int MakePassiveParticiple(CParseTree* node) = 0;
};

// Forwards the callbacks to the virtual operations of a transfer stage.
class CTransferTreePhraseHost : public CTreePhraseHost {
public:
    explicit CTransferTreePhraseHost(CTransferBase& stage) : m_stage(stage) {}
    CParseTree* TranslateLexeme(CParseTree* node, int presetTarget, bool searchAlternatives) override;
    CParseTree* TranslatePhrases(CParseTree* tree) override;
    int MakePassiveParticiple(CParseTree* node) override;

private:
    CTransferBase& m_stage;
};

// The pass. Phrase indexes are the PHRASE-TREE values of the sentence nodes;
// the source and target phrase trees come from the phrase databases of the
// current source and target modules, the target id from the current
// bilingual dictionary.
class CTreePhrasePass {
public:
    explicit CTreePhrasePass(CTreePhraseHost& host) : m_host(host) {}

    // Rebuilds every occurrence; the number rebuilt or dissolved. 0 (nothing
    // changed) unless the phrase options are on with the tree-phrase bit 8,
    // or for no tree. The tree pointer follows a root the phrase pass replaces.
    int ApplyTreePhrases(CParseTree*& tree);
    // Handles one occurrence not yet in the done list; false when none is left.
    bool ApplyNextTreePhrase(CParseTree*& tree, std::vector<int>& done);
    // The index of the first kind-'G' phrase of the tree not in the done
    // list (appended to it), with its topmost live nodes; 0 when none.
    int FindNextTreePhrase(CParseTree* tree, std::vector<CParseTree*>& occurrence, std::vector<int>& done);
    // Whether the occurrence fills at least the required slots of the source
    // phrase and no more than it has.
    bool CheckTreePhraseSlots(CParseTree* sourcePhrase, const std::vector<CParseTree*>& occurrence);
    // Gives the flat target phrase the phrase nodes its words need (NP, TVP,
    // DP, ADJP, AP, PP) before it is filled.
    void StructureTargetPhrase(CParseTree* targetPhrase);
    // The non-null occurrence nodes by ascending gap position (stable).
    void OrderByGapPosition(const std::vector<CParseTree*>& occurrence, std::vector<CParseTree*>& fillers);
    // Gives each slot filler its target slot: the filler leaves the list and
    // is recorded in the slot table under the target marker's position.
    void MapTreePhraseSlots(CParseTree* sourcePhrase, CParseTree* targetPhrase, std::vector<CParseTree*>& fillers,
                            std::vector<CParseTree*>& slots, int sourceIndex, int targetId);
    // Places prepositions, open words and fixed words of the target phrase
    // and removes the source words that have no place.
    void FillTargetPhrase(CParseTree* targetPhrase, std::vector<CParseTree*>& fillers,
                          std::vector<CParseTree*>& slots, int sourceIndex, int targetId);
    // Deletes the PHRASE-TREE properties of the value from the node and
    // every descendant.
    static void RemovePhraseMarks(CParseTree* node, int phraseIndex);

private:
    // Removes the occurrence's marks and sweeps removed nodes.
    void ClearOccurrence(CParseTree*& tree, int phraseIndex);
    // ClearOccurrence, then the word-by-word phrase pass.
    void DissolveOccurrence(CParseTree*& tree, int phraseIndex);
    void PlaceOpenWord(CParseTree* filler, std::vector<CParseTree*>& targets, std::vector<CParseTree*>& slots,
                       std::vector<CParseTree*>& fillers, int sourceIndex, int targetId);

    CTreePhraseHost& m_host;
};
