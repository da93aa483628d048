// dvmkassoc: counts which words of the target language occur near each other
// in texts that Debian packages install, for the word choice by context.
//   dvmkassoc --data DIR --out FILE [--dir engpol|poleng] [--window N] [--min N] [-wN] FILE...
// (a FILE "@LIST" names one file a line; -wN counts the files after it N
// times; a WordNet data file, "data.noun" and the like, counts as its
// synsets' words and glosses, one synset a line). engpol (the default)
// counts Polish text for English to Polish, poleng English text for Polish
// to English. Each word is lemmatised with the built lexicon of the target
// language; only nouns, verbs, adjectives and adverbs that are translations
// in the direction's dictionary count, and only forms of one such lemma (in
// English: of one spelling); in Polish a form of no such lemma counts as the
// verb it is of, which may be the other aspect of one ("zapisać" beside
// "zapisywać"). Two such lemmas within N of them in one sentence (default 4)
// make a pair; a pair is kept when it was seen at least --min times (default
// 3, whatever the weights) and one of its lemmas is one of two or more
// translations of a source word, or such a verb (in English, also only when
// seen more often than chance). The file holds, in hex ids of the target lexicon:
//   N <counted words> <window>
//   U <lemma> <count>          for every lemma of a kept pair
//   P <lemma> <lemma> <count>  the smaller id first
#include "BilingualDictionaryFile.h"
#include "DvDictCommon.h"
#include "DvTextSources.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using namespace dvdict;

constexpr unsigned kLexemeKind = 0x200000u;
constexpr unsigned kKindMask = 0x3f00000u;
constexpr unsigned kLanguageMask = 0xf0000000u;

// What a direction counts: its dictionary and the language of its translations.
struct Direction {
    const char* pair;       // "EngPol", "PolEng"
    Lang target;            // the language of the text counted
    unsigned targetId;      // that language's id bits
    const char* language;   // for the file's comment line
    // A form of several lemmas of one spelling counts for each of them:
    // English makes verbs of nouns and adjectives ("close", "file", "work").
    bool sameSpellingCounts;
    // Pairs seen no more often than chance makes them are left out: the
    // choice gives them no weight (a smaller table, read faster).
    bool dropChancePairs;
};
constexpr Direction kEngPol{"EngPol", kPol, 0x10000000u, "Polish", false, false};
constexpr Direction kPolEng{"PolEng", kEng, 0x20000000u, "English", true, true};

bool IsTargetLexeme(const Direction& d, unsigned id) {
    return (id & kLanguageMask) == d.targetId && (id & kKindMask) == kLexemeKind;
}

// The target lemmas the dictionary translates into, and those of them that
// compete with another translation of the same source word.
struct Targets {
    std::unordered_set<unsigned> all;
    std::unordered_set<unsigned> competing;
};

Targets ReadTargets(const Direction& d, const std::string& path) {
    CBilingualDictionaryFile dictionary;
    if (dictionary.Open(d.pair, path.c_str()) != 0) throw std::runtime_error("cannot read " + path);
    Targets targets;
    const std::vector<CBilingualEntry>& entries = dictionary.GetEntries();
    for (size_t i = 0; i < entries.size();) {
        size_t j = i;
        std::set<unsigned> own;
        for (; j < entries.size() && entries[j].source == entries[i].source; ++j)
            if (IsTargetLexeme(d, entries[j].target)) own.insert(entries[j].target);
        targets.all.insert(own.begin(), own.end());
        if (own.size() >= 2) targets.competing.insert(own.begin(), own.end());
        i = j;
    }
    return targets;
}

// Sentence ends: a word after one of these starts a new window.
bool EndsSentence(uint32_t c) {
    return c == '.' || c == '!' || c == '?' || c == ';' || c == ':' || c == '(' || c == ')' || c == '"' ||
           c == 0x201E || c == 0x201D || c == 0xAB || c == 0xBB;
}

// The words and the gloss of each synset of a WordNet data file
// ("wine, vino, fermented juice ... ; \"a bottle of wine\""), one a line;
// the licence lines (starting with spaces) are left out.
std::string WordNetText(const std::string& data) {
    std::string out;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        const std::string line = data.substr(start, end - start);
        start = end + 1;
        const size_t bar = line.find(" | ");
        if (line.empty() || line[0] == ' ' || bar == std::string::npos) continue;
        // offset lex_filenum ss_type w_cnt (hex) then w_cnt pairs of word and lex_id
        std::istringstream fields(line.substr(0, bar));
        std::string offset, file, type, hexCount;
        fields >> offset >> file >> type >> hexCount;
        const long count = std::strtol(hexCount.c_str(), nullptr, 16);
        for (long i = 0; i < count && i < 100; ++i) {
            std::string word, id;
            if (!(fields >> word >> id)) break;
            const size_t marker = word.find('(');  // "galore(ip)": where the adjective stands
            if (marker != std::string::npos) word.erase(marker);
            std::replace(word.begin(), word.end(), '_', ' ');
            out += word;
            out += ", ";
        }
        out.append(line, bar + 3, std::string::npos);
        out += '\n';
    }
    return out;
}

