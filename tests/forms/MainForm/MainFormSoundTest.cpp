// The notice sounds on the real sound library: the program's own WAVs are found by name
// ignoring case and load in QSoundEffect, a new sound stops the last, and a missing sound or a
// file that is no audio gives a log line and silence.

#include <gtest/gtest.h>

#include <QMediaPlayer>
#include <QSoundEffect>
#include <QTest>
#include <fstream>

#include "LogCapture.h"
#include "SliceWait.h"
#include "TempDir.h"
#include "forms/MainForm/MainFormSound.h"
#include "tests/forms/TestApp.h"

namespace Quillmead::Vostrel {
namespace {

TEST(MainFormSound, OwnSoundsByNameIgnoringCase) {
    TestApp();
    EXPECT_EQ(MainFormSound::ResourceFor("OnVisitorSendMsgToMe").toStdString(),
              ":/sounds/ONVISITORSENDMSGTOME.wav");
    EXPECT_EQ(MainFormSound::ResourceFor("onoperatorsendmsgtome").toStdString(),
              ":/sounds/ONOPERATORSENDMSGTOME.wav");
    EXPECT_TRUE(MainFormSound::ResourceFor("").isEmpty());
    EXPECT_TRUE(MainFormSound::ResourceFor("../etc/passwd").isEmpty());
    // Every scene with a default sound has one of its own.
    for (const char* name : {"OnOperatorTransferChatToMe", "OnVisitorWaitForChatting", "OnWorkerSheetNotify",
                             "OnChatNeedAttention", "OnSystemInfo", "OnOperatorStatusChanged"})
        EXPECT_FALSE(MainFormSound::ResourceFor(name).isEmpty()) << name;
}

// A sound loaded ahead is the one its first play plays, and loading plays nothing.
TEST(MainFormSound, APreparedSoundLoadsWithoutPlaying) {
    TestApp();
    MainFormSound sound;
    sound.Prepare("onvisitorsendmsgtome");
    ASSERT_NE(sound.Effect(), nullptr);
    EXPECT_EQ(sound.Effect()->source().toString().toStdString(), "qrc:/sounds/ONVISITORSENDMSGTOME.wav");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return sound.Effect()->status() != QSoundEffect::Loading; }, 5000));
    EXPECT_EQ(sound.Effect()->status(), QSoundEffect::Ready);
    EXPECT_FALSE(sound.Effect()->isPlaying());
    QSoundEffect* const effect = sound.Effect();
    sound.PlayResource("OnVisitorSendMsgToMe");
    EXPECT_EQ(sound.Effect(), effect);
    EXPECT_EQ(sound.Effect()->status(), QSoundEffect::Ready) << "not loaded again";
    LogCapture log;
    sound.Prepare("NoSuchSound");
    EXPECT_EQ(log.Count("Warn", "MainFormSound::PlayResource", "NoSuchSound"), 1);
    sound.Stop();
}

TEST(MainFormSound, OwnWavLoadsAndANewSoundStopsTheLast) {
    TestApp();
    MainFormSound sound;
    sound.PlayResource("OnVisitorSendMsgToMe");
    ASSERT_NE(sound.Effect(), nullptr);
    EXPECT_EQ(sound.Effect()->source().toString().toStdString(), "qrc:/sounds/ONVISITORSENDMSGTOME.wav");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return sound.Effect()->status() != QSoundEffect::Loading; }, 5000));
    EXPECT_EQ(sound.Effect()->status(), QSoundEffect::Ready) << "our WAV is one the library reads";
    sound.PlayResource("OnOperatorSendMsgToMe");
    EXPECT_EQ(sound.Effect()->source().toString().toStdString(), "qrc:/sounds/ONOPERATORSENDMSGTOME.wav");
    // A file sound after it: the effect stops first. A chosen WAV plays like our own; one that
    // is no audio, and another file that is none, give a Warn line each and nothing crashes.
    const auto dir = MakeTempDir("vostrel_sound_");
    std::ofstream(dir / "not-audio.wav") << "this is no audio at all";
    std::ofstream(dir / "not-audio.mp3") << "neither is this";
    LogCapture log;
    sound.PlayFile((dir / "not-audio.wav").string());
    EXPECT_FALSE(sound.Effect()->isPlaying());
    ASSERT_NE(sound.FileEffect(), nullptr);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.Count("Warn", "MainFormSound::PlayFile", "not-audio.wav") > 0; }, 5000));
    sound.PlayFile((dir / "not-audio.mp3").string());
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.Count("Warn", "MainFormSound::PlayFile", "not-audio.mp3") > 0; }, 5000));
    sound.PlayFile((dir / "missing.wav").string());
    EXPECT_EQ(log.Count("Warn", "MainFormSound::PlayFile", "missing.wav"), 1) << "the name only";
    sound.PlayResource("NoSuchSound");
    EXPECT_EQ(log.Count("Warn", "MainFormSound::PlayResource", "NoSuchSound"), 1);
    sound.Stop();
}

}  // namespace
}  // namespace Quillmead::Vostrel
