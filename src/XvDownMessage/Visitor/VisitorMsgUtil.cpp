#include "XvDownMessage/Visitor/VisitorMsgUtil.h"

#include <tinyxml2.h>

#include <memory>

#include "Common/EncodingUtil.h"
#include "Common/HtmlHelper.h"
#include "Common/HtmlSanitizer.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentRecords.h"
#include "agent/AgentSends.h"
#include "agent/AgentUpdates.h"
#include "agent/VisitorTable.h"
#include "model/ChatItem.h"
#include "model/CommonFunc.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "platform/xml/AnsiCodePage.h"
#include "platform/xml/NativeXml.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel::VisitorMsg {

Attributes::Attributes(const Xml::XmlNode& element) {
    const tinyxml2::XMLElement* e = element.Raw();
    if (!e) return;
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
        m_items.emplace_back(a->Name(), a->Value());
}

const std::string_view* Attributes::Find(std::string_view name) const {
    for (const auto& [key, value] : m_items)
        if (key == name) return &value;
    return nullptr;
}

std::string Attributes::Text(std::string_view name) const {
    const std::string_view* value = Find(name);
    return value ? std::string(*value) : std::string();
}

int Attributes::Int(std::string_view name, int fallback, const std::string& category,
                    bool emptyIsFallback) const {
    const std::string text = Text(name);
    if (emptyIsFallback && text.empty()) return fallback;
    return DownMsg::IntOf(text, fallback, category);
}

int64_t Attributes::Int64(std::string_view name, int64_t fallback, const std::string& category,
                          bool emptyIsFallback) const {
    const std::string text = Text(name);
    if (emptyIsFallback && text.empty()) return fallback;
    int64_t value = 0;
    std::string error;
    if (Xml::StrToInt64(text, value, &error)) return value;
    AnswerLog::Error(category, error);
    return fallback;
}

Visitor* FindOrCreate(const AgentFaces& agent, const std::string& vid, bool* created) {
    Visitor* visitor = agent.lookup->Visitors().Find(vid);
    if (created) *created = visitor == nullptr;
    if (visitor) return visitor;
    visitor = agent.lookup->Visitors().Add(std::make_unique<Visitor>(vid));
    visitor->recognizedId = vid;
    return visitor;
}

void TellListener(const char* category, const std::function<void(::Listener&)>& poster,
                  const std::string& position) {
    const AgentFaces agent = DownMsg::Agent(category);
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, poster] { poster(*listener); }, position);
}

Operator* OwnerOf(const AgentFaces& agent, const std::string& oid) {
    if (oid.empty()) return nullptr;
    Operator* owner = agent.lookup->GetOperatorByID(oid);
    return owner ? owner : agent.updates->AddOperator(std::make_shared<Operator>(oid));
}

Visitor* VisitorOf(const std::string& vid, const char* category, AgentFaces& agent, bool* created) {
    agent = {};
    if (vid.empty()) {
        AnswerLog::Error(category, "The visitorId is empty !");
        return nullptr;
    }
    agent = DownMsg::Agent(category);
    return agent ? FindOrCreate(agent, vid, created) : nullptr;
}

void EnterQueue(const AgentFaces& agent, Visitor& v, bool created, int kind) {
    if (created && (kind == 0 || kind == 1)) agent.sends->ActionGetVisitorInfo(v.id);
    if (v.nameShowType == 1) {
        v.SetNickName("");
        v.SetNameShowType(0);
    }
}

bool StartAnswerWait(Visitor& v, int64_t chatStart, int64_t now) {
    if (v.prevState == VisitorState::Waiting) {
        v.startTime = chatStart;
        return false;
    }
    if (!v.atf) return false;
    v.startTime = now;
    return true;
}

Visitor* FindByIdOrAccount(const AgentFaces& agent, const std::string& idOrAccount) {
    Visitor* visitor = agent.lookup->GetVisitorByID(idOrAccount);
    return visitor ? visitor : agent.lookup->GetVisitorByIM(idOrAccount);
}

std::string AreaText(const std::string& country, const std::string& province, const std::string& city) {
    const std::string home = AppLanguage::GetInstance()->GetText("String", "10026", "中国");
    return (country == home ? std::string() : country) + " " + province + " " + city;
}

SendInfo SystemLine(int64_t tm) {
    SendInfo info;
    info.authorKind = ChatAuthor::System;
    info.time = tm;
    info.status = SendStatus::Success;
    return info;
}

