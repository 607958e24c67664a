/*
 * Limits what emoticon definitions may bring onto the disk and clears away files no longer in use.
 * An EmoticonBudget counts groups, faces and picture bytes while definitions are loaded, and
 * TakeFile lists a folder on disk before a picture is put into it. SweepEmoticonFolders later goes
 * through that list and deletes the files that are not in the set it is given. The list is shared
 * between budgets and sweeps, so it is read and rewritten under one lock. Paths are compared in
 * the form Normal gives them, and IsEmoticonFolder decides where files may be written or deleted.
 */
#include "Component/Media/EmoticonBudget.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <vector>

#include "Common/FileUtil.h"
#include "Common/StringUtil.h"
#include "Component/Media/EmoticonFiles.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/MediaText.h"
#include "platform/net/HttpRequest.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kListName = ".emoticon-folders";
constexpr size_t kMaxListBytes = 256 * 1024;
constexpr const char* kSweepCategory = "SweepEmoticonFolders";

// The program's own folders under face/, which no definition may name.
constexpr const char* kOwnFolders[] = {"HeadShot", "AutoResponse"};

// One lock for the list of every program folder: both loaders write it.
std::mutex& ListLock() {
    static std::mutex lock;
    return lock;
}

std::string FaceDir(const std::string& programDir) {
    return FileUtil::ToSlashes(FileUtil::JoinPath(programDir, "face")) + "/";
}

// Paths in m_taken and in the sweep's set are compared as strings, so both sides must have gone
// through the same normalisation; a differently spelled path would count as unused and be deleted.
std::string Normal(const std::string& path) {
    return fs::path(FileUtil::ToSlashes(path)).lexically_normal().string();
}

// The folder relative to face/, ending in "/"; "" when it lies elsewhere.
std::string RelativeFolder(const std::string& programDir, const std::string& folder) {
    // With the program in "/app", the folder "/app/face/grp/1" gives "grp/1/". "/app/other" gives
    // "../other" and face/ itself gives ".", and both end as "".
    const fs::path rel = fs::path(Normal(folder)).lexically_relative(fs::path(Normal(FaceDir(programDir))));
    std::string out;
    for (const fs::path& part : rel) {
        const std::string text = part.string();
        if (text.empty()) continue;
        if (text == "." || text == "..") return "";
        out += text + "/";
    }
    return out;
}

std::set<std::string> ReadList(const std::string& programDir) {
    std::set<std::string> folders;
    std::string text;
    // The bound is one byte above the cap, so a list of exactly the cap is accepted and a longer
    // one can be told apart by the size test.
    if (!FileUtil::ReadFile(FaceDir(programDir) + kListName, text, kMaxListBytes + 1)) return folders;
    if (text.size() > kMaxListBytes) {
        LOG_WARN(kSweepCategory, "the list of emoticon folders is longer than " +
                                     std::to_string(kMaxListBytes) + " bytes and is not read");
        return folders;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // The sweep deletes files in the folders named here, so each line is checked again; a
        // damaged or edited one is dropped.
        const std::string relative = PlainRelativeFolder(line);
        if (!relative.empty() && IsEmoticonFolder(programDir, FaceDir(programDir) + relative))
            folders.insert(relative);
    }
    return folders;
}

// The set replaces the whole list, so callers read and merge first, under ListLock. An empty set
// removes the file, and a file that was already missing counts as success.
bool WriteList(const std::string& programDir, const std::set<std::string>& folders) {
    std::string text;
    for (const std::string& folder : folders) text += folder + "\n";
    const std::string path = FaceDir(programDir) + kListName;
    if (folders.empty()) {
        std::error_code ec;
        fs::remove(path, ec);
        return !ec;
    }
    return FileUtil::EnsureDir(FaceDir(programDir)) && FileUtil::AtomicWriteFile(path, text, false);
}

void RemoveFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

// face/ itself has an empty relative path and is refused, which also ends the sweep's climb
// through parent folders. Only the first part is compared with the program's own folders:
// "HeadShot/x" is refused, "grp/HeadShot" is not.
bool IsEmoticonFolder(const std::string& programDir, const std::string& folder) {
    const std::string relative = RelativeFolder(programDir, folder);
    if (relative.empty()) return false;
    const std::string first = relative.substr(0, relative.find('/'));
    for (const char* own : kOwnFolders)
        if (StringUtil::SameText(first, own)) return false;
    // Symbolic links on the way may not lead out of face/.
    return FileUtil::IsPathInside(FaceDir(programDir), folder);
}

EmoticonBudget::EmoticonBudget(const EmoticonLimits& limits, std::string programDir, std::string serverUrl,
                               std::shared_ptr<Net::CancelToken> cancel)
    : m_limits(limits),
      m_programDir(std::move(programDir)),
      m_serverUrl(std::move(serverUrl)),
      m_cancel(std::move(cancel)) {}

