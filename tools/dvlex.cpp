// dvlex: looks words up in a built language lexicon.
//   dvlex --data DIR --lang eng|pol [--morph morph.txt] analyse|generate|coverage [--list] [FILE]
// analyse: words on stdin (or FILE), one a line; generate: lines
// "lemma<TAB>ATTR=VALUE,..." or "lemma<TAB>SETNAME<TAB>ATTR=VALUE,..." (set
// names from the morphology description: --morph, else
// lingdata/<lang>/morph.txt when present; a set number works without one);
// coverage FILE: counts of known and unknown words of a UTF-8 text.
#include "CException.h"
#include "CodePage.h"
#include "LexiconBuildMorph.h"
#include "LexiconBuildQuery.h"
#include "StrException.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Returns 2 so callers can write "return Usage()"; main keeps 1 for failures met while loading or
// running.
int Usage()
{
    std::fprintf(stderr,
                 "usage: dvlex --data DIR --lang eng|pol [--morph morph.txt] analyse|generate [FILE]\n"
                 "       dvlex --data DIR --lang eng|pol coverage [--list] FILE\n");
    return 2;
}

// std::getline removes only the '\n', so a line from a CRLF text still ends in '\r', which would
// become part of the word looked up. One '\r' at most is taken off.
std::string Strip(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Blank lines give no output, so output lines can't be matched to input by number; each starts
// with its own word instead. That echo is the UTF-8 input as read, and only the lookup uses the
// code page form.
void Analyse(CLexiconQuery& query, std::istream& in)
{
    std::string line;
    std::vector<CLexiconAnalysis> analyses;
    while (std::getline(in, line)) {
        const std::string word = Strip(line);
        if (word.empty())
            continue;
        std::string out = word + "\t";
        const std::string cp = platform::FromUtf8(word);
        if (!query.Analyse(cp.c_str(), analyses)) {
            out += "?";
        } else {
            for (size_t i = 0; i < analyses.size(); ++i) {
                if (i)
                    out += " | ";
                out += platform::ToUtf8(CLexiconQuery::Format(analyses[i]));
            }
        }
        std::printf("%s\n", out.c_str());
    }
}

// Returns false at the first item without '=' or with a name that has no id, leaving the pairs
// read so far in out, so use out only on true. An empty field succeeds with no pairs.
bool ParseAttributes(const std::string& field, std::vector<std::pair<int, int>>& out)
{
    out.clear();
    size_t start = 0;
    while (start < field.size()) {
        size_t comma = field.find(',', start);
        if (comma == std::string::npos)
            comma = field.size();
        const std::string item = field.substr(start, comma - start);
        // For the last item comma is field.size(), so start passes the end and the loop stops.
        // Empty items are skipped: "A=B,,C=D," gives two pairs.
        start = comma + 1;
        if (item.empty())
            continue;
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            return false;
        // Tested after the '=' check, so a starred item still needs an '=', though its names are
        // never looked up.
        if (item[0] == '*')
            continue; // hidden features are generated at their first value
        const int attribute = LexiconBuildCategoryId(item.substr(0, eq));
        const int value = LexiconBuildCategoryId(item.substr(eq + 1));
        if (attribute == 0 || value == 0)
            return false;
        out.emplace_back(attribute, value);
    }
    return true;
}

// morph may be null, and then a set can be given only by number. Each non-blank line is echoed
// with a tab and the word, or "?" when the line can't be used or no word results.
void Generate(CLexiconQuery& query, const CLexiconMorphDescription* morph, std::istream& in)
{
    std::string line;
    while (std::getline(in, line)) {
        line = Strip(line);
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        size_t start = 0;
        // Empty fields are kept, so "a<TAB><TAB>b" has three fields with an empty set name, which
        // ends as "?".
        for (;;) {
            const size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        // Stays -1 when the line names no set, and is passed on like that. A line with the lemma
        // alone is accepted too, with no attributes.
        int set = -1;
        std::string attributes;
        bool ok = fields.size() <= 3;
        if (fields.size() == 2) {
            attributes = fields[1];
        } else if (fields.size() == 3) {
            attributes = fields[2];
            if (morph)
                set = morph->FindSet(fields[1]);
            // Digits are tried only after the name lookup fails, so a set whose name is "12" wins
            // over set number 12.
            if (set < 0 && !fields[1].empty() && fields[1].find_first_not_of("0123456789") == std::string::npos)
                set = std::stoi(fields[1]);
            // A set that was named but not found must not fall back to the -1 of a line without
            // one.
            ok = set >= 0;
        }
        std::vector<std::pair<int, int>> values;
        std::string word;
        if (ok && ParseAttributes(attributes, values))
            word = query.Generate(platform::FromUtf8(fields[0]).c_str(), set, values);
        // The temporary string from ToUtf8 lives until printf returns, so its c_str() is still
        // valid here.
        std::printf("%s\t%s\n", line.c_str(), word.empty() ? "?" : platform::ToUtf8(word).c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string data, lang, morphPath, command, file;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last, without its value, fails this test and reaches the '-' branch
        // below, which prints the usage. A lone "-" counts as a positional argument.
        if ((arg == "--data" || arg == "--lang" || arg == "--morph") && i + 1 < argc)
            (arg == "--data" ? data : arg == "--lang" ? lang : morphPath) = argv[++i];
        else if (arg == "--list")
            list = true;
        else if (!arg.empty() && arg[0] == '-' && arg != "-")
            return Usage();
        else if (command.empty())
            command = arg;
        else if (file.empty())
            file = arg;
        else
            return Usage();
    }
    CLexiconBuildLanguage language;
    // coverage must be given a FILE, but "-" satisfies this and reads stdin.
    if (data.empty() || !CLexiconBuildLanguage::Find(lang, language) ||
        (command != "analyse" && command != "generate" && command != "coverage") ||
        (command == "coverage" && file.empty()))
        return Usage();

    try {
        CLexiconQuery query;
        query.Load(data, language);
        std::ifstream fileStream;
        if (!file.empty() && file != "-") {
            fileStream.open(file, std::ios::binary);
            if (!fileStream) {
                std::fprintf(stderr, "dvlex: cannot open %s\n", file.c_str());
                return 1;
            }
        }
        // The cast gives both arms one type, so in refers to the stream itself; fileStream must
        // outlive it.
        std::istream& in = fileStream.is_open() ? static_cast<std::istream&>(fileStream) : std::cin;

        if (command == "analyse") {
            Analyse(query, in);
        } else if (command == "generate") {
            std::unique_ptr<CLexiconMorphDescription> morph;
            const std::string defaultMorph = "lingdata/" + std::string(language.m_code == "Eng" ? "eng" : "pol") +
                                             "/morph.txt";
            // The default path is relative to the working directory and is taken only if it
            // exists. A path from --morph goes to ParseFile unchecked.
            if (morphPath.empty() && std::filesystem::exists(defaultMorph))
                morphPath = defaultMorph;
            if (!morphPath.empty()) {
                morph = std::make_unique<CLexiconMorphDescription>();
                morph->ParseFile(morphPath);
            }
            Generate(query, morph.get(), in);
        } else {
            // The callback holds query by reference, so query must outlive coverage. A word is
            // known when the lookup returns more than 0; the lexemes and codes it fills are
            // dropped.
            CLexiconCoverage coverage(
                [&](const std::string& word) {
                    std::vector<int> lexemes, codes;
                    return query.GetLexicon().LookupWord(word.c_str(), lexemes, codes, 4) > 0;
                },
                language.m_code == "Eng");
            std::string line;
            while (std::getline(in, line))
                coverage.AddLine(Strip(line));
            if (list)
                for (const auto& [word, count] : coverage.GetUnknownList())
                    std::printf("%s\t%ld\n", word.c_str(), count);
            std::printf("names %ld unknown %ld\n", coverage.GetNames(), coverage.GetUnknownNames());
            std::printf("words %ld unknown %ld\n", coverage.GetWords(), coverage.GetUnknownWords());
        }
        return 0;
    } catch (CStrException* e) {
        std::fprintf(stderr, "dvlex: %s\n", static_cast<const char*>(e->GetMessage()));
        // The exception is caught by pointer, so it is released here, after its message has been
        // printed.
        e->Delete();
        return 1;
    } catch (CException* e) {
        // Starts empty so that there is a terminated string to print even if no message is written
        // into it.
        char message[512] = "";
        e->GetErrorMessage(message, sizeof message);
        std::fprintf(stderr, "dvlex: %s\n", message);
        e->Delete();
        return 1;
    }
}
