#pragma once
// The process-wide emoticon service: the emoticon sets and the company's custom emoticons, with
// their loaders; emoticon codes in chat texts of instant-messaging channels turned into picture
// markup, and picture addresses back into codes.
//
// Threads: the set loader runs once, a custom-emoticon loader at creation and at every reload.
// The loader that ends last, when none was stopped, sweeps the emoticon folders down to what the
// sets and the custom emoticons in use took (EmoticonBudget.h); a loader started meanwhile
// writes only after the sweep.
// A reload builds a new collection and puts it in place only after it was read completely, so a
// failed download keeps the collection in use. Shutdown() ends the loaders (downloads are
// cancelled), waits for them and lets the instance go; the program calls it on every way out, so
// the next sign-in's first call makes a service with that session's folder and file server.
// Callers keep the instance's pointer only for the time of their use: one released meanwhile
// lives on, stopped, until its last user lets it go.

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Component/Media/Emotion.h"
#include "Component/Media/FaceList.h"

namespace Quillmead::Component {
class TCRichEdit;
}

namespace Quillmead::Vostrel {

// What the service needs of the session, installed by the program (defaults: never stopping,
// the session's company, no timestamp store).
struct FaceServiceHooks {
    std::function<bool()> isStopping;                        // the agent shuts down
    std::function<void(const std::string&)> storeTimestamp;  // runs on the user-interface thread
};

class TRichFace {
public:
    // The service, created on the first call after start-up or a Shutdown() with its loaders
    // started.
    static std::shared_ptr<TRichFace> Instance();
    // Ends and waits for the loaders of the instance, if there is one, and releases it.
    static void Shutdown();
    static void SetHooks(FaceServiceHooks hooks);

    // A service of its own (tests); startLoaders false leaves both collections empty.
    explicit TRichFace(bool startLoaders, std::string programDir = std::string(),
                       std::string serverUrl = std::string());
    ~TRichFace();
    TRichFace(const TRichFace&) = delete;
    TRichFace& operator=(const TRichFace&) = delete;

    // In place; only for wechat, yichat, sdkchat, line, weCom and every "bcpchat" channel, with
    // "wechat_other" after "wechat" for wechat and sdkchat. One left-to-right pass: at each
    // position the earliest listed code (plain or HTML-escaped) wins, and the inserted markup is
    // never searched again.
    void ConvertFaceCodesToImages(std::string& text, const std::string& channelType);
    // The one pattern the conversion of the channel runs ("" when it converts nothing).
    std::string FaceCodePattern(const std::string& channelType);
    // The code of the picture at that address (the alternative code for weCom), "" when unknown.
    std::string GetFaceCodeByUrl(const std::string& address, const std::string& setName,
                                 const std::string& channelType);
    // Starts a loader for the local file (P + "face/emotion_define.xml") or a download address.
    void LoadEmotion(const std::string& source);
    // One entry per group of the "define" type; false when there is no such type.
    bool GetDefinedFaceGroups(std::vector<KDefinedFaceGroupInfo>& groups);
    // Defined in the window library: the class name of the picture writer for a MIME type and its
    // index, or -1; the (user value, position) pairs of a rich edit's pictures, or false.
    static int GetEncoderClsid(const std::string& mimeType, std::string& clsid);
    static bool GetRichEditObjects(Component::TCRichEdit* edit,
                                   std::vector<std::vector<std::string>>& objects);

    TFaceList FaceList;
    std::shared_ptr<TEmotion> Emotion() const;
    // No custom-emoticon loader is running.
    static bool EmotionLoaded();
    // The sets' loader (started with the service) has ended, or there is none.
    bool SetsLoaded() const;
    std::string CustomEmotionFile() const { return m_programDir + "face/emotion_define.xml"; }
    // Waits for the loaders that have ended and forgets them (and, with all, for every loader).
    void JoinLoaders(bool all);

private:
    struct Converter;
    struct Loader;
    std::shared_ptr<const Converter> ConverterFor(const TFacePtr& set, const TFacePtr& other);
    std::shared_ptr<const Converter> ConverterForChannel(const std::string& channelType);
    void RunLoader(Loader* loader, std::string source, uint64_t generation);
    void StopLoaders();
    // The end of a loader (the sets' one: null): once every loader has ended, the emoticon
    // folders keep what the collections in use took and nothing else.
    void SweepWhenIdle(Loader* finished);

    std::string m_programDir;
    std::string m_serverUrl;
    std::unique_ptr<TFaceLoadThread> m_faceLoader;

    mutable std::mutex m_lock;  // m_emotion, m_emotionFiles, m_loaders, m_converters, m_setsRead
    std::shared_ptr<TEmotion> m_emotion;
    std::set<std::string> m_emotionFiles;  // what m_emotion's load took
    bool m_setsRead = false;
    std::mutex m_diskLock;  // held by a sweep; a custom loader starts writing only after it
    std::atomic<bool> m_ending{false};
    std::list<std::unique_ptr<Loader>> m_loaders;
    uint64_t m_generation = 0;
    std::vector<std::pair<std::pair<const TFace*, const TFace*>, std::shared_ptr<const Converter>>>
        m_converters;
    bool m_stopped = false;
};

}  // namespace Quillmead::Vostrel
