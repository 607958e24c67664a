#include "Frame/VisitorList/VisitorCellDelegate.h"

#include <QPainter>
#include <QtMath>
#include <map>

#include "Controls/TCControls.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "Frame/VisitorList/VisitorGridRows.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel::VisitorGrid {

namespace {

constexpr int kImage = 18;  // the grid's pictures
constexpr int kGap = 2;
const QColor& kMatch = Palette::Warning;
const QColor& kSelection = Palette::GridSelection;
const QColor& kLink = Palette::GridLink;

int RunWidth(const CellRun& r, const QFontMetrics& fm, int imageWidth) {
    if (r.kind == CellRun::Kind::Image) return imageWidth;
    return fm.horizontalAdvance(QString::fromStdString(r.text));
}

// Cuts the runs to avail pixels: the run that passes the edge is cut with "..." and the rest
// dropped. True when something was cut.
bool Elide(std::vector<CellRun>& runs, int avail, const QFont& font, int imageWidth, bool addEllipsis) {
    const QFontMetrics fm(font);
    int x = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const int w = RunWidth(runs[i], fm, imageWidth);
        if (x + w <= avail) {
            x += w;
            continue;
        }
        if (runs[i].kind == CellRun::Kind::Image) {
            runs.resize(i);
        } else {
            const QString text = QString::fromStdString(runs[i].text);
            QString cut;
            TCControls::FitTextToWidth(&font, text, std::max(0, avail - x), cut, 1,
                                       addEllipsis ? QStringLiteral("...") : QString());
            runs[i].text = cut.toStdString();
            runs.resize(i + 1);
        }
        return true;
    }
    return false;
}

}  // namespace

QString GridPictureName(int index) {
    // The grid's picture files by picture index.
    static const std::map<int, const char*> names = {
        {0, "grid-chat-me"},
        {1, "grid-chat-ours"},
        {3, "grid-transfer"},
        {4, "grid-transferring"},
        {5, "grid-chat-others"},
        {6, "grid-chat-others-plus"},
        {7, "grid-queuing"},
        {8, "grid-monitor"},
        {9, "grid-surfer"},
        {10, "grid-offline"},
        {11, "grid-timeout"},
        {12, "grid-vip"},
        {13, "grid-tips"},
        {14, "grid-window-closed"},
        {15, "grid-window-open"},
        {17, "channel-web"},
        {18, "channel-qq"},
        {19, "channel-sdk"},
        {20, "channel-phone"},
        {21, "channel-wechat"},
        {34, "channel-yichat"},
        {48, "grid-assistant-on"},
        {49, "grid-invite"},
        {50, "grid-assistant-hosted"},
        {51, "grid-star-on"},
        {52, "grid-star-off"},
        {53, "channel-line"},
        {54, "channel-douyin"},
        {55, "channel-xiaohongshu"},
        {56, "grid-hint-emotion"},
        {57, "grid-hint-abuse"},
        {58, "grid-hint-compliance"},
        {59, "channel-mini-program"},
        {60, "grid-assistant-blink"},
    };
    const auto it = names.find(index);
    if (it != names.end()) return QString::fromLatin1(it->second);
    // The search engines' pictures.
    if (index >= 22 && index <= 47) return QStringLiteral("grid-search-engine");
    return {};
}

std::vector<CellRun> FitRuns(const std::vector<CellRun>& in, bool attentionColumn, int width, const QFont& fm,
                             int imageWidth) {
    std::vector<CellRun> runs = in;
    auto firstImage = std::find_if(runs.begin(), runs.end(),
                                   [](const CellRun& r) { return r.kind == CellRun::Kind::Image; });
    const bool hasLink =
        std::any_of(runs.begin(), runs.end(), [](const CellRun& r) { return r.kind == CellRun::Kind::Link; });
    const bool hasMiniProgram = std::any_of(runs.begin(), runs.end(), [](const CellRun& r) {
        return r.kind == CellRun::Kind::Image && r.image == kImgXiaohongshu;
    });
    if (hasMiniProgram) {
        // The text before the picture is cut; the picture stays, "..." after it.
        std::vector<CellRun> head(runs.begin(), firstImage);
        std::vector<CellRun> tail(firstImage, runs.end());
        if (!Elide(head, width - 20, fm, imageWidth, false)) return runs;
        head.insert(head.end(), tail.begin(), tail.end());
        CellRun dots;
        dots.text = "...";
        head.push_back(dots);
        return head;
    }
    if (firstImage != runs.end()) {
        if (attentionColumn) return runs;
        // The first picture stays whole; the rest is fitted.
        std::vector<CellRun> head(runs.begin(), firstImage + 1);
        std::vector<CellRun> rest(firstImage + 1, runs.end());
        Elide(rest, width - 30, fm, imageWidth, true);
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    }
    if (!hasLink) Elide(runs, width - 5, fm, imageWidth, true);
    return runs;
}

