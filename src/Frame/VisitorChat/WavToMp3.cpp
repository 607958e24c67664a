/*
 * Turns a WAV file into an MP3 file through an Mp3Encoder, and writes and completes the headers of
 * recordings. WavToMp3 reads the layout, starts the encoder, passes the samples through
 * EncodeWavChunks, flushes what the encoder still holds and only then closes both. The chunk and
 * buffer sizes that Start hands back govern the whole loop. WriteWaveHeader and PatchWaveSizes are
 * the two ends of a recording: the first puts down a header for zero samples, the second sets its
 * sizes once the samples are in the file.
 */
#include "Frame/VisitorChat/WavToMp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel::Voice {

namespace {

uint16_t Mp3U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void Mp3Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
bool Mp3Read(std::istream& in, uint8_t* buffer, size_t n) {
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
}

class LameEncoder : public Mp3Encoder {
public:
    ~LameEncoder() override { Close(); }
    bool Start(int sampleRate, int channels, int& chunkSamples, int& outputBytes) override {
        // A second Start drops the earlier LAME handle instead of leaking it.
        Close();
        m_gf = lame_init();
        if (!m_gf) return false;
        m_channels = channels;
        lame_set_in_samplerate(m_gf, sampleRate);
        lame_set_num_channels(m_gf, channels);
        lame_set_mode(m_gf, channels == 1 ? MONO : STEREO);
        lame_set_brate(m_gf, 8);
        lame_set_extension(m_gf, 0);
        lame_set_error_protection(m_gf, 0);
        lame_set_copyright(m_gf, 0);
        lame_set_original(m_gf, 0);
        // The file holds the encoded frames only: no tag frame in front.
        lame_set_bWriteVbrTag(m_gf, 0);
        // Settings take effect here, so every lame_set call has to come before it.
        if (lame_init_params(m_gf) < 0) {
            Close();
            return false;
        }
        // Counted over all channels, 1152 for each: 1152 in mono, 2304 in stereo.
        chunkSamples = 1152 * channels;
        // LAME's worst case is 1.25 times the samples per channel plus 7200 bytes. Mono gets 8640;
        // stereo gets 10080, which is more than needed because both channels are counted.
        outputBytes = static_cast<int>(1.25 * chunkSamples) + 7200;
        return true;
    }
    int Encode(const int16_t* pcm, int samples, uint8_t* out, int capacity) override {
        if (!m_gf) return -1;
        if (m_channels == 1) return lame_encode_buffer(m_gf, pcm, nullptr, samples, out, capacity);
        // LAME wants samples per channel here, so 2304 interleaved samples are passed as 1152. The
        // cast only serves LAME's non-const parameter.
        return lame_encode_buffer_interleaved(m_gf, const_cast<short*>(pcm), samples / m_channels, out,
                                              capacity);
    }
    int Flush(uint8_t* out, int capacity) override {
        return m_gf ? lame_encode_flush(m_gf, out, capacity) : 0;
    }
    void Close() override {
        if (m_gf) lame_close(m_gf);
        m_gf = nullptr;
    }

private:
    lame_global_flags* m_gf = nullptr;
    int m_channels = 1;
};

// The recording's samples through the encoder into out, a chunk at a time; false when the file
// shrank while being read or the encoder failed.
bool EncodeWavChunks(std::ifstream& in, const WavLayout& layout, Mp3Encoder& encoder, int chunkSamples,
                     std::vector<uint8_t>& buffer, std::ofstream& out) {
    // Holds one full chunk; n below never exceeds chunkSamples, so the last, shorter chunk reuses
    // the front of it.
    std::vector<int16_t> samples(static_cast<size_t>(chunkSamples));
    const int outputBytes = static_cast<int>(buffer.size());
    in.seekg(static_cast<std::streamoff>(layout.dataOffset));
    uint64_t done = 0;
    // For example, 5001 data bytes give 5000, or 2500 samples, which in mono go out as chunks of
    // 1152, 1152 and 196.
    const uint64_t whole = layout.dataSize / 2 * 2;  // an odd last byte is not a sample
    while (whole - done >= 2) {
        const int n =
            static_cast<int>(std::min<uint64_t>((whole - done) / 2, static_cast<uint64_t>(chunkSamples)));
        std::vector<uint8_t> raw(static_cast<size_t>(n) * 2);
        // The file shrank while being read.
        if (!Mp3Read(in, raw.data(), raw.size())) return false;
        for (int i = 0; i < n; ++i)
            samples[static_cast<size_t>(i)] = static_cast<int16_t>(Mp3U16(&raw[2 * i]));
        done += raw.size();
        const int bytes = encoder.Encode(samples.data(), n, buffer.data(), outputBytes);
        // Zero is no failure: the encoder may keep samples back until it has a full frame. A
        // failed write is not tested here, as the stream keeps its error state until WavToMp3
        // checks it after closing.
        if (bytes < 0) return false;
        out.write(reinterpret_cast<const char*>(buffer.data()), bytes);
    }
    return true;
}

}  // namespace

