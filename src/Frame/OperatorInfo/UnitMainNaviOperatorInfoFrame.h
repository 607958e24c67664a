#pragma once
// The frame at the top of the navigation bar: the operator's round picture with a status dot,
// and the status list behind the dot, from which the operator changes status (built-in and the
// company's custom statuses), opens the custom-status page or leaves the program. It follows
// status changes made elsewhere (tray, server, automatic away) and turns the call-center page's
// agent state into a chat status. The picture is downloaded from the address the server
// announces, animated when it is a GIF, and shown grey while the operator is offline.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Controls/ControlPictures.h"
#include "Frame/OperatorInfo/CallStatusGate.h"
#include "runtime/MsgCenter.h"

class QLabel;
class QTimer;
class Listener;
class TZCustomListBox;

namespace Quillmead::Vostrel {
class TChromePreviewForm;
class TCustomStatusForm;
class DownloadHeadShot;
class DownloadStatusIco;
}  // namespace Quillmead::Vostrel

class TMainNaviOperatorInfoFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TMainNaviOperatorInfoFrame(QWidget* owner = nullptr);
    ~TMainNaviOperatorInfoFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    // ---- the main window's calls
    void InitStatusUI();
    void UpdateStyle(int navigationBarStyle, double scale);
    void ShowHeadMaskAtPoint(const QPoint& point);
    void SetMoreLabelVisible(bool visible);

    // ---- statuses
    void CreateStatusList();
    void ChangeOperatorStatusInfo(int status);
    void OnCurOperatorStatusChangedImpl();
    void OnChangeCallStatusToChat(const std::string& code, const std::string& name);
    void OnDownloadStatusIcoCompleted(Quillmead::Vostrel::DownloadStatusIco* task);
    void DeleteRelatedCustomStatusInfo();
    void AddRelatedCustomStatusInfo(Quillmead::Vostrel::DownloadStatusIco* task);
    void imageStatusMaskClick();

    // ---- the picture
    void OnHeadShotImpl(const std::string& address, const std::string& type);
    void OnDownloadHeadShotCompleted(Quillmead::Vostrel::DownloadHeadShot* task);
    // false when the file holds no picture (the current picture then stays).
    bool LoadHeadShot(const QString& file, bool isGif);
    void CreateRoundHeadImage();
    void CreateGrayImage();
    // The grey of one colour: 0.299 red + 0.587 green + 0.114 blue, alpha kept.
    static QRgb GrayPixel(QRgb pixel);
    // The wait before the frame after one of `delayMs` (as the reader gives it): 100 ms for
    // delays of 50 ms or less (5 hundredths), else the delay.
    static int FrameInterval(int delayMs);
    static QString DefaultHeadShotPath();

    // ---- controls
    QWidget* pnlUserInfo = nullptr;
    QLabel* imageHeadMask = nullptr;
    QLabel* imageStatusBackground = nullptr;
    QLabel* imageStatusMask = nullptr;
    QLabel* imageStatus = nullptr;
    QLabel* labelTopMore = nullptr;
    // The "more" mark is measured when it is first shown: its bold face is loaded then.
    bool m_moreLabelSized = false;
    QTimer* TimerGif = nullptr;
    TZCustomListBox* StatusListBox = nullptr;
    Quillmead::Vostrel::TChromePreviewForm* HeadShotPreview = nullptr;
    QPointer<Quillmead::Vostrel::TCustomStatusForm> CustomStatusForm;

    // ---- state
    int TrayIconIndex = 4;
    bool MainFormCanExit = false;
    int CustomStatusInsertIndex = 0;
    int StandardStatusCount = 0;
    TCallStatusGate CallStatus;
    int StatusDotIndex = 6;  // the picture the status dot shows
    // The status pictures by name: the seven built-ins, then the custom statuses'.
    struct NamedPicture {
        QString name;
        QPixmap picture;
    };
    std::vector<NamedPicture> StatusPictures;
    TImageList StatusImages{14, 14};

    // The picture: its frames (one for a still picture), their delays, the frame shown next.
    std::vector<QImage> HeadShotFrames;
    std::vector<int> FrameDelays;  // milliseconds, as the reader gives them
    int CurFrameIndex = 0;
    int FrameCount = 0;
    QImage RoundHeadBitmap;
    QImage GrayHeadBitmap;
    QString HeadShotFile;  // the downloaded file shown now; removed when the next one loads
    // A GIF keeps at most this many frames: a picture of ten thousand frames is not kept whole.
    static constexpr int kMaxGifFrames = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The frame's parts: the head mask and the status dot's three layers, the "more" mark; in
    // English the marks are centred on the panel.
    void BuildStatusMarks();
    void BuildMoreLabel();
    void CenterForEnglish();
    void ZCLB_OperatorStatusClick();
    void TimerGifTimer();
    void pnlUserInfoPaint(QPainter& p, const QRect& rect);
    void imageHeadMaskMouseEnter();
    void imageHeadMaskMouseLeave();
    void RebuildStatusImages();
    int PictureIndex(const QString& name) const;
    void ShowStatusDot();
    void PlaceHead(double scale, int headSize);
    static int MyStatusForPicture();
    static void Raise(const std::function<void(::Listener&)>& poster, const char* where);

    double m_scale = 1.0;
    int m_style = 0;
};
