// The voice conversion's WAV reader on any bytes. Oracle: it never reads past the file, never
// throws, and what it accepts lies inside the file (data offset and clamped size) with one of the
// accepted rates and channel counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Frame/VisitorChat/WavLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Quillmead::Vostrel::Voice;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    WavLayout layout;
    const WavStatus status = ReadWavLayout(in, size, layout);
    if (status == WavStatus::Ok) {
        if (layout.dataOffset > size || layout.dataSize > size - layout.dataOffset) std::abort();
        if (layout.sampleRate != 32000 && layout.sampleRate != 44100 && layout.sampleRate != 48000)
            std::abort();
        if (layout.channels != 1 && layout.channels != 2) std::abort();
    } else if (WavStatusText(status).empty()) {
        std::abort();
    }
    return 0;
}
