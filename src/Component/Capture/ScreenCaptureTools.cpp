// Drawing on the capture: the tools, their panels, strokes, the text box and undo.

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

#include "Common/language/AppLanguage.h"
#include "Component/Capture/ScreenCaptureForm.h"
#include "Component/Capture/ScreenCaptureFrame.h"
#include "ui/Palette.h"

namespace Quillmead::Vostrel {

using namespace CaptureGeometry;

namespace {

// A filled head at the end of the line, penWidth / 3 + 6 wide and long.
void DrawArrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color, int penWidth) {
    const double head = penWidth / 3 + 6;
    const QLineF line(from, to);
    if (line.length() < 1) return;
    const QPointF dir = (to - from) / line.length();
    const QPointF normal(-dir.y(), dir.x());
    const QPointF base = to - dir * head;
    p.setPen(QPen(color, penWidth / 2 + 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, base + dir * 1.0);
    QPainterPath path;
    path.moveTo(to);
    path.lineTo(base + normal * (head / 2));
    path.lineTo(to - dir * (head - 3.1));
    path.lineTo(base - normal * (head / 2));
    path.closeSubpath();
    p.fillPath(path, color);
}

}  // namespace

QImage TScreenCaptureForm::CropInner() const {
    const QRect inner = m_frame->Inner();
    return inner.isEmpty() ? QImage() : image3.copy(inner);  // copy() of an empty rectangle is all
}

void TScreenCaptureForm::Blend(const QImage& region) {
    QPainter p(&image3);
    p.drawImage(m_frame->Inner().topLeft(), region);
    p.end();
    m_dimmed = QImage();
    update();
}

void TScreenCaptureForm::PushUndo(const QImage& picture) {
    undoList.push_back(picture.copy());
}

int TScreenCaptureForm::ChosenFontSize() const {
    return m_fontSizes ? m_fontSizes->currentText().toInt() : 12;
}

void TScreenCaptureForm::CheckToolButton(int tool) {
    for (size_t i = 0; i < m_toolButtons.size(); ++i)
        m_toolButtons[i]->setChecked(static_cast<int>(i) == tool);
}

void TScreenCaptureForm::ChooseTool(int tool) {
    toolType = tool;
    textToolChosen = tool == ToolText;
    if (tool == ToolText && !m_fontSizes) {
        // The font-size list, made on the first choice of the text tool.
        m_fontSizes = new QComboBox(m_textFont);
        for (const char* size : {"8", "9", "10", "11", "12", "14", "16", "18", "20"})
            m_fontSizes->addItem(size);
        m_fontSizes->setMaxVisibleItems(5);
        // Dark like the bar, with light text.
        QPalette dark = m_fontSizes->palette();
        dark.setColor(QPalette::Button, Palette::CaptureBarLight);
        dark.setColor(QPalette::ButtonText, Qt::white);
        dark.setColor(QPalette::Base, Palette::CaptureBarDeep);
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Highlight, Palette::Accent);
        m_fontSizes->setPalette(dark);
        static_cast<QHBoxLayout*>(m_textFont->layout())->addWidget(m_fontSizes);
        connect(m_fontSizes, &QComboBox::currentTextChanged, this, [this] {
            QFont f = m_textBox->font();
            f.setPointSize(ChosenFontSize());
            m_textBox->setFont(f);
            FitTextBox();
        });
        m_fontSizes->setCurrentText(QStringLiteral("12"));
    }
    ShowToolPanels(tool == ToolText);
    CheckToolButton(tool);
}

void TScreenCaptureForm::RectClick() {
    ChooseTool(ToolRectangle);
}
void TScreenCaptureForm::eclClick() {
    ChooseTool(ToolEllipse);
}
void TScreenCaptureForm::LineBtnClick() {
    ChooseTool(ToolLine);
}
void TScreenCaptureForm::ArrowBtnClick() {
    ChooseTool(ToolArrow);
}
void TScreenCaptureForm::BRUSHClick() {
    ChooseTool(ToolBrush);
}
void TScreenCaptureForm::AClick() {
    ChooseTool(ToolText);
}
void TScreenCaptureForm::minClick() {
    penWidth = 1;
}
void TScreenCaptureForm::midClick() {
    penWidth = 3;
}
void TScreenCaptureForm::maxClick() {
    penWidth = 6;
}

void TScreenCaptureForm::ColorClick(int index) {
    if (index < 0 || index >= 8) return;
    SetPenColor(kColors[index]);
    curColor = kColors[index];
}

void TScreenCaptureForm::SetPenColor(const QColor& c) {
    // The text being typed takes the colour at once.
    if (m_textBox->isVisible()) {
        QPalette pal = m_textBox->palette();
        pal.setColor(QPalette::Text, c);
        m_textBox->setPalette(pal);
    }
}

void TScreenCaptureForm::ShowToolPanels(bool textTool) {
    m_frame->setCursor(Qt::CrossCursor);
    toolPressed = false;
    textBoxDragging = false;
    toolActive = true;
    m_toolbar->move(ToolbarPlace(FrameRect(), m_toolbar->size(), height(), m_panel->height()));
    m_toolbar->show();
    m_toolbar->raise();
    m_panel->move(m_toolbar->x(), m_toolbar->y() + m_toolbar->height() + 2);
    m_panel->show();
    m_panel->raise();
    m_textFont->setVisible(textTool);
    m_penSizes->setVisible(!textTool);
    if (!textTool) CommitText();
    ScreenCapture::stopkeyhook();
}

