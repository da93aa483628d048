// dvmktokentables: compiles the built-in token tables into the tables of
// their matchers and writes them as C++ source for the analysis library, so
// that a tokenizer over them needs no pattern compiled at start-up.
// Usage: dvmktokentables OUTPUT_FILE
#include "StrException.h"
#include "Tokenizer.h"

#include <cstdio>
#include <string>
#include <vector>

// This program compiles every pattern itself.
const CCompiledTokenRow* FindCompiledTokenRows(const CTokenPattern*) { return nullptr; }

namespace {

// A C++ string literal of the bytes: octal escapes for all but letters and
// digits, so that no escape runs into the next character.
std::string Literal(const char* text) {
    std::string out = "\"";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const unsigned char c = *p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            out.push_back(static_cast<char>(c));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        }
    }
    return out + "\"";
}

// The rows and bytes of one table.
bool WriteTable(FILE* out, const char* name, const CTokenPattern* table) {
    std::vector<unsigned> bytes;
    std::string rows;
    for (const CTokenPattern* row = table; row->pattern != nullptr; ++row) {
        const CTokenMatcher matcher(*row);
        const int classes = matcher.GetClassCount();
        const int states = matcher.GetStateCount();
        // A byte of each class reads the class's column of the table.
        std::vector<int> byteOf(static_cast<size_t>(classes), -1);
        for (int c = 255; c >= 0; --c)
            byteOf[static_cast<size_t>(matcher.ClassOf(static_cast<unsigned char>(c)))] = c;
        const size_t classOfAt = bytes.size();
        for (int c = 0; c < 256; ++c)
            bytes.push_back(static_cast<unsigned>(matcher.ClassOf(static_cast<unsigned char>(c))));
        const size_t nextAt = bytes.size();
        for (int s = 0; s < states; ++s)
            for (int k = 0; k < classes; ++k) {
                const int b = byteOf[static_cast<size_t>(k)];
                const int next = b < 0 ? -1 : matcher.Step(s, static_cast<unsigned char>(b));
                bytes.push_back(next < 0 ? 255u : static_cast<unsigned>(next));
            }
        const size_t finalAt = bytes.size();
        for (int s = 0; s < states; ++s)
            bytes.push_back(matcher.IsFinal(s) ? 1u : 0u);
        char line[256];
        std::snprintf(line, sizeof line, ", %d, %d, %d, k%sBytes + %zu, k%sBytes + %zu, k%sBytes + %zu},\n", row->type,
                      classes, states, name, classOfAt, name, nextAt, name, finalAt);
        rows += "    {" + Literal(row->pattern) + line;
    }
    std::fprintf(out, "const uint8_t k%sBytes[] = {", name);
    for (size_t i = 0; i < bytes.size(); ++i)
        std::fprintf(out, "%s%u,", i % 32 == 0 ? "\n    " : "", bytes[i]);
    std::fprintf(out, "\n};\nconst CCompiledTokenRow k%sRows[] = {\n%s    {nullptr, 0, 0, 0, nullptr, nullptr, nullptr},\n};\n\n",
                 name, rows.c_str());
    return !std::ferror(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dvmktokentables OUTPUT_FILE\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string temporary = path + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "dvmktokentables: cannot write %s\n", temporary.c_str());
        return 1;
    }
    bool ok = true;
    try {
        std::fprintf(out, "// Written by dvmktokentables while the project builds: the matcher tables\n"
                          "// of the built-in token tables. Not to be edited.\n\nnamespace {\n\n");
        ok = WriteTable(out, "Main", GetMainTokenTable()) && WriteTable(out, "Spelling", GetSpellingTokenTable()) &&
             WriteTable(out, "English", GetEnglishTokenTable()) && WriteTable(out, "Polish", GetPolishTokenTable());
        std::fprintf(out, "const CCompiledTokenRow* const kCompiledTables[] = {kMainRows, kSpellingRows, "
                          "kEnglishRows, kPolishRows};\n\n} // namespace\n");
    } catch (CStrException* e) {
        std::fprintf(stderr, "dvmktokentables: %s\n", e->GetMessage().GetString());
        e->Delete();
        ok = false;
    }
    ok = std::fclose(out) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "dvmktokentables: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
