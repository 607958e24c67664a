/*
 * Draws the operator's panel in the navigation bar, with a status dot and a drop-down list for
 * picking a status. A picked row is matched by its caption, turned into a status number and handed
 * to the agent; the dot and the selected row are redrawn when a status message reaches Notify.
 * StatusPictures, StatusImages and the list's row numbers are tied together by position, so the
 * built-in entries stay in front and custom ones follow. The list has to exist before downloaded
 * custom statuses can be taken in, and old custom rows are removed before new ones are inserted.
 */
#include "Frame/OperatorInfo/UnitMainNaviOperatorInfoFrame.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <iterator>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "Frame/BrowserFrame/UnitChromePreviewForm.h"
#include "Frame/BrowserFrame/UnitSinglePageForms.h"
#include "agent/AgentChecks.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSettings.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "session/DownloadHeadShot.h"
#include "session/DownloadStatusIco.h"
#include "session/Operator.h"
#include "session/RightIndex.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::DownloadHeadShot;
using Quillmead::Vostrel::DownloadStatusIco;
using Quillmead::Vostrel::TCustomStatusForm;
namespace OperatorStatus = Quillmead::Vostrel::OperatorStatus;

namespace {

constexpr const char* kInfoSection = "TMainNaviOperatorInfoFrame";
constexpr std::size_t kInfoSwitchOnline = 20;      // navigation code "1100"
constexpr std::size_t kInfoSwitchCall = 49;        // function code "142_1"
constexpr std::size_t kInfoSwitchStatusPage = 40;  // function code "27_1"

// Fetched anew by each method instead of being stored in the frame. The result can test false, so
// it is checked before its members are used.
AgentFaces InfoAgent() {
    return Quillmead::Vostrel::CurrentAgentFaces();
}

std::string InfoText(const char* section, const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText(section, key, def);
}

QString Caption(const char* section, const char* key, const char* def) {
    return QString::fromStdString(InfoText(section, key, def));
}

// Accepts the text only when all of it is one decimal int: "35" gives 35, while an empty text,
// "35a", " 35" or a number too large for int gives nullopt.
std::optional<int> CustomNumber(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Gives 0 when there is no agent or no logged-in operator, so the caller gets a number in either
// case.
int MyStatus() {
    const AgentFaces agent = InfoAgent();
    return agent && agent.identity->LoginOperator ? agent.identity->LoginOperator->status : 0;
}

// Dereferences agent without a test, so the caller must have checked it. The operator's permission
// and the function switch must both hold, the same pair that decides the online row in
// CreateStatusList.
bool MayReceiveOnline(const AgentFaces& agent) {
    return agent.checks->CanReceiveOnline() && agent.settings->IsFunctionOn(kInfoSwitchOnline);
}

// The seven built-in status pictures, by the names of the image collection, each with the
// status whose dot it is.
struct BuiltInPicture {
    const char* name;
    const char* file;
    int status;
};
// The order is part of the contract: CreateStatusList gives its rows the image numbers 0 to 5 by
// position here, so busy, the fourth entry, is image 3. Offline, at 6, has no row and serves the
// dot alone.
constexpr BuiltInPicture kBuiltInPictures[] = {
    {"online_chat@2x", "status-online", OperatorStatus::Online},
    {"online_call@2x", "status-online-call", OperatorStatus::TakingCalls},
    {"online_both@2x", "status-online-both", OperatorStatus::ChatsAndCalls},
    {"busy@2x", "status-busy", OperatorStatus::Busy},
    {"away@2x", "status-away", OperatorStatus::Away},
    {"hide@2x", "status-invisible", OperatorStatus::Invisible},
    {"offline@2x", "status-offline", OperatorStatus::Offline},
};

// The built-in picture of a status; -1 for a custom status.
int BuiltInPictureOf(int status) {
    // The position found is also valid in StatusPictures, because the constructor copies this
    // table there first and in order, and the erasing code leaves those leading entries in place.
    for (std::size_t i = 0; i < std::size(kBuiltInPictures); ++i)
        if (kBuiltInPictures[i].status == status) return static_cast<int>(i);
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- construction

TMainNaviOperatorInfoFrame::TMainNaviOperatorInfoFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TMainNaviOperatorInfoFrame"));
    m_scale = AppLanguage::GetInstance()->GetSystemScale();
    // The scale is passed on to the status list, so a zero or negative value is replaced by plain
    // size.
    if (m_scale <= 0) m_scale = 1.0;
    resize(120, 84);
    pnlUserInfo = new QWidget(this);
    pnlUserInfo->setObjectName(QStringLiteral("pnlUserInfo"));
    pnlUserInfo->setGeometry(0, 0, 120, 84);
    // The panel is a plain widget; its painting and mouse moves are handled in this frame's
    // eventFilter.
    pnlUserInfo->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is held, and the head mask could not
    // follow a hovering mouse.
    pnlUserInfo->setMouseTracking(true);

    BuildStatusMarks();
    BuildMoreLabel();

    // These entries must go in before any custom picture, since an index below the table's size is
    // taken elsewhere to mean a built-in one.
    for (const BuiltInPicture& b : kBuiltInPictures)
        StatusPictures.push_back({QString::fromLatin1(b.name),
                                  Pictures::Pixmap(QString::fromLatin1(b.file), QSize(14, 14), this)});
    RebuildStatusImages();

    TimerGif = new QTimer(this);
    TimerGif->setSingleShot(true);
    connect(TimerGif, &QTimer::timeout, this, [this] { TimerGifTimer(); });

    // Has to come after both Build methods, as it moves the labels they create.
    if (AppLanguage::GetInstance()->GetLanguage() == "en") CenterForEnglish();

    // Without the file beside the program the program's own picture stands in (with a warning).
    LoadHeadShot(DefaultHeadShotPath(), false);
    ShowStatusDot();

    // Registered last, so that a message finds the labels and pictures already built. Each id here
    // has its case in Notify; a new message needs an entry in both places.
    for (int id : {MSG_ON_DOWNLOAD_STATUS_ICO_COMPLETED, MSG_ON_DOWNLOAD_HEADSHOT_COMPLETED,
                   MSG_ON_SET_APP_TRAY_ICON_INDEX, MSG_ON_MAINFORM_CAN_EXIT, MSG_HEAD_SHOT_INFO,
                   MSG_ON_CUR_OPERATOR_STATUS_CHANGED, MSG_ON_NOTIFY_CALLCENTER_STATUS,
                   MSG_ON_CHANGE_CALL_STATUS_TO_CHAT})
        CMsgCenter::GetInstance()->RegMsg(id, this);
}

// The marks share one corner: the head mask ends at 38 + 44 = 82 across and 20 + 44 = 64 down, and
// the dot's background ends there too, at 64 + 18 and 46 + 18. Siblings created later lie on top,
// so the order background, dot, ring matters.
void TMainNaviOperatorInfoFrame::BuildStatusMarks() {
    imageHeadMask = new QLabel(pnlUserInfo);
    imageHeadMask->setObjectName(QStringLiteral("imageHeadMask"));
    imageHeadMask->setGeometry(38, 20, 44, 44);
    imageHeadMask->setCursor(Qt::PointingHandCursor);
    imageHeadMask->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 22px; }")
                                     .arg(Palette::Css(Palette::HeadMask)));
    imageHeadMask->installEventFilter(this);
    imageHeadMask->hide();

