// CVerbPhrasePass: finds multi-word verbal expressions of the source phrase
// database inside the verb phrases of a source tree and puts the target
// phrase of the bilingual dictionary in place of the matched words.
#pragma once

#include "ParseTreeTools.h"

#include <vector>

class CParseTree;

// The pass works on the global language pair: the source module's phrase
// database, the target module's phrase database and the current bilingual
// dictionary. It keeps no state between calls; a transfer stage runs it with
// CVerbPhrasePass().InsertVerbPhrases(tree).
class CVerbPhrasePass : public ParseTreeTools {
public:
    // The list of nodes a match covers; it may name a node more than once.
    using NodeList = std::vector<CParseTree*>;

    // Runs the pass over the tree when PhrasesOn is set and PhrasesLevel has
    // the bit 4; returns the number of verb phrases that received a phrase,
    // 0 when the options are off.
    int InsertVerbPhrases(CParseTree* tree);
    // The pass over one subtree, whatever the options: every VP (15) is
    // matched against the source phrases of its leaves, then its children
    // are searched in turn. Returns the number of VP nodes changed.
    int InsertVerbPhrasesInSubtree(CParseTree* node);

    // Whether the source phrase tree matches inside the VP: the verb heads
    // agree, the phrase words before the head stand directly before the
    // sentence's verb, the words after it follow in order (other words may
    // come between; before a noun of the phrase only adjectives, or for a
    // Polish phrase a pronoun or adverb of the verb, and the noun outside a
    // prepositional phrase) under the verb chain, and a final particle, preposition
    // or adverb stands directly in the verb chain. Fills matched with the
    // covered nodes (emptied first).
    bool MatchVerbPhrase(CParseTree* phrase, CParseTree* vp, NodeList& matched);
    // Whether a word of a phrase fits a node of the sentence: a node that
    // belongs to a phrase already never fits; lexeme ids and categories
    // equal (texts too for a phrase word without lexeme); past participle
    // and imperative phrase forms need the same form; locked attributes of
    // the phrase word are required on the node.
    static bool NodeMatchesPhraseNode(CParseTree* phraseNode, CParseTree* node);
    // Whether a prepositional phrase holds the leaf below its nearest VP.
    static bool IsInPrepPhrase(CParseTree* leaf);
    // Whether the leaf is a personal pronoun or an adverb standing in the
    // chain itself (alone in a noun phrase of the chain, for a pronoun).
    static bool IsPronounOrAdverbOfChain(CParseTree* leaf, const NodeList& chain);
    // Whether the node is a prepositional phrase of the preposition (a
    // phrase word) with a noun phrase that can be an English object.
    static bool IsLiftablePrepPhrase(CParseTree* pp, CParseTree* prep);
    // Whether the leaf is an infinitive heading a VP (15) that stands in
    // the chain itself ("dać znać").
    static bool IsInfinitiveOfChain(CParseTree* leaf, const NodeList& chain);
    // Whether the nearest VP (15) above the leaf is one of the chain.
    static bool IsUnderVerbChain(CParseTree* leaf, const NodeList& chain);
    // Puts the target phrase (owned by the call from now on) in place of the
    // matched words of the VP: the matched words other than the verb head
    // are removed, the head's reference and verb attributes pass to the
    // phrase, and the phrase takes the place of the head (or of the verb
    // group above it).
    void ReplaceVerbPhrase(CParseTree* vp, CParseTree* targetPhrase, const NodeList& matched);

    // The parent of the verb head and the unbroken run of VP (15) ancestors
    // above it.
    static NodeList BuildVerbChain(CParseTree* head);
};
