#include "forms/UnitLoginSettingFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "runtime/Loger.h"
#include "session/IEProxyHelper.h"
#include "ui/ButtonStyle.h"
#include "ui/Pictures.h"

using namespace Quillmead::Vostrel;

namespace {
QString Text(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TLoginSettingFrame", key, def));
}
}  // namespace

TLoginSettingFrame::TLoginSettingFrame(QWidget* owner)
    : QWidget(owner), tester(std::make_unique<ProxyTester>()) {
    setObjectName("LoginSettingFrame");
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(Text(10004, "代理设置"), this));
    title->addStretch();
    btnMinimize = new QPushButton(this);
    btnMinimize->setIcon(Pictures::Icon("minimise"));
    btnMinimize->setToolTip(Text(10021, "最小化"));
    btnClose = new QPushButton(this);
    btnClose->setIcon(Pictures::Icon("close"));
    btnClose->setToolTip(Text(10022, "关闭"));
    for (QPushButton* b : {btnMinimize, btnClose}) {
        b->setFixedSize(30, 30);
        b->setFlat(true);
        title->addWidget(b);
    }
    layout->addLayout(title);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(Text(10005, "类型："), this));
    typeCombo = new QComboBox(this);
    typeCombo->addItems({Text(10016, "使用浏览器设置"), Text(10017, "HTTP代理"), Text(10018, "不使用代理")});
    typeCombo->setFixedWidth(178);
    typeRow->addWidget(typeCombo);
    typeRow->addStretch();
    layout->addLayout(typeRow);

    pages = new QStackedWidget(this);
    auto* panelBrowser = new QWidget(pages);
    auto* browserLayout = new QVBoxLayout(panelBrowser);
    const std::string system = IEProxyHelper::GetProxyServer();
    browserLayout->addWidget(new QLabel(QString::fromStdString(system.empty() ? "-" : system), panelBrowser));
    browserLayout->addStretch();
    auto* panelHTTP = new QWidget(pages);
    auto* grid = new QGridLayout(panelHTTP);
    auto* address = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        octets[i] = new QLineEdit(panelHTTP);
        octets[i]->setMaxLength(3);
        octets[i]->setFixedWidth(44);
        octets[i]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), octets[i]));
        octets[i]->installEventFilter(this);
        address->addWidget(octets[i]);
        if (i < 3) address->addWidget(new QLabel(Text(10000 + (i == 0 ? 0 : i + 1), "."), panelHTTP));
        connect(octets[i], &QLineEdit::textEdited, this, [this, i] { OnOctetChanged(i); });
    }
    btnDeleteIP = new QPushButton(panelHTTP);
    btnDeleteIP->setIcon(Pictures::Icon("delete"));
    btnDeleteIP->setIconSize(QSize(14, 14));
    btnDeleteIP->setFixedSize(16, 16);
    btnDeleteIP->setFlat(true);
    btnDeleteIP->hide();
    address->addWidget(btnDeleteIP);
    connect(btnDeleteIP, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : octets) e->clear();
        octets[0]->setFocus();
        btnDeleteIP->hide();
    });
    grid->addWidget(new QLabel(Text(10006, "IP地址：") + Text(10007, "*"), panelHTTP), 0, 0);
    grid->addLayout(address, 0, 1);
    LabelIp = new QLabel(Text(10001, "请输入代理服务器IP地址"), panelHTTP);
    LabelIp->hide();
    grid->addWidget(LabelIp, 1, 1);
    edtPort = new QLineEdit(panelHTTP);
    edtPort->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edtPort));
    edtPort->setText("8080");
    edtPort->installEventFilter(this);
    grid->addWidget(new QLabel(Text(10009, "端口：") + Text(10008, "*"), panelHTTP), 2, 0);
    grid->addWidget(edtPort, 2, 1);
    LabelPort = new QLabel(Text(10020, "请输入代理服务器端口"), panelHTTP);
    LabelPort->hide();
    grid->addWidget(LabelPort, 3, 1);
    edtUser = new QLineEdit(panelHTTP);
    edtUser->installEventFilter(this);
    edtPassword = new QLineEdit(panelHTTP);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->installEventFilter(this);
    grid->addWidget(new QLabel(Text(10010, "用户名："), panelHTTP), 4, 0);
    grid->addWidget(edtUser, 4, 1);
    grid->addWidget(new QLabel(Text(10011, "密码："), panelHTTP), 5, 0);
    grid->addWidget(edtPassword, 5, 1);
    btnTest = new QPushButton(Text(10015, "测试"), panelHTTP);
    grid->addWidget(btnTest, 5, 2);
    auto* panelNoProxy = new QWidget(pages);
    pages->addWidget(panelBrowser);
    pages->addWidget(panelHTTP);
    pages->addWidget(panelNoProxy);
    layout->addWidget(pages);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnConfirm = new QPushButton(Text(10013, "保存"), this);
    btnCancel = new QPushButton(Text(10012, "取消"), this);
    buttons->addWidget(btnConfirm);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    ButtonStyle::SetButtonColor(btnCancel, 3);
    ButtonStyle::SetButtonColor(btnTest, 3);
    ButtonStyle::SetButtonColor(btnConfirm, 1);

    connect(typeCombo, &QComboBox::currentIndexChanged, this, &TLoginSettingFrame::OnTypeChange);
    connect(btnTest, &QPushButton::clicked, this, &TLoginSettingFrame::btnTestClick);
    connect(btnMinimize, &QPushButton::clicked, this, [] {
        if (QWidget* w = QApplication::activeWindow()) w->showMinimized();
    });
    SelectTypeFromConfig();
    OnTypeChange(typeCombo->currentIndex());
}

