// The word-list reader: tables, packet decoding, form generation and word recognition.
#include "WordList.h"

#include "CodePage.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Loads a whole word-list file into memory, expanding it first if it is LZ packed, and answers two
// questions from it: which forms a headword has, and which headwords a typed word may come from.
// Open checks and parses the tables and copies the raw packets; DecodePacket later unpacks one
// packet at a time into a shared entry buffer. GenerateForms and FindForms both work through that
// buffer, the form sets and the affix table. Results stay in members until the next query, and
// FindWord puts its matches in a small cache.
CWordList::MessageSink g_sink;

// Reads little-endian fields from a block, refusing to read past its end.
class ByteReader
{
public:
    ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // Need runs before every advance, so m_pos never passes m_size and the subtraction cannot
    // wrap. Comparing with the remainder also avoids an overflow in m_pos + n.
    bool Has(size_t n) const { return m_size - m_pos >= n; }
    void Need(size_t n) const
    {
        if (!Has(n))
            throw std::runtime_error("truncated");
    }
    uint8_t U8()
    {
        Need(1);
        return m_data[m_pos++];
    }
    uint16_t U16()
    {
        Need(2);
        uint16_t v = static_cast<uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return v;
    }
    uint32_t U24()
    {
        Need(3);
        uint32_t v = m_data[m_pos] | (m_data[m_pos + 1] << 8) | (static_cast<uint32_t>(m_data[m_pos + 2]) << 16);
        m_pos += 3;
        return v;
    }
    uint32_t U32()
    {
        Need(4);
        // The top byte is widened to unsigned before the shift, because a value of 0x80 or more
        // shifted by 24 would not fit a signed int.
        uint32_t v = m_data[m_pos] | (m_data[m_pos + 1] << 8) | (static_cast<uint32_t>(m_data[m_pos + 2]) << 16) |
                     (static_cast<uint32_t>(m_data[m_pos + 3]) << 24);
        m_pos += 4;
        return v;
    }
    std::string Bytes(size_t n)
    {
        Need(n);
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return s;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

bool ByteLess(const std::string& a, const std::string& b)
{
    // Bytes are compared as unsigned, so national letters above 0x7F sort after the ASCII ones
    // even where char is signed. The binary searches over packets, entries, affixes and the cache
    // all depend on this one order.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

int ByteCompare(const std::string& a, const std::string& b)
{
    if (ByteLess(a, b))
        return -1;
    return ByteLess(b, a) ? 1 : 0;
}

// Files stored in the LZ format that the system's LZ expansion reads ("SZDD" header) are
// expanded in memory; others are taken as they are.
constexpr uint8_t kLzMagic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr size_t kLzHeader = 14;
constexpr uint32_t kMaxExpandedSize = 512u * 1024 * 1024;

bool IsLzCompressed(const std::vector<uint8_t>& data)
{
    // Requiring the full 14 bytes lets ExpandLz read the length field at bytes 10 to 13 without a
    // check of its own.
    return data.size() >= kLzHeader && std::equal(std::begin(kLzMagic), std::end(kLzMagic), data.begin());
}

// Expands an LZ file; a stream that ends early gives what was expanded.
std::vector<uint8_t> ExpandLz(const std::vector<uint8_t>& data)
{
    const uint32_t length = data[10] | (data[11] << 8) | (static_cast<uint32_t>(data[12]) << 16) |
                            (static_cast<uint32_t>(data[13]) << 24);
    // The length comes from the file, so it is bounded before it is used to reserve memory.
    if (length > kMaxExpandedSize)
        throw std::runtime_error("expanded size too large");
    std::vector<uint8_t> out;
    out.reserve(length);
    uint8_t window[4096];
    // References name absolute window positions and may point at places not yet written, so the
    // initial spaces and the starting position 4080 are part of the format and must stay as they
    // are.
    std::fill(std::begin(window), std::end(window), ' ');
    unsigned pos = 4096 - 16;
    size_t in = kLzHeader;
    while (out.size() < length && in < data.size()) {
        const uint8_t control = data[in++];
        // Each control byte describes up to eight items, lowest bit first: a set bit is one
        // literal byte, a clear bit a two-byte reference into the window.
        for (int bit = 0; bit < 8 && out.size() < length && in < data.size(); ++bit) {
            if (control & (1 << bit)) {
                const uint8_t b = data[in++];
                out.push_back(b);
                window[pos] = b;
                pos = (pos + 1) & 4095;
            } else {
                // Only half a reference is left. The break leaves just the bit loop, so the input
                // position is moved to the end to stop the outer loop as well.
                if (in + 1 >= data.size()) {
                    in = data.size();
                    break;
                }
                const unsigned m1 = data[in++], m2 = data[in++];
                // The high nibble of the second byte extends the position to 12 bits and the low
                // nibble holds the length less 3. Bytes 0xF0 0xF2 give position 0xFF0, which is
                // 4080, and length 5.
                const unsigned from = m1 | ((m2 & 0xF0) << 4);
                const unsigned len = (m2 & 0x0F) + 3;
                for (unsigned i = 0; i < len && out.size() < length; ++i) {
                    // Copying byte by byte matters, as the source may overlap what is being
                    // written: a reference to the position just before the current one repeats the
                    // last byte.
                    const uint8_t c = window[(from + i) & 4095];
                    out.push_back(c);
                    window[pos] = c;
                    pos = (pos + 1) & 4095;
                }
            }
        }
    }
    return out;
}

// Nesting of form sets beyond this depth is taken as a loop in a damaged file.
constexpr int kMaxSetDepth = 32;
// The most form numbers one set expands to.
constexpr size_t kMaxExpandedForms = 65536;

} // namespace

const CLookupCache::Record* CLookupCache::Find(const std::string& word) const
{
    // The search needs the records in ByteLess order, which Insert maintains. The pointer returned
    // points into the vector, so it holds only until the next Insert or Clear.
    auto it = std::lower_bound(m_records.begin(), m_records.end(), word,
                               [](const Record& r, const std::string& w) { return ByteLess(r.word, w); });
    if (it != m_records.end() && it->word == word)
        return &*it;
    return nullptr;
}

void CLookupCache::Insert(Record record)
{
    // Nothing is evicted: once 100 words are stored, they stay until Close clears the cache.
    if (m_records.size() >= kCapacity)
        return;
    auto it = std::lower_bound(m_records.begin(), m_records.end(), record.word,
                               [](const Record& r, const std::string& w) { return ByteLess(r.word, w); });
    if (it != m_records.end() && it->word == record.word)
        return;
    m_records.insert(it, std::move(record));
}

// The sink is shared by all CWordList objects, so a new one replaces the old for every list.
void CWordList::SetMessageSink(MessageSink sink) { g_sink = std::move(sink); }

void CWordList::Report(const std::string& text, const std::string& caption)
{
    if (g_sink)
        g_sink(text, caption);
}

CWordList::~CWordList() { Close(); }

void CWordList::Close()
{
    m_open = false;
    m_wordCount = 0;
    m_packets.clear();
    m_entries.clear();
    // DecodePacket returns the buffered entries when the packet number matches, so without this
    // reset a packet of the next file could be answered with entries of the previous one.
    m_decodedPacket = -1;
    m_setGroups.clear();
    m_setStarts.clear();
    m_formTable.clear();
    m_affixes.clear();
    m_classes.clear();
    m_aliasCount = 0;
    m_aliases.clear();
    m_aliasTargets.clear();
    // Cached ids belong to the file being closed and would be wrong for the next.
    m_cache.Clear();
}

int CWordList::Open(const std::string& path)
{
    Close();
    const std::string errorCaption = CP1250("BŁĄD");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Report(CP1250("Nie można otworzyć pliku słownika !"), errorCaption);
        return OpenCannotOpen;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (IsLzCompressed(data)) {
        try {
            data = ExpandLz(data);
        } catch (const std::exception&) {
            Report(CP1250("Nie można wczytac słownika !"), errorCaption);
            return OpenDamaged;
        }
    }
    if (data.size() < 48) {
        Report(CP1250("Nie można wczytac słownika !"), errorCaption);
        return OpenShortTrailer;
    }
    uint32_t t[12];
    {
        // The file ends with twelve 32-bit values; ParseTables uses the first seven, as the start
        // of the tables, their sizes and the number of alias pairs.
        ByteReader trailer(data.data() + data.size() - 48, 48);
        for (uint32_t& v : t)
            v = trailer.U32();
    }
    try {
        ParseTables(data, t);
    } catch (const std::exception&) {
        // ParseTables fills the members as it goes, so a failure half way leaves partial tables
        // that have to be dropped.
        Close();
        Report(CP1250("Nie można wczytac słownika !"), errorCaption);
        return OpenDamaged;
    }
    m_open = true;
    return OpenOk;
}

void CWordList::ParseTables(const std::vector<uint8_t>& data, uint32_t t[12])
{
    const uint64_t indexEnd = data.size() - 48;
    // The order of the sizes in the trailer is not the order of the tables. From t0 on, the file
    // holds the packet index, form sets, forms, affixes, classes and alias pairs; the packets
    // themselves lie before t0.
    const uint64_t t0 = t[0], formSets = t[1], affixes = t[2], forms = t[3], packetIndex = t[4], classes = t[5];
    const uint64_t aliasPairs = t[6];
    if (aliasPairs > kMaxAliasPairs)
        throw std::runtime_error("too many alias pairs");
    // The sum is made in 64 bits so that large sizes cannot wrap round and pass the test. Checking
    // t0 first keeps the subtraction below from wrapping.
    const uint64_t total = packetIndex + formSets + forms + affixes + classes + 16 * aliasPairs;
    if (t0 > indexEnd || total > indexEnd - t0)
        throw std::runtime_error("tables past the end");

    const uint8_t* p = data.data() + t0;
    // Packet index.
    {
        ByteReader r(p, packetIndex);
        m_wordCount = r.U32();
        // Rounds up, so 101 words need (101 + 49) / 50 = 3 packets. The count is then checked
        // against the index size before anything is allocated for it.
        const uint64_t packets = (static_cast<uint64_t>(m_wordCount) + kWordsPerPacket - 1) / kWordsPerPacket;
        // Each packet's index record takes at least 5 bytes.
        if (packets * 5 > packetIndex)
            throw std::runtime_error("packet count");
        uint64_t offset = 0;
        m_packets.resize(packets);
        for (Packet& pk : m_packets) {
            const uint8_t len = r.U8();
            if (len > kMaxWordLength)
                throw std::runtime_error("word too long");
            pk.firstWord = r.Bytes(len);
            pk.size = r.U32();
            // The index stores only sizes; a packet's offset is the sum of the sizes before it,
            // starting at the beginning of the file.
            pk.offset = offset;
            offset += pk.size;
        }
        // The pointer moves by the declared table size, not by the bytes read, so unused bytes at
        // the end of a table do not shift the next one.
        p += packetIndex;
    }
    // Form-set table: 200 groups of sets of j values each.
    {
        ByteReader r(p, formSets);
        m_setGroups.assign(kFormSetGroups, {});
        m_setStarts.assign(kFormSetGroups, 0);
        uint32_t start = 0;
        for (int j = 0; j < kFormSetGroups; ++j) {
            const uint32_t count = r.U24();
            // Checked before the resize, so a false count fails here and does not first allocate
            // memory for values that are not there.
            r.Need(static_cast<size_t>(count) * 2);
            std::vector<uint16_t>& g = m_setGroups[j];
            g.resize(count);
            for (uint16_t& v : g)
                v = r.U16();
            // Sets are numbered through all groups in turn. With 3 values in group 1 and 4 in
            // group 2, group 1 starts at set 0, group 2 at set 3 and group 3 at set 5. Group 0
            // adds no sets, which also avoids a division by zero.
            m_setStarts[j] = start;
            if (j >= 1)
                start += count / static_cast<uint32_t>(j);
        }
        p += formSets;
    }
    {
        ByteReader r(p, forms);
        const uint16_t count = r.U16();
        m_formTable.resize(count);
        for (Form& f : m_formTable) {
            f.tag = r.U16();
            f.affix = r.U16();
        }
        p += forms;
    }
    {
        ByteReader r(p, affixes);
        const uint16_t count = r.U16();
        m_affixes.resize(count);
        for (std::string& a : m_affixes) {
            const uint8_t len = r.U8();
            if (len > kMaxWordLength)
                throw std::runtime_error("affix too long");
            a = r.Bytes(len);
        }
        p += affixes;
    }
    {
        ByteReader r(p, classes);
        const uint16_t count = r.U16();
        m_classes.resize(count);
        for (ClassRecord& c : m_classes) {
            c.formSet = r.U16();
            c.info = r.U16();
        }
        p += classes;
    }
    {
        m_aliasCount = static_cast<uint32_t>(aliasPairs);
        ByteReader r(p, 16 * aliasPairs);
        m_aliases.resize(aliasPairs);
        for (auto& a : m_aliases) {
            a.first = r.U32();
            a.second = r.U32();
        }
        m_aliasTargets.resize(aliasPairs);
        for (auto& a : m_aliasTargets) {
            a.first = r.U32();
            a.second = r.U32();
        }
        // Lookups search by word id; keep the order even when the file's is off.
        std::stable_sort(m_aliases.begin(), m_aliases.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // All packets are read at open; a packet that reaches past the packets' area keeps
    // what there is.
    for (size_t i = 0; i < m_packets.size(); ++i) {
        Packet& pk = m_packets[i];
        // Packets must end before the tables. With t0 at 1000, a 150-byte packet at offset 900
        // gets 100 bytes; the shortage is reported, but the file still opens.
        const uint64_t available = pk.offset < t0 ? t0 - pk.offset : 0;
        const uint64_t got = std::min<uint64_t>(pk.size, available);
        if (got < pk.size) {
            char text[160];
            std::snprintf(text, sizeof text, "READ ERROR!!! packet:%d need:%uB readed:%uB", static_cast<int>(i),
                          pk.size, static_cast<unsigned>(got));
            Report(text, "Error !!!");
        }
        if (got)
            pk.raw.assign(data.begin() + static_cast<ptrdiff_t>(pk.offset),
                          data.begin() + static_cast<ptrdiff_t>(pk.offset + got));
        pk.loaded = true;
    }
}

int CWordList::DecodePacket(int packet)
{
    if (!m_open || packet < 0 || packet >= GetPacketCount())
        return 0;
    // The buffer holds one packet, so repeated lookups in the same one cost nothing. Decoding
    // another replaces the entries, and references into them must not be kept across such a call.
    if (packet == m_decodedPacket)
        return static_cast<int>(m_entries.size());
    m_entries.clear();
    m_decodedPacket = packet;
    const Packet& pk = m_packets[packet];
    const int32_t base = packet * kWordsPerPacket;
    // The last packet may be short: with 101 words, packet 2 is expected to hold 101 - 100 = 1
    // entry.
    const int expected = static_cast<int>(std::min<uint64_t>(kWordsPerPacket, m_wordCount - static_cast<uint64_t>(base)));
    ByteReader r(pk.raw.data(), pk.raw.size());
    // The first entry is coded against the first word from the packet index, each later one
    // against the entry before it.
    std::string previous = pk.firstWord;
    try {
        for (int i = 0; i < expected; ++i) {
            WordEntry e;
            const uint8_t c = r.U8();
            if (c == 0xFF) {
                const uint8_t len = r.U8();
                e.word = r.Bytes(len);
            } else {
                // The high nibble is the number of bytes dropped from the end of the previous
                // word, the low nibble the number appended. After "domek", 0x21 followed by "y"
                // drops 2 bytes and adds 1, giving "domy". The value 0xFF is taken by the escape
                // for a whole word with its own length byte.
                const size_t drop = std::min<size_t>(c >> 4, previous.size());
                e.word = previous.substr(0, previous.size() - drop) + r.Bytes(c & 0x0F);
            }
            if (e.word.size() > kMaxWordLength)
                break;
            e.index = base + i;
            const uint8_t cls = r.U8();
            // A class value takes one byte, or 16 bits after the escape 0xFF. Its low 15 bits
            // number the class and its top bit announces link data, so only the long form can
            // carry links. A class number outside the table leaves formSet and info at 0.
            e.classValue = cls == 0xFF ? r.U16() : cls;
            const uint16_t classNumber = e.classValue & 0x7FFF;
            if (classNumber < m_classes.size()) {
                e.formSet = m_classes[classNumber].formSet;
                e.info = m_classes[classNumber].info;
            }
            e.owner = e.index;
            e.next = -1;
            if (e.classValue & 0x8000) {
                const uint32_t u = r.U24();
                const int32_t v = static_cast<int32_t>(u & 0x3FFFFF);
                // The top two of the 24 bits choose the kind of link and the low 22 hold a word
                // index. For 0x400007 the kind is 1, so the owner is 7 and three more bytes give
                // the next entry.
                switch (u >> 22) {
                case 0:
                    e.next = v;
                    break;
                case 1:
                    e.owner = v;
                    e.next = static_cast<int32_t>(r.U24());
                    break;
                case 2:
                    e.owner = v;
                    break;
                default: // no meaning: the entry stands alone
                    break;
                }
            }
            previous = e.word;
            m_entries.push_back(std::move(e));
        }
    } catch (const std::exception&) {
        // A short packet: the entries read so far stand.
    }
    return static_cast<int>(m_entries.size());
}

void CWordList::ExpandInto(uint16_t set, std::vector<uint16_t>& out, int depth) const
{
    if (depth > kMaxSetDepth || m_setGroups.empty())
        return;
    int group = 0;
    // Empty groups share their start with the group after them. Going down from the highest group
    // picks the last one that starts at or before the set, which passes over the empty ones.
    for (int j = kFormSetGroups - 1; j >= 1; --j)
        if (m_setStarts[j] <= set) {
            group = j;
            break;
        }
    if (group == 0)
        return;
    // With group 2 starting at set 3, set 4 begins at value (4 - 3) * 2 = 2 and takes values 2 and
    // 3. A set number past the group's values adds nothing.
    const uint64_t first = static_cast<uint64_t>(set - m_setStarts[group]) * group;
    const std::vector<uint16_t>& values = m_setGroups[group];
    if (first + group > values.size())
        return;
    for (int k = 0; k < group; ++k) {
        // The whole recursion appends to the same vector, so the limit applies to the complete
        // expansion and not to each nested set.
        if (out.size() >= kMaxExpandedForms)
            return;
        const uint16_t v = values[first + k];
        // A set top bit marks the value as the number of a nested set, which is expanded at this
        // place so the order of the forms is kept.
        if (v & 0x8000)
            ExpandInto(v & 0x7FFF, out, depth + 1);
        else
            out.push_back(v);
    }
}

std::vector<uint16_t> CWordList::ExpandFormSet(uint16_t set) const
{
    std::vector<uint16_t> out;
    ExpandInto(set, out, 0);
    return out;
}

std::string CWordList::MakeForm(const std::string& word, uint16_t affix) const
{
    if (affix >= m_affixes.size())
        return word;
    const std::string& a = m_affixes[affix];
    const size_t dash = a.find('-');
    // A dash inside an affix stands for the word: "naj-szy" turns "now" into "najnowszy". A
    // leading dash has no special meaning and is appended with the rest.
    if (dash != std::string::npos && dash > 0)
        return a.substr(0, dash) + word + a.substr(dash + 1);
    return word + a;
}

// Forms are appended to what m_forms and m_formTags already hold. GetEntryById clears both first;
// a direct caller gets the new forms after the old ones.
int CWordList::GenerateForms(int32_t wordIndex)
{
    int added = 0;
    // Following next links; a chain longer than the word count loops in a damaged file.
    for (uint32_t steps = 0; steps <= m_wordCount; ++steps) {
        if (wordIndex < 0 || static_cast<uint32_t>(wordIndex) >= m_wordCount)
            return added;
        // Word 127 is entry 27 of packet 2. A packet that decoded short may lack that position,
        // and the forms collected so far then stand.
        const int packet = wordIndex / kWordsPerPacket;
        const int position = wordIndex % kWordsPerPacket;
        if (position >= DecodePacket(packet))
            return added;
        const WordEntry e = m_entries[position];
        // Only an entry that owns itself sets the info, so continuation entries belonging to
        // another owner do not overwrite it.
        if (e.owner == e.index)
            m_lastInfo = e.info;
        std::vector<uint16_t> formNumbers = ExpandFormSet(e.formSet);
        // Sorting fixes the order of an entry's forms, and with it which form GetFormByTag returns
        // when several share a tag.
        std::sort(formNumbers.begin(), formNumbers.end());
        for (uint16_t f : formNumbers) {
            if (f >= m_formTable.size())
                continue;
            m_formTags.push_back(m_formTable[f].tag);
            m_forms.push_back(MakeForm(e.word, m_formTable[f].affix));
            ++added;
        }
        if (e.next < 0)
            return added;
        wordIndex = e.next;
    }
    return added;
}

int CWordList::GetEntryById(uint32_t id)
{
    m_forms.clear();
    m_formTags.clear();
    id &= 0xFFFFF;
    // Ids below the alias count are aliases and are replaced by their target's word id. This
    // happens once: a target that is itself below the count yields no forms.
    if (id < m_aliasCount)
        id = m_aliasTargets[id].second & 0xFFFFF;
    if (id < m_aliasCount)
        return 0;
    // Word ids start after the aliases, so with 10 alias pairs id 15 is word index 5.
    return GenerateForms(static_cast<int32_t>(id - m_aliasCount));
}

std::string CWordList::GetFormByTag(uint16_t tag) const
{
    for (size_t i = 0; i < m_forms.size(); ++i)
        if (m_formTags[i] == tag)
            return m_forms[i];
    return {};
}

uint32_t CWordList::WordIdOfOwner(int32_t owner) const
{
    // The reverse of the mapping in GetEntryById: with 10 alias pairs, owner 5 has id 15, and a
    // pair (15, 3) makes the result 3. If a word id occurs twice, the pair that came first in the
    // file wins, because the sort at load is stable.
    const uint32_t id = m_aliasCount + static_cast<uint32_t>(owner);
    auto it = std::lower_bound(m_aliases.begin(), m_aliases.end(), id,
                               [](const auto& a, uint32_t v) { return a.first < v; });
    if (it != m_aliases.end() && it->first == id)
        return it->second;
    return id;
}

void CWordList::SetLanguageName(const std::string& name)
{
    m_languageName = name;
    std::setlocale(LC_ALL, name.c_str()); // a name the system does not know changes nothing
}

int CWordList::FindWord(const std::string& typed)
{
    if (const CLookupCache::Record* r = m_cache.Find(typed)) {
        m_foundIds = r->ids;
        m_foundTags = r->tags;
        return static_cast<int>(m_foundIds.size());
    }
    std::setlocale(LC_ALL, m_languageName.c_str());
    m_foundIds.clear();
    m_foundTags.clear();
    FindForms(typed);
    // Words without a match are not cached, so they are searched for again each time.
    if (!m_foundIds.empty())
        m_cache.Insert({typed, m_foundIds, m_foundTags});
    return static_cast<int>(m_foundIds.size());
}

void CWordList::AddMatch(uint32_t id, uint16_t tag)
{
    size_t pos = 0;
    // Keeps the two parallel vectors ordered by id, then by tag. With ids 5 and 9 present, id 7
    // goes in at position 1. Equal pairs are kept as duplicates.
    while (pos < m_foundIds.size() && !(m_foundIds[pos] > id || (m_foundIds[pos] == id && m_foundTags[pos] > tag)))
        ++pos;
    m_foundIds.insert(m_foundIds.begin() + static_cast<ptrdiff_t>(pos), id);
    m_foundTags.insert(m_foundTags.begin() + static_cast<ptrdiff_t>(pos), tag);
}

void CWordList::FindForms(const std::string& typed)
{
    if (!m_open || m_packets.empty())
        return;
    // Tries each split into stem and ending, longest stem first: "domy" is tried as "domy" with no
    // ending, then "dom" with "y", and so on. The stem keeps at least one byte, and the whole word
    // matches only if the affix table has an empty affix.
    for (size_t k = typed.size(); k >= 1; --k) {
        const std::string stem = typed.substr(0, k);
        const std::string ending = typed.substr(k);
        // This relies on the affixes being in byte order in the file, as they are not sorted at
        // load.
        auto ait = std::lower_bound(m_affixes.begin(), m_affixes.end(), ending, ByteLess);
        if (ait == m_affixes.end() || *ait != ending)
            continue;
        const uint16_t affix = static_cast<uint16_t>(ait - m_affixes.begin());

        const int packets = GetPacketCount();
        int lo = 0, hi = packets;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (ByteLess(m_packets[mid].firstWord, stem))
                lo = mid + 1;
            else
                hi = mid;
        }
        // lo: first packet whose first word is not below the stem; the stem may also end the
        // packet before it, and runs of equal first words cover the packets after it.
        int first = std::max(0, lo - 1);
        // When the stem is above every first word, lo equals the packet count and only the last
        // packet is searched.
        int last = std::min(lo, packets - 1);
        while (last + 1 < packets && m_packets[last + 1].firstWord == stem)
            ++last;
        for (int pk = first; pk <= last; ++pk) {
            const int count = DecodePacket(pk);
            int a = 0, b = count;
            while (a < b) {
                const int mid = (a + b) / 2;
                if (ByteLess(m_entries[mid].word, stem))
                    a = mid + 1;
                else
                    b = mid;
            }
            // The same headword may occur several times in a row with different form sets, so the
            // whole run of equal words is checked.
            for (int i = a; i < count && ByteCompare(m_entries[i].word, stem) == 0; ++i) {
                const WordEntry& e = m_entries[i];
                // An entry matches when one of its forms uses exactly this affix number. The id
                // reported is that of the entry's owner, so continuation entries lead back to
                // their headword. Nothing called here decodes a packet, so the reference to the
                // entry stays valid.
                for (uint16_t f : ExpandFormSet(e.formSet)) {
                    if (f < m_formTable.size() && m_formTable[f].affix == affix)
                        AddMatch(WordIdOfOwner(e.owner), m_formTable[f].tag);
                }
            }
        }
    }
}
