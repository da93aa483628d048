// Parse tables: a .pdt file loaded into a table and destroyed.
#include "ParseTable.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputFile file(data, size, ".pdt");
    fuzz::Quietly([&] {
        CParseTable table;
        CString error;
        table.Load(CString(file.Path().c_str()), error);
    });
    return 0;
}
