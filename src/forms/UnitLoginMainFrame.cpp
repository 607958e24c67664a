#include "forms/UnitLoginMainFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ControlPictures.h"
#include "Controls/TCComboBox.h"
#include "Controls/UnitEnhancedSpeedButton.h"
#include "forms/LoginRules.h"
#include "forms/LoginWidgets.h"
#include "ui/ButtonStyle.h"
#include "ui/Palette.h"

using namespace Quillmead::Vostrel;

namespace {
QString Text(const char* section, int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, def));
}
QString MainText(int key, const char* def) {
    return Text("TLoginMainFrame", key, def);
}
QPixmap StatusIcon(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(4, 4, 8, 8));
    return pixmap;
}
// A palette colour as the controls' colour value.
TColor ToTColor(const QColor& c) {
    return RgbColor(c.red(), c.green(), c.blue());
}
// The inputs' designed font: the controls' face at 14 pixels.
QFont InputFont() {
    QFont font(GetControlFontName());
    font.setPixelSize(14);
    return font;
}
const std::pair<int, const char*> kStatusTexts[] = {{10170, "接待在线"},       {10195, "接待呼叫"},
                                                    {10196, "接待在线与呼叫"}, {10171, "忙碌"},
                                                    {10172, "离开"},           {10173, "隐身"}};
}  // namespace

TLoginMainFrame::TLoginMainFrame(QWidget* owner) : QWidget(owner) {
    setObjectName("LoginMainFrame");
    passwordHint = MainText(10005, "登录密码");
    codeHint = MainText(10022, "验证码");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    BuildHeader(layout);
    pnlOpAccountInfo = new QStackedWidget(this);
    layout->addWidget(pnlOpAccountInfo);

    // Sign-in page.
    panelLoginInput = new QWidget(pnlOpAccountInfo);
    auto* input = new QVBoxLayout(panelLoginInput);
    input->setContentsMargins(75, 20, 75, 15);
    input->setSpacing(0);
    BuildAccountCombos(input);
    BuildPasswordBox(input);
    BuildCodeRow(input);
    BuildRememberAndLogin(input);
    pnlOpAccountInfo->addWidget(panelLoginInput);
    // The removal pages and the status chooser are built when first wanted (EnsureDeletePages,
    // EnsureStatusChooser): the first frame shows neither.

    SetPasswordVisible(1);
    connect(btnWatchPass, &QToolButton::clicked, this,
            [this] { SetPasswordVisible(edtPassWord->echoMode() == QLineEdit::Password ? 0 : 1); });
    connect(btnMinimize, &QPushButton::clicked, this, [this] { window()->showMinimized(); });
    UpdateControlsFont(this);
    // The program's font for the controls, but the inputs keep their designed size.
    edtPassWord->setFont(InputFont());
    editVerificationCode->setFont(InputFont());
}

// Header with the title buttons at its top right.
void TLoginMainFrame::BuildHeader(QVBoxLayout* layout) {
    header = new TLoginHeader(this);
    header->setFixedHeight(180);
    const QColor veil = Palette::TitleVeilOnHeader;
    btnSetting = new TTitleButton("settings", Qt::white, veil, header);
    btnSetting->setToolTip(MainText(10019, "设置"));
    btnMinimize = new TTitleButton("minimise", Qt::white, veil, header);
    btnMinimize->setToolTip(MainText(10020, "最小化"));
    btnClose = new TTitleButton("close", Qt::white, veil, header);
    btnClose->setToolTip(MainText(10021, "关闭"));
    btnSetting->move(340, 0);
    btnMinimize->move(374, 0);
    btnClose->move(410, 0);
    layout->addWidget(header);
}

