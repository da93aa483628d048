// CLexiconQuery and CLexiconCoverage: analysis, generation and text coverage
// over a built language lexicon.
#include "LexiconBuildQuery.h"

#include "CException.h"
#include "CodePage.h"
#include "EngLexicon.h"
#include "LexiconBuildMorph.h"
#include "PolLexicon.h"
#include "StrException.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

// Looks words up in a loaded lexicon, builds forms from lemmas, and measures how much of a text a
// lexicon knows. Load comes first: the lexicon supplies lexemes and packed form codes, and m_store
// turns those codes into features and values. Analysis runs from word to codes to attributes;
// generation runs back from attributes through EncodeForm to a code and then a word. The coverage
// class never touches the lexicon itself. It splits UTF-8 lines into words, converts each to the
// code page and asks the callback given at construction, adding to its counters from line to line.
CLexiconQuery::CLexiconQuery() = default;
CLexiconQuery::~CLexiconQuery() = default;

void CLexiconQuery::Load(const std::string& dataDir, const CLexiconBuildLanguage& language)
{
    const std::string folder = dataDir + "/" + language.m_code;
    if (!std::filesystem::is_directory(folder))
        throw new CStrException("%s: no such data folder", folder.c_str());
    bool loaded = false;
    if (language.m_code == "Eng") {
        auto lexicon = std::make_unique<CEngLexicon>(folder.c_str());
        loaded = lexicon->Load();
        m_lexicon = std::move(lexicon);
    } else {
        auto lexicon = std::make_unique<CPolLexicon>(folder.c_str());
        loaded = lexicon->Load();
        m_lexicon = std::move(lexicon);
    }
    if (!loaded)
        throw new CStrException("%s: the %s lexicon does not load", folder.c_str(), language.m_code.c_str());
    const std::string morph = folder + "/" + language.m_code + "Morph.dat";
    // Failures leave Load as CStrException*: one already of that type passes through unchanged,
    // while another CException is freed with Delete and replaced by a message naming the file.
    try {
        m_store.Read(morph.c_str());
    } catch (CStrException*) {
        throw;
    } catch (CException* e) {
        e->Delete();
        throw new CStrException("%s: cannot read the morphology store", morph.c_str());
    }
}

// Appends to the analysis in a fixed order: flex attributes, lex attributes, then derived ones.
// Format prints them in this order. Feature and value vectors run in parallel, and the shorter one
// ends the loop.
void CLexiconQuery::Fill(CLexiconAnalysis& a, int set, const std::vector<int>& ff, const std::vector<int>& fv,
                         const std::vector<int>& lf, const std::vector<int>& lv) const
{
    for (size_t i = 0; i < ff.size() && i < fv.size(); ++i) {
        const int attribute = m_store.GetFlexAttribute(ff[i]);
        // Hidden features have attribute id 0 and no category name to show, so they are left out
        // of the result.
        if (attribute != 0)
            a.m_attributes.emplace_back(attribute, m_store.GetFlexValue(ff[i], fv[i]));
    }
    for (size_t i = 0; i < lf.size() && i < lv.size(); ++i) {
        const int attribute = m_store.GetLexAttribute(lf[i]);
        if (attribute != 0)
            a.m_attributes.emplace_back(attribute, m_store.GetLexValue(lf[i], lv[i]));
    }
    // Derivation gets the full feature lists, hidden ones included, so a rule can depend on a
    // feature that was skipped above.
    std::vector<int> attributes, values;
    if (m_store.DeriveAttributes(set, ff, fv, lf, lv, attributes, values))
        for (size_t i = 0; i < attributes.size() && i < values.size(); ++i)
            a.m_attributes.emplace_back(attributes[i], values[i]);
}

