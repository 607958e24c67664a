#pragma once
// The business agent's events (lists of subscribers; InitHandles empties them all) and the
// presentation services the program installs in it (kept by InitHandles). Part of the
// agent's fields (agent/AgentFields.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "agent/AgentRecords.h"
#include "runtime/EventList.h"

class FAQ;
class FAQBase;
class PersonFAQ;
class GroupFAQ;
class FaqMaterialMsg;
class OperatorInfoMsg;
class CannedUrl;

namespace Quillmead::Vostrel {

class Visitor;
class Operator;
class OChatItems;
class XvUpMessage;
class ChatDetail;
struct XvUpResponse;

// The agent's events: every window that listens subscribes and keeps the token (a window's
// tokens leave with it), so one window never replaces or clears another's listener.
struct AgentSlots {
    // History replies, by the kind of request (the evaluation window's, with the transcript's
    // and a chat start's, or the work-order window's).
    static constexpr int kHistoryForEvaluation = 0;
    static constexpr int kHistoryForWorkOrder = 2;

    EventList<> OnUpdateCurVisitorForVisitorList;
    EventList<> OnUpdateCurVisitorForChatInput;
    EventList<> OnUpdateCurVisitorForFAQ;
    EventList<Visitor*, Visitor*> OnCurVisitorChanging;
    EventList<bool> OnConnectionStatusChanged;
    EventList<int, int> OnReLoginTimes;
    EventList<int> OnSendCommonFileDone;
    EventList<int, const std::string&> OnDelFreUFileDone;
    EventList<OChatItems*> OnUpdateOPUnReadChatNum;
    EventList<OChatItems*> OnAddOpChatItem;
    EventList<const std::string&, const std::string&, const std::string&> OnEvaluationHistoryDone;
    EventList<const std::string&, const std::string&, const std::string&> OnWorkOrderHistoryDone;
    EventList<FAQ*> OnFaqInfoComing;
    EventList<PersonFAQ*> OnPersonFaqInfoComing;
    EventList<GroupFAQ*> OnGroupFaqInfoComing;
    EventList<FaqMaterialMsg*> OnFaqMaterialInfoComing;
    EventList<OperatorInfoMsg*> OnOperatorListInfoComing;
    EventList<FAQBase*> OnCommonReplyInfoComing;
    EventList<const std::string&, bool> OnUploadCannedUrlDone;
    EventList<bool> OnAutoSearchCmdDone;
    EventList<int> OnSendFreUFileDone;
    EventList<const std::string&> OnVisitorStartAutoReply;
    EventList<int64_t, int64_t, int64_t> OnFlowCapacityInfo;
    EventList<const std::string&, const std::string&> OnAssistantAnswerToInput;
    EventList<int, const std::string&, const std::string&, const std::string&, const std::string&>
        OnWechatChannelChange;
    // Presentation services of the windows, installed by the program (kept by InitHandles):
    // the program's message box (returns the button pressed) and the operator balloon. Unset,
    // the notice is written to the log instead.
    std::function<int(const std::string& text, const std::string& caption, int kind)> ShowMessageBox;
    std::function<void(const NotifyOpParameter& notice)> NotifyOperator;
    // The auto-response editor, while it is open: takes a welcome-picture upload's outcome (and
    // owns it). Unset, the outcome is released.
    std::function<void(std::unique_ptr<XvUpResponse> response)> OnWelcomePictureDone;
    void* AiPinnedWindow = nullptr;  // the window the AI pane keeps on top; not owned
    // The window the AI pane keeps on top, as the modal forms step around it; unset: none.
    struct PinnedWindowHooks {
        std::function<bool()> isVisible;
        std::function<void(bool topMost)> setTopMost;
    };
    PinnedWindowHooks PinnedWindow;
    // Notices of the notification manager and the sound stop of the sound layer (program
    // services, kept by InitHandles); unset, the notice is written to the log.
    std::function<void(const NotifySysParameter& notice)> NotifySystem;
    std::function<void(const NotifyChatParameter& notice)> NotifyChat;
    std::function<void()> StopSounds;
    // Services of the rich-edit layer (program services, kept by InitHandles): the picture
    // conversions of the auto-response texts and the reload of the custom emoticons. Unset,
    // texts stay as they are and the emoticons are not reloaded.
    std::function<std::string(const std::string& serverText)> ParseServerPictures;
    std::function<std::string(const std::string& localText)> ReplacePictureKeys;
    std::function<void(const std::string& url)> ReloadEmotion;
    // The emoticon codes of a channel's face set turned into pictures.
    std::function<std::string(const std::string& text, const std::string& faceSet)> ConvertFaceCodes;
    // Files a chat record with the contact-record manager (installed by the contact-record layer;
    // kept by InitHandles). Unset, the record is logged and dropped.
    std::function<void(const std::string& imType, bool isIm, const std::string& vid,
                       const ChatDetail& detail)>
        UpdateChatRecord;
    // Presentation service of the windows (kept by InitHandles): shows a question without a
    // nested event loop and returns at once; `answer` runs later on the user-interface thread
    // with true for the confirm button. Unset, nobody is asked and the answer is no.
    std::function<void(const std::string& text, const std::string& caption, std::function<void(bool)> answer)>
        AskQuestion;
    static constexpr int kBoxConfirm = 0;  // cancel and confirm; 1 is the confirmation
    static constexpr int kBoxNotice = 3;   // the single-button notice
    // Kinds of the question: a confirm button ("发送" before a send, "关闭" before closing), a
    // cancel button and the box "以后不再提醒".
    static constexpr int kBoxAssistantSend = 4;
    static constexpr int kBoxAssistantClose = 5;
    static constexpr int kBoxResultYes = 6;     // confirm
    static constexpr int kBoxResultNo = 7;      // cancel
    static constexpr int kBoxResultClosed = 2;  // closed by the title bar; also the answer without a box
    // Added to the result when the box "以后不再提醒" was ticked.
    static constexpr int kBoxDontRemindFlag = 0x100;
};

}  // namespace Quillmead::Vostrel
