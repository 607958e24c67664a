#include "FileStore.h"

namespace testservice {

std::string FileStore::Put(StoredFile file) {
    std::lock_guard<std::mutex> guard(m_lock);
    file.id = "f" + std::to_string(++m_counter);
    m_bytes += file.content.size();
    m_files.push_back(std::move(file));
    while (m_bytes > kMaxBytes && m_files.size() > 1) {
        m_bytes -= m_files.front().content.size();
        m_files.erase(m_files.begin());
    }
    return m_files.back().id;
}

std::optional<StoredFile> FileStore::Get(const std::string& id) const {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& file : m_files) {
        if (file.id == id) {
            return file;
        }
    }
    return std::nullopt;
}

std::vector<StoredFile> FileStore::All() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_files;
}

void FileStore::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_files.clear();
    m_bytes = 0;
}

}  // namespace testservice
