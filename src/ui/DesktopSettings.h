#pragma once

// The desktop's own settings windows the program offers to open, and the one way it starts a
// desktop program.

#include <QString>
#include <QStringList>
#include <functional>

namespace Quillmead::Vostrel {

struct DesktopProgram {
    QString program;  // full path; empty when the desktop has none
    QStringList arguments;
    bool operator==(const DesktopProgram&) const = default;
};

// The desktop's page of network proxy settings: a fixed choice of known settings programs, the
// first found on PATH (the KDE one first on a KDE desktop). Empty when none is present.
DesktopProgram ProxySettingsProgram();

// Starts the program detached through the starter (InstallProgramHooks puts one in); without a
// starter or with an empty program nothing starts. True when started.
bool StartDesktopProgram(const DesktopProgram& program);
void SetDesktopProgramStarter(std::function<bool(const QString&, const QStringList&)> starter);

}  // namespace Quillmead::Vostrel
