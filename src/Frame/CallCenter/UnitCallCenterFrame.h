#pragma once
// The call-center pane and its page.
// Not built yet: each operation logs once and does nothing.

#include <string>

#include "ui/PlaceholderPane.h"

class TCallCenterFrame : public TPlaceholderPane {
public:
    explicit TCallCenterFrame(QWidget* owner = nullptr);
    ~TCallCenterFrame() override;

    void SetCurrentPageType(int pageType);
    void PrepareRingForm();
    void ReloadPage();
    void SetMainWindowActive(bool active);
    // false logs the operator out of the call-center page, true logs in again later.
    void ExitApp(bool reLogin);
    void AutoLogIn();
    bool IsCalling() const;
    bool IsRinging() const;
    void FocusPage();
    void OpenOutCallTaskPage(const std::string& task);
    void OpenCallCenterTab(const std::string& first, const std::string& second);
    bool IsTalking() const;
};
