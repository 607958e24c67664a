// What the login reads from outside: the web-login argument a page can start the program with,
// the remembered password of the settings file and the time stamps of the server and the
// settings. Input: fields cut at 0x1F. Oracle: the argument is present exactly when it names
// "vostrel:", the names it yields are valid account names or empty, and a valid name written into
// an argument is read back; a wrapped hash unwraps to itself.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "forms/LoginRules.h"
#include "forms/LoginRulesTestAccess.h"

using namespace Quillmead::Vostrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    SetVolumeTag("FUZZTAG1");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> f = fuzzing::Fields(in, 4);

    const WebLoginArgument web = ParseWebLoginArgument(in);
    FUZZ_CHECK(web.present == (fuzzing::Lower(in).find("vostrel:") != std::string::npos), in);
    FUZZ_CHECK(web.present || (web.companyID.empty() && web.operatorID.empty()), in);
    for (const std::string& name : {web.companyID, web.operatorID})
        FUZZ_CHECK(name.empty() || IsSafeAccountName(name), name);

    // The form a web page writes: every valid name comes back, every other one is refused.
    const std::string argument = "vostrel://companyID=" + f[0] + "/operatorID=" + f[1];
    const WebLoginArgument back = ParseWebLoginArgument(argument);
    FUZZ_CHECK(back.present, argument);
    if (f[0].find('/') == std::string::npos && f[1].find('/') == std::string::npos) {
        FUZZ_CHECK(back.companyID == (IsSafeAccountName(f[0]) ? f[0] : ""), argument);
        FUZZ_CHECK(back.operatorID == (IsSafeAccountName(f[1]) ? f[1] : ""), argument);
    }

    // The stored password: any text unwraps without failing; this machine's wrap of a hash of
    // the login's length unwraps to the hash.
    (void)UnwrapPasswordHash(f[2], f[0], f[1]);
    std::string hash = f[2];
    hash.resize(88, 'h');
    FUZZ_CHECK(UnwrapPasswordHash(WrapPasswordHash(hash), f[0], f[1]) == hash, hash);

    // Stamps from the server and the settings.
    (void)NeedConfigDownloadAt(f[3], true, 1700000000);
    (void)NeedConfigDownloadAt(f[3], true, -1);
    (void)IsRecentCodeRequest(f[3], 1700000000000);
    (void)RewriteUpdateUrl(f[2], f[3]);
    return 0;
}
