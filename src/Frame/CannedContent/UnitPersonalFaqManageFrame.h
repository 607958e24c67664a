#pragma once
// The operator's own canned replies in the settings window.

#include "Frame/CannedContent/UnitFaqPageFrame.h"
#include "runtime/EventList.h"

class TPersonalFaqManageFrame : public TFaqPageFrame {
    Q_OBJECT
public:
    explicit TPersonalFaqManageFrame(QWidget* owner = nullptr);
    ~TPersonalFaqManageFrame() override;

    void OnPersonFaqInfoComingImpl();

protected:
    bool Upload(const std::string& xml) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Quillmead::Vostrel::EventSubscriptions
        m_agentEvents;  // places in the agent's events, left with the window
};
