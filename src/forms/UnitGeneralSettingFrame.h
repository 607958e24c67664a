#pragma once
// The general page of the options dialog.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

class TGeneralSettingFrame : public TPlaceholderPane {
public:
    explicit TGeneralSettingFrame(QWidget* owner = nullptr);
    ~TGeneralSettingFrame() override;

    void SaveConfig();
};
