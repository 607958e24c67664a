#include "forms/UnitLoginSettingFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/TCComboBox.h"
#include "forms/LoginWidgets.h"
#include "runtime/Loger.h"
#include "session/IEProxyHelper.h"
#include "ui/ButtonStyle.h"
#include "ui/DesktopSettings.h"
#include "ui/Palette.h"

using namespace Quillmead::Vostrel;

namespace {
QString SettingText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TLoginSettingFrame", key, def));
}
QLabel* PlaceLabel(const QString& text, QWidget* parent, const QRect& at,
                   Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setToolTip(text);
    l->setAlignment(align);
    l->setGeometry(at);
    return l;
}
// A red mark beside a required input.
QLabel* RequiredMark(const QString& text, QWidget* parent, const QRect& at) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Palette::Error);
    l->setPalette(pal);
    l->setStyleSheet("QLabel { color: " + Palette::Css(Palette::Error) + "; }");
    l->setGeometry(at);
    return l;
}
// A red hint under an input, hidden until the input is found missing.
QLabel* HiddenHint(const QString& text, QWidget* parent, const QRect& at) {
    auto* l = new QLabel(text, parent);
    l->setToolTip(text);
    l->setStyleSheet("QLabel { color: " + Palette::Css(Palette::Error) + "; }");
    l->setGeometry(at);
    l->hide();
    return l;
}
QLineEdit* PlaceEdit(QWidget* parent, const QRect& at) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(at);
    return e;
}
}  // namespace

TLoginSettingFrame::TLoginSettingFrame(QWidget* owner, bool buildNow)
    : QWidget(owner), tester(std::make_unique<ProxyTester>()) {
    setObjectName("LoginSettingFrame");
    // The login frame decides the window's size; this page is laid out for 440 x 399.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setMinimumSize(440, 399);
    if (buildNow) Build();
}

bool TLoginSettingFrame::Build() {
    if (m_built) return false;
    m_built = true;
    auto* title = PlaceLabel(SettingText(10004, "代理设置"), this, QRect(30, 40, 200, 30),
                             Qt::AlignLeft | Qt::AlignVCenter);
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    BuildTitleButtons();
    const QFont comboFont = BuildTypeCombo();
    pages = new QStackedWidget(this);
    pages->setGeometry(0, 119, 440, 205);

    QWidget* panelBrowser = BuildBrowserPage();
    QWidget* panelHTTP = BuildHttpPage();
    auto* panelNoProxy = new QWidget(pages);
    pages->addWidget(panelBrowser);
    pages->addWidget(panelHTTP);
    pages->addWidget(panelNoProxy);

    BuildButtons();
    WireInputs();
    UpdateControlsFont(this);
    title->setFont(titleFont);
    typeCombo->SetFont(&comboFont);
    panelIPAddress->Watch(octets[0]);
    SelectTypeFromConfig();
    OnTypeChange(typeCombo->GetItemIndex());
    return true;
}

void TLoginSettingFrame::BuildTitleButtons() {
    const QColor veil = Palette::TitleVeilOnPage;
    btnMinimize = new TTitleButton("minimise", Palette::TitleInkOnPage, veil, this);
    btnMinimize->setToolTip(SettingText(10021, "最小化"));
    btnMinimize->move(374, 0);
    btnClose = new TTitleButton("close", Palette::TitleInkOnPage, veil, this);
    btnClose->setToolTip(SettingText(10022, "关闭"));
    btnClose->move(410, 0);
}

// The proxy type chooser; its font, set again after the controls' font.
QFont TLoginSettingFrame::BuildTypeCombo() {
    PlaceLabel(SettingText(10005, "类型："), this, QRect(20, 83, 68, 32));
    const double scale = AppLanguage::GetInstance()->GetSystemScale();
    typeCombo = new TCComboBox(this, scale);
    typeCombo->SetStyle(1);
    QFont comboFont(GetControlFontName());
    comboFont.setPixelSize(13);
    typeCombo->SetFont(&comboFont);
    for (const QString& entry : {SettingText(10016, "使用浏览器设置"), SettingText(10017, "HTTP代理"),
                                 SettingText(10018, "不使用代理")})
        typeCombo->Items->Add(entry);
    typeCombo->SetItemIndex(0);
    typeCombo->setGeometry(92, 83, 178, 32);
    typeCombo->setCursor(Qt::PointingHandCursor);
    return comboFont;
}

QWidget* TLoginSettingFrame::BuildBrowserPage() {
    // The system's proxy: on this desktop it comes from the environment, so the page says what
    // the program will use.
    auto* panelBrowser = new QWidget(pages);
    const std::string system = IEProxyHelper::IsProxyEnabled() ? IEProxyHelper::GetProxyServer() : "";
    const QString systemText = system.empty()
                                   ? SettingText(10024, "系统未设置代理（环境变量 http_proxy、https_proxy）")
                                   : SettingText(10023, "系统代理：") + QString::fromStdString(system);
    labelSystemProxy =
        PlaceLabel(systemText, panelBrowser, QRect(92, 20, 330, 32), Qt::AlignLeft | Qt::AlignVCenter);
    // The desktop's proxy settings, where the desktop has a known page for them.
    btnSetting = new QPushButton(SettingText(10014, "设置"), panelBrowser);
    btnSetting->setGeometry(92, 60, 90, 32);
    btnSetting->setVisible(!ProxySettingsProgram().program.isEmpty());
    connect(btnSetting, &QPushButton::clicked, this, [] { StartDesktopProgram(ProxySettingsProgram()); });
    return panelBrowser;
}

