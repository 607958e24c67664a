#include "Frame/OperatorChat/OperatorTreeModel.h"

#include <QApplication>
#include <QCollator>
#include <QPainter>
#include <algorithm>
#include <numeric>

#include "Common/PinyinInitials.h"
#include "session/Operator.h"
#include "ui/Palette.h"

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
    // The rows kept beside the items follow them: forgotten as rows or columns are about to come
    // or go (the model's own bookkeeping in between asks for indexes of the new shape) and again
    // once they have. These connections come before any proxy's or view's, so that what those
    // read after a change is up to date.
    auto forget = [this] {
        m_kept.clear();
        m_lastParent = nullptr;
        m_indexParent = QModelIndex();
    };
    for (auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsInserted,
                        &QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsRemoved,
                        &QAbstractItemModel::columnsAboutToBeInserted, &QAbstractItemModel::columnsInserted,
                        &QAbstractItemModel::columnsAboutToBeRemoved, &QAbstractItemModel::columnsRemoved})
        connect(this, signal, this, forget);
    for (auto signal : {&QAbstractItemModel::rowsAboutToBeMoved, &QAbstractItemModel::columnsAboutToBeMoved,
                        &QAbstractItemModel::rowsMoved, &QAbstractItemModel::columnsMoved})
        connect(this, signal, this, forget);
    for (auto signal : {&QAbstractItemModel::modelAboutToBeReset, &QAbstractItemModel::modelReset})
        connect(this, signal, this, forget);
    for (auto signal : {&QAbstractItemModel::layoutAboutToBeChanged, &QAbstractItemModel::layoutChanged})
        connect(this, signal, this, forget);
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                RereadRows(topLeft, bottomRight);
            });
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

// `names` compares the two rows' names (CompareNameSortKeys, or their places in that order).
template <typename Names>
int CompareKeysBy(const OperatorSortKeys& ka, const OperatorSortKeys& kb, int sortOrder, const Names& names) {
    if (ka.id.isEmpty() || kb.id.isEmpty()) return 0;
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

int CompareKeys(const OperatorSortKeys& ka, const OperatorSortKeys& kb, int sortOrder) {
    return CompareKeysBy(ka, kb, sortOrder, [&ka, &kb] { return CompareNameSortKeys(ka, kb); });
}

// Two sibling rows as kept, by their keys and their places in the parent's name order; equal
// rows by id.
bool KeptLess(const std::vector<OperatorRowInfo>& rows, const std::vector<int>& nameRanks, size_t a, size_t b,
              int sortOrder) {
    const OperatorSortKeys& ka = rows[a].keys;
    const OperatorSortKeys& kb = rows[b].keys;
    const int result =
        ka.named && kb.named
            ? CompareKeysBy(ka, kb, sortOrder,
                            [&] { return nameRanks[a] < nameRanks[b] ? -1 : nameRanks[a] > nameRanks[b]; })
            : 0;
    if (result != 0) return result < 0;
    return ka.id < kb.id;
}

OperatorRowInfo InfoOf(const QStandardItem* item) {
    return {item->flags(), item->hasChildren(), KeysFor(item)};
}

}  // namespace

OperatorTreeModel::KeptRows* OperatorTreeModel::Kept(const QStandardItem* parent) const {
    if (parent && parent == m_lastParent) return m_lastKept;
    if (!parent || parent->model() != this) return nullptr;
    const auto found = m_kept.find(parent);
    if (found != m_kept.end()) {
        m_lastParent = parent;
        m_lastKept = &found->second;
        return m_lastKept;
    }
    KeptRows kept;
    const int count = parent->rowCount();
    kept.rows.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        const QStandardItem* child = parent->child(row);
        if (!child) return nullptr;
        kept.rows.push_back(InfoOf(child));
    }
    m_lastParent = parent;
    m_lastKept = &m_kept.emplace(parent, std::move(kept)).first->second;
    return m_lastKept;
}

const std::vector<OperatorRowInfo>* OperatorTreeModel::RowsOf(const QStandardItem* parent) const {
    const KeptRows* kept = Kept(parent);
    return kept ? &kept->rows : nullptr;
}

const std::vector<int>* OperatorTreeModel::NameRanksOf(const QStandardItem* parent) const {
    KeptRows* kept = Kept(parent);
    if (!kept) return nullptr;
    std::vector<int>& ranks = kept->nameRanks;
    if (ranks.size() == kept->rows.size()) return &ranks;
    // Equal names share a place.
    const std::vector<OperatorRowInfo>& rows = kept->rows;
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&rows](size_t a, size_t b) { return CompareNameSortKeys(rows[a].keys, rows[b].keys) < 0; });
    ranks.assign(rows.size(), 0);
    int place = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && CompareNameSortKeys(rows[order[i - 1]].keys, rows[order[i]].keys) != 0) ++place;
        ranks[order[i]] = place;
    }
    return &ranks;
}

