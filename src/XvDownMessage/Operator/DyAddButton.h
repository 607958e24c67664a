#pragma once
// Server message 8022: buttons the service adds to the windows (navigation bar, chat operation
// bar, assistant tabs, floating panel), each opening one of its pages. Navigation and panel
// buttons with icons need their pictures first: then the whole list goes through the icon
// download, whose completion event the main window turns into the announcements. Otherwise the
// buttons are announced at once (events 109, then 110). A button whose page key was announced
// before is not announced again.

#include <vector>

#include "session/DynamicButton.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class DyAddButton : public XvDownMessage {
public:
    DyAddButton() { tp = 8022; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    // Hands the buttons to the windows: one event 109 per button not yet announced, then 110.
    void NotifyCreateUI();

    // "1".."4" give 0..3, anything else 1.
    static int MapButtonType(const std::string& text);
    // "1".."3" give 0..2, anything else 0.
    static int MapOpenStyle(const std::string& text);

    DynamicButtonList buttons;  // document order
};

}  // namespace Quillmead::Vostrel