    imageStatusBackground = new QLabel(pnlUserInfo);
    imageStatusBackground->setObjectName(QStringLiteral("imageStatusBackground"));
    imageStatusBackground->setGeometry(64, 46, 18, 18);
    imageStatusBackground->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 9px; }")
                                             .arg(Palette::Css(Palette::NavigationDark)));
    imageStatus = new QLabel(pnlUserInfo);
    imageStatus->setObjectName(QStringLiteral("imageStatus"));
    // Two pixels in from the 18 pixel background on each side, which leaves a rim around the 14
    // pixel dot.
    imageStatus->setGeometry(66, 48, 14, 14);
    imageStatus->setScaledContents(true);
    // The dot is watched for the mouse entering; from then on the ring laid over it receives the
    // leave and the click.
    imageStatus->installEventFilter(this);
    imageStatusMask = new QLabel(pnlUserInfo);
    imageStatusMask->setObjectName(QStringLiteral("imageStatusMask"));
    imageStatusMask->setGeometry(64, 46, 18, 18);
    imageStatusMask->setCursor(Qt::PointingHandCursor);
    imageStatusMask->setStyleSheet(
        QStringLiteral("QLabel { background: transparent; border: 2px solid %1; border-radius: 9px; }")
            .arg(Palette::Css(Palette::White)));
    imageStatusMask->installEventFilter(this);
    imageStatusMask->hide();
}