VisitorCellDelegate::VisitorCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QPixmap VisitorCellDelegate::Picture(int index, const QWidget* widget) const {
    auto extra = extraPictures.constFind(index);
    if (extra != extraPictures.constEnd()) return *extra;
    auto it = m_cache.constFind(index);
    if (it != m_cache.constEnd()) return *it;
    const QString name = GridPictureName(index);
    QPixmap pm = name.isEmpty() ? QPixmap() : Pictures::Pixmap(name, QSize(kImage, kImage), widget);
    m_cache.insert(index, pm);
    return pm;
}

QSize VisitorCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    Q_UNUSED(index);
    return QSize(60, std::max(option.fontMetrics.height() + 8, kImage + 4));
}

const VisitorCellDelegate::PaintedCell& VisitorCellDelegate::Painted(
    const QModelIndex& index, const QStyleOptionViewItem& option) const {
    if (option.font != m_paintedFont) {
        m_painted.clear();
        m_paintedFont = option.font;
    }
    const int column = index.column();
    const bool attention = attentionColumn && attentionColumn(column);
    const bool marked = !search.trimmed().isEmpty() && highlighted && highlighted(column);
    const QString markup = index.data(VisitorGridModel::MarkupRole).toString();
    QString key = markup;
    key += QChar(0x1F);
    key += QString::number(option.rect.width());
    key += attention ? QLatin1Char('a') : QLatin1Char('-');
    if (marked) key += search;
    if (const PaintedCell* kept = m_painted.object(key)) return *kept;

    std::vector<CellRun> runs = ParseCellMarkup(markup.toStdString());
    runs = FitRuns(runs, attention, option.rect.width(), option.font, kImage + kGap);
    if (marked) runs = HighlightRuns(runs, search);
    const QFontMetrics fm(option.font);
    auto* cell = new PaintedCell;
    cell->reserve(runs.size());
    for (CellRun& run : runs) {
        PaintedRun painted;
        if (run.kind != CellRun::Kind::Image) {
            // One line, as a single-line text draws it: breaks and tabs are blanks.
            QString text = QString::fromStdString(run.text);
            for (QChar& c : text)
                if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
                    c == QChar::ParagraphSeparator)
                    c = u' ';
            painted.width = fm.horizontalAdvance(text);
            painted.text.setTextFormat(Qt::PlainText);
            painted.text.setText(text);
            painted.text.prepare(QTransform(), option.font);
        }
        painted.run = std::move(run);
        cell->push_back(std::move(painted));
    }
    m_painted.insert(key, cell);
    return *cell;
}

void VisitorCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    p->save();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(r, selected ? kSelection : index.data(Qt::BackgroundRole).value<QColor>());
    p->setPen(Palette::GridLine);
    p->drawLine(r.bottomLeft(), r.bottomRight());

    const int column = index.column();
    const PaintedCell& cell = Painted(index, option);
    // The line's top where a vertically centred single line starts.
    const qreal lineTop = r.top() + (r.height() - QFontMetricsF(option.font).height()) / 2;
    const int markHeight = QFontMetrics(option.font).height();

    p->setClipRect(r);
    p->setFont(option.font);
    int x = r.left() + 4;
    const QWidget* widget = option.widget;
    for (const PaintedRun& painted : cell) {
        if (x >= r.right()) break;
        const CellRun& run = painted.run;
        if (run.kind == CellRun::Kind::Image) {
            const QPixmap pm = Picture(run.image, widget);
            if (!pm.isNull()) {
                const QSize size = pm.deviceIndependentSize().toSize().boundedTo(QSize(kImage, kImage));
                p->drawPixmap(QRect(QPoint(x, r.top() + (r.height() - size.height()) / 2), size), pm);
            }
            x += kImage + kGap;
            continue;
        }
        // A search match: its letters in white on the red mark, so the mark never hides them.
        if (run.red)
            p->fillRect(QRect(x, r.top() + (r.height() - markHeight) / 2, painted.width, markHeight), kMatch);
        p->setPen(run.red ? Palette::White : run.kind == CellRun::Kind::Link ? kLink : Palette::Black);
        p->drawStaticText(QPointF(x, lineTop), painted.text);
        x += painted.width;
    }

    // The unread badge over the state picture.
    if (stateColumn && stateColumn(column) && unread)
        PaintUnreadBadge(p, r, option.font, unread(index.row()));
    p->restore();
}

void VisitorCellDelegate::PaintUnreadBadge(QPainter* p, const QRect& r, const QFont& font, int count) const {
    if (count <= 0) return;
    const QString text = count >= 11 ? QStringLiteral("10+") : QString::number(count);
    const int bw = count >= 11 ? 28 : count == 10 ? 20 : 14;
    const QRect badge(r.left() + 4 + 8, r.top() + 2, bw, 14);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(Palette::GridBadge);
    p->drawRoundedRect(badge, 7, 7);
    QFont f = font;
    f.setPixelSize(10);
    p->setFont(f);
    p->setPen(Palette::White);
    p->drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// ---------------------------------------------------------------- header

VisitorGridHeader::VisitorGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumSectionSize(0);
}

void VisitorGridHeader::SetSortMarks(const std::vector<std::string>& captions, bool ascending) {
    m_sortCaptions = captions;
    m_ascending = ascending;
    viewport()->update();
}

QSize VisitorGridHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
    return QSize(s.width() + 24, s.height());
}

void VisitorGridHeader::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const {
    p->save();
    p->fillRect(rect, Palette::GridHeader);
    p->setPen(Palette::GridHeaderLine);
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (logicalIndex > 0) p->drawLine(rect.topLeft() + QPoint(0, 6), rect.bottomLeft() - QPoint(0, 6));
    const std::string caption = captionOf ? captionOf(logicalIndex) : std::string();
    if (logicalIndex == 0 || caption.empty()) {
        p->restore();
        return;
    }
    int markWidth = 0;
    int order = -1;
    for (size_t i = 0; i < m_sortCaptions.size(); ++i)
        if (m_sortCaptions[i] == caption) order = static_cast<int>(i);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(9, QFontInfo(font()).pixelSize() - 1));
    p->setFont(f);
    const QFontMetrics fm(f);
    if (order >= 0) {
        const QString number = QString::number(order + 1);
        markWidth = 12 + fm.horizontalAdvance(number) + 6;
        const int right = rect.right() - 4;
        const QColor& mark = Palette::AccentMark;
        const QPixmap arrow =
            Pictures::Pixmap(m_ascending ? QStringLiteral("arrow-up") : QStringLiteral("arrow-down"),
                             QSize(12, 12), this, mark);
        const int top = rect.top() + (rect.height() - 12) / 2;
        p->drawPixmap(QRect(right - markWidth + 6, top, 12, 12), arrow);
        p->setPen(mark);
        p->drawText(QRect(right - fm.horizontalAdvance(number), rect.top(), fm.horizontalAdvance(number),
                          rect.height()),
                    Qt::AlignVCenter | Qt::AlignLeft, number);
    }
    p->setPen(Palette::CaptionGrey);
    const QRect textRect = rect.adjusted(6, 0, -markWidth - 4, 0);
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                fm.elidedText(QString::fromStdString(caption), Qt::ElideRight, textRect.width()));
    p->restore();
}

}  // namespace Quillmead::Vostrel::VisitorGrid
