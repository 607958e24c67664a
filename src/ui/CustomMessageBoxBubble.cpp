// The bubble form of the message box: the corner notices, laid out line by line, painted on a
// cached frame and faded out on their timer.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <array>
#include <bitset>
#include <cmath>
#include <exception>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/Compositing.h"
#include "ui/LineBreaks.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

namespace {

// The titles and frames a bubble keeps for the notices to come (a frame is the window's size in
// pixels, some 160 KB at scale 1).
constexpr size_t kKeptTitles = 16;
constexpr size_t kKeptFrames = 6;

// The kept entry that `matches`, moved to the back as the newest; null when there is none.
template <class T, class Match>
T* TakeNewest(std::deque<T>& kept, Match matches) {
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (!matches(*it)) continue;
        if (std::next(it) != kept.end()) {
            T entry = std::move(*it);
            kept.erase(it);
            kept.push_back(std::move(entry));
        }
        return &kept.back();
    }
    return nullptr;
}

// A new entry at the back, the oldest going when `most` are kept.
template <class T>
T& KeepNewest(std::deque<T>& kept, T entry, size_t most) {
    if (kept.size() >= most) kept.pop_front();
    return kept.emplace_back(std::move(entry));
}

constexpr int kBubbleMargin = 26;
constexpr int kBubbleInset = 15;
constexpr int kBubbleTitleBand = 22;
constexpr int kBubbleIconGap = 10;
constexpr int kBubbleIconSide = 40;
constexpr int kBubbleNumWidth = 26;  // the room the badge keeps beside the title
constexpr int kLineStep = 18;

// The bubble's icon by kind: the main window's list is warning, failure, message, success,
// visitor head, notice; the indexes past its end draw nothing.
QString BubbleIconName(int kind) {
    switch (kind) {
        case BoxKind::ChatBubble:
            return QStringLiteral("visitor-head");
        case BoxKind::WideBubble:
            return QStringLiteral("notice-bell");
        case BoxKind::SystemBubble:
            return QStringLiteral("information");
        case BoxKind::KeptBubble:
        case BoxKind::CloseEventBubble:
        case BoxKind::CloseEventBubble2:
        case BoxKind::ShortBubble:
            return QString();
        default:
            return QStringLiteral("warning");
    }
}

QFont BubbleFont(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Whether a line may end between two characters: the rule of LineBreaks, its answers for pairs
// of ASCII characters kept in a table made a row at a time as rows are first asked for.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (before >= 0x80 || after >= 0x80) return LineBreaks::MayBreakBetween(before, after);
    struct Row {
        bool ready = false;
        std::bitset<128> breaks;
    };
    static std::array<Row, 128> rows;
    Row& row = rows[before];
    if (!row.ready) {
        for (char32_t c = 0; c < 128; ++c) row.breaks[c] = LineBreaks::MayBreakBetween(before, c);
        row.ready = true;
    }
    return row.breaks[after];
}

