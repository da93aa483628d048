// dvmkmini: writes the web translator's mini lexicons and mini bilingual
// dictionary from the built lexicons and the English-Polish dictionary.
//
//   dvmkmini --data DIR
//
// Reads DIR/Eng, DIR/Pol, DIR/EngPol/EngPol.wrd and DIR/Pol/PolPhrases.db and
// writes DIR/Eng/MiniEng.mlx + .ind, DIR/Pol/MiniPol.mlx + .ind and the three
// DIR/EngPol/MiniBiDict*.mbd files. English words are the lemmas with
// translations and their inflected forms; a form is linked to its lemma, so
// that it shows the lemma's translations. A one-word translation is a word
// record, a longer one a phrase record of the English word; English phrases
// of the dictionary become phrase records of their words.
#include "DvDictCommon.h"

#include "../webtranslator/engine/MiniFileFormat.h"
#include "BilingualDictionaryFile.h"
#include "PhraseDictionary.h"

#include <fstream>
#include <iostream>
#include <map>
#include <set>

using namespace dvdict;

namespace {

// Longer words never enter a WordSet, so Id gives -1 for them and any record that needs one is
// dropped when the files are written.
constexpr int kMaxWordLength = 48;
// Limit on the words of a source and of a translation. A phrase record stores each count in one
// byte, so the limit must stay within what a byte can hold.
constexpr int kMaxPhraseWords = 49;
constexpr int kMaxForm = 255;
// Lexemes per word class that probe all 256 form codes (0 to kMaxForm) before the class relies on
// the codes that gave a word.
constexpr int kLearningLexemes = 200;

// A word list of one language: words in code page 1250, numbered by length
// and byte order once complete.
class WordSet {
public:
    void Add(const std::string& word)
    {
        // Empty and overlong words are dropped silently and repeats collapse in the set. Words
        // have to be added before Number runs, because a late one gets no id and is not written.
        if (!word.empty() && word.size() <= kMaxWordLength) m_words.insert(word);
    }
    bool Has(const std::string& word) const { return m_words.count(word) != 0; }
    // Gives every word its id: shorter words first, then byte order.
    void Number()
    {
        std::vector<std::string> sorted(m_words.begin(), m_words.end());
        // Length comes first because Write stores the words without separators and gives the index
        // one start position per length.
        std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
            if (a.size() != b.size()) return a.size() < b.size();
            return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                // Compared as unsigned bytes, so the Polish letters of code page 1250 (above 0x7F)
                // sort after the ASCII letters whatever the sign of char is.
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
        });
        m_sorted = std::move(sorted);
        // The id is the zero-based place in the sorted list: "a", "of", "to", "cat" get 0, 1, 2,
        // 3. The order in m_sorted is what Write puts out, so ids and file agree.
        for (size_t i = 0; i < m_sorted.size(); ++i) m_ids[m_sorted[i]] = static_cast<int>(i);
    }
    // Returns -1 for a word that was never added, was too long, or when Number has not run yet.
    int Id(const std::string& word) const
    {
        auto it = m_ids.find(word);
        return it == m_ids.end() ? -1 : it->second;
    }
    size_t Size() const { return m_sorted.size(); }
    bool Write(const std::string& dataPath, const std::string& indexPath) const
    {
        std::ofstream data(dataPath, std::ios::binary);
        std::ofstream index(indexPath);
        // Positions in the index count from 1. For "a", "of", "to", "cat" the index lines are "1
        // 1", "2 2" and "3 6": the three-letter words begin at byte 6.
        size_t position = 1, length = 0;
        for (const std::string& w : m_sorted) {
            // A length without words still gets its line, with the start of the next longer group.
            // With "a" and "four" the lengths 2, 3 and 4 all point to position 2, so line n of the
            // index is always about length n.
            while (length < w.size()) {
                ++length;
                index << length << ' ' << position << '\n';
            }
            for (char c : w) data.put(static_cast<char>(minifile::Scramble(static_cast<unsigned char>(c))));
            position += w.size();
        }
        // A failed open or write stays recorded in the stream state, so this one test covers the
        // whole loop.
        return static_cast<bool>(data) && static_cast<bool>(index);
    }

