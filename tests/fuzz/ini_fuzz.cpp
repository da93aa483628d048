// The last-document settings file ("LastDocSettings.ini") of edition 3.1:
// read, written back and read again.
#include "Doc31.h"

#include "FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".ini");
    Edition31::CLastDocSettings settings;
    if (!Edition31::ReadLastDocSettings(CString(file.Path().c_str()), settings)) return 0;
    const std::string copy = file.Path() + ".saved";
    Edition31::CLastDocSettings again;
    if (Edition31::WriteLastDocSettings(CString(copy.c_str()), settings) &&
        Edition31::ReadLastDocSettings(CString(copy.c_str()), again) &&
        (again.sourcePath != settings.sourcePath || again.sourceName != settings.sourceName ||
         again.selectionEnd != settings.selectionEnd))
        std::abort();  // what was read must survive its own round trip
    std::remove(copy.c_str());
    return 0;
}
