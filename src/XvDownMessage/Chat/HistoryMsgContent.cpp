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
#include "runtime/AnswerLog.h"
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

namespace {

// The sender of a JSON record from its person type and flag; false for an unknown person type.
bool ReadJsonSender(HistoryMsgContent& m, JsonFields& f, const std::string& personType) {
    if (personType == "operator") {
        m.nSenderType = HistoryMsgContent::SenderOperator;
        if (f.Has("oid")) m.strSenderId = f.Text("oid");
    } else if (personType == "visitor") {
        m.nSenderType = HistoryMsgContent::SenderVisitor;
    } else if (personType == "system") {
        m.nSenderType = HistoryMsgContent::SenderSystem;
    } else if (personType == "robot") {
        m.nSenderType = HistoryMsgContent::SenderRobot;
    } else if (personType == "intelligentAssistant") {
        m.nSenderType = HistoryMsgContent::SenderAssistant;
    } else if (personType == "rangeTime") {
        // the sender type stays as it is
    } else if (personType == "massMsg") {
        m.nSenderType = HistoryMsgContent::SenderMassMessage;
        if (f.Has("personId")) m.strSenderId = f.Text("personId");
    } else {
        m.nSenderType = HistoryMsgContent::SenderUnknown;
        return false;
    }
    const std::string flag = f.Has("flag") ? f.Text("flag") : std::string();
    if (flag == "join")
        m.nSenderType = HistoryMsgContent::SenderJoinedHelper;
    else if (flag == "exitjoin")
        m.nSenderType = HistoryMsgContent::SenderHelperLeft;
    else if (flag == "insert")
        m.nSenderType = HistoryMsgContent::SenderInserted;
    else if (flag == "exitinsert")
        m.nSenderType = HistoryMsgContent::SenderInserterLeft;
    else if (flag == "offline")
        m.nSenderType = HistoryMsgContent::SenderOffline;

    return true;
}

// The time, ids, withdrawal, nick name and quote of a JSON record.
void ReadJsonHeader(HistoryMsgContent& m, JsonFields& f) {
    m.llTime = f.Int64("tm");
    if (f.Has("chatMsgId")) m.strChatMsgId = f.Text("chatMsgId");
    if (f.Has("timeOutTime")) m.strTimeOutTime = f.Text("timeOutTime");
    m.bHasRevoke = f.Bool("hasRevoke");
    if (m.bHasRevoke) {
        m.strRevokeTime = f.Text("revokeTime");
        m.strRevokeName = f.Text("revokeName");
        m.strRevokeId = m.strSenderId;
    }
    if (f.Has("nickName")) m.strNickName = f.Text("nickName");
    if (f.Has("nickNameSuffix")) m.strNickNameSuffix = f.Text("nickNameSuffix");
    if (f.Has("isSelf")) m.bIsSelf = f.Text("isSelf") == "1";
    m.strQuoteData = f.Text("quoteDataStr");
}

// A news record's articles; false (with the error) for an article of another form.
bool ReadJsonNews(HistoryMsgContent& m, JsonFields& f, std::string* error) {
    m.vecNewsTitle.clear();
    m.vecNewsImageUrl.clear();
    m.vecNewsLinkUrl.clear();
    m.vecNewsDesc.clear();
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
            m.vecNewsTitle.push_back(title);
            m.vecNewsImageUrl.push_back(image);
            m.vecNewsLinkUrl.push_back(link);
            m.vecNewsDesc.push_back(desc);
        }
    }
    return true;
}

std::string JsonPictureSize(JsonFields& f) {
    return std::to_string(f.Int("width")) + "," + std::to_string(f.Int("height"));
}

// What a person sends in the chat: text, picture, file and voice; false for another type, with
// nothing read.
bool ReadJsonSentContent(HistoryMsgContent& m, JsonFields& f, const std::string& msgType) {
    if (msgType == "text") {
        m.nMsgType = HistoryMsgContent::ContentText;
        m.strText = f.Text("text");
        m.strAutoReplyType = f.Text("autoReplyType");
    } else if (msgType == "image") {
        m.nMsgType = HistoryMsgContent::ContentPicture;
        m.strUrl = DecodedUnescaped(f.Text("imgUrl"));
        m.strSize = JsonPictureSize(f);
        m.strThumbUrl = DecodedUnescaped(f.Text("thumbImgUrl"));
    } else if (msgType == "file") {
        m.nMsgType = HistoryMsgContent::ContentFile;
        m.strFileId = f.Text("fileId");
        m.strFileName = f.Text("fileName");
        m.strFileType = f.Text("ftype");
        m.strFileUrl = f.Text("fileUrl");
        m.strFileSize = std::to_string(f.Int64("fsize"));
        m.nWidth = 0;
        m.nHeight = 0;
        m.strThumbUrl.clear();
        m.strFileAct = "0";
    } else if (msgType == "voice") {
        m.nMsgType = HistoryMsgContent::ContentVoice;
        m.strUrl = Unescaped(f.Text("voiceUrl"));
        m.strDuration = f.Text("duration");
        m.strVoiceText = Decoded(f.Text("title"));
        if (f.Has("recognition")) m.strRecognition = f.Text("recognition");
    } else {
        return false;
    }
    return true;
}