bool IsWordNetData(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name == "data.noun" || name == "data.verb" || name == "data.adj" || name == "data.adv";
}

std::string TextOf(const std::string& path) {
    return IsWordNetData(path) ? WordNetText(dvtext::ReadAll(path)) : dvtext::FileText(path);
}

class Counter {
public:
    Counter(const Direction& direction, Lexicons& lexicons, const Targets& targets, int window)
        : m_direction(direction), m_lexicons(lexicons), m_targets(targets), m_window(window) {}

    void AddText(const std::string& text, long weight) {
        std::string word;
        bool other = false;
        std::vector<std::vector<unsigned>> sentence;  // the content words' lemmas, last m_window
        auto flushWord = [&] {
            if (!word.empty() && !other && word.size() < 40) AddWord(word, weight, sentence);
            word.clear();
            other = false;
        };
        for (size_t i = 0; i < text.size();) {
            const uint32_t c = dvtext::NextCodePoint(text, i);
            if (dvtext::IsLetter(c)) {
                dvtext::Append(word, dvtext::Lower(c));
            } else if (c >= 0x180 && c < 0x2000) {
                other = true;
                dvtext::Append(word, c);
            } else {
                flushWord();
                if (EndsSentence(c)) sentence.clear();
            }
        }
        flushWord();
    }

    void Write(const std::string& path, long minCount) const {
        std::map<unsigned, long> kept;
        std::vector<std::pair<uint64_t, long>> pairs;
        for (const auto& [key, seen] : m_pairs) {
            // Sightings, not weighted counts: one saying counted N times is still one.
            if (seen.times < minCount) continue;
            const long n = seen.weighted;
            const unsigned a = static_cast<unsigned>(key >> 32), b = static_cast<unsigned>(key);
            if (!m_targets.competing.count(a) && !m_targets.competing.count(b) && !m_otherVerbs.count(a) &&
                !m_otherVerbs.count(b))
                continue;
            // As the engine reckons it: each word has `window` words on either side.
            if (m_direction.dropChancePairs &&
                static_cast<double>(n) <= static_cast<double>(m_unigrams.at(a)) *
                                              static_cast<double>(m_unigrams.at(b)) * 2 * m_window /
                                              static_cast<double>(std::max(m_words, 1L)) + 0.5)
                continue;
            pairs.emplace_back(key, n);
            kept[a] = m_unigrams.at(a);
            kept[b] = m_unigrams.at(b);
        }
        std::sort(pairs.begin(), pairs.end());
        std::ofstream out(path, std::ios::binary);
        if (!out) throw std::runtime_error("cannot write " + path);
        out << "# " << m_direction.language << " lemmas seen near each other in Debian's " << m_direction.language
            << " texts (hex lexeme ids)\n";
        out << "N " << m_words << " " << m_window << "\n";
        char line[64];
        for (const auto& [lemma, n] : kept) {
            std::snprintf(line, sizeof line, "U %x %ld\n", lemma, n);
            out << line;
        }
        for (const auto& [key, n] : pairs) {
            std::snprintf(line, sizeof line, "P %x %x %ld\n", static_cast<unsigned>(key >> 32),
                          static_cast<unsigned>(key), n);
            out << line;
        }
        if (!out) throw std::runtime_error("cannot write " + path);
        std::cout << "dvmkassoc: " << m_words << " words counted, " << m_pairs.size() << " pairs seen, "
                  << pairs.size() << " pairs of " << kept.size() << " lemmas written to " << path << "\n";
    }

private:
    const std::vector<unsigned>& LemmasOf(const std::string& word) {
        const auto it = m_lemmaCache.find(word);
        if (it != m_lemmaCache.end()) return it->second;
        std::vector<unsigned> lemmas, verbs;
        std::vector<std::string> verbLemmas;
        std::set<std::string> spellings;
        for (const Reading& r : m_lexicons.Analyse(m_direction.target, word)) {
            if (r.wordClass < 0 || r.wordClass > 3) continue;  // noun, verb, adjective, adverb
            const unsigned id = m_direction.targetId | kLexemeKind | (static_cast<unsigned>(r.lexeme) & kIdIndexMask);
            if (m_targets.all.count(id)) {
                if (std::find(lemmas.begin(), lemmas.end(), id) == lemmas.end()) {
                    lemmas.push_back(id);
                    spellings.insert(Lower(r.lemma));
                }
            } else if (m_direction.target == kPol && PosOfClass(kPol, r.wordClass) == kPosV &&
                       std::find(verbLemmas.begin(), verbLemmas.end(), r.lemma) == verbLemmas.end()) {
                // One verb of a lemma: the reflexive one is the same word to its neighbours.
                verbs.push_back(id);
                verbLemmas.push_back(r.lemma);
            }
        }
        // A Polish verb that no English word translates into may be the other
        // aspect of one that is ("zapisać" beside "zapisywać"): it counts
        // when its form is of no translation.
        if (lemmas.empty()) {
            lemmas = verbs;
            m_otherVerbs.insert(verbs.begin(), verbs.end());
        }
        // A form of two such lemmas ("mamy": mieć, mama; "saw": see, saw)
        // says nothing sure of either.
        if (lemmas.size() > 1 && !(m_direction.sameSpellingCounts && spellings.size() == 1)) lemmas.clear();
        return m_lemmaCache.emplace(word, std::move(lemmas)).first->second;
    }