// Wraps lines into pieces no wider than width, a line's text fed in pieces of whole characters:
// a line ends after blanks or beside a CJK character; only a word wider than a whole line is
// broken between its letters. The blanks where a line ends are left out. Stops once it holds
// maxLines; when the last of them is cut away afterwards (lastLineCut), once that line begins,
// which its first character tells.
class BubbleWrap {
public:
    // widths: the characters' widths in the metrics' font, measured once and kept by the caller.
    BubbleWrap(const QFontMetrics& fm, TCustomMessageBox::CharWidths& widths, int width, QStringList* out,
               int maxLines, bool lastLineCut)
        : m_fm(fm),
          m_widths(widths),
          m_width(width),
          m_out(out),
          m_maxLines(maxLines),
          m_lastLineCut(lastLineCut) {
        m_unitWidths.reserve(64);
    }
    bool Full() const { return m_out->size() >= m_maxLines; }
    void Feed(const QString& text) {
        // The piece is m_piece followed by text[run, i): characters are copied into it in runs,
        // when a line is cut and at the end of the text.
        qsizetype run = 0;
        qsizetype i = 0;
        const auto flush = [&](qsizetype to) {
            if (to > run) m_piece.append(text.constData() + run, to - run);
            run = to;
        };
        while (i < text.size() && !Full()) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
            const int n = pair ? 2 : 1;
            const char32_t code =
                pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
            const int w = Width(text, i, pair);
            const bool space = LineBreaks::IsBreakSpace(code);
            const qsizetype at = i;
            i += n;
            const qsizetype pieceSize = m_piece.size() + (at - run);
            // A line that wrapped starts at its first character that is no blank.
            if (m_wrapped && pieceSize == 0 && space) {
                run = i;
                continue;
            }
            if (pieceSize > 0 && MayBreakBetween(m_last, code)) m_break = pieceSize;
            if (pieceSize > 0 && !space && m_pieceWidth + w > m_width) {
                flush(at);
                while (!m_piece.isEmpty() && m_pieceWidth + w > m_width && !Full()) Wrap();
            }
            if (Full()) {
                run = at;
                break;
            }
            m_unitWidths.push_back(w);
            if (pair) m_unitWidths.push_back(0);
            m_pieceWidth += w;
            m_last = code;
            if (m_lastLineCut && m_out->size() == m_maxLines - 1) {
                // The last line has begun: what it holds is never shown.
                flush(i);
                m_out->append(m_piece);
                break;
            }
        }
        if (!Full()) flush(i);
    }
    // The end of a line: its last piece.
    void EndLine() {
        if (!m_piece.isEmpty() && !Full()) m_out->append(m_piece);
        m_piece.clear();
        m_unitWidths.clear();
        m_pieceWidth = 0;
        m_break = -1;
        m_last = 0;
        m_wrapped = false;
    }

private:
    // Ends a line at the last place a line may end, or before the next character when the
    // piece is one word; the rest starts the next line.
    void Wrap() {
        const qsizetype cut = m_break > 0 ? m_break : m_piece.size();
        qsizetype end = cut;
        while (end > 0 && LineBreaks::IsBreakSpace(m_piece.at(end - 1).unicode())) --end;
        m_out->append(m_piece.left(end));
        qsizetype from = cut;
        while (from < m_piece.size() && LineBreaks::IsBreakSpace(m_piece.at(from).unicode())) ++from;
        m_piece.remove(0, from);
        m_unitWidths.erase(m_unitWidths.begin(), m_unitWidths.begin() + from);
        m_pieceWidth = 0;
        for (const int w : m_unitWidths) m_pieceWidth += w;
        m_break = -1;
        m_wrapped = true;
    }

    int Width(const QString& text, qsizetype i, bool pair) {
        if (pair) {
            const char32_t code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            auto known = m_widths.beyond.constFind(code);
            if (known == m_widths.beyond.constEnd()) {
                // A very varied text cannot make them grow without end.
                if (m_widths.beyond.size() > 4096) m_widths.beyond.clear();
                known = m_widths.beyond.insert(code, m_fm.horizontalAdvance(text.mid(i, 2)));
            }
            return known.value();
        }
        const char16_t code = text.at(i).unicode();
        auto& page = m_widths.pages[code >> 8];
        if (!page) {
            page = std::make_unique<std::array<qint16, 256>>();
            page->fill(-1);
        }
        qint16& w = (*page)[code & 0xFF];
        if (w < 0) w = qint16(std::clamp(m_fm.horizontalAdvance(text.at(i)), 0, 32767));
        return w;
    }

    const QFontMetrics& m_fm;
    TCustomMessageBox::CharWidths& m_widths;
    const int m_width;
    QStringList* m_out;
    const int m_maxLines;
    const bool m_lastLineCut;
    QString m_piece;
    std::vector<int> m_unitWidths;  // per UTF-16 unit of the piece; a pair's width on its first
    int m_pieceWidth = 0;
    qsizetype m_break = -1;  // where in the piece a line may end
    char32_t m_last = 0;
    bool m_wrapped = false;
};

