// dvmkdict: builds the two bilingual dictionaries (EngPol/EngPol.wrd,
// PolEng/PolEng.wrd) and the phrase databases of both languages from the
// dictd sources, their reverses and the core vocabulary of lingdata/.
//
//   dvmkdict --data DIR --engpol-index F --engpol-dict F --poleng-index F
//            --poleng-dict F --lingdata DIR
//
// The .dict files are the decompressed dictd texts. Progress and a summary go
// to the standard output. --list-phrases FILE lists every English phrase
// written, a line each: kind byte (hex), tab, text, tab, word ids (hex).
#include "DvDictCommon.h"

#include "BilingualDictionaryFile.h"
#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LexiconBuild.h"
#include "LexiconBuildQuery.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "PhraseDictionary.h"
#include "SyntForm.h"
#include "WordTagger.h"

#include <cmath>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

using namespace dvdict;
namespace fs = std::filesystem;

namespace {

// At most this many translations of one source word are kept.
constexpr size_t kMaxTranslations = 8;
// Kind byte of the phrases written here: matched by the lexemes of the tokens.
constexpr int kPhraseKindByLexemes = 0x20;
// Phrases kept only to be translated to: no stage of the parse matches them.
constexpr int kPhraseKindTranslationOnly = 0x60;

// Where an entry comes from; a lower tier wins.
enum Tier { kTierCore = 0, kTierDirect = 1, kTierReverse = 2 };

struct Translation {
    std::string text;  // UTF-8, one word or several
    int category = kBilingualGeneralCategory;
    bool demoted = false;  // register or archaic label: after the plain ones
    bool broader = false;  // a broader word's translation (WordNet hypernym)
};

struct Key {
    std::string lemma;
    Pos pos;
    bool operator<(const Key& o) const { return lemma != o.lemma ? lemma < o.lemma : pos < o.pos; }
};

struct SourceEntry {
    Tier tier = kTierDirect;
    std::vector<Translation> translations;
    // Reverse and synonym translations, used when none of the own ones
    // resolves in the lexicons.
    std::vector<Translation> fallback;
    // Polish verbs: the translations of the verb with "się" ("uczyć się":
    // learn), written with the reflexive category after the verb's own.
    std::vector<Translation> reflexive;
    // The reflexive senses come from the core vocabulary: their order stands.
    bool reflexiveFromCore = false;
    // The translations stand in the order given (a numeral's or a word's
    // lent to another entry), not reordered by use.
    bool keepOrder = false;
};

using Dictionary = std::map<Key, SourceEntry>;

struct Collocation {
    std::string word, preposition, translation, targetPreposition;
};

// ---- reading the dictd files ------------------------------------------------

int DecodeBase64(const std::string& s) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    long long v = 0;
    for (char c : s) {
        const size_t i = alphabet.find(c);
        if (i == std::string::npos) throw std::runtime_error("bad dictd index field " + s);
        v = v * 64 + static_cast<long long>(i);
    }
    return static_cast<int>(v);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Headword and article text of every entry of a dictd dictionary.
std::vector<std::pair<std::string, std::string>> ReadDictd(const std::string& indexPath, const std::string& dictPath) {
    const std::string dict = ReadFile(dictPath);
    std::ifstream index(indexPath);
    if (!index) throw std::runtime_error("cannot read " + indexPath);
    std::vector<std::pair<std::string, std::string>> out;
    std::set<std::pair<int, int>> seen;
    std::string line;
    while (std::getline(index, line)) {
        const std::vector<std::string> f = Split(line, "\t");
        if (f.size() < 3 || f[0].rfind("00database", 0) == 0 || f[0].rfind("00-database", 0) == 0) continue;
        const int offset = DecodeBase64(f[1]), length = DecodeBase64(f[2]);
        if (offset < 0 || length < 0 || static_cast<size_t>(offset) + length > dict.size())
            throw std::runtime_error("dictd index entry outside the dictionary: " + f[0]);
        if (!seen.insert({offset, length}).second) continue;
        out.emplace_back(f[0], dict.substr(offset, length));
    }
    return out;
}

// ---- labels -----------------------------------------------------------------

struct Label {
    int category = kBilingualGeneralCategory;
    bool demoted = false;
    bool known = false;
};

// Labels of the English-Polish source in square brackets.
Label EngPolLabel(const std::string& text) {
    static const std::map<std::string, std::pair<int, bool>> table = {
        {"komp", {3, false}}, {"sport", {14, false}}, {"muz", {12, false}}, {"muzyka", {12, false}},
        {"praw", {9, false}}, {"med", {4, false}}, {"wojsk", {10, false}}, {"techn", {5, false}},
        {"wulg", {15, true}}, {"relig", {29, false}}, {"chem", {19, false}}, {"mat", {13, false}},
        {"gram", {16, false}}, {"nieform", {6, true}}, {"lit", {28, true}}, {"przen", {31, true}},
        {"us", {33, false}}, {"us nieform", {33, true}}, {"termin", {35, false}}, {"przest", {40, true}},
        {"dawniej", {40, true}}, {"pejor", {40, true}}, {"br dawniej", {40, true}}, {"fiz", {8, false}},
        {"biol", {1, false}}, {"ekon", {0, false}}, {"geogr", {7, false}}, {"hist", {2, false}},
        {"form", {40, false}}, {"br", {40, false}}, {"br nieform", {6, true}}, {"br form", {40, false}},
    };
    const auto it = table.find(Lower(Trim(text)));
    if (it == table.end()) return {};
    // Labels of register (colloquial, vulgar, figurative, literary) only
    // put a translation after the plain ones: they name no subject, and as
    // domains they would win wherever one such word stood in the text.
    static const std::set<int> kRegister = {6, 15, 28, 31};
    if (kRegister.count(it->second.first)) return {kBilingualGeneralCategory, true, true};
    return {it->second.first, it->second.second, true};
}

// Labels of the Polish-English source: the first word of a parenthesised
// list at the start of a definition line.
Label PolEngLabel(const std::string& firstWord) {
    static const std::map<std::string, std::pair<int, bool>> table = {
        {"geografia", {7, false}}, {"potocznie", {6, true}}, {"medycyna", {4, false}}, {"anatomia", {4, false}},
        {"farmacja", {4, false}}, {"fizjologia", {4, false}}, {"historia", {2, false}}, {"botanika", {1, false}},
        {"zoologia", {1, false}}, {"ornitologia", {1, false}}, {"biologia", {1, false}}, {"ichtiologia", {1, false}},
        {"entomologia", {1, false}}, {"biochemia", {1, false}}, {"dendrologia", {1, false}},
        {"kynologia", {1, false}}, {"systematyka", {1, false}}, {"religioznawstwo", {29, false}},
        {"kościelny", {29, false}}, {"chemia", {19, false}}, {"językoznawstwo", {16, false}},
        {"gramatyka", {16, false}}, {"kulinaria", {26, false}}, {"spożywczy", {26, false}},
        {"przenośnie", {31, true}}, {"muzykologia", {12, false}}, {"technologia", {5, false}},
        {"motoryzacja", {5, false}}, {"budownictwo", {5, false}}, {"informatyka", {3, false}},
        {"sport", {14, false}}, {"fizyka", {8, false}}, {"astronomia", {17, false}}, {"prawo", {9, false}},
        {"administracja", {9, false}}, {"matematyka", {13, false}}, {"geometria", {13, false}},
        {"wojskowość", {10, false}}, {"geologia", {18, false}}, {"mineralogia", {18, false}},
        {"ekonomia", {0, false}}, {"handel", {23, false}}, {"architektura", {11, false}},
        {"filozofia", {22, false}}, {"sztuka", {32, false}}, {"rolnictwo", {30, false}},
        {"wulgarnie", {15, true}}, {"biblijny", {21, false}}, {"archeologia", {20, false}},
        {"zdrobniale", {27, true}}, {"przestarzałe", {40, true}}, {"dawniej", {40, true}},
        {"rzadki", {40, true}}, {"pejoratywnie", {40, true}}, {"książkowy", {28, true}},
        {"literatura", {28, false}}, {"poetycki", {28, true}}, {"gry", {25, false}},
    };
    const auto it = table.find(firstWord);
    if (it == table.end()) return {};
    return {it->second.first, it->second.second, true};
}

// ---- text clean-up ----------------------------------------------------------

// Removes bracketed parts; returns the texts inside them.
std::string StripBrackets(const std::string& s, char open, char close, std::vector<std::string>* inner = nullptr) {
    std::string out, cur;
    int depth = 0;
    for (char c : s) {
        if (c == open) {
            if (depth++ == 0) cur.clear();
            continue;
        }
        if (c == close && depth > 0) {
            if (--depth == 0 && inner) inner->push_back(cur);
            continue;
        }
        if (depth > 0) cur.push_back(c);
        else out.push_back(c);
    }
    return out;
}

std::string CollapseSpaces(const std::string& s) {
    std::string out;
    for (const std::string& w : Words(s)) {
        if (!out.empty()) out.push_back(' ');
        out += w;
    }
    return out;
}

// The British and the American spelling of one text, written side by side
// in the Polish-English source as if they were one phrase ("nationalization
// nationalisation", "in honour in honor"): the two halves, or nothing. Halves
// that differ only in capitals stay one text (Latin names: "Alle alle").
std::vector<std::string> SpellingVariants(const std::string& t) {
    const std::vector<std::string> w = Words(t);
    if (w.size() < 2 || w.size() % 2 != 0) return {};
    // One spelling of each pair of endings and letter groups.
    auto american = [](std::string word) {
        word = Lower(word);
        static const std::vector<std::pair<std::string, std::string>> groups = {
            {"isation", "ization"}, {"ise", "ize"}, {"ising", "izing"}, {"ised", "ized"}, {"yse", "yze"},
            {"ysing", "yzing"},     {"ysed", "yzed"}, {"our", "or"},    {"tre", "ter"},   {"lled", "led"},
            {"lling", "ling"},      {"ller", "ler"},  {"ae", "e"},      {"oe", "e"},      {"ogue", "og"},
            {"ence", "ense"}};
        for (const auto& [from, to] : groups)
            for (size_t at = word.find(from); at != std::string::npos; at = word.find(from, at + to.size()))
                word.replace(at, from.size(), to);
        return word;
    };
    const size_t half = w.size() / 2;
    std::string first, second;
    bool differ = false;
    for (size_t i = 0; i < half; ++i) {
        if (american(w[i]) != american(w[half + i])) return {};
        differ = differ || Lower(w[i]) != Lower(w[half + i]);
        first += (i ? " " : "") + w[i];
        second += (i ? " " : "") + w[half + i];
    }
    if (!differ) return {};
    return {first, second};
}

// True for a text that can stand as a dictionary word or phrase.
bool IsUsableText(const std::string& t) {
    if (t.empty() || t.size() > 120) return false;
    for (const char* bad : {"sth", "sb", "somebody", "something", "someone", "one's", "oneself", "coś", "kogoś",
                            "czegoś", "komuś", "czymś", "kimś", "...", "/", "=", ":", "\"", "!", "?"}) {
        const std::string b = bad;
        if (b.find_first_of("./=:\"!?") != std::string::npos) {
            if (t.find(b) != std::string::npos) return false;
            continue;
        }
        for (const std::string& w : Words(t))
            if (w == b) return false;
    }
    return std::any_of(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); });
}

void AddTranslation(SourceEntry& entry, const Translation& t) {
    for (const Translation& have : entry.translations)
        if (have.text == t.text) return;
    entry.translations.push_back(t);
}

// ---- English-Polish source ----------------------------------------------------

Pos EngPolPos(const std::string& tag) {
    const std::string t = Lower(tag);
    if (t == "n" || t == "n comp") return kPosN;
    if (t == "v" || t == "v phras" || t == "v mod" || t == "v refl") return kPosV;
    if (t == "adj") return kPosAdj;
    if (t == "adv") return kPosAdv;
    if (t == "prep") return kPosPrep;
    if (t == "conj") return kPosConj;
    if (t == "pron") return kPosPron;
    if (t == "det") return kPosDet;
    if (t == "num") return kPosNum;
    if (t == "inter" || t == "interj") return kPosExcl;
    return kPosAny;
}

// The translations of one content text ("[label] a, b (with sth - w coś)").
void ParseEngPolTranslations(const std::string& content, const std::string& head, Label inherited,
                             SourceEntry& entry, std::vector<Collocation>& collocations) {
    std::vector<std::string> labels, parens;
    std::string text = StripBrackets(content, '[', ']', &labels);
    text = StripBrackets(text, '(', ')', &parens);
    Label label = inherited;
    for (const std::string& l : labels) {
        const Label found = EngPolLabel(l);
        if (found.known) {
            if (found.category != kBilingualGeneralCategory) label.category = found.category;
            label.demoted = label.demoted || found.demoted;
        }
    }
    std::vector<std::string> translations;
    for (const std::string& part : Split(text, ",;")) {
        const std::string t = CollapseSpaces(part);
        if (IsUsableText(t)) translations.push_back(t);
    }
    for (const std::string& t : translations) AddTranslation(entry, {t, label.category, label.demoted});
    // "(with sth - w coś)": the preposition the English word takes and the
    // Polish one its translation takes.
    for (const std::string& p : parens) {
        const size_t dash = p.find(" - ");
        if (dash == std::string::npos || translations.empty()) continue;
        const std::vector<std::string> left = Words(p.substr(0, dash)), right = Words(p.substr(dash + 3));
        if (left.empty()) continue;
        collocations.push_back({head, left[0], translations.back(), right.empty() ? "" : right[0]});
    }
}

void ParseEngPol(const std::vector<std::pair<std::string, std::string>>& articles, Dictionary& dict,
                 std::vector<Collocation>& collocations) {
    static const std::regex headLine(R"(^(.*?)\s*(/[^/]*/)?\s*(<([^>]*)>)?\s*$)");
    static const std::regex lineStart(R"(^\s*([IVX]+\.)?\s*(<([^>]*)>)?\s*(\d+\.)?\s*(.*)$)");
    for (const auto& [indexWord, article] : articles) {
        std::istringstream in(article);
        std::string line;
        if (!std::getline(in, line)) continue;
        std::smatch m;
        std::string head = Trim(line);
        Pos headPos = kPosAny;
        if (std::regex_match(line, m, headLine)) {
            head = Trim(m[1].str());
            if (m[4].matched) headPos = EngPolPos(m[4].str());
        }
        if (head.empty()) continue;
        Pos pos = headPos;
        std::string pendingPhrase;  // a phrase line whose translation follows on a " - " line
        Pos pendingPos = kPosAny;
        while (std::getline(in, line)) {
            if (Trim(line).empty()) continue;
            const std::string trimmed = Trim(line);
            if (trimmed.rfind("- ", 0) == 0 || trimmed == "-") {
                if (!pendingPhrase.empty()) {
                    SourceEntry& e = dict[{pendingPhrase, pendingPos}];
                    ParseEngPolTranslations(trimmed.substr(1), pendingPhrase, {}, e, collocations);
                }
                pendingPhrase.clear();
                continue;
            }
            pendingPhrase.clear();
            if (!std::regex_match(line, m, lineStart)) continue;
            std::string tag = m[3].matched ? m[3].str() : "";
            std::string content = m[5].str();
            // Sub-sense letters ("a. oddech", a lone "b.") and quoted examples.
            static const std::regex subSense(R"(^[a-h]\.(\s+|$))");
            content = std::regex_replace(content, subSense, "");
            if (Trim(content).empty() || Trim(content)[0] == '"' || Trim(content).rfind("``", 0) == 0) continue;
            // "good luck  szczęście": a phrase with the head word and its
            // translation after two or more blanks.
            if (tag.empty()) {
                const size_t gap = content.find("  ");
                if (gap != std::string::npos) {
                    const std::string left = CollapseSpaces(content.substr(0, gap));
                    const std::vector<std::string> lw = Words(left);
                    if (lw.size() > 1 && std::find(lw.begin(), lw.end(), head) != lw.end() && IsUsableText(left)) {
                        SourceEntry& e = dict[{left, kPosAny}];
                        ParseEngPolTranslations(content.substr(gap), left, {}, e, collocations);
                        continue;
                    }
                }
            }
            if (!tag.empty()) pos = EngPolPos(tag);
            const std::string ltag = Lower(tag);
            if (ltag == "n comp" || ltag == "v phras" || (!tag.empty() && content.find("   ") != std::string::npos &&
                                                          Words(content.substr(0, content.find("   "))).size() > 1)) {
                // "<N Comp>bank holiday /ipa/  [BR]   święto publiczne"
                std::string phrase = content, rest;
                const size_t slash = content.find('/');
                size_t cut = content.find("   ");
                if (slash != std::string::npos && (cut == std::string::npos || slash < cut)) {
                    phrase = content.substr(0, slash);
                    const size_t end = content.find('/', slash + 1);
                    rest = end == std::string::npos ? "" : content.substr(end + 1);
                } else if (cut != std::string::npos) {
                    phrase = content.substr(0, cut);
                    rest = content.substr(cut);
                } else {
                    rest.clear();
                }
                phrase = CollapseSpaces(StripBrackets(StripBrackets(phrase, '(', ')'), '[', ']'));
                if (IsUsableText(phrase) && !rest.empty()) {
                    SourceEntry& e = dict[{phrase, pos}];
                    ParseEngPolTranslations(rest, phrase, {}, e, collocations);
                }
                continue;
            }
            // A phrase line: "be able to (be V: :able :to VERB)"; the last
            // parenthesis is the pattern, earlier ones hold optional words.
            const size_t pattern = content.rfind('(');
            if (pattern != std::string::npos && content.find(':', pattern) != std::string::npos) {
                std::string phrase = CollapseSpaces(StripBrackets(content.substr(0, pattern), '(', ')'));
                if (IsUsableText(phrase)) {
                    pendingPhrase = phrase;
                    pendingPos = Words(phrase).size() > 1 ? kPosAny : pos;
                }
                continue;
            }
            SourceEntry& e = dict[{head, pos}];
            ParseEngPolTranslations(content, head, {}, e, collocations);
        }
    }
    for (auto it = dict.begin(); it != dict.end();) {
        if (it->second.translations.empty()) it = dict.erase(it);
        else ++it;
    }
}

// ---- Polish-English source ----------------------------------------------------

Pos PolEngPos(const std::string& tag) {
    static const std::map<std::string, Pos> table = {
        {"n", kPosN}, {"pn", kPosN}, {"v", kPosV}, {"adj", kPosAdj}, {"adv", kPosAdv}, {"pronoun", kPosPron},
        {"personalPronoun", kPosPron}, {"indefinitePronoun", kPosPron}, {"possessiveAdjective", kPosPron},
        {"preposition", kPosPrep}, {"conjunction", kPosConj}, {"particle", kPosPart}, {"interjection", kPosExcl},
        {"numeral", kPosNum}, {"indefiniteCardinalNumeral", kPosNum}, {"acronym", kPosN},
    };
    const auto it = table.find(tag);
    return it == table.end() ? kPosAny : it->second;
}

struct PolEngSense {
    std::vector<std::string> english;
    Label label;
};

struct PolEngArticle {
    std::string head;
    Pos pos = kPosAny;
    std::vector<PolEngSense> senses;
};

std::vector<PolEngArticle> ParsePolEng(const std::vector<std::pair<std::string, std::string>>& articles) {
    static const std::regex headLine(R"(^(.*?)\s*(/[^/]*/\s*)*(<([^>]*)>)?\s*$)");
    static const std::regex numbered(R"(^(\d+)\.\s+(.*)$)");
    static const std::regex trailingNumber(R"(\s+\d+\.\s*$)");
    static const std::regex labelStart(R"(^\(([^,)]+)[,)])");
    std::vector<PolEngArticle> out;
    for (const auto& [indexWord, article] : articles) {
        std::istringstream in(article);
        std::string line;
        if (!std::getline(in, line)) continue;
        std::smatch m;
        PolEngArticle a;
        if (!std::regex_match(line, m, headLine)) continue;
        a.head = Trim(m[1].str());
        if (m[4].matched) a.pos = PolEngPos(m[4].str());
        if (m[4].matched && a.pos == kPosAny) continue;  // prefixes, suffixes, symbols
        bool first = true, expectDefinition = false;
        while (std::getline(in, line)) {
            if (Trim(line).empty()) continue;
            std::string translations;
            if (std::regex_match(line, m, numbered)) translations = m[2].str();
            else if (first && line[0] != ' ') translations = line;
            first = false;
            if (!translations.empty()) {
                translations = std::regex_replace(translations, trailingNumber, "");
                PolEngSense sense;
                for (const std::string& part : Split(StripBrackets(translations, '(', ')'), ",;")) {
                    std::string t = CollapseSpaces(part);
                    if (a.pos == kPosV && t.rfind("to ", 0) == 0) t = t.substr(3);
                    std::vector<std::string> spellings = SpellingVariants(t);
                    if (spellings.empty()) spellings = {t};
                    for (const std::string& spelling : spellings)
                        if (IsUsableText(spelling)) sense.english.push_back(spelling);
                }
                a.senses.push_back(sense);
                expectDefinition = true;
                continue;
            }
            const std::string definition = Trim(line);
            if (expectDefinition && !a.senses.empty() && std::regex_search(definition, m, labelStart))
                a.senses.back().label = PolEngLabel(Trim(m[1].str()));
            expectDefinition = false;
        }
        if (!a.head.empty() && !a.senses.empty()) out.push_back(a);
    }
    return out;
}

void AddPolEng(const std::vector<PolEngArticle>& articles, Dictionary& dict) {
    for (const PolEngArticle& a : articles) {
        SourceEntry& e = dict[{a.head, a.pos}];
        for (const PolEngSense& s : a.senses)
            for (const std::string& t : s.english) AddTranslation(e, {t, s.label.category, s.label.demoted});
        if (e.translations.empty()) dict.erase({a.head, a.pos});
    }
    // A reflexive verb ("podobać się") lends its translations to the verb
    // lexeme, which the lexicon keeps without the particle.
    std::vector<std::pair<Key, std::vector<Translation>>> reflexive;
    for (const auto& [key, entry] : dict) {
        const std::vector<std::string> w = Words(key.lemma);
        if (w.size() == 2 && w[1] == "się") reflexive.push_back({{w[0], kPosV}, entry.translations});
    }
    for (const auto& [key, translations] : reflexive) {
        SourceEntry& e = dict[key];
        for (const Translation& t : translations) e.fallback.push_back(t);
    }
}

// The reflexive senses of Polish verbs: every entry "X się" (from the
// source or the core vocabulary) lends its translations to the verb X in
// the reflexive category, which the transfer asks for when "się" stood with
// the verb. The core vocabulary's entries come first.
void AddReflexiveSenses(Dictionary& polEng) {
    constexpr int kReflexiveCategory = 37;
    std::vector<std::pair<Key, const SourceEntry*>> reflexive;
    for (const auto& [key, entry] : polEng) {
        const std::vector<std::string> w = Words(key.lemma);
        if (w.size() == 2 && w[1] == "się" && (key.pos == kPosV || key.pos == kPosAny))
            reflexive.push_back({{w[0], kPosV}, &entry});
    }
    std::stable_sort(reflexive.begin(), reflexive.end(), [](const auto& a, const auto& b) {
        return (a.second->tier == kTierCore) > (b.second->tier == kTierCore);
    });
    for (const auto& [key, source] : reflexive) {
        const std::vector<Translation> translations = source->translations;
        SourceEntry& verb = polEng[key];
        if (verb.reflexive.empty()) verb.reflexiveFromCore = source->tier == kTierCore;
        for (Translation t : translations) {
            if (t.demoted) continue;
            t.category = kReflexiveCategory;
            bool seen = false;
            for (const Translation& r : verb.reflexive) seen = seen || r.text == t.text;
            if (!seen) verb.reflexive.push_back(t);
        }
    }
}

// Adds the reverse of a dictionary into another where it lacks a word:
// single-word translations become source words, ordered by their rank.
void AddReverse(const Dictionary& from, Dictionary& into) {
    struct Candidate {
        size_t rank;
        std::string target;
        Translation t;
    };
    std::map<Key, std::vector<Candidate>> reverse;
    for (const auto& [key, entry] : from) {
        if (Words(key.lemma).size() != 1) continue;
        for (size_t i = 0; i < entry.translations.size(); ++i) {
            const Translation& t = entry.translations[i];
            if (Words(t.text).size() != 1) continue;
            reverse[{t.text, key.pos}].push_back({i + (t.demoted ? 100 : 0), key.lemma, {key.lemma, t.category, t.demoted}});
        }
    }
    for (auto& [key, candidates] : reverse) {
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
        const auto it = into.find(key);
        if (it != into.end()) {
            if (it->second.tier == kTierCore) continue;
            for (const Candidate& c : candidates) it->second.fallback.push_back(c.t);
            continue;
        }
        SourceEntry& e = into[key];
        e.tier = kTierReverse;
        for (const Candidate& c : candidates) AddTranslation(e, c.t);
    }
}

// Names of several words that only the Polish-English source has ("Morze
// Martwe: Dead Sea", "Bliski Wschód: Middle East") become English entries
// translated by the Polish name: a capitalised Polish head and an English
// gloss of two or more words, each capitalised but for small joining words
// ("Bay of Bothnia"). An English entry the other sources give stands.
int AddNameReverse(const Dictionary& polEng, Dictionary& engPol, Lexicons& lexicons) {
    auto isName = [](const std::string& text) {
        const std::vector<std::string> words = Words(text);
        if (words.size() < 2 || !StartsUpper(words.front()) || !StartsUpper(words.back())) return false;
        static const std::set<std::string> kJoining = {"of", "the", "and", "de", "da", "del", "la", "von", "van"};
        for (const std::string& w : words)
            if (!StartsUpper(w) && !kJoining.count(w)) return false;
        return true;
    };
    // A Polish name opened by a word that is a name of its own and an
    // adjective in lower case ("Biały Dom") cannot be inflected as one: its
    // English words are translated one by one.
    auto opensWithNamedAdjective = [&](const std::string& name) {
        const std::string first = Words(name).front();
        if (lexicons.Analyse(kPol, first).empty()) return false;
        for (const Reading& r : lexicons.Analyse(kPol, Lower(first)))
            if (r.wordClass == 2) return true;
        return false;
    };
    std::map<std::string, std::vector<std::string>> reverse;  // English name -> Polish names in source order
    for (const auto& [key, entry] : polEng) {
        if (key.pos != kPosN || !isName(key.lemma) || opensWithNamedAdjective(key.lemma)) continue;
        for (const Translation& t : entry.translations)
            if (!t.demoted && isName(t.text)) {
                std::vector<std::string>& names = reverse[t.text];
                if (std::find(names.begin(), names.end(), key.lemma) == names.end()) names.push_back(key.lemma);
            }
    }
    int added = 0;
    for (const auto& [english, names] : reverse) {
        if (engPol.count({english, kPosN}) || engPol.count({english, kPosAny})) continue;
        SourceEntry& e = engPol[{english, kPosN}];
        e.tier = kTierReverse;
        e.keepOrder = true;
        for (const std::string& name : names) AddTranslation(e, {name, kBilingualGeneralCategory, false});
        ++added;
    }
    return added;
}

