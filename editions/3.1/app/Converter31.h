// The conversion of older user dictionaries into the current user-dictionary
// file format, without the wizard's windows.
#pragma once
#include "CString.h"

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

// Copies the entries of an older user dictionary (older header) into a new
// dictionary at targetPath (current header) with lexeme ids resolved. Nothing
// is written when the source does not load or the user cancels. Returns true
// when the target was written.
bool ConvertOlderUserDictionary(const CString& sourcePath, const CString& targetPath, CConvertProgress* progress);

}  // namespace Edition31