// A line of UTF-8 text read in pieces that end on character boundaries, so that a long message
// is converted only as far as the bubble reads it.
class Utf8Pieces {
public:
    explicit Utf8Pieces(std::string_view text) : m_rest(text) {}
    bool AtEnd() const { return m_rest.empty(); }
    QString Next() {
        size_t cut = std::min<size_t>(m_rest.size(), 256);
        while (cut < m_rest.size() && (static_cast<unsigned char>(m_rest[cut]) & 0xC0) == 0x80) ++cut;
        const QString piece = QString::fromUtf8(m_rest.data(), static_cast<qsizetype>(cut));
        m_rest.remove_prefix(cut);
        return piece;
    }

private:
    std::string_view m_rest;
};

bool AllSpace(const QString& text) {
    for (const QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

}  // namespace

void TCustomMessageBox::EnsureBubbleFonts() {
    if (m_fontsReady && m_fontsFamily == m_fontName) return;
    m_fontsReady = true;
    m_fontsFamily = m_fontName;
    m_titleFont = BubbleFont(m_fontName, 10.5, true);
    m_lineFont = BubbleFont(m_fontName, 11, false);
    m_badgeFont = BubbleFont(m_fontName, 9, false);
    m_titleFor = QString();
    m_titleLine = PlainLineShaper::Line();
    m_titleShaper.SetFont(m_titleFont);
    m_titleCuts.clear();
    m_badgeTexts.clear();
    m_badgeImages.clear();
    m_lineWidths.Clear();
}

void TCustomMessageBox::CharWidths::Clear() {
    for (auto& page : pages) page.reset();
    beyond.clear();
}

int TCustomMessageBox::BubbleHeight(int lines) const {
    const int M = kBubbleMargin;
    const int maxHeight = m_kind == BoxKind::WideBubble ? 105 : 70;
    const int extra = m_kind == BoxKind::SystemBubble ? 0 : 14 + kBubbleIconGap;
    int height = kLineStep * lines + 2 * kBubbleInset + 2 * M + extra;
    if (m_kind == BoxKind::SystemBubble) height = std::max(height, 2 * M + maxHeight);
    return height;
}

// The window turns into a bubble once; notice after notice it stays one.
void TCustomMessageBox::BecomeBubbleWindow() {
    Popup::MakePopup(this);
    // A box that was a dialog keeps its parts hidden; one made as a bubble has none.
    if (layout()) layout()->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(m_titleLabel), static_cast<QWidget*>(m_iconLabel),
                       static_cast<QWidget*>(m_messageLabel), static_cast<QWidget*>(m_closeButton),
                       static_cast<QWidget*>(m_checkBox), static_cast<QWidget*>(m_rightButton),
                       static_cast<QWidget*>(m_secondButton), static_cast<QWidget*>(m_thirdButton)})
        if (w) w->hide();
    if (!styleSheet().isEmpty()) setStyleSheet(QString());
    setCursor(Qt::PointingHandCursor);
    m_bubbleWindow = true;
}

// The title cut to its room; made once per title and room.
void TCustomMessageBox::CutBubbleTitle(int titleRoom) {
    const QString title = QString::fromStdString(m_title);
    if (title == m_titleFor && !m_titleFor.isNull() && titleRoom == m_titleRoom) return;
    m_titleFor = title;
    m_titleRoom = titleRoom;
    if (const TitleCut* cut = TakeNewest(
            m_titleCuts, [&](const TitleCut& c) { return c.title == title && c.room == titleRoom; })) {
        m_drawnTitle = cut->drawn;
        m_titleLine = cut->line;
        return;
    }
    const QFontMetrics titleMetrics(m_titleFont);
    m_drawnTitle = titleMetrics.horizontalAdvance(title) <= titleRoom
                       ? title
                       : titleMetrics.elidedText(title, Qt::ElideRight, titleRoom);
    m_titleLine = m_titleShaper.Make(m_drawnTitle);
    KeepNewest(m_titleCuts, TitleCut{title, titleRoom, m_drawnTitle, m_titleLine}, kKeptTitles);
}

