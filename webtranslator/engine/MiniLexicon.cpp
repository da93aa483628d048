// Loading and lookups of the mini lexicon.
#include "MiniLexicon.h"

#include "MiniFileFormat.h"
#include "MiniLexiconError.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Loads a word list whose records are grouped by length and maps words to dense ids and back. The
// constructor reads the data and the index and builds the table of group starts; a group's size
// follows from two neighbouring starts. FindWord and GetWord both add up the groups from the
// shortest length on, so an id from one is valid for the other. After construction neither the
// data nor the table changes.
unsigned char LowerPolish(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8C: return 0x9C;
    case 0x8F: return 0x9F;
    case 0xA3: return 0xB3;
    case 0xAF: return 0xBF;
    case 0xD1: return 0xF1;
    case 0xD3: return 0xF3;
    default: return c;
    }
}

// Leaves bytes from 0x80 up alone, so the last scan of FindWord still compares accented letters
// exactly.
unsigned char LowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

std::vector<unsigned char> ReadWhole(const std::string& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = false;
    if (!in) return {};
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = true;
    return bytes;
}

}  // namespace

unsigned char CMiniLexicon::Unscramble(unsigned char b)
{
    return minifile::Unscramble(b);
}

unsigned char CMiniLexicon::Scramble(unsigned char b)
{
    return minifile::Scramble(b);
}

CMiniLexicon::CMiniLexicon(const std::string& dataPath, const std::string& indexPath, unsigned char scrambled)
{
    bool ok = false;
    std::vector<unsigned char> bytes = ReadWhole(dataPath, ok);
    if (!ok || bytes.empty())
        throw CMiniFileError("Plik slownika: " + dataPath + " nie istnieje...");
    const int size = static_cast<int>(bytes.size());
    if (bytes.size() > 0x7FFFFFF0u)
        throw CMiniFileError("Plik slownika: " + dataPath + " jest za duzy");

    // -1 marks a length not named yet; 0 would not do, being the start of a group at position 1.
    for (int i = 0; i <= kMaxLength + 1; ++i) m_groupStart[i] = -1;
    int last = -1;
    std::ifstream index(indexPath);
    long long length = 0, position = 0;
    while (index && (index >> length >> position)) {
        // A length outside the table or a position outside the data makes
        // the whole index unusable.
        if (length < 1 || length > kMaxLength || position < 1 || position - 1 > size)
            throw CMiniFileError("Plik indeksu slownika: " + indexPath + " jest uszkodzony");
        m_groupStart[length] = static_cast<int>(position - 1);
        last = static_cast<int>(length);
    }
    if (last == -1)
        throw CMiniFileError("Plik indeksu slownika: " + indexPath + " nie istnieje...");

    m_maxLength = last;
    // The end of the data acts as the start of the group after the last and must be set before the
    // backward fill copies from it. With length 2 at 0, length 4 at 10 and nothing for 3, entry 3
    // becomes 10: length 2 has five words, length 3 none.
    m_groupStart[m_maxLength + 1] = size;
    // A length the index does not name is an empty group.
    for (int l = m_maxLength; l >= 1; --l)
        if (m_groupStart[l] < 0) m_groupStart[l] = m_groupStart[l + 1];
    for (int l = 1; l <= m_maxLength; ++l)
        if (m_groupStart[l] > m_groupStart[l + 1])
            throw CMiniFileError("Plik indeksu slownika: " + indexPath + " jest uszkodzony");

    // Allocated only after the last check: a constructor that throws runs no destructor, so an
    // earlier buffer would leak.
    m_data = new unsigned char[size + 1];
    std::memcpy(m_data, bytes.data(), size);
    m_data[size] = 0;
    if (scrambled)
        for (int i = 0; i < size; ++i) m_data[i] = Unscramble(m_data[i]);

    for (int l = 1; l <= m_maxLength; ++l) m_total += GroupCount(l);
}

CMiniLexicon::~CMiniLexicon()
{
    delete[] m_data;
}

int CMiniLexicon::GroupCount(int length) const
{
    return (m_groupStart[length + 1] - m_groupStart[length]) / length;
}

int CMiniLexicon::SearchGroup(const unsigned char* word, int n) const
{
    const int count = GroupCount(n);
    if (count < 1) return -1;
    const unsigned char* group = m_data + m_groupStart[n];
    auto record = [&](int i) { return group + static_cast<size_t>(i) * n; };
    if (std::memcmp(word, record(0), n) == 0) return 0;
    if (std::memcmp(word, record(count - 1), n) == 0) return count - 1;
    // Both ends are already known not to match, so only records strictly between lo and hi are
    // open and the search stops when the two are neighbours. It relies on records sorted by
    // unsigned byte value, the order of memcmp.
    int lo = 0, hi = count - 1;
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        const int c = std::memcmp(word, record(mid), n);
        if (c == 0) return mid;
        if (c < 0) hi = mid;
        else lo = mid;
    }
    return -1;
}

int CMiniLexicon::FindWord(const char* word) const
{
    if (!word) return -1;
    const size_t len = std::strlen(word);
    if (len < 1 || len > static_cast<size_t>(m_maxLength)) return -1;
    const int n = static_cast<int>(len);
    int base = 0;
    // Ids count through the shorter groups first: with 4 words of length 1 and 10 of length 2, the
    // third word of length 3 has id 14 + 2 = 16.
    for (int l = 1; l < n; ++l) base += GroupCount(l);
    const auto* w = reinterpret_cast<const unsigned char*>(word);

    int found = SearchGroup(w, n);
    if (found >= 0) return base + found;

    unsigned char lower[kMaxLength + 1];
    for (int i = 0; i < n; ++i) lower[i] = LowerPolish(w[i]);
    found = SearchGroup(lower, n);
    if (found >= 0) return base + found;

    // Reached when the record itself has capitals the word lacks: "warszawa" finds "Warszawa" only
    // here. An unknown word costs a pass over its whole group.
    const int count = GroupCount(n);
    const unsigned char* group = m_data + m_groupStart[n];
    for (int r = 0; r < count; ++r) {
        const unsigned char* rec = group + static_cast<size_t>(r) * n;
        int i = 0;
        while (i < n && LowerAscii(rec[i]) == LowerAscii(w[i])) ++i;
        if (i == n) return base + r;
    }
    return -1;
}

void CMiniLexicon::GetWord(int id, char* buffer) const
{
    buffer[0] = 0;
    if (id < 0 || id >= m_total) return;
    int sum = 0;
    for (int l = 1; l <= m_maxLength; ++l) {
        const int count = GroupCount(l);
        if (id < sum + count) {
            std::memcpy(buffer, m_data + m_groupStart[l] + static_cast<size_t>(id - sum) * l, l);
            buffer[l] = 0;
            return;
        }
        sum += count;
    }
}