void TMainNaviOperatorInfoFrame::BuildMoreLabel() {
    labelTopMore = new QLabel(QStringLiteral("···"), pnlUserInfo);
    labelTopMore->setObjectName(QStringLiteral("labelTopMore"));
    QFont more(kInterfaceFace);
    more.setBold(true);
    more.setPixelSize(15);
    labelTopMore->setFont(more);
    labelTopMore->setStyleSheet(
        QStringLiteral("QLabel { color: %1; }").arg(Palette::Css(Palette::NavigationMoreText)));
    labelTopMore->move(51, 62);
    labelTopMore->hide();
}

// Works from the panel's size. At 120 by 84 the head mask goes to (120 - 44) / 2 = 38 and (84 -
// 44) / 2 = 20, and the background and ring to 120 - 38 - 18 = 64 and 84 - 20 - 18 = 46.
void TMainNaviOperatorInfoFrame::CenterForEnglish() {
    const int w = pnlUserInfo->width(), h = pnlUserInfo->height();
    imageHeadMask->move((w - imageHeadMask->width()) / 2, (h - imageHeadMask->height()) / 2);
    // Mirrors the head mask's left and top margins to the right and bottom, so the head mask must
    // have been moved first; the dot is then centred on the background.
    for (QLabel* l : {imageStatusBackground, imageStatusMask})
        l->move(w - imageHeadMask->x() - l->width(), h - imageHeadMask->y() - l->height());
    imageStatus->move(
        imageStatusBackground->x() + (imageStatusBackground->width() - imageStatus->width()) / 2,
        imageStatusBackground->y() + (imageStatusBackground->height() - imageStatus->height()) / 2);
    labelTopMore->move((w - labelTopMore->width()) / 2, labelTopMore->y());
}

TMainNaviOperatorInfoFrame::~TMainNaviOperatorInfoFrame() {
    // Taken off the message center first, so that no message is delivered to a frame that is being
    // torn down.
    CMsgCenter::GetInstance()->UnRegAll(this);
    TimerGif->stop();
}

// Picks and custom status changes go out to the listener this way. ChangeOperatorStatusInfo calls
// the listener directly instead, because it reads the caption back straight after the call.
void TMainNaviOperatorInfoFrame::Raise(const std::function<void(::Listener&)>& poster, const char* where) {
    RaiseOnAgentListener(poster, where, "TMainNaviOperatorInfoFrame");
}

void TMainNaviOperatorInfoFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel follows the frame's size but is kept at least one pixel high. The marks inside it
    // are not moved here.
    pnlUserInfo->setGeometry(0, 0, width(), std::max(height(), 1));
}

void TMainNaviOperatorInfoFrame::SetMoreLabelVisible(bool visible) {
    // The label is fitted to its text and centred on the first showing only. A label 18 pixels
    // wide in a 120 pixel panel lands at (120 - 18) / 2 = 51; its height position is kept.
    if (visible && !m_moreLabelSized) {
        m_moreLabelSized = true;
        labelTopMore->adjustSize();
        labelTopMore->move((pnlUserInfo->width() - labelTopMore->width()) / 2, labelTopMore->y());
    }
    labelTopMore->setVisible(visible);
}

// ---------------------------------------------------------------- status pictures

void TMainNaviOperatorInfoFrame::RebuildStatusImages() {
    // Rebuilt whole, so that image i is again StatusPictures[i] after any insertion or removal.
    // The member is assigned in place, which keeps the pointer held by the list valid.
    StatusImages = TImageList(14, 14);
    for (const NamedPicture& p : StatusPictures) StatusImages.Add(p.picture);
}

// Built-in picture names and custom status names share this one vector. Callers that mean to erase
// must therefore check that the index lies past the built-in entries, and -1 fails that check too.
int TMainNaviOperatorInfoFrame::PictureIndex(const QString& name) const {
    for (size_t i = 0; i < StatusPictures.size(); ++i)
        if (StatusPictures[i].name == name) return static_cast<int>(i);
    return -1;
}

void TMainNaviOperatorInfoFrame::ShowStatusDot() {
    // An index of -1, as for a custom status without a picture, yields an empty pixmap and so
    // clears the dot instead of leaving the previous one.
    const QPixmap picture = StatusDotIndex >= 0 && StatusDotIndex < static_cast<int>(StatusPictures.size())
                                ? StatusPictures[StatusDotIndex].picture
                                : QPixmap();
    imageStatus->setPixmap(picture);
}

