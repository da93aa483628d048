// The engine's id space: id layout, the built-in category table, look-up of
// ids by name and names by id, kinds, the is-a test and the language codes.
#pragma once
#include "CString.h"

#include <array>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// ---- Id layout ------------------------------------------------------------
// bits 28-31 language nibble (0 built-in), bit 27 semantic concept,
// bits 20-25 sub-kind, bits 0-19 index.
constexpr int kLanguageMask = static_cast<int>(0xF0000000u);
constexpr int kConceptBit = 0x8000000;
constexpr int kSubKindMask = 0x3F00000;
constexpr int kIndexMask = 0xFFFFF;
// Bits that must be clear for a built-in id (language and sub-kind bits).
constexpr int kNonBuiltInMask = static_cast<int>(0xFFF00000u);

// Sub-kinds of a module id, already shifted into place.
constexpr int kSubKindBuiltIn = 0x000000;
constexpr int kSubKindOwnCategory = 0x100000;
constexpr int kSubKindLexeme = 0x200000;
constexpr int kSubKindPhrase = 0x300000;

// Lock mark on morphological values; it overlaps the sub-kind bits, so a
// value is masked with kLockMask before it is given to any id function.
constexpr int kLockMark = 0x400000;
constexpr int kLockMask = static_cast<int>(0xFFBFFFFFu);

// Language ids: the language nibble in place.
constexpr int kPolishLanguageId = 0x10000000;
constexpr int kEnglishLanguageId = 0x20000000;
constexpr int kGermanLanguageId = 0x30000000;
constexpr int kFrenchLanguageId = 0x40000000;
constexpr int kRussianLanguageId = 0x50000000;

// Built-in ids lie in 0..kBuiltInIdLimit-1; one of them (370) has no entry.
constexpr int kBuiltInEntryCount = 377;
constexpr int kBuiltInIdLimit = 378;

// ERROR: the answer for a name nobody knows; UNAVAIL: none.
constexpr int kCategoryError = 1;
constexpr int kCategoryUnavail = 0;

constexpr int GetIdLanguage(int id) { return id & kLanguageMask; }
constexpr int GetIdSubKind(int id) { return id & kSubKindMask; }
constexpr int GetIdIndex(int id) { return id & kIndexMask; }
constexpr bool IsConceptId(int id) { return (id & kConceptBit) != 0; }
// True when the language and sub-kind bits are clear (the id may still lie
// above the built-in range).
constexpr bool HasBuiltInLayout(int id) { return (id & kNonBuiltInMask) == 0; }

// ---- Entries --------------------------------------------------------------
enum CategoryKind {
    CK_GENERAL = 0,
    CK_CATEGORY = 1,          // syntactic categories (category of a reading)
    CK_LEXEME = 2,            // lexemes (lexeme id of a reading)
    CK_MORPH_ATTRIBUTE = 3,   // attribute keys of forms
    CK_PROPERTY = 4,          // property types
    CK_ROLE = 5,              // syntactic and semantic roles
    CK_MORPH_VALUE = 6,       // values of attributes
    CK_PROPERTY_VALUE = 7,    // values held by properties
    CK_SEMANTIC = 10,         // the semantic root
    CK_SEMANTIC_CLASS = 11,   // semantic-class values (module tables only)
};

// One row of a category table; the language modules keep tables of the same
// layout. The name is matched exactly (case-sensitive).
struct CCategoryEntry {
    int id;
    const char* name;
    int kind;
    int parent;  // 0 at the top
};

// The built-in rows, in id order (constant data, ready before any code runs).
extern const CCategoryEntry g_categoryTable[kBuiltInEntryCount];
// The built-in rows by id. The slot of 370 has no entry: id 0, name "", kind
// 0, parent 0. Constant-initialised, so it is usable from any static
// initialiser.
extern const std::array<CCategoryEntry, kBuiltInIdLimit> g_categoriesById;

// Returns the id-indexed store (filled at compile time; calling it is
// harmless and kept for the start-up sequence).
const CCategoryEntry* BuildCategoryTable();
// The entry in the slot of a built-in id; nullptr for ids outside 0..377.
const CCategoryEntry* GetCategoryEntry(int id);

// ---- Constraints ----------------------------------------------------------
// {attribute key id, value id}: a reading of a lexeme ident must carry it.
struct CCategoryConstraint {
    int key;
    int value;
    friend auto operator<=>(const CCategoryConstraint&, const CCategoryConstraint&) = default;
};
using CConstraintList = std::vector<CCategoryConstraint>;

// ---- Name look-up ---------------------------------------------------------
struct CCategoryNameId {
    std::string name;
    int id;
};
// The built-in names sorted byte-wise, searched by binary search.
extern std::vector<CCategoryNameId> g_categoryNameIndex;
// Empties the name index and fills it again from the built-in table.
void BuildCategoryNameIndex();
// Empties the name index (released with the language data).
void ClearCategoryNameIndex();

