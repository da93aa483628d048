// CPhraseDictionary: reading, look-ups and writing of the "Phrases.db" file.
#include "PhraseDictionary.h"

#include "ByteIo.h"

#include "CategoryTable.h"
#include "EngineUtils.h"
#include "ParseTree.h"
#include "PhraseDatabase.h"
#include "ScrambledText.h"
#include "StrException.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace {

// Save puts this type and the version into the header and Open sets the same values before it
// reads one, so a change to either string makes existing files fail the header check.
constexpr const char kDictionaryFileType[] = "Dictionary Phrases Database";
constexpr const char kDictionaryFileVersion[] = "1.0";
constexpr size_t kMaxRecordCount = 255;
// Kind int32, word count byte and text length byte.
constexpr long kRecordFixedSize = 6;


// Measures by seeking to the end and then goes back to where the caller was, so Open can carry on
// reading after the header. A failure gives 0, which Open's first length check then rejects.
long FileSize(FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end < 0 ? 0 : end;
}

// Lets Save hold its output in a unique_ptr, so the file is closed even when reading a phrase tree
// throws.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f)
            std::fclose(f);
    }
};

}  // namespace

CPhraseDictionary::~CPhraseDictionary() { Close(); }

// Clearing the pointer makes repeated calls harmless: Open, its failure path and the destructor
// all come through here.
void CPhraseDictionary::Close() {
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

// Reads the parts in file order: header, phrase count, pair count, word index, offset table
// length. The word index is kept in memory, while offsets and records stay in the file for
// GetPhrase to fetch one at a time.
BYTE CPhraseDictionary::Open(const char* prefix, const char* language) {
    Close();
    m_wordIndex.clear();
    m_phraseCount = 0;
    m_recordPosition = m_offsetTablePosition = 0;
    const CString path = CString(prefix ? prefix : "") + "Phrases.db";
    m_file = std::fopen(path, "rb");
    if (!m_file)
        return 0;
    m_header.Set(kDataFileMaker, kDictionaryFileType, kDictionaryFileVersion, language ? language : "");
    // The phrase count is still 0 here, so although IsOpen answers true after a header mismatch,
    // GetPhrase finds no number in range.
    if (!m_header.Read(m_file))
        return 0;
    m_fileSize = FileSize(m_file);

    // On a damaged file nothing stays open.
    auto fail = [&](const char* what) {
        Close();
        m_wordIndex.clear();
        m_phraseCount = 0;
        return new CStrException("%s: %s", path.GetString(), what);
    };
    int phrases = 0, pairs = 0;
    if (!ReadFileInt32(m_file, phrases) || !ReadFileInt32(m_file, pairs))
        throw fail("the counts are cut off");
    if (phrases < 0 || pairs < 0)
        throw fail("a count is negative");
    // Worked out in 64 bits, since 8 bytes per pair can exceed an int, and checked before the
    // buffer is allocated, so a damaged count cannot ask for a huge one. With 3 pairs the table
    // begins 8 + 24 = 32 bytes after the header.
    const long long tableStart = CDataFileHeader::kSize + 8 + 8LL * pairs;
    if (tableStart + 4 > m_fileSize)
        throw fail("the word index is longer than the file");
    std::vector<BYTE> bytes(static_cast<size_t>(pairs) * 8);
    if (pairs > 0 && std::fread(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        throw fail("the word index is cut off");
    m_wordIndex.resize(static_cast<size_t>(pairs));
    for (size_t i = 0; i < m_wordIndex.size(); ++i) {
        m_wordIndex[i] = {ReadInt32(bytes.data() + 8 * i), ReadInt32(bytes.data() + 8 * i + 4)};
        if (m_wordIndex[i].second < 1 || m_wordIndex[i].second > phrases)
            throw fail("the word index names a phrase that is not in the file");
        // PhrasesOfWord expects the index sorted by word, so a file out of order is refused here.
        if (i > 0 && KeyPairLess(m_wordIndex[i], m_wordIndex[i - 1]))
            throw fail("the word index is out of order");
    }
    // Position of the table's length field, not of its first offset; GetPhrase counts on that.
    m_offsetTablePosition = std::ftell(m_file);
    int tableLength = 0;
    if (!ReadFileInt32(m_file, tableLength))
        throw fail("the offset table is cut off");
    if (tableLength != phrases)
        throw fail("the offset table and the phrase count disagree");
    const long long recordStart = tableStart + 4 + 4LL * tableLength;
    if (recordStart > m_fileSize)
        throw fail("the offset table is longer than the file");
    m_phraseCount = phrases;
    m_recordPosition = static_cast<long>(recordStart);
    if (std::fseek(m_file, m_recordPosition, SEEK_SET) != 0)
        throw fail("cannot seek to the records");
    return 1;
}

// Goes from number to offset to record with two seeks, so it moves the file position. The outputs
// are assigned after the last read, which leaves them untouched when a read throws.
CString CPhraseDictionary::GetPhrase(int id, int& kind, std::vector<int>& words) {
    if (!m_file || id == 0)
        return CString();
    const int number = id & kIndexMask;
    if (number < 1 || number > m_phraseCount)
        return CString();
    int offset = 0;
    // Numbers start at 1 and the length field takes the first 4 bytes, so phrase 1 has its offset
    // at +4 and phrase 2 at +8.
    if (std::fseek(m_file, m_offsetTablePosition + 4L * number, SEEK_SET) != 0 || !ReadFileInt32(m_file, offset))
        throw new CStrException("phrase dictionary: the offset of phrase %d cannot be read", number);
    // Offsets count from the start of the record area, so 0 is valid. Even the smallest record,
    // with no words and no text, needs its 6 fixed bytes inside the file.
    if (offset < 0 || static_cast<long long>(m_recordPosition) + offset + kRecordFixedSize > m_fileSize)
        throw new CStrException("phrase dictionary: phrase %d has offset %d outside the records", number, offset);
    BYTE count = 0;
    int phraseKind = 0;
    if (std::fseek(m_file, m_recordPosition + offset, SEEK_SET) != 0 || !ReadFileInt32(m_file, phraseKind) ||
        std::fread(&count, 1, 1, m_file) != 1)
        throw new CStrException("phrase dictionary: the record of phrase %d is cut off", number);
    std::vector<BYTE> bytes(4 * static_cast<size_t>(count));
    if (count > 0 && std::fread(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        throw new CStrException("phrase dictionary: the words of phrase %d are cut off", number);
    CString text;
    ReadScrambledString(text, m_file, 1);
    kind = phraseKind;
    words.resize(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = ReadInt32(bytes.data() + 4 * i);
    return text;
}

std::vector<int> CPhraseDictionary::GetPhrasesWithWord(int wordId) const { return PhrasesOfWord(m_wordIndex, wordId); }

// Takes each phrase holding a reading of any token as a candidate, then compares its words from
// the first one on. For tokens {5} and {7, 8}, a phrase 5 8 9 fits and is met through both 5 and
// 8, but a phrase 7 5 fails at once. No tokens, or a token without readings, gives no result.
void CPhraseDictionary::FindPhrasesStartingWith(const std::vector<std::vector<int>>& tokenReadings,
                                                std::vector<int>& phrases, std::vector<CString>& texts) {
    phrases.clear();
    texts.clear();
    const size_t tokens = tokenReadings.size();
    for (const std::vector<int>& readings : tokenReadings) {
        for (int r : readings) {
            for (int q : GetPhrasesWithWord(r)) {
                int kind = 0;
                std::vector<int> words;
                const CString text = GetPhrase(q, kind, words);
                if (words.size() < tokens)
                    continue;
                bool match = true;
                for (size_t k = 0; k < tokens && match; ++k) {
                    const std::vector<int>& ids = tokenReadings[k];
                    match = std::find(ids.begin(), ids.end(), words[k]) != ids.end();
                }
                // The same phrase can turn up under several readings, so its number is looked for
                // before it is added; phrases and texts stay parallel.
                if (match && std::find(phrases.begin(), phrases.end(), q) == phrases.end()) {
                    phrases.push_back(q);
                    texts.push_back(text);
                }
            }
        }
    }
}

// Writes zeros for the offset table, then the records while noting where each begins, and finally
// goes back to fill the table in.
void CPhraseDictionary::Save(CPhraseDatabase& source, const char* path, const char* language) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path ? path : "", "wb"));
    if (!file)
        return;
    FILE* f = file.get();
    m_header.Set(kDataFileMaker, kDictionaryFileType, kDictionaryFileVersion, language ? language : "");
    m_header.Write(f);
    const int phrases = source.GetPhraseCount();
    std::cout << '\n' << path << "  Size = " << phrases << std::endl;

    // Also replaces this object's own index, so GetPhrasesWithWord answers from the source
    // afterwards.
    m_wordIndex = source.GetWordIndex();
    WriteFileInt32(f, phrases);
    WriteFileInt32(f, static_cast<int>(m_wordIndex.size()));
    for (const WordPair& pair : m_wordIndex) {
        WriteFileInt32(f, pair.first);
        WriteFileInt32(f, pair.second);
    }
    const long tablePosition = std::ftell(f);
    WriteFileInt32(f, phrases);
    // Reserves the table's full size, so that the records start where Open computes them.
    for (int k = 0; k < phrases; ++k)
        WriteFileInt32(f, 0);

    std::vector<int> offsets(static_cast<size_t>(phrases));
    int running = 0;
    for (int k = 1; k <= phrases; ++k) {
        offsets[static_cast<size_t>(k - 1)] = running;
        std::unique_ptr<CParseTree> tree(source.GetPhraseTree(k));
        // A number without a tree still gets a record, with no words and an empty text, so that
        // later phrases keep their numbers.
        CString text = tree ? tree->GetText() : CString();
        // The counts are single bytes: longer phrases are cut to fit.
        if (static_cast<size_t>(text.GetLength()) > kMaxRecordCount)
            text = text.Left(static_cast<int>(kMaxRecordCount));
        std::vector<CParseTree*> leaves;
        if (tree)
            tree->CollectLeaves(leaves);
        // Must come before the cast to a byte below, where 256 leaves would turn into a count of
        // 0.
        if (leaves.size() > kMaxRecordCount)
            leaves.resize(kMaxRecordCount);
        WriteFileInt32(f, source.GetPhraseFlags(k));
        const BYTE count = static_cast<BYTE>(leaves.size());
        std::fwrite(&count, 1, 1, f);
        for (const CParseTree* leaf : leaves)
            WriteFileInt32(f, leaf->GetLexemeId());
        WriteScrambledString(text, f, 1);
        // Has to equal the bytes just written, or every later offset is wrong: 3 words and a
        // 12-byte text make 6 + 12 + 12 = 30.
        running += static_cast<int>(kRecordFixedSize) + 4 * count + text.GetLength();
        if (k % 50 == 0)
            std::cout << "\r Fraza = " << k << std::flush;
    }

    std::fseek(f, tablePosition, SEEK_SET);
    // Writes the same length again, which moves the position on to the first offset.
    WriteFileInt32(f, phrases);
    for (int offset : offsets)
        WriteFileInt32(f, offset);
}