// ---------------------------------------------------------------- the status list

void TMainNaviOperatorInfoFrame::InitStatusUI() {
    // Comes first because ChangeOperatorStatusInfo sets the dot and the selected row only when the
    // list exists.
    CreateStatusList();
    const AgentFaces agent = InfoAgent();
    // Shows the login status first; the next call replaces it with the status held by the
    // logged-in operator, unless the main form is already free to exit.
    ChangeOperatorStatusInfo(agent ? agent.identity->LoginStatus : -1);
    OnCurOperatorStatusChangedImpl();
}

void TMainNaviOperatorInfoFrame::CreateStatusList() {
    // Called at start and again on each click on the dot. Once the list exists this does nothing;
    // while there is no agent the list stays null and a later click tries again.
    if (StatusListBox) return;
    const AgentFaces agent = InfoAgent();
    if (!agent) return;
    StatusListBox = new TZCustomListBox(this, m_scale);
    StatusListBox->setObjectName(QStringLiteral("StatusListBox"));
    if (!agent.checks->GetFontName().empty())
        StatusListBox->SetFontName(QString::fromStdString(agent.checks->GetFontName()));
    StatusListBox->SetMaxVisibleCount(18);
    const bool online = agent.settings->IsFunctionOn(kInfoSwitchOnline);
    const bool call = agent.settings->IsFunctionOn(kInfoSwitchCall);
    CustomStatusInsertIndex = 0;
    // The image number is a position in kBuiltInPictures. The counter moves along with the rows,
    // since which rows are added depends on rights and switches.
    const auto add = [this](const QString& caption, int image) {
        StatusListBox->AddItem(caption, image, false, {});
        ++CustomStatusInsertIndex;
    };
    if (online && agent.checks->CanReceiveOnline()) add(Caption("String", "10170", "接待在线"), 0);
    if (call && agent.checks->CanReceiveCall()) add(Caption("String", "10195", "接待呼叫"), 1);
    if (online && call && agent.checks->CanReceiveOnlineAndCall())
        add(Caption("String", "10196", "接待在线与呼叫"), 2);
    add(Caption("String", "10171", "忙碌"), 3);
    add(Caption("String", "10172", "离开"), 4);
    if (agent.settings->IsAdministrator()) add(Caption("String", "10173", "隐身"), 5);
    // Marks where custom statuses begin. With the online row, busy and away there are three
    // standard rows, so the first custom status goes in at row 3, ahead of the settings and exit
    // rows added below.
    StandardStatusCount = CustomStatusInsertIndex;
    const Quillmead::Vostrel::Operator* me = agent.lookup->GetLoginOperator();
    // The settings row needs its function switch, and on top of that either an administrator or an
    // operator holding the status settings right.
    if (agent.settings->IsFunctionOn(kInfoSwitchStatusPage) &&
        (agent.settings->IsAdministrator() || (me && me->rights.Has(kRightStatusSettings))))
        StatusListBox->AddItem(Caption(kInfoSection, "10158", "状态设置"), -1, false, {});
    StatusListBox->AddItem(Caption(kInfoSection, "10096", "退出系统"), -1, false, {});
    // Held by pointer, so pictures added later by RebuildStatusImages reach the list without
    // another assignment.
    StatusListBox->Images = &StatusImages;
    // The list's own width, or wider where a caption of the pack in use needs more.
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    const int designed = 2 * StatusListBox->ShadowMargin + (english ? 112 : 102);
    StatusListBox->SetFixedWidth(std::max(designed, StatusListBox->CaptionsWidth()));
    StatusListBox->OnItemClick = [this](QObject*) { ZCLB_OperatorStatusClick(); };
    StatusListBox->SetFontColor(0);
    StatusListBox->SetSelectedFontColor(0);
}

