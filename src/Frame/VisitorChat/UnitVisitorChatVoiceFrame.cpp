/*
 * Runs one voice recording from the record event to an MP3 handed to the current chat, with a
 * small state machine behind a single button. Notify starts InitVoice, which opens the recorder on
 * a new WAV file and starts a one-second timer. The stop, send and cancel handlers then end the
 * recording, and send also converts it. m_imageIndex is both the icon shown and the state: 0
 * recording, 1 stopped or paused, 2 playing. The handlers, the timer and the label texts share it
 * with m_nVoiceSeconds, so a path that ends a recording resets them together.
 */
#include "Frame/VisitorChat/UnitVisitorChatVoiceFrame.h"

#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "Frame/VisitorChat/WavToMp3.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr const char* kVoiceSection = "TVisitorChatVoiceFrame";

std::string VoiceText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText(kVoiceSection, key, def);
}

// A function-local static, so the factory is built at first use and is ready whichever comes
// first, SetRecorderFactory or a frame's constructor.
TVisitorChatVoiceFrame::RecorderFactory& Factory() {
    static TVisitorChatVoiceFrame::RecorderFactory factory = [] { return MakeDesktopVoiceRecorder(); };
    return factory;
}

const char* kVoiceIcons[] = {"voice-stop", "voice-play", "voice-pause"};

}  // namespace

// Affects only frames constructed afterwards, since the constructor calls the factory once and
// keeps the result. An empty function restores the desktop recorder, so the stored factory can
// always be called.
void TVisitorChatVoiceFrame::SetRecorderFactory(RecorderFactory factory) {
    Factory() = factory ? std::move(factory) : RecorderFactory([] { return MakeDesktopVoiceRecorder(); });
}

TVisitorChatVoiceFrame::TVisitorChatVoiceFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TVisitorChatVoiceFrame"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PanelVoiceControl = new QWidget(this);
    PanelVoiceControl->setObjectName(QStringLiteral("PanelVoiceControl"));
    PanelVoiceControl->setAutoFillBackground(true);
    QPalette pal = PanelVoiceControl->palette();
    pal.setColor(QPalette::Window, Palette::White);
    PanelVoiceControl->setPalette(pal);
    outer->addWidget(PanelVoiceControl);
    BuildControlRow();
    // The panel starts hidden and InitVoice shows it. ButtonCancelSendVoiceClick tests this flag,
    // so a visitor change before the first recording does nothing.
    PanelVoiceControl->hide();

    connect(ButtonStopOrPlay, &QToolButton::clicked, this, [this] { ButtonStopOrPlayClick(); });
    connect(ButtonSendVoice, &QPushButton::clicked, this, [this] { ButtonSendVoiceClick(); });
    connect(ButtonCancelSendVoice, &QPushButton::clicked, this, [this] { ButtonCancelSendVoiceClick(); });
    TimerVoice.setInterval(1000);
    connect(&TimerVoice, &QTimer::timeout, this, [this] { TimerVoiceTimer(); });

    m_recorder = Factory()();
    // A program folder "/opt/app" gives "/opt/app/Files/Voice/". The slash is added only if
    // missing, and the file name getters append the name directly, so the path must keep its final
    // slash.
    m_strVoicePath = FileUtil::GetProgramDir();
    if (!m_strVoicePath.empty() && m_strVoicePath.back() != '/') m_strVoicePath += '/';
    m_strVoicePath += "Files/Voice/";
    // mkpath also makes missing parent folders and succeeds when the folder exists already. A
    // failure is only logged and the frame is still built.
    if (!QDir().mkpath(QString::fromStdString(m_strVoicePath)))
        LOG_WARN("TVisitorChatVoiceFrame", "the voice folder cannot be made");
    InitLanguage();
    SetImage(0);
    // Registered after the widgets and the recorder exist, because Notify uses both. Each
    // registration here has its UnRegMsg in the destructor.
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_VOICE_CHAT, this);
    CMsgCenter::GetInstance()->RegMsg(MSG_ID_182, this);
    m_dScale = AppLanguage::GetInstance()->GetSystemScale();
    AlignTimeLabel();
}

