// CEngPolVerbPhraseRules: the two groups of English-to-Polish lexical rules
// run on a verb phrase around its modal/auxiliary and verb-form stages.
#pragma once

class CEngPolTransfer;
class CParseTree;

// "in English" ("written in English", "a book in English"): each such
// prepositional phrase among the node's children becomes "po angielsku",
// unless an adjective governs it ("interested in English": angielskim).
void PutLanguageAdverbsAfterIn(CParseTree* node);

class CEngPolVerbPhraseRules {
public:
    explicit CEngPolVerbPhraseRules(CEngPolTransfer& transfer) : m_transfer(transfer) {}

    // Before the modal and auxiliary stage; true when a rule consumed the
    // modal itself ("would like to"), so the caller skips that stage.
    bool ApplyFirstGroup(CParseTree* vp);
    // After the verb-form stage, before the children are transferred.
    void ApplySecondGroup(CParseTree* vp);

private:
    // Translates a leaf to the Polish lexeme named by the ident; gives the
    // node that takes its place (the node itself when the ident is unknown).
    CParseTree* As(CParseTree* leaf, const char* ident);

    void GerundOrParticipleAtTop(CParseTree* vp);
    void BeGoneBeBorn(CParseTree* vp);
    void CanSeeHear(CParseTree* vp);
    void BeLikelyTo(CParseTree* vp);
    void BeGoHome(CParseTree* vp);
    void BePrepositionBeforeObject(CParseTree* vp);
    void EachAfterQuantity(CParseTree* vp);
    void SortOfAdjective(CParseTree* vp);
    void BeAllowedTo(CParseTree* vp);
    void PassiveWithDative(CParseTree* vp);
    void NotCare(CParseTree* vp);
    void DativeExperiencer(CParseTree* vp);
    void BecomeWithNoun(CParseTree* vp);
    void BeenTo(CParseTree* vp);
    void AfraidNotOrSo(CParseTree* vp);
    void BeAfraid(CParseTree* vp);
    void AfraidBeforeAClause(CParseTree* vp);
    void BeRight(CParseTree* vp);
    void BeTold(CParseTree* vp);
    void KindOfAdjective(CParseTree* vp);
    void SingleWordChoices(CParseTree* vp);
    void GradeBeforeAdverb(CParseTree* vp);
    void MoreAsQuantity(CParseTree* vp);
    bool WouldLikeTo(CParseTree* vp);
    void NeedMustNot(CParseTree* vp);
    void HaveTo(CParseTree* vp);
    void ShouldExpectedGoingTo(CParseTree* vp);
    void GetAdjectiveMadePerson(CParseTree* vp);

    void ObjectWithParticiple(CParseTree* vp);
    void InfinitiveClauses(CParseTree* vp);
    void FutureInTimeClauses(CParseTree* vp);
    void MandativeThatClause(CParseTree* vp);
    void ThatClauses(CParseTree* vp);
    void ObjectAndToInfinitive(CParseTree* vp);
    void PredicativeClause(CParseTree* vp);
    void IndirectObjects(CParseTree* vp);
    void AdverbialChoices(CParseTree* vp);
    void LanguageAdverbs(CParseTree* vp);

    CEngPolTransfer& m_transfer;
};
