#pragma once
// The composition step of the program's start-up: every hook by which the business agent, the
// page hosts, the event posters and the settings reach the program's services is filled here,
// from the real services: the message boxes, the emoticon service, the welcome-text picture
// store, the picture download manager, the signed-in operator's rights and the company's
// switches, the screen, the request settings, the control library, the toolkit's own texts in
// the interface language, the desktop's handlers for local files and for web addresses, and the
// program's restart after an installed update. The program and its tests run this same step.
//
// The agent's notices go to the notification manager; its sound player comes with the page
// module (installed when the main window is made). Hooks left empty afterwards are those of
// windows and services still to come (the main window, its panes, the contact records).

namespace Quillmead::Vostrel {

class BusinessAgent;
class ShutdownGuard;

// Once, on the user-interface thread, after the application object and the agent (held by the
// guard) exist and before the first window. The stop of the chat media's threads joins the
// guard's way out.
void InstallProgramHooks(BusinessAgent& agent, ShutdownGuard& guard);

// Empties the process-wide hooks again (the agent's own go with the agent); after the guard
// stopped, before the application object goes.
void RemoveProgramHooks();

}  // namespace Quillmead::Vostrel
