// Scrambled text: CScrambledTextFile (the byte-scrambled line files of the
// older user dictionaries) and the length-prefixed scrambled strings of the
// engine's dictionary files.
#pragma once
#include "CString.h"
#include "WinTypes.h"

#include <cstddef>
#include <cstdio>
#include <vector>

// ---- scrambled text files -------------------------------------------------

// The key byte with which the older user-dictionary text files are scrambled;
// the converter's writer and reader use this same key. Exactly one plain byte
// scrambles to a zero byte (which ends a record): with this key it is the
// control character 0x01, which no text holds.
inline constexpr BYTE kScrambledTextFileKey = 0x40;

// Every byte of such a file is rotated and XORed with a one-byte key; a
// scrambled line feed ends each record.
class CScrambledTextFile {
public:
    // Records longer than this are cut into pieces of this size (the bytes are
    // kept in order; only the record boundaries move).
    static constexpr size_t kMaxRecordLength = 100000;

    CScrambledTextFile() = default;
    ~CScrambledTextFile();
    CScrambledTextFile(const CScrambledTextFile&) = delete;
    CScrambledTextFile& operator=(const CScrambledTextFile&) = delete;

    // Remembers the key and opens the file for binary reading (a file already
    // open is closed first). False for an empty name or a file that cannot be
    // opened.
    bool Open(const char* fileName, int key);
    void Close();
    // Remembers the key without opening anything.
    void SetKey(int key);
    int GetKey() const { return m_key; }
    // The scrambled form of a line feed: key XOR 0x82.
    BYTE GetDelimiter() const { return static_cast<BYTE>(m_delimiter); }

    // The plain text of length scrambled bytes; a decoded line feed comes out
    // as carriage return and line feed.
    CString Decode(const char* bytes, int length) const;
    // The scrambled bytes of a zero-terminated text (up to its first zero).
    CString Encode(const char* text) const;

    // True while a file is open and no read on it has reached its end.
    bool IsNotAtEnd() const;
    // The next record of the open file, decoded, without its delimiter; at the
    // end of the file the record ends where the file does. Empty when no file
    // is open.
    CString ReadLine();

    // Every record of the file, decoded with its delimiter (so each ends with
    // "\r\n" except a last one without a delimiter, which may be empty); a zero
    // byte also ends a record and is dropped. Null when the file cannot be
    // opened; the caller owns the array.
    CStringArray* ReadAll(const char* fileName) const;
    // Scrambles a plain text file line by line, each line feed becoming the
    // delimiter (a carriage return before a line feed is dropped, as a text-mode
    // read does). False when either file cannot be opened.
    bool EncodeFile(const char* plainFile, const char* scrambledFile) const;
    // Writes every record of a scrambled file decoded (line ends "\r\n").
    // False when either file cannot be opened.
    bool DecodeFile(const char* scrambledFile, const char* plainFile) const;

private:
    // Reads one record as ReadAll and DecodeFile do, delimiter included.
    void ReadRecord(FILE* f, std::string& record) const;

    CString m_fileName;
    int m_key = 0;
    int m_delimiter = 0;
    FILE* m_file = nullptr;
};

// ---- scrambled strings of the dictionary files ----------------------------
// A text is stored as its length (a little-endian field of 1 or 2 bytes) and
// then its bytes, byte i as (byte + key[i mod 6]) mod 256.

// The engine's additive string key.
inline constexpr char kStringScrambleKey[] = "Wokund";

void ScrambleBytes(char* bytes, size_t length);
void UnscrambleBytes(char* bytes, size_t length);
// Whether the scrambled bytes, unscrambled and read as a C string (up to
// their first zero, or all length of them), equal the text; stops at the
// first byte that differs.
bool ScrambledTextEquals(const unsigned char* scrambled, size_t length, const char* text);

// Writes the length field (width 1 or 2 bytes) and the scrambled bytes. A text
// longer than the field can count is stored cut to that length (255 or 65535
// bytes) so that the file stays readable. False for a null stream, a bad width
// or a failed write.
bool WriteScrambledString(const char* text, FILE* file, int width);
// Reads a text written by WriteScrambledString. Throws CStrException* when
// the length runs past the end of the file (a damaged or truncated file) or
// does not fit the buffer; the buffer then holds an empty text.
void ReadScrambledString(char* buffer, size_t bufferSize, FILE* file, int width);
void ReadScrambledString(CString& text, FILE* file, int width);

// Appends the length field (default one byte) and the scrambled bytes; a too
// long text is cut as in WriteScrambledString.
void AppendScrambledString(const char* text, std::vector<BYTE>& bytes, int width = 1);
// Reads a text at the cursor and moves the cursor past it. Throws
// CStrException* when the text would run past end (the cursor is not moved).
void ExtractScrambledString(CString& text, const BYTE*& cursor, const BYTE* end, int width = 1);
