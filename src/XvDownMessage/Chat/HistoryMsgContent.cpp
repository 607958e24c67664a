#include "XvDownMessage/Chat/HistoryMsgContent.h"

#include <json/json.h>
#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

#include "Common/EncodingUtil.h"
#include "Common/HtmlSanitizer.h"
#include "Common/StringUtil.h"
#include "platform/xml/NativeXml.h"
#include "platform/xml/PlainXml.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

// Most values carry no escape at all: they are taken as they are, without a copy.
std::string Decoded(std::string text) {
    const bool escaped = std::any_of(text.begin(), text.end(), [](char c) { return c == '%' || c == '+'; });
    return escaped ? DecodeHelper::Decode2URLParamValue(text) : std::move(text);
}
std::string Unescaped(std::string text) {
    return text.find("&amp;") == std::string::npos ? std::move(text)
                                                   : StringUtil::ReplaceAll(text, "&amp;", "&");
}
std::string DecodedUnescaped(std::string text) {
    return Unescaped(Decoded(std::move(text)));
}

// Typed reads of one JSON object, with JsonCpp's own conversions: a text member also takes a
// number or a boolean (written as JsonCpp writes them); a number member also takes a boolean or
// a real in range; a boolean member also takes a number. What JsonCpp cannot convert (an object
// or array for a text, a string for a number or a boolean) sets the error and reads as the
// default, so one odd reply never throws into the user-interface thread.
class JsonFields {
public:
    explicit JsonFields(const Json::Value& object) : m_object(object) {}

    bool Has(const char* name) const { return m_object.isMember(name); }
    const std::string& Error() const { return m_error; }
    bool Ok() const { return m_error.empty(); }

    std::string Text(const char* name) {
        const Json::Value* v = Find(name);
        if (!v || v->isNull()) return "";
        if (!v->isConvertibleTo(Json::stringValue)) return Fail(name, "convertible to a string");
        return v->asString();
    }
    int64_t Int64(const char* name) {
        return Convert<int64_t>(name, "an integer", [](const Json::Value& v) { return v.asInt64(); });
    }
    int Int(const char* name) {
        return Convert<int>(name, "a 32-bit integer", [](const Json::Value& v) { return v.asInt(); });
    }
    bool Bool(const char* name) {
        return Convert<bool>(name, "a boolean", [](const Json::Value& v) { return v.asBool(); });
    }
    const Json::Value* Member(const char* name) const { return Find(name); }

private:
    const Json::Value* Find(const char* name) const {
        return m_object.isObject() ? m_object.find(name, name + std::char_traits<char>::length(name))
                                   : nullptr;
    }
    std::string Fail(const char* name, const char* expected) {
        if (m_error.empty()) m_error = std::string("member \"") + name + "\" is not " + expected;
        return "";
    }
    template <class T, class Read>
    T Convert(const char* name, const char* expected, Read read) {
        const Json::Value* v = Find(name);
        if (!v || v->isNull()) return T();
        // Strings, arrays and objects are what JsonCpp refuses to read as numbers or booleans.
        if (v->isString() || v->isArray() || v->isObject()) {
            Fail(name, expected);
            return T();
        }
        try {
            return read(*v);
        } catch (const Json::Exception&) {  // out of the type's range
            Fail(name, expected);
            return T();
        }
    }

    const Json::Value& m_object;
    std::string m_error;
};

std::string StyledText(const Json::Value& value) {
    Json::StyledWriter writer;
    return writer.write(value);
}

// The text between the first ">" and the closing tag, "" when either is missing.
std::string Between(const std::string& xml, size_t from, const std::string& closing) {
    if (from == std::string::npos) return "";
    size_t end = xml.find(closing, from);
    return end == std::string::npos ? "" : xml.substr(from, end - from);
}

}  // namespace

