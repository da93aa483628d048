// Archives: any object graph of the engine's registered classes, read from
// arbitrary bytes and deleted again.
#include "CArchive.h"
#include "CFile.h"

#include "FuzzSupport.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool owned : {false, true}) {
        fuzz::Quietly([&] {
            CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
            CArchive ar(&file, CArchive::load);
            std::unique_ptr<CObject> object(owned ? ar.ReadOwnedObject(nullptr) : ar.ReadObject(nullptr));
        });
    }
    return 0;
}
