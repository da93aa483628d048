// Transducers: a .tdf file mapped (or read into memory: the size's parity
// chooses), then looked up both ways and with a wildcard.
#include "Transducer.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".tdf");
    fuzz::Quietly([&] {
        CTransducer transducer;
        if (transducer.Open(file.Path().c_str(), static_cast<int>(size & 1)) != 0) return;
        CTransducerOutput out;
        const struct {
            const char* word;
            int flags;
        } lookups[] = {{"a", 0}, {"house", CTransducer::kReverse}, {"a*", CTransducer::kWildcards}};
        for (const auto& l : lookups) fuzz::Quietly([&] { transducer.Transduce(l.word, &out, l.flags); });
    });
    return 0;
}
