/*
 * Lets the user pick subjects from a searchable tree and shows each pick as a word above it. The
 * check state drives everything: clicks, the space key, loaded text and a word's icon go through
 * SetChecked, the model's itemChanged leads to OnItemChanged, and that updates the set of chosen
 * full paths, the words and the owner's callbacks. The set outlives the tree's nodes, so every
 * rebuild or narrowing ends by checking the chosen nodes again. The Frame variant narrows an
 * existing tree by hiding rows after a pause in typing; the RealTime variant rebuilds it at each
 * change of the search.
 */
#include "Frame/Evaluation/SubjectChooser.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <exception>

#include "CRM/CRMManager.h"
#include "CRM/Subject.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ChipFlow.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLists.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace {

constexpr int kRoleIsDir = Qt::UserRole + 1;
constexpr int kRoleKind = Qt::UserRole + 2;

QString Text(const std::string& section, int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, def));
}

// Null is accepted and gives false. The placeholder row is created as a directory, so it fails
// this test and can't be checked or chosen.
bool IsSubjectNode(const QStandardItem* item) {
    return item && item->data(kRoleIsDir).toInt() == 0;
}

bool IsRootKind(int kind) {
    return kind == 2 || kind == 3 || kind == 4;
}

}  // namespace

TSubjectChooser::TSubjectChooser(Variant variant, QWidget* parent) : QWidget(parent), m_variant(variant) {
    // Asked anew at each rebuild, so no pointer to the subjects is kept here. It gives null while
    // there are no current agent faces, and the tree then shows the placeholder or, in the Frame
    // variant without a document, stays as it was.
    SubjectSource = []() -> const Subject* {
        return Quillmead::Vostrel::CurrentAgentFaces()
                   ? Quillmead::Vostrel::CurrentAgentFaces().lists->Subjects.get()
                   : nullptr;
    };
    // Also compared with the search text later: a text equal to the hint counts as no filter.
    m_SearchHint = m_variant == Variant::Frame ? Text("TChatEvaluateFrame", 10005, "搜索主题")
                                               : Text("TRTChatEvaluateFrame", 10009, "搜索");

    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    awcTips = new TChipFlow(this);
    awcTips->setObjectName("awcTips");
    awcTips->OnResizing = [this] {
        for (int i = 0; i < awcTips->Count(); ++i)
            awcTips->SetWordText(i, ElideWordText(awcTips->WordAt(i).text));
    };
    layout->addWidget(awcTips);

    panel_Tips = new QWidget(this);
    panel_Tips->setObjectName("panel_Tips");
    auto* tips = new QVBoxLayout(panel_Tips);
    tips->setContentsMargins(0, 0, 0, 0);
    tips->setSpacing(4);
    // Has to exist before the expand row and the tree install their event filters, because
    // eventFilter reads SearchBoxFrame->edtSearch for events of any watched widget.
    SearchBoxFrame = new TSearchBoxFrame(panel_Tips);
    SearchBoxFrame->SetEditTips(m_SearchHint);
    SearchBoxFrame->setFixedHeight(32);
    tips->addWidget(SearchBoxFrame);

    tips->addWidget(BuildExpandRow());
    tips->addWidget(BuildTree(), 1);
    layout->addWidget(panel_Tips, 1);

    // Comes after all the parts are built, since it connects the search box, the words, the
    // button, the tree and the model to each other. The two calls below then set the first look:
    // an empty model counts as expanded, and the word area is hidden.
    ConnectParts();
    UpdateExpandLook();
    LayoutSubjectWords();
}

