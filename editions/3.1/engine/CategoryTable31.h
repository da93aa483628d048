// The edition 3.1 id space: its 372-entry category table, the name index, the
// fixed 128-slot name cache and name/id look-ups.
#pragma once
#include "CString.h"

#include <string>
#include <vector>

namespace Edition31 {

// Built-in ids are 0..372; slot 370 has no entry; 372 is the end mark "!MAXNAMES".
constexpr int kBuiltInEntryCount = 372;
constexpr int kBuiltInIdLimit = 373;
constexpr int kMaxNamesId = 372;

struct CCategoryEntry {
    int id;
    const char* name;
    int kind;
    int parent;
};

struct CCategoryNameId {
    std::string name;
    int id;
};

// The name cache: 128 slots written in turn, whatever they held.
struct CCategoryIdCache {
    static constexpr int kSlots = 128;
    CCategoryNameId slots[kSlots];
    int next = 0;  // replacement position
    void Clear();
    // Stores a pair at the replacement position and moves it on.
    void Insert(const char* name, int id);
    // First slot equal to name; false when none.
    bool Find(const char* name, int& id) const;
};

extern CCategoryIdCache g_categoryIdCache;
extern std::vector<CCategoryNameId> g_categoryNameIndex;

// The dense table by id (373 slots; slot 370 empty); built on first use.
const CCategoryEntry* BuildCategoryTable();
// The entry of a built-in id, nullptr outside 0..372 or for 370.
const CCategoryEntry* GetCategoryEntry(int id);
// Refills the sorted name index with the 372 built-in names.
void BuildCategoryNameIndex();

// The id of a name: cache, built-in names (not "I-..."), then the source and
// target modules; 1 (ERROR) when nobody knows it. Every answer is cached.
int GetCategoryId(const char* name);
// The name of an id: built-in names from the 3.1 table, others from the
// modules as in the shared engine.
CString GetCategoryName(int id);
// Kind and is-a: built-in ids by the 3.1 table, others as in the shared engine.
int GetCategoryKind(int id);
bool IsCategoryA(int id, int ancestor);

}  // namespace Edition31
