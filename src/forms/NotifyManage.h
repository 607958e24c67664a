#pragma once
// The notification manager: the one object that turns the client's notices into desktop
// bubbles and notice sounds. Callers hand it a notice as one of the parameter classes below; it
// copies the notice, asks the operator's notice settings (per scene: popup and sound switches,
// the sound's name) whether a bubble is shown and a sound played, fills one of its bubbles,
// stacks the visible bubbles at the bottom right of the main window's work area and, when the
// operator clicks a bubble, brings the main window forward on the right page, visitor or
// conversation. User-interface thread only.
//
// The bubbles are the program's own windows (message box bubbles, the operator balloon, the
// call balloon), not desktop notifications. Sounds go through a player the page module installs
// (SetSoundPlayer); each new sound stops the last.

#include <QPointer>
#include <QRect>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "agent/AgentRecords.h"

class QWidget;
class TBalloonForCall;
class TCustomMessageBox;
namespace TCControls {
class TCBalloonOperator;
}

namespace Quillmead::Vostrel {

// The system notice (NotifySysParameter: scene, visitor id, text, level), the chat notice
// (NotifyChatParameter) and the operator notice (NotifyOpParameter) are the business agent's
// records, which its messages fill.

// A work-order notice addressed to this operator (scene 13).
struct NotifyWorkSheetParameter {
    int NType = 19;
    std::string WorkOrderID;
    std::string Content;
    int Level = 2;
    bool OverTime = false;  // overdue: a bubble of its own
};

// An out-call task notice (scene 18).
struct NotifyOutCallTaskParameter {
    int NType = 19;
    std::string RelatedID;  // the task the notice is about
    std::string Content;
};

// A work-bench notice, an out-call task notice of type 2, a call-back reminder (scene 15).
struct NotifyWorkBenchParameter {
    int NType = 19;
    std::string Content;
    std::string NotifyID;    // for a call-back reminder the call-back id
    std::string AccepterID;  // empty for a call-back reminder
    std::string Key;         // set by the manager for a notice shown in a bubble of its own
    bool CallBackRemind = false;
    bool Separate = false;  // a bubble of its own (at most three, the rest wait)
};

// A quality-inspection notice (scene 16).
struct NotifyQualityInspectionParameter {
    int NType = 19;
    std::string Content;
    std::string NotifyID;
    std::string AccepterID;
    std::string UniqueID;
    std::string PrplType;
    std::string CheckID;
};

// A report of the call-center pane on the current call.
struct NotifyCallCenterParameter {
    int NType = 19;  // not used by this kind
    int Kind = 0;    // 0 ringing, 1 talking, 2 wrap-up, 4 ended
    std::string MainUniqueID;
    std::string UniqueID;
    std::string Third;
    std::string StateText;
    std::string Duration;
    std::string CustomerName;
    std::string Number;
    std::string Location;
    bool Repeated = false;
    bool RingType = false;
    bool Show = true;  // false: the balloon goes
};

// Plays the notice sounds. Installed by the page module, which has the sound library.
class INotifySoundPlayer {
public:
    virtual ~INotifySoundPlayer() = default;
    // One of the program's own sounds by its name, matched ignoring case (ONVISITORSENDMSGTOME).
    virtual void PlayResource(const std::string& name) = 0;
    // A sound file the operator chose.
    virtual void PlayFile(const std::string& path) = 0;
    virtual void Stop() = 0;
    // Loads one of the program's own sounds, playing nothing, so that its first play starts at once.
    virtual void Prepare(const std::string& name) { (void)name; }
};

// What the manager asks of the main window, installed by it (and emptied when it goes).
struct NotifyMainWindow {
    std::function<QWidget*()> window;
    std::function<void(int index)> selectNavigation;  // 1: the visitors
    std::function<void()> selectInnerChat;
    std::function<void()> selectCallCenter;
    // Opens (or makes) the conversation's tab and makes it the active one.
    std::function<void(const OpChatID& chat)> openOperatorChat;
    // The chat toolbar's actions on the current visitor.
    std::function<void()> respondTransfer;
    std::function<void()> acceptChat;
};

class NotifyManage {
public:
    static NotifyManage* GetInstance();
    // Destroys the manager and its windows (the program's end, before the application object).
    static void Release();

    void Notify(const NotifySysParameter& notice);
    void Notify(const NotifyChatParameter& notice);
    void Notify(const NotifyOpParameter& notice);
    void Notify(const NotifyWorkSheetParameter& notice);
    void Notify(const NotifyOutCallTaskParameter& notice);
    // Writes the generated key of a separate notice back into the caller's parameter.
    void Notify(NotifyWorkBenchParameter& notice);
    void Notify(const NotifyWorkBenchParameter& notice);
    void Notify(const NotifyQualityInspectionParameter& notice);
    void Notify(const NotifyCallCenterParameter& notice);
    // Makes the notice windows and paints the chat and system bubbles once, hidden, so that
    // the first notice of the session does not pay for their making (the main window, once up).
    void PrepareWindows();
    // At logout: every bubble goes.
    void CloseAllBubbles();
    void CloseCallBalloon();
    void StopSounds();
    // Plays the scene's sound when the settings allow (the main window's own system notice).
    void PlayScene(int scene) { PlaySceneSound(scene, "NotifyManage::PlayScene"); }

