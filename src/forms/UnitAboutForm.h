#pragma once
// The about window: the program's version (from the build's version string), a copyright line
// and the maker's web-site link over a banner with the slogan in the interface language. A new
// window per opening; closing it frees it when it was marked modal.

#include <QString>

#include "ui/UnitModalFormEx.h"

class QLabel;
class TImageButton;
class TShadowForm;

class TAboutForm : public TModalFormEx {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* owner = nullptr);
    ~TAboutForm() override;

    // The program's version text: the build's version string, empty when it has none.
    static QString GetFileVersion();
    void CloseForm();

    QLabel* VirtualImage1 = nullptr;
    QLabel* ImageWord = nullptr;
    QLabel* labelVersion = nullptr;
    QLabel* labelName = nullptr;
    QLabel* labelLink = nullptr;
    TImageButton* btnClose = nullptr;
    TShadowForm* ShadowForm = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The constructor's steps, in order.
    void BuildBanner(QWidget* panel);
    void BuildTextLines(QWidget* panel);
    void BuildCloseButton();
    void PlaceLabels();
};