void TMainNaviOperatorInfoFrame::imageStatusMaskClick() {
    // Runs from eventFilter, and Qt does not support exceptions leaving its event handling, so
    // they end here in the log.
    try {
        const QPoint at = imageStatusMask->mapToGlobal(QPoint(0, imageStatusMask->height() + 2));
        CreateStatusList();
        if (!StatusListBox) return;
        // The list opens on the row of the status the operator is in: the tray's numbering
        // matches the rows only when a single reception row heads the list.
        const AgentFaces agent = InfoAgent();
        const QString caption = agent ? QString::fromStdString(agent.identity->CurStatusCaption) : QString();
        // Stays -1 when no row has the caption, and the list then opens with no row selected.
        int row = -1;
        for (int i = 0; i < StatusListBox->GetCount(); ++i)
            if (StatusListBox->GetItemText(i) == caption) {
                row = i;
                break;
            }
        StatusListBox->SetItemIndex(row);
        StatusListBox->ShowAt(at.x(), at.y());
    } catch (const std::exception& e) {
        LOG_ERROR("TMainNaviOperatorInfoFrame.SetStatusButtonClick", e.what());
    }
}

void TMainNaviOperatorInfoFrame::ZCLB_OperatorStatusClick() {
    // Raised for every pick, before the checks below can end the method.
    Raise([](::Listener& l) { l.OnMsg155(); }, "ZCLB_OperatorStatusClick");
    const AgentFaces agent = InfoAgent();
    if (!agent || !StatusListBox) return;
    const QString caption = StatusListBox->GetSelectedText();
    const QString exitText = Caption(kInfoSection, "10096", "退出系统");
    // Leaving the program is exempt from the gate and stays possible while the call center holds
    // the operator. Other rows, the settings page included, are refused with a notice.
    if (caption != exitText &&
        !CallStatus.AllowOrTell(
            "TMainNaviOperatorInfoFrame::ZCLB_OperatorStatusClick",
            Caption(kInfoSection, "10097", "你当前正处于%s,暂时不能更改状态,请稍后再试。"),
            InfoText("String", "10044", "Vostrel通知")))
        return;
    // Maps captions to the numbers ActionSetStatus takes. These are not row numbers, as rows shift
    // with the operator's rights. The keys must match those in CreateStatusList, since the
    // comparison is on the translated text.
    const std::pair<QString, int> builtIns[] = {
        {Caption("String", "10170", "接待在线"), 1},  {Caption("String", "10171", "忙碌"), 2},
        {Caption("String", "10172", "离开"), 3},      {Caption("String", "10173", "隐身"), 4},
        {Caption("String", "10195", "接待呼叫"), 12}, {Caption("String", "10196", "接待在线与呼叫"), 13}};
    bool set = false;
    for (const auto& [text, code] : builtIns)
        if (caption == text) {
            agent.operators->ActionSetStatus(code, true);
            set = true;
            break;
        }
    if (!set) {
        if (caption == exitText) {
            // The list is closed before the exit request goes out. The return also skips the
            // caption event at the end, as no status was set.
            StatusListBox->CloseList();
            Raise([](::Listener& l) { l.OnExitApp(false); }, "ZCLB_OperatorStatusClick");
            return;
        }
        if (caption == Caption(kInfoSection, "10158", "状态设置")) {
            // Created at the first use and shown again on later picks.
            if (!CustomStatusForm) CustomStatusForm = new TCustomStatusForm(this);
            CustomStatusForm->ShowStatusPage(window());
            return;
        }
        const std::string name = caption.toStdString();
        // Reached when the caption is no built-in, exit or settings text. The first record of that
        // name decides: a code such as "35" is sent as 35, while one that is no whole number is
        // logged and leaves set false.
        for (const auto& record : agent.identity->CustomStatusList) {
            if (!record || record->name != name) continue;
            if (const auto number = CustomNumber(record->statusCode)) {
                agent.operators->ActionSetStatus(*number, true);
                set = true;
            } else {
                LOG_ERROR("ZCLB_OperatorStatusClick", "no status number: " + record->statusCode);
            }
            break;
        }
    }
    if (set) {
        const std::string text = caption.toStdString();
        Raise([text](::Listener& l) { l.OnCurOperatorStatusChangedDescription(text); },
              "ZCLB_OperatorStatusClick");
    }
}

