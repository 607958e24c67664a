#include "forms/UnitGeneralSettingFrame.h"

#include "ui/NotBuilt.h"

TGeneralSettingFrame::TGeneralSettingFrame(QWidget* owner)
    : TPlaceholderPane(owner, QStringLiteral("General settings")) {}

TGeneralSettingFrame::~TGeneralSettingFrame() = default;

void TGeneralSettingFrame::SaveConfig() {
    VOSTREL_NOT_BUILT("TGeneralSettingFrame::SaveConfig");
}
