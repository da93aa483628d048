// Shared helpers of the dictionary data tools: UTF-8 text helpers, parts of
// speech and their word classes, and lemma look-up in the built lexicons.
#pragma once
#include "CodePage.h"
#include "EngLexicon.h"
#include "PolLexicon.h"
#include "StrException.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

namespace dvdict {

// Packs language, kind and number into single integer ids, converts and splits text, maps
// part-of-speech tags to sets of word classes, and answers look-ups from two lexicons and WordNet.
// A tag goes through ParsePos and ClassMask, and the mask then filters the readings that
// LemmaLexemes gets from Analyse. Words cross into the engine's code page just before a lexicon
// call and lemmas cross back right after it. Lexicons loads and caches on demand, so its look-ups
// change the object, while WordNet answers from maps that Load must fill first. InitLocale has to
// run before letters outside ASCII are tested or lower-cased.
constexpr int kEnglishId = 0x20000000;
constexpr int kPolishId = 0x10000000;
constexpr int kLexemeKind = 0x200000;
constexpr int kPhraseKind = 0x300000;
// The low 20 bits hold the number, with kind and language above them: English lexeme 5 is
// 0x20000000 | 0x200000 | 5 = 0x20200005.
constexpr int kIdIndexMask = 0xfffff;

enum Lang { kEng = 0, kPol = 1 };

inline int LanguageId(Lang lang) { return lang == kEng ? kEnglishId : kPolishId; }
// A number of 0x100000 or more loses its upper bits here instead of spilling into the kind, so
// 0x100001 gives the same id as 1.
inline int LexemeId(Lang lang, int number) { return LanguageId(lang) | kLexemeKind | (number & kIdIndexMask); }
inline int PhraseId(Lang lang, int number) { return LanguageId(lang) | kPhraseKind | (number & kIdIndexMask); }
// The mask covers bits 20 to 25, so the language plays no part: 0x10300007 and 0x20300007 both
// pass, while lexeme 0x20200007 leaves 0x200000 and fails.
inline bool IsPhraseId(unsigned id) { return (id & 0x3f00000) == kPhraseKind; }

// ---- UTF-8 text -------------------------------------------------------------

inline void InitLocale() { std::setlocale(LC_CTYPE, "C.UTF-8"); }

// The lead byte sets how many continuation bytes follow, and each adds six bits: C4 85 gives 4,
// then 4 << 6 | 5 = 0x105. Input is not validated: a stray continuation byte becomes a code point
// of its own value, and a sequence cut off by the end of the string yields what was gathered so
// far.
inline std::u32string ToU32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) { cp = c & 0x07; extra = 3; }
        else if (c >= 0xE0) { cp = c & 0x0F; extra = 2; }
        else if (c >= 0xC0) { cp = c & 0x1F; extra = 1; }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = cp << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

// Reverses ToU32 by choosing the shortest form for each code point, with limits at 0x80, 0x800 and
// 0x10000. 0x105 falls in the two-byte range and gives C0 | 4 = C4 and 80 | 5 = 85.
inline std::string FromU32(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) out.push_back(static_cast<char>(cp));
        else if (cp < 0x800) { out.push_back(static_cast<char>(0xC0 | cp >> 6)); out.push_back(static_cast<char>(0x80 | (cp & 0x3F))); }
        else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | cp >> 12));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | cp >> 18));
            out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

inline bool IsLetter(char32_t c) { return std::iswalpha(static_cast<wint_t>(c)) != 0; }
inline bool IsUpper(char32_t c) { return std::iswupper(static_cast<wint_t>(c)) != 0; }

// Works on code points because towlower needs whole characters, not UTF-8 bytes. Each character
// maps to exactly one other, but the byte length of the result may differ from the input's.
inline std::string Lower(const std::string& s) {
    std::u32string u = ToU32(s);
    for (char32_t& c : u) c = static_cast<char32_t>(std::towlower(static_cast<wint_t>(c)));
    return FromU32(u);
}

inline bool StartsUpper(const std::string& s) {
    const std::u32string u = ToU32(s);
    return !u.empty() && IsUpper(u[0]);
}

// The casts matter: isspace is undefined for negative values, which UTF-8 bytes can be where char
// is signed. Text that is all white space leaves b equal to e and gives an empty string.
inline std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Each byte of separators splits on its own, so they must be ASCII. Empty parts are kept: "a,,b"
// on "," gives "a", "" and "b", and an empty string gives one empty part.
inline std::vector<std::string> Split(const std::string& s, const std::string& separators) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (separators.find(c) != std::string::npos) { parts.push_back(cur); cur.clear(); }
        else cur.push_back(c);
    }
    parts.push_back(cur);
    return parts;
}

