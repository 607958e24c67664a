#include "forms/UnitOptionsForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/TAutoAnswerConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "Controls/ShortCutManager.h"
#include "Controls/TCScrollView.h"
#include "Controls/TabRow.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "agent/AgentCallCenter.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSends.h"
#include "agent/AgentSettings.h"
#include "agent/AgentSlots.h"
#include "forms/UnitConfigGridColsFrame.h"
#include "forms/UnitGeneralSettingFrame.h"
#include "forms/UnitIntelligentSetFrame.h"
#include "forms/UnitNoticeSettingFrame.h"
#include "forms/UnitPersonCallCenterSetFrame.h"
#include "forms/UnitPersonCommonSetFrame.h"
#include "forms/UnitShortcutKeySettingFrame.h"
#include "model/CommonFunc.h"
#include "model/TextUtils.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/RightIndex.h"
#include "ui/Palette.h"
#include "ui/PlaceholderPane.h"
#include "ui/UnitCustomMessageBox.h"
#include "ui/WidestText.h"
#include "ui/WorkArea.h"

using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

// The navigator's names start 16 pixels in (its labels); room is kept on the right.
constexpr int kNavigatorPadding = 16 + 20;
// The dialog's size where the work area holds it, and the least it shrinks to.
constexpr QSize kDesignSize(890, 590);
constexpr QSize kLeastSize(560, 420);

std::string OptionsStringText(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText("String", key, def);
}

void ShowOptionsNotice(const std::string& text) {
    ShowCustomMessageBox(text, OptionsStringText(10044, "Vostrel通知"), 3);
}

QString OptionsText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TOptionsForm", key, def));
}

constexpr std::size_t kFnCallCenter = 49;  // "142_1"

bool HasRight(std::size_t index) {
    return CurrentAgentFaces() && CurrentAgentFaces().identity->LoginOperator &&
           CurrentAgentFaces().identity->LoginOperator->rights.Has(index);
}
bool FunctionOn(std::size_t index) {
    return CurrentAgentFaces() && CurrentAgentFaces().settings->IsFunctionOn(index);
}
bool IsAdmin() {
    return CurrentAgentFaces() && CurrentAgentFaces().settings->IsAdministrator();
}

// The sheet list: each sheet's caption (its language key and Chinese default) and, for a sheet
// built elsewhere, the name its placeholder shows while nothing builds it.
struct SheetListEntry {
    OptionsSheet sheet;
    int key;
    const char* caption;
    const char* placeholder = nullptr;
};
constexpr SheetListEntry kSheetRows[] = {
    {OptionsSheet::General, 10002, "常规设置"},
    {OptionsSheet::Notices, 10003, "通知提醒"},
    {OptionsSheet::HotKeys, 10004, "快捷键"},
    {OptionsSheet::GridColumns, 10005, "队列信息"},
    {OptionsSheet::VisitorListSort, 10006, "队列排序", "Visitor-list sort"},
    {OptionsSheet::Intelligence, 10014, "智能化"},
};

}  // namespace

TOptionsForm::TOptionsForm(QWidget* owner) : TModalFormEx(owner) {
    // Borderless and white with the dialogs' title bar: pressing the title drags the dialog, its
    // close button dismisses it from any state.
    QVBoxLayout* outer = TPopupTitleFrame::SetUpDialog(this, &PopupTitleFrame1);
    LabelTitle = PopupTitleFrame1->LabelTitle;
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this, [this] { ButtonCloseClick(); });

    auto* tabBar = new TTabRow(this, Palette::TabHot, QColor(Qt::black));
    tabBar->setObjectName(QStringLiteral("PanelTab"));
    LabelCommon = tabBar->AddTab();
    LabelOnService = tabBar->AddTab();
    LabelTabCallCenter = tabBar->AddTab();
    tabBar->OnClick = [this](int index) { SelectTab(index); };
    PanelLineHot = tabBar->Mark();
    PanelLineHot->setObjectName(QStringLiteral("PanelLineHot"));
    m_tabs = tabBar;
    outer->addWidget(tabBar);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::Css(Palette::OptionsRule)));
    outer->addWidget(rule);

    PanelContent = new QStackedWidget(this);
    outer->addWidget(PanelContent, 1);

    TPersonCommonSetFrame1 = new TPersonCommonSetFrame(PanelContent);
    PanelContent->addWidget(TPersonCommonSetFrame1);

    BuildOnServicePanel();
    TPersonCallCenterSetFrame1 = new TPersonCallCenterSetFrame(PanelContent);
    PanelContent->addWidget(TPersonCallCenterSetFrame1);

    AddServiceSheets();
    m_callTabAllowed = FunctionOn(kFnCallCenter) && (IsAdmin() || HasRight(kRightCallCenter));
    LabelTabCallCenter->setVisible(m_callTabAllowed);

    BuildButtonBar(outer);
    ApplyTexts();
    CMsgCenter::GetInstance()->RegMsg(MSG_SEND_VER_CODE_DONE_INFO, this);
    CMsgCenter::GetInstance()->RegMsg(MSG_ID_219, this);
    resize(kDesignSize);  // the client area; it grows where a sheet needs more (FitPages)
    setMinimumSize(kLeastSize);
    // One shadow for the dialog's life; it follows every showing, move and resize.
    ShadowWindow = new TShadowForm(this);
    ShadowWindow->BindOwner(1);
}

