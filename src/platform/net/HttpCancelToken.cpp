/*
 * Keeps a locked set of sockets that cancelling shuts down but does not close.
 */
#include "platform/net/HttpCancelToken.h"

#include <sys/socket.h>

namespace Quillmead::Net {

void HttpCancelToken::Cancel() {
    // Set before the loop, so a socket added concurrently is either shut down below or refused by
    // AddSocket.
    m_cancelled = true;
    std::lock_guard<std::mutex> g(m_lock);
    for (int fd : m_sockets) ::shutdown(fd, SHUT_RDWR);
}

bool HttpCancelToken::AddSocket(int fd) {
    std::lock_guard<std::mutex> g(m_lock);
    if (m_cancelled) return false;
    m_sockets.insert(fd);
    return true;
}

void HttpCancelToken::RemoveSocket(int fd) {
    std::lock_guard<std::mutex> g(m_lock);
    m_sockets.erase(fd);
}

}  // namespace Quillmead::Net
