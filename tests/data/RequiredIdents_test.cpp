// Data test: every lexeme and concept ident that the code names resolves in
// the built lexicons and semantic data of the data folder. The idents are
// found in the sources themselves (string literals of the engine, the
// language modules and the programs), so a rule added tomorrow is checked
// too. A line that names an ident on purpose absent from the data (a name
// test that is meant to match nothing when the lexicon lacks the word)
// carries the comment "ident may be absent" on it or on the line before.
// Polish idents written "I-P<category>_<lemma>" are not looked up by ident:
// the rules compare them with a node's lexeme name (GetCategoryName), so
// GetCategoryId gives 1 for them by design; they are checked by name instead.
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "ParseTree.h"
#include "PolLanguageModule.h"
#include "SyntForm.h"
#include "Tagger.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The data folder: DRAVOLIN_DATA_DIR when set, else the build's data folder.
std::string DataFolder() {
    const char* fromEnvironment = std::getenv("DRAVOLIN_DATA_DIR");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : DATA_DIR;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsUpperOrDigit(char c) { return IsUpper(c) || (c >= '0' && c <= '9'); }

// True for a lexeme ident "I-<category>_<lemma>" / "I-<category>-<lemma>"
// (the category in capitals, possibly with hyphens: "I-EPER-PRON_we") or a
// concept ident "WN-<language>-<name>". Format strings and prefixes
// ("I-%c%s_%s", "I-E", "I-<letter>...") are not idents.
bool IsIdent(const std::string& s) {
    if (s.find('%') != std::string::npos || s.find("...") != std::string::npos ||
        s.find('<') != std::string::npos || s.find('"') != std::string::npos)
        return false;
    if (s.rfind("WN-", 0) == 0) {
        size_t i = 3;
        while (i < s.size() && IsUpper(s[i])) ++i;
        return i > 3 && i + 1 < s.size() && s[i] == '-' && s[i + 1] != ' ';
    }
    if (s.rfind("I-", 0) != 0 || s.size() < 4 || !IsUpper(s[2])) return false;
    size_t i = 2;
    for (;;) {
        while (i < s.size() && IsUpperOrDigit(s[i])) ++i;
        if (i >= s.size()) return false;
        if (s[i] == '_') break;
        if (s[i] != '-') return false;
        // "-PRON" continues the category; "-mamy" starts the lemma.
        if (i + 1 < s.size() && IsUpper(s[i + 1]) &&
            (i + 2 >= s.size() || IsUpperOrDigit(s[i + 2]) || s[i + 2] == '_' || s[i + 2] == '-')) {
            size_t j = i + 1;
            while (j < s.size() && IsUpperOrDigit(s[j])) ++j;
            if (j < s.size() && (s[j] == '_' || s[j] == '-')) {
                i = j;
                continue;
            }
        }
        break;
    }
    return i + 1 < s.size() && s[i + 1] != ' ';
}

// True for a Polish lexeme name "I-P<category>_<lemma>" (the idents proper
// are "I-PV-<lemma>", "I-PNOUN0-<lemma>"...).
bool IsPolishName(const std::string& s) { return s.rfind("I-P", 0) == 0 && s.find('_') != std::string::npos; }

// Whether a Polish lexeme carries the name: one reading of its lemma is a
// lexeme of exactly that name.
bool PolishNameResolves(const std::string& name) {
    const std::string text = platform::FromUtf8(name);
    CLanguageModule* pol = GetTargetLanguageModule();
    if (!pol || !pol->GetTagger()) return false;
    CParseTree node;
    pol->GetTagger()->AnalyseWord(text.c_str() + text.find('_') + 1, &node);
    for (const CSyntForm* reading : node.GetSyntForms())
        if (reading && std::string(static_cast<const char*>(GetCategoryName(reading->GetLexemeId()))) == text)
            return true;
    return false;
}

// Alternatives in lists of Polish lexeme names and idents that match no lexeme of the
// Polish lexicon by design: the lexicon files the word under another class
// ("móc" is a MODAL, "być" an AUX, "czasem" only a form of "czas", "który"
// a DET0), and the list names that class too. Such a name compares with
// nothing and resolves to 1; each one is kept so that a lexicon which one
// day has the word in that class is matched at once.
const char* const kPolishNamesWithoutLexeme[] = {
    "I-PADJ0_jaki",    "I-PADJ0_który",   "I-PADV-czasami",  "I-PADV-czasem",    "I-PADV-prawie",
    "I-PADV0_czasami", "I-PADV0_czasem",  "I-PDET0_ile",     "I-PNOUN0_jedna",   "I-PNOUN0_każdy",
    "I-PNOUN0_wiele",  "I-PNOUN0_żaden",  "I-PNUM_ile",      "I-PPART_teraz",    "I-PPREP_przeszło",
    "I-PPREP_ze",      "I-PPRON0_ile",    "I-PPRON0_który",  "I-PVERB_być",      "I-PVERB_chcieć",
    "I-PVERB_musieć",  "I-PVERB_móc",     "I-PVERB_potrafić", "I-PVERB_umieć",   "I-PVERB_woleć",
};

// English idents absent by design. "that" has no pronoun lexeme: English
// text reads it as a determiner, a relative or a complementiser, and a
// pronoun reading beside them takes the tagger's choice ("after that": "po
// że"); the rules that name it fall back on "which".
const char* const kEnglishIdentsWithoutLexeme[] = {"I-EPRON0_that"};

bool IsAbsentByDesign(const std::string& ident) {
    for (const char* name : kPolishNamesWithoutLexeme)
        if (ident == name) return true;
    for (const char* name : kEnglishIdentsWithoutLexeme)
        if (ident == name) return true;
    return false;
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The idents named in one source file, with the place of the first mention.
void ScanFile(const fs::path& file, std::map<std::string, std::string>& idents) {
    std::ifstream in(file);
    bool previousMarked = false;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        const bool marked = line.find("ident may be absent") != std::string::npos;
        const bool skip = marked || previousMarked;
        previousMarked = marked;
        const size_t firstCode = line.find_first_not_of(" \t");
        if (skip || firstCode == std::string::npos || line.compare(firstCode, 2, "//") == 0) continue;
        // String literals of the line; a literal may hold a list "A ; B".
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
            if (line[i] == '\'' && i + 2 < line.size()) {  // a character literal such as '"'
                i += line[i + 1] == '\\' ? 3 : 2;
                continue;
            }
            if (line[i] != '"') continue;
            std::string literal;
            size_t j = i + 1;
            for (; j < line.size() && line[j] != '"'; ++j) {
                if (line[j] == '\\' && j + 1 < line.size()) ++j;
                literal += line[j];
            }
            i = j;
            size_t start = 0;
            for (;;) {
                const size_t cut = literal.find(';', start);
                const std::string part = Trim(literal.substr(start, cut == std::string::npos ? cut : cut - start));
                if (IsIdent(part) && !idents.count(part))
                    idents[part] = file.string() + ":" + std::to_string(lineNo);
                if (cut == std::string::npos) break;
                start = cut + 1;
            }
        }
    }
}