QWidget* TSubjectChooser::BuildExpandRow() {
    pnlExpand = new QWidget(panel_Tips);
    pnlExpand->setObjectName("pnlExpand");
    pnlExpand->setFixedHeight(26);
    auto* row = new QHBoxLayout(pnlExpand);
    row->setContentsMargins(4, 0, 4, 0);
    lblExpand = new QLabel(m_variant == Variant::Frame ? Text("TChatEvaluateFrame", 10014, "业务主题")
                                                       : Text("TRTChatEvaluateFrame", 10014, "业务主题"),
                           pnlExpand);
    lblExpand->setObjectName("lblExpand");
    btnExpand = new QToolButton(pnlExpand);
    btnExpand->setObjectName("btnExpand");
    btnExpand->setAutoRaise(true);
    btnExpand->setFocusPolicy(Qt::NoFocus);
    btnExpand->setIconSize(QSize(14, 14));
    btnExpand->setFixedSize(22, 22);
    row->addWidget(lblExpand);
    row->addStretch(1);
    row->addWidget(btnExpand);
    pnlExpand->installEventFilter(this);
    lblExpand->installEventFilter(this);

    return pnlExpand;
}

QTreeView* TSubjectChooser::BuildTree() {
    tree_Tips = new QTreeView(panel_Tips);
    tree_Tips->setObjectName("tree_Tips");
    tree_Tips->setHeaderHidden(true);
    tree_Tips->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_Tips->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_Tips->setUniformRowHeights(true);
    // A chosen row shows through its check, not a coloured bar; the row under the pointer is grey.
    tree_Tips->setStyleSheet(
        QStringLiteral("QTreeView{border:1px solid %1;}"
                       "QTreeView::item{color:%2;height:26px;}"
                       "QTreeView::item:hover,QTreeView::item:selected{background:%3;color:%2;}")
            .arg(Palette::Css(Palette::LinePale), Palette::Css(Palette::Black),
                 Palette::Css(Palette::PaleGrey)));
    Model = new QStandardItemModel(tree_Tips);
    tree_Tips->setModel(Model);
    tree_Tips->viewport()->installEventFilter(this);
    tree_Tips->installEventFilter(this);
    return tree_Tips;
}

void TSubjectChooser::ConnectParts() {
    tmrFilterTreeNode = new QTimer(this);
    tmrFilterTreeNode->setSingleShot(true);
    tmrFilterTreeNode->setInterval(1000);
    // The text is read when the timer fires, not when it was started, so the tree is narrowed by
    // what the box holds then.
    connect(tmrFilterTreeNode, &QTimer::timeout, this,
            [this] { FilterTipsTree(SearchBoxFrame->edtSearch->text().trimmed(), false, false); });
    connect(SearchBoxFrame->edtSearch, &QLineEdit::textChanged, this, &TSubjectChooser::OnSearchChanged);
    SearchBoxFrame->edtSearch->installEventFilter(this);
    connect(SearchBoxFrame->btnClear, &QAbstractButton::clicked, this, [this] {
        SearchBoxFrame->edtSearch->setFocus();
        // Emits textChanged when there was text, so OnSearchChanged brings the full tree back; no
        // extra refresh is needed here.
        SearchBoxFrame->edtSearch->clear();
    });
    connect(Model, &QStandardItemModel::itemChanged, this, &TSubjectChooser::OnItemChanged);
    connect(awcTips, &TChipFlow::IconClicked, this, &TSubjectChooser::OnWordIconClicked);
    connect(btnExpand, &QToolButton::clicked, this, &TSubjectChooser::ToggleExpand);
    connect(tree_Tips, &QTreeView::expanded, this, [this] { UpdateExpandLook(); });
    connect(tree_Tips, &QTreeView::collapsed, this, [this] { UpdateExpandLook(); });
    connect(tree_Tips, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        QStandardItem* item = Model->itemFromIndex(index);
        if (IsSubjectNode(item)) SetChecked(item, item->checkState() != Qt::Checked);
    });
}

TSubjectChooser::~TSubjectChooser() = default;

// Tells whether the text narrows the tree at all. Blank text and the hint don't, and in the Frame
// variant neither does "0".
bool TSubjectChooser::FilterActive(const QString& filter) const {
    const QString f = filter.trimmed();
    if (f.isEmpty() || f == m_SearchHint) return false;
    return m_variant == Variant::RealTime || f != "0";
}