bool EmoticonBudget::Stopped() const {
    // Without a token the budget is never stopped.
    return m_cancel && m_cancel->IsCancelled();
}

// A missing file is refused silently, while one over the limit is also deleted, so a call may
// change the disk.
bool EmoticonBudget::DefinitionReadable(const std::string& path, const char* category) const {
    if (!FileUtil::FileExists(path)) return false;
    const int64_t size = GetFileByteSize(path);
    if (size <= static_cast<int64_t>(m_limits.definitionBytes)) return true;
    LOG_WARN(category, "the emoticon file " + path + " is not read, it has " + std::to_string(size) +
                           " bytes, more than " + std::to_string(m_limits.definitionBytes) +
                           "; it is removed");
    RemoveFile(path);
    return false;
}

// Has to be called once for each group met, since the call itself does the counting that
// SayGroupsLeftOut reports.
bool EmoticonBudget::NextGroup() {
    if (m_groupsRead >= m_limits.groups) {
        ++m_groupsLeftOut;
        return false;
    }
    ++m_groupsRead;
    return true;
}

void EmoticonBudget::SayGroupsLeftOut(const char* category) const {
    if (m_groupsLeftOut == 0) return;
    LOG_WARN(category, std::to_string(m_groupsLeftOut) + " " + m_limits.groupTitle + "s beyond the " +
                           std::to_string(m_limits.groups) + " a file may have are left out");
}

bool EmoticonBudget::NextFace(Cut& cut) const {
    // The count goes up for refused faces too. With a limit of 2 the first two calls see 0 and 1
    // and pass; the third sees 2 and is counted as beyond.
    if (cut.read++ >= m_limits.facesPerGroup) {
        ++cut.beyondCount;
        return false;
    }
    return true;
}

// Only faces left out by a limit are in the counts. One that could not be fetched raises none of
// them, so it alone causes no message.
void EmoticonBudget::Say(const Cut& cut, const char* category, const std::string& name, size_t kept) const {
    if (cut.beyondCount + cut.tooLarge + cut.beyondBudget == 0) return;
    const std::string group = m_limits.group;
    LOG_WARN(category, std::string("the ") + m_limits.groupTitle + " " + name + " was cut to " +
                           std::to_string(kept) + " faces: " + std::to_string(cut.beyondCount) +
                           " beyond the " + std::to_string(m_limits.facesPerGroup) + " a " + group +
                           " may have, " + std::to_string(cut.tooLarge) + " with a picture over " +
                           std::to_string(m_limits.faceBytes / 1024) + " KiB, " +
                           std::to_string(cut.beyondBudget) + " beyond the " +
                           std::to_string(m_limits.totalBytes / (1024 * 1024)) + " MiB the pictures of all " +
                           group + "s may take");
}

// The folder must be on the disk list before its first file arrives: if the run breaks off
// afterwards, a later sweep still finds the folder. When the list cannot be written, nothing may
// be put there.
bool EmoticonBudget::ListFolder(const std::string& folder, const char* category) {
    const std::string relative = RelativeFolder(m_programDir, folder);
    if (m_listed.count(relative)) return true;
    if (!IsEmoticonFolder(m_programDir, folder)) {
        LOG_ERROR(category, "no emoticon is put into " + folder + ": it is none of the emoticon folders");
        return false;
    }
    std::lock_guard<std::mutex> g(ListLock());
    // Read afresh under the lock, because another loader may have added folders since; writing
    // from an older copy would lose them.
    std::set<std::string> folders = ReadList(m_programDir);
    if (folders.insert(relative).second && !WriteList(m_programDir, folders)) {
        LOG_ERROR(category, "the emoticon folder " + folder + " cannot be listed; nothing is put into it");
        return false;
    }
    m_listed.insert(relative);
    return true;
}