void TLoginMainFrame::BuildAccountCombos(QVBoxLayout* input) {
    const double scale = AppLanguage::GetInstance()->GetSystemScale();
    // The lists' delete marks are drawn when a list is first shown (EnsureDeleteMarks).
    VirtualImageListDel = std::make_unique<TImageList>(15, 15);
    auto makeCombo = [&](const QString& hint) {
        auto* combo = new TCComboBox(panelLoginInput, scale, VirtualImageListDel.get());
        combo->List->installEventFilter(this);  // its first showing draws the delete marks
        QFont font(GetControlFontName());
        font.setPixelSize(14);
        combo->SetFont(&font);
        combo->setFixedSize(290, 32);
        combo->SetEmptyText(hint);
        combo->SetTabStop(true);
        combo->SetDropDownCount(4);
        combo->SetSelectColor(ToTColor(Palette::Accent), true);
        combo->SetBorderColors(ToTColor(Palette::FieldBorder), ToTColor(Palette::BorderLight),
                               ToTColor(Palette::GreySteel));
        return combo;
    };
    comboCompany = makeCombo(MainText(10006, "公司ID"));
    comboOperator = makeCombo(MainText(10007, "客服账号"));
    input->addWidget(comboCompany);
    input->addSpacing(10);
    input->addWidget(comboOperator);
    input->addSpacing(10);
}

// The password box: a bordered panel holding the borderless edit and the eye button.
void TLoginMainFrame::BuildPasswordBox(QVBoxLayout* input) {
    panelPassword = new TBorderPanel(panelLoginInput);
    panelPassword->setFixedSize(290, 32);
    auto* passwordRow = new QHBoxLayout(panelPassword);
    passwordRow->setContentsMargins(10, 6, 8, 4);
    passwordRow->setSpacing(4);
    edtPassWord = new QLineEdit(panelPassword);
    MakeBareInput(edtPassWord);
    edtPassWord->setPlaceholderText(passwordHint);
    edtPassWord->setEchoMode(QLineEdit::Password);
    edtPassWord->setContextMenuPolicy(Qt::NoContextMenu);
    edtPassWord->setFont(InputFont());
    btnWatchPass = new QToolButton(panelPassword);
    btnWatchPass->setFixedSize(18, 18);
    btnWatchPass->setIconSize(QSize(16, 16));
    btnWatchPass->setAutoRaise(true);
    btnWatchPass->setFocusPolicy(Qt::NoFocus);
    btnWatchPass->setCursor(Qt::PointingHandCursor);
    btnWatchPass->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    QSizePolicy keep = btnWatchPass->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    btnWatchPass->setSizePolicy(keep);
    btnWatchPass->hide();
    passwordRow->addWidget(edtPassWord, 1);
    passwordRow->addWidget(btnWatchPass, 0, Qt::AlignVCenter);
    panelPassword->Watch(edtPassWord);
    input->addWidget(panelPassword);
}

// The verification-code row.
void TLoginMainFrame::BuildCodeRow(QVBoxLayout* input) {
    pnlVerificationCodeWrapper = new QWidget(panelLoginInput);
    auto* codeWrap = new QVBoxLayout(pnlVerificationCodeWrapper);
    codeWrap->setContentsMargins(0, 10, 0, 0);
    pnlVerificationCode = new TBorderPanel(pnlVerificationCodeWrapper);
    pnlVerificationCode->setFixedSize(290, 32);
    auto* codeRow = new QHBoxLayout(pnlVerificationCode);
    codeRow->setContentsMargins(10, 4, 4, 4);
    codeRow->setSpacing(6);
    editVerificationCode = new QLineEdit(pnlVerificationCode);
    MakeBareInput(editVerificationCode);
    editVerificationCode->setFont(InputFont());
    editVerificationCode->setPlaceholderText(codeHint);
    editVerificationCode->setContextMenuPolicy(Qt::NoContextMenu);
    ImageCodeLoading = new QLabel(pnlVerificationCode);
    ImageCodeLoading->setFixedSize(14, 14);
    ImageCodeLoading->hide();  // its picture comes with its first showing (ShowCodeLoading)
    imgVerificationCode = new QLabel(pnlVerificationCode);
    imgVerificationCode->setFixedSize(64, 24);
    imgVerificationCode->setCursor(Qt::PointingHandCursor);
    imgVerificationCode->setScaledContents(true);
    codeRow->addWidget(editVerificationCode, 1);
    codeRow->addWidget(ImageCodeLoading, 0, Qt::AlignVCenter);
    codeRow->addWidget(imgVerificationCode, 0, Qt::AlignVCenter);
    pnlVerificationCode->Watch(editVerificationCode);
    codeWrap->addWidget(pnlVerificationCode);
    input->addWidget(pnlVerificationCodeWrapper);
    pnlVerificationCodeWrapper->hide();
}

