/*
 * Holds files by exact path in memory and serves them over HTTP, together with a set of custom
 * emoticon ids. One mutex guards both collections, and each method takes it for its whole body.
 * Requests under the registered prefixes go through Get, which hands out a copy, and then get a
 * plain or streamed reply.
 */
#include "PublishedFiles.h"

#include "CommandContext.h"
#include "CommandTable.h"
#include "StaticFile.h"
#include "World.h"

namespace testservice {

void PublishedFiles::Put(const std::string& path, std::string content, std::string contentType) {
    std::lock_guard<std::mutex> g(m_lock);
    // An empty type is filled in from the path, so the caller needs to give one just to override
    // that.
    if (contentType.empty()) contentType = StaticFile::ContentType(path);
    // Putting a path again replaces the whole entry; streamedBytes returns to 0, so a formerly
    // streamed file is then served plainly.
    m_files[path] = PublishedFile{std::move(content), std::move(contentType)};
}

void PublishedFiles::PutStreamed(const std::string& path, std::string head, uint64_t bytes,
                                 std::string contentType) {
    std::lock_guard<std::mutex> g(m_lock);
    if (contentType.empty()) contentType = StaticFile::ContentType(path);
    // With bytes 0 the entry is served as an ordinary file consisting of the head.
    m_files[path] = PublishedFile{std::move(head), std::move(contentType), bytes};
}

void PublishedFiles::Remove(const std::string& path) {
    std::lock_guard<std::mutex> g(m_lock);
    m_files.erase(path);
}

std::optional<PublishedFile> PublishedFiles::Get(const std::string& path) const {
    std::lock_guard<std::mutex> g(m_lock);
    const auto it = m_files.find(path);
    if (it == m_files.end()) return std::nullopt;
    // Copied while the lock is held, so a later Put or Remove can't change a reply in progress.
    return it->second;
}

void PublishedFiles::Clear() {
    std::lock_guard<std::mutex> g(m_lock);
    m_files.clear();
    m_customEmoticons.clear();
}

void PublishedFiles::AddCustomEmoticon(const std::string& id) {
    std::lock_guard<std::mutex> g(m_lock);
    m_customEmoticons.insert(id);
}

bool PublishedFiles::RemoveCustomEmoticon(const std::string& id) {
    std::lock_guard<std::mutex> g(m_lock);
    // True if the id was there, so a second removal of the same id returns false.
    return m_customEmoticons.erase(id) != 0;
}

bool PublishedFiles::HasCustomEmoticon(const std::string& id) const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_customEmoticons.count(id) != 0;
}

namespace {

void ServePublished(CommandContext& ctx) {
    const auto file = ctx.world.Published().Get(ctx.request.path);
    if (!file) {
        ctx.log.Warn("published file " + ctx.request.path + " not found");
        ctx.Reply(404, "not found");
        return;
    }
    // A nonzero length marks a streamed entry, whose stored content is just the beginning of the
    // body.
    if (file->streamedBytes > 0) {
        ctx.ReplyStreamed({file->content, file->streamedBytes, file->streamedBytes, false},
                          file->contentType);
        return;
    }
    ctx.Reply(200, file->content, file->contentType);
}

}  // namespace

void PublishedFiles::Register(CommandTable& table) {
    table.AddPath("/chatClient/emotion/", "emoticon file", false, ServePublished);
    table.AddPath("/media/", "published media", false, ServePublished);
}

}  // namespace testservice
