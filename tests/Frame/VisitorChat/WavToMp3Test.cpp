// The WAV to MP3 conversion on files written byte by byte: the layouts it reads, those it
// refuses with their box texts, files cut short or lying about their sizes, and the MP3 read
// back frame by frame.

#include <gtest/gtest.h>

#include <sstream>

#include "Frame/VisitorChat/WavToMp3.h"
#include "TempDir.h"
#include "WavFixtures.h"

namespace Quillmead::Vostrel {
namespace {

using namespace wavtest;

class WavToMp3Files : public ::testing::Test {
protected:
    void SetUp() override { dir = MakeTempDir("vostrel_wav_"); }
    // The error_code overload does not throw, so a folder that cannot be deleted does not fail the
    // test.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Writes over the same voice.wav on each call, while an MP3 from an earlier call stays until
    // something replaces or removes it.
    bool Convert(const std::string& wav, std::string& box, Voice::Mp3Encoder* encoder = nullptr) {
        WriteFile(In(), wav);
        return Voice::WavToMp3(In(), Out(), &box, encoder);
    }
    std::string In() const { return (dir / "voice.wav").string(); }
    std::string Out() const { return (dir / "voice.mp3").string(); }
    std::filesystem::path dir;
};

TEST_F(WavToMp3Files, ReadableLayoutsBecomeWholeMpegFrames) {
    struct Case {
        const char* name;
        WavShape shape;
    } cases[] = {
        {"recorder's own", {}},
        {"fmt chunk of 18 bytes",
         [] {
             WavShape s;
             // MakeWav adds two zero bytes after the 16 usual ones, so the next chunk is found
             // only by following the stated size.
             s.fmtSize = 18;
             return s;
         }()},
        {"LIST chunk before the data",
         [] {
             WavShape s;
             // The length is given because the literal holds zero bytes: 4 for the id, 4 for the
             // size, 5 of body and 1 of padding make 14. The stated size is 5, and a reader that
             // forgets the padding looks for the next id one byte early.
             s.extraChunk = std::string("LIST\x05\0\0\0abcde\0", 14);
             return s;
         }()},
        {"odd last byte",
         [] {
             WavShape s;
             // Makes 64001 bytes of data, so half a sample is left at the end.
             s.extraDataBytes = 1;
             return s;
         }()},
        {"44100 Hz stereo",
         [] {
             WavShape s;
             s.rate = 44100;
             s.channels = 2;
             // Samples are per channel: half a second, 88200 bytes for both channels.
             s.samples = 22050;
             return s;
         }()},
        {"48000 Hz",
         [] {
             WavShape s;
             s.rate = 48000;
             s.samples = 4800;
             return s;
         }()},
        {"data size beyond the file",
         [] {
             WavShape s;
             // States about 2 GB where 64000 bytes follow; the reader has to stop at the end of
             // the file.
             s.statedDataSize = 0x7FFFFFF0;
             return s;
         }()},
        {"cut in the middle of the samples",
         [] {
             WavShape s;
             // Behind the 44 header bytes 19957 remain, which is 9978 samples and one odd byte,
             // while the header still states 64000.
             s.truncateTo = 20001;
             return s;
         }()},
        {"no samples",
         [] {
             WavShape s;
             // Counts as a success: zero frames pass the check below.
             s.samples = 0;
             return s;
         }()},
    };
    for (const auto& c : cases) {
        // Starting from a text proves that a successful conversion empties the box.
        std::string box = "unset";
        ASSERT_TRUE(Convert(MakeWav(c.shape), box)) << c.name << ": " << box;
        EXPECT_TRUE(box.empty()) << c.name;
        const std::string mp3 = ReadFile(Out());
        int rate = 0;
        const int frames = CountMpegFrames(mp3, &rate);
        EXPECT_GE(frames, 0) << c.name << ": not a run of whole MPEG frames (" << mp3.size() << " bytes)";
        // 1152 samples is the longest layer III frame, so more than two of them should give
        // several frames. A truncated case is left out because its shape states more samples than
        // the file holds.
        if (c.shape.samples > 1152 * 2 && !c.shape.truncateTo) {
            EXPECT_GT(frames, 2) << c.name;
        }
        if (frames > 0) {
            EXPECT_LE(rate, 16000) << c.name << ": 8 kbit/s resamples";
        }
    }
}

TEST_F(WavToMp3Files, RefusedLayoutsNameTheirFault) {
    struct Case {
        const char* name;
        std::string wav;
        const char* box;
    } cases[] = {
        {"22050 Hz", MakeWav([] {
             WavShape s;
             s.rate = 22050;
             return s;
         }()),
         "Unsuported sample rate"},
        {"format tag 3", MakeWav([] {
             WavShape s;
             // Tag 1 is plain PCM; another tag gets the text about compression.
             s.tag = 3;
             return s;
         }()),
         "Cannot handle compressed Wave file"},
        {"no fmt block", "RIFF\x24\0\0\0WAVEjunk" + std::string(20, 'x'), "This is not a valid Wave file"},
        {"header cut short", MakeWav({}).substr(0, 30), "This is not a valid Wave file"},
        {"no data chunk", MakeWav({}).substr(0, 36) + std::string("LIST\x04\0\0\0abcd", 12),
         "This is not a valid Wave file"},
        {"a chunk larger than the file", MakeWav([] {
             WavShape s;
             // A size of 0x7FFFFFFF with no body of its own: the step to the next chunk would land
             // far beyond the file.
             s.extraChunk = std::string("junk\xFF\xFF\xFF\x7F", 8);
             return s;
         }()),
         "This is not a valid Wave file"},
        {"three channels", MakeWav([] {
             WavShape s;
             // The header agrees with itself here, so the channel count alone is the reason to
             // refuse; MP3 carries one or two channels.
             s.channels = 3;
             s.samples = 100;
             return s;
         }()),
         "This is not a valid Wave file"},
        {"empty file", std::string(), "This is not a valid Wave file"},
    };
    for (const auto& c : cases) {
        std::string box;
        // Clears what an earlier case may have left, so the existence check below speaks of this
        // case alone.
        std::filesystem::remove(Out());
        EXPECT_FALSE(Convert(c.wav, box)) << c.name;
        EXPECT_EQ(box, c.box) << c.name;
        EXPECT_FALSE(std::filesystem::exists(Out())) << c.name << ": nothing is written";
    }
    std::string box;
    // Unlike the empty file above, which gets a text, a file that cannot be found leaves the box
    // empty.
    EXPECT_FALSE(Voice::WavToMp3((dir / "missing.wav").string(), Out(), &box));
    EXPECT_TRUE(box.empty()) << "a missing recording is only logged";
}

// An encoder that hands back numbered blocks, to see the file holds exactly what it returned.
class BlockEncoder : public Voice::Mp3Encoder {
public:
    // Asks for 1000 samples per call and an output buffer of 64 bytes, more than the three bytes a
    // block needs.
    bool Start(int rate, int channels, int& chunk, int& out) override {
        startedRate = rate;
        startedChannels = channels;
        chunk = 1000;
        out = 64;
        return startOk;
    }
    int Encode(const int16_t*, int samples, uint8_t* out, int) override {
        chunks.push_back(samples);
        // The call is logged before this check, so failAt counts from 1, and its default 0 never
        // matches.
        if (failAt == static_cast<int>(chunks.size())) return -1;
        // The first call gives "aaa", the second "bbb", so a lost, repeated or reordered block
        // shows in the file.
        for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>('a' + chunks.size() - 1);
        return 3;
    }
    // One byte unlike any block, which shows that the flushed rest is written, and written last.
    int Flush(uint8_t* out, int) override {
        out[0] = 'Z';
        return 1;
    }
    // Counted rather than flagged; the tests ask for at least one close and so allow a repeated
    // one.
    void Close() override { ++closed; }
    int startedRate = 0, startedChannels = 0, failAt = 0, closed = 0;
    bool startOk = true;
    std::vector<int> chunks;
};

TEST_F(WavToMp3Files, TheFileHoldsTheEncodersBlocksAndNothingElse) {
    WavShape shape;
    shape.samples = 2500;
    shape.extraDataBytes = 1;
    BlockEncoder encoder;
    std::string box;
    ASSERT_TRUE(Convert(MakeWav(shape), box, &encoder));
    // 2500 samples split into 1000, 1000 and 500. The odd byte after them adds neither a sample
    // nor a fourth call.
    EXPECT_EQ(encoder.chunks, (std::vector<int>{1000, 1000, 500})) << "the last chunk holds what is left";
    EXPECT_EQ(ReadFile(Out()), "aaabbbcccZ");
    EXPECT_EQ(encoder.startedRate, 32000);
    EXPECT_EQ(encoder.startedChannels, 1);
    EXPECT_GE(encoder.closed, 1);

    BlockEncoder failing;
    // The first block has already been handed out when the second fails, so this is a failure
    // halfway, and the encoder must still be closed.
    failing.failAt = 2;
    EXPECT_FALSE(Convert(MakeWav(shape), box, &failing));
    EXPECT_EQ(box, "Cannot perform compression");
    EXPECT_GE(failing.closed, 1);
    BlockEncoder refusing;
    refusing.startOk = false;
    EXPECT_FALSE(Convert(MakeWav(shape), box, &refusing));
    EXPECT_EQ(box, "Cannot perform compression");
}

TEST(WaveHeader, TheRecordersEmptyFileIsTheFortyFourBytes) {
    const auto h = Voice::WaveHeader(1, 16, 32000);
    // All numbers are little-endian. The RIFF size is 36, the 44 bytes less the first 8; 00 7D is
    // 32000 Hz; 00 FA is 64000 bytes a second, from 32000 samples of 2 bytes; the data size is 0.
    const unsigned char golden[44] = {'R', 'I', 'F',  'F',  36,  0,   0,    0,    'W', 'A', 'V',
                                      'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                      1,   0,   0x00, 0x7D, 0,   0,   0x00, 0xFA, 0,   0,   2,
                                      0,   16,  0,    'd',  'a', 't', 'a',  0,    0,   0,   0};
    // Stops the test on a wrong size, because std::equal takes its length from h and would read
    // past golden if h were longer.
    ASSERT_EQ(h.size(), 44u);
    EXPECT_TRUE(std::equal(h.begin(), h.end(), golden));
}

}  // namespace
}  // namespace Quillmead::Vostrel
