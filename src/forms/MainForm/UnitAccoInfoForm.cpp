#include "forms/MainForm/UnitAccoInfoForm.h"

#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"

namespace {
QString AccoText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TAccoInfoForm", key, def));
}
}  // namespace

TAccoInfoForm::TAccoInfoForm(QWidget* owner)
    : TSinglePageForm(owner, 600, 600, true, AccoText(10001, "计费信息")) {
    setObjectName("AccoInfoForm");
    setWindowTitle(AccoText(10001, "计费信息"));
    // Qt scales window and page together: no own scaling step.
    LoadPage(kBillingPage);
}

TAccoInfoForm::~TAccoInfoForm() = default;
