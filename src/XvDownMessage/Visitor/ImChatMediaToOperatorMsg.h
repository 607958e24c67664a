#pragma once
// The frame of a channel visitor's media messages (picture, link card, location, video, voice
// and file): the visitor is created when unknown, takes the message's channel identity and waits
// for a reply; with a current chat the medium becomes an item of the chat, the operator gets the
// chat notice and the main window learns that the visitor wrote (event 54), both with the
// medium's short label. Each medium reads its own attributes and adds its own item.

#include <string>

#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class VChatItems;

class ImChatMediaToOperatorMsg : public XvDownMessage {
public:
    void ContinueRestore(const Xml::XmlNode& element) final;
    void ProcessMsg() final;

    VisitorMsg::ChannelIdentity identity;
    VisitorMsg::ChannelAuthor author;

protected:
    virtual const char* ClassName() const = 0;
    // The medium's own attributes, read after vid, im, tim and imtp.
    virtual void ReadOwn(const Xml::XmlNode& element) = 0;
    // The short label of the notice and of event 54 ("[图片]" ...).
    virtual std::string Label() const = 0;
    // The notice text; the label unless the medium says more.
    virtual std::string NoticeText() const { return Label(); }
    // Link cards and voice messages tell the main window even without a chat, with the pointer
    // check's line; the others end silently.
    virtual bool EventWithoutChat() const { return false; }
    // False ends the message after the identity (a location without its map).
    virtual bool HasMedium() const { return true; }
    virtual void AddItem(VChatItems& chat, const SendInfo& info) = 0;
    // The medium's label text of section "String".
    static std::string LabelText(const char* key, const char* def);
    // A medium's address: percent-decoded, then "&amp;" read as "&".
    static std::string MediaAddress(const std::string& raw);
};

}  // namespace Quillmead::Vostrel