// The message wrapped into at most maxLines lines of the bubble's width, blank lines left out.
void TCustomMessageBox::WrapBubbleLines(int maxLines, bool lastLineCut) {
    const QFontMetrics lineMetrics(m_lineFont);
    // A long-lived box keeps its widths.
    BubbleWrap wrap(lineMetrics, m_lineWidths, m_lineWidth, &m_lines, maxLines, lastLineCut);
    const std::string_view message(m_message);
    for (size_t start = 0; start <= message.size() && !wrap.Full();) {
        size_t end = message.find('\n', start);
        if (end == std::string_view::npos) end = message.size();
        std::string_view raw = message.substr(start, end - start);
        start = end + 1;
        std::string stripped;
        if (raw.find('\r') != std::string_view::npos) {
            stripped.reserve(raw.size());
            for (const char c : raw)
                if (c != '\r') stripped += c;
            raw = stripped;
        }
        // Empty and blank lines are left out.
        Utf8Pieces pieces(raw);
        QString first;
        while (!pieces.AtEnd() && AllSpace(first)) first += pieces.Next();
        if (AllSpace(first)) continue;
        wrap.Feed(first);
        while (!pieces.AtEnd() && !wrap.Full()) wrap.Feed(pieces.Next());
        const bool filledInLine = wrap.Full();
        wrap.EndLine();
        // Filled before the text ran out: a last line cut by the end of the text could go on.
        if (wrap.Full() && (filledInLine || end < message.size())) m_linesFilled = true;
    }
}

void TCustomMessageBox::LayoutBubble() {
    if (!m_bubbleWindow) BecomeBubbleWindow();
    EnsureBubbleFonts();
    m_lines.clear();
    m_drawnLines.clear();
    m_linesFilled = false;
    const int M = kBubbleMargin;
    const int L = kBubbleInset;
    const int content = m_kind == BoxKind::WideBubble ? 340 : 280;
    const int maxHeight = m_kind == BoxKind::WideBubble ? 105 : 70;
    const int R = m_icons ? kBubbleIconSide + kBubbleIconGap : 0;
    const int width = 2 * M + content;
    // The title is cut to the room beside the icon and the badge, once per title: a visitor's
    // notices one after another share it.
    const int titleRoom = content - 2 * L - R - kBubbleNumWidth;
    CutBubbleTitle(titleRoom);
    m_lineWidth = width - 2 * L - 2 * M - R;
    // The lines shown never depend on lines past the first count that makes the bubble trim:
    // each line more trims one line more. A long message is wrapped only as far as that, and
    // the last of those lines, which the trim takes away, only as far as its start.
    int maxLines = maxHeight / kLineStep + 3;
    for (int n = 1; n < maxLines; ++n) {
        const int excess = BubbleHeight(n) - maxHeight - 2 * M;
        if (excess > 0 && excess / kLineStep >= 1) {
            maxLines = n;
            break;
        }
    }
    WrapBubbleLines(maxLines, (BubbleHeight(maxLines) - maxHeight - 2 * M) / kLineStep >= 1);
    int height = BubbleHeight(int(m_lines.size()));
    if (height > 2 * M + maxHeight) {
        TrimLines(height - maxHeight - 2 * M);
        height = 2 * M + maxHeight;
    }
    setFixedSize(width, height);
    // Without a compositing manager the transparent shadow round the body shows black: there the
    // bubble is its body alone.
    Compositing::ShapeToBodyUnlessComposited(this, [this] { return Compositing::InsideMargin(this, M); });
    // The copy menu answers on the lines drawn.
    const QPoint at = FirstLinePos();
    m_textRect = QRect(at.x(), at.y(), m_lineWidth, kLineStep * int(m_lines.size()));
}

