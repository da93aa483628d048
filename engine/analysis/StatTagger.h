// The statistical tagger of English: CStatTaggerBase (class map and
// statistic dictionaries), CHmmModel (counts, smoothing, Viterbi decoding),
// CContextRule and CContextRuleSet (transformation rules) and CStatTagger,
// which runs them over the word nodes of a sentence.
#pragma once
#include "CObject.h"
#include "CString.h"
#include "DataFileHeader.h"
#include "WinTypes.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

class CParseTree;
class CStatDictionary;
class CTagClassMap;
class CTaggedWord;

class CStatTaggerBase {
public:
    CStatTaggerBase() = default;
    virtual ~CStatTaggerBase();
    CStatTaggerBase(const CStatTaggerBase&) = delete;
    CStatTaggerBase& operator=(const CStatTaggerBase&) = delete;

    // Sets the current class of each word among its candidates.
    virtual BOOL Tag(std::vector<CTaggedWord*>& words) = 0;

    // Adds the classes of the archive file (CFileException* when missing).
    void LoadClassMap(const char* path);
    void LoadWordDictionary(const char* path);
    void LoadSuffixDictionary(const char* path);
    void LoadExtraDictionary1(const char* path);
    void LoadExtraDictionary2(const char* path);

    void SetClassMap(CTagClassMap* map) { m_classMap = map; }
    void SetExtraDictionary1(CStatDictionary* d) { m_extra1 = d; }
    void SetWordDictionary(CStatDictionary* d) { m_words = d; }
    void SetSuffixDictionary(CStatDictionary* d) { m_suffixes = d; }
    void SetExtraDictionary2(CStatDictionary* d) { m_extra2 = d; }
    CTagClassMap* GetClassMap() const { return m_classMap; }
    CStatDictionary* GetExtraDictionary1() const { return m_extra1; }
    CStatDictionary* GetWordDictionary() const { return m_words; }
    CStatDictionary* GetSuffixDictionary() const { return m_suffixes; }
    CStatDictionary* GetExtraDictionary2() const { return m_extra2; }

    // Tagging by the dictionaries alone (no model).
    void TagByDictionary(std::vector<CTaggedWord*>& words);
    // The whole run over one sentence: candidates, fixes, Tag, narrowing of
    // the nodes' readings. Always TRUE. With chosen, the class of each node.
    BOOL FixTagSequence(std::vector<CParseTree*>& nodes, std::vector<BYTE>* chosen = nullptr);

protected:
    void LoadDictionary(CStatDictionary*& slot, const char* path);
    // Deletes the class map and the dictionaries and clears their pointers.
    void DeleteTables();

    CTagClassMap* m_classMap = nullptr;
    CStatDictionary* m_extra1 = nullptr;
    CStatDictionary* m_words = nullptr;
    CStatDictionary* m_suffixes = nullptr;
    CStatDictionary* m_extra2 = nullptr;
    CDataFileHeader m_header;
};

class CHmmModel : public virtual CStatTaggerBase {
public:
    CHmmModel() = default;
    ~CHmmModel() override;

    BOOL AllocateTables();
    void FreeTables();
    // Reads the text form and smooths it. A missing file is skipped (FALSE);
    // a file whose class count differs from the map's, that ends early or
    // whose total is 0 throws CStrException*.
    BOOL ReadText(const char* path);
    void Smooth();
    double GetEmissionProbability(CTaggedWord* word, int tagClass);
    BOOL Tag(std::vector<CTaggedWord*>& words) override;
    BOOL ReadBinary(const char* path);
    BOOL WriteBinary(const char* path);
    BOOL ReadBody(FILE* file);
    BOOL WriteBody(FILE* file);

    int GetSize() const { return m_size; }
    unsigned GetTotal() const { return m_total; }
    double GetStart(int i) const { return m_start[i]; }
    double GetTransition(int i, int j) const { return m_transitions[i][j]; }
    void SetTotal(unsigned total) { m_total = total; }
    void SetStart(int i, double v) { m_start[i] = v; }
    void SetTransition(int i, int j, double v) { m_transitions[i][j] = v; }

private:
    void SetHeader();
    double EntryProbability(const struct CStatDictEntry* entry, int tagClass) const;
    // GetEmissionProbability of each of the word's candidates below the class
    // count, into out by class.
    void FillEmissions(CTaggedWord* word, double* out);

    int m_size = 0;
    double* m_start = nullptr;
    double** m_transitions = nullptr;
    unsigned m_total = 0;
    double* m_newScores = nullptr;
    double* m_scores = nullptr;
};

// Rule types of CContextRule.
enum ContextRuleType {
    crPrevTag = 1, crPrev1Or2Tag, crPrev1Or2Or3Tag, crNextTag, crNext1Or2Tag, crNext1Or2Or3Tag,
    crPrevBigram, crNextBigram, crSurroundTag, crPrevTrigram, crNextTrigram, crAddPrefix, crAddSuffix,
    crDelPrefix, crDelSuffix, crEqualPrefix, crEqualSuffix, crIsCapitalized, crIsFirstWord
};

