#pragma once
// The operator tree's rows: a QStandardItemModel whose items carry the row kind (0 department,
// 1 chat group, 2 operator), the id, the display state and the level, updated in place by the
// operator chat frame so that selection, expansion and scroll position survive a refresh; a
// sorting proxy that orders siblings by VTreeCompareNodes; and the delegate that draws a row.

#include <QCollatorSortKey>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quillmead::Vostrel {

class Operator;

namespace OperatorTreeRole {
enum : int {
    Kind = Qt::UserRole + 1,
    Id,
    State,
    Level,
    // Sort keys, kept by SetSortKeys: the name's class, its compare form and the chat count.
    NameClass,
    SortName,
    Chats,
    // Changes whenever a sort key does.
    SortStamp,
    // The sort keys above, with the name's collation key, in one value (SortKeys) for comparing.
    SortKeys,
};
}  // namespace OperatorTreeRole

// What a row compares by, read in one lookup.
struct OperatorSortKeys {
    int kind = -1;
    int state = 0;
    int chats = -1;  // -1: not known
    int nameClass = 3;
    bool named = false;  // the row's text is not empty (rows without one compare equal)
    QString id;
    std::shared_ptr<const QCollatorSortKey> name;
};

// What the proxy and the view read of a row on every sort and layout.
struct OperatorRowInfo {
    Qt::ItemFlags flags;
    bool hasChildren = false;
    OperatorSortKeys keys;
};

namespace OperatorTreeKind {
enum : int { Department = 0, ChatGroup = 1, Operator = 2 };
}  // namespace OperatorTreeKind

// Name order: a name beginning with a Chinese character compares by its pinyin initials, other
// letters as they are, case-insensitively and locale-aware; digits come after letters, anything
// else (an empty name too) last.
int CompareOperatorNames(const QString& a, const QString& b);

// 10000 + s for s < 0, 5 for 0 (off line after the others), s otherwise.
int StateSortRank(int state);

class OperatorTreeModel : public QStandardItemModel {
    Q_OBJECT
public:
    using Lookup = std::function<const Operator*(const std::string& id)>;
    explicit OperatorTreeModel(QObject* parent = nullptr);

    static QStandardItem* NewRow(int kind, const std::string& id, const QString& text, int state, int level);
    static int KindOf(const QStandardItem* item);
    static std::string IdOf(const QStandardItem* item);
    static int StateOf(const QStandardItem* item);
    // The row's sort keys for its text and chat count (-1: the operator is not known).
    static void SetSortKeys(QStandardItem* item, const QString& text, int chats);
    // The row state (a sort key too).
    static void SetState(QStandardItem* item, int state);
    // An operator row's sort keys and state at once: a row whose keys changed is re-sorted once.
    static void SetRowKeys(QStandardItem* item, const QString& text, int chats, int state);

    // VTreeCompareNodes: negative when a comes first. sortOrder 0 by chat count, 1 by status,
    // anything else keeps the order.
    int CompareNodes(const QStandardItem* a, const QStandardItem* b, int sortOrder) const;

    // Runs `change` on the row's roles with one change notice for all of them (each role set
    // alone would notify the proxy and the view once).
    void ChangeRow(QStandardItem* item, const std::function<void()>& change);
    // While held, ChangeRow's notices wait until released, when each row still in the model is
    // told of its change (what the model keeps of the rows follows at once). A refresh holds
    // them over its sort: after a sort the views lay out and paint every row anyway, and pass
    // over the notices of single rows.
    void HoldChangeNotices();
    void ReleaseChangeNotices();
    // A row whose sort keys changed (noted by the setters above).
    void NoteKeysChanged(QStandardItem* item);
    // Whether the rows need a sort: rows came, or a row noted is out of place by `inPlace`.
    // Forgets the rows noted.
    bool TakeSortNeed(const std::function<bool(QStandardItem*)>& inPlace);

    Lookup lookup;

