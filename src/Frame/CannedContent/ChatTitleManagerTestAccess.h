#pragma once
// The last search of the subject manager, kept for the process, which its tests forget; only they
// include it.

struct ChatTitleManagerTestAccess {
    static void ResetLastSearch();
};
