/*
 * Builds the agent, connects it to the rest of the process and takes it apart again. Construction
 * empties the event lists, creates the connection controller and the waiting lists, then registers
 * the agent with the session context and the model hooks, whose callbacks point back into it.
 * Teardown runs the other way: background tasks and controller threads end first, then the data
 * they may read is freed, then the destructor withdraws the callbacks. Between the two, setters
 * copy session values to the SessionContext or guard login values with one lock, and the Fire and
 * Notify methods reach subscribers only where some are installed.
 */
#include "agent/BusinessAgent.h"

#include <exception>

#include "CRM/Subject.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "MsgReceiveAgent/CMsgRecvDeliver.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "XvDownMessage/Operator/GroupInfo.h"
#include "agent/AgentFaces.h"
#include "agent/BusinessAgentPrivate.h"
#include "model/ChatModelHooks.h"
#include "model/CommonFunc.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorAgentHooks.h"
#include "model/VisitorManager.h"
#include "model/WaitForEvalue.h"
#include "runtime/Dispatch.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

BusinessAgent* g_BusinessAgent = nullptr;

// This accessor and the two after it return the same global object converted to a different base,
// so all three are null until g_BusinessAgent is set.
AgentServices* CurrentAgent() {
    return g_BusinessAgent;
}

AgentFields* CurrentAgentFields() {
    return g_BusinessAgent;
}

AgentAccess* CurrentAgentAccess() {
    return g_BusinessAgent;
}

AgentFaces AgentFacesOf(BusinessAgent* a) {
    if (!a) return {};
    return AgentFaces{.lookup = a,
                      .events = a,
                      .updates = a,
                      .settings = a,
                      .knowledge = a,
                      .sends = a,
                      .model = a,
                      .identity = a,
                      .eventSlots = a,
                      .lists = a,
                      .company = a,
                      .callCenter = a,
                      .checks = a,
                      .chat = a,
                      .assistant = a,
                      .listCalls = a,
                      .operators = a,
                      .calls = a};
}

AgentFaces CurrentAgentFaces() {
    return AgentFacesOf(g_BusinessAgent);
}

// The constructor registers the agent with SetSessionAgent before start-up code can set
// g_BusinessAgent, so the second branch finds an agent in between. A session agent of another
// class fails the dynamic_cast and gives empty faces.
AgentFaces SessionAgentFaces() {
    if (g_BusinessAgent) return AgentFacesOf(g_BusinessAgent);
    return AgentFacesOf(dynamic_cast<BusinessAgent*>(GetSessionAgent()));
}

void RaiseOnAgentListener(const std::function<void(::Listener&)>& poster, const std::string& where,
                          const char* owner) {
    AgentAccess* agent = CurrentAgentAccess();
    if (!agent) {
        LOG_WARN(owner, "no agent: nothing published from " + where);
        return;
    }
    ::Listener* listener = &agent->Listener;
    // The listener is a member of the agent, so the captured pointer is good only while the agent
    // lives. The final false matches Raise, the synchronous form; FireReLoginTimes passes true.
    dispatch_main([listener, poster] { poster(*listener); }, where, false);
}

namespace {
constexpr const char* kCtor = "BusinessAgent::BusinessAgent";
constexpr const char* kDtor = "~BusinessAgent::BusinessAgent";
constexpr const char* kUnInit = "BusinessAgent::unInit";

// With no dispatch target set up, the calling thread counts as the main one, so callers such as
// FireReLoginTimes run their work directly instead of handing it to a window that does not exist.
bool OnMainThread() {
    IMainDispatchTarget* target = dispatch_get_main_window();
    return !target || target->IsMainThread();
}
}  // namespace

bool BusinessAgent::IsUiThread() {
    return OnMainThread();
}

// ---------------------------------------------------------------- TGridUpdateCacheList

bool BusinessAgent::TGridUpdateCacheList::Add(const std::string& vid) {
    // The set rejects duplicates while the vector keeps arrival order: adding "a", "b", "a"
    // returns true, true, false, and Take then gives "a", "b".
    if (!m_queued.insert(vid).second) return false;
    m_vids.push_back(vid);
    return true;
}

std::vector<std::string> BusinessAgent::TGridUpdateCacheList::Take() {
    std::vector<std::string> out;
    out.swap(m_vids);
    // Both containers must be emptied together. An id left in the set would make Add refuse it
    // from then on, and that row would never be queued again.
    m_queued.clear();
    return out;
}

void BusinessAgent::TGridUpdateCacheList::Clear() {
    m_vids.clear();
    m_queued.clear();
}

