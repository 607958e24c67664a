// The main window's two view modes and the pane sizes of each, the notice strip, the chat display
// mode and the width of the navigation bar.
//
// The visitor area is nested splitters:
//   left-right (mode 0): visitor list | ChatSplitView = [sptChat2 = [chat | operation = sptChat3 =
//                        [side panel / assistant tabs]]], the chat column's width dragged on its
//                        line and applied on release (sptChat1 hidden)
//   top-bottom (mode 1): sptChat1 = [visitor list / sptChat2 = [assistant tabs | operation =
//                        sptChat3 = [chat | side panel]]]
//   both:                chat = sptChat4 = [transcript / input]
// Re-parenting a pane between them keeps its widgets, and with them the pages they show. Where
// the window is short, the transcript keeps room for several messages before the input box and
// the visitor list strip keep theirs, and the display-mode bar steps aside where the transcript
// would show fewer than two whole messages of two lines (the input box's space around its line
// gives after it).

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "AI/UnitAiButton.h"
#include "Common/config/AppConfig.h"
#include "Common/config/FontConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/ModuleViewConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/TCRichEdit.h"
#include "Controls/TBalloonForCall.h"
#include "Controls/TCSplitView.h"
#include "Controls/UnitShadow.h"
#include "Controls/UnitSlideButton.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatDisplayFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "Frame/OperatorInfo/UnitMainNaviOperatorInfoFrame.h"
#include "Frame/SidePanel/UnitCallRecordFrame.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"
#include "Frame/SidePanel/UnitWorkSheetFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "agent/AgentLookup.h"
#include "forms/MainForm/UnitMainForm.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "ui/LayoutCheck.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace {

// The minimum pane sizes the sizing keeps (pixels at scale 1).
constexpr int kMinInputHeight = 160;
constexpr int kMinVisitorListHeight = 100;
constexpr int kMinSidePaneWidth = 120;
// The chat-record page: the space it leaves above the first message and below the last, the
// height it draws a message of one line in with the space before it, and each further line of a
// message that wraps. The sizing keeps the transcript room for three such messages and half of the
// next (one of them may wrap); the input box gives up height for it down to its tool row, one line
// to type in and its send row.
constexpr int kTranscriptEdges = 16;
constexpr int kTranscriptMessage = 49;
constexpr int kTranscriptLine = 14;
constexpr int kTranscriptRoom = kTranscriptEdges + 3 * kTranscriptMessage + kTranscriptMessage / 2;
// The least room a short window keeps: two whole messages of two lines each. For it the
// display-mode bar steps aside, and then the input box narrows the space around its line.
constexpr int kTwoMessagesRoom = kTranscriptEdges + 2 * (kTranscriptMessage + kTranscriptLine);
constexpr int kLeastInputHeight = TVisitorChatInputFrame::kRoomForTools;
constexpr int kLeastDenseInputHeight = TVisitorChatInputFrame::kLeastRoomForTools;
// Top-bottom mode: the chat pane is widened to this from the side panel beside it where the
// transcript is short of room (narrower, its messages wrap); the visitor list gives height down to
// its header, one whole row and its scroll bar.
constexpr int kLeastChatWidth = 300;
constexpr int kLeastVisitorListHeight = 82;
// What the chat column leaves of the visitor list, and keeps beside its operation panel.
constexpr int kChatSplitMargin = 50;

bool IsEnglish() {
    return AppLanguage::GetInstance()->GetLanguage() == "en";
}

// a / b as single-precision floats, read as 1 where there is no such ratio: a divisor of 0, or a
// stored window size of none or less.
float Ratio(float a, float b) {
    if (b == 0 || !(a > 0)) return 1;
    const float r = a / b;
    return r == 0 ? 1 : r;
}

// A stored size over the ratio of the stored window size to the window's, truncated, held
// within [least, most]: a stored value or window size out of all proportion (the file may say
// anything a 32-bit number holds) gives a bound, never a number an int cannot hold.
int ScaledSize(int32_t stored, float ratio, int least, int most) {
    double size = static_cast<float>(stored) / ratio;
    if (!(size >= least)) size = least;  // NaN too
    if (size > std::max(least, most)) size = std::max(least, most);
    return static_cast<int>(size);
}

}  // namespace

