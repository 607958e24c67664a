#include "Component/Media/RichFace.h"

#include <boost/regex.hpp>
#include <unordered_map>

#include "Common/FileUtil.h"
#include "Common/RegexGuard.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/EmoticonFiles.h"
#include "Component/Media/MediaText.h"
#include "model/CommonFunc.h"
#include "model/VisitorTypes.h"
#include "platform/net/HttpRequest.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/ThreadGuard.h"
#include "session/FastServerDetector.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {

std::mutex g_instanceLock;
std::shared_ptr<TRichFace> g_instance;
std::mutex g_hooksLock;
FaceServiceHooks g_hooks;
std::atomic<bool> g_emotionLoaded{false};
std::atomic<int> g_runningLoaders{0};

FaceServiceHooks Hooks() {
    std::lock_guard<std::mutex> g(g_hooksLock);
    return g_hooks;
}

std::string EscapeHtmlCode(const std::string& code) {
    std::string s = StringUtil::ReplaceAll(code, "&", "&amp;");
    s = StringUtil::ReplaceAll(s, "<", "&lt;");
    return StringUtil::ReplaceAll(s, ">", "&gt;");
}

// A literal for a Perl-syntax pattern. "<" and ">" stay bare: escaped they are word boundaries.
std::string RegexLiteral(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::string_view(".[]{}()\\*+?|^$").find(c) != std::string_view::npos) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

}  // namespace

// One pattern of every code of the sets, in list order, and the markup of each code.
struct TRichFace::Converter {
    std::vector<TFacePtr> sets;  // keep the sets (and the keys' addresses) alive
    boost::regex pattern;
    std::unordered_map<std::string, std::string> markup;
    bool empty = true;
};

struct TRichFace::Loader {
    std::thread thread;
    std::shared_ptr<Net::CancelToken> cancel = std::make_shared<Net::CancelToken>();
    std::atomic<bool> done{false};
    bool read = false;  // its collection is in place (or was not); under m_lock
};

std::shared_ptr<TRichFace> TRichFace::Instance() {
    std::lock_guard<std::mutex> g(g_instanceLock);
    if (!g_instance) {
        g_instance = std::make_shared<TRichFace>(true, FileUtil::GetProgramDir(),
                                                 TFastServerDetector::GetInstance()->GetFixedFastServerUrl());
    }
    return g_instance;
}

void TRichFace::Shutdown() {
    std::shared_ptr<TRichFace> instance;
    {
        std::lock_guard<std::mutex> g(g_instanceLock);
        instance.swap(g_instance);
    }
    // The loaders are joined with no lock held.
    if (instance) instance->StopLoaders();
}

void TRichFace::SetHooks(FaceServiceHooks hooks) {
    std::lock_guard<std::mutex> g(g_hooksLock);
    g_hooks = std::move(hooks);
}

bool TRichFace::EmotionLoaded() {
    return g_emotionLoaded.load();
}

bool TRichFace::SetsLoaded() const {
    return !m_faceLoader || m_faceLoader->Finished();
}

TRichFace::TRichFace(bool startLoaders, std::string programDir, std::string serverUrl)
    : m_programDir(programDir.empty() ? FileUtil::GetProgramDir() : std::move(programDir)),
      m_serverUrl(std::move(serverUrl)) {
    FaceList.ProgramDir = m_programDir;
    FaceList.ServerUrl = m_serverUrl;
    if (!startLoaders) return;
    m_faceLoader = std::make_unique<TFaceLoadThread>(FaceList, AppLanguage::GetInstance()->GetLanguage(),
                                                     [this] { SweepWhenIdle(nullptr); });
    LoadEmotion(CustomEmotionFile());
}

TRichFace::~TRichFace() {
    StopLoaders();
}

void TRichFace::StopLoaders() {
    m_ending = true;  // a sweep under way ends at its next file
    std::list<std::unique_ptr<Loader>> loaders;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_stopped = true;
        loaders.swap(m_loaders);
    }
    for (auto& l : loaders) l->cancel->Cancel();
    if (m_faceLoader) m_faceLoader->Stop();
    // Joined without the lock: a loader takes it to hand its collection over.
    for (auto& l : loaders) {
        if (l->thread.joinable()) l->thread.join();
    }
}

