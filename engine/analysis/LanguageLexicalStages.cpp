// The English and Polish lexical stages: binding to the language modules,
// contractions files, the repairs of unknown words and the clean-ups.
#include "LanguageLexicalStages.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "BilingualDictionary.h"
#include "CodePage.h"
#include "EngNumberWords.h"
#include "EngReadingChoice.h"
#include "EngineUtils.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "Lexicon.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "PhraseDatabase.h"
#include "PhraseMatch.h"
#include "PolAdverbGrades.h"
#include "PolDateWords.h"
#include "PolImperativeReadings.h"
#include "PolNegatedWords.h"
#include "PolNounAgreement.h"
#include "PolNumberWords.h"
#include "PolForeignNames.h"
#include "PolSentenceStart.h"
#include "Property.h"
#include "Path.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "WordTagger.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

constexpr int kGerForm = 0x20100009;  // English module value of VB-FORM: the -ing form

constexpr int kEnglish = 0x20000000;
constexpr int kPolish = 0x10000000;
constexpr int kGen = 0x20100000;  // English module category of the possessive ending

// The module of the stage's language: the source first (constructors).
CLanguageModule* SourceFirst(int languageId) {
    const CLanguageDirection* d = GetLanguageDirection();
    if (d->source == languageId && GetSourceLanguageModule())
        return GetSourceLanguageModule();
    return GetTargetLanguageModule();
}

void MoveReadings(CParseTree* from, CParseTree* to) {
    from->SetSyntForm(nullptr);
    for (CSyntForm* r : from->GetSyntForms())
        to->GetSyntForms().push_back(r);
    from->GetSyntForms().clear();
}

// The node's own readings are dropped and those of from take their place.
void ReplaceReadings(CParseTree* from, CParseTree* node) {
    node->SetSyntForm(nullptr);
    for (CSyntForm* r : node->GetSyntForms())
        delete r;
    node->GetSyntForms().clear();
    MoveReadings(from, node);
}

// Deletes the readings that are not of the category while one that is
// remains.
void DropReadingsOtherThan(CParseTree* node, int category) {
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    auto of = [category](const CSyntForm* r) { return r->GetCategory() != 0 && IsCategoryA(r->GetCategory(), category); };
    if (std::none_of(readings.begin(), readings.end(), of))
        return;
    node->SetSyntForm(nullptr);
    for (size_t k = readings.size(); k-- > 0;)
        if (!of(readings[k])) {
            delete readings[k];
            readings.erase(readings.begin() + static_cast<long>(k));
        }
}

// The text is the literal, compared in place.
bool IsText(const CString& text, const char* literal) { return std::strcmp(text.GetString(), literal) == 0; }

bool EndsWith(const std::string& s, const char* tail) {
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool HasReadingWithLexeme(CParseTree* node, int id) {
    for (const CSyntForm* r : node->GetSyntForms())
        if (r->GetLexemeId() == id)
            return true;
    return false;
}

bool HasReadingOf(CParseTree* node, int category) {
    for (const CSyntForm* r : node->GetSyntForms())
        if (r->GetCategory() != 0 && IsCategoryA(r->GetCategory(), category))
            return true;
    return false;
}

bool IsParticipleReading(const CSyntForm* r) {
    if (!IsCategoryA(r->GetCategory(), ID_VERB))
        return false;
    return r->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM) || r->HasMorphValue(ID_VB_FORM, kGerForm);
}

// The first reading of the node whose category is-a one of the categories,
// tried in their order; participles count for ID_VERB only when asked.
const CSyntForm* PickReading(CParseTree* node, std::initializer_list<int> categories, bool participleOnly) {
    for (int category : categories)
        for (const CSyntForm* r : node->GetSyntForms()) {
            if (r->GetLexemeId() == 0 || r->GetCategory() == 0 || !IsCategoryA(r->GetCategory(), category))
                continue;
            if (category == ID_VERB && participleOnly && !IsParticipleReading(r))
                continue;
            return r;
        }
    return nullptr;
}

bool IsLetterWord(const std::string& s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c >= '0' && c <= '9')
            return false;
    return true;
}

// "21st", "60th": the number of an English ordinal written in digits; -1
// for any other text.
long OrdinalValue(const std::string& text) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 6 || text.size() != digits + 2)
        return -1;
    std::string tail = text.substr(digits);
    for (char& c : tail)
        c = static_cast<char>(c | 0x20);
    if (tail != "st" && tail != "nd" && tail != "rd" && tail != "th")
        return -1;
    return std::stol(text.substr(0, digits));
}

