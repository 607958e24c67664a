// Confirming the options dialog (every page stores its controls, every settings section is
// written to its INI file), against writing the same INI files with the settings layer alone in
// the same run. Before each timed step one setting of the operator's file is changed (on the
// page, respectively in the section), so both really write it. The dialog is shown (its pages
// filled) before each timed confirm. The goal: within 2 times the baseline; the figures are
// also printed in milliseconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchRatio.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "forms/UnitOptionsForm.h"
#include "forms/UnitPersonCommonSetFrame.h"

namespace {

struct World {
    QTemporaryDir dir;
    TOptionsForm* form = nullptr;
    World() {
        FileUtil::SetProgramDirOverride(dir.path().toStdString());
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
        AppConfig::ResetForTest();
        AppConfig::LoadAllConfig("7001_bench");
        form = new TOptionsForm;
    }
};

World& TheWorld() {
    static World w;
    return w;
}

int Minutes() {
    static int n = 0;
    return 5 + (++n % 2);
}

void ShowWithAChange(World& w) {
    w.form->show();
    QCoreApplication::processEvents();
    w.form->TPersonCommonSetFrame1->SpinEditAutoAway->setValue(Minutes());
}

double ConfirmMillis(World& w) {
    ShowWithAChange(w);
    const auto start = std::chrono::steady_clock::now();
    w.form->ButtonConfirm->click();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double SaveMillis() {
    AppConfig::GetGeneralConfig()->AutoStatusTime = Minutes();
    const auto start = std::chrono::steady_clock::now();
    AppConfig::SaveAllConfig();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

template <class F>
double Median(F f, int runs) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) t.push_back(f());
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void BM_ConfirmOptions(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ShowWithAChange(TheWorld());
        state.ResumeTiming();
        TheWorld().form->ButtonConfirm->click();
    }
}
void BM_SaveAllConfig(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) {
        AppConfig::GetGeneralConfig()->AutoStatusTime = Minutes();
        AppConfig::SaveAllConfig();
    }
}
BENCHMARK(BM_ConfirmOptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllConfig)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    World& w = TheWorld();
    const double confirm = Median([&] { return ConfirmMillis(w); }, 21);
    const double save = Median([] { return SaveMillis(); }, 21);
    benchratio::Print("options dialog confirmed, every page saved and INI files written", confirm,
                      "the same INI files written by the settings layer", save, "ms", 2.0);
    delete w.form;
    AppConfig::ResetForTest();
    FileUtil::SetProgramDirOverride("");
    return benchratio::ExitCode();
}
