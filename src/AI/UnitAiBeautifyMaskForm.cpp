/*
 * Paints a translucent panel with a spinner and one line of text, all placed from the widget's
 * current size and a scale read once at construction. A timer advances the frame number and
 * repaints just the spinner's square, while paintEvent draws whichever frame is current. Starting
 * and stopping touch only the timer and that number, so showing and hiding the widget is left to
 * the caller.
 */
#include "AI/UnitAiBeautifyMaskForm.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Common/language/AppLanguage.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

TAiBeautifyMaskForm::TAiBeautifyMaskForm(QWidget* owner) : QWidget(owner) {
    const double s = AppLanguage::GetInstance()->GetSystemScale();
    // A zero or negative scale would collapse the offsets and the font size, so it counts as 1.
    m_scale = s > 0 ? s : 1.0;
    setObjectName(QStringLiteral("AiBeautifyMaskForm"));
    // Covers the input: the operator's clicks stop here while the request runs.
    setAttribute(Qt::WA_NoMousePropagation);
    setAutoFillBackground(false);
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    resize(320, 240);
}

TAiBeautifyMaskForm::~TAiBeautifyMaskForm() = default;

QPoint TAiBeautifyMaskForm::ImagePos(const QSize& size, double s) {
    const QSize image = ImageSize();
    // The spinner keeps its 32 pixels at every scale; only the upward shift grows. At 320 x 240
    // and scale 1 it lands at (144, 94).
    return {(size.width() - image.width()) / 2,
            int(std::trunc((size.height() - image.height()) / 2 - 10 * s))};
}

QRect TAiBeautifyMaskForm::TextRect(const QSize& size, double s) {
    // This is the bottom edge of a picture centred without the shift: at height 240 it is 136, so
    // the text runs from 131 to 151, 5 below the raised spinner.
    const int middle = (size.height() + ImageSize().height()) / 2;
    const int top = int(std::trunc(middle - 5 * s)), bottom = int(std::trunc(middle + 15 * s));
    return QRect(0, top, size.width(), bottom - top);
}

QString TAiBeautifyMaskForm::Caption() const {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("String", 10212, "内容生成中..."));
}

void TAiBeautifyMaskForm::StartAnimation() {
    m_timer.start();
}

void TAiBeautifyMaskForm::StopAnimation() {
    m_frame = 0;
    m_timer.stop();
    // No tick follows the stop, so frame 0 has to be requested here.
    update(QRect(ImagePos(size(), m_scale), ImageSize()));
}

void TAiBeautifyMaskForm::OnTimer() {
    m_frame = (m_frame + 1) % kFrames;
    // Only the picture's square changes.
    update(QRect(ImagePos(size(), m_scale), ImageSize()));
}

void TAiBeautifyMaskForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The input shows faintly through the mask.
    QLinearGradient background(0, 0, 0, height());
    QColor top = Palette::White, bottom = Palette::AiBubbleMist;
    top.setAlpha(kAlpha);
    bottom.setAlpha(kAlpha);
    background.setColorAt(0, top);
    background.setColorAt(1, bottom);
    p.fillRect(rect(), background);
    p.drawPixmap(ImagePos(size(), m_scale), Pictures::SpinnerFrame(m_frame, kFrames, ImageSize(),
                                                                   devicePixelRatioF(), Palette::AiViolet));
    QFont font = this->font();
    // Qt wants a pixel size above zero, which truncation at a tiny scale would miss.
    font.setPixelSize(std::max(1, int(std::trunc(14 * m_scale))));
    font.setBold(false);
    p.setFont(font);
    p.setPen(Palette::MutedText);
    const QRect box = TextRect(size(), m_scale);
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
               QFontMetrics(font).elidedText(Caption(), Qt::ElideRight, box.width()));
}
