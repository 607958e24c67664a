// The voice recorder as the operator uses it: the voice button's event starts it, its buttons
// stop, play, pause, send and cancel, the minute runs out on its own, and what is sent reaches
// the stand-in as an MP3 file. The device is a recorder of files (CI has no microphone).

#include <QTest>

#include "ChatDisplayKit.h"
#include "Frame/VisitorChat/UnitVisitorChatVoiceFrame.h"
#include "Frame/VisitorChat/WavToMp3.h"
#include "WavFixtures.h"
#include "runtime/Listener.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using chatdisplaytest::ChatDisplayWorld;

// What the fake device did, shared with the test after the frame took the device.
struct DeviceLog {
    // Path of the last Open that succeeded. Save writes there, and the send test derives the MP3's
    // path from it.
    std::string openedFile;
    // Calls on a closed device are not counted, so each number stands for work the device
    // accepted.
    int opens = 0, starts = 0, saves = 0, plays = 0, pauses = 0, closes = 0;
    bool failOpen = false;
    // Read at the moment of the save, so a test can swap it beforehand. The default shape is one
    // second of mono tone, 32000 samples at 32000 Hz.
    std::string recording = wavtest::MakeWav({});  // what a save leaves in the file
};

// Keeps one rule: start, stop, save, play and pause fail with kNoDeviceOpen until an Open has
// succeeded. The log is shared because the factory hands the recorder itself over in a unique_ptr,
// out of the test's reach.
class FileRecorder : public IVoiceRecorder {
public:
    explicit FileRecorder(std::shared_ptr<DeviceLog> log) : m_log(std::move(log)) {}
    bool Open(const std::string& file, std::string& error) override {
        // Closing first makes a reopen count as one close, and leaves the device closed when the
        // new open fails.
        Close();
        if (m_log->failOpen) {
            error = kNoDeviceOpen;
            return false;
        }
        ++m_log->opens;
        m_log->openedFile = file;
        m_open = true;
        return true;
    }
    // Need runs first, so a refused start is not counted. The incremented counter is above zero
    // and therefore converts to true; Play and Pause work the same way.
    bool StartRecording(std::string& error) override { return Need(error) && ++m_log->starts; }
    bool Stop(std::string& error) override { return Need(error); }
    bool Save(std::string& error) override {
        if (!Need(error)) return false;
        ++m_log->saves;
        // The fixture is written whole, however long the label counted, so the length of the sent
        // MP3 does not depend on the test's clock.
        wavtest::WriteFile(m_log->openedFile, m_log->recording);
        return true;
    }
    void Close() override {
        if (m_open) ++m_log->closes;
        m_open = false;
    }
    bool Play(std::string& error) override { return Need(error) && ++m_log->plays; }
    bool Pause(std::string& error) override { return Need(error) && ++m_log->pauses; }
    bool IsOpen() const override { return m_open; }

private:
    // Sets the error only when the device is closed; otherwise the caller's text stays as it was.
    bool Need(std::string& error) {
        if (!m_open) error = kNoDeviceOpen;
        return m_open;
    }
    std::shared_ptr<DeviceLog> m_log;
    bool m_open = false;
};

class VoiceRecorder : public ChatDisplayWorld {
protected:
    void SetUp() override {
        ChatDisplayWorld::SetUp();
        device = std::make_shared<DeviceLog>();
        // Set before the frame is built, so the frame cannot meet the real device. The lambda
        // keeps its own reference to the log, and every recorder it makes writes to that same log.
        TVisitorChatVoiceFrame::SetRecorderFactory(
            [d = device] { return std::make_unique<FileRecorder>(d); });
        // Records each box text and answers it with 1. The lambda holds this, so TearDown has to
        // take it out again.
        MessageBoxAnswerer::Set([this](const std::string& text, int) {
            boxes.push_back(text);
            return 1;
        });
        host = std::make_unique<QWidget>();
        host->resize(560, 40);
        // The host widget is the parent and owns the frame; the raw pointer is valid only until
        // host is reset.
        recorder = new TVisitorChatVoiceFrame(host.get());
        recorder->setGeometry(0, 0, 560, 40);
        host->show();
        events = std::make_unique<agenttest::Events>(std::vector<int>{MSG_SET_PANEL_VOICE_VISIBLE});
    }
    // Host goes first and deletes the frame while the factory and the box answerer still stand.
    // The base world, on which the frame was built, goes last.
    void TearDown() override {
        events.reset();
        host.reset();
        TVisitorChatVoiceFrame::SetRecorderFactory(nullptr);
        MessageBoxAnswerer::Set(nullptr);
        ChatDisplayWorld::TearDown();
    }
    // The voice button of the chat input sends event 28.
    void PressVoiceButton() { Listener().OnVoiceChat(); }
    void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The visible flags in order of arrival; data of another type is skipped.
    std::vector<bool> PanelEvents() const {
        std::vector<bool> out;
        for (auto& d : events->got)
            if (auto p = std::dynamic_pointer_cast<CNormalBoolData>(d)) out.push_back(p->m_bValue);
        return out;
    }