bool CLexiconQuery::Analyse(const char* word, std::vector<CLexiconAnalysis>& out)
{
    out.clear();
    if (!m_lexicon)
        return false;
    std::vector<int> lexemes, codes;
    m_lexicon->LookupWord(word, lexemes, codes, 4);
    char lemma[512];
    // lexemes and codes are parallel: entry r of both makes one reading, so the same lexeme can
    // come up again with another form code.
    for (size_t r = 0; r < lexemes.size() && r < codes.size(); ++r) {
        int set = 0, wordClass = 0, lexCode = 0;
        m_lexicon->GetMorphInfoEx(lexemes[r], set, wordClass, lexCode);
        std::vector<int> ff, fv, lf, lv;
        m_store.DecodeCodes(set, codes[r], lexCode, ff, fv, lf, lv);
        CLexiconAnalysis base;
        base.m_lexeme = lexemes[r];
        base.m_formCode = codes[r];
        base.m_set = set;
        base.m_category = m_store.GetCategory(set, lf, lv);
        m_lexicon->GetLemma(lexemes[r], lemma, sizeof lemma);
        base.m_lemma = lemma;
        // Judged on the values decoded from the code, before CheckForm can change the lists. The
        // variants copy base and so inherit the flag.
        for (size_t i = 0; i < ff.size() && i < fv.size(); ++i)
            if (m_store.GetFlexAttribute(ff[i]) == 0 && fv[i] != 0)
                base.m_preferred = false;

        // Variants are looked up from the untouched ff and fv. CheckForm may alter the lists it is
        // given, so it works on copies here and again for each variant row. A reading with two
        // variant rows thus yields three entries, the first with m_variant false.
        std::vector<std::vector<int>> variants;
        m_store.GetVariants(set, ff, fv, variants);
        std::vector<int> features = ff, values = fv;
        m_store.CheckForm(set, features, values, true);
        CLexiconAnalysis first = base;
        Fill(first, set, features, values, lf, lv);
        out.push_back(first);
        for (const auto& row : variants) {
            features = ff;
            values = row;
            m_store.CheckForm(set, features, values, true);
            CLexiconAnalysis v = base;
            v.m_variant = true;
            Fill(v, set, features, values, lf, lv);
            out.push_back(v);
        }
    }
    return !out.empty();
}

std::string CLexiconQuery::Format(const CLexiconAnalysis& a)
{
    std::string text = a.m_lemma + " " + LexiconBuildCategoryName(a.m_category);
    for (size_t i = 0; i < a.m_attributes.size(); ++i) {
        text += i ? "," : " ";
        text += LexiconBuildCategoryName(a.m_attributes[i].first) + "=" +
                LexiconBuildCategoryName(a.m_attributes[i].second);
    }
    return text;
}

// The lemma is looked up as an ordinary word, so a lexeme is found only if its lemma is also one
// of its forms. The final comparison is exact, including case.
int CLexiconQuery::FindLexeme(const char* lemma, int set)
{
    if (!m_lexicon)
        return 0;
    std::vector<int> lexemes, codes;
    m_lexicon->LookupWord(lemma, lexemes, codes, 4);
    // One lexeme can match through several form codes. Sorting and removing repeats checks each
    // once and makes the lowest number win.
    std::sort(lexemes.begin(), lexemes.end());
    lexemes.erase(std::unique(lexemes.begin(), lexemes.end()), lexemes.end());
    char text[512];
    for (int lexeme : lexemes) {
        int pattern = 0, wordClass = 0;
        m_lexicon->GetMorphInfo(lexeme, pattern, wordClass);
        if (set >= 0 && pattern != set)
            continue;
        m_lexicon->GetLemma(lexeme, text, sizeof text);
        if (std::strcmp(text, lemma) == 0)
            return lexeme;
    }
    return 0;
}

