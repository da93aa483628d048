// CEngPolTransfer: the English-to-Polish transfer stage; runs the fixed
// sequence of passes over one sentence tree and dispatches each node to the
// rule function of its category.
#pragma once

#include "TransferBase.h"

class CParseTree;

class CEngPolTransfer : public CTransferBase {
public:
    CEngPolTransfer();
    ~CEngPolTransfer() override;

    // Derivation hooks: each forwards to the matching CTreeStage routine,
    // so the rules can turn a Polish verb into the form they need.
    int MakePerfective(CParseTree* node) override;
    int MakeImperfective(CParseTree* node) override;
    int MakeAnteriorAdverbialParticiple(CParseTree* node) override;
    int MakeContemporaryAdverbialParticiple(CParseTree* node) override;
    int MakePassiveParticiple(CParseTree* node) override;
    int MakeVerbFromParticiple(CParseTree* node) override;
    int MakeActiveParticiple(CParseTree* node) override;
    int MakeVerbalNoun(CParseTree* node) override;

    // Re-installs the direction's modules when called the other way round,
    // then loads the rection lexicon of the pair (false when nothing was
    // loaded).
    bool LoadData() override;
    // Transfers the whole tree containing the given node (any node of it);
    // returns the root of the Polish tree, null for a null argument.
    CParseTree* ProcessTree(CParseTree* tree) override;
    // A verb whose Polish translation takes a preposition before what English
    // has as its direct object gets it ("zrezygnować z palenia").
    static void ApplyObjectPrepositions(CParseTree* tree);
    // Reads the pair's collocations for it, once per data folder.
    static void LoadObjectPrepositions();
    // True when the Polish verb heading the verb phrase has its own
    // preposition or case for the English preposition ("of", "to").
    static bool VerbGovernsPreposition(CParseTree* vp, const char* english);
    // A phrase of a preposition and a question word goes to the front of the
    // question ("Z kim rozmawiałeś?").
    void FrontQuestionPhrase(CParseTree* root);
    // Transfers one node with its subtree; returns the node that takes its
    // place. Null, removed and delimiter nodes come back unchanged.
    CParseTree* TransferNode(CParseTree* node) override;

    // Leaf transfer: translates one leaf to a given Polish lexeme, or by the
    // dictionary. Returns the node that takes the leaf's place.
    virtual CParseTree* TransferLeafAs(CParseTree* node, int targetLexeme);
    virtual CParseTree* TransferLeaf(CParseTree* node);

    // Whole-tree rule passes (each returns the possibly new root).
    virtual CParseTree* ApplyPreRules(CParseTree* root);
    virtual CParseTree* ApplyWordSequenceRules(CParseTree* tree);
    virtual CParseTree* ApplyPostRules(CParseTree* tree);
    // Node-level pre-rule run before the category rule; returns the node.
    virtual CParseTree* ApplyNodePreRules(CParseTree* node);

    // Category rule functions; each returns the node that takes the given
    // node's place. Until their rules exist they transfer the children.
    virtual CParseTree* TransferSentence(CParseTree* node);
    virtual CParseTree* TransferNounPhrase(CParseTree* node);
    virtual CParseTree* TransferVerbPhrase(CParseTree* node);
    virtual CParseTree* TransferTvp(CParseTree* node);
    virtual CParseTree* TransferAdjectivePhrase(CParseTree* node);
    virtual CParseTree* TransferAdverbPhrase(CParseTree* node);
    virtual CParseTree* TransferPrepositionalPhrase(CParseTree* node);
    virtual CParseTree* TransferDeterminerPhrase(CParseTree* node);

    // Capitalised compound nouns: splits the NP chain at the change between
    // names and common nouns (true when it splits; outputs untouched
    // otherwise), and rebuilds the chain in Polish order from the split nodes.
    bool SplitNounChainByCapitalization(CParseTree* np, CParseTree*& first, CParseTree*& second,
                                        CParseTree*& third);
    CParseTree* ReorderNounChainByCapitalization(CParseTree* np, CParseTree* first, CParseTree* second,
                                                 CParseTree* third);
    // The last step of the rebuilt chain from its level b down the NP MOD
    // chain: every level after the first a DETERM, each head translated.
    virtual void TransferNounChainLevels(CParseTree* b);

    // Lexical rules of the verb phrase. The first group runs before the modal
    // and auxiliary stage and answers true when it set the mark "modal
    // handled"; the second runs after the verb-form stage, before the
    // children. ApplyVerbLexicalRules runs right before the verb-form stage;
    // goOn comes back false when a rule rendered the verb itself.
    virtual bool ApplyFirstVerbPhraseRules(CParseTree* vp);
    virtual void ApplySecondVerbPhraseRules(CParseTree* vp);
    virtual CParseTree* ApplyVerbLexicalRules(CParseTree* vp, bool& goOn);
    // The verb-form stage's edition rules: the duration adverbials of the
    // aspect choice, the verbs kept imperfective, and whether the impersonal
    // form stays on the finite verb (the shared rules by default).
    virtual bool TransferDurationAdverbials(CParseTree* vp);
    virtual bool IsImperfectiveVerb(int lexemeId);
    virtual bool KeepsImpersonalVerbForm() { return true; }

private:
    // The pre-rules turned a stranded preposition into a phrase to front.
    bool m_frontQuestionPhrase = false;
    // Rule groups kept in classes of their own files.
    friend class CEngPolPreRules;
    friend class CEngPolClauseRules;
    friend class CEngPolNounRules;
    friend class CEngPolPhraseRules;
    friend class CEngPolVerbPhraseRules;
    friend class CEngPolVerbLexicalRules;
};
