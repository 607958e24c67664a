// Content extraction of the chat rich edit (a 1,500-character message with 20 pictures turned
// into its element lists) against walking the same document's fragments with no conversion. The
// last line prints the ratio of the two.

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

void BM_ContentExtraction(benchmark::State& state) {
    TCRichEdit& edit = Edit();
    for (auto _ : state) {
        edit.UpdataItems();
        benchmark::DoNotOptimize(edit.GetItems().data());
    }
    state.counters["elements"] = static_cast<double>(edit.GetItems().size());
}
BENCHMARK(BM_ContentExtraction);

void BM_FragmentWalk(benchmark::State& state) {
    QTextDocument* doc = Edit().document();
    for (auto _ : state) {
        qsizetype length = 0;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                length += fragment.text().size() + (fragment.charFormat().isImageFormat() ? 1 : 0);
            }
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_FragmentWalk);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the medians stand for the runs.
        for (const Run& r : runs) {
            if (r.iterations <= 0) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            m_ns[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto extract = m_ns.find("BM_ContentExtraction"), walk = m_ns.find("BM_FragmentWalk");
        if (extract != m_ns.end() && walk != m_ns.end() && walk->second > 0)
            std::printf(
                "content extraction / fragment walk, %d characters and 20 pictures: %.2fx (goal: within "
                "2x)\n",
                Edit().GetTextLength(), extract->second / walk->second);
    }

private:
    std::map<std::string, double> m_ns;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // Nine runs each, interleaved, by default: the machine may be busy; the medians are compared.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, aggregates, interleaving});
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
