// The notice sounds' WAV reader on any bytes. Oracle: no fault; what it accepts has a channel
// count and rate in range and whole frames of samples, no more than the file could hold (24-bit
// samples widened by a third).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "forms/MainForm/NoticeWave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Quillmead::Vostrel::NoticeWave;
    Pcm pcm;
    const Read read = Decode(std::string_view(reinterpret_cast<const char*>(data), size), pcm);
    if (read != Read::Ok) {
        if (*ReadText(read) == '\0') std::abort();
        return 0;
    }
    if (pcm.channels < 1 || pcm.channels > 8 || pcm.rate < 1000 || pcm.rate > 384000) std::abort();
    const size_t bytes = pcm.sample == Sample::UInt8 ? 1 : pcm.sample == Sample::Int16 ? 2 : 4;
    if (pcm.samples.size() % (bytes * static_cast<size_t>(pcm.channels)) != 0) std::abort();
    if (pcm.samples.size() > size / 3 * 4 + 4) std::abort();
    return 0;
}
