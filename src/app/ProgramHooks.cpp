#include "app/ProgramHooks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <functional>
#include <string>

#include "CRM/CRMManager.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/ModuleViewConfig.h"
#include "Common/config/TBaseConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/ChatMedia.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "Component/Media/PictureManage.h"
#include "Component/Media/RichFace.h"
#include "Controls/ControlLibrary.h"
#include "Frame/BrowserFrame/Loader/PageHostServices.h"
#include "agent/BusinessAgent.h"
#include "app/ShutdownGuard.h"
#include "app/ToolkitTranslation.h"
#include "forms/NotifyManage.h"
#include "forms/UnitFormUserInfo.h"
#include "forms/UnitSendConfirmForm.h"
#include "forms/UnitUpdateForm.h"
#include "model/Visitor.h"
#include "platform/image/ImageFile.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "session/SessionSettings.h"
#include "ui/CommonUi.h"
#include "ui/DesktopSettings.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

namespace {

// The agent's notices reach the notification manager's bubbles and sounds; the popups stop
// counting down once the agent is gone or logged out.
void InstallAgentNotices(BusinessAgent& agent) {
    agent.NotifySystem = [](const NotifySysParameter& n) { NotifyManage::GetInstance()->Notify(n); };
    agent.NotifyChat = [](const NotifyChatParameter& n) { NotifyManage::GetInstance()->Notify(n); };
    agent.NotifyOperator = [](const NotifyOpParameter& n) { NotifyManage::GetInstance()->Notify(n); };
    agent.StopSounds = [] { NotifyManage::GetInstance()->StopSounds(); };
    SetAgentStoppingQuery([] { return !g_BusinessAgent || g_BusinessAgent->IsLogout; });
}

// The agent's questions and notices, shown by the program's message box. A modal box steps
// around the window the AI pane keeps on top; questions asked from a server message's step (an
// invitation to a colleague's chat) are answered later, so no nested loop runs while later
// messages are due.
void InstallAgentPresentation(BusinessAgent& agent) {
    static_assert(
        BusinessAgent::kBoxConfirm == BoxKind::Confirm && BusinessAgent::kBoxNotice == BoxKind::Notice,
        "the agent's message box kinds are the box's own");
    BusinessAgent* a = &agent;
    a->ShowMessageBox = [a](const std::string& text, const std::string& caption, int kind) {
        // The marketing-assistant question is a dialog of its own, answering 6 to go on.
        if (kind == BusinessAgent::kBoxAssistantSend || kind == BusinessAgent::kBoxAssistantClose) {
            return a->ShowModalForm([kind] {
                TSendConfirmForm form(nullptr, kind == BusinessAgent::kBoxAssistantClose ? 1 : 0);
                return form.exec();
            });
        }
        return a->ShowModalForm([&] { return ShowCustomMessageBox(text, caption, kind); });
    };
    a->AskQuestion = [](const std::string& text, const std::string& caption,
                        std::function<void(bool)> answer) {
        AskCustomQuestion(text, caption, std::move(answer));
    };
}

// The rich-edit layer's services: emoticon codes of a channel's texts become pictures, the
// service's announcement of a new custom-emoticon file reloads them, and the welcome text's
// pictures go between the service's markup and the store's keys. The services are made on
// first use (the emoticon service then loads its sets from the session's file server).
void InstallAgentMedia(BusinessAgent& agent) {
    agent.ConvertFaceCodes = [](const std::string& text, const std::string& faceSet) {
        std::string converted = text;
        TRichFace::Instance()->ConvertFaceCodesToImages(converted, faceSet);
        return converted;
    };
    agent.ReloadEmotion = [](const std::string& url) { TRichFace::Instance()->LoadEmotion(url); };
    agent.ParseServerPictures = [](const std::string& serverText) {
        return TPictureManage::Instance()->ConvertServerPicToKey(serverText);
    };
    agent.ReplacePictureKeys = [](const std::string& localText) {
        return TPictureManage::Instance()->ReplacePictureKeys(localText, false, false);
    };
    // The emoticon service reads the agent's stopping state and keeps the custom-emoticon
    // timestamp in it.
    InstallAgentFaceHooks();
}

// What the page hosts ask of the rest of the program. They outlive the agent (until
// RemoveProgramHooks), so they reach it through the process's agent, null once it is gone.
void InstallPageHostServices() {
    PageHostServices& services = GetPageHostServices();
    // The pictures of the pages: cached by the picture download manager (any thread), which the
    // "copy" item of a picture's menu then takes the local file from.
    services.InsertPicture = [](const std::string& url) {
        CPictureDownLoadManage::Instance()->Insert(url, "", true);
    };
    services.HasPicture = [](const std::string& url) { return CPictureDownLoadManage::Instance()->Has(url); };
    services.GetPictureLocalPath = [](const std::string& url) {
        return CPictureDownLoadManage::Instance()->GetLocalPath(url);
    };
    services.PushXhsCardToCurrentVisitor = [](const std::string& json) {
        Visitor* v = g_BusinessAgent ? g_BusinessAgent->GetCurVisitor() : nullptr;
        if (v && v->IsChatting()) g_BusinessAgent->ActionPushXhsCard(v, json);
    };
    services.PushJsonToCurrentVisitor = [](const std::string& json, const std::string& type) {
        Visitor* v = g_BusinessAgent ? g_BusinessAgent->GetCurVisitor() : nullptr;
        if (v && v->IsChatting()) g_BusinessAgent->ActionPushJsonInformation(v, type, json);
    };
    services.IsDevToolsCompany = [] { return g_BusinessAgent && g_BusinessAgent->IsDevToolsCompany(); };
    services.AskProxyAccount = [](std::string& user, std::string& password) {
        return AskProxyAccount(user, password);
    };
}

// The questions the event posters and the settings ask of the signed-in operator and the company.
void InstallRightsQueries() {
    // Event 233 (a work order was created for a chat) is raised only for operators who may file
    // work orders for chats.
    ::Listener::SetWorkOrderForChatCheck(
        [] { return g_BusinessAgent && g_BusinessAgent->CanUseWorkOrderForChat(); });
    // The waiting-for-work-order list ("144_4") turns the evaluation reminders off once.
    EvalueConfig::SetWorkOrderFunctionQuery([] {
        return g_BusinessAgent && g_BusinessAgent->IsFunctionOn(BusinessAgent::kSwitchWorkOrderWaiting);
    });
}

// The main window's layouts are scaled to the primary screen's work area. Screens are read on the
// user-interface thread only; elsewhere the design size stands.
void InstallScreenQueries() {
    ModuleViewConfig::SetWorkAreaProvider([](int& width, int& height) {
        if (!qApp || QThread::currentThread() != qApp->thread()) return false;
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return false;
        const QRect area = screen->availableGeometry();
        width = area.width();
        height = area.height();
        return width > 0 && height > 0;
    });
}

}  // namespace

