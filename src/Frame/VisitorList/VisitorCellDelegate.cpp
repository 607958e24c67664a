#include "Frame/VisitorList/VisitorCellDelegate.h"

#include <QPainter>
#include <QtMath>

#include "Controls/TCControls.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "Frame/VisitorList/VisitorGridRows.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel::VisitorGrid {

namespace {

constexpr int kImage = 18;  // the grid's pictures
constexpr int kGap = 2;
const QColor kMatch(255, 0, 0);
const QColor kSelection(240, 224, 193);
const QColor kLink(0x1a, 0x5f, 0xc0);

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
    switch (index) {
        case 0:
            return QStringLiteral("grid-chat-me");
        case 1:
            return QStringLiteral("grid-chat-ours");
        case 3:
            return QStringLiteral("grid-transfer");
        case 4:
            return QStringLiteral("grid-transferring");
        case 5:
            return QStringLiteral("grid-chat-others");
        case 6:
            return QStringLiteral("grid-chat-others-plus");
        case 7:
            return QStringLiteral("grid-queuing");
        case 8:
            return QStringLiteral("grid-monitor");
        case 9:
            return QStringLiteral("grid-surfer");
        case 10:
            return QStringLiteral("grid-offline");
        case 11:
            return QStringLiteral("grid-timeout");
        case 12:
            return QStringLiteral("grid-vip");
        case 13:
            return QStringLiteral("grid-tips");
        case 14:
            return QStringLiteral("grid-window-closed");
        case 15:
            return QStringLiteral("grid-window-open");
        case 17:
            return QStringLiteral("channel-web");
        case 18:
            return QStringLiteral("channel-qq");
        case 19:
            return QStringLiteral("channel-sdk");
        case 20:
            return QStringLiteral("channel-phone");
        case 21:
            return QStringLiteral("channel-wechat");
        case 34:
            return QStringLiteral("channel-yichat");
        case 48:
            return QStringLiteral("grid-assistant-on");
        case 49:
            return QStringLiteral("grid-invite");
        case 50:
            return QStringLiteral("grid-assistant-hosted");
        case 51:
            return QStringLiteral("grid-star-on");
        case 52:
            return QStringLiteral("grid-star-off");
        case 53:
            return QStringLiteral("channel-line");
        case 54:
            return QStringLiteral("channel-douyin");
        case 55:
            return QStringLiteral("channel-xiaohongshu");
        case 56:
            return QStringLiteral("grid-hint-emotion");
        case 57:
            return QStringLiteral("grid-hint-abuse");
        case 58:
            return QStringLiteral("grid-hint-compliance");
        case 59:
            return QStringLiteral("channel-mini-program");
        case 60:
            return QStringLiteral("grid-assistant-blink");
        default:
            // The search engines' pictures.
            if (index >= 22 && index <= 47) return QStringLiteral("grid-search-engine");
            return {};
    }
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

void VisitorCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    p->save();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(r, selected ? kSelection : index.data(Qt::BackgroundRole).value<QColor>());
    p->setPen(QColor(243, 243, 243));
    p->drawLine(r.bottomLeft(), r.bottomRight());

    const int column = index.column();
    const std::string markup = index.data(VisitorGridModel::MarkupRole).toString().toStdString();
    std::vector<CellRun> runs = ParseCellMarkup(markup);
    const QFontMetrics fm(option.font);
    runs = FitRuns(runs, attentionColumn && attentionColumn(column), r.width(), option.font, kImage + kGap);
    if (!search.trimmed().isEmpty() && highlighted && highlighted(column)) runs = HighlightRuns(runs, search);

    p->setClipRect(r);
    p->setFont(option.font);
    int x = r.left() + 4;
    const QWidget* widget = option.widget;
    for (const CellRun& run : runs) {
        if (x >= r.right()) break;
        if (run.kind == CellRun::Kind::Image) {
            const QPixmap pm = Picture(run.image, widget);
            if (!pm.isNull()) {
                const QSize size = pm.deviceIndependentSize().toSize().boundedTo(QSize(kImage, kImage));
                p->drawPixmap(QRect(QPoint(x, r.top() + (r.height() - size.height()) / 2), size), pm);
            }
            x += kImage + kGap;
            continue;
        }
        const QString text = QString::fromStdString(run.text);
        const int w = fm.horizontalAdvance(text);
        const QRect box(x, r.top(), w, r.height());
        // A search match: its letters in white on the red mark, so the mark never hides them.
        if (run.red) p->fillRect(QRect(x, r.top() + (r.height() - fm.height()) / 2, w, fm.height()), kMatch);
        p->setPen(run.red ? QColor(Qt::white) : run.kind == CellRun::Kind::Link ? kLink : QColor(Qt::black));
        p->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        x += w;
    }

    // The unread badge over the state picture.
    if (stateColumn && stateColumn(column) && unread) {
        const int count = unread(index.row());
        if (count > 0) {
            const QString text = count >= 11 ? QStringLiteral("10+") : QString::number(count);
            const int bw = count >= 11 ? 28 : count == 10 ? 20 : 14;
            const QRect badge(r.left() + 4 + 8, r.top() + 2, bw, 14);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(240, 72, 72));
            p->drawRoundedRect(badge, 7, 7);
            QFont f = option.font;
            f.setPixelSize(10);
            p->setFont(f);
            p->setPen(Qt::white);
            p->drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
    }
    p->restore();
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
    p->fillRect(rect, QColor(247, 247, 249));
    p->setPen(QColor(230, 230, 234));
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
        const QColor mark(254, 152, 16);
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
    p->setPen(QColor(116, 116, 126));
    const QRect textRect = rect.adjusted(6, 0, -markWidth - 4, 0);
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                fm.elidedText(QString::fromStdString(caption), Qt::ElideRight, textRect.width()));
    p->restore();
}

}  // namespace Quillmead::Vostrel::VisitorGrid
