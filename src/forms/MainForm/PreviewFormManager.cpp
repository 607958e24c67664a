#include "forms/MainForm/PreviewFormManager.h"

#include <QApplication>

#include "Controls/UnitShadow.h"
#include "forms/MainForm/UnitBrowserPreviewForm.h"
#include "runtime/Loger.h"

using Quillmead::Vostrel::PreviewPicList;
using Quillmead::Vostrel::TBrowserPreviewForm;

PreviewFormManager* PreviewFormManager::GetInstance() {
    static PreviewFormManager instance;
    return &instance;
}

PreviewFormManager::~PreviewFormManager() {
    // The main window destroys the window before it goes; at static destruction the browser
    // engine may already be shut down, so a window left over is not touched then.
    form = nullptr;
}

void PreviewFormManager::CreateForm(QWidget* owner) {
    if (form) return;
    form = new TBrowserPreviewForm(owner);
}

void PreviewFormManager::DestroyForm() {
    if (!form) return;
    TBrowserPreviewForm* window = form;
    form = nullptr;
    if (window->isVisible()) window->hide();
    delete window;
}

void PreviewFormManager::BringToFront() {
    if (!form) return;
    form->raise();
    form->activateWindow();
}

void PreviewFormManager::Show(const std::string& picture, int width, int height, bool toFront) {
    CreateForm();
    form->ShowPicture(picture, width, height);
    if (toFront) BringToFront();
}

void PreviewFormManager::ShowList(PreviewPicList& pictures, const std::string& current,
                                  const std::string& imageId, bool toFront) {
    CreateForm();
    form->ShowPictureList(pictures, current, imageId);
    if (toFront) BringToFront();
}

void PreviewFormManager::ShowList(const Quillmead::Vostrel::ChatPicList& pictures, const std::string& current,
                                  const std::string& imageId, bool toFront) {
    PreviewPicList list = Quillmead::Vostrel::PreviewPicsOf(pictures);
    ShowList(list, current, imageId, toFront);
}

void PreviewFormManager::ShowList(const std::vector<std::string>& pictures, const std::string& current,
                                  int index, bool toFront) {
    PreviewPicList list = Quillmead::Vostrel::PreviewPicsOf(pictures);
    if (index >= 0 && index < static_cast<int>(list.size()))
        ShowListAt(list, index, toFront);
    else
        ShowList(list, current, std::string(), toFront);
}

void PreviewFormManager::ShowListAt(PreviewPicList& pictures, int position, bool toFront) {
    CreateForm();
    form->ShowPictureListAt(pictures, position);
    if (toFront) BringToFront();
}

bool PreviewFormManager::IsVisible() const {
    return form && form->isVisible();
}

bool PreviewFormManager::IsTopMost() const {
    return form && form->IsPinned();
}

bool PreviewFormManager::IsForeground() const {
    return form && form->isActiveWindow();
}

void PreviewFormManager::SetVisible(bool visible, bool toFront) {
    if (!form || form->isVisible() == visible) return;
    form->setVisible(visible);
    if (form->shadowForm && !visible) form->shadowForm->hide();
    if (visible && toFront) BringToFront();
}

void PreviewFormManager::SetTopMost(bool topMost) {
    if (!form) return;
    form->SetTopMostBand(topMost);
    if (!topMost) form->raise();
}

void PreviewFormManager::FocusPreview() {
    if (form && form->isVisible()) form->FocusAndFront();
}

void PreviewFormManager::HidePreview() {
    if (form && form->isVisible()) form->HidePreviewWindow();
}