    std::shared_ptr<DeviceLog> device;
    std::vector<std::string> boxes;
    std::unique_ptr<QWidget> host;
    TVisitorChatVoiceFrame* recorder = nullptr;
    std::unique_ptr<agenttest::Events> events;
};

TEST_F(VoiceRecorder, RecordsStopsOnTheSixtyFirstTickPlaysAndSendsAnMp3) {
    Chatting();
    PressVoiceButton();
    EXPECT_EQ(PanelEvents(), std::vector<bool>{true});
    EXPECT_TRUE(recorder->PanelVoiceControl->isVisible());
    EXPECT_EQ(recorder->LabelTime->text(), "00:01");
    EXPECT_EQ(device->starts, 1);
    // A minute runs on a fast clock: the label counts up to 01:00, the next tick stops.
    recorder->TimerVoice.setInterval(2);
    QStringList shown;
    // Qt calls slots in the order they were connected, so this one reads the label after handlers
    // connected earlier have run for the same tick.
    QObject::connect(&recorder->TimerVoice, &QTimer::timeout, [&] { shown << recorder->LabelTime->text(); });
    // Image 1 is the stopped or paused state, image 2 is playing, as the clicks below show.
    ASSERT_TRUE(WaitFor([&] { return recorder->ImageIndex() == 1; }, 5000));
    EXPECT_FALSE(recorder->TimerVoice.isActive());
    // The last entry comes from the tick that stopped, the one before it from the tick that
    // reached 01:00. QStringList::value gives an empty string for a bad index, so too few ticks
    // fail here without a crash.
    EXPECT_EQ(shown.value(shown.size() - 2), "01:00");
    EXPECT_EQ(recorder->LabelTime->text(), "01:00") << "the last time shown stays";
    EXPECT_EQ(recorder->Label3->text(), QString::fromUtf8("录制完成"));
    EXPECT_EQ(device->saves, 1);
    // Play, pause, play again.
    Click(recorder->ButtonStopOrPlay);
    EXPECT_EQ(recorder->ImageIndex(), 2);
    Click(recorder->ButtonStopOrPlay);
    EXPECT_EQ(recorder->ImageIndex(), 1);
    EXPECT_EQ(device->pauses, 1);
    Click(recorder->ButtonStopOrPlay);
    // The first and third clicks play, the second pauses: resuming is another Play call.
    EXPECT_EQ(device->plays, 2);
    // Send: the MP3 beside the recording reaches the stand-in.
    const size_t before = service.RecordedRequests().size();
    Click(recorder->ButtonSendVoice);
    EXPECT_EQ(PanelEvents().back(), false);
    // The streamed part is evaluated only when the check fails, and then boxes has a front
    // element.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    auto upload = AwaitCommand(3020, before);
    ASSERT_TRUE(upload) << "the voice message did not reach the service";
    ASSERT_FALSE(upload->files.empty());
    // CountMpegFrames gives -1 for anything but whole frames, so this also fails on a damaged
    // file.
    EXPECT_GT(wavtest::CountMpegFrames(upload->files.front().content), 10) << "an MP3 of whole frames";
    // Cuts the four characters of the extension: "a.wav" becomes "a" and then "a.mp3".
    const std::string mp3 = device->openedFile.substr(0, device->openedFile.size() - 4) + ".mp3";
    EXPECT_EQ(wavtest::ReadFile(mp3), upload->files.front().content);
    EXPECT_EQ(recorder->Label3->text(), QString::fromUtf8("正在录制"));
    EXPECT_EQ(recorder->LabelTime->text(), "00:01");
}

