// The patcher's string table: texts by key, loaded from a script, and the
// expansion of "&KEY&" references in texts.
#pragma once
#include <string>

// Loads String(key, text) pairs and applies Locale(name) of the script.
// False (table unchanged) when the script holds a parse error; true
// otherwise, also when the file cannot be opened.
bool LoadStringTable(const char* scriptName);
// The string table built into the program (UTF-8, as in
// patcher/data/Strings.utf8.scr), and its loading: the texts a program shows
// when its pack cannot be read. True when it held no parse error.
const char* BuiltinStringsScript();
bool LoadBuiltinStringTable();
// Adds one pair; a missing or empty key or a missing text is ignored.
void InsertString(const char* key, const char* text);
// Replaces every "&KEY&" by its text and "&&" by "&". Null gives null. When
// a key is unknown or an '&' is unpaired, or nothing was replaced, the text
// itself is returned. An expanded text lives until FreeStringTable.
const char* LookupString(const char* text);
void FreeStringTable();
int GetStringCount();
// Bucket of a key (0..255); ASCII letters fold to upper case.
int HashStringKey(const char* key);

// The system message-format inserts: %1 and %2 are replaced by the
// arguments, "%%" gives "%"; any other '%' stays.
std::string FormatMessageInserts(const std::string& text, const std::string& a1 = std::string(),
                                 const std::string& a2 = std::string());

// printf-style formatting of a data text with two string inserts: the first
// two "%s" take a1 and a2, "%%" gives "%", every other '%' stays as it is
// (the text comes from the pack, so it is never used as a format itself).
std::string FormatTwoStrings(const std::string& text, const std::string& a1, const std::string& a2);
