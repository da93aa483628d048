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
