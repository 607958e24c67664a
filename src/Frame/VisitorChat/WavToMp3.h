#pragma once
// A recorded WAV file to the MP3 file sent as a voice message. The WAV layout is read by the
// program itself (only uncompressed PCM at 32000, 44100 or 48000 Hz, one or two channels, taken
// as 16-bit samples), every read is checked, the chunk scan stops at the end of the file and the
// data size is clamped to what the file holds; the samples go to the MP3 encoder in chunks of the
// size it asks for, and the MP3 file holds exactly the bytes the encoder hands back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Frame/VisitorChat/WavLayout.h"

namespace Quillmead::Vostrel::Voice {

// The MP3 encoder as the conversion uses it (LAME with the voice settings; tests use others).
class Mp3Encoder {
public:
    virtual ~Mp3Encoder() = default;
    // Starts a stream: the samples one Encode call may take and the output buffer it needs.
    virtual bool Start(int sampleRate, int channels, int& chunkSamples, int& outputBytes) = 0;
    // Encodes `samples` 16-bit samples (interleaved for two channels); the bytes written to out,
    // or a negative value on failure.
    virtual int Encode(const int16_t* pcm, int samples, uint8_t* out, int capacity) = 0;
    virtual int Flush(uint8_t* out, int capacity) = 0;
    virtual void Close() = 0;
};
// LAME: input rate of the file, mono for one channel else stereo, 8 kbit/s, no private,
// CRC, copyright or original bit, no tag frame.
std::unique_ptr<Mp3Encoder> MakeLameEncoder();

// Converts wavPath into mp3Path. False when nothing usable was written: *message then holds
// the box text ("" when only a log line is due: a file that cannot be opened).
bool WavToMp3(const std::string& wavPath, const std::string& mp3Path, std::string* message,
              Mp3Encoder* encoder = nullptr);

// Writes it as the file's whole content (an existing file is replaced); false when the file
// cannot be written.
bool WriteWaveHeader(uint16_t channels, uint16_t bitsPerSample, uint32_t samplesPerSecond,
                     const std::string& fileName);
// Sets the RIFF and data sizes of a header-first WAV file from its length; false on failure.
bool PatchWaveSizes(const std::string& fileName);

}  // namespace Quillmead::Vostrel::Voice