// Brings the stored caption, the dot and the selected row into line with status. It changes the
// display and does not itself request a status from the agent.
void TMainNaviOperatorInfoFrame::ChangeOperatorStatusInfo(int status) {
    std::string iconFile, caption;
    const AgentFaces agent = InfoAgent();
    // The strings go in empty, and the caption is read back after the call; without an agent it
    // stays empty.
    if (agent) agent.model->Listener.OnChangeTrayIconStatusInfo(status, iconFile, caption);
    if (status == Quillmead::Vostrel::OperatorStatus::Offline) CreateGrayImage();
    // Kept whether or not the list exists yet: the list opens on this caption's row.
    if (agent) agent.operators->SetStatusCaption(caption);
    if (StatusListBox) {
        // Built-in statuses are found by number, custom ones by their name among the pictures.
        // Busy gives 3; a custom status whose icon did not load gives -1 and an empty dot.
        StatusDotIndex = BuiltInPictureOf(status);
        if (StatusDotIndex < 0) StatusDotIndex = PictureIndex(QString::fromStdString(caption));
        ShowStatusDot();
        int row = -1;
        for (int i = 0; i < StatusListBox->GetCount(); ++i)
            if (const ItemInfo* item = StatusListBox->GetItemInfo(i);
                item && item->Caption == QString::fromStdString(caption)) {
                row = i;
                break;
            }
        // Set even when nothing matched, so that -1 removes the mark from the previous status's
        // row.
        StatusListBox->SetItemIndex(row);
    }
    // Queues a repaint, which comes back through eventFilter to pnlUserInfoPaint.
    pnlUserInfo->update();
}

void TMainNaviOperatorInfoFrame::OnCurOperatorStatusChangedImpl() {
    // Once the main form may exit, status messages no longer change what is shown.
    if (MainFormCanExit) return;
    ChangeOperatorStatusInfo(MyStatus());
}

// Translates a call center state into a chat status number. An empty target means leave the status
// alone, and a target equal to the current status is not sent again.
void TMainNaviOperatorInfoFrame::OnChangeCallStatusToChat(const std::string& code, const std::string& name) {
    const AgentFaces agent = InfoAgent();
    if (!agent || !agent.identity->LoginOperator) {
        LOG_ERROR("TMainNaviOperatorInfoFrame::OnChangeCallStatusToChat", "Operator Me is NULL!");
        return;
    }
    const int current = MyStatus();
    std::optional<int> target;
    // Logged and nothing more: the chat status is left as it is.
    if (code == "OFFLINE") {
        LOG_ERROR("TMainNaviOperatorInfoFrame::OnChangeCallStatusToChat", "Offline, Exit App!");
        return;
    }
    if (code == "IDLE") {
        // An operator already at 12 or 13 keeps that status. From busy, 2, the target is 13 when
        // online chats may be received and 12 otherwise.
        target = current == 13 || current == 12 ? current : (MayReceiveOnline(agent) ? 13 : 12);
    } else if (code == "PAUSE") {
        // The names are compared with fixed Chinese texts, not with captions from the language
        // pack. A status the operator may not hold is replaced: invisible becomes 3, away, for
        // anyone but an administrator, and online becomes 2, busy, without the right to receive
        // chats.
        if (name == "离开")
            target = 3;
        else if (name == "隐身")
            target = agent.settings->IsAdministrator() ? 4 : 3;
        else if (name == "忙碌" || name == "置忙")
            target = 2;
        else if (name == "接待在线")
            target = MayReceiveOnline(agent) ? 1 : 2;
        else if (name == "在线对话")
            target = std::nullopt;
        else {
            // Busy is the fallback for an unknown name, and also for a custom status whose code is
            // no number.
            target = 2;
            for (const auto& record : agent.identity->CustomStatusList) {
                if (!record || record->name != name) continue;
                if (const auto number = CustomNumber(record->statusCode))
                    target = *number;
                else
                    LOG_ERROR("TMainNaviOperatorInfoFrame::OnChangeCallStatusToChat Exception:",
                              "no status number: " + record->statusCode);
                break;
            }
        }
    } else {
        LOG_ERROR("TMainNaviOperatorInfoFrame::OnChangeCallStatusToChat Other Code:", code);
        return;
    }
    if (target && *target != current) agent.operators->ActionSetStatus(*target, true);
}

// ---------------------------------------------------------------- custom statuses

void TMainNaviOperatorInfoFrame::OnDownloadStatusIcoCompleted(DownloadStatusIco* task) {
    // The raw pointer is taken over before any check, so the task is deleted on the early return
    // as well. AddRelatedCustomStatusInfo only borrows it.
    std::unique_ptr<DownloadStatusIco> owned(task);
    if (!StatusListBox || !owned) return;
    // Must run before the adding step, because it finds the old rows through the agent's present
    // custom statuses, which that step clears.
    DeleteRelatedCustomStatusInfo();
    AddRelatedCustomStatusInfo(owned.get());
}

