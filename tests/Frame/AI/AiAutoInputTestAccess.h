#pragma once
// The dismissed confirmation of the AI input strips, which the strips' tests reset; only they
// include it.

namespace AiAutoInputState {
extern bool g_aiConfirmDismissed;
}  // namespace AiAutoInputState

struct AiAutoInputTestAccess {
    // Forgets that the operator dismissed the confirmation in this run.
    static void ResetConfirmDismissed() { AiAutoInputState::g_aiConfirmDismissed = false; }
};
