// dvmkcontr: writes a contractions file of the data folder (code page 1250,
// one KEY=FIRST+SECOND[/ALT] a line) from its UTF-8 source in lingdata/.
#include "CodePage.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

// Returns 2 for a wrong argument count, 1 when a file cannot be opened or a line was malformed.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: dvmkcontr SOURCE.txt OUT.dat\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "dvmkcontr: cannot open " << argv[1] << "\n";
        return 1;
    }
    // Opening empties an existing output file, so the source is opened first: a missing source
    // leaves the old output as it was.
    std::ofstream out(argv[2], std::ios::binary);
    if (!out) {
        std::cerr << "dvmkcontr: cannot create " << argv[2] << "\n";
        return 1;
    }
    std::string line;
    int lineNo = 0;
    int written = 0;
    int bad = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline removes only the line feed; in binary mode a CRLF source would otherwise carry
        // its carriage return into the output.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t eq = line.find('=');
        // The plus is sought from the equals sign on, so "A+B=C" is rejected while "C=A+B/D"
        // passes.
        if (eq == std::string::npos || line.find('+', eq) == std::string::npos) {
            std::cerr << argv[1] << ":" << lineNo << ": not KEY=FIRST+SECOND\n";
            ++bad;
            continue;
        }
        out << platform::FromUtf8(line) << "\n";
        ++written;
    }
    std::cout << "dvmkcontr: " << written << " contractions written to " << argv[2] << "\n";
    return bad == 0 ? 0 : 1;
}