// Every ident that the sources of the engine, the language modules and the
// programs name.
std::map<std::string, std::string> IdentsInCode() {
    std::map<std::string, std::string> idents;
    const fs::path root(SOURCE_DIR);
    for (const char* folder : {"engine", "Lexicons", "editions", "TranslatorApp", "webtranslator", "popupdict", "ui"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                ScanFile(entry.path(), idents);
        }
    }
    return idents;
}

TEST(RequiredIdents, ScannerFindsIdentsAndSkipsFormats) {
    struct Row {
        const char* name;
        const char* text;
        bool ident;
    } rows[] = {
        {"english lexeme", "I-EVERB_believe", true},
        {"lemma of several words", "I-ECONJ0_as soon as", true},
        {"hyphenated category", "I-EPER-PRON_we", true},
        {"polish lexeme", "I-PV-mamy", true},
        {"concept", "WN-EN-location", true},
        {"format string", "I-%c%s_%s", false},
        {"prefix", "I-EADJ", false},
        {"placeholder", "I-<letter>...", false},
        {"other name", "SEMI-MODAL", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsIdent(row.text), row.ident);
    }
    EXPECT_TRUE(IsPolishName("I-PVERB_iść"));
    EXPECT_FALSE(IsPolishName("I-PV-iść"));
    EXPECT_FALSE(IsPolishName("I-PCONJ-że"));
}

TEST(RequiredIdents, EveryIdentTheCodeNamesResolves) {
    const std::string folder = DataFolder();
    for (const char* module : {"Eng", "Pol"})
        ASSERT_TRUE(std::filesystem::is_directory(folder + "/" + module))
            << "no data folder " << folder << "/" << module
            << " (build the data, or set DRAVOLIN_DATA_DIR to a data folder)";
    const std::map<std::string, std::string> idents = IdentsInCode();
    // The rules name some two thousand idents; far fewer means the scan broke.
    ASSERT_GT(idents.size(), 1000u) << "the sources under " << SOURCE_DIR << " name too few idents";

    BuildCategoryNameIndex();
    try {
        SetUpLanguagePair(folder.c_str(), new CEngLanguageModule, new CPolLanguageModule, LOAD_LEXICON);
    } catch (CStrException* e) {
        const std::string message(e->GetMessage());
        e->Delete();
        ReleaseLanguagePair();
        FAIL() << "the data folder does not load: " << message;
    }

    std::string list;
    int unresolved = 0;
    for (const auto& [ident, where] : idents) {
        bool resolves;
        if (IsPolishName(ident)) {
            resolves = PolishNameResolves(ident);
        } else {
            const int id = GetCategoryId(platform::FromUtf8(ident).c_str());
            resolves = id != kCategoryError && id != kCategoryUnavail;
        }
        if (!resolves && !IsAbsentByDesign(ident)) {
            list += "  " + ident + "  (" + where + ")\n";
            ++unresolved;
        }
    }
    ReleaseLanguagePair();
    EXPECT_EQ(unresolved, 0) << unresolved << " of " << idents.size() << " idents do not resolve in " << folder
                             << ":\n"
                             << list;
}

}  // namespace
