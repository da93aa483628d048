// Lemma associations of a target language and the choice of a translation by them.
#include "WordAssociations.h"

#include "DataFolderTable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

// The smaller id goes into the high 32 bits, so (7, 3) and (3, 7) both give 0x0000000300000007.
// Storing and looking up must both use this key, or a pair would be found in one order only.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
}

// One field of a count line: a hex id (non-zero, 32 bits) or a positive
// decimal count (zero too with allowZero), then a space or the end of the line.
bool Field(const char*& at, int base, unsigned long long& value, bool allowZero = false) {
    while (*at == ' ' || *at == '\t') ++at;
    // strtoull by itself would accept a sign and wrap "-1" to a huge value; asking for a digit
    // first refuses it. A letter in a decimal field passes here, but then nothing is converted and
    // the next check fails.
    if (!std::isxdigit(static_cast<unsigned char>(*at))) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(at, &end, base);
    if (errno != 0 || end == at || (*end != '\0' && *end != ' ' && *end != '\t' && *end != '\r')) return false;
    at = end;
    return (value > 0 || allowZero) && value <= 0xffffffffULL;
}

// The carriage return is skipped so that lines ending in CR LF are accepted; an extra field makes
// the line invalid.
bool AtEnd(const char* at) {
    while (*at == ' ' || *at == '\t' || *at == '\r') ++at;
    return *at == '\0';
}

}  // namespace

bool CWordAssociations::Read(const std::string& path, std::string* error) {
    m_counts.clear();
    m_pairs.clear();
    m_words = 0;
    auto fail = [&](const std::string& message) {
        m_counts.clear();
        m_pairs.clear();
        m_words = 0;
        if (error) *error = path + ": " + message;
        return false;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot be read");
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        const char* at = line.c_str() + 1;
        unsigned long long a = 0, b = 0, n = 0;
        bool ok = false;
        switch (line[0]) {
        case 'N':
            // No texts to count give "N 0": a valid file without pairs.
            ok = Field(at, 10, n, true) && Field(at, 10, b) && AtEnd(at);
            m_words = static_cast<double>(n);
            m_window = static_cast<double>(b);
            break;
        case 'U':
            ok = Field(at, 16, a) && Field(at, 10, n) && AtEnd(at);
            if (ok) m_counts[static_cast<uint32_t>(a)] = static_cast<long>(n);
            break;
        case 'P':
            // Both lemmas need a count already, so the U lines must stand before the P lines that
            // use them. A repeated pair overwrites the earlier count, whichever order its ids
            // have.
            ok = Field(at, 16, a) && Field(at, 16, b) && Field(at, 10, n) && AtEnd(at) && a != b &&
                 m_counts.count(static_cast<uint32_t>(a)) && m_counts.count(static_cast<uint32_t>(b));
            if (ok) m_pairs[PairKey(static_cast<uint32_t>(a), static_cast<uint32_t>(b))] = static_cast<long>(n);
            break;
        default:
            break;
        }
        if (!ok) return fail("line " + std::to_string(lineNumber) + " is not a valid count line");
    }
    // Association divides by the word count, so pairs without a positive one are refused. The
    // check waits until the end because the N line may stand anywhere.
    if (m_words <= 0 && !m_pairs.empty()) return fail("the word count (N line) is missing");
    return true;
}

long CWordAssociations::Count(int lemma) const {
    const auto it = m_counts.find(static_cast<uint32_t>(lemma));
    return it == m_counts.end() ? 0 : it->second;
}

// With 1,000,000 words counted the limit is about 5000 sightings. A lemma missing from the table
// counts 0 and is never common.
bool CWordAssociations::IsCommon(int lemma) const {
    return static_cast<double>(Count(lemma)) > m_words * kCommonShare;
}

double CWordAssociations::Association(int a, int b) const {
    if (a == b || m_pairs.empty()) return 0;
    const auto it = m_pairs.find(PairKey(static_cast<uint32_t>(a), static_cast<uint32_t>(b)));
    if (it == m_pairs.end() || it->second < kMinPairCount) return 0;
    const double together = static_cast<double>(it->second);
    // Each word has `window` words on either side that it may pair with.
    const double expected = static_cast<double>(Count(a)) * static_cast<double>(Count(b)) * 2 * m_window / m_words;
    // The 0.5 keeps the ratio of two rare lemmas from growing without bound. Example: counts 1000
    // and 500, window 5 and 1,000,000 words give 5 expected; 20 sightings give log(20 / 5.5) =
    // 1.29, which the shrinking by 20 / 25 below brings to about 1.03.
    const double ratio = std::log(together / (expected + 0.5));
    if (ratio <= 0) return 0;
    // A pair seen a few times says less than one seen often.
    return ratio * together / (together + 5);
}

// Uses the same floor as Association, so a pair seen once or twice counts as never seen here too.
long CWordAssociations::PairCount(int a, int b) const {
    const auto it = m_pairs.find(PairKey(static_cast<uint32_t>(a), static_cast<uint32_t>(b)));
    return it == m_pairs.end() || it->second < kMinPairCount ? 0 : it->second;
}

double CWordAssociations::Sightings(int candidate, const std::vector<Neighbour>& neighbours) const {
    double sightings = 0;
    for (const Neighbour& n : neighbours) {
        // Only the best lemma of a neighbour counts, so a neighbour with many possible
        // translations gains no weight from their number.
        long best = 0;
        for (const int lemma : n.lemmas)
            if (lemma != candidate && !IsCommon(lemma)) best = std::max(best, PairCount(candidate, lemma));
        sightings += static_cast<double>(best) * n.weight;
    }
    return sightings;
}

