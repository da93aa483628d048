// User dictionaries: a file loaded for both directions and formats, and
// saved again when it loaded.
#include "UserDictionary.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kEnglish = 0x20000000, kPolish = 0x10000000;
    fuzz::InputFile file(data, size, ".dvu");
    const std::string saved = file.Path() + ".saved";
    for (int format : {0, 1}) {
        fuzz::Quietly([&] {
            CUserDictionary dictionary;
            const int status = dictionary.Load(CString(file.Path().c_str()), kEnglish, kPolish, format, "format", "missing");
            if (status == udsOk || status == udsMalformedLines)
                dictionary.Save(CString(saved.c_str()), dictionary.GetLanguages());
        });
    }
    std::remove(saved.c_str());
    return 0;
}
