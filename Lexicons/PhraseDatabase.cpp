// CPhraseDatabase: reading and writing the ".phr" file, adding phrases,
// packing and unpacking phrase trees, the word index and the kind query.
#include "PhraseDatabase.h"

#include "ByteIo.h"

#include "CException.h"
#include "CategoryIds.h"
#include "EngineUtils.h"
#include "MorphForm.h"
#include "ParseTree.h"
#include "ParseTreeTools.h"
#include "Property.h"
#include "ScrambledText.h"
#include "StrException.h"
#include "SyntForm.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <type_traits>

namespace {

// Loads, queries, extends and saves a phrase database whose sorted index points into a word list
// and a pool of packed trees. Open runs ReadBody, which fills the blocks and checks their offsets;
// the pool is then held in memory, mapped, or read from the open file tree by tree. Look-ups
// bisect the index by key word and unpack trees on demand. AddPhrase packs a tree to the end of
// the pool and inserts its entry in order, and Save writes the blocks in the order ReadBody
// expects. Phrase numbers are index positions plus one, so an insertion shifts the later ones.
constexpr const char kPhrasesFileType[] = "Phrases Database";
constexpr const char kPhrasesFileVersion[] = "2.0";
constexpr int kEntrySize = 20;
constexpr size_t kMaxPackedTree = 0xFFFF;
constexpr size_t kMaxByteCount = 0xFF;


// A block of zero bytes counts as a short write, as the reader would refuse
// the empty index or word list it stands for.
bool WriteBlock(FILE* file, const std::vector<BYTE>& bytes, bool allowEmpty) {
    if (bytes.empty())
        return allowEmpty;
    // The block is written as one item, so the result is 1 only if all its bytes went out.
    return std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
}

// Puts the file position back where it was, so size checks can be made between two reads. A failed
// seek or tell gives 0, which makes those checks refuse any block that is not empty.
long long RemainingBytes(FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end > here ? end - here : 0;
}

// Must be called before each read from packed data. The cursor is compared with the end first,
// because a negative distance cast to size_t would look like plenty of room.
void Need(const BYTE* cursor, const BYTE* end, size_t bytes) {
    if (cursor > end || static_cast<size_t>(end - cursor) < bytes)
        throw new CStrException("phrase tree: packed data cut off (%zu more bytes needed)", bytes);
}

// Throws instead of cutting the count: 256 would be stored as 0 and the reader would take the
// following bytes for something else.
BYTE CountByte(size_t count, const char* what) {
    if (count > kMaxByteCount)
        throw new CStrException("phrase tree: %zu %s do not fit the packed format", count, what);
    return static_cast<BYTE>(count);
}

}  // namespace

// ---- CPhraseTextList ------------------------------------------------------

int CPhraseTextList::InsertSortedUnique(const CString& text) {
    // The bisection relies on m_texts staying sorted. The result is a zero-based place, unlike the
    // numbers GetAt takes, and a text already in the list is not inserted again and gives 0.
    auto it = std::lower_bound(m_texts.begin(), m_texts.end(), text);
    if (it != m_texts.end() && *it == text)
        return 0;
    const int place = static_cast<int>(it - m_texts.begin());
    m_texts.insert(it, text);
    return place;
}

// Numbers count from 1, so 1 gives m_texts[0]; 0 and numbers past the end give an empty string.
CString CPhraseTextList::GetAt(int number) const {
    if (number < 1 || number > GetCount())
        return CString();
    return m_texts[static_cast<size_t>(number - 1)];
}

void CPhraseTextList::Pack() {
    // Clearing first lets the list be packed again for a second save without doubling the bytes.
    m_packed.clear();
    for (const CString& text : m_texts)
        AppendScrambledString(text, m_packed);
}

// ---- construction ---------------------------------------------------------

CPhraseDatabase::CPhraseDatabase() = default;

// The counter is shared by all databases of the process, so two different index states do not get
// the same version, even in different objects. The first version handed out is 1.
unsigned long CPhraseDatabase::NextIndexVersion() {
    static std::atomic<unsigned long> last{0};
    return ++last;
}

CPhraseDatabase::~CPhraseDatabase() { CloseFile(); }

void CPhraseDatabase::CloseFile() {
    m_mapping.Close();
    if (m_file)
        std::fclose(m_file);
    // With the pointer cleared, a second call, such as the destructor's after a failed Open, does
    // not close the file twice.
    m_file = nullptr;
}

// Leaves an empty database that can take phrases. It does not close the file or the mapping, so
// Open calls CloseFile before it.
void CPhraseDatabase::Reset() {
    m_index.clear();
    m_indexVersion = NextIndexVersion();
    m_wordIndex.clear();
    m_words.clear();
    m_pool.clear();
    m_textList.Clear();
    m_entryCount = 0;
    m_poolPosition = 0;
    m_poolSize = 0;
    // An empty pool counts as loaded, so AddPhrase can append to a new database without
    // LoadPoolFromFile looking for a file.
    m_poolInMemory = true;
}

// Keeps the reason in m_loadError and returns -1, so that each check in ReadBody can refuse with a
// single return.
int CPhraseDatabase::RefuseBody(const char* why) {
    m_loadError = why;
    return -1;
}

// ---- file -----------------------------------------------------------------

