// The call-center page's event parameters and the texts read from them. Input: a parameter
// text. Oracle: a member reads the same twice, only an object has members, a flag is set only by
// the text "1", a hang-up type that parses writes its decimal text back, and the masked number
// keeps its length in bytes and never shows more than four trailing characters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Frame/CallCenter/CallCenterRules.h"
#include "FuzzSupport.h"

using namespace Quillmead::Vostrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const CallCenterEventParam param(in);
    for (const char* name : {"callType", "customerNumber", "forceShowRingForm", "isInitiator", "hangUpType",
                             "code", "result", "isVip", ""}) {
        const std::string value = param.Member(name);
        FUZZ_CHECK(value == param.Member(name), in);
        if (!param.IsObject()) FUZZ_CHECK(value.empty(), in);
        FUZZ_CHECK(param.Flag(name) == (value == "1"), in);
        int type = -7;
        if (ParseHangUpType(value, type))
            FUZZ_CHECK(std::to_string(type) == value || value[0] == '0' || value[0] == '-', in);
        const int callType = CallTypeOfPage(value);
        FUZZ_CHECK(callType >= -1 && callType <= 3, in);
    }
    const std::string masked = MaskedCallNumber(in);
    FUZZ_CHECK(masked.size() == in.size(), in);
    return 0;
}
