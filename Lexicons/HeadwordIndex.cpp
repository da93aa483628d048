// Collation of code-page-1250 headwords and the order of a headword index.
#include "HeadwordIndex.h"

#include "CString.h"
#include "CodePage.h"
#include "EngineUtils.h"
#include "UserDictFileIo.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Three levels of weight of one byte: the letter or mark, its diacritic, its
// case.
struct Weight {
    int primary = 0;
    int secondary = 0;
    int tertiary = 0;
};

constexpr int kBlank = 1;
// The highest mark weight is 2 + 255 = 257, below kDigitBase, so every mark sorts after blanks and
// before digits.
constexpr int kMarkBase = 2;      // marks: 2 + byte
constexpr int kDigitBase = 300;
// The step of 4 leaves room for the Polish ranks between two base letters: z is 400 + 4 * 25 =
// 500, ź 501 and ż 502, while a is 400, ą 401 and b 404.
constexpr int kLetterBase = 400;  // letters: 400 + 4 * (base - 'a') + Polish rank

// Letters of the code page with a diacritic, by base letter (lower case,
// then upper case, UTF-8).
struct Diacritics {
    char base;
    // Both strings list the letters in the same order, because MakeTable finds the rank of an
    // upper-case letter through the lower-case one at the same position. That position also gives
    // the secondary weight.
    const char* lower;
    const char* upper;
};
constexpr Diacritics kDiacritics[] = {
    {'a', "áâăäą", "ÁÂĂÄĄ"}, {'c', "ćçč", "ĆÇČ"},   {'d', "ďđ", "ĎĐ"},     {'e', "éęëě", "ÉĘËĚ"},
    {'i', "íî", "ÍÎ"},       {'l', "ĺľł", "ĹĽŁ"},   {'n', "ńň", "ŃŇ"},     {'o', "óôőö", "ÓÔŐÖ"},
    {'r', "ŕř", "ŔŘ"},       {'s', "śšşß", "ŚŠŞ"},  {'t', "ťţ", "ŤŢ"},     {'u', "ůúűü", "ŮÚŰÜ"},
    {'y', "ý", "Ý"},         {'z', "źžż", "ŹŽŻ"},
};

// Letters of the Polish alphabet of their own: rank after the base letter.
int PolishRank(char32_t lower)
{
    switch (lower) {
    case U'ą': case U'ć': case U'ę': case U'ł': case U'ń': case U'ó': case U'ś': case U'ź': return 1;
    case U'ż': return 2;
    default: return 0;
    }
}

// Widens UTF-16 units one by one, which is right only for letters that need no surrogate pair, as
// those of kDiacritics do.
std::u32string Decode(const char* utf8)
{
    const std::u16string wide = platform::Utf8ToUtf16(utf8);
    return std::u32string(wide.begin(), wide.end());
}

using WeightTable = std::array<Weight, 256>;

// Works in two passes: the first weighs plain characters and treats the remaining bytes as marks,
// the second overwrites the mark weight of the letters in kDiacritics. The passes can't be
// swapped.
WeightTable MakeTable(bool polish)
{
    WeightTable table{};
    for (int b = 0; b < 256; ++b) {
        const char32_t c = platform::ByteToCodePoint(static_cast<unsigned char>(b));
        Weight& w = table[static_cast<size_t>(b)];
        if (c <= 0x20 || c == 0xA0) {
            w.primary = kBlank;
        } else if (c >= '0' && c <= '9') {
            w.primary = kDigitBase + static_cast<int>(c - '0');
        } else if (c >= 'a' && c <= 'z') {
            w.primary = kLetterBase + 4 * static_cast<int>(c - 'a');
        } else if (c >= 'A' && c <= 'Z') {
            w.primary = kLetterBase + 4 * static_cast<int>(c - 'A');
            w.tertiary = 1;
        } else {
            w.primary = kMarkBase + b;
        }
    }
    for (const Diacritics& group : kDiacritics) {
        for (int upper = 0; upper < 2; ++upper) {
            const std::u32string letters = Decode(upper ? group.upper : group.lower);
            const std::u32string lowers = Decode(group.lower);
            for (size_t k = 0; k < letters.size(); ++k) {
                const int b = platform::CodePointToByte(letters[k]);
                // A letter that the code page doesn't hold has no slot in the table.
                if (b < 0)
                    continue;
                Weight& w = table[static_cast<size_t>(b)];
                const int rank = polish && k < lowers.size() ? PolishRank(lowers[k]) : 0;
                w.primary = kLetterBase + 4 * (group.base - 'a') + rank;
                // A letter with a rank differs in the primary weight already. So ą gets 401 and 0
                // in the Polish table, but 400 and 5 in the English one, being fifth in its group.
                w.secondary = rank ? 0 : static_cast<int>(k) + 1;
                w.tertiary = upper;
            }
        }
    }
    return table;
}