// "9:30 am", "8:46 p.m.", "10.15 pm", "9 a.m.": the time in the 24-hour
// form ("9:30", "20:46", "22:15", "9:00"); empty for any other text.
std::string TwentyFourHourTime(const std::string& text) {
    size_t i = 0;
    int hour = 0;
    while (i < text.size() && i < 2 && text[i] >= '0' && text[i] <= '9')
        hour = hour * 10 + (text[i++] - '0');
    if (i == 0 || i >= text.size())
        return {};
    std::string minutes = "00";
    if (text[i] == ':' || text[i] == '.') {
        ++i;
        if (i + 2 > text.size() || text[i] < '0' || text[i] > '9' || text[i + 1] < '0' || text[i + 1] > '9')
            return {};
        minutes = text.substr(i, 2);
        i += 2;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string marker;
    for (; i < text.size(); ++i)
        if (text[i] != '.')
            marker += static_cast<char>(text[i] | 0x20);
    if (marker != "am" && marker != "pm")
        return {};
    if (hour < 1 || hour > 12)
        return {};
    if (marker == "am" && hour == 12)
        hour = 0;
    else if (marker == "pm" && hour != 12)
        hour += 12;
    return std::to_string(hour) + ":" + minutes;
}

// 1 to 12 for an English month name, 0 otherwise.
int MonthNumber(const CParseTree* node) {
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const CString& text = node->GetOwnText();
    // Asked of every word: most begin with a letter no month name begins with.
    switch (text.GetString()[0]) {
    case 'J': case 'F': case 'M': case 'A': case 'S': case 'O': case 'N': case 'D':
        break;
    default:
        return 0;
    }
    for (int m = 0; m < 12; ++m)
        if (IsText(text, months[m]))
            return m + 1;
    return 0;
}

// A day of the month written in digits (1 to 31).
bool IsDayNumber(const CParseTree* node) {
    const std::string text = node->GetOwnText().GetString();
    if (text.empty() || text.size() > 2)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    const int day = std::stoi(text);
    return day >= 1 && day <= 31;
}

// The full name of a capitalised English month abbreviation, with or without
// its full stop ("Dec.", "Sept"); null for any other text.
const char* MonthOfAbbreviation(const std::string& text) {
    static const struct {
        const char* abbreviation;
        const char* month;
    } kAbbreviations[] = {{"Jan", "January"}, {"Feb", "February"}, {"Mar", "March"},    {"Apr", "April"},
                          {"Jun", "June"},    {"Jul", "July"},     {"Aug", "August"},   {"Sep", "September"},
                          {"Sept", "September"}, {"Oct", "October"}, {"Nov", "November"}, {"Dec", "December"}};
    const std::string bare = !text.empty() && text.back() == '.' ? text.substr(0, text.size() - 1) : text;
    for (const auto& a : kAbbreviations)
        if (bare == a.abbreviation)
            return a.month;
    return nullptr;
}

bool IsYearNumber(const CParseTree* node) {
    const std::string text = node->GetOwnText().GetString();
    if (text.size() != 4)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "2,243" and "1,500,000.5" without their commas; empty for any text that is
// not digits grouped by threes with commas (and an optional decimal part).
std::string WithoutThousandsCommas(const std::string& text) {
    const size_t point = std::min(text.find('.'), text.size());
    const size_t firstComma = text.find(',');
    if (firstComma == std::string::npos || firstComma == 0 || firstComma > 3 || firstComma > point || text[0] == '0')
        return std::string();
    std::string out;
    for (size_t i = 0; i < point; ++i) {
        const char c = text[i];
        if (c == ',') {
            // Every comma has three digits after it, up to the point.
            if (i < firstComma || (point - i - 1) % 4 != 3)
                return std::string();
            continue;
        }
        if (c < '0' || c > '9' || (i > firstComma && (point - i) % 4 == 0))
            return std::string();
        out += c;
    }
    if (point < text.size()) {
        if (point + 1 == text.size())
            return std::string();
        for (size_t i = point + 1; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9')
                return std::string();
        out += text.substr(point);
    }
    return out;
}

// A fresh single reading of the category, lexeme 0, with one empty form.
void SetOnlyReading(CParseTree* node, int category) {
    node->SetSyntForm(nullptr);
    for (CSyntForm* r : node->GetSyntForms())
        delete r;
    node->GetSyntForms().clear();
    CSyntForm* reading = new CSyntForm;
    reading->SetCategory(category);
    reading->GetMorphForms().push_back(new CMorphForm);
    node->GetSyntForms().push_back(reading);
}

bool IsAllDigitsText(const std::string& s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Prefixes written with a hyphen that do not change what the base means
// much ("co-driver", "pre-season"); "non-" and "anti-" are not among them.
bool IsPrefix(const std::string& piece) {
    for (const char* p : {"co", "pre", "post", "re", "mid", "semi", "sub", "super", "ex", "multi", "inter", "auto",
                          "trans", "ultra", "mega", "mini", "micro", "cyber", "e"})
        if (piece == p)
            return true;
    return false;
}

// A word that can stand in a name: capitalised, a noun or an adjective (or a
// word the lexicon does not know), never a closed-class word ("Did",
// "Another", "Both") nor an abbreviation ("Mr", "U.S."), and not "I".
bool IsCapitalisedContentWord(CParseTree* node) {
    // IsUpperChar from a table made once: the name rules ask it of every word.
    static const auto upper = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[static_cast<size_t>(c)] = IsUpperChar(static_cast<char>(c));
        return table;
    }();
    const char* text = node->GetOwnText().GetString();
    if (std::strlen(text) < 2 || !upper[static_cast<unsigned char>(text[0])] || node->GetSyntForms().empty())
        return false;
    if (std::strchr(text, '.') != nullptr)
        return false;
    if (node->FindProperty(ID_NOT_WORD) != nullptr)
        return true;
    bool content = false;
    for (const CSyntForm* r : node->GetSyntForms()) {
        const int category = r->GetCategory();
        if (category == 0 || r->GetLexemeId() == 0)
            return false;
        for (int closed : {ID_AUX, ID_MODAL, ID_PRON, ID_DET, ID_ART, ID_CONJ, ID_PREP})
            if (IsCategoryA(category, closed))
                return false;
        content = content || IsCategoryA(category, ID_NOUN) || IsCategoryA(category, ID_ADJ);
    }
    return content;
}

// Given names that are also common words ("Bill": rachunek, "Rose": róża).
bool IsGivenNameAlsoCommonWord(CParseTree* node) {
    static const char* const kNames[] = {"Bill",  "Mark",  "Jack",  "Frank", "Pat",    "Ray",   "Rob",
                                         "Bob",   "Dean",  "Earl",  "Guy",   "Drew",   "Gene",  "Robin",
                                         "Rose",  "Iris",  "Daisy", "Holly", "Ruby",   "Pearl", "Violet",
                                         "Lily",  "Penny", "Carol", "Dawn",  "Amber",  "Sandy"};
    // Every word is asked: the first letter rules out most names before
    // the whole texts are compared.
    const char* text = node->GetOwnText().GetString();
    for (const char* name : kNames)
        if (text[0] == name[0] && std::strcmp(text, name) == 0)
            return true;
    return false;
}

// Verbs that point at a control of a window ("click", "press").
bool IsPointingVerb(const CString& lower) {
    for (const char* verb : {"click", "press", "select", "choose", "tap", "hit", "pick", "double-click", "push"})
        if (lower == CString(verb))
            return true;
    return false;
}

// Whether the Polish lexicon has a name spelt as the text ("I-PPN_Baker").
bool IsPolishNameSpelt(const CString& text) {
    if (text.IsEmpty() || GetTargetLanguageModule() == nullptr)
        return false;
    const int polish = ParseTreeTools::LookupLexeme(text.GetString(), ID_PN, 0, 0, false);
    return polish != 0 && polish != kCategoryError && GetCategoryName(polish) == CString("I-PPN_") + text;
}

// Whether the word has a reading of a noun or adjective that is no name.
bool HasCommonReading(CParseTree* node) {
    for (const CSyntForm* r : node->GetSyntForms()) {
        const int category = r->GetCategory();
        if (category == 0 || IsCategoryA(category, ID_PN))
            continue;
        if (IsCategoryA(category, ID_NOUN) || IsCategoryA(category, ID_ADJ) || IsCategoryA(category, ID_VERB))
            return true;
    }
    return false;
}

bool IsCompassWord(const CParseTree* node) {
    CString lower = node->GetOwnText();
    lower.MakeLower();
    for (const char* w : {"north", "south", "east", "west", "northern", "southern", "eastern", "western",
                          "central", "upper", "lower", "northeast", "northwest", "southeast", "southwest"})
        if (IsText(lower, w))
            return true;
    return false;
}

// Titles and ranks stand before a name without being part of it
// ("President Obama", "Mr Brown", "Dr Smith"): they keep their translation.
bool IsTitleWord(const CParseTree* node) {
    static const char* const titles[] = {
        "mr", "mrs", "ms", "miss", "dr", "sir", "madam", "dame", "lord", "lady", "king", "queen", "prince",
        "princess", "president", "minister", "senator", "governor", "mayor", "professor", "prof", "general",
        "captain", "colonel", "major", "lieutenant", "sergeant", "judge", "justice", "father", "brother", "sister",
        "uncle", "aunt", "saint", "st", "pope", "bishop", "archbishop", "cardinal", "chancellor", "premier",
        "emperor", "empress", "duke", "duchess", "count", "countess", "baron", "chairman", "director", "doctor",
        "coach", "agent", "officer", "inspector", "detective", "pastor", "reverend", "rabbi", "sheikh", "sultan",
        "tsar", "czar", "chief", "commander", "admiral", "marshal", "secretary", "ambassador", "deputy", "rookie",
        "officer", "constable", "speaker", "representative", "congressman", "congresswoman", "pilot"};
    static const std::unordered_set<std::string_view> known(std::begin(titles), std::end(titles));
    // A word longer than the longest title (with a full stop, one more) is
    // none; a shorter one is lowered on the stack.
    static const size_t longest = [] {
        size_t n = 0;
        for (const char* t : titles)
            n = std::max(n, std::strlen(t));
        return n;
    }();
    // The titles by their first and last letters and length, hashed into a
    // set of bits: most words are turned away by it before the set is asked.
    constexpr size_t kSignatureBits = 4096;
    auto signature = [](unsigned char first, unsigned char last, size_t length) {
        return (static_cast<size_t>(first) * 61 + static_cast<size_t>(last) * 7 + length) % kSignatureBits;
    };
    static const std::array<uint64_t, kSignatureBits / 64> signatures = [&] {
        std::array<uint64_t, kSignatureBits / 64> bits{};
        for (const char* t : titles) {
            const size_t n = std::strlen(t);
            const size_t k = signature(static_cast<unsigned char>(t[0]), static_cast<unsigned char>(t[n - 1]), n);
            bits[k / 64] |= uint64_t{1} << (k % 64);
        }
        return bits;
    }();
    const CString& text = node->GetOwnText();
    size_t length = static_cast<size_t>(text.GetLength());
    if (length > longest + 1)
        return false;
    char lower[32];
    if (length > sizeof lower)
        return false;
    if (length == 0)
        return false;
    {
        const char* raw = text.GetString();
        const size_t keyLength = length > 1 && raw[length - 1] == '.' ? length - 1 : length;
        // A text with a NUL inside is keyed up to it: the full test decides.
        const size_t k = signature(static_cast<unsigned char>(Cp1250ToLower(raw[0])),
                                   static_cast<unsigned char>(Cp1250ToLower(raw[keyLength - 1])), keyLength);
        if (((signatures[k / 64] >> (k % 64)) & 1) == 0 && std::memchr(raw, 0, length) == nullptr)
            return false;
    }
    for (size_t i = 0; i < length; ++i)
        lower[i] = Cp1250ToLower(text[static_cast<int>(i)]);
    // An abbreviation keeps its full stop in the token ("Mr.", "Dr.").
    if (length > 1 && lower[length - 1] == '.')
        --length;
    // The text as a C string: up to its first NUL.
    return known.count(std::string_view(lower, strnlen(lower, length))) != 0;
}

// Reads the word as a name of its own: one PN reading, lexeme 0, third
// person singular; the text stays and the capital with it.
void MakeBareName(CParseTree* node) {
    SetOnlyReading(node, ID_PN);
    CMorphForm* form = node->GetSyntForms().front()->GetMorphForms().front();
    form->SetValue(ID_NUMBER, ID_F_SING);
    form->SetValue(ID_PERSON, ID_F_THIRD_P);
    node->RemoveProperties(ID_NOT_WORD);
}

// What the phrase check of a sentence's name chains reads of its words, made
// once per sentence: the reading ids of every word (a phrase keyed on a word
// can begin before it), made anew for a word whose readings change (Reread),
// and the texts and lower-case texts from the first word asked about on (a
// text phrase reads its words forward only). The texts do not change.
class CPhraseCheckWords {
public:
    explicit CPhraseCheckWords(const std::vector<CParseTree*>& nodes) : m_nodes(nodes), m_ids(KeptIds()) {}

    // Whether a stored phrase of two or more words begins at one of the
    // words [first, end): such words ("White House") are left to the phrase
    // steps.
    bool PhraseBeginsIn(size_t first, size_t end) {
        CPhraseDatabase* database = CPhraseMatcher::GetSourcePhraseDatabase();
        if (database == nullptr)
            return false;
        Make(first);
        CPhraseMatcher matcher(*database);
        auto longEnough = [](const std::vector<CPhraseMatch>& matches) {
            for (const CPhraseMatch& m : matches)
                if (m.GetWordCount() > 1)
                    return true;
            return false;
        };
        for (size_t a = first; a < end; ++a) {
            const int at = static_cast<int>(a);
            if (longEnough(matcher.FindKindCPhrasesAt(m_ids, at, true)) ||
                longEnough(matcher.FindKindRPhrasesAt(m_ids, at, true)) ||
                longEnough(matcher.FindTextPhrasesAt(m_texts, at, true)) ||
                longEnough(matcher.FindTextPhrasesAt(m_lower, at, true)))
                return true;
        }
        return false;
    }
    // The readings of word k have changed.
    void Reread(size_t k) {
        if (!m_idsMade || k >= m_ids.size())
            return;
        std::vector<int>& word = m_ids[k];
        word.clear();
        for (const CSyntForm* reading : m_nodes[k]->GetSyntForms())
            if (reading)
                word.push_back(reading->GetLexemeId());
    }

private:
    // The ids' lists kept from sentence to sentence (one check at a time).
    static CReadingIds& KeptIds() {
        thread_local CReadingIds ids [[gnu::tls_model("initial-exec")]];
        return ids;
    }
    void Make(size_t first) {
        if (!m_idsMade) {
            CPhraseMatcher::FillReadingIds(m_nodes, false, m_ids);
            m_idsMade = true;
            m_textsFrom = m_nodes.size();
            m_texts.resize(m_nodes.size());
            m_lower.resize(m_nodes.size());
        }
        for (; m_textsFrom > first; --m_textsFrom) {
            const size_t k = m_textsFrom - 1;
            m_texts[k] = m_nodes[k]->GetOwnText();
            m_lower[k] = m_texts[k];
            m_lower[k].MakeLower();
        }
    }

    const std::vector<CParseTree*>& m_nodes;
    bool m_idsMade = false;
    CReadingIds& m_ids;
    size_t m_textsFrom = 0;  // the texts hold from here on
    std::vector<CString> m_texts, m_lower;
};

// Whether the dictionary of an English source translates one of the word's
// readings; true when there is no such dictionary (nothing to go by).
bool Translatable(CParseTree* node) {
    const CLanguageDirection* d = GetLanguageDirection();
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (d == nullptr || d->source != kEnglish || dictionary == nullptr)
        return true;
    for (const CSyntForm* r : node->GetSyntForms())
        if (r->GetLexemeId() != 0 && dictionary->GetTranslationCount(static_cast<DWORD>(r->GetLexemeId()), 40) > 0)
            return true;
    return false;
}

CString NodeText(CParseTree* node) { return node->GetOwnText(); }

// Drops the noun and verb readings of a word that the dictionary of an
// English source does not translate while another such reading of the word
// is translated ("soldiers" and "kittens" as verbs): the parse would
// otherwise leave the word in English. Only words that are nothing but nouns
// and verbs; nothing without a dictionary, and never the last reading.
void DropUntranslatedContentReadings(CParseTree* node) {
    const CLanguageDirection* d = GetLanguageDirection();
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (d == nullptr || d->source != kEnglish || dictionary == nullptr)
        return;
    auto content = [](const CSyntForm* r) {
        const int c = r->GetCategory();
        return c != 0 && !IsCategoryA(c, ID_PN) && (IsCategoryA(c, ID_NOUN) || IsCategoryA(c, ID_VERB));
    };
    auto translated = [&](const CSyntForm* r) {
        return r->GetLexemeId() != 0 &&
               dictionary->GetTranslationCount(static_cast<DWORD>(r->GetLexemeId()), 40) > 0;
    };
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    if (std::none_of(readings.begin(), readings.end(), [&](const CSyntForm* r) { return content(r) && translated(r); }))
        return;
    // Adjectives, adverbs, auxiliaries, modals and function words keep
    // every reading.
    if (!std::all_of(readings.begin(), readings.end(), content))
        return;
    CSyntForm* current = node->GetSyntForm();
    for (size_t k = readings.size(); k-- > 0 && readings.size() > 1;)
        if (!translated(readings[k])) {
            if (readings[k] == current)
                current = nullptr;
            delete readings[k];
            readings.erase(readings.begin() + static_cast<long>(k));
        }
    node->SetSyntForm(nullptr);
    if (current == nullptr && !readings.empty())
        current = readings.front();
    node->SetSyntForm(current);
}

// Drops an adjective or adverb reading whose lemma is the word as written
// with the plain grade ("bigger", "later" as words of their own) when the
// word is also the comparative or superlative of another lemma of the same
// category and the dictionary gives the own reading nothing, or only the
// translation of that lemma: the grade would be lost ("a bigger house" is
// "większy dom", "later" is "później"). A word with a sense of its own keeps
// it ("latest" news). Nothing without a dictionary.
void DropUngradedSelfReadings(CParseTree* node, CLexicon* lexicon) {
    const CLanguageDirection* d = GetLanguageDirection();
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (d == nullptr || d->source != kEnglish || dictionary == nullptr || lexicon == nullptr)
        return;
    CString text = node->GetOwnText();
    text.MakeLower();
    auto gradeOf = [](const CSyntForm* r) {
        for (const CMorphForm* f : r->GetMorphForms())
            if (const int g = f->GetValue(ID_GRADE); g != 0)
                return g;
        return 0;
    };
    auto graded = [](int category) { return IsCategoryA(category, ID_ADJ) || IsCategoryA(category, ID_ADV); };
    auto lemmaIsText = [&](const CSyntForm* r) {
        char lemma[128];
        const char* l = r->GetLexemeId() != 0 ? lexicon->GetLemma(r->GetLexemeId(), lemma, sizeof lemma) : nullptr;
        return l != nullptr && text == CString(l);
    };
    auto first = [&](const CSyntForm* r) {
        return r->GetLexemeId() != 0 ? dictionary->GetTranslation(static_cast<DWORD>(r->GetLexemeId()), 0, 40) : 0;
    };
    std::vector<CSyntForm*>& readings = node->GetSyntForms();
    CSyntForm* current = node->GetSyntForm();
    bool dropped = false;
    for (size_t k = readings.size(); k-- > 0 && readings.size() > 1;) {
        CSyntForm* own = readings[k];
        if (!graded(own->GetCategory()) || gradeOf(own) != ID_F_GR_REG || !lemmaIsText(own))
            continue;
        const DWORD ownTranslation = first(own);
        const auto kept = std::find_if(readings.begin(), readings.end(), [&](const CSyntForm* r) {
            const int g = gradeOf(r);
            return r != own && r->GetCategory() == own->GetCategory() && (g == ID_F_GR_COMP || g == ID_F_GR_SUP) &&
                   !lemmaIsText(r) && first(r) != 0 && (ownTranslation == 0 || ownTranslation == first(r));
        });
        if (kept == readings.end())
            continue;
        if (own == current)
            current = *kept;
        delete own;
        readings.erase(readings.begin() + static_cast<long>(k));
        dropped = true;
    }
    if (!dropped)
        return;
    node->SetSyntForm(nullptr);
    if (current == nullptr && !readings.empty())
        current = readings.front();
    node->SetSyntForm(current);
}

// Whether a reading of the word whose lemma is the word as written
// ("Wales", "Paris") translates into a name (a capitalised target word): such
// a word is a name the lexicon can inflect. False without a dictionary.
bool TranslatesToName(CParseTree* node, CLexicon* lexicon) {
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    CLanguageModule* target = GetTargetLanguageModule();
    CLexicon* targetLexicon = target != nullptr ? target->GetLexicon() : nullptr;
    if (dictionary == nullptr || lexicon == nullptr || targetLexicon == nullptr)
        return false;
    const CString text = node->GetOwnText();
    for (const CSyntForm* r : node->GetSyntForms()) {
        if (r->GetLexemeId() == 0)
            continue;
        char lemma[256];
        const char* l = lexicon->GetLemma(r->GetLexemeId(), lemma, sizeof lemma);
        if (l == nullptr || text != CString(l))
            continue;
        const DWORD t = dictionary->GetTranslation(static_cast<DWORD>(r->GetLexemeId()), 0, 40);
        char translation[256];
        const char* tl = t != 0 ? targetLexicon->GetLemma(static_cast<int>(t), translation, sizeof translation) : nullptr;
        if (tl != nullptr && IsUpperChar(static_cast<unsigned char>(tl[0])))
            return true;
    }
    return false;
}

// Whether the word is an acronym of capitals alone ("BBC", "NATO") whose
// readings are acronyms or names that the dictionary translates into a phrase, the
// name spelt out ("Brytyjska Korporacja Nadawcza"). False without a
// dictionary.
bool IsSpeltOutAcronym(CParseTree* node) {
    const CString& text = node->GetOwnText();
    if (text.GetLength() < 2 || text.GetLength() > 8)
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < 'A' || text[i] > 'Z')
            return false;
    CBilingualDictionary* dictionary = GetCurrentDictionary();
    if (dictionary == nullptr || node->GetSyntForms().empty())
        return false;
    for (const CSyntForm* r : node->GetSyntForms()) {
        if ((r->GetCategory() != ID_ACRONYM && !IsCategoryA(r->GetCategory(), ID_PN)) || r->GetLexemeId() == 0)
            return false;
        // A translation of several words is a phrase of the target side.
        const DWORD t = dictionary->GetTranslation(static_cast<DWORD>(r->GetLexemeId()), 0, kBilingualGeneralCategory);
        if (t == 0 || GetIdSubKind(static_cast<int>(t)) != kSubKindPhrase)
            return false;
    }
    return true;
}

// A letter standing alone between brackets, bars or quotes ("(C)", "|N|",
// "(a)"), or as the whole sentence, is a label or a symbol kept as written,
// not a word the letter abbreviates (north, a grade, an element).
void KeepEnclosedLetters(std::vector<CParseTree*>& nodes) {
    auto mark = [](const CParseTree* node) {
        const CString& text = node->GetOwnText();
        return text.GetLength() == 1 && std::strchr("()[]{}|\"'<>", text[0]) != nullptr;
    };
    auto delimiter = [](CParseTree* node) { return HasReadingOf(node, ID_DELIM); };
    size_t first = 0, last = nodes.size();
    while (last > first && HasReadingOf(nodes[last - 1], ID_TER_DELIM))
        --last;
    for (size_t k = first; k < last; ++k) {
        const CString& text = nodes[k]->GetOwnText();
        if (text.GetLength() != 1 || !std::isalpha(static_cast<unsigned char>(text[0])))
            continue;
        const bool alone = last - first == 1;
        const bool before = k > first && mark(nodes[k - 1]) && delimiter(nodes[k - 1]);
        const bool after = k + 1 < last && mark(nodes[k + 1]) && delimiter(nodes[k + 1]);
        if (alone || (before && after))
            MakeBareName(nodes[k]);
    }
}

CString LowerText(CParseTree* node) {
    CString text = node->GetOwnText();
    text.MakeLower();
    return text;
}

// A past or present form of a verb that reports speech ("said", "says",
// "told", "added", "wrote").
bool IsVerbOfSaying(CParseTree* node) {
    const std::string& text = node->GetOwnText().str();
    for (const char* verb : {"said", "says", "told", "tells", "added", "adds", "wrote", "writes", "explained",
                             "explains", "asked", "asks", "replied", "replies"})
        if (text == verb)
            return true;
    return false;
}

// "9 am", "11 PM": an hour and the marker written without full stops are
// one time of day, as "9 a.m." is; the marker is no form of "be".
void JoinClockMarkers(std::vector<CParseTree*>& nodes) {
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const std::string& hour = nodes[i]->GetOwnText().str();
        std::string marker = nodes[i + 1]->GetOwnText().str();
        if (hour.empty() || hour.size() > 2 || !IsAllDigitsText(hour) || marker.size() != 2)
            continue;
        for (char& c : marker)
            c = ToLowerChar(c);
        if (marker != "am" && marker != "pm")
            continue;
        const int value = std::stoi(hour);
        if (value < 1 || value > 12)
            continue;
        nodes[i]->SetText((hour + " " + marker).c_str());
        SetOnlyReading(nodes[i], ID_NOUN);
        CMorphForm* form = nodes[i]->GetSyntForms().front()->GetMorphForms().front();
        form->SetValue(ID_NUMBER, ID_F_SING);
        form->SetValue(ID_PERSON, ID_F_THIRD_P);
        nodes[i]->RemoveProperties(ID_NOT_WORD);
        delete nodes[i + 1];
        nodes.erase(nodes.begin() + static_cast<long>(i) + 1);
    }
}

} // namespace

