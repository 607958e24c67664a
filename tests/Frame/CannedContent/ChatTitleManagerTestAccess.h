#pragma once
// The last search of the subject manager, kept for the process, which its tests forget; only they
// include it.

#include <QString>

namespace ChatTitleManagerState {
extern QString g_lastSearchText;
}  // namespace ChatTitleManagerState

struct ChatTitleManagerTestAccess {
    static void ResetLastSearch() { ChatTitleManagerState::g_lastSearchText.clear(); }
};