// Kept means the file is in place and paid for, LeftOut that a limit refused it and cut says
// which, NotFetched that the folder, a stop or the download prevented it. A local file is used
// without a download but still has to fit the budget.
EmoticonBudget::Take EmoticonBudget::TakeFile(const std::string& path, const std::string& address,
                                              const char* category, Cut& cut) {
    if (!ListFolder(fs::path(path).parent_path().string(), category)) return Take::NotFetched;
    // An oversized local file is removed, so the code below treats it as missing and tries a
    // download under the present limit.
    if (GetFileByteSize(path) > static_cast<int64_t>(m_limits.faceBytes)) RemoveFile(path);
    if (!FileUtil::FileExists(path)) {
        if (m_bytes >= m_limits.totalBytes) {
            ++cut.beyondBudget;
            return Take::LeftOut;
        }
        if (Stopped()) return Take::NotFetched;
        // The test above keeps this subtraction from wrapping below zero; it is needed because
        // TakeCopy can push m_bytes past the total.
        const uint64_t left = m_limits.totalBytes - m_bytes;
        bool tooLarge = false;
        const bool ok = FetchEmoticonFile(address, path, m_serverUrl, true, m_cancel, category,
                                          std::min(m_limits.faceBytes, left), &tooLarge);
        LOG_DEBUG(category, std::string("下载表情") + LogSafeUrl(address) + (ok ? "完成" : "失败"));
        if (tooLarge) {
            // The smaller bound is to blame. With 100 bytes in all, 90 used and 20 allowed per
            // face, the download is bounded at 10, and a refusal counts against the budget, not
            // the face.
            if (left < m_limits.faceBytes)
                ++cut.beyondBudget;
            else
                ++cut.tooLarge;
            return Take::LeftOut;
        }
        if (!ok) return Take::NotFetched;
    }
    // A negative size would turn into a huge unsigned number, so it counts as 0.
    const uint64_t size = static_cast<uint64_t>(std::max<int64_t>(GetFileByteSize(path), 0));
    if (m_bytes + size > m_limits.totalBytes) {
        ++cut.beyondBudget;  // local files of an earlier run count too
        return Take::LeftOut;
    }
    m_bytes += size;
    m_taken.insert(Normal(path));
    return Take::Kept;
}

// Charges a path only the first time it is seen and does not test the total; the next TakeFile
// feels the overrun.
void EmoticonBudget::TakeCopy(const std::string& path) {
    if (!m_taken.insert(Normal(path)).second) return;
    m_bytes += static_cast<uint64_t>(std::max<int64_t>(GetFileByteSize(path), 0));
}

void SweepEmoticonFolders(const std::string& programDir, const std::set<std::string>& taken,
                          const std::function<bool()>& stopped) {
    // Held for the whole sweep, so no loader can list a new folder that the final WriteList would
    // then drop.
    std::lock_guard<std::mutex> g(ListLock());
    std::set<std::string> folders = ReadList(programDir);
    // Folders of files in use join the list even if it was lost or unreadable, so their unused
    // neighbours are found too.
    for (const std::string& file : taken) {
        const std::string relative = RelativeFolder(programDir, fs::path(file).parent_path().string());
        if (!relative.empty()) folders.insert(relative);
    }
    const std::string face = FaceDir(programDir);
    std::set<std::string> kept;
    size_t removed = 0;
    uint64_t bytes = 0;
    bool ended = false;
    for (const std::string& relative : folders) {
        const std::string folder = face + relative;
        // After a stop the remaining folders stay listed untouched, so the next sweep can go on
        // with them.
        if (ended || (stopped && stopped())) {
            ended = true;
            kept.insert(relative);
            continue;
        }
        if (!IsEmoticonFolder(programDir, folder)) continue;
        std::error_code ec;
        // The names are gathered first and deleted afterwards, because deleting during the walk
        // leaves open which entries the iterator still returns. Subfolders are skipped; they are
        // swept only through an entry of their own.
        std::vector<fs::path> gone;
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            std::error_code typeEc;
            if (it->is_directory(typeEc)) continue;
            if (taken.count(Normal(it->path().string()))) continue;
            gone.push_back(it->path());
        }
        for (const fs::path& file : gone) {
            if (stopped && stopped()) break;
            std::error_code sizeEc, removeEc;
            // The size has to be read before the removal, and it is added only when the file
            // really went.
            const uintmax_t size = fs::is_regular_file(file, sizeEc) ? fs::file_size(file, sizeEc) : 0;
            if (fs::remove(file, removeEc)) {
                ++removed;
                if (!sizeEc) bytes += size;
            }
        }
        // The folder and its parents below face/ go once they are empty.
        fs::path dir = fs::path(Normal(folder));
        // A trailing slash makes the last path element empty, so one step up turns "face/grp/1/"
        // into "face/grp/1". The loop then removes "1", and "grp" too if that left it empty, and
        // stops at face/.
        if (dir.filename().empty()) dir = dir.parent_path();
        while (IsEmoticonFolder(programDir, dir.string()) && fs::is_empty(dir, ec) && !ec) {
            if (!fs::remove(dir, ec) || ec) break;
            dir = dir.parent_path();
        }
        // A folder that still exists stays listed, whether it holds files in use or ones that
        // could not be deleted.
        if (fs::exists(face + relative, ec)) kept.insert(relative);
    }
    WriteList(programDir, kept);
    if (removed > 0)
        LOG_INFO(kSweepCategory, std::to_string(removed) + " emoticon files (" + std::to_string(bytes) +
                                     " bytes) that no definition in use names were removed");
}

}  // namespace Quillmead::Vostrel