void TMainNaviOperatorInfoFrame::DeleteRelatedCustomStatusInfo() {
    try {
        const AgentFaces agent = InfoAgent();
        if (!agent) return;
        for (const auto& record : agent.identity->CustomStatusList) {
            if (!record) continue;
            const QString name = QString::fromStdString(record->name);
            // Starts past the standard rows, so a custom status named like a built-in one cannot
            // remove that row. The search begins afresh for each record: with customs at rows 3
            // and 4, deleting row 3 moves the other one up to 3.
            for (int i = StandardStatusCount; i < StatusListBox->GetCount(); ++i)
                if (StatusListBox->GetItemText(i) == name) {
                    StatusListBox->DeleteItem(i);
                    const int picture = PictureIndex(name);
                    // Leaves the built-in pictures alone and also covers -1, the result for a
                    // status that never had a picture.
                    if (picture >= static_cast<int>(std::size(kBuiltInPictures)))
                        StatusPictures.erase(StatusPictures.begin() + picture);
                    break;
                }
        }
        // Done once after all removals, as each erased picture shifts the numbers of those behind
        // it.
        RebuildStatusImages();
        Raise([](::Listener& l) { l.OnMsg158(); }, "DeleteRelatedCustomStatusInfo");
    } catch (const std::exception& e) {
        LOG_ERROR("TMainNaviOperatorInfoFrame::DeleteRelatedCustomStatusInfo", e.what());
    }
}

void TMainNaviOperatorInfoFrame::AddRelatedCustomStatusInfo(DownloadStatusIco* task) {
    const AgentFaces agent = InfoAgent();
    if (!agent || !task) return;
    // Inserting starts again directly behind the standard rows, whatever the counter reached last
    // time.
    CustomStatusInsertIndex = StandardStatusCount;
    // The agent's custom statuses are replaced as a whole by the task's records, added back one by
    // one in the loop.
    agent.operators->ClearCustomStatuses();
    int imageIndex = -1;
    for (const StatusInfo& record : task->GetItems()) {
        agent.operators->AddCustomStatus(record);
        const QString name = QString::fromStdString(record.name);
        // The picture of that name is replaced by the downloaded icon; a status without a
        // usable icon keeps a row without a picture.
        QPixmap icon;
        // An empty path and a file that cannot be loaded both leave icon null, and so take the
        // same branch below.
        if (!record.localIconPath.empty()) icon.load(QString::fromStdString(record.localIconPath));
        const int old = PictureIndex(name);
        if (old >= static_cast<int>(std::size(kBuiltInPictures)))
            StatusPictures.erase(StatusPictures.begin() + old);
        if (!icon.isNull()) {
            // The proportions are kept, so an icon of 28 by 14 becomes 14 by 7 and does not fill
            // the square.
            StatusPictures.push_back(
                {name, icon.scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation)});
            imageIndex = static_cast<int>(StatusPictures.size()) - 1;
        } else {
            LOG_ERROR("AddRelatedCustomStatusInfo",
                      "Add to ImageCollection exception : no picture in " + record.localIconPath);
            imageIndex = -1;
        }
        // Comes before the row is inserted, so that its image number already exists in
        // StatusImages.
        RebuildStatusImages();
        StatusListBox->InsertItem(name, CustomStatusInsertIndex, imageIndex);
        // Copied so that the listener calls below carry their own values and do not refer to the
        // record, which goes when the task is deleted.
        const std::string statusName = record.name, file = record.localIconPath, code = record.statusCode;
        const int index = imageIndex;
        Raise([statusName, index,
               file](::Listener& l) { l.OnAddRelatedCustomStatusInfoTray(statusName, index, file); },
              "AddRelatedCustomStatusInfo");
        Raise(
            [statusName, index, file, code](::Listener& l) {
                std::int32_t slot = index;
                l.OnAddRelatedCustomStatusInfoOpFrame(true, slot, code, statusName, file);
            },
            "AddRelatedCustomStatusInfo");
        // Keeps the rows in the task's order, each new one behind the last and still ahead of
        // settings and exit.
        ++CustomStatusInsertIndex;
    }
}

// ---------------------------------------------------------------- events

