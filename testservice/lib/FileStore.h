#pragma once
// Files the client uploaded, kept in memory so that their download addresses answer them.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testservice {

struct StoredFile {
    std::string id;
    std::string name;
    std::string contentType;
    std::string content;
    int cmd = -1;  // the upload command, 3037 for the file server
    std::string operatorId;
    std::string imageId;  // the picture's id in the sender's message (file server uploads)
};

class FileStore {
public:
    std::string Put(StoredFile file);  // returns the new id
    std::optional<StoredFile> Get(const std::string& id) const;
    std::vector<StoredFile> All() const;
    void Clear();

private:
    static constexpr size_t kMaxBytes = 256u * 1024 * 1024;  // forget the oldest beyond this
    mutable std::mutex m_lock;
    std::vector<StoredFile> m_files;
    size_t m_bytes = 0;
    long long m_counter = 0;
};

}  // namespace testservice
