// The notice sounds: the program's own WAVs are found by name ignoring case and decode, a chosen
// file plays or says why not, and the WAV reader reads what the bytes say and no further.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "LogCapture.h"
#include "SliceWait.h"
#include "TempDir.h"
#include "forms/MainForm/MainFormSound.h"
#include "forms/MainForm/NoticeWave.h"
#include "tests/forms/TestApp.h"

namespace Quillmead::Vostrel {
namespace {

// Checks the notice sounds at two levels: MainFormSound finds a sound by name or file path and
// plays it, and NoticeWave::Decode turns WAV bytes into a Pcm. The playing tests watch Played(),
// Decoded() and the Warn lines in a LogCapture rather than listening for sound. The reader test
// builds its files in memory with Le, Chunk, Format and Riff, which write the header values they
// are given, so a header can disagree with the bytes behind it.
TEST(MainFormSound, OwnSoundsByNameIgnoringCase) {
    TestApp();
    EXPECT_EQ(MainFormSound::ResourceFor("OnVisitorSendMsgToMe").toStdString(),
              ":/sounds/ONVISITORSENDMSGTOME.wav");
    EXPECT_EQ(MainFormSound::ResourceFor("onoperatorsendmsgtome").toStdString(),
              ":/sounds/ONOPERATORSENDMSGTOME.wav");
    // A name that matches no sound gives an empty path, and one with path parts counts as such a
    // name, so a caller has to test for empty.
    EXPECT_TRUE(MainFormSound::ResourceFor("").isEmpty());
    EXPECT_TRUE(MainFormSound::ResourceFor("../etc/passwd").isEmpty());
    // Every scene with a default sound has one of its own.
    for (const char* name : {"OnOperatorTransferChatToMe", "OnVisitorWaitForChatting", "OnWorkerSheetNotify",
                             "OnChatNeedAttention", "OnSystemInfo", "OnOperatorStatusChanged"})
        EXPECT_FALSE(MainFormSound::ResourceFor(name).isEmpty()) << name;
}

// Every one of the program's own sounds decodes; one made ready ahead is decoded once and is
// what its first play plays, and making it ready plays nothing.
TEST(MainFormSound, OwnSoundsDecodeOnceAndPlay) {
    TestApp();
    const QDir folder(QStringLiteral(":/sounds"));
    // With an empty folder the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(folder.entryList(QDir::Files).isEmpty());
    for (const QString& entry : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(entry));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        NoticeWave::Pcm pcm;
        // The size is passed along because WAV bytes contain zeros; the view only points into
        // bytes, which has to outlive it.
        EXPECT_EQ(NoticeWave::Decode(std::string_view(bytes.constData(), bytes.size()), pcm),
                  NoticeWave::Read::Ok)
            << entry.toStdString();
        EXPECT_FALSE(pcm.samples.empty()) << entry.toStdString();
    }
    MainFormSound sound;
    sound.Prepare("onvisitorsendmsgtome");
    EXPECT_EQ(sound.Decoded(), 1);
    EXPECT_EQ(sound.Played().toStdString(), "");
    // Asked for here in another case than in Prepare, yet the count stays at 1: the decoded sound
    // has to be found again ignoring case. The second sound then takes the count to 2.
    sound.PlayResource("OnVisitorSendMsgToMe");
    EXPECT_EQ(sound.Played().toStdString(), "qrc:/sounds/ONVISITORSENDMSGTOME.wav");
    EXPECT_EQ(sound.Decoded(), 1) << "not decoded again";
    sound.PlayResource("OnOperatorSendMsgToMe");
    EXPECT_EQ(sound.Played().toStdString(), "qrc:/sounds/ONOPERATORSENDMSGTOME.wav");
    EXPECT_EQ(sound.Decoded(), 2);
    LogCapture log;
    sound.Prepare("NoSuchSound");
    sound.PlayResource("NoSuchSound");
    // Prepare and PlayResource both log an unknown name under PlayResource, hence two lines for
    // the two calls.
    EXPECT_EQ(log.Count("Warn", "MainFormSound::PlayResource", "NoSuchSound"), 2);
    sound.Stop();
}

// A chosen WAV plays like the program's own; one that is no audio, another file that is none and
// a missing file give a Warn line each, with the file's name only, and nothing plays.
TEST(MainFormSound, ChosenFilesPlayOrSayWhyNot) {
    TestApp();
    const auto dir = MakeTempDir("vostrel_sound_");
    // The upper-case extension is deliberate: a chosen file counts as a WAV whatever the case of
    // its ending.
    const QString chosen = QString::fromStdString((dir / "chosen.WAV").string());
    ASSERT_TRUE(QFile::copy(MainFormSound::ResourceFor("OnSystemInfo"), chosen));
    // The unnamed stream is destroyed at the end of the statement, so the text is on disk before
    // PlayFile opens the file.
    std::ofstream(dir / "not-audio.wav") << "this is no audio at all";
    std::ofstream(dir / "not-audio.mp3") << "neither is this";
    MainFormSound sound;
    LogCapture log;
    sound.PlayFile(chosen.toStdString());
    EXPECT_EQ(sound.Played(), QUrl::fromLocalFile(chosen).toString());
    EXPECT_EQ(log.Count("Warn", "MainFormSound::PlayFile"), 0);
    sound.Forget();
    sound.PlayFile((dir / "not-audio.wav").string());
    EXPECT_EQ(log.Count("Warn", "MainFormSound::PlayFile", "not-audio.wav: not a WAV file"), 1);
    // chosen.WAV played earlier on this same object, so its address has to be gone by now.
    EXPECT_EQ(sound.Played().toStdString(), "");
    sound.PlayFile((dir / "not-audio.mp3").string());
    // The WAV's refusal is there as soon as PlayFile returns; this one may come only while events
    // run, so it is waited for.
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.Count("Warn", "MainFormSound::PlayFile", "not-audio.mp3") > 0; }, 5000));
    sound.PlayFile((dir / "missing.wav").string());
    EXPECT_EQ(log.Count("Warn", "MainFormSound::PlayFile", "missing.wav"), 1) << "the name only";
    // The capture has run since before the first PlayFile, so this covers all the lines above:
    // none may hold the folder.
    EXPECT_EQ(log.Count("Warn", "MainFormSound::PlayFile", dir.string()), 0);
    sound.Stop();
}

