#pragma once
// The preparation of a file before its upload: a display name replaces the name that is sent,
// and with [General] "IsImageCompress" on, a JPEG picture larger than one of the company's
// compression rules is re-encoded with that rule's quality into the per-run temporary folder
// ("Compress_<name>"); the command then uploads the copy (its size and digest follow).
// Pictures of other formats are sent as they are.

#include <cstdint>
#include <string>
#include <vector>

class SendFileToFileServer;

namespace Quillmead::Vostrel {

struct ImageCompressRules;

void PrepareUploadFile(SendFileToFileServer& command, const std::string& displayName, bool firstPass);

// Re-encodes a JPEG file with the quality (1-100); false when it cannot be read or written.
bool RecompressJpeg(const std::string& source, const std::string& target, int quality);

}  // namespace Quillmead::Vostrel
