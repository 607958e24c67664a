/*
 * Lays out and paints a speech bubble with an optional picture and title, placed above an anchor
 * or the mouse. SetTooltipInfo stores the content and runs UpdateTooltip, which picks the width,
 * splits the lines, derives the height, places the window and shapes it. Painting works from what
 * that pass left behind: the split lines, the cursor position and the work area. ShowTooltip only
 * shows the window, so the content has to be set first.
 */
#include "Controls/UnitTooltipForm.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "Controls/ControlsCommon.h"
#include "Controls/SoftShadow.h"
#include "Controls/TCControls.h"
#include "Controls/ZListBoxBase.h"
#include "runtime/Loger.h"
#include "ui/Compositing.h"
#include "ui/Palette.h"

TTooltipForm::TTooltipForm(QWidget* owner, double scale)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                         Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
    // The scale comes first because the distances below are computed from it.
    Scale = CorrectedScale(scale);
    MarginX = Scaled(12, Scale);
    MarginY = Scaled(12, Scale);
    PictureGap = 0;
    TitleGap = Scaled(10, Scale);
    MaxWidth = Scaled(400, Scale);
    MaxWideWidth = Scaled(580, Scale);
    OuterMargin = Scaled(12, Scale);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowTitle(QStringLiteral("TooltipForm"));
}

QFont TTooltipForm::FontOf(int points) const {
    QFont f(FontName);
    f.setPointSize(points);
    return f;
}

void TTooltipForm::SetPicture(const QImage& picture) {
    Picture = picture;
    PictureGap = picture.isNull() ? 0 : Scaled(4, Scale);
}

void TTooltipForm::SetTooltipInfo(const QImage& picture, const QString& text, const QString& title,
                                  int anchorY, int anchorX, int contentHeight) {
    ContentHeight = contentHeight;
    // The picture is set before the layout runs, since its gap counts towards the title's width.
    SetPicture(picture);
    Text = text;
    Title = title;
    AnchorY = anchorY;
    AnchorX = anchorX;
    UpdateTooltip(100, anchorX);
}

void TTooltipForm::ShowTooltip() {
    show();
}

void TTooltipForm::HideTooltip() {
    hide();
}

bool TTooltipForm::UpdateTooltip(int, int anchorX) {
    SetTooltipSizeAndPosition(anchorX);
    // A height other than -1 replaces the measured one: at scale 1, a content height of 100 gives
    // a window of 124. The shape is cut afterwards because it depends on the final size.
    if (ContentHeight != -1) resize(width(), 2 * OuterMargin + ContentHeight);
    ShapeForDisplay();
    update();
    return width() > 0 && height() > 0;
}

void TTooltipForm::showEvent(QShowEvent* event) {
    // Shaping again on show picks up a change of compositing since the last layout.
    ShapeForDisplay();
    QWidget::showEvent(event);
}

// Without a compositing manager the transparent shadow round the bubble shows black: there the
// bubble is its outline alone.
void TTooltipForm::ShapeForDisplay() {
    Compositing::ShapeToBodyUnlessComposited(this, [this] {
        if (Compositing::InsideMargin(this, OuterMargin).isEmpty()) return QRegion();
        return QRegion(BubblePath().toFillPolygon().toPolygon());
    });
}

void TTooltipForm::SetTooltipSizeAndPosition(int anchorX) {
    if (MaxWidth <= 0) return;
    const double s = Scale;
    const int OM = OuterMargin, PY = MarginY;
    bool oneLineTitle = false;
    const int W = TooltipWidth(oneLineTitle);
    SplitTooltipLines(W, oneLineTitle);
    // A first estimate, used to see whether the bubble fits above its anchor. At scale 1, one
    // title line and two text lines give 54 + 48 + 10 = 112, and the allowance below makes it 122.
    int H = static_cast<int>((TitleLines.size() + TextLines.size()) * 18 * s + 2 * (OM + PY) +
                             (Title.isEmpty() ? 0 : TitleGap));
    LOG_DEBUG("TTooltipForm::SetTooltipSizeAndPosition",
              "SetTooltipSizeAndPosition Height:" + std::to_string(H));
    H = static_cast<int>(H + 10 * s);

    CursorPos = QCursor::pos();
    // Both forms centre the window, shadow band included, on the anchor or the cursor; an anchorX
    // below 1 selects the cursor.
    int left = anchorX >= 1 ? anchorX - W / 2 : CursorPos.x() - (W - 2 * OM) / 2 - OM;

    // The screen the bubble opens on: its available area bounds both edges.
    const QPoint probe(anchorX >= 1 ? anchorX : CursorPos.x(), AnchorY != -1 ? AnchorY : CursorPos.y());
    QScreen* screen = QGuiApplication::screenAt(probe);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        WorkArea = screen->availableGeometry();
        const int rightEdge = WorkArea.left() + WorkArea.width();
        // On a work area from 0 to 1920, a bubble 224 wide at 1750 would end at 1974, so it moves
        // to 1686. The left edge is checked last and wins when the bubble is wider than the area.
        if (left + W >= rightEdge) left = rightEdge - W - 10;
        if (left < WorkArea.left()) left = WorkArea.left();
    }
    const int topLimit = (screen ? WorkArea.top() : 0) + 46;
    const int top0 = AnchorY != -1 ? AnchorY - H : CursorPos.y() + OffsetY - H;
    // Too little room above: H becomes the height budget for trimming the text. It is only passing
    // through, as the final height is worked out below from the lines that remain.
    if (top0 < topLimit) {
        H = CursorPos.y() + OffsetY - topLimit;
        TrimTextLines(H);
    }
    // With a title, every line counts 18 scaled pixels; text alone uses the line height measured
    // in TooltipWidth.
    if (!Title.isEmpty())
        H = static_cast<int>((TitleLines.size() + TextLines.size()) * 18 * s + 2 * (OM + PY) + 5 * s);
    else
        H = static_cast<int>(m_lineHeight * TextLines.size() + 2 * (OM + PY) + 5 * s);
    // An anchored window reaches OuterMargin below AnchorY, which puts the body's bottom edge
    // exactly on it. With AnchorY 500 and H 107 the top is 405, the window ends at 512 and the
    // body at 500.
    int top = AnchorY != -1 ? AnchorY - H + OM : CursorPos.y() + OffsetY - H;
    if (screen && top < WorkArea.top()) top = WorkArea.top();
    setGeometry(left, top, W, H);
}