void TRichFace::JoinLoaders(bool all) {
    std::list<std::unique_ptr<Loader>> ended;
    {
        std::lock_guard<std::mutex> g(m_lock);
        for (auto it = m_loaders.begin(); it != m_loaders.end();) {
            if (all || (*it)->done) {
                ended.push_back(std::move(*it));
                it = m_loaders.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& l : ended) {
        if (l->thread.joinable()) l->thread.join();
    }
}

std::shared_ptr<TEmotion> TRichFace::Emotion() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_emotion;
}

void TRichFace::LoadEmotion(const std::string& source) {
    JoinLoaders(false);
    std::lock_guard<std::mutex> g(m_lock);
    if (m_stopped) return;
    auto loader = std::make_unique<Loader>();
    Loader* raw = loader.get();
    const uint64_t generation = ++m_generation;
    g_emotionLoaded = false;
    ++g_runningLoaders;
    m_loaders.push_back(std::move(loader));
    raw->thread = std::thread([this, raw, source, generation] {
        // Nothing is written while a sweep of the emoticon folders runs.
        { std::lock_guard<std::mutex> gate(m_diskLock); }
        RunGuarded("TEmotionLoadThread::Execute", [&] { RunLoader(raw, source, generation); });
        // Done whatever the loader did: the waits for the loaders end.
        raw->done = true;
        if (--g_runningLoaders == 0) g_emotionLoaded = true;
    });
}

void TRichFace::RunLoader(Loader* loader, std::string source, uint64_t generation) {
    auto collection = std::make_shared<TEmotion>();
    collection->ProgramDir = m_programDir;
    collection->ServerUrl = m_serverUrl;
    collection->Company = SessionContext::GetInstance().GetCompanyId();
    collection->Cancel = loader->cancel;
    const std::string local = CustomEmotionFile();
    bool complete = false;
    try {
        if (source == local) {
            complete = collection->LoadEmotionFaceFormFile(local);
        } else {
            const std::string address = source + "?tm=" + TickText();
            if (FetchEmoticonFile(address, local, m_serverUrl, false, loader->cancel,
                                  "TEmotion::LoadEmotionFaceFormFile", TEmotion::kLimits.definitionBytes)) {
                complete = collection->LoadEmotionFaceFormFile(local);
            } else {
                LOG_ERROR("TEmotion::LoadEmotionFaceFormFile",
                          "下载自定义表情XML文件失败:" + LogSecrets::Mask(address));
            }
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TEmotion::LoadEmotionFaceFormFile Error!", e.what());
        complete = false;
    }
    if (complete && !loader->cancel->IsCancelled()) {
        bool current = false;
        {
            std::lock_guard<std::mutex> g(m_lock);
            current = generation == m_generation && !m_stopped;
            if (current) {
                m_emotion = collection;
                m_emotionFiles = collection->TakenFiles();
            }
        }
        const FaceServiceHooks hooks = Hooks();
        if (current && hooks.storeTimestamp) {
            const std::string stamp = collection->Timestamp;
            auto store = hooks.storeTimestamp;
            dispatch_main(
                [store, stamp] { store(stamp); },
                StringUtil::Format("%s Line %d %s", "VostrelFace", __LINE__, "TEmotionLoadThread::Execute"));
        }
    }
    if (!loader->cancel->IsCancelled()) SweepWhenIdle(loader);
}

void TRichFace::SweepWhenIdle(Loader* finished) {
    std::unique_lock<std::mutex> g(m_lock);
    if (finished)
        finished->read = true;
    else
        m_setsRead = true;
    if (m_stopped || !m_setsRead) return;
    for (const auto& l : m_loaders)
        if (!l->read && !l->done) return;
    // What the sets and the custom emoticons in use took stays; the rest of their folders goes.
    std::set<std::string> taken = FaceList.TakenFiles();
    taken.insert(m_emotionFiles.begin(), m_emotionFiles.end());
    std::lock_guard<std::mutex> disk(m_diskLock);
    g.unlock();
    SweepEmoticonFolders(m_programDir, taken, [this] { return m_ending.load(); });
}

bool TRichFace::GetDefinedFaceGroups(std::vector<KDefinedFaceGroupInfo>& groups) {
    const std::shared_ptr<TEmotion> collection = Emotion();
    if (!collection) return false;
    const auto type = collection->GetEmotionType("define");
    if (!type) return false;
    for (const auto& group : type->ThemeFaces) groups.push_back({group->Id, group->Index, group->Name});
    return true;
}

std::shared_ptr<const TRichFace::Converter> TRichFace::ConverterFor(const TFacePtr& set,
                                                                    const TFacePtr& other) {
    const auto key = std::make_pair(set.get(), other.get());
    std::lock_guard<std::mutex> g(m_lock);
    for (const auto& [k, converter] : m_converters) {
        if (k == key) return converter;
    }
    auto converter = std::make_shared<Converter>();
    converter->sets = {set};
    if (other) converter->sets.push_back(other);
    std::string pattern;
    for (const TFacePtr& s : converter->sets) {
        for (const auto& item : s->Items) {
            const std::string markup = StringUtil::ReplaceAll(item.UrlImgTag, "\\", "/");
            for (const std::string& code :
                 {item.Code, item.AltCode, EscapeHtmlCode(item.Code), EscapeHtmlCode(item.AltCode)}) {
                if (code.empty() || !converter->markup.emplace(code, markup).second) continue;
                if (!pattern.empty()) pattern += '|';
                pattern += RegexLiteral(code);
            }
        }
    }
    converter->empty = pattern.empty();
    if (!converter->empty) converter->pattern.assign(pattern, boost::regex::perl);
    m_converters.emplace_back(key, converter);
    return converter;
}

std::shared_ptr<const TRichFace::Converter> TRichFace::ConverterForChannel(const std::string& channelType) {
    const TFacePtr set = FaceList.GetFace(channelType);
    if (!set) return nullptr;
    if (!(IsNamedImType(channelType) || channelType.find("bcpchat") != std::string::npos ||
          channelType == "weCom"))
        return nullptr;
    TFacePtr other;
    if (channelType == "wechat" || channelType == "sdkchat") other = FaceList.GetFace("wechat_other");
    return GuardRegex(
        VFUNC, [&] { return ConverterFor(set, other); }, std::shared_ptr<const Converter>());
}

std::string TRichFace::FaceCodePattern(const std::string& channelType) {
    const auto converter = ConverterForChannel(channelType);
    return converter && !converter->empty ? converter->pattern.str() : std::string();
}

void TRichFace::ConvertFaceCodesToImages(std::string& text, const std::string& channelType) {
    const FaceServiceHooks hooks = Hooks();
    if ((hooks.isStopping && hooks.isStopping()) || text.empty()) return;
    const auto converter = ConverterForChannel(channelType);
    if (!converter || converter->empty) return;
    text = GuardRegex(
        VFUNC,
        [&] {
            return boost::regex_replace(text, converter->pattern, [&](const boost::smatch& m) {
                const auto it = converter->markup.find(m.str());
                return it == converter->markup.end() ? m.str() : it->second;
            });
        },
        text);
}

std::string TRichFace::GetFaceCodeByUrl(const std::string& address, const std::string& setName,
                                        const std::string& channelType) {
    const TFacePtr named = FaceList.GetFace(setName);
    const TFace::TFaceItem* found = nullptr;
    auto search = [&](const TFace& set) {
        for (const auto& item : set.Items) {
            if (item.Url == address) return &item;
        }
        return static_cast<const TFace::TFaceItem*>(nullptr);
    };
    if (named) found = search(*named);
    const std::vector<TFacePtr> sets = FaceList.Sets();
    for (size_t i = 0; !found && i < sets.size(); ++i) {
        if (sets[i] != named) found = search(*sets[i]);
    }
    if (!found) return "";
    return channelType == "weCom" ? found->AltCode : found->Code;
}

}  // namespace Quillmead::Vostrel
