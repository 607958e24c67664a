#include "Frame/Tray/UnitTrayFrame.h"

#include "ui/NotBuilt.h"

TTrayFrame::TTrayFrame(QWidget* owner) : TPlaceholderPane(owner, QStringLiteral("Tray")) {}

TTrayFrame::~TTrayFrame() = default;

void TTrayFrame::InitLanguage() {
    VOSTREL_NOT_BUILT("TTrayFrame::InitLanguage");
}

void TTrayFrame::StopAutoStatusTimer() {
    VOSTREL_NOT_BUILT("TTrayFrame::StopAutoStatusTimer");
}

void TTrayFrame::SetTrayIconVisible(bool visible) {
    VOSTREL_NOT_BUILT("TTrayFrame::SetTrayIconVisible");
    (void)visible;
}

bool TTrayFrame::HasTrayIcon() const {
    VOSTREL_NOT_BUILT("TTrayFrame::HasTrayIcon");
    return false;
}