// A card the visitor's page synced ("sync" with a type); a type of no card leaves the content
// as it is. False for another record, with nothing read.
bool ReadJsonSyncedCard(HistoryMsgContent& m, JsonFields& f, const std::string& msgType) {
    if (msgType != "sync" || !f.Has("type")) return false;
    const std::string type = f.Text("type");
    int kind = type == "goods"                              ? HistoryMsgContent::ContentGoods
               : type == "order"                            ? HistoryMsgContent::ContentOrder
               : HistoryMsgContent::IsJsonCardMsgType(type) ? HistoryMsgContent::ContentJsonCard
                                                            : HistoryMsgContent::ContentNone;
    if (kind != HistoryMsgContent::ContentNone) {
        m.nMsgType = kind;
        const Json::Value* data = f.Member("data");
        m.strText = data ? StyledText(*data) : StyledText(Json::Value());
    }
    return true;
}

// A shared place, link or video; false for another type, with nothing read.
bool ReadJsonSharedContent(HistoryMsgContent& m, JsonFields& f, const std::string& msgType) {
    if (msgType == "location") {
        m.nMsgType = HistoryMsgContent::ContentLocation;
        m.strUrl = DecodedUnescaped(f.Text("imgUrl"));
        m.strLabel = f.Text("label");
        m.strJumpUrl = DecodedUnescaped(f.Text("jumpUrl"));
        m.strAddress = f.Text("address");
    } else if (msgType == "link") {
        m.nMsgType = HistoryMsgContent::ContentLink;
        m.strUrl = DecodedUnescaped(f.Text("linkUrl"));
        m.strTitle = Decoded(f.Text("title"));
    } else if (msgType == "video") {
        m.nMsgType = HistoryMsgContent::ContentVideo;
        m.strUrl = DecodedUnescaped(f.Text("videoUrl"));
        m.strThumbUrl = DecodedUnescaped(f.Text("thumbImgUrl"));
        m.strTitle = Decoded(f.Text("title"));
        m.strSize = JsonPictureSize(f);
    } else {
        return false;
    }
    return true;
}

// A goods, order or other card as its text, or a mini program; false for another type, with
// nothing read.
bool ReadJsonCardContent(HistoryMsgContent& m, JsonFields& f, const std::string& msgType) {
    if (msgType == "track" || msgType == "order" || msgType == "cardMsg" ||
        HistoryMsgContent::IsJsonCardMsgType(msgType)) {
        m.nMsgType = msgType == "track"     ? HistoryMsgContent::ContentGoods
                     : msgType == "order"   ? HistoryMsgContent::ContentOrder
                     : msgType == "cardMsg" ? HistoryMsgContent::ContentCard
                                            : HistoryMsgContent::ContentJsonCard;
        m.strText = f.Text("text");
    } else if (msgType == "miniprogram") {
        m.nMsgType = HistoryMsgContent::ContentMiniProgram;
        m.strTitle = Decoded(f.Text("title"));
        m.strUrl = DecodedUnescaped(f.Text("url"));
        m.strOperatorLink = DecodedUnescaped(f.Text("operatorLink"));
    } else {
        return false;
    }
    return true;
}

// The content of a JSON record by its message type (an unknown type is an empty text); false
// (with the error) for a news article of another form.
bool ReadJsonContent(HistoryMsgContent& m, JsonFields& f, const std::string& msgType, std::string* error) {
    if (ReadJsonSentContent(m, f, msgType) || ReadJsonSyncedCard(m, f, msgType) ||
        ReadJsonSharedContent(m, f, msgType))
        return true;
    if (msgType == "news") {
        m.nMsgType = HistoryMsgContent::ContentNews;
        return ReadJsonNews(m, f, error);
    }
    if (ReadJsonCardContent(m, f, msgType)) return true;
    m.nMsgType = HistoryMsgContent::ContentText;
    m.strText.clear();
    return true;
}

}  // namespace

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
    if (!ReadJsonSender(*this, f, personType)) return done();

    ReadJsonHeader(*this, f);
    if (!f.Ok()) return done();

    if (!ReadJsonContent(*this, f, msgType, error)) return false;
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