// ---- multi-word English entries -------------------------------------------------

// The multi-word lemmas of WordNet ("give up", "take into account", "fire
// escape") by part of speech.
std::map<std::string, std::set<Pos>> MultiWordLemmas(const WordNet& wordnet) {
    std::map<std::string, std::set<Pos>> out;
    for (const auto& [synsetKey, synset] : wordnet.All()) {
        const Pos pos = synset.pos == 'n' ? kPosN : synset.pos == 'v' ? kPosV : synset.pos == 'a' ? kPosAdj : kPosAdv;
        for (const std::string& word : synset.words)
            if (Words(word).size() > 1) out[word].insert(pos);
    }
    return out;
}

// The multi-word verbs of WordNet whose most frequent sense takes no object
// ("go by": time passes), read from the verb frames of data.verb: their last
// word is a particle there, and a noun after it is the object of a
// preposition of the sentence, not of the verb ("went by train").
std::set<std::string> VerbsWithoutObject(const WordNet& wordnet, const std::string& folder) {
    // Frames with a noun object after the verb: "Somebody ----s something",
    // "... somebody", the ditransitive ones and those with an object and a
    // phrase or an infinitive.
    static const std::set<int> kObjectFrames = {8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 24, 25, 31, 33};
    std::map<long, std::set<std::string>> withObject;  // offset -> words of the synset whose frames have one
    std::ifstream in(folder + "/data.verb");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == ' ') continue;
        std::istringstream fields(line.substr(0, line.find('|')));
        long offset = 0;
        std::string lexFile, type, countText;
        fields >> offset >> lexFile >> type >> countText;
        const int count = static_cast<int>(std::strtol(countText.c_str(), nullptr, 16));
        std::vector<std::string> words;
        for (int i = 0; i < count; ++i) {
            std::string word, lexId;
            fields >> word >> lexId;
            std::replace(word.begin(), word.end(), '_', ' ');
            words.push_back(word);
        }
        int pointers = 0;
        fields >> pointers;
        for (int i = 0; i < pointers; ++i) {
            std::string symbol, target, ppos, sourceTarget;
            fields >> symbol >> target >> ppos >> sourceTarget;
        }
        int frames = 0;
        fields >> frames;
        for (int i = 0; i < frames; ++i) {
            std::string plus, frameText, wordText;
            fields >> plus >> frameText >> wordText;
            if (!kObjectFrames.count(std::atoi(frameText.c_str()))) continue;
            // Word 00: the frame holds for every word of the synset.
            const int word = static_cast<int>(std::strtol(wordText.c_str(), nullptr, 16));
            for (int w = 0; w < count; ++w)
                if (word == 0 || word == w + 1) withObject[offset].insert(words[static_cast<size_t>(w)]);
        }
    }
    std::set<std::string> out;
    for (const auto& [key, synset] : wordnet.All()) {
        if (synset.pos != 'v') continue;
        for (const std::string& word : synset.words) {
            if (Words(word).size() < 2 || out.count(word)) continue;
            const std::vector<long>& senses = wordnet.Senses(Lower(word), 'v');
            if (senses.empty() || WordNet::OffsetOf(key) != senses[0]) continue;
            const auto it = withObject.find(senses[0]);
            if (it == withObject.end() || !it->second.count(word)) out.insert(word);
        }
    }
    return out;
}

// The Polish-English source translates Polish words by English expressions
// ("uwzględniać: take into account", "rezygnować: give up"); those that
// WordNet lists as English lemmas of the same part of speech become English
// entries, their translations ordered by the expression's place in each
// Polish entry. An entry the English-Polish source has keeps its own
// translations first.
int AddMultiWordReverse(const Dictionary& polEng, const std::map<std::string, std::set<Pos>>& lemmas,
                        Dictionary& engPol, Lexicons& lexicons) {
    struct Candidate {
        size_t rank;
        Translation t;
    };
    std::map<Key, std::vector<Candidate>> reverse;
    for (const auto& [key, entry] : polEng) {
        if (key.pos != kPosV && key.pos != kPosN && key.pos != kPosAdj && key.pos != kPosAdv) continue;
        for (size_t i = 0; i < entry.translations.size(); ++i) {
            const Translation& t = entry.translations[i];
            // Only an expression among the first glosses of the Polish word,
            // in plain register, says what the word means.
            if (Words(t.text).size() < 2 || i > 2 || t.demoted) continue;
            const auto it = lemmas.find(t.text);
            if (it == lemmas.end() || !it->second.count(key.pos)) continue;
            // An adjective with its noun ("small town") translates word by
            // word; a compound of nouns ("fire escape") does not.
            if (key.pos == kPosN) {
                bool adjective = false;
                for (const Reading& r : lexicons.Analyse(kEng, Lower(Words(t.text)[0])))
                    if (r.wordClass == 2) adjective = true;
                if (adjective) continue;
            }
            // A Polish idiom of several words ("cisnąć w kąt") after a plain verb.
            size_t words = 0;
            for (const std::string& w : Words(key.lemma)) words += w != "się";
            // Of Polish words that give the expression in the same place, the
            // one with fewer glosses means it more narrowly.
            const size_t rank = (i + 2 * (words - 1)) * 10 + std::min<size_t>(entry.translations.size(), 9);
            reverse[{t.text, key.pos}].push_back({rank, {key.lemma, t.category, t.demoted}});
        }
    }
    int added = 0;
    for (auto& [key, candidates] : reverse) {
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
        SourceEntry& e = engPol[key];
        if (e.translations.empty()) {
            e.tier = kTierReverse;
            ++added;
        }
        if (e.tier == kTierCore) continue;
        for (const Candidate& c : candidates) AddTranslation(e, c.t);
    }
    return added;
}

// ---- WordNet synonyms ------------------------------------------------------------

// English words get, as a last resort, the translations of their WordNet
// synonyms (customer: those of client) and, for nouns, of the first sense's
// hypernym; words the dictionary lacks altogether get them as their own.
void AddSynonyms(const WordNet& wordnet, Dictionary& dict) {
    const Dictionary snapshot = dict;
    auto translationsOf = [&](const std::string& word, Pos pos, size_t limit, std::vector<Translation>& out,
                              bool broader = false) {
        const auto it = snapshot.find({word, pos});
        if (it == snapshot.end()) return;
        size_t n = 0;
        for (const Translation& t : it->second.translations) {
            if (n++ >= limit) break;
            if (std::none_of(out.begin(), out.end(), [&](const Translation& o) { return o.text == t.text; })) {
                out.push_back(t);
                out.back().broader = broader;
            }
        }
    };
    std::map<Key, std::vector<Translation>> found;
    for (const auto& [synsetKey, synset] : wordnet.All()) {
        const Pos pos = synset.pos == 'n' ? kPosN : synset.pos == 'v' ? kPosV : synset.pos == 'a' ? kPosAdj : kPosAdv;
        for (const std::string& word : synset.words) {
            if (Words(word).size() != 1) continue;
            const std::vector<long>& senses = wordnet.Senses(Lower(word), synset.pos);
            // Only the three most frequent senses of a word lend it synonyms.
            const long offset = WordNet::OffsetOf(synsetKey);
            const auto at = std::find(senses.begin(), senses.end(), offset);
            if (at == senses.end() || at - senses.begin() >= 3) continue;
            std::vector<Translation>& out = found[{word, pos}];
            for (const std::string& other : synset.words)
                if (other != word) translationsOf(other, pos, 2, out);
            if (pos == kPosN && at == senses.begin())
                for (long h : synset.hypernyms)
                    if (const WordNet::Synset* hyper = wordnet.Get('n', h))
                        for (const std::string& other : hyper->words) translationsOf(other, pos, 1, out, true);
        }
    }
    for (auto& [key, translations] : found) {
        if (translations.empty()) continue;
        const auto it = dict.find(key);
        if (it == dict.end()) {
            SourceEntry& e = dict[key];
            e.tier = kTierReverse;
            e.translations = translations;
        } else if (it->second.tier != kTierCore) {
            for (const Translation& t : translations) it->second.fallback.push_back(t);
        }
    }
}

// ---- core vocabulary ----------------------------------------------------------

// "lemma | POS | translation; translation +domain; ..." with '#' comments.
void ReadCore(const std::string& path, Dictionary& dict) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    int number = 0;
    std::set<Key> seenHere;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line = line.substr(0, hash);
        if (Trim(line).empty()) continue;
        const std::vector<std::string> f = Split(line, "|");
        if (f.size() != 3)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected lemma | POS | translations");
        const Key key{CollapseSpaces(f[0]), ParsePos(Trim(f[1]))};
        if (key.pos == kPosAny && Lower(Trim(f[1])) != "any")
            throw std::runtime_error(path + ":" + std::to_string(number) + ": unknown part of speech " + f[1]);
        SourceEntry& e = dict[key];
        if (!seenHere.insert(key).second)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + key.lemma + " given twice");
        e = SourceEntry{};
        e.tier = kTierCore;
        for (const std::string& part : Split(f[2], ";")) {
            std::vector<std::string> words = Words(part);
            Translation t;
            while (!words.empty() && words.back()[0] == '+') {
                const int c = LookupDomainCategory(words.back().c_str());
                if (c == kBilingualGeneralCategory)
                    throw std::runtime_error(path + ":" + std::to_string(number) + ": unknown label " + words.back());
                t.category = c;
                words.pop_back();
            }
            for (const std::string& w : words) t.text += (t.text.empty() ? "" : " ") + w;
            if (!t.text.empty()) e.translations.push_back(t);
        }
    }
}

// An English numeral that the lexicon also reads as an adjective or, for a
// cardinal, as a noun means there what the numeral means: its translations
// come first ("the third floor": trzeci, "three of them": trzy, not trio),
// before the senses of the source's own entry ("second": sekunda stays the
// noun's, as an ordinal is no noun here).
void NumeralsLendTheirTranslations(Dictionary& dict) {
    std::vector<std::pair<Key, std::vector<Translation>>> numerals;
    for (const auto& [key, entry] : dict)
        if (key.pos == kPosNum && !entry.translations.empty() && Words(key.lemma).size() == 1)
            numerals.push_back({key, entry.translations});
    for (const auto& [key, translations] : numerals) {
        const std::string& l = key.lemma;
        const bool ordinal = (l.size() > 2 && l.compare(l.size() - 2, 2, "th") == 0) || l == "first" || l == "second" ||
                             l == "third";
        for (Pos pos : {kPosAdj, kPosN}) {
            if (pos == kPosN && ordinal) continue;
            const auto it = dict.find({l, pos});
            if (it == dict.end() || it->second.tier == kTierCore) continue;
            std::vector<Translation> merged = translations;
            for (const Translation& t : it->second.translations)
                if (std::none_of(merged.begin(), merged.end(), [&](const Translation& m) { return m.text == t.text; }))
                    merged.push_back(t);
            it->second.translations = merged;
            it->second.keepOrder = true;
        }
    }
}

// Polish headwords of several words of the Polish-English dictionary
// ("dzień dobry"), lower case. A Polish formula that is one of them stays a
// phrase of lexemes: written as text, the other direction would find the
// text and not the headword.
std::set<std::string> g_polishHeadwords;

// ---- phrases ------------------------------------------------------------------

// Whether every word of a text is the dictionary form of one of its
// readings: only such a formula can stand as a phrase of lexemes and come
// out as written ("dzień dobry", not "pozdrawiam": "pozdrawiać").
template <class Lexicons>
bool AllDictionaryForms(Lexicons& lexicons, Lang lang, const std::string& text) {
    for (const std::string& w : Words(text))
        if (lexicons.LemmaLexemes(lang, Lower(w), 0xffffffffu).empty()) return false;
    return true;
}

int CategoryOfClass(Lang lang, int wordClass) {
    static const int eng[] = {ID_NOUN0, ID_VERB, ID_ADJ0, ID_ADV0, ID_DET0, ID_NUM, ID_PRON0, 0x20100002, ID_PER_PRON,
                              ID_REFL_PRON, ID_ART, ID_PREP, ID_CONJ0, ID_EXCLAM, ID_ACRONYM, ID_PART, ID_REL_PRON};
    static const int pol[] = {ID_NOUN0, ID_VERB, ID_ADJ0, ID_ADV0, ID_PER_PRON, ID_NUM, ID_PREP, ID_CONJ0,
                              ID_PART, ID_EXCLAM, ID_PRON0, ID_DET0, ID_ADV0, ID_NUM, ID_CONTRACTION, ID_ACRONYM};
    if (lang == kEng) return wordClass >= 0 && wordClass < 17 ? eng[wordClass] : ID_X;
    return wordClass >= 0 && wordClass < 16 ? pol[wordClass] : ID_X;
}

int RootCategory(Pos pos) {
    switch (pos) {
    case kPosN: return ID_NP;
    case kPosV: return ID_VP;
    case kPosAdj: return ID_ADJP;
    case kPosAdv: return ID_AP;
    // A phrase of several words that works as a preposition or conjunction
    // ("according to", "as soon as") stands where a single one would.
    case kPosPrep: return ID_PREP;
    case kPosConj: return ID_CONJ;
    default: return ID_SNT;
    }
}

// Collects the phrases of one language and numbers them once written.
//
// English phrases come in the kinds the sentence loop and the transfer
// match: by their words' lexemes (C), by their text where a word is unknown
// to the lexicon (H), as verbal expressions found among a verb phrase's
// leaves (V), as the same with a gap for the object inside ("give X up",
// G), and as reading filters of word groups that need no translation (R).
// Polish phrases are the translations; a translation of a verbal
// expression is a phrase even when it is one word, and a gap phrase's
// translation has a slot for the object.
class PhraseBuilder {
public:
    PhraseBuilder(Lang lang, Lexicons& lexicons) : m_lang(lang), m_lexicons(lexicons) {}

    std::ostream* m_list = nullptr;  // where Write lists each phrase, when set
    // Texts whose English words are read as prepositions where they can be
    // (the groups of the core vocabulary), as a source and as a translation.
    std::set<std::string> m_prepositionTexts;
    // Those of them that the core vocabulary gives as adverbs ("so far"):
    // their words are read as adverbs wherever the text is added.
    std::set<std::string> m_adverbTexts;
    // Verbal expressions that take no object after their last word (VerbsWithoutObject).
    std::set<std::string> m_withoutObject;

    // Reads "verb [się] CASE" lines ('#' comments).
    void LoadGovernment(const std::string& path) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> w = Words(line);
            if (w.size() < 2) continue;
            const int value = GetCategoryId(w.back().c_str());
            if (value <= 0) throw std::runtime_error(path + ": unknown case " + w.back());
            w.pop_back();
            std::string verb;
            for (const std::string& x : w) verb += (verb.empty() ? "" : " ") + x;
            m_government[verb] = value;
        }
    }

    // The key of a phrase (its word lexeme ids), or empty when one of its
    // words is not in the lexicon or the phrase does not fit the format.
    // An English phrase with a word the lexicon lacks is kept as a text
    // phrase; one led by a verb as a verbal expression.
    std::vector<int> Add(const std::string& text, Pos pos, bool onlyVerbal = false, bool asTarget = false) {
        const std::vector<std::string> words = Words(text);
        if (words.size() < 2 || words.size() > 16 || ToEngine(text).size() > 255) return {};
        m_prepositionsFirst = m_prepositionTexts.count(CollapseSpaces(text)) > 0;
        m_adverbGroup = m_adverbTexts.count(CollapseSpaces(text)) > 0;
        std::vector<int> ids, classes;
        if (!Resolve(words, ids, classes)) {
            // A text phrase is found in English text; as a translation it
            // would stand for words the English lexicon cannot write.
            if (m_lang == kEng && !StartsUpper(text) && !asTarget) return AddText(text, pos);
            return {};
        }
        // The translation of an adjective ("dobrze znany", "wysoce
        // wykwalifikowany") reads a word that is also a noun of the same
        // spelling ("znany": a known man) as the adjective, so that the
        // phrase agrees with its noun.
        if (m_lang == kPol && pos == kPosAdj)
            for (size_t i = 0; i < words.size(); ++i) {
                if (classes[i] != kNounClass) continue;
                for (const Reading& r : m_lexicons.Analyse(m_lang, words[i]))
                    if (r.wordClass == kAdjClass && Lower(r.lemma) == Lower(words[i])) {
                        ids[i] = LexemeId(m_lang, r.lexeme);
                        classes[i] = kAdjClass;
                        break;
                    }
            }
        if (m_lang == kEng && IsVerbal(words, pos)) {
            std::vector<int> verbIds, verbClasses;
            if (ResolveVerbal(words, verbIds, verbClasses) && VerbalShape(verbClasses) &&
                (NounObjectAt(verbClasses) == 0 || PlainNoun(words[NounObjectAt(verbClasses)]))) {
                Store(verbIds, {text, pos, verbClasses, kPhraseKindVerb});
                m_verbalTexts.insert(text);
                return verbIds;
            }
        }
        if (onlyVerbal) return {};
        if (m_lang == kPol && !asTarget && IsPolishVerbal(words, pos)) {
            std::vector<int> verbIds, verbClasses;
            if (ResolvePolishVerbal(words, verbIds, verbClasses)) {
                // The same words as a translation stay a phrase of their own.
                verbIds.push_back(kVerbalMarker);
                Store(verbIds, {text, pos, verbClasses, kPhraseKindVerb});
                StorePolishVerbVariants(words[0], verbIds, {text, pos, verbClasses, kPhraseKindVerb});
                return verbIds;
            }
        }
        return StoreWritten(ids, {text, pos, classes, 0});
    }

    // The gap form of a verbal expression ("take <NP> into account" of
    // "take into account"), or empty when the object cannot stand inside:
    // the words after the verb must end in a particle or be a preposition
    // with its noun.
    std::vector<std::vector<int>> AddGaps(const std::string& text, Pos pos) {
        std::vector<std::vector<int>> keys;
        const std::vector<std::string> words = Words(text);
        if (m_lang != kEng || words.size() < 2 || words.size() > 4 || !IsVerbal(words, pos)) return keys;
        std::vector<int> ids, classes;
        if (!ResolveVerbal(words, ids, classes)) return keys;
        const std::vector<int> one = AddGap(text, pos, ids, classes);
        if (!one.empty()) keys.push_back(one);
        // A particle that the tagger may read as a preposition ("put on his
        // coat"): the object after it, as after a preposition.
        static const std::set<std::string> kMostlyParticles = {"up", "off", "down", "out", "away", "back"};
        // "on" is mostly a preposition, but not after these verbs ("turn on
        // the radio"; "put on" is as often "put X on Y").
        static const std::set<std::string> kParticleOn = {"turn on", "switch on"};
        if (words.size() == 2 && classes[1] == kPartClass &&
            (kMostlyParticles.count(Lower(words[1])) || kParticleOn.count(Lower(text))))
            for (const Reading& r : m_lexicons.Analyse(m_lang, words[1]))
                if (r.wordClass == kPrepClass && Lower(r.lemma) == Lower(words[1])) {
                    std::vector<int> prepIds = {ids[0], LexemeId(m_lang, r.lexeme)};
                    const std::vector<int> other = AddGap(text, pos, prepIds, {classes[0], kPrepClass});
                    if (!other.empty()) keys.push_back(other);
                    break;
                }
        return keys;
    }


    // A verb whose object of a semantic class chooses its translation
    // ("call <person>": dzwonić do): the verb and a gap for the object
    // after it, which fits a noun phrase of that class only. The class is an
    // English one (person, building, location, natural_language, ...) or a
    // Polish one, tested on the object's translation (urządzenie,
    // instytucja, ...). Empty when the text is no such pattern.
    std::vector<int> AddSemanticGap(const std::string& text, Pos pos) {
        const std::vector<std::string> words = Words(text);
        if (m_lang != kEng || words.size() != 2 || pos != kPosV || words[1].size() < 3 || words[1].front() != '<' ||
            words[1].back() != '>')
            return {};
        const int value = SemanticClassValue(words[1].substr(1, words[1].size() - 2));
        if (value == 0) throw std::runtime_error("unknown semantic class in " + text);
        std::vector<int> ids, classes;
        if (!ResolveVerbal({words[0]}, ids, classes) || classes[0] != kVerbClass) return {};
        ids.push_back(0);
        classes.push_back(kSemanticGapBase - value);
        Store(ids, {text, pos, classes, kPhraseKindGap});
        return ids;
    }

    // The class value (SEM-...-Y) of an English or Polish semantic class
    // named in lower case with underscores; 0 for an unknown name.
    static int SemanticClassValue(const std::string& name) {
        static const char* const english[] = {"quantity", "period", "definite_quantity", "indefinite_quantity",
                                              "relative_quantity", "linear_measure", "volume", "time_unit",
                                              "time_interval", "location", "way_6", "building", "person",
                                              "inhabitant", "natural_language"};
        static const char* const polish[] = {
            "byt", "abstrakcja", "odslownik", "informacja", "okres_czasu", "zjawisko_metereologiczne",
            "zjawisko_atmosferyczne", "zywiol", "instytucja", "byt_fizyczny", "byt_nieozywiony", "materia",
            "czastka_elementarna", "pierwiastek", "plyn", "gaz", "substancja_chemiczna", "inna_materia", "obiekt",
            "produkt", "urzadzenie", "narzedzie", "byt_ozywiony", "roslina", "zwierze", "czlowiek", "inna_istota",
            "czesc", "czesc_rosliny", "czesc_ciala", "zbiorowosc", "zbiorowosc_ludzi", "zbiorowosc_zwierzat",
            "nazwa_geograficzna"};
        for (int i = 0; i < 15; ++i)
            if (name == english[i]) return kEnglishClassFirst + i;
        for (int i = 0; i < 34; ++i)
            if (name == polish[i]) return kPolishClassFirst + i;
        return 0;
    }

    // A translation of a verbal expression: a phrase also when it is one
    // word; with a slot for the object at the end when asked.
    std::vector<int> AddTarget(const std::string& text, Pos pos, bool slot) {
        const std::vector<std::string> words = Words(text);
        if (words.empty() || words.size() > 15 || ToEngine(text).size() > 240) return {};
        std::vector<int> ids, classes;
        if (!(m_lang == kEng ? ResolveVerbTarget(words, ids, classes) : Resolve(words, ids, classes))) return {};
        if (m_lang == kPol && pos == kPosV) LeadWithPolishVerb(words, ids, classes);
        if (words.size() == 1 && !slot) {
            // A key apart from the plain phrases: one word is no plain phrase.
            ids.push_back(kSingleMarker);
            classes.push_back(-1);
        }
        if (slot) ids.push_back(0), classes.push_back(-1);
        // An English translation of a Polish verbal expression stands for
        // the Polish verb: its own verb heads it.
        Store(ids, {text, pos, classes, 0, m_lang == kEng, m_lang == kEng});
        return ids;
    }

    // The translation of an English verb is led by a Polish verb: a first
    // word that is also a noun reads as the verb ("brać udział w", not the
    // noun "brać").
    void LeadWithPolishVerb(const std::vector<std::string>& words, std::vector<int>& ids, std::vector<int>& classes) {
        if (words.empty() || classes.empty() || classes[0] == kPolVerbClass) return;
        for (const Reading& r : m_lexicons.Analyse(m_lang, words[0]))
            if (r.wordClass == kPolVerbClass && Lower(r.lemma) == Lower(words[0])) {
                ids[0] = LexemeId(m_lang, r.lexeme);
                classes[0] = kPolVerbClass;
                return;
            }
    }

    // A reading filter: the words of a group as the given word classes
    // (noun compounds of WordNet). Empty when a word lacks such a reading.
    std::vector<int> AddFilter(const std::string& text, const std::vector<unsigned>& masks) {
        const std::vector<std::string> words = Words(text);
        if (m_lang != kEng || words.size() < 2 || words.size() != masks.size()) return {};
        std::vector<int> ids, classes;
        bool ambiguous = false;
        for (size_t i = 0; i < words.size(); ++i) {
            const std::vector<Reading> readings = m_lexicons.Analyse(m_lang, words[i]);
            const Reading* pick = nullptr;
            std::set<int> lexemes;
            for (const Reading& r : readings) {
                // A word that can be a function word ("at" of "at home") or
                // a final word that can be a verb ("cat sleeps") is read
                // by the sentence, not by the group.
                if (r.wordClass >= 4 && r.wordClass != 14) return {};
                // A grade of another adjective ("best" of "good") stays so.
                if ((r.wordClass == kAdjClass || r.wordClass == 3) && Lower(r.lemma) != Lower(words[i])) return {};
                if (i + 1 == words.size() && r.wordClass == kVerbClass) return {};
                lexemes.insert(r.lexeme);
                if (!pick && r.wordClass >= 0 && (masks[i] & (1u << r.wordClass)) && Lower(r.lemma) == Lower(words[i]))
                    pick = &r;
            }
            // A modifier that can be an adjective is one ("raw data").
            if (i + 1 < words.size())
                for (const Reading& r : readings)
                    if (r.wordClass == kAdjClass && (masks[i] & (1u << kAdjClass)) && Lower(r.lemma) == Lower(words[i])) {
                        pick = &r;
                        break;
                    }
            if (!pick) return {};
            ambiguous = ambiguous || lexemes.size() > 1;
            ids.push_back(LexemeId(m_lang, pick->lexeme));
            classes.push_back(pick->wordClass);
        }
        // A group of words that have one reading each filters nothing.
        if (!ambiguous || m_phrases.count(ids)) return {};
        Store(ids, {text, kPosN, classes, kPhraseKindFilter});
        return ids;
    }

    // Writes <folder>/<code>.phr and <folder>/<code>Phrases.db; afterwards
    // Number gives each phrase's number.
    void Write(const std::string& folder, const char* code) {
        m_numbers.clear();
        m_textNumbers.clear();
        m_formNumbers.clear();
        if (m_phrases.empty()) {
            std::cout << "no phrases for " << code << "\n";
            return;
        }
        CPhraseDatabase db;
        std::map<int, int> perKind;
        std::map<std::vector<int>, size_t> formOffsets;
        for (const auto& [ids, phrase] : m_phrases) {
            int kind = phrase.kind;
            // A verbal expression is matched in the verb phrase, not as a
            // group of the sentence's words.
            if (kind == 0 && !phrase.verbTarget && m_verbalTexts.count(phrase.text)) continue;
            CParseTree* root =
                kind == kPhraseKindText ? BuildTextTree(phrase) : BuildTree(WithoutFormMarker(ids), phrase, kind);
            // A phrase among others of its words is found by where its tree lies.
            const size_t poolOffset = db.GetPool().size();
            const int rc = db.AddPhrase(root, kind);
            if (rc == 0 && m_formFamilies.count(WithoutFormMarker(ids))) formOffsets[ids] = poolOffset;
            if (rc != 0 && rc != -3) std::cout << "phrase not stored (" << rc << "): " << phrase.text << "\n";
            if (rc == 0) ++perKind[kind & 0xf0];
            if (m_list) {
                *m_list << std::hex << kind << "\t" << phrase.text << "\t";
                for (size_t i = 0; i < ids.size(); ++i) *m_list << (i ? " " : "") << ids[i];
                *m_list << std::dec << "\n";
            }
            delete root;
        }
        db.BuildWordIndex();
        const std::vector<CString>& texts = db.GetTextList().GetTexts();
        for (int i = 0; i < db.GetPhraseCount(); ++i) {
            if ((db.GetPhraseFlags(i + 1) & 0xf0) == kPhraseKindText) continue;
            std::vector<int> words = db.GetEntryWords(i);
            if (m_lang == kPol && (db.GetIndex()[static_cast<size_t>(i)].kind & 0xf0) == kPhraseKindVerb)
                words.push_back(kVerbalMarker);
            m_numbers[words] = i + 1;
        }
        if (!formOffsets.empty()) {
            std::map<size_t, int> byOffset;
            for (int i = 0; i < db.GetPhraseCount(); ++i)
                byOffset[static_cast<size_t>(db.GetIndex()[static_cast<size_t>(i)].poolOffset)] = i + 1;
            for (const auto& [key, offset] : formOffsets)
                if (const auto it = byOffset.find(offset); it != byOffset.end()) m_formNumbers[key] = it->second;
        }
        for (size_t i = 0; i < texts.size(); ++i) m_textNumbers[texts[i].GetString()] = static_cast<int>(i) + 1;
        const std::string name = folder + "/" + code;
        if (db.Save(name.c_str(), code, 0) != 0) throw std::runtime_error("cannot write " + name + ".phr");
        CPhraseDatabase saved;
        if (saved.Open(name.c_str(), code, 5) != 0) throw std::runtime_error("cannot reopen " + name + ".phr");
        CPhraseDictionary companion;
        companion.Save(saved, (name + "Phrases.db").c_str(), code);
        std::cout << "\n" << code << ": " << db.GetPhraseCount() << " phrases (";
        for (const auto& [k, n] : perKind) std::cout << (k == perKind.begin()->first ? "" : ", ") << n << " of kind 0x"
                                                     << std::hex << k << std::dec;
        std::cout << ")\n";
    }

    int Number(const std::vector<int>& ids) const {
        if (ids.size() == 2 && ids[0] == kTextMarker) {
            const auto it = m_textNumbers.find(m_texts[static_cast<size_t>(ids[1])]);
            return it == m_textNumbers.end() ? 0 : it->second;
        }
        if (const auto form = m_formNumbers.find(ids); form != m_formNumbers.end()) return form->second;
        std::vector<int> words = ids;
        if (!words.empty() && words.back() == kSingleMarker) words.pop_back();
        const auto it = m_numbers.find(words);
        return it == m_numbers.end() ? 0 : it->second;
    }

    // The kind byte a key was stored with (0 for none).
    int KindOf(const std::vector<int>& ids) const {
        const auto it = m_phrases.find(ids);
        return it == m_phrases.end() ? 0 : it->second.kind;
    }

    static constexpr int kPhraseKindText = 0x10;
    static constexpr int kPhraseKindFilter = 0x30;
    static constexpr int kPhraseKindGap = 0x50;
    static constexpr int kPhraseKindVerb = 0x70;

