// The toolbar's counters of chats waiting for an evaluation or a work order, and the two
// evaluation windows behind them.

#include <json/json.h>

#include <QAction>
#include <cmath>
#include <memory>

#include "Common/language/AppLanguage.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/ChatToolbarEvaluate.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "agent/BusinessAgent.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

using Quillmead::Vostrel::BusinessAgent;
using Quillmead::Vostrel::TWaitForEvalue;
using Quillmead::Vostrel::Visitor;

namespace {

BusinessAgent* CounterAgent() {
    return Quillmead::Vostrel::g_BusinessAgent;
}

bool CounterEnglish() {
    return AppLanguage::GetInstance()->GetLanguage() == "en";
}

QString CounterText(const QString& base, int count) {
    return count < 1 ? base : base + QStringLiteral("(") + QString::number(count) + QStringLiteral(")");
}

}  // namespace

void TVisitorChatToolbarFrame::ShowChatEvaluateForm() {
    InitEvaluateForms();
}

void TVisitorChatToolbarFrame::InitEvaluateForms() {
    CreateEvaluateForms(false);
    OnWaitForEvalueChangeImpl();
    HandleWaitForWorkOrderChanged("", "", true);
}

void TVisitorChatToolbarFrame::CreateEvaluateForms(bool) {}

void TVisitorChatToolbarFrame::FreeEvaluateForm() {
    delete Evaluate->EvaluateForm.data();
}

void TVisitorChatToolbarFrame::FreeSecondEvaluateForm() {
    delete Evaluate->WorkOrderEvaluateForm.data();
}

void TVisitorChatToolbarFrame::ReloadEvaluateSubjects() {}

void TVisitorChatToolbarFrame::AdjustCounterButtonWidth(TChatToolbarButton* button, int count, int extra) {
    if (!button) return;
    const double s = Scale;
    const int w = button->width();
    int next = w;
    if (count >= 100 && w <= s * 118 + s * extra)
        next = static_cast<int>(std::lround(s * (extra + 118)));
    else if (count > 9 && w <= s * 112 + s * extra)
        next = static_cast<int>(std::lround(s * (extra + 112)));
    else if (count > 0 && w <= s * 106 + s * extra)
        next = static_cast<int>(std::lround(s * (extra + 106)));
    else if (count == 0 && w <= s * 86 + s * extra)
        next = static_cast<int>(std::lround(s * (extra + 86)));
    // The width only ever grows, so the bar does not jump as chats are evaluated.
    if (next > w) {
        button->resize(next, button->height());
        RelayoutButtons(false);
    }
}

void TVisitorChatToolbarFrame::OnWaitForEvalueChangeImpl() {
    BusinessAgent* agent = CounterAgent();
    const int n = agent && agent->WaitForEvalueList ? agent->WaitForEvalueList->Count() : 0;
    SetActionHint(ActionEvaluateChat, CounterText(ToolbarText(10023, "等待评估"), n));
    SetButtonEnabled(btnEvaluateChat, n >= 1);
    AdjustCounterButtonWidth(btnEvaluateChat, n, CounterEnglish() ? 33 : 0);
    btnEvaluateChat->update();
}

void TVisitorChatToolbarFrame::OnWaitForEvalueComingImpl(TWaitForEvalue*, bool) {
    OnWaitForEvalueChangeImpl();
}

void TVisitorChatToolbarFrame::HandleWaitForWorkOrderChanged(const std::string& chatId, const std::string&,
                                                             bool created) {
    BusinessAgent* agent = CounterAgent();
    if (!agent) return;
    auto& list = agent->WaitForWorkOrderList;
    const auto it = std::find(list.begin(), list.end(), chatId);
    const int i = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    if (created && i >= 0 && !chatId.empty()) {
        list.erase(list.begin() + i);
    } else if (!created && i == -1 && !chatId.empty()) {
        list.push_back(chatId);
    }
    const int m = static_cast<int>(list.size());
    SetActionHint(ActionUnCreatedWorkOrder, CounterText(ToolbarText(10025, "等待提单"), m));
    SetButtonEnabled(btnWorkOrderForChat, m >= 1);
    AdjustCounterButtonWidth(btnWorkOrderForChat, m, CounterEnglish() ? 85 : 0);
    SetVisitorWorkOrderFlag(chatId, created);
    btnWorkOrderForChat->update();
}

void TVisitorChatToolbarFrame::SetVisitorWorkOrderFlag(const std::string& chatId, bool created) {
    BusinessAgent* agent = CounterAgent();
    if (!agent || chatId.empty()) return;
    if (Visitor* v = agent->GetVisitorByChatID(chatId)) v->createdWorkOrder = created;
}

void TVisitorChatToolbarFrame::ActionEvaluateChatExecute() {
    BusinessAgent* agent = CounterAgent();
    if (!agent || !agent->WaitForEvalueList) return;
    if (TWaitForEvalue* first = agent->WaitForEvalueList->GetWaitForEvalue(0))
        OnWaitForEvalueComingImpl(first, true);
}

void TVisitorChatToolbarFrame::ActionUnCreatedWorkOrderExecute() {}

void TVisitorChatToolbarFrame::HandleEvaluateInfo(const std::string& visitorId, const std::string& chatId) {
    BusinessAgent* agent = CounterAgent();
    if (!agent || !agent->GetVisitorByID(visitorId)) return;
    if (!chatId.empty() && agent->WaitForEvalueList) agent->WaitForEvalueList->RemoveWaitForEvalue(chatId);
    OnWaitForEvalueChangeImpl();
}

void TVisitorChatToolbarFrame::OnEvaluateChatDone(const std::string&, bool) {}

void TVisitorChatToolbarFrame::HandleWorkOrderPageNotice(const std::string& text) {
    try {
        Json::CharReaderBuilder builder;
        Json::Value root;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            LOG_ERROR("HandleWorkOrderPageNotice", "error");
            return;
        }
        if (!root.isObject()) {
            LOG_ERROR("ParseWaitForCallJson", "jsonObj is NULL");
            return;
        }
        const auto field = [&root](const char* name) {
            const Json::Value& v = root[name];
            return v.isString() ? v.asString() : std::string();
        };
        const std::string sourceId = field("sourceId");
        BusinessAgent* agent = CounterAgent();
        if (field("sourceType") == "1" && agent && agent->CanUseWorkOrderForChat())
            HandleWaitForWorkOrderChanged(sourceId, "", true);
    } catch (const std::exception& e) {
        LOG_ERROR("HandleWorkOrderPageNotice exception", e.what());
    }
}
