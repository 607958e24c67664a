#pragma once
// Writes the day's screen grabs to their PNG files on threads of their own, so that the operator's
// hand goes on while a picture is encoded: several, so that a burst of grabs does not wait for the
// encoder. The screen is taken on the UI thread; only the image (a plain copy) crosses over. While
// a writer exists it takes the grabs; the one made by the day joins its threads when it goes,
// after writing what was queued, on every way out of its scope.

#include <QImage>
#include <QImageWriter>
#include <QString>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Quillmead::Vostrel::Day {

class GrabWriter {
public:
    GrabWriter() {
        for (int i = 0; i < kThreads; ++i) m_threads.emplace_back([this] { Loop(); });
        Current() = this;
    }

    ~GrabWriter() {
        Current() = nullptr;
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }

    GrabWriter(const GrabWriter&) = delete;
    GrabWriter& operator=(const GrabWriter&) = delete;

    // The writer in use, or null (grabs are then written at once).
    static GrabWriter*& Current() {
        static GrabWriter* current = nullptr;
        return current;
    }

    // Queues the picture for the path; waits while a few are still queued, so that a burst of
    // grabs holds a bounded number of screens.
    void Write(QImage image, QString path) {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [&] { return m_queue.size() < kMaxQueued; });
        m_queue.emplace_back(std::move(image), std::move(path));
        lock.unlock();
        m_wake.notify_one();
    }

    // Waits until everything queued is on disk.
    void Flush() {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [&] { return m_queue.empty() && m_busy == 0; });
    }

    // Writes one picture as a light PNG; says so when it cannot.
    static bool WriteFile(const QImage& image, const QString& path) {
        QImageWriter writer(path, "png");
        // A light compression: quick to write, still a fraction of the raw screen.
        writer.setQuality(80);
        if (writer.write(image)) return true;
        std::fprintf(stderr, "[ day ] the grab %s could not be written: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }

private:
    static constexpr size_t kMaxQueued = 6;
    static constexpr int kThreads = 3;

    void Loop() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty()) return;  // stopped, all written
            auto [image, path] = std::move(m_queue.front());
            m_queue.pop_front();
            ++m_busy;
            lock.unlock();
            m_room.notify_all();
            WriteFile(image, path);
            image = QImage();
            lock.lock();
            --m_busy;
            m_room.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_room;
    std::deque<std::pair<QImage, QString>> m_queue;
    int m_busy = 0;  // pictures being written
    bool m_stop = false;
    std::vector<std::thread> m_threads;  // last: started once the rest is made
};

}  // namespace Quillmead::Vostrel::Day
