#include "Frame/BrowserFrame/SendThirdFum.h"

#include <json/json.h>

#include <memory>

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "agent/BusinessAgent.h"
#include "forms/UnitCustomMessageBox.h"
#include "model/CommonFunc.h"
#include "model/TextUtils.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

CSendThirdFum::Actions DefaultActions() {
    CSendThirdFum::Actions a;
    a.currentVisitor = [] { return g_BusinessAgent ? g_BusinessAgent->GetCurVisitor() : nullptr; };
    a.sendNews = [](Visitor* v, const auto& t, const auto& i, const auto& c, const auto& d) {
        if (g_BusinessAgent) g_BusinessAgent->ActionSendNewsMsgToIm(v, t, i, c, d);
    };
    a.sendFile = [](const FileInfo& file, const std::string& vid, const std::string& channel) {
        if (g_BusinessAgent)
            g_BusinessAgent->ActionSendFileToVisitor(file, vid, channel, GenerateImImageName(), "");
    };
    a.sendApplet = [](Visitor* v, const std::string& id, const std::string& name, const std::string& pic,
                      bool outside, const std::string& title, const std::string& path) {
        if (g_BusinessAgent) g_BusinessAgent->ActionSendAppletMsgToIm(v, id, name, pic, outside, title, path);
    };
    a.askQuestion = [](const std::string& text, const std::string& caption, const std::string& first,
                       const std::string& second) {
        return ShowCustomMessageBox(text, caption, 9, 0, true, "", "", 0, first, second);
    };
    return a;
}

std::string Text(const char* section, int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(section, key, def);
}

}  // namespace

CSendThirdFum* CSendThirdFum::GetInstance() {
    static CSendThirdFum instance;
    return &instance;
}

CSendThirdFum::CSendThirdFum() : m_actions(DefaultActions()) {}

void CSendThirdFum::SetActionsForTest(Actions actions) {
    const Actions d = DefaultActions();
    m_actions = std::move(actions);
    if (!m_actions.currentVisitor) m_actions.currentVisitor = d.currentVisitor;
    if (!m_actions.sendNews) m_actions.sendNews = d.sendNews;
    if (!m_actions.sendFile) m_actions.sendFile = d.sendFile;
    if (!m_actions.sendApplet) m_actions.sendApplet = d.sendApplet;
    if (!m_actions.askQuestion) m_actions.askQuestion = d.askQuestion;
}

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
    if (kind == "applet") return !visitor.IsWechatOrWeCom();
    return false;
}

void CSendThirdFum::ReadNewsArticles(const std::string& json, std::vector<std::string>& titles,
                                     std::vector<std::string>& imageUrls, std::vector<std::string>& clickUrls,
                                     std::vector<std::string>& descs) {
    if (json.empty()) return;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject()) {
        LOG_ERROR("lpJsonObject", "is NULL");
        return;
    }
    if (!root.isMember("aryMsgData")) {
        LOG_ERROR("aryMsgData", "is NULL");
        return;
    }
    const Json::Value& list = root["aryMsgData"];
    if (!list.isArray()) {
        LOG_ERROR("lpJSONArray", "is NULL");
        return;
    }
    for (const Json::Value& article : list) {
        if (!article.isObject()) continue;
        auto append = [&](const char* member, std::vector<std::string>& out) {
            if (article.isMember(member))
                out.push_back(article[member].isString() ? article[member].asString()
                                                         : article[member].toStyledString());
        };
        append("title", titles);
        append("imageUrl", imageUrls);
        append("clickUrl", clickUrls);
        append("desc", descs);
    }
}

bool CSendThirdFum::SendData(const std::string& json) {
    Visitor* visitor = m_actions.currentVisitor();
    if (!visitor) return false;
    const std::string kind = GetJsonValue(json, "msgType");
    if (kind == "text") return true;
    const bool known = kind == "news" || kind == "image" || kind == "voice" || kind == "video" ||
                       kind == "applet" || kind == "file";
    if (!known) {
        LOG_ERROR("CSendThirdFum::SendData 消息类型有误", kind);
        return false;
    }
    if (IsRefused(kind, *visitor)) return false;
    if (kind == "news") {
        std::vector<std::string> titles, images, clicks, descs;
        ReadNewsArticles(json, titles, images, clicks, descs);
        if ((visitor->channelType == "wechat" || visitor->IsWeCom()) && titles.size() > 1) {
            const std::string text =
                visitor->IsWeCom()
                    ? Text("TFUMFrame", 10012, "企微访客仅能接收多图文素材中的第一条图文素材，是否继续发送？")
                    : Text("TFUMFrame", 10008,
                           "微信访客仅能接收多图文素材中的第一条图文素材，是否继续发送？");
            const int answer =
                m_actions.askQuestion(text, Text("String", 10044, "Vostrel通知"),
                                      Text("TFUMFrame", 10009, "发送"), Text("TFUMFrame", 10010, "取消"));
            if (answer != 1) return true;
            for (auto* list : {&titles, &images, &clicks, &descs})
                if (list->size() > 1) list->resize(1);
        }
        m_actions.sendNews(visitor, titles, images, clicks, descs);
        return true;
    }
    if (kind == "applet") {
        m_actions.sendApplet(visitor, GetJsonValue(json, "appId"), GetJsonValue(json, "appName"),
                             GetJsonValue(json, "picUrl"), true, GetJsonValue(json, "title"),
                             GetJsonValue(json, "pagePath"));
        return true;
    }
    FileInfo file;
    file.name = GetJsonValue(json, "fileName");
    file.fileUrl = GetJsonValue(json, "fileUrl");
    file.sourceType = "4";
    if (kind == "image") {
        file.fileType = "1";
        file.imageId = GenerateImImageName();
    } else if (kind == "voice") {
        file.fileType = "2";
        file.mediaTime = GetJsonValue(json, "mediaTime");
    } else if (kind == "video") {
        file.fileType = "3";
    } else {
        // A file goes only with its real size.
        int64_t size = 0;
        const std::string text = GetJsonValue(json, "fileSize");
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
            !StringUtil::TryStrToInt64(text, size) || size > INT32_MAX) {
            LOG_ERROR("CSendThirdFum::SendData", "file without a decimal size");
            return false;
        }
        file.size = static_cast<int>(size);
    }
    m_actions.sendFile(file, visitor->id, visitor->channelType);
    return true;
}

}  // namespace Quillmead::Vostrel