// Dropping the empty parts makes a run of blanks count as one separator, and blank input gives an
// empty vector.
inline std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    for (const std::string& w : Split(s, " \t"))
        if (!w.empty()) out.push_back(w);
    return out;
}

inline std::string ToEngine(const std::string& utf8) { return platform::FromUtf8(utf8); }
inline std::string FromEngine(const std::string& cp1250) { return platform::ToUtf8(cp1250); }

// ---- parts of speech --------------------------------------------------------

// Word-class numbers of the lexicons. English: 0 noun, 1 verb, 2 adjective,
// 3 adverb, 4 determiner, 5 numeral, 6 pronoun, 7 demonstrative, 8 personal
// pronoun, 9 reflexive pronoun, 10 article, 11 preposition, 12 conjunction,
// 13 exclamation, 14 acronym, 15 particle, 16 relative pronoun. Polish: 0 noun,
// 1 verb, 2 adjective, 3 adverb, 4 personal pronoun, 5 numeral,
// 6 preposition, 7 conjunction, 8 particle, 9 exclamation, 10 pronoun,
// 11 determiner, 12 adverbial participle, 13 numeral, 14 contraction,
// 15 acronym.
enum Pos { kPosAny, kPosN, kPosV, kPosAdj, kPosAdv, kPosPrep, kPosConj, kPosPron, kPosDet, kPosArt, kPosNum,
           kPosPart, kPosExcl };

// Case is ignored, and several tags share a value, such as INTERJ and EXCL. An unknown tag becomes
// kPosAny, which ClassMask turns into a mask of all classes, so a misspelt tag widens a search
// instead of emptying it.
inline Pos ParsePos(const std::string& tag) {
    static const std::map<std::string, Pos> table = {
        {"N", kPosN}, {"V", kPosV}, {"ADJ", kPosAdj}, {"ADV", kPosAdv}, {"PREP", kPosPrep}, {"CONJ", kPosConj},
        {"PRON", kPosPron}, {"DET", kPosDet}, {"ART", kPosArt}, {"NUM", kPosNum}, {"PART", kPosPart},
        {"EXCL", kPosExcl}, {"INTERJ", kPosExcl}, {"INTER", kPosExcl}, {"MOD", kPosV}, {"ANY", kPosAny},
    };
    std::string upper;
    for (char c : tag) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    const auto it = table.find(upper);
    return it == table.end() ? kPosAny : it->second;
}

inline const char* PosName(Pos pos) {
    // Indexed by the value of Pos, so a new enumerator needs its name at the same position here.
    static const char* names[] = {"any", "N", "V", "ADJ", "ADV", "PREP", "CONJ", "PRON", "DET", "ART", "NUM",
                                  "PART", "EXCL"};
    return names[pos];
}

// Bit mask of the word classes a part of speech accepts in a language.
inline unsigned ClassMask(Lang lang, Pos pos) {
    // Sets one bit per class number: {0, 14} gives 0x1 | 0x4000 = 0x4001. Class numbers must stay
    // below 32.
    auto bits = [](std::initializer_list<int> classes) {
        unsigned m = 0;
        for (int c : classes) m |= 1u << c;
        return m;
    };
    if (lang == kEng) {
        switch (pos) {
        case kPosN: return bits({0, 14});
        case kPosV: return bits({1});
        case kPosAdj: return bits({2});
        case kPosAdv: return bits({3, 15});
        case kPosPrep: return bits({11});
        case kPosConj: return bits({12});
        case kPosPron: return bits({6, 7, 8, 9, 16});
        // Masks may overlap: class 7 counts as a pronoun and as a determiner, so a reading can
        // satisfy more than one tag.
        case kPosDet: return bits({4, 7, 10, 6});
        case kPosArt: return bits({10, 4});
        case kPosNum: return bits({5});
        case kPosPart: return bits({15});
        case kPosExcl: return bits({13});
        default: return 0xffffffffu;
        }
    }
    switch (pos) {
    case kPosN: return bits({0, 15});
    case kPosV: return bits({1});
    case kPosAdj: return bits({2});
    case kPosAdv: return bits({3, 12});
    case kPosPrep: return bits({6});
    case kPosConj: return bits({7});
    case kPosPron: return bits({4, 10, 11});
    case kPosDet: return bits({11, 10});
    // The Polish classes have no article, so ART accepts the same classes as DET.
    case kPosArt: return bits({11, 10});
    case kPosNum: return bits({5, 13});
    case kPosPart: return bits({8});
    case kPosExcl: return bits({9});
    default: return 0xffffffffu;
    }
}