// The record element's reads, shared by both element types (a named namespace: the record
// reading template uses them).
namespace historyxml {

// The attributes of a record element that the record forms read, looked up once in one pass
// over the element's attributes: a record is asked for many names, most of which it does not
// carry. The first of a name counts.
enum class Attr {
    tm,
    chatMsgId,
    quoteData,
    nickName,
    nickNameSuffix,
    isSelf,
    autoReplyType,
    oid,
    na,
    opId,
    opName,
    sender,
    opna,
    fid,
    fna,
    fsz,
    ftp,
    act,
    furl,
    width,
    height,
    thumbImgUrl,
    revokeTime,
    revokeOpName,
    revokeOpId,
    count
};

Attr AttrOf(std::string_view n) {
    switch (n.size()) {
        case 2:
            return n == "tm" ? Attr::tm : n == "na" ? Attr::na : Attr::count;
        case 3:
            return n == "oid"   ? Attr::oid
                   : n == "fid" ? Attr::fid
                   : n == "fna" ? Attr::fna
                   : n == "fsz" ? Attr::fsz
                   : n == "ftp" ? Attr::ftp
                   : n == "act" ? Attr::act
                                : Attr::count;
        case 4:
            return n == "opId"   ? Attr::opId
                   : n == "opna" ? Attr::opna
                   : n == "furl" ? Attr::furl
                                 : Attr::count;
        case 5:
            return n == "width" ? Attr::width : Attr::count;
        case 6:
            return n == "isSelf"   ? Attr::isSelf
                   : n == "opName" ? Attr::opName
                   : n == "sender" ? Attr::sender
                   : n == "height" ? Attr::height
                                   : Attr::count;
        case 8:
            return n == "nickName" ? Attr::nickName : Attr::count;
        case 9:
            return n == "chatMsgId" ? Attr::chatMsgId : n == "quoteData" ? Attr::quoteData : Attr::count;
        case 10:
            return n == "revokeTime" ? Attr::revokeTime : n == "revokeOpId" ? Attr::revokeOpId : Attr::count;
        case 11:
            return n == "thumbImgUrl" ? Attr::thumbImgUrl : Attr::count;
        case 12:
            return n == "revokeOpName" ? Attr::revokeOpName : Attr::count;
        case 13:
            return n == "autoReplyType" ? Attr::autoReplyType : Attr::count;
        case 14:
            return n == "nickNameSuffix" ? Attr::nickNameSuffix : Attr::count;
        default:
            return Attr::count;
    }
}

class RecordAttributes {
public:
    explicit RecordAttributes(const tinyxml2::XMLElement* element) {
        for (const tinyxml2::XMLAttribute* a = element ? element->FirstAttribute() : nullptr; a;
             a = a->Next())
            Keep(a->Name(), a->Value());
    }
    explicit RecordAttributes(const Xml::PlainNode& element) {
        for (const Xml::PlainNode::Attribute* a = element.AttributesBegin(); a != element.AttributesEnd();
             ++a)
            Keep(a->name, a->value);
    }
    const std::string_view* Find(Attr a) const {
        const auto i = static_cast<size_t>(a);
        return m_present[i] ? &m_values[i] : nullptr;
    }
    std::string ReadString(Attr a) const {
        const std::string_view* v = Find(a);
        return v ? std::string(*v) : std::string();
    }
    // Into a field, in place: most are absent or short.
    void Read(Attr a, std::string& field) const {
        if (const std::string_view* v = Find(a))
            field.assign(*v);
        else
            field.clear();
    }
    // As the element reads do: absent reads as "", which is no number.
    bool TryReadInt(Attr a, int& value, std::string* error) const {
        const std::string_view* v = Find(a);
        return Xml::StrToInt(v ? *v : std::string_view(), value, error);
    }
    bool TryReadInt64(Attr a, int64_t& value, std::string* error) const {
        const std::string_view* v = Find(a);
        return Xml::StrToInt64(v ? *v : std::string_view(), value, error);
    }

private:
    void Keep(std::string_view name, std::string_view value) {
        const Attr slot = AttrOf(name);
        const auto i = static_cast<size_t>(slot);
        if (slot != Attr::count && !m_present[i]) {
            m_present[i] = true;
            m_values[i] = value;
        }
    }

