// CPolTreeShapes: small changes to a finished Polish parse tree that the
// grammar's shift-reduce rules cannot make themselves, so that the tree has
// the shapes the Polish-to-English transfer tests.
#pragma once

class CParseTree;

class CPolTreeShapes {
public:
    // A clause without a subject whose verb phrase holds a noun phrase
    // after the verb that can be its subject (nominative, agreeing with the
    // verb) takes it as its subject: "Książkę czyta Anna" becomes SNT
    // [VP:PRED [NP:OBJ VERB:PRED] NP:SUBJ]. A noun phrase the grammar marked
    // SUBJ inside a verb phrase that cannot be the subject becomes an
    // object again. A year in figures with "roku" ("w 1990 roku") becomes
    // the number alone. Recursive over the whole tree.
    static void RaiseLateSubjects(CParseTree* tree);
    // A preposition and the noun phrase after it that the parse left side
    // by side (a phrase waiting for a genitive that never came: "podczas
    // wojny miasto ...") become one prepositional phrase, PP [PREP:PRED
    // NP:MOD], where the noun has a reading in a case of the preposition.
    // Recursive over the whole tree.
    static void JoinLoosePrepositions(CParseTree* tree);
    // A modal that took a dative pronoun for its object while its
    // infinitive phrase stands beside it ("możesz mi to dać") heads that
    // phrase, the pronoun its indirect object: VP [MODAL:MOD VP:PRED
    // [NP:IOBJ ...]]. Recursive over the whole tree.
    static void JoinModalAndInfinitive(CParseTree* tree);
    // A personal pronoun not in the nominative between a verb and the
    // infinitive phrase it takes ("przyszedł mi pomóc", "zacząłem ją czytać")
    // is the infinitive's object and moves into that phrase: VP [VERB:PRED
    // VP:MOD [mi:OBJ pomóc:PRED]]. Not after the verbs whose own dative or
    // accusative names who is to act ("kazał mi czekać", "poprosiłem ją
    // przyjść"). Recursive over the whole tree.
    static void LowerDativeIntoInfinitive(CParseTree* tree);
    // "Jest to wolne oprogramowanie": a noun phrase the parse left as the
    // subject after "być" with "to" is what "to" is, as after "jest to
    // największe miasto": VP [być:PRED to:OBJ NP:OBJ]. Recursive.
    static void JoinNounAfterJestTo(CParseTree* tree);
    // A demonstrative after its noun ("opcja ta") goes before it, where the
    // transfer looks for a determiner: NP [ta:DETERM opcja:PRED].
    // Recursive over the whole tree.
    static void FrontDemonstratives(CParseTree* tree);
    // A conjunction and a noun phrase (or prepositional phrase) that the
    // parse left beside a finished clause ("masz psa czy kota?", "mam kota
    // i psa") join the clause's last phrase of the same kind that agrees in
    // case: NP [NP:PRED CONJ:CONJUNCT NP:COMPL] in its place. A clause
    // left alone with its delimiters in its parent clause then gives its
    // children to the parent. Recursive over the whole tree.
    static void JoinLooseCoordination(CParseTree* tree);
    // Particles, adverbs or prepositional phrases and a noun phrase in the
    // accusative or genitive that the parse left after a clause ending in its
    // verb ("masz jeszcze jakieś pomysły?", "kupiłem w sklepie chleb") join
    // its verb phrase, the noun phrase as its object;
    // a clause left alone with its delimiters in its parent clause then
    // gives its children to the parent. Recursive over the whole tree.
    static void JoinLooseObject(CParseTree* tree);
    // A genitive noun phrase the parse made a second object of the verb
    // right after a noun object in the instrumental (or a thing's noun in the
    // accusative) is that noun's dependent, as np-genitive makes it: "jest
    // członkiem Unii Europejskiej" becomes VP [NP:OBJ [członkiem:PRED
    // NP:DETERM]] (a member of the European Union). Recursive.
    static void JoinGenitiveToObject(CParseTree* tree);
};
