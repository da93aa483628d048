// English numbers of several words read as one cardinal in its Polish words.
#include "EngNumberWords.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "CodePage.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "Property.h"
#include "SyntForm.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>

namespace eng_numbers {

namespace {

constexpr long long kThousand = 1000;
constexpr long long kMillion = 1000 * kThousand;
constexpr long long kBillion = 1000 * kMillion;
constexpr long long kLimit = 1000 * kBillion;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

long long SimpleWordValue(std::string_view word) {
    // Compared as views: the length turns most words away before any byte
    // is read. "zero" counts nothing here.
    static constexpr std::pair<std::string_view, long long> kWords[] = {
        {"one", 1},          {"two", 2},         {"three", 3},       {"four", 4},         {"five", 5},
        {"six", 6},          {"seven", 7},       {"eight", 8},       {"nine", 9},         {"ten", 10},
        {"eleven", 11},      {"twelve", 12},     {"thirteen", 13},   {"fourteen", 14},    {"fifteen", 15},
        {"sixteen", 16},     {"seventeen", 17},  {"eighteen", 18},   {"nineteen", 19},    {"twenty", 20},
        {"thirty", 30},      {"forty", 40},      {"fifty", 50},      {"sixty", 60},       {"seventy", 70},
        {"eighty", 80},      {"ninety", 90},     {"hundred", 100},   {"thousand", kThousand},
        {"million", kMillion}, {"billion", kBillion}};
    if (word.size() < 3 || word.size() > 9) return -1;
    for (const auto& [text, value] : kWords)
        if (word == text) return value;
    return -1;
}

bool IsMultiplier(long long v) { return v == 100 || v == kThousand || v == kMillion || v == kBillion; }

// Polish takes the "few" form after a count ending in 2, 3 or 4, except the
// counts ending in 12, 13 or 14.
bool TakesFewForm(long long count) {
    const long long last = count % 10, lastTwo = count % 100;
    return last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
}

// The forms of tysiąc, milion and miliard: one, few (2-4), many, and the
// genitive singular that a fraction takes.
struct MultiplierForms {
    long long value;
    const char* one;
    const char* few;
    const char* many;
    const char* fraction;
};

const MultiplierForms* FormsOf(long long multiplier) {
    static const MultiplierForms forms[] = {
        {kThousand, "tysiąc", "tysiące", "tysięcy", "tysiąca"},
        {kMillion, "milion", "miliony", "milionów", "miliona"},
        {kBillion, "miliard", "miliardy", "miliardów", "miliarda"},
    };
    for (const MultiplierForms& f : forms)
        if (f.value == multiplier) return &f;
    return nullptr;
}

void Append(std::string& text, const char* word) {
    if (!text.empty()) text += ' ';
    text += word;
}

// Polish words of 0 <= n <= 999 (UTF-8), appended.
void AppendHundreds(std::string& text, int n) {
    static const char* const units[] = {"", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem",
                                        "dziewięć"};
    static const char* const teens[] = {"dziesięć", "jedenaście", "dwanaście", "trzynaście", "czternaście",
                                        "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"};
    static const char* const tens[] = {"", "", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt",
                                       "sześćdziesiąt", "siedemdziesiąt", "osiemdziesiąt", "dziewięćdziesiąt"};
    static const char* const hundreds[] = {"", "sto", "dwieście", "trzysta", "czterysta", "pięćset", "sześćset",
                                           "siedemset", "osiemset", "dziewięćset"};
    if (n / 100) Append(text, hundreds[n / 100]);
    const int r = n % 100;
    if (r >= 10 && r < 20) {
        Append(text, teens[r - 10]);
        return;
    }
    if (r / 10) Append(text, tens[r / 10]);
    if (r % 10) Append(text, units[r % 10]);
}

bool IsDigitCount(const std::string& t) {
    // Digits with at most one decimal point inside ("340", "2.3").
    if (t.empty() || t.front() == '.' || t.back() == '.') return false;
    int points = 0;
    for (char c : t) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    return points <= 1 && t.size() <= 9;
}

// The node has a reading of a number (a count in digits has its bare one).
bool HasCardinalReading(CParseTree* node) {
    for (const CSyntForm* r : node->GetSyntForms())
        if (r != nullptr && r->GetCategory() != 0 && IsCategoryA(r->GetCategory(), ID_NUM)) return true;
    return false;
}

// WordValue of a word already lowered.
long long LoweredWordValue(std::string_view w) {
    const size_t hyphen = w.find('-');
    if (hyphen == std::string_view::npos) return SimpleWordValue(w);
    const long long tens = SimpleWordValue(w.substr(0, hyphen));
    const long long unit = SimpleWordValue(w.substr(hyphen + 1));
    if (tens < 20 || tens > 90 || tens % 10 != 0 || unit < 1 || unit > 9) return -1;
    return tens + unit;
}

// The node's text as a word of a number, lowered; empty for another token.
std::string NumberWordOf(CParseTree* node) {
    // "and" and the number words have 3 to 13 letters ("seventy-seven"):
    // another length is turned away before any text is built, and a word of
    // that length is lowered on the stack.
    const char* raw = node->GetOwnText().GetString();
    const size_t length = std::strlen(raw);
    if (length < 3 || length > 13) return std::string();
    // They all begin with one of these letters.
    const int first = std::tolower(static_cast<unsigned char>(raw[0]));
    if (std::strchr("aotfsenhmb", first) == nullptr || first == 0) return std::string();
    char lowered[13];
    for (size_t i = 0; i < length; ++i)
        lowered[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(raw[i])));
    const std::string_view text(lowered, length);
    return text == "and" || LoweredWordValue(text) > 0 ? std::string(text) : std::string();
}

void MakeCardinal(CParseTree* node, const CString& text, bool plural, long long value) {
    node->SetSyntForm(nullptr);
    for (CSyntForm* r : node->GetSyntForms()) delete r;
    node->GetSyntForms().clear();
    CSyntForm* reading = new CSyntForm;
    reading->SetCategory(ID_CARD_NUM);
    CMorphForm* form = new CMorphForm;
    form->SetValue(ID_NUMBER, plural ? ID_F_PLURAL : ID_F_SING);
    reading->GetMorphForms().push_back(form);
    node->GetSyntForms().push_back(reading);
    node->SetText(text);
    node->RemoveProperties(ID_NOT_WORD);
    node->RemoveProperties(ID_NUMBER_TO_WORD);
    node->GetProperties().push_back(new CIntProperty(ID_NUMBER_TO_WORD, value <= 0x7fffffff ? static_cast<int>(value) : 0));
}

// The nodes' texts joined by blanks.
CString JoinedText(const std::vector<CParseTree*>& nodes, size_t first, size_t end) {
    std::string text;
    for (size_t k = first; k < end; ++k) {
        if (k != first) text += ' ';
        text += nodes[k]->GetOwnText().GetString();
    }
    return CString(text.c_str());
}

void Merge(std::vector<CParseTree*>& nodes, size_t first, size_t end, bool plural, long long value) {
    MakeCardinal(nodes[first], JoinedText(nodes, first, end), plural, value);
    for (size_t k = first + 1; k < end; ++k) delete nodes[k];
    nodes.erase(nodes.begin() + static_cast<long>(first) + 1, nodes.begin() + static_cast<long>(end));
}

}  // namespace