    std::string_view m_values[static_cast<size_t>(Attr::count)];
    bool m_present[static_cast<size_t>(Attr::count)] = {};
};

// What the record reading needs of either element type.
std::string_view NameOf(const Xml::XmlNode& e) {
    return e ? std::string_view(e.Raw()->Name()) : std::string_view();
}
std::string_view NameOf(const Xml::PlainNode& e) {
    return e.Name();
}
const tinyxml2::XMLElement* ElementOf(const Xml::XmlNode& e) {
    return e.Raw();
}
const Xml::PlainNode& ElementOf(const Xml::PlainNode& e) {
    return e;
}
Xml::XmlAttributes AttributesOf(const Xml::XmlNode& e) {
    return Xml::XmlAttributes(e);
}
const Xml::PlainNode& AttributesOf(const Xml::PlainNode& e) {
    return e;
}
std::string ReadAttr(const Xml::XmlAttributes& a, const char* name) {
    return a.ReadString(name);
}
std::string ReadAttr(const Xml::PlainNode& a, const char* name) {
    return a.ReadAttributeString(name);
}
// The child texts in order: `visit(value, isCharacterData)`, false from it stops.
template <class Visit>
void ForEachText(const Xml::XmlNode& e, Visit&& visit) {
    for (const tinyxml2::XMLNode* node = e.Raw() ? e.Raw()->FirstChild() : nullptr; node;
         node = node->NextSibling()) {
        const tinyxml2::XMLText* t = node->ToText();
        if (t && !visit(std::string_view(t->Value()), t->CData())) return;
    }
}
template <class Visit>
void ForEachText(const Xml::PlainNode& e, Visit&& visit) {
    e.ForEachText(visit);
}

bool IsTextRecord(std::string_view name) {
    return name == "I" || name == "he" || name == "j";
}

// The content elements a record's first child element is read as; a text record with another
// keeps the markup it holds as its text.
bool IsContentElement(std::string_view c) {
    return c == "image" || c == "video" || c == "voice" || c == "articles" || c == "location" ||
           c == "link" || c == "track" || c == "order" || c == "cardMsg" ||
           HistoryMsgContent::IsJsonCardMsgType(c) || c == "miniprogram";
}

}  // namespace historyxml

bool HistoryMsgContent::IsJsonCardMsgType(std::string_view type) {
    static const std::array<std::string_view, 14> kTypes = {
        "product_ds",   "shoppingCart",  "wishlist",     "trackInformation", "guessLikeInformation",
        "hotItems",     "commonProduct", "customStyle1", "coupon_ds",        "customStyle3",
        "customStyle4", "order_ds",      "commonOrder",  "customStyle2"};
    for (auto t : kTypes)
        if (t == type) return true;
    return false;
}

