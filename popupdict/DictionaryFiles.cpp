// Readers of the translation-link, phrase and lexicon-list files, and the dictionary set.
#include "DictionaryFiles.h"

#include "Path.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

// Reads up to 32 bits, lowest bit first, and may cross from one word into the next. With a first
// word of 0x0D (binary 1101), reading 2 bits gives 1 and the next 2 bits give 3. Widths of zero or
// below read nothing, and larger ones are cut to 32.
uint32_t CBitBlock::ReadBits(int k)
{
    if (k <= 0)
        return 0;
    if (k > 32)
        k = 32;
    uint32_t value = 0;
    for (int i = 0; i < k; ++i) {
        const uint32_t p = m_position + static_cast<uint32_t>(i);
        uint32_t bit = 0;
        // Bits past the end read as 0 and set the overrun flag, which stays set until Rewind or
        // Seek. Callers can therefore read a whole record and check once afterwards.
        if (p < m_bitCount && p / 32 < m_words.size())
            bit = (m_words[p / 32] >> (p % 32)) & 1u;
        else
            m_overrun = true;
        value |= bit << i;
    }
    // The position advances even past the end, so that a later relative Seek still lands outside
    // the block and reports the overrun.
    m_position += static_cast<uint32_t>(k);
    m_wordIndex = m_position / 32;
    return value;
}

void CBitBlock::Rewind()
{
    m_position = 0;
    m_wordIndex = 0;
    m_overrun = false;
}

void CBitBlock::Seek(uint32_t position)
{
    m_position = position;
    m_wordIndex = position / 32;
    // The flag is computed afresh from the new position. Standing exactly at the end is allowed;
    // only a read from there overruns.
    m_overrun = position > m_bitCount;
}

