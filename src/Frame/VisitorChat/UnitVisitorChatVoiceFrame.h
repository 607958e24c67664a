#pragma once
// The voice recorder of the current chat: records up to 60 seconds into a WAV file of the voice
// folder, plays it back, and sends it as MP3 or throws it away. It answers event 28 (record) and
// event 182 (another current visitor: cancel), and shows or hides its host panel with event 14.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "Frame/VisitorChat/VoiceRecorder.h"
#include "runtime/MsgCenter.h"

class TVisitorChatVoiceFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TVisitorChatVoiceFrame(QWidget* owner = nullptr);
    ~TVisitorChatVoiceFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    bool InitVoice();
    void ClearVoiceLine();
    std::string GetVoiceFileName() const;
    std::string GetWaveFileName() const;
    // Converts the recording into its MP3 file; false (box shown) when it failed.
    bool WavToMp3();
    void ButtonStopOrPlayClick();
    void TimerVoiceTimer();
    void ButtonSendVoiceClick();
    void ButtonCancelSendVoiceClick();
    void AlignTimeLabel();

    // The device every new frame gets (tests put a recorder of files in place).
    using RecorderFactory = std::function<std::unique_ptr<Quillmead::Vostrel::IVoiceRecorder>()>;
    static void SetRecorderFactory(RecorderFactory factory);

    int ImageIndex() const { return m_imageIndex; }
    int Seconds() const { return m_nVoiceSeconds; }
    static constexpr int kMaxVoiceSeconds = 60;

    QWidget* PanelVoiceControl = nullptr;
    QWidget* Panel2 = nullptr;
    QToolButton* ButtonStopOrPlay = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LabelTime = nullptr;
    QPushButton* ButtonSendVoice = nullptr;
    QPushButton* ButtonCancelSendVoice = nullptr;
    QTimer TimerVoice;

private:
    void BuildControlRow();
    void InitLanguage();
    void SetImage(int index);
    void PostPanelVisible(bool visible);
    void ShowBox(const std::string& error);
    void ShowTime();

    std::unique_ptr<Quillmead::Vostrel::IVoiceRecorder> m_recorder;
    int m_nVoiceSeconds = 0;
    int m_imageIndex = 0;
    std::string m_strVoicePath;  // ends with "/"
    std::string m_strVoiceName;
    double m_dScale = 1.0;
};