void TCustomMessageBox::TrimLines(int excess) {
    const int k = excess / kLineStep;
    if (m_lines.isEmpty()) return;
    for (int i = 0; i < k && !m_lines.isEmpty(); ++i) m_lines.removeLast();
    if (k >= 1 && !m_lines.isEmpty()) {
        QString& last = m_lines.last();
        last.chop(std::min<qsizetype>(4, last.size()));
        last += QStringLiteral("...");
    }
}

QRect TCustomMessageBox::CloseRect() const {
    if (IsDialogKind() || m_kind == BoxKind::KeptBubble) return QRect();
    return QRect(width() - kBubbleMargin - m_closeSide - 4, kBubbleMargin + 4, m_closeSide, m_closeSide);
}

QRect TCustomMessageBox::BadgeRect() const {
    if (m_kind != BoxKind::ChatBubble || m_count <= 0) return QRect();
    const int w = m_count > 99 ? 28 : m_count > 9 ? 20 : 14;
    return QRect(width() - kBubbleMargin - 32, kBubbleMargin + kBubbleInset, w, 14);
}

QPoint TCustomMessageBox::FirstLinePos() const {
    const int M = kBubbleMargin;
    const int x = M + kBubbleInset + (m_icons ? kBubbleIconSide + kBubbleIconGap : 0);
    if (m_kind == BoxKind::SystemBubble)
        return QPoint(x, m_lines.size() >= 2 ? M + kBubbleInset : M + (height() - 2 * M - 14) / 2);
    return QPoint(x, M + kBubbleInset + kBubbleIconGap + 14);
}

void TCustomMessageBox::paintEvent(QPaintEvent* event) {
    if (IsDialogKind()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // What stays from notice to notice in one image; the title, the count and the message on top.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, FrameImage());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_kind != BoxKind::SystemBubble && !m_drawnTitle.isEmpty()) {
        // Cut to its room at the layout, shaped once per title; above the lines, from their left,
        // on the body's white as they are.
        p.setFont(m_titleFont);
        p.setPen(m_textColor);
        m_titleShaper.DrawOn(p, QPointF(FirstLinePos().x(), kBubbleMargin + kBubbleInset), m_titleLine,
                             Qt::white);
    }
    PaintBadge(p);
    PaintLines(p);
}

// The count badge of chat notices.
void TCustomMessageBox::PaintBadge(QPainter& p) {
    const QRect badge = BadgeRect();
    if (badge.isEmpty()) return;
    const int shown = std::min(m_count, 100);
    auto label = m_badgeTexts.find(shown);
    if (label == m_badgeTexts.end()) {
        QStaticText text(shown > 99 ? QStringLiteral("99+") : QString::number(shown));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), m_badgeFont);
        label = m_badgeTexts.insert(shown, text);
    }
    const QSizeF size = label->size();
    const QPointF at((badge.width() - size.width()) / 2, (badge.height() - size.height()) / 2);
    const QTransform device = p.deviceTransform();
    if (devicePixelRatioF() == 1.0 && device.type() <= QTransform::TxTranslate &&
        device.dx() == std::floor(device.dx()) && device.dy() == std::floor(device.dy())) {
        // Unscaled, the pill with its number is drawn once per count: the number lies on
        // the pill's opaque middle, so it blends there as it would on the window.
        auto pill = m_badgeImages.find(shown);
        if (pill == m_badgeImages.end() || pill->size() != badge.size()) {
            QImage image = BadgePill(badge.size()).copy();
            QPainter on(&image);
            on.setRenderHint(QPainter::Antialiasing);
            on.setRenderHint(QPainter::TextAntialiasing);
            on.setPen(Qt::white);
            on.setFont(m_badgeFont);
            on.drawStaticText(at, *label);
            on.end();
            if (m_badgeImages.size() >= 16) m_badgeImages.clear();
            pill = m_badgeImages.insert(shown, image);
        }
        p.drawImage(badge.topLeft(), *pill);
    } else {
        p.drawImage(badge.topLeft(), BadgePill(badge.size()));
        p.setPen(Qt::white);
        p.setFont(m_badgeFont);
        p.drawStaticText(badge.topLeft() + at, *label);
    }
}

