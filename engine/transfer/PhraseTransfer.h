// CPhraseTransfer: the multi-word phrase transfer of a transfer stage: phrase
// nodes replaced by their translation, target-phrase leaves expanded into the
// phrase's subtree; with the phrase-database helpers the passes share.
#pragma once

#include <vector>

class CParseTree;
class CTransferBase;

// Kind bytes and trees of phrases of the two modules' phrase databases. A
// phrase is given by its number or its phrase id; without a module or a
// database the kind byte is 0 and no tree is read.
class PhraseTransferTools {
public:
    static int GetSourcePhraseFlags(int phrase);
    static int GetTargetPhraseFlags(int phrase);
    // Kind byte exactly 0x50: a tree phrase with slots, left to the
    // tree-phrase pass.
    static bool IsSourceTreePhrase(int phrase);
    // New trees owned by the caller; null when they cannot be read.
    static CParseTree* ReadSourcePhraseTree(int phrase);
    static CParseTree* ReadTargetPhraseTree(int phrase);
    // A Polish noun phrase keeps the readings its words were given apart,
    // and an adjective beside its noun may be read as a noun or a name
    // ("szkoła średnia" stored, "White" translated as the name "Biały").
    // Such a word, in no locked case, takes its adjective reading in the
    // head's number so that it agrees with the noun in every case ("do
    // szkoły średniej", "dla Białego Domu"); with beforeHeadOnly only the
    // names before the noun. Nothing happens for another target language.
    static void ReadModifiersAsAdjectives(CParseTree* phrase, bool beforeHeadOnly);
};

// The algorithms behind CTransferBase::TranslatePhrases, TranslatePhraseNode,
// ExpandTargetPhrases and ExpandTargetPhrase. Every recursive step goes back
// through the stage's virtual operations, so a direction that overrides one of
// them is honoured. The object holds nothing but the stage; make one per call.
class CPhraseTransfer {
public:
    explicit CPhraseTransfer(CTransferBase& stage) : m_stage(stage) {}

    // Phrase nodes translated, removed nodes swept, target phrases expanded;
    // null gives null.
    CParseTree* TranslatePhrases(CParseTree* tree);
    // One node: a node marked with a (non tree-) phrase becomes the phrase's
    // translation; any other node has its children translated. Returns the
    // node or the node that took its place.
    CParseTree* TranslatePhraseNode(CParseTree* node);
    // Every leaf of the tree standing for a target phrase is expanded;
    // returns the tree, or what replaced a tree that was a single leaf.
    CParseTree* ExpandTargetPhrases(CParseTree* tree);
    // A leaf whose lexeme is a phrase id of the target language becomes the
    // phrase's subtree in its parent; returns the leaf when nothing changed.
    CParseTree* ExpandTargetPhrase(CParseTree* leaf);

    // Upper bound on the expansions of one ExpandTargetPhrases call, so that
    // phrase data whose phrases expand into each other cannot loop for ever.
    static constexpr int kMaxExpansions = 4096;

private:
    // The kind-3 (target phrase) and kind-2 (target word) translations of a
    // phrase node whose own phrase children are already gone.
    void PlaceTargetPhrase(CParseTree* node, CParseTree* phrase, int sourceId, int target, int position);
    CParseTree* PlaceTargetWord(CParseTree* node, int sourceId, int target, int position, int oldCategory,
                                std::vector<CParseTree*>& extra);
    void TranslateChildren(CParseTree* node);
    // The VERB case of an expansion; returns the node that now stands for
    // the phrase (the phrase root, or its verb leaf).
    CParseTree* ShapeVerbPhrase(CParseTree* leaf, CParseTree* root);

    CTransferBase& m_stage;
};
