#pragma once
// What the update window reads from the service: the update description (an INI text: the
// offered version, the package's MD5 and signature, the what's-new XML and the file entries),
// the version rules and the argument an updated program is restarted with.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Quillmead::Vostrel {

struct UpdateFileEntry {
    std::string url;           // may hold "###" for the service's server
    std::string newVersion;    // 14-digit stamp
    std::string localVersion;  // key of [CurCabVersion]; may be empty
};

struct UpdateDescription {
    std::string version;  // four dot-separated numbers
    std::string md5;      // of the package, lower-case hex
    std::string signature;
    std::string whatsNew;  // XML text
    // The service's own mark that the offered (older) version is a rollback ("Rollback=1"); it
    // is part of what the signature covers. An older version without it is not offered.
    bool rollback = false;
    std::vector<UpdateFileEntry> files;
};

// Reads the description; nullopt (with the reason) for a text that is none: no [Update]
// section, no version or no package entry.
std::optional<UpdateDescription> ParseUpdateDescription(const std::string& text,
                                                        std::string* error = nullptr);
// The service's form of a description (the stand-in writes it with this).
std::string WriteUpdateDescription(const UpdateDescription& description);

// Four numbers; nullopt when the text is not exactly four dot-separated numbers.
std::optional<std::array<long long, 4>> ParseVersion(const std::string& text);
// The running program's version, "%d.%d.%d.%d".
std::string GetExeVersion();

// Kind of an offer: 0 none, 1 newer, 2 older (rollback). A version that does not parse, or that
// equals the running one, offers nothing.
int OfferKind(const std::string& offered, const std::string& running);
// The kind the description may be offered as: an older version only with the rollback mark, a
// newer one only without it; 0 otherwise (with the reason).
int OfferKindOf(const UpdateDescription& description, const std::string& running,
                std::string* reason = nullptr);

// The argument left by an update: "updatesuccess=<version>" or "rollbacksuccess=<version>" (any
// letter case).
struct AfterUpdateArgument {
    bool present = false;
    bool rollback = false;
    std::string version;
    bool succeeded = false;  // the version is the running one, or empty
};
AfterUpdateArgument ParseAfterUpdateArgument(const std::string& firstArgument, const std::string& running);

// The what's-new text of the language ("zh", "en", "zh_TW"; others count as "zh") from the
// description's XML; the input itself when it is no such document or has no text for it.
std::string GetWhatsNewText(const std::string& xml, const std::string& language);

}  // namespace Quillmead::Vostrel