// The message lines.
void TCustomMessageBox::PaintLines(QPainter& p) {
    if (m_lines.isEmpty()) return;
    QPoint at = FirstLinePos();
    p.setFont(m_lineFont);
    p.setPen(m_textColor);
    // The lines are shaped once per layout; repaints (hover, fading) draw them as they are.
    if (m_drawnLines.size() != size_t(m_lines.size())) {
        m_drawnLines.clear();
        m_lineShaper.SetFont(m_lineFont);
        for (const QString& line : m_lines) m_drawnLines.push_back(m_lineShaper.Make(line));
    }
    const int ascentShift = (kLineStep - QFontMetrics(m_lineFont).height()) / 2;
    // On the body's white, a line is put together from pictures of its glyphs.
    for (const PlainLineShaper::Line& line : m_drawnLines) {
        m_lineShaper.DrawOn(p, QPointF(at.x(), at.y() + ascentShift), line, Qt::white);
        at.ry() += kLineStep;
    }
}

const QImage& TCustomMessageBox::FrameImage() {
    const int M = kBubbleMargin;
    const int W = width();
    const int H = height();
    const bool special = m_kind == BoxKind::CloseEventBubble || m_kind == BoxKind::CloseEventBubble2;
    const QRect close = CloseRect();
    const QColor closeInk = special ? Palette::SignalRed : m_closeHover ? Palette::OrangeHot : Pictures::kInk;
    const QString icon = m_icons ? BubbleIconName(m_kind) : QString();
    FrameLook look{size(), devicePixelRatioF(), icon, close, close.isEmpty() ? 0 : closeInk.rgba()};
    if (const Frame* kept = TakeNewest(m_frames, [&](const Frame& f) { return f.look == look; }))
        return kept->image;
    QImage& frame = KeepNewest(m_frames, Frame{look, QImage()}, kKeptFrames).image;
    frame = QImage((QSizeF(size()) * look.ratio).toSize().expandedTo(QSize(1, 1)),
                   QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(look.ratio);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_shadow.Image(size(), M, 13, Palette::PopupShadow));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QRect body(M, M, W - 2 * M, H - 2 * M);
    p.fillRect(body, Qt::white);
    // The one-pixel border, edge by edge (a stroked rectangle costs far more to rasterise).
    const QColor border = Palette::BubbleBorder;
    p.fillRect(QRect(body.left(), body.top(), body.width(), 1), border);
    p.fillRect(QRect(body.left(), body.bottom(), body.width(), 1), border);
    p.fillRect(QRect(body.left(), body.top() + 1, 1, body.height() - 2), border);
    p.fillRect(QRect(body.right(), body.top() + 1, 1, body.height() - 2), border);
    if (!close.isEmpty()) p.drawPixmap(close, CachedPicture(QStringLiteral("close"), close.size(), closeInk));
    if (!icon.isEmpty()) {
        const QRect iconBox(M + kBubbleInset, (H - kBubbleIconSide) / 2, kBubbleIconSide, kBubbleIconSide);
        p.drawPixmap(iconBox, CachedPicture(icon, iconBox.size(), Pictures::kInk));
    }
    return frame;
}

const QPixmap& TCustomMessageBox::CachedPicture(const QString& name, const QSize& size, const QColor& ink) {
    const qreal ratio = devicePixelRatioF();
    const QRgb rgba = ink.rgba();
    for (const Picture& picture : m_pictures)
        if (picture.size == size && picture.ink == rgba && picture.ratio == ratio && picture.name == name)
            return picture.pixmap;
    if (m_pictures.size() >= 32) m_pictures.clear();
    m_pictures.push_back({name, size, rgba, ratio, Pictures::Pixmap(name, size, ratio, ink)});
    return m_pictures.back().pixmap;
}