// The bubble's width for its title and text; whether the title fits on one line.
int TTooltipForm::TooltipWidth(bool& oneLineTitle) {
    const int OM = OuterMargin, PX = MarginX;
    const QFont titleFont = FontOf(TitleFontSize);
    const QFontMetrics titleMetrics(titleFont);

    int widest = 0;
    for (const QString& piece : TCControls::SplitLines(Title))
        widest = std::max(widest, titleMetrics.horizontalAdvance(piece));
    const int titleW = widest + 2 * PX + PictureGap + 14;
    widest = 0;
    // Reset for each layout; the loop leaves the height of the last piece measured.
    m_lineHeight = 0;
    for (const QString& piece : TCControls::SplitLines(Text)) {
        int w = 0, h = 0;
        TCControls::GetTextSizeByFontName(FontName, TextFontSize, piece, w, h);
        widest = std::max(widest, w);
        m_lineHeight = h;
    }
    const int textW = widest + 2 * PX;

    int W;
    oneLineTitle = titleW <= MaxWideWidth;
    // Only a title can widen the bubble past MaxWidth. At scale 1, with padding counted, a title
    // of 300 over a text of 700 gives 424 and the text wraps; a title of 500 gives 524 and stays
    // on one line; a title of 650 gives 604 and wraps.
    if (titleW <= MaxWidth && textW <= MaxWidth)
        W = std::max(titleW, textW) + 2 * OM;
    else if (titleW <= MaxWidth)
        W = MaxWidth + 2 * OM;
    else if (titleW <= MaxWideWidth)
        W = titleW + 2 * OM;
    else
        W = MaxWideWidth + 2 * OM;
    return W;
}

// The title and the text split into the lines of a bubble this wide.
void TTooltipForm::SplitTooltipLines(int W, bool oneLineTitle) {
    const int OM = OuterMargin, PX = MarginX;
    const QFont titleFont = FontOf(TitleFontSize);
    const QFont textFont = FontOf(TextFontSize);
    TitleLines.clear();
    if (!Title.isEmpty()) {
        if (oneLineTitle) {
            TitleLines.append(Title);
        } else {
            // The picture stands beside the title only, so it narrows the title's lines and not
            // the text's. In a window 604 wide the text has 556 pixels; a picture of 16 with its
            // gap of 4 leaves the title 536.
            const int picW = Picture.isNull() ? 0 : Picture.width() + PictureGap;
            TCControls::SplitTextToLines(&titleFont, Title, W - 2 * PX - 2 * OM - picW, -1, &TitleLines,
                                         "...", false, "zh");
        }
    }
    TCControls::SplitTextToLines(&textFont, Text, W - 2 * PX - 2 * OM, -1, &TextLines, "...", false, "zh");
}

