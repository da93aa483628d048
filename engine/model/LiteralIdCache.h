// CLiteralIdCache: the ids of the names a file's rules write as string
// literals, resolved once per language pair instead of on every call.
#pragma once
#include "CategoryTable.h"
#include "CodePage.h"
#include "ConstantText.h"

#include <array>
#include <cstdint>

// A direct-mapped table keyed on a literal's address. The rules of one file
// name a few dozen idents and ask for them for every word; the shared literal
// table answers them too, but its first slot is often taken by another
// file's literal, and a UTF-8 literal pays for its conversion on every call.
// Answers stand while the category epoch and the installed modules are those
// they came from. Only constant text (platform::IsConstantText) is kept, so a
// name built at run time is looked up every time. Like the shared id cache it
// serves the thread that runs the translation. Hidden: every library that
// uses it keeps its own copy of the code, and none exports it.
class [[gnu::visibility("hidden")]] CLiteralIdCache {
public:
    // GetCategoryId of the name, as written (code page 1250 or ASCII).
    int Get(const char* name) { return Find(name, false); }
    // GetCategoryId of the CP1250 form of a UTF-8 literal.
    int GetUtf8(const char* utf8) { return Find(utf8, true); }

private:
    static constexpr unsigned kBits = 10;
    struct Slot {
        const char* name = nullptr;
        int id = 0;
    };

    int Find(const char* name, bool utf8)
    {
        if (m_stamp.Renew())
            Reset();
        const size_t index = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(name)) * 0x9E3779B97F4A7C15ull) >>
                             (64 - kBits);
        if (m_slots[index].name == name && name)
            return m_slots[index].id;
        return Resolve(name, utf8, index);
    }

    // A literal whose slot another one holds goes to the slot beside it, so
    // that two hot literals sharing a slot do not evict each other.
    [[gnu::noinline]] int Resolve(const char* name, bool utf8, size_t index)
    {
        Slot& other = m_slots[index ^ 1];
        if (other.name == name && name)
            return other.id;
        const int id = GetCategoryId(utf8 && name ? CP1250(name) : name);
        if (name && platform::IsConstantText(name))
            (m_slots[index].name && !other.name ? other : m_slots[index]) = {name, id};
        return id;
    }

    [[gnu::noinline]] void Reset()
    {
        m_slots.fill(Slot{});
    }

    std::array<Slot, size_t{1} << kBits> m_slots{};
    CCategoryAnswersStamp m_stamp;
};
