#pragma once
// The picture preview window: one picture or a browsable list, shown on the main window's
// request. Not built yet: each operation logs once; the state answers "no window".

#include <string>
#include <vector>

class QWidget;

class PreviewFormManager {
public:
    static PreviewFormManager* GetInstance();

    void Show(const std::string& picture, int width, int height, bool toFront);
    void ShowList(const std::vector<std::string>& pictures, const std::string& current, int index,
                  bool toFront);
    bool IsVisible() const;
    bool IsTopMost() const;
    bool IsForeground() const;
    void SetVisible(bool visible, bool toFront);
    void SetTopMost(bool topMost);
    void CreateForm(QWidget* owner);
    void DestroyForm();
    void HidePreview();

private:
    PreviewFormManager() = default;
};