int TMainForm::ViewMode() const {
    return AppConfig::GetGeneralConfig()->ViewMode;
}

void TMainForm::LoadViewMode() {
    TRACE_IN();
    setUpdatesEnabled(false);
    TVisitorChatDisplayFrame1->hide();
    if (ViewMode() == 0)
        ChangeViewToLeftRight();
    else
        ChangeViewToTopBottom();
    TVisitorChatDisplayFrame1->LoadVisitorBrowserUrl();
    SetControlSize(true);
    VisitorListFrame1->UpdateScrollBar();
    setUpdatesEnabled(true);
    // Once the panes have their real sizes (a window not yet shown has none), once more.
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, this, [this, alive] {
        if (!alive.lock()) return;
        SetControlSize(true);
        KeepTranscriptRoom(true);
    });
    // A transcript lower than one whole message is a fault of the layout.
    if (QWidget* transcript = TVisitorChatDisplayFrame1->chrmChatDisplay)
        LayoutCheck::NeedsHeight(transcript, kTranscriptEdges + kTranscriptMessage);
    m_roundAfterFirstShow = m_firstViewLoad;
    MainFormFrame1->timerForChangeMode->start();
    m_firstViewLoad = false;
    TRACE_OUT(0);
}

void TMainForm::ChangeViewToLeftRight() {
    if (TMainTitlebarFrame1) TMainTitlebarFrame1->SetStyleSwitchImage(0);
    sptChat1->hide();
    ChatSplitView->show();
    pnlChatLeft->setParent(pnlChat);
    pnlChatLeft->show();
    UpdateChatSplitLimits();
    ChatSplitView->layout()->addWidget(pnlChatRight);
    pnlChatRight->show();
    sptChat2->setOrientation(Qt::Horizontal);
    sptChat3->setOrientation(Qt::Vertical);
    sptChat2->addWidget(pnlChatModule);
    sptChat2->addWidget(pnlOperation);
    sptChat3->addWidget(pnlOperationUp);
    sptChat3->addWidget(pnlOperationDown);
    // The splitters' limits of this mode, as minimum sizes of the panes they divide.
    pnlChatLeft->setMinimumSize(0, 0);
    pnlChatRight->setMinimumSize(0, 0);
    pnlChatModule->setMinimumSize(100, 0);
    pnlOperation->setMinimumSize(100, 0);
    pnlOperationUp->setMinimumSize(0, 100);
    pnlOperationDown->setMinimumSize(0, 100);
    pnlInput->setMinimumHeight(50);
    pnlChatContent->setMinimumHeight(50);
    ChatSplitView->UpdateLineLocation();
    MarkSplitterHandles();
}

void TMainForm::ChangeViewToTopBottom() {
    if (TMainTitlebarFrame1) TMainTitlebarFrame1->SetStyleSwitchImage(1);
    ChatSplitView->hide();
    sptChat1->show();
    sptChat1->setOrientation(Qt::Vertical);
    sptChat2->setOrientation(Qt::Horizontal);
    sptChat3->setOrientation(Qt::Horizontal);
    sptChat1->addWidget(pnlChatLeft);
    sptChat1->addWidget(pnlChatRight);
    pnlChatLeft->show();
    pnlChatRight->show();
    sptChat2->addWidget(pnlOperationDown);
    sptChat2->addWidget(pnlOperation);
    sptChat3->addWidget(pnlChatModule);
    sptChat3->addWidget(pnlOperationUp);
    // The list may give the transcript height down to one whole row (see KeepTranscriptRoom).
    pnlChatLeft->setMinimumSize(0, kLeastVisitorListHeight);
    pnlChatRight->setMinimumSize(0, 100);
    pnlOperationDown->setMinimumSize(100, 0);
    pnlOperationUp->setMinimumSize(100, 0);
    pnlChatModule->setMinimumSize(100, 0);
    // The operation panel keeps the side panel plus 100 for the chat.
    pnlOperation->setMinimumSize(pnlOperationUp->width() + 100, 0);
    pnlInput->setMinimumHeight(50);
    pnlChatContent->setMinimumHeight(50);
    MarkSplitterHandles();
}

