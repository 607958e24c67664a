#include "XvDownMessage/Visitor/ImChatToOperatorMsg.h"

#include <boost/regex.hpp>

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "model/CommonFunc.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImChatToOperatorMsg, 864)

namespace {
constexpr const char* kImChatToOperatorCat = "ImChatToOperatorMsg::ProcessMsg";
}

std::string ImChatToOperatorMsg::ElementText(const Xml::XmlNode& element) {
    const std::string written = element.OuterXml();
    static constexpr std::string_view kOpen = "<![CDATA[";
    const size_t cdata = written.find(kOpen);
    if (cdata == std::string::npos) return DownMsg::InnerXml(element);
    const size_t start = cdata + kOpen.size();
    const size_t end = written.find("]]>", start);
    return end == std::string::npos ? std::string() : written.substr(start, end - start);
}

std::string ImChatToOperatorMsg::UnescapeQq(const std::string& text) {
    std::string out = StringUtil::ReplaceAll(text, "&quot;", "\"");
    out = StringUtil::ReplaceAll(out, "&apos;", "'");
    out = StringUtil::ReplaceAll(out, "&lt;", "<");
    out = StringUtil::ReplaceAll(out, "&gt;", ">");
    return StringUtil::ReplaceAll(out, "&amp;", "&");
}

std::string ImChatToOperatorMsg::ReplaceCustomEmoticon(const std::string& text,
                                                       const std::string& replacement) {
    const size_t open = text.find("[\"face\",\"");
    const size_t close = text.find("\"]");
    if (open == std::string::npos || close == std::string::npos || close < open) return text;
    const std::string marker = text.substr(open, close - open + 2);
    return StringUtil::ReplaceAllIgnoreCase(text, marker, replacement);
}

std::string ImChatToOperatorMsg::ReplaceOfflinePictures(const std::string& text) {
    try {
        static const boost::regex kOffPic("\\[\"offpic\",s*\"([^\"]+)\"\\]", boost::regex::perl);
        std::string out;
        auto last = text.cbegin();
        for (boost::sregex_iterator it(text.cbegin(), text.cend(), kOffPic), end; it != end; ++it) {
            const boost::smatch& m = *it;
            out.append(last, m[0].first);
            // The address goes into a quoted attribute: only a web address, made safe for it.
            const std::string address = VisitorMsg::WebAddress(m[1].str());
            if (!address.empty())
                out += "<img border='0' src='" + address + "'/>";
            else
                out.append(m[0].first, m[0].second);
            last = m[0].second;
        }
        out.append(last, text.cend());
        return out;
    } catch (const std::exception& e) {
        AnswerLog::Error("ImChatToOperatorMsg::ProcessMsg, Regex exception :", e.what());
    } catch (...) {
        AnswerLog::Error("ImChatToOperatorMsg::ProcessMsg, Regex exception : ", "raise a exception !");
    }
    return text;
}

void ImChatToOperatorMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    imtp = VisitorMsg::ChannelType(element.ReadAttributeString("imtp"));
    nna = element.ReadAttributeString("nna");
    im = element.ReadAttributeString("im");
    tim = element.ReadAttributeString("tim");
    author.offlineMsg = DownMsg::IsOne(element, "offlineMsg");
    author.nickName = StringUtil::Trim(element.ReadAttributeString("nickName"));
    author.nickNameSuffix = StringUtil::Trim(element.ReadAttributeString("nickNameSuffix"));
    author.isSelf = DownMsg::IsOne(element, "isSelf");
    author.chatMsgId = element.ReadAttributeString("chatMsgId");
    quoteData = VisitorMsg::DecodeQuoteData(element.ReadAttributeString("quoteData"));
    text = ElementText(element);
}

std::string ImChatToOperatorMsg::Converted(const AgentFaces& agent, const Visitor& v) const {
    const bool qq = StringUtil::LowerCase(v.channelType) == "qq";
    std::string out = qq ? UnescapeQq(text) : text;
    out = ReplaceCustomEmoticon(
        out, AppLanguage::GetInstance()->GetText("String", "10030", "[对方向您发送了一个自定义IM表情]"));
    if (qq) out = ReplaceOfflinePictures(out);
    out = agent.events->ConvertFaces(out, v.IsBcpChat() ? v.GetBcpChatKey() : v.channelType);
    return out;
}

void ImChatToOperatorMsg::ProcessMsg() {
    AgentFaces agent;
    bool created = false;
    Visitor* v = VisitorMsg::VisitorOf(vid, kImChatToOperatorCat, agent, &created);
    if (!v) return;
    ::Listener* listener = &agent.events->GetListener();
    if (created) {
        agent.updates->AddVidToUpdateGridList(v->id, v->state);
        DownMsg::Raise([listener] { listener->OnMsg81(); }, VPOS);
    }
    if (v->enterTime == -1) v->enterTime = tm;
    if (!nna.empty()) {
        v->contact.name = nna;
        v->SetNickName(nna);
    }
    v->recognizedId = vid;
    v->cookieId = imtp;
    v->SetImAccount(imtp, im);
    v->awaitingReply = true;
    if (text.empty()) return;

    const std::string converted = Converted(agent, *v);
    if (__CheckPointer(v->currentChat, kImChatToOperatorCat, std::to_string(__LINE__))) {
        v->currentChat->AddTextItem(VisitorMsg::ChannelSender(*v, author, tm), converted, "", "", "",
                                    quoteData);
        v->currentChat->visitorMessageFlag = true;
    }
    VisitorMsg::NotifyVisitorMessage(
        agent, *v, author,
        ReplaceEmojiInText(converted, AppLanguage::GetInstance()->GetText("String", "10192", "[表情]")));
    const std::string id = v->id;
    DownMsg::Raise([listener, id, converted] { listener->OnVisitorSendMsgToMe(id, converted); }, VPOS);
}

}  // namespace Quillmead::Vostrel
