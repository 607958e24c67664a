// The transcript pane: the right-click menu and its commands.
#include <json/json.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <algorithm>

#include "Common/Constants.h"
#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/JsonRead.h"
#include "Common/TimeUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/ClipboardUtil.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/VisitorChat/ChatDisplayFrameShared.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "XvDownMessage/Chat/VideoChatPageCall.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "model/CardKinds.h"
#include "model/ChatItem.h"
#include "model/ImgNodeFlags.h"
#include "model/MsgAISummary.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgText.h"
#include "model/MsgVideo.h"
#include "model/MsgVoice.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/FastServerDetector.h"
#include "session/Operator.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
using namespace Quillmead::Vostrel::TranscriptPane;
namespace CD = Quillmead::Vostrel::ChatDisplay;

// ---------------------------------------------------------------------------- context menu

void TVisitorChatDisplayFrame::OnEngineMenu(QMenu* engineMenu, QWebEngineContextMenuRequest* request) {
    // The engine's menu is not shown: the pane's own is built once the page's report of the
    // spot has come as well (the two arrive on separate ways, in either order).
    for (QAction* action : engineMenu->actions()) engineMenu->removeAction(action);
    // The spot starts empty, so without a request nothing of the previous click, such as its
    // picture address, is left in it.
    m_menuSpot = MenuSpot();
    if (request) {
        m_menuSpot.picture = request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage;
        m_menuSpot.hasSelection = !request->selectedText().isEmpty();
        m_menuSpot.mediaUrl = request->mediaUrl().toString();
    }
    // The cursor's place is the fallback. With a request and a window the exact point of the click
    // replaces it, since the cursor may have moved by now.
    m_menuSpot.globalPos = QCursor::pos();
    if (request && chrmChatDisplay && chrmChatDisplay->ChromeWindow)
        m_menuSpot.globalPos = chrmChatDisplay->ChromeWindow->mapToGlobal(request->position());
    m_menuWaiting = true;
    // If the page's report is here already, the menu follows on the next turn of the event loop,
    // after the engine's own menu handling has returned. If not, the m_menuWait timer is started.
    if (m_reportFresh)
        QTimer::singleShot(0, this, &TVisitorChatDisplayFrame::ShowPendingMenu);
    else
        m_menuWait.start();
}

void TVisitorChatDisplayFrame::ShowPendingMenu() {
    // More than one trigger can lead here for the same click. The first clears the flag and builds
    // the menu, and the rest end at this line.
    if (!m_menuWaiting) return;
    m_menuWaiting = false;
    // The report is used up with this menu, so the next click has to wait for one of its own.
    m_reportFresh = false;
    m_menuWait.stop();
    QMenu* built = chrmChatDisplayBeforeContextMenu(m_menuSpot);
    if (!built) return;
    // An empty menu is never shown and so never closes, which means WA_DeleteOnClose would not
    // free it.
    if (built->actions().isEmpty()) {
        delete built;
        return;
    }
    // popup() returns at once and the menu frees itself when it closes, so built must not be used
    // after this.
    built->popup(m_menuSpot.globalPos);
}

std::string TVisitorChatDisplayFrame::GetMenuResourceUrl() const {
    if (menu.hasPicUrl && !QString::fromStdString(menu.picUrl).trimmed().isEmpty()) return menu.picUrl;
    const std::string source = m_menuSpot.mediaUrl.toStdString();
    if (!QString::fromStdString(source).trimmed().isEmpty() && source.find("file:") == std::string::npos)
        return source;
    return menu.fileUrl;
}