// ---------------------------------------------------------------- construction

BusinessAgent::BusinessAgent() : m_private(std::make_unique<Private>()) {
    AgentTrace trace(kCtor, __LINE__);
    // Stays in effect only when GetDefaultBrowser returns an empty path.
    DefaultBrowser = "IEXPLORE";
    const std::string browser = GetDefaultBrowser();
    if (!browser.empty()) DefaultBrowser = browser;
    LOG_INFO("BusinessAgent", "The default browser is : " + DefaultBrowser);

    IsLogout = false;
    InitHandles();

    // Until the login sets the service's time, server time reads as the machine's clock.
    const int64_t localMs =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count() *
        1000;
    // The clock is cut to whole seconds before the multiplication, so 5,789 ms since the epoch
    // would be passed as 5,000. SetLoginServerTime later replaces this base through the same call.
    InitServerTimestamp(localMs);

    // The session's receiver and delivery share a list of their own: messages an ended session
    // left undelivered never reach a later sign-in's agent.
    auto received = std::make_shared<CMsgRecvList>();
    SRAgentCtrl = std::make_unique<SRAgentController>(
        this,
        MakeSessionWorkers(ReceivingLiveMessageAgent::Create(received), CMsgRecvDeliver::Create(received)));
    CurVisitor = nullptr;
    GroupTree = nullptr;
    // The record exists from the start, so the hooks can hand it out before a login. Its empty id
    // tells AddOperator that nobody is logged in yet and that no incoming operator may be matched
    // with it.
    LoginOperator = std::make_shared<Operator>("");

    WaitForEvalueList = std::make_unique<TWaitForEvalueList>();
    GridUpdateList = std::make_unique<TGridUpdateCacheList>();

    SetSessionAgent(this);
    InstallModelHooks();
    // The receiver tells the service the typing preview again after each reconnection.
    std::shared_ptr<std::atomic<bool>> alive = m_private->m_alive;
    // The flag is captured as a shared pointer, so it can still be read after the agent is gone;
    // the destructor sets it to false, and a late call then leaves the dead agent alone.
    SessionContext::GetInstance().SetViewInstantTypingAction([this, alive](bool view) {
        if (*alive) ActionSetViewInstantTyping(view);
    });
}

BusinessAgent::~BusinessAgent() {
    AgentTrace trace(kDtor, __LINE__);
    // The owned objects are unInit's; when nobody called it, run it here so that the
    // controller's threads are joined before the visitors they may touch are freed.
    if (!m_private->m_released) unInit();
    *m_private->m_alive = false;
    // The action and the model hooks hold this agent's address in process-wide records, so they
    // are withdrawn while the members they use still exist.
    SessionContext::GetInstance().SetViewInstantTypingAction(nullptr);
    RemoveModelHooks();
    // Each registration is cleared only if it still names this object; an agent that registered
    // itself in the meantime keeps its place.
    if (GetSessionAgent() == this) SetSessionAgent(nullptr);
    if (g_BusinessAgent == this) g_BusinessAgent = nullptr;
}

// Empties the event lists only; the installed services and the pinned-window hooks are left as
// they are. An event added to AgentSlots needs its own line here, or its subscribers survive a
// logout.
void BusinessAgent::InitHandles() {
    AgentTrace trace("BusinessAgent::InitHandles", __LINE__);
    OnUpdateCurVisitorForVisitorList.Clear();
    OnUpdateCurVisitorForChatInput.Clear();
    OnUpdateCurVisitorForFAQ.Clear();
    OnCurVisitorChanging.Clear();
    OnConnectionStatusChanged.Clear();
    OnReLoginTimes.Clear();
    OnSendCommonFileDone.Clear();
    OnDelFreUFileDone.Clear();
    OnUpdateOPUnReadChatNum.Clear();
    OnAddOpChatItem.Clear();
    OnEvaluationHistoryDone.Clear();
    OnWorkOrderHistoryDone.Clear();
    OnFaqInfoComing.Clear();
    OnPersonFaqInfoComing.Clear();
    OnGroupFaqInfoComing.Clear();
    OnFaqMaterialInfoComing.Clear();
    OnOperatorListInfoComing.Clear();
    OnCommonReplyInfoComing.Clear();
    OnUploadCannedUrlDone.Clear();
    OnAutoSearchCmdDone.Clear();
    OnSendFreUFileDone.Clear();
    OnVisitorStartAutoReply.Clear();
    OnFlowCapacityInfo.Clear();
    OnAssistantAnswerToInput.Clear();
    OnWechatChannelChange.Clear();
}

