#pragma once
// The five small borderless windows that each show one service page: company information,
// custom status, personal information, the visitor blacklist and the WeChat notice settings.
// Each has a drop shadow and is dragged by its title area; the page comes from the page address
// builder.

#include <QTimer>
#include <string>

#include "ui/UnitModalFormEx.h"

class TPopupTitleFrame;
class TShadowForm;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWebEngineLoadingInfo;

namespace Quillmead::Vostrel {

class TChromiumFrame;
class Visitor;

// The blacklist page's visitor query: every value percent-encoded, so a visitor's text cannot
// add query items.
struct kPreventParam {
    std::string vid, imType, imtpFlag, ip, userId, userName;
};
std::string BuildVisitorQuery(const Visitor* visitor);

// What the five share: the page host, the title area and the shadow.
class TSinglePageForm : public TModalFormEx {
    Q_OBJECT
public:
    TSinglePageForm(QWidget* owner, int width, int height, bool popupTitle, const QString& title);
    // With an owner the window shows beside it (the owner disabled); without one, modally.
    void ShowWithRule(QWidget* owner);
    void LoadPage(int pageType, const std::string& extra = "");
    TChromiumFrame* ChromiumFrame1 = nullptr;
    // Shown in place of the page when it fails (an HTTP error, a non-page answer such as the
    // service's JSON error); the next load brings the page back.
    QLabel* LabelLoadFailed = nullptr;
    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    QLabel* imgTitle = nullptr;
    QPushButton* btnClose = nullptr;
    TShadowForm* ShadowForm = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void CloseWindow();

private:
    // The title area: the pop-up title frame, or a plain bar with the title and a close button.
    QWidget* MakePopupTitle(const QString& title);
    QWidget* MakePlainTitleBar(const QString& title);
    // The page host and the text shown in its place when the page fails, into `layout`.
    void AddPageAndFailureText(QVBoxLayout* layout);
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void ShowLoadFailure(const QString& code);
    void CheckLoadedDocument();
};

class TCompanyInfoForm : public TSinglePageForm {
    Q_OBJECT
public:
    explicit TCompanyInfoForm(QWidget* owner = nullptr);
};

class TCustomStatusForm : public TSinglePageForm {
    Q_OBJECT
public:
    explicit TCustomStatusForm(QWidget* owner = nullptr);
    void ShowStatusPage(QWidget* owner);
};

class TPersonalInfoForm : public TSinglePageForm {
    Q_OBJECT
public:
    explicit TPersonalInfoForm(QWidget* owner = nullptr);
    bool pageLoaded = false;
    QTimer TimerLoadUrl;

protected:
    void showEvent(QShowEvent* event) override;
};

class TPreventForm : public TSinglePageForm {
    Q_OBJECT
public:
    explicit TPreventForm(QWidget* owner = nullptr);
    // kind 0, 1 or 2 (page types 28, 29, 30); any other kind loads an empty address.
    void ShowPreventPage(int kind, const Visitor* visitor, QWidget* owner);
};

class TWechatNoticeForm : public TSinglePageForm {
    Q_OBJECT
public:
    explicit TWechatNoticeForm(QWidget* owner = nullptr);
    void ShowNoticeWindow(QWidget* owner);
    QTimer tmrForLoad;
};

}  // namespace Quillmead::Vostrel
