// Data test: every lexeme and concept ident that the rules name
// (lingdata/required-idents.txt) resolves in the built lexicons and semantic
// data of the data folder.
#include "CategoryTable.h"
#include "CodePage.h"
#include "EngLanguageModule.h"
#include "LanguageDirection.h"
#include "PolLanguageModule.h"
#include "StrException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The data folder: DRAVOLIN_DATA_DIR when set, else the build's data folder.
std::string DataFolder() {
    const char* fromEnvironment = std::getenv("DRAVOLIN_DATA_DIR");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : DATA_DIR;
}

// The idents of the list (UTF-8), without comments and blank lines.
std::vector<std::string> RequiredIdents() {
    std::vector<std::string> idents;
    std::ifstream in(std::string(SOURCE_DIR) + "/lingdata/required-idents.txt");
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            idents.push_back(line);
    }
    return idents;
}

TEST(RequiredIdents, EveryIdentTheRulesNameResolves) {
    const std::string folder = DataFolder();
    for (const char* module : {"Eng", "Pol"})
        ASSERT_TRUE(std::filesystem::is_directory(folder + "/" + module))
            << "no data folder " << folder << "/" << module
            << " (build the data, or set DRAVOLIN_DATA_DIR to a data folder)";
    const std::vector<std::string> idents = RequiredIdents();
    ASSERT_FALSE(idents.empty()) << "lingdata/required-idents.txt is missing or empty";

    BuildCategoryNameIndex();
    try {
        SetUpLanguagePair(folder.c_str(), new CEngLanguageModule, new CPolLanguageModule, LOAD_LEXICON);
    } catch (CStrException* e) {
        const std::string message(e->GetMessage());
        e->Delete();
        ReleaseLanguagePair();
        FAIL() << "the data folder does not load: " << message;
    }

    std::vector<std::string> unresolved;
    for (const std::string& ident : idents) {
        const int id = GetCategoryId(platform::FromUtf8(ident).c_str());
        if (id == kCategoryError || id == kCategoryUnavail)
            unresolved.push_back(ident);
    }
    ReleaseLanguagePair();

    std::string list;
    for (const std::string& ident : unresolved)
        list += "  " + ident + "\n";
    EXPECT_TRUE(unresolved.empty()) << unresolved.size() << " of " << idents.size()
                                    << " idents do not resolve in " << folder << ":\n"
                                    << list;
}

}  // namespace
