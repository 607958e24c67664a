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

QCollator& NameCollator() {
    static thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

int Collate(const QString& a, const QString& b) {
    return NameCollator().compare(a, b);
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

namespace {

OperatorSortKeys KeysOf(const QStandardItem* item) {
    return item->data(OperatorTreeRole::SortKeys).value<OperatorSortKeys>();
}

// The keys value follows the roles it repeats; a changed key marks the model for a sort.
void StoreKeys(QStandardItem* item, const OperatorSortKeys& keys) {
    item->setData(QVariant::fromValue(keys), OperatorTreeRole::SortKeys);
}

// A new stamp marks the row for the next sort.
void Restamp(QStandardItem* item) {
    item->setData(item->data(OperatorTreeRole::SortStamp).toInt() + 1, OperatorTreeRole::SortStamp);
    if (auto* model = qobject_cast<OperatorTreeModel*>(item->model())) model->NoteKeysChanged(item);
}

// The name keys of a text into the roles and keys; true when they changed.
bool UpdateNameKeys(QStandardItem* item, const QString& text, OperatorSortKeys* keys) {
    if (!item->data(OperatorTreeRole::SortName).isNull() && item->text() == text) return false;
    const int nameClass = NameClass(text);
    const QString form = CompareForm(nameClass, text);
    item->setData(nameClass, OperatorTreeRole::NameClass);
    item->setData(form, OperatorTreeRole::SortName);
    keys->nameClass = nameClass;
    keys->named = !text.isEmpty();
    keys->name = std::make_shared<const QCollatorSortKey>(NameCollator().sortKey(form));
    return true;
}

bool UpdateChatKeys(QStandardItem* item, int chats, OperatorSortKeys* keys) {
    const QVariant known = item->data(OperatorTreeRole::Chats);
    if (!known.isNull() && known.toInt() == chats) return false;
    item->setData(chats, OperatorTreeRole::Chats);
    keys->chats = chats;
    return true;
}

}  // namespace

OperatorTreeModel::OperatorTreeModel(QObject* parent) : QStandardItemModel(parent) {
    setColumnCount(1);
    connect(this, &QAbstractItemModel::rowsInserted, this, [this] { m_sortAll = true; });
    // The rows noted may be among those going: the next sort takes all rows.
    auto lost = [this] {
        if (!m_changed.empty()) m_sortAll = true;
        m_changed.clear();
    };
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, lost);
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, lost);
}

void OperatorTreeModel::NoteKeysChanged(QStandardItem* item) {
    if (!m_sortAll) m_changed.push_back(item);
}

bool OperatorTreeModel::TakeSortNeed(const std::function<bool(QStandardItem*)>& inPlace) {
    bool need = m_sortAll;
    for (size_t i = 0; i < m_changed.size() && !need; ++i) need = !inPlace(m_changed[i]);
    m_sortAll = false;
    m_changed.clear();
    return need;
}

QStandardItem* OperatorTreeModel::NewRow(int kind, const std::string& id, const QString& text, int state,
                                         int level) {
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    // An operator row never holds rows: the view lays it out without asking for children.
    if (kind == OperatorTreeKind::Operator) item->setFlags(item->flags() | Qt::ItemNeverHasChildren);
    item->setData(kind, OperatorTreeRole::Kind);
    item->setData(QString::fromStdString(id), OperatorTreeRole::Id);
    item->setData(state, OperatorTreeRole::State);
    item->setData(level, OperatorTreeRole::Level);
    OperatorSortKeys keys;
    keys.kind = kind;
    keys.state = state;
    keys.id = QString::fromStdString(id);
    keys.named = !text.isEmpty();
    keys.name = std::make_shared<const QCollatorSortKey>(NameCollator().sortKey(QString()));
    StoreKeys(item, keys);
    return item;
}

void OperatorTreeModel::SetSortKeys(QStandardItem* item, const QString& text, int chats) {
    if (!item) return;
    OperatorSortKeys keys = KeysOf(item);
    const bool name = UpdateNameKeys(item, text, &keys);
    if (!UpdateChatKeys(item, chats, &keys) && !name) return;
    StoreKeys(item, keys);
    Restamp(item);
}

void OperatorTreeModel::SetState(QStandardItem* item, int state) {
    if (!item || item->data(OperatorTreeRole::State).toInt() == state) return;
    item->setData(state, OperatorTreeRole::State);
    OperatorSortKeys keys = KeysOf(item);
    keys.state = state;
    StoreKeys(item, keys);
    Restamp(item);
}