double CWordAssociations::Score(int candidate, const std::vector<Neighbour>& neighbours) const {
    double score = 0;
    for (const Neighbour& n : neighbours) {
        double best = 0;
        for (const int lemma : n.lemmas)
            if (!IsCommon(lemma)) best = std::max(best, Association(candidate, lemma));
        score += best * n.weight;
    }
    return score;
}

// Unlike Score, this keeps common lemmas and ignores the weights. A pair seen 50 times where
// chance expects 80 sets `seen` but adds nothing to the result, which needs a positive
// association.
long CWordAssociations::SyntacticSightings(const std::vector<int>& lemmas, const std::vector<Neighbour>& neighbours,
                                           bool& seen) const {
    long most = 0;
    seen = false;
    for (const Neighbour& n : neighbours) {
        if (!n.syntactic) continue;
        for (const int lemma : lemmas)
            for (const int other : n.lemmas) {
                const long count = lemma == other ? 0 : PairCount(lemma, other);
                seen = seen || count > 0;
                if (count > most && Association(lemma, other) > 0) most = count;
            }
    }
    return most;
}

int CWordAssociations::Choose(const std::vector<int>& candidates, const std::vector<Neighbour>& neighbours) const {
    std::vector<std::vector<int>> single;
    single.reserve(candidates.size());
    for (const int c : candidates) single.push_back({c});
    return Choose(single, neighbours);
}

// Tries the scores with their margin first, and raw syntactic sightings only when no score wins. A
// result of 0 leaves the first candidate in place; it also comes back when there is nothing to
// compare.
int CWordAssociations::Choose(const std::vector<std::vector<int>>& candidates,
                              const std::vector<Neighbour>& neighbours) const {
    if (candidates.size() < 2 || neighbours.empty() || m_pairs.empty() || candidates[0].empty()) return 0;
    auto score = [&](const std::vector<int>& lemmas) {
        double best = 0;
        for (const int lemma : lemmas) best = std::max(best, Score(lemma, neighbours));
        return best;
    };
    auto sightings = [&](const std::vector<int>& lemmas) {
        double most = 0;
        for (const int lemma : lemmas) most = std::max(most, Sightings(lemma, neighbours));
        return most;
    };
    const double first = score(candidates[0]);
    int chosen = 0;
    double best = 0;
    for (size_t i = 1; i < candidates.size(); ++i) {
        if (candidates[i].empty() || candidates[i][0] == candidates[0][0]) continue;
        // A translation further down the dictionary's order needs more evidence.
        const double s = score(candidates[i]) - kRankStep * static_cast<double>(i - 1);
        // Example with margin 1: the first scores 0.8 and the third candidate 2.6, less 0.5 for
        // its rank. 2.1 beats 1.8, so it leads unless an earlier one reached 2.1, as ties stay
        // with the earlier.
        if (s > first + m_margin && s > best &&
            (!m_requireMoreSightings || sightings(candidates[i]) > sightings(candidates[0]))) {
            best = s;
            chosen = candidates[i][0];
        }
    }
    if (chosen) return chosen;
    bool firstSeen = false;
    SyntacticSightings(candidates[0], neighbours, firstSeen);
    // One syntactic sighting of the first candidate, even one that chance explains, is enough to
    // keep it.
    if (firstSeen) return 0;
    // Starting one below the threshold lets exactly 20 sightings pass the `>` test; after that a
    // later candidate needs strictly more.
    long most = kUnrivalledSightings - 1;
    for (size_t i = 1; i < candidates.size(); ++i) {
        bool seen = false;
        if (candidates[i].empty() || candidates[i][0] == candidates[0][0]) continue;
        if (const long sightings = SyntacticSightings(candidates[i], neighbours, seen); sightings > most) {
            most = sightings;
            chosen = candidates[i][0];
        }
    }
    return chosen;
}

namespace {

// `english`: the table of English lemmas, whose synonyms differ more in how
// common they are and whose texts are the noisier: a candidate must also be
// seen more often beside the neighbours, and by twice the margin.
const CWordAssociations& TableOf(CDataFolderTable<CWordAssociations>& table, const char* file, bool english) {
    // Read clears the counts but not the margin or the sightings rule, so these can be set before
    // it. Its result is ignored: a failed read leaves no pairs, and Choose then returns 0.
    return table.Get([file, english](const std::string& dataDir) {
        CWordAssociations associations;
        if (english) {
            associations.SetRequireMoreSightings(true);
            associations.SetMargin(2 * CWordAssociations::kMargin);
        }
        // A folder without the file (an older or a test data folder) keeps the dictionary's choices.
        associations.Read(dataDir + file);
        return associations;
    });
}

}  // namespace

const CWordAssociations& CurrentWordAssociations() {
    static CDataFolderTable<CWordAssociations> table;
    return TableOf(table, "/EngPol/WordAssociations.txt", false);
}

// Has its own static table, since the file and the stricter settings differ from the other
// direction's.
const CWordAssociations& CurrentPolEngWordAssociations() {
    static CDataFolderTable<CWordAssociations> table;
    return TableOf(table, "/PolEng/WordAssociations.txt", true);
}
