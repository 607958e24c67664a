/*
 * Runs a modal, frameless window that previews a picture and reports whether the user takes the
 * picture or the text. The constructor builds the empty panels; the buttons, the preview and the
 * shadow are made on the first show, because they need the picture path and texts that the caller
 * sets beforehand. Each button goes through Choose, which stores the selection and ends the modal
 * loop. Later moves and resizes are passed on to the separate shadow window, and a resize also
 * places the preview anew.
 */
#include "Component/UnitSelectDataForm.h"

#include <QBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "Common/language/AppLanguage.h"
#include "Component/ColorButton.h"
#include "Component/RichShadowForm.h"
#include "Controls/ControlFonts.h"
#include "ui/CommonUi.h"
#include "ui/FrameEdges.h"
#include "ui/Palette.h"

namespace Quillmead::Component {

namespace {

const QColor kTextColor(69, 69, 69);

QString SelectText(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The close button's three pictures: normal, hot, pressed (no disabled one).
QList<QPixmap> ClosePictures() {
    QList<QPixmap> list;
    for (const QColor& c : {Palette::IconGrey, Palette::Accent, Palette::PasteAccentDeep}) {
        QPixmap pixmap(48, 48);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c, 2));
        p.drawLine(18, 18, 30, 30);
        p.drawLine(30, 18, 18, 30);
        list << pixmap;
    }
    return list;
}

void PlainStyle(TColorButton* b) {
    b->Normal = {Qt::white, Palette::Border};
    b->Hot = {Palette::AccentPale, Palette::Accent};
    b->Pressed = {Palette::AccentPalePressed, Palette::Accent};
    b->Disabled = {Palette::BorderLight, Palette::BorderLight};
}

void AccentStyle(TColorButton* b) {
    b->Normal = {Palette::Accent, Palette::Accent};
    b->Hot = {Palette::AccentLight, Palette::AccentLight};
    b->Pressed = {Palette::Accent, Palette::Accent};
    b->Disabled = {Palette::BorderLight, Palette::BorderLight};
}

void SetTextColor(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

}  // namespace

TUnitSelectDataForm::TUnitSelectDataForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("选择粘贴的形式"));
    setModal(true);
    resize(600, 400);
    // Without tracking, move events arrive just while a button is held, and the resize cursor
    // would not appear on hovering.
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    // The 3-pixel margin keeps the child panels off the 2-pixel resize band; over a panel,
    // eventFilter would turn the press into a move.
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(6);
    m_title = new QWidget(this);
    m_title->setFixedHeight(47);
    auto* titleLayout = new QHBoxLayout(m_title);
    titleLayout->setContentsMargins(20, 0, 0, 0);
    m_titleLabel = new QLabel(QStringLiteral("选择粘贴的形式"), m_title);
    QFont titleFont(kInterfaceFace);
    titleFont.setBold(true);
    titleFont.setPixelSize(20);
    m_titleLabel->setFont(titleFont);
    SetTextColor(m_titleLabel, kTextColor);
    titleLayout->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    titleLayout->addStretch();
    layout->addWidget(m_title);

    m_previewPanel = new QWidget(this);
    // The label is in no layout: FitImage places it by hand. Scaled contents stretch the pixmap to
    // that rectangle, so the proportions depend on FitPreview.
    m_preview = new QLabel(m_previewPanel);
    m_preview->setScaledContents(true);
    m_preview->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_previewPanel, 1);

    m_bottom = new QWidget(this);
    m_bottom->setFixedHeight(41);
    layout->addWidget(m_bottom);

    for (QWidget* w :
         {static_cast<QWidget*>(m_title), m_previewPanel, m_bottom, static_cast<QWidget*>(m_preview)})
        w->installEventFilter(this);
}

TUnitSelectDataForm::~TUnitSelectDataForm() {
    // The shadow has no parent, so Qt does not delete it with the dialog; the QPointer is null if
    // it was never made or is already gone.
    if (m_shadow) delete m_shadow.data();
}

void TUnitSelectDataForm::SetFormLanguage(const SelectFormLanguage& language) {
    Texts = language;
}

void TUnitSelectDataForm::Choose(int selectType, int result) {
    // SelectType is set first, since done ends exec and the caller reads it right after.
    SelectType = selectType;
    done(result);
}

void TUnitSelectDataForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_toPicture doubles as the mark that FormShow has run; a second run on a later show would
    // add the buttons again.
    if (!m_toPicture) FormShow();
}

