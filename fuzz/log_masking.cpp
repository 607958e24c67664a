// The masking of secrets in log lines, over lines that carry outside text: the input is up to
// eight secrets and a line, cut at the byte 0x1f; the secrets are held while the line is masked.
// Oracle: no fault, no secret of four characters or more is left in the line as it is, and once
// the holds are gone nothing is masked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "runtime/Loger.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> fields =
        fuzzing::Fields(std::string_view(reinterpret_cast<const char*>(data), size), 9);
    const std::string& line = fields.back();
    std::string masked;
    {
        std::vector<SecretHold> holds;
        for (size_t i = 0; i + 1 < fields.size(); ++i) holds.emplace_back(fields[i]);
        masked = LogSecrets::Mask(line);
        for (size_t i = 0; i + 1 < fields.size(); ++i) {
            const std::string& secret = fields[i];
            // A short one is masked only as a token of its own, and the mask itself may spell one
            // made of asterisks.
            size_t chars = 0;
            for (unsigned char c : secret) chars += (c & 0xC0) != 0x80;
            if (chars < 4 || secret.find('*') != std::string::npos) continue;
            FUZZ_CHECK(masked.find(secret) == std::string::npos, secret + " left in " + masked);
        }
    }
    FUZZ_CHECK(LogSecrets::Size() == 0, "secrets left after their holds went");
    FUZZ_CHECK(LogSecrets::Mask(line) == line, "a line masked without secrets");
    return 0;
}