bool HistoryMsgContent::Restore(const Json::Value& item, std::string* error) {
    nMsgType = ContentNone;
    if (!item.isObject()) {
        nSenderType = SenderUnknown;
        if (error) *error = "record is not an object";
        return false;
    }
    JsonFields f(item);
    auto done = [&]() {
        if (error) *error = f.Error();
        return f.Ok();
    };
    const std::string personType = f.Text("personType");
    if (f.Has("name")) strSenderName = f.Text("name");
    const std::string msgType = f.Text("msgType");
    if (personType == "operator") {
        nSenderType = SenderOperator;
        if (f.Has("oid")) strSenderId = f.Text("oid");
    } else if (personType == "visitor") {
        nSenderType = SenderVisitor;
    } else if (personType == "system") {
        nSenderType = SenderSystem;
    } else if (personType == "robot") {
        nSenderType = SenderRobot;
    } else if (personType == "intelligentAssistant") {
        nSenderType = SenderAssistant;
    } else if (personType == "rangeTime") {
        // the sender type stays as it is
    } else if (personType == "massMsg") {
        nSenderType = SenderMassMessage;
        if (f.Has("personId")) strSenderId = f.Text("personId");
    } else {
        nSenderType = SenderUnknown;
        return done();
    }
    const std::string flag = f.Has("flag") ? f.Text("flag") : std::string();
    if (flag == "join")
        nSenderType = SenderJoinedHelper;
    else if (flag == "exitjoin")
        nSenderType = SenderHelperLeft;
    else if (flag == "insert")
        nSenderType = SenderInserted;
    else if (flag == "exitinsert")
        nSenderType = SenderInserterLeft;
    else if (flag == "offline")
        nSenderType = SenderOffline;

    llTime = f.Int64("tm");
    if (f.Has("chatMsgId")) strChatMsgId = f.Text("chatMsgId");
    if (f.Has("timeOutTime")) strTimeOutTime = f.Text("timeOutTime");
    bHasRevoke = f.Bool("hasRevoke");
    if (bHasRevoke) {
        strRevokeTime = f.Text("revokeTime");
        strRevokeName = f.Text("revokeName");
        strRevokeId = strSenderId;
    }
    if (f.Has("nickName")) strNickName = f.Text("nickName");
    if (f.Has("nickNameSuffix")) strNickNameSuffix = f.Text("nickNameSuffix");
    if (f.Has("isSelf")) bIsSelf = f.Text("isSelf") == "1";
    strQuoteData = f.Text("quoteDataStr");
    if (!f.Ok()) return done();

    auto size = [&]() { return std::to_string(f.Int("width")) + "," + std::to_string(f.Int("height")); };
    if (msgType == "text") {
        nMsgType = ContentText;
        strText = f.Text("text");
        strAutoReplyType = f.Text("autoReplyType");
    } else if (msgType == "image") {
        nMsgType = ContentPicture;
        strUrl = DecodedUnescaped(f.Text("imgUrl"));
        strSize = size();
        strThumbUrl = DecodedUnescaped(f.Text("thumbImgUrl"));
    } else if (msgType == "sync" && f.Has("type")) {
        const std::string type = f.Text("type");
        int kind = type == "goods"           ? ContentGoods
                   : type == "order"         ? ContentOrder
                   : IsJsonCardMsgType(type) ? ContentJsonCard
                                             : ContentNone;
        if (kind != ContentNone) {
            nMsgType = kind;
            const Json::Value* data = f.Member("data");
            strText = data ? StyledText(*data) : StyledText(Json::Value());
        }
    } else if (msgType == "file") {
        nMsgType = ContentFile;
        strFileId = f.Text("fileId");
        strFileName = f.Text("fileName");
        strFileType = f.Text("ftype");
        strFileUrl = f.Text("fileUrl");
        strFileSize = std::to_string(f.Int64("fsize"));
        nWidth = 0;
        nHeight = 0;
        strThumbUrl.clear();
        strFileAct = "0";
    } else if (msgType == "voice") {
        nMsgType = ContentVoice;
        strUrl = Unescaped(f.Text("voiceUrl"));
        strDuration = f.Text("duration");
        strVoiceText = Decoded(f.Text("title"));
        if (f.Has("recognition")) strRecognition = f.Text("recognition");
    } else if (msgType == "location") {
        nMsgType = ContentLocation;
        strUrl = DecodedUnescaped(f.Text("imgUrl"));
        strLabel = f.Text("label");
        strJumpUrl = DecodedUnescaped(f.Text("jumpUrl"));
        strAddress = f.Text("address");
    } else if (msgType == "link") {
        nMsgType = ContentLink;
        strUrl = DecodedUnescaped(f.Text("linkUrl"));
        strTitle = Decoded(f.Text("title"));
    } else if (msgType == "video") {
        nMsgType = ContentVideo;
        strUrl = DecodedUnescaped(f.Text("videoUrl"));
        strThumbUrl = DecodedUnescaped(f.Text("thumbImgUrl"));
        strTitle = Decoded(f.Text("title"));
        strSize = size();
    } else if (msgType == "news") {
        nMsgType = ContentNews;
        vecNewsTitle.clear();
        vecNewsImageUrl.clear();
        vecNewsLinkUrl.clear();
        vecNewsDesc.clear();
        const Json::Value* items = f.Member("items");
        if (items && items->isArray()) {
            for (const Json::Value& article : *items) {
                JsonFields a(article);
                if (!article.isObject()) continue;
                std::string title = Decoded(a.Text("title"));
                std::string image = DecodedUnescaped(a.Text("imageUrl"));
                std::string link = DecodedUnescaped(a.Text("linkUrl"));
                std::string desc = Decoded(a.Text("desc"));
                if (!a.Ok()) {
                    if (error) *error = "news article: " + a.Error();
                    return false;
                }
                vecNewsTitle.push_back(title);
                vecNewsImageUrl.push_back(image);
                vecNewsLinkUrl.push_back(link);
                vecNewsDesc.push_back(desc);
            }
        }
    } else if (msgType == "track" || msgType == "order" || msgType == "cardMsg" ||
               IsJsonCardMsgType(msgType)) {
        nMsgType = msgType == "track"     ? ContentGoods
                   : msgType == "order"   ? ContentOrder
                   : msgType == "cardMsg" ? ContentCard
                                          : ContentJsonCard;
        strText = f.Text("text");
    } else if (msgType == "miniprogram") {
        nMsgType = ContentMiniProgram;
        strTitle = Decoded(f.Text("title"));
        strUrl = DecodedUnescaped(f.Text("url"));
        strOperatorLink = DecodedUnescaped(f.Text("operatorLink"));
    } else {
        nMsgType = ContentText;
        strText.clear();
    }
    return done();
}

void HistoryMsgContent::Restore(const Xml::XmlNode& element, const std::string& chatOperatorId,
                                const std::string& chatOperatorName) {
    RestoreElement(element, chatOperatorId, chatOperatorName);
}

void HistoryMsgContent::Restore(const Xml::PlainNode& element, const std::string& chatOperatorId,
                                const std::string& chatOperatorName) {
    RestoreElement(element, chatOperatorId, chatOperatorName);
}

