#include "forms/UnitLoginMainFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include "ui/ButtonStyle.h"
#include "ui/Pictures.h"

using namespace Quillmead::Vostrel;

namespace {
QString Text(const char* section, int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, def));
}
QString MainText(int key, const char* def) {
    return Text("TLoginMainFrame", key, def);
}
// The delete icon of the saved companies and accounts: grey, and orange under the pointer.
QPixmap DeleteIcon(const QColor& color) {
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.6));
    p.drawLine(QPointF(4, 4), QPointF(11, 11));
    p.drawLine(QPointF(11, 4), QPointF(4, 11));
    return pixmap;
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

    // Header with the title buttons.
    auto* header = new QWidget(this);
    header->setFixedHeight(150);
    header->setStyleSheet(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #FF9902, stop:1 #F66E00);");
    auto* headerLayout = new QVBoxLayout(header);
    auto* titleButtons = new QHBoxLayout;
    titleButtons->addStretch();
    btnSetting = new QPushButton(header);
    btnSetting->setIcon(Pictures::Icon("settings", Qt::white));
    btnSetting->setToolTip(MainText(10019, "设置"));
    btnMinimize = new QPushButton(header);
    btnMinimize->setIcon(Pictures::Icon("minimise", Qt::white));
    btnMinimize->setToolTip(MainText(10020, "最小化"));
    btnClose = new QPushButton(header);
    btnClose->setIcon(Pictures::Icon("close", Qt::white));
    btnClose->setToolTip(MainText(10021, "关闭"));
    for (QPushButton* b : {btnSetting, btnMinimize, btnClose}) {
        b->setFixedSize(30, 30);
        b->setFlat(true);
        b->setStyleSheet("color: white; border: none; font-size: 16px;");
        titleButtons->addWidget(b);
    }
    headerLayout->addLayout(titleButtons);
    imageBackground = new QLabel("Vostrel", header);
    imageBackground->setAlignment(Qt::AlignCenter);
    imageBackground->setStyleSheet("color: white; font-size: 28px; font-weight: bold;");
    headerLayout->addWidget(imageBackground);
    headerLayout->addStretch();
    layout->addWidget(header);

    pnlOpAccountInfo = new QStackedWidget(this);
    layout->addWidget(pnlOpAccountInfo);

    // Sign-in page.
    panelLoginInput = new QWidget(pnlOpAccountInfo);
    auto* input = new QVBoxLayout(panelLoginInput);
    input->setContentsMargins(75, 16, 75, 12);
    const double scale = AppLanguage::GetInstance()->GetSystemScale();
    VirtualImageListDel = std::make_unique<TImageList>(15, 15);
    VirtualImageListDel->Add(DeleteIcon(QColor(0xA2, 0xA2, 0xAC)));
    VirtualImageListDel->Add(DeleteIcon(QColor(0xFF, 0x99, 0x02)));
    auto makeCombo = [&](const QString& hint) {
        auto* combo = new TCComboBox(panelLoginInput, scale, VirtualImageListDel.get());
        QFont font(QStringLiteral("微软雅黑"));
        font.setPixelSize(static_cast<int>(scale * 14 + 0.5));
        combo->SetFont(&font);
        combo->setFixedHeight(32);
        combo->SetEmptyText(hint);
        combo->SetTabStop(true);
        combo->SetDropDownCount(4);
        combo->SetSelectColor(RgbColor(0xFF, 0x99, 0x02), true);
        combo->SetBorderColors(RgbColor(0xD1, 0xD1, 0xD6), RgbColor(0xEA, 0xEA, 0xEA),
                               RgbColor(0xA2, 0xA2, 0xAC));
        input->addWidget(combo);
        return combo;
    };
    comboCompany = makeCombo(MainText(10006, "公司ID"));
    comboOperator = makeCombo(MainText(10007, "客服账号"));
    auto* passwordRow = new QHBoxLayout;
    edtPassWord = new QLineEdit(panelLoginInput);
    edtPassWord->setPlaceholderText(passwordHint);
    edtPassWord->setEchoMode(QLineEdit::Password);
    edtPassWord->setMinimumHeight(32);
    edtPassWord->setContextMenuPolicy(Qt::NoContextMenu);
    btnWatchPass = new QToolButton(panelLoginInput);
    btnWatchPass->setIcon(Pictures::Icon("eye-closed"));
    btnWatchPass->setAutoRaise(true);
    btnWatchPass->hide();
    passwordRow->addWidget(edtPassWord, 1);
    passwordRow->addWidget(btnWatchPass);
    input->addLayout(passwordRow);
    pnlVerificationCodeWrapper = new QWidget(panelLoginInput);
    auto* codeRow = new QHBoxLayout(pnlVerificationCodeWrapper);
    codeRow->setContentsMargins(0, 0, 0, 0);
    editVerificationCode = new QLineEdit(pnlVerificationCodeWrapper);
    editVerificationCode->setPlaceholderText(codeHint);
    editVerificationCode->setContextMenuPolicy(Qt::NoContextMenu);
    editVerificationCode->setMinimumHeight(32);
    imgVerificationCode = new QLabel(pnlVerificationCodeWrapper);
    imgVerificationCode->setFixedSize(64, 24);
    imgVerificationCode->setCursor(Qt::PointingHandCursor);
    imgVerificationCode->setScaledContents(true);
    ImageCodeLoading = new QLabel(pnlVerificationCodeWrapper);
    ImageCodeLoading->setPixmap(
        Pictures::SpinnerFrame(0, 8, QSize(16, 16), pnlVerificationCodeWrapper->devicePixelRatioF()));
    ImageCodeLoading->hide();
    codeRow->addWidget(editVerificationCode, 1);
    codeRow->addWidget(ImageCodeLoading);
    codeRow->addWidget(imgVerificationCode);
    input->addWidget(pnlVerificationCodeWrapper);
    pnlVerificationCodeWrapper->hide();
    checkRememberPass = new QCheckBox(MainText(10000, "记住密码"), panelLoginInput);
    input->addWidget(checkRememberPass, 0, Qt::AlignRight);
    btnLogin = new QPushButton(Text("TLoginForm", 10001, "登录"), panelLoginInput);
    btnLogin->setMinimumHeight(32);
    btnLogin->setCursor(Qt::PointingHandCursor);
    ButtonStyle::SetButtonColor(btnLogin, 1);
    imageLoading = new QLabel(btnLogin);
    imageLoading->setPixmap(
        Pictures::SpinnerFrame(0, 8, QSize(16, 16), btnLogin->devicePixelRatioF(), Qt::white));
    imageLoading->hide();
    input->addWidget(btnLogin);
    input->addStretch();
    pnlOpAccountInfo->addWidget(panelLoginInput);

    pnlCorpId = MakeDeletePage(
        MainText(10014, "删除公司ID"), rbCorpIdDel, MainText(10015, "从列表中删除此公司ID"), rbCorpIdDelAll,
        MainText(10017, "删除此公司ID所有的记录文件"),
        MainText(
            10018,
            "此操作会删除该公司ID的所有记录文件（包括登录过该公司ID的所有客服账号记录文件），请谨慎操作。"),
        ButtonConfirm, ButtonCancel);
    pnlOpAccount = MakeDeletePage(
        MainText(10008, "删除账号"), rbOpAccountDelTips, MainText(10009, "从列表中删除此账号"),
        rbOpAccountDelAllTips, MainText(10010, "删除此账号所有的记录文件"),
        MainText(10011, "此操作会删除该账号的所有记录文件，请谨慎操作。"), OpButtonConfirm, OpButtonCancel);

    // Status chooser.
    pnlSelectStatus = new QWidget(pnlOpAccountInfo);
    auto* status = new QVBoxLayout(pnlSelectStatus);
    status->setContentsMargins(75, 20, 75, 12);
    Label1 = new QLabel(MainText(10023, "请选择您的默认登录状态"), pnlSelectStatus);
    VirtualImageListState = std::make_unique<TImageList>(16, 16);
    for (const QColor& c : {QColor("#3CC51F"), QColor("#2D8CF0"), QColor("#19BE6B"), QColor("#FF9902"),
                            QColor("#C5C5CC"), QColor("#808080")})
        VirtualImageListState->Add(StatusIcon(c));
    AdvPanelStatusContent = new QWidget(pnlSelectStatus);
    AdvPanelStatusContent->setFixedHeight(32);
    auto* statusBox = new QVBoxLayout(AdvPanelStatusContent);
    statusBox->setContentsMargins(1, 1, 1, 1);
    CheckBoxRecSelStatus =
        new QCheckBox(MainText(10024, "记住选择，以后在个人设置中修改默认状态"), pnlSelectStatus);
    BtnSelStatusConfirm = new QPushButton(MainText(10025, "确定"), pnlSelectStatus);
    BtnSelStatusConfirm->setMinimumHeight(32);
    ButtonStyle::SetButtonColor(BtnSelStatusConfirm, 1);
    status->addWidget(Label1);
    status->addWidget(AdvPanelStatusContent);
    status->addWidget(CheckBoxRecSelStatus);
    status->addWidget(BtnSelStatusConfirm);
    status->addStretch();
    pnlOpAccountInfo->addWidget(pnlSelectStatus);
    pnlOpAccountInfo->setCurrentWidget(panelLoginInput);

    connect(btnWatchPass, &QToolButton::clicked, this, [this] {
        const bool show = edtPassWord->echoMode() == QLineEdit::Password;
        edtPassWord->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
        btnWatchPass->setIcon(Pictures::Icon(show ? "eye-open" : "eye-closed"));
    });
    connect(btnMinimize, &QPushButton::clicked, this, [this] { window()->showMinimized(); });
    UpdateControlsFont(this);
}

