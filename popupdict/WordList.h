// CWordList: a language's word-list file of the pop-up dictionary: front-coded headword
// packets, their form sets, forms and affixes, the generation of a headword's forms and
// the recognition of an inflected word.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One decoded word of a packet.
struct WordEntry
{
    std::string word;
    int32_t index = 0;
    uint16_t classValue = 0;
    uint16_t formSet = 0;
    uint16_t info = 0;
    int32_t next = -1;
    int32_t owner = 0;
};

// Typed words already recognised, kept sorted by byte order, at most 100.
class CLookupCache
{
public:
    static constexpr size_t kCapacity = 100;
    struct Record
    {
        std::string word;
        std::vector<uint32_t> ids;
        std::vector<uint16_t> tags;
    };
    // Null when the word is not cached.
    const Record* Find(const std::string& word) const;
    // Inserts at the sorted place; nothing when full or already present.
    void Insert(Record record);
    size_t GetCount() const { return m_records.size(); }
    void Clear() { m_records.clear(); }

private:
    std::vector<Record> m_records;
};

class CWordList
{
public:
    static constexpr int kWordsPerPacket = 50;
    static constexpr size_t kMaxWordLength = 83;
    static constexpr uint32_t kMaxAliasPairs = 1000;
    static constexpr int kFormSetGroups = 200;

    // Results of Open.
    enum OpenResult { OpenOk = 0, OpenCannotOpen = 1, OpenCannotSeek = 2, OpenShortTrailer = 3, OpenDamaged = 4 };

    // Receives the messages the reader reports (text, caption), both in code page 1250.
    using MessageSink = std::function<void(const std::string& text, const std::string& caption)>;
    static void SetMessageSink(MessageSink sink);

    CWordList() = default;
    virtual ~CWordList();
    CWordList(const CWordList&) = delete;
    CWordList& operator=(const CWordList&) = delete;

    // Reads the file (closing what was open). A file whose tables disagree with its size is
    // refused with OpenDamaged.
    int Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_open; }

    // Number of words N and of packets P.
    uint32_t GetWordCount() const { return m_wordCount; }
    int GetPacketCount() const { return static_cast<int>(m_packets.size()); }
    // The id base n (number of alias pairs).
    uint32_t GetIdBase() const { return m_aliasCount; }

    // Decodes a packet into the entry buffer; the number of its entries (0 without a file or
    // for a packet number out of range).
    int DecodePacket(int packet);
    // The decoded entries of the last packet.
    const std::vector<WordEntry>& GetEntries() const { return m_entries; }

    // Generates the forms of the id's headword; their number (0 when none).
    int GetEntryById(uint32_t id);
    // Appends the forms of a word index (and of the entries it continues into).
    int GenerateForms(int32_t wordIndex);
    // The first generated form of that tag, "" when none.
    std::string GetFormByTag(uint16_t tag) const;
    const std::vector<std::string>& GetForms() const { return m_forms; }
    const std::vector<uint16_t>& GetFormTags() const { return m_formTags; }
    uint16_t LastInfo() const { return m_lastInfo; }

    // Recognises a typed word: the number of matches; the ids (ascending) and their tags
    // are then readable.
    int FindWord(const std::string& typed);
    const std::vector<uint32_t>& GetFoundIds() const { return m_foundIds; }
    const std::vector<uint16_t>& GetFoundTags() const { return m_foundTags; }
    const CLookupCache& GetCache() const { return m_cache; }

    void SetLanguageName(const std::string& name);
    const std::string& GetLanguageName() const { return m_languageName; }

    // The word id of a word index's owner as the other files name it (alias applied).
    uint32_t WordIdOfOwner(int32_t owner) const;
    // The form numbers of a set, nested sets expanded in place (unsorted).
    std::vector<uint16_t> ExpandFormSet(uint16_t set) const;

private:
    struct Packet
    {
        std::string firstWord;
        uint32_t size = 0;
        uint64_t offset = 0;
        std::vector<uint8_t> raw;
        bool loaded = false;
    };
    struct Form
    {
        uint16_t tag = 0;
        uint16_t affix = 0;
    };
    struct ClassRecord
    {
        uint16_t formSet = 0;
        uint16_t info = 0;
    };

    void ParseTables(const std::vector<uint8_t>& data, uint32_t t[12]);
    void ExpandInto(uint16_t set, std::vector<uint16_t>& out, int depth) const;
    std::string MakeForm(const std::string& word, uint16_t affix) const;
    void FindForms(const std::string& typed);
    void AddMatch(uint32_t id, uint16_t tag);
    static void Report(const std::string& text, const std::string& caption);

    bool m_open = false;
    uint32_t m_wordCount = 0;
    std::vector<Packet> m_packets;
    std::vector<WordEntry> m_entries;
    int m_decodedPacket = -1;

    std::vector<std::vector<uint16_t>> m_setGroups; // group j: its values
    std::vector<uint32_t> m_setStarts;              // first set number of group j
    std::vector<Form> m_formTable;
    std::vector<std::string> m_affixes;
    std::vector<ClassRecord> m_classes;
    uint32_t m_aliasCount = 0;
    std::vector<std::pair<uint32_t, uint32_t>> m_aliases;       // (word id, alias id), by word id
    std::vector<std::pair<uint32_t, uint32_t>> m_aliasTargets;  // (unused, word id) by alias id

    std::string m_languageName = "polish";
    std::vector<std::string> m_forms;
    std::vector<uint16_t> m_formTags;
    uint16_t m_lastInfo = 0;
    std::vector<uint32_t> m_foundIds;
    std::vector<uint16_t> m_foundTags;
    CLookupCache m_cache;
};