private:
    struct Phrase {
        std::string text;
        Pos pos;
        std::vector<int> classes;
        int kind;  // 0: decided by the shape when written
        bool verbTarget = false;  // the translation of a verbal expression
        bool targetOnly = false;  // of no source entry: no stage matches it
    };
    enum { kNounClass = 0, kVerbClass = 1, kAdjClass = 2, kPronClass = 6, kDemClass = 7, kPerPronClass = 8,
           kArtClass = 10, kPrepClass = 11, kPartClass = 15, kRelPronClass = 16 };
    static constexpr int kPolPrepClass = 6;  // the Polish lexicon's class of prepositions
    static constexpr int kPolVerbClass = 1, kPolPerPronClass = 4;
    // The semantic-class values of the module tables (SEM-QUANTITY-Y ..., and
    // SEM-BYT-Y ...) and the attributes they are values of; a semantic gap's
    // word class is kSemanticGapBase minus the value.
    static constexpr int kEnglishClassFirst = 0x20100043, kEnglishClassAttribute = 0x20100042;
    static constexpr int kPolishClassFirst = 0x1010003F, kPolishClassAttribute = 0x1010003E;
    static constexpr int kSemanticGapBase = -1000;
    // SEM-TIME-UNIT-N: a gap whose filler is no unit of time (a second, a
    // minute, an hour, a day).
    static constexpr int kEnglishNotTimeUnit = kEnglishClassFirst + 15 + 7;
    static constexpr int kTextMarker = -7;
    static constexpr int kSingleMarker = -8;
    // Ends the key of a Polish verbal expression: the same words as a
    // translation of the other direction make another phrase, with its
    // noun's case fixed and no verb to be found by.
    static constexpr int kVerbalMarker = -9;
    // Follows the words of a Polish phrase written in other forms than an
    // earlier one of the same words (StoreWritten), with the form's number.
    static constexpr int kFormMarker = -10;
    static constexpr int kMaxForms = 8;

    // A Polish noun of a phrase that is not its head keeps the case and
    // number it is written in ("głowa państwa", "brać pod uwagę", "nawiasem
    // mówiąc"): the generator inflects only the head. The form is the one the
    // lexicon gives the written word: after a preposition the first that is no
    // nominative, otherwise a genitive where there is one. A word written as
    // its lemma outside a prepositional phrase is left to the generator.
    void FixNounForm(CParseTree* leaf, const std::string& written, bool afterPreposition) {
        if (!afterPreposition && Lower(written) == Lower(m_lexicons.LemmaOf(m_lang, leaf->GetLexemeId() & kIdIndexMask)))
            return;
        CParseTree analysed, lower;
        AnalyseWritten(written, analysed, lower);
        const CMorphForm* chosen = nullptr;
        for (CParseTree* tree : {&analysed, &lower}) {
            for (const CSyntForm* reading : tree->GetSyntForms()) {
                if (!reading || reading->GetLexemeId() != leaf->GetLexemeId()) continue;
                for (const CMorphForm* form : reading->GetMorphForms()) {
                    if (!form || !form->GetValue(ID_CASE)) continue;
                    const int c = form->GetValue(ID_CASE) & ~kLockMark;
                    if (!chosen) chosen = form;
                    if (afterPreposition ? c != ID_F_NOM : c == ID_F_GEN) {
                        chosen = form;
                        break;
                    }
                }
                break;
            }
            if (chosen) break;
        }
        if (!chosen) return;
        auto* form = new CMorphForm;
        for (int key : {ID_CASE, ID_NUMBER})
            if (const int value = chosen->GetValue(key)) form->SetValue(key, (value & ~kLockMark) | kLockMark);
        leaf->GetSyntForm()->GetMorphForms().push_back(form);
    }

    // Analyses a written Polish word into analysed; a capitalised word of a
    // name ("Narodów") also in lower case, into lower.
    void AnalyseWritten(const std::string& written, CParseTree& analysed, CParseTree& lower) {
        if (!m_tagger) {
            const std::string morph = m_lexicons.DataDir() + "/Pol/PolMorph.dat";
            m_tagger = std::make_unique<CPolTagger>(&m_lexicons.Get(kPol), morph.c_str());
        }
        m_tagger->AnalyseWord(ToEngine(written).c_str(), &analysed);
        if (StartsUpper(written)) m_tagger->AnalyseWord(ToEngine(Lower(written)).c_str(), &lower);
    }

    // The forms of a written Polish word that are readings of the leaf's
    // lexeme (a capitalised word of a name also in lower case).
    std::vector<const CMorphForm*> WrittenForms(CParseTree* leaf, const std::string& written, CParseTree& analysed,
                                                CParseTree& lower) {
        AnalyseWritten(written, analysed, lower);
        std::vector<const CMorphForm*> forms;
        for (CParseTree* tree : {&analysed, &lower})
            for (const CSyntForm* reading : tree->GetSyntForms())
                if (reading && reading->GetLexemeId() == leaf->GetLexemeId())
                    for (const CMorphForm* form : reading->GetMorphForms())
                        if (form) forms.push_back(form);
        return forms;
    }

    bool HasAdjectiveReading(const std::string& word) {
        for (const Reading& r : m_lexicons.Analyse(m_lang, word))
            if (r.wordClass == kAdjClass) return true;
        return false;
    }

    // Locks the number of a head noun that every reading of its written form
    // gives in the plural.
    void FixPluralName(CParseTree* leaf, const std::string& written) {
        CParseTree analysed, lower;
        const std::vector<const CMorphForm*> forms = WrittenForms(leaf, written, analysed, lower);
        if (forms.empty()) return;
        for (const CMorphForm* form : forms)
            if ((form->GetValue(ID_NUMBER) & ~kLockMark) != ID_F_PLURAL) return;
        auto* form = new CMorphForm;
        form->SetValue(ID_NUMBER, ID_F_PLURAL | kLockMark);
        leaf->GetSyntForm()->GetMorphForms().push_back(form);
    }

    // Locks the given attributes of a word to those of a reading of its
    // written form, the first of the given case where there is one; nothing
    // when the form is not the word's.
    void FixWrittenForm(CParseTree* leaf, const std::string& written, std::initializer_list<int> keys, int wantedCase) {
        CParseTree analysed, lower;
        const std::vector<const CMorphForm*> forms = WrittenForms(leaf, written, analysed, lower);
        if (forms.empty()) return;
        const CMorphForm* chosen = forms.front();
        for (const CMorphForm* f : forms)
            if (wantedCase != 0 && (f->GetValue(ID_CASE) & ~kLockMark) == wantedCase) {
                chosen = f;
                break;
            }
        auto* form = new CMorphForm;
        for (int key : keys)
            if (const int value = chosen->GetValue(key)) form->SetValue(key, (value & ~kLockMark) | kLockMark);
        leaf->GetSyntForm()->GetMorphForms().push_back(form);
    }

    // The case a leaf of a phrase is locked to (0 for none).
    static int LockedCase(CParseTree* leaf) {
        if (!leaf || !leaf->GetSyntForm()) return 0;
        for (const CMorphForm* form : leaf->GetSyntForm()->GetMorphForms())
            if (form && (form->GetValue(ID_CASE) & kLockMark)) return form->GetValue(ID_CASE) & ~kLockMark;
        return 0;
    }

    // The case of a Polish verb's object (lingdata/valency/pol-government.txt;
    // the accusative when the verb is not listed).
    int GovernedCase(const std::string& verb) const {
        auto it = m_government.find(verb);
        if (it == m_government.end()) {
            // A verb written with its preposition ("wzywać do") that the list
            // lacks: a preposition of one case gives that case.
            if (const int c = PrepositionCase(verb)) return c;
            it = m_government.find(Words(verb).empty() ? verb : Words(verb)[0]);
        }
        return it == m_government.end() ? ID_F_ACC : it->second;
    }

    // The case of the last word of a Polish verbal expression when it is a
    // preposition that governs one case only (0 otherwise: "na", "w", "z"
    // take two).
    static int PrepositionCase(const std::string& verb) {
        const std::vector<std::string> w = Words(verb);
        if (w.size() < 2) return 0;
        static const std::set<std::string> genitive = {"do", "od", "dla", "bez", "u", "według", "podczas",
                                                       "zamiast", "oprócz", "wobec", "spod", "znad", "zza"};
        static const std::set<std::string> dative = {"ku", "dzięki", "przeciw", "przeciwko"};
        if (genitive.count(w.back())) return ID_F_GEN;
        if (dative.count(w.back())) return ID_F_DAT;
        return 0;
    }

    // Polish words of the same lexemes written in other forms ("w górę", "w
    // górze") make phrases of their own, each with its translations: a noun
    // that is not the head keeps the case it is written in, and a sentence
    // matches the phrase of its own forms only. The further ones take keys
    // with a form marker and a number after the words.
    std::vector<int> StoreWritten(const std::vector<int>& ids, Phrase phrase) {
        std::vector<int> key = ids;
        for (int n = 0; m_lang == kPol; ++n) {
            const auto it = m_phrases.find(key);
            if (it == m_phrases.end() || it->second.kind != 0 || it->second.verbTarget ||
                Lower(it->second.text) == Lower(phrase.text) || n == kMaxForms)
                break;
            m_formFamilies.insert(ids);
            key = ids;
            key.push_back(kFormMarker);
            key.push_back(n);
        }
        Store(key, std::move(phrase));
        return key;
    }

    // A key without its form marker and number (StoreWritten).
    static std::vector<int> WithoutFormMarker(const std::vector<int>& key) {
        if (key.size() < 3 || key[key.size() - 2] != kFormMarker) return key;
        return std::vector<int>(key.begin(), key.end() - 2);
    }

    // The first entry of a phrase decides its shape; a name of no part of
    // speech takes that of a later entry ("GB" and "Great Britain": "Wielka
    // Brytania" is a noun phrase with its head).
    void Store(const std::vector<int>& ids, Phrase phrase) {
        const auto it = m_phrases.find(ids);
        if (it == m_phrases.end()) {
            m_phrases[ids] = std::move(phrase);
            return;
        }
        if (it->second.pos == kPosAny && phrase.pos == kPosN && it->second.kind == phrase.kind &&
            it->second.text == phrase.text && StartsUpper(phrase.text))
            it->second.pos = phrase.pos;
        // An English phrase met first capitalised, as a title ("Prime
        // Minister"), and then in lower case is written in lower case: its
        // translations are one entry either way, and a capitalised leaf
        // matches no word written in lower case ("the prime minister").
        if (m_lang == kEng && it->second.kind == phrase.kind && StartsUpper(it->second.text) &&
            !StartsUpper(phrase.text) && Lower(it->second.text) == Lower(phrase.text))
            it->second.text = phrase.text;
        // A Polish preposition of several words that came first as the
        // translation of an English entry of no part of speech ("because
        // of": "z powodu") takes the shape of its own entry, so that the
        // parse reads it as a preposition.
        if (m_lang == kPol && it->second.pos == kPosAny && phrase.pos == kPosPrep && it->second.kind == phrase.kind &&
            Lower(it->second.text) == Lower(phrase.text))
            it->second.pos = phrase.pos;
        // A phrase both a source entry and the translation of a verbal
        // expression keeps the source's shape with the verb as its head.
        const bool verbTarget = it->second.verbTarget || phrase.verbTarget;
        if (it->second.targetOnly && !phrase.targetOnly) it->second = std::move(phrase);
        it->second.verbTarget = verbTarget;
    }

    std::vector<int> AddGap(const std::string& text, Pos pos, const std::vector<int>& ids,
                            const std::vector<int>& classes) {
        const std::vector<std::string> words = Words(text);
        // Only a particle that is seldom a preposition takes the object
        // before it: "put X on Y" is mostly a preposition with its noun.
        static const std::set<std::string> kSeparable = {"up", "off", "down", "out", "away", "back"};
        const bool particle = words.size() == 2 && classes[1] == kPartClass && kSeparable.count(Lower(words[1]));
        const bool prepNoun = words.size() >= 3 && classes[1] == kPrepClass && classes.back() == kNounClass;
        // "look after X": the object after a final preposition, inside its
        // prepositional phrase (the verb-phrase matcher cannot reach it).
        // A verb whose first sense takes no object ("go by") is none of these.
        const bool prepObject = classes.back() == kPrepClass && !m_withoutObject.count(Lower(text));
        if (!particle && !prepNoun && !prepObject) return {};
        std::vector<int> gapIds = {ids[0]};
        std::vector<int> gapClasses = {classes[0]};
        if (!prepObject) gapIds.push_back(0), gapClasses.push_back(-1);
        for (size_t i = 1; i < ids.size(); ++i) gapIds.push_back(ids[i]), gapClasses.push_back(classes[i]);
        // The object after a final preposition is no unit of time: "fell
        // for the second day", "looked for an hour" are the verb and a time
        // phrase of its own, not "fall for", "look for".
        if (prepObject) gapIds.push_back(0), gapClasses.push_back(kSemanticGapBase - kEnglishNotTimeUnit);
        Store(gapIds, {text, pos, gapClasses, kPhraseKindGap});
        return gapIds;
    }

    // The words' readings: the one whose lemma is the word itself where
    // there is one. In a Polish phrase a capitalised word that the lexicon
    // knows only in lower case, where it is also an adjective, is that
    // adjective ("Nowa Zelandia", "Morze Martwe"), not the noun of the same
    // spelling, so that it agrees with the name's noun; the tagger reads it
    // so too. One with readings of its own spelling ("Czarne") keeps them.
    bool Resolve(const std::vector<std::string>& words, std::vector<int>& ids, std::vector<int>& classes) {
        for (const std::string& w : words) {
            std::vector<Reading> readings = m_lexicons.Analyse(m_lang, w);
            const bool ownSpelling = !readings.empty();
            if (readings.empty() && StartsUpper(w)) readings = m_lexicons.Analyse(m_lang, Lower(w));
            if (readings.empty()) return false;
            const Reading* pick = &readings[0];
            for (const Reading& r : readings)
                if (Lower(r.lemma) == Lower(w)) {
                    pick = &r;
                    break;
                }
            // A form of be, have or do is the auxiliary or the verb, not the
            // rare noun of the same spelling ("are", the unit of area, in
            // "how are you today"; "does", of doe): the tagger keeps the
            // auxiliary, and the phrase must be found with it. An -ing form
            // stays the noun ("human being", "for the time being").
            if (m_lang == kEng && pick->wordClass == kNounClass && !(w.size() > 4 && Lower(w).compare(w.size() - 3, 3, "ing") == 0))
                for (const Reading& r : readings)
                    if (r.wordClass != kNounClass && (r.lemma == "be" || r.lemma == "have" || r.lemma == "do")) {
                        pick = &r;
                        break;
                    }
            // An English word that is also a preposition is one in a group
            // of words of the core vocabulary ("in front of", "at least"),
            // not the rare noun or adjective the lexicon lists first ("an
            // in", "an at"): the tagger drops those readings before the
            // phrase is sought. The sources' groups keep the first reading,
            // so that only checked translations act.
            if (m_lang == kEng && m_prepositionsFirst && words.size() > 1 &&
                (pick->wordClass == kNounClass || pick->wordClass == kAdjClass || pick->wordClass == kVerbClass))
                pick = FunctionWordReading(w, readings, pick);
            if (m_lang == kPol && words.size() > 1 && !ownSpelling && pick->wordClass != kAdjClass)
                for (const Reading& r : readings)
                    if (r.wordClass == kAdjClass) {
                        pick = &r;
                        break;
                    }
            // A later word of a Polish phrase that is also a verb form is the
            // noun where it is one: "z nadzieją", "miejmy nadzieję" hold the
            // noun nadzieja, not a form of nadziać.
            if (m_lang == kPol && &w != &words.front() && pick->wordClass == kVerbClass)
                for (const Reading& r : readings)
                    if (r.wordClass == kNounClass) {
                        pick = &r;
                        break;
                    }
            if (m_lang == kPol && words.size() > 1 && pick->wordClass == kNounClass)
                pick = CommonPolishReading(words, static_cast<size_t>(&w - words.data()), readings, pick);
            ids.push_back(LexemeId(m_lang, pick->lexeme));
            classes.push_back(pick->wordClass);
        }
        return true;
    }

    // The reading of an English word of a core group that the tagger keeps:
    // a preposition first ("an in", "an at" are rare nouns); a word that is
    // still a noun is the article ("a" is no letter in "in a row") or, in a
    // group that works as an adverb, the adverb ("so far": "so" is no note of
    // the scale). A word with none of these keeps pick.
    const Reading* FunctionWordReading(const std::string& w, const std::vector<Reading>& readings,
                                       const Reading* pick) const {
        constexpr int kAdvClass = 3;
        auto own = [&](int wordClass) -> const Reading* {
            for (const Reading& r : readings)
                if (r.wordClass == wordClass && Lower(r.lemma) == Lower(w)) return &r;
            return nullptr;
        };
        if (const Reading* r = own(kPrepClass)) return r;
        if (pick->wordClass != kNounClass) return pick;
        if (const Reading* r = own(kArtClass)) return r;
        if (m_adverbGroup)
            if (const Reading* r = own(kAdvClass)) return r;
        return pick;
    }

    // A Polish phrase word read as a noun that is also a form of a common
    // word reads as that word: a personal pronoun ("mi" is no musical note),
    // or an adjective that agrees in case and number with a noun next to it
    // ("drugiej stronie", "czarna dziura", "złota rączka"; not "stała
    // Plancka", whose noun is a genitive).
    const Reading* CommonPolishReading(const std::vector<std::string>& words, size_t i,
                                       const std::vector<Reading>& readings, const Reading* pick) {
        for (const Reading& r : readings)
            if (r.wordClass == kPolPerPronClass) return &r;
        const Reading* adjective = nullptr;
        for (const Reading& r : readings)
            if (r.wordClass == kAdjClass) {
                adjective = &r;
                break;
            }
        if (!adjective) return pick;
        const std::vector<std::pair<int, int>> own = CaseNumbers(words[i], LexemeId(m_lang, adjective->lexeme));
        for (size_t j : {i + 1, i - 1}) {
            if (j >= words.size()) continue;
            for (const Reading& r : m_lexicons.Analyse(m_lang, words[j])) {
                if (r.wordClass != kNounClass) continue;
                for (const auto& form : CaseNumbers(words[j], LexemeId(m_lang, r.lexeme)))
                    if (std::find(own.begin(), own.end(), form) != own.end()) return adjective;
            }
        }
        return pick;
    }

    // The case and number of each form of a written Polish word that is a
    // reading of the lexeme.
    std::vector<std::pair<int, int>> CaseNumbers(const std::string& written, int lexeme) {
        CParseTree analysed, lower;
        AnalyseWritten(written, analysed, lower);
        std::vector<std::pair<int, int>> forms;
        for (CParseTree* tree : {&analysed, &lower})
            for (const CSyntForm* reading : tree->GetSyntForms())
                if (reading && reading->GetLexemeId() == lexeme)
                    for (const CMorphForm* form : reading->GetMorphForms())
                        if (form && form->GetValue(ID_CASE))
                            forms.push_back({form->GetValue(ID_CASE) & ~kLockMark, form->GetValue(ID_NUMBER) & ~kLockMark});
        return forms;
    }

    // The reading of word w (0-based position i of n) in a verbal
    // expression: the verb first; a final word that can be a particle is one
    // (the tagger reads "up" in "give up" so); then a preposition, a noun, or
    // the word's own reading.
    bool ResolveVerbal(const std::vector<std::string>& words, std::vector<int>& ids, std::vector<int>& classes) {
        int previousClass = -1;
        for (size_t i = 0; i < words.size(); ++i) {
            const std::vector<Reading> readings = m_lexicons.Analyse(m_lang, words[i]);
            const Reading* pick = nullptr;
            auto find = [&](int wordClass) -> const Reading* {
                for (const Reading& r : readings)
                    if (r.wordClass == wordClass && Lower(r.lemma) == Lower(words[i])) return &r;
                return nullptr;
            };
            if (i == 0) pick = find(kVerbClass);
            else {
                // "a" and "the" are nouns too (vitamin A).
                if (Lower(words[i]) == "a" || Lower(words[i]) == "an" || Lower(words[i]) == "the")
                    pick = find(kArtClass);
                static const std::set<std::string> kParticles = {
                    "up", "down", "off", "out", "on", "in", "over", "away", "back", "about", "around",
                    "through", "along", "aside", "apart", "forward", "together", "by"};
                // After an object noun it is the preposition of the noun
                // that follows ("take part in", "take care of").
                const bool afterNoun = i >= 2 && previousClass == kNounClass;
                if (i + 1 == words.size() && kParticles.count(Lower(words[i])) && !afterNoun) pick = find(kPartClass);
                if (!pick && (i == 1 || afterNoun)) pick = find(kPrepClass);
                if (!pick) pick = find(kNounClass);
                if (!pick)
                    for (const Reading& r : readings)
                        if (Lower(r.lemma) == Lower(words[i])) {
                            pick = &r;
                            break;
                        }
                if (!pick && !readings.empty()) pick = &readings[0];
            }
            if (!pick) return false;
            ids.push_back(LexemeId(m_lang, pick->lexeme));
            classes.push_back(pick->wordClass);
            previousClass = pick->wordClass;
        }
        return true;
    }

    // The readings of an English translation of a Polish verbal expression
    // ("take part", "get married", "be right"): those of an English verbal
    // expression, with an adjective after a verb of being or becoming.
    bool ResolveVerbTarget(const std::vector<std::string>& words, std::vector<int>& ids, std::vector<int>& classes) {
        if (!ResolveVerbal(words, ids, classes)) return false;
        static const std::set<std::string> kLinking = {"be", "get", "become", "feel", "seem", "look", "keep", "stay", "go"};
        for (size_t i = 1; i < words.size(); ++i) {
            if (!kLinking.count(Lower(words[i - 1]))) continue;
            for (const Reading& r : m_lexicons.Analyse(m_lang, words[i]))
                if (r.wordClass == kAdjClass && Lower(r.lemma) == Lower(words[i])) {
                    ids[i] = LexemeId(m_lang, r.lexeme);
                    classes[i] = kAdjClass;
                    break;
                }
        }
        return true;
    }

    // The words after the verb of a verbal expression: particles,
    // prepositions and adverbs ("give up", "look forward to"), or a
    // preposition right after the verb that ends in its noun ("take into
    // account"). The verb-phrase matcher passes over the sentence's words
    // between the phrase's words; a verb with its object noun ("take
    // place", "make a decision", "pay attention to") is matched only where
    // the noun heads the verb's object with nothing but adjectives before
    // it that the phrase lacks, so it is verbal too: its verb then takes the
    // sentence's tense and person.
    static bool VerbalShape(const std::vector<int>& classes) {
        bool small = true;
        for (size_t i = 1; i < classes.size(); ++i)
            if (classes[i] != kPartClass && classes[i] != kPrepClass && classes[i] != 3) small = false;
        if (small) return true;
        if (NounObjectAt(classes) > 0) return true;
        if (classes.size() < 3 || classes[1] != kPrepClass || classes.back() != kNounClass) return false;
        for (size_t i = 2; i + 1 < classes.size(); ++i)
            if (classes[i] != kArtClass && classes[i] != kAdjClass) return false;
        return true;
    }

    // The position of the object noun in a verb + [article] + noun [+
    // preposition] expression ("take place", "make a decision", "pay
    // attention to"), or 0 for another shape.
    static size_t NounObjectAt(const std::vector<int>& classes) {
        size_t i = 1;
        if (i < classes.size() && classes[i] == kArtClass) ++i;
        if (i >= classes.size() || classes[i] != kNounClass) return 0;
        const size_t noun = i++;
        if (i + 1 == classes.size() && classes[i] == kPrepClass) ++i;
        return i == classes.size() ? noun : 0;
    }

    // Whether a word is a noun the tagger reads as one in a verb's object:
    // no adjective, and no form of another verb ("get lost", "get married"
    // are a verb and a participle).
    bool PlainNoun(const std::string& word) {
        for (const Reading& r : m_lexicons.Analyse(m_lang, word))
            if (r.wordClass == kAdjClass || (r.wordClass == kVerbClass && Lower(r.lemma) != Lower(word))) return false;
        return true;
    }

    // A verbal expression: a verb and its particles, prepositions or fixed
    // words, of at most four words, the verb first; a clause piece with a
    // pronoun or a second verb is none.
    bool IsVerbal(const std::vector<std::string>& words, Pos pos) {
        if ((pos != kPosV && pos != kPosAny) || words.size() > 4) return false;
        bool verb = false, other = false;
        for (const Reading& r : m_lexicons.Analyse(m_lang, words[0])) {
            if (r.wordClass == kVerbClass && Lower(r.lemma) == Lower(words[0])) verb = true;
            else if (r.wordClass >= 0 && r.wordClass <= 3) other = true;
        }
        // An entry of no stated part of speech is verbal only when its first
        // word can be nothing but a verb ("free of charge" is no verb's).
        if (!verb || (pos == kPosAny && other)) return false;
        static const std::set<std::string> kNotInside = {"one's", "oneself", "it", "him", "her", "them", "to", "be",
                                                         "and", "or", "not"};
        for (size_t i = 1; i < words.size(); ++i)
            if (kNotInside.count(Lower(words[i]))) return false;
        // "be able" and "have got" are auxiliaries, not expressions.
        static const std::set<std::string> kAuxiliaries = {"be", "have", "do", "will", "shall", "can", "may", "must"};
        return !kAuxiliaries.count(Lower(words[0]));
    }

    // A Polish verbal expression: a verb and the fixed words of its
    // complement ("brać udział", "wyjść za mąż", "dać znać", "zdawać sobie
    // sprawę"), of at most four words, the verb first. The transfer finds it
    // among the leaves of the verb's phrase after the parse, so that the verb
    // keeps its tense and person and other words may stand between. A verb
    // with "się" alone is the verb's reflexive sense, not an expression.
    bool IsPolishVerbal(const std::vector<std::string>& words, Pos pos) {
        if (pos != kPosV || words.size() < 2 || words.size() > 4) return false;
        if (words.size() == 2 && Lower(words[1]) == "się") return false;
        // A verb written in a finite form ("ma miejsce") holds in that
        // person only, its noun in the case written.
        bool verb = false;
        for (const Reading& r : m_lexicons.Analyse(m_lang, words[0]))
            if (r.wordClass == kPolVerbClass) verb = true;
        if (!verb) return false;
        // Placeholders of the source ("kogoś", "coś") and a second clause
        // make no fixed words.
        static const std::set<std::string> kNotInside = {"kogoś", "komuś", "coś", "czegoś", "czymś", "kimś", "i",
                                                         "lub", "albo", "że", "jak", "nie", "się"};
        for (size_t i = 1; i < words.size(); ++i)
            if (kNotInside.count(Lower(words[i])) && !(Lower(words[i]) == "się" && i + 1 < words.size())) return false;
        return true;
    }

    // The lexicon may keep a Polish verb as more than one lexeme of the same
    // lemma (with and without "się"), and the tagger may give a sentence's
    // verb any of them ("będzie brał udział"): the expression is stored for
    // each, under keys that the entry's translations reach too (VerbVariantsOf).
    void StorePolishVerbVariants(const std::string& verb, const std::vector<int>& key, const Phrase& phrase) {
        std::vector<std::vector<int>>& variants = m_verbVariants[key];
        std::string lemma;
        for (const Reading& r : m_lexicons.Analyse(m_lang, verb))
            if (r.wordClass == kPolVerbClass && LexemeId(m_lang, r.lexeme) == key[0]) lemma = Lower(r.lemma);
        for (const Reading& r : m_lexicons.Analyse(m_lang, verb)) {
            if (r.wordClass != kPolVerbClass || Lower(r.lemma) != lemma) continue;
            std::vector<int> variant = key;
            variant[0] = LexemeId(m_lang, r.lexeme);
            if (variant == key || std::find(variants.begin(), variants.end(), variant) != variants.end()) continue;
            Store(variant, phrase);
            variants.push_back(variant);
        }
    }

