// What the entry view shows: the translations of looked-up ids grouped by part of speech,
// laid out as text runs in three formats with the ranges of the clickable translations.
#pragma once

#include "DictionaryFiles.h"

#include <string>
#include <vector>

// One translation of a source headword.
struct CEntryRecord
{
    int kind = 0;
    std::string headword;
    std::string translation;
    int start = 0; // character range of the translation in the view, set while rendering
    int end = 0;
};

// A piece of the view's text in one of its three formats.
struct CEntryRun
{
    enum Format { Headword, PartOfSpeech, Translation };
    Format format = Translation;
    std::string text; // code page 1250; "\r\n" counts as one character, as in the view
};

// Part-of-speech label of a kind: by translation direction, in the interface language.
const char* PartOfSpeechLabel(int kind, bool englishToPolish, bool englishInterface);

// The records of the ids: source headword and kind from the source word list, translations
// through the source-to-target links; an id that resolves to nothing ends the collection.
// Records with the same kind and translation are kept once.
std::vector<CEntryRecord> CollectEntryRecords(CDictionarySet& set, const std::vector<uint32_t>& ids);

// Lays the records out: the first record's kind first, then the other kinds 0..30; fills
// each record's start and end.
std::vector<CEntryRun> RenderEntry(std::vector<CEntryRecord>& records, bool approximate, bool englishToPolish,
                                   bool englishInterface);

// The index of the record whose translation holds the position, or -1.
int HitTestEntry(const std::vector<CEntryRecord>& records, int position);

// Number of view characters of a text ("\r\n" is one).
int EntryTextLength(const std::string& text);
