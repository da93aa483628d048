// The statistical tagger's class map (EngTaggerBin.col): read from arbitrary
// bytes and cleared again, as the tagger does when it is destroyed.
#include "TagClassMap.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile input(data, size, ".col");
    CTagClassMap map;
    fuzz::Quietly([&] { map.LoadBinary(input.Path().c_str()); });
    map.Clear();
    return 0;
}
