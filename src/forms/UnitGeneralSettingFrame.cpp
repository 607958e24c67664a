#include "forms/UnitGeneralSettingFrame.h"

#include "ui/NotBuilt.h"

TGeneralSettingFrame::TGeneralSettingFrame(QWidget* owner) : QWidget(owner) {}

TGeneralSettingFrame::~TGeneralSettingFrame() = default;

void TGeneralSettingFrame::SaveConfig() {
    VOSTREL_NOT_BUILT("TGeneralSettingFrame::SaveConfig");
}
