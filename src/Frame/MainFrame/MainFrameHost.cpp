#include "Frame/MainFrame/MainFrameHost.h"

#include <QUrl>
#include <atomic>

#include "runtime/Loger.h"
#include "ui/CommonUi.h"

namespace {

// One Warn line per kind of request the first time a frame asks without a host.
void WarnOnce(std::atomic<bool>& said, const char* what) {
    if (!said.exchange(true)) LOG_WARN("IMainFrameHost", std::string("not available yet: ") + what);
}

}  // namespace

int IMainFrameHost::ShowMenuWindow(EMainMenuWindow) {
    static std::atomic<bool> said{false};
    WarnOnce(said, "menu windows");
    return 0;
}

int IMainFrameHost::ShowCloseTips() {
    static std::atomic<bool> said{false};
    WarnOnce(said, "close question");
    return 6;
}

bool IMainFrameHost::IsPreviewTopMost() {
    return false;
}

void IMainFrameHost::SetPreviewTopMost(bool) {}

void IMainFrameHost::OpenUrl(const std::string& url) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!IsWebAddress(address)) {
        LOG_WARN("IMainFrameHost::OpenUrl", "not an http or https address; not opened");
        return;
    }
    LaunchDefaultBrowserWithUrl(address.toString(QUrl::FullyEncoded).toStdString());
}

IMainFrameHost& DefaultMainFrameHost() {
    static IMainFrameHost host;
    return host;
}