namespace {

// Reads whole files and little-endian fields from them, bounded by the file's size.
class FileReader
{
public:
    bool Open(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
    size_t Remaining() const { return m_data.size() - m_pos; }
    uint32_t U32()
    {
        if (Remaining() < 4)
            throw CDictFileError{"file ends inside a number"};
        const uint8_t* p = m_data.data() + m_pos;
        m_pos += 4;
        return p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    // Reads a 32-bit count of bits followed by the words that hold them, rounded up: 33 bits take
    // two words.
    CBitBlock Block()
    {
        const uint32_t bits = U32();
        // Widened to 64 bits because adding 31 to a count near the 32-bit limit would wrap. The
        // size is checked before the vector is allocated, so a damaged count cannot ask for more
        // than the file holds.
        const uint64_t words = (static_cast<uint64_t>(bits) + 31) / 32;
        if (words * 4 > Remaining())
            throw CDictFileError{"bit block past the end of the file"};
        std::vector<uint32_t> w(words);
        for (uint32_t& x : w)
            x = U32();
        return CBitBlock(std::move(w), bits);
    }
    std::vector<uint8_t> m_data;
    size_t m_pos = 0;
};

} // namespace

// Returns 0 on success, 1 when the file cannot be opened and 2 when its contents are damaged. The
// file holds the extra width, the record count, all block keys and then all blocks. On 1 the
// earlier contents stay; on 2 the object is left without records, so FindLinks finds nothing.
int CTranslationFile::Read(const std::string& path)
{
    FileReader r;
    if (!r.Open(path))
        return 1;
    try {
        m_extraWidth = r.U32();
        m_records = r.U32();
        m_keys.clear();
        m_blocks.clear();
        if (m_extraWidth > 32)
            throw CDictFileError{"extra field too wide"};
        if (m_records > 0) {
            // Full blocks plus one for the remainder. A count that is an exact multiple still has
            // a last block, with no records in it, and FindLinks relies on that layout.
            const uint64_t blocks = m_records / kRecordsPerBlock + 1;
            // Each block takes a key and a bit count.
            if (blocks * 8 > r.Remaining())
                throw CDictFileError{"more blocks than the file holds"};
            m_keys.resize(blocks);
            for (uint32_t& k : m_keys)
                k = r.U32();
            m_blocks.reserve(blocks);
            for (uint64_t b = 0; b < blocks; ++b)
                m_blocks.push_back(r.Block());
        }
    } catch (const CDictFileError&) {
        m_records = 0;
        m_keys.clear();
        m_blocks.clear();
        return 2;
    }
    return 0;
}

// Reads a difference stored in 2, 4, 8 or 30 bits, where the highest value of each shorter width
// means that the next width follows. The value is stored without an offset: 2 takes two bits,
// while 20 is stored as 3, then 15, then 20 in eight bits, 14 bits in all.
uint32_t CTranslationFile::ReadDelta(CBitBlock& block)
{
    uint32_t d = block.ReadBits(2);
    if (d == 3) {
        d = block.ReadBits(4);
        if (d == 15) {
            d = block.ReadBits(8);
            if (d == 255)
                d = block.ReadBits(30);
        }
    }
    return d;
}

// Collects all targets linked to a source id and returns their number. An id without the source
// flag has no links. The keys must be ascending, since the block is found by binary search.
int CTranslationFile::FindLinks(uint32_t sourceId, std::vector<uint32_t>& links)
{
    links.clear();
    if (!(sourceId & kSourceFlag) || m_blocks.empty())
        return 0;
    const int last = static_cast<int>(m_blocks.size()) - 1;
    int b = static_cast<int>(std::lower_bound(m_keys.begin(), m_keys.end(), sourceId) - m_keys.begin());
    b = std::min(b, last);
    // Records of one id can begin near the end of the block before the one whose key equals it, so
    // the search goes back to the last block with a smaller key. With keys K, K+40 and K+90, a
    // search for K+40 scans the first and second blocks and stops at the third.
    while (b > 0 && m_keys[b] >= sourceId)
        --b;
    for (; b <= last && m_keys[b] <= sourceId; ++b) {
        CBitBlock& block = m_blocks[b];
        block.Rewind();
        // The block's key is the base to which the first difference is added. The sum is kept in
        // 64 bits so that damaged differences cannot wrap round to a matching id.
        uint64_t running = m_keys[b];
        const uint32_t records = b < last ? kRecordsPerBlock : m_records % kRecordsPerBlock;
        for (uint32_t r = 0; r < records; ++r) {
            // Differences are never negative, so ids ascend within a block; once one is larger
            // than the wanted id, no later record can match.
            running += ReadDelta(block);
            if (running > sourceId)
                return static_cast<int>(links.size());
            const uint32_t phrase = block.ReadBits(1);
            const uint32_t target = block.ReadBits(19);
            // The extra field is not used here but must be read to reach the next record; a width
            // of 0 reads nothing.
            block.ReadBits(static_cast<int>(m_extraWidth));
            if (block.IsOverrun())
                break; // the block holds fewer records than its count says
            // The target has 19 bits, so the marks above it do not collide: target 5 becomes
            // 0x200005, or 0x300005 when the phrase bit is set.
            if (running == sourceId)
                links.push_back(target | (phrase ? 0x300000u : 0x200000u));
        }
    }
    return static_cast<int>(links.size());
}

// Uses the same return codes as CTranslationFile::Read. The block count is rounded up here, so an
// exact multiple has no empty last block and an empty list has no blocks at all.
int CPhraseList::Read(const std::string& path)
{
    FileReader r;
    if (!r.Open(path))
        return 1;
    try {
        m_phrases = r.U32();
        m_keys.clear();
        m_blocks.clear();
        m_starts.clear();
        const uint64_t blocks = (static_cast<uint64_t>(m_phrases) + kPhrasesPerBlock - 1) / kPhrasesPerBlock;
        if (blocks * 8 > r.Remaining())
            throw CDictFileError{"more blocks than the file holds"};
        m_keys.resize(blocks);
        for (uint32_t& k : m_keys)
            k = r.U32();
        m_blocks.reserve(blocks);
        for (uint64_t b = 0; b < blocks; ++b)
            m_blocks.push_back(r.Block());
        // One empty list per block; RecordStarts fills each of them when a phrase from that block
        // is first asked for.
        m_starts.assign(blocks, {});
    } catch (const CDictFileError&) {
        m_phrases = 0;
        m_keys.clear();
        m_blocks.clear();
        return 2;
    }
    return 0;
}

// Records vary in length, so the block is walked once to note the bit position where each begins,
// and the result is kept for later calls. An empty list means not walked yet.
const std::vector<uint32_t>& CPhraseList::RecordStarts(int b)
{
    std::vector<uint32_t>& starts = m_starts[static_cast<size_t>(b)];
    if (!starts.empty())
        return starts;
    const int last = static_cast<int>(m_blocks.size()) - 1;
    CBitBlock& block = m_blocks[static_cast<size_t>(b)];
    block.Rewind();
    const uint32_t records =
        b < last ? kPhrasesPerBlock : m_phrases - kPhrasesPerBlock * static_cast<uint32_t>(last);
    starts.reserve(records);
    // A record: 4 bits of part count, then per part a kind bit and either a
    // word id (19) with a form tag (10) or a length (6) and that many bytes.
    for (uint32_t r = 0; r < records && !block.IsOverrun(); ++r) {
        starts.push_back(block.GetPosition());
        const uint32_t parts = block.ReadBits(4);
        for (uint32_t i = 0; i < parts; ++i) {
            if (block.ReadBits(1) == 1) {
                block.ReadBits(29);
            } else {
                const uint32_t length = block.ReadBits(6);
                // Seek recomputes the overrun flag from the position, so a text that reaches past
                // the block is noticed without reading its bytes.
                block.Seek(block.GetPosition() + 8 * length);
            }
        }
    }
    // A block damaged before its end keeps the records that lie whole in it.
    if (block.IsOverrun() && !starts.empty())
        starts.pop_back();
    // This value marks a walked block without usable records, which an empty list could not tell
    // from an unwalked one. GetPhrase has to test for it.
    if (starts.empty())
        starts.push_back(UINT32_MAX);  // walked: nothing to find
    return starts;
}

// Builds the text of a phrase from its parts, joined by single spaces. An unknown number or a
// damaged record gives an empty string.
std::string CPhraseList::GetPhrase(uint32_t number, CWordList* words)
{
    if (m_blocks.empty())
        return {};
    const int last = static_cast<int>(m_blocks.size()) - 1;
    int b = static_cast<int>(std::lower_bound(m_keys.begin(), m_keys.end(), number) - m_keys.begin());
    b = std::min(b, last);
    // Settles on the last block whose key is not above the number. With keys 0, 64 and 128, number
    // 70 first lands on the third block and steps back to the second.
    while (b > 0 && m_keys[b] > number)
        --b;
    while (b < last && m_keys[b + 1] <= number)
        ++b;
    // The place inside the block follows from the block's index, not from its key. Numbers below
    // the block's first phrase are turned away before the subtraction, which would otherwise wrap.
    const uint64_t first = static_cast<uint64_t>(kPhrasesPerBlock) * static_cast<uint64_t>(b);
    if (number < first)
        return {};
    const std::vector<uint32_t>& starts = RecordStarts(b);
    const uint64_t r = number - first;
    if (r >= starts.size() || starts[r] == UINT32_MAX)
        return {};
    CBitBlock& block = m_blocks[static_cast<size_t>(b)];
    block.Seek(starts[r]);
    const uint32_t parts = block.ReadBits(4);
    std::string text;
    for (uint32_t i = 0; i < parts; ++i) {
        std::string part;
        if (block.ReadBits(1) == 1) {
            // Both fields are read before the word list is consulted, so the next part starts at
            // the right bit even when the word is unknown or no list was given.
            const uint32_t id = block.ReadBits(19);
            const uint16_t tag = static_cast<uint16_t>(block.ReadBits(10));
            // GetFormByTag takes no id: it works on the entry that GetEntryById has just selected,
            // so the order of the two calls matters.
            if (words && words->GetEntryById(id) > 0)
                part = words->GetFormByTag(tag);
            else
                part = "!!!";
        } else {
            const uint32_t len = block.ReadBits(6);
            for (uint32_t c = 0; c < len; ++c)
                part += static_cast<char>(block.ReadBits(8));
        }
        if (i > 0)
            text += ' ';
        text += part;
    }
    // A record that ran past the block is dropped whole rather than returned with zero bits as
    // text.
    return block.IsOverrun() ? std::string() : text;
}

// Reads a 16-bit count, or 0xFFFF followed by a 32-bit count, and then that many 32-bit ids.
// Throws CDictFileError when the data is too short; the output is already cleared by then and
// stays empty.
void ParseLexiconList(const std::vector<uint8_t>& data, std::vector<uint32_t>& ids)
{
    ids.clear();
    size_t pos = 0;
    auto need = [&](size_t n) {
        if (data.size() - pos < n)
            throw CDictFileError{"lexicon list ends early"};
    };
    need(2);
    uint64_t count = data[0] | (data[1] << 8);
    pos = 2;
    if (count == 0xFFFF) {
        need(4);
        count = data[pos] | (data[pos + 1] << 8) | (static_cast<uint32_t>(data[pos + 2]) << 16) |
                (static_cast<uint32_t>(data[pos + 3]) << 24);
        pos += 4;
    }
    // Dividing the remaining size avoids an overflow of the count times 4 and bounds the
    // allocation below.
    if (count > (data.size() - pos) / 4)
        throw CDictFileError{"lexicon list count past the end of the file"};
    std::vector<uint32_t> raw(count);
    for (uint32_t& v : raw) {
        v = data[pos] | (data[pos + 1] << 8) | (static_cast<uint32_t>(data[pos + 2]) << 16) |
            (static_cast<uint32_t>(data[pos + 3]) << 24);
        pos += 4;
    }
    ids.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // An id is skipped when it occurs among the 20 entries before it in the raw list, skipped
        // ones included. A value at index 0 is dropped if it returns at index 20, but kept at
        // index 21 if it was not seen in between.
        const size_t from = i >= 20 ? i - 20 : 0;
        if (std::find(raw.begin() + static_cast<ptrdiff_t>(from), raw.begin() + static_cast<ptrdiff_t>(i), raw[i]) !=
            raw.begin() + static_cast<ptrdiff_t>(i))
            continue;
        ids.push_back(raw[i]);
    }
}

// Returns false only when the file cannot be opened, and leaves the ids alone then. Damaged
// contents are not turned into a return value: the exception from ParseLexiconList reaches the
// caller.
bool ReadLexiconList(const std::string& path, std::vector<uint32_t>& ids)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ParseLexiconList(data, ids);
    return true;
}

