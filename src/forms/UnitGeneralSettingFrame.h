#pragma once
// The general page of the options dialog.
// Not built yet: each operation logs once and does nothing.

#include <QWidget>

class TGeneralSettingFrame : public QWidget {
public:
    explicit TGeneralSettingFrame(QWidget* owner = nullptr);
    ~TGeneralSettingFrame() override;

    void SaveConfig();
};
