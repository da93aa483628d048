// Splicing the English verbal expressions that stand for a Polish verb into
// the verb's own phrase.
#pragma once

class CParseTree;

// The verb-phrase pass puts an English expression ("take part", "get
// married") in place of the Polish verb it translates, as a verb phrase of
// its own inside the verb's phrase. Its words move up into the verb's
// phrase: the expression's verb becomes the phrase's verb and the other
// words its modifiers, as a verb translated by one word stands, so that the
// negation, the auxiliaries and the question find the verb. Returns the
// number of expressions spliced.
int SpliceVerbExpressions(CParseTree* tree);
