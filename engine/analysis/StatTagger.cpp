// The statistical tagger: dictionaries and class map of the base, the HMM
// with its smoothing and Viterbi decoding, the context rules, and the
// sentence run with its three fixes.
#include "StatTagger.h"

#include "CArchive.h"
#include "CFile.h"
#include "EngTagSequence.h"
#include "ParseTree.h"
#include "StatDictionary.h"
#include "StrException.h"
#include "TagClassMap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>

// ---- CStatTaggerBase ----------------------------------------------------------

CStatTaggerBase::~CStatTaggerBase() { DeleteTables(); }

// The pointers are set to null after the deletes because this can run twice on one object:
// ~CStatTagger calls it, and ~CStatTaggerBase calls it again. Deleting a null pointer does
// nothing, so the second run is harmless.
void CStatTaggerBase::DeleteTables() {
    delete m_classMap;
    delete m_extra1;
    delete m_words;
    delete m_suffixes;
    delete m_extra2;
    m_classMap = nullptr;
    m_extra1 = m_words = m_suffixes = m_extra2 = nullptr;
}

// An existing map object is refilled and not replaced, since the dictionaries and the HMM model
// hold its address. A new object here would leave them pointing at the old one.
void CStatTaggerBase::LoadClassMap(const char* path) {
    if (m_classMap == nullptr)
        m_classMap = new CTagClassMap;
    m_classMap->LoadBinary(path);
}

// The slot is passed by reference so that the first load can create the dictionary in the member
// itself; a later load reads into the same object, and pointers to it stay good. The dictionary is
// given m_classMap as it is at that moment, so the class map has to be loaded before the first
// dictionary.
void CStatTaggerBase::LoadDictionary(CStatDictionary*& slot, const char* path) {
    if (slot == nullptr)
        slot = new CStatDictionary(m_classMap);
    slot->ReadBinary(path);
}

void CStatTaggerBase::LoadWordDictionary(const char* path) { LoadDictionary(m_words, path); }
void CStatTaggerBase::LoadSuffixDictionary(const char* path) { LoadDictionary(m_suffixes, path); }
void CStatTaggerBase::LoadExtraDictionary1(const char* path) { LoadDictionary(m_extra1, path); }
void CStatTaggerBase::LoadExtraDictionary2(const char* path) { LoadDictionary(m_extra2, path); }

