#pragma once
// The settings the request layer works with, copied from the settings sections into the session
// context and the request factory: the [General] time-outs, the [Proxy] proxy and the [Evalue]
// preview of typing. The program calls Install at start-up; from then on every load or save of
// those sections is copied at once, and Apply copies them after values changed in memory only
// (the login answer's time-outs).

#include "session/LoginDoneEventArgs.h"
#include "session/SessionContext.h"

class TBaseConfig;
class GeneralConfig;
class ProxyConfig;

namespace Quillmead::Vostrel::SessionSettings {

// Copies the three sections now and follows their later loads and saves.
void Install();
// Copies the three sections now.
void Apply();
// Copies the section when it is one of the three; others are ignored.
void ApplySection(const TBaseConfig& section);
// After a successful login or re-login, on the user-interface thread: the answer's connect
// time-out becomes the [General] time-outs (in memory), a redirect's server the first [Server]
// address, and the request settings follow.
void ApplyLoginResult(const LoginDoneEventArgs& result);

// The request settings of a section's values: read and timer time from [General] (the
// connection set-up keeps its 5000 ms); [Proxy] type 1 takes the desktop's proxy, type 2 the
// configured server, type 0 none.
HttpSettings HttpSettingsOf(const GeneralConfig& general);
ProxySettings ProxySettingsOf(const ProxyConfig& proxy);

}  // namespace Quillmead::Vostrel::SessionSettings
