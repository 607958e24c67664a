#include "Component/Media/PictureDownLoadManage.h"

#include <random>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Component/Media/MediaText.h"
#include "model/CommonFunc.h"
#include "model/ImgNodeFlags.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MediaDownloadExits.h"

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kPictureManager = "CPictureDownLoadManage";

}  // namespace

CPictureDownLoadManage* CPictureDownLoadManage::Instance() {
    return ProcessDownLoadManage<CPictureDownLoadManage>::Instance(&SetPictureDownloadExit);
}

void CPictureDownLoadManage::ShutdownInstance() {
    ProcessDownLoadManage<CPictureDownLoadManage>::Shutdown();
}

CPictureDownLoadManage::CPictureDownLoadManage(std::string tempDir)
    : CDownLoadManageBase(kPictureManager, "CPictureDownLoadThread", std::move(tempDir)) {
    StartWorkers();
}

CPictureDownLoadManage::~CPictureDownLoadManage() {
    StopWorkers();
}

void CPictureDownLoadManage::Insert(const std::string& address, const std::string& taskKey,
                                    bool picturesOnly) {
    if (IsExiting()) return;
    const size_t dot = address.rfind('.');
    if (dot == std::string::npos || dot == 0) return;
    std::string ext = address.substr(dot);
    if (address.find("&thumbnail=true") != std::string::npos) ext = ext.substr(0, 5);
    ext = StringUtil::LowerCase(ext);
    const bool picture = ext.find(".png") != std::string::npos || ext.find(".gif") != std::string::npos ||
                         ext.find(".jpg") != std::string::npos || ext.find(".jpeg") != std::string::npos ||
                         ext.find(".bmp") != std::string::npos;
    if (!picture && address.find("&dataSrc=") == std::string::npos && picturesOnly) return;

    CAutoCSLock lock(&m_Lock);
    const auto known = m_LocalPaths.find(address);
    if (known == m_LocalPaths.end() && !IsInQueue({taskKey, address})) {
        Enqueue({taskKey, address});
        LOG_INFO(std::string(kPictureManager) + "::Insert", "Insert " + LogSafeUrl(address));
    } else if (known != m_LocalPaths.end()) {
        DowloadFinishInfo info;
        info.taskKey = taskKey;
        info.serverPath = address;
        info.localPath = known->second;
        BindUrlToLocalPic(info);
    }
}

void CPictureDownLoadManage::Insert(const std::string& serverPath, const std::string& localPath) {
    if (IsExiting()) return;
    CAutoCSLock lock(&m_Lock);
    m_LocalPaths[serverPath] = localPath;
    LOG_INFO(std::string(kPictureManager) + "::Insert",
             "Insert serverPath:" + LogSafeUrl(serverPath) + "\tlocalPath: " + localPath);
}

bool CPictureDownLoadManage::Has(const std::string& address) const {
    CAutoCSLock lock(&m_Lock);
    return m_LocalPaths.count(address) != 0;
}

std::string CPictureDownLoadManage::GetLocalPath(const std::string& address) const {
    CAutoCSLock lock(&m_Lock);
    const auto it = m_LocalPaths.find(address);
    return it == m_LocalPaths.end() ? std::string() : it->second;
}

std::string CPictureDownLoadManage::RemoveSignParam(const std::string& address) {
    const size_t p = address.find("&sign");
    return p != std::string::npos && p > 0 ? address.substr(0, p + 1) : address;
}

std::string CPictureDownLoadManage::GetLocalPathIgnoreSign(const std::string& address) const {
    const std::string key = DecodeHelper::Decode2URLParamValue(RemoveSignParam(address));
    std::string file;
    CAutoCSLock lock(&m_Lock);
    for (const auto& [url, path] : m_LocalPaths) {
        if (DecodeHelper::Decode2URLParamValue(RemoveSignParam(url)) == key) file = path;
    }
    return file;
}