// Adds a row under the parent, or at the top level when parent is null, and returns it; the model
// owns it from then on. Null means it failed, and callers that use the node must check for that.
QStandardItem* TSubjectChooser::CreateTreeNode(QStandardItem* parent, int kind, bool isDir,
                                               const QString& text) {
    try {
        auto* item = new QStandardItem(text);
        // The data is set before the row joins the model, so no itemChanged is sent and building
        // the tree doesn't run OnItemChanged.
        item->setData(isDir ? 1 : 0, kRoleIsDir);
        item->setData(kind, kRoleKind);
        item->setToolTip(text);
        // Subjects show a check box; the chooser toggles it on any click of the row.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Only subjects get a check state, so directories show no box. As the flags lack
        // ItemIsUserCheckable, the view doesn't toggle the box itself; otherwise a click on it
        // would toggle twice and change nothing.
        if (!isDir) item->setData(Qt::Unchecked, Qt::CheckStateRole);
        (parent ? parent : Model->invisibleRootItem())->appendRow(item);
        return item;
    } catch (const std::exception& e) {
        LOG_INFO(
            m_variant == Variant::Frame ? "CreateTreeNode Failed!" : "TfmDiaAssess::CreateTreeNode Failed!",
            e.what());
        return nullptr;
    }
}

// Adds the subjects and directories of one directory below parent and returns whether anything was
// kept. dirPtr must point to a Subject::SubjectDirItem. Once a directory's name matches,
// parentMatched is passed down and everything below it stays.
bool TSubjectChooser::UpdateTreeNode(const void* dirPtr, bool parentMatched, const QString& filter,
                                     QStandardItem* parent) {
    const auto& dir = *static_cast<const Subject::SubjectDirItem*>(dirPtr);
    bool added = false;
    try {
        const bool active = FilterActive(filter);
        const QString lower = filter.trimmed().toLower();
        auto matches = [&](const std::string& caption) {
            return QString::fromStdString(caption).toLower().contains(lower);
        };
        for (const auto& s : dir.subjects) {
            if (active && !parentMatched && !matches(s->name)) continue;
            if (CreateTreeNode(parent, 0, false, QString::fromStdString(s->name))) added = true;
        }
        for (const auto& d : dir.dirs) {
            // The node is made before its contents are known, since the children need a parent. If
            // nothing below it is kept, it is taken out again while there is filter text, even
            // when its own name matches; without filter text empty directories stay.
            QStandardItem* node = CreateTreeNode(parent, d->kind, true, QString::fromStdString(d->name));
            if (!node) continue;
            const bool matched = parentMatched || (active && matches(d->name));
            if (UpdateTreeNode(d.get(), matched, filter, node)) {
                added = true;
            } else if (!filter.trimmed().isEmpty()) {
                (parent ? parent : Model->invisibleRootItem())->removeRow(node->row());
            } else {
                added = true;
            }
        }
    } catch (const std::exception& e) {
        LOG_INFO("UpdateTreeNode Failed!", e.what());
        return false;
    }
    return added;
}

void TSubjectChooser::AddPlaceholder() {
    const QString caption = m_variant == Variant::Frame
                                ? Text("TChatEvaluateFrame", 10012, "没有查询到相关内容")
                                : Text("TRTChatEvaluateFrame", 10010, "没有查询到相关内容");
    m_placeholder = CreateTreeNode(nullptr, 0, true, caption);
}

void TSubjectChooser::SelectFirst() {
    if (m_placeholder) {
        tree_Tips->clearSelection();
        return;
    }
    for (int r = 0; r < Model->rowCount(); ++r) {
        if (!tree_Tips->isRowHidden(r, QModelIndex())) {
            tree_Tips->setCurrentIndex(Model->index(r, 0));
            return;
        }
    }
}