bool AddSystemLine(VChatItems* chat, const std::string& text, int64_t tm, const std::string& where) {
    if (!__CheckPointer(chat, where, "0")) return false;
    chat->AddTextItem(SystemLine(tm), text, "", "", "", "");
    return true;
}

void FileCurrentChat(Visitor* visitor, int64_t endTime) {
    VChatItems* chat = visitor ? visitor->currentChat : nullptr;
    if (!chat) return;
    // While the chat is still open these take it out of its operators' chat sets.
    chat->SetOperator(nullptr);
    chat->SetParticipants("");
    chat->endTime = endTime;
    visitor->pastChats.push_back(chat);
    visitor->currentChat = nullptr;
}

void ChannelIdentity::Read(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    im = element.ReadAttributeString("im");
    tim = element.ReadAttributeString("tim");
    imtp = ChannelType(element.ReadAttributeString("imtp"));
}

void ChannelIdentity::ApplyTo(Visitor& v, int64_t tm) const {
    v.SetImAccount(imtp, im);
    if (v.enterTime == -1) v.enterTime = tm;
    if (!tim.empty()) v.tim = tim;
    v.awaitingReply = true;
}

Visitor* KnownVisitor(const std::string& vid, const char* category, AgentFaces& agent, bool byAccount,
                      const char* warning) {
    agent = DownMsg::Agent(category);
    if (!agent) return nullptr;
    Visitor* visitor = byAccount ? FindByIdOrAccount(agent, vid) : agent.lookup->GetVisitorByID(vid);
    if (!visitor) AnswerLog::Warn(category, warning);
    return visitor;
}

bool InChat(const Visitor& v, const char* category) {
    if (v.currentChat) return true;
    AnswerLog::Warn(category, "chats is null");
    return false;
}

Visitor* ChattingVisitor(const std::string& vid, const char* category, AgentFaces& agent, bool byAccount) {
    Visitor* visitor = KnownVisitor(vid, category, agent, byAccount);
    return visitor && InChat(*visitor, category) ? visitor : nullptr;
}

void SetLocation(Visitor& v, const std::string& country, const std::string& province,
                 const std::string& city) {
    v.area = AreaText(country, province, city);
    v.country = country;
    v.province = province;
    v.city = city;
}

void SetChannel(Visitor& v, const std::string& type, const std::string& name, const std::string& subType,
                const std::string& picture) {
    v.SetImType(type);
    v.imTypeName = name;
    v.imTypeFlag = subType;
    v.imPicUrl = picture;
}

void ResetForChat(Visitor& v, const std::string& chatId, bool quoteSupported) {
    v.evaluationKind.clear();
    v.evaluationSummary.clear();
    v.evaluationDialogue.clear();
    v.chatValue = 0;
    if (v.autoInputCache.chatId != chatId) {
        v.autoInputCache.status = 0;
        v.autoInputCache.flag = false;
    }
    v.hasQuote = false;
    v.quote = RefMsgInfo{};
    v.supQuote = quoteSupported;
}

void WebVisitorRecord::Read(const Xml::XmlNode& element, const Categories& categories) {
    const Attributes a(element);
    vid = a.Text("vid");
    vna = a.Text("vna");
    vtp = a.Int("vtp", 3, categories.vtp);
    etm = a.Int64("etm", 0, categories.etm);
    if (categories.wtm) wtm = a.Int64("wtm", 0, categories.wtm);
    ip = a.Text("ip");
    cou = a.Text("cou");
    pvc = a.Text("pvc");
    ct = a.Text("ct");
    lan = a.Text("lan");
    ckid = a.Text("ckid");
    tms = a.Int("tms", 1, categories.tms);
    channelType = a.Text("channelType");
    if (channelType.empty()) channelType = "web";
    isVip = a.IsOne("isVip");
    imtpName = a.Text("imtpName");
    imPicURL = HtmlHelper::HtmlToText(DecodeHelper::Decode2URLParamValue(a.Text("imPicURL")));
    imtpFlag = a.Text("imtpFlag");
    ex = DecodeHelper::Decode2URLParamValue(a.Text("ex"));
    enterUrl = a.Text("enterUrl");
    cid = a.Text("cid");
}

void WebVisitorRecord::ApplyTo(Visitor& v) const {
    v.leaveTime = -1;
    v.recognizedId = vid;
    v.enterTime = etm;
    v.visitorType = vtp;
    v.contact.name = vna;
    v.contact.customerId = cid;
    v.cookieId = ckid;
    v.visitTimes = tms;
    v.ip = ip;
    SetLocation(v, cou, pvc, ct);
    v.SetVip(isVip);
    v.extraInfo = ex;
    if (v.language.empty()) v.language = lan;
    SetChannel(v, channelType, imtpName, imtpFlag, imPicURL);
}

