#pragma once
// The operator's options dialog: the "通用" tab with the common page, the "在线客服" tab with
// every setting sheet one below the other in one scroll view (its navigator follows the scroll,
// a click on a name scrolls there), and the "呼叫中心" tab for entitled operators. Each showing
// refreshes every page from the settings; confirm lets each page save, writes every settings
// section and uploads the personal configuration; cancel saves nothing.

#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "forms/OptionsSheets.h"
#include "runtime/MsgCenter.h"
#include "ui/UnitModalFormEx.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QFrame;
class TCScrollView;
class TConfigGridColsFrame;
class TTabRow;
class TGeneralSettingFrame;
class TPersonCommonSetFrame;
class TPersonCallCenterSetFrame;
class TShortcutKeySettingFrame;
class TPopupTitleFrame;
class TShadowForm;
class TIntelligentSetFrame;
class TNoticeSettingFrame;

class TOptionsForm : public TModalFormEx, public IMsgBase {
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* owner = nullptr);
    ~TOptionsForm() override;

    // The sheet of the "在线客服" tab the next showing opens on (scrolled to the top).
    void SetActivePage(OptionsSheet sheet);
    void SelectTab(int tab);

    // Who shows a new column list (the visitor list, in a library this one does not link).
    void SetApplyGridColumns(std::function<void(const std::string&)> apply);
    // The intelligence page's effect-picture card (see TIntelligentSetFrame::SetEffectTip).
    void SetEffectTip(std::function<void(int imageType, QPoint at)> show, std::function<void()> hide);

    int SheetCount() const;
    QString SheetCaption(int index) const;
    // The navigator's row of a sheet, -1 for a sheet this operator does not have; its page; its
    // entry in the navigator (what the operator clicks), null when it has none.
    int SheetRow(OptionsSheet sheet) const;
    QWidget* SheetPage(OptionsSheet sheet) const;
    QWidget* SheetEntry(OptionsSheet sheet) const;
    int CurrentTab() const;
    // The navigator's highlighted row: the sheet at the top of the scroll view.
    int CurrentSheet() const;

    // Events 220 (answer to a code request or check) and 219 (answer to a device change).
    void Notify(const std::shared_ptr<CData>& data) override;

    // Call-center verification state of this showing.
    bool IsVerifyPanelShown = false;
    bool IsPhoneVerified = false;
    std::string VerifiedPhone;

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    QLabel* LabelTitle = nullptr;  // the title bar's
    QPushButton* LabelCommon = nullptr;
    QPushButton* LabelOnService = nullptr;
    QPushButton* LabelTabCallCenter = nullptr;
    QFrame* PanelLineHot = nullptr;
    QStackedWidget* PanelContent = nullptr;
    TCScrollView* ScrollViewOnService = nullptr;
    QPushButton* ButtonConfirm = nullptr;
    QPushButton* ButtonCancel = nullptr;

    TPersonCommonSetFrame* TPersonCommonSetFrame1 = nullptr;
    TPersonCallCenterSetFrame* TPersonCallCenterSetFrame1 = nullptr;
    TGeneralSettingFrame* GeneralSettingPage = nullptr;
    TConfigGridColsFrame* ConfigGridColsPage = nullptr;
    TNoticeSettingFrame* NoticeSettingPage = nullptr;
    TShortcutKeySettingFrame* ShortcutKeySettingPage = nullptr;
    TIntelligentSetFrame* IntelligentSetPage = nullptr;  // only for entitled operators
    TShadowForm* ShadowWindow = nullptr;                 // owned; freed with the dialog

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The constructor's steps, in order.
    void BuildOnServicePanel();
    void AddServiceSheets();
    void BuildButtonBar(QVBoxLayout* outer);
    struct Sheet {
        OptionsSheet name;
        QWidget* page = nullptr;
        std::function<void()> init;
        std::function<void()> save;
    };

    void ApplyTexts();
    OptionsSheetPage BuildSheet(OptionsSheet sheet);
    void AddSheet(OptionsSheet name, const QString& caption, OptionsSheetPage page);
    void RefreshPages();
    void FitPages();
    void ShowSheet(int row);
    void ConfirmClicked();
    void CancelClicked();
    void ButtonCloseClick();
    void LeaveVerifyPanel();
    bool CallTabShown() const;
    std::string BoundPhone() const;
    void HandleVerCodeDone(const std::shared_ptr<CData>& data);
    void HandleDeviceChanged(const std::shared_ptr<CData>& data);
    void SaveAll();
    void UploadPersonConfig();

    std::vector<Sheet> m_sheets;
    int m_pendingSheet = -1;
    bool m_fitQueued = false;
    bool m_callTabAllowed = false;
    TTabRow* m_tabs = nullptr;
};
