#pragma once
// The scripts the client runs in its pages: click and context-menu capture for chat pages, the
// transcript and knowledge pages' render calls, the preview page's close click and the relay
// of an outside page's window messages. Each function only builds the text; the pane that owns
// the page runs it in the main frame.

#include <string>
#include <vector>

namespace Quillmead::Vostrel {

// The click kinds the scripts put first in a report are ChatPageEvent's (Common/Constants.h).

// Click capture (app.click with the report of the innermost matching element, or undefined)
// and context-menu capture (app.contextmenu with the element's detail). Installs its listeners
// once per document: running it again in the same document changes nothing.
std::string MakeAppClickEventJs();

// window.messageHandler.render({...}) on one line. `data` is the caller's chat-item JSON objects
// separated by commas; U+2028 is removed and a text that is no valid JSON list content is
// replaced by an empty list (with an Error line). The list reaches the page as JSON text in a
// single-quoted string read by JSON.parse; prplType travels as a JSON string.
std::string MakeMessageHandlerRenderJs(const std::string& data, const std::string& prplType, bool realTime,
                                       bool scrollLock, bool unreadable, bool reload);
// "window.KnowHandler.render(" + arg + ");" for a JSON text; anything else goes in as a JSON
// string literal.
std::string MakeKnowHandlerRenderJs(const std::string& arg);
// The picture preview page's body click: app.click("closeWindow") for its close button and
// its picture area, app.click(undefined) for anything else.
std::string MakeCloseWindowClickJs();
// Forwards window messages whose data holds `message` as app.Notify("SendThirdFUM", message),
// only from this window or its own frames and only from the listed origins (none listed: the
// page's own origin).
std::string MakeHandleMessageJs(const std::vector<std::string>& allowedOrigins = {});

}  // namespace Quillmead::Vostrel