// Bounded cache of GetCategoryId results: at most kCapacity entries kept
// sorted by key for binary search, with a first-in-first-out queue of the
// same keys; when full, the oldest entry goes. The key is the name together
// with the constraint list (absent, or the pairs given), so a constrained
// answer never stands for the plain name or the other way round.
class CLanguageModule;
extern CLanguageModule* g_sourceLanguageModule;
extern CLanguageModule* g_targetLanguageModule;

class CCategoryIdCache {
public:
    static constexpr int kCapacity = 64;

    struct Key {
        std::string name;
        bool constrained = false;
        CConstraintList constraints;
        friend auto operator<=>(const Key&, const Key&) = default;
        friend bool operator==(const Key&, const Key&) = default;
    };

    constexpr CCategoryIdCache() = default;

    // The cached id of a key; false when the key is not cached.
    bool Find(const Key& key, int& id) const { return Find(key.name.c_str(), key.constrained ? &key.constraints : nullptr, id); }
    // The same for a name and its constraints (null: none), without building a key.
    bool Find(const char* name, const CConstraintList* constraints, int& id) const;
    // Enters a result; evicts the oldest entry first when the cache is full.
    // A key already present is not replaced: the new pair goes beside it.
    void Insert(const Key& key, int id) { Insert(key.name.c_str(), key.constrained ? &key.constraints : nullptr, id); }
    void Insert(const char* name, const CConstraintList* constraints, int id);
    int GetSize() const { return static_cast<int>(m_slots.size()); }

    // Beside the bounded cache: the ids of names that are string literals of
    // the program (platform::IsConstantText: text that cannot change while
    // it runs), keyed on the literal's address. The rules name their categories
    // and lexemes by literals and ask for them for every word; each literal
    // is resolved once through the ordinary look-up and then answered from
    // here, for as long as the modules that answered stay installed. Names
    // built at run time never come here (and an answer is given only while
    // the text at the address is still the name's: constant text stays so
    // for the life of the program, other text is compared).
    bool FindLiteral(const char* name, int& id) const;
    // FindLiteral's answer for a constant literal in its first slot, for
    // the inline GetCategoryId; false for anything else.
    bool FindConstantLiteral(const char* name, int& id) const
    {
        if (m_literals.empty() || m_literalSource != g_sourceLanguageModule || m_literalTarget != g_targetLanguageModule)
            return false;
        const LiteralSlot& slot = m_literals[LiteralHash(name, m_literalMask)];
        if (slot.name != name || !slot.constant)
            return false;
        id = slot.id;
        return true;
    }
    void InsertLiteral(const char* name, int id);
    int GetLiteralCount() const { return m_literalCount; }

    static Key MakeKey(const char* name, const CConstraintList* constraints);

private:
    struct LiteralSlot {
        const char* name = nullptr;
        int id = 0;
        bool constant = false;  // platform::IsConstantText(name)
        std::string text;  // the name's text, checked on every answer unless constant
    };
    static size_t LiteralHash(const char* name, size_t mask)
    {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(name) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }
    void GrowLiterals();
    std::vector<LiteralSlot> m_literals;  // open addressing, a power of two in size
    size_t m_literalMask = 0;             // m_literals.size() - 1
    int m_literalCount = 0;
    const void* m_literalSource = nullptr;  // the modules the literal ids came from
    const void* m_literalTarget = nullptr;

    // The entries live in fixed slots reused oldest first (a ring), indexed
    // by the hashes of their keys in order; a look-up compares keys only where
    // the hashes agree.
    struct Entry {
        Key key;
        size_t hash = 0;
        int id = 0;
    };
    static size_t Hash(const char* name, const CConstraintList* constraints);
    bool Matches(const Entry& entry, size_t hash, const char* name, const CConstraintList* constraints) const;
    std::vector<Entry> m_slots;                           // at most kCapacity
    std::vector<std::pair<size_t, unsigned char>> m_index;  // (hash, slot) by hash
    int m_oldest = 0;                                     // next slot to reuse once full
};
extern CCategoryIdCache g_categoryIdCache;

// GetCategoryId without the inline answer for literals resolved before.
int ResolveCategoryIdOf(const char* name, const CConstraintList* constraints);
// The id of a name, 1 (ERROR) when unknown. Constraints matter only for
// lexeme idents ("I-..."); nullptr means none. The rules ask for the ids of
// their literals for every word: a literal answered before is answered
// here, without a call.
inline int GetCategoryId(const char* name, const CConstraintList* constraints = nullptr)
{
    int id = 0;
    if (constraints == nullptr && name != nullptr && g_categoryIdCache.FindConstantLiteral(name, id))
        return id;
    return ResolveCategoryIdOf(name, constraints);
}
// The same with the constraint pairs as further int arguments (key, value,
// ...), closed by a key equal to 1 (ERROR).
int GetCategoryIdWithValues(const char* name, ...);

