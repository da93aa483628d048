// CEngPolVerbForm: English-to-Polish transfer of the verb group (VP chains of
// auxiliaries and modals) into a Polish verb form with aspect, tense,
// conditional, negation and the passive auxiliary.
#pragma once

class CParseTree;
class CTransferBase;

// Works on the English-to-Polish transfer stage it is given: the derivation
// hooks, TransferNode and TransferChildren are called through that stage.
// The leaf transfer and the per-construction lexical rules are virtual
// members, so that the English-to-Polish transfer can route them to its own
// operations; their default bodies are the least sound behaviour.
class CEngPolVerbForm {
public:
    explicit CEngPolVerbForm(CTransferBase& stage);
    virtual ~CEngPolVerbForm();
    CEngPolVerbForm(const CEngPolVerbForm&) = delete;
    CEngPolVerbForm& operator=(const CEngPolVerbForm&) = delete;

    // Rule function of VP: lexical rules, the modal and auxiliary stage,
    // the verb-form stage, then the children. vp must not be null. Returns
    // the VP after its children were transferred.
    CParseTree* TransferVerbPhrase(CParseTree* vp);

    // Looks down the VP chain from node for a duration or frequency
    // adverbial (for + time noun, since, before, always, ever) and
    // translates it; true when one was found.
    bool TranslateDurationAdverbials(CParseTree* node);

    // Whether the English lexeme is one of the verbs whose Polish
    // translation has no perfective partner worth deriving.
    static bool IsImperfectiveOnlyVerb(int lexemeId);

    // The modal and auxiliary stage on one VP level; returns the go-on flag
    // (true when the verb-form stage may run on this level).
    bool ApplyModalAndAuxiliaryStage(CParseTree* vp);
    // The verb-form stage on a VP whose PRED child is the verb leaf.
    void ApplyVerbFormStage(CParseTree* vp);

    // ---- hooks for the English-to-Polish transfer ----
    // Leaf transfer; returns the node that takes the leaf's place. Default:
    // the stage's TransferNode (which sends a leaf to the leaf transfer).
    virtual CParseTree* TransferLeaf(CParseTree* leaf);
    // Leaf transfer to a fixed target lexeme. Default: the stage's
    // TranslateLexeme with that target.
    virtual CParseTree* TransferLeafAs(CParseTree* leaf, int targetLexeme);
    // First group of VP lexical rules; returns true when a rule set the
    // mark "modal handled". Default: nothing changed.
    virtual bool ApplyFirstLexicalRules(CParseTree* vp);
    // Second group of VP lexical rules. Default: nothing changed.
    virtual void ApplySecondLexicalRules(CParseTree* vp);
    // Verb rules run right before the verb-form stage; goOn is set true on
    // entry and cleared by a rule that rendered the verb itself. Default:
    // nothing changed. Returns the VP.
    virtual CParseTree* ApplyVerbLexicalRules(CParseTree* vp, bool& goOn);
    // The duration adverbials of the aspect choice. Default:
    // TranslateDurationAdverbials.
    virtual bool TransferTimeAdverbials(CParseTree* node) { return TranslateDurationAdverbials(node); }
    // A verb left imperfective when the aspect is open. Default:
    // IsImperfectiveOnlyVerb.
    virtual bool IsListedVerb(int lexemeId) { return IsImperfectiveOnlyVerb(lexemeId); }
    // Whether the impersonal form (F-NNP-FORM) is kept on the finite verb;
    // otherwise it becomes the infinitive. Default: kept.
    virtual bool KeepsImpersonalForm() { return true; }

    CTransferBase& GetStage() const { return m_stage; }

private:
    // Puts the replacement of a node where the node was in its parent.
    static CParseTree* PutInPlace(CParseTree* node, CParseTree* replacement);
    CParseTree* TransferLeafAsIdent(CParseTree* leaf, const char* ident);

    CTransferBase& m_stage;
};