namespace {

// Only the bytes A to Z change, whatever the locale; accented letters and other bytes pass through
// as they are. FillEmissions does the same conversion in place, and the two must agree or the
// lookups would differ.
std::string AsciiLower(const char* text) {
    std::string s = text;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The entry of a word as the dictionary keeps it (not a copy to delete).
struct EntryHolder {
    // Null both when there is no dictionary and when the word is not in it, so callers need only
    // one test. An entry that is found may still have no records, which callers test separately.
    const CStatDictEntry* entry = nullptr;
    EntryHolder(CStatDictionary* d, const char* word) { entry = d != nullptr ? d->Find(word) : nullptr; }
};

bool IsCandidate(const CTaggedWord* w, BYTE c) {
    const auto& cs = w->GetCandidates();
    return std::find(cs.begin(), cs.end(), c) != cs.end();
}

} // namespace

// Tags each word by itself, without looking at its neighbours. The choice falls through from the
// word as written, to its lower-case form, to its endings, and the first candidate remains if none
// of these decides. A word without candidates keeps the tag it came with.
void CStatTaggerBase::TagByDictionary(std::vector<CTaggedWord*>& words) {
    for (CTaggedWord* w : words) {
        if (w->GetCandidates().empty())
            continue;
        // Set first as the fallback; the lookups below overwrite it when they find something.
        w->SetTag(w->GetCandidates().front());
        const std::string lower = AsciiLower(w->GetText());
        {
            EntryHolder h(m_words, w->GetText());
            // The lower-case form is tried only when the word as written has no entry at all. An
            // entry without records skips that step and goes on to the endings.
            if (h.entry == nullptr) {
                EntryHolder h2(m_words, lower.c_str());
                if (h2.entry != nullptr && !h2.entry->records.empty()) {
                    w->SetTag(h2.entry->records.front().firstClass);
                    continue;
                }
            } else if (!h.entry->records.empty()) {
                w->SetTag(h.entry->records.front().firstClass);
                continue;
            }
        }
        // Endings are tried from four characters down to one, so the longest known one wins:
        // "walking" looks up "king", "ing", "ng" and "g". Words of five characters or fewer are
        // left out. The counter is unsigned, and the loop ends when it reaches 0.
        if (lower.size() > 5)
            for (size_t n = 4; n >= 1; --n) {
                EntryHolder h(m_suffixes, lower.substr(lower.size() - n).c_str());
                // An ending is weaker evidence than a whole word, so its first class counts only
                // if it is among the word's candidates; otherwise the next shorter ending is
                // tried. The whole-word lookups above make no such test.
                if (h.entry != nullptr && !h.entry->records.empty() &&
                    IsCandidate(w, h.entry->records.front().firstClass)) {
                    w->SetTag(h.entry->records.front().firstClass);
                    break;
                }
            }
    }
}

// Builds one temporary tagged word per parse node, narrows some candidates, runs Tag, corrects the
// result and restricts each node to the class chosen. The corrections before Tag change what it
// can choose; those after it overwrite its choice. Without a class map nothing is done, and
// chosen, if given, stays empty.
BOOL CStatTaggerBase::FixTagSequence(std::vector<CParseTree*>& nodes, std::vector<BYTE>* chosen) {
    if (m_classMap == nullptr)
        return TRUE;
    const CTagClassMap& map = *m_classMap;
    // The ids of the fixes' classes, looked up again only when the map's
    // classes change.
    struct FixClasses {
        unsigned long generation = 0;
        BYTE psg = 0, vb = 0, ptsg = 0, auxpsg = 0, aux = 0, ppart = 0;
    };
    // Kept per thread, so threads do not write to each other's ids. The generation is stored after
    // the lookups, which marks the ids as belonging to that state of the map.
    thread_local FixClasses ids;
    if (ids.generation != map.GetGeneration()) {
        ids.psg = map.GetClassId("VB-PSG");
        ids.vb = map.GetClassId("VB");
        ids.ptsg = map.GetClassId("VB-PTSG");
        ids.auxpsg = map.GetClassId("AUX-PSG");
        ids.aux = map.GetClassId("AUX");
        ids.ppart = map.GetClassId("VB-PPART");
        ids.generation = map.GetGeneration();
    }
    // An id of 0 is taken to mean that the map has no such class. Without VB-PSG all the
    // corrections are skipped, and only Tag and the write-back to the nodes remain.
    const BYTE psg = ids.psg;
    const size_t n = nodes.size();
    std::vector<CTaggedWord*> words;
    for (CParseTree* node : nodes)
        words.push_back(map.MakeTaggedWord(node));
    if (psg != 0) {
        const BYTE vb = ids.vb;
        const BYTE ptsg = ids.ptsg;
        for (size_t i = 0; i < n; ++i) {
            // The word's text as MakeTaggedWord copied it from the node.
            const char* text = words[i]->GetText();
            // The word after an article is treated only if another word follows it. With three
            // words, an article at 0 has 0 + 2 < 3 and word 1 is treated; an article at 1 gives 3
            // >= 3 and is passed over.
            if (!(std::strcmp(text, "a") == 0 || std::strcmp(text, "the") == 0 || std::strcmp(text, "The") == 0) ||
                i + 2 >= n)
                continue;
            // A reference, so the erasing below changes the word's own candidates before Tag reads
            // them.
            std::vector<BYTE>& cs = words[i + 1]->GetCandidates();
            for (size_t k = 0; k < cs.size();) {
                if (cs[k] == vb || cs[k] == ptsg || cs[k] == psg) {
                    // The last candidate is never removed, because a word without candidates gives
                    // the tagger nothing to choose from. With VB and VB-PSG as the only two, VB is
                    // erased at k = 0, VB-PSG moves into its place and stays.
                    if (cs.size() == 1)
                        break;
                    // k is not advanced after an erase, since the next candidate has moved into
                    // this position.
                    cs.erase(cs.begin() + static_cast<long>(k));
                } else {
                    ++k;
                }
            }
        }
    }
    Tag(words);
    // In a question the inflection sits on the auxiliary, and the main verb takes its base form.
    // The first matching auxiliary and verb are therefore set to AUX and VB: tags AUX-PSG, another
    // class, VB-PSG become AUX, the same class, VB.
    if (psg != 0 && n > 0 && std::strcmp(words.back()->GetText(), "?") == 0) {
        const BYTE vb = ids.vb;
        const BYTE auxpsg = ids.auxpsg;
        const BYTE aux = ids.aux;
        for (size_t i = 0; i < n; ++i) {
            const BYTE t = words[i]->GetTag();
            // The test against 0 keeps an untagged word from matching a class that the map lacks,
            // whose id is 0 as well. The same guard stands in the tests below.
            if (t != 0 && (t == auxpsg || t == aux)) {
                words[i]->SetTag(aux);
                // An auxiliary that opens the sentence lets the search go on to the main verb. One
                // found further in ends it, and later verbs keep their tags.
                if (i > 0)
                    break;
            }
            if (t != 0 && (t == psg || t == vb)) {
                words[i]->SetTag(vb);
                break;
            }
        }
    }
    // A sentence ending in an exclamation mark is read as a possible command: if its first word
    // was tagged VB-PSG, VB-PTSG or VB-PPART, it becomes VB. Only the first word is looked at.
    if (psg != 0 && n > 0 && std::strcmp(words.back()->GetText(), "!") == 0) {
        const BYTE vb = ids.vb;
        const BYTE ppart = ids.ppart;
        const BYTE ptsg = ids.ptsg;
        const BYTE t = words.front()->GetTag();
        if (t != 0 && (t == psg || t == ptsg || t == ppart))
            words.front()->SetTag(vb);
    }
    // Runs after the question and exclamation corrections, so it sees the tags they leave.
    if (psg != 0)
        eng_tags::FixLongRangeTags(words, map);
    // nodes and words run in parallel, so index i joins each result to its node. chosen receives
    // one tag per node in the same order, added behind whatever it already holds.
    for (size_t i = 0; i < n; ++i) {
        map.RestrictMadeWordToClass(nodes[i], words[i]);
        if (chosen != nullptr)
            chosen->push_back(words[i]->GetTag());
    }
    // The words made above belong to this call; the nodes remain the caller's.
    for (CTaggedWord* w : words)
        delete w;
    return TRUE;
}

// ---- CHmmModel --------------------------------------------------------------

CHmmModel::~CHmmModel() { FreeTables(); }

// The rows are freed with the m_size they were allocated with, so the size is cleared only at the
// end. Afterwards all pointers are null and the size is 0, the state in which Tag and Smooth do
// nothing.
void CHmmModel::FreeTables() {
    if (m_transitions != nullptr)
        for (int i = 0; i < m_size; ++i)
            delete[] m_transitions[i];
    delete[] m_transitions;
    delete[] m_start;
    delete[] m_newScores;
    delete[] m_scores;
    m_transitions = nullptr;
    m_start = m_newScores = m_scores = nullptr;
    m_size = 0;
}

// Sizes the tables from the class map and fills them with zeros, dropping earlier contents. There
// is one more row and column than classes, since index 0 is kept for class 0, which Tag uses as
// the state before the first word. A map of 40 classes gives 41 by 41 transitions. If the class
// map changes in size, the tables have to be allocated again.
BOOL CHmmModel::AllocateTables() {
    if (m_classMap == nullptr)
        return FALSE;
    FreeTables();
    m_total = 0;
    m_size = m_classMap->GetCount() + 1;
    const size_t n = static_cast<size_t>(m_size);
    m_start = new double[n]();
    m_transitions = new double*[n];
    for (size_t i = 0; i < n; ++i)
        m_transitions[i] = new double[n]();
    m_newScores = new double[n]();
    m_scores = new double[n]();
    return TRUE;
}

// Reads whitespace-separated numbers: the total, the class count including class 0, that many
// start counts, then the transition counts row by row, with the earlier class as the row. A file
// that cannot be opened returns FALSE; missing tables or unusable contents throw a CStrException
// by pointer. On success the tables hold smoothed values, no longer counts.
BOOL CHmmModel::ReadText(const char* path) {
    std::ifstream in(path);
    if (!in)
        return FALSE;
    if (m_size == 0 && !AllocateTables())
        throw new CStrException("Tagger model %s: no tag classes to size the tables", path);
    unsigned long long total = 0;
    long long n = 0;
    if (!(in >> total >> n))
        throw new CStrException("Tagger model %s: the total and the class count are missing", path);
    // The class ids index the tables directly, so a model made for another number of classes
    // cannot be used.
    if (n != m_size)
        throw new CStrException("Tagger model %s holds %lld classes, the class map %d (with class 0)", path, n,
                                m_size);
    // m_total is an unsigned that Smooth divides by, so 0 and values beyond 32 bits are refused
    // before the cast.
    if (total == 0 || total > 0xFFFFFFFFull)
        throw new CStrException("Tagger model %s: total count %llu is not usable", path, total);
    m_total = static_cast<unsigned>(total);
    for (int i = 0; i < m_size; ++i)
        if (!(in >> m_start[i]))
            throw new CStrException("Tagger model %s ends within the start counts", path);
    for (int i = 0; i < m_size; ++i)
        for (int j = 0; j < m_size; ++j)
            if (!(in >> m_transitions[i][j]))
                throw new CStrException("Tagger model %s ends within the transition counts", path);
    // Must run once on freshly read counts. A second run would take the smoothed values for counts
    // and add the constants to them again.
    Smooth();
    return TRUE;
}

// Turns the counts into the weights Tag multiplies. Unseen events count as 1, and seen ones gain a
// constant, so non-negative counts leave no transition at zero and no path is ruled out by one
// unseen pair. The rows are not scaled to add up to 1: these are weights to compare, not strict
// probabilities.
void CHmmModel::Smooth() {
    if (m_size == 0 || m_total == 0)
        return;
    // Comes before the transitions because these starts are their divisors; the lift to at least 1
    // also prevents a division by zero.
    for (int i = 0; i < m_size; ++i)
        m_start[i] = m_start[i] == 0.0 ? 1.0 : m_start[i] + 30.0;
    const double total = static_cast<double>(m_total);
    for (int i = 0; i < m_size; ++i)
        for (int j = 0; j < m_size; ++j) {
            double t = m_transitions[i][j];
            t = t == 0.0 ? 1.0 : t + 1000.0;
            // Nearly all the weight goes to the pair, and a small share to how frequent the second
            // class is. With a start count of 970 raised to 1000, an unseen pair gives 1 / 1000 *
            // 0.999995; a second class of 200 in a total of 100000 adds 0.00000001, about
            // 0.001000005 together.
            m_transitions[i][j] = t / m_start[i] * 0.999995 + m_start[j] / total * 0.000005;
        }
    // Only now are the starts divided by the total, since the loop above needs them as counts for
    // both its divisor and its second term.
    for (int i = 0; i < m_size; ++i)
        m_start[i] = m_start[i] / total;
}

// The share of the entry's count that belongs to class c. With counts 60, 30 and 10, the second
// class gets 30 / 100 = 0.3. A class the entry does not list gets 0.15 of the last record's share,
// here 0.15 * 10 / 100 = 0.015, so a candidate unknown to the dictionary stays possible but weak.
double CHmmModel::EntryProbability(const CStatDictEntry* entry, int c) const {
    double sum = 0;
    double k = 0;
    for (const CStatRecord& r : entry->records) {
        sum += r.count;
        if (r.firstClass == c)
            k = r.count;
    }
    // Also catches an entry without records, so back() below is reached only with at least one
    // record.
    if (sum == 0)
        return 0.0001;
    if (k != 0)
        return k / sum;
    return 0.15 * entry->records.back().count / sum;
}

// Besides returning the weight of one class, this sets the word's tag to its first candidate, or
// to the class of the ending that decided. The lookups follow the order of TagByDictionary.
// FillEmissions holds the same rules for all candidates at once, so a change to one has to be made
// in the other.
double CHmmModel::GetEmissionProbability(CTaggedWord* w, int c) {
    if (!w->GetCandidates().empty())
        w->SetTag(w->GetCandidates().front());
    const std::string lower = AsciiLower(w->GetText());
    if (w->GetCandidates().empty())
        return 0.0001;
    {
        EntryHolder h(m_words, w->GetText());
        if (h.entry != nullptr && !h.entry->records.empty())
            return EntryProbability(h.entry, c);
        if (h.entry == nullptr) {
            EntryHolder h2(m_words, lower.c_str());
            if (h2.entry != nullptr && !h2.entry->records.empty())
                return EntryProbability(h2.entry, c);
        }
    }
    if (lower.size() > 5)
        for (size_t n = 4; n >= 1; --n) {
            EntryHolder h(m_suffixes, lower.substr(lower.size() - n).c_str());
            if (h.entry != nullptr && !h.entry->records.empty() &&
                IsCandidate(w, h.entry->records.front().firstClass)) {
                w->SetTag(h.entry->records.front().firstClass);
                return EntryProbability(h.entry, c);
            }
        }
    return 0.0001;
}

// Only the entries of out that belong to the word's candidates are written; the others keep what
// an earlier word left there. Callers may therefore read out only at those candidates.
void CHmmModel::FillEmissions(CTaggedWord* w, double* out) {
    // GetEmissionProbability for every candidate of the word at once: the
    // word's entry is looked up once, and the tag it sets is the same.
    const std::vector<BYTE>& cs = w->GetCandidates();
    const size_t N = static_cast<size_t>(m_size);
    auto fill = [&](const CStatDictEntry* entry) {
        // A candidate beyond the tables is skipped, as out has m_size places.
        for (BYTE c : cs)
            if (c < N)
                out[c] = entry != nullptr ? EntryProbability(entry, c) : 0.0001;
    };
    if (!cs.empty())
        w->SetTag(cs.front());
    if (cs.empty())
        return;
    const char* text = w->GetText();
    const EntryHolder asWritten(m_words, text);
    if (asWritten.entry != nullptr && !asWritten.entry->records.empty())
        return fill(asWritten.entry);
    // The lower-case text, on the stack for a usual word; its endings are
    // its last characters.
    const size_t length = std::strlen(text);
    char shortLower[64];
    std::string longLower;
    char* lower = shortLower;
    // The buffer needs room for the closing zero: 63 characters still fit, while 64 go to the
    // string. The copy of length + 1 bytes brings the zero along.
    if (length >= sizeof shortLower) {
        longLower.assign(text, length);
        lower = longLower.data();
    } else {
        std::memcpy(shortLower, text, length + 1);
    }
    for (size_t i = 0; i < length; ++i)
        if (lower[i] >= 'A' && lower[i] <= 'Z')
            lower[i] = static_cast<char>(lower[i] - 'A' + 'a');
    if (asWritten.entry == nullptr) {
        EntryHolder h2(m_words, lower);
        if (h2.entry != nullptr && !h2.entry->records.empty())
            return fill(h2.entry);
    }
    if (length > 5)
        for (size_t n = 4; n >= 1; --n) {
            // An ending needs no copy: a pointer n characters before the closing zero is already a
            // complete string.
            EntryHolder h(m_suffixes, lower + length - n);
            if (h.entry != nullptr && !h.entry->records.empty() &&
                IsCandidate(w, h.entry->records.front().firstClass)) {
                w->SetTag(h.entry->records.front().firstClass);
                return fill(h.entry);
            }
        }
    // Nothing is known of the word or its endings, so each candidate gets the same 0.0001 and the
    // transitions alone decide between them.
    fill(nullptr);
}

// Finds the class sequence with the highest product of transition and emission weights. Going
// forward, m_scores holds for each class of the current word the best product of a path ending
// there, and back records which class came before it; the path is then read from the last word to
// the first. Only a word's own candidates are considered, and the winner replaces whatever tag the
// emission step set.
BOOL CHmmModel::Tag(std::vector<CTaggedWord*>& words) {
    const size_t m = words.size();
    if (m == 0 || m_size == 0)
        return TRUE;
    const size_t N = static_cast<size_t>(m_size);
    // One place for each class and word, at class * m + word. It starts at 0, so a class no path
    // reached with a positive score points back to class 0.
    std::vector<BYTE> back(N * m, 0);
    // The score arrays belong to the model and still hold the previous sentence's values.
    std::fill(m_scores, m_scores + N, 0.0);
    std::fill(m_newScores, m_newScores + N, 0.0);
    std::vector<double> emission(N, 0.0);
    // The emissions of a word's candidates, read where the first one is wanted.
    auto emissionsOf = [&](CTaggedWord* w) {
        const auto& cs = w->GetCandidates();
        // A word with no candidate inside the tables is not looked up at all, as none of its
        // emissions would be read.
        if (std::any_of(cs.begin(), cs.end(), [&](BYTE c) { return c < N; }))
            FillEmissions(w, emission.data());
    };
    // The first word has no predecessor, so row 0 of the transitions takes the place of one.
    emissionsOf(words[0]);
    for (BYTE c : words[0]->GetCandidates())
        if (c < N)
            m_scores[c] = emission[c] * m_transitions[0][c];
    for (size_t i = 1; i < m; ++i) {
        // Emissions only set the word's tag: its candidates stay as they are.
        const std::vector<BYTE>& current = words[i]->GetCandidates();
        const std::vector<BYTE>& previous = words[i - 1]->GetCandidates();
        emissionsOf(words[i]);
        for (BYTE c : current) {
            if (c >= N)
                continue;
            double best = 0.0;
            // The new scores go to a second array because m_scores must keep the previous word's
            // values until all current classes are done; the two words may share classes.
            m_newScores[c] = 0.0;
            for (BYTE p : previous) {
                if (p >= N)
                    continue;
                // Suppose classes 2 and 5 score 0.02 and 0.01, with transitions to class 7 of 0.1
                // and 0.3. The products are 0.002 and 0.003, so 5 is recorded as the predecessor
                // although 2 scored higher by itself. On a tie the candidate listed first stays,
                // since only a greater product replaces it.
                const double v = m_scores[p] * m_transitions[p][c];
                if (v > best) {
                    best = v;
                    m_newScores[c] = v;
                    back[c * m + i] = p;
                }
            }
            // The emission is the same for each predecessor, so it can be applied once after the
            // best one is known. With 0.003 and an emission of 0.5 the score becomes 0.0015.
            m_newScores[c] *= emission[c];
        }
        // The next word reads the scores of this word's classes alone.
        for (BYTE c : current)
            if (c != 0 && c < N)
                m_scores[c] = m_newScores[c];
    }
    // Picks the best class of the last word, where the path back begins. If no score is above 0,
    // the word gets class 0.
    double best = 0.0;
    BYTE last = 0;
    for (BYTE c : words[m - 1]->GetCandidates())
        if (c < N && m_scores[c] > best) {
            best = m_scores[c];
            last = c;
        }
    words[m - 1]->SetTag(last);
    // The entry at word i names the class of word i - 1, so the loop stops at 1. A sentence of one
    // word skips it.
    for (size_t i = m - 1; i >= 1; --i) {
        last = back[static_cast<size_t>(last) * m + i];
        words[i - 1]->SetTag(last);
    }
    return TRUE;
}

// Called before both the write and the read, so that both work with the same header fields.
void CHmmModel::SetHeader() { m_header.Set(kDataFileMaker, "FHMM", "2.0", "Eng"); }

namespace {

bool WriteRaw(FILE* f, const void* p, size_t n) { return std::fwrite(p, 1, n, f) == n; }

// Copies the value's bytes as they lie in memory, so T must be a plain number type. ReadLe reads
// them back the same way and needs exactly the same type for each field.
template <class T>
bool WriteLe(FILE* f, T v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));  // the build targets are little-endian
    return WriteRaw(f, b, sizeof(T));
}

