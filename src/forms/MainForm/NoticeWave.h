#pragma once
// The notice sounds' WAV reader: the program's own sounds and a WAV file the operator chose,
// decoded whole into samples the sound output takes as they are. Integer PCM of 8, 16, 24 or 32
// bits and 32-bit float, plain or in the extensible format; 24-bit samples are widened to 32.
// One walk over the chunks; no dependency beyond the standard library (the fuzz tree builds this
// file alone).

#include <cstddef>
#include <string>
#include <string_view>

namespace Quillmead::Vostrel::NoticeWave {

enum class Sample { UInt8, Int16, Int32, Float };

struct Pcm {
    int channels = 0;
    int rate = 0;
    Sample sample = Sample::Int16;
    std::string samples;  // whole frames only
};

enum class Read {
    Ok,
    NotWave,      // no RIFF/WAVE frame, no format before the data, or no data
    Unsupported,  // compressed, or a sample size, channel count or rate out of range
    TooLarge,     // over kMaxBytes
};

// A notice is a few seconds; a file over this is refused before it is read.
constexpr size_t kMaxBytes = size_t{32} << 20;

Read Decode(std::string_view file, Pcm& out);
// Why a file does not play, for the log ("" for Ok).
const char* ReadText(Read read);

}  // namespace Quillmead::Vostrel::NoticeWave
