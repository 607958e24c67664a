#include "Component/Media/FileDownLoadManage.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/MediaText.h"
#include "runtime/Loger.h"
#include "session/MediaDownloadExits.h"

namespace Quillmead::Vostrel {

namespace {

constexpr const char* kFileManager = "CFileDownLoadManage";

// The value after the first marker up to the next "&".
std::string ParamValue(const std::string& text, const std::string& marker) {
    const size_t p = text.find(marker);
    if (p == std::string::npos) return "";
    std::string value = text.substr(p + marker.size());
    if (const size_t amp = value.find('&'); amp != std::string::npos) value.resize(amp);
    return value;
}

}  // namespace

CFileDownLoadManage* CFileDownLoadManage::Instance() {
    return ProcessDownLoadManage<CFileDownLoadManage>::Instance(&SetFileDownloadExit);
}

void CFileDownLoadManage::ShutdownInstance() {
    ProcessDownLoadManage<CFileDownLoadManage>::Shutdown();
}

CFileDownLoadManage::CFileDownLoadManage(std::string tempDir)
    : CDownLoadManageBase(kFileManager, "CFileDownLoadThread", std::move(tempDir)) {
    StartWorkers();
}

CFileDownLoadManage::~CFileDownLoadManage() {
    StopWorkers();
}

void CFileDownLoadManage::SetOnFileDownloaded(std::function<void(const std::string&)> hook) {
    CAutoCSLock lock(&m_Lock);
    m_onFileDownloaded = std::move(hook);
}

namespace {
std::mutex g_programHookLock;
std::function<void(const std::string&)> g_programHook;  // under g_programHookLock
}  // namespace

void CFileDownLoadManage::SetProgramOnFileDownloaded(std::function<void(const std::string&)> hook) {
    std::lock_guard<std::mutex> guard(g_programHookLock);
    g_programHook = std::move(hook);
}

std::function<void(const std::string&)> CFileDownLoadManage::GetOnFileDownloaded() const {
    {
        CAutoCSLock lock(&m_Lock);
        if (m_onFileDownloaded) return m_onFileDownloaded;
    }
    std::lock_guard<std::mutex> guard(g_programHookLock);
    return g_programHook;
}

std::string CFileDownLoadManage::GetTaskKey(const std::string& address) {
    return StringUtil::ReplaceAll(address, "&unOpen=1", "");
}

bool CFileDownLoadManage::IsAllowedExtension(const std::string& ext) {
    static const std::array<const char*, 21> kAllowed = {
        ".txt", ".doc", ".docx", ".wps", ".pdf", ".ppt", ".pptx", ".pps", ".xls", ".xxls", ".xlsx",
        ".rar", ".zip", ".jpeg", ".bmp", ".gif", ".jpg", ".png",  ".mp3", ".mp4", ".mov"};
    const std::string lower = StringUtil::LowerCase(ext);
    for (const char* e : kAllowed) {
        if (lower == e) return true;
    }
    return false;
}

bool CFileDownLoadManage::IsFileUrl(const std::string& address) {
    const size_t dot = address.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    if (StringUtil::ContainsText(address, "&unOpen=1")) return false;
    return IsAllowedExtension(DownloadFileExtension(address));
}

bool CFileDownLoadManage::IsPictureUrl(const std::string& address) {
    const size_t dot = address.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    const std::string ext = StringUtil::LowerCase(DownloadFileExtension(address));
    return ext == ".png" || ext == ".gif" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

void CFileDownLoadManage::Insert(const std::string& address) {
    if (IsExiting()) return;
    const std::string key = GetTaskKey(address);
    if (!IsAllowedExtension(DownloadFileExtension(key))) {
        LOG_WARN(std::string(kFileManager) + "::Insert",
                 "abnormal return: not a file kind that is downloaded: " + LogSafeUrl(key));
        return;
    }
    CAutoCSLock lock(&m_Lock);
    if (m_LocalPaths.count(key) || IsInQueue(key)) return;
    if (m_Tasks.size() + m_Running.size() >= kMaxPending) {
        LOG_WARN(std::string(kFileManager) + "::Insert",
                 "refused: " + std::to_string(kMaxPending) +
                     " files are being fetched already: " + LogSafeUrl(key));
        return;
    }
    if (m_fetchedBytes.load() >= kMaxRunBytes) {
        LOG_WARN(std::string(kFileManager) + "::Insert", "refused: this run has fetched its " +
                                                             std::to_string(kMaxRunBytes) +
                                                             " bytes: " + LogSafeUrl(key));
        return;
    }
    Enqueue({"", key});
    LOG_INFO(std::string(kFileManager) + "::Insert", "Insert " + LogSafeUrl(key));
}

void CFileDownLoadManage::Insert(const std::string& serverPath, const std::string& localPath) {
    if (IsExiting()) return;
    {
        CAutoCSLock lock(&m_Lock);
        m_LocalPaths[serverPath] = localPath;
    }
    const std::function<void(const std::string&)> hook = GetOnFileDownloaded();
    LOG_INFO(std::string(kFileManager) + "::Insert",
             "Insert serverPath:" + LogSafeUrl(serverPath) + "\tlocalPath: " + localPath);
    if (hook) hook(localPath);
}

std::string CFileDownLoadManage::GetLocalPath(const std::string& address) const {
    const std::string key = GetTaskKey(address);
    CAutoCSLock lock(&m_Lock);
    const auto it = m_LocalPaths.find(key);
    return it == m_LocalPaths.end() ? std::string() : it->second;
}

bool CFileDownLoadManage::IsInQueue(const std::string& key) const {
    return AnyPending([&key](const Task& t) { return t.serverPath == key; });
}

std::string CFileDownLoadManage::GetLocalFileName(const std::string& key) {
    const std::string dir = EnsureTempDir();
    const std::string ext = DownloadFileExtension(key);
    const std::string decoded = DecodeHelper::Decode2URLParamValue(key);
    std::string source = ParamValue(decoded, "&fileName=");
    if (source.empty()) source = ParamValue(decoded, "filename=");
    if (source.empty()) source = ParamValue(decoded, "&fna=");
    if (source.empty()) source = decoded;
    if (const size_t q = source.find_first_of("?#"); q != std::string::npos && source == decoded)
        source.resize(q);
    std::string base = PlainFileName(source.substr(source.find_last_of("/\\:") + 1));
    if (const size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
    if (base.empty()) base = "file";
    CAutoCSLock lock(&m_Lock);
    std::string candidate = dir + "/" + base + ext;
    for (int n = 0; FileUtil::FileExists(candidate) || m_reserved.count(candidate); ++n)
        candidate = dir + "/" + base + "(" + std::to_string(n) + ")" + ext;
    m_reserved.insert(candidate);
    return candidate;
}

uint64_t CFileDownLoadManage::FetchedBytes() const {
    return m_fetchedBytes.load();
}

uint64_t CFileDownLoadManage::MaxDownloadBytes() const {
    const uint64_t left = kMaxRunBytes - std::min(m_fetchedBytes.load(), kMaxRunBytes);
    return std::max<uint64_t>(1, std::min(CDownLoadManageBase::MaxDownloadBytes(), left));
}

void CFileDownLoadManage::WorkersJoined() {
    std::set<std::string> files;
    {
        CAutoCSLock lock(&m_Lock);
        files.swap(m_fetched);
        m_LocalPaths.clear();
    }
    // No line: the process may be ending, and its log with it.
    for (const std::string& file : files) {
        std::error_code ec;
        if (!DownloadedFile(file).empty()) std::filesystem::remove(file, ec);
    }
}

void CFileDownLoadManage::Release(const std::string& file) {
    CAutoCSLock lock(&m_Lock);
    m_reserved.erase(file);
}

void CFileDownLoadManage::HandleTask(const Task& task) {
    const std::string& key = task.serverPath;
    for (int attempt = 0; attempt < kAttempts && !StopRequested(); ++attempt) {
        const std::string file = GetLocalFileName(key);
        const std::string existing = FnaFileName(key, true);
        if (!existing.empty() && FileUtil::FileExists(EnsureTempDir() + "/" + existing)) {
            Release(file);
            Insert(key, EnsureTempDir() + "/" + existing);
            return;
        }
        bool tooLarge = false;
        const bool ok = DownFileToLocal(key, file, &tooLarge);
        Release(file);
        if (ok) {
            m_fetchedBytes += static_cast<uint64_t>(std::max<int64_t>(GetFileByteSize(file), 0));
            {
                CAutoCSLock lock(&m_Lock);
                m_fetched.insert(file);
            }
            Insert(key, file);
            LOG_INFO(m_threadName + "::Execute", "download success " + LogSafeUrl(key));
            return;
        }
        if (tooLarge) return;  // another try would fetch the same bytes again
        LOG_ERROR(m_threadName + "::Execute", "download fail count: \t" + LogSafeUrl(key));
    }
}

}  // namespace Quillmead::Vostrel
