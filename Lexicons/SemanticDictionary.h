// Semantic data of the language modules: CSemanticDb (the concept hierarchy
// and lexeme-to-concept file), CSemanticOverlay and the English CSemantics
// (two fixed word classes over the file-backed net), and CSemanticClasses.
#pragma once
#include "SemanticNet.h"

#include "CString.h"
#include "DataFileHeader.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

// Bit 27 marks a concept id: language id | kConceptIdFlag | concept index.
inline constexpr int kConceptIdFlag = 0x8000000;
// English module categories that CSemantics fills with its fixed word lists.
inline constexpr int kClassNonArbvxAdv = 0x20100019;  // C-NON-ARBVX-ADV
inline constexpr int kClassVxnNoun = 0x2010001A;      // C-VXN-NOUN

// The concept hierarchy and the assignment of lexemes to concepts, read from
// <folder>/<name>Semantic.db.
class CSemanticDb : public CSemanticNet {
public:
    struct Entry {
        int16_t conceptIndex = 0;  // concept index
        uint8_t delta = 0;    // lexeme number minus the block's first number
        uint8_t reserved = 0;
    };
    struct Block {
        int32_t firstLexeme = 0;  // first lexeme number of the block
        int32_t firstEntry = 0;   // position of its first entry
    };

    // Longest parent chain IsAncestorIndex follows before it gives up; a
    // damaged file with a parent cycle thus answers false instead of looping.
    static constexpr int kMaxDepth = 1024;

    // Empty tables.
    CSemanticDb() = default;
    // Empty tables, then Load(folder + "/" + name + "Semantic.db", name);
    // throws as Load does for a damaged file.
    CSemanticDb(const char* folder, const char* name);

    // Reads the file; a file that cannot be opened leaves the tables empty and
    // reports nothing. Throws CStrException* when a count, index or position
    // does not fit the file (the tables are then empty).
    void Load(const char* path, const char* language);
    // Writes the same layout. False when the file cannot be written.
    bool Save(const char* path, const char* language) const;

    // Name at the concept index id & 0xfffff; empty for an index out of range.
    CString GetName(int id) override;
    // "X-name" looks up "name"; an exact match gives index | kConceptIdFlag,
    // otherwise 1.
    int GetId(const char* name) override;
    // Whether a concept or lexeme id is-a the ancestor concept.
    bool IsA(int id, int ancestor) override;
    // Always empty.
    void GetRelated(int id, int ancestor, std::vector<int>& related) override;
    void Reserved1() override {}
    void Reserved2(int) override {}

    // True when index equals ancestor or the parent chain of index reaches it.
    // False for an index out of range or a chain longer than kMaxDepth.
    bool IsAncestorIndex(int16_t ancestor, int16_t index) const;

    // Direct access for builders and tests; SetTables checks the same
    // invariants Load does (throws CStrException*).
    void SetTables(std::vector<CString> names, std::vector<int16_t> parents,
                   std::vector<Block> blocks, std::vector<Entry> entries);
    const std::vector<CString>& GetNames() const { return m_names; }
    const std::vector<int16_t>& GetParents() const { return m_parents; }
    const std::vector<Block>& GetBlocks() const { return m_blocks; }
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    const CDataFileHeader& GetHeader() const { return m_header; }

private:
    void Validate() const;
    void Clear();
    // IsA of a lexeme and a concept from the tables (no answer kept).
    bool LexemeIsA(int id, int ancestor) const;
    // Whether the entries of every block rise by lexeme number.
    bool EntriesOrdered() const;

    std::vector<Entry> m_entries;
    std::vector<Block> m_blocks;
    std::vector<CString> m_names;
    std::vector<int16_t> m_parents;
    CDataFileHeader m_header;
    // The answers of lexeme questions asked lately, by (lexeme id, concept):
    // the parser and the transfer ask the same ones word after word. Emptied
    // whenever the tables change.
    struct Answer {
        int id = 0;
        int ancestor = 0;
        bool holds = false;
        bool known = false;
    };
    static constexpr size_t kAnswersKept = 4096;
    std::vector<Answer> m_answers;
    // Whether every block lists its entries by lexeme number (the data build
    // writes them so); LexemeIsA then searches a block instead of walking it.
    // Found out with the answer table, false until then.
    bool m_entriesOrdered = false;
};

// A semantic net with local classes that take precedence over an inner net.
class CSemanticOverlay : public CSemanticNet {
public:
    // Takes ownership of inner (may be null).
    explicit CSemanticOverlay(CSemanticNet* inner = nullptr) : m_inner(inner) {}
    ~CSemanticOverlay() override;
    CSemanticOverlay(const CSemanticOverlay&) = delete;
    CSemanticOverlay& operator=(const CSemanticOverlay&) = delete;

    CString GetName(int id) override;  // "ERROR!" without an inner net
    int GetId(const char* name) override;  // 1 without an inner net
    // A local class answers by its set alone; otherwise the inner net.
    bool IsA(int id, int ancestor) override;
    void GetRelated(int id, int ancestor, std::vector<int>& related) override;
    void Reserved1() override;
    void Reserved2(int value) override;

    void AddIsA(int id, int classId);

    CSemanticNet* GetInner() const { return m_inner; }
    const std::map<int, std::set<int>>& GetLocalClasses() const { return m_local; }

protected:
    void SetInner(CSemanticNet* inner);

private:
    CSemanticNet* m_inner = nullptr;
    std::map<int, std::set<int>> m_local;
    // The same classes for IsA, which the rules ask for every word: the few
    // local classes in a list, each with its members hashed.
    struct LocalClass {
        int classId;
        std::unordered_set<int> members;
    };
    std::vector<LocalClass> m_localIndex;
};

// The English semantic data: EngSemantic.db with the fixed adverb class
// C-NON-ARBVX-ADV and noun class C-VXN-NOUN. The idents are resolved with
// GetCategoryId, so the English module (lexicon) must be registered first;
// an ident that does not resolve adds the id 1.
class CSemantics : public CSemanticOverlay {
public:
    explicit CSemantics(const char* folder);

    // The fixed idents of the two classes (59 adverbs, 38 nouns).
    static const std::vector<const char*>& AdverbIdents();
    static const std::vector<const char*>& NounIdents();
};

// A word-to-class table over a fixed class hierarchy (loaded by nobody in
// the translator, kept for completeness).
class CSemanticClasses {
public:
    // Reads the archive stream; false when the file cannot be opened. Throws
    // CArchiveException* / CStrException* on a damaged file.
    bool Load(const char* path);
    // True when one of the word's classes has classId as a proper ancestor.
    bool BelongsToClass(const std::vector<int>& word, int classId) const;
    // True when parent is a proper ancestor of child in the fixed table.
    static bool IsSubclass(int child, int parent);

    void Add(const std::vector<int>& word, const std::vector<int>& classes) { m_words[word] = classes; }
    const std::map<std::vector<int>, std::vector<int>>& GetWords() const { return m_words; }

private:
    static bool IsSubclass(int child, int parent, int depth);
    std::map<std::vector<int>, std::vector<int>> m_words;
};
