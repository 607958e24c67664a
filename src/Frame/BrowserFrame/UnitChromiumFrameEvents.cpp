// The page host's side of the script object: context-menu details, the page events table, and
// the client's scripts into the page.

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "forms/UnitCustomMessageBox.h"
#include "model/TextUtils.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"

namespace Quillmead::Vostrel {

bool TChromiumFrame::ChromeWindowFrame1chromiumProcessMessageReceived(const QString& name,
                                                                      const QStringList& args) {
    if (m_messageHandler && m_messageHandler(name, args)) return true;
    if (name == QLatin1String("contextmenu")) return ParseContextMenuText(args.value(0));
    if (name == QLatin1String("Notify")) HandleNotify(args.value(0), args.value(1));
    return false;
}

bool TChromiumFrame::ParseContextMenuText(const QString& text) {
    hasContextDownloadUrl = false;
    if (text.isEmpty()) return false;
    contextMenuFields.clear();
    for (const std::string& field : StringUtil::SplitDelimitedText(text.toStdString(), ',', '"', true))
        contextMenuFields.append(QString::fromStdString(field));
    if (contextMenuFields.isEmpty()) return false;
    if (contextMenuFields.size() != 6) return true;
    const QString url = contextMenuFields[5].trimmed();
    if (!url.isEmpty()) {
        hasContextDownloadUrl = true;
        contextDownloadUrl = url;
    }
    return true;
}

namespace {

// Posts one bound poster of the (stateless) listener to the user-interface thread.
template <typename F>
void PostListener(F call, const std::string& position) {
    dispatch_main(
        [call] {
            Listener listener;
            call(listener);
        },
        position, true);
}

}  // namespace

void TChromiumFrame::HandleNotify(const QString& eventName, const QString& paramText) {
    const std::string event = eventName.toStdString();
    const std::string param = paramText.toStdString();
    const std::string pos = VPOS;
    if (event == "loadingCompleted") {
        loadingCompleted = true;
        return;
    }
    if (event == "changetToKnowlegeBasePage") {
        // The knowledge-base view's own event; its handler reads no text.
        dispatch_main(
            [param] {
                CMsgCenter::GetInstance()->SendMsg(
                    MSG_ON_CHANGE_TO_KNOWLEGE_BASE_PAGE,
                    std::make_shared<CNormalStringData>(MSG_ON_CHANGE_TO_KNOWLEGE_BASE_PAGE, param));
            },
            pos, true);
        return;
    }
    // Every other row needs its parameter.
    if (param.empty()) return;
    if (event == "AudioUrlClick") {
        PostListener([param](Listener& l) { l.OnAudioUrlClick(param); }, pos);
    } else if (event == "outCallTaskDetailPage") {
        const std::string taskId = GetValueFromCommaText(param, "taskId");
        PostListener([taskId](Listener& l) { l.OnChangeToOutCallTaskPage(taskId); }, pos);
    } else if (event == "PicPreview") {
        PostListener([param](Listener& l) { l.OnPicListPreview(param); }, pos);
    } else if (event == "OpenWebWindow") {
        OpenPageAddressOnDesktop(paramText);
    } else if (event == "SendThirdFUM") {
        PostListener([param](Listener& l) { l.OnSendThirdFum(param); }, pos);
    } else if (event == "changeToWorkSheetPage") {
        PostListener([param](Listener& l) { l.OnChangeToWorkSheetPage("", param); }, pos);
    } else if (event == "changeToChatManagePage") {
        PostListener([param](Listener& l) { l.OnChangeToChatManagePage(param, false); }, pos);
    } else if (event == "changeToLeaveWordPage") {
        PostListener([param](Listener& l) { l.OnChangeToLeaveWordPage(param); }, pos);
    } else if (event == "CallPhone") {
        PostListener([param](Listener& l) { l.OnCallPhone(param); }, pos);
    } else if (event == "changToCallRecordPage") {
        PostListener([param](Listener& l) { l.OnChangeToCallRecordPage(param); }, pos);
    } else if (event == "CallBack") {
        PostListener([param](Listener& l) { l.OnCallBack(param); }, pos);
    } else if (event == "AddAttachmentsNotice") {
        QPointer<TChromiumFrame> self(this);
        dispatch_main(
            [self, param] {
                if (self) self->ShowAttachmentsNotice(param);
            },
            pos, true);
    } else if (event == "addOrderNotice") {
        PostListener([param](Listener& l) { l.OnOrderNotice(param); }, pos);
    } else if (event == "pushXhsCard") {
        dispatch_main(
            [param] {
                if (auto push = GetPageHostServices().PushXhsCardToCurrentVisitor) push(param);
            },
            pos, true);
    } else if (event.find("push") != std::string::npos) {
        const std::string type = GetJsonValue(param, "jsonMsgType");
        dispatch_main(
            [param, type] {
                if (auto push = GetPageHostServices().PushJsonToCurrentVisitor) push(param, type);
            },
            pos, true);
    }
}

void TChromiumFrame::ShowAttachmentsNotice(const std::string& text) {
    ShowCustomMessageBox(text, AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
}

bool TChromiumFrame::ExecuteJavaScriptEx(const QString& code) {
    if (!m_page) {
        LOG_ERROR("ExecuteJavaScriptEx failed ", code.left(200).toStdString());
        return false;
    }
    m_page->runJavaScript(code);
    return true;
}

void TChromiumFrame::DomExecute() {
    // The capture script guards itself: a document gets its listeners once however often the
    // engine reports a load end.
    if (m_page) m_page->runJavaScript(QString::fromStdString(MakeAppClickEventJs()));
}

}  // namespace Quillmead::Vostrel
