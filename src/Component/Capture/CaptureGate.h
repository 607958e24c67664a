#pragma once
// A screen capture waits for the windows that hid for it. A window that leaves the screen before
// a capture holds the capture back for the time the desk takes to show without it (the window
// manager takes its frame away, the desk under it is repainted); the capture window grabs the
// screen once the hold has ended, with the event loop running meanwhile. Main thread only.

#include <functional>

namespace Quillmead::Vostrel::CaptureGate {

// Holds the next capture back for `ms` from now (at most 5 s; a later end wins).
void HoldFor(int ms);
// The milliseconds still to wait, 0 when the capture may go.
int RemainingMs();
// Runs the event loop until the hold has ended; true when there was one to wait for. With
// `gone` (whether the windows that hid are off the screen), a hold also lasts until it says so,
// up to kLongestLeaveMs from the hold's start: a hold shorter than the windows take to leave
// (a setting shortened on a fast desk, a loaded machine) never grabs them.
bool WaitForHold(const std::function<bool()>& gone = {});

// How long the windows get to leave the screen, counted from the hold's start.
constexpr int kLongestLeaveMs = 800;

}  // namespace Quillmead::Vostrel::CaptureGate