void CEngLexicalStage::ReadNumberedNouns(std::vector<CParseTree*>& nodes) {
    for (size_t k = 1; k + 1 < nodes.size(); ++k) {
        CParseTree* node = nodes[k];
        const CString& text = node->GetOwnText();
        if (text.GetLength() < 2 || !IsUpperChar(text[0]) || IsUpperChar(text[1]) ||
            !HasReadingOf(nodes[k + 1], ID_CARD_NUM))
            continue;
        const CString& number = nodes[k + 1]->GetOwnText();
        if (number.IsEmpty() || !std::isdigit(static_cast<unsigned char>(number[0])))
            continue;
        DropReadingsOtherThan(node, ID_NOUN);
    }
}

void CEngLexicalStage::ReadNameChains(std::vector<CParseTree*>& nodes) {
    // In a run of capitalised content words, a word right before a name is
    // part of that name ("Bill Gates", "New South Wales", "Hong Kong") and is
    // kept as it is written, whatever the lexicon knows of it as a common
    // word; the name itself, the run's last word, keeps its readings (the
    // lexicon may inflect it). A capitalised common word after a name stays
    // a common word ("Stanford University", "White House"), and a single
    // capitalised word is left to the tagger: a sentence-initial capital says
    // nothing by itself.
    auto knownInLowerCase = [this](CParseTree* node) {
        if (node->FindProperty(ID_MARKED_CAPITALIZATION) != nullptr)
            return true;
        std::string lower = node->GetOwnText().GetString();
        lower[0] = ToLowerChar(lower[0]);
        CParseTree scratch;
        return m_tagger != nullptr && m_tagger->AnalyseWord(lower.c_str(), &scratch) == 0 &&
               HasCommonReading(&scratch);
    };
    auto nameLike = [](CParseTree* node) {
        return HasReadingOf(node, ID_PN) || node->FindProperty(ID_NOT_WORD) != nullptr;
    };
    // A sentence-initial word that is an adverb in lower case ("Yesterday
    // Baker said no", "Today Smith won") stands before the name, not in it.
    auto OpensSentenceAsAdverb = [this](CParseTree* node) {
        if (node->FindProperty(ID_MARKED_CAPITALIZATION) == nullptr || m_tagger == nullptr)
            return false;
        std::string lower = node->GetOwnText().GetString();
        lower[0] = ToLowerChar(lower[0]);
        CParseTree scratch;
        return m_tagger->AnalyseWord(lower.c_str(), &scratch) == 0 && HasReadingOf(&scratch, ID_ADV);
    };
    // A sentence-initial verb before a name is an order to do something to
    // the name ("Help Tom.", "Find Anna"), unless it is a given name itself
    // ("Bill Gates", "Mark Twain").
    auto OpensSentenceAsVerb = [this](CParseTree* node) {
        if (node->FindProperty(ID_MARKED_CAPITALIZATION) == nullptr || m_tagger == nullptr ||
            IsGivenNameAlsoCommonWord(node))
            return false;
        std::string lower = node->GetOwnText().GetString();
        lower[0] = ToLowerChar(lower[0]);
        CParseTree scratch;
        return m_tagger->AnalyseWord(lower.c_str(), &scratch) == 0 && HasReadingOf(&scratch, ID_VERB);
    };
    CPhraseCheckWords check(nodes);
    auto readAsName = [&check, &nodes](size_t k) {
        MakeBareName(nodes[k]);
        check.Reread(k);
    };
    size_t i = 0;
    while (i < nodes.size()) {
        if (!IsCapitalisedContentWord(nodes[i])) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < nodes.size() && IsCapitalisedContentWord(nodes[end]))
            ++end;
        // The name of a company, its suffix after it or after a comma
        // ("Free Software Foundation, Inc.", "Acme Widgets Ltd"), is kept
        // as written whole, also where its words make a stored phrase.
        const bool company = IsCompanySuffix(nodes[end - 1]->GetOwnText()) ||
                             (end + 1 < nodes.size() && nodes[end]->GetOwnText() == CString(",") &&
                              IsCompanySuffix(nodes[end + 1]->GetOwnText()));
        if (company && end - i - (IsCompanySuffix(nodes[end - 1]->GetOwnText()) ? 1 : 0) >= 2) {
            for (size_t k = i; k < end; ++k)
                readAsName(k);
            i = end;
            continue;
        }
        if (end - i >= 2 && !check.PhraseBeginsIn(i, end)) {
            // A name of common words alone ("World Health Organization",
            // "Natural History Museum") that no stored phrase translates is
            // kept together as written: translating its last word alone
            // leaves half a name. A sentence-initial capital does not count.
            const size_t counted = end - i - (nodes[i]->FindProperty(ID_MARKED_CAPITALIZATION) != nullptr ? 1 : 0);
            bool commonWords = counted >= 2 && !IsCompassWord(nodes[i]);
            for (size_t k = i; commonWords && k < end; ++k)
                commonWords = !nameLike(nodes[k]) && knownInLowerCase(nodes[k]) && !IsTitleWord(nodes[k]) &&
                              !OpensSentenceAsAdverb(nodes[k]);
            if (commonWords) {
                for (size_t k = i; k < end; ++k)
                    readAsName(k);
                i = end;
                continue;
            }
            std::vector<bool> bare(end - i, false);
            bool nextIsName = nameLike(nodes[end - 1]);
            for (size_t k = end - 1; k-- > i;) {
                // A word the lexicon knows as a name or a proper adjective
                // alone keeps its reading ("Lazarus", "European"); one it
                // knows also in lower case as a common word ("Bill", "New",
                // "South") is read anew.
                // A given name that is also a common word opens the name
                // of two words it begins, as a verb too ("Mark Twain
                // wrote"): the word after it is the surname.
                const bool opensName = nextIsName || (k + 2 == end && IsGivenNameAlsoCommonWord(nodes[k]));
                bare[k - i] = opensName && knownInLowerCase(nodes[k]) && !IsTitleWord(nodes[k]) &&
                              !OpensSentenceAsAdverb(nodes[k]) && !OpensSentenceAsVerb(nodes[k]);
                nextIsName = bare[k - i] || nameLike(nodes[k]);
            }
            // A compass word opening the name is translated ("North
            // America"); inside one it is part of it ("New South Wales").
            for (size_t k = i; k + 1 < end; ++k)
                if (bare[k - i] && IsCompassWord(nodes[k]) && (k == i || !bare[k - i - 1]))
                    bare[k - i] = false;
            for (size_t k = i; k + 1 < end; ++k)
                if (bare[k - i])
                    readAsName(k);
            // After a given name read anew, the last word is a surname
            // ("Jack Black"), unless it is a name the lexicon translates as
            // a name ("New South Wales").
            CParseTree* last = nodes[end - 1];
            if ((bare[end - 2 - i] || IsTitleWord(nodes[end - 2])) && knownInLowerCase(last) &&
                !TranslatesToName(last, m_lexicon) && !IsCompassWord(last))
                readAsName(end - 1);
        }
        i = end;
    }
    // A given name that is also a common word, alone, is the name ("I met
    // Bill", "Rose was tired"); at the start of a sentence only before a
    // comma or a verb form ("Mark is my friend", not "Mark the date").
    size_t opening = 0;
    while (opening < nodes.size() && !nodes[opening]->GetSyntForms().empty() &&
           IsCategoryA(nodes[opening]->GetSyntForms().front()->GetCategory(), ID_DELIM))
        ++opening;
    for (size_t k = 0; k < nodes.size(); ++k) {
        if (!IsGivenNameAlsoCommonWord(nodes[k]))
            continue;
        if ((k > 0 && IsCapitalisedContentWord(nodes[k - 1])) ||
            (k + 1 < nodes.size() && IsCapitalisedContentWord(nodes[k + 1])))
            continue;  // a run of capitalised words is read above
        if (k == opening) {
            CParseTree* next = k + 1 < nodes.size() ? nodes[k + 1] : nullptr;
            const bool comma = next && next->GetOwnText() == CString(",");
            const bool verb = next && (HasReadingOf(next, ID_AUX) || HasReadingOf(next, ID_VERB)) &&
                              !HasReadingOf(next, ID_DET) && !HasReadingOf(next, ID_ART) &&
                              !HasReadingOf(next, ID_PRON);
            if (!comma && !verb)
                continue;
        }
        MakeBareName(nodes[k]);
    }
    // A sentence-initial plural that is also a common noun is that noun
    // ("Farmers grow wheat"), not the plural of a surname.
    for (CParseTree* node : nodes) {
        const std::vector<CSyntForm*>& all = node->GetSyntForms();
        if (!all.empty() && IsCategoryA(all.front()->GetCategory(), ID_DELIM))
            continue;
        if (node->FindProperty(ID_MARKED_CAPITALIZATION) == nullptr)
            break;
        auto pluralName = [](const CSyntForm* r) {
            if (!IsCategoryA(r->GetCategory(), ID_PN))
                return false;
            for (const CMorphForm* f : r->GetMorphForms())
                if (f->GetValue(ID_NUMBER) == ID_F_PLURAL)
                    return true;
            return false;
        };
        auto commonNoun = [](const CSyntForm* r) {
            return r->GetCategory() != 0 && !IsCategoryA(r->GetCategory(), ID_PN) && IsCategoryA(r->GetCategory(), ID_NOUN);
        };
        std::vector<CSyntForm*>& readings = node->GetSyntForms();
        if (std::any_of(readings.begin(), readings.end(), commonNoun) &&
            std::any_of(readings.begin(), readings.end(), pluralName)) {
            node->SetSyntForm(nullptr);
            for (size_t r = readings.size(); r-- > 0;)
                if (pluralName(readings[r])) {
                    delete readings[r];
                    readings.erase(readings.begin() + static_cast<long>(r));
                }
        }
        break;
    }
    // "more", "most", "less" and "least" translate as words of their own, not
    // as grades of "many", "much" and "little": Polish says "więcej", "mniej",
    // not a grade of "wiele" or "mało". A grade reading keeps its category and
    // form (the grammar reads them) and takes the lexeme of the word itself
    // of the same category, where the lexicon has one.
    if (m_lexicon != nullptr)
        for (CParseTree* node : nodes) {
            // Lower-casing keeps the length: only words of four or five letters are lowered.
            const int length = node->GetOwnText().GetLength();
            if (length != 4 && length != 5)
                continue;
            CString text = node->GetOwnText();
            text.MakeLower();
            const std::string& lowered = text.str();
            if (lowered != "more" && lowered != "most" && lowered != "less" && lowered != "least")
                continue;
            auto lemmaOf = [&](const CSyntForm* r) {
                char lemma[64];
                const char* l = r->GetLexemeId() != 0 ? m_lexicon->GetLemma(r->GetLexemeId(), lemma, sizeof lemma) : nullptr;
                return l != nullptr ? CString(l) : CString();
            };
            std::vector<CSyntForm*>& readings = node->GetSyntForms();
            for (CSyntForm* grade : readings) {
                const CString lemma = lemmaOf(grade);
                if (lemma.str() != "many" && lemma.str() != "much" && lemma.str() != "little")
                    continue;
                for (const CSyntForm* own : readings)
                    if (own != grade && own->GetCategory() == grade->GetCategory() && lemmaOf(own) == text) {
                        grade->SetLexemeId(own->GetLexemeId());
                        break;
                    }
            }
        }
    // A title the lexicon holds as a word of its own is that word, not a form
    // of another ("Mrs" is no plural of "Mr").
    for (CParseTree* node : nodes) {
        if (!IsTitleWord(node) || m_lexicon == nullptr)
            continue;
        CString text = node->GetOwnText();
        if (text.GetLength() > 1 && text[text.GetLength() - 1] == '.')
            text = text.Left(text.GetLength() - 1);
        CString lower = text;
        lower.MakeLower();
        auto own = [&](const CSyntForm* r) {
            char lemma[256];
            const char* l = r->GetLexemeId() != 0 ? m_lexicon->GetLemma(r->GetLexemeId(), lemma, sizeof lemma) : nullptr;
            return l != nullptr && (text == CString(l) || lower == CString(l));
        };
        std::vector<CSyntForm*>& readings = node->GetSyntForms();
        if (std::none_of(readings.begin(), readings.end(), own))
            continue;
        node->SetSyntForm(nullptr);
        for (size_t r = readings.size(); r-- > 0;)
            if (!own(readings[r])) {
                delete readings[r];
                readings.erase(readings.begin() + static_cast<long>(r));
            }
    }
    // A single capitalised word that the lexicon knows in lower case is a
    // name after a title ("Mr. Black", "Professor Young"), after "and" or
    // "or" that joins it to a name ("Tom and Rose"), and after "by" inside a
    // sentence, which names an author or agent there ("written by Baker"):
    // a common word after "by" is not capitalised; so is one quoted
    // ("according to Baker", "said Baker", "Baker said").
    for (size_t k = 1; k < nodes.size(); ++k) {
        CParseTree* node = nodes[k];
        if (!IsCapitalisedContentWord(node) || IsTitleWord(node))
            continue;
        if (k + 1 < nodes.size() && IsCapitalisedContentWord(nodes[k + 1]))
            continue;  // a run of capitals is read above
        const bool afterTitle = IsTitleWord(nodes[k - 1]) && (k < 2 || !IsCapitalisedContentWord(nodes[k - 2]) ||
                                                             IsTitleWord(nodes[k - 2]));
        bool joinedToName = false;
        if (k >= 2) {
            CString conjunction = NodeText(nodes[k - 1]);
            conjunction.MakeLower();
            joinedToName = (conjunction == CString("and") || conjunction == CString("or")) && nameLike(nodes[k - 2]);
        }
        // "Tom, Dick and Harry": the name after "and" names this word too.
        if (k + 2 < nodes.size()) {
            CString conjunction = NodeText(nodes[k + 1]);
            conjunction.MakeLower();
            joinedToName = joinedToName || ((conjunction == CString("and") || conjunction == CString("or")) &&
                                            nameLike(nodes[k + 2]) && IsCapitalisedContentWord(nodes[k + 2]) &&
                                            k >= 2 && NodeText(nodes[k - 1]) == CString(",") && nameLike(nodes[k - 2]));
        }
        const bool afterBy = k >= 2 && NodeText(nodes[k - 1]) == CString("by");
        // "according to Baker", "said Baker", "Baker said": who is quoted.
        const bool afterAccordingTo =
            k >= 2 && NodeText(nodes[k - 1]) == CString("to") && LowerText(nodes[k - 2]) == CString("according");
        const bool afterSaid = IsVerbOfSaying(nodes[k - 1]) && !nameLike(node);
        const bool beforeSaid = k + 1 < nodes.size() && IsVerbOfSaying(nodes[k + 1]) && !nameLike(node) &&
                                !HasReadingOf(nodes[k - 1], ID_DET) && !HasReadingOf(nodes[k - 1], ID_ART) &&
                                !HasReadingOf(nodes[k - 1], ID_ADJ);
        if ((afterTitle || joinedToName || afterBy || afterAccordingTo || afterSaid || beforeSaid) &&
            knownInLowerCase(node) && !TranslatesToName(node, m_lexicon))
            MakeBareName(node);
    }
}

