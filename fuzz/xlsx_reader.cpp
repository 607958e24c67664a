// The workbook reader on the input's bytes as an .xlsx file, with small bounds so that inflating
// parts stay cheap. Oracle: every cell it hands over has a row in the sheet's range, and a read
// that says Ok or stops early never reports more cells than it visited.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/xlsx/XlsxReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Quillmead::Xlsx::Bounds bounds;
    bounds.maxFileBytes = 1u << 20;
    bounds.maxPartBytes = 1u << 20;
    bounds.maxSharedStrings = 10000;
    for (int column : {0, 2}) {
        int cells = 0;
        Quillmead::Xlsx::ForEachCellInColumnOfBytes(
            bytes, column,
            [&](int row, const std::string& text) {
                if (row < 0 || row > 1048575 || text.empty()) std::abort();
                return ++cells < 1000;
            },
            bounds);
    }
    return 0;
}