template <class T>
bool ReadLe(FILE* f, T& v) {
    return std::fread(&v, 1, sizeof(T), f) == sizeof(T);
}

} // namespace

BOOL CHmmModel::WriteBinary(const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr)
        return FALSE;
    SetHeader();
    m_header.Write(f);
    const BOOL ok = WriteBody(f);
    std::fclose(f);
    return ok;
}

// Writes the total, the class count including class 0, the starts and the transitions row by row;
// ReadBody reads them in this order. With 41 classes that is 8 + 41 * 8 + 1681 * 8 = 13784 bytes
// after the header, given 4-byte integers and 8-byte doubles.
BOOL CHmmModel::WriteBody(FILE* f) {
    if (f == nullptr || m_classMap == nullptr)
        return FALSE;
    const int n = m_classMap->GetCount() + 1;
    if (n != m_size)
        throw new CStrException("Tagger model: tables of %d classes for a class map of %d", m_size, n);
    // Once a write has failed, the chained tests skip the remaining ones and the result is FALSE.
    bool ok = WriteLe(f, m_total) && WriteLe(f, n);
    for (int i = 0; i < n; ++i)
        ok = ok && WriteLe(f, m_start[i]);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            ok = ok && WriteLe(f, m_transitions[i][j]);
    Smooth();
    return ok ? TRUE : FALSE;
}

