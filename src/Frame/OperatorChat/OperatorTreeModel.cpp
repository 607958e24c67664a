#include "Frame/OperatorChat/OperatorTreeModel.h"

#include <QApplication>
#include <QCollator>
#include <QPainter>

#include "Common/PinyinInitials.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

namespace {

// 0 Chinese, 1 other letter, 2 digit, 3 anything else.
int NameClass(const QString& name) {
    if (name.isEmpty()) return 3;
    const QChar c = name.at(0);
    if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5) return 0;
    if (c.isLetter()) return 1;
    if (c.isDigit()) return 2;
    return 3;
}

int Collate(const QString& a, const QString& b) {
    static thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

QString Initials(const QString& name) {
    return QString::fromStdString(PinyinInitials::Get(name.toStdString()));
}

constexpr int kRowHeight = 32;

}  // namespace

namespace {

// Names by class (0 Chinese, 1 letters, 2 digits, 3 other) and compare form.
int CompareNameKeys(int ca, const QString& a, int cb, const QString& b) {
    if (ca <= 1 && cb <= 1) return Collate(a, b);
    if (ca != cb) return ca < cb ? -1 : 1;
    return Collate(a, b);
}

QString CompareForm(int nameClass, const QString& name) {
    return nameClass == 0 ? Initials(name) : name;
}

}  // namespace

int CompareOperatorNames(const QString& a, const QString& b) {
    const int ca = NameClass(a), cb = NameClass(b);
    return CompareNameKeys(ca, CompareForm(ca, a), cb, CompareForm(cb, b));
}

int StateSortRank(int state) {
    if (state < 0) return state + 10000;
    if (state == 0) return 5;
    return state;
}

OperatorTreeModel::OperatorTreeModel(QObject* parent) : QStandardItemModel(parent) {
    setColumnCount(1);
}

QStandardItem* OperatorTreeModel::NewRow(int kind, const std::string& id, const QString& text, int state,
                                         int level) {
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(kind, OperatorTreeRole::Kind);
    item->setData(QString::fromStdString(id), OperatorTreeRole::Id);
    item->setData(state, OperatorTreeRole::State);
    item->setData(level, OperatorTreeRole::Level);
    return item;
}

namespace {

void Restamp(QStandardItem* item) {
    item->setData(item->data(OperatorTreeRole::SortStamp).toInt() + 1, OperatorTreeRole::SortStamp);
}

}  // namespace

void OperatorTreeModel::SetSortKeys(QStandardItem* item, const QString& text, int chats) {
    if (!item) return;
    bool changed = false;
    if (item->data(OperatorTreeRole::SortName).isNull() || item->text() != text) {
        const int nameClass = NameClass(text);
        item->setData(nameClass, OperatorTreeRole::NameClass);
        item->setData(CompareForm(nameClass, text), OperatorTreeRole::SortName);
        changed = true;
    }
    if (item->data(OperatorTreeRole::Chats).isNull() ||
        item->data(OperatorTreeRole::Chats).toInt() != chats) {
        item->setData(chats, OperatorTreeRole::Chats);
        changed = true;
    }
    if (changed) Restamp(item);
}

void OperatorTreeModel::SetState(QStandardItem* item, int state) {
    if (!item || item->data(OperatorTreeRole::State).toInt() == state) return;
    item->setData(state, OperatorTreeRole::State);
    Restamp(item);
}

int OperatorTreeModel::KindOf(const QStandardItem* item) {
    return item ? item->data(OperatorTreeRole::Kind).toInt() : -1;
}

std::string OperatorTreeModel::IdOf(const QStandardItem* item) {
    return item ? item->data(OperatorTreeRole::Id).toString().toStdString() : std::string();
}

int OperatorTreeModel::StateOf(const QStandardItem* item) {
    return item ? item->data(OperatorTreeRole::State).toInt() : 0;
}

int OperatorTreeModel::CompareNodes(const QStandardItem* a, const QStandardItem* b, int sortOrder) const {
    if (!a || !b) return 0;
    if (a->text().isEmpty() || b->text().isEmpty() || a->data(OperatorTreeRole::Id).toString().isEmpty() ||
        b->data(OperatorTreeRole::Id).toString().isEmpty())
        return 0;
    auto names = [a, b] {
        return CompareNameKeys(
            a->data(OperatorTreeRole::NameClass).toInt(), a->data(OperatorTreeRole::SortName).toString(),
            b->data(OperatorTreeRole::NameClass).toInt(), b->data(OperatorTreeRole::SortName).toString());
    };
    const int sa = StateOf(a), sb = StateOf(b);
    const bool operators = KindOf(a) == OperatorTreeKind::Operator && KindOf(b) == OperatorTreeKind::Operator;
    // The chat counts the refresh stored; -1 when the operator is not known.
    const int ca = a->data(OperatorTreeRole::Chats).isNull() ? -1 : a->data(OperatorTreeRole::Chats).toInt();
    const int cb = b->data(OperatorTreeRole::Chats).isNull() ? -1 : b->data(OperatorTreeRole::Chats).toInt();
    if (sortOrder == 1) {
        if (sa != sb) return StateSortRank(sa) - StateSortRank(sb);
        if (KindOf(a) != OperatorTreeKind::Operator) return names();
        if (ca < 0 || cb < 0) return 0;
        if (ca != cb) return cb - ca;
        return names();
    }
    if (sortOrder == 0) {
        if (operators) {
            if (ca < 0 || cb < 0) return 0;
            if (ca != cb) return cb - ca;
            if (sa == sb) return names();
            return StateSortRank(sa) - StateSortRank(sb);
        }
        if (sa == sb) return names();
        return sa - sb;
    }
    return 0;
}