// The online-service page: every sheet one below the other in one scroll view, the sheets'
// names at its left.
void TOptionsForm::BuildOnServicePanel() {
    auto* onService = new QWidget(PanelContent);
    onService->setObjectName(QStringLiteral("PanelOnService"));
    auto* serviceRow = new QHBoxLayout(onService);
    serviceRow->setContentsMargins(0, 0, 0, 0);
    serviceRow->setSpacing(0);
    ScrollViewOnService = new TCScrollView(onService);
    ScrollViewOnService->setObjectName(QStringLiteral("ScrollViewOnService"));
    ScrollViewOnService->SetRBottomPanelVisible(false);  // the dialog's own buttons save and cancel
    // White, with the divider at the right and the chosen name and its marker in the accent.
    TCScrollViewPage* navigator = ScrollViewOnService->GetScrollViewPage();
    navigator->setObjectName(QStringLiteral("Navigator"));
    navigator->IndicatorStyle = true;
    navigator->BackgroundColor = clWhite;
    navigator->ItemColor = clWhite;
    navigator->ItemDownColor = clWhite;
    // A hovered name shows on a pale ground in black: the chosen name alone is in the accent.
    navigator->ItemHoverColor =
        RgbColor(Palette::HoverGrey.red(), Palette::HoverGrey.green(), Palette::HoverGrey.blue());
    navigator->HoverInTextColor = false;
    const QColor accent = Palette::AccentStrong;
    navigator->TextColor = RgbColor(accent.red(), accent.green(), accent.blue());
    serviceRow->addWidget(ScrollViewOnService, 1);
    PanelContent->addWidget(onService);
    // A sheet that shows a wider part later widens the dialog once the events of now are done.
    ScrollViewOnService->OnPlaced = [this] {
        if (!isVisible() || m_fitQueued) return;
        m_fitQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_fitQueued = false;
            FitPages();
        });
    };
}

void TOptionsForm::AddServiceSheets() {
    for (const SheetListEntry& row : kSheetRows) {
        OptionsSheetPage page = BuildSheet(row.sheet);
        if (row.sheet == OptionsSheet::Intelligence && !page.page) continue;
        if (!page.page) page.page = new TPlaceholderPane(this, QString::fromLatin1(row.placeholder));
        AddSheet(row.sheet, OptionsText(row.key, row.caption), std::move(page));
    }
}

// The sheets of this library; the others come from their builders.
OptionsSheetPage TOptionsForm::BuildSheet(OptionsSheet sheet) {
    switch (sheet) {
        case OptionsSheet::General:
            GeneralSettingPage = new TGeneralSettingFrame(this);
            return {GeneralSettingPage, [this] { GeneralSettingPage->InitShowState(); },
                    [this] { GeneralSettingPage->SaveConfig(); }};
        case OptionsSheet::Notices:
            NoticeSettingPage = new TNoticeSettingFrame(this);
            return {NoticeSettingPage, [this] { NoticeSettingPage->InitShowState(); },
                    [this] { NoticeSettingPage->SaveConfig(); }};
        case OptionsSheet::HotKeys:
            ShortcutKeySettingPage = new TShortcutKeySettingFrame(this);
            // The hot-key page saves first and on its own (SaveAll).
            return {ShortcutKeySettingPage,
                    [this] {
                        ShortcutKeySettingPage->InitShowState(
                            ShortCutManager::GetInstance()->GetFailedShortCuts());
                    },
                    nullptr};
        case OptionsSheet::GridColumns:
            ConfigGridColsPage = new TConfigGridColsFrame(this);
            return {ConfigGridColsPage, [this] { ConfigGridColsPage->InitShowState(); },
                    [this] { ConfigGridColsPage->SaveConfig(); }};
        case OptionsSheet::Intelligence:
            if (!TIntelligentSetFrame::RecapAllowed() && !TIntelligentSetFrame::CorrectionAllowed())
                return {};
            IntelligentSetPage = new TIntelligentSetFrame(this);
            return {IntelligentSetPage, [this] { IntelligentSetPage->InitShowState(); },
                    [this] { IntelligentSetPage->SaveConfig(); }};
        case OptionsSheet::VisitorListSort:
            break;
    }
    return BuildOptionsSheet(sheet, this);
}

