// Edition31::CEngPolTransfer: the 3.1 English-to-Polish transfer: the shared
// direction's rules over the 3.1 transfer base, with the 3.1 pass sequence,
// pre-passes, prepositional-phrase rules, verb-specific rules, time
// adverbials and the list of verbs kept imperfective.
#pragma once

#include "EngPolTransfer.h"
#include "TransferBase31.h"

namespace Edition31 {

class CEngPolTransfer : public CTransferBase<::CEngPolTransfer> {
public:
    // Makes English to Polish current when the pair runs the other way, then
    // answers the pair check of the base (nothing is loaded).
    bool LoadData() override;
    // The 3.1 pass sequence over the whole tree of the given node.
    CParseTree* ProcessTree(CParseTree* tree) override;

    CParseTree* ApplyPreRules(CParseTree* node) override;
    // "you" addressed as "państwo" (TranslateYou 14) the 3.1 way; every
    // other leaf as the shared rules have it.
    CParseTree* TransferLeaf(CParseTree* node) override;
    // The "państwo" form of "you": the second reading of "państwo" in the
    // target lexicon (else "I-PN-państwo"), second person, no number,
    // marked capitalised.
    CParseTree* TransferYouAsPanstwo(CParseTree* node);
    // The clause rules, then the children.
    CParseTree* TransferSentence(CParseTree* node) override;
    CParseTree* ApplyWordSequenceRules(CParseTree* tree) override;
    CParseTree* TransferNounPhrase(CParseTree* node) override;
    // The rebuilt noun chain: an adjectival chain (each level's inner head
    // read as an adjective) becomes adjective phrases of the first level's
    // head; any other chain as the shared rules have it.
    void TransferNounChainLevels(CParseTree* b) override;
    // The first step of that: true (and done) when the chain from b is adjectival.
    bool TransferAdjectivalChain(CParseTree* b);
    CParseTree* TransferPrepositionalPhrase(CParseTree* node) override;
    CParseTree* TransferAdjectivePhrase(CParseTree* node) override;
    // The forms of a verb phrase at the edge of the tree and the lexical
    // rules on its verb group; true when the modal stage is to be skipped.
    bool ApplyFirstVerbPhraseRules(CParseTree* vp) override;
    // Removes the English "not" beside the auxiliary or modal of a verb
    // group that is negated as a whole (the verb carries the negation).
    void DropNotOfNegatedVerbGroup(CParseTree* vp);
    // Complements and word order of a verb phrase after its verb form.
    void ApplySecondVerbPhraseRules(CParseTree* vp) override;
    // "go home" -> "do domu", "stay home" -> "w domu".
    void HomeAsPlace(CParseTree* vp);
    // The verb-specific rules of a verb phrase; goOn comes back false when a
    // rule fixed the form of the verb group.
    CParseTree* ApplyVerbLexicalRules(CParseTree* vp, bool& goOn) override;

    // The verb-form stage with the 3.1 time adverbials and verb list; the
    // impersonal form becomes the infinitive.
    bool TransferDurationAdverbials(CParseTree* vp) override { return TransferTimeAdverbials(vp); }
    bool IsImperfectiveVerb(int lexemeId) override { return IsListedVerb(lexemeId); }
    bool KeepsImpersonalVerbForm() override { return false; }

    // Walks down the VP chain and translates the first time adverbial;
    // true when it makes the aspect imperfective.
    bool TransferTimeAdverbials(CParseTree* vp);
    // English verbs that are not made perfective when the aspect is open.
    static bool IsListedVerb(int lexemeId);
};

}  // namespace Edition31
