// Phrase files: a .phr file opened with its pool in memory and left in the
// file, then the first phrase trees decoded.
#include "ParseTree.h"
#include "PhraseDatabase.h"

#include "FuzzSupport.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".phr");
    const std::string name = file.Path().substr(0, file.Path().size() - 4);
    for (int flags : {0, kPhraseOpenInMemory}) {
        fuzz::Quietly([&] {
            CPhraseDatabase database;
            if (database.Open(name.c_str(), "Eng", flags) != 0) return;
            for (int number = 0; number < 8; ++number)
                fuzz::Quietly([&] { std::unique_ptr<CParseTree> tree(database.GetPhraseTree(number)); });
        });
    }
    return 0;
}
