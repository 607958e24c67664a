#pragma once
// The main window's popup browser windows: at most one per page name. The first request for a
// name makes the window, later ones reuse it and hand it a new address only when asked; a closed
// window is freed and forgotten, so the next request makes a fresh one. Pages open in these
// windows signed in by the session cookie of the page hosts; no address ever carries the session.

#include <QPointer>
#include <QString>
#include <map>
#include <string>

namespace Quillmead::Vostrel {

class TChromePopupWindow;

class MainFormPopupWindows {
public:
    MainFormPopupWindows() = default;
    MainFormPopupWindows(const MainFormPopupWindows&) = delete;
    MainFormPopupWindows& operator=(const MainFormPopupWindows&) = delete;
    ~MainFormPopupWindows();

    // Shows the page in the window of its name, made when none is open; an open window loads the
    // address again only with refresh. The address travels queued: the window loads it after
    // this returns (nothing goes while the agent stops).
    void UpdatePage(const std::string& name, const QString& url, bool refresh);
    // The window of the name was closed by the operator: free it.
    void Closed(const std::string& name);

    TChromePopupWindow* Window(const std::string& name) const;

private:
    std::map<std::string, QPointer<TChromePopupWindow>> m_windows;
};

}  // namespace Quillmead::Vostrel
