#include "XvUpCommand/MsgHelper.h"

#include <atomic>
#include <boost/regex.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Common/HtmlHelper.h"
#include "Common/RegexGuard.h"
#include "XvUpCommand/SendFileToFileServer.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {

std::atomic<int> g_timeoutDivisor{1};

// Groups: 1 "<img", 2 " id='", 3 id, 4 "'", 5 " name='jietu'" (optional), 6 " border='0' src='",
// 7 path, 8 "'/>".
const boost::regex& LocalPicture() {
    static const boost::regex re("(<img)( id=')([^']+)(')( name='jietu')?( border='0' src=')([^']+)('/>)");
    return re;
}

const boost::regex& FailedPicture() {
    static const boost::regex re("<img border='0' src='[^']+' id='[^']+'/>");
    return re;
}

bool Matches(const std::string& content, const boost::regex& re) {
    return GuardRegex(
        "MsgHelper", [&] { return boost::regex_search(content, re); }, false);
}

}  // namespace

struct MsgHelper::Shared {
    std::mutex lock;
    std::condition_variable changed;
    std::string content;
    bool failed = false;
};

MsgHelper::MsgHelper(int kind, std::string chatMsgId, std::string targetId, std::string chatId)
    : m_kind(kind),
      m_chatMsgId(std::move(chatMsgId)),
      m_targetId(std::move(targetId)),
      m_chatId(std::move(chatId)),
      m_shared(std::make_shared<Shared>()) {}

MsgHelper::~MsgHelper() = default;

void MsgHelper::SetTimeoutDivisorForTest(int divisor) {
    g_timeoutDivisor = divisor < 1 ? 1 : divisor;
}

int MsgHelper::GetUploadTimeout(int pictures) {
    int ms = pictures <= 1 ? 60000 : pictures <= 4 ? 30000 * pictures + 30000 : 180000;
    return ms / g_timeoutDivisor.load();
}

std::vector<std::unique_ptr<SendFileToFileServer>> MsgHelper::GetSendFile(const std::string& content) const {
    std::vector<std::unique_ptr<SendFileToFileServer>> out;
    if (content.empty()) {
        LOG_WARN("UploadMsgPic", "abnormal return:msg is empty");
        return out;
    }
    const std::string companyId = SessionContext::GetInstance().GetCompanyId();
    GuardRegex(
        "MsgHelper::GetSendFile",
        [&] {
            for (boost::sregex_iterator it(content.begin(), content.end(), LocalPicture()), end; it != end;
                 ++it)
                out.push_back(std::make_unique<SendFileToFileServer>((*it)[7].str(), companyId, m_kind,
                                                                     m_chatId, (*it)[3].str(), m_chatMsgId,
                                                                     m_targetId, ""));
            return true;
        },
        false);
    return out;
}

bool MsgHelper::MsgContentCanSend(const std::string& content) {
    return !Matches(content, LocalPicture());
}

bool MsgHelper::IsPictureUpdateFailed(const std::string& content) {
    return Matches(content, FailedPicture());
}

bool MsgHelper::ReplaceMsgPicUrl(const std::string& pictureId, const std::string& fileUrl,
                                 std::string& content, int width, int height, const std::string& thumbUrl) {
    return GuardRegex(
        "MsgHelper::ReplaceMsgPicUrl",
        [&] {
            for (boost::sregex_iterator it(content.begin(), content.end(), LocalPicture()), end; it != end;
                 ++it) {
                const boost::smatch& m = *it;
                if (m[3].str() != pictureId) continue;
                // Addresses go into single-quoted attributes of a page: only plain web
                // addresses do; anything else leaves the picture in its failed form.
                const bool stored = HtmlHelper::IsPlainWebAddress(fileUrl) &&
                                    (thumbUrl.empty() || HtmlHelper::IsPlainWebAddress(thumbUrl));
                std::string tag;
                if (!stored) {
                    // src first, id after it: no longer a local picture, and recognised as
                    // failed (the screen-capture mark is dropped for that).
                    tag = m[1].str() + m[6].str() + m[7].str() + m[4].str() + m[2].str() + m[3].str() +
                          m[8].str();
                } else {
                    const std::string size =
                        "' actualsize='" + std::to_string(width) + "," + std::to_string(height);
                    tag = m[1].str() + m[5].str() + m[6].str();
                    tag += thumbUrl.empty() ? fileUrl + size : thumbUrl + size + "' data-src='" + fileUrl;
                    tag += m[8].str();
                }
                const size_t at = static_cast<size_t>(m[0].first - content.begin());
                content = content.substr(0, at) + tag + content.substr(at + m[0].str().size());
                return true;
            }
            return false;
        },
        false);
}

