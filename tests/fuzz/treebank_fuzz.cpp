// Treebank files: every entry read, its tree parsed and written again, and
// the written form read back to the same tree.
#include "ParseLearner.h"

#include "FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".txt");
    std::vector<CTreebankEntry> entries;
    std::string error;
    if (!ReadTreebank(file.Path(), entries, error)) return 0;
    for (const CTreebankEntry& entry : entries) {
        CCheckedTree tree, again;
        if (!CCheckedTree::Parse(entry.treeText, tree, error)) continue;
        if (!CCheckedTree::Parse(tree.Format(), again, error) || !tree.Matches(again, false)) std::abort();
    }
    return 0;
}
