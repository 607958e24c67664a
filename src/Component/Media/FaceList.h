#pragma once
// The emoticon sets: the program's own set (one definition file per user-interface language,
// read into the set "vostrel") and the channel sets of "face/emotion_other.xml" (one set per
// channel). Definition files and pictures are fetched from the fast server only when the local
// file is missing; downloads go to a temporary name and are renamed when complete. Names from
// the files become local paths only as plain file names, so nothing is written outside face/,
// and only pictures from the service's servers are written (EmoticonFiles.h).
//
// The loader thread appends whole sets while the user-interface thread looks sets up; a set is
// never changed once appended.
//
// What a served set may cost is bounded by what real sets need (some dozens to a few hundred
// faces of some KB each): a definition file of at most 1 MiB, 32 channel sets, 300 faces a set,
// 512 KiB a picture and 24 MiB of pictures for all sets together. What lies beyond is left out,
// not fetched, with one Warn line for the set; a local picture over its bound is removed. The
// bounds and the sweep of what no definition names any more are the budget's (EmoticonBudget.h).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Component/Media/EmoticonBudget.h"

namespace Quillmead::Net {
class CancelToken;
}

namespace Quillmead::Vostrel {

class TFace {
public:
    class TFaceItem {
    public:
        std::string LocalPath;  // forward slashes; may carry a corrected extension after loading
        std::string Url;
        std::string Code;     // "flag" (channel sets) or "title" (own set)
        std::string AltCode;  // "flag1"; the form the weCom channel uses
        std::string LocalImgTag;
        std::string UrlImgTag;
        std::string Tip;  // "title" of channel sets
        // The picture the picker draws (a GIF's ".png" twin when there is one) and whether it is
        // a picture at all; the window decodes it.
        std::string ImagePath;
        bool HasImage = false;
    };

    std::string Name;
    std::string Folder;        // relative to the program folder: "face/Vostrel/", "face/<name>/"
    std::string ServerFolder;  // channel sets: the server path of the pictures
    std::vector<TFaceItem> Items;
};

using TFacePtr = std::shared_ptr<const TFace>;

class TFaceList {
public:
    static constexpr uint64_t kMaxDefinitionBytes = 1024 * 1024;
    static constexpr size_t kMaxSets = 32;
    static constexpr size_t kMaxFacesPerSet = 300;
    static constexpr uint64_t kMaxFaceBytes = 512 * 1024;
    static constexpr uint64_t kMaxPictureBytes = 24 * 1024 * 1024;
    static constexpr EmoticonLimits kLimits{
        kMaxDefinitionBytes, kMaxSets, kMaxFacesPerSet, kMaxFaceBytes, kMaxPictureBytes,
        "emoticon set",      "set"};

    // The program folder (with its trailing "/") and the server the files come from, set before
    // loading; the token ends running downloads.
    std::string ProgramDir;
    std::string ServerUrl;
    std::shared_ptr<Net::CancelToken> Cancel;

    // Appends the own set read from the file (nothing when it does not exist).
    void LoadVostrelFaceFormFile(const std::string& path);
    // Appends one set per named child of the root.
    void LoadFaceFromFile(const std::string& path);

    // The set for a channel type or set name: "weCom" is "wechat"; the instant-messaging types,
    // "wechat_other" and the bcpchat sub-types stay; every other name is "vostrel". The first
    // set whose name equals it ignoring letter case.
    TFacePtr GetFace(const std::string& name) const;
    std::vector<TFacePtr> Sets() const;
    void Append(std::shared_ptr<TFace> face);

    // The own-set file for a user-interface language code.
    static std::string OwnSetFileName(const std::string& language);

    // The files the loads took, once the loader has finished (for the sweep of the folders).
    std::set<std::string> TakenFiles() const;

private:
    EmoticonBudget& Budget();
    void LoadItemPicture(TFace::TFaceItem& item, const char* category);
    // The face's picture (and a GIF's twin, when named) in place within the bounds; false when
    // the face is left out.
    bool TakePicture(TFace::TFaceItem& item, const std::string& twinPath, const std::string& twinUrl,
                     const char* category, EmoticonBudget::Cut& cut);

    std::unique_ptr<EmoticonBudget> m_budget;  // of the own set and the channel sets; the loader's

    mutable std::mutex m_lock;  // m_sets
    std::vector<TFacePtr> m_sets;
};

// Fetches and reads the definition files once: the own set first, then the channel sets.
// `complete` runs on the loader's thread at its end, unless it was stopped.
class TFaceLoadThread {
public:
    TFaceLoadThread(TFaceList& list, std::string language, std::function<void()> complete = {});
    ~TFaceLoadThread();
    TFaceLoadThread(const TFaceLoadThread&) = delete;
    TFaceLoadThread& operator=(const TFaceLoadThread&) = delete;

    // Cancels the running download and waits for the thread.
    void Stop();
    bool Finished() const { return m_finished.load(); }

private:
    void Run();

    TFaceList& m_list;
    std::string m_language;
    std::function<void()> m_complete;
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};

// The "version" of the root of face/emotion_other.xml under the program folder, or "".
std::string GetEmotionOtherFileVersion(const std::string& programDir);

}  // namespace Quillmead::Vostrel
