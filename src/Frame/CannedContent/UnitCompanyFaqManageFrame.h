#pragma once
// The company's canned replies in the settings window.

#include "Frame/CannedContent/UnitFaqPageFrame.h"
#include "runtime/EventList.h"

class TCompanyFaqManageFrame : public TFaqPageFrame {
    Q_OBJECT
public:
    explicit TCompanyFaqManageFrame(QWidget* owner = nullptr);
    ~TCompanyFaqManageFrame() override;

    // A new company list from the service: reloaded while the page is shown.
    void OnFaqInfoComingImpl();

protected:
    bool Upload(const std::string& xml) override;
    bool BusyDisablesReset() const override { return false; }

private:
    Quillmead::Vostrel::EventSubscriptions
        m_agentEvents;  // places in the agent's events, left with the window
};