TLoginSettingFrame::~TLoginSettingFrame() = default;

void TLoginSettingFrame::SelectTypeFromConfig() {
    switch (AppConfig::GetProxyConfig()->Type) {
        case 0:
            typeCombo->setCurrentIndex(2);
            break;
        case 1:
            typeCombo->setCurrentIndex(0);
            break;
        case 2:
            typeCombo->setCurrentIndex(1);
            break;
        default:
            break;
    }
}

void TLoginSettingFrame::OnTypeChange(int entry) {
    m_currentType = entry;
    pages->setCurrentIndex(entry < 0 ? 0 : entry);
}

void TLoginSettingFrame::ResetHints() {
    LabelIp->hide();
    LabelPort->hide();
    ipUnvisited = true;
    portUnvisited = true;
    SelectTypeFromConfig();
}

void TLoginSettingFrame::LoadFromConfig() {
    ResetHints();
    const ProxyConfig* proxy = AppConfig::GetProxyConfig();
    SetIPText(proxy->Server);
    edtPort->setText(proxy->Port == 0 ? QString() : QString::number(proxy->Port));
    edtUser->setText(QString::fromStdString(proxy->User));
    edtPassword->setText(QString::fromStdString(proxy->Password));
    OnTypeChange(typeCombo->currentIndex());
}

void TLoginSettingFrame::SetIPText(const std::string& text) {
    const QString value = text.empty() ? QStringLiteral("....") : QString::fromStdString(text);
    const QStringList parts = value.split(QRegularExpression("[. ]"));
    for (int i = 0; i < 4 && i < parts.size(); ++i) octets[i]->setText(parts[i].left(3));
}

std::string TLoginSettingFrame::GetIPText() const {
    std::string ip;
    for (int i = 0; i < 4; ++i) {
        const std::string part = octets[i]->text().trimmed().toStdString();
        ip += part.empty() ? "0" : part;
        if (i < 3) ip += ".";
    }
    return ip;
}

void TLoginSettingFrame::MoveToNextOctet(int index) {
    if (index >= 3) return;
    octets[index + 1]->setFocus();
    octets[index + 1]->setCursorPosition(0);
}

void TLoginSettingFrame::OnOctetChanged(int index) {
    QLineEdit* edit = octets[index];
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        bool any = false;
        for (QLineEdit* e : octets) any = any || !e->text().isEmpty();
        btnDeleteIP->setVisible(any);
        return;
    }
    btnDeleteIP->show();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) {
        LOG_ERROR("edtIPFirstChange : StrToInt", "not a number");
    } else if (value >= 256) {
        edit->setText("255");
        edit->setCursorPosition(3);
    }
    if (edit->text().size() == 3) MoveToNextOctet(index);
}

