// A name before the capitalised common noun it names ("Stanford
// University", "Heathrow Airport") follows that noun in Polish.
#pragma once

class CParseTree;

// In the English noun phrase, a name right before a capitalised common noun
// head (an institution, a place, a building) becomes the head's attribute,
// which the Polish generator puts after the head ("Uniwersytet Stanford",
// "lotnisko Heathrow"). A name after another capitalised word ("Tom Hanks
// film") is left alone. True when the name's role changed.
bool NameBeforeCommonNounFollowsIt(CParseTree* np);

// A run of two or more capitalised words before a capitalised common noun
// head, one of them a name or a word the lexicon lacks ("Denver
// International Airport", "Silver Moon Campground"), is a name of its own:
// all its words are kept as written instead of translated one by one. A
// known phrase is left to the phrase transfer. True when the words changed.
bool KeepCapitalisedNameAsWritten(CParseTree* np);
