// CWordExpansion: turns source words marked as compounds (COMPOUND-WORD) or
// as words shared by several parts (SHARED-WORD) into small phrases of their
// part words, head first, so that each part is translated on its own; and the
// agreement pass that sets a node's own attributes down its heads.
#pragma once

#include <functional>
#include <utility>

class CParseTree;
class CTreeStage;

// Works for one tree stage: the stage's derivation hooks make participles
// and verbal nouns of verb parts, and transferNode is the stage's transfer
// of one node (for a transfer stage its virtual TransferNode).
class CWordExpansion {
public:
    using TransferFunction = std::function<CParseTree*(CParseTree*)>;

    CWordExpansion(CTreeStage& stage, TransferFunction transferNode)
        : m_stage(stage), m_transferNode(std::move(transferNode)) {}

    // Every leaf of the subtree with a non-empty COMPOUND-WORD list gets one
    // child per part, the last part (the head) first with role PRED, the
    // others after it with role MOD; all parts but the last word of the
    // compound carry PART-OF-COMPOUND-WORD. A verb followed by a noun makes
    // the verb a participle or a verbal noun.
    void ExpandCompoundWords(CParseTree* node);
    // Every leaf of the subtree whose SHARED-WORD list holds a mode and at
    // least one part gets the pieces (reversed, role MOD, one PRED) and a
    // copy of itself (role MOD, after the pieces in mode 0, before them
    // otherwise) as children; its own readings lose their lexeme.
    void ExpandSharedWords(CParseTree* node);
    // For every inner node of the subtree, its NUMBER, GENDER, TENSE and
    // PERSON are set down its heads from the node itself.
    static void PushAgreementDown(CParseTree* node);

private:
    // The expansions of one leaf.
    void ExpandCompoundWord(CParseTree* leaf);
    void ExpandSharedWord(CParseTree* leaf);
    // A new parentless leaf of the lexeme, analysed by the source tagger.
    static CParseTree* CreatePart(int lexemeId);
    // Turns a transferred verb part into an active participle, a passive
    // participle or a verbal noun, the first derivation that changes it.
    CParseTree* MakeVerbPartAdjectival(CParseTree* part);

    CTreeStage& m_stage;
    TransferFunction m_transferNode;
};