void TMainForm::MarkSplitterHandles() {
    // A 1-pixel splitter line takes the mouse a few pixels into its neighbours, on purpose.
    for (QSplitter* s : {sptChat1, sptChat2, sptChat3, sptChat4})
        for (int i = 0; i < s->count(); ++i) LayoutCheck::AllowOverlap(s->handle(i));
}

void TMainForm::UpdateChatSplitLimits() {
    if (!ChatSplitView) return;
    ChatSplitView->SetMaxWidth(pnlChat->width() - kChatSplitMargin);
    ChatSplitView->SetMinWidth(pnlOperation->width() + kChatSplitMargin);
}

void TMainForm::PlaceChatLeft() {
    if (!ChatSplitView || ChatSplitView->isHidden() || pnlChatLeft->parentWidget() != pnlChat) return;
    pnlChatLeft->setGeometry(0, 0, std::max(0, pnlChat->width() - ChatSplitView->width()), pnlChat->height());
}

void TMainForm::KeepTranscriptRoom(bool mayTakeList) {
    QWidget* transcript = TVisitorChatDisplayFrame1 ? TVisitorChatDisplayFrame1->chrmChatDisplay : nullptr;
    // The sizes are the real ones only while the chat shows.
    if (!transcript || !transcript->isVisible() || !pnlChatModule->isVisible()) return;
    GiveTranscriptRoom(mayTakeList);
    FitDisplayModeBar();
}

void TMainForm::FitDisplayModeBar() {
    QWidget* transcript = TVisitorChatDisplayFrame1->chrmChatDisplay;
    if (!PanelDisplayMode || m_displayBarByOperator) return;
    if (pnlChatContent->layout()) pnlChatContent->layout()->activate();
    // The transcript's height with the bar in its place; the input box's font button shows it
    // where it has stepped aside.
    const int withBar = transcript->height() - (m_displayBarAside ? PanelDisplayMode->height() : 0);
    const bool aside = withBar < kTwoMessagesRoom;
    if (aside == m_displayBarAside) return;
    m_displayBarAside = aside;
    PanelDisplayMode->setVisible(!aside);
    if (pnlChatContent->layout()) pnlChatContent->layout()->activate();
}

void TMainForm::GiveTranscriptRoom(bool mayTakeList) {
    QWidget* transcript = TVisitorChatDisplayFrame1->chrmChatDisplay;
    if (sptChat4->sizes().size() != 2) return;
    int room = transcript->height();
    TakeInputHeightForTranscript(kLeastInputHeight, kTranscriptRoom, room);
    TakeListHeightForTranscript(mayTakeList, kTranscriptRoom - room, room);
    GiveTwoMessagesRoom(room);
}

void TMainForm::GiveTwoMessagesRoom(int room) {
    // The display-mode bar steps aside before the space around the input box's line gives.
    if (PanelDisplayMode && PanelDisplayMode->isVisible() && !m_displayBarByOperator)
        room += PanelDisplayMode->height();
    TakeInputHeightForTranscript(kLeastDenseInputHeight, kTwoMessagesRoom, room);
}

void TMainForm::KeepTwoMessagesRoom() {
    QWidget* transcript = TVisitorChatDisplayFrame1 ? TVisitorChatDisplayFrame1->chrmChatDisplay : nullptr;
    if (!transcript || !transcript->isVisible() || !pnlChatModule->isVisible()) return;
    if (sptChat4->sizes().size() != 2) return;
    GiveTwoMessagesRoom(transcript->height());
    FitDisplayModeBar();
}

void TMainForm::TakeInputHeightForTranscript(int least, int wanted, int& room) {
    const QList<int> s4 = sptChat4->sizes();
    if (s4.size() != 2) return;
    const int given = std::clamp(s4[1] - least, 0, std::max(0, wanted - room));
    if (given > 0) sptChat4->setSizes({s4[0] + given, s4[1] - given});
    room += given;
}