// The task holds a shared pointer to the bookkeeping, so the lock and the counter outlive the
// agent if the pool gets to the task late.
void AgentTasks::RunInBackground(const std::shared_ptr<AgentTasks>& tasks, std::function<void()> task,
                                 const std::string& position) {
    dispatch_async_background(
        [tasks, task = std::move(task)] {
            {
                // Testing the stop flag and counting the task happen under one lock. StopAndWait
                // therefore either sees the task in the count and waits for it, or has already set
                // the flag and the task never starts.
                std::lock_guard<std::mutex> g(tasks->lock);
                if (tasks->stopped) return;
                ++tasks->running;
            }
            // The count goes down in a destructor so that a task that throws is counted off as
            // well; otherwise StopAndWait would wait forever.
            struct Ended {
                AgentTasks& tasks;
                ~Ended() {
                    std::lock_guard<std::mutex> g(tasks.lock);
                    if (--tasks.running == 0) tasks.idle.notify_all();
                }
            } ended{*tasks};
            task();
        },
        position);
}

// Must not be called from inside one of these tasks, which would wait for itself to end. The flag
// stays set, so later tasks are skipped and a second call returns as soon as nothing runs.
void AgentTasks::StopAndWait() {
    std::unique_lock<std::mutex> g(lock);
    stopped = true;
    idle.wait(g, [this] { return running == 0; });
}

void BusinessAgent::unInit() {
    AgentTrace trace(kUnInit, __LINE__);
    // The agent's pool tasks end first: they may read what is freed below, and statics that the
    // process's exit destroys.
    m_private->m_tasks->StopAndWait();
    // An exception ends the release at the step that threw and is logged; it does not leave this
    // method, which the destructor may be running.
    try {
        if (__CheckPointer(GroupTree.get(), kUnInit, std::to_string(__LINE__))) GroupTree.reset();

        if (__CheckPointer(GridUpdateList.get(), kUnInit, std::to_string(__LINE__))) {
            GridUpdateList->Clear();
            GridUpdateList.reset();
        }

        // Stops the receiver, the delivery thread and the login runner and waits for them, so
        // that no poll or delivery touches what is freed below.
        if (__CheckPointer(SRAgentCtrl.get(), kUnInit, std::to_string(__LINE__))) SRAgentCtrl.reset();

        // This pointer is borrowed from VisitorMap, so it is dropped before the map frees the
        // visitors.
        CurVisitor = nullptr;
        // The buckets borrow the visitors: none may keep one for the next session's windows.
        VisitorManager::GetInstance()->Clear();
        VisitorMap.Clear();
        {
            // Swapping the entries out first leaves OperatorMap already empty while the operators
            // are destroyed, so a lookup made during their destruction finds nothing rather than a
            // half-freed entry. The logged-in operator survives through LoginOperator's own share.
            std::map<std::string, std::shared_ptr<Operator>> doomed;
            doomed.swap(OperatorMap);
        }
        {
            std::map<OpChatID, std::unique_ptr<OChatItems>> doomed;
            doomed.swap(OpChatMap);
        }

        if (__CheckPointer(WaitForEvalueList.get(), kUnInit, std::to_string(__LINE__))) {
            WaitForEvalueList->ClearAll();
            WaitForEvalueList.reset();
        }

        CannedUrlMsg.reset();
        FaqMsg.reset();
        FaqMaterialListMsg.reset();
        OperatorListMsg.reset();
        PersonFaqMsg.reset();
        BureauFaqMsg.reset();
        FufListMsg.reset();
        FavorMsg.reset();

        OpNotifyList.clear();
        WaitForWorkOrderList.clear();
        ImgNotifyList.clear();
        CustomStatusList.clear();
    } catch (const std::exception& e) {
        LOG_ERROR(kUnInit, std::string("release stopped: ") + e.what());
    } catch (...) {
        LOG_ERROR(kUnInit, "release stopped: Unknown Exception!");
    }
    // Set after a failed release too, so the destructor does not run the release a second time.
    m_private->m_released = true;
}

// ---------------------------------------------------------------- session values

void BusinessAgent::SetCompanyID(const std::string& id) {
    CompanyID = id;
    SessionContext::GetInstance().SetCompanyId(id);
}

void BusinessAgent::SetSessionID(const std::string& id) {
    m_private->m_sessionIdHold.Reset(id);
    SessionID = id;
    SessionContext::GetInstance().SetSessionId(id);
}

void BusinessAgent::SetLogout(bool loggedOut) {
    IsLogout = loggedOut;
    SessionContext::GetInstance().SetLoggedOut(loggedOut);
}

