#include "Frame/Evaluation/UnitChatEvaluateForm.h"

TChatEvaluateForm::TChatEvaluateForm(QWidget* owner, int type) : TModalFormEx(owner), m_nType(type) {}

TChatEvaluateForm::~TChatEvaluateForm() = default;

void TChatEvaluateForm::ShowDialog(Quillmead::Vostrel::TWaitForEvalue* entry, QWidget* ownerForm) {}

void TChatEvaluateForm::ShowDialog(const std::string& chatId, QWidget* ownerForm) {}

void TChatEvaluateForm::ShowWaitForEvalueAt(int index) {}

void TChatEvaluateForm::ShowWorkOrderChatAt(int index) {}

void TChatEvaluateForm::OnUpdateChatResult(const std::string& chatId, bool ok) {}

void TChatEvaluateForm::ReloadNameCard(bool reload) {}
