// Word sets: a set file loaded and saved again when it loaded.
#include "WordSet.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".kws");
    const std::string saved = file.Path() + ".saved";
    fuzz::Quietly([&] {
        CWordSet set;
        if (set.Load(CString(file.Path().c_str()))) set.Save(CString(saved.c_str()));
    });
    std::remove(saved.c_str());
    return 0;
}
