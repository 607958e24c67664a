/*
 * Restores the operator list from the message and hands the agent a separate copy of it, made by
 * writing the list out as XML and restoring a new object from that text. ContinueRestore and
 * GetXmlText therefore have to agree on element layout and attribute names: a field added to one
 * is lost in the copy unless the other has it too. A list with entries is also saved to the
 * agent's cache, while an empty one first tries to fall back on that cache.
 */
#include "XvDownMessage/OperatorInfoMsg.h"

#include <memory>

#include "Common/EncodingUtil.h"
#include "Common/HtmlHelper.h"
#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

using namespace Quillmead::Vostrel;

VOSTREL_REGISTER_DOWN_MESSAGE(OperatorInfoMsg, 8044)

namespace {
constexpr unsigned kOperatorListCache = 3;

std::string Attr(const char* name, const std::string& value) {
    // The trailing space lets calls be chained inside one tag: Attr("oid", "7") gives oid='7' and
    // a space, ready for the next attribute.
    return std::string(name) + "='" + EncodeHelper::EncodeXML(value) + "' ";
}
}  // namespace

OperatorInfoMsg::OperatorInfoMsg() : KnowledgeListMsg(8044, "") {}

void OperatorInfoMsg::ContinueRestore(const Quillmead::Xml::XmlNode& element) {
    cid = element.ReadAttributeString("cid");
    ver = element.ReadAttributeString("ver");
    operators.clear();
    // The operators sit one level down, inside a single wrapper such as opList. With no child, or
    // with more than one, the list stays empty, and ProcessMsg then takes the cache path.
    if (element.ElementCount() == 1) {
        for (const Quillmead::Xml::XmlNode& op : element.FirstElement().Elements()) {
            OperatorInfo info;
            info.oid = op.ReadAttributeString("oid");
            info.gid = op.ReadAttributeString("gid");
            info.otp = op.ReadAttributeString("otp");
            info.ona = HtmlHelper::UnescapeHtml(op.ReadAttributeString("ona"));
            info.onn = HtmlHelper::UnescapeHtml(op.ReadAttributeString("onn"));
            info.sid = op.ReadAttributeString("sid");
            // A blank sid, spaces included, becomes "-1"; any other value is kept untrimmed.
            if (StringUtil::Trim(info.sid).empty()) info.sid = "-1";
            info.osid = op.ReadAttributeString("osid");
            info.osoid = op.ReadAttributeString("osoid");
            info.ccNo = op.ReadAttributeString("ccNo");
            info.avatarUrl = op.ReadAttributeString("avatarUrl");
            operators.push_back(std::move(info));
        }
    }
    itemCount = static_cast<int>(operators.size());
}

std::string OperatorInfoMsg::GetXmlText() const {
    // XML itself does not define nbsp, so the DOCTYPE declares it for the parser that reads this
    // text back.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!DOCTYPE content [<!ENTITY nbsp \"&#160;\">]> <content>";
    text += "<msg tp='" + std::to_string(tp) + "' tm='" + std::to_string(tm) + "' " + Attr("cid", cid) +
            "ver='" + EncodeHelper::EncodeXML(ver) + "'><opList>";
    for (const OperatorInfo& op : operators) {
        text += "<op " + Attr("oid", op.oid) + Attr("gid", op.gid) + Attr("otp", op.otp) +
                Attr("ona", op.ona) + Attr("onn", op.onn) + Attr("sid", op.sid) + Attr("ccNo", op.ccNo) +
                Attr("avatarUrl", op.avatarUrl) + Attr("osid", op.osid) + "osoid='" +
                EncodeHelper::EncodeXML(op.osoid) + "'/>";
    }
    text += "</opList></msg></content>";
    return EncodeHelper::Utf8Text(text);
}

void OperatorInfoMsg::ProcessMsg() {
    static constexpr const char* kCat = "OperatorInfoMsg::ProcessMsg";
    BusinessAgent* agent = DownMsg::Agent(kCat);
    if (!agent) return;
    const bool empty = operators.empty();
    // An empty list: the version the client holds is current, so the cached list stands.
    if (empty && agent->Read_Cache_FaqUrlFavorOperatorDepartment(kOperatorListCache)) return;

    // Also reached with an empty list when the cache could not be read; the agent then gets an
    // empty list and the listener is still told.
    auto copy = std::make_shared<OperatorInfoMsg>();
    // The agent shares ownership of this object, so the Restore below fills the very list the
    // agent holds, and it outlives this message.
    agent->OperatorListMsg = copy;
    copy->Restore(GetXmlText());
    ::Listener* listener = &agent->Listener;
    DownMsg::Raise([listener] { listener->OnOperatorListInfo(); }, VPOS);
    // An empty list is not saved, so it cannot replace the cached one here.
    if (!empty) agent->Save_Cache_FaqUrlFavorOperatorDepartment(kOperatorListCache);
}