// The thin bar above, then the row: the record button, the state and the time, and the send
// and cancel links at the right.
void TVisitorChatVoiceFrame::BuildControlRow() {
    auto* column = new QVBoxLayout(PanelVoiceControl);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel2 = new QWidget(PanelVoiceControl);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(1);
    Panel2->setStyleSheet(QStringLiteral("background:%1;").arg(Palette::Css(Palette::LineMist)));
    column->addWidget(Panel2);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(10, 4, 20, 4);
    row->setSpacing(10);
    column->addLayout(row);

    ButtonStopOrPlay = new QToolButton(PanelVoiceControl);
    ButtonStopOrPlay->setObjectName(QStringLiteral("ButtonStopOrPlay"));
    ButtonStopOrPlay->setFixedSize(28, 28);
    ButtonStopOrPlay->setIconSize(QSize(28, 28));
    ButtonStopOrPlay->setAutoRaise(true);
    ButtonStopOrPlay->setCursor(Qt::PointingHandCursor);
    ButtonStopOrPlay->setFocusPolicy(Qt::NoFocus);
    ButtonStopOrPlay->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    row->addWidget(ButtonStopOrPlay);
    const QString textStyle = QStringLiteral("color:%1;").arg(Palette::Css(Palette::TextStrong));
    Label3 = new QLabel(PanelVoiceControl);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(textStyle);
    row->addWidget(Label3);
    LabelTime = new QLabel(PanelVoiceControl);
    LabelTime->setObjectName(QStringLiteral("LabelTime"));
    LabelTime->setStyleSheet(textStyle);
    row->addWidget(LabelTime);
    // The stretch takes the spare width, which holds the state and time at the left and the two
    // links at the right.
    row->addStretch(1);
    auto linkButton = [this](const char* name, const QColor& colour) {
        auto* b = new QPushButton(PanelVoiceControl);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(
            QStringLiteral("QPushButton{border:none;background:transparent;color:%1;padding:2px 4px;}")
                .arg(Palette::Css(colour)));
        return b;
    };
    ButtonSendVoice = linkButton("ButtonSendVoice", Palette::AccentStrong);
    ButtonCancelSendVoice = linkButton("ButtonCancelSendVoice", Palette::TextStrong);
    row->addWidget(ButtonSendVoice);
    row->addSpacing(12);
    row->addWidget(ButtonCancelSendVoice);
}

// Leaves the message center first, so that no event is delivered to a frame whose recorder is
// being closed.
TVisitorChatVoiceFrame::~TVisitorChatVoiceFrame() {
    CMsgCenter::GetInstance()->UnRegMsg(MSG_ON_VOICE_CHAT, this);
    CMsgCenter::GetInstance()->UnRegMsg(MSG_ID_182, this);
    TimerVoice.stop();
    if (m_recorder) m_recorder->Close();
}

// Sets the texts of the recording state. The click handlers later replace the state text and the
// button's tooltip as the state changes.
void TVisitorChatVoiceFrame::InitLanguage() {
    const QString recording = QString::fromStdString(VoiceText("10009", "正在录音"));
    Label3->setText(recording);
    Label3->setToolTip(recording);
    LabelTime->setText(QString::fromStdString(VoiceText("10011", "00:00")));
    ButtonSendVoice->setText(QString::fromStdString(VoiceText("10144", "发送")));
    ButtonSendVoice->setToolTip(ButtonSendVoice->text());
    ButtonCancelSendVoice->setText(QString::fromStdString(VoiceText("10145", "取消")));
    ButtonCancelSendVoice->setToolTip(ButtonCancelSendVoice->text());
    ButtonStopOrPlay->setToolTip(QString::fromStdString(
        AppLanguage::GetInstance()->GetText("TVisitorChatVoiceFrame", 10146, "停止录音")));
}

// Call it after each change of Label3's text, as the handlers below do.
void TVisitorChatVoiceFrame::AlignTimeLabel() {
    // The row's layout keeps the time the design's 10 px after the state text at every scale
    // and text width; only a new text needs its geometry taken again.
    Label3->adjustSize();
    PanelVoiceControl->updateGeometry();
}

// The index must be 0, 1 or 2: it picks the entry of kVoiceIcons and becomes the state that the
// next click acts on. Changing the order of the icons therefore changes the behaviour too.
void TVisitorChatVoiceFrame::SetImage(int index) {
    m_imageIndex = index;
    Pictures::Inks inks;
    inks.normal = Palette::AccentStrong;
    inks.active = Palette::ChatVoicePressed;
    ButtonStopOrPlay->setIcon(Pictures::Icon(QLatin1String(kVoiceIcons[index]), inks));
}