BOOL CHmmModel::ReadBinary(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return FALSE;
    SetHeader();
    m_header.Read(f);
    BOOL ok = FALSE;
    // ReadBody reports a damaged body by throwing, so the file is closed here before the exception
    // goes on to the caller.
    try {
        ok = ReadBody(f);
    } catch (...) {
        std::fclose(f);
        throw;
    }
    std::fclose(f);
    return ok;
}

// The tables are always allocated anew, so nothing of an earlier model survives, even when the
// read then fails. The count in the file is only compared with the class map and never used to
// size memory.
BOOL CHmmModel::ReadBody(FILE* f) {
    if (f == nullptr || !AllocateTables())
        return FALSE;
    unsigned total = 0;
    int n = 0;
    if (!ReadLe(f, total) || !ReadLe(f, n))
        throw new CStrException("Tagger model: the binary body is missing");
    if (n != m_size)
        throw new CStrException("Tagger model holds %d classes, the class map %d (with class 0)", n, m_size);
    m_total = total;
    for (int i = 0; i < n; ++i)
        if (!ReadLe(f, m_start[i]))
            throw new CStrException("Tagger model ends within the start counts");
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (!ReadLe(f, m_transitions[i][j]))
                throw new CStrException("Tagger model ends within the transition counts");
    return TRUE;
}

// ---- CContextRule, CContextRuleSet -------------------------------------------

IMPLEMENT_SERIAL(CContextRule, CObject, 1)

namespace {

// The position in this table is the rule type's number, so the order must match the cr constants
// used in ApplyRule. Place 0 is null because 0 stands for no type; the loops over the names start
// at 1 for that reason. Types 12 to 17 have names, but ApplyRule does not carry them out.
const char* const kRuleTypeNames[] = {nullptr,         "PREVTAG",      "PREV1OR2TAG",  "PREV1OR2OR3TAG",
                                      "NEXTTAG",       "NEXT1OR2TAG",  "NEXT1OR2OR3TAG", "PREVBIGRAM",
                                      "NEXTBIGRAM",    "SURROUNDTAG",  "PREVTRIGRAM",  "NEXTTRIGRAM",
                                      "ADDPREFIKS",    "ADDSUFIKS",    "DELPREFIKS",   "DELSUFIKS",
                                      "EQUALPREFIKS",  "EQUALSUFIKS",  "IS-CAPITALIZED-YES", "IS-FIRSTWORD-YES"};

// A rule's word is one word or several joined by '|' ("%tired|bored%"); the
// word as written must be one of them.
bool RuleWordMatches(const CString& ruleWord, const char* text) {
    const char* alternatives = ruleWord.GetString();
    if (std::strchr(alternatives, '|') == nullptr)
        return std::strcmp(alternatives, text) == 0;
    const size_t length = std::strlen(text);
    for (const char* p = alternatives;;) {
        const char* bar = std::strchr(p, '|');
        const size_t n = bar ? static_cast<size_t>(bar - p) : std::strlen(p);
        // The lengths are compared first, so part of an alternative does not match: "tire" is not
        // accepted by "tired|bored", while "bored" is found at the second one. Upper and lower
        // case differ.
        if (n == length && std::strncmp(p, text, n) == 0)
            return true;
        if (bar == nullptr)
            return false;
        p = bar + 1;
    }
}

// How many context tags a type needs. ReadText uses it to know how many names follow, and
// ApplyRule and GetCompiled use it to refuse rules that are too short for the tags they would
// index.
int ContextCount(int type) {
    if (type >= 1 && type <= 6)
        return 1;
    if (type >= 7 && type <= 9)
        return 2;
    if (type == 10 || type == 11)
        return 3;
    return 0;
}

} // namespace