// Steps of RestoreElement.
namespace historyxml {

// The quoted message: percent-decoded, Base64, percent-decoded again; a failing step keeps the
// value reached so far.
void ReadQuote(HistoryMsgContent& m, const RecordAttributes& attributes) {
    attributes.Read(Attr::quoteData, m.strQuoteData);
    if (!m.strQuoteData.empty()) {
        m.strQuoteData = Decoded(m.strQuoteData);
        std::string bytes;
        if (Base64Decode(m.strQuoteData, bytes)) {
            m.strQuoteData = Decoded(bytes);
        } else {
            AnswerLog::Error("HistoryMsgContent::Restore Decode m.strQuoteData failed", "not Base64");
        }
    }
}

void ReadNick(HistoryMsgContent& m, const RecordAttributes& attributes) {
    attributes.Read(Attr::nickName, m.strNickName);
    attributes.Read(Attr::nickNameSuffix, m.strNickNameSuffix);
    const std::string_view* self = attributes.Find(Attr::isSelf);
    m.bIsSelf = self && *self == "1";
}

void ReadOidNa(HistoryMsgContent& m, const RecordAttributes& attributes) {
    attributes.Read(Attr::oid, m.strSenderId);
    attributes.Read(Attr::na, m.strSenderName);
}

// A file record: its sender by the "sender" attribute and the file's fields.
void ReadFileRecord(HistoryMsgContent& m, const RecordAttributes& attributes,
                    const std::string& chatOperatorId, const std::string& chatOperatorName) {
    m.nMsgType = HistoryMsgContent::ContentFile;
    attributes.Read(Attr::autoReplyType, m.strAutoReplyType);
    ReadNick(m, attributes);
    const std::string sender = attributes.ReadString(Attr::sender);
    if (sender == "he") {
        m.nSenderType = HistoryMsgContent::SenderVisitor;
    } else if (sender == "I") {
        m.nSenderType = HistoryMsgContent::SenderOperator;
        m.strSenderId = chatOperatorId;
        m.strSenderName = chatOperatorName;
    } else if (sender == "j") {
        m.nSenderType = HistoryMsgContent::SenderOperator;
        attributes.Read(Attr::opId, m.strSenderId);
        attributes.Read(Attr::opna, m.strSenderName);
    }
    attributes.Read(Attr::fid, m.strFileId);
    attributes.Read(Attr::fna, m.strFileName);
    attributes.Read(Attr::fsz, m.strFileSize);
    attributes.Read(Attr::ftp, m.strFileType);
    attributes.Read(Attr::act, m.strFileAct);
    attributes.Read(Attr::furl, m.strFileUrl);
    int w = 0, h = 0;
    std::string err;
    if (attributes.TryReadInt(Attr::width, w, &err) && attributes.TryReadInt(Attr::height, h, &err)) {
        m.nWidth = w;
        m.nHeight = h;
    } else {
        m.nWidth = 0;
        m.nHeight = 0;
        AnswerLog::Error(
            "HistoryMsgContent::Restore: String ss = ln->AttributeValueByNameWide[width] catch error", err);
    }
    m.strThumbUrl = DecodedUnescaped(attributes.ReadString(Attr::thumbImgUrl));
}

// The sender (and for a file or summary record, the kind) by the element's name; false for an
// unknown name.
bool ReadSender(HistoryMsgContent& m, std::string_view name, const RecordAttributes& attributes,
                const std::string& chatOperatorId, const std::string& chatOperatorName) {
    if (name == "I") {
        m.nSenderType = HistoryMsgContent::SenderOperator;
        m.strSenderId = chatOperatorId;
        m.strSenderName = chatOperatorName;
        ReadNick(m, attributes);
        attributes.Read(Attr::autoReplyType, m.strAutoReplyType);
    } else if (name == "he") {
        m.nSenderType = HistoryMsgContent::SenderVisitor;
        ReadNick(m, attributes);
    } else if (name == "j") {
        m.nSenderType = HistoryMsgContent::SenderOperator;
        ReadOidNa(m, attributes);
        attributes.Read(Attr::autoReplyType, m.strAutoReplyType);
    } else if (name == "join" || name == "exitjoin" || name == "insert" || name == "exitinsert") {
        m.nSenderType = name == "join"       ? HistoryMsgContent::SenderJoinedHelper
                        : name == "exitjoin" ? HistoryMsgContent::SenderHelperLeft
                        : name == "insert"   ? HistoryMsgContent::SenderInserted
                                             : HistoryMsgContent::SenderInserterLeft;
        ReadOidNa(m, attributes);
    } else if (name == "mass") {
        m.nSenderType = HistoryMsgContent::SenderMassMessage;
        attributes.Read(Attr::opId, m.strSenderId);
        attributes.Read(Attr::opName, m.strSenderName);
    } else if (name == "robot") {
        m.nSenderType = HistoryMsgContent::SenderRobot;
        attributes.Read(Attr::na, m.strSenderName);
    } else if (name == "file") {
        ReadFileRecord(m, attributes, chatOperatorId, chatOperatorName);
    } else if (name == "offline") {
        m.nSenderType = HistoryMsgContent::SenderOffline;
    } else if (name == "system") {
        m.nSenderType = HistoryMsgContent::SenderSystem;
    } else if (name == "revoke") {
        m.nSenderType = HistoryMsgContent::SenderRevoke;
        attributes.Read(Attr::revokeTime, m.strRevokeTime);
        attributes.Read(Attr::revokeOpName, m.strRevokeName);
        attributes.Read(Attr::revokeOpId, m.strRevokeId);
    } else if (name == "IA") {
        m.nSenderType = HistoryMsgContent::SenderAssistant;
    } else if (name == "AIRobotSummaryFlag") {
        m.nSenderType = HistoryMsgContent::SenderAiRobotSummary;
        m.nMsgType = HistoryMsgContent::ContentAiSummary;
        attributes.Read(Attr::chatMsgId, m.strSummaryMsgId);
    } else {
        m.nSenderType = HistoryMsgContent::SenderUnknown;
        return false;
    }

    return true;
}

// A picture, video or voice child: its address, and its size, thumbnail or duration and text;
// false for another name, with nothing read.
template <class AttrReader>
bool ReadMediaChild(HistoryMsgContent& m, std::string_view c, const AttrReader& attr) {
    if (c == "image") {
        m.nMsgType = HistoryMsgContent::ContentPicture;
        m.strUrl = DecodedUnescaped(attr("url"));
        m.strSize = attr("actualsize");
        m.strThumbUrl = DecodedUnescaped(attr("thumbImgUrl"));
    } else if (c == "video") {
        m.nMsgType = HistoryMsgContent::ContentVideo;
        m.strUrl = DecodedUnescaped(attr("url"));
        m.strThumbUrl = DecodedUnescaped(attr("thumbUrl"));
    } else if (c == "voice") {
        m.nMsgType = HistoryMsgContent::ContentVoice;
        m.strUrl = Unescaped(attr("url"));
        m.strDuration = attr("vt");
        m.strVoiceText = Decoded(attr("text"));
    } else {
        return false;
    }
    return true;
}

// An articles child: each article's title, picture, link and description, in order.
template <class Node>
void ReadArticlesChild(HistoryMsgContent& m, const Node& child) {
    m.nMsgType = HistoryMsgContent::ContentNews;
    m.vecNewsTitle.clear();
    m.vecNewsImageUrl.clear();
    m.vecNewsLinkUrl.clear();
    m.vecNewsDesc.clear();
    for (const Node& a : child.Elements()) {
        m.vecNewsTitle.push_back(Decoded(a.ReadAttributeString("title")));
        m.vecNewsImageUrl.push_back(DecodedUnescaped(a.ReadAttributeString("imageUrl")));
        m.vecNewsLinkUrl.push_back(DecodedUnescaped(a.ReadAttributeString("clickUrl")));
        m.vecNewsDesc.push_back(Decoded(a.ReadAttributeString("desc")));
    }
}

// A location child: its map picture, label, address and the address it opens.
template <class AttrReader>
void ReadLocationChild(HistoryMsgContent& m, const AttrReader& attr) {
    m.nMsgType = HistoryMsgContent::ContentLocation;
    m.strUrl = DecodedUnescaped(attr("url"));
    m.strLabel = attr("label");
    m.strJumpUrl = DecodedUnescaped(attr("jumpUrl"));
    m.strAddress = attr("address");
}

// What a chat shares that opens elsewhere: articles, a location, a link or a mini program; false
// for another name, with nothing read.
template <class Node, class AttrReader>
bool ReadSharedChild(HistoryMsgContent& m, std::string_view c, const Node& child, const AttrReader& attr) {
    if (c == "articles") {
        ReadArticlesChild(m, child);
    } else if (c == "location") {
        ReadLocationChild(m, attr);
    } else if (c == "link") {
        m.nMsgType = HistoryMsgContent::ContentLink;
        std::string url = attr("url");
        m.strUrl = DecodedUnescaped(url.empty() ? attr("linkUrl") : url);
        m.strTitle = Decoded(attr("title"));
        m.strDesc = Decoded(attr("desc"));
    } else if (c == "miniprogram") {
        m.nMsgType = HistoryMsgContent::ContentMiniProgram;
        m.strTitle = Decoded(attr("title"));
        m.strUrl = DecodedUnescaped(attr("url"));
        m.strOperatorLink = DecodedUnescaped(attr("operatorLink"));
    } else {
        return false;
    }
    return true;
}

// A card of the shop (goods, an order, a card or a JSON card): its text as the record holds it;
// false for another name, with nothing read.
template <class Node>
bool ReadCardChild(HistoryMsgContent& m, std::string_view c, const Node& child) {
    if (c != "track" && c != "order" && c != "cardMsg" && !HistoryMsgContent::IsJsonCardMsgType(c))
        return false;
    m.nMsgType = c == "track"     ? HistoryMsgContent::ContentGoods
                 : c == "order"   ? HistoryMsgContent::ContentOrder
                 : c == "cardMsg" ? HistoryMsgContent::ContentCard
                                  : HistoryMsgContent::ContentJsonCard;
    m.strText = child.Value();
    return true;
}

// A text record whose child is markup: the record's inner text as written, by the document
// reader only (the direct reader keeps no markup: PlainReadable refuses such a record).
template <class Node>
void ReadMarkupText(HistoryMsgContent& m, const Node& element, std::string_view name) {
    m.nMsgType = HistoryMsgContent::ContentText;
    m.strText.clear();
    if constexpr (std::is_same_v<Node, Xml::XmlNode>) {
        if (IsTextRecord(name)) {
            const std::string xml = element.OuterXml();
            size_t gt = xml.find('>');
            m.strText = Between(xml, gt == std::string::npos ? gt : gt + 1, "</" + std::string(name) + ">");
        }
    }
}

// The content of a record with a child element, by the child's name.
template <class Node>
void ReadChildContent(HistoryMsgContent& m, const Node& element, std::string_view name, const Node& child) {
    const std::string_view c = NameOf(child);
    const auto childAttributes = AttributesOf(child);
    auto attr = [&](const char* n) { return ReadAttr(childAttributes, n); };
    if (ReadMediaChild(m, c, attr) || ReadSharedChild(m, c, child, attr) || ReadCardChild(m, c, child))
        return;
    ReadMarkupText(m, element, name);
}

// The content of a record without a child element: a CDATA section's text unchanged, plain
// text with its character escapes.
template <class Node>
void ReadTextContent(HistoryMsgContent& m, const Node& element) {
    if (m.nSenderType != HistoryMsgContent::SenderAiRobotSummary) m.nMsgType = HistoryMsgContent::ContentText;
    m.strText.clear();
    ForEachText(element, [&](std::string_view value, bool characterData) {
        if (characterData) {
            m.strText = value;
            return false;
        }
        m.strText += HtmlSanitizer::EscapeText(value);
        return true;
    });
}

}  // namespace historyxml

template <class Node>
void HistoryMsgContent::RestoreElement(const Node& element, const std::string& chatOperatorId,
                                       const std::string& chatOperatorName) {
    using namespace historyxml;
    nMsgType = ContentNone;
    const std::string_view name = NameOf(element);
    const RecordAttributes attributes(ElementOf(element));

    ReadQuote(*this, attributes);
    if (!ReadSender(*this, name, attributes, chatOperatorId, chatOperatorName)) return;

    std::string err;
    if (!attributes.TryReadInt64(Attr::tm, llTime, &err)) {
        llTime = 0;
        AnswerLog::Error("HistoryMsgContent::Restore: XvDownMessage 37 StrToInt exception", err);
    }
    attributes.Read(Attr::chatMsgId, strChatMsgId);
    if (nMsgType == ContentFile) return;

    const Node child = element.FirstElement();
    if (child) {
        ReadChildContent(*this, element, name, child);
        return;
    }

    ReadTextContent(*this, element);
}

}  // namespace Quillmead::Vostrel