// A count that moves on whenever the answers of GetCategoryId may change: a
// language pair set up, swapped or released, a module's data replaced.
// Moving it also empties the id cache.
// Read for every literal id a rule asks: inline, not a call into the library.
extern unsigned long g_categoryEpoch;
inline unsigned long GetCategoryEpoch() { return g_categoryEpoch; }
void AdvanceCategoryEpoch();

// When answers kept from the category table and the modules still stand:
// while the category epoch and the installed modules are those they were
// found under. Renew answers true once after either changed (the keeper then
// empties its answers) and takes the new state.
struct CCategoryAnswersStamp {
    unsigned long epoch = 0;  // never the epoch's value: the first Renew is true
    const void* source = nullptr;
    const void* target = nullptr;
    bool Renew() {
        if (epoch == g_categoryEpoch && source == g_sourceLanguageModule && target == g_targetLanguageModule)
            [[likely]] return false;
        epoch = g_categoryEpoch;
        source = g_sourceLanguageModule;
        target = g_targetLanguageModule;
        return true;
    }
};

// The ids of a fixed list of names, resolved through GetCategoryId once per
// language pair (again after the epoch moves or the modules change), for
// rules that test a node against many names for every word. Names that
// resolve to ERROR or 0 are left out: they match no lexeme.
class CCategoryIdSet {
public:
    CCategoryIdSet(const char* const* names, size_t count) : m_names(names), m_count(count) {}
    bool Contains(int id);

private:
    const char* const* m_names;
    size_t m_count;
    std::vector<int> m_ids;  // sorted
    unsigned long m_epoch = 0;
    const void* m_source = nullptr;
    const void* m_target = nullptr;
};

// The name of an id; "ERROR!" when nobody knows it, "" for the empty slot 370.
CString GetCategoryName(int id);
// Whether GetCategoryName(id) is the text name (code page 1250; null is
// ""), without building the name each time: the names of recent ids are
// kept while the language pair and its data stay.
bool CategoryNameIs(int id, const char* name);
// Whether it is one of the names.
bool CategoryNameIsOneOf(int id, const char* const* names, size_t count);
// GetCategoryName(id) from the same cache of recent names; the text stays
// valid until the next call that asks the cache.
const char* CachedCategoryName(int id);
inline bool CategoryNameIsOneOf(int id, std::initializer_list<const char*> names) {
    return CategoryNameIsOneOf(id, names.begin(), names.size());
}
// CategoryNameIsOneOf over a fixed list of names, with the answer for each
// id remembered while the language pair and its data stay (the names of ids
// hold as long), for rules that ask it for every node. The list must outlive
// the set.
class CCategoryNameSet {
public:
    CCategoryNameSet(const char* const* names, size_t count) : m_names(names), m_count(count) {}
    bool Contains(int id);

private:
    static constexpr unsigned kBits = 10;
    struct Slot {
        int id = 0;
        signed char answer = -1;  // -1: not asked yet
    };
    const char* const* m_names;
    size_t m_count;
    std::array<Slot, size_t{1} << kBits> m_slots{};
    unsigned long m_epoch = 0;
    const void* m_source = nullptr;
    const void* m_target = nullptr;
};
// The lemma written in a lexeme's ident: the text after its first '_' ("I-PNOUN0_lekarz":
// "lekarz"); empty when the ident has none.
std::string LemmaOfIdent(int lexemeId);
// The CategoryKind of an id; 0 when unknown or its language has no module.
int GetCategoryKind(int id);
// For every built-in id, its built-in ancestors (itself included) as a bit
// set; the row of the empty slot 370 is empty. Filled at compile time.
using CBuiltInAncestorRow = std::array<uint64_t, (kBuiltInIdLimit + 63) / 64>;
extern const std::array<CBuiltInAncestorRow, kBuiltInIdLimit> g_builtInAncestors;
// IsCategoryA for every id (the out-of-line part: module ids and ids outside
// the built-in range).
bool IsCategoryAOutsideBuiltIns(int id, int ancestor);
// Whether id equals ancestor or descends from it. The rules ask it for every
// word and rule, so two built-in ids are answered here from the table.
inline bool IsCategoryA(int id, int ancestor) {
    if (id == ancestor)
        return true;
    if (static_cast<unsigned>(id) < static_cast<unsigned>(kBuiltInIdLimit)) {
        if (static_cast<unsigned>(ancestor) >= static_cast<unsigned>(kBuiltInIdLimit))
            return false;
        return (g_builtInAncestors[static_cast<size_t>(id)][static_cast<size_t>(ancestor) / 64] >> (ancestor % 64)) & 1;
    }
    return IsCategoryAOutsideBuiltIns(id, ancestor);
}
// The child of ancestor through which id descends, as a one-element list;
// empty when id does not descend from ancestor.
std::vector<int> GetCategoryBranch(int id, int ancestor);

// ---- Languages ------------------------------------------------------------
// "Pol", "Eng", "Ger", "Fre", "Rus"; "" for any other value.
const char* GetLanguageCode(int languageId);
// The language id of a code (case-insensitive); 0 when none matches.
int GetLanguageIdFromCode(const char* code);
