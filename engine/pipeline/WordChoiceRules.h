// Word-level adjustments made between lexical analysis and phrase handling:
// the user's word choices and the word rules driven by user data and options
// (not-translated word sets, capitalised words, user dictionaries).
#pragma once
#include "WordChoice.h"

#include <vector>

class CParseTree;

// Engine switch: with it on (and "DontTranslateFirstCapitalized" on) a
// capitalised pronoun inside a sentence is still translated. Default 0.
extern int g_TranslateFirstCapitalizedPron;

// Whether the word carries a TRANSLATE-HINT that keeps it untranslated
// (value 0, FlexInfo -1).
bool IsKeptUntranslated(const CParseTree* word);
// Appends a TRANSLATE-HINT with the value and FlexInfo.
void AddTranslateHint(CParseTree* word, int value, int flexInfo);

// Replaces the readings by one unknown-word reading (NOUN0, no lexeme, third
// person), drops COMPOUND-WORD and puts NOT_WORD first.
void MakeUnknownWord(CParseTree* word);
// Keeps the readings that fit the meaning (dictionary meaning or user-dictionary
// translation), always at least one; see the .cpp.
void ApplyChosenMeaning(CParseTree* word, int meaningId);
// Looks the word up in the source language's not-translated sets; when found
// marks it kept untranslated. Returns whether it was found.
bool CheckNotTranslatedSets(CParseTree* word, bool sentenceInitial);
// A capitalised word inside a sentence is taken for a name and kept.
void KeepCapitalizedWord(CParseTree* word, bool sentenceInitial);
// A word written in capitals becomes an unknown word kept as written.
void KeepAllCapitalizedWord(CParseTree* word);
// Gives the word the readings of its user-dictionary entries.
void ApplyUserDictionary(CParseTree* word, bool sentenceInitial);

// Applies the choices to the words: the first choice of a run of choices with
// the same word index counts; an index outside the word list is ignored.
void ApplyWordChoices(const std::vector<CWordChoice>& choices, std::vector<CParseTree*>& words);
// Runs the four word rules over the words in order, under their options.
void ApplyWordRules(std::vector<CParseTree*>& words);
// With "AutoContext" on, counts the sentence's words (their first readings)
// into the domain statistics of the current dictionary before the sentence is
// translated, so that the subject domains of the whole sentence, not only of
// the words before a word, choose its translation.
void CountSentenceDomains(const std::vector<CParseTree*>& words);
