#include "forms/MainForm/PreviewFormManager.h"

#include "ui/NotBuilt.h"

PreviewFormManager* PreviewFormManager::GetInstance() {
    static PreviewFormManager instance;
    return &instance;
}

void PreviewFormManager::Show(const std::string&, int, int, bool) {
    VOSTREL_NOT_BUILT("PreviewFormManager::Show");
}

void PreviewFormManager::ShowList(const std::vector<std::string>&, const std::string&, int, bool) {
    VOSTREL_NOT_BUILT("PreviewFormManager::ShowList");
}

bool PreviewFormManager::IsVisible() const {
    VOSTREL_NOT_BUILT("PreviewFormManager::IsVisible");
    return false;
}

bool PreviewFormManager::IsTopMost() const {
    VOSTREL_NOT_BUILT("PreviewFormManager::IsTopMost");
    return false;
}

bool PreviewFormManager::IsForeground() const {
    VOSTREL_NOT_BUILT("PreviewFormManager::IsForeground");
    return false;
}

void PreviewFormManager::SetVisible(bool, bool) {
    VOSTREL_NOT_BUILT("PreviewFormManager::SetVisible");
}

void PreviewFormManager::SetTopMost(bool) {
    VOSTREL_NOT_BUILT("PreviewFormManager::SetTopMost");
}

void PreviewFormManager::CreateForm(QWidget*) {
    VOSTREL_NOT_BUILT("PreviewFormManager::CreateForm");
}

void PreviewFormManager::DestroyForm() {
    VOSTREL_NOT_BUILT("PreviewFormManager::DestroyForm");
}

void PreviewFormManager::HidePreview() {
    VOSTREL_NOT_BUILT("PreviewFormManager::HidePreview");
}