void CEngLexicalStage::ReadControlLabels(std::vector<CParseTree*>& nodes) {
    // A verb of pointing at a control before a capitalised word ("Click
    // Save to keep the file", "then press Enter") is the verb, and the
    // capitalised words after it are the control's label, kept as written:
    // not the noun the label's word also is ("Save": a save) nor part of a
    // name with the verb.
    for (size_t k = 0; k + 1 < nodes.size(); ++k) {
        // Every word is asked: the next word's capital turns most away
        // before the verb is lowered and compared.
        const CString& next = nodes[k + 1]->GetOwnText();
        if (next.IsEmpty() || !IsUpperChar(next[0]))
            continue;
        CString verb = nodes[k]->GetOwnText();
        verb.MakeLower();
        if (!IsPointingVerb(verb) || !HasReadingOf(nodes[k], ID_VERB))
            continue;
        // A label's word may be closed-class too ("Save" is a preposition),
        // but no article, determiner or pronoun ("Click This").
        auto labelWord = [](CParseTree* node) {
            const CString& text = node->GetOwnText();
            return text.GetLength() >= 2 && IsUpperChar(text[0]) && std::isalpha(static_cast<unsigned char>(text[1])) &&
                   text.Find('.') < 0 && !node->GetSyntForms().empty() && !HasReadingOf(node, ID_ART) &&
                   !HasReadingOf(node, ID_DET) && !HasReadingOf(node, ID_PRON);
        };
        if (!labelWord(nodes[k + 1]))
            continue;
        DropReadingsOtherThan(nodes[k], ID_VERB);
        while (k + 1 < nodes.size() && labelWord(nodes[k + 1]))
            MakeBareName(nodes[++k]);
    }
}

void CEngLexicalStage::ReadOrderBeforeName(std::vector<CParseTree*>& nodes) {
    // An opening verb in its base form, a name and a verb that the name
    // cannot be the subject of ("Help Tom find the key", "Let Anna do
    // it"): an order, and the second verb is a bare infinitive, not a noun
    // and not a present tense of the name. The word after the second verb
    // must be an article, a determiner or a pronoun, which a noun there
    // ("Give Tom water") would not have.
    size_t k = 0;
    while (k < nodes.size() && !nodes[k]->GetSyntForms().empty() &&
           IsCategoryA(nodes[k]->GetSyntForms().front()->GetCategory(), ID_DELIM))
        ++k;
    if (k + 3 >= nodes.size() || m_tagger == nullptr || nodes[k]->FindProperty(ID_MARKED_CAPITALIZATION) == nullptr ||
        IsGivenNameAlsoCommonWord(nodes[k]))
        return;
    CParseTree* order = nodes[k];
    CParseTree* name = nodes[k + 1];
    CParseTree* verb = nodes[k + 2];
    CParseTree* after = nodes[k + 3];
    auto infinitive = [](const CMorphForm* f) { return f->GetValue(ID_VB_FORM) == ID_F_INF_FORM; };
    auto hasInfinitive = [&](CParseTree* node) {
        for (const CSyntForm* r : node->GetSyntForms())
            if (r->GetCategory() != 0 && IsCategoryA(r->GetCategory(), ID_VERB))
                for (const CMorphForm* f : r->GetMorphForms())
                    if (infinitive(f))
                        return true;
        return false;
    };
    const CString& nameText = name->GetOwnText();
    if (!hasInfinitive(order) || nameText.IsEmpty() || !IsUpperChar(nameText[0]) || !HasReadingOf(name, ID_PN) ||
        !hasInfinitive(verb) || ParseTreeTools::HasThirdPersonVerbReading(verb) ||
        !(HasReadingOf(after, ID_ART) || HasReadingOf(after, ID_DET) || HasReadingOf(after, ID_PER_PRON)))
        return;
    DropReadingsOtherThan(order, ID_VERB);
    DropReadingsOtherThan(verb, ID_VERB);
    for (CSyntForm* r : verb->GetSyntForms()) {
        std::vector<CMorphForm*>& forms = r->GetMorphForms();
        if (std::none_of(forms.begin(), forms.end(), infinitive))
            continue;
        for (size_t f = forms.size(); f-- > 0;)
            if (!infinitive(forms[f])) {
                delete forms[f];
                forms.erase(forms.begin() + static_cast<long>(f));
            }
    }
}