const WeightTable& TableOf(bool polish)
{
    // Both tables are built on the first call and then live until the program ends, so the
    // reference stays valid.
    static const WeightTable english = MakeTable(false);
    static const WeightTable polishTable = MakeTable(true);
    return polish ? polishTable : english;
}

// Compares one level of weight; if one text is a prefix of the other at that level, the shorter
// comes first.
int CompareLevel(std::string_view a, std::string_view b, const WeightTable& table, int Weight::*level)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int wa = table[static_cast<unsigned char>(a[i])].*level;
        const int wb = table[static_cast<unsigned char>(b[i])].*level;
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

}  // namespace

int CompareHeadwords(std::string_view a, std::string_view b, bool polish)
{
    const WeightTable& table = TableOf(polish);
    // The primary level also settles any difference in length, so the later levels see texts of
    // equal length. For "ad" and "ąb" the Polish table decides at the first letter (400 < 401),
    // the English one at the second (d 412 > b 404).
    for (int Weight::*level : {&Weight::primary, &Weight::secondary, &Weight::tertiary})
        if (int r = CompareLevel(a, b, table, level))
            return r;
    // Different bytes may share all three weights, as tab and space do; the byte order keeps them
    // from comparing equal.
    const int r = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (r != 0)
        return r < 0 ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string LowerHeadword(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = ToLowerChar(c);
    return lower;
}

std::vector<int32_t> OrderHeadwords(std::vector<CHeadwordCandidate> candidates, bool polish)
{
    struct Keyed {
        std::string lower;
        // Points into the candidates parameter, which must not change while keyed is in use.
        const CHeadwordCandidate* candidate;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(candidates.size());
    for (const CHeadwordCandidate& c : candidates)
        if (!c.text.empty())
            keyed.push_back({LowerHeadword(c.text), &c});
    // Equal lower-case texts end up side by side, ordered by their original spelling: "polish"
    // before "Polish". Candidates with identical text keep their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [polish](const Keyed& x, const Keyed& y) {
        if (int r = CompareHeadwords(x.lower, y.lower, polish))
            return r < 0;
        return CompareHeadwords(x.candidate->text, y.candidate->text, polish) < 0;
    });
    std::vector<int32_t> codes;
    codes.reserve(keyed.size());
    const std::string* previous = nullptr;
    for (const Keyed& k : keyed) {
        // Comparing with the last text kept is enough, since the sort has brought equal ones
        // together.
        if (previous && *previous == k.lower)
            continue;
        codes.push_back(k.candidate->code);
        previous = &k.lower;
    }
    return codes;
}

bool WriteHeadwordIndexFile(const std::string& path, const std::vector<int32_t>& records)
{
    std::string bytes;
    bytes.reserve(records.size() * 4);
    for (int32_t record : records) {
        // Going through unsigned keeps the shifts well defined for negative codes. The bytes come
        // out the same on any host: 0x01020304 is written as 04 03 02 01.
        const auto v = static_cast<uint32_t>(record);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
    return ReplaceFileContents(CString(path.c_str()), bytes);
}