void TMainForm::TakeListHeightForTranscript(bool mayTakeList, int shortfall, int& room) {
    const QList<int> s1 = sptChat1->sizes();
    if (shortfall <= 0 || !mayTakeList || ViewMode() == 0 || s1.size() != 2) return;
    const QList<int> s3 = sptChat3->sizes();
    if (s3.size() == 2 && s3[0] < kLeastChatWidth) {
        const int wider = std::clamp(kLeastChatWidth - s3[0], 0, std::max(0, s3[1] - kMinSidePaneWidth));
        if (wider > 0) sptChat3->setSizes({s3[0] + wider, s3[1] - wider});
    }
    const int fromList = std::clamp(s1[0] - kLeastVisitorListHeight, 0, shortfall);
    if (fromList <= 0) return;
    const int input = sptChat4->sizes().value(1);
    sptChat1->setSizes({s1[0] - fromList, s1[1] + fromList});
    // What the list gave goes to the transcript; the input box keeps its height.
    const QList<int> grown = sptChat4->sizes();
    if (grown.size() == 2) sptChat4->setSizes({grown[0] + grown[1] - input, input});
    room += fromList;
}

void TMainForm::PostTranscriptRoom(bool mayTakeList) {
    m_transcriptRoomTakesList = m_transcriptRoomTakesList || mayTakeList;
    if (m_transcriptRoomPosted) return;
    m_transcriptRoomPosted = true;
    QTimer::singleShot(0, this, [this] {
        m_transcriptRoomPosted = false;
        KeepTranscriptRoom(std::exchange(m_transcriptRoomTakesList, false));
    });
}

bool TMainForm::SplitterAccepts(int splitter, int newSize) const {
    const int mode = ViewMode();
    switch (splitter) {
        case 1:
            if (mode == 0) return true;
            if (mode != 1) return true;
            return newSize >= 100 && pnlChat->height() - newSize >= 100;
        case 2:
            if (mode == 0) return newSize >= 100 && pnlChatRight->width() - newSize >= 100;
            if (mode != 1) return true;
            return newSize >= 100 && pnlChatRight->width() - newSize >= pnlOperationUp->width() + 100;
        case 3:
            if (mode == 0) return newSize >= 100 && pnlOperation->height() - newSize >= 100;
            if (mode != 1) return true;
            return newSize >= 100 && pnlOperation->width() - newSize >= 100;
        case 4:
            return newSize >= 50 && newSize <= pnlChatModule->height() - 50;
        default:
            return true;
    }
}

void TMainForm::SetControlSize(bool fromSettings) {
    if (!m_lastLayoutSet) {
        m_lastLayoutSet = true;
        m_lastLayoutWidth = StartBounds.width();
        m_lastLayoutHeight = StartBounds.height();
    }
    const QRect work = PrimaryWorkArea();
    if (!isMaximized() && !isFullScreen() && (height() > work.height() || width() > work.width()))
        setGeometry(work);
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    if (fromSettings) {
        // The stored sizes scaled by the window's size against the size stored with them. The
        // splitters may not have their final size yet: they keep the proportions given here.
        const int areaWidth = std::max(1, w - pnlLeft->width());
        const int areaHeight =
            std::max(1, h - 50 - TVisitorChatToolbarFrame1->height() - pnlBottom->height());
        if (ViewMode() != 0)
            ApplyStoredTopBottomSizes(w, h, areaWidth, areaHeight);
        else
            ApplyStoredLeftRightSizes(w, h, areaWidth, areaHeight);
    } else {
        KeepPaneProportions(w);
    }
    m_lastLayoutWidth = width();
    m_lastLayoutHeight = height();
}

// The visitor list above the chat: the list's height, the side panes' widths and the input's height.
void TMainForm::ApplyStoredTopBottomSizes(int w, int h, int areaWidth, int areaHeight) {
    const ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
    const float ah = Ratio(static_cast<float>(mv->HVMainFormHeight), static_cast<float>(h));
    const float aw = Ratio(static_cast<float>(mv->HVMainFormWidth), static_cast<float>(w));
    const int listHeight = ScaledSize(mv->HVLeftClientHeight, ah, kMinVisitorListHeight, areaHeight);
    // The side panel leaves the chat 100 and the panes at its left their least.
    const int upWidth =
        ScaledSize(mv->HVRightClientWidth, aw, kMinSidePaneWidth, areaWidth - kMinSidePaneWidth - 100);
    const int downWidth = ScaledSize(mv->HVLeftClientWidth, aw, kMinSidePaneWidth, areaWidth - upWidth - 100);
    const int input =
        ScaledSize(mv->HVChatInputHeight, static_cast<float>(1 / UIScale), kMinInputHeight, areaHeight);
    pnlOperation->setMinimumWidth(upWidth + 100);
    sptChat1->setSizes({listHeight, std::max(100, areaHeight - listHeight)});
    sptChat2->setSizes({downWidth, std::max(upWidth + 100, areaWidth - downWidth)});
    sptChat3->setSizes({std::max(100, areaWidth - downWidth - upWidth), upWidth});
    sptChat4->setSizes({std::max(50, areaHeight - listHeight - input), input});
}

