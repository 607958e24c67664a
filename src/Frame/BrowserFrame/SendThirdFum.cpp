/*
 * Takes a material message as JSON and sends it to the current visitor in the form its kind needs.
 * SendData reads the kind, checks it against the visitor's channel, and then goes one of three
 * ways: news articles, an applet, or a file for the remaining kinds. Everything that touches the
 * agent or asks the user runs through the replaceable functions in m_actions, so the decisions
 * here do not depend on a live agent or a message box.
 */
#include "Frame/BrowserFrame/SendThirdFum.h"

#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/ThirdMaterial.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSends.h"
#include "model/CommonFunc.h"
#include "model/TextUtils.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

// The actions a sender starts with; the tests fill the ones they leave empty from them
// (tests/Frame/BrowserFrame/SendThirdFumTestAccess.h).
namespace SendThirdFumState {

// Each action checks for the agent faces at the moment it runs. Without them there is no current
// visitor, so SendData stops at its first test, and the send actions do nothing.
CSendThirdFum::Actions DefaultActions() {
    CSendThirdFum::Actions a;
    a.currentVisitor = [] {
        return CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetCurVisitor() : nullptr;
    };
    a.sendNews = [](Visitor* v, const auto& t, const auto& i, const auto& c, const auto& d) {
        if (CurrentAgentFaces()) CurrentAgentFaces().sends->ActionSendNewsMsgToIm(v, t, i, c, d);
    };
    // The image name passed here is generated anew for each send, whatever the kind of file; it is
    // separate from the imageId SendData sets for images.
    a.sendFile = [](const FileInfo& file, const std::string& vid, const std::string& channel) {
        if (CurrentAgentFaces())
            CurrentAgentFaces().sends->ActionSendFileToVisitor(file, vid, channel, GenerateImImageName(), "");
    };
    a.sendApplet = [](Visitor* v, const std::string& id, const std::string& name, const std::string& pic,
                      bool outside, const std::string& title, const std::string& path) {
        if (CurrentAgentFaces())
            CurrentAgentFaces().sends->ActionSendAppletMsgToIm(v, id, name, pic, outside, title, path);
    };
    a.askQuestion = [](const std::string& text, const std::string& caption, const std::string& first,
                       const std::string& second) {
        return ShowCustomMessageBox(text, caption, BoxKind::SaveChoice, 0, true, "", "", 0, first, second);
    };
    return a;
}

}  // namespace SendThirdFumState

namespace {

using SendThirdFumState::DefaultActions;

std::string Text(const char* section, int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(section, key, def);
}

}  // namespace

CSendThirdFum* CSendThirdFum::GetInstance() {
    static CSendThirdFum instance;
    return &instance;
}

CSendThirdFum::CSendThirdFum() : m_actions(DefaultActions()) {}

// Decides by the visitor's channel, compared as a whole string. The lists differ by kind: a
// "wechat" visitor may get news but is refused a file.
bool CSendThirdFum::IsRefused(const std::string& kind, const Visitor& visitor) {
    const std::string& c = visitor.channelType;
    auto any = [&](std::initializer_list<const char*> list) {
        for (const char* x : list)
            if (c == x) return true;
        return false;
    };
    if (kind == "news" || kind == "voice") return any({"douyin", "xiaohongshu", "xiaohongshuMiniProgram"});
    if (kind == "video") return c == "douyin";
    if (kind == "file")
        return any({"sdkchat", "wechat", "weCom", "douyin", "xiaohongshu", "xiaohongshuMiniProgram"});
    // The reverse of the tests above: an applet is refused for each channel except WeChat and
    // WeCom. Kinds without a rule, such as "image", fall through and are not refused.
    if (kind == "applet") return !visitor.IsWechatOrWeCom();
    return false;
}

// True means the message needs nothing further, not that something was sent: a "text" message and
// a declined question also return true. False means there is no current visitor, the kind is
// unknown or refused for the channel, or the file data could not be read.
bool CSendThirdFum::SendData(const std::string& json) {
    Visitor* visitor = m_actions.currentVisitor();
    if (!visitor) return false;
    const std::string kind = GetJsonValue(json, "msgType");
    if (kind == "text") return true;
    if (!IsSentMaterialKind(kind)) {
        LOG_ERROR("CSendThirdFum::SendData 消息类型有误", kind);
        return false;
    }
    // Checked before any question is asked, so the user is not asked to confirm something the
    // channel would refuse.
    if (IsRefused(kind, *visitor)) return false;
    if (kind == "news") {
        std::vector<std::string> titles, images, clicks, descs;
        ReadNewsArticles(json, titles, images, clicks, descs);
        // The question comes up only when articles would be dropped; a single one is sent straight
        // away. The two channels get separate texts.
        if ((visitor->channelType == "wechat" || visitor->IsWeCom()) && titles.size() > 1) {
            const std::string text =
                visitor->IsWeCom()
                    ? Text("TFUMFrame", 10012, "企微访客仅能接收多图文素材中的第一条图文素材，是否继续发送？")
                    : Text("TFUMFrame", 10008,
                           "微信访客仅能接收多图文素材中的第一条图文素材，是否继续发送？");
            const int answer =
                m_actions.askQuestion(text, Text("String", 10044, "Vostrel通知"),
                                      Text("TFUMFrame", 10009, "发送"), Text("TFUMFrame", 10010, "取消"));
            // Any answer but 1 sends nothing.
            if (answer != 1) return true;
            // The four lists describe the same articles by position, so they are cut together. The
            // size test keeps resize from growing an empty list: 3 titles, 3 images and no
            // descriptions become 1, 1 and 0, not an invented blank description.
            for (auto* list : {&titles, &images, &clicks, &descs})
                if (list->size() > 1) list->resize(1);
        }
        m_actions.sendNews(visitor, titles, images, clicks, descs);
        return true;
    }
    if (kind == "applet") {
        const MaterialApplet applet = ReadMaterialApplet(json);
        m_actions.sendApplet(visitor, applet.appId, applet.appName, applet.picUrl, true, applet.title,
                             applet.pagePath);
        return true;
    }
    // What is left after news and applets travels as a file. file is filled by ReadMaterialFile,
    // and a failure there ends the call before anything is sent.
    FileInfo file;
    if (!ReadMaterialFile(json, kind, file)) return false;
    // Only images get an id, and it must be set before sendFile receives the record.
    if (kind == "image") file.imageId = GenerateImImageName();
    m_actions.sendFile(file, visitor->id, visitor->channelType);
    return true;
}

}  // namespace Quillmead::Vostrel