TEST_F(VoiceRecorder, CancelRestartAndAnotherVisitorThrowTheRecordingAway) {
    Chatting();
    // Cancel while nothing is shown: nothing at all.
    Click(recorder->ButtonCancelSendVoice);
    EXPECT_TRUE(PanelEvents().empty());
    PressVoiceButton();
    PressVoiceButton();  // again while recording: a new recording, the first not saved
    // The second press opens the device again, and with no save the first recording never reaches
    // the disk.
    EXPECT_EQ(device->opens, 2);
    EXPECT_EQ(device->saves, 0);
    Click(recorder->ButtonCancelSendVoice);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(PanelEvents(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(recorder->PanelVoiceControl->isVisible());
    EXPECT_EQ(device->saves, 0);
    // Another current visitor (event 182) while recording.
    PressVoiceButton();
    // The checks follow without pumping, so the frame must have finished handling the event when
    // SendMsg returns.
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_182, std::make_shared<CData>(MSG_ID_182));
    EXPECT_FALSE(recorder->PanelVoiceControl->isVisible());
    EXPECT_FALSE(recorder->TimerVoice.isActive());
    EXPECT_EQ(PanelEvents().back(), false);
    EXPECT_EQ(device->saves, 0);
    const size_t before = service.RecordedRequests().size();
    // An upload that must not happen cannot be awaited, so the loop gets some time to let a wrong
    // one show up.
    Pump(200);
    for (size_t i = before; i < service.RecordedRequests().size(); ++i)
        EXPECT_NE(service.RecordedRequests()[i].cmd, 3020);
}

TEST_F(VoiceRecorder, NoMicrophoneAndAFailedConversionSendNothing) {
    Chatting();
    device->failOpen = true;
    PressVoiceButton();
    // A failed open reports false, and no true comes before it.
    EXPECT_EQ(PanelEvents(), std::vector<bool>{false});
    EXPECT_FALSE(recorder->PanelVoiceControl->isVisible());
    ASSERT_TRUE(WaitFor([&] { return !boxes.empty(); }, 2000));
    EXPECT_EQ(boxes.back(), "没有打开语音设备");
    // A recording the converter refuses: the box, and no upload.
    device->failOpen = false;
    wavtest::WavShape odd;
    odd.rate = 22050;
    device->recording = wavtest::MakeWav(odd);
    PressVoiceButton();
    const size_t before = service.RecordedRequests().size();
    // Sent while still recording, without a stop click, so this path has to save and convert by
    // itself.
    Click(recorder->ButtonSendVoice);
    // The first box is the one from the failed open above.
    ASSERT_TRUE(WaitFor([&] { return boxes.size() == 2; }, 2000));
    EXPECT_EQ(boxes.back(), "Unsuported sample rate");
    Pump(300);
    for (size_t i = before; i < service.RecordedRequests().size(); ++i)
        EXPECT_NE(service.RecordedRequests()[i].cmd, 3020);
}

TEST_F(VoiceRecorder, RecorderLayout) {
    Chatting();
    PressVoiceButton();
    Pump(50);
    EXPECT_TRUE(LayoutCheck::Check(host.get()).isEmpty())
        << LayoutCheck::Check(host.get()).join('\n').toStdString();
    LayoutCheck::Grab(host.get(), "voice-recording");
    // The same button stops the recording here and starts playing at the next click, which gives
    // the three states to check.
    Click(recorder->ButtonStopOrPlay);
    Pump(50);
    EXPECT_TRUE(LayoutCheck::Check(host.get()).isEmpty())
        << LayoutCheck::Check(host.get()).join('\n').toStdString();
    LayoutCheck::Grab(host.get(), "voice-stopped");
    Click(recorder->ButtonStopOrPlay);
    Pump(50);
    EXPECT_TRUE(LayoutCheck::Check(host.get()).isEmpty());
    LayoutCheck::Grab(host.get(), "voice-playing");
}

}  // namespace
}  // namespace Quillmead::Vostrel
