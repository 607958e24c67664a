#pragma once
// Settings of the sign-in that the program fills at start-up from its configuration and
// language pack: the login salt shared with the service, the interface language, the program
// version sent with the login, the texts of failed logins and the pauses of the login runner
// and the session controller. Safe to read from any thread.

#include <functional>
#include <string>

namespace Quillmead::Vostrel {

// The salt the service expects unless the [Login] setting "LoginSalt" names another.
inline constexpr const char* kDefaultLoginSalt = "Vq7#Lm2@Xr9!tB4(kWz_";

struct ProgramVersion {
    unsigned major = 1;
    unsigned minor = 0;
    unsigned release = 0;
    unsigned build = 0;
};

struct LoginSettingsValues {
    std::string loginSalt = kDefaultLoginSalt;
    // "zh", "zh_TW", "en", "ja" or "ko"; empty: the language of the language pack in use.
    std::string language;
    ProgramVersion version;
    // Wait for the server detection: polls of detectionPollMs, at most detectionPolls.
    int detectionPollMs = 1000;
    int detectionPolls = 20;
    // Pause after each of the server detection's probe requests.
    int probePauseMs = 20;
    // Pause unit of the re-logins: attempt n waits min(n, reloginMaxSteps) units.
    int reloginPauseUnitMs = 1000;
    int reloginMaxSteps = 15;
    // Unit of the message poll's pauses: the poll waits the period the service asks for, at
    // least two units, between polls.
    int pollPauseUnitMs = 1000;
    // Server a login reply without "server" names; empty: the built-in default server.
    std::string defaultServerUrl;
};

class LoginSettings {
public:
    static LoginSettingsValues Get();
    static void Set(const LoginSettingsValues& values);
    static void Reset();
    // The login's language code.
    static std::string Language();

    // Language text of a section and numeric key, from the installed lookup or else the
    // program's language pack (built-in default when it has none). FindText searches every
    // section.
    using TextLookup = std::function<std::string(const std::string& section, const std::string& key,
                                                 const std::string& fallback)>;
    static void SetTextLookup(TextLookup lookup);
    static std::string GetText(const std::string& section, const std::string& key,
                               const std::string& fallback);
    static std::string FindText(const std::string& key, const std::string& fallback);
};

}  // namespace Quillmead::Vostrel