bool CPictureDownLoadManage::IsInQueue(const Task& task) const {
    return AnyPending(
        [&task](const Task& t) { return t.taskKey == task.taskKey && t.serverPath == task.serverPath; });
}

bool CPictureDownLoadManage::BindUrlToLocalPic(const DowloadFinishInfo& info) {
    if (info.serverPath.empty()) return false;
    {
        CAutoCSLock lock(&m_Lock);
        m_LocalPaths[info.serverPath] = info.localPath;
    }
    if (info.taskKey == kCallRingHeadTask) {
        const std::string address = info.serverPath;
        dispatch_main([address] { Listener().OnLoadHeadFile(address); },
                      StringUtil::Format("%s Line %d %s", "UnitPictureDownLoadManage", __LINE__,
                                         "CPictureDownLoadManage::BindUrlToLocalPic"),
                      true);
    }
    return true;
}

std::string CPictureDownLoadManage::GetLocalFileName(const std::string& address) {
    const std::string dir = EnsureTempDir();
    static thread_local std::mt19937 random{std::random_device{}()};
    const int n = std::uniform_int_distribution<int>(0, 65534)(random);
    // Only a plain extension goes into the name; anything else is dropped.
    std::string ext = DownloadFileExtension(address);
    if (!ext.empty() && PlainFileName("x" + ext) != "x" + ext) ext.clear();
    return dir + "/" + GetRandomTempFileName() + "_" + std::to_string(n) + ext;
}

uint64_t CPictureDownLoadManage::MaxDownloadBytes() const {
    return AppConfig::GetServerConfig()->MaxDownloadBytes(ServerConfig::DownloadKind::Picture);
}

bool CPictureDownLoadManage::DownPictureToLocal(const std::string& dataSrcUrl, const std::string& address,
                                                const std::string& file, bool* tooLarge) {
    const std::string source = dataSrcUrl.empty() ? address : dataSrcUrl;
    if (DownFileToLocal(source, file, tooLarge)) return true;
    LOG_ERROR(m_threadName + "::Execute", "download fail count: \t" + LogSafeUrl(source));
    return false;
}

void CPictureDownLoadManage::OnDownloadFinished(const DowloadFinishInfo& info) {
    Insert(info.serverPath, info.localPath);
    Insert(info.dataSrcUrl.empty() ? info.fullSizeUrl : info.dataSrcUrl, info.localPath);
    if (!info.thumbnailUrl.empty()) Insert(info.thumbnailUrl, info.localPath);
    BindUrlToLocalPic(info);
}

void CPictureDownLoadManage::HandleTask(const Task& task) {
    for (int attempt = 0; attempt < kAttempts && !StopRequested(); ++attempt) {
        DowloadFinishInfo info;
        info.taskKey = task.taskKey;
        info.serverPath = task.serverPath;
        std::string fullSize = task.serverPath;
        bool thumbnailFlag = false;
        GetOriginalPicUrl(fullSize, info.thumbnailUrl, info.dataSrcUrl, thumbnailFlag);
        info.fullSizeUrl = fullSize;
        const std::string file = GetLocalFileName(fullSize);
        const std::string existing = FnaFileName(fullSize, thumbnailFlag);
        if (!existing.empty()) {
            const std::string inTemp = EnsureTempDir() + "/" + existing;
            if (FileUtil::FileExists(inTemp)) {
                info.localPath = inTemp;
                OnDownloadFinished(info);
                return;
            }
        }
        bool tooLarge = false;
        if (DownPictureToLocal(info.dataSrcUrl, fullSize, file, &tooLarge)) {
            info.localPath = file;
            OnDownloadFinished(info);
            LOG_INFO(m_threadName + "::Execute", "download success " + LogSafeUrl(fullSize));
            return;
        }
        if (tooLarge) return;  // another try would fetch the same bytes again
    }
}

}  // namespace Quillmead::Vostrel
