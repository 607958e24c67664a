#include "XvDownMessage/Operator/ImgNotifyMsg.h"

#include <memory>

#include "Common/Constants.h"
#include "Common/FileUtil.h"
#include "Common/HtmlHelper.h"
#include "Common/config/AppConfig.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "model/CommonFunc.h"
#include "runtime/AnswerLog.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImgNotifyMsg, 869)

namespace {
constexpr const char* kImgNotifyCat = "ImgNotifyMsg";
}

bool ImgNotifyMsg::IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
           name.find("..") == std::string::npos;
}

void ImgNotifyMsg::ContinueRestore(const Xml::XmlNode& element) {
    pictures.clear();
    if (!element.FirstElement()) return;
    imgUrlBase = element.ReadAttributeString("imgUrlBase");
    LOG_DEBUG(kImgNotifyCat, "pictures: " + std::to_string(element.ElementCount()));
    for (const Xml::XmlNode& child : element.Elements()) {
        ImgNotifyItem item;
        item.fileName = child.ReadAttributeString("imgName");
        item.showTime = DownMsg::Int(child, "showtime", -1, "XvDownMessage 69");
        if (item.showTime == 0) continue;
        if (!IsPlainFileName(item.fileName)) {
            AnswerLog::Warn(kImgNotifyCat, "picture name refused: " + item.fileName);
            continue;
        }
        item.url = imgUrlBase + item.fileName;
        item.target = child.ReadAttributeString("target");
        item.desc = child.ReadAttributeString("desc");
        pictures.push_back(std::move(item));
    }
}

std::vector<std::unique_ptr<ImgNotifyItem>> ImgNotifyMsg::Download(std::vector<ImgNotifyItem> pictures) {
    std::vector<std::unique_ptr<ImgNotifyItem>> done;
    const std::string dir = FileUtil::ProgramPath(DataPath::kCacheDir);
    if (!FileUtil::EnsureDir(dir)) {
        AnswerLog::Error(kImgNotifyCat, "cannot create " + dir);
        return done;
    }
    for (ImgNotifyItem& picture : pictures) {
        if (DispatchStopping()) break;
        if (!HtmlHelper::IsPlainWebAddress(picture.url)) {
            AnswerLog::Warn(kImgNotifyCat, "not a web address: " + picture.fileName);
            continue;
        }
        picture.localPath = FileUtil::JoinPath(dir, picture.fileName);
        if (DownloadFile(
                picture.url, picture.localPath, nullptr,
                AppConfig::GetServerConfig()->MaxDownloadBytes(ServerConfig::DownloadKind::Picture)) &&
            FileUtil::FileExists(picture.localPath)) {
            LOG_DEBUG(kImgNotifyCat, picture.fileName + ":下载成功");
            done.push_back(std::make_unique<ImgNotifyItem>(picture));
        } else {
            LOG_DEBUG(kImgNotifyCat, "文件下载失败:" + picture.fileName);
        }
    }
    return done;
}

void ImgNotifyMsg::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("ImgNotifyMsg::ProcessMsg");
    if (!agent) return;
    const uint64_t generation = ++agent.company->ImgNotifyGeneration;
    if (pictures.empty()) {
        agent.company->ImgNotifyList.clear();
        return;
    }
    // The downloads never hold up the receiver or the user-interface thread.
    dispatch_async_background(
        [generation, pictures = pictures] {
            auto done = std::make_shared<std::vector<std::unique_ptr<ImgNotifyItem>>>(Download(pictures));
            dispatch_main(
                [generation, done] {
                    const AgentFaces agent = CurrentAgentFaces();
                    if (!agent || agent.company->ImgNotifyGeneration != generation) return;
                    agent.company->ImgNotifyList = std::move(*done);
                },
                VPOS, true);
        },
        VPOS);
}

}  // namespace Quillmead::Vostrel
