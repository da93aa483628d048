// The English syntactic generator: pass order, category dispatch and the English surface rules.
#pragma once

#include "SyntGenerator.h"

#include <vector>

class CParseTree;

// Lexeme idents of the nouns that take "the" for being unique ("the sun").
extern const char* const g_definiteArticleNouns[10];

class CEngSyntGenerator : public CSyntGenerator {
public:
    // Creates a generator with an empty list of definite-article nouns.
    CEngSyntGenerator() = default;
    // Owns nothing but the id list.
    ~CEngSyntGenerator() override;

    // Makes sure English is the target and resolves the definite-article nouns; returns TRUE.
    int Load() override;
    // Prepares the tree, runs the rules top-down, sweeps removed nodes and lays out the leaves.
    void Generate(CParseTree* tree, std::vector<CParseTree*>& nodes) override;
    // Dispatches a node to the rule function of its category; returns the node taking its place.
    virtual CParseTree* TransformNode(CParseTree* node);
    // Leaves stay as they are; returns the leaf.
    virtual CParseTree* TransformLeaf(CParseTree* leaf);

    // Replaces each child (count re-read at every step) by TransformNode of it; returns the node.
    CParseTree* TransformChildren(CParseTree* node);
    // True when the node's lexeme id is one of the definite-article nouns.
    bool IsDefiniteArticleNoun(CParseTree* node) const;

    // Clause rules: agreement, subject pronoun, comma, need, question modal, let's, no will.
    CParseTree* TransformClause(CParseTree* clause);
    // The question word's phrase of a question clause, or null.
    CParseTree* FindWhPhrase(CParseTree* clause);
    // In a question with "be", the noun phrase after it becomes the subject.
    void TakeSubjectAfterBe(CParseTree* clause, CParseTree* whPhrase);
    // The question phrase first, then the auxiliary ("do" for a full verb),
    // then the subject.
    void FrontWhPhrase(CParseTree* clause, CParseTree* whPhrase);
    // "any" words for "some" words in a question or a negated clause.
    void UseAnyWords(CParseTree* clause);
    // Puts the auxiliary of a question before its subject; a head "be" or
    // modal of the verb phrase moves there itself.
    void InvertQuestion(CParseTree* clause);
    // The gender of the subject of the nearest clause around this one (its
    // verb's gender when it has no subject yet); 0 when none says.
    static int GenderOfEnclosingSubject(CParseTree* clause);
    // Gives a subjectless clause the personal pronoun its verb's agreement calls for.
    void InsertSubjectPronoun(CParseTree* clause);

    // Noun-phrase rules: articles, adjective order, stray "of", pronoun cases.
    CParseTree* TransformNounPhrase(CParseTree* np);
    // A part of the body a verb acts on, without a determiner, takes the
    // possessive of the clause's subject: "I washed my teeth". `determined`
    // says whether the phrase has a determining word already; true when a
    // possessive went in.
    static bool InsertOwnerOfBodyPart(CParseTree* np, bool determined);
    // Puts "a", "an" or "the" into a noun phrase as its number, countability
    // and context call for; `determined` as above, for the phrase as it stands.
    void ChooseArticle(CParseTree* np, bool determined);
    void IndefiniteArticleForEachConjunct(CParseTree* np);
    bool ArticlesOfPluralCoordination(CParseTree* np, bool determined);
    // The same, working out `determined` itself.
    void ChooseArticle(CParseTree* np);
    // Inserts "a" or "an", chosen by the phrase's first word, as the first child of the phrase.
    void InsertIndefiniteArticle(CParseTree* phrase);
    // Prepositional-phrase rules: "on" before the days of the week.
    CParseTree* TransformPrepositionalPhrase(CParseTree* pp);
    // Determiner-phrase rules: a negative word dropped inside a negated clause.
    CParseTree* TransformDeterminerPhrase(CParseTree* dp);
    // Adjective-phrase rules: "more", "most" and "the" for graded adjectives.
    CParseTree* TransformAdjectivePhrase(CParseTree* ap);
    // Adverb-phrase rules: "more", "most" and "the" for graded adverbs.
    CParseTree* TransformAdverbPhrase(CParseTree* ap);
    // "increasingly" before a comparative of its own form repeats it:
    // "bigger and bigger", "less and less"; before one graded with "more"
    // it stays alone: "increasingly interesting". Over the whole tree.
    static void RepeatComparatives(CParseTree* node);
    // "coraz silniejszy i silniejszy": the Polish repeats the comparative
    // itself, and "increasingly" before it goes ("stronger and stronger").
    static void DropIncreasinglyBeforeRepetition(CParseTree* tree);
    // "kupiłem książkę i zacząłem ją czytać": a "him" or "her" that stands
    // for the nearest subject or object of its gender before it in the
    // sentence is "it" when that noun names a thing.
    static void ThingPronounsAsIt(CParseTree* tree);

    // Tensed verb-phrase rules: perfect, negation with auxiliaries, any-words, auxiliary agreement.
    CParseTree* TransformTensedVerbPhrase(CParseTree* tvp);
    // Verb-phrase rules: "usually" before the verb, "to" or the gerund after a governing verb.
    // One modal in a chain of verb phrases; "to" between a full verb and
    // the infinitive it governs.
    void BuildVerbChain(CParseTree* vp);
    // "not" with "do" before a full verb, after a "be" or a modal.
    void SupportNegation(CParseTree* vp);
    CParseTree* TransformVerbPhrase(CParseTree* vp);

private:
    // Lexeme ids of the definite-article nouns, sorted ascending.
    std::vector<int> m_definiteArticleNounIds;
};
