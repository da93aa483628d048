// Engine utilities: int vectors in archives, letter tables and case mapping,
// bit-field layouts, Polish number words, pair ordering and ReplaceFirst.
#include "EngineUtils.h"

#include "CodePage.h"
#include "StrException.h"

#include <cstring>

// ---- counted vectors ------------------------------------------------------

namespace {

// Writes an int count, then each element cast to int, so int and UINT vectors share one archive
// layout. ReadInts relies on this order.
template <class T>
void WriteInts(CArchive& ar, const std::vector<T>& v) {
    ar << static_cast<int>(v.size());
    for (T x : v)
        ar << static_cast<int>(x);
}

// Counterpart of WriteInts. The old contents of v are replaced, and the vector gets its full size
// before the first element is read, so an exception part way through leaves zeros in the unread
// places.
template <class T>
void ReadInts(CArchive& ar, std::vector<T>& v) {
    UINT n = ar.ReadCount(4);
    v.assign(n, 0);
    for (UINT i = 0; i < n; ++i) {
        int x = 0;
        ar >> x;
        v[i] = static_cast<T>(x);
    }
}

}  // namespace

void WriteIntVector(CArchive& ar, const std::vector<int>& v) { WriteInts(ar, v); }
void WriteIntVector(CArchive& ar, const std::vector<UINT>& v) { WriteInts(ar, v); }
void ReadIntVector(CArchive& ar, std::vector<int>& v) { ReadInts(ar, v); }
void ReadIntVector(CArchive& ar, std::vector<UINT>& v) { ReadInts(ar, v); }

void ReadObjectVector(CArchive& ar, std::vector<CObject*>& v, const CRuntimeClass* cls) {
    ReadObjectVectorAs(ar, v, cls);
}

// ---- letters --------------------------------------------------------------

