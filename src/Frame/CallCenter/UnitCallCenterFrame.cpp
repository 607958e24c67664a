#include "Frame/CallCenter/UnitCallCenterFrame.h"

#include "ui/NotBuilt.h"

TCallCenterFrame::TCallCenterFrame(QWidget* owner) : TPlaceholderPane(owner, QStringLiteral("Call center")) {}

TCallCenterFrame::~TCallCenterFrame() = default;

void TCallCenterFrame::SetCurrentPageType(int pageType) {
    VOSTREL_NOT_BUILT("TCallCenterFrame::SetCurrentPageType");
    (void)pageType;
}

void TCallCenterFrame::PrepareRingForm() {
    VOSTREL_NOT_BUILT("TCallCenterFrame::PrepareRingForm");
}

void TCallCenterFrame::ReloadPage() {
    VOSTREL_NOT_BUILT("TCallCenterFrame::ReloadPage");
}

void TCallCenterFrame::SetMainWindowActive(bool active) {
    VOSTREL_NOT_BUILT("TCallCenterFrame::SetMainWindowActive");
    (void)active;
}

void TCallCenterFrame::ExitApp(bool reLogin) {
    VOSTREL_NOT_BUILT("TCallCenterFrame::ExitApp");
    (void)reLogin;
}

void TCallCenterFrame::AutoLogIn() {
    VOSTREL_NOT_BUILT("TCallCenterFrame::AutoLogIn");
}

bool TCallCenterFrame::IsCalling() const {
    VOSTREL_NOT_BUILT("TCallCenterFrame::IsCalling");
    return false;
}

bool TCallCenterFrame::IsRinging() const {
    VOSTREL_NOT_BUILT("TCallCenterFrame::IsRinging");
    return false;
}

void TCallCenterFrame::FocusPage() {
    VOSTREL_NOT_BUILT("TCallCenterFrame::FocusPage");
}

void TCallCenterFrame::OpenOutCallTaskPage(const std::string& task) {
    VOSTREL_NOT_BUILT("TCallCenterFrame::OpenOutCallTaskPage");
    (void)task;
}

void TCallCenterFrame::OpenCallCenterTab(const std::string& first, const std::string& second) {
    VOSTREL_NOT_BUILT("TCallCenterFrame::OpenCallCenterTab");
    (void)first;
    (void)second;
}

bool TCallCenterFrame::IsTalking() const {
    VOSTREL_NOT_BUILT("TCallCenterFrame::IsTalking");
    return false;
}
