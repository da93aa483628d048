// dvwordfreq: counts how often each word form occurs in a set of texts and
// writes "form<TAB>count" lines, the most frequent first (ties by form), for
// forms seen at least twice. The dictionary build orders translations by it.
//   dvwordfreq OUT [-wN] FILE... (a FILE "@LIST" names one file a line)
// -wN counts every word of the files after it N times (default 1): general
// texts weigh more than technical ones.
// Files ending in .gz are read through zlib; .mo catalogues give their
// translated strings; .html/.xhp lose their tags; man pages (any other
// file) lose their roff requests and escapes. Words are runs of letters,
// lower-cased (ASCII, Latin-1 and Latin Extended-A), UTF-8 in and out.
#include "DvTextSources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using dvtext::Append;
using dvtext::IsLetter;
using dvtext::Lower;

// Counts the words of a UTF-8 text; a malformed byte ends a word.
void Count(const std::string& text, std::unordered_map<std::string, long>& counts) {
    std::string word;
    bool other = false;  // the run holds a letter outside the alphabets counted
    auto flush = [&] {
        if (!word.empty() && !other && word.size() < 40) ++counts[word];
        word.clear();
        other = false;
    };
    for (size_t i = 0; i < text.size();) {
        const uint32_t c = dvtext::NextCodePoint(text, i);
        if (IsLetter(c)) {
            Append(word, Lower(c));
        } else if (c >= 0x180 && c < 0x2000) {
            // letters of other alphabets: the word is not counted
            other = true;
            Append(word, c);
        } else {
            flush();
        }
    }
    flush();
}

void AddFile(const std::string& path, long weight, std::unordered_map<std::string, long>& counts) {
    const std::string text = dvtext::FileText(path);
    std::unordered_map<std::string, long> own;
    Count(text, own);
    for (const auto& [w, n] : own) counts[w] += n * weight;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: dvwordfreq OUT FILE... (@LIST reads file names from LIST)\n";
        return 2;
    }
    std::vector<std::pair<std::string, long>> files;  // path, weight
    long weight = 1;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.size() > 2 && a.compare(0, 2, "-w") == 0) {
            weight = std::atol(a.c_str() + 2);
            if (weight < 1) {
                std::cerr << "dvwordfreq: bad weight " << a << "\n";
                return 2;
            }
        } else if (a.size() > 1 && a[0] == '@') {
            std::ifstream list(a.substr(1));
            if (!list) {
                std::cerr << "dvwordfreq: cannot read " << a.substr(1) << "\n";
                return 1;
            }
            for (std::string line; std::getline(list, line);)
                if (!line.empty()) files.emplace_back(line, weight);
        } else {
            files.emplace_back(a, weight);
        }
    }
    // A file named twice counts once.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                files.end());
    std::unordered_map<std::string, long> counts;
    for (const auto& [f, w] : files) AddFile(f, w, counts);
    std::vector<std::pair<std::string, long>> sorted;
    long total = 0;
    for (const auto& [w, n] : counts) {
        total += n;
        if (n >= 2) sorted.emplace_back(w, n);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    std::ofstream out(argv[1], std::ios::binary);
    if (!out) {
        std::cerr << "dvwordfreq: cannot write " << argv[1] << "\n";
        return 1;
    }
    for (const auto& [w, n] : sorted) out << w << '\t' << n << '\n';
    std::cout << "dvwordfreq: " << files.size() << " files, " << total << " words, " << sorted.size()
              << " forms written to " << argv[1] << "\n";
    return out ? 0 : 1;
}