    void AddWord(const std::string& word, long weight, std::vector<std::vector<unsigned>>& sentence) {
        const std::vector<unsigned>& lemmas = LemmasOf(word);
        if (lemmas.empty()) {
            // A word of no lemma counted still stands between the others.
            sentence.push_back({});
            if (static_cast<int>(sentence.size()) > m_window) sentence.erase(sentence.begin());
            return;
        }
        m_words += weight;
        for (const unsigned l : lemmas) m_unigrams[l] += weight;
        for (const std::vector<unsigned>& before : sentence)
            for (const unsigned a : before)
                for (const unsigned b : lemmas)
                    if (a != b) {
                        Seen& seen = m_pairs[a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a)];
                        seen.weighted += weight;
                        ++seen.times;
                    }
        sentence.push_back(lemmas);
        if (static_cast<int>(sentence.size()) > m_window) sentence.erase(sentence.begin());
    }

    const Direction& m_direction;
    Lexicons& m_lexicons;
    const Targets& m_targets;
    std::unordered_set<unsigned> m_otherVerbs;  // verbs counted that are no translation
    int m_window;
    long m_words = 0;
    std::unordered_map<std::string, std::vector<unsigned>> m_lemmaCache;
    std::unordered_map<unsigned, long> m_unigrams;
    struct Seen {
        long weighted = 0;
        long times = 0;
    };
    std::unordered_map<uint64_t, Seen> m_pairs;
};

}  // namespace

int main(int argc, char** argv) {
    InitLocale();
    std::string dataDir, outPath;
    int window = 4;
    long minCount = 3;
    std::vector<std::pair<std::string, long>> files;  // path, weight
    long weight = 1;
    const Direction* direction = &kEngPol;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--data" && hasValue) dataDir = argv[++i];
        else if (a == "--out" && hasValue) outPath = argv[++i];
        else if (a == "--dir" && hasValue) {
            const std::string d = argv[++i];
            if (d == "engpol") direction = &kEngPol;
            else if (d == "poleng") direction = &kPolEng;
            else {
                std::cerr << "dvmkassoc: unknown direction " << d << " (engpol or poleng)\n";
                return 2;
            }
        } else if (a == "--window" && hasValue) window = std::atoi(argv[++i]);
        else if (a == "--min" && hasValue) minCount = std::atol(argv[++i]);
        else if (a.size() > 2 && a.compare(0, 2, "-w") == 0) {
            weight = std::atol(a.c_str() + 2);
            if (weight < 1) {
                std::cerr << "dvmkassoc: bad weight " << a << "\n";
                return 2;
            }
        } else if (a.size() > 1 && a[0] == '@') {
            std::ifstream list(a.substr(1));
            if (!list) {
                std::cerr << "dvmkassoc: cannot read " << a.substr(1) << "\n";
                return 1;
            }
            for (std::string line; std::getline(list, line);)
                if (!line.empty()) files.emplace_back(line, weight);
        } else if (!a.empty() && a[0] != '-') {
            files.emplace_back(a, weight);
        } else {
            std::cerr << "dvmkassoc: unknown argument " << a << "\n";
            return 2;
        }
    }
    if (dataDir.empty() || outPath.empty() || window < 1 || minCount < 1) {
        std::cerr << "usage: dvmkassoc --data DIR --out FILE [--dir engpol|poleng] [--window N] [--min N] [-wN] FILE... (@LIST)\n";
        return 2;
    }
    // A file named twice counts once.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                files.end());
    try {
        const auto start = std::chrono::steady_clock::now();
        const Targets targets =
            ReadTargets(*direction, dataDir + "/" + direction->pair + "/" + direction->pair + ".wrd");
        Lexicons lexicons(dataDir);
        Counter counter(*direction, lexicons, targets, window);
        for (const auto& [path, w] : files) counter.AddText(TextOf(path), w);
        const std::string tmp = outPath + ".tmp";
        counter.Write(tmp, minCount);
        if (std::rename(tmp.c_str(), outPath.c_str()) != 0) throw std::runtime_error("cannot write " + outPath);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "dvmkassoc: " << files.size() << " files in " << static_cast<int>(seconds) << " s\n";
    } catch (const std::exception& e) {
        std::cerr << "dvmkassoc: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
