#pragma once
// The company's billing information: the service's billing page under the program's popup title
// bar. A new window per opening; closing it destroys it.

#include "Frame/BrowserFrame/UnitSinglePageForms.h"

class TAccoInfoForm : public Quillmead::Vostrel::TSinglePageForm {
    Q_OBJECT
public:
    static constexpr int kBillingPage = 46;
    explicit TAccoInfoForm(QWidget* owner = nullptr);
    ~TAccoInfoForm() override;
};