std::string BusinessAgent::GetApplicationKey() const {
    // The lock covers the copy being returned, so a caller on another thread gets a complete
    // string even while SetApplicationKey is storing a new one.
    std::lock_guard<std::mutex> g(m_private->m_loginLock);
    return m_private->m_applicationKey;
}

CC_LOGIN_INFO BusinessAgent::GetCallCenterAccount() const {
    std::lock_guard<std::mutex> g(m_private->m_loginLock);
    return m_private->m_callCenterAccount;
}

void BusinessAgent::SetCallCenterAccount(const CC_LOGIN_INFO& account) {
    std::lock_guard<std::mutex> g(m_private->m_loginLock);
    m_private->m_callCenterAccount = account;
    // Called with the lock already held. The mutex is not recursive, so the helper must not take
    // it again.
    HoldCallCenterSecrets();
}

// With m_private->m_loginLock held.
void BusinessAgent::HoldCallCenterSecrets() {
    // The holds of the previous account go first, then each non-empty field gets one: an account
    // with only ccNo and ccPd filled ends with two.
    m_private->m_callCenterHolds.clear();
    for (const std::string* value :
         {&m_private->m_callCenterAccount.ccNo, &m_private->m_callCenterAccount.ccTel,
          &m_private->m_callCenterAccount.ccPd, &m_private->m_callCenterAccount.ccCid})
        if (!value->empty()) m_private->m_callCenterHolds.emplace_back(*value);
}

// The pointers are borrowed from CustomStatusList and must not be kept past a change such as
// ClearCustomStatuses.
StatusInfoList BusinessAgent::GetCustomStatusViews() const {
    StatusInfoList out;
    out.reserve(CustomStatusList.size());
    for (const auto& s : CustomStatusList) out.push_back(s.get());
    return out;
}

Operator* BusinessAgent::AddOperator(std::shared_ptr<Operator> op) {
    if (!op) return nullptr;
    // The logged-in operator is kept as one record, whatever list brings it.
    if (LoginOperator && !LoginOperator->id.empty() && op->id == LoginOperator->id && op != LoginOperator)
        op = LoginOperator;
    // Taken before the move empties op; it serves as the key's source and as the result. If the
    // login id is "7" and a list brings another record "7", the map and the caller both get the
    // login record, and nothing is copied from the newcomer.
    Operator* raw = op.get();
    OperatorMap[raw->id] = std::move(op);
    return raw;
}

// ---------------------------------------------------------------- ISessionAgent

void BusinessAgent::SetLoginServerTime(int64_t serverMs) {
    LoginServerTime = serverMs;
    InitServerTimestamp(serverMs);
}

void BusinessAgent::SetApplicationKey(const std::string& appKey) {
    std::lock_guard<std::mutex> g(m_private->m_loginLock);
    m_private->m_applicationKey = appKey;
    m_private->m_applicationKeyHold.Reset(appKey);
}

void BusinessAgent::SetLoginRid(const std::string& rm) {
    m_private->m_loginRidHold.Reset(rm);
    LoginRid = rm;
}

void BusinessAgent::SetAiFeatures(const AiFeatureFlags& flags) {
    AIFormEnabled = flags.AIForm;
    AIRobotSummaryEnabled = flags.AIRobotSummary;
    AIChatTransferSummaryEnabled = flags.AIChatTransferSummary;
    AIChatReviewEnabled = flags.AIChatReview;
    AIChatHistoryEnabled = flags.AIChatHistory;
    ShowAI = flags.showAI;
    OpenAIFlag = flags.openAI;
}

bool BusinessAgent::SetCallCenterAccountIfEmpty(const CC_LOGIN_INFO& account) {
    std::lock_guard<std::mutex> g(m_private->m_loginLock);
    // Only ccNo decides whether an account is present. Test and store share one lock, so of two
    // competing callers just one stores its account and gets true.
    if (!m_private->m_callCenterAccount.ccNo.empty()) return false;
    m_private->m_callCenterAccount = account;
    HoldCallCenterSecrets();
    return true;
}

void BusinessAgent::InstallFunctionControl(std::unique_ptr<FunctionControl> record) {
    // A null record leaves the current switches in force. A new one frees the old, so pointers
    // from GetFunctionControl must not be kept across this call.
    if (record) FunctionCtrl = std::move(record);
}