// These names form both the folder and the file names, so they must match the installed data,
// letter case included.
const char* LanguageFolderName(int code)
{
    switch (code) {
    case 1: return "Pol";
    case 2: return "Eng";
    case 3: return "Ger";
    case 4: return "Fre";
    default: return "";
    }
}

// GetDisplayForm compares the word list's language with these strings, so a changed spelling here
// would switch off its language rules.
const char* LanguageLocaleName(int code)
{
    switch (code) {
    case 1: return "polish";
    case 2: return "english";
    case 3: return "german";
    case 4: return "french";
    default: return "";
    }
}

// Chooses the form to show for a word: first tag 0, then a tag that depends on language and kind,
// and last the first form in the list. An unknown id gives an empty string.
std::string GetDisplayForm(CWordList& words, uint32_t id)
{
    if (words.GetEntryById(id) == 0)
        return {};
    std::string form = words.GetFormByTag(0);
    if (form.empty()) {
        // The low four bits of the entry's info select the kind. Only Polish kinds 0 and 1 and
        // English kind 0 have a tag of their own; everything else goes on to the first form.
        const int kind = words.LastInfo() & 0x0F;
        if (words.GetLanguageName() == "polish") {
            if (kind == 0)
                form = words.GetFormByTag(8);
            else if (kind == 1)
                form = words.GetFormByTag(1);
        } else if (words.GetLanguageName() == "english" && kind == 0) {
            form = words.GetFormByTag(1);
        }
    }
    if (form.empty() && !words.GetForms().empty())
        form = words.GetForms().front();
    return form;
}