const char* GetContextRuleTypeName(int type) { return type >= 1 && type <= 19 ? kRuleTypeNames[type] : nullptr; }

// Returns 0 for an unknown name, which ReadText takes as the sign to fall back on the previous
// type.
int GetContextRuleType(const char* name) {
    for (int t = 1; t <= 19; ++t)
        if (std::strcmp(kRuleTypeNames[t], name) == 0)
            return t;
    return 0;
}

unsigned long CContextRule::s_edits = 0;

// The word is not copied; GenerateCandidateRules sets it on the copy afterwards. Counting a copy
// as an edit matters because a new rule may lie at the address of a deleted one, which the
// comparison of pointers in GetCompiled could not tell apart.
CContextRule::CContextRule(const CContextRule* other)
    : m_from(other->m_from), m_to(other->m_to), m_type(other->m_type), m_context(other->m_context) {
    ++s_edits;
}

// Leaves the rule's word as it is. The edit count is shared by all rules, so a change to any rule
// makes each compiled set rebuild at its next use.
void CContextRule::Set(int type, BYTE from, BYTE to, const std::vector<BYTE>& context) {
    ++s_edits;
    m_type = type;
    m_from = from;
    m_to = to;
    m_context = context;
}

bool CContextRule::operator==(const CContextRule& o) const {
    return m_type == o.m_type && m_from == o.m_from && m_to == o.m_to && m_word == o.m_word &&
           m_context == o.m_context;
}

// Stores type, from-tag, to-tag, the number of context tags, the tags, a flag and, if the flag is
// 1, the word. Both branches must keep this order. A type read here is not checked; ApplyRule and
// GetCompiled pass over the ones they do not know.
void CContextRule::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_type) << m_from << m_to;
        ar << static_cast<UINT>(m_context.size());
        for (BYTE c : m_context)
            ar << c;
        const UINT hasWord = m_word.IsEmpty() ? 0 : 1;
        ar << hasWord;
        if (hasWord)
            ar << m_word;
    } else {
        ++s_edits;
        BYTE type = 0;
        ar >> type >> m_from >> m_to;
        m_type = type;
        const UINT count = ar.ReadCount(1);
        m_context.resize(count);
        for (UINT i = 0; i < count; ++i)
            ar >> m_context[i];
        UINT hasWord = 0;
        ar >> hasWord;
        // The object may already hold a word, which has to go when the stored rule has none.
        m_word.Empty();
        if (hasWord == 1)
            ar >> m_word;
    }
}

void CContextRuleSet::DeleteRules() {
    for (CContextRule* r : m_rules)
        delete r;
    m_rules.clear();
}