int CPhraseDatabase::Open(const char* name, const char* language, int flags) {
    // Whatever was loaded before is dropped first, even if the new file turns out to be
    // unreadable. The result is 0, or -1 with the reason in m_loadError; contradictory contents
    // make ReadBody throw instead.
    CloseFile();
    Reset();
    m_loadError.Empty();
    m_header.Set(kDataFileMaker, kPhrasesFileType, kPhrasesFileVersion, language ? language : "");
    m_openFlags = flags;
    // Makes the next AddPhrase start a new set of added phrases.
    m_firstAdd = 1;
    const CString path = CString(name ? name : "") + ".phr";
    m_file = std::fopen(path, "rb");
    if (!m_file) {
        m_loadError = "cannot open " + path;
        return -1;
    }
    int rc = -1;
    try {
        rc = ReadBody(m_file, flags);
    } catch (CStrException*) {
        // ReadBody may have filled some blocks before it threw, so they are emptied before the
        // exception goes on to the caller.
        CloseFile();
        Reset();
        throw;
    }
    if (rc != 0) {
        CloseFile();
        Reset();
        return -1;
    }
    // With the pool in memory nothing more is needed from the file. Otherwise it stays open, as
    // GetPhraseTree and LoadPoolFromFile may still read from it.
    if ((flags & kPhraseOpenInMemory) == kPhraseOpenInMemory) {
        CloseFile();
    } else {
        // Without a mapping the trees are read from the file as before.
        try {
            m_mapping.Open(path);
            // GetPhraseTree checks offsets against m_poolSize and not against the mapping, so a
            // mapping that does not reach the end of the pool must not be used.
            if (static_cast<long long>(m_mapping.size()) < static_cast<long long>(m_poolPosition) + m_poolSize)
                m_mapping.Close();
        } catch (CException* e) {
            e->Delete();
            m_mapping.Close();
        }
    }
    return 0;
}