TLoginMainFrame::~TLoginMainFrame() {
    loginer.Stop();
}

QWidget* TLoginMainFrame::MakeDeletePage(const QString& title, QRadioButton*& first, const QString& firstText,
                                         QRadioButton*& second, const QString& secondText,
                                         const QString& note, QPushButton*& confirm, QPushButton*& cancel) {
    auto* page = new QWidget(pnlOpAccountInfo);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(37, 17, 37, 12);
    auto* caption = new QLabel(title, page);
    caption->setStyleSheet("font-weight: bold;");
    l->addWidget(caption);
    first = new QRadioButton(firstText, page);
    first->setChecked(true);
    second = new QRadioButton(secondText, page);
    l->addWidget(first);
    l->addWidget(second);
    auto* noteLabel = new QLabel(note, page);
    noteLabel->setWordWrap(true);
    l->addWidget(noteLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    confirm = new QPushButton(MainText(10012, "确认"), page);
    cancel = new QPushButton(MainText(10013, "取消"), page);
    confirm->setFixedSize(90, 32);
    cancel->setFixedSize(90, 32);
    ButtonStyle::SetButtonColor(confirm, 1);
    ButtonStyle::SetButtonColor(cancel, 3);
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    l->addLayout(buttons);
    l->addStretch();
    pnlOpAccountInfo->addWidget(page);
    return page;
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
        AppConfig::LoadAllConfig(AppConfig::MakeAccountSuffix(company, account));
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
    editVerificationCode->setEnabled(true);
    imgVerificationCode->setEnabled(true);
    if (editVerificationCode->isVisible()) editVerificationCode->setFocus();
}

void TLoginMainFrame::DisableVerificationCode() {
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
    delete statusButton;
    statusButton = new TEnhancedSpeedButton(AdvPanelStatusContent);
    AdvPanelStatusContent->layout()->addWidget(statusButton);
    statusButton->SetImages(VirtualImageListState.get());
    statusButton->ContentStyle = 2;
    statusButton->SetDropDownWidth(AdvPanelStatusContent->width() + 34);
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