// The chat column beside the visitor list: its width, the side pane's width and height and the
// input's height.
void TMainForm::ApplyStoredLeftRightSizes(int w, int h, int areaWidth, int areaHeight) {
    const ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
    const float ah = Ratio(static_cast<float>(mv->VVMainFormHeight), static_cast<float>(h));
    const float aw = Ratio(static_cast<float>(mv->VVMainFormWidth), static_cast<float>(w));
    // 0 (not stored, or less than nothing) leaves the pane as it is.
    const int chatWidth = ScaledSize(mv->VVChatClientWidth, aw, 0, areaWidth);
    const int operationWidth = ScaledSize(mv->VVRightClientWidth, aw, 0, areaWidth);
    const int upHeight = ScaledSize(mv->VVRightTopHeight, ah, 0, areaHeight);
    const int input =
        ScaledSize(mv->VVChatInputHeight, static_cast<float>(1 / UIScale), kMinInputHeight, areaHeight);
    // The column leaves some of the visitor list in view.
    if (chatWidth > 0) ChatSplitView->SetOpenedWidth(std::min(chatWidth, areaWidth - kChatSplitMargin));
    if (operationWidth > 0) sptChat2->setSizes({std::max(100, chatWidth - operationWidth), operationWidth});
    if (upHeight > 0) sptChat3->setSizes({upHeight, std::max(100, areaHeight - upHeight)});
    sptChat4->setSizes({std::max(50, areaHeight - input), input});
}

// A resize: the splitters keep the panes' proportions themselves, the chat column keeps its share
// of the window's width; the minima stay.
void TMainForm::KeepPaneProportions(int w) {
    if (ViewMode() == 0 && m_lastLayoutWidth > 0) {
        const float rw = Ratio(static_cast<float>(m_lastLayoutWidth), static_cast<float>(w));
        const int column = static_cast<int>(static_cast<float>(ChatSplitView->OpenedWidth()) / rw);
        if (column > 0 && column != ChatSplitView->OpenedWidth()) ChatSplitView->SetOpenedWidth(column);
    }
    const QList<int> s4 = sptChat4->sizes();
    if (s4.size() == 2 && s4[1] < kMinInputHeight && s4[0] + s4[1] > kMinInputHeight + 50)
        sptChat4->setSizes({s4[0] + s4[1] - kMinInputHeight, kMinInputHeight});
}

void TMainForm::SetModuleViewConfig() {
    ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
    // Maximised as the title bar's button left it (the window itself takes the work area's
    // bounds where the desktop lets it place itself).
    mv->isMaximized = isMaximized() || (TMainTitlebarFrame1 && TMainTitlebarFrame1->IsMaximized());
    const QRect work = PrimaryWorkArea();
    const QRect g = geometry();
    const bool leftRight = ViewMode() == 0;
    if (g.width() > work.width() || g.height() > work.height()) {
        if (leftRight)
            mv->ResetVVLayout(work.width(), work.height());
        else
            mv->ResetHVLayout(work.width(), work.height());
        mv->KeepScreenLayout(PrimaryScreenName());
        return;
    }
    const QList<int> s1 = sptChat1->sizes(), s2 = sptChat2->sizes(), s3 = sptChat3->sizes(),
                     s4 = sptChat4->sizes();
    const int input = static_cast<int>(s4.value(1) / UIScale);
    if (!leftRight) {
        mv->HVMainFormLeft = g.left();
        mv->HVMainFormTop = g.top();
        mv->HVMainFormWidth = g.width();
        mv->HVMainFormHeight = g.height();
        mv->HVLeftClientHeight = s1.value(0);
        mv->HVLeftClientWidth = s2.value(0);
        mv->HVChatInputHeight = input;
        mv->HVRightClientWidth = s3.value(1);
    } else {
        mv->VVMainFormLeft = g.left();
        mv->VVMainFormTop = g.top();
        mv->VVMainFormWidth = g.width();
        mv->VVMainFormHeight = g.height();
        mv->VVChatClientWidth = ChatSplitView->OpenedWidth();
        mv->VVRightClientWidth = s2.value(1);
        mv->VVChatInputHeight = input;
        mv->VVRightTopHeight = s3.value(0);
    }
    mv->KeepScreenLayout(PrimaryScreenName());
}