bool HistoryMsgContent::PlainReadable(const Xml::PlainNode& element) {
    using namespace historyxml;
    const Xml::PlainNode child = element.FirstElement();
    return !child || !IsTextRecord(element.Name()) || IsContentElement(child.Name());
}

template <class Node>
void HistoryMsgContent::RestoreElement(const Node& element, const std::string& chatOperatorId,
                                       const std::string& chatOperatorName) {
    using namespace historyxml;
    nMsgType = ContentNone;
    const std::string_view name = NameOf(element);
    const RecordAttributes attributes(ElementOf(element));

    // Quoted message: percent-decoded, Base64, percent-decoded again; a failing step keeps the
    // value reached so far.
    attributes.Read(Attr::quoteData, strQuoteData);
    if (!strQuoteData.empty()) {
        strQuoteData = Decoded(strQuoteData);
        std::string bytes;
        if (Base64Decode(strQuoteData, bytes)) {
            strQuoteData = Decoded(bytes);
        } else {
            LOG_ERROR("HistoryMsgContent::Restore Decode strQuoteData failed", "not Base64");
        }
    }

    auto nick = [&]() {
        attributes.Read(Attr::nickName, strNickName);
        attributes.Read(Attr::nickNameSuffix, strNickNameSuffix);
        const std::string_view* self = attributes.Find(Attr::isSelf);
        bIsSelf = self && *self == "1";
    };
    auto oidNa = [&]() {
        attributes.Read(Attr::oid, strSenderId);
        attributes.Read(Attr::na, strSenderName);
    };
    if (name == "I") {
        nSenderType = SenderOperator;
        strSenderId = chatOperatorId;
        strSenderName = chatOperatorName;
        nick();
        attributes.Read(Attr::autoReplyType, strAutoReplyType);
    } else if (name == "he") {
        nSenderType = SenderVisitor;
        nick();
    } else if (name == "j") {
        nSenderType = SenderOperator;
        oidNa();
        attributes.Read(Attr::autoReplyType, strAutoReplyType);
    } else if (name == "join" || name == "exitjoin" || name == "insert" || name == "exitinsert") {
        nSenderType = name == "join"       ? SenderJoinedHelper
                      : name == "exitjoin" ? SenderHelperLeft
                      : name == "insert"   ? SenderInserted
                                           : SenderInserterLeft;
        oidNa();
    } else if (name == "mass") {
        nSenderType = SenderMassMessage;
        attributes.Read(Attr::opId, strSenderId);
        attributes.Read(Attr::opName, strSenderName);
    } else if (name == "robot") {
        nSenderType = SenderRobot;
        attributes.Read(Attr::na, strSenderName);
    } else if (name == "file") {
        nMsgType = ContentFile;
        attributes.Read(Attr::autoReplyType, strAutoReplyType);
        nick();
        const std::string sender = attributes.ReadString(Attr::sender);
        if (sender == "he") {
            nSenderType = SenderVisitor;
        } else if (sender == "I") {
            nSenderType = SenderOperator;
            strSenderId = chatOperatorId;
            strSenderName = chatOperatorName;
        } else if (sender == "j") {
            nSenderType = SenderOperator;
            attributes.Read(Attr::opId, strSenderId);
            attributes.Read(Attr::opna, strSenderName);
        }
        attributes.Read(Attr::fid, strFileId);
        attributes.Read(Attr::fna, strFileName);
        attributes.Read(Attr::fsz, strFileSize);
        attributes.Read(Attr::ftp, strFileType);
        attributes.Read(Attr::act, strFileAct);
        attributes.Read(Attr::furl, strFileUrl);
        int w = 0, h = 0;
        std::string err;
        if (attributes.TryReadInt(Attr::width, w, &err) && attributes.TryReadInt(Attr::height, h, &err)) {
            nWidth = w;
            nHeight = h;
        } else {
            nWidth = 0;
            nHeight = 0;
            LOG_ERROR(
                "HistoryMsgContent::Restore: String ss = ln->AttributeValueByNameWide[width] catch error",
                err);
        }
        strThumbUrl = DecodedUnescaped(attributes.ReadString(Attr::thumbImgUrl));
    } else if (name == "offline") {
        nSenderType = SenderOffline;
    } else if (name == "system") {
        nSenderType = SenderSystem;
    } else if (name == "revoke") {
        nSenderType = SenderRevoke;
        attributes.Read(Attr::revokeTime, strRevokeTime);
        attributes.Read(Attr::revokeOpName, strRevokeName);
        attributes.Read(Attr::revokeOpId, strRevokeId);
    } else if (name == "IA") {
        nSenderType = SenderAssistant;
    } else if (name == "AIRobotSummaryFlag") {
        nSenderType = SenderAiRobotSummary;
        nMsgType = ContentAiSummary;
        attributes.Read(Attr::chatMsgId, strSummaryMsgId);
    } else {
        nSenderType = SenderUnknown;
        return;
    }

    std::string err;
    if (!attributes.TryReadInt64(Attr::tm, llTime, &err)) {
        llTime = 0;
        LOG_ERROR("HistoryMsgContent::Restore: XvDownMessage 37 StrToInt exception", err);
    }
    attributes.Read(Attr::chatMsgId, strChatMsgId);
    if (nMsgType == ContentFile) return;

    const Node child = element.FirstElement();
    if (child) {
        const std::string_view c = NameOf(child);
        const auto childAttributes = AttributesOf(child);
        auto attr = [&](const char* n) { return ReadAttr(childAttributes, n); };
        if (c == "image") {
            nMsgType = ContentPicture;
            strUrl = DecodedUnescaped(attr("url"));
            strSize = attr("actualsize");
            strThumbUrl = DecodedUnescaped(attr("thumbImgUrl"));
        } else if (c == "video") {
            nMsgType = ContentVideo;
            strUrl = DecodedUnescaped(attr("url"));
            strThumbUrl = DecodedUnescaped(attr("thumbUrl"));
        } else if (c == "voice") {
            nMsgType = ContentVoice;
            strUrl = Unescaped(attr("url"));
            strDuration = attr("vt");
            strVoiceText = Decoded(attr("text"));
        } else if (c == "articles") {
            nMsgType = ContentNews;
            vecNewsTitle.clear();
            vecNewsImageUrl.clear();
            vecNewsLinkUrl.clear();
            vecNewsDesc.clear();
            for (const Node& a : child.Elements()) {
                vecNewsTitle.push_back(Decoded(a.ReadAttributeString("title")));
                vecNewsImageUrl.push_back(DecodedUnescaped(a.ReadAttributeString("imageUrl")));
                vecNewsLinkUrl.push_back(DecodedUnescaped(a.ReadAttributeString("clickUrl")));
                vecNewsDesc.push_back(Decoded(a.ReadAttributeString("desc")));
            }
        } else if (c == "location") {
            nMsgType = ContentLocation;
            strUrl = DecodedUnescaped(attr("url"));
            strLabel = attr("label");
            strJumpUrl = DecodedUnescaped(attr("jumpUrl"));
            strAddress = attr("address");
        } else if (c == "link") {
            nMsgType = ContentLink;
            std::string url = attr("url");
            strUrl = DecodedUnescaped(url.empty() ? attr("linkUrl") : url);
            strTitle = Decoded(attr("title"));
            strDesc = Decoded(attr("desc"));
        } else if (c == "track" || c == "order" || c == "cardMsg" || IsJsonCardMsgType(c)) {
            nMsgType = c == "track"     ? ContentGoods
                       : c == "order"   ? ContentOrder
                       : c == "cardMsg" ? ContentCard
                                        : ContentJsonCard;
            strText = child.Value();
        } else if (c == "miniprogram") {
            nMsgType = ContentMiniProgram;
            strTitle = Decoded(attr("title"));
            strUrl = DecodedUnescaped(attr("url"));
            strOperatorLink = DecodedUnescaped(attr("operatorLink"));
        } else {
            nMsgType = ContentText;
            strText.clear();
            // The direct reader keeps no markup: PlainReadable refuses such a record.
            if constexpr (std::is_same_v<Node, Xml::XmlNode>) {
                if (IsTextRecord(name)) {
                    const std::string xml = element.OuterXml();
                    size_t gt = xml.find('>');
                    strText =
                        Between(xml, gt == std::string::npos ? gt : gt + 1, "</" + std::string(name) + ">");
                }
            }
        }
        return;
    }

    if (nSenderType != SenderAiRobotSummary) nMsgType = ContentText;
    // The content as the XML writer writes it: a CDATA section's text unchanged, plain text with
    // its character escapes.
    strText.clear();
    ForEachText(element, [&](std::string_view value, bool characterData) {
        if (characterData) {
            strText = value;
            return false;
        }
        strText += HtmlSanitizer::EscapeText(value);
        return true;
    });
}

}  // namespace Quillmead::Vostrel