public:
    // The other keys of a Polish verbal expression, one for each further
    // lexeme of its verb (StorePolishVerbVariants); empty for any other key.
    const std::vector<std::vector<int>>& VerbVariantsOf(const std::vector<int>& key) const {
        static const std::vector<std::vector<int>> none;
        const auto it = m_verbVariants.find(key);
        return it == m_verbVariants.end() ? none : it->second;
    }

    // A phrase kept as the text it is written in (kind H): a Polish formula
    // goes into the sentence word for word.
    std::vector<int> AddWritten(const std::string& text, Pos pos) { return AddText(text, pos); }

private:
    // The readings of a Polish verbal expression's words: the verb first;
    // then a preposition, a noun, or a word written as its lemma.
    bool ResolvePolishVerbal(const std::vector<std::string>& words, std::vector<int>& ids, std::vector<int>& classes) {
        for (size_t i = 0; i < words.size(); ++i) {
            const std::vector<Reading> readings = m_lexicons.Analyse(m_lang, words[i]);
            const Reading* pick = nullptr;
            auto find = [&](int wordClass, bool ownLemma) -> const Reading* {
                for (const Reading& r : readings)
                    if (r.wordClass == wordClass && (!ownLemma || Lower(r.lemma) == Lower(words[i]))) return &r;
                return nullptr;
            };
            if (i == 0) {
                pick = find(kPolVerbClass, true);
                if (!pick) pick = find(kPolVerbClass, false);
            } else {
                // A noun as the parse reads it mostly: its first reading
                // ("zakupy" of "zakup" before the plural noun "zakupy").
                pick = find(kPolPrepClass, true);
                if (!pick) pick = find(0, false);
                if (!pick)
                    for (const Reading& r : readings)
                        if (Lower(r.lemma) == Lower(words[i]) && r.wordClass >= 0 && r.wordClass <= 4) {
                            pick = &r;
                            break;
                        }
                if (!pick) pick = find(kPolPerPronClass, false);
                if (!pick && !readings.empty()) pick = &readings[0];
            }
            if (!pick) return false;
            ids.push_back(LexemeId(m_lang, pick->lexeme));
            classes.push_back(pick->wordClass);
        }
        return true;
    }

    std::vector<int> AddText(const std::string& text, Pos pos) {
        // Words of letters only: a source's labels ("[form]"), spelling
        // variants ("pyjamas, pajamas") and placeholders ("sb's") match no text.
        // A Polish formula may hold a comma ("przepraszam, że przeszkadzam").
        for (char c : text)
            if (!(std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80) || c == ' ' || c == '-' || c == '\'' ||
                  (c == ',' && m_lang == kPol)))
                return {};
        for (const std::string& w : Words(text))
            if (w == "sb's" || w == "sth's" || w == "one" || w == "sb" || w == "sth") return {};
        const std::string lower = Lower(text);
        const auto it = std::find(m_texts.begin(), m_texts.end(), ToEngine(lower));
        const int index = it == m_texts.end() ? static_cast<int>(m_texts.size()) : static_cast<int>(it - m_texts.begin());
        if (it == m_texts.end()) m_texts.push_back(ToEngine(lower));
        std::vector<int> key = {kTextMarker, index};
        Store(key, {lower, pos, {}, kPhraseKindText});
        return key;
    }

    // A text phrase's tree: its words as leaves under a node of the
    // entry's part of speech. The leaves carry no lexeme: a text phrase is
    // found by its text, and its index entry keeps the key word 0, so that
    // the text phrases at the front of the index keep it sorted by key word.
    CParseTree* BuildTextTree(const Phrase& phrase) {
        // A Polish formula stands as an exclamation ("przepraszam, ...").
        const int category = m_lang == kPol && phrase.pos == kPosExcl ? ID_EXCLAM
                             : RootCategory(phrase.pos) == ID_SNT   ? ID_ADV1
                                                                    : RootCategory(phrase.pos);
        CParseTree* root = CreateTreeNode(0, category, 0, nullptr);
        for (const std::string& w : Words(phrase.text)) {
            const std::vector<Reading> readings = m_lexicons.Analyse(m_lang, w);
            const int category = readings.empty() ? ID_NOUN0 : CategoryOfClass(m_lang, readings[0].wordClass);
            CParseTree* leaf = CreateTreeNode(0, category, 0, root);
            leaf->SetText(ToEngine(w).c_str());
        }
        root->SetText(ToEngine(phrase.text).c_str());
        return root;
    }

    CParseTree* BuildTree(const std::vector<int>& ids, const Phrase& phrase, int& kind) {
        if (kind == 0) kind = kPhraseKindByLexemes;
        int category = ID_SNT;
        if (kind == kPhraseKindVerb || kind == kPhraseKindGap) category = ID_VP;
        else if (kind == kPhraseKindFilter) category = ID_NP;
        else category = m_lang == kEng ? EnglishShape(phrase, kind) : RootCategory(phrase.pos);
        // A verbal expression's node carries the verb's lexeme: the transfer
        // finds it in a verb phrase of that verb.
        int rootLexeme = (kind == kPhraseKindVerb || kind == kPhraseKindGap) ? ids[0] : 0;
        // The translation of a Polish verbal expression has its verb as the
        // head, which the Polish verb's tense and person reach, and as the
        // root's lexeme, which keeps it apart from the same words as a
        // phrase of another shape.
        int verbTargetHead = -1;
        if (m_lang == kEng && phrase.verbTarget && kind != kPhraseKindVerb && kind != kPhraseKindGap) {
            for (size_t i = 0; i < ids.size() && verbTargetHead < 0; ++i)
                if (phrase.classes[i] == kVerbClass) verbTargetHead = static_cast<int>(i);
            if (verbTargetHead >= 0) {
                category = ID_VP;
                rootLexeme = ids[static_cast<size_t>(verbTargetHead)];
                if (phrase.targetOnly) kind = kPhraseKindTranslationOnly;
            }
        }
        CParseTree* root = CreateTreeNode(rootLexeme, category, 0, nullptr);
        const std::vector<std::string> words = Words(phrase.text);
        // A Polish verb or noun phrase ("rozbić się", "bomba atomowa") has
        // its first verb or noun as the head, so that it takes the
        // clause's tense and person or the phrase's case; the other words
        // modify it. An English verbal expression has its verb as the head.
        int head = -1;
        const int headCategory = phrase.pos == kPosV ? ID_VERB : phrase.pos == kPosN ? ID_NOUN : 0;
        if (m_lang == kPol && headCategory)
            for (size_t i = 0; i < ids.size() && head < 0; ++i)
                if (phrase.classes[i] >= 0 && IsCategoryA(CategoryOfClass(m_lang, phrase.classes[i]), headCategory)) {
                    // A name's first word that is a name of its own and an
                    // adjective in lower case ("Biały Dom") is neither a
                    // head nor an adjective that agrees: the name stays as
                    // written.
                    if (headCategory == ID_NOUN && i < words.size() && i + 1 < ids.size() && StartsUpper(words[i]) &&
                        HasAdjectiveReading(Lower(words[i])))
                        break;
                    head = static_cast<int>(i);
                }
        // A Polish adjective phrase of an adverb and an adjective ("dobrze
        // płatny") agrees with its noun through the adjective; one with a
        // noun ("wysokiej jakości") keeps its forms.
        if (m_lang == kPol && phrase.pos == kPosAdj &&
            std::none_of(phrase.classes.begin(), phrase.classes.end(), [](int c) { return c == kNounClass; }))
            for (size_t i = 0; i < ids.size(); ++i)
                if (phrase.classes[i] == kAdjClass) head = static_cast<int>(i);
        if (kind == kPhraseKindVerb || kind == kPhraseKindGap) head = 0;
        if (verbTargetHead >= 0) head = verbTargetHead;
        // An English noun phrase has its last noun before a preposition as
        // the head ("credit card", "head of state"): the sentence's number and
        // person reach the phrase's node through it, and the verb agrees.
        // A name ("New Zealand") has no such head: it keeps its number.
        if (m_lang == kEng && category == ID_NP && kind == kPhraseKindByLexemes && !StartsUpper(phrase.text)) {
            for (size_t i = 0; i < ids.size() && phrase.classes[i] != kPrepClass; ++i)
                if (phrase.classes[i] == kNounClass) head = static_cast<int>(i);
        }
        size_t word = 0;
        const bool finiteVerb = m_lang == kPol && kind == kPhraseKindVerb && !words.empty() &&
                                Lower(words[0]) != Lower(m_lexicons.LemmaOf(m_lang, ids[0] & kIdIndexMask));
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == kSingleMarker || ids[i] == kVerbalMarker) continue;
            const int role = head < 0 ? 0 : static_cast<int>(i) == head ? ID_PRED : ID_MOD;
            if (ids[i] == 0) {
                // The object's gap (English) or slot (Polish), named alike.
                // The Polish slot carries the case its verb governs: the
                // object takes it in place of what an English preposition
                // gave it ("look after X": "opiekować się X-em").
                CParseTree* gap = CreateTreeNode(0, ID_NP, 0, root);
                gap->SetText("<NP>");
                if (m_lang == kEng && phrase.classes[i] <= kSemanticGapBase) {
                    // The object's class: the attribute of its language's
                    // classes with the class as the value.
                    const int value = kSemanticGapBase - phrase.classes[i];
                    auto* form = new CMorphForm;
                    form->SetValue((value & 0xF0000000) == (kEnglishClassFirst & 0xF0000000) ? kEnglishClassAttribute
                                                                                             : kPolishClassAttribute,
                                   value);
                    gap->GetSyntForm()->GetMorphForms().push_back(form);
                }
                if (m_lang == kPol) {
                    auto* form = new CMorphForm;
                    form->SetValue(ID_CASE, GovernedCase(phrase.text));
                    gap->GetSyntForm()->GetMorphForms().push_back(form);
                }
                continue;
            }
            CParseTree* previous = root->GetChildCount() > 0 ? root->GetChildren().back() : nullptr;
            CParseTree* leaf = CreateTreeNode(ids[i], CategoryOfClass(m_lang, phrase.classes[i]), role, root);
            leaf->SetText(ToEngine(word < words.size() ? words[word] : "").c_str());
            ++word;
            // An English word of a phrase matches the sentence's word in any
            // of its forms: a verb stands as its infinitive, every other word
            // with one form that fixes nothing (the matcher compares the
            // grade of adjectives and adverbs, the form of verbs).
            if (m_lang == kEng) {
                auto* form = new CMorphForm;
                if (IsCategoryA(leaf->GetCategory(), ID_VERB)) form->SetValue(ID_VB_FORM, ID_F_INF_FORM);
                leaf->GetSyntForm()->GetMorphForms().push_back(form);
            } else if (m_lang == kPol &&
                       std::count(phrase.classes.begin(), phrase.classes.end(), static_cast<int>(kPolVerbClass)) &&
                       (Lower(words[word - 1]) == "sobie" || Lower(words[word - 1]) == "sobą")) {
                // The reflexive pronoun of a verbal expression ("zdawać sobie
                // sprawę", "radzić sobie") keeps the case it is written in: as
                // the verb's object it would become the accusative "się".
                FixWrittenForm(leaf, words[word - 1], {ID_CASE}, 0);
            } else if (kind == kPhraseKindVerb && !finiteVerb) {
                // A verbal expression's words match in any form: the
                // negation makes "udział" and "rację" genitives.
            } else if (kind == kPhraseKindVerb && static_cast<int>(i) == head) {
                FixWrittenForm(leaf, words[word - 1], {ID_PERSON}, 0);
            } else if (kind == kPhraseKindVerb && phrase.classes[i] == kNounClass) {
                FixWrittenForm(leaf, words[word - 1], {ID_CASE, ID_NUMBER}, ID_F_ACC);
            } else if (static_cast<int>(i) != head && phrase.classes[i] == kNounClass) {
                const bool afterPreposition = i > 0 && phrase.classes[i - 1] == kPolPrepClass;
                FixNounForm(leaf, words[word - 1], afterPreposition);
            } else if (static_cast<int>(i) == head && phrase.classes[i] == kNounClass && StartsUpper(phrase.text)) {
                // The noun of a name written in the plural ("Stany
                // Zjednoczone", "Góry Skaliste") stays plural.
                FixPluralName(leaf, words[word - 1]);
            } else if (IsCategoryA(leaf->GetCategory(), ID_ADJ) && head >= 0 && static_cast<int>(i) > head + 1 &&
                       phrase.classes[i - 1] == kNounClass) {
                // An adjective after a noun that is not the head modifies
                // that noun ("Organizacja Narodów Zjednoczonych"): it keeps
                // the number and gender it is written in, and the case where
                // the generator lets it.
                FixWrittenForm(leaf, words[word - 1], {ID_CASE, ID_NUMBER, ID_GENDER}, LockedCase(previous));
            } else if (m_lang == kPol && IsCategoryA(leaf->GetCategory(), ID_ADJ) && i + 1 < ids.size() &&
                       phrase.classes[i + 1] == kNounClass && static_cast<int>(i + 1) != head) {
                // An adjective before a noun that keeps its written form
                // ("w ostatnich latach", "w dużej mierze") keeps its own:
                // nothing else would make it agree with that noun.
                FixWrittenForm(leaf, words[word - 1], {ID_CASE, ID_NUMBER, ID_GENDER}, 0);
            } else if (IsCategoryA(leaf->GetCategory(), ID_ADJ) || IsCategoryA(leaf->GetCategory(), ID_ADV)) {
                // A Polish adjective or adverb matches in any of its forms
                // too: the matcher compares the grade, which a leaf without
                // a form never meets ("po prostu", "na zewnątrz"). One
                // written as the negated form of its lemma keeps "nie-".
                auto* form = new CMorphForm;
                const std::string& written = words[word - 1];
                if (Lower(written) == "nie" + Lower(m_lexicons.LemmaOf(m_lang, leaf->GetLexemeId() & kIdIndexMask)))
                    form->SetValue(ID_NEG, ID_F_NEG_Y | kLockMark);
                leaf->GetSyntForm()->GetMorphForms().push_back(form);
            }
        }
        return root;
    }

    // The category of an English phrase's node in the parser's row, and its
    // kind: a phrase that the grammar cannot use as one flat node (a clause
    // piece with a verb, one led by a pronoun, an article or a question word:
    // "it is", "the first", "how much") is kept for translation only, as a
    // kind that the tree insertion never matches. A phrase of no stated part
    // of speech that ends in a preposition works as one ("because of"), one
    // led by a preposition as an adverb ("at least", "for the first time").
    static int EnglishShape(const Phrase& phrase, int& kind) {
        const std::vector<int>& c = phrase.classes;
        const std::string first = Lower(Words(phrase.text).front());
        static const std::set<std::string> kQuestionWords = {"how", "what", "why", "where", "when", "who", "which"};
        const bool led = c.front() == kPronClass || c.front() == kDemClass || c.front() == kPerPronClass ||
                         c.front() == kArtClass || c.front() == kRelPronClass || kQuestionWords.count(first);
        // "be full", "have a look": an auxiliary with its complement is a
        // clause piece the grammar builds itself.
        static const std::set<std::string> kAuxiliaries = {"be", "have", "do", "will", "shall", "can", "may", "must"};
        // A formula said as a whole ("what is your name", "have a nice day")
        // is matched as it stands, whatever leads it.
        if (phrase.pos == kPosExcl) return RootCategory(phrase.pos);
        if (kAuxiliaries.count(first) && c.size() > 1) {
            kind = kPhraseKindTranslationOnly;
            return ID_SNT;
        }
        if (phrase.pos == kPosAny) {
            if (led || std::count(c.begin(), c.end(), static_cast<int>(kVerbClass))) {
                kind = kPhraseKindTranslationOnly;
                return ID_SNT;
            }
            if (c.back() == kPrepClass) return ID_PREP;
            if (c.front() == kPrepClass) return ID_ADV1;
        } else if (led && phrase.pos != kPosPron) {
            kind = kPhraseKindTranslationOnly;
        }
        return RootCategory(phrase.pos);
    }
    bool m_prepositionsFirst = false;  // for the phrase being added
    bool m_adverbGroup = false;        // the phrase being added is an adverb of the core vocabulary
    Lang m_lang;
    Lexicons& m_lexicons;
    std::map<std::vector<int>, Phrase> m_phrases;
    std::map<std::vector<int>, int> m_numbers;
    // The words of Polish phrases stored in more than one written form, and
    // the numbers of those phrases by key (StoreWritten).
    std::set<std::vector<int>> m_formFamilies;
    std::map<std::vector<int>, int> m_formNumbers;
    std::vector<std::string> m_texts;  // text phrases, engine code page
    std::map<std::string, int> m_government;
    std::unique_ptr<CPolTagger> m_tagger;  // the forms of Polish phrase words, made when first needed
    std::map<std::string, int> m_textNumbers;
    std::set<std::string> m_verbalTexts;
    std::map<std::vector<int>, std::vector<std::vector<int>>> m_verbVariants;
};

// ---- how often words are used --------------------------------------------------

// Lemma counts of one language, from a list of word forms with their counts
// ("form<TAB>count", from dvwordfreq): each form's count goes to every lemma
// the lexicon reads it as. Empty when no list was given.
class Frequencies {
public:
    void Load(const std::string& path, Lang lang, Lexicons& lexicons) {
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot read " + path);
        long forms = 0;
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const long count = std::atol(line.c_str() + tab + 1);
            // The list is sorted by count: the rare tail says little.
            if (count < 3) break;
            const std::string form = line.substr(0, tab);
            ++forms;
            std::set<std::string> lemmas;
            for (const Reading& r : lexicons.Analyse(lang, form)) lemmas.insert(Lower(r.lemma));
            if (lemmas.empty()) lemmas.insert(form);
            for (const std::string& l : lemmas) m_lemmas[l] += count;
            m_forms[Lower(form)] += count;
        }
        std::cout << "frequencies: " << forms << " forms, " << m_lemmas.size() << " lemmas from " << path << "\n";
    }
    bool Empty() const { return m_lemmas.empty(); }
    // How often the word form itself was seen (not its lemma).
    long OfForm(const std::string& form) const {
        const auto it = m_forms.find(Lower(form));
        return it == m_forms.end() ? 0 : it->second;
    }
    // A word's count; a phrase counts as its rarest word, divided so that a
    // single word of the same use comes first.
    long Of(const std::string& text) const {
        const std::vector<std::string> words = Words(text);
        long least = -1;
        for (const std::string& w : words) {
            const auto it = m_lemmas.find(Lower(w));
            const long n = it == m_lemmas.end() ? 0 : it->second;
            if (least < 0 || n < least) least = n;
        }
        if (least < 0) return 0;
        return words.size() > 1 ? least / m_phraseDivisor : least;
    }
    // How much rarer than its rarest word a phrase is taken to be.
    void SetPhraseDivisor(long divisor) { m_phraseDivisor = divisor > 0 ? divisor : 1; }

private:
    std::unordered_map<std::string, long> m_lemmas;
    long m_phraseDivisor = 4;
    std::unordered_map<std::string, long> m_forms;
};

// A noun that is a word of its own and also the plural of a rare noun
// ("species" of "specie") is nearly always that word: the rare noun, which
// the analysis may pick for the form, takes the word's translations first.
int RarePluralBasesTakeTheWord(Dictionary& dict, const Frequencies& use) {
    if (use.Empty()) return 0;
    int changed = 0;
    std::vector<std::pair<std::string, std::vector<Translation>>> words;
    for (const auto& [key, entry] : dict)
        if (key.pos == kPosN && key.lemma.size() > 4 && key.lemma.back() == 's' && !entry.translations.empty() &&
            Words(key.lemma).size() == 1)
            words.push_back({key.lemma, entry.translations});
    for (const auto& [word, translations] : words) {
        for (size_t cut : {1u, 2u}) {
            const std::string base = word.substr(0, word.size() - cut);
            if (cut == 2 && word.compare(word.size() - 2, 2, "es") != 0) continue;
            const auto it = dict.find({base, kPosN});
            if (it == dict.end() || it->second.tier == kTierCore) continue;
            const long own = use.OfForm(word), baseUse = use.OfForm(base);
            if (own < 20 || baseUse * 20 > own) continue;
            std::vector<Translation> merged = translations;
            for (const Translation& t : it->second.translations)
                if (std::none_of(merged.begin(), merged.end(), [&](const Translation& m) { return m.text == t.text; }))
                    merged.push_back(t);
            it->second.translations = merged;
            it->second.keepOrder = true;
            ++changed;
        }
    }
    return changed;
}

// How the other direction's own entries (not the reverses) translate a
// translation back: a translation whose word the other direction renders by
// the source word first is the word's usual sense ("świeży": fresh), one that
// the other direction renders otherwise is a rarer one ("nowy": new).
class BackTranslations {
public:
    BackTranslations() = default;
    explicit BackTranslations(const Dictionary& other) : m_other(&other) {}
    // The place of the source word among the translations of the target
    // text, -1 when the other direction does not give it (or has no entry).
    int RankOf(const std::string& source, const std::string& target, Pos pos) const {
        if (!m_other) return -1;
        const std::string wanted = Lower(source);
        int best = -1;
        for (auto it = m_other->lower_bound({target, static_cast<Pos>(0)}); it != m_other->end() && it->first.lemma == target;
             ++it) {
            if (it->second.tier == kTierReverse) continue;
            if (pos != kPosAny && it->first.pos != pos && it->first.pos != kPosAny) continue;
            const std::vector<Translation>& ts = it->second.translations;
            for (size_t i = 0; i < ts.size(); ++i)
                if (Lower(ts[i].text) == wanted && (best < 0 || static_cast<int>(i) < best)) best = static_cast<int>(i);
        }
        return best;
    }
    bool Empty() const { return m_other == nullptr; }
    // Whether the other direction has an entry of its own for the text.
    bool HasEntry(const std::string& target, Pos pos) const {
        for (auto it = m_other->lower_bound({target, static_cast<Pos>(0)}); it != m_other->end() && it->first.lemma == target;
             ++it)
            if (it->second.tier != kTierReverse && (pos == kPosAny || it->first.pos == pos || it->first.pos == kPosAny))
                return true;
        return false;
    }

private:
    const Dictionary* m_other = nullptr;
};

// Orders the translations of an entry that is not of the core vocabulary:
// the plain ones before the labelled ones, and within each by how often the
// word is used and by whether the other direction gives the source word
// back; the source's order counts too: each place further down asks for
// about twenty times the uses to come first.
// ---- evidence through other languages ------------------------------------------

