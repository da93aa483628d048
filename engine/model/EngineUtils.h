// Small shared engine services: counted vectors in archives, the letter
// tables and case mapping of code page 1250 (Polish, German, French letters),
// packed bit fields, Polish number words, id-pair ordering, substring
// replacement and the translation-log dumps.
#pragma once
#include "CArchive.h"
#include "CObject.h"
#include "CString.h"
#include "WinTypes.h"

#include <cstddef>
#include <ostream>
#include <utility>
#include <vector>

class CSyntForm;
class CMorphForm;
class CProperty;
class CParseTree;
class CReqPattern;

// ---- counted vectors in archives ------------------------------------------
// A counted vector is an int32 count followed by the elements in order.

// Bytes an object reference takes at least (its 16-bit tag).
inline constexpr UINT kMinObjectReferenceSize = 2;

// Stores each element as an object reference (null pointers as null references).
template <class T>
void WriteObjectVector(CArchive& ar, const std::vector<T*>& v) {
    ar << static_cast<int>(v.size());
    for (const T* obj : v)
        ar.WriteObject(obj);
}

void WriteIntVector(CArchive& ar, const std::vector<int>& v);
void WriteIntVector(CArchive& ar, const std::vector<UINT>& v);
// Replace the vector's contents by the stored values. The count is checked
// against the bytes left in the archive (CArchiveException* when it cannot be
// there).
void ReadIntVector(CArchive& ar, std::vector<int>& v);
void ReadIntVector(CArchive& ar, std::vector<UINT>& v);

// Reads a counted vector of objects of class cls (or a subclass; null
// references allowed). The vector is resized to the count and filled in
// place; elements it held before are not deleted (the caller owns them). On a
// damaged archive the exception leaves the objects read so far in the vector.
void ReadObjectVector(CArchive& ar, std::vector<CObject*>& v, const CRuntimeClass* cls);

// Typed form of ReadObjectVector; T must derive from CObject (first base).
template <class T>
void ReadObjectVectorAs(CArchive& ar, std::vector<T*>& v, const CRuntimeClass* cls) {
    UINT n = ar.ReadCount(kMinObjectReferenceSize);
    v.assign(n, nullptr);
    for (UINT i = 0; i < n; ++i)
        v[i] = static_cast<T*>(ar.ReadObject(cls));
}

void ReadSyntFormVector(CArchive& ar, std::vector<CSyntForm*>& v);
void ReadMorphFormVector(CArchive& ar, std::vector<CMorphForm*>& v);
void ReadPropertyVector(CArchive& ar, std::vector<CProperty*>& v);
void ReadTreeVector(CArchive& ar, std::vector<CParseTree*>& v);
void ReadReqPatternVector(CArchive& ar, std::vector<CReqPattern*>& v);

// ---- letters of code page 1250 --------------------------------------------
// Position i of a lower-case table matches position i of its upper-case
// table. The French tables hold code-page-1252 bytes (in code page 1250 some
// of them show other letters, e.g. C0 is R with acute).
inline constexpr char kPolishLowerLetters[] = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\xBF\x9F";  // ą ć ę ł ń ó ś ż ź
inline constexpr char kPolishUpperLetters[] = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\xAF\x8F";  // Ą Ć Ę Ł Ń Ó Ś Ż Ź
inline constexpr char kGermanLowerLetters[] = "\xE4\xF6\xFC\xDF";                      // ä ö ü ß
inline constexpr char kGermanUpperLetters[] = "\xC4\xD6\xDC\xDF";                      // Ä Ö Ü ß
inline constexpr char kFrenchUpperLetters[] = "\xC0\xC2\xC9\xC8\xCB\xCE\xD4\xD9\xDB\xC7";  // À Â É È Ë Î Ô Ù Û Ç
inline constexpr char kFrenchLowerLetters[] = "\xE0\xE2\xE9\xE8\xEB\xEE\xF4\xF9\xFB\xE7";  // à â é è ë î ô ù û ç
// The unaccented letter of each French table position (C7 stands for itself).
inline constexpr char kAccentBaseLetters[] = "AAEEEIOUU\xC7";

