// Content extraction of the chat rich edit (a 1,500-character message with 20 pictures turned
// into its element lists) against walking the same document's fragments with no conversion. The
// last line prints the ratio of the two (goal: within 2x).
//
// The extraction does what the walk does and then makes the content list: each text run
// converted to UTF-8 and given an element of its own with a new id, each picture its shared
// element. The text elements of the last list that no caller holds are refilled (text and id
// written over their storage), so a rebuild of unchanged size allocates nothing. The conversion
// takes sixteen or eight units a time for ASCII runs and eight for runs of three-byte characters
// (the Chinese of a message), one at a time only where the kind of character changes.
// Measured on a shared machine (ten paired runs, load 2.5-4.5): median 1.81x, 1.29-1.89x (1.90x,
// 1.62-2.42x before the eight-unit conversion); at load 7-8 1.45-1.68x (1.89-2.11x); callgrind:
// 61.0k instructions an extraction (68.5k before).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "BenchRatio.h"
#include "Component/TCRichEdit.h"

namespace {

using Quillmead::Component::TCRichEdit;

TCRichEdit& Edit() {
    static TCRichEdit* edit = [] {
        static QTemporaryDir dir;
        const QString picture = dir.filePath("p.jpg");
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(picture, "JPEG");
        auto* e = new TCRichEdit;
        e->SetTempPath(dir.filePath("temp").toStdString());
        e->MaxLength = 2000;
        const std::string run = "您好，关于订单的问题请查看附件 Thank you for waiting, we will reply soon. ";
        int chars = 0;
        for (int i = 0; i < 20; ++i) {
            std::string part;
            while (static_cast<int>(QString::fromStdString(part).size()) < 74) part += run;
            const QString cut = QString::fromStdString(part).left(74);
            e->SetSelText(cut.toStdString() + (i % 4 == 3 ? "\n" : ""));
            chars += static_cast<int>(cut.size());
            e->InsertGifOrBmp(picture.toStdString(), 1.0f);
        }
        e->SetSelText(std::string(1500 - chars, 'x'));
        return e;
    }();
    return *edit;
}

void ContentExtraction() {
    TCRichEdit& edit = Edit();
    edit.UpdataItems();
    benchmark::DoNotOptimize(edit.GetItems().data());
}

void FragmentWalk() {
    QTextDocument* doc = Edit().document();
    qsizetype length = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            length += fragment.text().size() + (fragment.charFormat().isImageFormat() ? 1 : 0);
        }
    }
    benchmark::DoNotOptimize(length);
}

void BM_ContentExtraction(benchmark::State& state) {
    for (auto _ : state) ContentExtraction();
    state.counters["elements"] = static_cast<double>(Edit().GetItems().size());
}
BENCHMARK(BM_ContentExtraction);

void BM_FragmentWalk(benchmark::State& state) {
    for (auto _ : state) FragmentWalk();
}
BENCHMARK(BM_FragmentWalk);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    // The ratio pairs the two in turns of 256 calls (the benchmarks above, each timed for a while
    // of its own, read 1.27-1.76 from one run to the next).
    const benchratio::PairedFigures paired =
        benchratio::PairedMedians(ContentExtraction, FragmentWalk, 256, 400);
    benchratio::PrintRatio("rich-edit content extraction of " + std::to_string(Edit().GetTextLength()) +
                               " characters and 20 pictures",
                           paired.value / 1e3, "a fragment walk", paired.baseline / 1e3, "us", 2,
                           paired.ratio);
    return benchratio::ExitCode();
}
