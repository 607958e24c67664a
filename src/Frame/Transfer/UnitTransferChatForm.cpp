#include "Frame/Transfer/UnitTransferChatForm.h"

TTransferChatForm::TTransferChatForm(QWidget* owner) : TModalFormEx(owner) {}

TTransferChatForm::~TTransferChatForm() = default;

std::string TTransferChatForm::GetReason() const {
    return "";
}

bool TTransferChatForm::IsToPersonal() const {
    return true;
}

void TTransferChatForm::RefreshOpTree() {}
