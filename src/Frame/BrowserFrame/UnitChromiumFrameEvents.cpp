// The page host's side of the script object: context-menu details, the page events table, and
// the client's scripts into the page.

#include <QTimer>
#include <atomic>

#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/PageEventText.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

// Takes the messages of the page's script object and turns them into client actions. A bound
// handler sees a message first and ends the matter by returning true; otherwise a context-menu
// text is stored in fields that the menu code reads later, and a Notify is read into a kind and a
// value and routed by kind. Work for other parts of the client is posted with copied strings, so
// it runs after the page's call has returned. Scripts go the other way, straight to the page while
// there is one.
bool TChromiumFrame::ChromeWindowFrame1chromiumProcessMessageReceived(const QString& name,
                                                                      const QStringList& args) {
    if (m_messageHandler && m_messageHandler(name, args)) return true;
    if (name == QLatin1String("contextmenu")) return ParseContextMenuText(args.value(0));
    // A Notify ends in false even when it was handled, so the result does not tell a caller
    // whether the event was known.
    if (name == QLatin1String("Notify")) HandleNotify(args.value(0), args.value(1));
    return false;
}

// True only when the text gave at least one field. An empty text leaves the fields of the menu
// before in place, while a text that yields none empties them.
bool TChromiumFrame::ParseContextMenuText(const QString& text) {
    // Cleared before anything can return: contextDownloadUrl keeps its old address, and only this
    // flag tells whether it belongs to the present menu.
    hasContextDownloadUrl = false;
    if (text.isEmpty()) return false;
    const ContextMenuText read = ReadContextMenuText(text);
    contextMenuFields = read.fields;
    if (contextMenuFields.isEmpty()) return false;
    if (!read.downloadUrl.isEmpty()) {
        hasContextDownloadUrl = true;
        contextDownloadUrl = read.downloadUrl;
    }
    return true;
}

namespace {

// Posts one bound poster of the (stateless) listener to the user-interface thread.
template <typename F>
void PostListener(F call, const std::string& position) {
    dispatch_main(
        [call] {
            // The listener is made when the posted work runs and nothing of the frame is captured,
            // so the event still goes out if the frame has been closed meanwhile.
            Listener listener;
            call(listener);
        },
        position, true);
}

}  // namespace

namespace {
// One switch for all frames; until it is set, MaySendToVisitor lets every frame send.
std::atomic<bool> g_visitorSendsOnlyInFront{false};
}  // namespace

void TChromiumFrame::SetVisitorSendsOnlyInFront(bool on) {
    g_visitorSendsOnlyInFront = on;
}

bool TChromiumFrame::MaySendToVisitor() const {
    if (!g_visitorSendsOnlyInFront) return true;
    const QWidget* top = window();
    // Qt counts a widget as hidden when a parent is hidden, which covers a pane behind another
    // one, but a minimised window still counts as visible and needs its own test.
    return isVisible() && top && !top->isMinimized();
}

namespace {

// The events that switch the main window to one of its pages.
void PostPageChange(PageEventKind kind, const std::string& value, const std::string& pos) {
    using K = PageEventKind;
    // A kind needs a case here and in HandleNotify's group for this function; one listed only
    // there ends in the default and is dropped without a log line.
    switch (kind) {
        case K::KnowledgeBasePage:
            // The knowledge-base view's own event; its handler reads no text.
            dispatch_main(
                [value] {
                    CMsgCenter::GetInstance()->SendMsg(
                        MSG_ON_CHANGE_TO_KNOWLEGE_BASE_PAGE,
                        std::make_shared<CNormalStringData>(MSG_ON_CHANGE_TO_KNOWLEGE_BASE_PAGE, value));
                },
                pos, true);
            return;
        case K::OutCallTaskPage:
            PostListener([value](Listener& l) { l.OnChangeToOutCallTaskPage(value); }, pos);
            return;
        case K::WorkSheetPage:
            PostListener([value](Listener& l) { l.OnChangeToWorkSheetPage("", value); }, pos);
            return;
        case K::ChatManagePage:
            PostListener([value](Listener& l) { l.OnChangeToChatManagePage(value, false); }, pos);
            return;
        case K::LeaveWordPage:
            PostListener([value](Listener& l) { l.OnChangeToLeaveWordPage(value); }, pos);
            return;
        case K::CallRecordPage:
            PostListener([value](Listener& l) { l.OnChangeToCallRecordPage(value); }, pos);
            return;
        default:
            return;
    }
}

// The listener's other events: a recording or the pictures clicked, a call, an order notice.
void PostListenerEvent(PageEventKind kind, const std::string& value, const std::string& pos) {
    using K = PageEventKind;
    switch (kind) {
        case K::AudioUrlClick:
            PostListener([value](Listener& l) { l.OnAudioUrlClick(value); }, pos);
            return;
        case K::PicPreview:
            PostListener([value](Listener& l) { l.OnPicListPreview(value); }, pos);
            return;
        case K::CallPhone:
            PostListener([value](Listener& l) { l.OnCallPhone(value); }, pos);
            return;
        case K::CallBack:
            PostListener([value](Listener& l) { l.OnCallBack(value); }, pos);
            return;
        case K::OrderNotice:
            PostListener([value](Listener& l) { l.OnOrderNotice(value); }, pos);
            return;
        default:
            return;
    }
}

// What the page pushes to the current visitor through the program's pushes.
void PushToCurrentVisitor(PageEventKind kind, const std::string& value, const std::string& param,
                          const std::string& pos) {
    using K = PageEventKind;
    switch (kind) {
        case K::PushXhsCard:
            dispatch_main(
                [value] {
                    // The service is looked up when the posted work runs, not when the page asked;
                    // while none is bound the push is skipped.
                    if (auto push = GetPageHostServices().PushXhsCardToCurrentVisitor) push(value);
                },
                pos, true);
            return;
        case K::PushJson:
            dispatch_main(
                [param, type = value] {
                    // The raw parameter goes first and the value ReadPageEvent gave goes second,
                    // as the type.
                    if (auto push = GetPageHostServices().PushJsonToCurrentVisitor) push(param, type);
                },
                pos, true);
            return;
        default:
            return;
    }
}

}  // namespace