// Content word classes: noun, verb, adjective, adverb.
inline bool IsContentClass(int wordClass) { return wordClass >= 0 && wordClass <= 3; }

// The first match wins, so the order of the list settles overlaps: English class 7 gives kPosPron,
// not kPosDet. kPosArt is not tried, so English class 10 gives kPosDet. A class in no mask, such
// as Polish 14, gives kPosAny. wordClass is a shift count and must be 0 to 31, so a -1 from
// ClassOf has to be sorted out beforehand.
inline Pos PosOfClass(Lang lang, int wordClass) {
    for (Pos p : {kPosN, kPosV, kPosAdj, kPosAdv, kPosPrep, kPosConj, kPosPron, kPosDet, kPosNum, kPosPart, kPosExcl})
        if (ClassMask(lang, p) & (1u << wordClass)) return p;
    return kPosAny;
}

// ---- lexicons ---------------------------------------------------------------

struct Reading {
    int lexeme = 0;  // lexeme number
    int wordClass = -1;
    std::string lemma;  // UTF-8
};

// Owns both lexicons and the caches over them. Even a plain query may load a lexicon or fill a
// cache, so use from several threads needs a lock outside the class.
class Lexicons {
public:
    // The module folders <data>/Eng and <data>/Pol; each lexicon is loaded
    // when first used (std::runtime_error when it cannot be).
    explicit Lexicons(const std::string& dataDir) : m_dataDir(dataDir) {}
    const std::string& DataDir() const { return m_dataDir; }

    // A loaded lexicon is not replaced, so the reference stays good for the life of this object. A
    // failed load leaves the pointer null, and the next call tries again.
    CLexicon& Get(Lang lang) {
        if (lang == kEng) {
            if (!m_eng) Load(m_eng, "Eng");
            return *m_eng;
        }
        if (!m_pol) Load(m_pol, "Pol");
        return *m_pol;
    }

    std::string LemmaOf(Lang lang, int lexeme) {
        std::vector<std::string>& cache = m_lemmas[lang];
        // The slot uses only the low 20 bits, so the bare number 5 and the full id 0x20200005
        // share slot 5.
        const size_t i = static_cast<size_t>(lexeme & kIdIndexMask);
        // An empty string marks a slot not yet filled, so a lexeme without a lemma is asked for
        // again each time.
        if (i < cache.size() && !cache[i].empty()) return cache[i];
        char text[512];
        const char* r = Get(lang).GetLemma(lexeme, text, sizeof text);
        std::string lemma = r ? FromEngine(r) : std::string();
        if (i >= cache.size()) cache.resize(i + 1);
        cache[i] = lemma;
        return lemma;
    }
    // Number of lexeme numbers of a lexicon (entries of its table).
    int LexemeCount(Lang lang) {
        // Only a transducer lexicon can tell its table size; for another kind the count is 0.
        auto* t = dynamic_cast<CTransducerLexicon*>(&Get(lang));
        return t ? t->GetEntryTableSize() / 4 : 0;
    }
    int ClassOf(Lang lang, int lexeme) {
        // The -1 survives when GetMorphInfo sets no class, and LemmaLexemes skips such readings.
        int pattern = 0, wordClass = -1;
        Get(lang).GetMorphInfo(lexeme, pattern, wordClass);
        return wordClass;
    }

    // Every reading of a surface word (UTF-8), one per lexeme.
    std::vector<Reading> Analyse(Lang lang, const std::string& word) {
        // The language digit in front keeps equal spellings apart: "to" is cached as "0to" for
        // English and "1to" for Polish.
        const std::string key = std::to_string(lang) + word;
        auto cached = m_cache.find(key);
        if (cached != m_cache.end()) return cached->second;
        std::vector<int> lexemes, forms;
        const std::string engine = ToEngine(word);
        Get(lang).LookupWord(engine.c_str(), lexemes, forms, 8);
        std::vector<Reading> out;
        for (int l : lexemes) {
            // The look-up may name a lexeme more than once, for instance for several forms; only
            // its first occurrence becomes a reading.
            if (std::any_of(out.begin(), out.end(), [&](const Reading& r) { return r.lexeme == l; })) continue;
            out.push_back({l, ClassOf(lang, l), LemmaOf(lang, l)});
        }
        // Bounds memory by dropping the whole cache once it passes 200000 words. Callers hold
        // copies, so their results are not affected.
        if (m_cache.size() > 200000) m_cache.clear();
        m_cache.emplace(key, out);
        return out;
    }