void TSubjectChooser::UpdateTipsTree(const QString& filter) {
    tree_Tips->setUpdatesEnabled(false);
    try {
        const Subject* source = SubjectSource ? SubjectSource() : nullptr;
        // The Frame variant leaves the present tree alone while the company's subject document is
        // empty; the RealTime variant always rebuilds.
        const bool haveDocument =
            m_variant == Variant::RealTime ||
            !Quillmead::Vostrel::TCRMManager::GetInstance()->m_CompanySubjectXml.empty();
        if (haveDocument) {
            // Deletes every item, the placeholder too, so the pointer to it must be reset at once.
            // No itemChanged is sent for the deleted nodes, so the chosen set and the words
            // survive.
            Model->clear();
            m_placeholder = nullptr;
            // The top directories get no node of their own: their subjects and directories become
            // the top level, and their names are not matched against the filter.
            if (source)
                for (const auto& top : source->companyDirs)
                    if (top) UpdateTreeNode(top.get(), false, filter, nullptr);
        }
    } catch (const std::exception& e) {
        LOG_INFO("UpdateTipsTree Failed!", e.what());
    }
    if (Model->rowCount() == 0) AddPlaceholder();
    tree_Tips->expandAll();
    m_bExpanded = true;
    // The new nodes start unchecked, so the choices are set again from the set. This comes before
    // SelectFirst because in the RealTime variant each check moves the current row to its node.
    ReCheckChosenSubjects();
    SelectFirst();
    tree_Tips->setUpdatesEnabled(true);
    UpdateExpandLook();
}

void TSubjectChooser::SetRowHidden(QStandardItem* item, bool hidden) {
    // The view finds a row by its number and its parent's index; a top-level item has no parent
    // item and needs the invalid index.
    const QModelIndex parent = item->parent() ? item->parent()->index() : QModelIndex();
    tree_Tips->setRowHidden(item->row(), parent, hidden);
}

// Handles a node without children, which may also be an empty directory, and returns whether it
// stays visible. Unchecking goes through OnItemChanged, so it also takes the subject out of the
// chosen set and removes its word.
bool TSubjectChooser::FilterLeafNode(QStandardItem* node, bool uncheckLeaves, const QString& filter) {
    try {
        if (uncheckLeaves && IsSubjectNode(node)) SetChecked(node, false);
        const bool visible =
            !FilterActive(filter) || node->text().toLower().contains(filter.trimmed().toLower());
        SetRowHidden(node, !visible);
        return visible;
    } catch (const std::exception& e) {
        LOG_INFO("TChatEvaluateFrame::awcTipsWordClick Failed!", e.what());
        return false;
    }
}

bool TSubjectChooser::FilterTreeNode(QStandardItem* node, bool uncheckLeaves, const QString& filter) {
    if (!node) return false;
    if (node != Model->invisibleRootItem() && node->rowCount() == 0)
        return FilterLeafNode(node, uncheckLeaves, filter);
    bool any = false;
    // The recursive call stands before "|| any" on purpose: the other way round, the first match
    // would skip the remaining siblings and leave their rows hidden or shown as the last filter
    // had them.
    for (int r = 0; r < node->rowCount() && !m_bAbortLoad; ++r)
        any = FilterTreeNode(node->child(r), uncheckLeaves, filter) || any;
    // A directory is visible only while something below it is; its own name isn't compared here.
    // The invisible root has no row to hide.
    if (node != Model->invisibleRootItem()) SetRowHidden(node, !any);
    return any;
}