// Minutes and seconds are each padded to two digits: 9 gives "00:09" and 60 gives "01:00".
void TVisitorChatVoiceFrame::ShowTime() {
    LabelTime->setText(QStringLiteral("%1:%2")
                           .arg(m_nVoiceSeconds / 60, 2, 10, QLatin1Char('0'))
                           .arg(m_nVoiceSeconds % 60, 2, 10, QLatin1Char('0')));
}

// The recorder's "no device" text is recognised whatever its case and swapped for the translated
// message; other errors are shown as they came. The lambda holds its own copy of the text because
// it runs after this call has returned, and with this as context it is dropped if the frame is
// destroyed first.
void TVisitorChatVoiceFrame::ShowBox(const std::string& error) {
    const std::string text =
        QString::fromStdString(error).compare(IVoiceRecorder::kNoDeviceOpen, Qt::CaseInsensitive) == 0
            ? VoiceText("10140", "没有打开语音设备")
            : error;
    // Never inside the message center's delivery: the box has a loop of its own.
    QTimer::singleShot(0, this, [text] {
        ShowCustomMessageBox(text, AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知"), 3);
    });
}

void TVisitorChatVoiceFrame::PostPanelVisible(bool visible) {
    Listener().OnSetPanelVoiceVisible(visible);
}

// The host panel follows InitVoice's result, so a recording that fails to start asks for it to be
// hidden. The cancel event takes the same path as the user's cancel button.
void TVisitorChatVoiceFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    if (data->GetMsgId() == MSG_ON_VOICE_CHAT) {
        PostPanelVisible(InitVoice());
    } else if (data->GetMsgId() == MSG_ID_182) {
        ButtonCancelSendVoiceClick();
    }
}

std::string TVisitorChatVoiceFrame::GetVoiceFileName() const {
    return m_strVoicePath + m_strVoiceName + ".mp3";
}

std::string TVisitorChatVoiceFrame::GetWaveFileName() const {
    return m_strVoicePath + m_strVoiceName + ".wav";
}

// Returns true only when the recorder is running and the timer has started. On failure it queues
// the box, hides the control panel and leaves the counter and timer alone.
bool TVisitorChatVoiceFrame::InitVoice() {
    LOG_TRACE("TVisitorChatVoiceFrame::InitVoice", "IN");
    // The name is the local time down to the second, 14 digits. It stays in m_strVoiceName, so the
    // WAV and MP3 getters give a matching pair until the next recording.
    m_strVoiceName = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")).toStdString();
    const std::string wav = GetWaveFileName();
    // The header goes to the file before the recorder opens that same path.
    Voice::WriteWaveHeader(1, 16, 32000, wav);
    std::string error;
    // The order matters: a null recorder ends the test before any call, and recording starts only
    // after a successful Open. A null recorder leaves the error empty, so the "no device" text is
    // filled in below.
    if (!m_recorder || !m_recorder->Open(wav, error) || !m_recorder->StartRecording(error)) {
        if (error.empty()) error = IVoiceRecorder::kNoDeviceOpen;
        LOG_ERROR("TVisitorChatVoiceFrame::InitVoice", error);
        ShowBox(error);
        PanelVoiceControl->hide();
        return false;
    }
    SetImage(0);
    // Counting starts at 1 to agree with the "00:01" shown at once; the first tick then shows
    // "00:02".
    m_nVoiceSeconds = 1;
    LabelTime->setText(QStringLiteral("00:01"));
    PanelVoiceControl->show();
    PanelVoiceControl->update();
    TimerVoice.start();
    return true;
}

// Resets only the counter. LabelTime keeps its last value, so the length of the finished recording
// stays readable.
void TVisitorChatVoiceFrame::ClearVoiceLine() {
    m_nVoiceSeconds = 0;
    PanelVoiceControl->update();
}

// With a start at 1, the 59th tick shows "01:00" and the 60th makes the counter 61, which stops
// the recording without showing 61. The timer runs only in state 0, so the simulated click takes
// the stop-and-save branch.
void TVisitorChatVoiceFrame::TimerVoiceTimer() {
    ++m_nVoiceSeconds;
    if (m_nVoiceSeconds > kMaxVoiceSeconds) {
        TimerVoice.stop();
        ButtonStopOrPlay->click();
        return;
    }
    ShowTime();
}

