#include "Frame/BrowserFrame/UnitSinglePageForms.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWindow>

#include "Common/EncodingUtil.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentOperatorCalls.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel {

namespace {
QString SinglePageText(const char* section, int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, def));
}

// An error code as shown and logged: letters, digits and '-' only, at most 16 of them.
QString ShownCode(const QString& code) {
    static const QRegularExpression plain("^[A-Za-z0-9-]{1,16}$");
    return plain.match(code).hasMatch() ? code : QString();
}

// Reads the loaded document: empty for a page, else its type and the start of its text.
const char kDocumentProbe[] =
    "(function(){var t=String(document.contentType||'');"
    "if(t.indexOf('html')>=0||t.indexOf('xml')>=0)return '';"
    "var b=document.body?String(document.body.innerText||''):'';"
    "return t+'\\n'+b.slice(0,4096);})()";
}  // namespace

std::string BuildVisitorQuery(const Visitor* visitor) {
    kPreventParam p;
    if (visitor) {
        p.vid = visitor->id;
        p.imType = visitor->channelType;
        p.imtpFlag = visitor->imTypeFlag;
        p.ip = visitor->ip;
        const bool im = p.imType == "wechat" || p.imType == "sdkchat" || p.imType == "yichat";
        p.userId = im ? visitor->GetImAccount(p.imType) : visitor->userId;
        p.userName = visitor->GetDisplayName();
        if (p.userId.empty()) p.userId = p.vid;
        if (p.userName.empty()) p.userName = p.vid;
    }
    auto e = [](const std::string& v) { return EncodeHelper::Encode2URLParamValue(v); };
    return "&vid=" + e(p.vid) + "&imType=" + e(p.imType) + "&imtpFlag=" + e(p.imtpFlag) + "&ip=" + e(p.ip) +
           "&userId=" + e(p.userId) + "&userName=" + e(p.userName);
}

TSinglePageForm::TSinglePageForm(QWidget* owner, int width, int height, bool popupTitle, const QString& title)
    : TModalFormEx(owner) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("background: white;");
    resize(width, height);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(popupTitle ? MakePopupTitle(title) : MakePlainTitleBar(title));
    AddPageAndFailureText(layout);
    // Esc closes the window wherever its focus is, the page included (the page keeps its keys).
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { CloseWindow(); });
    ShadowForm = new TShadowForm(this);
    ShadowForm->BindOwner(1);
    UpdateControlsFont(this);
}

QWidget* TSinglePageForm::MakePopupTitle(const QString& title) {
    PopupTitleFrame1 = new TPopupTitleFrame(this);
    PopupTitleFrame1->setFixedHeight(48);
    PopupTitleFrame1->DragTarget = this;
    PopupTitleFrame1->LabelTitle->setText(title);
    PopupTitleFrame1->LabelTitle->setToolTip(title);
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this, [this] { CloseWindow(); });
    return PopupTitleFrame1;
}

QWidget* TSinglePageForm::MakePlainTitleBar(const QString& title) {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(42);
    auto* row = new QHBoxLayout(bar);
    imgTitle = new QLabel(title, bar);
    btnClose = new QPushButton(bar);
    btnClose->setAutoDefault(false);  // Enter belongs to the page, it never closes the window
    btnClose->setIcon(Pictures::Icon("close"));
    btnClose->setFlat(true);
    btnClose->setFixedSize(22, 22);
    row->addWidget(imgTitle, 1);
    row->addWidget(btnClose);
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseWindow(); });
    return bar;
}

void TSinglePageForm::AddPageAndFailureText(QVBoxLayout* layout) {
    ChromiumFrame1 = new TChromiumFrame(this);
    layout->addWidget(ChromiumFrame1, 1);
    LabelLoadFailed = new QLabel(this);
    LabelLoadFailed->setObjectName("LabelLoadFailed");
    LabelLoadFailed->setAlignment(Qt::AlignCenter);
    LabelLoadFailed->setWordWrap(true);
    LabelLoadFailed->setTextFormat(Qt::PlainText);
    LabelLoadFailed->setContentsMargins(24, 24, 24, 24);
    LabelLoadFailed->setStyleSheet("color: " + Palette::Css(Palette::TextSecondary) + ";");
    LabelLoadFailed->hide();
    layout->addWidget(LabelLoadFailed, 1);
    connect(ChromiumFrame1->Page(), &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) { OnLoadingChanged(info); });
}

void TSinglePageForm::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            LabelLoadFailed->hide();
            ChromiumFrame1->show();
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            CheckLoadedDocument();
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            // A load replaced by the next one is no failure.
            if (info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() == -3)
                break;
            ShowLoadFailure(QString::number(info.errorCode()));
            break;
        default:
            break;
    }
}

void TSinglePageForm::LoadPage(int pageType, const std::string& extra) {
    ChromiumFrame1->LoadUrl(QString::fromStdString(TPageUrlManager::Instance().GetPageUrl(pageType, extra)));
}

