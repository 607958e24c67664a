#pragma once
// What a successful login leaves behind for the rest of the program: the agent's session values,
// the logged-in operator, the server detector's command domains, and, once the login window has
// closed, the running session (message delivery and receiver).

#include <string>

namespace Quillmead::Vostrel {

class BusinessAgent;
class LoginDoneEventArgs;

// The configured servers and the server detector, before any login.
void PrepareLoginServers();
// Hands the result to the agent (it takes over the function switches) and the session.
void HandLoginToAgent(BusinessAgent* agent, LoginDoneEventArgs& result, const std::string& company,
                      const std::string& account);
// Starts polling and delivering server messages; the program then holds the session.
void StartLoggedInSession(BusinessAgent* agent);
// Applies the proxy and time-out settings to the request layer.
void ApplyConnectionSettings();

}  // namespace Quillmead::Vostrel