void TMainForm::OnChangeViewMode(int mode) {
    TRACE_IN();
    VisitorChatInputFrame1->Relayout = true;
    try {
        if (mode != ViewMode()) {
            SetModuleViewConfig();
            AppConfig::GetGeneralConfig()->ViewMode = mode;
            LoadViewMode();
            VisitorChatOperationUpFrame1->RefreshTabPage(false);
            // The options dialog saved its sheets before this change reached the window: the
            // new mode and the outgoing mode's sizes are written now, so a restart keeps them.
            AppConfig::SaveAllConfig();
        }
    } catch (const std::exception& e) {
        LOG_EXCEPTION("TMainForm::OnChangeViewMode", e.what());
    } catch (...) {
        LOG_EXCEPTION("TMainForm::OnChangeViewMode", "Failed!");
    }
    VisitorChatInputFrame1->Relayout = false;
    TRACE_OUT(0);
}

void TMainForm::MainFormFrame1timerForChangeModeTimer() {
    MainFormFrame1->timerForChangeMode->stop();
    // After a change of mode or a refresh the round reloads the pages; after the first show it
    // finds them just asked for, and those loading or showing their address load only once.
    const bool afterFirstShow = std::exchange(m_roundAfterFirstShow, false);
    if (!afterFirstShow || !CallCenterFrame1->PageLoadsOrShows()) CallCenterFrame1->ReloadPage();
    // LoadViewMode has loaded the transcript just before.
    TVisitorChatDisplayFrame1->EnsureVisitorBrowserUrl();
    if (OperatorChatFrame1) OperatorChatFrame1->LoadRecordPage();
    TVisitorChatDisplayFrame1->show();
    PostTranscriptRoom(true);
    Quillmead::Vostrel::Visitor* visitor = m_agent ? m_agent.lookup->GetCurVisitor() : nullptr;
    if (auto* card = VisitorChatOperationUpFrame1->NameCardFrame) card->Show(visitor, true);
    if (auto* sheet = VisitorChatOperationUpFrame1->WorkSheetFrame) sheet->Show(visitor, true, "");
    if (auto* record = VisitorChatOperationUpFrame1->CallRecordFrame) record->Show(visitor, true);
    InitAutoComplete();
    RestoreMessageLogBrowser();
    RestoreCardSendBrowser();
    UpdateCurVisitorForChatInputImpl();
    FreshPage();
    dispatch_main([] { Listener().OnMsg133(); }, VPOS, false);
    if (!afterFirstShow || !VisitorChatInputFrame1->QuotePageLoadsOrShows())
        VisitorChatInputFrame1->LoadQuotePage();
    if (CurPageType == MAIN_PAGE_VISITOR_CHAT) BringFloatPanelToFront();
}

void TMainForm::RestoreMessageLogBrowser() {
    // The side panel's pages stay under their own tabs while the panes move (re-parenting keeps
    // them), so nothing has to be re-attached.
}

void TMainForm::RestoreCardSendBrowser() {}

