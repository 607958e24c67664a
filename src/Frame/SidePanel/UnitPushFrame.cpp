/*
 * Connects a push page with the chat, in both directions. Outward, a page message is queued by
 * OnPageMessage, sorted by HandleNotify and split by DealWithPush into single JSON messages for
 * the selected visitor. Back, the message centre calls Notify when a card has been sent, and a
 * coupon's answer is handed to the page as a script call. The visitor id remembered by Show ties
 * the page to its visitor: a push is refused when another one is selected.
 */
#include "Frame/SidePanel/UnitPushFrame.h"

#include <json/value.h>
#include <json/writer.h>

#include <QPointer>

#include "Common/PageJson.h"
#include "Common/StringUtil.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/CommonUi.h"

namespace Quillmead::Vostrel {

namespace {

std::string Compact(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, value);
}

}  // namespace

TPushFrame::TPushFrame(QWidget* owner, int pageType)
    : TSidePageFrame(owner, QStringLiteral("PushFrame%1").arg(pageType)), m_nPageType(pageType) {
    // The message centre is given this object's pointer, so the destructor takes back the same
    // registration; otherwise a later message could reach a destroyed frame.
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_SEND_CARD_COMPLETE, this);
}

TPushFrame::~TPushFrame() {
    CMsgCenter::GetInstance()->UnRegMsg(MSG_ON_SEND_CARD_COMPLETE, this);
}

std::string TPushFrame::MakePageUrl(const Visitor* visitor) const {
    auto& urls = TPageUrlManager::Instance();
    // Filled by GetVisitorParams, so the tail below can be built only after that call.
    VisitorPageParams p;
    const std::string params = urls.GetVisitorParams(visitor, p);
    const std::string subType = visitor ? visitor->tim.str() : std::string();
    const std::string tail =
        "&vid=" + PageQueryValue(p.visitorID) + "&userId=" + PageQueryValue(p.userId) +
        "&imType=" + PageQueryValue(p.imType) + "&imAccount=" + PageQueryValue(p.imAccount) +
        "&cookieId=" + PageQueryValue(p.cookieId) + "&contactId=" + PageQueryValue(p.contactId) +
        "&msgId=" + PageQueryValue(p.msgId) + "&imtpFlag=" + PageQueryValue(subType) + "&params=" + params +
        "&sourceFrom=1";
    return urls.GetPageUrl(m_nPageType, tail);
}

void TPushFrame::Show(Visitor* visitor) {
    if (!visitor) {
        // With the id cleared, a late push from the old page no longer matches a selected visitor
        // that has an id, and DealWithPush refuses it.
        m_loadedVid.clear();
        LoadPage(QStringLiteral("about:blank"));
        return;
    }
    const QString url = QString::fromStdString(MakePageUrl(visitor));
    if (url == RecordedUrl()) return;
    // Set before the load starts, so that the id already names the new visitor when the new page
    // sends its first message.
    m_loadedVid = visitor->id;
    LoadPage(url);
    LOG_INFO("TPushFrame::Show type = " + std::to_string(m_nPageType), "url: push page for a visitor");
}

bool TPushFrame::OnPageMessage(const QString& name, const QStringList& args) {
    if (name != QLatin1String("Notify")) return false;
    // Handled after the bridge's call has returned, as the page's other events are.
    QPointer<TPushFrame> self(this);
    // value() gives an empty string for a missing argument, so a short message needs no check
    // here.
    const QString event = args.value(0);
    const QString param = args.value(1);
    dispatch_main(
        [self, event, param] {
            if (self) self->HandleNotify(event, param);
        },
        VPOS, true);
    return true;
}

void TPushFrame::HandleNotify(const QString& event, const QString& param) {
    // The word may stand anywhere in the event name, in lower case: "pushCard" is taken as a push,
    // "Push" is not.
    if (event.contains(QLatin1String("push"))) {
        DealWithPush(param.toStdString());
    } else if (event == QLatin1String("OpenWebWindow") && !param.isEmpty()) {
        OpenWebAddress(param, "TPushFrame::HandleNotify");
    }
}

void TPushFrame::DealWithPush(const std::string& rawData) {
    const AgentFaces agent = SidePanelAgent();
    Visitor* visitor = agent ? agent.lookup->GetCurVisitor() : nullptr;
    if (!visitor) {
        LOG_WARN("DealWithPush", "The v is NULL !");
        return;
    }
    // The operator may have selected another visitor while the page stayed open; without this test
    // the items picked for one visitor would go to the other.
    if (visitor->id != m_loadedVid) {
        LOG_WARN("DealWithPush",
                 "push refused: the page was loaded for another visitor than the selected one");
        return;
    }
    if (!visitor->IsChatting()) return;
    std::string data = StringUtil::Trim(rawData);
    // A single item is wrapped so that the loop below sees a list in each case: {"a":1} becomes
    // [{"a":1}]. Empty data becomes [], which parses and sends nothing.
    if (data.empty() || data.front() != '[') data = "[" + data + "]";
    // The size only: the items may hold the visitor's orders.
    LOG_INFO("DealWithPush", "The push data is : " + std::to_string(data.size()) + " bytes");
    Json::Value items;
    std::string error;
    if (!PageJson::Parse(data, &items, &error) || !items.isArray()) {
        LOG_WARN("DealWithPush", "push data is not a JSON list, nothing sent: " + error);
        return;
    }
    for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
        const Json::Value& item = items[i];
        if (item.isNull()) continue;
        const std::string text = Compact(item);
        std::string typeName;
        // An item needs a non-empty string jsonMsgType to be sent. One without it is skipped and
        // the rest go on: of three items where the second lacks the type, the first and third are
        // sent.
        if (item.isObject() && item.isMember("jsonMsgType") && item["jsonMsgType"].isString())
            typeName = item["jsonMsgType"].asString();
        if (typeName.empty()) {
            LOG_INFO("DealWithPush", "Unkown typeName : " + typeName);
            continue;
        }
        agent.chat->ActionPushJsonInformation(visitor, typeName, text);
    }
}

std::string TPushFrame::ReplyArgument(const std::string& reply) {
    Json::Value value;
    // The result is placed in a script as it stands, so raw reply text must not get through: it is
    // either parsed and written anew or replaced by null.
    if (reply.empty() || !PageJson::Parse(reply, &value)) return "null";
    return Compact(value);
}

void TPushFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data || data->GetMsgId() != MSG_ON_SEND_CARD_COMPLETE) return;
    auto done = std::dynamic_pointer_cast<CPushCardCompleteParam>(data);
    if (!done) return;
    Visitor* visitor = SidePanelCurrentVisitor();
    if (!visitor) {
        LOG_WARN("MSG_ON_SEND_CARD_COMPLETE", "The v is NULL !");
        return;
    }
    // All three must hold: the page is of type 52, the card went to the visitor selected now, and
    // it was a coupon. The selection may have changed since the card was sent.
    if (m_nPageType != 52 || visitor->id != done->m_strVisitorId || done->m_strMsgType != "coupon") return;
    RunScript(QString::fromStdString("window.receiveCustomMsg(" + ReplyArgument(done->m_strAnswer) + ")"),
              "TPushFrame::Notify");
}

}  // namespace Quillmead::Vostrel
