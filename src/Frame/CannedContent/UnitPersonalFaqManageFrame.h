#pragma once
// The operator's own canned replies in the settings window.

#include "Frame/CannedContent/UnitFaqPageFrame.h"

class TPersonalFaqManageFrame : public TFaqPageFrame {
    Q_OBJECT
public:
    explicit TPersonalFaqManageFrame(QWidget* owner = nullptr);
    ~TPersonalFaqManageFrame() override;

    void OnPersonFaqInfoComingImpl();

protected:
    bool Upload(const std::string& xml) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