// Narrows the tree in place where it can. uncheckLeaves takes effect only on that path, as a
// rebuild makes new nodes and checks the chosen ones again.
void TSubjectChooser::FilterTipsTree(const QString& filter, bool rebuild, bool uncheckLeaves) {
    if (rebuild || m_variant == Variant::RealTime || Model->rowCount() == 0) {
        UpdateTipsTree(filter);
        return;
    }
    tree_Tips->setUpdatesEnabled(false);
    // Removed before the filter runs, or it would be judged as a leaf by its caption. Removing the
    // row deletes the item, so the pointer must go as well.
    if (m_placeholder) {
        Model->removeRow(m_placeholder->row());
        m_placeholder = nullptr;
    }
    const bool any = FilterTreeNode(Model->invisibleRootItem(), uncheckLeaves, filter);
    tree_Tips->expandAll();
    m_bExpanded = true;
    ReCheckChosenSubjects();
    if (any) {
        SelectFirst();
    } else {
        // The other rows are still in the model, only hidden, so the placeholder is the one row
        // left to see.
        AddPlaceholder();
    }
    tree_Tips->setUpdatesEnabled(true);
    UpdateExpandLook();
}

void TSubjectChooser::GetNodePaths(const QStandardItem* node, QString& displayPath, QString& fullPath) {
    displayPath.clear();
    fullPath.clear();
    if (!node) return;
    QStringList full, display;
    bool cut = false;
    for (const QStandardItem* n = node; n; n = n->parent()) {
        full.prepend(n->text());
        // The nearest ancestor of such a kind ends the display path: it and all above it are left
        // out, while the full path keeps them. For A (kind 2) / B / C the full path is "A/B/C" and
        // the display path "B/C". The node's own kind is not tested.
        if (!cut && n != node && IsRootKind(n->data(kRoleKind).toInt())) cut = true;
        if (!cut) display.prepend(n->text());
    }
    fullPath = full.join('/');
    displayPath = display.join('/');
    while (displayPath.startsWith('/')) displayPath.remove(0, 1);
}

// Searches depth first and returns the first match in tree order, or null for an empty path or no
// match. The RealTime variant accepts the shorter display path too, so "B/C" also finds "A/B/C"
// there if A is cut from it.
QStandardItem* TSubjectChooser::FindNodeByPath(QStandardItem* start, const QString& path) const {
    if (!start || path.isEmpty()) return nullptr;
    if (start != Model->invisibleRootItem()) {
        QString display, full;
        GetNodePaths(start, display, full);
        if (full == path || (m_variant == Variant::RealTime && display == path)) return start;
    }
    for (int r = 0; r < start->rowCount(); ++r) {
        if (m_variant == Variant::Frame && m_bAbortLoad) return nullptr;
        if (QStandardItem* found = FindNodeByPath(start->child(r), path)) return found;
    }
    return nullptr;
}