long long WordValue(const std::string& word) {
    // "twenty-five": tens, a hyphen and a unit.
    return LoweredWordValue(Lower(word));
}

long long RunValue(const std::vector<std::string>& words) {
    long long total = 0;       // the groups of thousands, millions, ... read so far
    long long group = 0;       // the group being read (below a thousand)
    long long lastBig = kLimit;  // each multiplier of a thousand or more is smaller than the one before
    long long previous = 0;    // the value of the previous word, 0 at the start and after "and"
    bool any = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string w = Lower(words[i]);
        if (w == "and") {
            // Only between a hundred (or more) and the tens or units after it.
            if (previous < 100 || i + 1 == words.size()) return -1;
            previous = 0;
            continue;
        }
        const long long v = WordValue(w);
        if (v <= 0) return -1;
        any = true;
        if (v == 100) {
            if (group % 100 != 0 && group >= 100) return -1;  // "three hundred five hundred"
            if (group >= 100 || (previous != 0 && previous >= 100)) return -1;
            group = (group == 0 ? 1 : group) * 100;
        } else if (IsMultiplier(v)) {
            if (v >= lastBig) return -1;
            if (group == 0 && previous == 0 && total == 0 && i != 0) return -1;
            total += (group == 0 ? 1 : group) * v;
            group = 0;
            lastBig = v;
        } else {
            // Tens, teens and units: a unit may follow tens ("twenty five"),
            // nothing else may follow a number below a hundred.
            if (previous != 0 && previous < 100 && !(previous >= 20 && previous % 10 == 0 && v < 10)) return -1;
            if (group % 100 != 0 && !(group % 10 == 0 && v < 10)) return -1;
            group += v;
        }
        previous = v;
    }
    if (!any) return -1;
    const long long value = total + group;
    return value > 0 && value < kLimit ? value : -1;
}

