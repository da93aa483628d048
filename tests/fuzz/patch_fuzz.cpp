// Patcher: the input read as an appended pack and as a patch script.
#include "PackFile.h"
#include "Script.h"

#include "FuzzSupport.h"

// Reads one file two ways: as a pack, whose patch.scr is read to its end, and as script text,
// parsed whether or not the pack opened.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".scr");
    if (OpenPack(file.Path().c_str()) == 0) {
        if (PackHandle h = PackFopen("patch.scr", "rb")) {
            char buffer[256];
            while (PackFread(buffer, 1, sizeof buffer, h) > 0) {
            }
            PackFclose(h);
        }
        ClosePack(file.Path().c_str());
    }
    CScript script(file.Path().c_str());
    script.SetErrorSink([](const std::string&) {});
    CScriptCall* declarations = nullptr;
    int error = 0;
    // A parse yields two lists, the returned one and declarations; both are freed whatever error
    // holds.
    DeleteCallList(script.Parse(declarations, error, false));
    DeleteCallList(declarations);
    return 0;
}
