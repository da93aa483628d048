// Polish given names before a family name keep their Polish form.
#pragma once

class CParseTree;

// A Polish given name that the dictionary translates ("Marek": Mark) keeps
// its own base form when a capitalised family name that has no translation
// follows it in the same noun phrase ("Spotkałem Marka Nowaka": I met Marek
// Nowak): a person named in full keeps the name. Runs on the parsed Polish
// tree before the transfer; returns the number of names kept.
int KeepPolishGivenNames(CParseTree* tree);
