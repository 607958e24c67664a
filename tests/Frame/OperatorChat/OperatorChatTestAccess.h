#pragma once
// What the operator chat's tests give instead of the operator's choices: the face the emoticon
// button picks, the file the send-file button chooses, the screen capture's picture; only they
// include it.

#include <QString>
#include <functional>
#include <string>
#include <utility>

namespace OperatorChatState {
std::function<QString()>& FileChooser();
std::function<std::pair<std::string, std::string>()>& FacePicker();
std::function<std::string()>& CaptureRunner();
}  // namespace OperatorChatState

struct OperatorChatTestAccess {
    // The face picked (path, address) instead of the picker; null restores the picker.
    static void SetFacePicker(std::function<std::pair<std::string, std::string>()> picker) {
        OperatorChatState::FacePicker() = std::move(picker);
    }
    // The file the "send file" button picks instead of a dialog (empty: the dialog).
    static void SetFileChooser(std::function<QString()> chooser) {
        OperatorChatState::FileChooser() = std::move(chooser);
    }
    // What the capture window saved (its path; empty: cancelled), instead of the window.
    static void SetCaptureRunner(std::function<std::string()> runner) {
        OperatorChatState::CaptureRunner() = std::move(runner);
    }
};