void InstallProgramHooks(BusinessAgent& agent, ShutdownGuard& guard) {
    // The proxy, the time-outs and the typing preview reach the requests, now and on change.
    SessionSettings::Install();
    // The language service's display probes, the interface font faces and the style hooks.
    InstallControlLibrary();
    // The toolkit's own dialogs and menus in the interface language.
    InstallToolkitTranslation(AppLanguage::GetInstance()->GetLanguage());
    InstallAgentPresentation(agent);
    InstallAgentNotices(agent);
    InstallAgentMedia(agent);
    // The end of an IM chat files its record through the contact-record channel.
    agent.UpdateChatRecord = [](const std::string& imType, bool isIm, const std::string& vid,
                                const ChatDetail& detail) {
        TCRMManager::GetInstance()->SendUpdateChat(imType, isIm, detail, vid);
    };
    InstallPageHostServices();
    // Each attachment the operator asked for is opened by the main window once it is downloaded.
    CFileDownLoadManage::SetProgramOnFileDownloaded(
        [](const std::string& path) { PostOpenAttachmentFile(path); });
    InstallRightsQueries();
    InstallScreenQueries();
    // Every picture the toolkit reads (files, the clipboard, downloads) stays within the pixel
    // bound of the program's own decoders: 4 bytes a pixel, in mebibytes.
    QImageReader::setAllocationLimit(static_cast<int>(Image::kMaxPicturePixels * 4 / (1024 * 1024)));
    // Local files and folders the windows show, and web and mail addresses, open with the
    // desktop's handlers.
    SetDesktopOpener([](const QUrl& local) { return QDesktopServices::openUrl(local); });
    SetBrowserOpener([](const QUrl& address) { return QDesktopServices::openUrl(address); });
    SetDesktopProgramStarter([](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    });
    // An installed update starts the program file again, with the argument the new version reads.
    TUpdateForm::SetRestarter([](const std::string& argument) {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                       {QString::fromStdString(argument)});
    });
    // The download workers and the emoticon loaders end before the pools and the agent go.
    guard.AddStopStep(ShutdownChatMedia);
}

void RemoveProgramHooks() {
    GetPageHostServices() = PageHostServices{};
    CFileDownLoadManage::SetProgramOnFileDownloaded(nullptr);
    ::Listener::SetWorkOrderForChatCheck(nullptr);
    EvalueConfig::SetWorkOrderFunctionQuery(nullptr);
    ModuleViewConfig::SetWorkAreaProvider(nullptr);
    SetDesktopOpener(nullptr);
    SetBrowserOpener(nullptr);
    SetDesktopProgramStarter(nullptr);
    TUpdateForm::SetRestarter(nullptr);
    TRichFace::SetHooks({});
    TBaseConfig::SetChangeObserver(nullptr);
    UninstallControlLibrary();
    RemoveToolkitTranslation();
    SetAgentStoppingQuery(nullptr);
    // The bubbles are windows: they go before the application object.
    NotifyManage::Release();
}

}  // namespace Quillmead::Vostrel
