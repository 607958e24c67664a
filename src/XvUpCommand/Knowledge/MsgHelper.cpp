#include "XvUpCommand/Knowledge/MsgHelper.h"

#include <atomic>
#include <boost/regex.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Common/EncodingUtil.h"
#include "Common/HtmlHelper.h"
#include "Common/RegexGuard.h"
#include "XvUpCommand/AgentReplies.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

// Every upload time-out is divided by it; the tests shorten them
// (tests/XvUpCommand/Knowledge/MsgHelperTestAccess.h).
namespace MsgHelperState {

std::atomic<int> g_timeoutDivisor{1};

}  // namespace MsgHelperState

namespace {

using MsgHelperState::g_timeoutDivisor;

// Groups: 1 "<img", 2 " id='", 3 id, 4 "'", 5 " name='jietu'" (optional), 6 " border='0' src='",
// 7 path, 8 "'/>".
const boost::regex& LocalPicture() {
    static const boost::regex re("(<img)( id=')([^']+)(')( name='jietu')?( border='0' src=')([^']+)('/>)");
    return re;
}

// Groups: 1 path, 2 id.
const boost::regex& FailedPicture() {
    static const boost::regex re("<img border='0' src='([^']+)' id='([^']+)'/>");
    return re;
}

bool Matches(const std::string& content, const boost::regex& re) {
    return GuardRegex(
        "MsgHelper", [&] { return boost::regex_search(content, re); }, false);
}

}  // namespace

struct MsgHelper::Shared {
    std::mutex lock;
    std::string content;
    bool finished = false;
    UploadsDone done;

    // Once: the outcome goes to `done` outside the lock.
    void Finish(std::unique_lock<std::mutex>& g, bool ok) {
        if (finished) return;
        finished = true;
        UploadsDone call = std::move(done);
        const std::string text = content;
        g.unlock();
        if (call) call(ok, text);
    }
};

MsgHelper::MsgHelper(int kind, std::string chatMsgId, std::string targetId, std::string chatId)
    : m_kind(kind),
      m_chatMsgId(std::move(chatMsgId)),
      m_targetId(std::move(targetId)),
      m_chatId(std::move(chatId)) {}

MsgHelper::~MsgHelper() = default;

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
                // The path stands escaped for its single-quoted attribute.
                out.push_back(std::make_unique<SendFileToFileServer>(
                    Entities::GetInstance().Decode((*it)[7].str()), companyId, m_kind, m_chatId,
                    (*it)[3].str(), m_chatMsgId, m_targetId, ""));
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

std::string MsgHelper::RestoreFailedPictures(const std::string& content) {
    return GuardRegex(
        "MsgHelper::RestoreFailedPictures",
        [&] { return boost::regex_replace(content, FailedPicture(), "<img id='$2' border='0' src='$1'/>"); },
        content);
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

bool MsgHelper::StartUploads(const std::string& content, UploadsDone done) {
    std::vector<std::unique_ptr<SendFileToFileServer>> uploads = GetSendFile(content);
    if (uploads.empty()) return false;
    // A state of its own per send: late completions of an earlier send never touch this one.
    auto shared = std::make_shared<Shared>();
    shared->content = content;
    shared->done = std::move(done);
    const int count = static_cast<int>(uploads.size());
    for (auto& upload : uploads) {
        upload->PrepareImage("", true);
        upload->OnUploadDone = [shared](SendFileToFileServer* finished) {
            std::unique_ptr<SendFileToFileServer> owned(finished);  // the callback owns it
            if (!owned) return;
            std::unique_lock<std::mutex> g(shared->lock);
            if (shared->finished) return;
            if (owned->Failed()) {
                shared->Finish(g, false);
                return;
            }
            ReplaceMsgPicUrl(owned->file.imageId, owned->file.fileUrl, shared->content, owned->file.width,
                             owned->file.height, owned->file.thumbUrl);
            // A chat shows its sent pictures from their receipts: a visitor's channel sends none
            // of its own for a message's pictures.
            const int chatKind = owned->sendKind == kSendVisitorPicture ? OpChatKind::VisitorChat
                                                                        : owned->OperatorPictureChatKind();
            if (chatKind >= 0) {
                const ST_SEND_MEDIA_RECEIPT_PARAM receipt = owned->MediaReceipt(chatKind);
                ::Listener* listener = &AgentReplies::GetListener();
                dispatch_main([listener, receipt] { listener->OnSendMediaReceiptRst(receipt); },
                              "XvUpCommand/MsgHelper.cpp Line 1 MsgHelper::UploadMsgPictures receipt", true);
            }
            if (MsgContentCanSend(shared->content)) shared->Finish(g, true);
        };
        upload.release()->ToSend();
    }
    dispatch_main_after(
        [shared] {
            std::unique_lock<std::mutex> g(shared->lock);
            if (!shared->finished)
                LOG_WARN("MsgHelper::UploadMsgPictures", "picture upload did not finish in time");
            shared->Finish(g, false);
        },
        "XvUpCommand/MsgHelper.cpp Line 1 MsgHelper::UploadMsgPictures", GetUploadTimeout(count) / 1000.0,
        true);
    return true;
}

void MsgHelper::StartUploadsOrAnswer(const std::string& content, UploadsDone done, bool withoutUploads) {
    auto call = std::make_shared<UploadsDone>(std::move(done));
    if (!StartUploads(content, [call](bool ok, const std::string& text) { (*call)(ok, text); }))
        (*call)(withoutUploads, content);
}

void MsgHelper::UploadMsgPicturesAsync(const std::string& content, UploadsDone done) {
    // A text without uploads goes on at once.
    StartUploadsOrAnswer(content, std::move(done), true);
}

bool MsgHelper::UploadMsgPictures(std::string& content) {
    struct Wait {
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
        bool ok = false;
        std::string text;
    };
    auto wait = std::make_shared<Wait>();
    const bool started = StartUploads(content, [wait](bool ok, const std::string& text) {
        std::lock_guard<std::mutex> g(wait->lock);
        wait->done = true;
        wait->ok = ok;
        wait->text = text;
        wait->changed.notify_all();
    });
    if (!started) return true;
    std::unique_lock<std::mutex> g(wait->lock);
    while (!wait->done) {
        if (DispatchStopping()) return false;
        wait->changed.wait_for(g, std::chrono::milliseconds(50));
    }
    if (wait->ok) content = wait->text;
    return wait->ok;
}

void MsgHelper::UploadMsgPicturesThen(const std::string& content, UploadsDone done) {
    // Local picture tags that name no upload are a failed upload.
    StartUploadsOrAnswer(content, std::move(done), MsgContentCanSend(content));
}

}  // namespace Quillmead::Vostrel