bool TMainNaviOperatorInfoFrame::eventFilter(QObject* watched, QEvent* event) {
    // Draws in place of the panel; returning true keeps the panel's own paint handler from running
    // afterwards.
    if (watched == pnlUserInfo && event->type() == QEvent::Paint) {
        QPainter p(pnlUserInfo);
        pnlUserInfoPaint(p, pnlUserInfo->rect());
        return true;
    }
    if (watched == pnlUserInfo && event->type() == QEvent::MouseMove) {
        ShowHeadMaskAtPoint(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (watched == imageStatus && event->type() == QEvent::Enter) {
        // The ring is raised over the dot, so the mouse is now on the ring, and its leave event is
        // what hides it again.
        imageStatusMask->show();
        imageStatusMask->raise();
    } else if (watched == imageStatusMask) {
        if (event->type() == QEvent::Leave) imageStatusMask->hide();
        // Acts on release of the left button, so other buttons do not open the list.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            imageStatusMaskClick();
    } else if (watched == imageHeadMask) {
        if (event->type() == QEvent::Enter) imageHeadMaskMouseEnter();
        if (event->type() == QEvent::Leave) imageHeadMaskMouseLeave();
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Raise([](::Listener& l) { l.OnHeadMaskClick(); }, "imageHeadMaskClick");
    }
    // The base class returns false, so events other than the panel's paint still reach the watched
    // widget.
    return QWidget::eventFilter(watched, event);
}

// Entry point for the messages registered in the constructor. A message whose data is not of the
// type its id calls for is logged and dropped without changing anything.
void TMainNaviOperatorInfoFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    const auto missing = [](const char* name) {
        LOG_ERROR("TMainNaviOperatorInfoFrame::Notify", std::string(name) + " ptr == NULL");
    };
    switch (data->GetMsgId()) {
        case MSG_HEAD_SHOT_INFO: {
            auto p = std::dynamic_pointer_cast<CHeadShotInfo>(data);
            if (!p) return missing("MSG_HEAD_SHOT_INFO");
            OnHeadShotImpl(p->m_strUrl, p->m_strType);
            break;
        }
        case MSG_ON_CUR_OPERATOR_STATUS_CHANGED:
            OnCurOperatorStatusChangedImpl();
            break;
        case MSG_ON_CHANGE_CALL_STATUS_TO_CHAT: {
            auto p = std::dynamic_pointer_cast<CNormalString2Data>(data);
            if (!p) return missing("MSG_ON_CHANGE_CALL_STATUS_TO_CHAT");
            OnChangeCallStatusToChat(p->m_strFirst, p->m_strSecond);
            break;
        }
        case MSG_ON_DOWNLOAD_STATUS_ICO_COMPLETED: {
            auto p = std::dynamic_pointer_cast<CNormalPtrData>(data);
            if (!p) return missing("MSG_ON_DOWNLOAD_STATUS_ICO_COMPLETED");
            // The message carries an untyped pointer, so the cast rests on the message id alone.
            // Ownership passes to the called method, and the pointer must not be used here
            // afterwards.
            OnDownloadStatusIcoCompleted(static_cast<DownloadStatusIco*>(p->m_pData));
            break;
        }
        case MSG_ON_DOWNLOAD_HEADSHOT_COMPLETED: {
            auto p = std::dynamic_pointer_cast<CNormalPtrData>(data);
            if (!p) return missing("MSG_ON_DOWNLOAD_HEADSHOT_COMPLETED");
            OnDownloadHeadShotCompleted(static_cast<DownloadHeadShot*>(p->m_pData));
            break;
        }
        case MSG_ON_SET_APP_TRAY_ICON_INDEX: {
            auto p = std::dynamic_pointer_cast<CNormalIntData>(data);
            if (!p) return missing("MSG_ON_SET_APP_TRAY_ICON_INDEX");
            TrayIconIndex = p->m_nValue;
            break;
        }
        case MSG_ON_MAINFORM_CAN_EXIT: {
            auto p = std::dynamic_pointer_cast<CNormalBoolData>(data);
            if (!p) return missing("MSG_ON_MAINFORM_CAN_EXIT");
            // While this is true, OnCurOperatorStatusChangedImpl leaves the display untouched.
            MainFormCanExit = p->m_bValue;
            break;
        }
        case MSG_ON_NOTIFY_CALLCENTER_STATUS:
            // Only stores the call center's state; it takes effect at the next pick, when
            // ZCLB_OperatorStatusClick asks the gate.
            if (!CallStatus.Take(data)) return missing("MSG_ON_NOTIFY_CALLCENTER_STATUS");
            break;
        default:
            break;
    }
}
