// The edition 3.1 category table, its name index and name cache, and the
// name/id look-ups over them and the language modules.
#include "CategoryTable31.h"

#include "CategoryIds.h"
#include "CategoryTable.h"
#include "LanguageDirection.h"
#include "LanguageModule.h"
#include "LanguageModule31.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Edition31 {

// Turns category names into ids and ids into names, kinds and ancestors. Built-in ids are answered
// from a dense table made on first use, other ids by the shared engine. GetCategoryId goes from
// the cache to the sorted index and then to the source and target modules. Cached module answers
// depend on the language pair current when they were stored; Clear drops them all at once.
CCategoryIdCache g_categoryIdCache;
std::vector<CCategoryNameId> g_categoryNameIndex;

namespace {

// The 3.1 table: the shared rows 0..371 with id 334 renamed, then the end mark.
struct DenseTable {
    std::array<CCategoryEntry, kBuiltInIdLimit> byId{};
    DenseTable() {
        // Each slot is filled first, so that an id without a row in the shared table still has a
        // name that is not null.
        for (int i = 0; i < kBuiltInIdLimit; ++i) byId[static_cast<size_t>(i)] = {0, "", 0, 0};
        for (const ::CCategoryEntry& e : ::g_categoryTable) {
            if (e.id < 0 || e.id >= kMaxNamesId) continue;
            byId[static_cast<size_t>(e.id)] = {e.id, e.name ? e.name : "", e.kind, e.parent};
        }
        // Must follow the copy loop, which would otherwise put the shared name back.
        byId[334].name = "F-ACTION-PASSIVE";
        byId[kMaxNamesId] = {kMaxNamesId, "!MAXNAMES", 0, 0};
    }
};

const DenseTable& Table() {
    static const DenseTable table;
    return table;
}

// Ids 0..372 make 373 slots; without 370, 372 entries remain.
bool IsEntry(int id) { return id >= 0 && id < kBuiltInIdLimit && id != 370; }

// A module's answer for a name: lexeme idents of the module's language in
// the 3.1 forms (English "CATEGORY_lemma", Polish verbs "V..-lemma") are
// resolved the 3.1 way, everything else by the module itself. An ident that
// resolves to nothing answers 1.
int ModuleNameToId(CLanguageModule* module, const char* name) {
    if (std::strncmp(name, "I-", 2) == 0 && name[2] != 0 && name[2] == module->GetLanguageLetter()) {
        // The test of name[2] above ensures that this points at the terminator at the furthest.
        const char* ident = name + 3;
        int id = kCategoryError;
        if (module->GetLanguageId() == kEnglishLanguageId && std::strchr(ident, '_'))
            id = ResolveEnglishIdent(module->GetTagger(), ident);
        else if (module->GetLanguageId() == kPolishLanguageId && ident[0] == 'V')
            id = ResolvePolishVerbIdent(module->GetTagger(), ident);
        else
            return module->NameToId(name, false, nullptr);
        return id == 0 ? kCategoryError : id;
    }
    return module->NameToId(name, false, nullptr);
}

}  // namespace

void CCategoryIdCache::Clear() {
    for (CCategoryNameId& slot : slots) slot = {std::string(), 0};
    next = 0;
}

void CCategoryIdCache::Insert(const char* name, int id) {
    slots[next] = {std::string(name ? name : ""), id};
    // Wraps from 127 to 0, so the 129th insertion overwrites the first. Duplicates are not looked
    // for; GetCategoryId inserts only after Find has missed.
    next = (next + 1) % kSlots;
}

bool CCategoryIdCache::Find(const char* name, int& id) const {
    const char* text = name ? name : "";
    for (const CCategoryNameId& slot : slots) {
        if (slot.name == text) {
            id = slot.id;
            return true;
        }
    }
    return false;
}

const CCategoryEntry* BuildCategoryTable() { return Table().byId.data(); }

const CCategoryEntry* GetCategoryEntry(int id) {
    if (!IsEntry(id)) return nullptr;
    return &Table().byId[static_cast<size_t>(id)];
}