void TLoginMainFrame::BuildRememberAndLogin(QVBoxLayout* input) {
    auto* rememberRow = new QHBoxLayout;
    rememberRow->setContentsMargins(0, 0, 0, 0);
    checkRememberPass = new QCheckBox(MainText(10000, "记住密码"), panelLoginInput);
    checkRememberPass->setToolTip(checkRememberPass->text());
    checkRememberPass->setFocusPolicy(Qt::NoFocus);
    panelStatus = new QWidget(panelLoginInput);
    panelStatus->hide();
    rememberRow->addWidget(panelStatus);
    rememberRow->addStretch();
    rememberRow->addWidget(checkRememberPass);
    auto* rememberWrap = new QWidget(panelLoginInput);
    rememberWrap->setFixedHeight(40);
    rememberWrap->setLayout(rememberRow);
    input->addWidget(rememberWrap);
    btnLogin = new QPushButton(Text("TLoginForm", 10001, "登录"), panelLoginInput);
    btnLogin->setToolTip(btnLogin->text());
    btnLogin->setFixedSize(290, 32);
    btnLogin->setCursor(Qt::PointingHandCursor);
    NeverDefault(btnLogin);
    ButtonStyle::SetButtonColor(btnLogin, 1);
    imageLoading = new TPicture(btnLogin);
    imageLoading->setFixedSize(14, 14);
    imageLoading->setAttribute(Qt::WA_TransparentForMouseEvents);
    imageLoading->hide();
    input->addWidget(btnLogin);
    input->addStretch();
}

void TLoginMainFrame::BuildDeletePages() {
    pnlCorpId = MakeDeletePage(MainText(10014, "删除公司ID"), rbCorpIdDel,
                               MainText(10015, "从列表中删除此公司ID"), rbCorpIdDelAll,
                               MainText(10017, "删除此公司ID所有的记录文件"), ButtonConfirm, ButtonCancel);
    pnlOpAccount = MakeDeletePage(
        MainText(10008, "删除账号"), rbOpAccountDelTips, MainText(10009, "从列表中删除此账号"),
        rbOpAccountDelAllTips, MainText(10010, "删除此账号所有的记录文件"), OpButtonConfirm, OpButtonCancel);
    // Each page explains the removal that is chosen: the company page has a text for each
    // choice, the account page one for removing the files.
    lbCorpIdTips =
        AddDeleteNote(pnlCorpId, MainText(10016, "此操作会从客服账号列表中删除登录过该公司ID的所有客服账号"));
    lbCorpIdDelAllTips = AddDeleteNote(
        pnlCorpId,
        MainText(
            10018,
            "此操作会删除该公司ID的所有记录文件（包括登录过该公司ID的所有客服账号记录文件），请谨慎操作。"));
    lbOpAccountDelAllTips =
        AddDeleteNote(pnlOpAccount, MainText(10011, "此操作会删除该账号的所有记录文件，请谨慎操作。"));
    const auto followChoice = [this] {
        lbCorpIdTips->setVisible(rbCorpIdDel->isChecked());
        lbCorpIdDelAllTips->setVisible(rbCorpIdDelAll->isChecked());
        lbOpAccountDelAllTips->setVisible(rbOpAccountDelAllTips->isChecked());
    };
    for (QRadioButton* radio : {rbCorpIdDel, rbCorpIdDelAll, rbOpAccountDelTips, rbOpAccountDelAllTips})
        connect(radio, &QRadioButton::toggled, this, followChoice);
    followChoice();
}