// Walks the features of the set rather than the caller's pairs, so attributes the set lacks are
// ignored and the order of the pairs matters only when an attribute is repeated: the first one
// counts.
int CLexiconQuery::EncodeForm(int set, const std::vector<std::pair<int, int>>& attributes) const
{
    std::vector<int> features = m_store.GetTables().GetFlexSetFeatures(set);
    std::vector<int> values(features.size(), 0);
    for (size_t i = 0; i < features.size(); ++i) {
        const int attribute = m_store.GetFlexAttribute(features[i]);
        if (attribute == 0)
            continue;
        for (const auto& [a, v] : attributes)
            if (a == attribute) {
                // A value the feature does not have gives a negative index, which is raised to 0,
                // the first listed value.
                values[i] = std::max(0, m_store.GetFlexValueIndex(features[i], v));
                break;
            }
    }
    // Constraints come first, then the combination is replaced by its canonical row, and only then
    // is it packed, so equivalent requests end in the same code.
    m_store.CheckForm(set, features, values, false);
    if (const CPosMorphRecord* record = m_store.GetRecord(set))
        if (record->HasVariantTables())
            record->Canonicalize(features, values);
    int code = 0;
    m_store.EncodeFlexCode(set, values, code);
    return code;
}

std::string CLexiconQuery::Generate(const char* lemma, int set, const std::vector<std::pair<int, int>>& attributes)
{
    // FindLexeme returns 0 when no lexicon is loaded, so m_lexicon can be used below this check.
    // The set is then read from the lexeme, because the caller may pass a negative set to mean
    // any.
    const int lexeme = FindLexeme(lemma, set);
    if (lexeme == 0)
        return std::string();
    int pattern = 0, wordClass = 0;
    m_lexicon->GetMorphInfo(lexeme, pattern, wordClass);
    char text[512];
    if (!m_lexicon->GetWord(lexeme, EncodeForm(pattern, attributes), text, sizeof text, false))
        return std::string();
    return text;
}

// ---- coverage ----

namespace {

// A malformed or cut-off sequence yields one U+FFFD and moves on by a single byte, so decoding
// resumes at the next possible lead byte. U+FFFD is not a letter and therefore splits words.
std::u32string DecodeUtf8(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Number of continuation bytes told from the lead byte; -1 marks a byte that cannot start
        // a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For E2 80 99, extra is 2, the mask
        // 0x0F leaves 2, and the two steps below give 0x80 and then 0x2019.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = cp << 6 | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Picks the length by the size of the code point. U+0142 takes two bytes: 0xC0 | 5 is C5 and 0x80
// | 2 is 82.
std::string EncodeUtf8(const std::u32string& s)
{
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsApostrophe(char32_t c) { return c == U'\'' || c == 0x2019; }
bool IsHyphen(char32_t c) { return c == U'-' || c == 0x2010 || c == 0x2011; }

// Upper case is defined through ToLower, so a letter without a mapping there never counts as a
// capital.
bool IsUpper(char32_t c) { return CLexiconCoverage::IsLetter(c) && CLexiconCoverage::ToLower(c) != c; }

std::u32string Lower(const std::u32string& w)
{
    std::u32string out = w;
    for (char32_t& c : out)
        c = CLexiconCoverage::ToLower(c);
    return out;
}

// Apostrophes and hyphens are passed over; a word without letters gives false. A single capital
// letter counts as all capitals.
bool AllCapitals(const std::u32string& w)
{
    bool any = false;
    for (char32_t c : w) {
        if (!CLexiconCoverage::IsLetter(c))
            continue;
        if (!IsUpper(c))
            return false;
        any = true;
    }
    return any;
}

} // namespace

// Covers Latin, Greek and Cyrillic ranges. The multiplication and division signs (0xD7, 0xF7) lie
// among the Latin letters, and 0x37E and 0x387 are Greek punctuation, so all four are excluded.
bool CLexiconCoverage::IsLetter(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))
        return true;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7)
        return c == 0xAA || c == 0xB5 || c == 0xBA;
    return c <= 0x24F || (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) || (c >= 0x400 && c <= 0x52F) ||
           (c >= 0x1E00 && c <= 0x1EFF);
}

char32_t CLexiconCoverage::ToLower(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    // Here capitals and small letters alternate, capitals on even numbers: 0x104 becomes 0x105. In
    // the ranges of the next test they are on odd numbers, so 0x141 becomes 0x142.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c >= 0x391 && c <= 0x3A9)
        return c + 32;
    return c;
}

