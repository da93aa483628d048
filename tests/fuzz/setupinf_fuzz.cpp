// setup.inf: the installer's reader over a text, with its strings sections
// applied, then every field of every line read.
#include "InfFile.h"

#include <cstdint>
#include <string>

using namespace installer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* strings : {static_cast<const char*>(nullptr), "Strings"}) {
        InfFile* inf = LoadInfText(text, strings);
        if (!inf) continue;
        for (const char* section : {"Setup", "DestinationDirs", "Strings", "CopyFiles"}) {
            InfCursor cursor;
            if (!FindInfSection(inf, section, nullptr, cursor)) continue;
            for (int line = 0; line < 64 && cursor.HasLine(); ++line) {
                for (int field = 0; field < 4; ++field) GetInfFieldText(cursor, field);
                InfCursor next;
                if (!NextInfLine(cursor, next)) break;
                cursor = next;
            }
        }
        FreeInfFile(inf);
    }
    return 0;
}