// How many independent pivot dictionaries lead from a word of one language
// to a word of the other: English-X and X-Polish of FreeDict for several X
// (German, French, Italian, Dutch, Swedish) rank English->Polish, Polish-X
// and X-English (also Spanish, Portuguese, Finnish) rank Polish->English. A
// usual translation is reached through many of them, a rare sense through
// few or none.
class PivotVotes {
public:
    bool Empty() const { return m_votes.empty(); }
    int Of(const std::string& source, const std::string& target) const {
        const auto it = m_votes.find(Lower(source));
        if (it == m_votes.end()) return 0;
        const auto v = it->second.find(Lower(target));
        return v == it->second.end() ? 0 : v->second;
    }
    // Adds one pivot language from its two decompressed dictd texts: the
    // source-pivot one is read whole, of the pivot-target one only each
    // article's first line (its first sense).
    void Add(const std::string& sourceToPivot, const std::string& pivotToTarget) {
        const auto toPivot = Read(sourceToPivot, false);
        const auto toTarget = Read(pivotToTarget, true);
        for (const auto& [source, pivots] : toPivot) {
            std::set<std::string> reached;
            for (const std::string& pivot : pivots)
                if (const auto it = toTarget.find(pivot); it != toTarget.end())
                    reached.insert(it->second.begin(), it->second.end());
            for (const std::string& target : reached) ++m_votes[source][target];
        }
    }
    // Reads "a1:b1;a2:b2" pairs of source-pivot and pivot-target texts;
    // returns how many languages were added.
    int AddAll(const std::string& pairs) {
        std::istringstream in(pairs);
        int languages = 0;
        for (std::string pair; std::getline(in, pair, ';');) {
            const size_t colon = pair.find(':');
            if (colon == std::string::npos) continue;
            Add(pair.substr(0, colon), pair.substr(colon + 1));
            ++languages;
        }
        return languages;
    }

private:
    // Headword lines "word /ipa/ <pos>"; the translations are the lines
    // after it up to the next headword (examples and notes, indented, and
    // definitions, long, are left out; a line that opens with a label in
    // brackets, " [zool.] dog", is a translation). With firstLineOnly only
    // the first line of each article is read: the others define the pivot
    // word's other senses (a source that repeats the headword for each
    // sense gives each its own article).
    static std::map<std::string, std::set<std::string>> Read(const std::string& path, bool firstLineOnly) {
        std::map<std::string, std::set<std::string>> out;
        std::ifstream in(path);
        std::string head;
        int lines = 0;
        static const std::regex headword(R"(^(\S[^/]*?) /[^/]*/.*$)");
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_match(line, m, headword)) {
                head = Lower(m[1].str());
                lines = 0;
                continue;
            }
            if (line.rfind(" [", 0) == 0) line.erase(0, 1);
            if (head.empty() || line.empty() || line[0] == ' ' || line.size() > 120) continue;
            if (firstLineOnly && lines > 0) continue;
            ++lines;
            std::string clean;
            int depth = 0;
            for (char c : line) {
                if (c == '<' || c == '[' || c == '(' || c == '{') ++depth;
                else if (c == '>' || c == ']' || c == ')' || c == '}') depth = depth > 0 ? depth - 1 : 0;
                else if (depth == 0) clean += c;
            }
            std::string item;
            std::istringstream parts(clean);
            while (std::getline(parts, item, ',')) {
                std::string t = CollapseSpaces(item);
                // A sense number before or after the words ("1. abc", "dom 2.").
                static const std::regex number(R"(^\d+\.\s*|\s*\d+\.$)");
                t = CollapseSpaces(std::regex_replace(t, number, ""));
                if (!t.empty() && t.size() < 40) out[head].insert(Lower(t));
            }
        }
        return out;
    }
    std::map<std::string, std::map<std::string, int>> m_votes;
};

// English->Polish and Polish->English votes.
PivotVotes g_engPolPivots, g_polEngPivots;

// ---- evidence of aligned paragraphs ---------------------------------------------

// How strongly an English and a Polish lemma go together in paragraphs that
// say the same in both languages: help pages installed in both, whose
// paragraphs carry the same ids in both copies. The association is Dice's
// coefficient of the paragraphs that hold each lemma and of those that hold
// both.
class ParallelCounts {
public:
    bool Empty() const { return m_pairs == 0; }
    int Pairs() const { return m_pairs; }

    // Aligns the pages of two folders (the same relative paths, ".html"),
    // paragraph by paragraph through their ids, and counts their lemmas.
    void Load(const std::string& englishFolder, const std::string& polishFolder, Lexicons& lexicons) {
        namespace fs = std::filesystem;
        std::error_code error;
        std::vector<fs::path> pages;
        for (auto it = fs::recursive_directory_iterator(englishFolder, error); !error && it != fs::end(it);
             it.increment(error))
            if (it->is_regular_file() && it->path().extension() == ".html") pages.push_back(it->path());
        std::sort(pages.begin(), pages.end());
        for (const fs::path& page : pages) {
            const fs::path other = fs::path(polishFolder) / fs::relative(page, englishFolder);
            if (!fs::exists(other)) continue;
            const auto english = Paragraphs(page.string());
            const auto polish = Paragraphs(other.string());
            for (const auto& [id, text] : english) {
                const auto it = polish.find(id);
                // A paragraph left untranslated says nothing.
                if (it == polish.end() || it->second == text) continue;
                AddPair(text, it->second, lexicons);
            }
        }
    }

    // Adds one aligned pair of texts (UTF-8).
    void AddPair(const std::string& english, const std::string& polish, Lexicons& lexicons) {
        const int pair = m_pairs++;
        for (int side = 0; side < 2; ++side) {
            const Lang lang = side == 0 ? kEng : kPol;
            std::set<int> lemmas;
            for (const std::string& word : Tokens(side == 0 ? english : polish))
                for (int id : LemmaIds(lang, word, lexicons)) lemmas.insert(id);
            for (int id : lemmas) m_postings[side][id].push_back(pair);
        }
    }

    // Dice's coefficient of an English and a Polish lemma; 0 when they stand
    // together in fewer than three paragraphs.
    double Dice(const std::string& english, const std::string& polish) const {
        const std::vector<int>* a = Postings(0, english);
        const std::vector<int>* b = Postings(1, polish);
        if (!a || !b) return 0.0;
        size_t both = 0;
        for (auto i = a->begin(), j = b->begin(); i != a->end() && j != b->end();) {
            if (*i < *j) ++i;
            else if (*j < *i) ++j;
            else ++both, ++i, ++j;
        }
        if (both < 3) return 0.0;
        return 2.0 * static_cast<double>(both) / static_cast<double>(a->size() + b->size());
    }

private:
    // The texts of a page's elements that carry an id ("<p id=...>",
    // headings), tags dropped and entities decoded.
    static std::map<std::string, std::string> Paragraphs(const std::string& path) {
        std::map<std::string, std::string> out;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        const std::string page = all.str();
        // "<p id=...>" or "<hN id=...>" up to its closing tag; a page's
        // paragraphs do not nest.
        for (size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
            const size_t nameEnd = page.find_first_of(" >", at + 1);
            if (nameEnd == std::string::npos || page[nameEnd] != ' ') continue;
            const std::string name = page.substr(at + 1, nameEnd - at - 1);
            if (name != "p" && !(name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')) continue;
            const size_t open = page.find('>', nameEnd);
            if (open == std::string::npos) break;
            const std::string attributes = page.substr(nameEnd, open - nameEnd);
            const size_t idAt = attributes.find(" id=\"");
            const size_t close = page.find("</" + name + ">", open);
            if (close == std::string::npos) break;
            if (idAt == std::string::npos) continue;
            const size_t idEnd = attributes.find('"', idAt + 5);
            if (idEnd == std::string::npos) continue;
            const std::string id = attributes.substr(idAt + 5, idEnd - idAt - 5);
            std::string text;
            int depth = 0;
            for (size_t i = open + 1; i < close; ++i) {
                const char c = page[i];
                if (c == '<') ++depth;
                else if (c == '>') depth = depth > 0 ? depth - 1 : 0;
                else if (depth == 0) text += c;
            }
            static const std::pair<const char*, const char*> entities[] = {
                {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
            for (const auto& [name, value] : entities)
                for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
                    text.replace(at, std::strlen(name), value);
            text = CollapseSpaces(text);
            if (!text.empty()) out[id] = text;
            at = close;
        }
        return out;
    }

    // The words of a text: runs of letters.
    static std::vector<std::string> Tokens(const std::string& text) {
        std::vector<std::string> out;
        std::u32string word;
        for (char32_t c : ToU32(text) + U" ") {
            if (IsLetter(c)) {
                word += c;
            } else if (!word.empty()) {
                out.push_back(FromU32(word));
                word.clear();
            }
        }
        return out;
    }

    const std::vector<int>& LemmaIds(Lang lang, const std::string& word, Lexicons& lexicons) {
        const int side = lang == kEng ? 0 : 1;
        const std::string form = Lower(word);
        const auto cached = m_forms[side].find(form);
        if (cached != m_forms[side].end()) return cached->second;
        std::set<std::string> lemmas;
        for (const Reading& r : lexicons.Analyse(lang, form)) lemmas.insert(Lower(r.lemma));
        if (lemmas.empty()) lemmas.insert(form);
        std::vector<int> ids;
        for (const std::string& l : lemmas) ids.push_back(m_ids[side].emplace(l, static_cast<int>(m_ids[side].size())).first->second);
        return m_forms[side].emplace(form, ids).first->second;
    }

    const std::vector<int>* Postings(int side, const std::string& lemma) const {
        const auto id = m_ids[side].find(Lower(lemma));
        if (id == m_ids[side].end()) return nullptr;
        const auto it = m_postings[side].find(id->second);
        return it == m_postings[side].end() ? nullptr : &it->second;
    }

    int m_pairs = 0;
    std::unordered_map<std::string, int> m_ids[2];
    std::unordered_map<std::string, std::vector<int>> m_forms[2];
    std::unordered_map<int, std::vector<int>> m_postings[2];
};

ParallelCounts g_parallel;

// Evidence from outside the two dictionaries that a translation is the
// word's usual one.
struct Evidence {
    Lang source = kEng;
    const PivotVotes* pivot = nullptr;
    const ParallelCounts* parallel = nullptr;
};

// Whether two single words of five letters or more are spellings of one
// word: at most two letters added, dropped or changed, and the first three
// the same ("licence" and "license", "behaviour" and "behavior").
bool IsSpellingVariant(const std::string& a, const std::string& b) {
    if (a.size() < 5 || b.size() < 5 || a.compare(0, 3, b, 0, 3) != 0) return false;
    if (a.find(' ') != std::string::npos || b.find(' ') != std::string::npos) return false;
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()] <= 2;
}

Evidence EvidenceFor(Lang src) {
    Evidence e;
    e.source = src;
    const PivotVotes& votes = src == kEng ? g_engPolPivots : g_polEngPivots;
    if (!votes.Empty()) e.pivot = &votes;
    if (!g_parallel.Empty()) e.parallel = &g_parallel;
    return e;
}

void OrderByUse(std::vector<Translation>& ordered, const Frequencies& use, const BackTranslations& back = {},
                const std::string& source = {}, Pos pos = kPosAny, const Evidence& evidence = {}) {
    // In the units of the use counts' logarithm: a translation that comes
    // back first outweighs about four hundred times the uses; one whose word
    // the other direction knows but renders otherwise loses twenty times.
    constexpr double backWeight = 6.0;
    constexpr double backPenalty = 3.0;
    // Into English the pivots' first senses often miss the word's usual
    // rendering in a sentence (rosnąć: "grow" through every language, not
    // "rise"): each of at most two languages counts a third of a place, so
    // they agree with the other evidence rather than overrule it.
    const double pivotWeight = evidence.source == kEng ? 1.5 : 1.0;
    const int pivotCap = evidence.source == kEng ? 1000 : 2;
    // The aligned paragraphs' best pairing counts two thirds of a place in
    // the source's order; a pairing alone, without another source that
    // agrees, half of that.
    constexpr double parallelWeight = 2.0;
    constexpr double parallelAlone = 0.5;
    // Below this the pairings are too weak to tell the translations apart;
    // at or above the strong one a pairing needs no other source.
    constexpr double parallelLeast = 0.05, parallelStrong = 0.3;
    // The aligned paragraphs speak for the translation they pair the word
    // with most: the others are measured against it.
    std::vector<double> dice(ordered.size(), 0.0);
    double bestDice = 0.0;
    if (evidence.parallel && !source.empty() && Words(source).size() == 1)
        for (size_t i = 0; i < ordered.size(); ++i) {
            if (Words(ordered[i].text).size() != 1) continue;
            dice[i] = evidence.source == kEng ? evidence.parallel->Dice(source, ordered[i].text)
                                              : evidence.parallel->Dice(ordered[i].text, source);
            bestDice = std::max(bestDice, dice[i]);
        }
    // The pages are written in one spelling ("license", "dialog"): the
    // other spelling of the same word ("licence", "dialogue") shares its
    // pairing, so that the paragraphs do not choose between spellings.
    for (size_t i = 0; i < ordered.size(); ++i)
        for (size_t j = i + 1; j < ordered.size(); ++j)
            if (dice[i] != dice[j] && IsSpellingVariant(ordered[i].text, ordered[j].text))
                dice[i] = dice[j] = std::max(dice[i], dice[j]);
    std::vector<std::pair<double, size_t>> keys;
    for (size_t i = 0; i < ordered.size(); ++i) {
        const double n = use.Empty() ? 0.0 : static_cast<double>(use.Of(ordered[i].text));
        double key = std::log(1.0 + n) - 3.0 * static_cast<double>(i);
        if (!back.Empty() && !source.empty()) {
            const int rank = back.RankOf(source, ordered[i].text, pos);
            if (rank == 0) key += backWeight;
            else if (rank > 0) key += backWeight * (rank < 3 ? 0.6 : 0.3);
            else if (back.HasEntry(ordered[i].text, pos)) key -= backPenalty;
        }
        // Each pivot language that reaches the translation weighs half a
        // place in the source's own order: it settles near ties.
        const int votes = evidence.pivot && !source.empty() ? evidence.pivot->Of(source, ordered[i].text) : 0;
        key += pivotWeight * static_cast<double>(std::min(votes, pivotCap));
        // The help pages speak of computers: their word for a thing counts in
        // full where another source agrees or the pairing is strong, else a
        // fraction.
        if (bestDice >= parallelLeast) {
            const bool agreed = votes > 0 || (!back.Empty() && back.RankOf(source, ordered[i].text, pos) >= 0) ||
                                dice[i] >= parallelStrong;
            key += parallelWeight * dice[i] / bestDice * (agreed ? 1.0 : parallelAlone);
        }
        keys.push_back({key, i});
    }
    std::vector<size_t> index(ordered.size());
    for (size_t i = 0; i < index.size(); ++i) index[i] = i;
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) {
        if (ordered[a].demoted != ordered[b].demoted) return !ordered[a].demoted;
        return keys[a].first > keys[b].first;
    });
    std::vector<Translation> out;
    for (size_t i : index) out.push_back(ordered[i]);
    ordered = std::move(out);
}

// ---- building a direction -------------------------------------------------------

// Whether a Polish word is only the negated form of an adjective
// ("nieistniejący" of "istniejący"), not a lemma of its own.
bool IsNegatedFormOnly(Lexicons& lexicons, Lang lang, const std::string& word) {
    if (lang != kPol || word.size() < 6 || Lower(word).compare(0, 3, "nie") != 0) return false;
    const std::vector<Reading> readings = lexicons.Analyse(lang, word);
    if (readings.empty()) return false;
    for (const Reading& r : readings)
        if (r.wordClass != 2 || Lower(r.lemma) != Lower(word).substr(3)) return false;
    return true;
}

// Whether every reading of a word is a noun's form ("pociągiem"), none of
// them its lemma.
bool IsNounFormOnly(Lexicons& lexicons, Lang lang, const std::string& word) {
    const std::vector<Reading> readings = lexicons.Analyse(lang, word);
    if (readings.empty()) return false;
    for (const Reading& r : readings)
        if (r.wordClass < 0 || r.wordClass > 31 || !(ClassMask(lang, kPosN) & (1u << r.wordClass)) ||
            Lower(r.lemma) == Lower(word))
            return false;
    return true;
}

struct PendingEntry {
    bool sourceIsPhrase;
    std::vector<int> source;  // lexeme numbers, or the phrase key
    bool targetIsPhrase;
    std::vector<int> target;  // one lexeme number, or the phrase key
    int category;
    int order;  // rank among the source's translations: lower comes first
};

// A Polish noun used only in the plural ("okulary", "dane") translated by
// an English word that is the plural of another noun ("glasses" of "glass",
// "data" of "datum") takes that noun: the English lexicon also keeps the
// plural as a singular noun of its own, which the Polish plural would make
// plural once more ("glasseses").
class PluralOnlyNouns {
public:
    explicit PluralOnlyNouns(const std::string& dataDir) : m_dataDir(dataDir) {}

    // The English noun whose plural the target word is, when the Polish
    // lemma has plural forms only; empty otherwise.
    std::string SingularFor(const std::string& polishLemma, const std::string& english) {
        if (!PluralOnly(polishLemma)) return {};
        const std::vector<Form> forms = Forms(kEng, english);
        // Only where the English word is a singular noun of its own as well
        // whose plural is another word: one that is only a plural resolves to
        // its noun anyway, and one that is its own plural ("people") stays.
        auto own = [&](bool plural) {
            return std::any_of(forms.begin(), forms.end(), [&](const Form& f) {
                return f.noun && f.lemma == english && (plural ? f.plural : f.singular);
            });
        };
        if (!own(false) || own(true)) return {};
        for (const Form& f : forms)
            if (f.noun && f.plural && f.lemma != english) return f.lemma;
        return {};
    }

private:
    struct Form {
        std::string lemma;  // UTF-8
        bool noun, plural, singular;
    };

    bool PluralOnly(const std::string& lemma) {
        bool any = false;
        for (const Form& f : Forms(kPol, lemma)) {
            if (!f.noun || f.lemma != lemma) continue;
            if (f.singular || !f.plural) return false;
            any = true;
        }
        return any;
    }

    std::vector<Form> Forms(Lang lang, const std::string& word) {
        CLexiconQuery* query = Query(lang);
        std::vector<Form> out;
        std::vector<CLexiconAnalysis> analyses;
        if (!query || !query->Analyse(ToEngine(word).c_str(), analyses)) return out;
        for (const CLexiconAnalysis& a : analyses) {
            // "lemma CATEGORY ATTR=VALUE,...".
            const std::vector<std::string> parts = Words(CLexiconQuery::Format(a));
            if (parts.size() < 2) continue;
            const std::string attributes = parts.size() > 2 ? parts[2] : std::string();
            out.push_back({FromEngine(a.m_lemma), parts[1] == "NOUN0",
                           attributes.find("NUMBER=F-PLURAL") != std::string::npos,
                           attributes.find("NUMBER=F-SING") != std::string::npos});
        }
        return out;
    }

    CLexiconQuery* Query(Lang lang) {
        std::unique_ptr<CLexiconQuery>& q = lang == kEng ? m_eng : m_pol;
        bool& failed = lang == kEng ? m_engFailed : m_polFailed;
        if (!q && !failed) {
            CLexiconBuildLanguage language;
            try {
                if (!CLexiconBuildLanguage::Find(lang == kEng ? "eng" : "pol", language)) throw std::runtime_error("");
                auto made = std::make_unique<CLexiconQuery>();
                made->Load(m_dataDir, language);
                q = std::move(made);
            } catch (CStrException* e) {
                delete e;
                failed = true;
            } catch (const std::exception&) {
                failed = true;
            }
        }
        return q.get();
    }