CLexiconCoverage::CLexiconCoverage(std::function<bool(const std::string&)> known, bool english)
    : m_known(std::move(known)), m_english(english)
{
}

// The word must survive the trip to the code page and back unchanged. Otherwise a converted
// lookalike could be found in place of the word in the text, so such a word is unknown without
// asking m_known.
bool CLexiconCoverage::Lookup(const std::u32string& word) const
{
    const std::string utf8 = EncodeUtf8(word);
    const std::string cp = platform::FromUtf8(utf8);
    if (platform::HoldsMark(cp) || platform::ToUtf8(cp) != utf8)
        return false; // not in the code page
    return m_known(cp);
}

// The spelling as written is tried first. The comparison with the lower-cased form saves a second
// identical look-up.
bool CLexiconCoverage::IsKnownPart(const std::u32string& word, bool sentenceStart) const
{
    if (Lookup(word))
        return true;
    if ((sentenceStart || AllCapitals(word)) && Lower(word) != word)
        return Lookup(Lower(word));
    return false;
}

bool CLexiconCoverage::IsKnown(const std::u32string& input, bool sentenceStart) const
{
    std::u32string word = input;
    // The length test leaves at least one character after the cut: "dog's" becomes "dog". Both the
    // straight and the curly apostrophe match.
    if (m_english && word.size() > 2 && (word.back() == U's' || word.back() == U'S') &&
        IsApostrophe(word[word.size() - 2]))
        word.resize(word.size() - 2);
    if (IsKnownPart(word, sentenceStart))
        return true;
    bool hyphenated = false;
    for (char32_t c : word)
        hyphenated = hyphenated || IsHyphen(c);
    if (!hyphenated)
        return false;
    // Reached only when the whole word failed. The loop runs one step past the end to check the
    // last part: "well-known" gives "well" at i = 4 and "known" at i = 10.
    size_t start = 0;
    for (size_t i = 0; i <= word.size(); ++i) {
        if (i == word.size() || IsHyphen(word[i])) {
            if (!IsKnownPart(word.substr(start, i - start), sentenceStart))
                return false;
            start = i + 1;
        }
    }
    return true;
}

// Each call begins a new sentence, so a capitalised first word of a line is counted as a word, not
// a name.
void CLexiconCoverage::AddLine(const std::string& utf8)
{
    const std::u32string text = DecodeUtf8(utf8);
    bool sentenceStart = true;
    size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (!IsLetter(c)) {
            if (c == U'.' || c == U'!' || c == U'?')
                sentenceStart = true;
            ++i;
            continue;
        }
        size_t j = i;
        // A joiner is taken together with the letter after it, hence the step of 2. A trailing
        // apostrophe or a double hyphen ends the word.
        while (j < text.size()) {
            if (IsLetter(text[j])) {
                ++j;
            } else if ((IsApostrophe(text[j]) || IsHyphen(text[j])) && j + 1 < text.size() &&
                       IsLetter(text[j + 1])) {
                j += 2;
            } else {
                break;
            }
        }
        const std::u32string word = text.substr(i, j - i);
        const bool known = IsKnown(word, sentenceStart);
        // Names and words are separate tallies; the total number of tokens is their sum.
        const bool name = !sentenceStart && IsUpper(word[0]);
        if (name) {
            ++m_names;
            m_unknownNames += known ? 0 : 1;
        } else {
            ++m_words;
            m_unknownWords += known ? 0 : 1;
        }
        // Keyed by the spelling in the text, so "House" and "house" have separate counts, and a
        // cut 's is still shown.
        if (!known)
            ++m_unknown[EncodeUtf8(word)];
        sentenceStart = false;
        i = j;
    }
}

// The map supplies the words in byte order and the stable sort keeps it among equal counts, so the
// list is reproducible.
std::vector<std::pair<std::string, long>> CLexiconCoverage::GetUnknownList() const
{
    std::vector<std::pair<std::string, long>> list(m_unknown.begin(), m_unknown.end());
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return list;
}