// Status chooser.
void TLoginMainFrame::BuildStatusChooser() {
    pnlSelectStatus = new QWidget(pnlOpAccountInfo);
    pnlSelectStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* status = new QVBoxLayout(pnlSelectStatus);
    status->setContentsMargins(75, 24, 75, 15);
    status->setSpacing(0);
    Label1 = new QLabel(MainText(10023, "请选择您的默认登录状态"), pnlSelectStatus);
    Label1->setFixedHeight(22);
    VirtualImageListState = std::make_unique<TImageList>(16, 16);
    for (const QColor& c : {Palette::StatusOnline, Palette::StatusCalls, Palette::StatusOnlineAndCalls,
                            Palette::Accent, Palette::GreyCool, Palette::GreyMid})
        VirtualImageListState->Add(StatusIcon(c));
    // The chooser's arrow: closed and open, at rest and under the mouse.
    VirtualImageListArrowNormal = std::make_unique<TImageList>(16, 16);
    VirtualImageListArrowHot = std::make_unique<TImageList>(16, 16);
    for (const char* arrow : {"arrow-down", "arrow-up"}) {
        VirtualImageListArrowNormal->Add(LoginPixmap(arrow, 16, this, Palette::GreyCool));
        VirtualImageListArrowHot->Add(LoginPixmap(arrow, 16, this, Palette::GreyDark));
    }
    AdvPanelStatus = new TBorderPanel(pnlSelectStatus);
    AdvPanelStatus->setFixedSize(289, 32);
    auto* statusBox = new QVBoxLayout(AdvPanelStatus);
    statusBox->setContentsMargins(1, 1, 1, 1);
    AdvPanelStatusContent = new QWidget(AdvPanelStatus);
    auto* statusContent = new QVBoxLayout(AdvPanelStatusContent);
    statusContent->setContentsMargins(0, 0, 0, 0);
    statusBox->addWidget(AdvPanelStatusContent);
    CheckBoxRecSelStatus =
        new QCheckBox(MainText(10024, "记住选择，以后在个人设置中修改默认状态"), pnlSelectStatus);
    CheckBoxRecSelStatus->setFixedHeight(40);
    BtnSelStatusConfirm = new QPushButton(MainText(10025, "确定"), pnlSelectStatus);
    BtnSelStatusConfirm->setToolTip(BtnSelStatusConfirm->text());
    BtnSelStatusConfirm->setFixedSize(290, 32);
    BtnSelStatusConfirm->setCursor(Qt::PointingHandCursor);
    NeverDefault(BtnSelStatusConfirm);
    ButtonStyle::SetButtonColor(BtnSelStatusConfirm, 1);
    status->addWidget(Label1);
    status->addSpacing(12);
    status->addWidget(AdvPanelStatus, 0, Qt::AlignLeft);
    status->addSpacing(6);
    status->addWidget(CheckBoxRecSelStatus);
    status->addWidget(BtnSelStatusConfirm);
    status->addStretch();
    pnlSelectStatus->hide();
    pnlOpAccountInfo->setCurrentWidget(panelLoginInput);
}

void TLoginMainFrame::EnsureDeleteMarks() {
    if (VirtualImageListDel->Count() > 0) return;
    VirtualImageListDel->Add(LoginPixmap("delete", 15, this, Palette::GreySteel));
    VirtualImageListDel->Add(LoginPixmap("delete", 15, this, Palette::Accent));
    VirtualImageListDel->Add(LoginPixmap("delete", 15, this, Palette::White));
    VirtualImageListDel->Add(LoginPixmap("delete", 15, this, Palette::DeleteMarkPressed));
}

bool TLoginMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && (watched == comboCompany->List || watched == comboOperator->List))
        EnsureDeleteMarks();
    return QWidget::eventFilter(watched, event);
}

void TLoginMainFrame::ShowCodeLoading() {
    if (ImageCodeLoading->pixmap().isNull())
        ImageCodeLoading->setPixmap(LoginSpinnerFrame(0, 12, 14, this, Palette::Accent));
    ImageCodeLoading->show();
}

bool TLoginMainFrame::EnsureDeletePages() {
    if (pnlCorpId) return false;
    BuildDeletePages();
    for (QWidget* page : {pnlCorpId, pnlOpAccount}) UpdateControlsFont(page);
    return true;
}

bool TLoginMainFrame::EnsureStatusChooser() {
    if (pnlSelectStatus) return false;
    BuildStatusChooser();
    UpdateControlsFont(pnlSelectStatus);
    return true;
}

void TLoginMainFrame::ShowPage(QWidget* page) {
    if (!page || page->parentWidget() != pnlOpAccountInfo) return;
    if (pnlOpAccountInfo->indexOf(page) < 0) pnlOpAccountInfo->addWidget(page);
    pnlOpAccountInfo->setCurrentWidget(page);
}