void CEngLexicalStage::ReadCorpusNames(std::vector<CParseTree*>& nodes) {
    // A single capitalised word that the tagged corpus knows as a name and
    // hardly ever in lower case is that name inside the sentence ("I met
    // Baker", "Ken beat me"), unless an article, a determiner or an
    // adjective before it makes it a common noun ("the Treasury"). Opening
    // the sentence its capital says nothing, so it is a name only before a
    // finite verb ("Trump said", "Ken is happy") or before "and" and a name
    // ("Baker and Smith"): a singular common noun there would want an
    // article. The lexicon's own capitalised words
    // ("China", "March", "God") and titles keep their readings; "Apple pie
    // is sweet", "Park the car" are no such words.
    // A capitalised word English does not know at all that Polish knows as
    // a name is that name ("I met Kowalski": "Kowalskiego", "Alain's
    // wife": "żoną Alaina"), wherever it stands alone; a run of capitalised
    // words is read as a whole by the name rules ("Mount Karst").
    auto capitalised = [](const CParseTree* node) {
        const CString& text = node->GetOwnText();
        return text.GetLength() >= 2 && IsUpperChar(text[0]) && !IsUpperChar(text[1]);
    };
    for (size_t k = 0; k < nodes.size(); ++k) {
        CParseTree* node = nodes[k];
        if (node->FindProperty(ID_NOT_WORD) == nullptr || !capitalised(node) || HasReadingOf(node, ID_PN) ||
            (k > 0 && capitalised(nodes[k - 1])) || (k + 1 < nodes.size() && capitalised(nodes[k + 1])) ||
            !IsPolishNameSpelt(node->GetOwnText()))
            continue;
        MakeBareName(node);
    }
    if (m_corpusNames.empty())
        return;
    size_t opening = 0;
    while (opening < nodes.size() && !nodes[opening]->GetSyntForms().empty() &&
           IsCategoryA(nodes[opening]->GetSyntForms().front()->GetCategory(), ID_DELIM))
        ++opening;
    auto spelt = [this](CParseTree* node) {
        bool singularNoun = false;
        for (const CSyntForm* r : node->GetSyntForms()) {
            if (r->GetLexemeId() != 0 && m_lexicon != nullptr) {
                char lemma[256];
                const char* l = m_lexicon->GetLemma(r->GetLexemeId(), lemma, sizeof lemma);
                if (l != nullptr && node->GetOwnText() == CString(l))
                    return false;
            }
            if (r->GetCategory() != 0 && IsCategoryA(r->GetCategory(), ID_NOUN))
                for (const CMorphForm* f : r->GetMorphForms())
                    singularNoun = singularNoun || f->GetValue(ID_NUMBER) != ID_F_PLURAL;
        }
        return singularNoun;
    };
    for (size_t k = opening; k < nodes.size(); ++k) {
        CParseTree* node = nodes[k];
        CParseTree* next = k + 1 < nodes.size() ? nodes[k + 1] : nullptr;
        if (!IsCapitalisedContentWord(node) || HasReadingOf(node, ID_PN) || IsTitleWord(node) ||
            (next != nullptr && IsCapitalisedContentWord(next)) ||
            (k > opening && IsCapitalisedContentWord(nodes[k - 1])) ||
            m_corpusNames.count(node->GetOwnText().str()) == 0)
            continue;
        if (k == opening) {
            // Or joined by "and" to a name ("Baker and Smith came").
            auto isAnd = [](CParseTree* w) {
                return w->GetOwnText() == CString("and") || w->GetOwnText() == CString("or");
            };
            const bool joined = next != nullptr && k + 2 < nodes.size() && isAnd(next) &&
                                IsUpperChar(nodes[k + 2]->GetOwnText()[0]) &&
                                (HasReadingOf(nodes[k + 2], ID_PN) || nodes[k + 2]->FindProperty(ID_NOT_WORD) != nullptr ||
                                 m_corpusNames.count(nodes[k + 2]->GetOwnText().str()) != 0);
            if (joined) {
                if (spelt(node))
                    MakeBareName(node);
                continue;
            }
            if (next == nullptr || !ParseTreeTools::HasThirdPersonVerbReading(next))
                continue;
            // A noun that can be that verb, with a verb after it, is the
            // head of a compound the word opens ("Street lights were off").
            if (HasReadingOf(next, ID_NOUN) && k + 2 < nodes.size() &&
                (HasReadingOf(nodes[k + 2], ID_VERB) || HasReadingOf(nodes[k + 2], ID_AUX) ||
                 HasReadingOf(nodes[k + 2], ID_MODAL)))
                continue;
        } else {
            // Inside the sentence only a name Polish knows as one, and so
            // inflects ("Bakera"); an institution's word ("Congress",
            // "Treasury") keeps its translation.
            CParseTree* before = nodes[k - 1];
            if (HasReadingOf(before, ID_ART) || HasReadingOf(before, ID_DET) || HasReadingOf(before, ID_ADJ) ||
                before->GetOwnText() == CString("'s") || !IsPolishNameSpelt(node->GetOwnText()))
                continue;
        }
        if (spelt(node))
            MakeBareName(node);
    }
}

void CEngLexicalStage::ReadFrontedModal(std::vector<CParseTree*>& nodes) {
    // A sentence that opens with a word that can be a modal or an auxiliary,
    // followed by a personal pronoun, is a question ("May I go?", "Will you
    // come?"): the word's noun readings (the month, a will) go.
    size_t first = 0;
    while (first < nodes.size() && !nodes[first]->GetSyntForms().empty() &&
           IsCategoryA(nodes[first]->GetSyntForms().front()->GetCategory(), ID_DELIM))
        ++first;
    if (first + 1 >= nodes.size())
        return;
    CParseTree* word = nodes[first];
    if (!HasReadingOf(word, ID_MODAL) && !HasReadingOf(word, ID_AUX))
        return;
    if (!HasReadingOf(word, ID_NOUN) || !HasReadingOf(nodes[first + 1], ID_PER_PRON))
        return;
    word->SetSyntForm(nullptr);
    std::vector<CSyntForm*>& readings = word->GetSyntForms();
    for (size_t k = readings.size(); k-- > 0;)
        if (readings[k]->GetCategory() != 0 && IsCategoryA(readings[k]->GetCategory(), ID_NOUN) &&
            readings.size() > 1) {
            delete readings[k];
            readings.erase(readings.begin() + static_cast<long>(k));
        }
}

void CEngLexicalStage::ReadItsWithApostrophe(std::vector<CParseTree*>& nodes) {
    if (m_tagger == nullptr)
        return;
    for (size_t i = 0; i + 2 < nodes.size(); ++i) {
        CParseTree* it = nodes[i];
        if (LowerText(it) != CString("it") || nodes[i + 1]->GetOwnText() != CString("'s"))
            continue;
        CParseTree* next = nodes[i + 2];
        if (!HasReadingOf(next, ID_NOUN) || HasReadingOf(next, ID_DET) || HasReadingOf(next, ID_ADV) ||
            HasReadingOf(next, ID_PRON))
            continue;
        // A preposition that is no conjunction ("after it's over") nor verb.
        const bool afterPreposition = i > 0 && HasReadingOf(nodes[i - 1], ID_PREP) &&
                                      !HasReadingOf(nodes[i - 1], ID_CONJ) && !HasReadingOf(nodes[i - 1], ID_VERB);
        // A noun, then a verb of its own: "it's name is", "it's sides will".
        // Not "it's time to go" nor "it's Tom's car".
        const bool beforeVerb = i + 3 < nodes.size() && !HasReadingOf(next, ID_ADJ) && !HasReadingOf(next, ID_PN) &&
                                (HasReadingOf(nodes[i + 3], ID_AUX) || HasReadingOf(nodes[i + 3], ID_MODAL)) &&
                                !HasReadingOf(nodes[i + 3], ID_PREP) && nodes[i + 3]->GetOwnText() != CString("'s");
        if (!afterPreposition && !beforeVerb)
            continue;
        CParseTree scratch;
        if (m_tagger->AnalyseWord("its", &scratch) != 0 || !HasReadingOf(&scratch, ID_DET))
            continue;
        ReplaceReadings(&scratch, it);
        it->SetText(it->GetOwnText() == CString("It") ? "Its" : "its");
        delete nodes[i + 1];
        nodes.erase(nodes.begin() + static_cast<long>(i + 1));
    }
}

void CEngLexicalStage::ReadRanges(std::vector<CParseTree*>& nodes) {
    // A score or a range of numbers ("7–2", "1995-96", "5 - 3") is one noun
    // written as it stands, not two numbers and a dash.
    auto isDigits = [](CParseTree* node) {
        const std::string text = node->GetOwnText().GetString();
        return IsAllDigitsText(text) && text.size() <= 4;
    };
    for (size_t i = 0; i + 2 < nodes.size(); ++i) {
        const CString dash = NodeText(nodes[i + 1]);
        const bool isDash = dash == CString("-") || (dash.GetLength() == 1 && static_cast<unsigned char>(dash[0]) == 0x96);
        if (!isDash || !isDigits(nodes[i]) || !isDigits(nodes[i + 2]))
            continue;
        if ((i + 3 < nodes.size() && NodeText(nodes[i + 3]) == dash) || (i > 0 && NodeText(nodes[i - 1]) == dash))
            continue;  // a longer chain (a telephone number, a list) is left alone
        CParseTree* first = nodes[i];
        const CString text = NodeText(first) + dash + NodeText(nodes[i + 2]);
        first->SetText(text);
        SetOnlyReading(first, ID_NOUN0);
        CMorphForm* form = first->GetSyntForms().front()->GetMorphForms().front();
        form->SetValue(ID_NUMBER, ID_F_SING);
        form->SetValue(ID_PERSON, ID_F_THIRD_P);
        first->RemoveProperties(ID_NOT_WORD);
        delete nodes[i + 1];
        delete nodes[i + 2];
        nodes.erase(nodes.begin() + static_cast<long>(i) + 1, nodes.begin() + static_cast<long>(i) + 3);
    }
}

void CEngLexicalStage::ReadDashes(std::vector<CParseTree*>& nodes) {
    // The en and em dashes (code page 1250 0x96, 0x97) are dashes like "-",
    // and the left single quotation mark 0x91 a quote like "'".
    for (CParseTree* node : nodes) {
        const CString text = node->GetOwnText();
        if (text.GetLength() != 1 || node->GetSyntForms().size() != 1 ||
            node->GetSyntForms().front()->GetCategory() != ID_STRANGE_DELIM)
            continue;
        const unsigned char c = static_cast<unsigned char>(text[0]);
        if (c != 0x96 && c != 0x97 && c != 0x91)
            continue;
        SetOnlyReading(node, ID_BAL_DELIM);
        node->GetSyntForms().front()->SetLexemeId(c == 0x91 ? ID_QUOTE : ID_DASH);
    }
}

void CEngLexicalStage::ReadVerbEndings(std::vector<CParseTree*>& nodes) {
    // After a pronoun, "there", "here" or a question word, "'s" is "is" or
    // "has" ("It's cold", "There's no milk", "He's gone"), never the
    // possessive ending; the indefinite pronouns keep it ("someone's",
    // "one's", "everybody else's").
    static const char* const possessors[] = {"one",      "someone",  "somebody",  "anyone", "anybody",
                                             "everyone", "everybody", "noone",    "nobody", "else",
                                             "other",    "another",   "each"};
    for (size_t i = 1; i < nodes.size(); ++i) {
        CParseTree* ending = nodes[i];
        if (ending->GetOwnText() != CString("'s") || ending->GetSyntForms().size() < 2)
            continue;
        CParseTree* before = nodes[i - 1];
        if (before->GetSyntForms().empty())
            continue;
        CString word = before->GetOwnText();
        word.MakeLower();
        bool possessor = false;
        for (const char* p : possessors)
            possessor = possessor || word == CString(p);
        const int category = before->GetSyntForms().front()->GetCategory();
        const bool pronounLike = category != 0 && (IsCategoryA(category, ID_PRON) || word == CString("there") ||
                                                   word == CString("here") || word == CString("where") ||
                                                   word == CString("how") || word == CString("when"));
        if (!pronounLike || possessor)
            continue;
        bool hasVerb = false;
        for (const CSyntForm* r : ending->GetSyntForms())
            hasVerb = hasVerb || r->GetCategory() != kGen;
        if (hasVerb)
            ending->RemoveSyntFormsOfCategory(kGen);
    }
}

void CEngLexicalStage::ReadAmounts(std::vector<CParseTree*>& nodes) {
    // "$2.3 billion" is read as "2.3 billion dollars": a number, its
    // multiplier, and the currency as the noun they count.
    for (size_t i = 0; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        const std::string text = node->GetOwnText().GetString();
        if (text.size() < 2 || text[0] != '$' || node->GetSyntForms().size() != 1 ||
            node->GetSyntForms().front()->GetLexemeId() != 0)
            continue;
        std::string number;
        for (size_t k = 1; k < text.size(); ++k)
            if (text[k] != ' ')
                number += text[k];
        if (number.empty() || number[0] < '0' || number[0] > '9')
            continue;
        CParseTree* currency = new CParseTree;
        const bool one = number == "1";
        if (m_tagger->AnalyseWord(one ? "dollar" : "dollars", currency) != 0) {
            delete currency;
            continue;
        }
        CloneProperties(node, currency);
        currency->SetText(one ? "dollar" : "dollars");
        node->SetText(number.c_str());
        SetOnlyReading(node, ID_CARD_NUM);
        size_t at = i + 1;
        if (at < nodes.size()) {
            CString next = nodes[at]->GetOwnText();
            next.MakeLower();
            for (const char* m : {"thousand", "million", "billion", "trillion", "bn", "m"})
                if (next == CString(m)) {
                    ++at;
                    break;
                }
        }
        nodes.insert(nodes.begin() + static_cast<long>(at), currency);
        i = at;
    }
}

