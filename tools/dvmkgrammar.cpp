// dvmkgrammar: compiles a readable grammar text into a parse table file.
#include "GrammarCompiler.h"
#include "ParseTable.h"

#include <iostream>
#include <string>

// Returns 2 for a wrong call and 1 when the grammar does not compile or the table cannot be
// stored.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: dvmkgrammar GRAMMAR.txt OUT.pdt\n";
        return 2;
    }
    CParseTable table;
    int rules = 0;
    try {
        CGrammarCompiler compiler;
        rules = compiler.CompileFile(argv[1], table);
    } catch (const CGrammarError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    CString error;
    // Reached only once the whole grammar has compiled, so a grammar error ends the run before the
    // table is stored.
    if (!table.Store(argv[2], error)) {
        std::cerr << "dvmkgrammar: " << argv[2] << ": " << error.GetString() << "\n";
        return 1;
    }
    std::cout << "dvmkgrammar: " << rules << " rules written to " << argv[2] << "\n";
    return 0;
}