std::unique_ptr<Mp3Encoder> MakeLameEncoder() {
    return std::make_unique<LameEncoder>();
}

bool WavToMp3(const std::string& wavPath, const std::string& mp3Path, std::string* message,
              Mp3Encoder* encoder) {
    LOG_TRACE("TVisitorChatVoiceFrame::WavToMp3", "IN");
    // Common exit for failures, so that the trace gets its "OUT" and the message is set if the
    // caller wants one.
    auto fail = [&](const std::string& box) {
        if (message) *message = box;
        LOG_TRACE("TVisitorChatVoiceFrame::WavToMp3", "OUT");
        return false;
    };
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(std::filesystem::u8path(wavPath), ec);
    std::ifstream in(std::filesystem::u8path(wavPath), std::ios::binary);
    if (ec || !in) {
        LOG_INFO("WavToMp3", "the recording is open failed!");
        return fail("");
    }
    WavLayout layout;
    const WavStatus status = ReadWavLayout(in, fileSize, layout);
    if (status != WavStatus::Ok) return fail(WavStatusText(status));

    // Owns the default encoder only. An encoder passed in stays the caller's, though it is started
    // and closed here.
    std::unique_ptr<Mp3Encoder> own;
    if (!encoder) {
        own = MakeLameEncoder();
        encoder = own.get();
    }
    int chunkSamples = 0, outputBytes = 0;
    if (!encoder->Start(layout.sampleRate, layout.channels, chunkSamples, outputBytes) || chunkSamples <= 0 ||
        outputBytes <= 0)
        return fail("Cannot perform compression");
    // Opened only after the recording and the encoder settings were accepted, because trunc
    // empties an existing MP3 file at once.
    std::ofstream out(std::filesystem::u8path(mp3Path), std::ios::binary | std::ios::trunc);
    if (!out) {
        LOG_INFO("WavToMp3", "the voice file is open failed!");
        encoder->Close();
        return fail("");
    }
    std::vector<uint8_t> buffer(static_cast<size_t>(outputBytes));
    if (!EncodeWavChunks(in, layout, *encoder, chunkSamples, buffer, out)) {
        encoder->Close();
        return fail("Cannot perform compression");
    }
    // Must come before Close, which frees the encoder together with the frames it still holds.
    const int last = encoder->Flush(buffer.data(), outputBytes);
    if (last > 0) out.write(reinterpret_cast<const char*>(buffer.data()), last);
    encoder->Close();
    // Closed before the test, because buffered bytes may reach the disk only now and a full disk
    // would otherwise go unnoticed.
    out.close();
    if (!out) {
        LOG_WARN("WavToMp3", "the voice file could not be written completely");
        return fail("Cannot perform compression");
    }
    if (message) message->clear();
    LOG_TRACE("TVisitorChatVoiceFrame::WavToMp3", "OUT");
    return true;
}

// The 44 bytes written here are what DesktopVoiceRecorder::Open seeks past.
bool WriteWaveHeader(uint16_t channels, uint16_t bitsPerSample, uint32_t samplesPerSecond,
                     const std::string& fileName) {
    std::ofstream out(std::filesystem::u8path(fileName), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto h = WaveHeader(channels, bitsPerSample, samplesPerSecond);
    out.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
    return static_cast<bool>(out);
}

// Relies on the exact layout of WaveHeader, with the data size at byte 40 and samples from 44; a
// file with further chunks would be overwritten in the wrong place. A file of 64044 bytes gets
// 64036 at byte 4 and 64000 at byte 40.
bool PatchWaveSizes(const std::string& fileName) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::u8path(fileName), ec);
    if (ec || size < 44) return false;
    // Opening for both in and out keeps the content; out alone would truncate the recording.
    std::fstream f(std::filesystem::u8path(fileName), std::ios::binary | std::ios::in | std::ios::out);
    if (!f) return false;
    std::vector<uint8_t> riff, data;
    // The fields have 32 bits, so a larger file gets the highest value instead of a wrapped one.
    Mp3Put32(riff, static_cast<uint32_t>(std::min<uint64_t>(size - 8, 0xFFFFFFFFu)));
    Mp3Put32(data, static_cast<uint32_t>(std::min<uint64_t>(size - 44, 0xFFFFFFFFu)));
    f.seekp(4);
    f.write(reinterpret_cast<const char*>(riff.data()), 4);
    f.seekp(40);
    f.write(reinterpret_cast<const char*>(data.data()), 4);
    return static_cast<bool>(f);
}

}  // namespace Quillmead::Vostrel::Voice