private:
    std::set<std::string> m_words;
    std::vector<std::string> m_sorted;
    std::map<std::string, int> m_ids;
};

// Writes four bytes, lowest first, independent of the machine's byte order: 258 becomes 02 01 00
// 00, and -1 becomes four FF bytes.
void PutInt(std::ostream& out, int v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(u >> (8 * i) & 0xFF));
}

std::vector<std::string> EngineWords(const std::string& text)
{
    std::vector<std::string> words;
    for (const std::string& w : Words(text)) words.push_back(ToEngine(w));
    return words;
}

// One dictionary entry as words, before they have ids. Ids can be given only when the words of all
// entries are known, since each added word shifts the ids of those sorted after it.
struct Entry {
    std::vector<std::string> source;               // English words
    std::vector<std::vector<std::string>> targets;  // Polish words per translation
};

}  // namespace

// Works in passes: collect the entries and inflected forms, put their words into the two word
// sets, number the sets, then write records of ids. The word files are written last, but from the
// same numbering.
int main(int argc, char** argv)
{
    InitLocale();
    std::string data;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--data") data = argv[i + 1];
    if (data.empty()) {
        std::cerr << "usage: dvmkmini --data DIR\n";
        return 2;
    }
    try {
        Lexicons lexicons(data);
        CBilingualDictionaryFile dictionary;
        const std::string wrd = data + "/EngPol/EngPol.wrd";
        if (dictionary.Open("EngPol", wrd.c_str()) != 0) throw std::runtime_error("cannot open " + wrd);
        CPhraseDictionary polishPhrases, englishPhrases;
        polishPhrases.Open((data + "/Pol/Pol").c_str(), "Pol");
        englishPhrases.Open((data + "/Eng/Eng").c_str(), "Eng");

        // Turns a translation id into its Polish words. A phrase id is looked up in the phrase
        // dictionary, any other id is a lexeme whose lemma is split. An empty result means no
        // usable text, and translationsOf skips it.
        auto targetWords = [&](DWORD target) {
            if (IsPhraseId(target)) {
                int kind = 0;
                std::vector<int> ids;
                if (!polishPhrases.IsOpen()) return std::vector<std::string>();
                return std::vector<std::string>(
                    Words(polishPhrases.GetPhrase(static_cast<int>(target), kind, ids).GetString()));
            }
            return EngineWords(lexicons.LemmaOf(kPol, static_cast<int>(target & kIdIndexMask)));
        };
        // Collects the translations of an English id in dictionary order. Repeats are compared by
        // their words, not by id, so two Polish lexemes spelled alike give one translation.
        auto translationsOf = [&](int sourceId) {
            std::vector<std::vector<std::string>> out;
            const int count = dictionary.GetTranslationCount(static_cast<DWORD>(sourceId), 40);
            for (int n = 0; n < count; ++n) {
                const CBilingualTranslation t = dictionary.GetTranslationEntry(static_cast<DWORD>(sourceId), n, 40);
                std::vector<std::string> words = targetWords(t.target);
                if (words.empty() || words.size() > kMaxPhraseWords) continue;
                if (std::find(out.begin(), out.end(), words) == out.end()) out.push_back(std::move(words));
            }
            return out;
        };

        std::vector<Entry> entries;
        // May name the same form several times, once per lexeme that has it. The link pass below
        // keeps the first.
        std::vector<std::pair<std::string, std::string>> formLinks;  // form -> lemma
        CLexicon& english = lexicons.Get(kEng);
        const int lexemeCount = lexicons.LexemeCount(kEng);
        // What one word class has shown so far: how many of its lexemes probed every code, and
        // which codes produced a word.
        struct FormLearning {
            int tried = 0;
            std::set<int> codes;
        };
        std::map<int, FormLearning> formCodes;
        for (int l = 1; l < lexemeCount; ++l) {
            const int id = LexemeId(kEng, l);
            if (dictionary.GetTranslationCount(static_cast<DWORD>(id), 40) == 0) continue;
            Entry e;
            e.source = EngineWords(lexicons.LemmaOf(kEng, l));
            if (e.source.empty() || e.source.size() > kMaxPhraseWords) continue;
            e.targets = translationsOf(id);
            if (e.targets.empty()) continue;
            if (e.source.size() == 1) {
                char text[256];
                // The first lexemes of a word class try every form code; the
                // codes that gave a word are then the only ones tried.
                int pattern = 0, wordClass = -1;
                // The class starts at -1, so lexemes for which no class is set share a learning
                // record of their own.
                english.GetMorphInfo(l, pattern, wordClass);
                FormLearning& learning = formCodes[wordClass];
                std::vector<int> all;
                if (learning.tried < kLearningLexemes) {
                    ++learning.tried;
                    for (int f = 0; f <= kMaxForm; ++f) all.push_back(f);
                }
                // While the class is still learning, all codes are tried. Later the list is just
                // the learned codes, and it is empty if the class never produced a form, so no
                // codes are tried then.
                const std::vector<int> forms = all.empty() ? std::vector<int>(learning.codes.begin(), learning.codes.end()) : all;
                for (int form : forms) {
                    const char* w = english.GetWord(l, form, text, sizeof text, false);
                    if (w && *w) learning.codes.insert(form);
                    // A form equal to the lemma would link to itself, and a form with a space
                    // cannot be one word id, so neither becomes a link. The code is learned above
                    // in both cases.
                    if (w && *w && e.source[0] != w && std::string(w).find(' ') == std::string::npos)
                        formLinks.emplace_back(w, e.source[0]);
                }
            }
            entries.push_back(std::move(e));
        }
        const int phraseCount = englishPhrases.IsOpen() ? englishPhrases.GetPhraseCount() : 0;
        // Phrases are numbered from 1, so the count itself is a valid number. Without an open
        // phrase dictionary the count is 0 and the loop does not run.
        for (int p = 1; p <= phraseCount; ++p) {
            const int id = PhraseId(kEng, p);
            if (dictionary.GetTranslationCount(static_cast<DWORD>(id), 40) == 0) continue;
            int kind = 0;
            std::vector<int> ids;
            Entry e;
            e.source = Words(englishPhrases.GetPhrase(p, kind, ids).GetString());
            // A phrase needs at least two words here; one-word sources come from the lexeme loop
            // above.
            if (e.source.size() < 2 || e.source.size() > kMaxPhraseWords) continue;
            e.targets = translationsOf(id);
            if (!e.targets.empty()) entries.push_back(std::move(e));
        }

        WordSet eng, pol;
        for (const Entry& e : entries) {
            for (const std::string& w : e.source) eng.Add(w);
            for (const auto& t : e.targets)
                for (const std::string& w : t) pol.Add(w);
        }
        // Forms need ids of their own, or the link records could not name them. Their lemmas are
        // already in the set as sources of entries.
        for (const auto& [form, lemma] : formLinks) eng.Add(form);
        eng.Number();
        pol.Number();

        // All or nothing: one word without an id gives an empty list, and the caller then drops
        // the record rather than write it with a gap.
        auto ids = [](const WordSet& set, const std::vector<std::string>& words) {
            std::vector<int> out;
            for (const std::string& w : words) {
                const int id = set.Id(w);
                if (id < 0) return std::vector<int>();
                out.push_back(id);
            }
            return out;
        };
        std::ofstream wordsOut(data + "/EngPol/MiniBiDictWords.mbd", std::ios::binary);
        std::map<std::pair<size_t, size_t>, std::vector<std::pair<std::vector<int>, std::vector<int>>>> buckets;
        std::set<int> withOwn;
        size_t wordRecords = 0, phraseRecords = 0, linkRecords = 0;
        for (const Entry& e : entries) {
            const std::vector<int> source = ids(eng, e.source);
            if (source.empty()) continue;
            for (const auto& t : e.targets) {
                const std::vector<int> target = ids(pol, t);
                if (target.empty()) continue;
                // One word to one word is a fixed record of 8 bytes in the words file. Any other
                // shape, also one word to several, goes to a bucket for the phrases file.
                if (source.size() == 1 && target.size() == 1) {
                    PutInt(wordsOut, source[0]);
                    PutInt(wordsOut, target[0]);
                    withOwn.insert(source[0]);
                    ++wordRecords;
                } else {
                    buckets[{source.size(), target.size()}].emplace_back(source, target);
                }
            }
        }
        // The lookup needs every bucket sorted by its source sequences.
        std::ofstream phrasesOut(data + "/EngPol/MiniBiDictPhrases.mbd", std::ios::binary);
        // The map yields the buckets by source length and then target length, so records of the
        // same shape, and thus the same size, lie together.
        for (auto& [size, pairs] : buckets) {
            // Id lists compare element by element, so {3, 7} comes before {3, 9}. The sort is
            // stable, which keeps the translations of one source in dictionary order.
            std::stable_sort(pairs.begin(), pairs.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [source, target] : pairs) {
                // Layout: source count, source ids, target count, target ids. Two English words
                // with one Polish word take 1 + 8 + 1 + 4 = 14 bytes.
                phrasesOut.put(static_cast<char>(source.size()));
                for (int id : source) PutInt(phrasesOut, id);
                phrasesOut.put(static_cast<char>(target.size()));
                for (int id : target) PutInt(phrasesOut, id);
                ++phraseRecords;
            }
        }
        std::ofstream linksOut(data + "/EngPol/MiniBiDictAddons.mbd", std::ios::binary);
        std::set<int> linked;
        for (const auto& [form, lemma] : formLinks) {
            const int a = eng.Id(form), b = eng.Id(lemma);
            // Each form gets one link, to the first lemma that claimed it, which is the one with
            // the lowest lexeme index. The insert stands last so that a rejected pair does not use
            // up the form.
            if (a < 0 || b < 0 || a == b || !linked.insert(a).second) continue;
            PutInt(linksOut, a);
            PutInt(linksOut, b);
            ++linkRecords;
        }
        // Readers refuse empty files: a set without phrases or links keeps one
        // ignored record.
        if (phraseRecords == 0) {
            // The filler has the layout of a real record with one word on each side. Its ids are
            // -1, which no numbered word can have.
            phrasesOut.put(1);
            PutInt(phrasesOut, -1);
            phrasesOut.put(1);
            PutInt(phrasesOut, -1);
        }
        if (linkRecords == 0) {
            PutInt(linksOut, -1);
            PutInt(linksOut, -1);
        }
        // The tests stop at the first failure, so the Polish files are not written if the English
        // ones fail. The words file has no filler record, hence at least one word pair is
        // required.
        const bool ok = eng.Write(data + "/Eng/MiniEng.mlx", data + "/Eng/MiniEng.ind") &&
                        pol.Write(data + "/Pol/MiniPol.mlx", data + "/Pol/MiniPol.ind") && wordsOut && phrasesOut &&
                        linksOut && eng.Size() > 0 && wordRecords > 0;
        std::cout << "English words " << eng.Size() << ", Polish words " << pol.Size() << ", word pairs "
                  << wordRecords << ", phrase pairs " << phraseRecords << ", form links " << linkRecords << "\n";
        if (!ok) {
            std::cerr << "dvmkmini: the mini files could not be written\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "dvmkmini: " << e.what() << "\n";
        return 1;
    } catch (CStrException* e) {
        std::cerr << "dvmkmini: " << e->GetMessage().GetString() << "\n";
        delete e;
        return 1;
    }
    return 0;
}
