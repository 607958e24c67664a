#pragma once
// The desktop handler the tests put in place of the operator's web browser; only tests include
// it.

#include <QUrl>
#include <functional>

struct CommonUiTestAccess {
    // Replaces the desktop handler of LaunchDefaultBrowserWithUrl and OpenWebAddress (null
    // restores it).
    static void SetBrowserLaunchHook(std::function<bool(const QUrl&)> hook);
};