CString PolishWords(long long value) {
    if (value <= 0 || value >= kLimit) return CString();
    std::string text;
    for (long long big : {kBillion, kMillion, kThousand}) {
        const long long count = value / big % 1000;
        if (count == 0) continue;
        const MultiplierForms* f = FormsOf(big);
        if (count == 1) {
            Append(text, f->one);
        } else {
            AppendHundreds(text, static_cast<int>(count));
            Append(text, TakesFewForm(count) ? f->few : f->many);
        }
    }
    AppendHundreds(text, static_cast<int>(value % 1000));
    return CString(platform::FromUtf8(text).c_str());
}

CString PolishMultiplier(const std::string& count, long long multiplier) {
    const MultiplierForms* f = FormsOf(multiplier);
    if (f == nullptr || !IsDigitCount(count)) return CString();
    const char* form = nullptr;
    if (count.find('.') != std::string::npos)
        form = f->fraction;
    else {
        const long long n = std::stoll(count);
        form = n == 1 ? f->one : TakesFewForm(n) ? f->few : f->many;
    }
    return CString(platform::FromUtf8(form).c_str());
}

CString PolishNumberText(const std::string& english) {
    std::vector<std::string> words;
    size_t from = 0;
    while (from <= english.size()) {
        const size_t blank = std::min(english.find(' ', from), english.size());
        if (blank > from) words.push_back(english.substr(from, blank - from));
        from = blank + 1;
    }
    if (words.size() == 2 && IsDigitCount(words[0])) {
        const CString form = PolishMultiplier(words[0], SimpleWordValue(Lower(words[1])));
        if (form.IsEmpty()) return CString();
        std::string digits = words[0];
        const size_t point = digits.find('.');
        if (point != std::string::npos) digits[point] = ',';
        return CString((digits + " " + form.GetString()).c_str());
    }
    if (words.empty() || (words.size() == 1 && words[0].find('-') == std::string::npos)) return CString();
    return PolishWords(RunValue(words));
}

void ReadNumberWords(std::vector<CParseTree*>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        CParseTree* node = nodes[i];
        const std::string text = node->GetOwnText().GetString();
        // A count in digits and its multiplier ("340 million", "2.3 billion").
        if (IsDigitCount(text) && i + 1 < nodes.size() && HasCardinalReading(node)) {
            const long long multiplier = SimpleWordValue(Lower(nodes[i + 1]->GetOwnText().GetString()));
            if (!PolishMultiplier(text, multiplier).IsEmpty()) {
                Merge(nodes, i, i + 2, true, static_cast<long long>(std::stod(text) * static_cast<double>(multiplier)));
                continue;
            }
        }
        const std::string word = NumberWordOf(node);
        if (word.empty() || word == "and") continue;
        // The longest run from here that makes one number.
        size_t end = i;
        std::vector<std::string> words;
        while (end < nodes.size()) {
            std::string next = NumberWordOf(nodes[end]);
            if (next.empty()) break;
            words.push_back(std::move(next));
            ++end;
        }
        long long value = -1;
        while (end > i) {
            if (words.back() != "and") {
                value = RunValue(words);
                if (value > 0) break;
            }
            words.pop_back();
            --end;
        }
        // One word is merged only when it is a hyphenated number
        // ("twenty-five"), which the lexicon lacks.
        const bool hyphenated = end == i + 1 && text.find('-') != std::string::npos;
        if (value <= 0 || (end < i + 2 && !hyphenated)) continue;
        Merge(nodes, i, end, value != 1, value);
    }
}

}  // namespace eng_numbers