// Adds the stored rules behind those already in the list; a caller who wants to replace them calls
// DeleteRules first, as LoadContextRules does.
BOOL CContextRuleSet::LoadBinary(const char* path) {
    CFile file(path, CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    const UINT count = ar.ReadCount(1);
    const size_t first = m_rules.size();
    // The new places are null until their rule is read. If reading throws midway, the list still
    // holds only rules and nulls, which DeleteRules can delete.
    m_rules.resize(first + count, nullptr);
    for (UINT i = 0; i < count; ++i)
        m_rules[first + i] = ar.ReadOwned<CContextRule>();
    // A null reference in a damaged file leaves no hole in the list.
    m_rules.erase(std::remove(m_rules.begin(), m_rules.end(), nullptr), m_rules.end());
    return TRUE;
}

BOOL CContextRuleSet::SaveBinary(const char* path) const {
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    CArchive ar(&file, CArchive::store);
    ar << static_cast<UINT>(m_rules.size());
    for (const CContextRule* r : m_rules)
        ar.WriteObject(r);
    ar.Close();
    return TRUE;
}

// Reads by tokens, not lines: an optional %word%, the from-tag, the to-tag, the type and as many
// context tags as the type needs. "A B PREVBIGRAM C D" changes A to B after C and D. Existing
// rules are deleted once the file is open. A file that ends before a rule's type drops that rule.
BOOL CContextRuleSet::ReadText(const char* path) {
    std::ifstream in(path);
    if (!in)
        return FALSE;
    DeleteRules();
    std::string token;
    int lastType = 0;
    while (in >> token) {
        CString word;
        if (token.size() >= 2 && token.front() == '%') {
            // The first and last characters are the percent signs. The from-tag is then read into
            // token, where a rule without a word has it already.
            word = token.substr(1, token.size() - 2).c_str();
            if (!(in >> token))
                break;
        }
        std::string to, type;
        if (!(in >> to >> type))
            break;
        int t = GetContextRuleType(type.c_str());
        if (t == 0)
            t = lastType;  // an unknown type keeps the previous rule's
        lastType = t;
        std::vector<BYTE> context;
        // If the file ends here, the rule is still added with fewer tags than its type needs, and
        // ApplyRule turns it away.
        for (int k = 0; k < ContextCount(t); ++k) {
            std::string c;
            if (!(in >> c))
                break;
            context.push_back(m_classMap ? m_classMap->GetClassId(c.c_str()) : 0);
        }
        if (t == 0)
            continue;  // no type at all: the line is skipped
        CContextRule* rule = new CContextRule;
        rule->Set(t, m_classMap ? m_classMap->GetClassId(token.c_str()) : 0,
                  m_classMap ? m_classMap->GetClassId(to.c_str()) : 0, context);
        rule->SetWord(word);
        m_rules.push_back(rule);
    }
    return TRUE;
}

// Writes one rule per line in the token order ReadText expects, with the word between percent
// signs only where there is one.
BOOL CContextRuleSet::WriteText(const char* path) const {
    FILE* f = std::fopen(path, "w");
    if (f == nullptr)
        return FALSE;
    auto name = [&](BYTE id) -> const char* {
        const CTagClassDef* d = m_classMap ? m_classMap->GetClassDef(id) : nullptr;
        return d ? d->GetName().GetString() : "";
    };
    for (const CContextRule* r : m_rules) {
        if (!r->GetWord().IsEmpty())
            std::fprintf(f, "%%%s%% ", r->GetWord().GetString());
        const char* typeName = GetContextRuleTypeName(r->GetType());
        std::fprintf(f, "%s %s %s ", name(r->GetFromTag()), name(r->GetToTag()), typeName ? typeName : "");
        for (size_t k = 0; k < r->GetContextTags().size(); ++k)
            std::fprintf(f, k == 0 ? "%s" : " %s", name(r->GetContextTags()[k]));
        std::fprintf(f, "\n");
    }
    std::fclose(f);
    return TRUE;
}

// Makes no check of its own: a sentence must be set and i must lie within it.
BYTE CContextRuleSet::TagAt(int i) const { return (*m_sentence)[static_cast<size_t>(i)]->GetTag(); }

// Changes the tag of word p if it holds the from-tag, its surroundings match and it is one of the
// rule's words. The result is what SetTag returns. ApplyAll repeats these tests on its own copy of
// the tags, so a new type or a changed condition must be entered in both, and in GetCompiled.
BOOL CContextRuleSet::ApplyRule(const CContextRule* rule, int p) {
    if (m_sentence == nullptr || p < 0 || p >= static_cast<int>(m_sentence->size()))
        return FALSE;
    CTaggedWord* w = (*m_sentence)[static_cast<size_t>(p)];
    const int n = static_cast<int>(m_sentence->size());
    if (w->GetTag() != rule->GetFromTag())
        return FALSE;
    const int type = rule->GetType();
    if (!((type >= 1 && type <= 11) || type == 18 || type == 19))
        return FALSE;
    const std::vector<BYTE>& ctx = rule->GetContextTags();
    // Makes sure that ctx[0] to ctx[2] exist before the switch reads them.
    if (static_cast<int>(ctx.size()) < ContextCount(type))
        return FALSE;
    bool holds = false;
    switch (type) {
    case crPrevTag: holds = p > 0 && TagAt(p - 1) == ctx[0]; break;
    case crPrev1Or2Tag: holds = p > 0 && (TagAt(p - 1) == ctx[0] || (p > 1 && TagAt(p - 2) == ctx[0])); break;
    case crPrev1Or2Or3Tag:
        for (int k = 1; k <= 3 && p - k >= 0 && !holds; ++k)
            holds = TagAt(p - k) == ctx[0];
        break;
    case crNextTag: holds = p < n - 1 && TagAt(p + 1) == ctx[0]; break;
    case crNext1Or2Tag: holds = p < n - 1 && (TagAt(p + 1) == ctx[0] || (p + 2 < n && TagAt(p + 2) == ctx[0])); break;
    case crNext1Or2Or3Tag:
        for (int k = 1; k <= 3 && p + k < n && !holds; ++k)
            holds = TagAt(p + k) == ctx[0];
        break;
    // Context tags stand in reading order, also for those before the word: ctx[0] is two places
    // back and ctx[1] directly before.
    case crPrevBigram: holds = p > 1 && TagAt(p - 2) == ctx[0] && TagAt(p - 1) == ctx[1]; break;
    case crNextBigram: holds = p < n - 2 && TagAt(p + 1) == ctx[0] && TagAt(p + 2) == ctx[1]; break;
    case crSurroundTag: holds = p > 0 && p < n - 1 && TagAt(p - 1) == ctx[0] && TagAt(p + 1) == ctx[1]; break;
    case crPrevTrigram:
        holds = p > 2 && TagAt(p - 3) == ctx[0] && TagAt(p - 2) == ctx[1] && TagAt(p - 1) == ctx[2];
        break;
    case crNextTrigram:
        holds = p < n - 3 && TagAt(p + 1) == ctx[0] && TagAt(p + 2) == ctx[1] && TagAt(p + 3) == ctx[2];
        break;
    case crIsCapitalized: holds = w->GetText()[0] >= 'A' && w->GetText()[0] <= 'Z'; break;
    case crIsFirstWord: holds = p == 0; break;
    default: break;
    }
    if (!holds)
        return FALSE;
    // The word last: the tags around turn most rules away for less.
    if (!rule->GetWord().IsEmpty() && !RuleWordMatches(rule->GetWord(), w->GetText()))
        return FALSE;
    return w->SetTag(rule->GetToTag());
}

// Goes from left to right, and each change is visible to the next position. A rule from A to B
// after B turns B A A into B B B: word 1 changes first and then serves as the context of word 2.
BOOL CContextRuleSet::ApplyRuleToAll(const CContextRule* rule) {
    BOOL changed = FALSE;
    if (m_sentence != nullptr)
        for (int p = 0; p < static_cast<int>(m_sentence->size()); ++p)
            changed = ApplyRule(rule, p) || changed;
    return changed;
}

// Returns the rules in the form ApplyAll works on, rebuilt only when needed. Reuse requires the
// same rule pointers in the same order and an unchanged edit count, because a rule altered in
// place keeps its address. The reference refers to a member and is overwritten by the next
// rebuild.
const CContextRuleSet::Compiled& CContextRuleSet::GetCompiled() {
    Compiled& c = m_compiled;
    const bool same = c.valid && c.edits == CContextRule::GetEditCount() && c.source.size() == m_rules.size() &&
                      (m_rules.empty() ||
                       std::memcmp(m_rules.data(), c.source.data(), m_rules.size() * sizeof(m_rules[0])) == 0);
    if (same)
        return c;
    c.source.assign(m_rules.begin(), m_rules.end());
    c.edits = CContextRule::GetEditCount();
    c.rules.clear();
    c.firstCharacters.clear();
    for (const CContextRule* r : m_rules) {
        const int type = r->GetType();
        const std::vector<BYTE>& ctx = r->GetContextTags();
        // ApplyRule turns away the other types and a rule short of context.
        if (!((type >= 1 && type <= 11) || type == 18 || type == 19) ||
            static_cast<int>(ctx.size()) < ContextCount(type))
            continue;
        CompiledRule k{r, r->GetFromTag(), r->GetToTag(), static_cast<BYTE>(type),
                       static_cast<BYTE>(ContextCount(type)), {0, 0, 0}, 0, {0, 0}};
        for (int i = 0; i < k.looked; ++i)
            k.context[i] = ctx[static_cast<size_t>(i)];
        // Notes up to two adjacent tag pairs without which the rule cannot fire. They are only a
        // quick way to turn a rule away: the trigrams leave one of their three pairs to the full
        // test, and the types that look at one of several positions note none, as no single pair
        // is certain.
        auto needs = [&k](BYTE left, BYTE right) { k.pairBits[k.pairCount++] = PairBit(left, right); };
        const BYTE from = k.from;
        switch (type) {
        case crPrevTag: needs(k.context[0], from); break;
        case crNextTag: needs(from, k.context[0]); break;
        case crPrevBigram: needs(k.context[1], from); needs(k.context[0], k.context[1]); break;
        case crNextBigram: needs(from, k.context[0]); needs(k.context[0], k.context[1]); break;
        case crSurroundTag: needs(k.context[0], from); needs(from, k.context[1]); break;
        case crPrevTrigram: needs(k.context[2], from); needs(k.context[0], k.context[1]); break;
        case crNextTrigram: needs(from, k.context[0]); needs(k.context[1], k.context[2]); break;
        default: break;
        }
        c.rules.push_back(k);
        // A set of the bytes with which the rule's alternatives begin, one bit for each of the 256
        // values. 'b' is 98, so it is bit 34 of word 1. After strchr finds a bar, the loop's ++p
        // steps to the next alternative.
        std::array<uint64_t, 4> first{};
        for (const char* p = r->GetWord().GetString();; ++p) {
            const BYTE f = static_cast<BYTE>(*p);
            first[f >> 6] |= uint64_t{1} << (f & 63);
            p = std::strchr(p, '|');
            if (p == nullptr)
                break;
        }
        c.firstCharacters.push_back(first);
    }
    // One bit per rule, rounded up to whole 64-bit words: 130 rules take 3.
    c.words = (c.rules.size() + 63) / 64;
    // For each of the 256 tags, a row of bits marking the rules that start from it. With 3 words
    // to a row, rule 70 with from-tag 5 is bit 6 of word 5 * 3 + 1 = 16.
    c.byFrom.assign(256 * c.words, 0);
    for (size_t i = 0; i < c.rules.size(); ++i)
        c.byFrom[c.rules[i].from * c.words + i / 64] |= uint64_t{1} << (i % 64);
    c.valid = true;
    return c;
}

// Gives the result of running ApplyRuleToAll for each rule in list order, but skips rules that
// cannot fire. The tags, their counts, their positions and the pair filter describe the same
// sentence and must be updated together after each change, or a rule would be skipped wrongly.
// Returns whether any tag changed; without a sentence it returns FALSE.
BOOL CContextRuleSet::ApplyAll() {
    if (m_sentence == nullptr)
        return FALSE;
    const Compiled& c = GetCompiled();
    std::vector<CTaggedWord*>& words = *m_sentence;
    const int n = static_cast<int>(words.size());
    // The words' tags, kept as the rules change them: a rule fires only
    // where a word holds its from-tag, and the tags it looks for around it
    // stand in the sentence (held counts the words of each tag).
    // The rules to visit, in their order: those of a tag some word holds.
    // A tag a rule brings in adds its rules from there on. Both lists sit
    // on the stack for a usual sentence and rule set.
    constexpr size_t kShortSentence = 256;
    // Room for 64 * 64 = 4096 rules before the heap is needed.
    constexpr size_t kShortVisit = 64;
    BYTE shortTags[kShortSentence];
    uint64_t shortVisit[kShortVisit];
    std::vector<BYTE> longTags;
    std::vector<uint64_t> longVisit;
    BYTE* tags = shortTags;
    uint64_t* visit = shortVisit;
    if (static_cast<size_t>(n) > kShortSentence) {
        longTags.resize(static_cast<size_t>(n));
        tags = longTags.data();
    }
    if (c.words > kShortVisit) {
        longVisit.resize(c.words);
        visit = longVisit.data();
    }
    std::fill(visit, visit + c.words, 0);
    std::array<int, 256> held{};
    // In a sentence of up to 64 words, the positions of each tag as a set.
    constexpr int kMaskedSentence = 64;
    // Left unset for longer sentences, so each use has to stand behind the same length test.
    std::array<uint64_t, 256> positions;
    if (n <= kMaskedSentence)
        positions.fill(0);
    // The pairs of adjacent tags the sentence holds, in a filter: a rule
    // needing a pair it has not is turned away. A changed tag adds its new
    // pairs and keeps the old ones: the filter holds at least the pairs there.
    std::array<uint64_t, kPairFilterBits / 64> pairs{};
    auto addPair = [&pairs](BYTE left, BYTE right) {
        const uint16_t b = PairBit(left, right);
        pairs[b / 64] |= uint64_t{1} << (b % 64);
    };
    for (int p = 0; p < n; ++p) {
        const BYTE t = words[static_cast<size_t>(p)]->GetTag();
        tags[p] = t;
        if (p > 0)
            addPair(tags[p - 1], t);
        if (n <= kMaskedSentence)
            positions[t] |= uint64_t{1} << p;
        // A tag's rules are added at its first occurrence only; later ones just raise the count.
        if (held[t]++ == 0)
            for (size_t w = 0; w < c.words; ++w)
                visit[w] |= c.byFrom[static_cast<size_t>(t) * c.words + w];
    }
    const BYTE* tag = tags;
    auto at = [tag](int i) { return tag[i]; };
    BOOL changed = FALSE;
    for (size_t w = 0; w < c.words; ++w) {
        uint64_t bits = visit[w];
        while (bits != 0) {
            // Takes the lowest bit first, which keeps the rules in list order. The builtin is
            // undefined for 0, which the loop condition rules out.
            const int bit = __builtin_ctzll(bits);
            bits &= bits - 1;
            const size_t index = w * 64 + static_cast<size_t>(bit);
            const CompiledRule& r = c.rules[index];
            const BYTE from = r.from;
            // The rule was listed while some word held its from-tag, but earlier rules may have
            // changed all of those words since.
            if (held[from] == 0)
                continue;
            // Passing these tests does not mean that the rule fires, only that its pairs and tags
            // may stand somewhere in the sentence. The exact places are tested in applyAt.
            bool present = true;
            for (int k = 0; k < r.pairCount && present; ++k)
                present = ((pairs[r.pairBits[k] / 64] >> (r.pairBits[k] % 64)) & 1) != 0;
            for (int k = 0; k < r.looked && present; ++k)
                present = held[r.context[k]] > 0;
            if (!present)
                continue;
            const BYTE* ctx = r.context;
            // The rule at one position: ApplyRule's tests on the tags kept
            // here, and the change of the word's tag when they hold.
            auto applyAt = [&](int p) __attribute__((always_inline)) {
                bool holds = false;
                switch (r.type) {
                case crPrevTag: holds = p > 0 && at(p - 1) == ctx[0]; break;
                case crPrev1Or2Tag: holds = p > 0 && (at(p - 1) == ctx[0] || (p > 1 && at(p - 2) == ctx[0])); break;
                case crPrev1Or2Or3Tag:
                    for (int k = 1; k <= 3 && p - k >= 0 && !holds; ++k)
                        holds = at(p - k) == ctx[0];
                    break;
                case crNextTag: holds = p < n - 1 && at(p + 1) == ctx[0]; break;
                case crNext1Or2Tag:
                    holds = p < n - 1 && (at(p + 1) == ctx[0] || (p + 2 < n && at(p + 2) == ctx[0]));
                    break;
                case crNext1Or2Or3Tag:
                    for (int k = 1; k <= 3 && p + k < n && !holds; ++k)
                        holds = at(p + k) == ctx[0];
                    break;
                case crPrevBigram: holds = p > 1 && at(p - 2) == ctx[0] && at(p - 1) == ctx[1]; break;
                case crNextBigram: holds = p < n - 2 && at(p + 1) == ctx[0] && at(p + 2) == ctx[1]; break;
                case crSurroundTag: holds = p > 0 && p < n - 1 && at(p - 1) == ctx[0] && at(p + 1) == ctx[1]; break;
                case crPrevTrigram:
                    holds = p > 2 && at(p - 3) == ctx[0] && at(p - 2) == ctx[1] && at(p - 1) == ctx[2];
                    break;
                case crNextTrigram:
                    holds = p < n - 3 && at(p + 1) == ctx[0] && at(p + 2) == ctx[1] && at(p + 3) == ctx[2];
                    break;
                case crIsCapitalized: {
                    const char first = words[static_cast<size_t>(p)]->GetText()[0];
                    holds = first >= 'A' && first <= 'Z';
                    break;
                }
                case crIsFirstWord: holds = p == 0; break;
                default: break;
                }
                if (!holds)
                    return;
                CTaggedWord* word = words[static_cast<size_t>(p)];
                if (!r.rule->GetWord().IsEmpty()) {
                    const char* text = word->GetText();
                    // One bit test spares the comparison with each alternative when none begins
                    // with this character.
                    const BYTE f = static_cast<BYTE>(text[0]);
                    if (((c.firstCharacters[index][f >> 6] >> (f & 63)) & 1) == 0 ||
                        !RuleWordMatches(r.rule->GetWord(), text))
                        return;
                }
                // If the word does not take the tag, nothing below may change, so that the copies
                // still agree with the word.
                if (!word->SetTag(r.to))
                    return;
                changed = TRUE;
                // The tag is stored first, then its pairs with both neighbours are added. The
                // neighbours are read from tags, so they include changes made earlier in this
                // pass.
                tags[p] = r.to;
                if (p > 0)
                    addPair(tags[p - 1], r.to);
                if (p + 1 < n)
                    addPair(r.to, tags[p + 1]);
                if (n <= kMaskedSentence) {
                    positions[from] &= ~(uint64_t{1} << p);
                    positions[r.to] |= uint64_t{1} << p;
                }
                --held[from];
                if (held[r.to]++ == 0) {
                    // The rules of the new tag after this one join the visit.
                    const uint64_t* add = c.byFrom.data() + static_cast<size_t>(r.to) * c.words;
                    // Only rules after the current one may join, since the earlier ones have had
                    // their turn. At bit 5 the mask keeps bits 6 to 63; at bit 63 nothing is left,
                    // and a shift by 64 would be undefined.
                    const uint64_t later = bit == 63 ? 0 : ~uint64_t{0} << (bit + 1);
                    // The current word of the list is being worked through in the local copy bits,
                    // so additions go there; those for later words go into visit.
                    bits |= add[w] & later;
                    for (size_t v = w + 1; v < c.words; ++v)
                        visit[v] |= add[v];
                }
            };
            if (n <= kMaskedSentence) {
                // The positions of the from-tag as they stand: the rule
                // changes only the word it is at, behind the positions to come.
                for (uint64_t left = positions[from]; left != 0; left &= left - 1)
                    applyAt(__builtin_ctzll(left));
            } else {
                for (int p = 0; p < n; ++p) {
                    // Jumps straight to the next word that holds the from-tag; the loop's ++p then
                    // moves past it.
                    const void* next = std::memchr(tag + p, from, static_cast<size_t>(n - p));
                    if (next == nullptr)
                        break;
                    p = static_cast<int>(static_cast<const BYTE*>(next) - tag);
                    applyAt(p);
                }
            }
        }
    }
    return changed;
}

// Makes a rule for each supported pattern that holds at p and would change its tag to target. For
// the first of three words these are types 4, 5, 5, 6, 6, 8 and 19, plus 18 if it is capitalized.
// Equal rules can occur when neighbours share a tag. The caller owns both the vector and the
// rules; without a sentence or with p outside it the vector is empty.
std::vector<CContextRule*>* CContextRuleSet::GenerateCandidateRules(BYTE target, int p) {
    auto* out = new std::vector<CContextRule*>;
    if (m_sentence == nullptr || p < 0 || p >= static_cast<int>(m_sentence->size()))
        return out;
    const int n = static_cast<int>(m_sentence->size());
    const BYTE from = TagAt(p);
    auto make = [&](int type, std::vector<BYTE> ctx) {
        CContextRule* r = new CContextRule;
        r->Set(type, from, target, ctx);
        out->push_back(r);
    };
    if (p > 0) make(1, {TagAt(p - 1)});
    if (p > 0) make(2, {TagAt(p - 1)});
    if (p > 1) make(2, {TagAt(p - 2)});
    for (int k = 1; k <= 3; ++k)
        if (p - k >= 0) make(3, {TagAt(p - k)});
    if (p < n - 1) make(4, {TagAt(p + 1)});
    if (p < n - 1) make(5, {TagAt(p + 1)});
    if (p < n - 1 && p + 2 < n) make(5, {TagAt(p + 2)});
    for (int k = 1; k <= 3; ++k)
        if (p + k < n) make(6, {TagAt(p + k)});
    if (p > 1) make(7, {TagAt(p - 2), TagAt(p - 1)});
    if (p < n - 2) make(8, {TagAt(p + 1), TagAt(p + 2)});
    if (p > 0 && p < n - 1) make(9, {TagAt(p - 1), TagAt(p + 1)});
    const char* text = (*m_sentence)[static_cast<size_t>(p)]->GetText();
    if (text[0] >= 'A' && text[0] <= 'Z') make(18, {});
    if (p == 0) make(19, {});
    if (m_words != nullptr) {
        EntryHolder h(m_words, text);
        unsigned sum = 0;
        if (h.entry != nullptr)
            for (const CStatRecord& r : h.entry->records)
                sum += r.count;
        // A word counted more than 800 times in the dictionary also gets a copy of each rule bound
        // to that word, next to the general ones. A count of exactly 800 does not.
        if (sum > 800) {
            // Fixed before the loop, as the copies are added to the same vector and would
            // otherwise be copied in turn without end.
            const size_t made = out->size();
            for (size_t k = 0; k < made; ++k) {
                CContextRule* copy = new CContextRule((*out)[k]);
                copy->SetWord(text);
                out->push_back(copy);
            }
        }
    }
    return out;
}

// ---- CStatTagger ------------------------------------------------------------

CStatTagger::~CStatTagger() {
    DeleteTables();
    delete m_rules;
    m_rules = nullptr;
    if (m_model != nullptr) {
        // These addresses are already freed, so the model is cut off from them before it is
        // destroyed.
        m_model->SetClassMap(nullptr);
        m_model->SetExtraDictionary1(nullptr);
        m_model->SetWordDictionary(nullptr);
        m_model->SetSuffixDictionary(nullptr);
        delete m_model;
        m_model = nullptr;
    }
}

// The old rules are deleted first because LoadBinary adds to the list. A new set receives the
// class map as it is now, so that has to be loaded earlier.
void CStatTagger::LoadContextRules(const char* path) {
    if (m_rules != nullptr)
        m_rules->DeleteRules();
    else
        m_rules = new CContextRuleSet(m_classMap);
    m_rules->LoadBinary(path);
}

// Hands the model the present addresses of the tables and takes it over; the destructor deletes
// it. A dictionary created later does not reach the model, so the dictionaries are loaded first.
void CStatTagger::SetHmmModel(CHmmModel* model) {
    model->SetClassMap(m_classMap);
    model->SetExtraDictionary1(m_extra1);
    model->SetWordDictionary(m_words);
    model->SetSuffixDictionary(m_suffixes);
    m_model = model;
}

// The model or, without one, the dictionaries give each word a first tag, and the context rules
// then correct these tags. The result tells whether a rule changed something, not whether tagging
// succeeded; without rules it is FALSE.
BOOL CStatTagger::Tag(std::vector<CTaggedWord*>& words) {
    if (m_model != nullptr)
        m_model->Tag(words);
    else
        TagByDictionary(words);
    if (m_rules == nullptr)
        return FALSE;
    // The rule set borrows the sentence for this one run. It is taken back afterwards because the
    // vector belongs to the caller and may be gone later.
    m_rules->SetSentence(&words);
    const BOOL changed = m_rules->ApplyAll();
    m_rules->SetSentence(nullptr);
    return changed;
}

// The order matters: the class map comes first because the dictionaries and rules are given its
// address, the dictionaries come before SetHmmModel copies their addresses, and the tables can be
// sized only once the model has the class map.
void CStatTagger::LoadAll(const char* folder) {
    const std::string base = folder;
    LoadClassMap((base + "/EngTaggerBin.col").c_str());
    LoadSuffixDictionary((base + "/EngTaggerBin.sfx").c_str());
    LoadWordDictionary((base + "/EngTaggerBin.wrd").c_str());
    LoadContextRules((base + "/EngTaggerBin.rul").c_str());
    CHmmModel* model = new CHmmModel;
    SetHmmModel(model);
    model->AllocateTables();
    model->ReadText((base + "/EngTagger.hmm").c_str());
}
