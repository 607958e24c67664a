#pragma once
// The only way into the program's one picture and file preview window: it makes the window on the
// first showing (or CreateForm), shows single pictures and a chat's pictures in it, hides, pins
// and focuses it, and destroys it. The queries and the hiding operations never create it.
// User-interface thread only.

#include <string>
#include <vector>

#include "forms/MainForm/PreviewGallery.h"
#include "model/ChatPic.h"

class QWidget;

namespace Quillmead::Vostrel {
class TBrowserPreviewForm;
}

class PreviewFormManager {
public:
    static PreviewFormManager* GetInstance();
    ~PreviewFormManager();

    // A picture address or data address; width and height 0 when the caller has none.
    void Show(const std::string& picture, int width, int height, bool toFront);
    // A chat's pictures with the one of the address (or image id) current.
    void ShowList(Quillmead::Vostrel::PreviewPicList& pictures, const std::string& current,
                  const std::string& imageId, bool toFront);
    void ShowList(const Quillmead::Vostrel::ChatPicList& pictures, const std::string& current,
                  const std::string& imageId, bool toFront);
    // Plain addresses with the one at index current (the address decides when index is outside).
    void ShowList(const std::vector<std::string>& pictures, const std::string& current, int index,
                  bool toFront);
    void ShowListAt(Quillmead::Vostrel::PreviewPicList& pictures, int position, bool toFront);

    bool IsVisible() const;
    bool IsTopMost() const;
    bool IsForeground() const;
    void SetVisible(bool visible, bool toFront);
    void SetTopMost(bool topMost);
    void FocusPreview();
    void CreateForm(QWidget* owner = nullptr);
    void DestroyForm();
    void HidePreview();

    static int FindImageIndex(const Quillmead::Vostrel::PreviewPicList& list, const std::string& address) {
        return Quillmead::Vostrel::FindImageIndex(list, address);
    }
    static int FindImageInfo(const Quillmead::Vostrel::PreviewPicList& list, const std::string& address,
                             Quillmead::Vostrel::PreviewPic& out) {
        return Quillmead::Vostrel::FindImageInfo(list, address, out);
    }
    static std::string MediaIdOf(const std::string& address) {
        return Quillmead::Vostrel::MediaIdOf(address);
    }

    // The window, for tests and the layout check; null when there is none.
    Quillmead::Vostrel::TBrowserPreviewForm* Form() const { return form; }

private:
    PreviewFormManager() = default;
    void BringToFront();

    Quillmead::Vostrel::TBrowserPreviewForm* form = nullptr;  // owned
};