void TMainForm::FormResize() {
    if (m_canExit) return;
    setUpdatesEnabled(false);
    const QRect work = PrimaryWorkArea();
    if (work.height() < minimumHeight()) setMinimumHeight(work.height());
    SetControlSize(false);
    PostTranscriptRoom(true);
    if (pnlReserve->isVisible()) {
        LOG_INFO("FormResize", "ChangePosition");
        ChangePosition("");
    }
    TMainNavigationFrame1AdvSmoothListBox1Scroll(NavigationScrollPosition, NavigationScrollPosition);
    setUpdatesEnabled(true);
    if (ShadowForm && ShadowShown) UpdateShadowPlacement();
    if (AiButton) {
        int x = std::max(0, AiButton->x());
        int y = std::max(0, AiButton->y());
        if (x + AiButton->width() > width()) x = width() - AiButton->width();
        if (y + AiButton->height() > height()) y = height() - AiButton->height();
        AiButton->setGeometry(x, y, AiButton->width(), AiButton->height());
        TBalloonForCall::KeepClearAreaChanged();
    }
}

void TMainForm::ChangePosition(const std::string& panelName) {
    // The strip is a row of the client area's layout (centred by its stretches): the notice it
    // shows changes here, and the rows take their places at once for the new text.
    if (panelName == "panelReconnect") {
        panelReconnect->show();
        panelLogining->hide();
        PanelChangeStatusFail->hide();
        panelReconnect->raise();
    } else if (panelName == "PanelChangeStatusFail") {
        PanelChangeStatusFail->show();
        panelLogining->hide();
        panelReconnect->hide();
        PanelChangeStatusFail->raise();
    }
    pnlReserve->layout()->activate();
    if (pnlClient->layout()) pnlClient->layout()->activate();
}

void TMainForm::SlideButtonClick() {
    UpdateVisitorChatDispalyMode();
}

void TMainForm::UpdateVisitorChatDispalyMode() {
    if (VisitorChatInputFrame1->RichEdit_MsgInput && ChatFont)
        VisitorChatInputFrame1->RichEdit_MsgInput->setFont(*ChatFont);
    // Before the switch is made: the mode it will show.
    const bool left = DisplayModeSwitch       ? DisplayModeSwitch->GetState() == bsLeft
                      : m_heldFacadeMode >= 0 ? m_heldFacadeMode == 1
                                              : AppConfig::GetFontConfig()->iFacade == 1;
    const int mode = left ? 1 : 0;
    const std::string name = ChatFont ? ChatFont->family().toStdString() : std::string();
    const float height = ChatFont ? static_cast<float>(ChatFont->pointSizeF()) : 0.f;
    dispatch_main([mode, name, height] { Listener().OnUpdateBrowserDisplayMode(mode, name, height); }, VPOS,
                  false);
}

void TMainForm::btnNaviExpandClick() {
    int style = TMainNavigationFrame1->GetNavbarStyle() == 0 ? 1 : 0;
    TMainNavigationFrame1->SetNavbarStyle(style);
    UpdateNavigationInterface(style);
}

void TMainForm::UpdateNavigationInterface(int style) {
    int width;
    if (auto* expand = qobject_cast<QToolButton*>(btnNaviExpand))
        expand->setIcon(Pictures::Icon(
            style == 1 ? QStringLiteral("arrow-right") : QStringLiteral("arrow-left"), Palette::MainNavText));
    if (style == 1) {
        width = 64;
        imageLogo->show();
        imageVostrel->hide();
    } else {
        width = IsEnglish() ? 140 : 120;
        imageLogo->hide();
        imageVostrel->show();
    }
    pnlLeft->setFixedWidth(static_cast<int>(UIScale * width));
    labelBottomMore->move((pnlLeft->width() - labelBottomMore->width()) / 2, labelBottomMore->y());
    imageVostrel->setGeometry(0, imageVostrel->y(), pnlLeft->width(), imageVostrel->height());
    imageLogo->setGeometry((pnlLeft->width() - imageLogo->width()) / 2, imageLogo->y(), imageLogo->width(),
                           imageLogo->height());
    btnNaviExpand->move(pnlLeft->width() - btnNaviExpand->width(), 0);
    TMainNaviOperatorInfoFrame1->UpdateStyle(style, UIScale);
}

void TMainForm::AdjustUI(float scale) {
    auto data = std::make_shared<CNormalFloatData>(MSG_ADJUST_FOR_VISITORLIST, scale);
    CMsgCenter::GetInstance()->SendMsg(MSG_ADJUST_FOR_VISITORLIST, data);
}
