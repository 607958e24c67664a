#pragma once
// The picture and clipboard functions of the chat unit that need the window system's classes.

#include <string>

namespace Quillmead::Component {

// Puts the text on the clipboard as plain text; logs and gives up when there is no clipboard.
void SetTextBufToClipboard(const std::string& text);
// Width and height in pixels; false (and 0, 0) for a missing or unreadable file.
bool GetPictureSize(const std::string& path, int& width, int& height);
// A ".bmp" file (any letter case) is saved as a JPEG beside it and that path returned; any
// other file, or one that cannot be converted, gives the path itself.
std::string ConvertBmpToJpeg(const std::string& path);

}  // namespace Quillmead::Component
