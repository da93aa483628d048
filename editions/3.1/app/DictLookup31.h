// Layout of dictionary entries in the edition 3.1 dictionary window and the
// pocket pane: the collected translation records, their grouping by part of
// speech and the runs of text with the font each is written in.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <vector>

class CParseTree;

namespace Edition31 {

// One translation of one reading.
struct CLookupRecord {
    DWORD translationId = 0;
    int targetFormCode = 0;
    int targetPartOfSpeech = 0;
    int partOfSpeech = 0;  // the source reading's group
    int readingLexemeId = 0;
    CString readingText;
    CString translationText;
    CString readingMarks;
    CString translationMarks;
    CString contextLabel;
    int resultStart = -1;  // pane only: the translation's place in the pane
    int resultEnd = -1;
};

// Same group, reading, translation text and context label.
bool SameLookupRecord(const CLookupRecord& a, const CLookupRecord& b);
// Appends the record unless an equal one is present; true when appended.
bool AddLookupRecord(std::vector<CLookupRecord>& records, const CLookupRecord& record);

enum EntryFont { efWord, efPartOfSpeech, efTranslation, efContext };
struct CEntryRun {
    CString text;
    EntryFont font;
};

// Group titles of the window and of the pane.
CString GetWindowGroupName(int code, bool englishSource, bool polishInterface);
CString GetPaneGroupName(int code, bool englishSource, bool polishInterface);

// The window's entry of a headword; nothing when there are no records.
std::vector<CEntryRun> FormatWindowEntry(const CString& headword, const std::vector<CLookupRecord>& records,
                                         bool englishSource, bool polishInterface);
// The pane's entry of a word; stores each translation's range (character
// positions counted over the runs, from start) in its record.
std::vector<CEntryRun> FormatPaneEntry(const CString& word, std::vector<CLookupRecord>& records, bool englishSource,
                                       bool polishInterface, int start = 0);
// Grammatical marks of a reading from the first form of its analysis (part
// of speech 0 noun, 1 verb): " m", " f", " n", " s.", " pl.", " t". A Polish
// reflexive verb sets reflexive (its text then takes " się").
CString GetGrammarMarks(CParseTree* analysis, bool polishWord, int partOfSpeech, bool& reflexive);

// Text of a phrase tree of the phrase database: children joined by blanks;
// a leaf's placeholder ("<NP>" ...) replaced by its English or Polish
// reading, markers such as "!<NP>" dropped.
CString FormatPhraseTree(CParseTree* node, bool english);

// The record whose stored range holds a position; -1 when none.
int HitTestLookupRecord(const std::vector<CLookupRecord>& records, int position);

}  // namespace Edition31
