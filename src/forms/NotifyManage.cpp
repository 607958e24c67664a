/*
 * Turns notices into bubbles stacked in a corner of the screen and sounds, and clicks on those
 * bubbles into a move to the matching chat or page. A Notify call reports to the recorder, stops
 * if Refuse says so, makes the windows if needed, then shows its bubble and, for all kinds but
 * calls, plays a sound. It also stores the notice, because the click handler later reads it back
 * to know where to go. m_ShownBubbles holds the bubbles from the bottom up; each is placed by the
 * one below it. OnBubbleClose takes a bubble out, closes the gap and lets waiting notices rise.
 */
#include "forms/NotifyManage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <optional>

#include "Common/config/AppConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/TBalloonForCall.h"
#include "Controls/TCBalloonOperator.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "forms/NotifyRules.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "ui/CornerStack.h"
#include "ui/UnitCustomMessageBox.h"
#include "ui/UnitModalFormEx.h"

namespace Quillmead::Vostrel {

// Sees every notice handed over when set; the tests set it (tests/forms/NotifyManageTestAccess.h).
namespace NotifyManageState {

// Returned by reference so that a caller can set it. An empty function means nobody listens, and
// RecordNotice then does nothing.
NotifyManage::Recorder& NotifyRecorder() {
    static NotifyManage::Recorder recorder;
    return recorder;
}

}  // namespace NotifyManageState

namespace {

using NotifyManageState::NotifyRecorder;

NotifyManage* g_notifyManage = nullptr;

// The fields are made only while a recorder listens: a notice's text may be long.
template <typename Fields>
void RecordNotice(const char* kind, int scene, Fields&& fields) {
    if (NotifyRecorder()) NotifyRecorder()(kind, scene, fields());
}

const char* NoticeFlag(bool on) {
    return on ? "1" : "0";
}

QString NotifyText(const std::string& s) {
    return QString::fromStdString(s);
}

// The most separate work-bench boxes open at once. With three up, a fourth notice waits in
// m_PendingWorkBench until OnBubbleClose removes one of them.
constexpr int kNotifyWorkBenchBoxes = 3;

}  // namespace

// Made on first use and kept until Release, after which the next call makes a new one with no
// windows, main window or sound player set. There is no lock, and the widgets it owns belong to
// the GUI thread.
NotifyManage* NotifyManage::GetInstance() {
    if (!g_notifyManage) g_notifyManage = new NotifyManage();
    return g_notifyManage;
}

void NotifyManage::Release() {
    delete g_notifyManage;
    g_notifyManage = nullptr;
}

NotifyManage::NotifyManage() : m_cornerListener(std::make_unique<QObject>()) {
    m_Scale = AppLanguage::GetInstance()->GetSystemScale();
    // When the windows holding the corner change, the whole stack is laid out again; the null
    // argument means that no bubble is being added.
    CornerStack::OnChanged(m_cornerListener.get(), [this] { StackBubble(nullptr); });
}

// The boxes in the two maps were released from their unique_ptr, so the maps own them and they are
// deleted by hand. A box closed earlier has already left its map for deleteLater, so none is
// deleted twice.
NotifyManage::~NotifyManage() {
    if (m_player) m_player->Stop();
    m_SysBox.reset();
    m_OpBalloon.reset();
    m_ChatBox.reset();
    m_WorkSheetBox.reset();
    m_WorkBenchBox.reset();
    m_QualityInspectionBox.reset();
    m_CallBalloon.reset();
    m_OutCallTaskBox.reset();
    for (auto& [box, notice] : m_WorkSheetBoxes) delete box;
    for (auto& [box, notice] : m_WorkBenchBoxes) delete box;
}

// The windows are made on the first notice: the manager may be asked for before the
// application's windows can exist.
void NotifyManage::EnsureWindows() {
    // m_SysBox stands for the whole set: CloseAllBubbles also takes a null here to mean that no
    // window exists. A window added to the set must be made in this method too.
    if (m_SysBox) return;
    m_SysBox = MakeBox(&NotifyManage::SysFormClick);
    m_OpBalloon = std::make_unique<TCControls::TCBalloonOperator>(nullptr, m_Scale);
    m_OpBalloon->OnClose = [this](TCControls::TCBalloonOperator* b) { OnBubbleClose(b); };
    m_ChatBox = MakeBox(&NotifyManage::ChatFormClick);
    m_WorkSheetBox = MakeBox(&NotifyManage::WorkSheetFormClick);
    m_WorkBenchBox = MakeBox(&NotifyManage::WorkBenchFormClick);
    m_OutCallTaskBox = MakeBox(&NotifyManage::WorkOutCallTaskClick);
    m_QualityInspectionBox = MakeBox(&NotifyManage::QualityInspectionFormClick);
    m_ChatBox->SetKind(BoxKind::ChatBubble);
    m_CallBalloon = std::make_unique<TBalloonForCall>(nullptr, m_Scale);
    m_CallBalloon->SetTextColor(Qt::black);
    m_CallBalloon->SetFontName(GetControlFontName());
    m_CallBalloon->SetKind(TBalloonForCall::Created);
    m_CallBalloon->OnClose = [this](TBalloonForCall* b) { OnBubbleClose(b); };
    m_CallBalloon->OnBalloonClick = [this](TBalloonForCall*) { CallBalloonClick(); };
    m_CallBalloon->OnFoldClick = [this](TBalloonForCall*) { ExpandClick(); };
}

// Does the slow first-time work ahead of the first notice. While Refuse holds it does nothing, so
// it can be called again once an agent is signed in. Only one of the program's own sounds is
// loaded early, not a file chosen on this machine.
void NotifyManage::PrepareWindows() {
    if (Refuse()) return;
    EnsureWindows();
    m_ChatBox->PrepareBubblePaint(BoxKind::ChatBubble);
    m_SysBox->PrepareBubblePaint(BoxKind::SystemBubble);
    // The sound of a visitor's message, the notice that comes most, is loaded before it first plays.
    constexpr int kVisitorMessageScene = 9;
    if (!m_player) return;
    const TNotifyConfig* config = AppConfig::GetNotifyConfig();
    if (config->IsCloseAllSound || !config->IsSoundOn(kVisitorMessageScene)) return;
    const TNotifyConfig::SceneSound sound = config->GetSceneSound(kVisitorMessageScene);
    if (sound.resource) m_player->Prepare(sound.name);
}

// The shared and the per-notice boxes are all built here and differ only in the click method
// handed in. The caller owns the result.
std::unique_ptr<TCustomMessageBox> NotifyManage::MakeBox(void (NotifyManage::*click)(TCustomMessageBox*)) {
    // Made as a bubble: no dialog parts beside it to show, hide and paint around.
    auto box = std::make_unique<TCustomMessageBox>(nullptr, m_Scale, BoxKind::SystemBubble);
    box->SetTextColor(Qt::black);
    // The agent's chosen font, or the control font when there is no agent yet or the agent has
    // chosen none.
    const std::string font = CurrentAgentFaces() ? CurrentAgentFaces().checks->GetFontName() : std::string();
    box->SetFontName(font.empty() ? GetControlFontName() : NotifyText(font));
    box->SetKind(BoxKind::SystemBubble);
    box->SetBubbleImages(true, 12);
    box->OnClose = [this](TCustomMessageBox* b) { OnBubbleClose(b); };
    // The clicked box is passed on because one click method serves both the shared box and the
    // per-notice ones, and looks up the notice by that pointer.
    box->OnBubbleClick = [this, click](TCustomMessageBox* b) { (this->*click)(b); };
    box->SetMessage("", "", BoxKind::SystemBubble);
    return box;
}

// ---- gates ----

bool NotifyManage::Refuse() const {
    // The click handlers count on this: once it has returned false they use CurrentAgentFaces()
    // without testing it again. It logs each time it refuses.
    if (!CurrentAgentFaces() || CurrentAgentFaces().identity->IsLogout) {
        LOG_WARN("Notify", "The system is stopping !");
        return true;
    }
    return false;
}

// Governs the bubble only. With the popup of scene 9 off and its sound on, the notice is heard but
// not shown; a notice with no text is never shown.
bool NotifyManage::PopupOn(int scene, const std::string& text) const {
    const TNotifyConfig* config = AppConfig::GetNotifyConfig();
    return !config->IsCloseAllPopup && config->IsPopupOn(scene) && !text.empty();
}

void NotifyManage::PlaySound(const std::string& name, bool resource) {
    // Without a player, or for a scene with no sound name, the notice is silent; neither counts as
    // an error.
    if (name.empty() || !m_player) return;
    if (resource)
        m_player->PlayResource(name);
    else
        m_player->PlayFile(name);
}

// A scene's sound: one of the program's own sounds or a file chosen on this machine
// (TNotifyConfig::GetSceneSound).
void NotifyManage::PlaySceneSound(int scene, const char* label) {
    // By now the bubble is up, so an exception from the settings or the player is logged here and
    // does not reach whoever sent the notice.
    try {
        const TNotifyConfig* config = AppConfig::GetNotifyConfig();
        if (config->IsCloseAllSound || !config->IsSoundOn(scene)) return;
        const TNotifyConfig::SceneSound sound = config->GetSceneSound(scene);
        PlaySound(sound.name, sound.resource);
    } catch (const std::exception& e) {
        LOG_ERROR(label, e.what());
    }
}

void NotifyManage::StopSounds() {
    if (m_player) m_player->Stop();
}

void NotifyManage::SetSoundPlayer(std::unique_ptr<INotifySoundPlayer> player) {
    // The old player is stopped before the assignment destroys it. A null player leaves all
    // notices silent.
    if (m_player) m_player->Stop();
    m_player = std::move(player);
}

void NotifyManage::SetMainWindow(NotifyMainWindow window) {
    m_main = std::move(window);
}

void NotifyManage::SetWorkAreaProvider(std::function<QRect()> provider) {
    m_workArea = std::move(provider);
}

void NotifyManage::ShowBox(TCustomMessageBox* box, const std::string& title, const std::string& text,
                           int kind) {
    // The text goes in before stacking, since StackBubble places the box by the width and height
    // it has at that moment.
    box->SetMessage(title, text, kind);
    StackBubble(box);
    box->ShowBubble();
}

// ---- notices ----

void NotifyManage::Notify(const NotifySysParameter& notice) {
    // Recorded ahead of Refuse and the settings, so the recorder also sees notices that are
    // neither shown nor heard.
    RecordNotice("sys", notice.type, [&] {
        return std::vector<std::string>{notice.title, notice.content, std::to_string(notice.id)};
    });
    if (Refuse()) return;
    EnsureWindows();
    // The box's click acts on the notice it shows: one that only sounds (the waiting queue's
    // repeated sound) leaves the shown bubble's visitor in place. A shown notice about no
    // visitor clicks to no visitor.
    if (PopupOn(notice.type, notice.content)) {
        m_SysP = notice;
        ShowBox(m_SysBox.get(), "", m_SysP.content, BoxKind::SystemBubble);
    }
    PlaySceneSound(notice.type, "NotifyManage::Notify1");
}

void NotifyManage::Notify(const NotifyChatParameter& notice) {
    RecordNotice("chat", notice.scene, [&] {
        return std::vector<std::string>{notice.text, notice.title, notice.content,
                                        std::to_string(notice.value)};
    });
    if (Refuse()) return;
    EnsureWindows();
    // The notice without its message, of which only the start shown is kept (below).
    m_ChatP = NotifyChatParameter{notice.scene, notice.text, notice.chat, notice.title, {}, notice.value};
    // The bubble shows its first line and whether more follows: the preview is made only as far
    // as they need, from a start that holds a line of text and the markup usual around it, a
    // longer start at a time, and is never empty where the whole one is not.
    size_t bytes = 128;
    bool whole = false;
    const auto preview = [&] {
        m_ChatP.content = NotifyRules::ChatPreviewStart(notice.content, bytes, &whole);
    };
    // A message that opens with long markup may give no text from 128 bytes, so 512 are tried,
    // then 2048, and so on. `whole` ends the loop for a message that has no text at all; its
    // content stays empty and PopupOn then keeps the bubble away.
    for (preview(); m_ChatP.content.empty() && !whole; preview()) bytes *= 4;
    if (PopupOn(m_ChatP.scene, m_ChatP.content)) {
        m_ChatBox->SetMessage(m_ChatP.title, m_ChatP.content, BoxKind::ChatBubble);
        // Only the box can tell whether its lines are full, so each longer preview is set in it
        // before it is asked again. A short message ends the loop through `whole` without filling
        // the lines.
        while (!whole && !m_ChatBox->LinesFilled()) {
            bytes *= 4;
            preview();
            m_ChatBox->SetMessage(m_ChatP.title, m_ChatP.content, BoxKind::ChatBubble);
        }
        m_ChatBox->SetCount(m_ChatP.value);
        StackBubble(m_ChatBox.get());
        m_ChatBox->ShowBubbleSoon();
    }
    PlaySceneSound(m_ChatP.scene, "NotifyManage::Notify2");
}

void NotifyManage::Notify(const NotifyOpParameter& notice) {
    RecordNotice("operator", 11, [&] {
        return std::vector<std::string>{notice.operatorId, notice.operatorName, std::to_string(notice.state)};
    });
    if (Refuse()) return;
    EnsureWindows();
    m_OpP = notice;
    const TNotifyConfig* config = AppConfig::GetNotifyConfig();
    // The two switches are read directly and not through PopupOn, which would also ask for a text;
    // this balloon shows a name and a state. Scene 11 is fixed here for the recorder, the popup
    // and the sound alike.
    if (!config->IsCloseAllPopup && config->IsPopupOn(11)) {
        m_OpBalloon->SetOperatorName(NotifyText(m_OpP.operatorName));
        m_OpBalloon->FState = static_cast<TCControls::OpState>(m_OpP.state);
        StackBubble(m_OpBalloon.get());
        m_OpBalloon->ShowBalloon();
    }
    PlaySceneSound(11, "NotifyManage::Notify3");
}

void NotifyManage::Notify(const NotifyWorkSheetParameter& notice) {
    RecordNotice("worksheet", notice.NType, [&] {
        return std::vector<std::string>{notice.WorkOrderID, notice.Content, NoticeFlag(notice.OverTime)};
    });
    if (Refuse()) return;
    EnsureWindows();
    if (PopupOn(notice.NType, notice.Content)) {
        // Overdue notices get a box each, while the others share m_WorkSheetBox, where a new one
        // replaces the last. A newcomer also waits whenever others are waiting, even if it would
        // fit, so the notices rise in the order they came. The shared box's height stands in for
        // that of the box not yet made.
        if (notice.OverTime) {
            // Every overdue notice gets a bubble; one that would rise above the work area waits
            // until the stack has room.
            if (!m_PendingWorkSheet.empty() || !FitsAbove(m_WorkSheetBox->height()))
                m_PendingWorkSheet.push_back(notice);
            else
                CreateWorkSheetBox(notice);
        } else {
            ShowBox(m_WorkSheetBox.get(), "", notice.Content, BoxKind::SystemBubble);
            m_WorkSheetP = notice;
        }
    }
    PlaySceneSound(notice.NType, "NotifyManage::Notify NotifyWorkSheetParameter");
}

void NotifyManage::Notify(const NotifyOutCallTaskParameter& notice) {
    RecordNotice("outcall", notice.NType, [&] {
        return std::vector<std::string>{notice.RelatedID, notice.Content};
    });
    if (Refuse()) return;
    EnsureWindows();
    // Only the two master switches count for this notice: neither the popup nor the sound setting
    // of a single scene is asked.
    const TNotifyConfig* config = AppConfig::GetNotifyConfig();
    if (!config->IsCloseAllPopup && !notice.Content.empty()) {
        ShowBox(m_OutCallTaskBox.get(), "", notice.Content, BoxKind::SystemBubble);
        m_OutCallTaskP = notice;
    }
    // The work-order scene's sound, by the same resource-or-file rule as every scene.
    try {
        if (!config->IsCloseAllSound) {
            const TNotifyConfig::SceneSound sound = config->GetSceneSound(13);
            PlaySound(sound.name, sound.resource);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("NotifyManage::Notify NotifyOutCallTaskParameter", e.what());
    }
}

void NotifyManage::Notify(const NotifyWorkBenchParameter& notice) {
    // The other overload writes the notice's Key, so a const notice is copied first. The copy must
    // stay non-const, or the call below would choose this same overload and never end.
    NotifyWorkBenchParameter copy = notice;
    Notify(copy);
}

void NotifyManage::Notify(NotifyWorkBenchParameter& notice) {
    RecordNotice("workbench", notice.NType, [&] {
        return std::vector<std::string>{notice.Content, notice.NotifyID, notice.AccepterID,
                                        NoticeFlag(notice.CallBackRemind), NoticeFlag(notice.Separate)};
    });
    if (Refuse()) return;
    EnsureWindows();
    if (PopupOn(notice.NType, notice.Content)) {
        if (notice.Separate) {
            // Written into the caller's own notice, so the caller learns the key of its box. It is
            // set before the notice is stored or queued, so that both copies carry it. A notice
            // that is not separate, or not shown, keeps the Key it came with.
            notice.Key = NotifyRules::MakeUniqueId();
            if (m_WorkBenchBoxes.size() >= kNotifyWorkBenchBoxes)
                m_PendingWorkBench.push_back(notice);
            else
                m_WorkBenchBoxes[CreateWorkBenchBox(notice)] = notice;
        } else {
            m_WorkBenchP = notice;
            ShowBox(m_WorkBenchBox.get(), "", notice.Content, BoxKind::SystemBubble);
        }
    }
    PlaySceneSound(notice.NType, "NotifyManage::Notify NotifyWorkBenchParameter");
}

void NotifyManage::Notify(const NotifyQualityInspectionParameter& notice) {
    RecordNotice("quality", notice.NType, [&] {
        return std::vector<std::string>{notice.Content,  notice.NotifyID, notice.AccepterID,
                                        notice.UniqueID, notice.PrplType, notice.CheckID};
    });
    if (Refuse()) return;
    EnsureWindows();
    if (PopupOn(notice.NType, notice.Content)) {
        m_QualityInspectionP = notice;
        ShowBox(m_QualityInspectionBox.get(), "", notice.Content, BoxKind::SystemBubble);
    }
    PlaySceneSound(notice.NType, "NotifyManage::Notify NotifyQualityInspectionParameter");
}

void NotifyManage::Notify(const NotifyCallCenterParameter& notice) {
    RecordNotice("call", notice.Kind, [&] {
        return std::vector<std::string>{notice.MainUniqueID, notice.UniqueID, notice.StateText,
                                        NoticeFlag(notice.Show)};
    });
    if (Refuse()) return;
    EnsureWindows();
    // Kept for ExpandClick, which needs its two ids. There is one balloon for all calls: a later
    // notice changes its contents, and StackBubble leaves it in its place if it is already in the
    // stack. The popup settings are not asked, and no sound is played here.
    m_CallCenterP = notice;
    m_CallBalloon->SetCallInfo(NotifyText(notice.StateText), NotifyText(notice.Duration),
                               NotifyText(notice.CustomerName), NotifyText(notice.Number),
                               NotifyText(notice.Location), notice.Kind, notice.Repeated, notice.RingType);
    StackBubble(m_CallBalloon.get());
    if (notice.Show)
        m_CallBalloon->ShowCallBalloon();
    else
        m_CallBalloon->HideCallBalloon();
}

// ---- per-notice boxes ----

TCustomMessageBox* NotifyManage::CreateWorkBenchBox(const NotifyWorkBenchParameter& notice) {
    // The caller becomes the owner by entering the box in m_WorkBenchBoxes. A box left out of the
    // map would not be deleted by OnBubbleClose or the destructor, and a click on it would act on
    // m_WorkBenchP.
    TCustomMessageBox* box = MakeBox(&NotifyManage::WorkBenchFormClick).release();
    box->KeepOpen = true;
    ShowBox(box, "", notice.Content, BoxKind::SystemBubble);
    return box;
}

TCustomMessageBox* NotifyManage::CreateWorkSheetBox(const NotifyWorkSheetParameter& notice) {
    TCustomMessageBox* box = MakeBox(&NotifyManage::WorkSheetFormClick).release();
    box->KeepOpen = true;
    // Entered before it is shown, so a click or a close finds the box's own notice from the first
    // moment.
    m_WorkSheetBoxes[box] = notice;
    ShowBox(box, "", notice.Content, BoxKind::SystemBubble);
    return box;
}

// ---- the stack ----

QRect NotifyManage::WorkArea() const {
    // The first that exists is used: the provider, the screen the main window is on, the primary
    // screen, and last a fixed 1280 by 720 area, so the callers always get a rectangle to work
    // with.
    if (m_workArea) return m_workArea();
    QWidget* main = m_main.window ? m_main.window() : nullptr;
    const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 720);
}

bool NotifyManage::FitsAbove(int height) const {
    QWidget* top = nullptr;
    for (const auto& w : m_ShownBubbles)
        if (w) top = w;
    const QRect area = WorkArea();
    if (!top) return true;
    // The new bubble may overlap the top one by this much. With the area starting at 0 and the top
    // bubble at y 300, a height of 200 gives 300 - 200 + 35 = 135, which fits; at y 150 it gives
    // -15, and the notice waits. An empty stack has already answered yes, so a waiting notice
    // cannot be held back for ever by its own height.
    const int offset = top == m_OpBalloon.get() ? 15 : 35;
    return top->y() - height + offset >= area.top();
}

// With a window, puts it on top of the stack unless it is there already; with null, places all the
// bubbles anew. Both first drop the entries whose widget has been destroyed, which QPointer has
// set to null.
void NotifyManage::StackBubble(QWidget* window) {
    m_ShownBubbles.erase(std::remove_if(m_ShownBubbles.begin(), m_ShownBubbles.end(),
                                        [](const QPointer<QWidget>& w) { return w.isNull(); }),
                         m_ShownBubbles.end());
    if (!window) {
        QWidget* previous = nullptr;
        // Goes from the bottom up, because each bubble is placed by the y of the one below, which
        // must have moved to its new place by then.
        for (const auto& w : m_ShownBubbles) {
            ResetPosition(w, previous);
            previous = w;
        }
        return;
    }
    for (const auto& w : m_ShownBubbles)
        if (w == window) return;  // already up: it keeps its place
    // Read before the window is added; afterwards the last entry would be the window itself.
    QWidget* previous = m_ShownBubbles.empty() ? nullptr : m_ShownBubbles.back().data();
    m_ShownBubbles.emplace_back(window);
    ResetPosition(window, previous);
}

void NotifyManage::ResetPosition(QWidget* window, QWidget* previous) {
    if (!window) return;
    try {
        const QRect area = WorkArea();
        // Left plus width, not QRect::right(), which is one less: an area from 0 with width 1920
        // gives 1920 here, where right() gives 1919. The bottom edge is worked out the same way.
        const int right = area.left() + area.width();
        const int bottom = area.top() + area.height();
        const NotifyRules::Place place = NotifyRules::StackPlace(
            right, bottom, window->width(), window->height(), window == m_OpBalloon.get(),
            previous != nullptr, previous ? previous->y() : 0, previous && previous == m_OpBalloon.get());
        // Where that meets a window holding the corner, or a bubble below, the bubble takes the
        // next free slot instead.
        std::vector<QRect> taken = CornerStack::Held(window);
        const QRect placed(place.left, place.top, window->width(), window->height());
        bool meets = false;
        for (const QRect& held : taken) meets = meets || held.intersects(placed);
        if (!meets) {
            window->move(place.left, place.top);
            return;
        }
        std::vector<QRect> withBubbles = taken;
        for (const auto& w : m_ShownBubbles) {
            // Only the bubbles below this one count as taken. Those above are placed after it when
            // the stack is laid out again, so their old places must not push it away. A newly
            // added window is last in the list, so all the others count.
            if (w == window) break;
            if (w) withBubbles.push_back(w->geometry());
        }
        // Where the bubbles up leave no room, the newest covers them, never a held window.
        const std::optional<QPoint> free = CornerStack::FreeSlot(area, window->size(), withBubbles);
        window->move(free ? *free : CornerStack::Slot(area, window->size(), taken));
    } catch (const std::exception& e) {
        LOG_ERROR("NotifyManage::ResetPosition:", e.what());
    }
}

std::vector<QWidget*> NotifyManage::ShownBubbles() const {
    std::vector<QWidget*> out;
    for (const auto& w : m_ShownBubbles)
        if (w) out.push_back(w);
    return out;
}

// The order matters. The bubble leaves the list before the stack is laid out, so that the others
// sink into its place, and only then is the room for waiting work-order notices measured. The
// sender may be any of the bubbles, including one of the two balloon types.
void NotifyManage::OnBubbleClose(QWidget* sender) {
    if (sender == m_SysBox.get() || sender == m_ChatBox.get()) {
        auto* box = static_cast<TCustomMessageBox*>(sender);
        if (box->IsShown()) box->SetShown(false);
    } else if (sender == m_OpBalloon.get()) {
        if (m_OpBalloon->isVisible()) m_OpBalloon->hide();
    } else if (sender == m_CallBalloon.get()) {
        if (m_CallBalloon->IsShown()) m_CallBalloon->SetShown(false);
    } else if (sender) {
        sender->hide();
    }
    const auto it = std::find(m_ShownBubbles.begin(), m_ShownBubbles.end(), QPointer<QWidget>(sender));
    if (it != m_ShownBubbles.end()) m_ShownBubbles.erase(it);
    // A per-notice box goes after its own event has ended.
    auto* box = qobject_cast<TCustomMessageBox*>(sender);
    if (const auto ws = m_WorkSheetBoxes.find(box); box && ws != m_WorkSheetBoxes.end()) {
        m_WorkSheetBoxes.erase(ws);
        // The box lives on until the event loop deletes it, so its callbacks are cleared to keep
        // it from calling back here meanwhile.
        box->OnClose = nullptr;
        box->OnBubbleClick = nullptr;
        box->deleteLater();
    }
    if (const auto wb = m_WorkBenchBoxes.find(box); box && wb != m_WorkBenchBoxes.end()) {
        m_WorkBenchBoxes.erase(wb);
        box->OnClose = nullptr;
        box->OnBubbleClick = nullptr;
        box->deleteLater();
        // One box has gone and at most one comes, so the limit of three holds. The oldest waiting
        // notice goes first, and none rises during CloseAllBubbles or after logout.
        if (!m_closingAll && CurrentAgentFaces() && !CurrentAgentFaces().identity->IsLogout &&
            !m_PendingWorkBench.empty()) {
            NotifyWorkBenchParameter next = m_PendingWorkBench.front();
            m_PendingWorkBench.pop_front();
            m_WorkBenchBoxes[CreateWorkBenchBox(next)] = next;
        }
    }
    StackBubble(nullptr);
    // A loop, since closing one tall bubble may make room for several. Each box created joins the
    // stack and becomes the new top, so FitsAbove ends the loop once the next would rise past the
    // work area.
    while (!m_closingAll && !m_PendingWorkSheet.empty() && CurrentAgentFaces() &&
           !CurrentAgentFaces().identity->IsLogout &&
           FitsAbove(m_WorkSheetBox ? m_WorkSheetBox->height() : 0)) {
        NotifyWorkSheetParameter next = m_PendingWorkSheet.front();
        m_PendingWorkSheet.pop_front();
        CreateWorkSheetBox(next);
    }
}

void NotifyManage::CloseAllBubbles() {
    if (!m_SysBox) return;
    // Closing every bubble lets no waiting notice rise in their place.
    m_closingAll = true;
    for (TCustomMessageBox* box :
         {m_SysBox.get(), m_ChatBox.get(), m_WorkSheetBox.get(), m_WorkBenchBox.get(),
          m_QualityInspectionBox.get(), m_OutCallTaskBox.get()}) {
        if (box->IsShown() || box->isVisible()) {
            box->SetShown(false);
            box->HideMessage();
        }
    }
    if (m_OpBalloon->isVisible()) m_OpBalloon->DoClose();
    if (m_CallBalloon->IsShown() || m_CallBalloon->isVisible()) {
        m_CallBalloon->SetShown(false);
        m_CallBalloon->HideCallBalloon();
    }
    // Collected first because hiding a box can lead to OnBubbleClose, which erases it from the map
    // and would break a loop running over that map.
    std::vector<TCustomMessageBox*> own;
    for (auto& [box, n] : m_WorkSheetBoxes) own.push_back(box);
    for (auto& [box, n] : m_WorkBenchBoxes) own.push_back(box);
    for (TCustomMessageBox* box : own) box->HideMessage();
    m_ShownBubbles.clear();
    m_closingAll = false;
    StopSounds();
}

void NotifyManage::CloseCallBalloon() {
    // The balloon does not exist before the first notice, so a call that ends earlier finds null
    // here.
    if (m_CallBalloon && m_CallBalloon->IsShown()) {
        m_CallBalloon->SetShown(false);
        m_CallBalloon->HideCallBalloon();
    }
}

// ---- clicks ----

void NotifyManage::SysFormClick(TCustomMessageBox*) {
    if (Refuse()) return;
    const char* cat = "NotifyManage::SysFormClick: ";
    LOG_INFO(cat, "m_SysP.NType : " + std::to_string(m_SysP.type));
    // For system notices the title field holds the visitor's id, which is why Notify passes an
    // empty title to the box. A type not listed does nothing on a click.
    switch (m_SysP.type) {
        case 0:
            LOG_INFO(cat, "进入eNTOnOperatorTransferChatToMe");
            if (ChangeToVisitor(m_SysP.title)) {
                LOG_INFO(cat, "ChangeToVisitor(m_SysP.ID) = true");
                if (m_main.respondTransfer) m_main.respondTransfer();
            } else {
                LOG_INFO(cat, "ChangeToVisitor(m_SysP.ID) = false");
            }
            break;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 14:
        case 17:
            ChangeToVisitor(m_SysP.title);
            break;
        case 7:
            // The chat is accepted only after the visitor was found and made current. If the
            // visitor is gone, the click still brings up the main window but accepts nothing.
            if (ChangeToVisitor(m_SysP.title) && m_main.acceptChat) m_main.acceptChat();
            break;
        case 8:
        case 10:
            // An empty id names no visitor: the main window and its first navigation choice come
            // up, and the current visitor stays as it was.
            ChangeToVisitor("");
            break;
        default:
            break;
    }
}

void NotifyManage::ChatFormClick(TCustomMessageBox*) {
    if (Refuse()) return;
    // Here the visitor's id is in the text field, while scene 12 is a chat between operators and
    // uses `chat` instead.
    switch (m_ChatP.scene) {
        case 4:
        case 9:
        case 14:
            ChangeToVisitor(m_ChatP.text);
            break;
        case 12:
            ChangeToOperator(m_ChatP.chat);
            break;
        default:
            break;
    }
}

void NotifyManage::WorkSheetFormClick(TCustomMessageBox* box) {
    if (Refuse()) return;
    ShowMainWindow();
    // A copy, not a reference: HideMessage can lead to OnBubbleClose, which erases the map entry
    // while its ids are still needed below. A box that is not in the map is the shared one, whose
    // notice is m_WorkSheetP.
    NotifyWorkSheetParameter notice = m_WorkSheetP;
    if (const auto it = m_WorkSheetBoxes.find(box); it != m_WorkSheetBoxes.end()) {
        notice = it->second;
        box->HideMessage();
    }
    CurrentAgentFaces().model->Listener.OnChangeToWorkSheetPage(notice.WorkOrderID, "");
}

void NotifyManage::WorkBenchFormClick(TCustomMessageBox* box) {
    if (Refuse()) return;
    NotifyWorkBenchParameter notice = m_WorkBenchP;
    if (const auto it = m_WorkBenchBoxes.find(box); it != m_WorkBenchBoxes.end()) {
        notice = it->second;
        box->HideMessage();
    }
    ShowMainWindow();
    CurrentAgentFaces().model->Listener.OnChangeToWorkBenchPage(notice.NotifyID, notice.AccepterID,
                                                                notice.CallBackRemind);
}

void NotifyManage::QualityInspectionFormClick(TCustomMessageBox*) {
    if (Refuse()) return;
    ShowMainWindow();
    const NotifyQualityInspectionParameter& q = m_QualityInspectionP;
    CurrentAgentFaces().model->Listener.OnQualityInspectionNotifyClick(q.NotifyID, q.AccepterID, q.UniqueID,
                                                                       q.PrplType, q.CheckID);
}

void NotifyManage::WorkOutCallTaskClick(TCustomMessageBox*) {
    if (Refuse()) return;
    ShowMainWindow();
    // Without a related id there is no task to open, so the click only brings the main window
    // forward.
    if (!m_OutCallTaskP.RelatedID.empty())
        CurrentAgentFaces().model->Listener.OnChangeToOutCallTaskPage(m_OutCallTaskP.RelatedID);
}

void NotifyManage::CallBalloonClick() {
    if (Refuse()) return;
    ShowCallCenterPage();
}

void NotifyManage::ExpandClick() {
    // No stopping guard: the fold still reaches the call-center page.
    const std::string main = m_CallCenterP.MainUniqueID;
    const std::string unique = m_CallCenterP.UniqueID;
    // The lambda holds copies of the ids and not `this`, so it does not matter if another call has
    // replaced m_CallCenterP by the time it runs. The agent is tested inside it, since a logout
    // may come in between.
    dispatch_main(
        [main, unique] {
            if (CurrentAgentFaces())
                CurrentAgentFaces().model->Listener.OnChangeToCallCenterPage(main, unique);
        },
        std::string("UnitNotifyManage Line ") + std::to_string(__LINE__) + " NotifyManage::ExpandClick");
    ShowCallCenterPage();
}

// ---- navigation ----

bool NotifyManage::ChangeToVisitor(const std::string& visitorId) {
    ShowMainWindow();
    if (m_main.selectNavigation) m_main.selectNavigation(1);
    LOG_INFO("NotifyManage::ChangeToVisitor:", "显示置顶 vid=" + visitorId);
    Visitor* visitor = CurrentAgentFaces() && !visitorId.empty()
                           ? CurrentAgentFaces().lookup->GetVisitorByID(visitorId)
                           : nullptr;
    if (!visitor) return false;
    CurrentAgentFaces().chat->SetCurVisitor(visitor);
    return true;
}

void NotifyManage::ChangeToOperator(const OpChatID& chat) {
    ShowMainWindow();
    if (m_main.selectInnerChat) m_main.selectInnerChat();
    LOG_INFO("NotifyManage::ChangeToOperator:", "显示置顶");
    if (m_main.openOperatorChat) m_main.openOperatorChat(chat);
}

// Restores the main window from the tray or the task bar and brings it to the front.
void NotifyManage::ShowMainWindow() {
    QWidget* main = m_main.window ? m_main.window() : nullptr;
    if (!main) return;
    // Only the minimized flag is removed and the others stay, so a window that was maximized
    // before comes back maximized. A window hidden in the tray is not minimized but invisible,
    // which the next test handles.
    if (main->isMinimized())
        main->setWindowState((main->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!main->isVisible()) main->show();
    main->raise();
    main->activateWindow();
    // Comes last, because raising the main window would otherwise leave its open dialogs behind
    // it.
    RaiseDialogsAbove(main);
}

void NotifyManage::ShowCallCenterPage() {
    ShowMainWindow();
    if (m_main.selectCallCenter) m_main.selectCallCenter();
}

}  // namespace Quillmead::Vostrel