    std::string m_dataDir;
    std::unique_ptr<CLexiconQuery> m_eng, m_pol;
    bool m_engFailed = false, m_polFailed = false;
};

struct Stats {
    int keys = 0, resolved = 0, unresolvedSource = 0, entries = 0, inherited = 0;
    std::vector<std::string> unresolvedCore;
};

// Resolves one direction's dictionary into pending entries, collecting the
// phrases of both languages.
// Whether an English text holds a placeholder of a dictionary source for
// someone or something ("someone's", "sb", "sth", "one's").
bool HasEnglishPlaceholder(const std::string& text) {
    static const std::set<std::string> kPlaceholders = {"someone", "someone's", "somebody", "somebody's", "sb",
                                                        "sb's", "sth", "sth's", "something", "one's", "oneself"};
    for (const std::string& w : Words(text))
        if (kPlaceholders.count(Lower(w))) return true;
    return false;
}

std::vector<PendingEntry> Resolve(const Dictionary& dict, Lang src, Lang tgt, Lexicons& lexicons,
                                  PhraseBuilder& srcPhrases, PhraseBuilder& tgtPhrases, Stats& stats,
                                  const Frequencies& targetUse, const BackTranslations& back = {},
                                  PluralOnlyNouns* pluralOnly = nullptr) {
    std::vector<PendingEntry> out;
    for (const auto& item : dict) {
        // Named references, not a structured binding: the lambdas below
        // capture them.
        const auto& key = item.first;
        const auto& entry = item.second;
        ++stats.keys;
        const bool phrase = Words(key.lemma).size() > 1;
        std::vector<int> sources;
        std::vector<int> phraseKey;
        // A verbal expression translates into a target phrase (one word
        // too); its gap form into the same with a slot for the object.
        bool verbal = false;
        std::vector<std::vector<int>> gapKeys;
        // A verb with a semantic class of its object: only the gap form.
        bool semanticGap = false;
        if (phrase && key.lemma.find('<') != std::string::npos) {
            phraseKey = srcPhrases.AddSemanticGap(key.lemma, key.pos);
            if (phraseKey.empty()) {
                ++stats.unresolvedSource;
                if (entry.tier == kTierCore) stats.unresolvedCore.push_back(key.lemma);
                continue;
            }
            semanticGap = true;
            verbal = true;
        } else if (phrase) {
            // A verb's expression taken from the other direction's glosses
            // serves only as a verbal expression ("come to" is no group of
            // the row).
            phraseKey = srcPhrases.Add(key.lemma, key.pos, entry.tier == kTierReverse && key.pos == kPosV);
            if (phraseKey.empty()) {
                ++stats.unresolvedSource;
                continue;
            }
            verbal = srcPhrases.KindOf(phraseKey) == PhraseBuilder::kPhraseKindVerb;
            if (verbal) gapKeys = srcPhrases.AddGaps(key.lemma, key.pos);
        } else {
            for (const Reading& r : lexicons.LemmaLexemes(src, key.lemma, ClassMask(src, key.pos)))
                sources.push_back(r.lexeme);
            // The source's part of speech may differ from the lexicon's (a
            // participle listed as an adjective): take the lemma's lexemes that
            // nothing else claims.
            // The core vocabulary names its words by the usual part of speech,
            // which the lexicon may class otherwise (Polish pronouns are nouns
            // or adjectives there): it takes every lexeme of the lemma.
            if (sources.empty() && key.pos != kPosAny) {
                for (const Reading& r : lexicons.LemmaLexemes(src, key.lemma, 0xffffffffu))
                    if (entry.tier == kTierCore || !dict.count({key.lemma, PosOfClass(src, r.wordClass)}))
                        sources.push_back(r.lexeme);
            }
            // A word the lexicon keeps as a form of another lemma that has no
            // entry of its own ("trousers" of "trouser").
            if (sources.empty() && entry.tier != kTierCore && key.pos != kPosAny) {
                const unsigned mask = ClassMask(src, key.pos);
                // Not the negated form of a participle ("niezapłacony" of
                // "zapłacony"): its translation ("unpaid") says the opposite.
                for (const Reading& r : lexicons.Analyse(src, key.lemma))
                    if (r.wordClass >= 0 && (mask & (1u << r.wordClass)) && !dict.count({r.lemma, key.pos}) &&
                        !(src == kPol && Lower(key.lemma) == "nie" + Lower(r.lemma)))
                        sources.push_back(r.lexeme);
            }
            if (sources.empty()) {
                ++stats.unresolvedSource;
                if (entry.tier == kTierCore) stats.unresolvedCore.push_back(key.lemma + " (" + PosName(key.pos) + ")");
                continue;
            }
        }
        // Plain translations first, then the labelled ones of lower register;
        // the core order stands as written.
        // Translations of the core vocabulary come first, then those of an
        // entry whose word and part of speech are the lexeme's own, then those
        // reached through a form, the case or a looser part of speech.
        int rank = entry.tier == kTierCore ? 0 : entry.tier == kTierDirect ? 1000 : 2000;
        if (!phrase && key.pos == kPosAny) rank += 500;
        if (!phrase && !sources.empty() && lexicons.LemmaOf(src, sources[0]) != key.lemma) rank += 700;
        int order = 0;
        auto resolveList = [&](std::vector<Translation> ordered, bool fromCore) {
            // An entry made by reversing the other direction would only find
            // its own translations there.
            if (!fromCore)
                OrderByUse(ordered, targetUse, entry.tier == kTierReverse ? BackTranslations() : back, key.lemma, key.pos,
                           EvidenceFor(src));
            for (const Translation& t : ordered) {
                if (order >= static_cast<int>(kMaxTranslations)) break;
                // An English name glossed by the translation of a broader
                // word ("Gates" -> "przedsiębiorca", "Bombay" -> "miasto",
                // "Sami" -> "Europejczyk") keeps no translation: the name
                // stays as it is.
                if (t.broader && src == kEng && StartsUpper(key.lemma)) continue;
                PendingEntry p{phrase, phrase ? phraseKey : sources, false, {}, t.category, rank + order};
                if (verbal && src == kPol) {
                    // An English translation that is an expression of its
                    // own serves as it is; any other stands for the verb.
                    // "be" with its complement is a clause the transfer
                    // builds itself, with the negation and the question.
                    if (Lower(Words(t.text)[0]) == "be") continue;
                    // A placeholder of the source ("break someone's heart")
                    // would stand in the sentence as a word.
                    if (HasEnglishPlaceholder(t.text)) continue;
                    p.targetIsPhrase = true;
                    if (Words(t.text).size() > 1) {
                        p.target = tgtPhrases.Add(t.text, kPosV, false, true);
                        if (!p.target.empty() && tgtPhrases.KindOf(p.target) != PhraseBuilder::kPhraseKindVerb)
                            p.target.clear();
                    }
                    if (p.target.empty()) p.target = tgtPhrases.AddTarget(t.text, kPosV, false);
                    if (p.target.empty()) continue;
                    for (const std::vector<int>& variant : srcPhrases.VerbVariantsOf(phraseKey)) {
                        PendingEntry v = p;
                        v.source = variant;
                        out.push_back(v);
                    }
                } else if (verbal) {
                    p.targetIsPhrase = true;
                    p.target = tgtPhrases.AddTarget(t.text, kPosV, semanticGap);
                    if (p.target.empty()) continue;
                    for (const std::vector<int>& gapKey : gapKeys) {
                        PendingEntry g{true, gapKey, true, tgtPhrases.AddTarget(t.text, kPosV, true), t.category,
                                       rank + order};
                        if (!g.target.empty()) out.push_back(g);
                    }
                } else if (phrase && src == kEng && key.pos == kPosExcl && entry.tier == kTierCore &&
                           (!g_polishHeadwords.count(Lower(t.text)) || !AllDictionaryForms(lexicons, tgt, t.text))) {
                    // A formula said as a whole ("excuse me": "przepraszam",
                    // "best regards": "pozdrawiam serdecznie") keeps its
                    // Polish words as written: read as lexemes they would
                    // take their dictionary forms ("przepraszać").
                    p.targetIsPhrase = true;
                    p.target = tgtPhrases.AddWritten(t.text, key.pos);
                    if (p.target.empty()) continue;
                } else if (Words(t.text).size() > 1) {
                    p.targetIsPhrase = true;
                    p.target = tgtPhrases.Add(t.text, key.pos, false, true);
                    if (p.target.empty()) continue;
                } else if (src == kEng && entry.tier == kTierCore && lexicons.LemmaLexemes(tgt, t.text, 0xffffffffu).empty() &&
                           (((phrase || key.pos == kPosAdv) && key.pos != kPosN && key.pos != kPosV &&
                             IsNounFormOnly(lexicons, tgt, t.text)) ||
                            IsNegatedFormOnly(lexicons, tgt, t.text))) {
                    // An English group or adverb of the core vocabulary
                    // translated by one inflected Polish noun ("by post":
                    // "pocztą", "sometimes": "czasami") keeps the form
                    // written: as a phrase of one word its noun keeps its
                    // case. So does an adjective that the Polish
                    // lexicon keeps as the negated form of another
                    // ("nieistniejący" of "istniejący"): it keeps "nie-".
                    p.targetIsPhrase = true;
                    p.target = tgtPhrases.AddTarget(t.text, key.pos, false);
                    if (p.target.empty()) continue;
                } else {
                    std::vector<Reading> targets;
                    if (pluralOnly && key.pos == kPosN) {
                        const std::string singular = pluralOnly->SingularFor(key.lemma, t.text);
                        if (!singular.empty()) targets = lexicons.LemmaLexemes(tgt, singular, ClassMask(tgt, key.pos));
                    }
                    if (targets.empty()) targets = lexicons.LemmaLexemes(tgt, t.text, ClassMask(tgt, key.pos));
                    // An English noun's or verb's translation of another
                    // part of speech ("field" as a verb: "terenowy") comes
                    // after those of its own. Not so for adjectives and
                    // adverbs: the Polish words of quantity ("wiele",
                    // "mało") stand for English adjectives.
                    if (targets.empty() && src == kEng && entry.tier != kTierCore &&
                        (key.pos == kPosN || key.pos == kPosV))
                        p.order += 300;
                    // An ordinal or a determiner that the target lexicon keeps
                    // as an adjective agrees with its noun as one ("piąty").
                    if (targets.empty() && (key.pos == kPosNum || key.pos == kPosDet || key.pos == kPosPron))
                        targets = lexicons.LemmaLexemes(tgt, t.text, ClassMask(tgt, kPosAdj));
                    if (targets.empty()) targets = lexicons.LemmaLexemes(tgt, t.text, 0xffffffffu);
                    // A translation given as a form of its word ("oni" of "on").
                    if (targets.empty() && entry.tier == kTierCore) {
                        const unsigned mask = ClassMask(tgt, key.pos);
                        for (const Reading& r : lexicons.Analyse(tgt, t.text))
                            if (r.wordClass >= 0 && (mask & (1u << r.wordClass))) targets.push_back(r);
                        if (targets.empty()) targets = lexicons.Analyse(tgt, t.text);
                    }
                    if (targets.empty()) {
                        if (entry.tier == kTierCore) stats.unresolvedCore.push_back(key.lemma + " -> " + t.text);
                        continue;
                    }
                    p.target = {targets[0].lexeme};
                }
                out.push_back(p);
                ++order;
            }
        };
        resolveList(entry.translations, entry.tier == kTierCore || entry.keepOrder);
        if (order == 0) resolveList(entry.fallback, entry.tier == kTierCore);
        if (!entry.reflexive.empty()) {
            // After every translation of the verb alone, also those a
            // related lexeme lends it: a look-up of any category takes the
            // first entry, whatever its category.
            rank = 9000;
            const int own = order;
            order = 0;
            // Ordered by use before the first three are taken, as every
            // other list of translations.
            std::vector<Translation> reflexive = entry.reflexive;
            if (!entry.reflexiveFromCore) OrderByUse(reflexive, targetUse);
            if (reflexive.size() > 3) reflexive.resize(3);
            resolveList(reflexive, true);
            order += own;
        }
        if (order > 0) ++stats.resolved;
    }
    return out;
}

struct Row {
    DWORD source, target;
    int category, order;
};

// The Polish adverbs an adjective's spelling gives, most likely first:
// spokojny - spokojnie, wściekły - wściekle, dobry - dobrze, otwarty -
// otwarcie, radosny - radośnie, szybki - szybko, rutynowy - rutynowo,
// zaskakujący - zaskakująco. The caller keeps the first one the lexicon has
// as an adverb. An "-o" of an adjective in "-ny", "-ły", "-ty" ... is often
// only the adjective's compounding form (radosno-, koherentno-), which the
// lexicon files with the adverbs: such a spelling comes with the comparatives
// one of which the lexicon must know of it (mocno - mocniej).
struct AdverbSpelling {
    std::string spelling;
    std::vector<std::string> comparatives;  // empty: no test
};

std::vector<AdverbSpelling> PolishAdverbSpellings(const std::string& adjective) {
    std::vector<AdverbSpelling> out;
    auto ends = [&](const std::string& e) {
        return adjective.size() > e.size() + 1 && adjective.compare(adjective.size() - e.size(), e.size(), e) == 0;
    };
    if (adjective == "zły") return {{"źle", {}}};
    if (!ends("y") && !ends("i")) return out;
    const std::string stem = adjective.substr(0, adjective.size() - 1);  // "y" and "i" are one byte
    auto replaceEnd = [&](const std::string& from, const std::string& to) {
        return stem.size() > from.size() && stem.compare(stem.size() - from.size(), from.size(), from) == 0
                   ? stem.substr(0, stem.size() - from.size()) + to
                   : std::string();
    };
    // The softening of the stem's last consonant before "-e".
    static const std::pair<const char*, const char*> soft[] = {
        {"st", "ści"}, {"sł", "śle"}, {"sn", "śni"}, {"ł", "l"}, {"r", "rz"}, {"t", "ci"}, {"d", "dzi"},
        {"n", "ni"},   {"w", "wi"},   {"m", "mi"},   {"s", "si"}, {"z", "zi"}, {"b", "bi"}, {"p", "pi"}, {"ch", "sz"}};
    std::string softened;
    for (const auto& [from, to] : soft) {
        softened = replaceEnd(from, to);
        if (!softened.empty()) break;
    }
    if (!softened.empty() && softened.back() != 'e') softened += "e";
    // "-o" comes first where Polish mostly has it: -owy, -ki, -gi, -chy,
    // -cy, -dy and the participles in -ący.
    const bool oFirst = ends("owy") || ends("ki") || ends("gi") || ends("chy") || ends("cy") || ends("dy");
    if (oFirst) out.push_back({stem + "o", {}});
    if (!softened.empty()) out.push_back({softened, {}});
    // A participle's "-o" form is its impersonal past (rozgniewano), no adverb.
    const bool participle = ends("any") || ends("ony") || ends("ęty") || ends("yty") || ends("uty") || ends("ity");
    if (!oFirst && !participle) {
        AdverbSpelling o{stem + "o", {stem + "iej"}};
        for (const auto& [from, to] : {std::pair<const char*, const char*>{"sn", "śn"}, {"st", "ść"}, {"zn", "źn"}})
            if (const std::string s = replaceEnd(from, to); !s.empty()) o.comparatives.push_back(s + "iej");
        out.push_back(o);
    }
    return out;
}


// English spellings of a verb with "-ing" (read -> reading, make -> making,
// run -> running).
std::vector<std::string> IngForms(const std::string& verb) {
    std::vector<std::string> out{verb + "ing"};
    if (verb.size() > 2 && verb.back() == 'e' && verb[verb.size() - 2] != 'e') out.push_back(verb.substr(0, verb.size() - 1) + "ing");
    if (verb.size() > 2) out.push_back(verb + verb.back() + "ing");
    return out;
}

// English look-alikes of an international Polish word, by its ending and
// by the usual spellings (k - c, w - v, y - i, ks - x, f - ph, sz - sh,
// cz - ch): rezonans - resonance, egoizm - egoism, monitorować - monitor.
std::vector<std::string> Cognates(const std::string& lemma, int wordClass) {
    static const std::vector<std::pair<const char*, std::vector<const char*>>> nounEndings = {
        {"acja", {"ation"}}, {"encja", {"ence"}}, {"ancja", {"ance"}}, {"cja", {"tion"}}, {"zja", {"sion"}},
        {"sja", {"sion"}}, {"izm", {"ism"}}, {"yzm", {"ism"}}, {"ista", {"ist"}}, {"ysta", {"ist"}}, {"ans", {"ance"}},
        {"ens", {"ence"}}, {"ogia", {"ogy"}}, {"fia", {"phy"}}, {"ika", {"ics", "ic"}}, {"yka", {"ics", "ic"}},
        {"tura", {"ture"}}, {"ura", {"ure"}}, {"oza", {"osis"}}, {"ada", {"ade"}}, {"ia", {"y", "ia"}},
        {"ja", {"y"}}, {"at", {"ate", "at"}}, {"yt", {"ite"}}, {"a", {"", "e"}}, {"", {"", "e"}},
    };
    static const std::vector<std::pair<const char*, std::vector<const char*>>> adjectiveEndings = {
        {"acyjny", {"ational", "ative"}}, {"yczny", {"ic", "ical"}}, {"iczny", {"ic", "ical"}}, {"alny", {"al"}},
        {"ywny", {"ive"}}, {"iwny", {"ive"}}, {"arny", {"ary", "ar"}}, {"ilny", {"ile"}}, {"ny", {"", "e"}},
    };
    static const std::vector<std::pair<const char*, std::vector<const char*>>> verbEndings = {
        {"izować", {"ize", "ise"}}, {"yzować", {"yze", "ize"}}, {"ikować", {"icate"}}, {"ować", {"", "e", "ate"}},
    };
    const auto& endings = wordClass == 0 ? nounEndings : wordClass == 2 ? adjectiveEndings : verbEndings;
    std::vector<std::string> stems;
    for (const auto& [ending, english] : endings) {
        const std::string e = ending;
        if (lemma.size() < e.size() + 3 || lemma.compare(lemma.size() - e.size(), e.size(), e) != 0) continue;
        for (const char* x : english) stems.push_back(lemma.substr(0, lemma.size() - e.size()) + x);
        break;
    }
    static const std::pair<const char*, const char*> spellings[] = {
        {"ks", "x"}, {"sz", "sh"}, {"cz", "ch"}, {"k", "c"}, {"w", "v"}, {"y", "i"}, {"f", "ph"}, {"j", "y"},
        {"z", "s"},
    };
    std::vector<std::string> out;
    for (const std::string& stem : stems) {
        if (std::any_of(stem.begin(), stem.end(), [](char c) { return c & 0x80; })) continue;
        std::vector<std::string> variants{stem};
        for (const auto& [from, to] : spellings) {
            const size_t count = variants.size();
            for (size_t i = 0; i < count && variants.size() < 64; ++i) {
                std::string v = variants[i];
                size_t at = 0;
                bool changed = false;
                while ((at = v.find(from, at)) != std::string::npos) {
                    v.replace(at, std::strlen(from), to);
                    at += std::strlen(to);
                    changed = true;
                }
                if (changed) variants.push_back(v);
            }
        }
        out.insert(out.end(), variants.begin(), variants.end());
    }
    return out;
}

// ---- Polish names ---------------------------------------------------------------

// A capitalised Polish word that is also a common noun ("Kruk": kruk, the
// raven) and whose only translations are the names of a constellation or a
// sign of the zodiac ("Corvus", "Aries") is far more often a family name:
// such entries go, so that it stays as it is written. A body of the sky
// named like the common noun in both languages ("Ziemia": Earth, as ziemia
// is earth) stays. Returns the entries dropped.
int DropSurnameSenses(Dictionary& polEng) {
    constexpr int kAstronomyCategory = 17;
    int dropped = 0;
    for (auto it = polEng.begin(); it != polEng.end();) {
        const SourceEntry& e = it->second;
        bool surname = e.tier != kTierCore && StartsUpper(it->first.lemma) && Words(it->first.lemma).size() == 1 &&
                       !e.translations.empty() && polEng.count({Lower(it->first.lemma), kPosN});
        if (surname) {
            const SourceEntry& common = polEng.at({Lower(it->first.lemma), kPosN});
            for (const Translation& t : e.translations)
                surname = surname && t.category == kAstronomyCategory &&
                          std::none_of(common.translations.begin(), common.translations.end(),
                                       [&](const Translation& c) { return Lower(c.text) == Lower(t.text); });
        }
        if (surname) {
            it = polEng.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

// Stores the derived translations as entries of the reverse tier: after the
// entry's own translations, or before them when `first`.
void StoreMadeEntries(Dictionary& polEng, const std::vector<std::pair<Key, std::string>>& made, bool first) {
    for (const auto& [key, text] : made) {
        SourceEntry& e = polEng[key];
        e.tier = kTierReverse;
        Translation t;
        t.text = text;
        e.translations.insert(first ? e.translations.begin() : e.translations.end(), t);
    }
}

// Polish verbs of becoming made from an adjective (zgłodnieć, poczerwienieć,
// osiwieć) that no source translates: "get" with the adjective's
// first translation (get hungry, get red, get old). Returns the entries made.
int AddBecomingVerbs(Dictionary& polEng, Lexicons& lexicons) {
    static const char* const prefixes[] = {"po", "z", "ze", "s", "o", "wy", "u", "za"};
    static const std::pair<const char*, std::vector<const char*>> endings[] = {
        {"ienieć", {"ony"}}, {"enieć", {"ony"}}, {"nieć", {"ny", "ni"}}, {"ieć", {"y", "i"}}, {"eć", {"y"}},
    };
    std::vector<std::pair<Key, std::string>> made;
    const int count = lexicons.LexemeCount(kPol);
    std::set<std::string> seen;
    for (int n = 1; n < count; ++n) {
        if (lexicons.ClassOf(kPol, n) != 1) continue;
        const std::string lemma = lexicons.LemmaOf(kPol, n);
        if (!seen.insert(lemma).second || polEng.count({lemma, kPosV})) continue;
        for (const char* prefix : prefixes) {
            const std::string p = prefix;
            if (lemma.size() <= p.size() + 5 || lemma.compare(0, p.size(), p) != 0) continue;
            const std::string rest = lemma.substr(p.size());
            std::string translation;
            for (const auto& [ending, adjectiveEndings] : endings) {
                const std::string e = ending;
                if (rest.size() <= e.size() + 2 || rest.compare(rest.size() - e.size(), e.size(), e) != 0) continue;
                for (const char* adjectiveEnding : adjectiveEndings) {
                    const auto it = polEng.find({rest.substr(0, rest.size() - e.size()) + adjectiveEnding, kPosAdj});
                    if (it == polEng.end() || it->second.translations.empty()) continue;
                    const std::string& adjective = it->second.translations.front().text;
                    if (Words(adjective).size() == 1) translation = "get " + adjective;
                    break;
                }
                if (!translation.empty()) break;
            }
            if (!translation.empty()) {
                made.push_back({{lemma, kPosV}, translation});
                break;
            }
        }
    }
    StoreMadeEntries(polEng, made, false);
    return static_cast<int>(made.size());
}

// Polish compound adjectives of a number and a noun (dwugodzinny,
// jednodniowy, ośmioletni, sześcioosobowy, wielodniowy) that no source
// translates: the English number and the noun's first translation, as
// English puts them before a noun (two hour, one day, eight year). Returns
// the entries made.
int AddNumberCompounds(Dictionary& polEng, Lexicons& lexicons) {
    static const std::pair<const char*, const char*> numbers[] = {
        {"jedenasto", "eleven"}, {"dwunasto", "twelve"}, {"piętnasto", "fifteen"}, {"dwudziesto", "twenty"},
        {"trzydziesto", "thirty"}, {"czterdziesto", "forty"}, {"pięćdziesięcio", "fifty"},
        {"jedno", "one"}, {"dwu", "two"}, {"trzy", "three"}, {"cztero", "four"}, {"pięcio", "five"},
        {"sześcio", "six"}, {"siedmio", "seven"}, {"ośmio", "eight"}, {"dziewięcio", "nine"},
        {"dziesięcio", "ten"}, {"stu", "hundred"}, {"tysiąc", "thousand"}, {"kilku", "several"},
        {"pół", "half"},
    };
    // Nouns whose adjective changes the stem (dzień - dniowy, rok - letni).
    static const std::pair<const char*, const char*> irregular[] = {
        {"letni", "year"}, {"dniowy", "day"}, {"dzienny", "day"}, {"roczny", "year"},
    };
    static const std::pair<const char*, std::vector<const char*>> suffixes[] = {
        {"owy", {"", "a", "o"}}, {"nny", {"na", "nia", "no"}}, {"ny", {"", "a", "o"}}, {"ni", {"", "a", "o"}},
        {"ski", {"", "a"}},
    };
    // An entry whose every translation the English lexicon lacks
    // ("multiday") counts as none.
    auto translated = [&](const std::string& lemma) {
        const auto it = polEng.find({lemma, kPosAdj});
        if (it == polEng.end()) return false;
        for (const Translation& t : it->second.translations)
            if (Words(t.text).size() > 1 || !lexicons.Analyse(kEng, t.text).empty()) return true;
        return false;
    };
    std::vector<std::pair<Key, std::string>> made;
    std::set<std::string> seen;
    const int count = lexicons.LexemeCount(kPol);
    for (int n = 1; n < count; ++n) {
        if (lexicons.ClassOf(kPol, n) != 2) continue;
        const std::string lemma = lexicons.LemmaOf(kPol, n);
        if (!seen.insert(lemma).second || translated(lemma)) continue;
        for (const auto& [prefix, number] : numbers) {
            const std::string p = prefix;
            if (lemma.size() <= p.size() + 4 || lemma.compare(0, p.size(), p) != 0) continue;
            const std::string rest = lemma.substr(p.size());
            std::string noun;
            for (const auto& [adjective, english] : irregular)
                if (rest == adjective) noun = english;
            for (const auto& [ending, nounEndings] : suffixes) {
                const std::string e = ending;
                if (!noun.empty() || rest.size() <= e.size() + 2 || rest.compare(rest.size() - e.size(), e.size(), e) != 0)
                    continue;
                for (const char* nounEnding : nounEndings) {
                    const auto it = polEng.find({rest.substr(0, rest.size() - e.size()) + nounEnding, kPosN});
                    if (it == polEng.end() || it->second.translations.empty()) continue;
                    const std::string& t = it->second.translations.front().text;
                    if (Words(t).size() == 1) noun = t;
                    break;
                }
            }
            if (noun.empty()) continue;
            made.push_back({{lemma, kPosAdj}, std::string(number) + " " + noun});
            break;
        }
    }
    StoreMadeEntries(polEng, made, true);
    return static_cast<int>(made.size());
}

// ---- Polish words related by derivation --------------------------------------

// Polish verb prefixes that mostly make the perfective partner.
// Forms with "e" before a consonant cluster (roze-śmiać, ode-brać) and the
// "ws" of "wz" before a voiceless consonant (ws-piąć) come before their plain
// forms.
const char* const kPolishPrefixes[] = {"roze", "ode", "obe", "pode", "nade", "prze", "przy", "roz", "pod", "nad",
                                       "wy", "wz", "ws", "za", "po", "na", "do", "od", "ob", "ze", "we", "u", "z",
                                       "s", "o", "w"};

// True for a word that is one verb prefix.
bool IsPolishVerbPrefix(const std::string& s) {
    return std::any_of(std::begin(kPolishPrefixes), std::end(kPolishPrefixes), [&](const char* p) { return s == p; });
}

// True for a word that is one verb prefix or two (wy-na-jąć, po-prze-nosić);
// two of three letters are mostly a stem ("zna" of znajść).
bool IsPolishVerbPrefixes(const std::string& s) {
    if (IsPolishVerbPrefix(s)) return true;
    if (s.size() < 4) return false;
    for (const char* p : kPolishPrefixes) {
        const std::string first = p;
        if (s.size() > first.size() && s.compare(0, first.size(), first) == 0 && IsPolishVerbPrefix(s.substr(first.size())))
            return true;
    }
    return false;
}

// Rewrites of a Polish lemma's ending: the lemma ending in `from` may be
// related to the one ending in `to`.
struct EndingRewrite {
    const char* from;
    const char* to;
    // Only after a verb prefix (prze-jąć, od-e-jść) or as the whole word
    // (zejść), so that a stem that merely ends so (znajść) is left alone.
    bool afterPrefix = false;
};

// Lemmas a Polish content word without a translation of its own may take
// one from, most likely first: for a verb the other member of an aspect pair
// made by a stem alternation (włożyć - wkładać, przejąć - przejmować,
// zejść - schodzić) and a spelling variant (popatrzyć - popatrzeć); for a
// noun the masculine of a feminine name of a person (dziennikarka -
// dziennikarz) and the base of a diminutive (obrazek - obraz, łódka -
// łódź, słówko - słowo). Candidates need not exist: the caller looks them up.
std::vector<std::string> PolishRelatives(const std::string& lemma, int wordClass) {
    static const EndingRewrite verbs[] = {
        // spelling variants of one verb
        {"yć", "eć"}, {"eć", "yć"}, {"yć", "ywać"},
        // perfective - imperfective by a stem alternation, both ways
        {"zejść", "schodzić", true}, {"ejść", "chodzić", true}, {"jść", "chodzić", true}, {"chodzić", "jść", true},
        {"schodzić", "zejść", true}, {"bjąć", "bejmować", true}, {"jąć", "jmować", true}, {"jmować", "jąć", true},
        {"złożyć", "składać", true}, {"łożyć", "kładać", true}, {"kładać", "łożyć", true},
        {"ebrać", "bierać", true}, {"brać", "bierać", true}, {"bierać", "brać", true},
        {"ezwać", "zywać", true}, {"zwać", "zywać", true}, {"zywać", "zwać", true},
        {"esprzeć", "spierać", true}, {"przeć", "pierać", true}, {"pierać", "przeć", true},
        {"piąć", "pinać", true}, {"siąść", "siadać", true}, {"siadać", "siąść", true}, {"jechać", "jeżdżać", true},
        {"wieźć", "wozić", true}, {"nieść", "nosić", true}, {"ejrzeć", "glądać", true}, {"jrzeć", "glądać", true},
        {"mrzeć", "mierać", true}, {"trzeć", "cierać", true}, {"drzeć", "dzierać", true},
        {"ycić", "ytać"}, {"sić", "szać"}, {"zić", "żać"}, {"olić", "alać"}, {"onić", "aniać"}, {"odnić", "adniać"},
        {"yknąć", "yczeć"}, {"tknąć", "tykać"}, {"knąć", "kać"}, {"snąć", "skać"}, {"snąć", "szczeć"}, {"pnąć", "ptać"}, {"omnieć", "ominać"}, {"ominać", "omnieć"}, {"stąpić", "stępować", true}, {"stępować", "stąpić", true}, {"nąć", "jać"}, {"ścić", "szczać"}, {"szczać", "ścić"}, {"ócić", "acać"},
        {"omić", "amiać"}, {"olnić", "alniać"}, {"ożyć", "ażać"}, {"odzić", "adzać"}, {"osić", "aszać"},
        {"obić", "abiać"}, {"óc", "agać"}, {"ec", "egać"}, {"egać", "ec"}, {"ować", "owywać"},
        {"owywać", "ować"},
    };
    static const EndingRewrite nouns[] = {
        // feminine - masculine names of people
        {"anka", "anin"}, {"czyni", "ca"}, {"arka", "arz"}, {"ara", "arz"}, {"aczka", "ak"}, {"iczka", "ik"}, {"yczka", "yk"}, {"unka", "un"},
        {"nica", "nik"}, {"yni", ""}, {"ini", "in"}, {"ka", "ek"}, {"ka", ""},
        // diminutive - base
        {"niczek", "nik"}, {"iczek", "ik"}, {"yczek", "yk"}, {"ówko", "owo"}, {"ółko", "oło"}, {"olik", "ół"}, {"eczek", "ek"}, {"eczka", "ka"}, {"eczka", "eca"}, {"erko", "ro"}, {"ątko", "ę"},
        {"ek", ""}, {"ik", ""}, {"yk", ""}, {"ka", "a"}, {"ko", "o"}, {"dka", "dź"}, {"tka", "ta"},
    };
    const auto& rewrites = wordClass == 1 ? std::vector<EndingRewrite>(std::begin(verbs), std::end(verbs))
                           : wordClass == 0 ? std::vector<EndingRewrite>(std::begin(nouns), std::end(nouns))
                                            : std::vector<EndingRewrite>();
    std::vector<std::string> out;
    for (const EndingRewrite& r : rewrites) {
        const std::string from = r.from;
        // Keep a stem of at least two letters, or a prefix.
        if (lemma.size() < from.size() + (r.afterPrefix ? 0 : 2) ||
            lemma.compare(lemma.size() - from.size(), from.size(), from) != 0)
            continue;
        const std::string stem = lemma.substr(0, lemma.size() - from.size());
        if (r.afterPrefix && !stem.empty() && !IsPolishVerbPrefixes(stem) &&
            !(stem.size() > 1 && stem.back() == 'e' && IsPolishVerbPrefixes(stem.substr(0, stem.size() - 1))))
            continue;
        const std::string candidate = stem + r.to;
        if (candidate != lemma && std::find(out.begin(), out.end(), candidate) == out.end()) out.push_back(candidate);
    }
    return out;
}

// English nouns of the quality an adjective names (predictable -
// predictability, practical - practicality, kind - kindness), for the
// Polish nouns in "-ość" of an adjective; the caller keeps the ones the
// lexicon has.
std::vector<std::string> EnglishQualityNouns(const std::string& adjective) {
    std::vector<std::string> out;
    auto ends = [&](const char* e) {
        const std::string x = e;
        return adjective.size() > x.size() + 1 && adjective.compare(adjective.size() - x.size(), x.size(), x) == 0;
    };
    auto stem = [&](size_t cut) { return adjective.substr(0, adjective.size() - cut); };
    if (ends("able")) out.push_back(stem(4) + "ability");
    if (ends("ible")) out.push_back(stem(4) + "ibility");
    if (ends("al") || ends("ar") || ends("ic") || ends("id")) out.push_back(adjective + "ity");
    if (ends("ous")) out.push_back(stem(3) + "osity");
    if (ends("ent")) out.push_back(stem(1) + "ce"), out.push_back(stem(1) + "cy");
    if (ends("ant")) out.push_back(stem(1) + "ce"), out.push_back(stem(1) + "cy");
    if (ends("ive")) out.push_back(stem(1) + "ity");
    if (ends("y")) out.push_back(stem(1) + "iness");
    out.push_back(adjective + "ness");
    if (ends("e")) out.push_back(stem(1) + "ity");
    return out;
}

// The Polish verbs each participle, adverbial participle and verbal noun
// comes from. One lexeme may come from two verbs of different lemmas
// ("mający" of mieć and of maić) while it records one base only.
std::map<int, std::vector<int>> PolishVerbsOfDerivations(Lexicons& lexicons, CLexicon& lexicon) {
    std::map<int, std::vector<int>> out;
    const int count = lexicons.LexemeCount(kPol);
    for (int v = 1; v < count; ++v) {
        if (lexicons.ClassOf(kPol, v) != 1) continue;
        for (int kind : {2, 4, 5, 7}) {
            const int derived = lexicon.GetDerivation(v, kind) & kIdIndexMask;
            if (derived > 0 && derived != v) out[derived].push_back(v);
        }
    }
    return out;
}

// The first translated verb a Polish derived lexeme comes from, or `base`.
template <class Translated>
int TranslatedPolishVerbOf(int lexeme, const std::map<int, std::vector<int>>& verbsOf, const Translated& translated,
                           int base) {
    const auto it = verbsOf.find(lexeme);
    if (it == verbsOf.end()) return base;
    for (int v : it->second)
        if (translated(v)) return v;
    return base;
}

// Lexemes without a translation of their own take those of a related
// lexeme: the base of a derivation (participle, verbal noun, aspect partner),
// the verb without its perfective prefix, the adjective of an adverb. The
// results come after every own translation.
int Inherit(std::vector<Row>& rows, Lang src, Lang tgt, Lexicons& lexicons, bool derivationsOnly) {
    std::map<int, std::vector<const Row*>> bySource;
    for (const Row& r : rows)
        if (!IsPhraseId(r.source)) bySource[static_cast<int>(r.source & kIdIndexMask)].push_back(&r);
    CLexicon& lexicon = lexicons.Get(src);
    auto translated = [&](int lexeme) { return lexeme > 0 && bySource.count(lexeme); };
    std::vector<Row> added;
    auto copy = [&](int to, int from, int targetOverride = 0) {
        int i = 0;
        for (const Row* r : bySource[from]) {
            if (i >= 3) break;
            added.push_back({static_cast<DWORD>(LexemeId(src, to)), targetOverride ? static_cast<DWORD>(targetOverride) : r->target,
                             r->category, 5000 + i++});
            targetOverride = 0;
        }
    };
    // The translations of the first translated lexeme of a lemma go to the word.
    auto copyFirstTranslated = [&](int to, const std::string& lemma, unsigned mask) {
        for (const Reading& r : lexicons.LemmaLexemes(src, lemma, mask))
            if (translated(r.lexeme)) {
                copy(to, r.lexeme);
                return;
            }
    };
    // The English noun "-ing" of a verb translation, when the lexicon has it.
    auto ingNoun = [&](DWORD verbTarget) -> int {
        const std::string verb = lexicons.LemmaOf(tgt, static_cast<int>(verbTarget & kIdIndexMask));
        for (const std::string& form : IngForms(verb))
            for (const Reading& r : lexicons.LemmaLexemes(tgt, form, ClassMask(tgt, kPosN))) return LexemeId(tgt, r.lexeme);
        return 0;
    };
    // English words the sources lack that have a Polish look-alike of the
    // same word class ("nationalization" - "nacjonalizacja"), found by the
    // spellings that lead from a Polish word to its English one.
    std::map<std::pair<std::string, int>, int> lookAlikes;
    if (src == kEng && tgt == kPol && !derivationsOnly) {
        const int polishCount = lexicons.LexemeCount(tgt);
        for (int p = 1; p < polishCount; ++p) {
            const int polishClass = lexicons.ClassOf(tgt, p);
            if (polishClass < 0 || polishClass > 2) continue;
            const std::string lemma = lexicons.LemmaOf(tgt, p);
            if (lemma.size() < 5 || StartsUpper(lemma)) continue;
            for (const std::string& candidate : Cognates(lemma, polishClass)) {
                if (candidate.size() < 6) continue;
                lookAlikes.emplace(std::make_pair(candidate, polishClass), p);
                // Spellings of English words from Latin and Greek: nacjonal-
                // - national-, termal- - thermal-.
                for (const auto& [from, to] : {std::pair<const char*, const char*>{"cj", "ti"}, {"t", "th"}}) {
                    const size_t at = candidate.find(from);
                    if (at == std::string::npos) continue;
                    std::string variant = candidate;
                    variant.replace(at, std::strlen(from), to);
                    lookAlikes.emplace(std::make_pair(variant, polishClass), p);
                }
            }
        }
    }
    const int count = lexicons.LexemeCount(src);
    const std::map<int, std::vector<int>> polishVerbsOf =
        src == kPol ? PolishVerbsOfDerivations(lexicons, lexicon) : std::map<int, std::vector<int>>();
    int inherited = 0;
    for (int n = 1; n < count; ++n) {
        if (translated(n)) continue;
        const int wordClass = lexicons.ClassOf(src, n);
        // English adjectives, determiners and numerals of one spelling lend
        // each other their translations ("the same", "the fifth").
        if (src == kEng && !derivationsOnly && (wordClass == 2 || wordClass == 4 || wordClass == 5)) {
            const size_t before = added.size();
            const unsigned mask = (1u << 2) | (1u << 4) | (1u << 5);
            for (const Reading& r : lexicons.LemmaLexemes(src, lexicons.LemmaOf(src, n), mask))
                if (r.lexeme != n && translated(r.lexeme) && lexicons.LemmaOf(src, r.lexeme) == lexicons.LemmaOf(src, n)) {
                    copy(n, r.lexeme);
                    break;
                }
            if (added.size() != before) {
                ++inherited;
                continue;
            }
        }
        if (src == kPol && !derivationsOnly && (wordClass == 7 || wordClass == 8)) {
            // A conjunction or particle without a translation takes that of
            // the same word in another class ("zwłaszcza", an adverb too).
            const size_t before = added.size();
            const unsigned mask = ClassMask(src, kPosAdv) | ClassMask(src, kPosConj) | ClassMask(src, kPosPart);
            for (const Reading& r : lexicons.LemmaLexemes(src, lexicons.LemmaOf(src, n), mask))
                if (r.lexeme != n && translated(r.lexeme)) {
                    copy(n, r.lexeme);
                    break;
                }
            if (added.size() != before) ++inherited;
            continue;
        }
        if (!IsContentClass(wordClass)) continue;
        const size_t before = added.size();
        if (src == kEng && tgt == kPol && !derivationsOnly && (wordClass == 0 || wordClass == 2)) {
            // An English participle adjective or verbal noun takes the Polish
            // participle or verbal noun of the verb's translations: reported -
            // zgłoszony, disappointing - rozczarowujący, kayaking - pływanie.
            const std::string lemma = lexicons.LemmaOf(src, n);
            auto ends = [&](const char* e) {
                const size_t k = std::strlen(e);
                return lemma.size() > k + 2 && lemma.compare(lemma.size() - k, k, e) == 0;
            };
            const int kind = wordClass == 0 ? (ends("ing") ? 7 : -1)
                             : ends("ing")  ? 4
                             : (ends("ed") || ends("en") || ends("wn") || ends("ne")) ? 5
                                                                                      : -1;
            if (kind >= 0) {
                CLexicon& polish = lexicons.Get(tgt);
                for (const Reading& verb : lexicons.Analyse(src, lemma)) {
                    if (verb.wordClass != 1 || !translated(verb.lexeme)) continue;
                    int i = 0;
                    for (const Row* r : bySource[verb.lexeme]) {
                        if (i >= 3 || IsPhraseId(r->target)) continue;
                        const int verbTarget = static_cast<int>(r->target & kIdIndexMask);
                        std::vector<int> verbs{verbTarget};
                        // A past participle mostly names a result: the
                        // perfective partner's comes first (solved -
                        // rozwiązany before rozwiązywany). The partner with
                        // the shorter lemma is taken for the perfective.
                        int partner = polish.GetDerivation(verbTarget, 8) & kIdIndexMask;
                        const std::string verbLemma = lexicons.LemmaOf(tgt, verbTarget);
                        if (partner <= 0 && kind == 5) {
                            // The perfective an imperfective suffix gives:
                            // rozwiązywać - rozwiązać, ujawniać - ujawnić.
                            static const std::pair<const char*, const char*> suffixes[] = {
                                {"ywać", "ać"}, {"iwać", "ać"}, {"iać", "ić"}, {"awać", "ać"}};
                            for (const auto& [from, to] : suffixes) {
                                const std::string f = from;
                                if (verbLemma.size() <= f.size() + 2 ||
                                    verbLemma.compare(verbLemma.size() - f.size(), f.size(), f) != 0)
                                    continue;
                                const std::string candidate = verbLemma.substr(0, verbLemma.size() - f.size()) + to;
                                for (const Reading& pr : lexicons.LemmaLexemes(tgt, candidate, ClassMask(tgt, kPosV)))
                                    if (pr.lemma == candidate) {
                                        partner = pr.lexeme;
                                        break;
                                    }
                                if (partner > 0) break;
                            }
                        }
                        if (kind == 5 && partner > 0 && lexicons.LemmaOf(tgt, partner).size() < verbLemma.size())
                            verbs.insert(verbs.begin(), partner);
                        for (int v : verbs) {
                            const int derived = polish.GetDerivation(v, kind) & kIdIndexMask;
                            if (derived <= 0 || i >= 3) continue;
                            added.push_back({static_cast<DWORD>(LexemeId(src, n)), static_cast<DWORD>(LexemeId(tgt, derived)),
                                             r->category, 5000 + i++});
                        }
                    }
                    if (added.size() != before) break;
                }
            }
        }
        int base = lexicon.GetDerivationBase(n, 0) & kIdIndexMask;
        if (!translated(base) && src == kPol) base = TranslatedPolishVerbOf(n, polishVerbsOf, translated, base);
        if (translated(base)) {
            // A negated adjective or adverb does not mean what its base means.
            const bool negated = (lexicon.GetDerivation(base, 1) & kIdIndexMask) == n ||
                                 (lexicon.GetDerivation(base, 10) & kIdIndexMask) == n;
            if (!negated) {
                int target = 0;
                if (tgt == kEng && (lexicon.GetDerivation(base, 7) & kIdIndexMask) == n && !bySource[base].empty())
                    target = ingNoun(bySource[base][0]->target);
                copy(n, base, target);
            }
        }
        if (added.size() == before) {
            const int partner = lexicon.GetDerivation(n, 8) & kIdIndexMask;
            if (translated(partner)) copy(n, partner);
        }
        // The word-form guesses run once; later passes follow the derivation
        // links from what the guesses gave.
        if (derivationsOnly) {
            if (added.size() != before) ++inherited;
            continue;
        }
        if (added.size() == before && src == kPol && wordClass == 1) {
            // The other member of an aspect pair made by a suffix:
            // zostawić - zostawiać, zauważyć - zauważać, przyznać - przyznawać.
            const std::string lemma = lexicons.LemmaOf(src, n);
            static const std::pair<const char*, const char*> suffixes[] = {
                {"ić", "iać"}, {"ić", "ać"}, {"yć", "ać"}, {"ać", "awać"}, {"nąć", "ać"}, {"ać", "ywać"}, {"ać", "iwać"},
                {"iać", "ić"}, {"ać", "ić"}, {"ać", "yć"}, {"awać", "ać"}, {"ywać", "ać"}, {"iwać", "ać"},
            };
            for (const auto& [from, to] : suffixes) {
                const std::string f = from;
                if (lemma.size() <= f.size() + 2 || lemma.compare(lemma.size() - f.size(), f.size(), f) != 0) continue;
                const std::string partnerLemma = lemma.substr(0, lemma.size() - f.size()) + to;
                copyFirstTranslated(n, partnerLemma, ClassMask(src, kPosV));
                if (added.size() != before) break;
            }
        }
        if (added.size() == before && src == kPol && tgt == kEng && wordClass == 0) {
            // An agent noun in "-ciel" is the English "-er" of its verb's
            // translation where English has that noun: ubezpieczyciel -
            // insurer (ubezpieczyć - insure).
            const std::string lemma = lexicons.LemmaOf(src, n);
            const std::string ending = "ciel";
            if (lemma.size() > ending.size() + 3 && lemma.compare(lemma.size() - ending.size(), ending.size(), ending) == 0) {
                const std::string verbLemma = lemma.substr(0, lemma.size() - ending.size()) + "ć";
                for (const Reading& verb : lexicons.LemmaLexemes(src, verbLemma, ClassMask(src, kPosV))) {
                    if (verb.lemma != verbLemma || !translated(verb.lexeme)) continue;
                    int i = 0;
                    for (const Row* r : bySource[verb.lexeme]) {
                        if (i >= 2 || IsPhraseId(r->target)) continue;
                        const std::string english = lexicons.LemmaOf(tgt, static_cast<int>(r->target & kIdIndexMask));
                        if (english.empty()) continue;
                        const std::string agent = english + (english.back() == 'e' ? "r" : "er");
                        for (const Reading& noun : lexicons.LemmaLexemes(tgt, agent, ClassMask(tgt, kPosN)))
                            if (noun.lemma == agent) {
                                added.push_back({static_cast<DWORD>(LexemeId(src, n)), static_cast<DWORD>(LexemeId(tgt, noun.lexeme)),
                                                 r->category, 5000 + i++});
                                break;
                            }
                    }
                    if (added.size() != before) break;
                }
            }
        }
        if (added.size() == before && src == kPol && wordClass == 2) {
            // A relational adjective takes the translation of its noun, which
            // English puts before a noun as it stands: turystyczny - tourist,
            // autorski - author, aukcyjny - auction.
            const std::string lemma = lexicons.LemmaOf(src, n);
            // Before "-owy" a soft consonant of the noun is spelt with "i"
            // (sieć - sieciowy) and the "e" of "-ek" drops (nagłówek -
            // nagłówkowy); the noun may end in "-e" (serce - sercowy).
            static const std::pair<const char*, std::vector<const char*>> suffixes[] = {
                {"ciowy", {"ć"}}, {"niowy", {"ń"}}, {"siowy", {"ś"}}, {"ziowy", {"ź"}}, {"kowy", {"ek"}},
                {"yjny", {"ja", "ia"}}, {"ijny", {"ja", "ia"}}, {"nny", {"nia", "na", "no"}}, {"yczny", {"a", "yka", "ia", ""}}, {"iczny", {"a", "ika", "ia", ""}},
                {"owy", {"", "a", "o", "e"}}, {"ski", {"", "a"}}, {"cki", {"k", "ka", "cja"}}, {"czny", {"k", "ka", "cja", ""}},
                {"ny", {"", "a", "o", "e"}}, {"alny", {"", "a"}}, {"arny", {"", "a"}},
            };
            for (const auto& [ending, nounEndings] : suffixes) {
                const std::string e = ending;
                if (lemma.size() <= e.size() + 2 || lemma.compare(lemma.size() - e.size(), e.size(), e) != 0) continue;
                const std::string stem = lemma.substr(0, lemma.size() - e.size());
                for (const char* nounEnding : nounEndings) {
                    copyFirstTranslated(n, stem + nounEnding, ClassMask(src, kPosN));
                    if (added.size() != before) break;
                }
                // A noun with "ó" where the adjective has "o" before the
                // stem's last consonant: głodowy - głód, stołowy - stół.
                if (added.size() == before && (e == "owy" || e == "ny")) {
                    const size_t o = stem.rfind('o');
                    const std::string tail = o == std::string::npos ? std::string() : stem.substr(o + 1);
                    const bool oneConsonant = (tail.size() == 1 && std::strchr("bcdfghjklmnprstwz", tail[0]) && tail[0]) ||
                                              tail == "ł" || tail == "rz" || tail == "ż";
                    if (o != std::string::npos && o >= 1 && oneConsonant)
                        copyFirstTranslated(n, stem.substr(0, o) + "ó" + tail, ClassMask(src, kPosN));
                }
                if (added.size() != before) break;
            }
        }
        if (added.size() == before && src == kPol && tgt == kEng && (wordClass == 0 || wordClass == 2)) {
            // A word of a Polish prefix the English one matches is that prefix
            // before its base's translation, where English has the word:
            // współwłaściciel - co-owner, wielopiętrowy - multistorey,
            // wewnątrzkomórkowy - intracellular, ponadnarodowy - supranational.
            const std::string lemma = lexicons.LemmaOf(src, n);
            static const std::pair<const char*, std::vector<const char*>> prefixes[] = {
                {"współ", {"co-", "co"}}, {"wielo", {"multi", "multi-", "poly"}}, {"wewnątrz", {"intra", "intra-"}},
                {"ponad", {"supra", "trans"}}, {"między", {"inter"}}, {"przeciw", {"anti", "anti-", "counter"}},
                {"anty", {"anti", "anti-"}}, {"post", {"post", "post-"}}, {"pseudo", {"pseudo", "pseudo-"}},
            };
            for (const auto& [polish, english] : prefixes) {
                const std::string p = polish;
                if (lemma.size() <= p.size() + 3 || lemma.compare(0, p.size(), p) != 0) continue;
                for (const Reading& base : lexicons.LemmaLexemes(src, lemma.substr(p.size()), ClassMask(src, PosOfClass(src, wordClass)))) {
                    if (!translated(base.lexeme) || base.lemma != lemma.substr(p.size())) continue;
                    int i = 0;
                    for (const Row* r : bySource[base.lexeme]) {
                        if (i >= 2 || IsPhraseId(r->target)) continue;
                        const std::string word = lexicons.LemmaOf(tgt, static_cast<int>(r->target & kIdIndexMask));
                        if (word.empty() || word.find(' ') != std::string::npos) continue;
                        for (const char* e : english) {
                            const std::string made = e + word;
                            const std::vector<Reading> found = lexicons.LemmaLexemes(tgt, made, ClassMask(tgt, PosOfClass(src, wordClass)));
                            if (found.empty() || Lower(found[0].lemma) != Lower(made)) continue;
                            added.push_back({static_cast<DWORD>(LexemeId(src, n)), static_cast<DWORD>(LexemeId(tgt, found[0].lexeme)),
                                             r->category, 5000 + i++});
                            break;
                        }
                    }
                    if (added.size() != before) break;
                }
                if (added.size() != before) break;
            }
        }
        if (added.size() == before && wordClass == 3) {
            // The adjective of an adverb: English "-ly", Polish "-o", "-e", "-ie".
            const std::string lemma = lexicons.LemmaOf(src, n);
            std::vector<std::string> candidates;
            auto ends = [&](const char* e) {
                const std::string x = e;
                return lemma.size() > x.size() + 2 && lemma.compare(lemma.size() - x.size(), x.size(), x) == 0;
            };
            auto stem = [&](size_t cut) { return lemma.substr(0, lemma.size() - cut); };
            if (src == kEng) {
                if (ends("ily")) candidates.push_back(stem(3) + "y");
                if (ends("ally")) candidates.push_back(stem(4) + "al"), candidates.push_back(stem(4));
                if (ends("bly")) candidates.push_back(stem(1) + "e");
                if (ends("ly")) candidates.push_back(stem(2)), candidates.push_back(stem(2) + "e");
            } else {
                if (ends("rze")) candidates.push_back(stem(3) + "ry");
                if (ends("le")) candidates.push_back(stem(2) + "ły");
                if (ends("cie")) candidates.push_back(stem(3) + "ty");
                if (ends("ie")) candidates.push_back(stem(2) + "y"), candidates.push_back(stem(2) + "i");
                if (ends("o")) candidates.push_back(stem(1) + "y"), candidates.push_back(stem(1) + "i");
                if (ends("e")) candidates.push_back(stem(1) + "y"), candidates.push_back(stem(1) + "i");
            }
            for (const std::string& c : candidates) {
                if (src == kEng && tgt == kPol) {
                    // The Polish adverbs of the adjective's translations (zły -
                    // źle, spokojny - spokojnie), not the adjectives themselves;
                    // the adjectives only where Polish gives no adverb.
                    for (const Reading& adjective : lexicons.LemmaLexemes(src, c, ClassMask(src, kPosAdj))) {
                        if (!translated(adjective.lexeme)) continue;
                        int i = 0;
                        for (const Row* r : bySource[adjective.lexeme]) {
                            if (i >= 3 || IsPhraseId(r->target)) continue;
                            const std::string polish = lexicons.LemmaOf(tgt, static_cast<int>(r->target & kIdIndexMask));
                            for (const AdverbSpelling& candidate : PolishAdverbSpellings(polish)) {
                                const std::string& spelling = candidate.spelling;
                                int adverb = 0;
                                for (const Reading& a : lexicons.LemmaLexemes(tgt, spelling, ClassMask(tgt, kPosAdv)))
                                    if (a.lemma == spelling) {
                                        adverb = LexemeId(tgt, a.lexeme);
                                        break;
                                    }
                                if (adverb != 0 && !candidate.comparatives.empty()) {
                                    bool compared = false;
                                    for (const std::string& comparative : candidate.comparatives)
                                        for (const Reading& a : lexicons.Analyse(tgt, comparative))
                                            compared = compared || a.lemma == spelling;
                                    if (!compared) adverb = 0;
                                }
                                if (adverb == 0) continue;
                                const bool seen =
                                    std::any_of(added.begin() + static_cast<std::ptrdiff_t>(before), added.end(),
                                                [&](const Row& a) { return a.target == static_cast<DWORD>(adverb); });
                                if (!seen)
                                    added.push_back({static_cast<DWORD>(LexemeId(src, n)), static_cast<DWORD>(adverb),
                                                     r->category, 5000 + i++});
                                break;
                            }
                        }
                        if (added.size() == before) copy(n, adjective.lexeme);
                        break;
                    }
                } else {
                    copyFirstTranslated(n, c, ClassMask(src, kPosAdj));
                }
                if (added.size() != before) break;
            }
        }
        if (added.size() == before && src == kEng && tgt == kPol && !derivationsOnly && wordClass == 2) {
            // An English adjective with "un-" or "non-" is the Polish
            // adjective with "nie-" where the Polish lexicon holds one:
            // unprepared - nieprzygotowany, unhappy - nieszczęśliwy,
            // nonexistent - nieistniejący.
            const std::string lemma = lexicons.LemmaOf(src, n);
            size_t prefix = 0;
            if (lemma.size() > 5 && lemma.compare(0, 2, "un") == 0) prefix = 2;
            if (lemma.size() > 6 && lemma.compare(0, 3, "non") == 0) prefix = lemma[3] == '-' ? 4 : 3;
            if (prefix > 0)
                for (const Reading& base : lexicons.LemmaLexemes(src, lemma.substr(prefix), ClassMask(src, kPosAdj))) {
                    if (!translated(base.lexeme)) continue;
                    int i = 0;
                    for (const Row* r : bySource[base.lexeme]) {
                        if (i >= 3 || IsPhraseId(r->target)) continue;
                        const std::string polish = lexicons.LemmaOf(tgt, static_cast<int>(r->target & kIdIndexMask));
                        const std::vector<Reading> negated = lexicons.LemmaLexemes(tgt, "nie" + polish, ClassMask(tgt, kPosAdj));
                        if (negated.empty() || negated[0].lemma != "nie" + polish) continue;
                        added.push_back({static_cast<DWORD>(LexemeId(src, n)), static_cast<DWORD>(LexemeId(tgt, negated[0].lexeme)),
                                         r->category, 5000 + i++});
                    }
                    if (added.size() != before) break;
                }
        }
        if (added.size() == before && !lookAlikes.empty() && wordClass <= 2) {
            const auto it = lookAlikes.find({lexicons.LemmaOf(src, n), wordClass});
            if (it != lookAlikes.end())
                added.push_back({static_cast<DWORD>(LexemeId(src, n)), static_cast<DWORD>(LexemeId(tgt, it->second)),
                                 kBilingualGeneralCategory, 6000});
        }
        if (added.size() == before && src == kPol) {
            const std::string lemma = lexicons.LemmaOf(src, n);
            const unsigned mask = ClassMask(src, PosOfClass(src, wordClass));
            for (const std::string& candidate : PolishRelatives(lemma, wordClass)) {
                copyFirstTranslated(n, candidate, mask);
                if (added.size() != before) break;
            }
        }
        // The verb without its prefix comes last: a prefix often changes
        // the sense (od-począć, na-dążać), a partner or a relative keeps it.
        if (added.size() == before && src == kPol && wordClass == 1) {
            const std::string lemma = lexicons.LemmaOf(src, n);
            for (const char* prefix : kPolishPrefixes) {
                const std::string p = prefix;
                if (lemma.size() <= p.size() + 3 || lemma.compare(0, p.size(), p) != 0) continue;
                // Only a verb with translations of its own: a guessed one may
                // be a prefixed verb itself (z-najść).
                for (const Reading& r : lexicons.LemmaLexemes(src, lemma.substr(p.size()), ClassMask(src, kPosV)))
                    if (translated(r.lexeme) && bySource[r.lexeme][0]->order < 5000) {
                        copy(n, r.lexeme);
                        break;
                    }
                if (added.size() != before) break;
            }
        }
        if (added.size() == before && src == kPol && tgt == kEng && (wordClass == 2 || wordClass == 3)) {
            // A negated adjective or adverb ("nieskuteczny"): the English
            // negative of its base's translation, where English has one
            // (ineffective, unnecessary, impossible).
            const std::string lemma = lexicons.LemmaOf(src, n);
            const std::string prefix = "nie";
            if (lemma.size() > prefix.size() + 3 && lemma.compare(0, prefix.size(), prefix) == 0) {
                const unsigned mask = ClassMask(src, wordClass == 2 ? kPosAdj : kPosAdv);
                for (const Reading& r : lexicons.LemmaLexemes(src, lemma.substr(prefix.size()), mask)) {
                    if (!translated(r.lexeme)) continue;
                    int i = 0;
                    for (const Row* row : bySource[r.lexeme]) {
                        if (i >= 3 || IsPhraseId(row->target)) break;
                        const std::string english = lexicons.LemmaOf(tgt, static_cast<int>(row->target & kIdIndexMask));
                        if (english.empty()) continue;
                        const char first = english[0];
                        std::vector<std::string> negatives{"un" + english};
                        if (first == 'p' || first == 'b' || first == 'm') negatives.push_back("im" + english);
                        else if (first == 'l') negatives.push_back("il" + english);
                        else if (first == 'r') negatives.push_back("ir" + english);
                        else negatives.push_back("in" + english);
                        for (const std::string& negative : negatives) {
                            const std::vector<Reading> found =
                                lexicons.LemmaLexemes(tgt, negative, ClassMask(tgt, wordClass == 2 ? kPosAdj : kPosAdv));
                            if (found.empty()) continue;
                            added.push_back({static_cast<DWORD>(LexemeId(src, n)),
                                             static_cast<DWORD>(LexemeId(tgt, found[0].lexeme)), row->category, 5000 + i++});
                            break;
                        }
                    }
                    break;
                }
            }
        }
        if (added.size() == before && src == kPol && tgt == kEng && wordClass == 0) {
            // A noun in "-ość" names the quality of its adjective: the English
            // noun of the adjective's translation (przewidywalność -
            // predictability).
            const std::string lemma = lexicons.LemmaOf(src, n);
            const std::string ending = "ość";
            if (lemma.size() > ending.size() + 3 && lemma.compare(lemma.size() - ending.size(), ending.size(), ending) == 0) {
                const std::string stem = lemma.substr(0, lemma.size() - ending.size());
                for (const char* adjectiveEnding : {"y", "i"}) {
                    for (const Reading& r : lexicons.LemmaLexemes(src, stem + adjectiveEnding, ClassMask(src, kPosAdj))) {
                        if (!translated(r.lexeme)) continue;
                        int i = 0;
                        for (const Row* row : bySource[r.lexeme]) {
                            if (i >= 3 || IsPhraseId(row->target)) break;
                            const std::string english = lexicons.LemmaOf(tgt, static_cast<int>(row->target & kIdIndexMask));
                            for (const std::string& noun : EnglishQualityNouns(english)) {
                                const std::vector<Reading> found = lexicons.LemmaLexemes(tgt, noun, ClassMask(tgt, kPosN));
                                if (found.empty()) continue;
                                added.push_back({static_cast<DWORD>(LexemeId(src, n)),
                                                 static_cast<DWORD>(LexemeId(tgt, found[0].lexeme)), row->category, 5000 + i++});
                                break;
                            }
                        }
                        break;
                    }
                    if (added.size() != before) break;
                }
            }
        }
        if (added.size() == before && src == kPol && (wordClass == 0 || wordClass == 3)) {
            // The same lemma in another class: an adjective used as a noun
            // (biedny, bogaty), a particle read as an adverb (chyba).
            const std::string lemma = lexicons.LemmaOf(src, n);
            const unsigned mask = wordClass == 0 ? ClassMask(src, kPosAdj) : ClassMask(src, kPosAdj) | ClassMask(src, kPosPart);
            for (const Reading& r : lexicons.LemmaLexemes(src, lemma, mask))
                if (r.lexeme != n && translated(r.lexeme)) {
                    copy(n, r.lexeme);
                    break;
                }
        }
        if (added.size() == before && src == kPol && tgt == kEng && wordClass == 0) {
            // A noun of its own in "-nie" that is also the verbal noun of a
            // verb ("doniesienie", "wyliczanie"): the English "-ing" nouns
            // of the verb's translations, as the verbal noun takes them. (A
            // noun in "-cie" is left out: its genitive plural is the verb's
            // infinitive, "pójść" of "pójście", and a translated noun there
            // would win over the verb.)
            const std::string lemma = lexicons.LemmaOf(src, n);
            auto ends = [&](const char* e) {
                const size_t k = std::strlen(e);
                return lemma.size() > k + 3 && lemma.compare(lemma.size() - k, k, e) == 0;
            };
            if (ends("nie"))
                for (const Reading& r : lexicons.Analyse(src, lemma)) {
                    if (r.lexeme == n || r.lemma != lemma) continue;
                    const int verb = TranslatedPolishVerbOf(r.lexeme, polishVerbsOf, translated, 0);
                    if (verb <= 0) continue;
                    int i = 0;
                    for (const Row* row : bySource[verb]) {
                        if (i >= 3) break;
                        if (IsPhraseId(row->target)) continue;
                        const int ing = ingNoun(row->target);
                        if (ing == 0) continue;
                        if (std::any_of(added.begin() + static_cast<long>(before), added.end(),
                                        [&](const Row& a) { return a.target == static_cast<DWORD>(ing); }))
                            continue;
                        added.push_back({static_cast<DWORD>(LexemeId(src, n)), static_cast<DWORD>(ing), row->category,
                                         5000 + i++});
                    }
                    if (added.size() != before) break;
                }
        }
        if (added.size() == before && src == kPol && tgt == kEng && (wordClass == 0 || wordClass == 1 || wordClass == 2)) {
            const std::string lemma = lexicons.LemmaOf(src, n);
            const Pos pos = wordClass == 0 ? kPosN : wordClass == 1 ? kPosV : kPosAdj;
            // A prefixed verb of an international stem in -izować, -yzować
            // or -ikować is the look-alike of the stem (z-lokalizować:
            // localize); a plain -ować stem is too often Polish (wy-kazywać).
            std::vector<std::string> cognates = Cognates(lemma, wordClass);
            auto international = [](const std::string& verb) {
                for (const char* e : {"izować", "yzować", "ikować"}) {
                    const std::string x = e;
                    if (verb.size() > x.size() + 2 && verb.compare(verb.size() - x.size(), x.size(), x) == 0) return true;
                }
                return false;
            };
            if (wordClass == 1 && international(lemma))
                for (const char* prefix : kPolishPrefixes) {
                    const std::string p = prefix;
                    if (lemma.size() <= p.size() + 6 || lemma.compare(0, p.size(), p) != 0) continue;
                    const std::string rest = lemma.substr(p.size());
                    if (lexicons.LemmaLexemes(src, rest, ClassMask(src, kPosV)).empty()) continue;
                    for (const std::string& c : Cognates(rest, wordClass)) cognates.push_back(c);
                }
            if (lemma.size() >= 5 && !StartsUpper(lemma))
                for (const std::string& candidate : cognates) {
                    std::vector<Reading> english = lexicons.LemmaLexemes(tgt, candidate, ClassMask(tgt, pos));
                    // Names of religions, peoples and the like are capitalised.
                    if (english.empty() && wordClass == 0) {
                        std::string capital = candidate;
                        capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
                        english = lexicons.LemmaLexemes(tgt, capital, ClassMask(tgt, pos));
                    }
                    if (english.empty() || english[0].lemma.size() < 4) continue;
                    added.push_back({static_cast<DWORD>(LexemeId(src, n)), static_cast<DWORD>(LexemeId(tgt, english[0].lexeme)),
                                     kBilingualGeneralCategory, 6000});
                    break;
                }
        }
        if (added.size() != before) ++inherited;
    }
    rows.insert(rows.end(), added.begin(), added.end());
    return inherited;
}

void WriteDictionary(const std::vector<PendingEntry>& pending, Lang src, Lang tgt, const PhraseBuilder& srcPhrases,
                     const PhraseBuilder& tgtPhrases, const std::string& folder, const char* pair, Lexicons& lexicons,
                     Stats& stats) {
    std::vector<Row> rows;
    for (const PendingEntry& p : pending) {
        DWORD target = 0;
        if (p.targetIsPhrase) {
            const int n = tgtPhrases.Number(p.target);
            if (!n) continue;
            target = static_cast<DWORD>(PhraseId(tgt, n));
        } else {
            target = static_cast<DWORD>(LexemeId(tgt, p.target[0]));
        }
        if (p.sourceIsPhrase) {
            const int n = srcPhrases.Number(p.source);
            if (n) rows.push_back({static_cast<DWORD>(PhraseId(src, n)), target, p.category, p.order});
        } else {
            for (int s : p.source) rows.push_back({static_cast<DWORD>(LexemeId(src, s)), target, p.category, p.order});
        }
    }
    // Chains (a verbal noun of a perfective verb) need more than one pass.
    for (int pass = 0; pass < 3; ++pass) {
        const int inherited = Inherit(rows, src, tgt, lexicons, pass > 1);
        stats.inherited += inherited;
        if (inherited == 0) break;
    }
    // A lexeme reached through several source words keeps the best-ranked
    // translations first.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.source != b.source ? a.source < b.source : a.order < b.order;
    });
    CBilingualDictionaryFile dict;
    std::map<DWORD, int> perSource;
    for (const Row& r : rows) {
        // The reflexive senses of a Polish verb come on top of its own.
        const bool reflexive = src == kPol && r.category == 37;
        if (perSource[r.source] >= static_cast<int>(kMaxTranslations) && !reflexive) continue;
        if (dict.AddTranslation(r.source, r.target, r.category)) ++perSource[r.source];
    }
    fs::create_directories(folder);
    const std::string path = folder + "/" + pair + ".wrd";
    if (dict.GetEntryCount() == 0 || dict.Save(pair, path.c_str()) != 0)
        throw std::runtime_error("cannot write " + path);
    stats.entries = dict.GetEntryCount();
    std::cout << pair << ": " << dict.GetEntryCount() << " entries for " << perSource.size() << " source ids -> "
              << path << "\n";
}

// The function words (every word class but noun, verb, adjective, adverb)
// of a lexicon that the core vocabulary does not list: each should be
// checked by hand and given an entry.
void ReportFunctionWords(Lexicons& lexicons, Lang lang, const std::set<std::string>& core, const std::string& path) {
    std::ofstream out(path);
    std::set<std::string> missing;
    const int count = lexicons.LexemeCount(lang);
    for (int n = 1; n < count; ++n) {
        const int wordClass = lexicons.ClassOf(lang, n);
        // Numerals, acronyms and contractions are no closed class to list.
        if (wordClass < 0 || IsContentClass(wordClass)) continue;
        if (lang == kEng ? (wordClass == 5 || wordClass == 14) : (wordClass == 5 || wordClass == 13 || wordClass >= 14))
            continue;
        const std::string lemma = lexicons.LemmaOf(lang, n);
        // Contractions have their own data; parts of names ("Buenos") and
        // ordinal endings ("nd") are no words to translate.
        if (lemma.find('\'') != std::string::npos || StartsUpper(lemma) || (lang == kEng && lemma.size() < 3 &&
                                                                               wordClass == 15))
            continue;
        if (!lemma.empty() && !core.count(lemma)) missing.insert(lemma + "\t" + PosName(PosOfClass(lang, wordClass)));
    }
    for (const std::string& m : missing) out << m << "\n";
    std::cout << (lang == kEng ? "English" : "Polish") << ": " << missing.size()
              << " function words without a core entry (listed in " << path << ")\n";
}

void WriteCollocations(const std::vector<Collocation>& collocations, const std::string& path) {
    std::ofstream out(path);
    out << "# English word, its preposition, Polish translation, its preposition\n";
    for (const Collocation& c : collocations)
        out << c.word << "\t" << c.preposition << "\t" << c.translation << "\t" << c.targetPreposition << "\n";
}

// The adjectives' complements (lingdata/engpol/adjective-prepositions.txt)
// for the transfer: each line as it stands where the English word is an
// adjective, and keyed "verb/V" where it is a verb's past participle
// ("interested" of "interest"), which the transfer finds as the verb. A
// line of "noun/N" is a noun's complement, kept where the noun is known.
int WriteAdjectivePrepositions(Lexicons& lexicons, const std::string& source, const std::string& path) {
    // A lingdata folder without the table (a test's fixture) writes none.
    std::ifstream in(source);
    if (!in) return 0;
    std::ofstream out(path);
    out << "# English adjective or verb/V, its preposition = Polish preposition and case, or the case\n";
    constexpr int kNounClassEng = 0, kVerbClassEng = 1, kAdjClassEng = 2;  // the English lexicon's word classes
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        const std::vector<std::string> left = Words(line.substr(0, eq == std::string::npos ? 0 : eq));
        if (left.size() != 2) throw std::runtime_error(source + ": expected 'adjective preposition = ...': " + line);
        const std::string rest = line.substr(eq);
        std::set<std::string> keys;
        // "noun/N": a noun's complement, keyed by the noun's lemma.
        const bool noun = left[0].size() > 2 && left[0].compare(left[0].size() - 2, 2, "/N") == 0;
        const std::string word = noun ? left[0].substr(0, left[0].size() - 2) : left[0];
        for (const Reading& r : lexicons.Analyse(kEng, word)) {
            if (noun) {
                if (r.wordClass == kNounClassEng && Lower(r.lemma) == Lower(word)) keys.insert(Lower(word) + "/N");
                continue;
            }
            if (r.wordClass == kAdjClassEng && Lower(r.lemma) == Lower(word)) keys.insert(Lower(word));
            if (r.wordClass == kVerbClassEng && Lower(r.lemma) != Lower(word)) keys.insert(Lower(r.lemma) + "/V");
        }
        if (keys.empty()) std::cout << (noun ? "noun" : "adjective") << " complement of an unknown word: " << line << "\n";
        for (const std::string& key : keys) out << key << " " << left[1] << " " << rest << "\n";
        rows += keys.empty() ? 0 : 1;
    }
    return rows;
}

// The choices of a word's translation by the semantic class of another
// word (lingdata/engpol/class-choices.txt: a verb by its subject's, an
// adjective by its noun's) for the transfer: "V|ADJ english-ids class
// polish-id" a line, the ids in hex. Returns the rows written.
int WriteClassChoices(Lexicons& lexicons, const std::string& source, const std::string& path) {
    std::ifstream in(source);
    if (!in) return 0;
    std::ofstream out(path);
    out << "# part of speech, English lexeme ids, class of the subject or noun, Polish lexeme id\n";
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        const std::vector<std::string> f = Split(line, "|");
        if (f.size() != 4) throw std::runtime_error(source + ": expected 'word | V|ADJ | class | translation': " + line);
        const std::string word = Trim(f[0]), posName = Trim(f[1]), className = Trim(f[2]), polish = Trim(f[3]);
        if (posName != "V" && posName != "ADJ") throw std::runtime_error(source + ": only V and ADJ rows: " + line);
        const Pos pos = posName == "V" ? kPosV : kPosAdj;
        const std::vector<Reading> targets = lexicons.LemmaLexemes(kPol, polish, ClassMask(kPol, pos));
        const std::vector<Reading> sources = lexicons.LemmaLexemes(kEng, word, ClassMask(kEng, pos));
        if (targets.empty() || sources.empty() || className.find_first_of(" \t") != std::string::npos) {
            std::cout << "class choice not resolved: " << line << "\n";
            continue;
        }
        out << posName << " " << std::hex;
        for (size_t i = 0; i < sources.size(); ++i) out << (i ? "," : "") << LexemeId(kEng, sources[i].lexeme);
        out << " " << className << " " << LexemeId(kPol, targets[0].lexeme) << std::dec << "\n";
        ++rows;
    }
    return rows;
}