CDictionarySet::CDictionarySet()
{
    // The path functions simply append to this folder, hence the closing slash. If the folder is
    // unknown it stays empty, and the data paths become relative to the working directory.
    std::string dir = platform::GetExecutableDir().str();
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    m_programFolder = dir;
}

CDictionarySet::~CDictionarySet() { Free(); }

// The set owns all six objects. Clearing the pointers allows repeated calls, as when Load is
// followed by the destructor.
void CDictionarySet::Free()
{
    delete m_wordsA;
    delete m_wordsB;
    delete m_transAB;
    delete m_transBA;
    delete m_phrasesA;
    delete m_phrasesB;
    m_wordsA = m_wordsB = nullptr;
    m_transAB = m_transBA = nullptr;
    m_phrasesA = m_phrasesB = nullptr;
}

// Replaces whatever was loaded. Each file is loaded independently, and one that is missing or
// damaged leaves its pointer null without any other report, so the pointers must be tested before
// use.
void CDictionarySet::Load(int languageA, int languageB)
{
    Free();
    m_languageA = static_cast<uint8_t>(languageA);
    m_languageB = static_cast<uint8_t>(languageB);
    m_wordsA = CreateWordList(languageA);
    m_wordsB = CreateWordList(languageB);
    m_transAB = CreateTranslationFile(languageA, languageB);
    m_transBA = CreateTranslationFile(languageB, languageA);
    m_phrasesA = CreatePhraseList(languageA);
    m_phrasesB = CreatePhraseList(languageB);
}