SendInfo ChannelSender(const Visitor& visitor, const ChannelAuthor& author, int64_t tm) {
    SendInfo info;
    info.authorKind = author.isSelf       ? ChatAuthor::ImCompanySide
                      : author.offlineMsg ? ChatAuthor::ImVisitor
                                          : ChatAuthor::Visitor;
    if (!author.isSelf) info.authorId = visitor.id;
    info.chatMsgId = author.chatMsgId;
    info.time = tm;
    if (visitor.IsWeCom()) info.authorName = author.nickName;
    info.status = SendStatus::Success;
    if (visitor.IsGroupChat() && !author.isSelf) info.nickNameSuffix = author.nickNameSuffix;
    return info;
}

void NotifyVisitorMessage(const AgentFaces& agent, Visitor& visitor, const ChannelAuthor& author,
                          const std::string& content) {
    if (author.isSelf || (visitor.IsGroupChat() && author.offlineMsg)) return;
    NotifyChatParameter notice;
    notice.scene = 9;  // a visitor's message
    notice.text = visitor.id;
    if (visitor.IsGroupChat()) {
        notice.title = visitor.GetDisplayName();
    } else {
        const std::string name =
            visitor.IsWeCom() && !author.nickName.empty() ? author.nickName : visitor.GetDisplayName();
        notice.title = AppLanguage::GetInstance()->GetText("String", "10157", "访客") + " " + name;
    }
    notice.content = content;
    notice.value = visitor.GetNewMsgCount();
    if (!agent.events->NotifyChatNotice(notice))
        LOG_INFO("VisitorMsg::NotifyVisitorMessage",
                 "message of " + visitor.id + ", " + std::to_string(content.size()) + " bytes");
}

std::string ChannelType(const std::string& imtp) {
    using namespace ImChannelTypes;
    static constexpr std::string_view kKnown[] = {Qq,
                                                  Fetion,
                                                  Wechat,
                                                  Yichat,
                                                  SdkChat,
                                                  Web,
                                                  WebPhone,
                                                  BcpChat,
                                                  WeCom,
                                                  Line,
                                                  Douyin,
                                                  Xiaohongshu,
                                                  XiaohongshuMiniProgram,
                                                  WxShop,
                                                  WechatKf};
    for (std::string_view known : kKnown)
        if (StringUtil::SameText(imtp, known)) return std::string(known);
    return StringUtil::LowerCase(imtp);
}

namespace {

// Decoded bytes of a legacy client are UTF-8 or the legacy code page's; anything else is made
// valid so that it can reach a page.
std::string BytesAsText(const std::string& bytes) {
    if (Utf16::IsValidUtf8(bytes)) return bytes;
    std::string utf8;
    if (GbkToUtf8(bytes, utf8)) return utf8;
    return Utf16::ToValidUtf8(bytes);
}

}  // namespace

std::string DecodeQuoteData(const std::string& raw) {
    if (raw.empty()) return raw;
    const std::string once = DecodeHelper::Decode2URLParamValue(raw);
    std::string bytes;
    if (!Base64Decode(once, bytes)) {
        AnswerLog::Error("VisitorMsg::DecodeQuoteData",
                         "quote of " + std::to_string(once.size()) + " bytes is no Base64");
        return once;
    }
    return DecodeHelper::Decode2URLParamValue(BytesAsText(bytes));
}

std::string RepairedPictureAddress(const std::string& raw) {
    std::string text = raw;
    bool ascii = true;
    for (unsigned char c : raw) ascii = ascii && c < 0x80;
    if (!ascii) {
        std::string repaired = Xml::AnsiCodePage::RedecodeAsUtf8(raw);
        if (Utf16::IsValidUtf8(repaired)) text = std::move(repaired);
    }
    return HtmlHelper::HtmlToText(text);
}

std::string WebAddress(const std::string& url) {
    // The rule's result is checked once more as a whole, so that a bare scheme ("http://" left
    // of an address of blanks and control characters) is no address either.
    const std::string address = HtmlSanitizer::PageAddress(url, HtmlSanitizer::AddressUse::Link);
    return HtmlHelper::IsPlainWebAddress(address) ? address : std::string();
}

}  // namespace Quillmead::Vostrel::VisitorMsg