QMenu* TVisitorChatDisplayFrame::chrmChatDisplayBeforeContextMenu(const MenuSpot& spot) {
    auto* m = new QMenu(chrmChatDisplay ? static_cast<QWidget*>(chrmChatDisplay->ChromeWindow) : this);
    m->setObjectName(QStringLiteral("TranscriptMenu"));
    m->setAttribute(Qt::WA_DeleteOnClose, true);
    m_lastMenu = m;
    // Each entry carries its command id and leads to chrmChatDisplayContextMenuCommand, so a new
    // entry needs a case there too.
    auto add = [this, m](int id, const std::string& text) {
        QAction* action = m->addAction(Q(text));
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { chrmChatDisplayContextMenuCommand(id); });
        return action;
    };
    const AgentFaces a = Agent();
    Visitor* v = CurrentVisitor();
    if (spot.picture) {
        QAction* copy = add(kCmdCopy, DisplayText("10168", "复制"));
        const std::string src = spot.mediaUrl.toStdString();
        // A base64 picture copies from itself; another one only from the picture cache.
        const bool base64 = src.find("base64,") != std::string::npos;
        CPictureDownLoadManage* pictures = base64 ? nullptr : CPictureDownLoadManage::Instance();
        // The entry is shown but greyed out for a picture that is not in the cache, because
        // MenuCopy would find no local file for it.
        copy->setEnabled(base64 || (pictures && pictures->Has(src)));
    } else if (spot.hasSelection) {
        add(kCmdCopy, DisplayText("10168", "复制"));
    }
    if (spot.picture || menu.canDownload) {
        // The page's report counts for one menu. Without the reset, a later click on plain text
        // would offer a download again.
        menu.canDownload = false;
        add(kCmdDownload, DisplayText("10117", "下载"));
        const std::string resource = GetMenuResourceUrl();
        // Adding to a work order needs the switch, the right and an address, and emotion pictures
        // are left out. The message must also be found and be of one of the four types below.
        if (a && Fun(kSwitchWorkOrderAttachment) && a.checks->HasWorkOrderRight() && !resource.empty() &&
            resource.find("/emotion/") == std::string::npos) {
            ChatItem* item = v ? a.lookup->FindChatItemByMsgID(v, menu.msgId) : nullptr;
            const std::string type = item && item->payload ? item->payload->GetTypeName() : std::string();
            if (type == "text" || type == "file" || type == "audio" || type == "video") {
                if (m_workOrderText.empty()) m_workOrderText = DisplayText("10183", "添加到工单附件");
                add(kCmdWorkOrder, m_workOrderText);
            }
        }
    }
    // Refresh is offered only on an empty spot, where there is neither a picture nor a selection
    // to act on.
    if (!spot.picture && !spot.hasSelection) add(kCmdRefresh, DisplayText("10118", "刷新"));
    if (menu.canWithdraw) {
        // The page's word is not enough for a withdrawal: the visitor must support it and the
        // message itself must allow it.
        ChatItem* item = v && a ? a.lookup->FindChatItemByMsgID(v, menu.msgId) : nullptr;
        if (v && v->supRevoke && item && IsAutoReplyWithdrawable(item->payload.get()))
            add(kCmdWithdraw, DisplayText("10163", "撤回"));
    }
    // Cleared even when no entry was added, so that the permission cannot pass on to the next
    // message clicked.
    menu.canWithdraw = false;
    if (menu.showReply) add(kCmdReply, DisplayText("10185", "回复"));
    menu.showReply = false;
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    if ((general && general->IsUseChromeDevTool) || (a && a.settings->IsDevToolsCompany()))
        add(kCmdInspect, DisplayText("10180", "审查元素"));
    return m;
}

bool TVisitorChatDisplayFrame::chrmChatDisplayContextMenuCommand(int command) {
    switch (command) {
        case kCmdRefresh:
            return MenuRefresh();
        case kCmdCopy:
            return MenuCopy();
        case kCmdDownload:
            return MenuDownload();
        case kCmdWithdraw:
            HandleWithdrawMessage();
            return false;
        case kCmdInspect:
            if (chrmChatDisplay) chrmChatDisplay->TimerShowDevTools.start();
            return false;
        case kCmdReply:
            Listener().OnReplyMessage(menu.replyData);
            return false;
        case kCmdWorkOrder: {
            // The address is worked out now and copied into the lambda, so a later click that
            // changes the menu's data does not change what is sent.
            const std::string address = GetMenuResourceUrl();
            if (address.empty()) return false;
            dispatch_main([address] { Listener().OnMsg231(address); }, VPOS, true);
            return true;
        }
        default:
            return false;
    }
}

bool TVisitorChatDisplayFrame::MenuRefresh() {
    if (!HasPage()) return false;
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    // With local resources the page stays loaded and only its content is drawn anew. Otherwise the
    // engine reloads it, and the end of that load draws the chats through chrmChatDisplayLoadEnd.
    if (general && general->IsUseLocalResource) {
        DomExecute();
        UpdateVisitorChatDispalyImpl();
    } else {
        chrmChatDisplay->chromium()->triggerAction(QWebEnginePage::Reload);
    }
    return true;
}

bool TVisitorChatDisplayFrame::MenuCopy() {
    const QString src = m_menuSpot.mediaUrl;
    // Without a picture address the engine copies what is selected on the page.
    if (!m_menuSpot.picture || src.isEmpty()) {
        if (HasPage()) chrmChatDisplay->chromium()->triggerAction(QWebEnginePage::Copy);
        return false;
    }
    // A base64 picture carries its own data and is done here; any other goes on to the picture
    // cache.
    if (CopyBase64ImageToClipboard(src)) return false;
    CPictureDownLoadManage* pictures = CPictureDownLoadManage::Instance();
    const std::string local = pictures ? pictures->GetLocalPath(src.toStdString()) : std::string();
    // A picture without a local copy leaves the clipboard as it was.
    if (local.empty()) return false;
    CopyFileToClipboard(Q(local));
    return true;
}

bool TVisitorChatDisplayFrame::MenuDownload() {
    // The message is marked as downloaded once; clearing the id keeps a repeated command from
    // marking it again.
    if (!menu.msgId.empty()) {
        Run(CD::MsgIdCall("markdownload", menu.msgId));
        menu.msgId.clear();
    }
    std::string address;
    // The order is that of GetMenuResourceUrl, except that a local media address is taken here
    // too.
    if (menu.hasPicUrl && !QString::fromStdString(menu.picUrl).trimmed().isEmpty())
        address = menu.picUrl;
    else if (!m_menuSpot.mediaUrl.trimmed().isEmpty())
        address = m_menuSpot.mediaUrl.toStdString();
    else
        address = menu.fileUrl;
    // A local file is opened directly, and any other address goes to the default browser as a
    // download address. With no address nothing opens, though the command still returns true.
    if (address.find("file:") != std::string::npos)
        OpenTranscriptAddress(address);
    else if (!address.empty())
        LaunchDefaultBrowserWithUrl(MakeAttachmentDownloadUrl(address));
    return true;
}