    // Lexemes whose lemma is the word (exactly, else ignoring case) and whose
    // word class is in the mask; in the lexicon's order.
    std::vector<Reading> LemmaLexemes(Lang lang, const std::string& word, unsigned mask) {
        // A reading whose lemma differs from the word even when case is ignored, such as "see" for
        // "saw", goes into neither list.
        std::vector<Reading> exact, folded;
        auto collect = [&](const std::string& w) {
            for (const Reading& r : Analyse(lang, w)) {
                // The range test must come before the shift, which is undefined for a negative
                // count or one above 31.
                if (r.wordClass < 0 || r.wordClass > 31 || !(mask & (1u << r.wordClass))) continue;
                if (r.lemma == word) {
                    if (std::none_of(exact.begin(), exact.end(), [&](const Reading& e) { return e.lexeme == r.lexeme; }))
                        exact.push_back(r);
                } else if (Lower(r.lemma) == Lower(word)) {
                    if (std::none_of(folded.begin(), folded.end(), [&](const Reading& e) { return e.lexeme == r.lexeme; }))
                        folded.push_back(r);
                }
            }
        };
        collect(word);
        const std::string lower = Lower(word);
        // The second pass finds "dog" for the input "Dog". Lemmas are still compared with the word
        // as given, so this hit goes to folded, and the duplicate tests cover lexemes that both
        // passes return.
        if (lower != word) collect(lower);
        return exact.empty() ? folded : exact;
    }

private:
    template <class L>
    void Load(std::unique_ptr<L>& lexicon, const char* code) {
        // Held locally until loading succeeds, so the member is either null or a usable lexicon,
        // which is what Get tests.
        auto made = std::make_unique<L>((m_dataDir + "/" + code).c_str());
        bool ok = false;
        try {
            ok = made->Load();
        } catch (CStrException* e) {
            // The exception arrives as a pointer this handler must delete, so its message is
            // copied first.
            const std::string message = e->GetMessage().GetString();
            delete e;
            throw std::runtime_error(message);
        }
        if (!ok) throw std::runtime_error(std::string("the lexicon in ") + m_dataDir + "/" + code + " cannot be loaded");
        lexicon = std::move(made);
    }

    std::string m_dataDir;
    std::vector<std::string> m_lemmas[2];
    std::unique_ptr<CEngLexicon> m_eng;
    std::unique_ptr<CPolLexicon> m_pol;
    std::map<std::string, std::vector<Reading>> m_cache;
};

// ---- WordNet --------------------------------------------------------------------

// The synsets and sense index of the installed WordNet database (noun, verb,
// adj, adv files of a folder such as /usr/share/wordnet).
class WordNet {
public:
    struct Synset {
        char pos = 'n';
        int lexFile = 0;
        std::vector<std::string> words;  // lemmas with '_' turned into ' '
        std::vector<long> hypernyms;     // offsets of the same part of speech
    };
    // Number of senses of a lemma found in the tagged corpus (they come first).
    int TaggedSenses(const std::string& lemma, char pos) const {
        const auto it = m_tagged.find(Key(lemma, pos));
        return it == m_tagged.end() ? 0 : it->second;
    }

    // Stops at the first file that cannot be opened, with the earlier files already in the maps.
    // LoadIndex appends senses, so call this once per object; a second run would list the offsets
    // twice.
    bool Load(const std::string& folder) {
        static const std::pair<const char*, char> files[] = {{"noun", 'n'}, {"verb", 'v'}, {"adj", 'a'}, {"adv", 'r'}};
        for (const auto& [name, pos] : files) {
            if (!LoadData(folder + "/data." + name, pos) || !LoadIndex(folder + "/index." + name, pos)) return false;
        }
        return true;
    }

