#pragma once
// Files the stand-in serves at fixed paths, as the service's web servers do: the emoticon
// definition files and pictures under /chatClient/emotion/, and any picture or document a test
// puts under /media/ for the client's download managers. The query is ignored ("?t=" cache
// breakers). The custom emoticons the company holds, by id, answer the delete command.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace testservice {

class CommandTable;

struct PublishedFile {
    std::string content;
    std::string contentType;
    uint64_t streamedBytes = 0;  // when set: the content, then zero bytes up to this length, made while sent
};

class PublishedFiles {
public:
    // path: "/chatClient/emotion/emotion_other.xml", "/media/a.png", ...
    void Put(const std::string& path, std::string content, std::string contentType = "");
    // A file of `bytes` bytes that begins with `head` and goes on with zero bytes: a large file
    // that the stand-in does not hold.
    void PutStreamed(const std::string& path, std::string head, uint64_t bytes, std::string contentType = "");
    void Remove(const std::string& path);
    std::optional<PublishedFile> Get(const std::string& path) const;
    void Clear();

    void AddCustomEmoticon(const std::string& id);
    bool RemoveCustomEmoticon(const std::string& id);
    bool HasCustomEmoticon(const std::string& id) const;

    static void Register(CommandTable& table);

private:
    mutable std::mutex m_lock;
    std::map<std::string, PublishedFile> m_files;
    std::set<std::string> m_customEmoticons;
};

}  // namespace testservice