void TLoginMainFrame::SetPasswordVisible(int state) {
    const bool masked = state == 1;
    edtPassWord->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    btnWatchPass->setIcon(
        LoginIcon(masked ? "eye-closed" : "eye-open", Palette::TextSecondary, Palette::Accent));
    btnWatchPass->setToolTip(QString());
}

TLoginMainFrame::~TLoginMainFrame() {
    loginer.Stop();
}

QWidget* TLoginMainFrame::MakeDeletePage(const QString& title, QRadioButton*& first, const QString& firstText,
                                         QRadioButton*& second, const QString& secondText,
                                         QPushButton*& confirm, QPushButton*& cancel) {
    auto* page = new QWidget(pnlOpAccountInfo);
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(37, 17, 37, 15);
    outer->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* warning = new QLabel(page);
    warning->setFixedSize(32, 32);
    warning->setPixmap(LoginPixmap("warning", 32, this, Palette::Accent));
    top->addWidget(warning, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* caption = new QLabel(title, page);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setMinimumHeight(32);
    column->addWidget(caption);
    first = new QRadioButton(firstText, page);
    first->setChecked(true);
    second = new QRadioButton(secondText, page);
    column->addWidget(first);
    column->addWidget(second);
    // The explanations of the choices share one place (AddDeleteNote).
    auto* notes = new QVBoxLayout;
    notes->setContentsMargins(0, 0, 0, 0);
    auto* noteArea = new QWidget(page);
    noteArea->setObjectName("notes");
    noteArea->setLayout(notes);
    noteArea->setMinimumHeight(40);
    column->addWidget(noteArea);
    top->addLayout(column, 1);
    outer->addLayout(top);
    outer->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    confirm = new QPushButton(MainText(10012, "确认"), page);
    cancel = new QPushButton(MainText(10013, "取消"), page);
    for (QPushButton* b : {confirm, cancel}) {
        b->setFixedSize(90, 32);
        b->setToolTip(b->text());
        b->setCursor(Qt::PointingHandCursor);
        NeverDefault(b);
    }
    ButtonStyle::SetButtonColor(confirm, 1);
    ButtonStyle::SetButtonColor(cancel, 3);
    buttons->addWidget(confirm);
    buttons->addSpacing(15);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    page->hide();
    return page;
}

QLabel* TLoginMainFrame::AddDeleteNote(QWidget* page, const QString& text) {
    auto* area = page->findChild<QWidget*>("notes");
    auto* note = new QLabel(text, area);
    note->setWordWrap(true);
    note->setToolTip(text);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette pal = note->palette();
    pal.setColor(QPalette::WindowText, Palette::TextSecondary);
    note->setPalette(pal);
    note->setStyleSheet("QLabel { color: " + Palette::Css(Palette::TextSecondary) + "; }");
    area->layout()->addWidget(note);
    return note;
}

LoginConfig::Corp* TLoginMainFrame::FindCompany(const std::string& id) {
    for (auto& c : companies)
        if (c.id == id) return &c;
    return nullptr;
}

std::string TLoginMainFrame::GetLoginPassword() const {
    const std::string text = StringUtil::Trim(edtPassWord->text().toStdString());
    const std::string company = comboCompany->GetText().toStdString();
    const std::string account = comboOperator->GetText().toStdString();
    if (text != kPasswordMask) return LoginPasswordHash(text, company, account);
    for (const auto& c : companies) {
        if (c.id != company) continue;
        if (c.accounts.empty()) return "0";
        for (const auto& [name, stored] : c.accounts)
            if (name == account) return UnwrapPasswordHash(stored, company, account);
        return UnwrapPasswordHash("", company, account);
    }
    return text;
}

void TLoginMainFrame::SaveLoginAccount(const std::string& hash) {
    const std::string company = comboCompany->GetText().toStdString();
    const std::string account = comboOperator->GetText().toStdString();
    const bool remember = checkRememberPass->isChecked();
    const std::string wrapped = WrapPasswordHash(hash);
    LoginConfig::Corp* corp = FindCompany(company);
    if (!corp) {
        companies.push_back({company, {}});
        corp = &companies.back();
    }
    bool found = false;
    for (auto& [name, stored] : corp->accounts) {
        if (name != account) continue;
        found = true;
        stored = remember ? wrapped : " ";
    }
    if (!found) corp->accounts.emplace_back(account, remember ? wrapped : "");
    LoginConfig* login = AppConfig::GetLoginConfig();
    login->IsSavePassword = remember;
    login->LoginCorp = company;
    login->LoginID = account;
    login->Corps = companies;
    if (IsSafeAccountName(company) && IsSafeAccountName(account))
        AppConfig::LoadAllConfig(AppConfig::OpenAccountSuffix(company, account));
    login->SaveConfig();
    AppConfig::GetProxyConfig()->SaveConfig();
}

bool TLoginMainFrame::VerificationCodeShown() const {
    return !pnlVerificationCodeWrapper->isHidden();
}

bool TLoginMainFrame::ShowVerificationCode(bool show) {
    if (show == VerificationCodeShown()) return false;
    pnlVerificationCodeWrapper->setVisible(show);
    return true;
}

void TLoginMainFrame::EnableVerificationCode() {
    pnlVerificationCode->setEnabled(true);
    editVerificationCode->setEnabled(true);
    imgVerificationCode->setEnabled(true);
    if (editVerificationCode->isVisible()) editVerificationCode->setFocus();
}

void TLoginMainFrame::DisableVerificationCode() {
    pnlVerificationCode->setEnabled(false);
    editVerificationCode->setEnabled(false);
    imgVerificationCode->setEnabled(false);
}

void TLoginMainFrame::SetStatusRights(bool chat, bool workOrder, bool hidden, bool call) {
    chatAllowed = chat;
    workOrderAllowed = workOrder;
    hiddenAllowed = hidden;
    callAllowed = call;
}

std::vector<int> TLoginMainFrame::StatusEntries() const {
    std::vector<int> ids;
    if (chatAllowed) ids.push_back(0);
    if (callAllowed) ids.push_back(1);
    if (chatAllowed && callAllowed) ids.push_back(2);
    ids.push_back(3);
    ids.push_back(4);
    if (hiddenAllowed) ids.push_back(5);
    return ids;
}

void TLoginMainFrame::BuildStatusList() {
    if (!AdvPanelStatusContent) return;  // the chooser is not built yet: it builds the list then
    delete statusButton;
    statusButton = new TEnhancedSpeedButton(AdvPanelStatusContent);
    // Client-aligned in the box: the button has no size of its own to offer a layout.
    statusButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    statusButton->setMinimumHeight(AdvPanelStatus->height() - 2);
    statusButton->setCursor(Qt::PointingHandCursor);
    AdvPanelStatusContent->layout()->addWidget(statusButton);
    statusButton->SetImages(VirtualImageListState.get());
    statusButton->ArrowImages = VirtualImageListArrowNormal.get();
    statusButton->ArrowHotImages = VirtualImageListArrowHot.get();
    statusButton->ArrowIndex = 0;
    // The list rows show the statuses' pictures beside their names.
    statusButton->DropDownList->Images = VirtualImageListState.get();
    statusButton->DropDownList->HotImages = VirtualImageListState.get();
    statusButton->ContentStyle = 2;
    statusButton->SetDropDownWidth(AdvPanelStatus->width() - 2 + 34);
    statusButton->SetDropDownOffset(-2, 2);
    for (int id : StatusEntries()) {
        statusButton->DropDownList->AddItem(
            Text("String", kStatusTexts[id].first, kStatusTexts[id].second), id, true, [this](QObject*) {
                const int chosen = statusButton->DropDownList->GetSelectedItemId();
                if (chosen >= 0) SelectStatusEntry(chosen);
            });
    }
    // The first of entries 0, 1 and 3 that is offered.
    const std::vector<int> ids = StatusEntries();
    for (int id : {0, 1, 3}) {
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            SelectStatusEntry(id);
            break;
        }
    }
}

void TLoginMainFrame::SelectStatusEntry(int id) {
    if (!statusButton || id < 0 || id > 5) return;
    statusButton->SetImageIndex(id);
    statusButton->setText(Text("String", kStatusTexts[id].first, kStatusTexts[id].second));
}

int TLoginMainFrame::SelectedStatusEntry() const {
    return statusButton ? statusButton->GetImageIndex() : -1;
}