void CEngLexicalStage::SplitFinalStop(std::vector<CParseTree*>& nodes) {
    // An abbreviation or a time that ends the sentence ("to the U.S.", "at
    // 9 a.m.") lends its full stop to the sentence: a full stop of its own
    // follows it. Titles ("Dr.") never end one and are left alone.
    if (nodes.empty())
        return;
    CParseTree* last = nodes.back();
    const std::string text = last->GetOwnText().GetString();
    if (text.size() < 3 || text.back() != '.' || text[text.size() - 2] == '.' || last->GetSyntForms().size() != 1)
        return;
    const CSyntForm* only = last->GetSyntForms().front();
    if (only->GetCategory() != ID_NOUN || only->GetLexemeId() != 0 || last->FindProperty(ID_NOT_WORD) != nullptr)
        return;
    if (IsTitleWord(last) || text == "Mr." || text == "Mrs." || text == "Ms." || text == "Dr.")
        return;
    const std::string cut = text.substr(0, text.size() - 1);
    last->SetText(cut.c_str());
    // Without a full stop left ("no", "etc") the word takes the lexicon's readings.
    if (cut.find('.') == std::string::npos && m_tagger != nullptr) {
        CParseTree scratch;
        if (m_tagger->AnalyseWord(cut.c_str(), &scratch) == 0)
            ReplaceReadings(&scratch, last);
    }
    CParseTree* stop = new CParseTree;
    CloneProperties(last, stop);
    stop->SetText(".");
    SetOnlyReading(stop, ID_TER_DELIM);
    stop->GetSyntForms().front()->SetLexemeId(ID_PERIOD);
    nodes.push_back(stop);
}

void CEngLexicalStage::ReadAbbreviations(std::vector<CParseTree*>& nodes) {
    // An abbreviation token ("Mr.", "Dr.", "U.S.") gets the readings the
    // lexicon has for it, with its full stops or without them ("Mr", "US").
    // "No." before a number is the number sign, which Polish writes "nr"
    // without a full stop and does not inflect ("No. 5", "Nos. 3 and 4").
    for (size_t i = 0; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        const std::string text = node->GetOwnText().GetString();
        if ((text == "No." || text == "no." || text == "Nos." || text == "nos.") && i + 1 < nodes.size() &&
            HasReadingOf(nodes[i + 1], ID_NUM)) {
            // The sentence's first word keeps its capital.
            bool opening = true;
            for (size_t k = 0; k < i && opening; ++k)
                opening = HasReadingOf(nodes[k], ID_DELIM);
            node->SetText(opening && IsUpperChar(text[0]) ? "Nr" : "nr");
            MakeBareName(node);
            continue;
        }
        if (text.size() < 2 || text.find('.') == std::string::npos || node->GetSyntForms().size() != 1 ||
            node->FindProperty(ID_NOT_WORD) != nullptr)
            continue;
        const CSyntForm* only = node->GetSyntForms().front();
        if (only->GetCategory() != ID_NOUN || only->GetLexemeId() != 0)
            continue;
        std::string bare;
        for (char c : text)
            if (c != '.')
                bare += c;
        const std::string cut = text.back() == '.' ? text.substr(0, text.size() - 1) : text;
        // "Dr" is in the lexicon as "dr": a capital before lower-case letters
        // is also tried in lower case ("US" is not: it would be "us").
        std::string lower;
        if (bare.size() >= 2 && IsUpperChar(bare[0])) {
            bool restLower = true;
            for (size_t k = 1; k < bare.size(); ++k)
                restLower = restLower && !IsUpperChar(bare[k]);
            if (restLower) {
                lower = bare;
                lower[0] = ToLowerChar(lower[0]);
            }
        }
        for (const std::string& form : {text, cut, bare, lower}) {
            CParseTree scratch;
            // A single letter would read as a letter or a numeral ("v.").
            if (form.size() < 2 || m_tagger->AnalyseWord(form.c_str(), &scratch) != 0)
                continue;
            ReplaceReadings(&scratch, node);
            break;
        }
    }
}

void CEngLexicalStage::ReadUnits(std::vector<CParseTree*>& nodes) {
    // A unit written short after a number ("5 km", "20 kg") is a noun the
    // grammar can take as the number's head; it is kept as written.
    static const char* const units[] = {"km", "cm", "mm", "m", "kg", "mg", "g", "ml", "l", "h", "hr", "hrs",
                                        "min", "mph", "kph", "km/h", "lb", "lbs", "oz", "ft", "kW", "MW", "GB",
                                        "MB", "kB", "Hz", "kHz", "MHz", "GHz", "V", "W", "dB"};
    auto isUnit = [](const std::string& text) {
        for (const char* u : units)
            if (text == u)
                return true;
        return false;
    };
    // A unit glued to its number ("160km") becomes a number and a unit.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const std::string text = nodes[i]->GetOwnText().GetString();
        size_t digits = 0;
        while (digits < text.size() && ((text[digits] >= '0' && text[digits] <= '9') || text[digits] == '.'))
            ++digits;
        if (digits == 0 || digits == text.size() || text[0] == '.' || text[digits - 1] == '.' ||
            !isUnit(text.substr(digits)))
            continue;
        CParseTree* number = nodes[i];
        CParseTree* unit = new CParseTree;
        CloneProperties(number, unit);
        unit->SetText(text.substr(digits).c_str());
        SetOnlyReading(unit, ID_NOUN0);
        number->SetText(text.substr(0, digits).c_str());
        SetOnlyReading(number, ID_CARD_NUM);
        number->RemoveProperties(ID_NOT_WORD);
        unit->RemoveProperties(ID_NOT_WORD);
        nodes.insert(nodes.begin() + static_cast<long>(i) + 1, unit);
    }
    // A degree sign after a number is its unit, with the scale or the
    // compass letter after it ("30 °C", "35 ° W" become "30 °C", "35 °W"):
    // the sign alone is no word the grammar can take.
    const std::string degree = CP1250("°");
    for (size_t i = 1; i < nodes.size(); ++i) {
        const std::string& before = nodes[i - 1]->GetOwnText().str();
        if (nodes[i]->GetOwnText().str() != degree || before.empty() || before[0] < '0' || before[0] > '9' ||
            !HasReadingOf(nodes[i - 1], ID_NUM))
            continue;
        if (i + 1 < nodes.size()) {
            const std::string letter = nodes[i + 1]->GetOwnText().str();
            if (letter.size() == 1 && std::strchr("CFKNSEW", letter[0]) != nullptr) {
                nodes[i]->SetText((degree + letter).c_str());
                delete nodes[i + 1];
                nodes.erase(nodes.begin() + static_cast<long>(i) + 1);
            }
        }
    }
    for (size_t i = 1; i < nodes.size(); ++i) {
        CParseTree* number = nodes[i - 1];
        const std::string digits = number->GetOwnText().GetString();
        if (digits.empty() || digits[0] < '0' || digits[0] > '9' || number->GetSyntForms().empty() ||
            !IsCategoryA(number->GetSyntForms().front()->GetCategory(), ID_NUM))
            continue;
        const std::string unit = nodes[i]->GetOwnText().GetString();
        if (!isUnit(unit) && unit.compare(0, degree.size(), degree) != 0)
            continue;
        SetOnlyReading(nodes[i], ID_NOUN0);
        CMorphForm* form = nodes[i]->GetSyntForms().front()->GetMorphForms().front();
        form->SetValue(ID_NUMBER, digits == "1" ? ID_F_SING : ID_F_PLURAL);
        form->SetValue(ID_PERSON, ID_F_THIRD_P);
        nodes[i]->RemoveProperties(ID_NOT_WORD);
    }
}

void CEngLexicalStage::SpellOutDateParts(std::vector<CParseTree*>& nodes) {
    // Beside a day, an abbreviated month reads as its full name ("Dec. 5");
    // beside a month, a day written as an ordinal reads as its number
    // ("December 5th", "5th December"): the target writes a date one way.
    auto isDay = [](const CParseTree* node) {
        const long ordinal = OrdinalValue(node->GetOwnText().GetString());
        return IsDayNumber(node) || (ordinal >= 1 && ordinal <= 31);
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        CParseTree* month = nodes[i];
        const char* fullName = MonthOfAbbreviation(month->GetOwnText().GetString());
        if (!fullName && MonthNumber(month) == 0)
            continue;
        CParseTree* before = i > 0 && isDay(nodes[i - 1]) ? nodes[i - 1] : nullptr;
        CParseTree* after = i + 1 < nodes.size() && isDay(nodes[i + 1]) ? nodes[i + 1] : nullptr;
        CParseTree* day = after ? after : before;
        if (!day)
            continue;
        CParseTree scratch;
        if (fullName && m_tagger->AnalyseWord(fullName, &scratch) == 0) {
            ReplaceReadings(&scratch, month);
            month->SetText(fullName);
        }
        const long ordinal = OrdinalValue(day->GetOwnText().GetString());
        if (ordinal < 1)
            continue;
        SetOnlyReading(day, ID_CARD_NUM);
        day->SetText(std::to_string(ordinal).c_str());
    }
}

void CEngLexicalStage::ReadDates(std::vector<CParseTree*>& nodes) {
    SpellOutDateParts(nodes);
    // "May 5, 2020" is written day first, "5 May 2020", the order the target
    // language needs; the comma before the year goes.
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        if (MonthNumber(nodes[i]) == 0 || !IsDayNumber(nodes[i + 1]))
            continue;
        if (i > 0 && IsDayNumber(nodes[i - 1]))
            continue;
        std::swap(nodes[i], nodes[i + 1]);
        if (i + 3 < nodes.size() && nodes[i + 2]->GetOwnText() == CString(",") && IsYearNumber(nodes[i + 3])) {
            delete nodes[i + 2];
            nodes.erase(nodes.begin() + static_cast<long>(i) + 2);
        }
    }
    // A month after a day number is the month of that day: it is read as a
    // month noun only, and a target with cases writes it in the genitive
    // ("5 maja"), whatever case its phrase takes.
    for (size_t i = 1; i < nodes.size(); ++i) {
        if (MonthNumber(nodes[i]) == 0 || !IsDayNumber(nodes[i - 1]))
            continue;
        CParseTree* month = nodes[i];
        bool hasNoun = false;
        for (const CSyntForm* r : month->GetSyntForms())
            hasNoun = hasNoun || (r->GetCategory() != 0 && IsCategoryA(r->GetCategory(), ID_NOUN));
        if (!hasNoun)
            continue;
        month->SetSyntForm(nullptr);
        std::vector<CSyntForm*>& readings = month->GetSyntForms();
        for (size_t k = readings.size(); k-- > 0;)
            if (readings[k]->GetCategory() == 0 || !IsCategoryA(readings[k]->GetCategory(), ID_NOUN)) {
                delete readings[k];
                readings.erase(readings.begin() + static_cast<long>(k));
            }
        for (CSyntForm* r : readings)
            for (CMorphForm* f : r->GetMorphForms())
                f->SetValue(ID_CASE, ID_F_GEN | kLockMark);
    }
}

