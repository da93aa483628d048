// Writers of the pop-up dictionary's files, byte by byte in their formats.
#include "DictionaryWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace popupwriter {

namespace {

// Turns headwords, translation links, phrases and lexicon ids held in memory into the byte images
// of the dictionary files, and puts such an image on disk. Numbers go out least significant byte
// first through the small U8 to U32 helpers; links and phrases are packed as bit fields by
// BitWriter in blocks of 512 records. BuildWordList is the involved one: it filters and sorts the
// headwords, shares equal form sets and classes between them, front-codes the stems and ends the
// file with a trailer of offsets and sizes. The builders only return bytes, so nothing reaches the
// disk until WriteBytes is called.
constexpr size_t kWordsPerPacket = 50;
constexpr size_t kMaxWord = 83;
// The set table has one group for each size below 200, so 199 is the largest set it can describe.
constexpr size_t kMaxSetSize = 199;
constexpr size_t kMaxForms = 0x7FFF;   // a form number keeps bit 15 clear
constexpr size_t kMaxClasses = 0x7FFF; // bit 15 of a class value is the link flag
constexpr size_t kMaxSets = 0xFFFF;
constexpr size_t kMaxAffixes = 0xFFFF;
constexpr uint32_t kRecordsPerBlock = 512;

void U8(Bytes& b, uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
void U16(Bytes& b, uint32_t v)
{
    U8(b, v);
    U8(b, v >> 8);
}
void U24(Bytes& b, uint32_t v)
{
    U16(b, v);
    U8(b, v >> 16);
}
void U32(Bytes& b, uint32_t v)
{
    U16(b, v);
    U16(b, v >> 16);
}
// The length takes one byte, so s must stay below 256 bytes; stems and affixes are held to
// kMaxWord before they get here.
void Str8(Bytes& b, const std::string& s)
{
    U8(b, static_cast<uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

// Bit fields, least significant bit first, in 32-bit words.
class BitWriter
{
public:
    // Appends the low bits of value from bit 0 upwards; higher bits are dropped. A field may
    // straddle two words, since each bit finds its own place from m_bits.
    void Put(uint32_t value, int bits)
    {
        for (int i = 0; i < bits; ++i) {
            // A new word is opened only when a bit needs it, so back() is valid below and no
            // unused word trails the block.
            if (m_bits % 32 == 0)
                m_words.push_back(0);
            if ((value >> i) & 1u)
                m_words.back() |= 1u << (m_bits % 32);
            ++m_bits;
        }
    }
    // The bit count goes first because the last word may be partly padding. A writer that received
    // nothing gives just a zero count.
    void Write(Bytes& out) const
    {
        U32(out, m_bits);
        for (uint32_t w : m_words)
            U32(out, w);
    }

private:
    std::vector<uint32_t> m_words;
    uint32_t m_bits = 0;
};

// Stepped code for small numbers: a field of all ones means that the next, wider field holds the
// value. 2 takes 2 bits; 100 is written as 3, 15, 100 in 2 + 4 + 8 = 14 bits; 255 and above take
// 44 bits. d must be below 2^30.
void PutDelta(BitWriter& w, uint32_t d)
{
    if (d < 3)
        return w.Put(d, 2);
    w.Put(3, 2);
    if (d < 15)
        return w.Put(d, 4);
    w.Put(15, 4);
    if (d < 255)
        return w.Put(d, 8);
    w.Put(255, 8);
    w.Put(d, 30);
}

// Compares bytes as unsigned, so that bytes from 0x80 up sort after ASCII even where char is
// signed.
bool ByteLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

} // namespace

// Works on the caller's vector: on return it holds only the stored headwords, in file order, with
// their forms thinned to those the form table admitted. Position i is then the i-th word of the
// file. A null report is allowed.
Bytes BuildWordList(std::vector<Headword>& words, WordListReport* report)
{
    WordListReport local;
    WordListReport& r = report ? *report : local;
    r = WordListReport{};

    // Drop what cannot be stored, then put the rest into word-index order.
    std::vector<Headword> kept;
    kept.reserve(words.size());
    for (Headword& w : words) {
        if (w.stem.empty() || w.stem.size() > kMaxWord) {
            ++r.skipped;
            continue;
        }
        std::vector<std::pair<uint16_t, std::string>> forms;
        std::set<std::pair<uint16_t, std::string>> seen;
        for (auto& f : w.forms) {
            // Forms dropped here do not count in droppedForms. The insert comes last so that only
            // otherwise acceptable forms enter seen.
            if (f.second.size() > kMaxWord || f.first > 0x3FF || !seen.insert(f).second)
                continue;
            forms.push_back(f);
        }
        // A headword without usable forms gets tag 0 with an empty affix, so that its set is never
        // empty.
        if (forms.empty())
            forms.push_back({0, std::string()});
        if (forms.size() > kMaxSetSize) {
            r.droppedForms += forms.size() - kMaxSetSize;
            forms.resize(kMaxSetSize);
        }
        w.forms = std::move(forms);
        kept.push_back(std::move(w));
    }
    words = std::move(kept);
    // The sort is stable, so headwords with equal stems keep the caller's order.
    std::stable_sort(words.begin(), words.end(),
                     [](const Headword& a, const Headword& b) { return ByteLess(a.stem, b.stem); });

    // Affixes: the most used ones first, as many as the form table can hold
    // with their tags; each headword keeps its first form whatever happens.
    std::map<std::string, size_t> affixUse;
    std::map<std::pair<uint16_t, std::string>, size_t> formUse;
    for (const Headword& w : words)
        for (const auto& f : w.forms) {
            ++affixUse[f.second];
            ++formUse[f];
        }
    std::vector<std::pair<size_t, std::pair<uint16_t, std::string>>> byUse;
    for (const auto& [form, n] : formUse)
        byUse.push_back({n, form});
    // byUse was filled from a map, so equally frequent forms stay in tag and affix order and the
    // choice is repeatable.
    std::stable_sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::set<std::pair<uint16_t, std::string>> allowedForms;
    std::set<std::string> allowedAffixes;
    for (const auto& [n, form] : byUse) {
        if (allowedForms.size() >= kMaxForms)
            break;
        // Skips instead of stopping: a later form may use an affix that is already admitted and so
        // cost no new one.
        if (!allowedAffixes.count(form.second) && allowedAffixes.size() >= kMaxAffixes)
            continue;
        allowedForms.insert(form);
        allowedAffixes.insert(form.second);
    }
    // The fallback form is admitted even when the table is full. That makes at most 0x8000 forms,
    // whose highest number 0x7FFF still has bit 15 clear.
    allowedForms.insert({0, std::string()});
    allowedAffixes.insert(std::string());

    std::vector<std::string> affixes(allowedAffixes.begin(), allowedAffixes.end());
    std::sort(affixes.begin(), affixes.end(), ByteLess);
    std::map<std::string, uint16_t> affixNumber;
    for (size_t i = 0; i < affixes.size(); ++i)
        affixNumber[affixes[i]] = static_cast<uint16_t>(i);

    // Forms, sets and classes, numbered as first met.
    std::map<std::pair<uint16_t, std::string>, uint16_t> formNumber;
    std::vector<std::pair<uint16_t, uint16_t>> formTable;
    // Gives a form its number at first use, which is also its row in formTable. The affix must
    // have been admitted, or at() throws; callers pass only allowed forms or the fallback.
    auto numberForm = [&](const std::pair<uint16_t, std::string>& f) {
        auto it = formNumber.find(f);
        if (it != formNumber.end())
            return it->second;
        const uint16_t n = static_cast<uint16_t>(formTable.size());
        formTable.push_back({f.first, affixNumber.at(f.second)});
        formNumber.emplace(f, n);
        return n;
    };
    std::map<std::vector<uint16_t>, size_t> setIndex; // set -> position in sets
    std::vector<std::vector<uint16_t>> sets;
    std::map<std::pair<size_t, uint16_t>, uint16_t> classNumber; // (set, info) -> class
    std::vector<std::pair<size_t, uint16_t>> classes;
    std::vector<uint16_t> classOfWord(words.size());
    // Numbered before any headword is looked at, so the fallback is always form 0.
    const std::vector<uint16_t> fallbackSet = {numberForm({0, std::string()})};
    for (size_t i = 0; i < words.size(); ++i) {
        Headword& w = words[i];
        std::vector<uint16_t> set;
        std::vector<std::pair<uint16_t, std::string>> stored;
        for (const auto& f : w.forms) {
            if (!allowedForms.count(f)) {
                ++r.droppedForms;
                continue;
            }
            set.push_back(numberForm(f));
            stored.push_back(f);
        }
        // Must be tested before the fallback fills an empty set: a headword that lost its only
        // form would otherwise have size 1 again and go uncounted.
        if (set.size() < w.forms.size())
            ++r.reduced;
        // Sorting lets headwords share a set whatever the order of their forms: numbers 7, 3 and
        // 3, 7 both become the set 3, 7.
        std::sort(set.begin(), set.end());
        set.erase(std::unique(set.begin(), set.end()), set.end());
        if (set.empty())
            set = fallbackSet;
        auto found = setIndex.find(set);
        size_t s;
        if (found != setIndex.end()) {
            s = found->second;
        } else if (sets.size() < kMaxSets) {
            s = sets.size();
            sets.push_back(set);
            setIndex.emplace(set, s);
        } else {
            ++r.reduced;
            // With the set table full, the headword takes the fallback set. If that is not stored
            // yet it is added as one set beyond the limit, whose number 0xFFFF still fits 16 bits.
            s = setIndex.count(fallbackSet) ? setIndex[fallbackSet] : sets.size();
            if (s == sets.size()) {
                sets.push_back(fallbackSet);
                setIndex.emplace(fallbackSet, s);
            }
        }
        const uint16_t info = w.info;
        auto cls = classNumber.find({s, info});
        if (cls == classNumber.end()) {
            if (classes.size() >= kMaxClasses) {
                // Reuse a class of the same kind; its forms may differ, the
                // citation form stays right through the fallback.
                ++r.reduced;
                s = setIndex.count(fallbackSet) ? setIndex[fallbackSet] : 0;
                cls = classNumber.find({s, info});
                if (cls == classNumber.end())
                    cls = classNumber.begin();
            } else {
                // The number is the size of classes before the push, so a class number is also its
                // row in the class table.
                cls = classNumber.emplace(std::make_pair(s, info), static_cast<uint16_t>(classes.size())).first;
                classes.push_back({s, info});
            }
        }
        classOfWord[i] = cls->second;
        w.forms = std::move(stored);
    }

    // Set numbers: group j holds the sets of j values, numbered group by group.
    std::map<size_t, std::vector<size_t>> groups; // size -> set positions
    for (size_t s = 0; s < sets.size(); ++s)
        groups[sets[s].size()].push_back(s);
    std::vector<uint16_t> setNumber(sets.size());
    uint32_t next = 0;
    for (const auto& [size, members] : groups)
        for (size_t s : members)
            setNumber[s] = static_cast<uint16_t>(next++);

    // Packets, front-coded.
    Bytes packets, index;
    U32(index, static_cast<uint32_t>(words.size()));
    for (size_t first = 0; first < words.size(); first += kWordsPerPacket) {
        Bytes packet;
        // Starting from the packet's own first stem makes the first word code as 0 removed, 0
        // added. Its text stands in the index entry, so each packet can be decoded without the one
        // before.
        std::string previous = words[first].stem;
        for (size_t i = first; i < std::min(words.size(), first + kWordsPerPacket); ++i) {
            const std::string& word = words[i].stem;
            size_t common = 0;
            while (common < word.size() && common < previous.size() && word[common] == previous[common])
                ++common;
            const size_t removed = previous.size() - common, added = word.size() - common;
            // One byte holds both counts, removed in the high half. "carry" after "cart" shares 3
            // letters, removes 1 and adds 2: 0x12, then "ry". 15 with 15 is excluded because it
            // would give 0xFF, the mark for a word written in full.
            if (removed <= 15 && added <= 15 && !(removed == 15 && added == 15)) {
                U8(packet, static_cast<uint32_t>(removed << 4 | added));
                packet.insert(packet.end(), word.begin() + static_cast<std::ptrdiff_t>(common), word.end());
            } else {
                U8(packet, 0xFF);
                Str8(packet, word);
            }
            const uint16_t cls = classOfWord[i];
            // 0xFF marks a 16-bit class number, so class 255 itself needs the long form too. Class
            // 300 becomes FF 2C 01.
            if (cls >= 0xFF) {
                U8(packet, 0xFF);
                U16(packet, cls);
            } else {
                U8(packet, cls);
            }
            previous = word;
        }
        // The index stores packet lengths, not offsets; a packet's start is the sum of the lengths
        // before it.
        Str8(index, words[first].stem);
        U32(index, static_cast<uint32_t>(packet.size()));
        packets.insert(packets.end(), packet.begin(), packet.end());
    }

    Bytes setBytes;
    for (size_t j = 0; j < 200; ++j) {
        auto it = groups.find(j);
        // Counts values, not sets: three sets of 2 forms give 6. Sizes without sets still write a
        // zero count, since a group's place in the table tells its set size.
        const size_t count = it == groups.end() ? 0 : it->second.size() * j;
        U24(setBytes, static_cast<uint32_t>(count));
        if (it != groups.end())
            for (size_t s : it->second)
                for (uint16_t v : sets[s])
                    U16(setBytes, v);
    }
    Bytes formBytes;
    U16(formBytes, static_cast<uint32_t>(formTable.size()));
    for (auto [tag, affix] : formTable) {
        U16(formBytes, tag);
        U16(formBytes, affix);
    }
    Bytes affixBytes;
    U16(affixBytes, static_cast<uint32_t>(affixes.size()));
    for (const std::string& a : affixes)
        Str8(affixBytes, a);
    Bytes classBytes;
    U16(classBytes, static_cast<uint32_t>(classes.size()));
    for (auto [s, info] : classes) {
        // Uses the number by size, because the position s no longer matches the order in the set
        // table.
        U16(classBytes, setNumber[s]);
        U16(classBytes, info);
    }

    Bytes file = packets;
    const uint32_t t0 = static_cast<uint32_t>(file.size());
    for (const Bytes* b : {&index, &setBytes, &formBytes, &affixBytes, &classBytes})
        file.insert(file.end(), b->begin(), b->end());
    // The packets start at offset 0, so t0 is both their total length and the start of the index.
    // The sizes are not in section order: affixes come before forms here but after them in the
    // file, and the index size comes fifth. The trailer is 48 bytes long and closes the file, so
    // it can be found from the file size.
    const uint32_t trailer[12] = {t0,
                                  static_cast<uint32_t>(setBytes.size()),
                                  static_cast<uint32_t>(affixBytes.size()),
                                  static_cast<uint32_t>(formBytes.size()),
                                  static_cast<uint32_t>(index.size()),
                                  static_cast<uint32_t>(classBytes.size()),
                                  0, 0, 0, 0, 0, 0};
    for (uint32_t v : trailer)
        U32(file, v);
    r.written = words.size();
    return file;
}

// Takes the links by value because it sorts them. Deltas need ascending sources, also after the
// mask to 20 bits below; links with the same source keep their given order.
Bytes BuildTranslationLinks(std::vector<Link> links)
{
    std::stable_sort(links.begin(), links.end(), [](const Link& a, const Link& b) { return a.source < b.source; });
    Bytes out;
    U32(out, 0); // no extra field
    const uint32_t m = static_cast<uint32_t>(links.size());
    U32(out, m);
    // Without links the file is just the two header numbers, with neither keys nor blocks.
    if (m == 0)
        return out;
    // There is always one block more than the full ones: 600 links give 2 blocks, and 512 also
    // give 2, the second empty.
    const size_t blocks = m / kRecordsPerBlock + 1;
    std::vector<uint32_t> keys;
    std::vector<BitWriter> writers(blocks);
    uint32_t running = 0x200000;
    for (size_t i = 0; i < m; ++i) {
        // A block's key is the source of the record before it, so its deltas can be summed without
        // reading earlier blocks. The first key is 0x200000, the flag with id 0.
        if (i % kRecordsPerBlock == 0)
            keys.push_back(running);
        const uint32_t source = (links[i].source & 0xFFFFF) | 0x200000;
        BitWriter& w = writers[i / kRecordsPerBlock];
        // Sources 5, 5, 9 are stored as deltas 5, 0, 4; a zero delta means another link of the
        // same source.
        PutDelta(w, source - running);
        running = source;
        w.Put(links[i].phrase ? 1 : 0, 1);
        w.Put(links[i].target & 0x7FFFF, 19);
    }
    // When the link count is a multiple of 512, the last block received no record and so no key;
    // it gets the last source.
    while (keys.size() < blocks)
        keys.push_back(running);
    for (uint32_t k : keys)
        U32(out, k);
    for (const BitWriter& w : writers)
        w.Write(out);
    return out;
}

// Splits at spaces and tabs; runs of them give no empty parts. Only the first 15 words and the
// first 63 bytes of each are kept, matching the 4-bit part count and 6-bit text length in
// BuildPhraseList.
std::vector<PhrasePart> LiteralPhrase(const std::string& text)
{
    std::vector<PhrasePart> parts;
    std::string word;
    auto flush = [&] {
        if (word.empty())
            return;
        if (parts.size() < 15) {
            PhrasePart p;
            p.text = word.substr(0, 63);
            parts.push_back(p);
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\t')
            flush();
        else
            word += c;
    }
    // The last word has no separator after it to trigger the flush.
    flush();
    return parts;
}

// A phrase's number is its position in the vector, so an empty phrase still takes a record, with a
// count of 0.
Bytes BuildPhraseList(const std::vector<std::vector<PhrasePart>>& phrases)
{
    Bytes out;
    const uint32_t m = static_cast<uint32_t>(phrases.size());
    U32(out, m);
    // Rounds up, so unlike the links exactly 512 phrases make one block, and no phrases make none.
    const size_t blocks = (m + kRecordsPerBlock - 1) / kRecordsPerBlock;
    std::vector<BitWriter> writers(blocks);
    for (size_t i = 0; i < m; ++i) {
        BitWriter& w = writers[i / kRecordsPerBlock];
        const size_t count = std::min<size_t>(phrases[i].size(), 15);
        w.Put(static_cast<uint32_t>(count), 4);
        for (size_t k = 0; k < count; ++k) {
            const PhrasePart& p = phrases[i][k];
            // This bit tells the two layouts apart: a word part goes on with 29 bits of id and
            // tag, a literal with its length and 8 bits per byte.
            w.Put(p.isWord ? 1 : 0, 1);
            if (p.isWord) {
                w.Put(p.id, 19);
                w.Put(p.tag, 10);
            } else {
                const std::string text = p.text.substr(0, 63);
                w.Put(static_cast<uint32_t>(text.size()), 6);
                for (unsigned char c : text)
                    w.Put(c, 8);
            }
        }
    }
    // A block's key is the number of its first phrase: 0, 512, 1024 and so on.
    for (size_t b = 0; b < blocks; ++b)
        U32(out, static_cast<uint32_t>(b * kRecordsPerBlock));
    for (const BitWriter& w : writers)
        w.Write(out);
    return out;
}

Bytes BuildLexiconList(const std::vector<uint32_t>& ids)
{
    Bytes out;
    // A 16-bit count of 0xFFFF announces a 32-bit count, so a list of exactly 65535 ids already
    // needs the long form, while 65534 still fits the short one.
    if (ids.size() >= 0xFFFF) {
        U16(out, 0xFFFF);
        U32(out, static_cast<uint32_t>(ids.size()));
    } else {
        U16(out, static_cast<uint32_t>(ids.size()));
    }
    for (uint32_t id : ids)
        U32(out, id);
    return out;
}

// Writes to a temporary file beside the target and renames it only when complete, so a failed
// write leaves an existing file at path as it was.
bool WriteBytes(const std::string& path, const Bytes& data)
{
    std::error_code ec;
    const std::filesystem::path p(path);
    // A failure to create the folder is not checked here; it shows when the temporary file cannot
    // be opened.
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path(), ec);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // Flushing brings out write errors still hidden in the buffer, such as a full disk, before
        // the rename. The enclosing block then closes the stream, as some platforms refuse to
        // rename an open file.
        if (!out.flush())
            return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

} // namespace popupwriter
