#include "Frame/BrowserFrame/BrowserEngineSetup.h"

#include <unistd.h>

#include <QByteArray>
#include <filesystem>

#include "runtime/Loger.h"

namespace fs = std::filesystem;

namespace Quillmead::Vostrel {

bool ConfigureBrowserEngine(const std::string& folder) {
    const fs::path morwen = fs::path(folder) / "Morwen";
    if (::access(morwen.c_str(), X_OK) != 0) {
        LOG_WARN(VPOS, "abnormal return: no engine process executable at " + morwen.string());
        return false;
    }
    qputenv("QTWEBENGINEPROCESS_PATH", QByteArray::fromStdString(morwen.string()));
    return true;
}

bool ConfigureBrowserEngine() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ConfigureBrowserEngine(ec ? std::string(".") : exe.parent_path().string());
}

}  // namespace Quillmead::Vostrel