// Keeps the raw parameter beside the value read from the event, because the web window and the
// JSON push need the text as the page sent it.
void TChromiumFrame::HandleNotify(const QString& eventName, const QString& paramText) {
    const std::string param = paramText.toStdString();
    const PageEvent e = ReadPageEvent(eventName.toStdString(), param);
    const std::string value = e.value;
    const std::string pos = VPOS;
    using K = PageEventKind;
    switch (e.kind) {
        case K::None:
            return;
        case K::LoadingCompleted:
            loadingCompleted = true;
            if (OnLoadingCompleted)
                QTimer::singleShot(0, this, [this] {
                    // Both conditions are tested again because ResetLoadingCompleted or a change
                    // of handler may come before this turn; a reset thus calls the notice off. Two
                    // such events before the loop turns give two calls. The timer is bound to the
                    // frame, so nothing runs once the frame is destroyed.
                    if (loadingCompleted && OnLoadingCompleted) OnLoadingCompleted();
                });
            return;
        case K::KnowledgeBasePage:
        case K::OutCallTaskPage:
        case K::WorkSheetPage:
        case K::ChatManagePage:
        case K::LeaveWordPage:
        case K::CallRecordPage:
            PostPageChange(e.kind, value, pos);
            return;
        case K::AudioUrlClick:
        case K::PicPreview:
        case K::CallPhone:
        case K::CallBack:
        case K::OrderNotice:
            PostListenerEvent(e.kind, value, pos);
            return;
        case K::OpenWebWindow:
            OpenPageAddressOnDesktop(paramText);
            return;
        case K::SendThirdFum:
            // The pane is judged while the page asks; the posted call does not look again.
            if (!MaySendToVisitor()) {
                VLOGER.Warn(pos, "abnormal return: a page not in front asked to send to the visitor");
                return;
            }
            PostListener([value](Listener& l) { l.OnSendThirdFum(value); }, pos);
            return;
        case K::AttachmentsNotice: {
            // Unlike the listener's events this one needs the frame itself, which may be gone when
            // the posted work runs, so it is held by a guarded pointer.
            QPointer<TChromiumFrame> self(this);
            dispatch_main(
                [self, value] {
                    if (self) self->ShowAttachmentsNotice(value);
                },
                pos, true);
            return;
        }
        case K::PushXhsCard:
        case K::PushJson:
            PushToCurrentVisitor(e.kind, value, param, pos);
            return;
    }
}

void TChromiumFrame::ShowAttachmentsNotice(const std::string& text) {
    ShowCustomMessageBox(text, AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"),
                         BoxKind::Notice);
}

// True means only that the engine was given the script: it runs later, and neither its result nor
// a script error comes back here.
bool TChromiumFrame::ExecuteJavaScriptEx(const QString& code) {
    if (!m_page) {
        LOG_ERROR("ExecuteJavaScriptEx failed ", code.left(200).toStdString());
        return false;
    }
    m_page->runJavaScript(code);
    return true;
}

// Without a page this does nothing and, unlike ExecuteJavaScriptEx, logs nothing.
void TChromiumFrame::DomExecute() {
    // The capture script guards itself: a document gets its listeners once however often the
    // engine reports a load end.
    if (m_page) m_page->runJavaScript(QString::fromStdString(MakeAppClickEventJs()));
}

}  // namespace Quillmead::Vostrel
