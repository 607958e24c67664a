#include "XvDownMessage/Operator/OperatorInfoMsg.h"

#include <memory>

#include "Common/EncodingUtil.h"
#include "Common/HtmlHelper.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentKnowledge.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

using namespace Quillmead::Vostrel;

VOSTREL_REGISTER_DOWN_MESSAGE(OperatorInfoMsg, 8044)

namespace {
// name='value' with the value XML-escaped, appended in place (the list can be long). Line
// breaks and tabs go as character references: the XML reader would normalise them as written.
void AppendAttr(std::string& out, const char* name, const std::string& value, bool blankAfter = true) {
    out += name;
    out += "='";
    std::string_view rest(value);
    for (size_t cut; (cut = rest.find_first_of("\r\n\t")) != std::string_view::npos;) {
        EncodeHelper::AppendXML(out, rest.substr(0, cut));
        out += rest[cut] == '\r' ? "&#13;" : rest[cut] == '\n' ? "&#10;" : "&#9;";
        rest.remove_prefix(cut + 1);
    }
    EncodeHelper::AppendXML(out, rest);
    out += blankAfter ? "' " : "'";
}

// The record's field for an attribute of an "op" element; null for another attribute.
std::string* FieldOf(OperatorInfo& op, std::string_view name) {
    struct Row {
        std::string_view name;
        std::string OperatorInfo::*field;
    };
    static constexpr Row kRows[] = {
        {"oid", &OperatorInfo::oid},   {"gid", &OperatorInfo::gid},
        {"otp", &OperatorInfo::otp},   {"ona", &OperatorInfo::ona},
        {"onn", &OperatorInfo::onn},   {"sid", &OperatorInfo::sid},
        {"osid", &OperatorInfo::osid}, {"osoid", &OperatorInfo::osoid},
        {"ccNo", &OperatorInfo::ccNo}, {"avatarUrl", &OperatorInfo::avatarUrl},
    };
    for (const Row& row : kRows)
        if (row.name == name) return &(op.*row.field);
    return nullptr;
}

// A value as the cache document gives it back: valid UTF-8. Changed in place, and only when
// it needs to be.
void Replay(std::string& value) {
    if (!Utf16::IsValidUtf8(value)) value = EncodeHelper::Utf8Text(value);
}

// An operator record as it reads after a trip through the cache document.
void Replay(OperatorInfo& op) {
    for (std::string* field :
         {&op.oid, &op.gid, &op.otp, &op.ona, &op.onn, &op.sid, &op.osid, &op.osoid, &op.ccNo, &op.avatarUrl})
        Replay(*field);
}
}  // namespace

OperatorInfoMsg::OperatorInfoMsg() : KnowledgeListMsg(8044, "") {}

void OperatorInfoMsg::ContinueRestore(const Quillmead::Xml::XmlNode& element) {
    cid = element.ReadAttributeString("cid");
    ver = element.ReadAttributeString("ver");
    // The cache document holds the names decoded already: decoding them again would change
    // names that contain entity-like text.
    const bool decoded = element.ReadAttributeString("decoded") == "1";
    operators.clear();
    if (element.ElementCount() == 1) {
        for (const Quillmead::Xml::XmlNode& op : element.FirstElement().Elements()) {
            OperatorInfo info;
            op.ForEachAttribute([&info](std::string_view name, std::string_view value) {
                if (std::string* field = FieldOf(info, name)) field->assign(value);
            });
            if (!decoded) {
                info.ona = HtmlHelper::UnescapeHtml(info.ona);
                info.onn = HtmlHelper::UnescapeHtml(info.onn);
            }
            if (StringUtil::Trim(info.sid).empty()) info.sid = "-1";
            operators.push_back(std::move(info));
        }
    }
    itemCount = static_cast<int>(operators.size());
}

std::string OperatorInfoMsg::GetXmlText() const {
    std::string text;
    text.reserve(256 + operators.size() * 256);
    text +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!DOCTYPE content [<!ENTITY nbsp \"&#160;\">]> <content>";
    text += "<msg tp='" + std::to_string(tp) + "' tm='" + std::to_string(tm) + "' ";
    AppendAttr(text, "cid", cid);
    AppendAttr(text, "ver", ver);
    text += "decoded='1'";
    text += "><opList>";
    for (const OperatorInfo& op : operators) {
        text += "<op ";
        AppendAttr(text, "oid", op.oid);
        AppendAttr(text, "gid", op.gid);
        AppendAttr(text, "otp", op.otp);
        AppendAttr(text, "ona", op.ona);
        AppendAttr(text, "onn", op.onn);
        AppendAttr(text, "sid", op.sid);
        AppendAttr(text, "ccNo", op.ccNo);
        AppendAttr(text, "avatarUrl", op.avatarUrl);
        AppendAttr(text, "osid", op.osid);
        AppendAttr(text, "osoid", op.osoid, false);
        text += "/>";
    }
    text += "</opList></msg></content>";
    return Utf16::IsValidUtf8(text) ? text : EncodeHelper::Utf8Text(text);
}

void OperatorInfoMsg::ProcessMsg() {
    static constexpr const char* kCat = "OperatorInfoMsg::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    const bool empty = operators.empty();
    // An empty list: the version the client holds is current, so the cached list stands.
    if (empty && agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::OperatorList)) return;

    // The agent's copy holds what its cache document reads back as. The records move over:
    // this message is done with once processed.
    auto copy = std::make_shared<OperatorInfoMsg>();
    copy->tp = tp;
    copy->tm = tm;
    copy->cid = cid;
    copy->ver = ver;
    Replay(copy->cid);
    Replay(copy->ver);
    for (OperatorInfo& op : operators) Replay(op);
    copy->operators = std::move(operators);
    operators.clear();
    copy->itemCount = static_cast<int>(copy->operators.size());
    agent.knowledge->SetOperatorList(copy);
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener] { listener->OnOperatorListInfo(); }, VPOS);
    // The document of a long list is made and written off this thread.
    if (!empty) agent.knowledge->SaveOperatorListCacheInBackground();
}