// The context choices: "word | N|N+PL|V|ADJ | translation | trigger words"
// rows become "English ids, Polish id, trigger ids[, plural]" lines (hex,
// joined by commas). A trigger is an English lemma of any part of speech; one the
// lexicon lacks is reported and left out.
int WriteContextChoices(Lexicons& lexicons, const std::string& source, const std::string& path) {
    std::ifstream in(source);
    if (!in) return 0;
    std::ofstream out(path);
    out << "# English lexeme ids, Polish lexeme id, ids of the words of the sentence that choose it\n";
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (Trim(line).empty() || Trim(line)[0] == '#') continue;
        const std::vector<std::string> f = Split(line, "|");
        if (f.size() != 4)
            throw std::runtime_error(source + ": expected 'word | N|V|ADJ | translation | words': " + line);
        const std::string word = Trim(f[0]), polish = Trim(f[2]);
        // "N+PL": only the plural of the noun ("glasses": okulary).
        std::string posName = Trim(f[1]);
        const bool pluralOnly = posName == "N+PL";
        if (pluralOnly) posName = "N";
        if (posName != "N" && posName != "V" && posName != "ADJ")
            throw std::runtime_error(source + ": only N, N+PL, V and ADJ rows: " + line);
        const Pos pos = posName == "N" ? kPosN : posName == "V" ? kPosV : kPosAdj;
        const std::vector<Reading> targets = lexicons.LemmaLexemes(kPol, polish, ClassMask(kPol, pos));
        const std::vector<Reading> sources = lexicons.LemmaLexemes(kEng, word, ClassMask(kEng, pos));
        std::vector<int> triggers;
        for (const std::string& t : Words(f[3])) {
            const std::vector<Reading> found = lexicons.LemmaLexemes(kEng, t, 0xffffffffu);
            if (found.empty()) std::cout << "context word not in the lexicon: " << t << " (" << word << ")\n";
            for (const Reading& r : found) triggers.push_back(LexemeId(kEng, r.lexeme));
        }
        if (targets.empty() || sources.empty() || triggers.empty()) {
            std::cout << "context choice not resolved: " << line << "\n";
            continue;
        }
        out << std::hex;
        for (size_t i = 0; i < sources.size(); ++i) out << (i ? "," : "") << LexemeId(kEng, sources[i].lexeme);
        out << " " << LexemeId(kPol, targets[0].lexeme) << " ";
        for (size_t i = 0; i < triggers.size(); ++i) out << (i ? "," : "") << triggers[i];
        out << std::dec << (pluralOnly ? " plural" : "") << "\n";
        ++rows;
    }
    return rows;
}