const QImage& TCustomMessageBox::BadgePill(const QSize& size) {
    const qreal ratio = devicePixelRatioF();
    if (!m_badgePill.isNull() && m_badgePill.deviceIndependentSize().toSize() == size &&
        m_badgePill.devicePixelRatio() == ratio)
        return m_badgePill;
    m_badgePill =
        QImage((QSizeF(size) * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_badgePill.setDevicePixelRatio(ratio);
    m_badgePill.fill(Qt::transparent);
    QPainter p(&m_badgePill);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), size.height() / 2, size.height() / 2);
    p.fillPath(path, Palette::SignalRed);
    return m_badgePill;
}

void TCustomMessageBox::ShowBubble() {
    StartBubble();
    MapBubble();
}

void TCustomMessageBox::ShowBubbleSoon() {
    StartBubble();
    const unsigned ticket = ++m_mapTicket;
    QMetaObject::invokeMethod(
        this,
        [this, ticket] {
            if (ticket == m_mapTicket) MapBubble();
        },
        Qt::QueuedConnection);
}

bool TCustomMessageBox::FadesByItself() const {
    return !IsDialogKind() && !KeepOpen && m_kind != BoxKind::KeptBubble &&
           m_kind != BoxKind::CloseEventBubble && m_kind != BoxKind::CloseEventBubble2;
}

void TCustomMessageBox::StartBubble() {
    m_fade.Restart();
    setWindowOpacity(1.0);
    if (FadesByItself()) m_timer.start(Popup::Interval(100));
    SetShown(true);
}

void TCustomMessageBox::MapBubble() {
    ++m_mapTicket;
    // Mapping alone leaves a window where it was stacked when it was made (a window manager
    // may also put one that takes no focus under the active window): every rise raises it.
    // A window that appears is painted whole; one already up is painted again for its new notice.
    const bool wasVisible = isVisible();
    Popup::ShowWithoutActivating(this);
    if (wasVisible) update();
}

void TCustomMessageBox::PrepareBubblePaint(int kind) {
    if (IsDialogKind(kind) || isVisible()) return;
    const std::string title = m_title, message = m_message;
    const int count = m_count, shownKind = m_kind;
    m_count = 1;
    SetMessage("访客 Visitor 0123456789", "访客的问题 a question about the order 0123456789", kind);
    const qreal ratio = devicePixelRatioF();
    QImage image((QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    render(&image);
    m_count = count;
    SetMessage(title, message, shownKind);
    // The window is made too: the first notice only shows it.
    winId();
}

void TCustomMessageBox::setVisible(bool visible) {
    if (!visible) ++m_mapTicket;
    if (m_bubbleWindow)
        QWidget::setVisible(visible);
    else
        QDialog::setVisible(visible);
}

void TCustomMessageBox::HideMessage() {
    hide();
    if (OnClose) OnClose(this);
}

void TCustomMessageBox::Timer1Timer() {
    if (IsAgentStopping() || KeepOpen) {
        m_timer.stop();
        return;
    }
    try {
        // Each box counts its own ticks, so one bubble's fade never shortens another's.
        if (!m_fade.Tick(this, m_kind == BoxKind::ShortBubble ? 30 : 60,
                         [this](int alpha) { emit faded(alpha); }))
            return;
        m_timer.stop();
        HideMessage();
        SetShown(false);
    } catch (const std::exception& e) {
        LOG_ERROR("TCustomMessageBox::Timer1Timer catch error", e.what());
    }
}

void TCustomMessageBox::enterEvent(QEnterEvent* event) {
    if (!IsDialogKind() && m_timer.isActive()) {
        m_timer.stop();
        setWindowOpacity(1.0);
    }
    QDialog::enterEvent(event);
}

void TCustomMessageBox::leaveEvent(QEvent* event) {
    if (FadesByItself() && !m_timer.isActive() && isVisible()) {
        m_fade.Restart();
        m_timer.start(Popup::Interval(100));
    }
    if (m_closeHover) {
        m_closeHover = 0;
        update();
    }
    QDialog::leaveEvent(event);
}
