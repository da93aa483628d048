// Loading and lookups of the mini bilingual dictionary.
#include "MiniDictionary.h"

#include "MiniLexiconError.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// Loads the mini dictionary from three binary files and answers lookups by lexicon id. The
// constructor reads all files, sizes the per-id tables by the greatest source id, and fills
// translations, links and phrase buckets. A link leads from one id to another whose translations
// also count, so both lookups follow the chain of links after the id's own entries. Phrases lie in
// buckets by source and target length, which SearchBuckets scans with a binary search.
std::vector<unsigned char> ReadFile(const std::string& directory, const char* name)
{
    std::ifstream in(directory + name, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.empty()) throw CMiniFileError(std::string("Plik slownika: ") + name + " nie istnieje...");
    return bytes;
}

// Bytes are stored lowest first: 2A 01 00 00 gives 298, and four FF bytes give -1.
int ReadInt(const unsigned char* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// One phrase record as read; ok is false when the walk must end (a negative
// count or a record cut short by the end of the file).
struct PhraseRecord {
    int n = 0, m = 0;
    // Both pointers lead into the file's bytes and hold only while that vector lives; the
    // constructor copies the ids out.
    const unsigned char* source = nullptr;
    const unsigned char* target = nullptr;
    bool hasInvalid = false;
};

// Each side is a count byte followed by that many four-byte ids, so a record of two source ids and
// one target id takes 1 + 8 + 1 + 4 = 14 bytes. On success pos stands at the next record.
bool NextPhrase(const std::vector<unsigned char>& data, size_t& pos, PhraseRecord& rec)
{
    auto side = [&](int& count, const unsigned char*& ids) {
        if (pos >= data.size()) return false;
        // Read as signed, so a byte of 0x80 or more is negative and ends the walk.
        count = static_cast<signed char>(data[pos++]);
        if (count < 0 || data.size() - pos < static_cast<size_t>(count) * 4) return false;
        ids = data.data() + pos;
        for (int i = 0; i < count; ++i)
            if (ReadInt(ids + 4 * i) == -1) rec.hasInvalid = true;
        pos += static_cast<size_t>(count) * 4;
        return true;
    };
    rec = PhraseRecord();
    return side(rec.n, rec.source) && side(rec.m, rec.target);
}

// Sequence order: id by id as signed numbers, the first difference deciding;
// a shorter sequence that is a prefix sorts first.
int Compare(const MiniIdArray& a, const MiniIdArray& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

CMiniBiDictionary::CMiniBiDictionary(const std::string& directory, int idLimit)
{
    const std::vector<unsigned char> words = ReadFile(directory, "MiniBiDictWords.mbd");
    const std::vector<unsigned char> phrases = ReadFile(directory, "MiniBiDictPhrases.mbd");
    const std::vector<unsigned char> links = ReadFile(directory, "MiniBiDictAddons.mbd");

    // Records are eight bytes, two ids each; a shorter remainder at the end is ignored.
    const size_t wordCount = words.size() / 8;
    const size_t linkCount = links.size() / 8;
    // A damaged record with a huge id would size every per-id table by it:
    // ids beyond the lexicon the dictionary speaks in are refused.
    auto greatest = [&](const std::vector<unsigned char>& records, size_t count, const char* name) {
        int most = 0;
        for (size_t i = 0; i < count; ++i) {
            // Only the first id of a record is checked, as it alone indexes the tables. Negative
            // ones pass here and are skipped when the tables are filled.
            const int id = ReadInt(&records[i * 8]);
            if (id >= idLimit)
                throw CMiniFileError(std::string("Plik slownika: ") + name + " jest uszkodzony (identyfikator " +
                                     std::to_string(id) + " w rekordzie " + std::to_string(i + 1) + ")");
            most = std::max(most, id);
        }
        return most;
    };
    m_maxId = std::max(greatest(words, wordCount, "MiniBiDictWords.mbd"),
                       greatest(links, linkCount, "MiniBiDictAddons.mbd"));

    // One entry for each id from 0 to the greatest, so m_maxId itself is a valid index.
    const size_t ids = static_cast<size_t>(m_maxId) + 1;
    m_translationCount.assign(ids, 0);
    m_translations.assign(ids, {});
    m_links.assign(ids, -1);
    auto valid = [](int id) { return id >= 0; };

    // Counts first, so that each list can be reserved at its final size before the second loop
    // fills it.
    for (size_t i = 0; i < wordCount; ++i) {
        const int s = ReadInt(&words[i * 8]), t = ReadInt(&words[i * 8 + 4]);
        if (valid(s) && t != -1) ++m_translationCount[s];
    }
    for (size_t id = 0; id < ids; ++id) m_translations[id].reserve(m_translationCount[id]);
    for (size_t i = 0; i < wordCount; ++i) {
        const int s = ReadInt(&words[i * 8]), t = ReadInt(&words[i * 8 + 4]);
        if (valid(s) && t != -1) m_translations[s].push_back(t);
    }
    for (size_t i = 0; i < linkCount; ++i) {
        const int a = ReadInt(&links[i * 8]), b = ReadInt(&links[i * 8 + 4]);
        // A link to itself is left out, and of several links from one id the last in the file
        // wins.
        if (valid(a) && b != -1 && a != b) m_links[a] = b;
    }

    // Records with a count above the table or below 1 are read past and
    // not stored.
    auto storable = [](const PhraseRecord& r) {
        return !r.hasInvalid && r.n >= 1 && r.m >= 1 && r.n <= kMaxCount && r.m <= kMaxCount;
    };
    PhraseRecord rec;
    size_t pos = 0;
    // The first walk only counts: it gives the bucket sizes to reserve and the longest source
    // phrase that is stored. The second must apply the same storable test.
    while (NextPhrase(phrases, pos, rec)) {
        if (!storable(rec)) continue;
        ++m_bucketSize[rec.n][rec.m];
        m_maxPhraseSource = std::max(m_maxPhraseSource, rec.n);
    }
    for (int n = 1; n <= kMaxCount; ++n)
        for (int m = 1; m <= kMaxCount; ++m)
            m_buckets[n][m].reserve(m_bucketSize[n][m]);
    pos = 0;
    while (NextPhrase(phrases, pos, rec)) {
        if (!storable(rec)) continue;
        MiniPhrasePair pair;
        for (int i = 0; i < rec.n; ++i) pair.source.push_back(ReadInt(rec.source + 4 * i));
        for (int i = 0; i < rec.m; ++i) pair.target.push_back(ReadInt(rec.target + 4 * i));
        // Pairs keep the file's order, and SearchBuckets needs each bucket sorted by source as
        // Compare orders it.
        m_buckets[rec.n][rec.m].push_back(std::move(pair));
    }
}

CMiniBiDictionary::~CMiniBiDictionary() = default;

int CMiniBiDictionary::Link(int id) const
{
    // Ids outside the table have no link, which also ends a chain that leads beyond it.
    if (id < 0 || id > m_maxId) return -1;
    return m_links[id];
}

// The id's own translations come first as stored; linked ones are added only if not there yet.
MiniIdArray CMiniBiDictionary::GetTranslations(int sourceId) const
{
    MiniIdArray result;
    if (sourceId < 0 || sourceId > m_maxId) return result;
    result = m_translations[sourceId];
    std::set<int> visited{sourceId};
    // Visited ids end a circular chain: with 5 linked to 7 and 7 to 5, the walk takes 7 and stops
    // at 5.
    for (int next = Link(sourceId); next >= 0 && next <= m_maxId && visited.insert(next).second; next = Link(next))
        for (int t : m_translations[next])
            if (std::find(result.begin(), result.end(), t) == result.end()) result.push_back(t);
    return result;
}

void CMiniBiDictionary::SearchBuckets(const MiniIdArray& s, std::vector<MiniIdArray>& result, bool unique) const
{
    const int n = static_cast<int>(s.size());
    if (n < 1 || n > kMaxCount) return;
    auto add = [&](const MiniIdArray& target) {
        if (unique && std::find(result.begin(), result.end(), target) != result.end()) return;
        result.push_back(target);
    };
    // Buckets are searched by rising target length, so shorter translations come first in the
    // result.
    for (int m = 1; m <= kMaxCount; ++m) {
        const std::vector<MiniPhrasePair>& bucket = m_buckets[n][m];
        const int k = static_cast<int>(bucket.size());
        if (k <= 0) continue;
        int f = -1;
        // Both ends are compared beforehand because the search below only looks strictly between
        // lo and hi.
        if (Compare(bucket[0].source, s) == 0) f = 0;
        if (Compare(bucket[k - 1].source, s) == 0) f = k - 1;
        int lo = 0, hi = k - 1;
        while (f == -1 && lo < hi - 1) {
            const int mid = (lo + hi) / 2;
            const int c = Compare(bucket[mid].source, s);
            if (c < 0) lo = mid;
            else if (c > 0) hi = mid;
            else f = mid;
        }
        if (f == -1) continue;
        // The hit may lie anywhere in a run of equal sources, so its neighbours are taken both
        // ways: a run at 3 to 5 hit at 4 gives 4, 3, 5.
        add(bucket[f].target);
        for (int i = f - 1; i >= 0 && Compare(bucket[i].source, s) == 0; --i) add(bucket[i].target);
        for (int i = f + 1; i < k && Compare(bucket[i].source, s) == 0; ++i) add(bucket[i].target);
    }
}

std::vector<MiniIdArray> CMiniBiDictionary::GetPhraseTranslations(MiniIdArray source) const
{
    std::vector<MiniIdArray> result;
    if (source.empty()) return result;
    SearchBuckets(source, result, false);
    // Links join single ids, so longer phrases get only their direct matches. Targets reached
    // through a link are added without duplicates.
    if (source.size() == 1) {
        std::set<int> visited{source[0]};
        for (int next = Link(source[0]); next >= 0 && visited.insert(next).second; next = Link(next))
            SearchBuckets(MiniIdArray{next}, result, true);
    }
    return result;
}