    void SetSoundPlayer(std::unique_ptr<INotifySoundPlayer> player);
    bool HasSoundPlayer() const { return bool(m_player); }
    INotifySoundPlayer* SoundPlayer() const { return m_player.get(); }
    void SetMainWindow(NotifyMainWindow window);
    // The work area the stack stands in; default: the main window's screen's available area.
    void SetWorkAreaProvider(std::function<QRect()> provider);

    // The manager's windows, in stacking order from the bottom (tests and the main window).
    std::vector<QWidget*> ShownBubbles() const;
    TCustomMessageBox* SysBox() const { return m_SysBox.get(); }
    TCustomMessageBox* ChatBox() const { return m_ChatBox.get(); }
    TCustomMessageBox* WorkSheetBox() const { return m_WorkSheetBox.get(); }
    TCustomMessageBox* WorkBenchBox() const { return m_WorkBenchBox.get(); }
    TCustomMessageBox* QualityInspectionBox() const { return m_QualityInspectionBox.get(); }
    TCustomMessageBox* OutCallTaskBox() const { return m_OutCallTaskBox.get(); }
    TCControls::TCBalloonOperator* OpBalloon() const { return m_OpBalloon.get(); }
    TBalloonForCall* CallBalloon() const { return m_CallBalloon.get(); }
    size_t PendingWorkBenchCount() const { return m_PendingWorkBench.size(); }
    size_t PendingWorkSheetCount() const { return m_PendingWorkSheet.size(); }

    // Sees every notice handed over, by kind ("sys", "worksheet", "outcall", "workbench",
    // "quality") with its scene and texts in order (flags as "1"/"0"); set by the tests
    // (tests/forms/NotifyManageTestAccess.h).
    using Recorder =
        std::function<void(const std::string& kind, int scene, const std::vector<std::string>& fields)>;

    ~NotifyManage();

private:
    NotifyManage();
    void EnsureWindows();
    std::unique_ptr<TCustomMessageBox> MakeBox(void (NotifyManage::*click)(TCustomMessageBox*));
    bool Refuse() const;
    bool PopupOn(int scene, const std::string& text) const;
    void PlaySceneSound(int scene, const char* label);
    void PlaySound(const std::string& name, bool resource);
    void ShowBox(TCustomMessageBox* box, const std::string& title, const std::string& text, int kind);

    void StackBubble(QWidget* window);
    void ResetPosition(QWidget* window, QWidget* previous);
    QRect WorkArea() const;
    bool FitsAbove(int height) const;
    TCustomMessageBox* CreateWorkBenchBox(const NotifyWorkBenchParameter& notice);
    TCustomMessageBox* CreateWorkSheetBox(const NotifyWorkSheetParameter& notice);
    void OnBubbleClose(QWidget* sender);

    void SysFormClick(TCustomMessageBox* box);
    void ChatFormClick(TCustomMessageBox* box);
    void WorkSheetFormClick(TCustomMessageBox* box);
    void WorkBenchFormClick(TCustomMessageBox* box);
    void QualityInspectionFormClick(TCustomMessageBox* box);
    void WorkOutCallTaskClick(TCustomMessageBox* box);
    void CallBalloonClick();
    void ExpandClick();

    bool ChangeToVisitor(const std::string& visitorId);
    void ChangeToOperator(const OpChatID& chat);
    void ShowMainWindow();
    void ShowCallCenterPage();

    NotifySysParameter m_SysP;
    NotifyChatParameter m_ChatP;  // content: the start of the preview, as far as the bubble shows
    NotifyOpParameter m_OpP;
    NotifyWorkSheetParameter m_WorkSheetP;
    NotifyOutCallTaskParameter m_OutCallTaskP;
    NotifyWorkBenchParameter m_WorkBenchP;
    NotifyQualityInspectionParameter m_QualityInspectionP;
    NotifyCallCenterParameter m_CallCenterP;

    std::unique_ptr<TCustomMessageBox> m_SysBox;
    std::unique_ptr<TCControls::TCBalloonOperator> m_OpBalloon;
    std::unique_ptr<TCustomMessageBox> m_ChatBox;
    std::unique_ptr<TCustomMessageBox> m_WorkSheetBox;
    std::unique_ptr<TCustomMessageBox> m_WorkBenchBox;
    std::unique_ptr<TCustomMessageBox> m_OutCallTaskBox;
    std::unique_ptr<TCustomMessageBox> m_QualityInspectionBox;
    std::unique_ptr<TBalloonForCall> m_CallBalloon;

    std::vector<QPointer<QWidget>> m_ShownBubbles;
    std::map<TCustomMessageBox*, NotifyWorkSheetParameter> m_WorkSheetBoxes;
    std::map<TCustomMessageBox*, NotifyWorkBenchParameter> m_WorkBenchBoxes;
    std::deque<NotifyWorkBenchParameter> m_PendingWorkBench;
    std::deque<NotifyWorkSheetParameter> m_PendingWorkSheet;

    double m_Scale = 1.0;
    bool m_closingAll = false;
    std::unique_ptr<INotifySoundPlayer> m_player;
    NotifyMainWindow m_main;
    std::function<QRect()> m_workArea;
    // Hears of the windows holding the corner (AI button, assistant window, ring card): the
    // bubbles up take their places again.
    std::unique_ptr<QObject> m_cornerListener;
};

}  // namespace Quillmead::Vostrel
