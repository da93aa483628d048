// Transducers: a .tdf file mapped and read into memory, then looked up both
// ways and with wildcards.
#include "Transducer.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".tdf");
    for (int mode : {0, 1}) {
        fuzz::Quietly([&] {
            CTransducer transducer;
            if (transducer.Open(file.Path().c_str(), mode) != 0) return;
            CTransducerOutput out;
            for (const char* word : {"", "a", "house", "a*"})
                for (int flags : {0, CTransducer::kReverse, CTransducer::kWildcards})
                    fuzz::Quietly([&] { transducer.Transduce(word, &out, flags); });
        });
    }
    return 0;
}
