// The conversion of older user dictionaries into the current user-dictionary
// file format, without the wizard's windows.
#pragma once
#include "CString.h"

#include <functional>
#include <string>
#include <vector>

namespace Edition31 {

// Source kinds of the converter and its choices of source file.
constexpr int kConvertKindOldDictionary = 1;
constexpr int kConvertKindOldTranslator = 3;
constexpr int kConvertKindOlderUserDictionary = 4;
constexpr int kConvertKindNone = 5;

// Progress of a running conversion (the progress dialog).
class CConvertProgress {
public:
    virtual ~CConvertProgress() = default;
    virtual void SetRange(int upper) = 0;
    virtual void SetPosition(int position) = 0;
    // Pending window messages are handled here; true once the user stopped.
    virtual bool IsCancelled() = 0;
};

// The header of a converted file: current header, direction and description
// lines, then an empty line, each ended by CR LF.
CString MakeConvertedHeader(bool englishPolish);

// File types "ext/ndescription" of the source file dialog of a kind (its own
// type, then all files; all files alone for another kind) and of the target.
std::vector<CString> MakeSourceFileTypes(int kind);
std::vector<CString> MakeTargetFileTypes();

// Part of speech (0..3) an old record code is written with; -1 for none.
int ConvertedPartOfSpeech(int oldCode);

// One record of a scrambled source (kinds 1 and 3).
struct CScrambledRecord31 {
    CString source;
    CString translation;
    int code = 0;  // old part-of-speech code; 0 none
};

// The old code of a record's first five characters; -1 when no row has them.
int OldPartOfSpeechCode(const CString& text);

// Reads the records of a scrambled source: each record up to the delimiter
// of the key, decoded (the bytes are read as they are);
// an empty record, a record longer than 199 bytes or one without " = " ends
// the reading; a final "%" is dropped; a record of no known kind keeps the
// previous record's code. Sorted by source (byte order). A file that cannot
// be opened gives none.
std::vector<CScrambledRecord31> ReadScrambledRecords(const CString& path);
// Decodes records from bytes already read (the reading rules above).
std::vector<CScrambledRecord31> ParseScrambledRecords(const std::string& bytes);

// The line of a record in the current format with the 3.1 part names
// ("Noun" ... or "Rzecz" ...): empty for a code without a part of speech.
// lexemeIdOf gives the decimal id of a one-word text in the source (true) or
// target lexicon under the old code's category, "" when none.
CString FormatConvertedLine31(const CScrambledRecord31& record, bool englishPolish,
                              const std::function<CString(const CString&, bool, int)>& lexemeIdOf);

// Converts a scrambled source into a target file: header, then one line per
// record (an empty line for records without a part of speech). False when
// the target cannot be created; a cancellation keeps the lines written.
bool ConvertScrambledDictionary(const CString& sourcePath, const CString& targetPath, bool englishPolish,
                                const std::function<CString(const CString&, bool, int)>& lexemeIdOf,
                                CConvertProgress* progress, bool* cancelled = nullptr);

// Copies the entries of an older user dictionary (older header) into a new
// dictionary at targetPath (current header) with lexeme ids resolved. Nothing
// is written when the source does not load or the user cancels. Returns true
// when the target was written.
bool ConvertOlderUserDictionary(const CString& sourcePath, const CString& targetPath, CConvertProgress* progress);

}  // namespace Edition31