// A WAV file as the notices read it: fmt, chunk and size are what the bytes say, and nothing is
// read past the file.
std::string Le(uint32_t v, int bytes) {
    // Low byte first, as WAV stores numbers: Le(1000, 4) gives E8 03 00 00. At most 4 bytes, since
    // a 32-bit value can't be shifted by 32 or more.
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}
// The size is written as given, never checked against the body. An odd body gets a pad byte the
// size leaves out: "abc" with size 3 takes 8 + 3 + 1 = 12 bytes.
std::string Chunk(const std::string& id, const std::string& body, uint32_t size) {
    return id + Le(size, 4) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
// The frame size (align) is a parameter rather than worked out from channels and bits, so a case
// can give a wrong one. The body is 16 bytes, or 40 with the extensible extra.
std::string Format(int tag, int channels, int rate, int bits, int align, const std::string& extra = "") {
    const std::string body =
        Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2) + extra;
    return Chunk("fmt ", body, static_cast<uint32_t>(body.size()));
}
// The size counts "WAVE" but not the first 8 bytes: a 24-byte format chunk and a 12-byte data
// chunk give 40 in a file of 48.
std::string Riff(const std::string& chunks) {
    return "RIFF" + Le(static_cast<uint32_t>(chunks.size() + 4), 4) + "WAVE" + chunks;
}