void TScreenCaptureForm::BeginStroke(const QPoint& local) {
    toolPressed = true;
    strokeStart = local;
    strokeActive = true;
    m_strokeMoved = false;
    if (baseBitmap.isNull()) baseBitmap = CropInner();
    if (toolType == ToolText && m_textBox->isVisible()) {
        if (!m_textBox->toPlainText().isEmpty())
            CommitText();
        else
            ResetTextBox();
        ScreenCapture::stopkeyhook();
        return;
    }
    textBoxArmed = true;
}

void TScreenCaptureForm::DrawStroke(const QPoint& p) {
    if (toolType == ToolText) {
        if (textBoxArmed && m_textBox->isHidden()) PlaceTextBox(strokeStart);
        return;
    }
    if (toolType > ToolBrush) return;
    m_strokeMoved = true;
    workBitmap = CropInner();
    QPainter painter(&workBitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(curColor, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPoint s = strokeStart;
    switch (toolType) {
        case ToolRectangle:
            painter.drawRect(QRect(std::min(s.x(), p.x()), std::min(s.y(), p.y()), std::abs(p.x() - s.x()),
                                   std::abs(p.y() - s.y())));
            break;
        case ToolEllipse:
            painter.drawEllipse(QRectF(s, QSizeF(p.x() - s.x(), p.y() - s.y())));
            break;
        case ToolLine:
            painter.drawLine(s, p);
            break;
        case ToolArrow:
            DrawArrow(painter, s, p, curColor, penWidth);
            break;
        case ToolBrush:
            painter.drawLine(s, p);
            painter.end();
            // The brush paints into the picture as it goes.
            Blend(workBitmap);
            strokeStart = p;
            return;
        default:
            break;
    }
    painter.end();
    update();
}

void TScreenCaptureForm::StrokeRelease() {
    toolPressed = false;
    if (toolType == ToolText) return;
    strokeActive = false;
    // A press and release without a step draws nothing: an undone stroke never comes back.
    if (!m_strokeMoved || workBitmap.isNull()) return;
    Blend(workBitmap);
    screenBitmap = workBitmap;
    PushUndo(CropInner());
}

void TScreenCaptureForm::cancelClick() {
    toolType = ToolUndo;
    m_panel->hide();
    CommitText();
    if (undoList.empty()) {
        ActionCancelExecute();
        return;
    }
    ResetTextBox();
    undoList.pop_back();
    if (!undoList.empty()) {
        Blend(undoList.back());
    } else {
        toolActive = false;  // the selection can be moved and resized again
        Blend(baseBitmap);
        m_frame->setCursor(Qt::SizeAllCursor);
    }
    CheckToolButton(-1);
}

void TScreenCaptureForm::PlaceTextBox(const QPoint& local) {
    const QRect r = m_frame->Inner();
    const int fontHeight = QFontMetrics(m_textBox->font()).height();
    int left = local.x() + r.left();
    int top = local.y() + r.top();
    if (top + fontHeight + 2 > r.bottom()) top = r.bottom() - fontHeight - 2;
    if (left + m_textBox->width() + 2 > r.right()) left = r.right() - m_textBox->width() - 2;
    m_textBox->move(left, top);
    m_textBox->show();
    m_textBox->raise();
    m_textBox->setFocus();
    SetPenColor(curColor);
}

void TScreenCaptureForm::ResetTextBox() {
    m_textBox->hide();
    m_textBox->clear();
    QFont f = m_textBox->font();
    f.setPointSize(ChosenFontSize());
    m_textBox->setFont(f);
    m_textBox->resize(65, QFontMetrics(f).height() + 2);
    ScreenCapture::stopkeyhook();
}

void TScreenCaptureForm::FitTextBox() {
    if (m_textBox->isHidden()) return;
    const QRect r = m_frame->Inner();
    const QFontMetrics metrics(m_textBox->font());
    int widest = 0;
    const QStringList lines = m_textBox->toPlainText().split(QChar('\n'));
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int charWidth = metrics.horizontalAdvance(QChar('W'));
    // The box grows with the text and never beyond the inner rectangle.
    const int roomRight = r.right() - m_textBox->x() - 2;
    const int roomBelow = r.bottom() - m_textBox->y() - 2;
    const int width = std::min(roomRight, std::max(m_textBox->width(), 2 * charWidth + widest));
    const int height = std::min(roomBelow, static_cast<int>(lines.size()) * metrics.height() + 2);
    m_textBox->resize(std::max(width, 10), std::max(height, metrics.height()));
}

void TScreenCaptureForm::CommitText() {
    if (m_textBox->isHidden()) return;
    const QString text = m_textBox->toPlainText();
    if (text.isEmpty()) {
        ResetTextBox();
        Blend(CropInner());
        textBoxArmed = true;
        return;
    }
    const QRect r = m_frame->Inner();
    workBitmap = CropInner();
    QPainter painter(&workBitmap);
    painter.setFont(m_textBox->font());
    painter.setPen(m_textBox->palette().color(QPalette::Text));
    const QFontMetrics metrics(m_textBox->font());
    const QStringList lines = text.split(QChar('\n'));
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QPoint(m_textBox->x() - r.left(),
                                i * metrics.height() + m_textBox->y() - r.top() + metrics.ascent()),
                         lines[i]);
    painter.end();
    ResetTextBox();
    Blend(workBitmap);
    PushUndo(CropInner());
    screenBitmap = workBitmap;
    textBoxArmed = false;
}

bool TScreenCaptureForm::eventFilter(QObject* watched, QEvent* event) {
    // Esc in the text box ends the text, not the capture.
    if (watched == m_textBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CommitText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace Quillmead::Vostrel
