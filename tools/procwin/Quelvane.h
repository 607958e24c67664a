#pragma once
// libquelvane: five functions for outside programs that find and end running programs by file
// name, set a window's caption and read an executable's major version. C linkage, plain names;
// strings are zero-terminated UTF-8. Window handles are X11 window ids.

#ifdef __cplusplus
extern "C" {
#endif

// The answer of SetThumbnail: iconic taskbar thumbnails have no X11 counterpart ("not implemented").
#define QUELVANE_E_NOTIMPL ((int)0x80004001)

// Sets WM_NAME and _NET_WM_NAME of the window on the display named by DISPLAY. 1 when both were
// set, 0 when there is no display or the display refused (a bad window id), -1 for window 0.
// A null caption sets an empty one.
int SetWindowCaption(unsigned long window, const char* caption);
// Always QUELVANE_E_NOTIMPL.
int SetThumbnail(unsigned long window, int unused);
// 1 when a running process has that executable name (ASCII letters compared without case), else
// 0; a null name gives 0.
int FindProcess(const char* name);
// Ends (SIGKILL) every process of that executable name that belongs to the calling user, never the
// caller itself. 1 when the last attempt succeeded; 0 when none was made or a null name is given.
int EndProcess(const char* name);
// The major version of a Windows executable's version resource (21 for 21.8.8.23); -1 for a null
// or missing path, a file that is not a PE image or one without version information.
int GetFileMajorVersion(const char* path);

#ifdef __cplusplus
}
#endif