// Exchanges the pointers and language codes together without reading any file, so the AB members
// still describe the direction from the current A to the current B.
void CDictionarySet::SwapDirection()
{
    std::swap(m_wordsA, m_wordsB);
    std::swap(m_transAB, m_transBA);
    std::swap(m_phrasesA, m_phrasesB);
    std::swap(m_languageA, m_languageB);
}

std::string CDictionarySet::DataFolder() const
{
    // The folder keeps the name the installed files use; a lower-case "data" beside the
    // program serves when there is no "Data".
    std::error_code ignored;
    // The lower-case folder is chosen only if it exists and the other does not. With neither
    // present the usual name is returned, and opening the files then fails.
    if (!std::filesystem::is_directory(m_programFolder + "Data", ignored) &&
        std::filesystem::is_directory(m_programFolder + "data", ignored))
        return m_programFolder + "data/";
    return m_programFolder + "Data/";
}

std::string CDictionarySet::WordListPath(int code) const
{
    const std::string name = LanguageFolderName(code);
    return DataFolder() + name + "/" + name + ".str";
}

std::string CDictionarySet::TranslationFilePath(int source, int target) const
{
    // The order of the names gives the direction: codes 1 and 2 lead to PolEng/PolEng.str, codes 2
    // and 1 to EngPol/EngPol.str.
    const std::string name = std::string(LanguageFolderName(source)) + LanguageFolderName(target);
    return DataFolder() + name + "/" + name + ".str";
}

std::string CDictionarySet::PhraseListPath(int code) const
{
    const std::string name = LanguageFolderName(code);
    return DataFolder() + name + "/" + name + "Phrases.str";
}

std::string CDictionarySet::LexiconListPath(int code) const
{
    const std::string name = LanguageFolderName(code);
    return DataFolder() + name + "/" + name + ".lex";
}

CWordList* CDictionarySet::CreateWordList(int code)
{
    // Codes outside 1 to 4 have no folder name, so no path is built for them.
    if (code < 1 || code > 4)
        return nullptr;
    auto words = std::make_unique<CWordList>();
    if (words->Open(WordListPath(code)) != CWordList::OpenOk)
        return nullptr;
    words->SetLanguageName(LanguageLocaleName(code));
    // Until here the smart pointer frees the list on each early return; now ownership passes to
    // the caller, and Free deletes the object later.
    return words.release();
}

CTranslationFile* CDictionarySet::CreateTranslationFile(int source, int target)
{
    // A language has no translation file into itself, so equal codes give null just like codes out
    // of range.
    if (source < 1 || source > 4 || target < 1 || target > 4 || source == target)
        return nullptr;
    auto file = std::make_unique<CTranslationFile>();
    if (file->Read(TranslationFilePath(source, target)) != 0)
        return nullptr;
    return file.release();
}

CPhraseList* CDictionarySet::CreatePhraseList(int code)
{
    if (code < 1 || code > 4)
        return nullptr;
    auto list = std::make_unique<CPhraseList>();
    // A missing file and a damaged one are not told apart here; both give null.
    if (list->Read(PhraseListPath(code)) != 0)
        return nullptr;
    return list.release();
}