// True for the Polish, German and French upper-case letters (the upper tables
// are searched first, so ß counts as upper case), false for the lower-case
// ones, otherwise A to Z.
bool IsUpperChar(char ch);
// True for the Polish, German and French lower-case letters, false for the
// upper-case ones, otherwise a to z.
bool IsLowerChar(char ch);
// Case mapping through the letter tables (ß maps to itself), otherwise ASCII.
char ToUpperChar(char ch);
char ToLowerChar(char ch);

// Number of accented French lower-case variants of an unaccented letter:
// 2 for A and U, 3 for E, 1 for I, O and C7, 0 otherwise.
int GetAccentVariantCount(char ch);
// Replaces ch by its accented variant i (0 <= i < GetAccentVariantCount(ch));
// false, ch unchanged, when ch has no variants or i is out of range.
bool SetAccentVariant(char& ch, int i);

// ---- packed bit fields ----------------------------------------------------
// Several small fields packed into one 32-bit word: field 0 in the highest
// bits of the packed part, the last field in the lowest bits.
class CBitFieldLayout {
public:
    CBitFieldLayout() = default;
    // Throws CStrException* when a width is negative or the widths add up to
    // more than 32 bits.
    CBitFieldLayout(signed char count, const signed char* widths);
    CBitFieldLayout(const std::vector<int>& widths);
    virtual ~CBitFieldLayout() = default;

    // (word AND mask i) shifted right arithmetically by shift i, so a field
    // holding bit 31 comes out negative when that bit is set. 0 for an index
    // out of range.
    virtual int Extract(signed char i, int word) const;
    // 0 for an index out of range.
    int GetShift(signed char i) const;
    int GetMask(int i) const;
    signed char GetFieldCount() const { return m_count; }
    int GetWidth(int i) const;

private:
    void Build(const std::vector<int>& widths);

    signed char m_count = 0;
    std::vector<signed char> m_widths;
    std::vector<int> m_masks;
    std::vector<int> m_shifts;
};

// ---- Polish number words --------------------------------------------------
class CPolNumberWriter {
public:
    CPolNumberWriter() = default;
    virtual ~CPolNumberWriter() = default;

    // Writes 0 <= n < 1000000 in Polish words, joined by single blanks (0 gives
    // the empty text). False when the thousands part exceeds 999 or n is
    // negative (the text then holds what could be written: nothing for a
    // negative n).
    bool NumberToWords(int n, CString& text) const;
    // As above into a new 500-byte buffer that the caller frees with delete[].
    bool NumberToWords(int n, char*& text) const;
    // Appends the words of 0 <= n <= 999, each with a leading blank; false,
    // nothing appended, otherwise.
    bool ThreeDigitsToWords(int n, CString& text) const;
};

// ---- other services -------------------------------------------------------

// Orders pairs by the first value, then by the second, both unsigned.
bool KeyPairLess(const std::pair<UINT, UINT>& a, const std::pair<UINT, UINT>& b);
bool KeyPairLess(const std::pair<int, int>& a, const std::pair<int, int>& b);

// Replaces the first occurrence of find (not empty) by the replacement;
// false, text unchanged, when find does not occur.
bool ReplaceFirst(CString& text, const char* find, const char* replacement);
// The same on a zero-terminated buffer of bufferSize bytes; false, buffer
// unchanged, also when the result would not fit.
bool ReplaceFirst(char* buffer, size_t bufferSize, const char* find, const char* replacement);

// Writes each token followed by one blank, then " //size=" and the number of
// tokens. Any range of strings.
template <class Range>
std::ostream& DumpTokens(std::ostream& os, const Range& tokens) {
    size_t n = 0;
    for (const auto& token : tokens) {
        os << CString(token).GetString() << ' ';
        ++n;
    }
    return os << " //size=" << n;
}

// The same with the text of each node's subtree (CParseTree::GetText); a null
// node writes only its blank.
template <class Node>
std::ostream& DumpNodes(std::ostream& os, const std::vector<Node*>& nodes) {
    for (const Node* node : nodes) {
        if (node)
            os << CString(node->GetText()).GetString();
        os << ' ';
    }
    return os << " //size=" << nodes.size();
}
