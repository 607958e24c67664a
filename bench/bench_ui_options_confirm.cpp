// Confirming the options dialog (every page stores its controls, every settings section is
// written to its INI file), against the floor of that work: the same bytes written to the same
// files by plain system calls, as durably as the settings layer writes them (a temporary file
// written, flushed to the disk and renamed over the old one, the folder flushed). Before each
// timed confirm one setting of the operator's file is changed on the page, so the confirm
// really writes it; the dialog is shown (its pages filled) before. The settings layer's own
// save of the same sections is printed beside it. The goal: within 2 times the floor.
//
// The confirm and the floor are timed in pairs after each showing, each first in turn, and the
// floor replaces a file beside each settings file (so the dialog still finds its change to
// write). Timed back to back after all the confirms, as before, the floor's flushes met a disk
// the rest of the machine had not touched between them: on a shared machine its folder flush
// took 0.1-0.25 ms there against 0.3-1.8 ms for the same flush in a confirm, which a small
// program doing both write patterns in turns does not show (0.44-0.48 ms each).
//
// The floor writes the files a confirm writes: those a confirm changes, after one confirm that
// writes what the load left to write (the global file, the autostart entry). Found around a save
// of all sections after the load, as before, the floor held the global file too when the
// benchmark loops had not run first (2 files, ratio 1.0-1.2), and 1 file when they had (2.0).
//
// Done: a save of all sections reads each file once for the secrets' plans and the sections
// while no store call lets the file lock go (the global file was read twice); the status the
// dialog's common page sets is kept with the login section and written by that save (it read,
// parsed and compared the global file once more on its own); the autostart folder is made only
// when the entry is written; the grid-column merge parses only the lists it gets to use.
// Instructions per confirm: 1.72 M before, 1.23 M after (the INI files' parse 0.36 M, the
// sections' writes 0.28 M, the dialog's closing 0.17 M, the grid-column page 0.14 M). Runs of
// five at a load of 10-15 on 15 cores, pairs as above: before 1.49-1.99 (median 1.88); after,
// three such sets, 1.58-1.98 (medians 1.69, 1.76, 1.73).
//
// Then: a save takes each file as the last load or save left it in memory while the file holds
// the same bytes (read and compared, not parsed: a change by another program is always read);
// a write looks for its key from the line found last and checks names and values with memchr
// and a word-wide ASCII test; the file is serialised once per save; the grid-column page merges
// only when its rows, the stored list or the defaults changed; the notice page looks its default
// caption up once. Instructions per confirm: 1.22 M before, 0.41 M after (the files' reading
// 7 k, the save of all sections 0.18 M, the dialog's closing 0.17 M, the grid-column page 8 k).
// Eleven runs each, in turns, at a load of 2-3.5 on 15 cores, with the floor of the one file a
// confirm writes: before 1.73-2.14 (median 1.87), after 1.36-1.70 (median 1.56); the confirm
// itself 1.91 ms and 1.61 ms (medians).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "BenchRatio.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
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
        AppConfigTestAccess::Reset();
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

// The confirm of a dialog already shown with a change.
double ClickMillis(World& w) {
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

// The files a confirm of the dialog shown with a change writes, with what it wrote into them:
// those whose inode or modification time changed (a save renames a new file into place, so the
// inode tells even a write within the clock's granularity). One confirm goes first: the first
// after the load also writes what the load left to write (the global file, the autostart
// entry), which the timed confirms do not.
std::vector<std::pair<std::string, std::string>> FilesOfAConfirm(World& w) {
    namespace fs = std::filesystem;
    ShowWithAChange(w);
    w.form->ButtonConfirm->click();
    auto identities = [&] {
        std::map<std::string, std::pair<ino_t, struct timespec>> ids;
        for (const auto& e : fs::recursive_directory_iterator(w.dir.path().toStdString())) {
            struct stat st {};
            if (e.path().extension() == ".floor" || ::stat(e.path().c_str(), &st) != 0 ||
                !S_ISREG(st.st_mode))
                continue;
            ids[e.path().string()] = {st.st_ino, st.st_mtim};
        }
        return ids;
    };
    const auto before = identities();
    ShowWithAChange(w);
    w.form->ButtonConfirm->click();
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [path, id] : identities()) {
        auto it = before.find(path);
        if (it != before.end() && it->second.first == id.first &&
            it->second.second.tv_sec == id.second.tv_sec && it->second.second.tv_nsec == id.second.tv_nsec)
            continue;
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(path, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return files;
}

// The floor: each file's bytes written to a temporary file, flushed, renamed over a file beside
// it in the same folder (the settings file itself is left to the dialog), and the folder flushed.
double PlainWriteMillis(const std::vector<std::pair<std::string, std::string>>& files) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [settingsPath, bytes] : files) {
        const std::string path = settingsPath + ".floor";
        const std::string tmp = path + ".tmp";
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return -1;
        ::fsync(fd);
        ::close(fd);
        if (::rename(tmp.c_str(), path.c_str()) != 0) return -1;
        const std::string folder = std::filesystem::path(path).parent_path().string();
        const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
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
    const auto files = FilesOfAConfirm(w);
    // Pairs: the dialog shown with a change, then its confirm and the floor timed one after the
    // other, each first in turn, so that both meet the disk as busy as the other.
    std::vector<double> confirms, plains;
    for (int i = 0; i < 31; ++i) {
        ShowWithAChange(w);
        if (i % 2) plains.push_back(PlainWriteMillis(files));
        confirms.push_back(ClickMillis(w));
        if (!(i % 2)) plains.push_back(PlainWriteMillis(files));
    }
    const double confirm = Median([&, i = 0]() mutable { return confirms[i++]; }, 31);
    const double plain = Median([&, i = 0]() mutable { return plains[i++]; }, 31);
    const double save = Median([] { return SaveMillis(); }, 21);
    std::printf(
        "(%zu file(s) written by a confirm; the settings layer's own save of them %.2f ms, %.2fx the "
        "floor)\n",
        files.size(), save, plain > 0 ? save / plain : 0);
    benchratio::Print("options dialog confirmed, every page saved and INI files written", confirm,
                      "the same bytes written durably by plain system calls", plain, "ms", 2.0);
    delete w.form;
    AppConfigTestAccess::Reset();
    FileUtil::SetProgramDirOverride("");
    return benchratio::ExitCode();
}