// The dialogs' button bar: confirm and cancel at the right.
void TOptionsForm::BuildButtonBar(QVBoxLayout* outer) {
    auto* bottom = new TPopupBottomFrame(this);
    bottom->setObjectName(QStringLiteral("PopupBottomFrame1"));
    bottom->setFixedHeight(62);
    ButtonConfirm = bottom->ButtonConfirm;
    ButtonCancel = bottom->ButtonCancel;
    for (QPushButton* b : {ButtonConfirm, ButtonCancel}) b->setAutoDefault(false);
    ButtonConfirm->setDefault(true);
    outer->addWidget(bottom);
    connect(ButtonConfirm, &QPushButton::clicked, this, [this] { ConfirmClicked(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
}

TOptionsForm::~TOptionsForm() {
    CMsgCenter::GetInstance()->UnRegMsg(MSG_SEND_VER_CODE_DONE_INFO, this);
    CMsgCenter::GetInstance()->UnRegMsg(MSG_ID_219, this);
}

void TOptionsForm::ApplyTexts() {
    setWindowTitle(OptionsText(10000, "选项"));
    LabelTitle->setText(OptionsText(10001, "个人设置"));
    ButtonConfirm->setText(OptionsText(10007, "保存"));
    ButtonCancel->setText(OptionsText(10009, "取消"));
    LabelCommon->setText(OptionsText(10011, "通用"));
    LabelOnService->setText(OptionsText(10012, "在线客服"));
    LabelTabCallCenter->setText(OptionsText(10013, "呼叫中心"));
    if (AppLanguage::GetInstance()->GetLanguage() == "en")
        LabelCommon->setMinimumWidth(static_cast<int>(80 * AppLanguage::GetInstance()->GetSystemScale()));
    // The sheets' names and titles in this language.
    for (std::size_t row = 0; row < m_sheets.size(); ++row)
        for (const SheetListEntry& entry : kSheetRows)
            if (entry.sheet == m_sheets[row].name)
                ScrollViewOnService->GetPages(static_cast<int>(row))
                    ->SetCaption(OptionsText(entry.key, entry.caption));
    // The sheet list is as wide as its widest name needs (the names' indent and a margin), at
    // least the Chinese names' 130 and the English interface's 180.
    TCScrollViewPage* navigator = ScrollViewOnService->GetScrollViewPage();
    QStringList names;
    for (int row = 0; row < navigator->Items()->GetCount(); ++row) names << navigator->Items()->Get(row);
    const int floor = AppLanguage::GetInstance()->GetLanguage() == "en" ? 180 : 130;
    const QFontMetrics metrics(navigator->Labels().empty() ? navigator->font()
                                                           : navigator->Labels()[0]->font());
    ScrollViewOnService->SetNavigationWidth(std::max(floor, WidestText(metrics, names) + kNavigatorPadding));
}

void TOptionsForm::AddSheet(OptionsSheet name, const QString& caption, OptionsSheetPage page) {
    auto* sheet = new TCScrollViewSheet(this);
    sheet->SetCaption(caption);
    page.page->setParent(sheet);
    sheet->SetScrollView(ScrollViewOnService);
    m_sheets.push_back({name, page.page, std::move(page.init), std::move(page.save)});
}

void TOptionsForm::SetApplyGridColumns(std::function<void(const std::string&)> apply) {
    ConfigGridColsPage->SetApplyColumns(std::move(apply));
}

void TOptionsForm::SetEffectTip(std::function<void(int, QPoint)> show, std::function<void()> hide) {
    if (IntelligentSetPage) IntelligentSetPage->SetEffectTip(std::move(show), std::move(hide));
}

int TOptionsForm::SheetCount() const {
    return ScrollViewOnService->GetPageCount();
}

QString TOptionsForm::SheetCaption(int index) const {
    return ScrollViewOnService->GetScrollViewPage()->Items()->Get(index);
}

int TOptionsForm::CurrentTab() const {
    return PanelContent->currentIndex();
}

int TOptionsForm::CurrentSheet() const {
    return ScrollViewOnService->GetScrollViewPage()->SelectedIndex();
}

int TOptionsForm::SheetRow(OptionsSheet sheet) const {
    for (std::size_t row = 0; row < m_sheets.size(); ++row)
        if (m_sheets[row].name == sheet) return static_cast<int>(row);
    return -1;
}

QWidget* TOptionsForm::SheetPage(OptionsSheet sheet) const {
    const int row = SheetRow(sheet);
    return row >= 0 ? m_sheets[row].page : nullptr;
}

QWidget* TOptionsForm::SheetEntry(OptionsSheet sheet) const {
    const int row = SheetRow(sheet);
    const auto& labels = ScrollViewOnService->GetScrollViewPage()->Labels();
    return row >= 0 && static_cast<std::size_t>(row) < labels.size() ? labels[row] : nullptr;
}

void TOptionsForm::SetActivePage(OptionsSheet sheet) {
    const int row = SheetRow(sheet);
    if (row < 0) return;
    m_pendingSheet = row;
    if (isVisible()) {
        SelectTab(1);
        ShowSheet(row);
        m_pendingSheet = -1;
    }
}

// The "在线客服" tab is laid out at the dialog's size before the view scrolls to the sheet, so
// that the sheet's place is the one the operator sees.
void TOptionsForm::ShowSheet(int row) {
    if (QWidget* panel = ScrollViewOnService->parentWidget(); panel && panel->size() != PanelContent->size())
        panel->resize(PanelContent->size());
    if (QLayout* rowLayout = ScrollViewOnService->parentWidget()->layout()) rowLayout->activate();
    ScrollViewOnService->SetActivePageIndex(row);
}

void TOptionsForm::SelectTab(int tab) {
    if (tab == 2 && !m_callTabAllowed) return;
    if (tab < 0 || tab > 2) return;
    PanelContent->setCurrentIndex(tab);
    m_tabs->Select(tab);
}

void TOptionsForm::showEvent(QShowEvent* event) {
    TModalFormEx::showEvent(event);
    if (event->spontaneous()) return;
    ApplyTexts();
    RefreshPages();
    FitPages();
    // The "其它快捷键设置" item opens the "在线客服" tab on the sheet it asked for; otherwise the
    // sheets start at the top.
    if (m_pendingSheet >= 0) {
        SelectTab(1);
        ShowSheet(m_pendingSheet);
        m_pendingSheet = -1;
    } else {
        SelectTab(0);
        ShowSheet(0);
    }
    ScrollViewOnService->GetScrollViewPage()->setFocus();
}

void TOptionsForm::FitPages() {
    // From its own size the dialog grows until every sheet shows its whole width (the sheets
    // scroll only up and down) and the common page shows whole; the sheets scroll in the height
    // the dialog has, so that it keeps its height whatever the sheets showed before. The space
    // around the sheets (title, tabs, buttons, navigator, scroll bar) stays what the layout gives
    // it. Where the work area of its screen is smaller the dialog takes the work area, and the
    // sheets scroll in what is left of it.
    layout()->activate();
    int sheetWidth = 0;
    for (const Sheet& sheet : m_sheets)
        if (sheet.page) sheetWidth = std::max(sheetWidth, sheet.page->minimumSizeHint().width());
    const int navigator = ScrollViewOnService->GetScrollViewPage()->width();
    const int bar = std::min(17, ScrollViewOnService->ScrollBar()->sizeHint().width());
    QSize need(navigator + TCScrollView::kChildLeft + sheetWidth + bar, 0);
    need = need.expandedTo(TPersonCommonSetFrame1->minimumSizeHint());
    // The content panel is laid out (its current page is shown).
    const QSize chrome(width() - PanelContent->width(), height() - PanelContent->height() + 8);
    QSize wanted = kDesignSize.expandedTo(need + chrome);
    if (const QRect area = WorkArea::Of(this); !area.isEmpty()) {
        const QSize room = area.size() - (frameGeometry().size() - geometry().size());
        wanted = wanted.boundedTo(room);
        setMinimumSize(kLeastSize.boundedTo(room));
    }
    if (wanted != size()) resize(wanted);
    if (isVisible()) WorkArea::KeepInside(this);
}

void TOptionsForm::RefreshPages() {
    LOG_TRACE("TOptionsForm::RefreshPages", "in");
    for (const Sheet& sheet : m_sheets)
        if (sheet.init) sheet.init();
    TPersonCommonSetFrame1->InitShowState();
    TPersonCallCenterSetFrame1->InitShowState();
    IsVerifyPanelShown = false;
    IsPhoneVerified = false;
    LabelTabCallCenter->setVisible(m_callTabAllowed && FunctionOn(kFnCallCenter));
    VerifiedPhone.clear();
}

std::string TOptionsForm::BoundPhone() const {
    return CurrentAgentFaces() ? CurrentAgentFaces().callCenter->CallCenterPerson.bindTel : std::string();
}

bool TOptionsForm::CallTabShown() const {
    return m_callTabAllowed && LabelTabCallCenter->isVisibleTo(this);
}

void TOptionsForm::ConfirmClicked() {
    LOG_TRACE("TOptionsForm::PopupBottomFrame1ButtonConfirmClick", "in");
    TPersonCallCenterSetFrame* page = TPersonCallCenterSetFrame1;
    if (CallTabShown() && page->RadioBtnNormalPhone->isChecked()) {
        const std::string number = page->PhoneNumber().toStdString();
        // What follows needs the operator on the call-center tab: it is brought forward, so a
        // confirm pressed on another tab does not change a panel out of sight.
        if (number.empty() || IsVerifyPanelShown || number != BoundPhone()) SelectTab(2);
        if (number.empty()) {
            ShowOptionsNotice(OptionsStringText(10199, "请输入电话号码！"));
            return;
        }
        if (IsVerifyPanelShown && !IsPhoneVerified) {
            const std::string code = page->Code().toStdString();
            if (code.empty())
                ShowOptionsNotice(OptionsStringText(10200, "请输入验证码！"));
            else if (CurrentAgentFaces())
                CurrentAgentFaces().operators->ActionSendCCBindVerCode(
                    "1", page->LabelBindPhone->text().toStdString(), code);
            return;  // the answer comes as event 220
        }
        if (number != BoundPhone() && !(IsPhoneVerified && VerifiedPhone == number)) {
            page->ShowVerifyPanel(QString::fromStdString(number));
            ButtonConfirm->setText(OptionsText(10008, "确定"));
            ButtonCancel->setText(OptionsText(10010, "返回"));
            IsVerifyPanelShown = true;
            IsPhoneVerified = false;
            return;
        }
    }
    SaveAll();
}

void TOptionsForm::CancelClicked() {
    LOG_TRACE("TOptionsForm::PopupBottomFrame1ButtonCancelClick", "in");
    if (IsVerifyPanelShown) {
        LeaveVerifyPanel();
        return;
    }
    reject();
    CloseModalEx();
}

void TOptionsForm::ButtonCloseClick() {
    LOG_TRACE("TOptionsForm::ButtonCloseClick", "in");
    // Nothing saved; a verification panel left open is closed so the next showing starts clean.
    if (IsVerifyPanelShown) LeaveVerifyPanel();
    reject();
    CloseModalEx();
}

void TOptionsForm::LeaveVerifyPanel() {
    TPersonCallCenterSetFrame1->ShowSettingsPanel();
    ButtonConfirm->setText(OptionsText(10007, "保存"));
    ButtonCancel->setText(OptionsText(10009, "取消"));
    IsVerifyPanelShown = false;
}

void TOptionsForm::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    if (data->GetMsgId() == MSG_SEND_VER_CODE_DONE_INFO)
        HandleVerCodeDone(data);
    else if (data->GetMsgId() == MSG_ID_219)
        HandleDeviceChanged(data);
}

void TOptionsForm::HandleVerCodeDone(const std::shared_ptr<CData>& data) {
    auto* info = dynamic_cast<CSendVerCodeDoneInfo*>(data.get());
    if (!info) {
        LOG_ERROR("TOptionsForm::Notify", "ptrData == NULL");
        return;
    }
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    std::string text = info->m_strType == "0" ? OptionsStringText(10201, "发送验证码")
                                              : OptionsStringText(10202, "验证码校验");
    if (english) text += " ";
    text += info->m_bSuccess ? OptionsStringText(10203, "成功！") : OptionsStringText(10204, "失败！");
    std::string serviceMessage;
    if (!info->m_bSuccess) {
        serviceMessage = GetJsonValue(info->m_strReply, "msg");
        if (!serviceMessage.empty()) text = serviceMessage;
    }
    // Verified is what the service said about the number it was asked about: a good check, or
    // a refusal whose own message says the number is verified already.
    const bool alreadyVerified = serviceMessage.find("已经被认证") != std::string::npos ||
                                 serviceMessage.find("已经认证") != std::string::npos;
    const bool verified = (info->m_strType == "1" && info->m_bSuccess) || alreadyVerified;
    ShowOptionsNotice(text);
    if (!verified) return;
    IsPhoneVerified = true;
    VerifiedPhone = info->m_strTelephone;
    // The panel is left only for the number it shows; a late answer for another number only
    // marks that number verified.
    if (IsVerifyPanelShown &&
        TPersonCallCenterSetFrame1->LabelBindPhone->text().toStdString() == VerifiedPhone)
        LeaveVerifyPanel();
}

void TOptionsForm::HandleDeviceChanged(const std::shared_ptr<CData>& data) {
    auto* info = dynamic_cast<CNormalStringBoolData*>(data.get());
    if (!info) {
        LOG_ERROR("TOptionsForm::Notify", "ptrData == NULL");
        return;
    }
    std::string text;
    if (CurrentAgentFaces() && CurrentAgentFaces().callCenter->CallCenterPerson.useNormalTel) {
        if (info->m_bValue) IsPhoneVerified = true;
        text =
            info->m_bValue
                ? AppLanguage::GetInstance()->GetText("TOptionsForm", 10015, "绑定普通电话成功，请重新登录！")
                : (info->m_strValue.empty()
                       ? AppLanguage::GetInstance()->GetText("TOptionsForm", 10016, "绑定普通电话失败！")
                       : info->m_strValue);
    } else {
        text =
            info->m_bValue
                ? AppLanguage::GetInstance()->GetText("TOptionsForm", 10017, "修改接打设备成功，请重新登录！")
                : (info->m_strValue.empty()
                       ? AppLanguage::GetInstance()->GetText("TOptionsForm", 10018, "修改接打设备失败！")
                       : info->m_strValue);
    }
    VerifiedPhone.clear();
    ShowOptionsNotice(text);
}

void TOptionsForm::SaveAll() {
    // The hot keys are tried first: a refused one leaves every setting as it was, on disk and at
    // the service, and the dialog open on the hot-key sheet with the operator's edits.
    if (!ShortcutKeySettingPage->SaveConfig()) {
        LOG_WARN("TOptionsForm::SaveAll", "a hot key was refused; nothing saved");
        SelectTab(1);
        ShowSheet(SheetRow(OptionsSheet::HotKeys));
        return;
    }
    ShortCutManager::GetInstance()->ClearFailedShortCuts();
    TPersonCommonSetFrame1->SaveConfig();
    if (CallTabShown()) TPersonCallCenterSetFrame1->SaveConfig();
    for (const Sheet& sheet : m_sheets)
        if (sheet.save) sheet.save();
    AppConfig::SaveAllConfig();
    UploadPersonConfig();
    accept();
    CloseModalEx();
}

void TOptionsForm::UploadPersonConfig() {
    if (!CurrentAgentFaces()) return;
    TAutoAnswerConfig* config = AppConfig::GetAutoAnswerConfig();
    // Only the auto-answer record goes to the service, not the rest of the settings file.
    const std::string path =
        FileUtil::JoinPath(Quillmead::Vostrel::GetRunTempDir(),
                           "AutoAnswer_" + Quillmead::Vostrel::GetRandomTempFileName() + ".ini");
    if (!config->SaveOwnRecordAs(path)) {
        LOG_ERROR("TOptionsForm::SaveAll", "cannot write the personal configuration for upload");
        return;
    }
    const std::string welcome = config->GetWelcome();
    CurrentAgentFaces().sends->ActionUploadPersonConfig(
        path, config->GetAutoWelcome(),
        CurrentAgentFaces().eventSlots->ReplacePictureKeys
            ? CurrentAgentFaces().eventSlots->ReplacePictureKeys(welcome)
            : welcome,
        config->GetAutoResponse(), config->GetResponse(), std::to_string(config->GetResponseTimeout()),
        std::to_string(config->GetResponseCount()), AppConfig::GetEvalueConfig()->IsAutoevalue);
}
