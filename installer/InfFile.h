// The setup.inf reader: logical lines, string placeholders, and lookups by
// section, key and field.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace installer {

// Longest physical line piece, field and string-name lengths.
constexpr std::size_t kInfPieceLimit = 256;
constexpr std::size_t kInfMaxField = 4095;
constexpr std::size_t kInfMaxStringName = 29;
constexpr std::size_t kInfKeyValueSize = 60;

// The loaded file: logical lines in file order, text in code page 1250.
struct InfFile {
    std::vector<std::string> lines;
};

// A position inside a section. Indexes into the file's lines; the end is the
// next header (or the line count); current is kNoLine when there is none.
struct InfCursor {
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
    InfFile* file = nullptr;
    std::size_t header = kNoLine;
    std::size_t end = kNoLine;
    std::size_t current = kNoLine;
    bool HasLine() const { return file && current != kNoLine && current < end; }
    const std::string* Line() const { return HasLine() ? &file->lines[current] : nullptr; }
};

// Reads line pieces from one open file through its own 1024-byte block.
class InfLineReader {
public:
    explicit InfLineReader(std::FILE* f) : m_file(f) {}
    // Next piece of at most limit characters into out; carriage returns are
    // dropped, a line feed ends the piece and is not stored. False at the end
    // of the file before any character.
    bool ReadInfLine(std::string& out, std::size_t limit = kInfPieceLimit);

private:
    int NextByte();
    std::FILE* m_file;
    unsigned char m_block[1024];
    std::size_t m_pos = 0, m_len = 0;
};

// Loads the file; null when it cannot be opened. stringsSection null or ""
// means none: "Strings" is applied, then "StringsCommon" in every case.
InfFile* LoadInfFile(const std::string& path, const char* stringsSection);
// Loads from text held in memory (same rules as a file).
InfFile* LoadInfText(const std::string& text, const char* stringsSection);
// Loads fileName from folder (the program's own folder when folder is empty;
// folder is then filled in) and replaces "%SRCDIR%" by the folder without
// its trailing separator.
InfFile* OpenSetupInf(const std::string& fileName, std::string& folder, const char* stringsSection);
void FreeInfFile(InfFile* file);

bool FindInfSection(InfFile* file, const char* section, const char* key, InfCursor& cursor);
// The key's line in the cursor's section, or null (current becomes none).
const std::string* FindInfKey(InfCursor& cursor, const char* key);
// to = from advanced by one line; false at the end of the section.
bool NextInfLine(const InfCursor& from, InfCursor& to);

// Field n of the current line (0 = the key): returns its length; *lenOut
// gets length + 1; the text is copied only when buffer holds length + 1.
std::size_t GetInfField(const InfCursor& cursor, int n, char* buffer, std::size_t size, std::size_t* lenOut = nullptr);
// The same as a string ("" for an empty or missing field).
std::string GetInfFieldText(const InfCursor& cursor, int n);
bool GetInfNumber(const InfCursor& cursor, int n, long& value);
// Field 1 of the key, cut to 59 characters; false and "" when missing.
bool GetInfKeyValue(InfCursor& cursor, const char* key, std::string& value);
// Field n as a string; an empty field gives "" and false.
bool GetInfFieldAlloc(const InfCursor& cursor, int n, std::string& value);
// Field 1 of the key when the key exists (value untouched otherwise).
bool GetInfKeyAlloc(InfCursor& cursor, const char* key, std::string& value);

// Number parsing of a field's text (decimal when it begins like one, else
// hexadecimal); false for neither or more than 63 characters.
bool ParseInfNumber(const std::string& text, long& value);

// A line never grows past this many characters by replacement.
constexpr std::size_t kInfMaxLineLength = 65536;
// False when some occurrences were left because the line reached
// kInfMaxLineLength.
bool ReplaceInfToken(InfFile* file, const std::string& token, const std::string& value);
bool SetInfVariable(InfFile* file, int n, const std::string& value);
bool ApplyStringSection(InfFile* file, const char* section);

} // namespace installer
