#pragma once
// A loopback port bound and not listening for as long as the object lives: connections to it are
// refused, and the kernel hands the port to no other socket meanwhile.

namespace testservice {

class RefusingPort {
public:
    // 0: a free port. SO_REUSEADDR lets it bind beside a stopped server's closing connections.
    explicit RefusingPort(int port = 0);
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    bool Held() const { return m_fd >= 0; }
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

}  // namespace testservice