TEST(NoticeWaveRead, FormatsChunksAndBounds) {
    using NoticeWave::Read;
    using NoticeWave::Sample;
    // Neither string may contain a zero byte, where a plain literal would end; the widened 24-bit
    // samples do, so they state their length of 8.
    const std::string four = "\x01\x02\x03\x04";
    const std::string six = "\x01\x02\x03\x04\x05\x06";
    // The extensible format's extra: its size, valid bits, channel mask, sub-format (PCM).
    const std::string extensible = Le(22, 2) + Le(16, 2) + Le(4, 4) + Le(1, 2) + std::string(14, '\x11');
    // Rejected cases leave the last three fields at their defaults, which are not compared.
    // Widening puts a zero below each 24-bit sample: 01 02 03 becomes 00 01 02 03. Data that
    // claims 1000 bytes but has 6 keeps 4, one whole 4-byte frame; other chunks running past the
    // end make the file NotWave.
    const struct {
        const char* name;
        std::string file;
        Read read;
        Sample sample = Sample::Int16;
        int channels = 0;
        std::string samples = {};
    } cases[] = {
        {"16-bit mono", Riff(Format(1, 1, 16000, 16, 2) + Chunk("data", four, 4)), Read::Ok, Sample::Int16, 1,
         four},
        {"8-bit stereo", Riff(Format(1, 2, 8000, 8, 2) + Chunk("data", four, 4)), Read::Ok, Sample::UInt8, 2,
         four},
        {"24-bit widened", Riff(Format(1, 1, 48000, 24, 3) + Chunk("data", six, 6)), Read::Ok, Sample::Int32,
         1, std::string("\0\x01\x02\x03\0\x04\x05\x06", 8)},
        {"float", Riff(Format(3, 1, 44100, 32, 4) + Chunk("data", four, 4)), Read::Ok, Sample::Float, 1,
         four},
        {"extensible PCM", Riff(Format(0xFFFE, 1, 22050, 16, 2, extensible) + Chunk("data", four, 4)),
         Read::Ok, Sample::Int16, 1, four},
        {"odd chunk before the data",
         Riff(Chunk("LIST", "abc", 3) + Format(1, 1, 16000, 16, 2) + Chunk("data", four, 4)), Read::Ok,
         Sample::Int16, 1, four},
        {"data said longer than the file: whole frames of what is there",
         Riff(Format(1, 2, 16000, 16, 4) + "data" + Le(1000, 4) + six), Read::Ok, Sample::Int16, 2, four},
        {"compressed", Riff(Format(2, 1, 16000, 4, 1) + Chunk("data", four, 4)), Read::Unsupported},
        {"12-bit", Riff(Format(1, 1, 16000, 12, 2) + Chunk("data", four, 4)), Read::Unsupported},
        {"no channels", Riff(Format(1, 0, 16000, 16, 0) + Chunk("data", four, 4)), Read::Unsupported},
        {"no rate", Riff(Format(1, 1, 0, 16, 2) + Chunk("data", four, 4)), Read::Unsupported},
        {"frame size not the format's", Riff(Format(1, 2, 16000, 16, 2) + Chunk("data", four, 4)),
         Read::Unsupported},
        {"extensible cut short", Riff(Format(0xFFFE, 1, 16000, 16, 2, Le(0, 2)) + Chunk("data", four, 4)),
         Read::NotWave},
        {"empty", "", Read::NotWave},
        {"no RIFF", "RIFX" + Riff(Format(1, 1, 16000, 16, 2) + Chunk("data", four, 4)).substr(4),
         Read::NotWave},
        {"data before the format", Riff(Chunk("data", four, 4) + Format(1, 1, 16000, 16, 2)), Read::NotWave},
        {"format chunk too small", Riff(Chunk("fmt ", std::string(14, '\x01'), 14) + Chunk("data", four, 4)),
         Read::NotWave},
        {"format said past the end", Riff("fmt " + Le(0xFFFFFFF0u, 4) + std::string(16, '\x01')),
         Read::NotWave},
        {"chunk said past the end", Riff(Format(1, 1, 16000, 16, 2) + "LIST" + Le(0xFFFFFFFFu, 4) + "x"),
         Read::NotWave},
        {"no data", Riff(Format(1, 1, 16000, 16, 2)), Read::NotWave},
    };
    for (const auto& c : cases) {
        NoticeWave::Pcm pcm;
        EXPECT_EQ(NoticeWave::Decode(c.file, pcm), c.read) << c.name;
        // Passes when the two sides differ: the text must be empty for Ok and filled for every
        // other result.
        EXPECT_NE(std::string(NoticeWave::ReadText(c.read)).empty(), c.read != Read::Ok) << c.name;
        if (c.read != Read::Ok) continue;
        EXPECT_EQ(pcm.sample, c.sample) << c.name;
        EXPECT_EQ(pcm.channels, c.channels) << c.name;
        EXPECT_EQ(pcm.samples, c.samples) << c.name;
    }
    NoticeWave::Pcm pcm;
    // The data chunk claims exactly kMaxBytes, and 12 + 24 + 8 = 44 bytes of headers put the whole
    // file above that. The zeros are added outside Riff, so its own size field says only 36.
    const std::string large = Riff(Format(1, 1, 16000, 16, 2) + Chunk("data", "", NoticeWave::kMaxBytes)) +
                              std::string(NoticeWave::kMaxBytes, '\0');
    EXPECT_EQ(NoticeWave::Decode(large, pcm), Read::TooLarge);
}

}  // namespace
}  // namespace Quillmead::Vostrel
