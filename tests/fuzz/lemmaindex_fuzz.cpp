// Lemma indexes: a "Lemma.dat" file opened with the stamp its own header
// gives (so that the stamp check lets it through) and every lemma read.
#include "LemmaIndex.h"

#include "ByteIo.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".dat");
    fuzz::Quietly([&] {
        CLemmaIndexStamp stamp;
        if (size >= CLemmaIndex::kHeaderSize) {
            uint32_t* fields[] = {&stamp.lexemeCount,  &stamp.entryHash,     &stamp.flexionHash,
                                  &stamp.wordAreaSize, &stamp.wordPairCount, &stamp.wordStartState};
            for (size_t i = 0; i < 6; ++i) *fields[i] = static_cast<uint32_t>(ReadInt32(data + 8 + 4 * i));
        }
        CLemmaIndex index;
        if (!index.Open(file.Path().c_str(), stamp, (size & 1) != 0)) return;
        const char* text = nullptr;
        size_t length = 0;
        size_t total = 0;
        for (uint32_t n = 0; n <= stamp.lexemeCount && n < 4096; ++n)
            if (index.Find(n, text, length))
                for (size_t i = 0; i < length; ++i) total += static_cast<unsigned char>(text[i]);
        index.Find(0xFFFFFFFFu, text, length);
        (void)total;
    });
    return 0;
}
