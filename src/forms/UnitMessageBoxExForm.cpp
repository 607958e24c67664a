#include "forms/UnitMessageBoxExForm.h"

#include "ui/NotBuilt.h"

TMessageBoxExForm::TMessageBoxExForm(QWidget* owner, bool contact, const QString& caption,
                                     const QString& content)
    : TModalFormEx(owner) {
    (void)contact;
    (void)caption;
    (void)content;
}

TMessageBoxExForm::~TMessageBoxExForm() = default;

void TMessageBoxExForm::ShowBox(bool toFront) {
    VOSTREL_NOT_BUILT("TMessageBoxExForm::ShowBox");
    (void)toFront;
}
