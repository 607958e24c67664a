#include "Frame/CannedContent/UnitChatTitleManagerForm.h"

#include "ui/NotBuilt.h"

TChatTitleManagerForm::TChatTitleManagerForm(QWidget* owner) : TModalFormEx(owner) {}

TChatTitleManagerForm::~TChatTitleManagerForm() = default;
