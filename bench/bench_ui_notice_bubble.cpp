// A 4 KB chat notice from the notification manager's Notify to its bubble painted (the preview
// made, the bubble laid out, placed, shown and painted into an image of its size), against a
// bare translucent QWidget of that size shown and painted the same way in the same run. The
// goal: within 3 times the baseline; the figure is also printed in milliseconds.
//
// Both run nine times, interleaved at random, and their processor times are compared (a busy
// spell of the shared machine slows both alike). About 2.8 to 3.0 times (0.034 to 0.035 ms
// against 0.012 ms; 3.4 to 3.6 before the glyph pictures, 4.0 to 4.9 before the preview stopped
// at what the bubble shows). The shown line is put together from pictures of its glyphs, each
// drawn by Qt once per subpixel position onto the body's white (the same pixels; Qt's gamma
// corrected blending is paid once per glyph), and the count badge is one picture per count.
// What is left, by processor time: showing and hiding the window about a third (Qt raises a
// tool window as it shows it, which the offscreen platform answers with a warning line), the
// frame image's copy (every pixel of the shadowed window) an eighth, the preview of the
// message's start a tenth, the lines' layout and the glyphs' putting together the rest. The
// bare widget draws no text and no frame at all, so the margin to the goal is small.
//
// Then 160 thousand instructions a notice (callgrind, the bare widget 45 thousand): the preview
// of the message's first 512 bytes 27 thousand, the wrap 31 thousand (half of it the line-break
// rule's search of its lists of marks for every letter), the paint 56 thousand. The preview now
// starts from 256 bytes (the two lines a chat bubble shows; a longer start is read when they are
// not filled) and the rule searches its lists only for characters in their ranges: 139
// thousand (-13%). Paired runs at a load of 8-13: 3.24 and 2.96 before, 2.66 and 2.73 now.
//
// Then 139 thousand instructions a notice (callgrind, the bare widget 35 thousand): the paint 54
// thousand (frame image copy 24, the line 26), the show and hide 25, the wrap 20 (a string
// append per character), the preview 18. The chat bubble shows its first line only: the line
// after it, which the trim takes away, is wrapped only as far as its first character, which
// tells that the text goes on, and the preview starts from 128 bytes (a line of text and the
// markup usual around it). The wrap copies characters in runs and keeps the line-break rule's
// answers for ASCII pairs in a table; the preview's cuts find quotes with memrchr and the
// unescape copies only for the entities the text holds. The manager's boxes are made as
// bubbles, without the dialog's eight hidden labels and buttons that every show, hide and
// paint walked, and show and hide as plain windows (no default button, no dialog events);
// a bubble already up is repainted for its new notice, one that appears is painted whole by
// its showing. The line picture's white is set by memset, and the manager keeps no copy of
// the whole message. Now 106 thousand (-24%): the paint 52 (frame copy 22, line 23), show and
// hide 18, the preview 9, the wrap 5. Nine interleaved pairs (medians): 2.46 before and 2.11
// now at a load of 8-12, 2.51 and 2.14 at 12-22; the frame copy and the bench's own fill of
// the image are a third of the time that is left.
//
// Then the title, drawn by Qt's text blending onto the body's white at every paint, was a third
// of the instructions (alpha-blended glyphs, gamma corrected per pixel); it is put together from
// glyph pictures as the lines are, the same pixels. On a quiet machine 2.85-3.00 before, 1.58-1.90
// now (0.013 ms against 0.008 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <string>

#include "BenchRatio.h"
#include "agent/BusinessAgent.h"
#include "forms/NotifyManage.h"
#include "ui/UnitCustomMessageBox.h"

namespace {

using Quillmead::Vostrel::NotifyChatParameter;
using Quillmead::Vostrel::NotifyManage;

std::string FourKilobyteNotice() {
    std::string html;
    while (html.size() < 4096)
        html +=
            "访客的问题 <b>question</b> about the order<br/><img src='https://x/emotion/wechat_new/3.gif'/> "
            "&amp; ";
    return html;
}

struct World {
    NotifyChatParameter notice;
    QWidget bare;
    QImage bubbleImage, bareImage;
    World() {
        notice.scene = 9;
        notice.text = "v1";
        notice.title = "访客 Anna";
        notice.content = FourKilobyteNotice();
        notice.value = 3;
        NotifyManage::GetInstance()->Notify(notice);  // the windows exist before the timing
        TCustomMessageBox* box = NotifyManage::GetInstance()->ChatBox();
        box->HideMessage();
        bare.setAttribute(Qt::WA_TranslucentBackground);
        bare.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        bare.resize(box->size());
        bubbleImage = QImage(box->size(), QImage::Format_ARGB32_Premultiplied);
        bareImage = QImage(box->size(), QImage::Format_ARGB32_Premultiplied);
    }
};

World& TheWorld() {
    static World w;
    return w;
}

void NoticeToBubble(World& w) {
    NotifyManage::GetInstance()->Notify(w.notice);
    TCustomMessageBox* box = NotifyManage::GetInstance()->ChatBox();
    w.bubbleImage.fill(Qt::transparent);
    box->render(&w.bubbleImage);
    box->HideMessage();
}

void BareWidget(World& w) {
    w.bare.show();
    w.bareImage.fill(Qt::transparent);
    w.bare.render(&w.bareImage);
    w.bare.hide();
}

void BM_NoticeToBubble(benchmark::State& state) {
    for (auto _ : state) NoticeToBubble(TheWorld());
}
void BM_BareTranslucentWidget(benchmark::State& state) {
    for (auto _ : state) BareWidget(TheWorld());
}
BENCHMARK(BM_NoticeToBubble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTranslucentWidget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Quillmead::Vostrel::BusinessAgent agent;
    Quillmead::Vostrel::g_BusinessAgent = &agent;
    // Each nine times, the two interleaved at random; the medians of their processor times.
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    World& w = TheWorld();
    // The ratio pairs each notice with a bare widget right before or after it (the benchmarks
    // above, each timed for a while of its own, read 2.0-2.85 from one run to the next).
    const benchratio::PairedFigures paired =
        benchratio::PairedMedians([&] { NoticeToBubble(w); }, [&] { BareWidget(w); }, 1, 200);
    benchratio::PrintRatio("4 KB chat notice from Notify to its bubble painted", paired.value / 1e6,
                           "bare translucent QWidget", paired.baseline / 1e6, "ms", 3.0, paired.ratio);
    NotifyManage::Release();
    Quillmead::Vostrel::g_BusinessAgent = nullptr;
    agent.unInit();
    return benchratio::ExitCode();
}