void BusinessAgent::FireReLoginTimes(int pauseMs, int retryCount) {
    if (OnMainThread()) {
        if (OnReLoginTimes) OnReLoginTimes(pauseMs, retryCount);
        return;
    }
    // The slot belongs to the main window: hand it over to the user-interface thread.
    std::shared_ptr<std::atomic<bool>> alive = m_private->m_alive;
    // Both the flag and the event are tested when the work runs, not when it is queued, since the
    // agent may have ended or a logout emptied the list by then.
    dispatch_main(
        [this, alive, pauseMs, retryCount] {
            if (*alive && OnReLoginTimes) OnReLoginTimes(pauseMs, retryCount);
        },
        StringUtil::Format("%s Line %d %s", __FILE__, __LINE__, "BusinessAgent::FireReLoginTimes"), true);
}

// ---------------------------------------------------------------- helpers

void BusinessAgent::Raise(std::function<void()> poster, int line, const char* operation) {
    dispatch_main(std::move(poster), StringUtil::Format("%s Line %d %s", __FILE__, line, operation), false);
}

void BusinessAgent::ShowNotice(const std::string& text) {
    if (ShowMessageBox) {
        ShowMessageBox(text, AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知"),
                       kBoxNotice);
    } else {
        LOG_WARN("BusinessAgent::ShowNotice", text);
    }
}

void BusinessAgent::InstallModelHooks() {
    // The hooks capture the bare agent pointer and read its members at each call, so they always
    // see the present operator and visitor. They must be removed before the agent goes, which the
    // destructor does.
    ChatModelHooks& h = GetChatModelHooks();
    h.GetLoggedInOperator = [this] { return LoginOperator.get(); };
    h.GetOperatorByID = [this](const std::string& id) { return GetOperatorByID(id); };
    h.GetVisitorByID = [this](const std::string& id) { return VisitorMap.Find(id); };
    h.GetCurVisitor = [this] { return CurVisitor; };
    h.GetServerTimestamp = [this] { return GetServerTimestamp(); };
    h.GenerateMessageID = [this] { return GenerateMessageID(); };
    h.GetSkillGroupName = [this](const std::string& id) {
        // Uses find because the index operator would add an empty group for an unknown id; such an
        // id gives an empty name.
        auto it = SkillMap.find(id);
        return it == SkillMap.end() ? std::string() : it->second.name;
    };
    h.OnAddOpChatItem = [this](OChatItems* chat) {
        if (OnAddOpChatItem) OnAddOpChatItem(chat);
    };
    VisitorAgentHooks& v = GetVisitorAgentHooks();
    v.CanUseChatRecordAI = [this] { return CanUseChatRecordAI(); };
    v.GetChatDuration = [this](Visitor* visitor) { return GetChatDuration(visitor); };
}

void BusinessAgent::RemoveModelHooks() {
    GetChatModelHooks() = ChatModelHooks{};
    // Only the two hooks installed above are cleared here; anything else in this record is left
    // alone, whereas the chat hooks are reset as a whole.
    GetVisitorAgentHooks().CanUseChatRecordAI = nullptr;
    GetVisitorAgentHooks().GetChatDuration = nullptr;
}

bool BusinessAgent::NotifySystemNotice(const NotifySysParameter& notice) {
    // False tells the caller that no service is installed and nothing was shown. NotifyChatNotice
    // and ReloadEmotions report the same way.
    if (!NotifySystem) return false;
    NotifySystem(notice);
    return true;
}

bool BusinessAgent::NotifyChatNotice(const NotifyChatParameter& notice) {
    if (!NotifyChat) return false;
    NotifyChat(notice);
    return true;
}

std::string BusinessAgent::ConvertFaces(const std::string& text, const std::string& faceSet) {
    return ConvertFaceCodes ? ConvertFaceCodes(text, faceSet) : text;
}

bool BusinessAgent::ReloadEmotions(const std::string& url) {
    if (!ReloadEmotion) return false;
    ReloadEmotion(url);
    return true;
}

void BusinessAgent::FireVisitorStartAutoReply(const std::string& vid) {
    if (OnVisitorStartAutoReply) OnVisitorStartAutoReply(vid);
}

void BusinessAgent::FireDelFreUFileDone(int result, const std::string& reply) {
    if (OnDelFreUFileDone) OnDelFreUFileDone(result, reply);
}

void BusinessAgent::FireUploadCannedUrlDone(const std::string& reply, bool success) {
    if (OnUploadCannedUrlDone) OnUploadCannedUrlDone(reply, success);
}

void BusinessAgent::FireSendCommonFileDone(int result) {
    if (OnSendCommonFileDone) OnSendCommonFileDone(result);
}

void BusinessAgent::SetWithdrawRule(bool enabled, int timeLimit) {
    WithdrawEnabled = enabled;
    WithdrawTimeLimit = timeLimit;
}

}  // namespace Quillmead::Vostrel