bool CEngLexicalStage::JoinHyphenCompound(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart,
                                          bool known) {
    CParseTree* node = nodes[static_cast<size_t>(index)];
    const std::string word = node->GetOwnText().GetString();
    std::vector<std::string> pieces;
    size_t pos = 0;
    for (;;) {
        const size_t h = word.find('-', pos);
        const std::string piece = word.substr(pos, h == std::string::npos ? std::string::npos : h - pos);
        if (piece.empty())
            return false;
        pieces.push_back(piece);
        if (h == std::string::npos)
            break;
        pos = h;
        while (pos < word.size() && word[pos] == '-')
            ++pos;
    }
    if (pieces.size() < 2 || pieces.size() > 4)
        return false;
    const size_t next = static_cast<size_t>(index) + 1;
    const bool beforeNoun =
        next < nodes.size() && HasReadingOf(nodes[next], ID_NOUN) && !HasReadingOf(nodes[next], ID_PREP);
    auto replaceReadings = [node](int category) {
        SetOnlyReading(node, category);
        node->RemoveProperties(ID_NOT_WORD);
        return node->GetSyntForms().front();
    };

    // A name with a number ("COVID-19", "Il-76") or of capitalised pieces
    // ("Star-Tribune", "Hewlett-Packard") is one name, kept as written.
    bool allCapitalised = true, anyDigit = false, restDigits = true;
    for (size_t i = 0; i < pieces.size(); ++i) {
        allCapitalised = allCapitalised && IsUpperChar(pieces[i][0]);
        anyDigit = anyDigit || !IsLetterWord(pieces[i]);
        if (i > 0)
            restDigits = restDigits && !IsLetterWord(pieces[i]);
    }
    if ((IsUpperChar(pieces[0][0]) && restDigits && IsLetterWord(pieces[0])) || (allCapitalised && !anyDigit)) {
        MakeBareName(node);
        return true;
    }
    // A number before words ("28-year-old", "a 5-km walk") is an adjective
    // kept as written: its pieces have no one translation to put together.
    if (anyDigit) {
        if (!IsAllDigitsText(pieces[0]))
            return false;
        CParseTree last;
        for (size_t i = 1; i < pieces.size(); ++i)
            if (!IsLetterWord(pieces[i]) || IsUpperChar(pieces[i][0]))
                return false;
        if (m_tagger->AnalyseWord(pieces.back().c_str(), &last) != 0)
            return false;
        if (PickReading(&last, {ID_ADJ, ID_VERB}, true) == nullptr && !beforeNoun)
            return false;
        replaceReadings(ID_ADJ0)->GetMorphForms().front()->SetValue(ID_GRADE, ID_F_GR_REG);
        return true;
    }
    // A prefix that the lexicon does not hold alone ("co-driver",
    // "pre-season", "mid-March"): the word reads as its base.
    if (pieces.size() == 2 && IsPrefix(pieces[0]) && !IsUpperChar(pieces[1][0])) {
        CParseTree base;
        if (m_tagger->AnalyseWord(pieces[1].c_str(), &base) != 0)
            return false;
        ReplaceReadings(&base, node);
        node->RemoveProperties(ID_NOT_WORD);
        return true;
    }
    if (pieces.size() == 2 && ReadNonCompound(node, pieces, atSentenceStart))
        return true;
    // A capitalised piece makes a name ("Hewlett-Packard", "Anglo-Saxon"),
    // left to the ordinary split; only a sentence-initial capital is lowered.
    std::vector<CParseTree> analysed(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        // A proper adjective opens a compound as it is written
        // ("French-speaking"); a sentence-initial capital is lowered.
        if (IsUpperChar(piece[0]) && i == 0 && m_tagger->AnalyseWord(piece.c_str(), &analysed[i]) == 0 &&
            HasReadingOf(&analysed[i], ID_ADJ))
            continue;
        analysed[i].SetSyntForm(nullptr);
        for (CSyntForm* r : analysed[i].GetSyntForms())
            delete r;
        analysed[i].GetSyntForms().clear();
        if (IsUpperChar(piece[0])) {
            if (i != 0 || !atSentenceStart)
                return false;
            piece[0] = ToLowerChar(piece[0]);
        }
        if (m_tagger->AnalyseWord(piece.c_str(), &analysed[i]) != 0)
            return false;
    }
    CParseTree& head = analysed.back();
    // The compound works as an adjective when its head is one or a participle
    // ("low-cost", "police-guarded"), or when a noun-headed compound stands
    // before a noun ("low-income countries", "a half-mile walk"). A word the
    // lexicon holds without a translation keeps its reading when its head is
    // a participle ("full-blown", "red-handed"): such pieces do not translate.
    if (known && PickReading(&head, {ID_VERB}, true) != nullptr)
        return false;
    const CSyntForm* headReading = PickReading(&head, {ID_ADJ, ID_VERB}, true);
    bool adjective = headReading != nullptr;
    const bool headIsAdjectival = adjective;
    if (!adjective) {
        headReading = PickReading(&head, {ID_NOUN}, false);
        if (headReading == nullptr)
            return false;
        adjective = beforeNoun;
    }
    std::vector<int> ids;
    for (size_t i = 0; i + 1 < analysed.size(); ++i) {
        // A number or a function word as a piece ("two-dozen", "in-principle",
        // "state-of-the-art") has no translation of its own as a piece.
        if (HasReadingOf(&analysed[i], ID_NUM) || HasReadingOf(&analysed[i], ID_PREP) ||
            HasReadingOf(&analysed[i], ID_ART) || HasReadingOf(&analysed[i], ID_CONJ))
            return false;
        // Before an adjective or a participle a piece that is an adverb in
        // -ly or "well" modifies it as one ("well-paid", "newly-built").
        const std::string& piece = pieces[i];
        const bool adverb = headIsAdjectival && (piece == "well" || (piece.size() > 3 && piece.ends_with("ly")));
        const CSyntForm* r = adverb ? PickReading(&analysed[i], {ID_ADV}, false) : nullptr;
        if (r == nullptr)
            r = PickReading(&analysed[i], {ID_ADJ, ID_NOUN, ID_ADV}, false);
        if (r == nullptr)
            return false;
        ids.push_back(r->GetLexemeId());
    }
    ids.push_back(headReading->GetLexemeId());
    // The expansion writes the pieces last to first, the way a Polish
    // compound puts its head first; an adjective-like compound keeps the
    // English order instead ("low-income" as "niski dochód").
    if (adjective)
        std::reverse(ids.begin(), ids.end());

    // One word of the compound's category; the transfer expands it into its
    // pieces (the compound-word list holds their lexemes in text order).
    node->SetSyntForm(nullptr);
    for (CSyntForm* r : node->GetSyntForms())
        delete r;
    node->GetSyntForms().clear();
    CSyntForm* reading = new CSyntForm;
    reading->SetCategory(adjective ? ID_ADJ0 : ID_NOUN0);
    if (adjective) {
        CMorphForm* form = new CMorphForm;
        form->SetValue(ID_GRADE, ID_F_GR_REG);
        reading->GetMorphForms().push_back(form);
    } else {
        for (const CMorphForm* f : headReading->GetMorphForms())
            reading->GetMorphForms().push_back(new CMorphForm(*f));
    }
    node->GetSyntForms().push_back(reading);
    node->RemoveProperties(ID_NOT_WORD);
    node->GetProperties().push_back(new CIdVectorProperty(ID_COMPOUND_WORD, ids));
    return true;
}

bool CEngLexicalStage::KeepHyphenWordWhole(CParseTree* node) {
    const std::string word = node->GetOwnText().GetString();
    if (m_tagger == nullptr || word.size() < 3 || word.front() == '-' || word.back() == '-' ||
        word.find("--") != std::string::npos)
        return false;
    std::vector<std::string> pieces;
    for (size_t pos = 0;;) {
        const size_t h = word.find('-', pos);
        pieces.push_back(word.substr(pos, h == std::string::npos ? std::string::npos : h - pos));
        if (h == std::string::npos)
            break;
        pos = h + 1;
    }
    // An ordinal before a word ("37th-largest") is left to the split, which
    // reads the ordinal and the word each as itself.
    if (pieces.size() < 2 || std::none_of(pieces.begin(), pieces.end(), IsLetterWord) || OrdinalValue(pieces[0]) >= 0)
        return false;
    // Number words ("one-fifth", "eight-thirty") are read piece by piece.
    for (const std::string& piece : pieces) {
        CParseTree analysed;
        if (IsLetterWord(piece) && m_tagger->AnalyseWord(piece.c_str(), &analysed) == 0 &&
            HasReadingOf(&analysed, ID_NUM))
            return false;
    }
    // The last piece gives the number: "xdg-utils" is plural.
    int number = ID_F_SING;
    CParseTree head;
    if (IsLetterWord(pieces.back()) && m_tagger->AnalyseWord(pieces.back().c_str(), &head) == 0)
        if (const CSyntForm* noun = PickReading(&head, {ID_NOUN}, false))
            if (!noun->GetMorphForms().empty() && noun->GetMorphForms().front()->GetValue(ID_NUMBER) == ID_F_PLURAL)
                number = ID_F_PLURAL;
    SetOnlyReading(node, ID_NOUN0);
    CMorphForm* form = node->GetSyntForms().front()->GetMorphForms().front();
    form->SetValue(ID_NUMBER, number);
    form->SetValue(ID_PERSON, ID_F_THIRD_P);
    node->RemoveProperties(ID_NOT_WORD);
    return true;
}

bool CEngLexicalStage::ReadNonCompound(CParseTree* node, const std::vector<std::string>& pieces, bool atSentenceStart) {
    // "non-" ("non-existent", "Non-profit" at the start of a sentence): an
    // adjective the dictionary holds written together ("nonexistent":
    // nieistniejący) is read as that word, which keeps the Polish "nie-" in
    // one word. Other words are left to the compound.
    std::string first = pieces[0];
    if (atSentenceStart && !first.empty()) first[0] = ToLowerChar(first[0]);
    if (first != "non" || !IsLetterWord(pieces[1]) || IsUpperChar(pieces[1][0]) || m_tagger == nullptr)
        return false;
    CParseTree joined;
    if (m_tagger->AnalyseWord(("non" + pieces[1]).c_str(), &joined) == 0) {
        std::vector<CSyntForm*>& readings = joined.GetSyntForms();
        joined.SetSyntForm(nullptr);
        for (size_t r = readings.size(); r-- > 0;)
            if (readings[r]->GetLexemeId() == 0 || readings[r]->GetCategory() == 0 ||
                !IsCategoryA(readings[r]->GetCategory(), ID_ADJ)) {
                delete readings[r];
                readings.erase(readings.begin() + static_cast<long>(r));
            }
        if (!readings.empty() && Translatable(&joined)) {
            ReplaceReadings(&joined, node);
            node->RemoveProperties(ID_NOT_WORD);
            return true;
        }
    }
    return false;
}

bool CEngLexicalStage::ReadNegatedParticiple(CParseTree* node) {
    // "unpublished", "unpaved": a past participle the lexicon lacks with
    // "un" before it (or read as a verb in un- the dictionary does not
    // translate) is that participle negated; Polish writes it as one
    // negated participle (nieopublikowany). Only before a noun: after "be"
    // the negation would pass to the clause.
    std::string word = node->GetOwnText().GetString();
    if (word.size() < 7 || m_tagger == nullptr)
        return false;
    word[0] = ToLowerChar(word[0]);
    if (word.compare(0, 2, "un") != 0 || !EndsWith(word, "ed"))
        return false;
    CParseTree base;
    if (m_tagger->AnalyseWord(word.substr(2).c_str(), &base) != 0)
        return false;
    std::vector<CSyntForm*>& readings = base.GetSyntForms();
    base.SetSyntForm(nullptr);
    for (size_t r = readings.size(); r-- > 0;)
        if (!IsParticipleReading(readings[r]) || !readings[r]->HasMorphValue(ID_VB_FORM, ID_F_PPART_FORM) ||
            readings[r]->GetLexemeId() == 0) {
            delete readings[r];
            readings.erase(readings.begin() + static_cast<long>(r));
        }
    if (readings.empty())
        return false;
    for (CSyntForm* r : readings)
        for (CMorphForm* f : r->GetMorphForms())
            f->SetValue(ID_NEG, ID_F_NEG_Y | kLockMark);
    ReplaceReadings(&base, node);
    node->RemoveProperties(ID_NOT_WORD);
    return true;
}

CEngLexicalStage::CEngLexicalStage() {
    if (CLanguageModule* m = SourceFirst(kEnglish)) {
        m_tagger = m->GetTagger();
        m_lexicon = m->GetLexicon();
    }
}

CEngLexicalStage::CEngLexicalStage(CAbstractTagger* tagger, CLexicon* lexicon) {
    m_tagger = tagger;
    m_lexicon = lexicon;
}

bool CEngLexicalStage::Load(CString) {
    CLanguageModule* m = ModuleOfLanguage(kEnglish);
    if (m == nullptr)
        return false;
    // One word a line; "#" opens a comment line. A data folder without the
    // list reads no corpus names.
    m_corpusNames.clear();
    std::ifstream names(platform::JoinPath(m->GetDataDir(), "EngNames.txt").GetString());
    for (std::string line; std::getline(names, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] != '#' && line.size() < 64)
            m_corpusNames.insert(line);
    }
    return LoadContractions(platform::JoinPath(m->GetDataDir(), "EngContr.dat"));
}

int CEngLexicalStage::SplitToken(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart) {
    {
        CParseTree* node = nodes[static_cast<size_t>(index)];
        const std::vector<CSyntForm*>& readings = node->GetSyntForms();
        const bool unknown = readings.empty() || readings.front()->GetCategory() == 0;
        // The dictionary is asked only for the words the other tests leave.
        // Two hyphens between words are a dash ("shards--they"), no compound.
        const bool dash = std::strstr(node->GetOwnText().GetString(), "--") != nullptr;
        if (!dash && std::strchr(node->GetOwnText().GetString(), '-') != nullptr && (unknown || !Translatable(node)) &&
            JoinHyphenCompound(nodes, index, atSentenceStart, !unknown))
            return 0;
        // Split into pieces and hyphens, such a word breaks the phrase it
        // stands in; whole, it is one more noun of it.
        if (unknown && std::strchr(node->GetOwnText().GetString(), '-') != nullptr && KeepHyphenWordWhole(node))
            return 0;
        const size_t next = static_cast<size_t>(index) + 1;
        if (next < nodes.size() && HasReadingOf(nodes[next], ID_NOUN) && (unknown || !Translatable(node)) &&
            ReadNegatedParticiple(node))
            return 0;
    }
    std::string word;
    int length = 0;
    bool known = false;
    int result = SplitTokenShared(nodes, index, atSentenceStart, word, length, known);
    if (known)
        return 0;
    if (result != 0 && length > 2)
        result = SplitEnding(nodes, index, word, atSentenceStart);
    RemoveEmptyFirstReading(nodes[static_cast<size_t>(index)]);
    return result;
}