OperatorTreeProxy::OperatorTreeProxy(OperatorTreeModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source) {
    setSourceModel(source);
    setSortRole(OperatorTreeRole::SortStamp);
    setDynamicSortFilter(true);
}

bool OperatorTreeProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int order = sortOrder ? sortOrder() : 1;
    const int result =
        m_source->CompareNodes(m_source->itemFromIndex(left), m_source->itemFromIndex(right), order);
    if (result != 0) return result < 0;
    // Equal rows keep a stable order by id, so a refresh does not shuffle them.
    return left.data(OperatorTreeRole::Id).toString() < right.data(OperatorTreeRole::Id).toString();
}

OperatorTreeDelegate::OperatorTreeDelegate(OperatorTreeModel::Lookup lookup, Picture picture, QObject* parent)
    : QStyledItemDelegate(parent), m_lookup(std::move(lookup)), m_picture(std::move(picture)) {}

QString OperatorTreeDelegate::StatusTimeText(int seconds) {
    const int s = std::max(0, seconds) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QSize OperatorTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kRowHeight);
    return size;
}

void OperatorTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    painter->save();
    const QRect cell = option.rect;
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(cell.adjusted(0, 0, -12, 0), QColor(242, 242, 244));
    const bool focused = option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected;
    const QColor ink = focused ? QColor(255, 139, 2) : QColor(Qt::black);
    painter->setFont(option.font);
    const QFontMetrics fm(option.font);
    const int kind = index.data(OperatorTreeRole::Kind).toInt();
    const QString text = index.data(Qt::DisplayRole).toString();
    int x = cell.left() + 4;
    const int right = cell.right() - 8;
    const Operator* op = kind == OperatorTreeKind::Operator && m_lookup
                             ? m_lookup(index.data(OperatorTreeRole::Id).toString().toStdString())
                             : nullptr;
    const QSize pictureSize(18, 18);
    if (kind == OperatorTreeKind::Operator && m_picture) {
        const QPixmap picture = m_picture(index, pictureSize);
        if (!picture.isNull())
            painter->drawPixmap(x, cell.top() + (cell.height() - pictureSize.height()) / 2, picture);
        x += pictureSize.width() + 4;
    }
    QString time;
    if (op && op->statusSeconds > 0 && (op->status == 2 || op->status == 3 || op->status > 1000))
        time = StatusTimeText(op->statusSeconds);
    const bool hasCounts = op && (op->chatCount > 0 || op->callCount > 0);
    int room = right - x;
    if (!time.isEmpty()) room -= fm.horizontalAdvance(time) + 8;
    const int countsWidth = hasCounts ? fm.horizontalAdvance(QStringLiteral("( 000 )")) + 22 : 0;
    room -= countsWidth;
    const QString shown = fm.elidedText(text, Qt::ElideRight, std::max(0, room));
    painter->setPen(ink);
    painter->drawText(QRect(x, cell.top(), std::max(0, room), cell.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, shown);
    x += fm.horizontalAdvance(shown);
    if (hasCounts) {
        x += 4;
        painter->setPen(QColor(126, 116, 116));
        QString line = QStringLiteral("(");
        if (op->chatCount > 0) line += QString::number(op->chatCount);
        painter->drawText(QRect(x, cell.top(), countsWidth, cell.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          line);
        x += fm.horizontalAdvance(line) + (op->callCount > 0 ? 2 : 0);
        if (op->callCount > 0 && m_picture) {
            const QPixmap call = m_picture(QModelIndex(), QSize(14, 14));
            painter->drawPixmap(x, cell.top() + (cell.height() - 14) / 2, call);
            x += 16;
        }
        painter->drawText(QRect(x, cell.top(), 10, cell.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          QStringLiteral(")"));
    }
    if (!time.isEmpty()) {
        painter->setPen(QColor(126, 116, 116));
        const int w = fm.horizontalAdvance(time);
        painter->drawText(QRect(right - w, cell.top(), w, cell.height()), Qt::AlignVCenter | Qt::AlignRight,
                          time);
    }
    painter->restore();
}

}  // namespace Quillmead::Vostrel
