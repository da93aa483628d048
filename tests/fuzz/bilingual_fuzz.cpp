// Bilingual dictionaries: a .wrd file opened for a pair.
#include "BilingualDictionaryFile.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".wrd");
    fuzz::Quietly([&] {
        CBilingualDictionaryFile dictionary;
        dictionary.Open("EngPol", file.Path().c_str());
    });
    return 0;
}
