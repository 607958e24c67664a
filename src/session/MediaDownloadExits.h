#pragma once
// How the picture and file download managers of the chat media (a layer above this one) are
// stopped when the session ends: each registers its exit when it is made, and the session
// controller's stop runs them (each waits for its workers).

#include <functional>

namespace Quillmead::Vostrel {

void SetPictureDownloadExit(std::function<void()> exit);
void SetFileDownloadExit(std::function<void()> exit);
// Nothing when none is registered.
void ExitPictureDownloads();
void ExitFileDownloads();

}  // namespace Quillmead::Vostrel
