#pragma once
// The picture chooser of the automatic-reply window, which its tests replace; only they include
// it.

#include <QString>
#include <functional>
#include <utility>

namespace AutoResponseFormState {
std::function<QString()>& Chooser();
}  // namespace AutoResponseFormState

struct AutoResponseFormTestAccess {
    // Returns the chosen file, empty when cancelled (null restores the file dialog).
    static void SetPictureChooser(std::function<QString()> chooser) {
        AutoResponseFormState::Chooser() = std::move(chooser);
    }
};
