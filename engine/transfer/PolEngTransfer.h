// CPolEngTransfer: the Polish-to-English transfer stage: its pass sequence,
// category dispatch, leaf transfer with fixed word mappings and the small
// helpers shared by its rule functions.
#pragma once

#include "TransferBase.h"

class CParseTree;

class CPolEngTransfer : public CTransferBase {
public:
    // Clause rules of TransferSentence that an edition may leave out; all
    // apply in this engine.
    struct CSentenceRuleSet {
        bool itIsOpening = true;         // "to jest ..." with an adverb and a noun: "it is ..."
        bool modalBlocksSubject = true;  // a MODAL of role PRED keeps the object and "it" subjects away
        bool modalSubjects = true;       // "można", "trzeba", "należy": "we can", "we should", "you should"
    };
    CSentenceRuleSet m_sentenceRules;

    CPolEngTransfer();
    ~CPolEngTransfer() override;

    // Leaves the English-to-Polish direction when it is set, then loads the
    // rection lexicon of the pair.
    bool LoadData() override;
    // Rewrites the Polish tree of one sentence into the English tree (null
    // for null).
    CParseTree* ProcessTree(CParseTree* tree) override;
    // Category dispatch into the rule functions; returns the node that
    // stands for the given one afterwards.
    CParseTree* TransferNode(CParseTree* node) override;

    // Transfers a Polish leaf (others are returned unchanged).
    virtual CParseTree* TransferLeaf(CParseTree* leaf);
    // Transfers a leaf into the target (0: the dictionary's choice), after
    // the fixed word mappings of this direction.
    virtual CParseTree* TransferLeafAs(CParseTree* leaf, int target);
    // Gives an English common noun COUNT: F-COUNT-N for the mass nouns of a
    // short list, F-COUNT-Y for the others.
    static void MarkCountability(CParseTree* leaf);

    // Rule functions per category. Each ends by transferring the node's
    // children; the clause-level rearrangements are added by the rules.
    virtual CParseTree* TransferSentence(CParseTree* node);
    virtual CParseTree* TransferNounPhrase(CParseTree* node);
    virtual CParseTree* TransferVerbGroup(CParseTree* node);
    virtual CParseTree* TransferVerbPhrase(CParseTree* node);
    virtual CParseTree* TransferAdjectivePhrase(CParseTree* node);
    virtual CParseTree* TransferAdverbPhrase(CParseTree* node);
    virtual CParseTree* TransferPrepositionalPhrase(CParseTree* node);
    virtual CParseTree* TransferDeterminerPhrase(CParseTree* node);
    // Turns a determiner into the English possessive that agrees with the
    // antecedent's number, person and gender (nothing for a null node).
    void SetPossessiveDeterminer(CParseTree* determiner, CParseTree* antecedent);

    // Rule helpers.
    // The derivation base of a Polish lexeme that has no translation; 0 when
    // it has one, is not a source lexeme, is a phrase or has no base.
    int GetUntranslatedBase(int lexemeId);
    // The English adverb among a Polish adverb's first translations that
    // compares by its ending ("fast" beside "quickly"), when the first one
    // ends in -ly; 0 otherwise.
    int InflectedComparisonOf(int lexemeId);
    // The lexeme a derived Polish word comes from (its verb), translated or
    // not; 0 when it has none.
    int GetDerivationBaseOf(int lexemeId);
    // Deletes the readings of the category with key = value, never the
    // last one; true when one was deleted.
    static bool RemoveReadings(CParseTree* node, int category, int key, int value);
    // An NP (role SUBJ) holding the English personal pronoun of the number,
    // person and gender; null for any other combination.
    CParseTree* CreateSubjectPronoun(int number, int person, int gender);
    // The determiner of a noun phrase: a determiner phrase or, as the
    // Polish parse gives it, a determiner word (role DETERM); null when
    // it has none.
    static CParseTree* FindDeterminer(CParseTree* np);
    // Whether the clause's verb phrase holds "w tej chwili".
    static bool HasAtThisMomentPhrase(CParseTree* clause);
    // That phrase, or null.
    static CParseTree* FindAtThisMomentPhrase(CParseTree* clause);
    // The English modal of the future for a Polish non-past perfective
    // auxiliary inside the node ("zostanie zbudowany": will be built):
    // "would" in a clause reported after a verb in the past, null in a
    // question whose "will" the clause rules put in front already, empty
    // in a clause of time or condition, which keeps the present ("jeśli
    // zostanie utworzony": if it is created).
    static const char* FutureModalOf(CParseTree* node);
    // The negative contraction of an English auxiliary.
    static int GetNegativeContraction(int auxiliary, int tense, int number, int person);

    // Set to 1 on construction: marks a stage of this direction.
    int GetStageFlag() const { return m_nStageFlag; }

protected:
    // Working node pointers of the rule functions within one call.
    CParseTree* m_pClause = nullptr;
    CParseTree* m_pVerbPhrase = nullptr;
    CParseTree* m_pSubject = nullptr;
    CParseTree* m_pHead = nullptr;

private:
    // Rule groups kept in classes of their own files.
    friend class CPolEngClauseRules;
    friend class CPolEngPhraseRules;

    // Step 7 of the pass sequence for one parent of a verb that became a
    // target phrase.
    static void RepairPhraseVerb(CParseTree* parent);

    int m_nStageFlag = 0;
    // Set while a leaf is translated through another of its readings.
    bool m_inOtherReading = false;
};
