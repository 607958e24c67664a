#pragma once
// The layout of a WAV file as the voice conversion reads it, and the header of the recorder's
// own files. No dependency beyond the standard library (the fuzz tree builds this file alone).

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace Quillmead::Vostrel::Voice {

// What the header scan found.
struct WavLayout {
    int channels = 0;
    int sampleRate = 0;
    uint64_t dataOffset = 0;  // first sample byte
    uint64_t dataSize = 0;    // clamped to the file; an odd last byte is left out by the reader
};

enum class WavStatus {
    Ok,
    NotWave,     // no "fmt " block where the format belongs, or a file cut short before the data
    Compressed,  // format tag other than 1 (PCM)
    SampleRate,  // a rate other than 32000, 44100, 48000
};

// Reads the layout from the stream (positioned at the file's start) of a file of `fileSize`
// bytes. Never reads past the file; never throws.
WavStatus ReadWavLayout(std::istream& in, uint64_t fileSize, WavLayout& layout);
// The text of the message box for a status ("" for Ok).
std::string WavStatusText(WavStatus status);

// The 44-byte header of an empty PCM recording.
std::vector<uint8_t> WaveHeader(uint16_t channels, uint16_t bitsPerSample, uint32_t samplesPerSecond);
}  // namespace Quillmead::Vostrel::Voice
