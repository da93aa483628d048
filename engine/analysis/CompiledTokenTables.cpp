// The built-in token tables as the build compiled them (written by
// dvmktokentables), found by the rows of a table.
#include "Tokenizer.h"

#include <cstdint>
#include <cstring>

#include "TokenTablesCompiled.inc"

const CCompiledTokenRow* FindCompiledTokenRows(const CTokenPattern* table) {
    if (table == nullptr)
        return nullptr;
    for (const CCompiledTokenRow* rows : kCompiledTables) {
        size_t i = 0;
        while (rows[i].pattern != nullptr && table[i].pattern != nullptr && rows[i].type == table[i].type &&
               std::strcmp(rows[i].pattern, table[i].pattern) == 0)
            ++i;
        if (rows[i].pattern == nullptr && table[i].pattern == nullptr)
            return rows;
    }
    return nullptr;
}
