/*
 * Forwards the service's receipt for a sent media message to the listener. ContinueRestore sorts
 * the attributes into two groups: those in receipt, which the event carries, and the loose fields,
 * which stay on this object. ProcessMsg copies receipt and raises the event without looking the
 * visitor up.
 */
#include "XvDownMessage/Chat/SendMediaReceipt.h"

#include "Common/StringUtil.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(SendMediaReceipt, 8041)

namespace {
// The receipt's numbers are optional: a value that is no number reads 0 without a log line.
int Quiet(const Xml::XmlNode& element, const char* name) {
    // The nullptr asks for no error text. The result is tested, so 0 is returned even if a failed
    // read changed value: "640" gives 640, "wide" gives 0.
    int value = 0;
    return element.TryReadAttributeInt(name, value, nullptr) ? value : 0;
}
// Restores the separators of an address query: a=1&amp;b=2 becomes a=1&b=2.
std::string Unescaped(const Xml::XmlNode& element, const char* name) {
    return StringUtil::ReplaceAll(element.ReadAttributeString(name), "&amp;", "&");
}
}  // namespace

void SendMediaReceipt::ContinueRestore(const Xml::XmlNode& element) {
    receipt.vid = element.ReadAttributeString("vid");
    receipt.targetId = element.ReadAttributeString("targetId");
    type = element.ReadAttributeString("type");
    mediaImgUrl = Unescaped(element, "mediaImgUrl");
    // The ampersands are restored first, so the address check sees the address in its plain
    // spelling and not the escaped one.
    receipt.mediaUrl =
        ChatMsg::WebAddress(Unescaped(element, "mediaUrl"), "SendMediaReceipt::ContinueRestore");
    // Kept as text, unlike width and height, so it is forwarded as it came.
    receipt.mediaTime = element.ReadAttributeString("mediaTime");
    recognition = element.ReadAttributeString("recognition");
    receipt.width = Quiet(element, "width");
    receipt.height = Quiet(element, "height");
    receipt.imageId = element.ReadAttributeString("imageId");
    receipt.totype = Quiet(element, "totype");
    receipt.mid = element.ReadAttributeString("mid");
    receipt.thumbImageUrl = element.ReadAttributeString("thumbImageUrl");
    success = element.ReadAttributeString("success");
    tip = element.ReadAttributeString("tip");
    fileId = element.ReadAttributeString("fileId");
}

void SendMediaReceipt::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("SendMediaReceipt::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    const ST_SEND_MEDIA_RECEIPT_PARAM copy = receipt;
    DownMsg::Raise([listener, copy] { listener->OnSendMediaReceiptRst(copy); }, VPOS);
}

}  // namespace Quillmead::Vostrel
