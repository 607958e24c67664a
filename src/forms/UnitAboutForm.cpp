#include "forms/UnitAboutForm.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

#include "Common/config/AppConfig.h"
#include "Common/config/ServerConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitShadow.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

#ifndef VOSTREL_PROGRAM_VERSION
#define VOSTREL_PROGRAM_VERSION ""
#endif

namespace {

constexpr int kWidth = 476;
constexpr int kHeight = 306;

QString AboutText(const char* key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TAboutForm", key, def));
}

}  // namespace

QString TAboutForm::GetFileVersion() {
    return QStringLiteral(VOSTREL_PROGRAM_VERSION);
}

TAboutForm::TAboutForm(QWidget* owner) : TModalFormEx(owner) {
    setObjectName("TAboutForm");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("TAboutForm { background: " + Palette::Css(Palette::AboutFrame) + "; }");
    setFixedSize(kWidth, kHeight);
    setWindowTitle(AboutText("10003", "关于Vostrel"));
    setToolTip(windowTitle());

    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(1, 1, kWidth - 2, kHeight - 2);
    panel->setStyleSheet("#Panel1 { background: white; }");
    BuildBanner(panel);
    BuildTextLines(panel);
    BuildCloseButton();
    UpdateControlsFont(this);
    for (QLabel* l : {labelVersion, labelName, labelLink}) {
        QFont f = l->font();
        f.setPixelSize(14);
        l->setFont(f);
    }
    ShadowForm = new TShadowForm(this);
    ShadowForm->BindOwner(1);
}

// The banner with the slogan drawn on it.
void TAboutForm::BuildBanner(QWidget* panel) {
    VirtualImage1 = new QLabel(panel);
    VirtualImage1->setObjectName("VirtualImage1");
    VirtualImage1->setGeometry(0, 0, kWidth - 2, 155);
    VirtualImage1->setPixmap(Pictures::Pixmap("about-banner", QSize(kWidth - 2, 155), this, QColor()));
    VirtualImage1->installEventFilter(this);

    // The slogan is drawn as text on the banner, in the pack's words.
    ImageWord = new QLabel(AboutText("10004", "让每一次对话都更有温度"), VirtualImage1);
    ImageWord->setObjectName("ImageWord");
    ImageWord->setTextFormat(Qt::PlainText);
    ImageWord->setAlignment(Qt::AlignCenter);
    ImageWord->setGeometry(124, 108, 228, 26);
    ImageWord->setStyleSheet("color: white; background: transparent;");
    QFont sloganFont = ImageWord->font();
    sloganFont.setPixelSize(15);
    sloganFont.setBold(true);
    ImageWord->setFont(sloganFont);
}

void TAboutForm::BuildTextLines(QWidget* panel) {
    labelVersion = new QLabel(panel);
    labelVersion->setObjectName("labelVersion");
    labelVersion->setToolTip(AboutText("10002", "labelVersion"));
    labelName = new QLabel(AboutText("10001", "Copyright © Quillmead. All rights reserved."), panel);
    labelName->setObjectName("labelName");
    labelName->setToolTip(labelName->text());
    labelLink = new QLabel(AboutText("10000", "www.quillmead.example"), panel);
    labelLink->setObjectName("labelLink");
    labelLink->setToolTip(labelLink->text());
    labelLink->setCursor(Qt::PointingHandCursor);
    labelLink->setStyleSheet("color: " + Palette::Css(Palette::AccentStrong) + ";");
    for (QLabel* l : {labelVersion, labelName, labelLink}) {
        l->setTextFormat(Qt::PlainText);
        l->installEventFilter(this);
    }
    labelVersion->setStyleSheet("color: black;");
    labelName->setStyleSheet("color: black;");
}

void TAboutForm::BuildCloseButton() {
    btnClose = new TImageButton(VirtualImage1);
    btnClose->setObjectName("btnClose");
    btnClose->setGeometry(438, 20, 22, 22);
    btnClose->setToolTip(
        QString::fromStdString(AppLanguage::GetInstance()->GetText("String", "10163", "关闭")));
    btnClose->SetBackground(Palette::NoFill);
    btnClose->SetPictures(Pictures::Pixmap("close", QSize(18, 18), this, Qt::white),
                          Pictures::Pixmap("close", QSize(18, 18), this, Palette::AboutCloseHover));
    connect(btnClose, &QAbstractButton::clicked, this, [this] { CloseForm(); });
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::showEvent(QShowEvent* event) {
    labelVersion->setText("Vostrel V" + GetFileVersion());
    PlaceLabels();
    TModalFormEx::showEvent(event);
}

void TAboutForm::PlaceLabels() {
    // Centred by their text widths, one under the other.
    const QFontMetrics metrics(labelVersion->font());
    int top = 194;
    for (QLabel* l : {labelVersion, labelName, labelLink}) {
        const int w = metrics.horizontalAdvance(l->text()) + 2;
        const int h = metrics.height() + 2;
        l->setGeometry((kWidth - 2 - w) / 2, top, w, h);
        top += h + 10;
    }
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labelLink) {
        if (event->type() == QEvent::Enter)
            labelLink->setStyleSheet("color: " + Palette::Css(Palette::DialogLinkHover) + ";");
        if (event->type() == QEvent::Leave)
            labelLink->setStyleSheet("color: " + Palette::Css(Palette::AccentStrong) + ";");
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            LaunchDefaultBrowserWithUrl(AppConfig::GetServerConfig()->AboutUrl);
            return true;
        }
        return false;
    }
    if ((watched == VirtualImage1 || watched == labelVersion || watched == labelName) &&
        event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return true;
    }
    return TModalFormEx::eventFilter(watched, event);
}

void TAboutForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return;
    }
    TModalFormEx::mousePressEvent(event);
}

void TAboutForm::CloseForm() {
    // A window marked modal frees itself here.
    CloseModalEx();
}
