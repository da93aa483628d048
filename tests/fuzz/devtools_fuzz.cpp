// DevTools messages: a target list as the browser's endpoint answers it.
#include "BrowserLink.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseTargetList(std::string(reinterpret_cast<const char*>(data), size), 9222);
    return 0;
}