QWidget* TLoginSettingFrame::BuildHttpPage() {
    auto* panelHTTP = new QWidget(pages);
    PlaceLabel(SettingText(10006, "IP地址："), panelHTTP, QRect(10, 15, 78, 28));
    panelIPAddress = new TBorderPanel(panelHTTP);
    panelIPAddress->setGeometry(92, 15, 213, 28);
    for (int i = 0; i < 4; ++i) {
        octets[i] = new QLineEdit(panelIPAddress);
        MakeBareInput(octets[i]);
        octets[i]->setAlignment(Qt::AlignCenter);
        octets[i]->setMaxLength(3);
        octets[i]->setGeometry(4 + i * 46, 4, 36, 20);
        octets[i]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), octets[i]));
        octets[i]->installEventFilter(this);
        if (i < 3)
            PlaceLabel(SettingText(10000 + (i == 0 ? 0 : i + 1), "."), panelIPAddress,
                       QRect(40 + i * 46, 4, 6, 20), Qt::AlignCenter);
        connect(octets[i], &QLineEdit::textEdited, this, [this, i] { OnOctetChanged(i); });
        connect(octets[i], &QLineEdit::textChanged, panelIPAddress, [this] { panelIPAddress->update(); });
    }
    btnDeleteIP = new TTitleButton("delete", Palette::GreySteel, Palette::NoFill, panelIPAddress);
    btnDeleteIP->setFixedSize(16, 16);
    btnDeleteIP->move(192, 6);
    btnDeleteIP->hide();
    connect(btnDeleteIP, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : octets) e->clear();
        octets[0]->setFocus();
        octets[0]->setCursorPosition(0);
        btnDeleteIP->hide();
    });
    RequiredMark(SettingText(10007, "*"), panelHTTP, QRect(307, 15, 12, 28));
    // The hints have rows of their own, so nothing moves when one shows.
    LabelIp = HiddenHint(SettingText(10001, "请输入代理服务器IP地址"), panelHTTP, QRect(92, 44, 240, 18));
    PlaceLabel(SettingText(10009, "端口："), panelHTTP, QRect(10, 63, 78, 28));
    edtPort = PlaceEdit(panelHTTP, QRect(92, 63, 213, 28));
    edtPort->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edtPort));
    edtPort->setText("8080");
    edtPort->installEventFilter(this);
    RequiredMark(SettingText(10008, "*"), panelHTTP, QRect(307, 63, 12, 28));
    LabelPort = HiddenHint(SettingText(10020, "请输入代理服务器端口"), panelHTTP, QRect(92, 92, 240, 18));
    PlaceLabel(SettingText(10010, "用户名："), panelHTTP, QRect(10, 111, 78, 28));
    edtUser = PlaceEdit(panelHTTP, QRect(92, 111, 213, 28));
    edtUser->installEventFilter(this);
    PlaceLabel(SettingText(10011, "密码："), panelHTTP, QRect(10, 151, 78, 28));
    edtPassword = PlaceEdit(panelHTTP, QRect(92, 151, 213, 28));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->installEventFilter(this);
    btnTest = new QPushButton(SettingText(10015, "测试"), panelHTTP);
    btnTest->setGeometry(320, 151, 90, 28);
    return panelHTTP;
}

void TLoginSettingFrame::BuildButtons() {
    btnConfirm = new QPushButton(SettingText(10013, "保存"), this);
    btnConfirm->setGeometry(215, 337, 90, 32);
    btnCancel = new QPushButton(SettingText(10012, "取消"), this);
    btnCancel->setGeometry(320, 337, 90, 32);
    for (QPushButton* b : {btnSetting, btnTest, btnConfirm, btnCancel}) {
        b->setToolTip(b->text());
        b->setCursor(Qt::PointingHandCursor);
        NeverDefault(b);
    }
    ButtonStyle::SetButtonColor(btnCancel, 3);
    ButtonStyle::SetButtonColor(btnTest, 3);
    ButtonStyle::SetButtonColor(btnSetting, 3);
    ButtonStyle::SetButtonColor(btnConfirm, 1);
}

void TLoginSettingFrame::WireInputs() {
    typeCombo->OnChange = [this](QObject*) { OnTypeChange(typeCombo->GetItemIndex()); };
    connect(btnTest, &QPushButton::clicked, this, &TLoginSettingFrame::btnTestClick);
    connect(btnMinimize, &QPushButton::clicked, this, [this] { window()->showMinimized(); });
    setTabOrder(octets[0], octets[1]);
    setTabOrder(octets[1], octets[2]);
    setTabOrder(octets[2], octets[3]);
    setTabOrder(octets[3], edtPort);
    setTabOrder(edtPort, edtUser);
    setTabOrder(edtUser, edtPassword);
}

void TLoginSettingFrame::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Palette::PagePale);
}

TLoginSettingFrame::~TLoginSettingFrame() = default;

void TLoginSettingFrame::SelectTypeFromConfig() {
    switch (AppConfig::GetProxyConfig()->Type) {
        case 0:
            typeCombo->SetItemIndex(2);
            break;
        case 1:
            typeCombo->SetItemIndex(0);
            break;
        case 2:
            typeCombo->SetItemIndex(1);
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
    OnTypeChange(typeCombo->GetItemIndex());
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
                // After three digits the focus has moved on already: a "." typed next only ends
                // that move, so a typed dotted address lands part by part.
                if (!octets[i]->text().isEmpty()) MoveToNextOctet(i);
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