// Name of a rule type (1..19), null otherwise; type of a name, 0 when unknown.
const char* GetContextRuleTypeName(int type);
int GetContextRuleType(const char* name);

class CContextRule : public CObject {
    DECLARE_SERIAL(CContextRule)
public:
    CContextRule() { ++s_edits; }
    // Same type and classes, no word.
    explicit CContextRule(const CContextRule* other);
    ~CContextRule() override = default;

    // Counts the rules made and changed in this process: a rule set's
    // compiled form stays valid while it stands still.
    static unsigned long GetEditCount() { return s_edits; }

    void Set(int type, BYTE from, BYTE to, const std::vector<BYTE>& context);
    int GetType() const { return m_type; }
    BYTE GetFromTag() const { return m_from; }
    BYTE GetToTag() const { return m_to; }
    const std::vector<BYTE>& GetContextTags() const { return m_context; }
    const CString& GetWord() const { return m_word; }
    void SetWord(const CString& word) {
        m_word = word;
        ++s_edits;
    }
    bool operator==(const CContextRule& other) const;

    void Serialize(CArchive& ar) override;

private:
    static unsigned long s_edits;
    BYTE m_from = 0;
    BYTE m_to = 0;
    int m_type = 0;
    CString m_word;
    std::vector<BYTE> m_context;
};

class CContextRuleSet {
public:
    explicit CContextRuleSet(CTagClassMap* classMap) : m_classMap(classMap) {}
    ~CContextRuleSet() { DeleteRules(); }
    CContextRuleSet(const CContextRuleSet&) = delete;
    CContextRuleSet& operator=(const CContextRuleSet&) = delete;

    void DeleteRules();
    // CFileException* when the file cannot be opened.
    BOOL LoadBinary(const char* path);
    BOOL SaveBinary(const char* path) const;
    BOOL ReadText(const char* path);
    BOOL WriteText(const char* path) const;
    void SetSentence(std::vector<CTaggedWord*>* words) { m_sentence = words; }
    BOOL ApplyAll();
    BOOL ApplyRuleToAll(const CContextRule* rule);
    BOOL ApplyRule(const CContextRule* rule, int position);
    void SetWordDictionary(CStatDictionary* d) { m_words = d; }
    std::vector<CContextRule*>* GenerateCandidateRules(BYTE target, int position);

    std::vector<CContextRule*>& GetRules() { return m_rules; }

private:
    BYTE TagAt(int i) const;

    // The rules as ApplyAll runs them: those that can fire, with their
    // context tags at hand, and per from-tag the set of them (a bit per
    // rule), so that a sentence visits only the rules of the tags it holds.
    struct CompiledRule {
        const CContextRule* rule;
        BYTE from;
        BYTE to;
        BYTE type;
        BYTE looked;  // context tags that must be held in the sentence
        BYTE context[3];
        // Tags the rule needs side by side (one right before the other),
        // as bits of a small filter of the pairs a sentence holds.
        BYTE pairCount;
        uint16_t pairBits[2];
    };
    // The bit of a pair of adjacent tags in a sentence's pair filter.
    static constexpr size_t kPairFilterBits = 4096;
    static uint16_t PairBit(BYTE left, BYTE right) {
        return static_cast<uint16_t>(((static_cast<uint32_t>(left) * 256u + right) * 0x9E3779B1u) >> 20);
    }
    struct Compiled {
        std::vector<const CContextRule*> source;  // m_rules when compiled
        unsigned long edits = 0;                  // CContextRule::GetEditCount() then
        std::vector<CompiledRule> rules;
        // Per rule, the first characters of the alternatives of its word (0
        // for an empty one): a word beginning otherwise is none of them.
        std::vector<std::array<uint64_t, 4>> firstCharacters;
        size_t words = 0;                // 64-bit words of a rule set
        std::vector<uint64_t> byFrom;    // 256 sets of `words` words
        bool valid = false;
    };
    const Compiled& GetCompiled();

    std::vector<CContextRule*> m_rules;  // owned
    Compiled m_compiled;
    std::vector<CTaggedWord*>* m_sentence = nullptr;
    CTagClassMap* m_classMap;
    CStatDictionary* m_words = nullptr;
};

class CStatTagger : public virtual CStatTaggerBase {
public:
    CStatTagger() = default;
    ~CStatTagger() override;

    void LoadContextRules(const char* path);
    // Lends the class map and the word, suffix and first extra dictionaries
    // to the model, which the tagger then owns.
    void SetHmmModel(CHmmModel* model);
    BOOL Tag(std::vector<CTaggedWord*>& words) override;

    CContextRuleSet* GetRuleSet() const { return m_rules; }
    CHmmModel* GetModel() const { return m_model; }

    // The loading order of the English parser: the five files of the folder.
    void LoadAll(const char* folder);

private:
    CContextRuleSet* m_rules = nullptr;
    CHmmModel* m_model = nullptr;
};
