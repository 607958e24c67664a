#pragma once
// The preparation of a picture before its upload. A JPEG, PNG or BMP picture is copied into the
// per-run temporary folder (so that the operator's file is never touched); with [General]
// "IsImageCompress" on and a company compression rule for its size, a picture larger than
// 1920 x 1080 on both sides is scaled down to fit, and the picture (scaled or not) is
// re-encoded as JPEG with the rule's quality. A re-encoded copy is named and sent as ".jpg".
// The command's local path, name, extension, size and digest follow the file that is sent.

#include <string>

class SendFileToFileServer;

namespace Quillmead::Vostrel {

void PrepareUploadFile(SendFileToFileServer& command, const std::string& displayName, bool firstPass);

// The size that fits into 1920 x 1080 keeping the aspect (width x 1080 / height when taller
// than 16:9, else 1920 x height / width); false for a zero side.
bool CalcFitSize(int width, int height, int& newWidth, int& newHeight);
// True for the extensions that are prepared: jpeg, jpg, bmp and png, in any case.
bool IsCompressibleImage(const std::string& extension);

}  // namespace Quillmead::Vostrel