void OperatorTreeModel::RereadRows(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (!topLeft.isValid() || topLeft.column() != 0 || topLeft.model() != this) return;
    if (topLeft == m_telling && bottomRight == m_telling) return;
    // An index of this model names its parent item by its internal pointer.
    const auto* parent = static_cast<const QStandardItem*>(topLeft.internalPointer());
    const auto found = m_kept.find(parent);
    if (found == m_kept.end()) return;
    KeptRows& kept = found->second;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QStandardItem* child = parent->child(row);
        if (!child || static_cast<size_t>(row) >= kept.rows.size()) {
            m_kept.erase(found);
            m_lastParent = nullptr;
            return;
        }
        OperatorRowInfo info = InfoOf(child);
        const OperatorSortKeys& was = kept.rows[static_cast<size_t>(row)].keys;
        if (info.keys.name != was.name || info.keys.nameClass != was.nameClass) kept.nameRanks.clear();
        kept.rows[static_cast<size_t>(row)] = std::move(info);
    }
}

QModelIndex OperatorTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (!parent.isValid() || parent != m_indexParent) {
        QStandardItem* item = parent.isValid() ? itemFromIndex(parent) : nullptr;
        if (!item) return QStandardItemModel::index(row, column, parent);
        m_indexParent = parent;
        m_indexItem = item;
        m_indexRows = item->rowCount();
        m_indexColumns = item->columnCount();
    }
    if (row < 0 || column < 0 || row >= m_indexRows || column >= m_indexColumns) return QModelIndex();
    // An index of this model names its parent item by its internal pointer.
    return createIndex(row, column, m_indexItem);
}

Qt::ItemFlags OperatorTreeModel::flags(const QModelIndex& index) const {
    if (index.isValid() && index.column() == 0 && index.model() == this) {
        const std::vector<OperatorRowInfo>* rows =
            RowsOf(static_cast<const QStandardItem*>(index.internalPointer()));
        if (rows && static_cast<size_t>(index.row()) < rows->size())
            return (*rows)[static_cast<size_t>(index.row())].flags;
    }
    return QStandardItemModel::flags(index);
}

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
    if (m_holding) {
        RereadRows(index, index);
        m_held.emplace_back(index);
        return;
    }
    emit dataChanged(index, index);
}

void OperatorTreeModel::HoldChangeNotices() {
    m_holding = true;
}

void OperatorTreeModel::ReleaseChangeNotices() {
    m_holding = false;
    std::vector<QPersistentModelIndex> held;
    held.swap(m_held);
    for (const QPersistentModelIndex& index : held) {
        if (!index.isValid()) continue;
        m_telling = index;
        emit dataChanged(m_telling, m_telling);
    }
    m_telling = QModelIndex();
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
    // The rows as kept beside the items: no item is visited.
    const std::vector<OperatorRowInfo>* rows = m_source->RowsOf(parent);
    if (!rows || rows->empty()) return;  // a missing row: this level is compared row by row
    for (size_t row = 0; row < rows->size(); ++row)
        if ((*rows)[row].hasChildren) RankRows(parent->child(static_cast<int>(row)), order);
    const std::vector<int>* names = m_source->NameRanksOf(parent);
    if (!names) return;
    std::vector<int> sorted(rows->size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        return KeptLess(*rows, *names, static_cast<size_t>(a), static_cast<size_t>(b), order);
    });
    std::vector<int>& ranks = m_ranks[parent];
    ranks.assign(rows->size(), 0);
    for (size_t i = 0; i < sorted.size(); ++i) ranks[static_cast<size_t>(sorted[i])] = static_cast<int>(i);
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
    if (left.internalPointer() == right.internalPointer() && left.model() == m_source) {
        const auto* parent = static_cast<const QStandardItem*>(left.internalPointer());
        const std::vector<OperatorRowInfo>* rows = m_source->RowsOf(parent);
        const std::vector<int>* names = rows ? m_source->NameRanksOf(parent) : nullptr;
        const size_t a = static_cast<size_t>(left.row()), b = static_cast<size_t>(right.row());
        if (names && a < rows->size() && b < rows->size()) return KeptLess(*rows, *names, a, b, order);
    }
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
        painter->fillRect(cell.adjusted(0, 0, -12, 0), Palette::PanelGrey);
    const bool focused = option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected;
    const QColor ink = focused ? Palette::AccentStrong : QColor(Qt::black);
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
    if (kind == OperatorTreeKind::Operator && m_picture) PaintPicture(painter, cell, index, pictureSize, x);
    QString time;
    if (op && op->statusSeconds > 0 &&
        (op->status == OperatorStatus::Busy || op->status == OperatorStatus::Away ||
         op->status > OperatorStatus::CustomAbove))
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
    if (hasCounts) PaintCounts(painter, cell, fm, op, countsWidth, x);
    if (!time.isEmpty()) {
        painter->setPen(Palette::MutedText);
        const int w = fm.horizontalAdvance(time);
        painter->drawText(QRect(right - w, cell.top(), w, cell.height()), Qt::AlignVCenter | Qt::AlignRight,
                          time);
    }
    painter->restore();
}

void OperatorTreeDelegate::PaintPicture(QPainter* painter, const QRect& cell, const QModelIndex& index,
                                        const QSize& pictureSize, int& x) const {
    const QPixmap picture = m_picture(index, pictureSize);
    if (!picture.isNull())
        painter->drawPixmap(x, cell.top() + (cell.height() - pictureSize.height()) / 2, picture);
    x += pictureSize.width() + 4;
}

void OperatorTreeDelegate::PaintCounts(QPainter* painter, const QRect& cell, const QFontMetrics& fm,
                                       const Operator* op, int countsWidth, int& x) const {
    x += 4;
    painter->setPen(Palette::MutedText);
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

}  // namespace Quillmead::Vostrel
