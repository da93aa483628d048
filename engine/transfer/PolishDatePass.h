// Dates and centuries of a Polish sentence put in their English shape
// before the transfer.
#pragma once

class CParseTree;

// Rewrites, in the parsed Polish tree:
// - a day, its month and a year ("5 maja 1990 roku") as "5 May 1990": the
//   year follows the month with no "of" and no "year", and a date that
//   stands by the verb with no preposition takes "on";
// - a century after a Roman numeral ("w XIX wieku", "XX w.") as "the 19th
//   century".
// English words put in (on, the) are leaves of the English lexicon, which
// the transfer keeps. Returns the number of rewrites.
int ShapePolishDates(CParseTree* tree);

// The English ordinal of a Roman numeral written in capitals ("XIX":
// "19th"); empty for no such numeral or one above 99.
const char* RomanOrdinal(const char* numeral);