void MsgHelper::UploadMsgPicturesAsync(const std::string& content, UploadDone done) {
    std::vector<std::unique_ptr<SendFileToFileServer>> uploads = GetSendFile(content);
    if (uploads.empty()) {
        done(true, content);
        return;
    }
    struct Pending {
        std::mutex lock;
        std::string content;
        bool finished = false;
        UploadDone done;
        // The first outcome counts; the later callbacks and the time-out find it finished.
        void Finish(std::unique_lock<std::mutex>& g, bool ok) {
            if (finished) return;
            finished = true;
            const std::string text = content;
            UploadDone call = std::move(done);
            g.unlock();
            call(ok, text);
        }
    };
    auto pending = std::make_shared<Pending>();
    pending->content = content;
    pending->done = std::move(done);
    const int count = static_cast<int>(uploads.size());
    for (auto& upload : uploads) {
        upload->OnUploadDone = [pending](SendFileToFileServer* finished) {
            std::unique_ptr<SendFileToFileServer> owned(finished);  // the callback owns it
            if (!owned) return;
            std::unique_lock<std::mutex> g(pending->lock);
            if (pending->finished) return;
            if (owned->Failed()) {
                pending->Finish(g, false);
                return;
            }
            ReplaceMsgPicUrl(owned->file.imageId, owned->file.fileUrl, pending->content, owned->file.width,
                             owned->file.height, owned->file.thumbUrl);
            if (MsgContentCanSend(pending->content)) pending->Finish(g, true);
        };
        upload.release()->ToSend();
    }
    dispatch_main_after(
        [pending] {
            std::unique_lock<std::mutex> g(pending->lock);
            if (!pending->finished)
                LOG_WARN("MsgHelper::UploadMsgPicturesAsync", "picture upload did not finish in time");
            pending->Finish(g, false);
        },
        "MsgHelper::UploadMsgPicturesAsync", GetUploadTimeout(count) / 1000.0, true);
}

bool MsgHelper::UploadMsgPictures(std::string& content) {
    std::vector<std::unique_ptr<SendFileToFileServer>> uploads = GetSendFile(content);
    if (uploads.empty()) return true;
    {
        std::lock_guard<std::mutex> g(m_shared->lock);
        m_shared->content = content;
        m_shared->failed = false;
    }
    const int count = static_cast<int>(uploads.size());
    for (auto& upload : uploads) {
        std::shared_ptr<Shared> shared = m_shared;
        upload->OnUploadDone = [shared](SendFileToFileServer* done) {
            std::unique_ptr<SendFileToFileServer> owned(done);  // the callback owns it
            if (!owned) return;
            std::lock_guard<std::mutex> g(shared->lock);
            if (owned->Failed())
                shared->failed = true;
            else
                ReplaceMsgPicUrl(owned->file.imageId, owned->file.fileUrl, shared->content, owned->file.width,
                                 owned->file.height, owned->file.thumbUrl);
            shared->changed.notify_all();
        };
        upload.release()->ToSend();
    }

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(GetUploadTimeout(count));
    std::unique_lock<std::mutex> g(m_shared->lock);
    for (;;) {
        if (m_shared->failed) return false;
        if (MsgContentCanSend(m_shared->content)) {
            content = m_shared->content;
            return true;
        }
        if (DispatchStopping() || std::chrono::steady_clock::now() >= deadline) {
            LOG_WARN("MsgHelper::UploadMsgPictures", "picture upload did not finish in time");
            return false;
        }
        // Wakes on each completion; the slice keeps a stop of the program noticed at once.
        m_shared->changed.wait_for(g, std::chrono::milliseconds(50));
    }
}

}  // namespace Quillmead::Vostrel