void TSubjectChooser::SetChecked(QStandardItem* item, bool checked) {
    if (!IsSubjectNode(item)) return;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Reads back what ChosenText writes. The tree has to be filled first: a path without a node is
// passed over and isn't chosen. The checks themselves enter the paths into the set through
// OnItemChanged.
void TSubjectChooser::CheckedNodeByText(const QString& text) {
    try {
        for (const QString& line : text.split(QString::fromLatin1(kSubjectSeparator))) {
            if (m_variant == Variant::Frame && m_bAbortLoad) break;
            if (QStandardItem* node = FindNodeByPath(Model->invisibleRootItem(), line.trimmed()))
                SetChecked(node, true);
        }
    } catch (const std::exception& e) {
        LOG_ERROR(m_variant == Variant::Frame ? "TTreeViewEx::CheckedNodeByText"
                                              : "TfmDiaAssess::CheckedNodeByText",
                  e.what());
    }
}

void TSubjectChooser::ReCheckChosenSubjects() {
    // Works on a copy because SetChecked leads back to OnItemChanged, which writes to the set
    // during the loop.
    const std::set<QString> chosen = m_ChosenSubjects;
    for (const QString& path : chosen) {
        QStandardItem* node = FindNodeByPath(Model->invisibleRootItem(), path);
        if (node && node->checkState() != Qt::Checked) SetChecked(node, true);
    }
}

void TSubjectChooser::ClearChosen() {
    // The copy is essential here: each uncheck erases its path from m_ChosenSubjects, which would
    // invalidate the iterator of a loop over the set itself.
    const std::set<QString> chosen = m_ChosenSubjects;
    for (const QString& path : chosen)
        if (QStandardItem* node = FindNodeByPath(Model->invisibleRootItem(), path)) SetChecked(node, false);
    // Removes what the unchecking couldn't reach: chosen paths that have no node in the present
    // tree, and their words.
    m_ChosenSubjects.clear();
    awcTips->Clear();
    LayoutSubjectWords();
}

// The paths come in the set's sorted order, not in the order they were picked, each one once.
QString TSubjectChooser::ChosenText() const {
    QStringList paths(m_ChosenSubjects.begin(), m_ChosenSubjects.end());
    return paths.join(QString::fromLatin1(kSubjectSeparator));
}

void TSubjectChooser::OnItemChanged(QStandardItem* item) {
    if (!IsSubjectNode(item)) return;
    if (m_variant == Variant::RealTime) tree_Tips->setCurrentIndex(item->index());
    QString display, full;
    GetNodePaths(item, display, full);
    if (item->checkState() == Qt::Checked && !item->hasChildren()) {
        // Both steps do nothing for a path already present, so checking a chosen node again after
        // a rebuild adds no second entry or word.
        m_ChosenSubjects.insert(full);
        AddSubjectWord(full);
    } else if (item->checkState() == Qt::Unchecked && m_ChosenSubjects.erase(full)) {
        const int word = awcTips->IndexOfHint(full);
        if (word >= 0) awcTips->RemoveAt(word);
        LayoutSubjectWords();
    }
    // Runs for every change of a subject node, also when a rebuild only restores a check, so the
    // owner can't take a call as proof of a different choice.
    if (OnChosenChanged) OnChosenChanged();
}

QString TSubjectChooser::ElideWordText(const QString& text) const {
    if (text.isEmpty()) return text;
    // A hidden cloud (no words yet) is not laid out: it takes the chooser's width once shown.
    const int room = (awcTips->isVisible() ? awcTips->width() : contentsRect().width()) - 30;
    if (awcTips->TextWidth(text) <= room) return text;
    QString candidate;
    // Shortens from the front, as the end of a path names the subject. The first two rounds try
    // the whole text behind the dots, then each drops one more character. If nothing fits, the
    // last try is returned: "ab/cd" ends as "...cd".
    for (int i = 0; i < text.size(); ++i) {
        candidate = "..." + text.mid(std::max(0, i - 1));
        if (awcTips->TextWidth(candidate) < room) return candidate;
    }
    return candidate;
}

void TSubjectChooser::AddSubjectWord(const QString& fullPath) {
    if (fullPath.isEmpty() || awcTips->IndexOfHint(fullPath) >= 0) return;
    awcTips->AddWord(ElideWordText(fullPath), fullPath);
    LayoutSubjectWords();
}

void TSubjectChooser::LayoutSubjectWords() {
    // Height and visibility are settled before OnLayoutWords runs, so the owner can lay itself out
    // by the new size.
    awcTips->setFixedHeight(awcTips->ContentHeight());
    awcTips->setVisible(awcTips->Count() > 0);
    if (OnLayoutWords) OnLayoutWords();
}

void TSubjectChooser::OnWordIconClicked(int index) {
    if (index < 0 || index >= awcTips->Count()) return;
    const QString path = awcTips->WordAt(index).hint.trimmed();
    QStandardItem* node = FindNodeByPath(Model->invisibleRootItem(), path);
    // Unchecking is enough when the node exists: OnItemChanged then removes the path, the word and
    // tells the owner.
    if (node && node->checkState() == Qt::Checked) {
        SetChecked(node, false);
    } else if (!node) {
        // A chosen subject can lack a node, for instance when a RealTime rebuild filtered it out.
        // No itemChanged comes then, so the same steps are done by hand. The words are walked from
        // the end because RemoveAt shifts the ones behind.
        m_ChosenSubjects.erase(path);
        for (int i = awcTips->Count() - 1; i >= 0; --i)
            if (awcTips->WordAt(i).hint == path) awcTips->RemoveAt(i);
        LayoutSubjectWords();
        if (OnChosenChanged) OnChosenChanged();
    }
}

void TSubjectChooser::OnSearchChanged() {
    const QString t = SearchBoxFrame->edtSearch->text().trimmed();
    const bool real = !t.isEmpty() && t != m_SearchHint;
    const bool prevReal = !m_prevSearch.isEmpty() && m_prevSearch != m_SearchHint;
    if (m_variant == Variant::Frame)
        SearchBoxFrame->btnClear->setToolTip(real ? Text("TChatEvaluateFrame", 10013, "清除") : QString());
    // The earlier text counts too, so that emptying the box restores the full tree, while a change
    // from blank to blank does nothing.
    if (real || prevReal) {
        if (m_variant == Variant::Frame) {
            // Restarts a running timer, so the tree is narrowed one second after the last change
            // and not at every key.
            tmrFilterTreeNode->start();
        } else {
            UpdateTipsTree(t);
        }
    }
    m_prevSearch = t;
}

void TSubjectChooser::ToggleExpand() {
    if (m_expandClick) return;
    // While this is set, UpdateExpandLook doesn't recompute m_bExpanded, so a signal from the tree
    // in mid-change can't flip the value that is negated below.
    m_expandClick = true;
    if (m_bExpanded)
        tree_Tips->collapseAll();
    else
        tree_Tips->expandAll();
    m_bExpanded = !m_bExpanded;
    m_expandClick = false;
    UpdateExpandLook();
}

void TSubjectChooser::UpdateExpandLook() {
    if (!m_expandClick && tree_Tips) {
        // An empty tree counts as expanded. Otherwise one expanded top-level row is enough; deeper
        // rows aren't looked at.
        bool any = Model->rowCount() == 0;
        for (int r = 0; r < Model->rowCount() && !any; ++r) any = tree_Tips->isExpanded(Model->index(r, 0));
        // The in-place narrowing and the rebuild expand everything themselves.
        m_bExpanded = any;
    }
    btnExpand->setIcon(Pictures::Icon(m_bExpanded ? "arrow-up" : "arrow-down"));
    const bool frame = m_variant == Variant::Frame;
    btnExpand->setToolTip(m_bExpanded ? (frame ? Text("TChatEvaluateFrame", 10010, "全部收起")
                                               : Text("TRTChatEvaluateFrame", 10011, "全部收起"))
                                      : (frame ? Text("TChatEvaluateFrame", 10011, "全部展开")
                                               : Text("TRTChatEvaluateFrame", 10012, "全部展开")));
}

bool TSubjectChooser::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the release at the label. Passed on, it could reach pnlExpand, the
    // label's parent, and toggle the tree straight back.
    if ((watched == pnlExpand || watched == lblExpand) && event->type() == QEvent::MouseButtonRelease) {
        ToggleExpand();
        return true;
    }
    if (watched == pnlExpand && event->type() == QEvent::Enter) {
        pnlExpand->setStyleSheet(
            QStringLiteral("QWidget#pnlExpand{background:%1;}").arg(Palette::Css(Palette::HoverGrey)));
    } else if (watched == pnlExpand && event->type() == QEvent::Leave) {
        pnlExpand->setStyleSheet(QString());
    }
    // Enter in the search box filters the tree and goes no further: it never confirms the
    // window around the chooser.
    if (watched == SearchBoxFrame->edtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FilterTipsTree(SearchBoxFrame->edtSearch->text().trimmed(), false, false);
            return true;
        }
    }
    if (watched == tree_Tips && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            // Without a current row the item is null, which IsSubjectNode turns away. The key is
            // used up on directories too, so the view doesn't act on it.
            QStandardItem* item = Model->itemFromIndex(tree_Tips->currentIndex());
            if (IsSubjectNode(item)) SetChecked(item, item->checkState() != Qt::Checked);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