void BuildCategoryNameIndex() {
    g_categoryNameIndex.clear();
    for (int id = 0; id < kBuiltInIdLimit; ++id)
        if (IsEntry(id)) g_categoryNameIndex.push_back({Table().byId[static_cast<size_t>(id)].name, id});
    // The binary search in GetCategoryId relies on this order; both compare names byte by byte.
    std::sort(g_categoryNameIndex.begin(), g_categoryNameIndex.end(),
              [](const CCategoryNameId& a, const CCategoryNameId& b) { return a.name < b.name; });
}

int GetCategoryId(const char* name) {
    const char* text = name ? name : "";
    int id = 0;
    if (g_categoryIdCache.Find(text, id)) return id;
    if (std::strncmp(text, "I-", 2) != 0) {
        if (g_categoryNameIndex.empty()) BuildCategoryNameIndex();
        auto it = std::lower_bound(g_categoryNameIndex.begin(), g_categoryNameIndex.end(), text,
                                   [](const CCategoryNameId& e, const char* n) { return e.name < n; });
        // The search gives the first name not less than the text, which may be a different one, so
        // equality is checked.
        if (it != g_categoryNameIndex.end() && it->name == text) {
            g_categoryIdCache.Insert(text, it->id);
            return it->id;
        }
    }
    const CLanguageDirection* direction = GetLanguageDirection();
    if (CLanguageModule* source = GetSourceLanguageModule()) {
        const int result = ModuleNameToId(source, text);
        if (result != kCategoryError) {
            // The module's id is marked with the language bits: 5 with source 0x20000000 becomes
            // 0x20000005. Without a direction it stays unmarked.
            id = result | (direction ? direction->source : 0);
            g_categoryIdCache.Insert(text, id);
            return id;
        }
    }
    // Asked only after the source module has failed, so a name known to both gets the source id.
    if (CLanguageModule* target = GetTargetLanguageModule()) {
        const int result = ModuleNameToId(target, text);
        if (result != kCategoryError) {
            id = result | (direction ? direction->target : 0);
            g_categoryIdCache.Insert(text, id);
            return id;
        }
    }
    // Failures are cached too, so a repeated unknown name does not reach the modules again while
    // its slot lasts.
    g_categoryIdCache.Insert(text, kCategoryError);
    return kCategoryError;
}

CString GetCategoryName(int id) {
    if (GetIdSubKind(id) == 0 && !IsConceptId(id) && GetIdLanguage(id) == 0) {
        const CCategoryEntry* entry = GetCategoryEntry(GetIdIndex(id));
        return CString(entry ? entry->name : "ERROR!");
    }
    // The leading :: selects the shared function; without it this one would call itself.
    return ::GetCategoryName(id);
}

int GetCategoryKind(int id) {
    if (GetIdSubKind(id) == 0 && !IsConceptId(id) && GetIdLanguage(id) == 0) {
        const CCategoryEntry* entry = GetCategoryEntry(GetIdIndex(id));
        return entry ? entry->kind : 0;
    }
    return ::GetCategoryKind(id);
}

// Every id is its own ancestor, even 370, which has no entry. Otherwise a built-in id is replaced
// by its parent until it meets the ancestor, CONCEPT or 0; the step limit ends the walk even if
// the parents form a loop.
bool IsCategoryA(int id, int ancestor) {
    if (id == ancestor) return true;
    if (HasBuiltInLayout(id)) {
        if (!IsEntry(id)) return false;
        // Bounded walk up the parents; the walk stops at CONCEPT as in the shared table.
        for (int steps = 0; steps < kBuiltInIdLimit && id != 0 && id != ID_CONCEPT && id != ancestor; ++steps)
            id = IsEntry(id) ? Table().byId[static_cast<size_t>(id)].parent : 0;
        return id == ancestor;
    }
    return ::IsCategoryA(id, ancestor);
}

}  // namespace Edition31
