// The edition 3.1 document's own file: the last-document record in the
// program folder, and the names of translation files.
#pragma once
#include "CString.h"

namespace Edition31 {

// Fixed files of the program folder holding the last document.
extern const char* const kLastDocSettingsFile;    // "LastDocSettings.ini"
extern const char* const kLastDocSourceFile;      // "LastDocSource.rtf"
extern const char* const kLastDocTranslationFile; // "LastDocTranslation.rtf"

// Longest stored string a reader takes; a longer one is read as empty.
constexpr int kMaxLastDocString = 9999;

// The record: four little-endian 32-bit integers, then the source path and
// the source name, each as a 32-bit length and its bytes.
struct CLastDocSettings {
    int sourcePaneActive = 1;  // 1 when the source pane had the focus (or none had)
    int polishSource = 0;      // 1 when the source pane holds Polish text
    int selectionStart = 0;
    int selectionEnd = 0;
    CString sourcePath;
    CString sourceName;
};

// Replaces the file (read-only attribute cleared first); false when it cannot be written.
bool WriteLastDocSettings(const CString& path, const CLastDocSettings& settings);
// False when the file cannot be opened; a short file gives 0 for the missing
// integers and empty strings; a string longer than the limit or cut short by
// the end of the file is empty.
bool ReadLastDocSettings(const CString& path, CLastDocSettings& settings);

// Name of a translation file: the suffix inserted before the last full stop
// of the name (appended when it has none), or appended with insert false.
CString MakeTranslationName(const CString& sourceName, const CString& suffix, bool insert);

}  // namespace Edition31