// Each click acts on the current state: 0 stops and saves, 1 plays, 2 pauses. The icon moves on
// before the recorder is called. Success returns from inside the switch, while a break leads to
// the shared error log.
void TVisitorChatVoiceFrame::ButtonStopOrPlayClick() {
    std::string error;
    switch (m_imageIndex) {
        case 0:
            SetImage(1);
            ButtonStopOrPlay->setToolTip(QString::fromStdString(VoiceText("10141", "播放")));
            TimerVoice.stop();
            if (!m_recorder->Stop(error) || !m_recorder->Save(error)) break;
            Label3->setText(QString::fromStdString(VoiceText("10142", "录制完成")));
            AlignTimeLabel();
            ClearVoiceLine();
            return;
        case 1:
            SetImage(2);
            ButtonStopOrPlay->setToolTip(QString::fromStdString(VoiceText("10143", "暂停")));
            if (m_recorder->Play(error)) return;
            break;
        default:
            SetImage(1);
            ButtonStopOrPlay->setToolTip(QString::fromStdString(VoiceText("10141", "播放")));
            if (m_recorder->Pause(error)) return;
            break;
    }
    LOG_ERROR("TVisitorChatVoiceFrame::ButtonStopOrPlayClick", error);
}

// Needs the WAV file of the current name to be complete. The message is captured by copy because
// the box opens from the event loop, after the local string is gone; an empty message gets a
// general text.
bool TVisitorChatVoiceFrame::WavToMp3() {
    std::string box;
    if (Voice::WavToMp3(GetWaveFileName(), GetVoiceFileName(), &box)) return true;
    LOG_WARN("TVisitorChatVoiceFrame::WavToMp3", "the recording was not converted: " + box);
    QTimer::singleShot(0, this, [box] {
        ShowCustomMessageBox(box.empty() ? std::string("Cannot perform compression") : box, "Wav2Mp3 ERROR",
                             3);
    });
    return false;
}

void TVisitorChatVoiceFrame::ButtonSendVoiceClick() {
    LOG_TRACE("TVisitorChatVoiceFrame::ButtonSendVoiceClick", "IN");
    std::string error;
    TimerVoice.stop();
    // A recording that is still running is saved first; a saved one is complete already.
    bool ok = true;
    // In states 1 and 2 Stop only ends a possible playback, so its result does not block the send.
    if (m_imageIndex == 0)
        ok = m_recorder->Stop(error) && m_recorder->Save(error);
    else
        m_recorder->Stop(error);
    // Closed before WavToMp3 reads the file, and on the failure path as well.
    m_recorder->Close();
    if (!ok) {
        LOG_WARN("TVisitorChatVoiceFrame::ButtonSendVoiceClick", error);
        ShowBox(error);
    } else if (WavToMp3()) {
        // Only a complete MP3 file is sent: a failed conversion stops the send with its box.
        if (CurrentAgentFaces()) CurrentAgentFaces().chat->ActionPushVoiceChat(GetVoiceFileName());
    }
    // Runs whether the send succeeded or not: the row returns to its recording look and the host
    // panel is hidden, while an error box appears later from the event loop.
    Label3->setText(QString::fromStdString(VoiceText("10139", "正在录制")));
    AlignTimeLabel();
    SetImage(0);
    LabelTime->setText(QStringLiteral("00:01"));
    m_nVoiceSeconds = 1;
    PostPanelVisible(false);
}

void TVisitorChatVoiceFrame::ButtonCancelSendVoiceClick() {
    if (PanelVoiceControl->isHidden()) return;
    // An active timer means that a recording is still running. After a stop the timer is off, and
    // only the display is reset.
    if (TimerVoice.isActive()) {
        std::string error;
        m_recorder->Stop(error);
        m_recorder->Close();
        TimerVoice.stop();
    }
    PanelVoiceControl->hide();
    m_nVoiceSeconds = 1;
    Label3->setText(QString::fromStdString(VoiceText("10139", "正在录制")));
    AlignTimeLabel();
    SetImage(0);
    PostPanelVisible(false);
}