int CEngLexicalStage::SplitEnding(std::vector<CParseTree*>& nodes, int index, const std::string& word,
                                  bool atSentenceStart) {
    const bool apostropheS = EndsWith(word, "'s");
    const bool sApostrophe = EndsWith(word, "s'");
    const bool apostropheD = EndsWith(word, "'d");
    // The other contracted auxiliaries after any word the contraction list
    // does not hold ("should've", "this'll", "what're").
    const char* auxiliary = EndsWith(word, "'ve") ? "have" : EndsWith(word, "'ll") ? "will" : EndsWith(word, "'re") ? "are" : nullptr;
    if (!apostropheS && !sApostrophe && !apostropheD && auxiliary == nullptr)
        return 2;
    CParseTree* node = nodes[static_cast<size_t>(index)];
    CParseTree* ending = new CParseTree;
    std::string cut;
    if (auxiliary != nullptr) {
        m_tagger->AnalyseWord(auxiliary, ending);
        CloneProperties(node, ending);
        cut = word.substr(0, word.size() - 3);
    } else if (apostropheD) {
        for (const char* w : {"had", "would", "should"}) {
            CParseTree scratch;
            m_tagger->AnalyseWord(w, &scratch);
            MoveReadings(&scratch, ending);
        }
        CloneProperties(node, ending);
        cut = word.substr(0, word.size() - 2);
    } else {
        if (apostropheS) {
            m_tagger->AnalyseWord("is", ending);
            CParseTree scratch;
            m_tagger->AnalyseWord("has", &scratch);
            MoveReadings(&scratch, ending);
        }
        CloneProperties(node, ending);
        CSyntForm* gen = new CSyntForm;
        gen->SetCategory(kGen);
        ending->GetSyntForms().push_back(gen);
        cut = apostropheS ? word.substr(0, word.size() - 2) : word.substr(0, word.size() - 1);
    }
    node->SetText(cut.c_str());
    int result = m_tagger->AnalyseWord(cut.c_str(), node);
    if (atSentenceStart && AnalyseSentenceInitialWord(node))
        result = 0;
    bool hasNoun = false;
    for (const CSyntForm* r : node->GetSyntForms())
        hasNoun = hasNoun || IsCategoryA(r->GetCategory(), ID_NOUN);
    if (hasNoun) {
        node->SetSyntForm(nullptr);
        std::vector<CSyntForm*>& readings = node->GetSyntForms();
        for (size_t k = readings.size(); k-- > 0;)
            if (!IsCategoryA(readings[k]->GetCategory(), ID_NOUN)) {
                delete readings[k];
                readings.erase(readings.begin() + static_cast<long>(k));
            }
    }
    if (result != 0) {
        m_tagger->AnalyseUnknownWord(cut.c_str(), node, atSentenceStart);
        result = 0;
    }
    ending->SetText(auxiliary != nullptr ? word.substr(word.size() - 3).c_str() : apostropheD ? "'d" : "'s");
    nodes.insert(nodes.begin() + index + 1, ending);
    return result;
}

int CEngLexicalStage::AnalyseSentence(const std::vector<CSentenceToken>& tokens, std::vector<CParseTree*>& nodes) {
    const int result = CLexicalStage::AnalyseSentence(tokens, nodes);
    const int does = GetCategoryId("I-ENOUN0_does");
    const int as = GetCategoryId("I-ENOUN0_as");
    for (CParseTree* node : nodes) {
        const bool match = (does != ID_ERROR && HasReadingWithLexeme(node, does)) ||
                           (as != ID_ERROR && HasReadingWithLexeme(node, as));
        if (match)
            node->RemoveSyntFormsOfCategory(ID_NOUN0);
    }
    SplitFinalStop(nodes);
    ReadDashes(nodes);
    ReadRanges(nodes);
    ReadFrontedModal(nodes);
    ReadItsWithApostrophe(nodes);
    ReadAbbreviations(nodes);
    // Acronyms are names to the grammar ("NATO agreed", "Apple's CEO"); the
    // reading keeps its lexeme, and so its translation, unless that spells
    // the letters out in several words: Polish writes "BBC", "NATO", "FBI"
    // as the English does, and keeps "ONZ" for "UN". The capitalised words
    // right after such an acronym are its part of the name, kept as
    // written too ("BBC Scotland", "BBC News").
    for (size_t i = 0; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        if (IsSpeltOutAcronym(node)) {
            MakeBareName(node);
            while (i + 1 < nodes.size() && IsCapitalisedContentWord(nodes[i + 1]) && !IsTitleWord(nodes[i + 1]))
                MakeBareName(nodes[++i]);
            continue;
        }
        for (CSyntForm* r : node->GetSyntForms())
            if (r->GetCategory() == ID_ACRONYM) {
                r->SetCategory(ID_PN);
                if (r->GetMorphForms().empty())
                    r->GetMorphForms().push_back(new CMorphForm);
                for (CMorphForm* f : r->GetMorphForms()) {
                    if (f->GetValue(ID_NUMBER) == 0)
                        f->SetValue(ID_NUMBER, ID_F_SING);
                    f->SetValue(ID_PERSON, ID_F_THIRD_P);
                }
            }
    }
    ReadAmounts(nodes);
    eng_numbers::ReadNumberWords(nodes);
    eng_readings::ChooseReadingsByNeighbours(nodes);
    ReadVerbEndings(nodes);
    ReadControlLabels(nodes);
    ReadNameChains(nodes);
    ReadCorpusNames(nodes);
    ReadOrderBeforeName(nodes);
    KeepEnclosedLetters(nodes);
    ReadNumberedNouns(nodes);
    ReadDates(nodes);
    JoinClockMarkers(nodes);
    ReadUnits(nodes);
    for (CParseTree* node : nodes)
        if (node->FindProperty(ID_COMPOUND_WORD) == nullptr)
            DropUntranslatedContentReadings(node);
    for (CParseTree* node : nodes)
        DropUngradedSelfReadings(node, m_lexicon);
    for (CParseTree* node : nodes) {
        const std::string text = node->GetOwnText().GetString();
        // Ordinals in digits are ordinal numbers, written as digits with a
        // full stop in the target.
        const long ordinal = OrdinalValue(text);
        if (ordinal >= 0) {
            SetOnlyReading(node, ID_ORD_NUM);
            node->RemoveProperties(ID_NUMBER_TO_WORD);
            node->GetProperties().push_back(new CIntProperty(ID_NUMBER_TO_WORD, static_cast<int>(ordinal)));
            continue;
        }
        // Times of day with "am"/"pm" take the 24-hour form.
        const std::string time = TwentyFourHourTime(text);
        if (!time.empty())
            node->SetText(time.c_str());
        // Polish reads a comma in a number as the decimal point: "2,243"
        // is written "2243".
        const std::string ungrouped = WithoutThousandsCommas(text);
        if (!ungrouped.empty())
            node->SetText(ungrouped.c_str());
    }
    return result;
}

CPolLexicalStage::CPolLexicalStage() {
    if (CLanguageModule* m = SourceFirst(kPolish)) {
        m_tagger = m->GetTagger();
        m_lexicon = m->GetLexicon();
    }
}

CPolLexicalStage::CPolLexicalStage(CAbstractTagger* tagger, CLexicon* lexicon) {
    m_tagger = tagger;
    m_lexicon = lexicon;
}

bool CPolLexicalStage::Load(CString) {
    CLanguageModule* m = ModuleOfLanguage(kPolish);
    if (m == nullptr)
        return false;
    return LoadContractions(platform::JoinPath(m->GetDataDir(), "PolContr.dat"));
}

int CPolLexicalStage::SplitToken(std::vector<CParseTree*>& nodes, int index, bool atSentenceStart) {
    if (ReadAbbreviation(nodes[static_cast<size_t>(index)]))
        return 0;
    if (ReadUnitOfSpeed(nodes[static_cast<size_t>(index)]))
        return 0;
    // An unknown code or foreign word with hyphens stays one unknown word,
    // which English writes as it stands.
    if (KeepHyphenWordWhole(nodes[static_cast<size_t>(index)]))
        return 2;
    std::string word;
    int length = 0;
    bool known = false;
    const int result = SplitTokenShared(nodes, index, atSentenceStart, word, length, known);
    if (known)
        return 0;
    RemoveEmptyFirstReading(nodes[static_cast<size_t>(index)]);
    return result;
}

bool CPolLexicalStage::ReadUnitOfSpeed(CParseTree* node) {
    // "km/godz." is the Polish spelling of "km/h"; either is a noun the
    // grammar can take as a number's head.
    const std::string text = node->GetOwnText().GetString();
    const char* english = nullptr;
    for (const char* unit : {"km/h", "m/s", "km/s"})
        if (text == unit)
            english = unit;
    if (text == "km/godz." || text == "km/godz")
        english = "km/h";
    if (english == nullptr)
        return false;
    node->SetText(english);
    SetOnlyReading(node, ID_NOUN0);
    CMorphForm* form = node->GetSyntForms().front()->GetMorphForms().front();
    form->SetValue(ID_PERSON, ID_F_THIRD_P);
    node->RemoveProperties(ID_NOT_WORD);
    return true;
}

bool CPolLexicalStage::KeepHyphenWordWhole(CParseTree* node) {
    const std::string word = node->GetOwnText().GetString();
    if (m_tagger == nullptr || word.size() < 3 || word.front() == '-' || word.back() == '-' ||
        word.find("--") != std::string::npos || word.find('-') == std::string::npos)
        return false;
    for (const CSyntForm* r : node->GetSyntForms())
        if (r->GetLexemeId() != 0)
            return false;
    // A code: a capital, letters, a hyphen and a number ("COVID-19",
    // "Ił-76"). The number alone would read as a count of something.
    const size_t hyphen = word.find('-');
    if (IsUpperChar(word[0]) && hyphen + 1 < word.size() && word[hyphen + 1] >= '0' && word[hyphen + 1] <= '9' &&
        word.find('-', hyphen + 1) == std::string::npos)
        return true;
    // A foreign word none of whose pieces Polish knows ("know-how"); one
    // piece Polish knows makes a Polish compound ("biało-czerwony").
    for (size_t pos = 0;;) {
        const size_t h = word.find('-', pos);
        const std::string piece = word.substr(pos, h == std::string::npos ? std::string::npos : h - pos);
        if (piece.empty() || !IsLetterWord(piece))
            return false;
        CParseTree analysed;
        if (m_tagger->AnalyseWord(piece.c_str(), &analysed) == 0)
            return false;
        std::string lower = piece;
        lower[0] = ToLowerChar(lower[0]);
        CParseTree analysedLower;
        if (lower != piece && m_tagger->AnalyseWord(lower.c_str(), &analysedLower) == 0)
            return false;
        if (h == std::string::npos)
            break;
        pos = h + 1;
    }
    return true;
}

bool CPolLexicalStage::ReadAbbreviation(CParseTree* node) {
    // The lexicon keeps an abbreviation written with a full stop ("godz.",
    // "np.", "r.") without it: the token takes the abbreviation readings of
    // the word without its stop, and no other ("w." is not the preposition).
    const std::string text = node->GetOwnText().GetString();
    if (m_tagger == nullptr || text.size() < 2 || text.back() != '.' || text[text.size() - 2] == '.')
        return false;
    // Only a token the lexicon does not know as it stands.
    for (const CSyntForm* r : node->GetSyntForms())
        if (r->GetLexemeId() != 0)
            return false;
    const std::string bare = text.substr(0, text.size() - 1);
    CParseTree scratch;
    if (m_tagger->AnalyseWord(bare.c_str(), &scratch) != 0)
        return false;
    scratch.SetSyntForm(nullptr);
    std::vector<CSyntForm*> kept;
    for (CSyntForm* r : scratch.GetSyntForms()) {
        if (r->GetCategory() == ID_ACRONYM)
            kept.push_back(r);
        else
            delete r;
    }
    scratch.GetSyntForms() = kept;
    if (kept.empty())
        return false;
    ReplaceReadings(&scratch, node);
    return true;
}

int CPolLexicalStage::AnalyseSentence(const std::vector<CSentenceToken>& tokens, std::vector<CParseTree*>& nodes) {
    const int result = CLexicalStage::AnalyseSentence(tokens, nodes);
    JoinPolishNumberCompounds(nodes);
    DropPolishHourBeforeTime(nodes);
    ReadPolishLatAsYears(nodes);
    ReadPolishDateWords(m_tagger, nodes);
    SplitPolishFinalAbbreviationStop(nodes);
    ReadPolishForeignNames(nodes);
    ReadPolishSentenceStart(nodes);
    DropPolishImperativesAfterModifiers(nodes);
    DropPolishImperativesBeforeRelatives(nodes);
    PreferPolishNounsAgreeingWithTheirAdjective(nodes);
    PreferPolishAdverbsOfTheirOwn(nodes);
    PreferPolishUninflectedWords(nodes);
    ReadPolishNegatedParticiples(m_tagger, nodes);
    const int powinien = GetCategoryId("I-PV-powinien");
    if (powinien == ID_ERROR)
        return result;
    for (CParseTree* node : nodes)
        for (CSyntForm* r : node->GetSyntForms())
            if (r->GetLexemeId() == powinien) {
                for (CMorphForm* f : r->GetMorphForms())
                    f->SetValue(ID_TENSE, ID_F_PRESENT);
                break;
            }
    return result;
}