void TUnitSelectDataForm::FormShow() {
    QImageReader reader(SelectText(ImagePath));
    const QImage image = reader.read();
    // An unreadable picture leaves m_pictureSize invalid, so FitPreview returns the current
    // rectangle and the choice is still offered without a preview.
    if (image.isNull()) {
        WriteComponentLog("TUnitSelectDataForm::FormShow",
                          "the preview cannot be loaded: " + reader.errorString().toStdString());
    } else {
        m_pictureSize = image.size();
        m_preview->setPixmap(QPixmap::fromImage(image));
    }
    const int w = Texts.Language == "en" ? 140 : 90;
    QFont font(kInterfaceFace);
    font.setPointSize(11);

    auto* bottomLayout = new QHBoxLayout(m_bottom);
    bottomLayout->setContentsMargins(3, 3, 3, 3);
    bottomLayout->setSpacing(3);
    bottomLayout->addStretch();
    m_toPicture = new TColorButton(m_bottom);
    m_toPicture->setFixedSize(w, 32);
    m_toPicture->setFont(font);
    SetTextColor(m_toPicture, Qt::white);
    m_toPicture->setText(SelectText(Texts.ToPictureText));
    AccentStyle(m_toPicture);
    connect(m_toPicture, &QPushButton::clicked, this, [this] { Choose(0, mrOk); });
    bottomLayout->addWidget(m_toPicture);
    bottomLayout->addSpacing(5);
    m_keepText = new TColorButton(m_bottom);
    m_keepText->setFixedSize(w, 32);
    m_keepText->setFont(font);
    SetTextColor(m_keepText, kTextColor);
    m_keepText->setText(SelectText(Texts.KeepTextText));
    PlainStyle(m_keepText);
    connect(m_keepText, &QPushButton::clicked, this, [this] { Choose(2, mrOk); });
    bottomLayout->addWidget(m_keepText);

    m_close = new TColorButton(m_title);
    m_close->setFixedSize(47, 47);
    m_close->SetImageList(ClosePictures());
    m_close->SetImageBtn(true);
    // Closing also stores 2, so a caller must look at the result, mrClose, to tell it from keeping
    // the text.
    connect(m_close, &QPushButton::clicked, this, [this] { Choose(2, mrClose); });
    static_cast<QHBoxLayout*>(m_title->layout())->addWidget(m_close);

    m_shadow = new TRichShadowForm(nullptr);
    m_shadow->SetShadowMode(1);
    m_shadow->FollowWindow(frameGeometry());
    m_shadow->show();
    // The shadow was shown last and could lie over the dialog, so the dialog is brought back to
    // the front.
    raise();
    m_titleLabel->setText(SelectText(Texts.Title));
    setWindowTitle(m_titleLabel->text());
    // Forces the pending layout now, because FitImage reads the panel's size.
    layout()->activate();
    FitImage();
}

QRect TUnitSelectDataForm::FitPreview(int pw, int ph, int PW, int PH, const QRect& current) {
    if (pw <= 0 || ph <= 0) return current;  // no picture: the preview keeps its size
    // A picture smaller than the panel both ways is centred unscaled: 100x50 in 400x300 goes to
    // left 150, top 125.
    if (pw < PW && ph < PH) return QRect((PW - pw) / 2, (PH - ph) / 2, pw, ph);
    // Wide pictures fill the width, or the height if they would get too tall: 1000x500 in 600x200
    // has r = 2 and wants height 300, so height becomes 200, width 400, left 100 and top 0.
    if (pw > 0 && ph > 0 && ph < pw) {
        const float r = static_cast<float>(pw) / static_cast<float>(ph);
        int width = PW;
        int height = static_cast<int>(static_cast<float>(PW) / r);
        int left = 0;
        if (PH < height) {
            height = PH;
            width = static_cast<int>(static_cast<float>(PH) * r);
            left = (PW - width) / 2;
        }
        return QRect(left, (PH - height) / 2, width, height);
    }
    if (pw > 0 && ph > 0 && pw < ph) {
        // Tall pictures fill the height first: 300x600 in 400x300 has r = 0.5 and becomes 150x300
        // at left 125. If that is too wide, the width leads: 400x800 in 100x300 becomes 100x200 at
        // top 50.
        const float r = static_cast<float>(pw) / static_cast<float>(ph);
        int height = PH;
        int width = static_cast<int>(static_cast<float>(PH) * r);
        if (PW >= width) return QRect((PW - width) / 2, 0, width, height);
        width = PW;
        height = static_cast<int>(static_cast<float>(PW) / r);
        return QRect((PW - width) / 2, (PH - height) / 2, width, height);
    }
    return current;
}

void TUnitSelectDataForm::FitImage() {
    m_preview->setGeometry(FitPreview(m_pictureSize.width(), m_pictureSize.height(), m_previewPanel->width(),
                                      m_previewPanel->height(), m_preview->geometry()));
}

Qt::Edges TUnitSelectDataForm::HitTest(const QPoint& p, const QRect& frame) {
    return ResizeEdgesAt(p, frame, 2, Qt::RightEdge | Qt::BottomEdge);
}

void TUnitSelectDataForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resize events can come before FormShow has made the close button, whose width is needed
    // below.
    if (!m_close) return;
    if (m_shadow) m_shadow->FollowWindow(frameGeometry());
    const int least = m_titleLabel->x() + m_titleLabel->width() + 2 * m_close->width();
    // Keeps room for the title and two close-button widths: a label at x 20 and 160 wide gives 20
    // + 160 + 94 = 274. The resize event this causes finds the width sufficient and does not
    // resize again.
    if (width() < least) resize(least, height());
    FitImage();
}

void TUnitSelectDataForm::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (m_shadow) m_shadow->FollowWindow(frameGeometry());
}

void TUnitSelectDataForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    QWindow* window = windowHandle();
    if (!window) return;
    const Qt::Edges edges = HitTest(event->globalPosition().toPoint(), frameGeometry());
    if (edges)
        window->startSystemResize(edges);
    else
        window->startSystemMove();
}

void TUnitSelectDataForm::mouseMoveEvent(QMouseEvent* event) {
    const Qt::Edges edges = HitTest(event->globalPosition().toPoint(), frameGeometry());
    if (edges)
        setCursor(ResizeCursorOf(edges));
    else
        unsetCursor();
    QDialog::mouseMoveEvent(event);
}

bool TUnitSelectDataForm::eventFilter(QObject* watched, QEvent* event) {
    // The panels and the preview move the window like its own background does.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && windowHandle()) {
            windowHandle()->startSystemMove();
            // Consuming the press stops it from travelling up to the dialog, whose mousePressEvent
            // would start a second move.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace Quillmead::Component