void OperatorTreeModel::SetRowKeys(QStandardItem* item, const QString& text, int chats, int state) {
    if (!item) return;
    OperatorSortKeys keys = KeysOf(item);
    const bool name = UpdateNameKeys(item, text, &keys);
    const bool count = UpdateChatKeys(item, chats, &keys);
    const bool moved = item->data(OperatorTreeRole::State).toInt() != state;
    if (moved) {
        item->setData(state, OperatorTreeRole::State);
        keys.state = state;
    }
    if (!name && !count && !moved) return;
    StoreKeys(item, keys);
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

namespace {

// The row's keys; a row made without NewRow has them built from its roles.
OperatorSortKeys KeysFor(const QStandardItem* item) {
    const QVariant stored = item->data(OperatorTreeRole::SortKeys);
    if (stored.isValid()) return stored.value<OperatorSortKeys>();
    OperatorSortKeys keys;
    keys.kind = OperatorTreeModel::KindOf(item);
    keys.state = OperatorTreeModel::StateOf(item);
    keys.chats =
        item->data(OperatorTreeRole::Chats).isNull() ? -1 : item->data(OperatorTreeRole::Chats).toInt();
    keys.nameClass = item->data(OperatorTreeRole::NameClass).toInt();
    keys.named = !item->text().isEmpty();
    keys.id = item->data(OperatorTreeRole::Id).toString();
    keys.name = std::make_shared<const QCollatorSortKey>(
        NameCollator().sortKey(item->data(OperatorTreeRole::SortName).toString()));
    return keys;
}

// CompareNameKeys on collation keys.
int CompareNameSortKeys(const OperatorSortKeys& a, const OperatorSortKeys& b) {
    if (a.nameClass > 1 || b.nameClass > 1) {
        if (a.nameClass != b.nameClass) return a.nameClass < b.nameClass ? -1 : 1;
    }
    return a.name->compare(*b.name);
}

// A row's keys as stored, read without copying them; a row made without NewRow has them built.
class HeldKeys {
public:
    explicit HeldKeys(const QStandardItem* item) : m_held(item->data(OperatorTreeRole::SortKeys)) {
        if (m_held.metaType() == QMetaType::fromType<OperatorSortKeys>()) {
            m_keys = static_cast<const OperatorSortKeys*>(m_held.constData());
        } else {
            m_own = KeysFor(item);
            m_keys = &m_own;
        }
    }
    HeldKeys(const HeldKeys& other) : m_held(other.m_held), m_own(other.m_own) {
        m_keys =
            other.m_keys == &other.m_own ? &m_own : static_cast<const OperatorSortKeys*>(m_held.constData());
    }
    HeldKeys& operator=(const HeldKeys&) = delete;
    const OperatorSortKeys& operator*() const { return *m_keys; }

private:
    QVariant m_held;
    OperatorSortKeys m_own;
    const OperatorSortKeys* m_keys = nullptr;
};

int CompareKeys(const OperatorSortKeys& ka, const OperatorSortKeys& kb, int sortOrder) {
    if (ka.id.isEmpty() || kb.id.isEmpty()) return 0;
    auto names = [&ka, &kb] { return CompareNameSortKeys(ka, kb); };
    const int sa = ka.state, sb = kb.state;
    const bool operators = ka.kind == OperatorTreeKind::Operator && kb.kind == OperatorTreeKind::Operator;
    // The chat counts the refresh stored; -1 when the operator is not known.
    const int ca = ka.chats, cb = kb.chats;
    if (sortOrder == 1) {
        if (sa != sb) return StateSortRank(sa) - StateSortRank(sb);
        if (ka.kind != OperatorTreeKind::Operator) return names();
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

}  // namespace

int OperatorTreeModel::CompareNodes(const QStandardItem* a, const QStandardItem* b, int sortOrder) const {
    if (!a || !b) return 0;
    const HeldKeys ka(a), kb(b);
    if (!(*ka).named || !(*kb).named) return 0;
    return CompareKeys(*ka, *kb, sortOrder);
}

void OperatorTreeModel::ChangeRow(QStandardItem* item, const std::function<void()>& change) {
    if (!item || item->model() != this) {
        change();
        return;
    }
    {
        const QSignalBlocker quiet(this);
        change();
    }
    const QModelIndex index = indexFromItem(item);
    emit dataChanged(index, index);
}

OperatorTreeProxy::OperatorTreeProxy(OperatorTreeModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source) {
    setSourceModel(source);
    setSortRole(OperatorTreeRole::SortStamp);
    // Rows are sorted when the tree refresh asks (SortIfChanged), once for all that changed: a
    // dynamic sort would move each changed row by itself, each move a layout change that stores
    // and restores every persistent index of the view.
    setDynamicSortFilter(false);
}

bool OperatorTreeProxy::InOrder(const QModelIndex& index) const {
    if (!index.isValid()) return true;
    const QModelIndex before = index.sibling(index.row() - 1, 0);
    const QModelIndex after = index.sibling(index.row() + 1, 0);
    return (!before.isValid() || !lessThan(mapToSource(index), mapToSource(before))) &&
           (!after.isValid() || !lessThan(mapToSource(after), mapToSource(index)));
}

void OperatorTreeProxy::SortIfChanged() {
    // Rows whose keys changed but that still stand between their neighbours leave the order as
    // it is: no sort, no layout change.
    const bool need = m_source->TakeSortNeed(
        [this](QStandardItem* item) { return InOrder(mapFromSource(m_source->indexFromItem(item))); });
    if (!need && sortColumn() >= 0) return;
    // The siblings are put in order here once; the proxy's sort then compares their places.
    RankRows(m_source->invisibleRootItem(), sortOrder ? sortOrder() : 1);
    m_ranked = true;
    m_lastParent = nullptr;
    sort(0);
    m_ranked = false;
    m_lastParent = nullptr;
    m_ranks.clear();
}

void OperatorTreeProxy::RankRows(QStandardItem* parent, int order) {
    const int rows = parent->rowCount();
    if (rows == 0) return;
    struct Row {
        HeldKeys keys;
        bool named;
        int row;
    };
    std::vector<Row> children;
    children.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        QStandardItem* child = parent->child(row);
        if (!child) return;  // a gap: this level is compared row by row
        const HeldKeys keys(child);
        children.push_back({keys, (*keys).named, row});
        RankRows(child, order);
    }
    std::vector<const Row*> sorted;
    sorted.reserve(children.size());
    for (const Row& row : children) sorted.push_back(&row);
    std::stable_sort(sorted.begin(), sorted.end(), [order](const Row* a, const Row* b) {
        const int result = a->named && b->named ? CompareKeys(*a->keys, *b->keys, order) : 0;
        if (result != 0) return result < 0;
        return (*a->keys).id < (*b->keys).id;
    });
    std::vector<int>& ranks = m_ranks[parent];
    ranks.assign(children.size(), 0);
    for (size_t i = 0; i < sorted.size(); ++i)
        ranks[static_cast<size_t>(sorted[i]->row)] = static_cast<int>(i);
}

const std::vector<int>* OperatorTreeProxy::RanksOf(const void* parent) const {
    if (parent != m_lastParent) {
        const auto found = m_ranks.constFind(parent);
        m_lastParent = parent;
        m_lastRanks = found == m_ranks.constEnd() ? nullptr : &found.value();
    }
    return m_lastRanks;
}

bool OperatorTreeProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (m_ranked && left.internalPointer() == right.internalPointer()) {
        const std::vector<int>* ranks = RanksOf(left.internalPointer());
        const size_t a = static_cast<size_t>(left.row()), b = static_cast<size_t>(right.row());
        if (ranks && a < ranks->size() && b < ranks->size()) return (*ranks)[a] < (*ranks)[b];
    }
    const int order = sortOrder ? sortOrder() : 1;
    const QStandardItem* a = m_source->itemFromIndex(left);
    const QStandardItem* b = m_source->itemFromIndex(right);
    if (!a || !b) return false;
    const HeldKeys ka(a), kb(b);
    const int result = (*ka).named && (*kb).named ? CompareKeys(*ka, *kb, order) : 0;
    if (result != 0) return result < 0;
    // Equal rows keep a stable order by id, so a refresh does not shuffle them.
    return (*ka).id < (*kb).id;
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

const OperatorTreeDelegate::ShapedName& OperatorTreeDelegate::Shaped(const QString& text, int room,
                                                                     const QFont& font) const {
    if (!(font == m_namesFont) || m_names.size() > 4096) {
        m_names.clear();
        m_namesFont = font;
    }
    const QString key = text + QChar(0x1F) + QString::number(room);
    auto found = m_names.find(key);
    if (found != m_names.end()) return found.value();
    const QFontMetrics fm(font);
    const QString shown = fm.elidedText(text, Qt::ElideRight, room);
    ShapedName shaped;
    shaped.text = QStaticText(shown);
    shaped.text.setTextFormat(Qt::PlainText);
    shaped.text.setPerformanceHint(QStaticText::AggressiveCaching);
    shaped.text.prepare(QTransform(), font);
    shaped.width = fm.horizontalAdvance(shown);
    return m_names.insert(key, shaped).value();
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
    const ShapedName& shown = Shaped(text, std::max(0, room), option.font);
    painter->setPen(ink);
    painter->save();
    painter->setClipRect(QRect(x, cell.top(), std::max(0, room), cell.height()), Qt::IntersectClip);
    painter->drawStaticText(QPointF(x, cell.top() + (cell.height() - shown.text.size().height()) / 2),
                            shown.text);
    painter->restore();
    x += shown.width;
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