// Drops the text lines that do not fit in a bubble of this height; the last one kept ends in "...".
void TTooltipForm::TrimTextLines(int H) {
    const double s = Scale;
    const int OM = OuterMargin, PY = MarginY;
    // A rough cut first, then an exact one. At scale 1 and H 150, 104 / 19 rounds up to 6 lines;
    // the loop finds 108 + 58 = 166 too tall, drops one and stops at 148. A budget below 46 can
    // make this negative, so the cut uses 0 as its floor.
    const int keep = std::min<int>(static_cast<int>(std::ceil((H - 46) / (19 * s))), TextLines.size());
    while (TextLines.size() > std::max(keep, 0)) TextLines.removeLast();
    const int rounds = TextLines.size();
    for (int i = 0; i < rounds && !TextLines.isEmpty(); ++i) {
        if (static_cast<int>(TextLines.size() * 18 * s + 2 * (OM + PY) + 10 * s) < H) break;
        TextLines.removeLast();
    }
    if (!TextLines.isEmpty()) {
        QString& last = TextLines.last();
        // Four characters make way for the dots; a line of four or fewer becomes the dots alone.
        last = last.left(std::max<int>(0, last.size() - 4)) + QStringLiteral("...");
    }
}

// Traces the body clockwise from the left edge, inset by OuterMargin on every side. The arrow
// hangs 6 pixels below the bottom edge, inside the shadow band. It uses the cursor position saved
// by the layout, so later mouse moves do not shift it.
QPainterPath TTooltipForm::BubblePath() const {
    const int W = width(), H = height(), OM = OuterMargin;
    const int r = static_cast<int>(6 * Scale), d = 2 * r;
    const int xR = W - r - OM, xL = r + OM, y = H - OM;
    int xa;
    int mouseX = CursorPos.x();
    if (AnchorX >= 1) {
        // xa is the arrow's right end and its tip lies 5 pixels to the left. With the mouse on the
        // anchor the tip is in the middle: for W 224 at scale 1, xa is 117 and the tip 112. A
        // mouse 20 pixels further right moves the tip by 10.
        xa = xR + (mouseX - AnchorX) / 2 - (xR - xL - 10) / 2;
    } else {
        // Near the right screen edge the bubble has been pushed left, so the arrow points from its
        // middle instead of at the cursor.
        if (WorkArea.left() + WorkArea.width() < W / 2 + mouseX) mouseX = x() + W / 2;
        xa = mouseX - x() + 5;
    }
    // The lower bound leaves room for the arrow's 10-pixel base to the right of the corner. The
    // narrowest layout at scale 1 is 62 wide, which still gives a valid range of 28 to 44.
    xa = std::clamp(xa, xL + 10, xR);  // the arrow stays on the bottom edge
    QPainterPath path;
    path.moveTo(OM, OM + r);
    path.arcTo(OM, OM, d, d, 180, -90);
    path.lineTo(W - r - OM, OM);
    path.arcTo(W - d - OM, OM, d, d, 90, -90);
    path.lineTo(W - OM, H - r - OM);
    path.arcTo(W - d - OM, H - d - OM, d, d, 0, -90);
    path.lineTo(xa, y);
    path.lineTo(xa - 5, y + 6);
    path.lineTo(xa - 10, y);
    path.lineTo(xL, y);
    path.arcTo(OM, H - d - OM, d, d, 270, -90);
    path.closeSubpath();
    return path;
}

void TTooltipForm::paintEvent(QPaintEvent*) {
    const int W = width(), H = height(), OM = OuterMargin, PX = MarginX, PY = MarginY;
    if (W <= 0 || H <= 0) return;
    const double s = Scale;
    QPainter p(this);
    // The shadow overwrites the window's pixels, alpha included; the bubble is then blended over
    // it in the normal mode.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, RenderSoftShadow(W, H, OM, 8, Palette::ShadowSoft.rgba(), true));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPainterPath bubble = BubblePath();
    p.fillPath(bubble, Qt::white);
    p.setPen(QPen(Palette::PopupBorder, 1));
    p.drawPath(bubble);
    if (!Picture.isNull()) p.drawImage(OM + PX, OM + PY, Picture);
    const auto drawLine = [&](const QFont& f, int x, double centreY, const QString& line) {
        const QFontMetrics fm(f);
        p.setFont(f);
        // drawText wants a baseline, so the line's centre is converted: centre 31, height 16 and
        // ascent 12 give 35.
        p.drawText(x, static_cast<int>(centreY - fm.height() / 2.0 + fm.ascent()),
                   fm.elidedText(line, Qt::ElideRight, W - x - OM));
    };
    // Here y is the centre of a line, not its top. At scale 1 a text without a title starts at 36;
    // with a one-line title the title sits at 31 and the text at 31 + 18 + 10 = 59.
    double y = OM + PY + 12 * s;
    if (!Title.isEmpty()) {
        p.setPen(Qt::black);
        const int x = OM + PX + (Picture.isNull() ? 0 : Picture.width()) + PictureGap;
        y = OM + PY + 7 * s;
        for (const QString& line : TitleLines) {
            drawLine(FontOf(TitleFontSize), x, y, line);
            y += 18 * s;
        }
        y = static_cast<int>(TitleGap + y);
    }
    p.setPen(ArgbToQColor(TextColor));
    for (const QString& line : TextLines) {
        drawLine(FontOf(TextFontSize), OM + PX, y, line);
        y += 18 * s;
    }
}