    // The item's flags, as kept beside the rows (the view asks for every row it lays out).
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // As the item model's; the parent asked for last is not looked up again (a sort and a
    // layout ask for the rows of one parent after another).
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    // The rows of a parent as kept beside the items, so that a sort or a layout does not visit
    // every item's roles; null when a row is missing. Stays valid until rows come or go.
    const std::vector<OperatorRowInfo>* RowsOf(const QStandardItem* parent) const;
    // Each row's place in its parent's name order (the names compared as CompareOperatorNames
    // compares them; equal names share a place), by row; null as RowsOf.
    const std::vector<int>* NameRanksOf(const QStandardItem* parent) const;

private:
    struct KeptRows {
        std::vector<OperatorRowInfo> rows;
        std::vector<int> nameRanks;  // by row; empty until asked for after a name changed
    };
    KeptRows* Kept(const QStandardItem* parent) const;
    void RereadRows(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    bool m_sortAll = true;
    std::vector<QStandardItem*> m_changed;
    bool m_holding = false;
    QModelIndex m_telling;  // the held row being told of: read already when it changed
    std::vector<QPersistentModelIndex> m_held;
    // By parent item; any row coming or going forgets them all. Node-based, so that a parent's
    // rows stay where they are while another parent's are read.
    mutable std::unordered_map<const QStandardItem*, KeptRows> m_kept;
    // The parent asked for last (a layout asks for its rows one after another).
    mutable const QStandardItem* m_lastParent = nullptr;
    mutable KeptRows* m_lastKept = nullptr;
    // The parent index asked for last by index(), its item and size.
    mutable QModelIndex m_indexParent;
    mutable QStandardItem* m_indexItem = nullptr;
    mutable int m_indexRows = 0;
    mutable int m_indexColumns = 0;
};

class OperatorTreeProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit OperatorTreeProxy(OperatorTreeModel* source, QObject* parent = nullptr);
    std::function<int()> sortOrder;
    // Sorts when rows came or a row whose keys changed is out of place.
    void SortIfChanged();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // Whether the row stands between its neighbours by the current keys.
    bool InOrder(const QModelIndex& index) const;
    // Every row's place among its siblings, by the same order as lessThan, for one sort.
    void RankRows(QStandardItem* parent, int order);
    // The ranks by row of a parent's children, for the sort in progress (null: none made).
    const std::vector<int>* RanksOf(const void* parent) const;
    OperatorTreeModel* m_source;
    QHash<const void*, std::vector<int>> m_ranks;
    bool m_ranked = false;
    mutable const void* m_lastParent = nullptr;
    mutable const std::vector<int>* m_lastRanks = nullptr;
};

// Draws an operator row: role-and-status picture, the name cut with "...", "(" chat marker
// count call marker ")" when there are chats or calls, and the time in the status at the right.
// Group and department rows show their name.
class OperatorTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Picture = std::function<QPixmap(const QModelIndex& index, const QSize& size)>;
    OperatorTreeDelegate(OperatorTreeModel::Lookup lookup, Picture picture, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // "hh:mm:ss" of a number of seconds (hours past 24 wrap, as a day fraction formats).
    static QString StatusTimeText(int seconds);

private:
    // A name cut to its room and shaped, kept across paints: a refresh repaints every row shown,
    // and most show what they showed before.
    struct ShapedName {
        QStaticText text;
        int width = 0;
    };
    const ShapedName& Shaped(const QString& text, int room, const QFont& font) const;
    // The row's layers left to right: the picture, and the "(count call)" part; each moves `x`
    // past what it drew.
    void PaintPicture(QPainter* painter, const QRect& cell, const QModelIndex& index,
                      const QSize& pictureSize, int& x) const;
    void PaintCounts(QPainter* painter, const QRect& cell, const QFontMetrics& fm, const Operator* op,
                     int countsWidth, int& x) const;

    OperatorTreeModel::Lookup m_lookup;
    Picture m_picture;
    mutable QHash<QString, ShapedName> m_names;
    mutable QFont m_namesFont;
};

}  // namespace Quillmead::Vostrel

Q_DECLARE_METATYPE(Quillmead::Vostrel::OperatorSortKeys)