void TSinglePageForm::CheckLoadedDocument() {
    QPointer<TSinglePageForm> self(this);
    ChromiumFrame1->Page()->runJavaScript(
        QString::fromLatin1(kDocumentProbe), QWebEngineScript::ApplicationWorld,
        [self](const QVariant& result) {
            const QString found = result.toString();
            if (!self || found.isEmpty()) return;
            // The service's error answers are JSON objects with a "code".
            const QString text = found.section('\n', 1);
            const QJsonObject answer = QJsonDocument::fromJson(text.toUtf8()).object();
            const QJsonValue code = answer.value("code");
            self->ShowLoadFailure(code.isString()   ? code.toString()
                                  : code.isDouble() ? QString::number(code.toInt())
                                                    : QString());
        });
}

void TSinglePageForm::ShowLoadFailure(const QString& code) {
    const QString shown = ShownCode(code);
    LOG_ERROR(VPOS, "page window " + std::string(metaObject()->className()) + " has no page (code " +
                        (shown.isEmpty() ? std::string("none") : shown.toStdString()) + ")");
    QString text = SinglePageText("TSinglePageForm", 10000, "页面没有打开，请稍后再试。");
    if (!shown.isEmpty()) text += "\n" + SinglePageText("TSinglePageForm", 10001, "错误代码：%1").arg(shown);
    LabelLoadFailed->setText(text);
    ChromiumFrame1->hide();
    LabelLoadFailed->show();
}

void TSinglePageForm::ShowWithRule(QWidget* owner) {
    if (owner) {
        ShowModalEx(owner);
    } else if (CurrentAgentFaces()) {
        // Truly modal, around the windows the agent keeps on top.
        CurrentAgentFaces().operators->ShowModalForm([this] { return exec(); });
    } else {
        exec();
    }
}

void TSinglePageForm::CloseWindow() {
    CloseModalEx();
}

void TSinglePageForm::mousePressEvent(QMouseEvent* event) {
    // The image title drags the window.
    if (imgTitle && event->button() == Qt::LeftButton && event->position().y() < 42 && windowHandle())
        windowHandle()->startSystemMove();
    TModalFormEx::mousePressEvent(event);
}

TCompanyInfoForm::TCompanyInfoForm(QWidget* owner)
    : TSinglePageForm(owner, 420, 476, false, SinglePageText("TCompanyInfoForm", 10000, "公司信息")) {
    setWindowTitle(SinglePageText("TCompanyInfoForm", 10000, "公司信息"));
    btnClose->setToolTip(SinglePageText("TPersonalInfoForm", 10001, "关闭"));
    LoadPage(27);
}

TCustomStatusForm::TCustomStatusForm(QWidget* owner)
    : TSinglePageForm(owner, 385, 380, true, SinglePageText("TCustomStatusForm", 10000, "状态设置")) {}

void TCustomStatusForm::ShowStatusPage(QWidget* owner) {
    LoadPage(36);
    ShowWithRule(owner);
}

TPersonalInfoForm::TPersonalInfoForm(QWidget* owner)
    : TSinglePageForm(owner, 500, 603, false, SinglePageText("TPersonalInfoForm", 10000, "个人信息")) {
    setWindowTitle(SinglePageText("TPersonalInfoForm", 10000, "个人信息"));
    btnClose->setToolTip(SinglePageText("TPersonalInfoForm", 10001, "关闭"));
    TimerLoadUrl.setInterval(600);
    TimerLoadUrl.setSingleShot(true);
    connect(&TimerLoadUrl, &QTimer::timeout, this, [this] {
        if (!pageLoaded) {
            pageLoaded = true;
            LoadPage(26);
        }
    });
    TimerLoadUrl.start();
}

void TPersonalInfoForm::showEvent(QShowEvent* event) {
    TSinglePageForm::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const int available = screen->availableGeometry().height();
        if (available < height()) resize(width(), available);
    }
    if (pageLoaded && ChromiumFrame1->Page()) ChromiumFrame1->Page()->triggerAction(QWebEnginePage::Stop);
    LoadPage(26);
}

TPreventForm::TPreventForm(QWidget* owner)
    : TSinglePageForm(owner, 869, 550, true, SinglePageText("TPreventForm", 10000, "黑名单设置")) {}

void TPreventForm::ShowPreventPage(int kind, const Visitor* visitor, QWidget* owner) {
    const std::string query = BuildVisitorQuery(visitor);
    const int types[] = {28, 29, 30};
    const std::string url =
        kind >= 0 && kind <= 2 ? TPageUrlManager::Instance().GetPageUrl(types[kind], query) : std::string();
    ChromiumFrame1->LoadUrl(QString::fromStdString(url));
    ShowWithRule(owner);
}

TWechatNoticeForm::TWechatNoticeForm(QWidget* owner)
    : TSinglePageForm(owner, 890, 600, true, SinglePageText("TWechatNoticeForm", 10000, "微信通知")) {
    tmrForLoad.setInterval(1000);
    tmrForLoad.setSingleShot(true);
    connect(&tmrForLoad, &QTimer::timeout, this, [this] { LoadPage(39); });
    tmrForLoad.start();
}

void TWechatNoticeForm::ShowNoticeWindow(QWidget* owner) {
    ShowWithRule(owner);
}

}  // namespace Quillmead::Vostrel
