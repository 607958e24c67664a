#pragma once
// A screen capture waits for the windows that hid for it. A window that leaves the screen before
// a capture holds the capture back for the time the desk takes to show without it (the window
// manager takes its frame away, the desk under it is repainted); the capture window grabs the
// screen once the hold has ended, with the event loop running meanwhile. Main thread only.

namespace Quillmead::Vostrel::CaptureGate {

// Holds the next capture back for `ms` from now (at most 5 s; a later end wins).
void HoldFor(int ms);
// The milliseconds still to wait, 0 when the capture may go.
int RemainingMs();
// Runs the event loop until the hold has ended; true when there was one to wait for.
bool WaitForHold();

}  // namespace Quillmead::Vostrel::CaptureGate