// Reads the blocks in file order: header, index, texts, words, tree pool and an optional word
// index. Missing or cut-off blocks return -1 through RefuseBody, while numbers that contradict
// each other throw a CStrException pointer. Either way the members may be half filled, and Open
// resets them.
int CPhraseDatabase::ReadBody(FILE* file, int flags) {
    m_loadError.Empty();
    if (!file)
        return RefuseBody("no file");
    // A header of another type or version is accepted.
    m_header.Read(file);

    int n = 0;
    if (!ReadFileInt32(file, n) || n <= 0)
        return RefuseBody("the phrase index is empty or cut off");
    // The count is checked against the bytes left before anything is allocated, so a damaged count
    // cannot ask for a huge buffer. Three entries need 3 * 20 = 60 bytes; the product is taken in
    // long long so that it cannot wrap.
    if (static_cast<long long>(n) * kEntrySize > RemainingBytes(file))
        return RefuseBody("the phrase index is longer than the file");
    std::vector<BYTE> bytes(static_cast<size_t>(n) * kEntrySize);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return RefuseBody("the phrase index is cut off");
    m_entryCount = n;
    m_index.resize(static_cast<size_t>(n));
    m_indexVersion = NextIndexVersion();
    for (int i = 0; i < n; ++i) {
        const BYTE* p = bytes.data() + static_cast<size_t>(i) * kEntrySize;
        CPhraseIndexEntry& e = m_index[static_cast<size_t>(i)];
        e.keyWord = ReadInt32(p);
        e.keyPosition = ReadInt32(p + 4);
        e.wordOffset = ReadInt32(p + 8);
        e.poolOffset = ReadInt32(p + 12);
        e.kind = ReadInt32(p + 16);
    }

    int t = 0, b = 0;
    if (!ReadFileInt32(file, t) || !ReadFileInt32(file, b) || t < 0 || b < 0)
        return RefuseBody("the text list is cut off or has a negative size");
    if (b > RemainingBytes(file))
        return RefuseBody("the text list is longer than the file");
    std::vector<BYTE>& packed = m_textList.GetPacked();
    packed.assign(static_cast<size_t>(b), 0);
    if (b > 0 && std::fread(packed.data(), 1, packed.size(), file) != packed.size())
        return RefuseBody("the text list is cut off");
    // The number of texts is bounded by both the packed bytes and the entries before the list is
    // resized to it.
    if (t > b || t > n)
        throw new CStrException("phrase database: %d texts cannot be held by %d bytes and %d entries", t, b, n);
    std::vector<CString>& texts = m_textList.GetTexts();
    texts.resize(static_cast<size_t>(t));
    const BYTE* cursor = packed.data();
    const BYTE* end = packed.data() + packed.size();
    // The cursor moves on from text to text, so the strings have to be unpacked in stored order.
    for (CString& text : texts)
        ExtractScrambledString(text, cursor, end);

    int m = 0;
    if (!ReadFileInt32(file, m) || m <= 0)
        return RefuseBody("the word list is empty or cut off");
    if (static_cast<long long>(m) * 4 > RemainingBytes(file))
        return RefuseBody("the word list is longer than the file");
    bytes.assign(static_cast<size_t>(m) * 4, 0);
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return RefuseBody("the word list is cut off");
    m_words.resize(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i)
        m_words[static_cast<size_t>(i)] = ReadInt32(bytes.data() + 4 * static_cast<size_t>(i));

    int p = 0;
    if (!ReadFileInt32(file, p) || p < 0)
        return RefuseBody("the tree pool size is cut off or negative");
    // File position of the first pool byte. Pool offsets are relative to it, both when seeking in
    // the file and when addressing the mapping.
    m_poolPosition = std::ftell(file);
    if (p > RemainingBytes(file))
        return RefuseBody("the tree pool is longer than the file");
    m_poolSize = p;
    m_poolInMemory = (flags & kPhraseOpenInMemory) == kPhraseOpenInMemory;
    if (m_poolInMemory) {
        // Without the in-memory flag an empty pool gets past this point, but the offset check
        // below then throws, as each entry needs at least two pool bytes.
        if (p == 0)
            return RefuseBody("the tree pool is empty");
        m_pool.assign(static_cast<size_t>(p), 0);
        if (std::fread(m_pool.data(), 1, m_pool.size(), file) != m_pool.size())
            return RefuseBody("the tree pool is cut off");
    }

    // When the pool was left in the file, the position is still at its start, and the word index
    // comes after its last byte.
    if (std::fseek(file, m_poolPosition + p, SEEK_SET) != 0)
        return RefuseBody("cannot seek past the tree pool");
    BYTE wField[4];
    // Reading single bytes tells a file that ends here (0 bytes) from one cut inside the count (1
    // to 3 bytes).
    const size_t got = std::fread(wField, 1, 4, file);
    if (got != 0) {
        // A file that ends right after the pool has no word index.
        if (got != 4)
            return RefuseBody("the word-index count is cut off");
        const int w = ReadInt32(wField);
        if (w < 0 || static_cast<long long>(w) * 8 > RemainingBytes(file))
            return RefuseBody("the word index is longer than the file");
        bytes.assign(static_cast<size_t>(w) * 8, 0);
        if (w > 0 && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
            return RefuseBody("the word index is cut off");
        m_wordIndex.resize(static_cast<size_t>(w));
        for (int i = 0; i < w; ++i)
            m_wordIndex[static_cast<size_t>(i)] = {ReadInt32(bytes.data() + 8 * static_cast<size_t>(i)),
                                                   ReadInt32(bytes.data() + 8 * static_cast<size_t>(i) + 4)};
    }

    // The offsets must agree with the blocks they point into.
    int previousOffset = 0;
    for (int i = 0; i < n; ++i) {
        const CPhraseIndexEntry& e = m_index[static_cast<size_t>(i)];
        // Offsets may repeat but not fall, because GetEntryWords ends an entry's words at the
        // offset of the next entry. With offsets 0, 2, 5 and 6 words, the entries own 2, 3 and 1
        // words.
        if (e.wordOffset < previousOffset || e.wordOffset > m)
            throw new CStrException("phrase database: entry %d has word offset %d outside %d..%d", i + 1,
                                    e.wordOffset, previousOffset, m);
        previousOffset = e.wordOffset;
        // The 2 stands for the length bytes in front of each tree. Adding in long long keeps an
        // offset near the int limit from wrapping to a negative number and passing.
        if (e.poolOffset < 0 || static_cast<long long>(e.poolOffset) + 2 > p)
            throw new CStrException("phrase database: entry %d has pool offset %d outside a pool of %d bytes",
                                    i + 1, e.poolOffset, p);
    }
    for (size_t i = 0; i < m_wordIndex.size(); ++i) {
        const WordPair& pair = m_wordIndex[i];
        if (pair.second < 1 || pair.second > n)
            throw new CStrException("phrase database: word index names phrase %d of %d", pair.second, n);
        // PhrasesOfWord bisects with the same KeyPairLess, so pairs out of this order would be
        // missed there. Equal pairs are allowed, as a phrase may hold a word twice.
        if (i > 0 && KeyPairLess(pair, m_wordIndex[i - 1]))
            throw new CStrException("phrase database: word index out of order at pair %zu", i + 1);
    }
    return 0;
}

// Brings a pool left in the file into memory, which must happen before trees are appended or the
// database is written. Once the pool is in memory, further calls return true at once.
bool CPhraseDatabase::LoadPoolFromFile() {
    if (m_poolInMemory)
        return true;
    if (!m_file || std::fseek(m_file, m_poolPosition, SEEK_SET) != 0)
        return false;
    m_pool.assign(static_cast<size_t>(m_poolSize), 0);
    if (!m_pool.empty() && std::fread(m_pool.data(), 1, m_pool.size(), m_file) != m_pool.size()) {
        // m_poolInMemory stays false here, so after a failed read the look-ups go on using the
        // mapping or the file.
        m_pool.clear();
        return false;
    }
    m_poolInMemory = true;
    // The file may be written next: no mapping may outlive the pool read.
    m_mapping.Close();
    return true;
}

// Returns 0 on success, 1 if the file cannot be opened for writing and 2 if the old pool cannot be
// read or a write fails.
int CPhraseDatabase::Save(const char* name, const char* language, int /*flags*/) {
    // Read a pool left in the file first: the file may be the one written.
    if (!LoadPoolFromFile())
        return 2;
    const CString path = CString(name ? name : "") + ".phr";
    // Opening with "wb" empties an existing file at once, which is why the pool has to be in
    // memory by now.
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return 1;
    m_header.Set(kDataFileMaker, kPhrasesFileType, kPhrasesFileVersion, language ? language : "");
    int rc = WriteBody(file);
    // Buffered bytes may only reach the disk on closing, so a failed close counts as a failed
    // write. An earlier error code is kept.
    if (std::fclose(file) != 0 && rc == 0)
        rc = 2;
    return rc;
}

// Writes the blocks in the order in which ReadBody takes them; a change to one needs the same
// change in the other. The index and the pool may not be empty, so a database without phrases
// gives 2.
int CPhraseDatabase::WriteBody(FILE* file) {
    if (!file)
        return 1;
    if (!LoadPoolFromFile())
        return 2;
    if (!m_header.Write(file))
        return 2;

    std::vector<BYTE> bytes;
    // Five 4-byte fields make the 20 bytes of kEntrySize, in the order ReadBody picks them apart.
    for (const CPhraseIndexEntry& e : m_index) {
        AppendInt32(bytes, e.keyWord);
        AppendInt32(bytes, e.keyPosition);
        AppendInt32(bytes, e.wordOffset);
        AppendInt32(bytes, e.poolOffset);
        AppendInt32(bytes, e.kind);
    }
    if (!WriteFileInt32(file, GetPhraseCount()) || !WriteBlock(file, bytes, false))
        return 2;

    // Packing is put off until now because AddPhrase changes only the texts and not their packed
    // bytes.
    m_textList.Pack();
    const std::vector<BYTE>& packed = m_textList.GetPacked();
    // A database without H phrases has an empty text block; that is no error.
    if (!WriteFileInt32(file, m_textList.GetCount()) || !WriteFileInt32(file, static_cast<int>(packed.size())) ||
        !WriteBlock(file, packed, true))
        return 2;

    bytes.clear();
    for (int w : m_words)
        AppendInt32(bytes, w);
    if (!WriteFileInt32(file, static_cast<int>(m_words.size())) || !WriteBlock(file, bytes, false))
        return 2;

    if (!WriteFileInt32(file, static_cast<int>(m_pool.size())) || !WriteBlock(file, m_pool, false))
        return 2;

    // Without a word index not even a zero count is written: the file ends after the pool, which
    // ReadBody accepts.
    if (!m_wordIndex.empty()) {
        bytes.clear();
        for (const WordPair& pair : m_wordIndex) {
            AppendInt32(bytes, pair.first);
            AppendInt32(bytes, pair.second);
        }
        if (!WriteFileInt32(file, static_cast<int>(m_wordIndex.size())) || !WriteBlock(file, bytes, false))
            return 2;
    }
    return 0;
}

// ---- look-ups ---------------------------------------------------------------

std::vector<int> CPhraseDatabase::GetEntryWords(int i) const {
    // An entry does not store how many words it has: they run from its own offset to that of the
    // next entry, or to the end of the list for the last one. An index outside the entries gives
    // an empty list.
    if (i < 0 || i >= GetPhraseCount())
        return {};
    const size_t size = m_words.size();
    size_t first = static_cast<size_t>(std::max(0, m_index[static_cast<size_t>(i)].wordOffset));
    size_t last = i + 1 < GetPhraseCount()
                      ? static_cast<size_t>(std::max(0, m_index[static_cast<size_t>(i) + 1].wordOffset))
                      : size;
    // Clamping both ends to the list keeps the iterators valid whatever the offsets are.
    first = std::min(first, size);
    last = std::min(last, size);
    if (last <= first)
        return {};
    return std::vector<int>(m_words.begin() + static_cast<long>(first), m_words.begin() + static_cast<long>(last));
}

// The sort order of the index: key word first, then kind. Words compare as unsigned, so -1 comes
// after 5, and insertion and bisection must both keep to this. Bits of kind outside
// kPhraseKindMask do not count.
bool CPhraseDatabase::EntryBefore(const CPhraseIndexEntry& a, int keyWord, int kindNibble) const {
    const UINT ak = static_cast<UINT>(a.keyWord), bk = static_cast<UINT>(keyWord);
    if (ak != bk)
        return ak < bk;
    return (a.kind & kPhraseKindMask) < (kindNibble & kPhraseKindMask);
}

// Gives the first entry not before the key word and kind, or GetPhraseCount() if there is none, so
// the caller must check both the bound and the key. With kind 0 it lands on the first entry of the
// word whatever its kind.
int CPhraseDatabase::LowerBoundEntry(int keyWord, int kind) const {
    // The 0 is a dummy value that the comparison ignores; the key sought comes in through the
    // capture.
    auto it = std::lower_bound(m_index.begin(), m_index.end(), 0,
                               [&](const CPhraseIndexEntry& e, int) { return EntryBefore(e, keyWord, kind); });
    return static_cast<int>(it - m_index.begin());
}

int CPhraseDatabase::GetPhraseFlags(int number) const {
    // Zero means no phrase and has to be caught here, since 0 - 1 under the mask would turn into
    // kIndexMask, a positive index.
    if (number == 0)
        return 0;
    const int i = (number - 1) & kIndexMask;
    if (i >= m_entryCount || i >= GetPhraseCount())
        return 0;
    return m_index[static_cast<size_t>(i)].kind & 0xFF;
}

// A number that names no phrase arrives in the switch as flags 0, so it is not told apart from a
// stored phrase with flags 0.
char CPhraseDatabase::GetPhraseKind(int number) const {
    switch (GetPhraseFlags(number) & kPhraseKindMask) {
    case kPhraseKindH: return 'H';
    case kPhraseKindC: return 'C';
    case kPhraseKindR: return 'R';
    case kPhraseKindI: return 'I';
    case kPhraseKindG: return 'G';
    case kPhraseKindD: return 'D';
    case kPhraseKindV: return 'V';
    default: return '?';
    }
}

// Unpacks a new tree on each call, which then belongs to the caller. A number that names no phrase
// gives nullptr; a damaged offset or tree throws a CStrException pointer. The pool bytes come from
// memory, from the mapping or from the file, in that order of preference.
CParseTree* CPhraseDatabase::GetPhraseTree(int number) {
    if (number == 0)
        return nullptr;
    const int i = (number - 1) & kIndexMask;
    if (i >= m_entryCount || i >= GetPhraseCount())
        return nullptr;
    const int offset = m_index[static_cast<size_t>(i)].poolOffset;
    std::vector<BYTE> buffer;
    const BYTE* start = nullptr;
    size_t available = 0;
    if (m_poolInMemory) {
        if (offset < 0 || static_cast<size_t>(offset) + 2 > m_pool.size())
            throw new CStrException("phrase %d: tree offset %d outside the pool", number, offset);
        start = m_pool.data() + offset;
        available = m_pool.size() - static_cast<size_t>(offset);
    } else if (m_mapping.IsOpen()) {
        if (offset < 0 || static_cast<long long>(offset) + 2 > m_poolSize)
            throw new CStrException("phrase %d: tree offset %d outside the pool", number, offset);
        start = m_mapping.data() + m_poolPosition + offset;
        available = static_cast<size_t>(m_poolSize - offset);
    } else {
        if (!m_file)
            return nullptr;
        BYTE length[2];
        if (offset < 0 || static_cast<long long>(offset) + 2 > m_poolSize ||
            std::fseek(m_file, m_poolPosition + offset, SEEK_SET) != 0 || std::fread(length, 1, 2, m_file) != 2)
            throw new CStrException("phrase %d: tree offset %d outside the pool", number, offset);
        // The length is stored low byte first: 0x34 0x12 means 0x1234, or 4660 bytes, not counting
        // the two length bytes.
        const size_t size = static_cast<size_t>(length[0] | length[1] << 8);
        if (static_cast<long long>(offset) + 2 + static_cast<long long>(size) > m_poolSize)
            throw new CStrException("phrase %d: tree of %zu bytes runs past the pool", number, size);
        // The length bytes are put back in front, so the buffer looks like a piece of the pool and
        // the decoding below is the same for all three sources.
        buffer.resize(size + 2);
        buffer[0] = length[0];
        buffer[1] = length[1];
        if (size > 0 && std::fread(buffer.data() + 2, 1, size, m_file) != size)
            throw new CStrException("phrase %d: tree cut off by the end of the file", number);
        start = buffer.data();
        available = buffer.size();
    }
    // The tree may not read beyond its own stored length.
    const size_t size = static_cast<size_t>(start[0] | start[1] << 8);
    if (size + 2 > available)
        throw new CStrException("phrase %d: tree of %zu bytes runs past the pool", number, size);
    const BYTE* cursor = start;
    // The end passed on is that of this tree and not of the pool, so a damaged count throws in
    // Need instead of running into the next tree.
    CParseTree* tree = ReadPackedTree(cursor, start + 2 + size, true);

    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    for (CParseTree* leaf : leaves) {
        const CString& text = leaf->GetOwnText();
        // The mark is not part of the packed format, so it is worked out from the first letter of
        // each leaf on every unpacking.
        if (!text.IsEmpty() && IsUpperChar(text[0]))
            leaf->AddProperty(new CSimpleProperty(ID_MARKED_CAPITALIZATION, 4));
    }
    return tree;
}

// Reads the lexeme of the root's current reading straight from the packed bytes, without building
// a tree. Returns 0 if there is no such phrase or no current reading, and -1 if the bytes are
// damaged or the pool is neither in memory nor mapped; a caller can then turn to GetPhraseTree.
int CPhraseDatabase::GetPhraseRootLexeme(int number) const {
    if (number == 0)
        return 0;
    const int i = (number - 1) & kIndexMask;
    if (i >= m_entryCount || i >= GetPhraseCount())
        return 0;
    const int offset = m_index[static_cast<size_t>(i)].poolOffset;
    const BYTE* start = nullptr;
    size_t available = 0;
    if (m_poolInMemory) {
        if (offset < 0 || static_cast<size_t>(offset) + 2 > m_pool.size())
            return -1;
        start = m_pool.data() + offset;
        available = m_pool.size() - static_cast<size_t>(offset);
    } else if (m_mapping.IsOpen()) {
        if (offset < 0 || static_cast<long long>(offset) + 2 > m_poolSize)
            return -1;
        start = m_mapping.data() + m_poolPosition + offset;
        available = static_cast<size_t>(m_poolSize - offset);
    } else {
        return -1;
    }
    // The root as ReadPackedTree reads it: length, role, current reading,
    // then the readings (lexeme, category, forms of attribute pairs).
    const size_t size = static_cast<size_t>(start[0] | start[1] << 8);
    if (size + 2 > available)
        return -1;
    const BYTE* cursor = start + 2;
    const BYTE* end = start + 2 + size;
    // Six bytes: four for the role, one for the number of the current reading and one for the
    // count of readings.
    if (end - cursor < 6)
        return -1;
    const int current = cursor[4];
    const int count = cursor[5];
    cursor += 6;
    for (int r = 0; r < count; ++r) {
        // A reading starts with nine bytes: lexeme (4), category (4) and the count of forms (1).
        if (end - cursor < 9)
            return -1;
        if (r == current)
            return ReadInt32(cursor);
        const int forms = cursor[8];
        cursor += 9;
        for (int f = 0; f < forms; ++f) {
            if (end - cursor < 1)
                return -1;
            // Earlier readings have no stored length, so their forms must be stepped over one by
            // one. A reading with one form of two attributes takes 9 + 1 + 2 * 8 = 26 bytes.
            const size_t attributes = *cursor++;
            if (static_cast<size_t>(end - cursor) < attributes * 8)
                return -1;
            cursor += attributes * 8;
        }
    }
    // The current number is not below the count of readings, as in a root without readings;
    // ReadPackedTree sets no current reading in that case either.
    return 0;
}

void CPhraseDatabase::MarkPhraseTree(CParseTree* node, int value) {
    if (!node)
        return;
    std::vector<CParseTree*> nodes;
    node->CollectNodes(nodes);
    // Every node gets a property object of its own, whereas MarkPhraseNode marks just the one node
    // it is given.
    for (CParseTree* n : nodes)
        n->AddProperty(new CIntProperty(ID_PHRASE_TREE, value));
}

void CPhraseDatabase::MarkPhraseNode(CParseTree* node, int value) {
    if (node)
        node->AddProperty(new CIntProperty(ID_PHRASE_TREE, value));
}

// Picks the position of the word that keys the fewest entries so far, so that looking a phrase up
// by its key word goes through a short run. If words 7, 0, 9 key 3, 40 and 1 entries, the result
// is 2. Ties go to the earlier word; an empty list gives 0, which the caller must not use as an
// index.
int CPhraseDatabase::FindRarestWord(const std::vector<int>& words) const {
    int best = 0;
    long bestCount = -1;
    for (size_t k = 0; k < words.size(); ++k) {
        // A gap (word 0) is no index word: the matchers look phrases up by
        // the lexemes of the sentence's words.
        if (words[k] == 0 && bestCount >= 0)
            continue;
        const UINT key = static_cast<UINT>(words[k]);
        // Needs the index sorted by unsigned key word. The search compares entry with key and key
        // with entry, so the lambda has to serve both argument orders.
        auto range = std::equal_range(
            m_index.begin(), m_index.end(), key,
            [](const auto& a, const auto& b) {
                if constexpr (std::is_same_v<std::decay_t<decltype(a)>, CPhraseIndexEntry>)
                    return static_cast<UINT>(a.keyWord) < b;
                else
                    return a < static_cast<UINT>(b.keyWord);
            });
        const long count = range.second - range.first;
        // The last condition lets a real word replace a gap in first place even if it keys more
        // entries; a gap stays chosen only if all words are gaps.
        if (bestCount < 0 || count < bestCount || (words[best] == 0 && words[k] != 0)) {
            best = static_cast<int>(k);
            bestCount = count;
        }
    }
    return best;
}

// Lists each word of every phrase with the phrase's number. AddPhrase does not update this list
// and its insertions shift the numbers, so it must be rebuilt after the last phrase is added and
// before it is searched or saved.
void CPhraseDatabase::BuildWordIndex() {
    m_wordIndex.clear();
    for (int i = 0; i < GetPhraseCount(); ++i)
        for (int w : GetEntryWords(i))
            m_wordIndex.emplace_back(w, i + 1);
    // Stable: within one word the phrase numbers stay ascending.
    std::stable_sort(m_wordIndex.begin(), m_wordIndex.end(), [](const WordPair& a, const WordPair& b) {
        return static_cast<UINT>(a.first) < static_cast<UINT>(b.first);
    });
}

std::vector<int> PhrasesOfWord(const std::vector<std::pair<int, int>>& wordIndex, int wordId) {
    using WordPair = std::pair<int, int>;
    std::vector<int> phrases;
    // Phrase numbers start at 1, so the pair with 0 does not come after any pair of this word, and
    // the search stops at the first of them.
    auto it = std::lower_bound(wordIndex.begin(), wordIndex.end(), WordPair(wordId, 0),
                               [](const WordPair& a, const WordPair& b) { return KeyPairLess(a, b); });
    for (; it != wordIndex.end() && it->first == wordId; ++it)
        phrases.push_back(it->second);
    return phrases;
}

std::vector<int> CPhraseDatabase::GetPhrasesWithWord(int wordId) const { return PhrasesOfWord(m_wordIndex, wordId); }

void CPhraseDatabase::FindPhraseTreesStartingWith(const std::vector<std::vector<int>>& tokenReadings,
                                                  std::vector<CParseTree*>& trees) {
    // Only the pointers are dropped: trees from an earlier call are not deleted, and the ones
    // returned here belong to the caller.
    trees.clear();
    const size_t tokens = tokenReadings.size();
    std::set<int> found;
    // The key of an entry is its rarest word, which can stand at any position, so the readings of
    // every token are tried as keys and not just those of the first.
    for (const std::vector<int>& readings : tokenReadings) {
        for (int r : readings) {
            // A reading that keys no entry only ends its own search.
            for (int i = LowerBoundEntry(r, 0); i < GetPhraseCount() && m_index[static_cast<size_t>(i)].keyWord == r;
                 ++i) {
                const std::vector<int> words = GetEntryWords(i);
                if (words.size() < tokens)
                    continue;
                bool match = true;
                // The first words of the phrase must fit the tokens in order. Readings {4, 9} and
                // {7} accept the words 9 7 3 but not 7 9; words beyond the tokens are free.
                for (size_t k = 0; k < tokens && match; ++k) {
                    const std::vector<int>& ids = tokenReadings[k];
                    match = std::find(ids.begin(), ids.end(), words[k]) != ids.end();
                }
                // An entry can be reached again through a repeated reading, and the set keeps it
                // from being unpacked and returned twice.
                if (!match || !found.insert(i + 1).second)
                    continue;
                if (CParseTree* tree = GetPhraseTree(i + 1)) {
                    MarkPhraseNode(tree, i + 1);
                    trees.push_back(tree);
                }
            }
        }
    }
}

// ---- adding -----------------------------------------------------------------

int CPhraseDatabase::AddPhrase(CParseTree* tree, int kind) {
    // Returns 0 when the phrase is stored, -1 without a tree, -2 if the old pool cannot be loaded
    // or the phrase does not fit the packed format, and -3 for a repeat. The tree is only read and
    // not kept.
    if (!tree)
        return -1;
    if (m_firstAdd) {
        m_firstAdd = 0;
        // The set knows only the phrases added since the last opening, so a phrase that came from
        // the file is not reported as a repeat.
        m_added.clear();
        m_index.reserve(50000);
        m_pool.reserve(5000000);
        m_words.reserve(150000);
    }
    // New trees go after the old ones, so the old pool must be at hand.
    if (!LoadPoolFromFile())
        return -2;
    const CString text = tree->GetText();
    // Root lexeme and text together make a repeat, so the same text under another lexeme is a
    // phrase of its own.
    const std::pair<int, std::string> added(tree->GetLexemeId(), text.str());
    if (m_added.count(added))
        return -3;
    const int nibble = kind & kPhraseKindMask;
    if (nibble == kPhraseKindH && static_cast<size_t>(text.GetLength()) > kMaxByteCount)
        return -2;
    // Packing goes to a separate buffer, so a tree that does not fit leaves the pool and the index
    // as they were.
    std::vector<BYTE> packed;
    try {
        WritePackedTree(tree, packed, true);
    } catch (CStrException* e) {
        delete e;
        return -2;
    }
    // Noted only after packing has worked; a refused phrase would otherwise come back as a repeat
    // at the next try.
    m_added.insert(added);

    CPhraseIndexEntry entry;
    // The offset must be taken before the packed bytes are appended, as the tree begins at the old
    // end of the pool.
    entry.poolOffset = static_cast<int>(m_pool.size());
    entry.kind = kind;
    m_indexVersion = NextIndexVersion();
    m_pool.insert(m_pool.end(), packed.begin(), packed.end());

    std::vector<CParseTree*> leaves;
    tree->CollectLeaves(leaves);
    std::vector<int> words;
    for (const CParseTree* leaf : leaves)
        words.push_back(leaf->GetLexemeId());
    // The words are counted against the index as it stands before this entry goes in, so the
    // choice of key depends on the order in which phrases are added.
    entry.keyPosition = FindRarestWord(words);
    entry.keyWord = words.empty() ? 0 : words[static_cast<size_t>(entry.keyPosition)];

    // An H phrase is kept by its text: it adds nothing to m_words, and its entry goes to the place
    // its text got in the text list.
    if (nibble == kPhraseKindH) {
        entry.wordOffset = 0;
        const size_t place = std::min(static_cast<size_t>(m_textList.InsertSortedUnique(text)), m_index.size());
        m_index.insert(m_index.begin() + static_cast<long>(place), entry);
        return 0;
    }

    // Within one key word and kind the entries are ordered by their words, compared as unsigned.
    // New words 4 9 pass an entry 4 7 and stop in front of 4 12; if one phrase is the beginning of
    // the other, the new one goes after.
    size_t i = static_cast<size_t>(LowerBoundEntry(entry.keyWord, nibble));
    for (; i < m_index.size() && m_index[i].keyWord == entry.keyWord && (m_index[i].kind & kPhraseKindMask) == nibble;
         ++i) {
        const std::vector<int> other = GetEntryWords(static_cast<int>(i));
        const size_t common = std::min(words.size(), other.size());
        size_t k = 0;
        while (k < common && words[k] == other[k])
            ++k;
        if (k < common && static_cast<UINT>(words[k]) < static_cast<UINT>(other[k]))
            break;
    }
    if (i < m_index.size()) {
        // The new entry takes over the offset of the entry it pushes back, and all later offsets
        // grow by the number of its words. With offsets 0, 2, 5, three words inserted at place 1
        // give 0, 2, 5, 8.
        entry.wordOffset = m_index[i].wordOffset;
        m_index.insert(m_index.begin() + static_cast<long>(i), entry);
        m_words.insert(m_words.begin() + entry.wordOffset, words.begin(), words.end());
        for (size_t j = i + 1; j < m_index.size(); ++j)
            m_index[j].wordOffset += static_cast<int>(words.size());
    } else {
        entry.wordOffset = static_cast<int>(m_words.size());
        m_words.insert(m_words.end(), words.begin(), words.end());
        m_index.push_back(entry);
    }
    return 0;
}

// ---- packed trees -------------------------------------------------------------

void CPhraseDatabase::WriteReadings(const CParseTree* node, std::vector<BYTE>& pool) {
    const std::vector<CSyntForm*>& readings = node->GetSyntFormsConst();
    // Each list is preceded by its count in one byte, so a tree with more than 255 readings, forms
    // or attributes in one list throws.
    pool.push_back(CountByte(readings.size(), "readings"));
    for (const CSyntForm* reading : readings) {
        // A null reading is written as zeros without forms instead of being left out, so the
        // stored number of the current reading still fits.
        AppendInt32(pool, reading ? reading->GetLexemeId() : 0);
        AppendInt32(pool, reading ? reading->GetCategory() : 0);
        if (!reading) {
            pool.push_back(0);
            continue;
        }
        const std::vector<CMorphForm*>& forms = reading->GetMorphForms();
        pool.push_back(CountByte(forms.size(), "forms"));
        for (const CMorphForm* form : forms) {
            if (!form) {
                pool.push_back(0);
                continue;
            }
            const std::vector<CMorphAttribute>& attributes = form->GetAttributes();
            pool.push_back(CountByte(attributes.size(), "attributes"));
            for (const CMorphAttribute& a : attributes) {
                AppendInt32(pool, a.GetKey());
                AppendInt32(pool, a.GetValue());
            }
        }
    }
}

// Packs a node as role, current reading, readings, child count and children, then the text where
// there is one. An exception leaves part of the tree in the pool buffer, so the caller should pass
// one it can throw away.
void CPhraseDatabase::WritePackedTree(const CParseTree* node, std::vector<BYTE>& pool, bool root) {
    if (!node)
        throw new CStrException("phrase tree: no node to pack");
    size_t start = 0;
    if (root) {
        // Room for the length, which is known only after the whole tree has been packed.
        pool.push_back(0);
        pool.push_back(0);
        start = pool.size();
    }
    AppendInt32(pool, node->GetSyntRole());
    const std::vector<CSyntForm*>& readings = node->GetSyntFormsConst();
    auto current = std::find(readings.begin(), readings.end(), node->GetSyntForm());
    const size_t currentIndex =
        node->GetSyntForm() && current != readings.end() ? static_cast<size_t>(current - readings.begin()) : 0;
    // The cast cannot lose anything in an accepted tree, since WriteReadings right after it throws
    // above 255 readings. Without a current reading, or with one that is not in the list, 0 is
    // stored.
    pool.push_back(static_cast<BYTE>(currentIndex));
    WriteReadings(node, pool);

    std::vector<const CParseTree*> children;
    // Null children are left out before counting, because the count has to match the nodes that
    // follow.
    for (const CParseTree* child : node->GetChildren())
        if (child)
            children.push_back(child);
    pool.push_back(CountByte(children.size(), "children"));
    for (const CParseTree* child : children)
        WritePackedTree(child, pool, false);
    // Inner nodes below the root have no text in the pool. ReadPackedTree must use the same
    // condition, or it would take the next node for a text.
    if (children.empty() || root) {
        const CString& text = node->GetOwnText();
        if (static_cast<size_t>(text.GetLength()) > kMaxByteCount)
            throw new CStrException("phrase tree: a text of %d bytes does not fit the packed format", text.GetLength());
        AppendScrambledString(text, pool);
    }
    if (root) {
        // The length leaves out its own two bytes and can be at most 65535.
        const size_t size = pool.size() - start;
        if (size > kMaxPackedTree)
            throw new CStrException("phrase tree: %zu packed bytes do not fit the 2-byte length", size);
        pool[start - 2] = static_cast<BYTE>(size);
        pool[start - 1] = static_cast<BYTE>(size >> 8);
    }
}

// The mirror of WriteReadings. Each fixed part is checked with Need before it is read, and the
// cursor is left just behind the last reading.
void CPhraseDatabase::ReadReadings(CParseTree* node, const BYTE*& cursor, const BYTE* end) {
    Need(cursor, end, 1);
    const int count = *cursor++;
    for (int r = 0; r < count; ++r) {
        Need(cursor, end, 9);
        CSyntForm* reading = new CSyntForm;
        node->GetSyntForms().push_back(reading);  // the node owns it from here
        reading->SetLexemeId(ReadInt32(cursor));
        reading->SetCategory(ReadInt32(cursor + 4));
        const int forms = cursor[8];
        cursor += 9;
        for (int f = 0; f < forms; ++f) {
            Need(cursor, end, 1);
            CMorphForm* form = new CMorphForm;
            reading->GetMorphForms().push_back(form);
            const int attributes = *cursor++;
            // All attributes of the form are checked at once, 8 bytes each, so the loop below can
            // read without further checks.
            Need(cursor, end, static_cast<size_t>(attributes) * 8);
            for (int a = 0; a < attributes; ++a) {
                form->GetAttributes().emplace_back(ReadInt32(cursor), ReadInt32(cursor + 4));
                cursor += 8;
            }
        }
    }
}

// The mirror of WritePackedTree. The cursor is shared by the whole recursion, so each child starts
// where the one before it ended. For the root the length is skipped here, as the caller has
// already used it to work out the end.
CParseTree* CPhraseDatabase::ReadPackedTree(const BYTE*& cursor, const BYTE* end, bool root) {
    if (root) {
        Need(cursor, end, 2);
        cursor += 2;
    }
    // Held by a smart pointer until the end, so the node is destroyed if cut-off data makes Need
    // throw halfway.
    auto node = std::make_unique<CParseTree>();
    Need(cursor, end, 5);
    const int role = ReadInt32(cursor);
    if (role != 0)
        node->SetSyntRole(role);
    const size_t current = cursor[4];
    cursor += 5;
    ReadReadings(node.get(), cursor, end);
    // A node without readings has no current reading.
    if (current < node->GetSyntForms().size())
        node->SetSyntForm(node->GetSyntForms()[current]);
    Need(cursor, end, 1);
    const int children = *cursor++;
    for (int c = 0; c < children; ++c) {
        CParseTree* child = ReadPackedTree(cursor, end, false);
        node->GetChildren().push_back(child);
        // The packed form has no parent links, so they are set while unpacking.
        child->SetParent(node.get());
    }
    if (children == 0 || root) {
        CString text;
        ExtractScrambledString(text, cursor, end);
        node->SetText(text);
    }
    return node.release();
}

// ---- the tree toolkit's kind query ----------------------------------------------

namespace {
// A plain function with the database as a parameter, so the tree toolkit can ask for a phrase's
// kind through a pointer. Without a database the answer is '?', as for an unknown kind.
char QueryPhraseKind(CPhraseDatabase* database, int phrase) {
    return database ? database->GetPhraseKind(phrase) : '?';
}
}  // namespace

// Hands the query to the tree toolkit; it has to run before the toolkit is to get phrase kinds
// from here.
void InstallPhraseKindQuery() { ParseTreeTools::SetPhraseKindQuery(&QueryPhraseKind); }
