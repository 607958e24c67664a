#pragma once
// The call-centre answers the web page frame's tests give in place of the business agent's; only
// they include it.

#include <utility>

#include "Frame/BrowserFrame/UnitWebPageFrame.h"

namespace Quillmead::Vostrel {

struct WebPageFrameTestAccess {
    static void SetCallCenter(TWebPageFrame& frame, TWebPageFrame::CallCenter callCenter) {
        frame.m_callCenter = std::move(callCenter);
    }
};

}  // namespace Quillmead::Vostrel