std::map<std::string, std::string> ParseArgs(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k.rfind("--", 0) != 0) throw std::runtime_error("unexpected argument " + k);
        args[k.substr(2)] = argv[i + 1];
    }
    for (const char* need : {"data", "engpol-index", "engpol-dict", "poleng-index", "poleng-dict", "lingdata"})
        if (!args.count(need)) throw std::runtime_error(std::string("missing --") + need);
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    InitLocale();
    try {
        const auto args = ParseArgs(argc, argv);
        const std::string data = args.at("data");
        Dictionary engPol, polEng;
        std::vector<Collocation> collocations;
        // --pivots "eng-X.dict:X-pol.dict;eng-Y.dict:Y-pol.dict" and
        // --pol-pivots "pol-X.dict:X-eng.dict;...": the dictionaries through
        // other languages that rank each direction's translations.
        if (args.count("pivots"))
            std::cout << "English-Polish pivot languages: " << g_engPolPivots.AddAll(args.at("pivots")) << "\n";
        if (args.count("pol-pivots"))
            std::cout << "Polish-English pivot languages: " << g_polEngPivots.AddAll(args.at("pol-pivots")) << "\n";
        ParseEngPol(ReadDictd(args.at("engpol-index"), args.at("engpol-dict")), engPol, collocations);
        AddPolEng(ParsePolEng(ReadDictd(args.at("poleng-index"), args.at("poleng-dict"))), polEng);
        std::cout << "sources: English-Polish " << engPol.size() << " words, Polish-English " << polEng.size()
                  << " words\n";
        // The core vocabulary replaces what the sources say of its words; the
        // reverses fill what a direction lacks.
        ReadCore(args.at("lingdata") + "/engpol/core.txt", engPol);
        // Fixed expressions of several words (adverbs, prepositions, conjunctions).
        if (std::ifstream(args.at("lingdata") + "/engpol/phrases.txt"))
            ReadCore(args.at("lingdata") + "/engpol/phrases.txt", engPol);
        // Everyday formulas (greetings, thanks, letter endings, directions,
        // times) and compounds read as one unit.
        if (std::ifstream(args.at("lingdata") + "/engpol/formulas.txt"))
            ReadCore(args.at("lingdata") + "/engpol/formulas.txt", engPol);
        // Adjectives of a number and a unit, where the data folder has them.
        if (std::ifstream(args.at("lingdata") + "/engpol/number-compounds.txt"))
            ReadCore(args.at("lingdata") + "/engpol/number-compounds.txt", engPol);
        ReadCore(args.at("lingdata") + "/poleng/core.txt", polEng);
        AddReflexiveSenses(polEng);
        const Dictionary engPolDirect = engPol;
        AddReverse(polEng, engPol);
        AddReverse(engPolDirect, polEng);
        std::map<std::string, std::set<Pos>> multiWord;
        std::set<std::string> withoutObject;
        if (args.count("wordnet")) {
            WordNet wordnet;
            if (!wordnet.Load(args.at("wordnet"))) throw std::runtime_error("cannot read WordNet in " + args.at("wordnet"));
            AddSynonyms(wordnet, engPol);
            multiWord = MultiWordLemmas(wordnet);
            withoutObject = VerbsWithoutObject(wordnet, args.at("wordnet"));
        }
        NumeralsLendTheirTranslations(engPol);

        // People's given names stay as they are written ("Tom", not "Tomek"):
        // their entries, also those the reverse and synonym sources gave, go
        // unless the core vocabulary has one.
        {
            std::ifstream names(args.at("lingdata") + "/eng/given-names.txt");
            int dropped = 0;
            for (std::string line; std::getline(names, line);) {
                if (line.empty() || line[0] == '#') continue;
                std::istringstream words(line);
                for (std::string name; words >> name;)
                    for (auto it = engPol.lower_bound({name, kPosAny}); it != engPol.end() && it->first.lemma == name;) {
                        if (it->second.tier == kTierCore) {
                            ++it;
                            continue;
                        }
                        it = engPol.erase(it);
                        ++dropped;
                    }
            }
            std::cout << "given names left untranslated: " << dropped << " entries\n";
        }
        std::cout << "Polish family names left untranslated: " << DropSurnameSenses(polEng) << " entries\n";
        if (args.count("dump")) {
            // The merged source dictionaries as text, for checking the parsers.
            std::ofstream out(args.at("dump"));
            for (const auto* d : {&engPol, &polEng}) {
                out << (d == &engPol ? "== EngPol\n" : "== PolEng\n");
                for (const auto& [key, entry] : *d) {
                    out << key.lemma << " | " << PosName(key.pos) << " | " << entry.tier << " |";
                    for (const Translation& t : entry.translations)
                        out << " " << t.text << (t.category != 40 ? " +" + std::to_string(t.category) : "")
                            << (t.demoted ? "-" : "") << ";";
                    out << "\n";
                }
            }
            return 0;
        }
        Lexicons lexicons(data);
        std::cout << "Polish verbs of becoming from their adjective: " << AddBecomingVerbs(polEng, lexicons) << "\n";
        std::cout << "Polish adjectives of a number and a noun: " << AddNumberCompounds(polEng, lexicons) << "\n";
        std::cout << "names of several words from the Polish-English source: " << AddNameReverse(polEng, engPol, lexicons)
                  << "\n";
        if (!multiWord.empty())
            std::cout << "multi-word English entries from the Polish-English source: "
                      << AddMultiWordReverse(polEng, multiWord, engPol, lexicons) << "\n";
        // --parallel "ENGLISH-FOLDER:POLISH-FOLDER": help pages installed in
        // both languages, aligned by their paragraphs' ids.
        if (args.count("parallel")) {
            const std::string folders = args.at("parallel");
            const size_t colon = folders.find(':');
            if (colon == std::string::npos) throw std::runtime_error("--parallel wants ENGLISH-FOLDER:POLISH-FOLDER");
            g_parallel.Load(folders.substr(0, colon), folders.substr(colon + 1), lexicons);
            std::cout << "aligned paragraphs: " << g_parallel.Pairs() << "\n";
        }
        // Word counts of packaged texts order each entry's translations.
        Frequencies engUse, polUse;
        if (args.count("eng-freq")) engUse.Load(args.at("eng-freq"), kEng, lexicons);
        // English phrases offered for a Polish word ("head stone" for klucz,
        // "pass away" for odchodzić) are used far less than their rarest
        // word: a single word of a thirtieth of that use comes first.
        engUse.SetPhraseDivisor(32);
        if (args.count("pol-freq")) polUse.Load(args.at("pol-freq"), kPol, lexicons);
        std::cout << "rare nouns whose plural is a word of its own: " << RarePluralBasesTakeTheWord(engPol, engUse) << "\n";
        PhraseBuilder engPhrases(kEng, lexicons), polPhrases(kPol, lexicons);
        for (const auto& [key, entry] : engPol)
            if (entry.tier == kTierCore && Words(key.lemma).size() > 1) {
                engPhrases.m_prepositionTexts.insert(key.lemma);
                if (key.pos == kPosAdv) engPhrases.m_adverbTexts.insert(key.lemma);
            }
        polPhrases.LoadGovernment(args.at("lingdata") + "/valency/pol-government.txt");
        engPhrases.m_withoutObject = withoutObject;
        for (const auto& [key, entry] : polEng)
            if (Words(key.lemma).size() > 1) g_polishHeadwords.insert(Lower(key.lemma));
        Stats engPolStats, polEngStats;
        const auto engPolPending = Resolve(engPol, kEng, kPol, lexicons, engPhrases, polPhrases, engPolStats, polUse,
                                       BackTranslations(polEng));
        PluralOnlyNouns pluralOnly(data);
        const auto polEngPending =
            Resolve(polEng, kPol, kEng, lexicons, polPhrases, engPhrases, polEngStats, engUse, {}, &pluralOnly);
        // WordNet's noun compounds that no entry translates filter the
        // readings of their words ("fire escape": two nouns).
        int filters = 0;
        for (const auto& [lemma, poses] : multiWord) {
            const std::vector<std::string> w = Words(lemma);
            if (!poses.count(kPosN) || w.size() != 2 || engPol.count({lemma, kPosN}) || engPol.count({lemma, kPosAny}))
                continue;
            if (!std::all_of(lemma.begin(), lemma.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == ' '; }))
                continue;
            if (!engPhrases.AddFilter(lemma, {ClassMask(kEng, kPosN) | ClassMask(kEng, kPosAdj), ClassMask(kEng, kPosN)})
                     .empty())
                ++filters;
        }
        std::cout << "reading filters of English noun compounds: " << filters << "\n";
        std::ofstream phraseList;
        if (args.count("list-phrases")) {
            phraseList.open(args.at("list-phrases"));
            engPhrases.m_list = &phraseList;
        }
        engPhrases.Write(data + "/Eng", "Eng");
        polPhrases.Write(data + "/Pol", "Pol");
        WriteDictionary(engPolPending, kEng, kPol, engPhrases, polPhrases, data + "/EngPol", "EngPol", lexicons,
                        engPolStats);
        WriteDictionary(polEngPending, kPol, kEng, polPhrases, engPhrases, data + "/PolEng", "PolEng", lexicons,
                        polEngStats);
        WriteCollocations(collocations, data + "/EngPol/Collocations.txt");
        std::cout << "adjectives with the preposition of their complement: "
                  << WriteAdjectivePrepositions(lexicons, args.at("lingdata") + "/engpol/adjective-prepositions.txt",
                                                data + "/EngPol/AdjectivePrepositions.txt")
                  << "\n";
        std::cout << "translations chosen by a class: "
                  << WriteClassChoices(lexicons, args.at("lingdata") + "/engpol/class-choices.txt",
                                       data + "/EngPol/ClassChoices.txt")
                  << "\n";
        const int contextChoices = WriteContextChoices(lexicons, args.at("lingdata") + "/engpol/context-choices.txt",
                                                       data + "/EngPol/ContextChoices.txt");
        std::cout << "translations chosen by the words of the sentence: " << contextChoices << "\n";
        if (args.count("report")) {
            for (Lang lang : {kEng, kPol}) {
                std::set<std::string> core;
                for (const auto& [key, entry] : lang == kEng ? engPol : polEng)
                    if (entry.tier == kTierCore) core.insert(key.lemma);
                // Forms listed under their lemma count as covered.
                for (const auto& [key, entry] : lang == kEng ? engPol : polEng)
                    if (entry.tier == kTierCore)
                        for (const Reading& r : lexicons.Analyse(lang, key.lemma)) core.insert(r.lemma);
                ReportFunctionWords(lexicons, lang, core,
                                    args.at("report") + (lang == kEng ? "/eng-function-words.txt" : "/pol-function-words.txt"));
            }
        }

        for (const auto* s : {&engPolStats, &polEngStats}) {
            const char* name = s == &engPolStats ? "EngPol" : "PolEng";
            std::cout << name << ": " << s->keys << " source words, " << s->resolved << " with translations, "
                      << s->unresolvedSource << " not in the lexicon, " << s->inherited
                      << " lexemes with translations of a related lexeme\n";
            for (const std::string& u : s->unresolvedCore) std::cout << "  core entry not resolved: " << u << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "dvmkdict: " << e.what() << "\n";
        return 1;
    } catch (CStrException* e) {
        std::cerr << "dvmkdict: " << e->GetMessage().GetString() << "\n";
        delete e;
        return 1;
    }
    return 0;
}