namespace {

struct LetterPair {
    const char* lower;
    const char* upper;
};

// Lower and upper tables of each language, searched in this order.
constexpr LetterPair kLetterPairs[] = {
    {kPolishLowerLetters, kPolishUpperLetters},
    {kGermanLowerLetters, kGermanUpperLetters},
    {kFrenchLowerLetters, kFrenchUpperLetters},
};

// Position of ch in a table, -1 when absent (the zero byte is never a letter).
int IndexIn(const char* table, char ch) {
    // strchr also finds the terminator, so without this test a zero byte would yield the table's
    // length as its position.
    if (ch == '\0')
        return -1;
    const char* p = std::strchr(table, ch);
    return p ? static_cast<int>(p - table) : -1;
}

bool InAnyUpper(char ch) {
    for (const LetterPair& t : kLetterPairs)
        if (IndexIn(t.upper, ch) >= 0) return true;
    return false;
}

bool InAnyLower(char ch) {
    for (const LetterPair& t : kLetterPairs)
        if (IndexIn(t.lower, ch) >= 0) return true;
    return false;
}

// The answers for one character, from the letter tables.
bool UpperByTables(char ch) {
    // The language tables are asked before the ASCII range. A byte listed as upper in one language
    // and lower in another counts as upper here, while LowerByTables tests in the opposite order.
    if (InAnyUpper(ch)) return true;
    if (InAnyLower(ch)) return false;
    return ch >= 'A' && ch <= 'Z';
}

bool LowerByTables(char ch) {
    if (InAnyLower(ch)) return true;
    if (InAnyUpper(ch)) return false;
    return ch >= 'a' && ch <= 'z';
}

// The lower and upper tables of a language must run parallel: the index found in one is used
// directly in the other. When several languages list ch, the first in kLetterPairs decides. A
// letter in no table is shifted within ASCII, and anything else comes back unchanged.
char ToUpperByTables(char ch) {
    for (const LetterPair& t : kLetterPairs) {
        int i = IndexIn(t.lower, ch);
        if (i >= 0) return t.upper[i];
    }
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

char ToLowerByTables(char ch) {
    for (const LetterPair& t : kLetterPairs) {
        int i = IndexIn(t.upper, ch);
        if (i >= 0) return t.lower[i];
    }
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The same answers for every byte, worked out once: the tests are asked
// for every letter of every word.
struct LetterCase {
    bool upper[256];
    bool lower[256];
    char toUpper[256];
    char toLower[256];
};

// The tables are filled on the first call and shared afterwards. The loop counter is an int
// because it has to reach 256 to stop.
const LetterCase& Cases() {
    static const LetterCase cases = [] {
        LetterCase c{};
        for (int i = 0; i < 256; ++i) {
            const char ch = static_cast<char>(i);
            c.upper[i] = UpperByTables(ch);
            c.lower[i] = LowerByTables(ch);
            c.toUpper[i] = ToUpperByTables(ch);
            c.toLower[i] = ToLowerByTables(ch);
        }
        return c;
    }();
    return cases;
}

}  // namespace

// Where char is signed, bytes from 0x80 up are negative. The cast turns them into indexes 128 to
// 255, matching how Cases() filled the arrays; the three functions below do the same.
bool IsUpperChar(char ch) { return Cases().upper[static_cast<unsigned char>(ch)]; }

bool IsLowerChar(char ch) { return Cases().lower[static_cast<unsigned char>(ch)]; }

char ToUpperChar(char ch) { return Cases().toUpper[static_cast<unsigned char>(ch)]; }

char ToLowerChar(char ch) { return Cases().toLower[static_cast<unsigned char>(ch)]; }

// Number of variants SetAccentVariant accepts for ch, so valid indexes run from 0 to this count
// minus 1. Lower-case ASCII letters have none.
int GetAccentVariantCount(char ch) {
    switch (static_cast<unsigned char>(ch)) {
    case 'A': case 'U': return 2;
    case 'E': return 3;
    case 'I': case 'O': case 0xC7: return 1;
    default: return 0;
    }
}

// Replaces ch in place by a lower-case letter. To try the next variant, the caller must put the
// base letter back first, since ch no longer holds it. For 'E', i may be 0 to 2; on false ch is
// unchanged.
bool SetAccentVariant(char& ch, int i) {
    int p = IndexIn(kAccentBaseLetters, ch);
    // The bound keeps the variant within the letter's own run of the table.
    if (p < 0 || i < 0 || i >= GetAccentVariantCount(ch))
        return false;
    // The base table and the French lower table are parallel, and p is the first place of ch,
    // where its run of variants starts.
    ch = kFrenchLowerLetters[p + i];
    return true;
}

// ---- bit fields -----------------------------------------------------------

CBitFieldLayout::CBitFieldLayout(signed char count, const signed char* widths) {
    std::vector<int> w;
    for (int i = 0; i < count; ++i)
        w.push_back(widths[i]);
    Build(w);
}

CBitFieldLayout::CBitFieldLayout(const std::vector<int>& widths) { Build(widths); }

// Packs the fields so that the first takes the highest of the used bits and the last ends at bit
// 0. Widths {3, 5} give total 8: field 0 gets shift 5 and mask 0xE0, field 1 shift 0 and mask
// 0x1F. All checks come before the members are assigned.
void CBitFieldLayout::Build(const std::vector<int>& widths) {
    // The count is kept in a signed char, whose largest value is 127.
    if (widths.size() > 127)
        throw new CStrException("CBitFieldLayout: %zu fields, at most 127", widths.size());
    int total = 0;
    for (int w : widths) {
        if (w < 0)
            throw new CStrException("CBitFieldLayout: negative field width %d", w);
        total += w;
        if (total > 32)
            throw new CStrException("CBitFieldLayout: fields need more than 32 bits");
    }
    m_count = static_cast<signed char>(widths.size());
    m_widths.assign(widths.begin(), widths.end());
    m_masks.assign(widths.size(), 0);
    m_shifts.assign(widths.size(), 0);
    int used = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        used += widths[i];
        int shift = total - used;
        DWORD mask = 0;
        for (int b = 0; b < widths[i]; ++b)
            mask |= DWORD{1} << ((shift + b) % 32);
        m_shifts[i] = shift;
        m_masks[i] = static_cast<int>(mask);
    }
}

// With widths {3, 5}, word 0xA7 gives 5 for field 0 (0xA0 >> 5) and 7 for field 1. An index out of
// range also gives 0, which a caller can't tell from a field holding 0.
int CBitFieldLayout::Extract(signed char i, int word) const {
    if (i < 0 || i >= m_count)
        return 0;
    return (word & m_masks[static_cast<size_t>(i)]) >> m_shifts[static_cast<size_t>(i)];
}

int CBitFieldLayout::GetShift(signed char i) const {
    return i >= 0 && i < m_count ? m_shifts[static_cast<size_t>(i)] : 0;
}

int CBitFieldLayout::GetMask(int i) const {
    return i >= 0 && i < m_count ? m_masks[static_cast<size_t>(i)] : 0;
}

int CBitFieldLayout::GetWidth(int i) const {
    return i >= 0 && i < m_count ? m_widths[static_cast<size_t>(i)] : 0;
}

// ---- Polish number words --------------------------------------------------

namespace {

// Word tables, each entry with its leading blank; index 0 is empty. Built on
// first use because the code-page conversion runs at run time.
struct NumberWords {
    const char* units[10];
    const char* teens[10];  // index = number - 10
    const char* tens[10];
    const char* hundreds[10];
    const char* thousandOne;   // 1 000
    const char* thousandFew;   // 2-4, 22-24, ... thousand
    const char* thousandMany;  // the other counts
};

const NumberWords& Words() {
    static const NumberWords w = {
        {"", " jeden", " dwa", " trzy", " cztery", CP1250(" pięć"), CP1250(" sześć"), " siedem", " osiem",
         CP1250(" dziewięć")},
        {"", CP1250(" jedenaście"), CP1250(" dwanaście"), CP1250(" trzynaście"), CP1250(" czternaście"),
         CP1250(" piętnaście"), CP1250(" szesnaście"), CP1250(" siedemnaście"), CP1250(" osiemnaście"),
         CP1250(" dziewiętnaście")},
        {"", CP1250(" dziesięć"), CP1250(" dwadzieścia"), CP1250(" trzydzieści"), CP1250(" czterdzieści"),
         CP1250(" pięćdziesiąt"), CP1250(" sześćdziesiąt"), CP1250(" siedemdziesiąt"),
         CP1250(" osiemdziesiąt"), CP1250(" dziewięćdziesiąt")},
        {"", " sto", CP1250(" dwieście"), " trzysta", " czterysta", CP1250(" pięćset"), CP1250(" sześćset"),
         CP1250(" siedemset"), CP1250(" osiemset"), CP1250(" dziewięćset")},
        CP1250("tysiąc"),
        CP1250(" tysiące"),
        CP1250(" tysięcy"),
    };
    return w;
}

// Polish takes the "few" form after a count ending in 2, 3 or 4, except the
// counts ending in 12, 13 or 14.
bool TakesFewForm(int count) {
    int lastDigit = count % 10;
    int lastTwo = count % 100;
    return lastDigit >= 2 && lastDigit <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
}

}  // namespace

// Appends to text and never clears it, so NumberToWords can call it for the thousands and again
// for the rest. Zero digits add nothing, as entry 0 of each table is empty.
bool CPolNumberWriter::ThreeDigitsToWords(int n, CString& text) const {
    if (n < 0 || n > 999)
        return false;
    const NumberWords& w = Words();
    text += w.hundreds[n / 100];
    int r = n % 100;
    // 10 is left to the tens table, so the teens start at 11: 215 appends hundreds[2] and
    // teens[5].
    if (r > 10 && r < 20) {
        text += w.teens[r - 10];
        return true;
    }
    text += w.tens[r / 10];
    text += w.units[r % 10];
    return true;
}

// 22105 is split into 22, the "few" thousand word, then 105. Zero gives an empty text and true.
// From 1000000 up the result is false although text is not empty, so check the result before using
// the text.
bool CPolNumberWriter::NumberToWords(int n, CString& text) const {
    text.Empty();
    if (n < 0)
        return false;
    const NumberWords& w = Words();
    bool ok = true;
    int thousands = n / 1000;
    if (thousands > 0) {
        if (thousands >= 2)
            ok = ThreeDigitsToWords(thousands, text);
        // A single thousand is written without a numeral. Its word is then the first in text,
        // which is why it alone has no leading blank.
        if (thousands == 1)
            text += w.thousandOne;
        else if (TakesFewForm(thousands))
            text += w.thousandFew;
        else
            text += w.thousandMany;
    }
    // The call stands left of && so that the last three digits are appended even when the
    // thousands failed.
    ok = ThreeDigitsToWords(n % 1000, text) && ok;
    if (!text.IsEmpty() && text[0] == ' ')
        text.Delete(0);
    return ok;
}

// The caller must release text with delete[], also when the result is false. The pointer passed in
// is overwritten without being freed, and words beyond 499 bytes are cut off.
bool CPolNumberWriter::NumberToWords(int n, char*& text) const {
    constexpr size_t kBufferSize = 500;
    CString words;
    bool ok = NumberToWords(n, words);
    text = new char[kBufferSize];
    size_t len = static_cast<size_t>(words.GetLength());
    if (len > kBufferSize - 1)
        len = kBufferSize - 1;
    std::memcpy(text, words.GetString(), len);
    text[len] = '\0';
    return ok;
}

// ---- other services -------------------------------------------------------

bool KeyPairLess(const std::pair<UINT, UINT>& a, const std::pair<UINT, UINT>& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

// Compares as unsigned, so negative values sort after all non-negative ones: -1 becomes
// 0xFFFFFFFF. The explicit UINT pairs select the overload above instead of calling this one again.
bool KeyPairLess(const std::pair<int, int>& a, const std::pair<int, int>& b) {
    return KeyPairLess(std::pair<UINT, UINT>(static_cast<UINT>(a.first), static_cast<UINT>(a.second)),
                       std::pair<UINT, UINT>(static_cast<UINT>(b.first), static_cast<UINT>(b.second)));
}

bool ReplaceFirst(CString& text, const char* find, const char* replacement) {
    // An empty search string would match at position 0 and insert the replacement at the front.
    if (!find || !*find)
        return false;
    size_t pos = text.str().find(find);
    if (pos == std::string::npos)
        return false;
    text.str().replace(pos, std::strlen(find), replacement ? replacement : "");
    return true;
}

// Works on a copy, so the buffer is untouched whenever the result is false.
bool ReplaceFirst(char* buffer, size_t bufferSize, const char* find, const char* replacement) {
    if (!buffer || bufferSize == 0 || !find || !*find)
        return false;
    const char* end = static_cast<const char*>(std::memchr(buffer, 0, bufferSize));
    if (!end)
        return false;  // not terminated within its size
    CString text(buffer, static_cast<int>(end - buffer));
    if (!ReplaceFirst(text, find, replacement))
        return false;
    size_t len = static_cast<size_t>(text.GetLength());
    // The terminator needs a byte too: with bufferSize 8, a result of 7 characters fits and one of
    // 8 is refused.
    if (len + 1 > bufferSize)
        return false;
    std::memcpy(buffer, text.GetString(), len + 1);
    return true;
}
