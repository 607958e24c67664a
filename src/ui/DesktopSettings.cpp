#include "ui/DesktopSettings.h"

#include <QStandardPaths>
#include <mutex>
#include <utility>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

std::mutex g_starterLock;
std::function<bool(const QString&, const QStringList&)> g_starter;

struct KnownProgram {
    const char* name;
    const char* argument;
};

}  // namespace

DesktopProgram ProxySettingsProgram() {
    KnownProgram known[] = {{"gnome-control-center", "network"}, {"systemsettings", "kcm_proxy"}};
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("KDE")))
        std::swap(known[0], known[1]);
    for (const KnownProgram& k : known) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(k.name));
        if (!path.isEmpty()) return {path, {QString::fromLatin1(k.argument)}};
    }
    return {};
}

void SetDesktopProgramStarter(std::function<bool(const QString&, const QStringList&)> starter) {
    std::lock_guard<std::mutex> guard(g_starterLock);
    g_starter = std::move(starter);
}

bool StartDesktopProgram(const DesktopProgram& program) {
    if (program.program.isEmpty()) return false;
    std::function<bool(const QString&, const QStringList&)> starter;
    {
        std::lock_guard<std::mutex> guard(g_starterLock);
        starter = g_starter;
    }
    if (!starter) {
        LOG_WARN("StartDesktopProgram", "abnormal return: no way to start a desktop program");
        return false;
    }
    return starter(program.program, program.arguments);
}

}  // namespace Quillmead::Vostrel
