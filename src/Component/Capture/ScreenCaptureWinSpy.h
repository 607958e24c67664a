#pragma once
// The windows on the screen when a capture starts, so that pointing at one outlines it. A
// snapshot records the windows once, topmost first, each window's descendants right after it;
// a point query then walks the records. On X11 the top-level windows are read through xcb (the
// window manager's stacking list, or the root's children without one); where nothing can be
// read (Wayland, no X connection) the snapshot is empty and the whole screen is proposed.

#include <string>
#include <vector>

namespace Quillmead::Vostrel {

struct WinRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const WinRect& o) const = default;
};

// A window as the enumeration sees it, with its descendants.
struct WindowNode {
    unsigned long id = 0;
    WinRect rect;
    std::string title;
    bool visible = true;
    bool enabled = true;
    bool ownProcess = false;
    std::vector<WindowNode> children;
};

struct ScreenCaptureWinInfo {
    unsigned long hwnd = 0;
    WinRect rect;
    int depth = 1;
};

class ScreenCaptureWinFilter {
public:
    // True when the window must be left out: it is the program's own and own windows do not count.
    static bool IsFiltered(const WindowNode& window);
    static bool includeOwnWindows;
};

class ScreenCaptureWinSpy : public ScreenCaptureWinFilter {
public:
    ~ScreenCaptureWinSpy() { Clear(); }

    // Records the windows of the X server (nothing where they cannot be read). Always true.
    bool Snapshot(bool includeOwn);
    // Records the given top-level windows, topmost first.
    void SnapshotOf(const std::vector<WindowNode>& topLevel, bool includeOwn);
    // The deepest recorded window under the point, or the empty rectangle.
    WinRect GetWindowRectAt(int x, int y) const;
    void Clear() { windowList.clear(); }
    const std::vector<ScreenCaptureWinInfo>& Records() const { return windowList; }

    // The shared spy of the capture windows.
    static ScreenCaptureWinSpy& Shared();
    // The top-level windows of the X server, topmost first; false when none can be read.
    static bool ReadX11Windows(std::vector<WindowNode>& windows);
    // Whether every window of the program that is hidden has left the screen: neither its X
    // window nor the window manager's frame around it is still mapped. True where X cannot be read.
    static bool HiddenWindowsGone();

private:
    void EnumTopLevelProc(const WindowNode& window);
    void EnumChildProc(const WindowNode& parent, int depth);
    void AddWindowInfo(const WindowNode& window, int depth);

    std::vector<ScreenCaptureWinInfo> windowList;
};

}  // namespace Quillmead::Vostrel
