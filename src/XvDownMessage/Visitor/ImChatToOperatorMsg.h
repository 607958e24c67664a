#pragma once
// Server message 864: a text from a channel visitor (or from the company's own side of the
// channel, or left while no operator was there). The visitor is created when unknown and takes
// the channel identity; the channel's markers for custom emoticons, offline pictures and
// emoticon codes become displayable markup; the text becomes the visitor's chat item (through
// the chat model's sanitiser), the operator gets the chat notice and the main window learns that
// the visitor wrote.

#include <string>

#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class Visitor;

class ImChatToOperatorMsg : public XvDownMessage {
public:
    ImChatToOperatorMsg() { tp = 864; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    bool BeginsASlice() const override { return true; }

    // The text of the element as written: the first CDATA section when it has one, else what lies
    // between the first ">" and "</msg>"; empty when the closing marker is missing.
    static std::string ElementText(const Xml::XmlNode& element);
    // QQ texts come entity-escaped: &quot; &apos; &lt; &gt; and &amp; last.
    static std::string UnescapeQq(const std::string& text);
    // Every occurrence (letter case ignored) of the first custom-emoticon marker
    // ["face","...."] becomes `replacement`; a closing "] before the marker replaces nothing.
    static std::string ReplaceCustomEmoticon(const std::string& text, const std::string& replacement);
    // ["offpic","ADDRESS"] (only letters s between the comma and the quote) becomes a picture
    // tag with the address made safe for the attribute; one that is no http(s) address keeps its
    // marker.
    static std::string ReplaceOfflinePictures(const std::string& text);

    std::string vid;
    std::string text;
    std::string imtp;  // in the model's spelling
    std::string nna;
    std::string im;
    std::string tim;
    std::string quoteData;  // decoded
    VisitorMsg::ChannelAuthor author;

private:
    std::string Converted(const AgentFaces& agent, const Visitor& v) const;
};

}  // namespace Quillmead::Vostrel