    // Synsets of a lemma, most frequent sense first.
    const std::vector<long>& Senses(const std::string& lemma, char pos) const {
        // Static, so that the reference returned for an unknown lemma stays valid after the call.
        static const std::vector<long> none;
        const auto it = m_index.find(Key(lemma, pos));
        return it == m_index.end() ? none : it->second;
    }
    // An offset is unique only within one file, so the part of speech is needed too. The pointer
    // is null for an unknown synset and otherwise stays valid while the map keeps the entry.
    const Synset* Get(char pos, long offset) const {
        const auto it = m_synsets.find(Key(std::to_string(offset), pos));
        return it == m_synsets.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Synset>& All() const { return m_synsets; }
    static char PosOf(const std::string& key) { return key.empty() ? 'n' : key[0]; }
    // Takes a key of All(): "n1740" gives 1740, and PosOf gives 'n'. The key must not be empty,
    // because the first character is skipped unchecked.
    static long OffsetOf(const std::string& key) { return std::atol(key.c_str() + 1); }

private:
    static std::string Key(const std::string& s, char pos) { return std::string(1, pos) + s; }

    bool LoadData(const std::string& path, char pos) {
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (!f) return false;
        // A line has to fit in this buffer, since fgets would return the remainder as if it were a
        // new line.
        char buffer[1 << 16];
        while (std::fgets(buffer, sizeof buffer, f)) {
            if (buffer[0] == ' ') continue;  // licence lines
            std::istringstream in(buffer);
            long offset = 0;
            int lexFile = 0;
            std::string type, countText;
            in >> offset >> lexFile >> type >> countText;
            Synset synset;
            synset.pos = pos;
            synset.lexFile = lexFile;
            // The word count is hexadecimal in the data files, so it is read as text first: "0a"
            // means 10 words.
            const int words = static_cast<int>(std::strtol(countText.c_str(), nullptr, 16));
            for (int i = 0; i < words; ++i) {
                std::string word, lexId;
                in >> word >> lexId;
                // Adjective markers such as "(a)" and underscores.
                const size_t paren = word.find('(');
                if (paren != std::string::npos) word = word.substr(0, paren);
                std::replace(word.begin(), word.end(), '_', ' ');
                synset.words.push_back(word);
            }
            int pointers = 0;
            in >> pointers;
            for (int i = 0; i < pointers; ++i) {
                std::string symbol, ppos, sourceTarget;
                long target = 0;
                in >> symbol >> target >> ppos >> sourceTarget;
                // "@" marks a hypernym and "@i" an instance hypernym. Only the offset is stored,
                // so a target must share this synset's part of speech to be found again through
                // Get.
                if ((symbol == "@" || symbol == "@i") && !ppos.empty() && ppos[0] == pos) synset.hypernyms.push_back(target);
            }
            // Going through a number drops leading zeros: "00001740" in the noun file becomes the
            // key "n1740", which matches the offsets read by LoadIndex.
            m_synsets[Key(std::to_string(offset), pos)] = std::move(synset);
        }
        std::fclose(f);
        return true;
    }

    bool LoadIndex(const std::string& path, char pos) {
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (!f) return false;
        char buffer[1 << 16];
        while (std::fgets(buffer, sizeof buffer, f)) {
            if (buffer[0] == ' ') continue;
            std::istringstream in(buffer);
            std::string lemma, p;
            int synsets = 0, pointerCount = 0;
            in >> lemma >> p >> synsets >> pointerCount;
            // The pointer symbols are read only to reach the counts behind them.
            for (int i = 0; i < pointerCount; ++i) {
                std::string skip;
                in >> skip;
            }
            // senseCount is read just to get to tagged; the loop below runs on synsets.
            int senseCount = 0, tagged = 0;
            in >> senseCount >> tagged;
            std::replace(lemma.begin(), lemma.end(), '_', ' ');
            m_tagged[Key(lemma, pos)] = tagged;
            std::vector<long>& senses = m_index[Key(lemma, pos)];
            for (int i = 0; i < synsets; ++i) {
                long offset = 0;
                // The test keeps a line that ends early from adding zero offsets.
                if (in >> offset) senses.push_back(offset);
            }
        }
        std::fclose(f);
        return true;
    }

    std::map<std::string, Synset> m_synsets;
    std::map<std::string, std::vector<long>> m_index;
    std::map<std::string, int> m_tagged;
};

// Gives the letters that WordNet::Load uses in its keys. Other parts of speech, kPosAny included,
// give 0, which matches no key.
inline char WordNetPos(Pos pos) {
    switch (pos) {
    case kPosN: return 'n';
    case kPosV: return 'v';
    case kPosAdj: return 'a';
    case kPosAdv: return 'r';
    default: return 0;
    }
}

}  // namespace dvdict
