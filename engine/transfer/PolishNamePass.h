// Polish given names before a family name keep their Polish form.
#pragma once

class CParseTree;

// A Polish given name that the dictionary translates ("Marek": Mark) keeps
// its own base form when a capitalised family name that has no translation
// follows it in the same noun phrase ("Spotkałem Marka Nowaka": I met Marek
// Nowak): a person named in full keeps the name. A man's name that the
// dictionary gives a common noun for stays as written too ("Kowalski": not
// smith), and so does the given name before it ("Piotr Kowalski"). Runs on the parsed Polish tree before the transfer; returns the
// number of names kept.
int KeepPolishGivenNames(CParseTree* tree);

// A dictionary phrase made of names alone that the dictionary translates as
// a common noun ("Jan Kowalski": John Doe, someone typical) is a person's
// name in a text: its words are translated as names, one by one. Runs on
// the parsed Polish tree before the transfer; returns the number of phrases
// left out.
int KeepNamesOutOfCommonPhrases(CParseTree* tree);

// "Pan" and "pani" right before a name in its phrase are the forms of
// address "Mr" and "Mrs" ("Pani Nowak jest w biurze": Mrs Nowak); a family
// name after them that the dictionary gives a common noun for stays as
// written ("pan Kowalski": Mr Kowalski). Runs on the parsed Polish tree
// before the transfer; returns the number of titles changed.
int AddressesBeforeNames(CParseTree* tree);

// A name in the nominative right after a noun that names its kind ("bank
// Santander", "w hotelu Hilton", "z drużyny Chicago Bulls") joins that
// noun's phrase as a modifier before it: English says "the Santander bank".
// When the name took a role of its own in the clause (the subject the parse
// read it as) and the noun stood apart, the noun's phrase takes the name's
// place. Runs on the parsed Polish tree before the transfer; returns the
// number of names joined.
int JoinNamesToTheirKind(CParseTree* tree);