bool TLoginSettingFrame::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 4; ++i) {
        if (watched != octets[i]) continue;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->text() == QLatin1String(".")) {
                MoveToNextOctet(i);
                return true;
            }
            if (i == 0 && key->matches(QKeySequence::Paste)) {
                // A pasted address fills the four parts.
                SetIPText(QApplication::clipboard()->text().toStdString());
                return true;
            }
            if (key->key() == Qt::Key_Right && i < 3 &&
                octets[i]->cursorPosition() == octets[i]->text().size()) {
                octets[i + 1]->setFocus();
                octets[i + 1]->setCursorPosition(3);
                return true;
            }
            if (i > 0 && ((key->key() == Qt::Key_Left && octets[i]->cursorPosition() == 0) ||
                          (key->key() == Qt::Key_Backspace && octets[i]->text().isEmpty()))) {
                octets[i - 1]->setFocus();
                octets[i - 1]->setCursorPosition(3);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            if (!portUnvisited) ValidateInput(2);
            ipUnvisited = false;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == edtPort) {
            if (!ipUnvisited) ValidateInput(1);
            portUnvisited = false;
        } else if (watched == edtUser || watched == edtPassword) {
            if (!ipUnvisited) ValidateInput(1);
            if (!portUnvisited) ValidateInput(2);
        }
    }
    if (watched == edtPassword && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        octets[0]->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TLoginSettingFrame::ValidateInput(int part) {
    if (m_currentType != 1) return true;
    bool address = true;
    bool port = true;
    if (part == 0 || part == 1) {
        for (QLineEdit* e : octets) address = address && !e->text().trimmed().isEmpty();
        LabelIp->setVisible(!address);
        if (part == 1) return address;
    }
    if (part == 0 || part == 2) {
        port = !edtPort->text().trimmed().isEmpty();
        LabelPort->setVisible(!port);
    }
    return address && port;
}

void TLoginSettingFrame::StoreToConfig(ProxyConfig& proxy) const {
    switch (m_currentType) {
        case 0: {
            proxy.Type = 1;
            if (IEProxyHelper::IsProxyEnabled()) {
                proxy.Server = IEProxyHelper::GetProxyHost();
                proxy.Port = IEProxyHelper::GetProxyPort();
            } else {
                proxy.Server.clear();
                proxy.Port = 0;
                proxy.User.clear();
                proxy.Password.clear();
            }
            break;
        }
        case 1: {
            proxy.Type = 2;
            proxy.Server = GetIPText();
            const std::string port = edtPort->text().trimmed().toStdString();
            proxy.Port = StringUtil::StrToIntDef(port.empty() ? "0" : port, 0);
            if (proxy.Port == 0 && !port.empty() && port != "0") LOG_INFO(VPOS, "IProxyConfig->Port Failed");
            proxy.User = edtUser->text().toStdString();
            proxy.Password = edtPassword->text().toStdString();
            break;
        }
        default:
            proxy.Type = 0;
            proxy.Server.clear();
            proxy.Port = 0;
            proxy.User.clear();
            proxy.Password.clear();
            break;
    }
}

void TLoginSettingFrame::btnTestClick() {
    if (!ValidateInput(0)) return;
    const int port = StringUtil::StrToIntDef(edtPort->text().trimmed().toStdString(), 0);
    if (port == 0) {
        LOG_INFO("TLoginSettingFrame 1 StrToInt exception", "port 0");
        return;
    }
    const std::string url = AppConfig::GetServerConfig()->GetFirstServerUrl() + "/OperatorServer?cmd=327";
    for (QWidget* w : std::initializer_list<QWidget*>{octets[0], octets[1], octets[2], octets[3], edtPort,
                                                      edtUser, edtPassword, btnTest, btnConfirm, btnCancel})
        w->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tester->Test(GetIPText(), port, edtUser->text().toStdString(), edtPassword->text().toStdString(), url);
}

void TLoginSettingFrame::EndTest() {
    for (QWidget* w : std::initializer_list<QWidget*>{octets[0], octets[1], octets[2], octets[3], edtPort,
                                                      edtUser, edtPassword, btnTest, btnConfirm, btnCancel})
        w->setEnabled(true);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
