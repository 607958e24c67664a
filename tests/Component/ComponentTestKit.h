#pragma once
// What the window tests of the component share: the application object (offscreen), a temporary
// folder with picture files, and a tiny GIF writer (the picture library writes no GIF).

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "forms/TestApp.h"

namespace componenttest {

namespace fs = std::filesystem;

// Runs fn once the widget is shown (from inside its own event loop; it may first wait behind a
// message box).
inline void WhenShown(QWidget* widget, std::function<void()> fn) {
    auto* timer = new QTimer(widget);
    QObject::connect(timer, &QTimer::timeout, widget, [widget, timer, fn] {
        if (!widget->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        fn();
    });
    timer->start(5);
}

// Closes the next modal window that comes up (a message box the code under test shows).
inline void CloseNextBox() {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A GIF of width x height whose frames (one pixel each, black and white in turn) carry the given
// delays in hundredths of a second.
inline std::string GifBytes(int width, int height, const std::vector<int>& delays) {
    std::string g = "GIF89a";
    auto word = [&](int v) {
        g.push_back(static_cast<char>(v & 0xFF));
        g.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    word(width);
    word(height);
    g += std::string("\x80\x00\x00", 3);
    g += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    g += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (size_t i = 0; i < delays.size(); ++i) {
        g += std::string("\x21\xF9\x04\x00", 4);
        word(delays[i]);
        g += std::string("\x00\x00", 2);
        g += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        // LZW of one pixel: clear (4), the colour, end (5), three bits each.
        const int codes = 4 | (static_cast<int>(i % 2) << 3) | (5 << 6);
        g += std::string("\x02\x02", 2);
        g.push_back(static_cast<char>(codes & 0xFF));
        g.push_back(static_cast<char>(codes >> 8));
        g.push_back('\0');
    }
    g.push_back('\x3B');
    return g;
}

class TempFolder {
public:
    TempFolder() { path = MakeTempDir("vostrel_component_"); }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
    std::string Picture(const std::string& name, int w, int h, const char* format,
                        QColor color = QColor(20, 120, 220)) const {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(color);
        const std::string p = File(name);
        EXPECT_TRUE(image.save(Q(p), format)) << p;
        return p;
    }
    // A PNG of noise, larger than the given number of bytes.
    std::string NoisePng(const std::string& name, size_t atLeast) const {
        int side = 300;
        for (;;) {
            QImage image(side, side, QImage::Format_RGB32);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) image.setPixel(x, y, QRandomGenerator::global()->generate());
            const std::string p = File(name);
            image.save(Q(p), "PNG", 0);
            if (fs::file_size(p) >= atLeast) return p;
            side += 50;
        }
    }
    std::string Gif(const std::string& name, int w, int h, const std::vector<int>& delays) const {
        const std::string p = File(name);
        std::ofstream(p, std::ios::binary) << GifBytes(w, h, delays);
        return p;
    }
    std::vector<std::string> Names(const std::string& sub = "") const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(path / sub, ec))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path path;
};

}  // namespace componenttest
