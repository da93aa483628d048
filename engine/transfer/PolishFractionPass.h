// Fractions of a Polish sentence ("jedna trzecia", "dwie trzecie", "trzy
// czwarte") put in their English shape before the transfer.
#pragma once

class CParseTree;

// Rewrites, in the parsed Polish tree, a numeral and the ordinal in the
// feminine after it in one phrase ("jedna trzecia uczniów", "dwóch
// trzecich kraju") as the English fraction: the number as the phrase's
// determiner and the fraction's noun ("one third", "two thirds", "three
// quarters"), English leaves the transfer keeps. Returns the number of
// fractions rewritten.
int ShapePolishFractions(CParseTree* tree);
