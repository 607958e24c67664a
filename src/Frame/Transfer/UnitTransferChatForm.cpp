/*
 * A dialog that picks operators from a tree of skill groups, either to hand a chat over or, when
 * TransferMode is 1, to invite several into it. Each change of search text or option rebuilds the
 * tree from scratch through RefreshOpTree, and FinishBuild and OnSelectionChanged then settle
 * which rows may stay selected and whether the confirm button is on. Confirming fills TargetId or
 * the caller's InviteList and closes with 1; the other buttons close with 2. TransferMode must be
 * set before the dialog is shown, because FormShow arranges the controls by it.
 */
#include "Frame/Transfer/UnitTransferChatForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <map>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Controls/UnitShadow.h"
#include "agent/AgentAssistantCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/Operator.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::Operator;

namespace {

constexpr int kRoleKind = Qt::UserRole + 1;  // 1 group row, 2 operator row
// The group's id on a group row and the operator's id on an operator row; kRoleKind tells which.
constexpr int kRoleId = Qt::UserRole + 2;
constexpr int kRoleImage = Qt::UserRole + 3;

QString TransferText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TTransferChatForm", key, def));
}

// The program's pictures standing for the status list's names.
QString PictureOf(const QString& name) {
    static const std::map<QString, QString> pictures = {
        {"online_admin@2x", "status-online-admin"},
        {"online@2x", "status-online"},
        {"busy_admin@2x", "status-busy-admin"},
        {"busy@2x", "status-busy"},
        {"online_both_admin@2x", "status-online-both-admin"},
        {"online_both@2x", "status-online-both"},
    };
    // A name outside the table gets the online administrator picture, so a row always has an icon
    // name.
    auto it = pictures.find(name);
    return it == pictures.end() ? QString("status-online-admin") : it->second;
}

}  // namespace

TTransferChatForm::TTransferChatForm(QWidget* owner) : TModalFormEx(owner) {
    auto* layout = TPopupTitleFrame::SetUpDialog(this, &PopupTitleFrame1);
    resize(786, 415);
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this, [this] { done(2); });

    auto* body = new QWidget(this);
    auto* sides = new QHBoxLayout(body);
    sides->setContentsMargins(20, 8, 20, 0);
    sides->setSpacing(16);
    // The order of the Build calls matters: BuildOptionsRow installs a filter on the tree,
    // BuildButtons chains the tab order through all the controls, and ConnectControls uses every
    // one of them.
    BuildOperatorTree(body, sides);
    BuildResultPanel(body, sides);
    layout->addWidget(body, 1);
    BuildOptionsRow(layout);
    BuildButtons(layout);
    ConnectControls();

    InitLanguage();
    // Fires the toggled handler connected just before, which builds the tree for the first time
    // and replaces the tree label set by InitLanguage. It therefore has to follow ConnectControls.
    RadioButton_ToPersonal->setChecked(true);
    Shadow = new TShadowForm(this);
    Shadow->BindOwner(1);
    UpdateControlsFont(this);
}

TTransferChatForm::~TTransferChatForm() = default;

void TTransferChatForm::BuildOperatorTree(QWidget* body, QHBoxLayout* sides) {
    auto* left = new QWidget(body);
    auto* leftRows = new QVBoxLayout(left);
    leftRows->setContentsMargins(0, 0, 0, 0);
    leftRows->setSpacing(6);
    Label_TreeVew = new QLabel(left);
    Label_TreeVew->setObjectName("Label_TreeVew");
    leftRows->addWidget(Label_TreeVew);
    SearchBoxFrame = new TSearchBoxFrame(left);
    SearchBoxFrame->setFixedHeight(32);
    leftRows->addWidget(SearchBoxFrame);
    TreeViewOpGroup = new QTreeView(left);
    TreeViewOpGroup->setObjectName("TreeViewOpGroup");
    TreeViewOpGroup->setHeaderHidden(true);
    TreeViewOpGroup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeViewOpGroup->setIconSize(QSize(18, 18));
    TreeViewOpGroup->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selected row shows through its orange text only.
    TreeViewOpGroup->setStyleSheet(QStringLiteral("QTreeView{border:1px solid %1;}"
                                                  "QTreeView::item{height:28px;color:%2;}"
                                                  "QTreeView::item:selected{background:%3;color:%4;}")
                                       .arg(Palette::Css(Palette::LinePale), Palette::Css(Palette::Black),
                                            Palette::Css(Palette::White),
                                            Palette::Css(Palette::AccentStrong)));
    // Owned by the tree view. Rebuilds clear this one model instead of setting a new one, which
    // keeps the selection model that ConnectControls hooks up.
    Model = new QStandardItemModel(TreeViewOpGroup);
    TreeViewOpGroup->setModel(Model);
    leftRows->addWidget(TreeViewOpGroup, 1);
    sides->addWidget(left, 1);
}

void TTransferChatForm::BuildResultPanel(QWidget* body, QHBoxLayout* sides) {
    // In spite of its name this is the vertical line, one pixel wide, between the tree and the
    // reason.
    panelBottom = new QWidget(body);
    panelBottom->setObjectName("panelBottom");
    panelBottom->setFixedWidth(1);
    panelBottom->setStyleSheet(QStringLiteral("background:%1;").arg(Palette::Css(Palette::LinePale)));
    sides->addWidget(panelBottom);

    Panel_Result = new QWidget(body);
    Panel_Result->setObjectName("Panel_Result");
    Panel_Result->setFixedWidth(396 - 36);
    auto* rightRows = new QVBoxLayout(Panel_Result);
    rightRows->setContentsMargins(0, 0, 0, 0);
    rightRows->setSpacing(6);
    Label_Memo = new QLabel(Panel_Result);
    Label_Memo->setObjectName("Label_Memo");
    rightRows->addWidget(Label_Memo);
    Memo_Result = new QPlainTextEdit(Panel_Result);
    Memo_Result->setObjectName("Memo_Result");
    Memo_Result->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the options and the buttons instead of typing a tab into the reason.
    Memo_Result->setTabChangesFocus(true);
    Memo_Result->setStyleSheet(
        QStringLiteral("QPlainTextEdit{border:1px solid %1;}").arg(Palette::Css(Palette::LinePale)));
    connect(Memo_Result, &QPlainTextEdit::textChanged, this, [this] {
        // At most 1000 characters, as the service keeps them.
        const QString text = Memo_Result->toPlainText();
        // setPlainText raises textChanged again, but the text is then exactly 1000 long and
        // passes, so the handler nests once only. The cursor is put at the end because
        // setPlainText sends it to the start. Text pasted into the middle pushes the tail out: of
        // 1005 characters the last 5 are dropped.
        if (text.size() > 1000) {
            Memo_Result->setPlainText(text.left(1000));
            Memo_Result->moveCursor(QTextCursor::End);
        }
    });
    rightRows->addWidget(Memo_Result, 1);
    sides->addWidget(Panel_Result);
}

void TTransferChatForm::BuildOptionsRow(QVBoxLayout* layout) {
    auto* row = new QWidget(this);
    row->setFixedHeight(41);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(20, 0, 20, 0);
    rowLayout->setSpacing(16);
    // The two radio buttons exclude each other because they share this parent. FormShow also hides
    // them together through it when inviting.
    Panel_TrslantType = new QWidget(row);
    Panel_TrslantType->setObjectName("Panel_TrslantType");
    auto* radios = new QHBoxLayout(Panel_TrslantType);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->setSpacing(16);
    RadioButton_ToPersonal = new QRadioButton(Panel_TrslantType);
    RadioButton_ToPersonal->setObjectName("RadioButton_ToPersonal");
    RadioButton_ToGroup = new QRadioButton(Panel_TrslantType);
    RadioButton_ToGroup->setObjectName("RadioButton_ToGroup");
    radios->addWidget(RadioButton_ToPersonal);
    radios->addWidget(RadioButton_ToGroup);
    rowLayout->addWidget(Panel_TrslantType);
    rowLayout->addStretch(1);
    CheckBox_OnlyOnline = new QCheckBox(row);
    CheckBox_OnlyOnline->setObjectName("CheckBox_OnlyOnline");
    CheckBox_OnlyCurSkilld = new QCheckBox(row);
    CheckBox_OnlyCurSkilld->setObjectName("CheckBox_OnlyCurSkilld");
    rowLayout->addWidget(CheckBox_OnlyOnline);
    rowLayout->addWidget(CheckBox_OnlyCurSkilld);
    layout->addWidget(row);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             RadioButton_ToPersonal, RadioButton_ToGroup, CheckBox_OnlyOnline, CheckBox_OnlyCurSkilld}) {
        // Reached by Tab, never focused by a press; room right of the caption counts as no press.
        b->setFocusPolicy(Qt::TabFocus);
        b->installEventFilter(this);
    }
    // Lets eventFilter handle Space and Enter in the tree.
    TreeViewOpGroup->installEventFilter(this);
}

void TTransferChatForm::BuildButtons(QVBoxLayout* layout) {
    PopupBottomFrame1 = new TPopupBottomFrame(this);
    PopupBottomFrame1->setFixedHeight(62);
    ButtonConfirm = PopupBottomFrame1->ButtonConfirm;
    ButtonCancel = PopupBottomFrame1->ButtonCancel;
    // No default button: Enter elsewhere than on a button never transfers before the reason.
    ButtonConfirm->setDefault(false);
    // Keeps Enter working on the button while it has the focus.
    ButtonConfirm->setAutoDefault(true);
    // The choice is stored before the dialog closes, as the caller can read it only from TargetId
    // or InviteList. Result 1 also skips the question about losing the reason in done.
    connect(ButtonConfirm, &QPushButton::clicked, this, [this] {
        Button_EnterClick();
        done(1);
    });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
    layout->addWidget(PopupBottomFrame1);
    // The order in which Tab walks the dialog. Each pair of neighbours is linked, so a new control
    // belongs in this list at its place.
    QWidget* order[] = {SearchBoxFrame->edtSearch, TreeViewOpGroup,     Memo_Result,
                        RadioButton_ToPersonal,    RadioButton_ToGroup, CheckBox_OnlyOnline,
                        CheckBox_OnlyCurSkilld,    ButtonConfirm,       ButtonCancel};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TTransferChatForm::ConnectControls() {
    // FormCreate: the search prompt.
    SearchTips = TransferText(10023, "请输入关键字...");
    SearchBoxFrame->SetEditTips(SearchTips);
    SearchBoxFrame->edtSearch->installEventFilter(this);
    // The list follows the typing only while the current visitor has a chat open. Without agent
    // services or a visitor, the text changes and the tree stays as it is.
    connect(SearchBoxFrame->edtSearch, &QLineEdit::textChanged, this, [this] {
        Quillmead::Vostrel::Visitor* v =
            CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetCurVisitor() : nullptr;
        if (v && v->currentChat) RefreshOpTree();
        if (Model->rowCount() == 0) ButtonConfirm->setEnabled(false);
    });
    // The selection model exists only once the view has its model, so this connection must come
    // after setModel.
    connect(TreeViewOpGroup->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnSelectionChanged(); });
    connect(TreeViewOpGroup, &QTreeView::clicked, this, &TTransferChatForm::OnRowClicked);
    // Switching raises toggled on both radio buttons. Ignoring the one that goes off leaves a
    // single rebuild per change.
    connect(RadioButton_ToPersonal, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        Label_TreeVew->setText(TransferText(10019, "客服列表:"));
        CheckBox_OnlyCurSkilld->setText(TransferText(10020, "仅显示本在线组的客服"));
        CheckBox_OnlyOnline->show();
        CheckBox_OnlyCurSkilld->show();
        RefreshOpTree();
    });
    connect(RadioButton_ToGroup, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        Label_TreeVew->setText(TransferText(10021, "在线组列表:"));
        // The group list reads neither check box, so both are hidden while it is shown.
        CheckBox_OnlyOnline->hide();
        CheckBox_OnlyCurSkilld->hide();
        RefreshOpTree();
    });
    connect(CheckBox_OnlyOnline, &QCheckBox::toggled, this, [this] { RefreshOpTree(); });
    connect(CheckBox_OnlyCurSkilld, &QCheckBox::toggled, this, [this] { RefreshOpTree(); });
}

// One table for buttons and labels: each entry is tried as both kinds, and only the matching cast
// sets the text. The tooltip repeats the caption. Several of these texts are replaced later, by
// the radio handlers and by FormShow, under keys of their own.
void TTransferChatForm::InitLanguage() {
    const struct {
        QWidget* control;
        int key;
        const char* def;
    } texts[] = {
        {ButtonCancel, 10000, "取消"},
        {ButtonConfirm, 10001, "确定"},
        {CheckBox_OnlyCurSkilld, 10002, "仅显示本在线组的客服"},
        {CheckBox_OnlyOnline, 10003, "仅显示在线状态的客服"},
        {Label_Memo, 10004, "传送理由:"},
        {Label_TreeVew, 10005, "客服列表:"},
        {RadioButton_ToGroup, 10006, "传送给在线组"},
        {RadioButton_ToPersonal, 10007, "传送给客服"},
        {PopupTitleFrame1->LabelTitle, 10008, "传送对话"},
    };
    for (const auto& t : texts) {
        const QString text = TransferText(t.key, t.def);
        if (auto* b = qobject_cast<QAbstractButton*>(t.control)) b->setText(text);
        if (auto* l = qobject_cast<QLabel*>(t.control)) l->setText(text);
        t.control->setToolTip(text);
    }
}

// Cuts white space and control characters from both ends and leaves the inside alone: two spaces,
// "late reply" and a line break give "late reply". A reason of blanks only comes out empty.
std::string TTransferChatForm::GetReason() const {
    QString text = Memo_Result->toPlainText();
    auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    int from = 0, to = static_cast<int>(text.size());
    while (from < to && blank(text[from])) ++from;
    while (to > from && blank(text[to - 1])) --to;
    return text.mid(from, to - from).toStdString();
}

bool TTransferChatForm::IsToPersonal() const {
    return RadioButton_ToPersonal->isChecked();
}

// A name N with nickname K becomes "N(K)". IsEligible matches the search key against this text, so
// an operator can be found by nickname too.
QString TTransferChatForm::OperatorCaption(const Operator& op) {
    QString caption = QString::fromStdString(op.name);
    if (!op.nickName.empty()) caption += "(" + QString::fromStdString(op.nickName) + ")";
    return caption;
}

// The result is a key for PictureOf. An ordinary operator who is busy gives "busy@2x" and so the
// picture "status-busy"; an administrator in the same state gives "busy_admin@2x". A status other
// than the three tested ends at the last line.
QString TTransferChatForm::NodeImageName(int status, int kind) {
    using namespace Quillmead::Vostrel;
    const bool admin = kind == OperatorType::Administrator;
    if (status == OperatorStatus::Online)
        return admin ? "online_admin@2x" : kind == OperatorType::Ordinary ? "online@2x" : "online_admin@2x";
    if (status == OperatorStatus::Busy)
        return admin ? "busy_admin@2x" : kind == OperatorType::Ordinary ? "busy@2x" : "online_admin@2x";
    if (status == OperatorStatus::ChatsAndCalls) return admin ? "online_both_admin@2x" : "online_both@2x";
    return "online_admin@2x";
}

// Returns the key trimmed and in upper case, which Matches relies on, as it raises only the other
// text. The prompt counts as no search, and an empty key matches everything.
QString TTransferChatForm::SearchKey() const {
    const QString key = SearchBoxFrame->edtSearch->text().trimmed().toUpper();
    return key == SearchTips.trimmed().toUpper() ? QString() : key;
}

bool TTransferChatForm::Matches(const QString& key, const QString& text) const {
    return key.isEmpty() || text.toUpper().contains(key);
}

// True only when the operator with this id is known, so BuildOperatorList may look the id up again
// and use the pointer without a null test. The operator logged in is never offered, nor are the
// Virtual and WorkOrder types.
bool TTransferChatForm::IsEligible(const std::string& id, bool invite,
                                   const std::vector<std::string>& participants, const QString& key) const {
    if (!CurrentAgentFaces()) return false;
    Operator* me = CurrentAgentFaces().lookup->GetLoginOperator();
    if (me && id == me->id) return false;
    Operator* op = CurrentAgentFaces().lookup->GetOperatorByID(id);
    if (!op || op->type == Quillmead::Vostrel::OperatorType::Virtual ||
        op->type == Quillmead::Vostrel::OperatorType::WorkOrder)
        return false;
    const bool onlineOnly = CheckBox_OnlyOnline->isChecked();
    namespace Status = Quillmead::Vostrel::OperatorStatus;
    // Online and ChatsAndCalls always pass; Busy passes only while the online-only box is clear.
    // Other statuses are left out either way.
    if (!(op->status == Status::Online || op->status == Status::ChatsAndCalls ||
          (!onlineOnly && op->status == Status::Busy)))
        return false;
    // When inviting, those already in the chat are left out; a transfer passes an empty list.
    if (invite && std::find(participants.begin(), participants.end(), id) != participants.end()) return false;
    return Matches(key, OperatorCaption(*op));
}

void TTransferChatForm::BuildGroupList() {
    if (!CurrentAgentFaces()) return;
    const QString key = SearchKey();
    Operator* me = CurrentAgentFaces().lookup->GetLoginOperator();
    bool added = false;
    for (const auto& [groupId, group] : CurrentAgentFaces().updates->SkillGroups()) {
        // Here the key is matched against the group's name, while the operator lists match it
        // against the operators.
        if (groupId == "-1" || !Matches(key, QString::fromStdString(group.name))) continue;
        // A group is listed as soon as one member other than the operator logged in is reachable,
        // a busy one included. The break after the first such member keeps the group to a single
        // row.
        for (const std::string& id : group.memberIds) {
            if (me && id == me->id) continue;
            Operator* op = CurrentAgentFaces().lookup->GetOperatorByID(id);
            if (!op || op->type == Quillmead::Vostrel::OperatorType::Virtual ||
                op->type == Quillmead::Vostrel::OperatorType::WorkOrder)
                continue;
            namespace Status = Quillmead::Vostrel::OperatorStatus;
            if (op->status != Status::Online && op->status != Status::Busy &&
                op->status != Status::ChatsAndCalls)
                continue;
            auto* item = new QStandardItem(QString::fromStdString(group.name));
            item->setData(1, kRoleKind);
            item->setData(QString::fromStdString(groupId), kRoleId);
            item->setToolTip(item->text());
            Model->appendRow(item);
            added = true;
            break;
        }
    }
    // Provisional only: FinishBuild runs OnSelectionChanged afterwards, which sets the button
    // again from the selection.
    if (added) ButtonConfirm->setEnabled(true);
}

// Builds group rows with the eligible members below them, for a transfer or for an invitation. An
// operator who belongs to two groups gets a row under each, which is why Button_EnterClick has to
// drop repeated ids.
void TTransferChatForm::BuildOperatorList(bool invite) {
    if (!CurrentAgentFaces()) return;
    const QString key = SearchKey();
    std::vector<std::string> participants;
    if (invite) {
        Quillmead::Vostrel::Visitor* v = CurrentAgentFaces().lookup->GetCurVisitor();
        if (v && v->currentChat)
            for (int i = 0; i < v->currentChat->GetParticipantCount(); ++i)
                if (Operator* p = v->currentChat->GetParticipant(i)) participants.push_back(p->id);
    }
    Operator* me = CurrentAgentFaces().lookup->GetLoginOperator();
    const bool ownGroupsOnly = CheckBox_OnlyCurSkilld->isChecked();
    // The skill-group map is ordered by id (code units), members likewise.
    for (const auto& [groupId, group] : CurrentAgentFaces().updates->SkillGroups()) {
        // With the box ticked and no operator logged in, no group passes and the list stays empty.
        if (ownGroupsOnly && !(me && me->HasSkill(groupId))) continue;
        std::vector<Operator*> members;
        for (const std::string& id : group.memberIds)
            if (IsEligible(id, invite, participants, key))
                members.push_back(CurrentAgentFaces().lookup->GetOperatorByID(id));
        // A group whose members were all filtered out gets no row.
        if (members.empty()) continue;
        auto* groupRow = new QStandardItem(QString::fromStdString(group.name));
        groupRow->setData(1, kRoleKind);
        groupRow->setData(QString::fromStdString(groupId), kRoleId);
        groupRow->setToolTip(groupRow->text());
        for (Operator* op : members) {
            auto* row = new QStandardItem(OperatorCaption(*op));
            row->setData(2, kRoleKind);
            row->setData(QString::fromStdString(op->id), kRoleId);
            const QString image = NodeImageName(op->status, op->type);
            row->setData(image, kRoleImage);
            row->setIcon(Pictures::Icon(PictureOf(image)));
            row->setToolTip(row->text());
            // A click anywhere on the row (box or text) reverses its tick.
            if (invite) row->setData(Qt::Unchecked, Qt::CheckStateRole);
            groupRow->appendRow(row);
        }
        Model->appendRow(groupRow);
    }
}

// Ends each rebuild and turns the painting of the tree on again, which the update methods turned
// off. They catch exceptions around the building alone so that this step is reached and the tree
// does not stay frozen.
void TTransferChatForm::FinishBuild() {
    TreeViewOpGroup->expandAll();
    if (Model->rowCount() > 0) {
        // Selected, not focused: in the operator lists the selection rule takes it off again.
        TreeViewOpGroup->selectionModel()->select(Model->index(0, 0), QItemSelectionModel::ClearAndSelect);
    }
    // Called directly because an empty model raises no selection signal, and the confirm button
    // must go off then too.
    OnSelectionChanged();
    TreeViewOpGroup->setUpdatesEnabled(true);
}

void TTransferChatForm::UpdateOpTreeView() {
    TreeViewOpGroup->setUpdatesEnabled(false);
    Model->clear();
    try {
        if (RadioButton_ToGroup->isChecked())
            BuildGroupList();
        else
            BuildOperatorList(false);
    } catch (const std::exception& e) {
        LOG_INFO("TTransferChatForm::UpdateOpTreeView Failed", e.what());
    }
    FinishBuild();
}

void TTransferChatForm::UpdateOpTreeViewForInvi() {
    TreeViewOpGroup->setUpdatesEnabled(false);
    // Ticks live in the rows, so they go with them: after any rebuild the operators start
    // unticked.
    Model->clear();
    try {
        BuildOperatorList(true);
    } catch (const std::exception& e) {
        LOG_ERROR("TTransferChatForm::UpdateOpTreeViewForInvi Failed", e.what());
    }
    FinishBuild();
}

// Every handler that changes a filter comes through here, so search and check boxes work alike for
// transfers and invitations.
void TTransferChatForm::RefreshOpTree() {
    if (TransferMode == 1)
        UpdateOpTreeViewForInvi();
    else
        UpdateOpTreeView();
}

QStandardItem* TTransferChatForm::SelectedRow() const {
    const QModelIndexList rows = TreeViewOpGroup->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : Model->itemFromIndex(rows.first());
}

// Enforces which rows may be selected and switches the confirm button to suit. Its own changes to
// the selection are made with the selection model's signals blocked, since they would otherwise
// call it again.
void TTransferChatForm::OnSelectionChanged() {
    QItemSelectionModel* selection = TreeViewOpGroup->selectionModel();
    if (TransferMode == 1) {
        // Only operator rows stay selected.
        for (const QModelIndex& index : selection->selectedRows())
            if (index.data(kRoleKind).toInt() != 2) {
                const QSignalBlocker block(selection);
                selection->select(index, QItemSelectionModel::Deselect);
            }
        // Ticks are looked at apart from the selection, because a plain click on one row deselects
        // the others while their ticks remain.
        bool ticked = false;
        for (int g = 0; g < Model->rowCount() && !ticked; ++g)
            for (int r = 0; r < Model->item(g)->rowCount() && !ticked; ++r)
                ticked = Model->item(g)->child(r)->checkState() == Qt::Checked;
        ButtonConfirm->setEnabled(!selection->selectedRows().isEmpty() || ticked);
        return;
    }
    // Every row here is a group and may be chosen, so having any selection is enough.
    if (RadioButton_ToGroup->isChecked()) {
        ButtonConfirm->setEnabled(SelectedRow() != nullptr);
        return;
    }
    QStandardItem* row = SelectedRow();
    // A group heading cannot receive a transfer. This also undoes the first row selected by
    // FinishBuild, so the button stays off until an operator is picked.
    if (row && row->data(kRoleKind).toInt() != 2) {
        const QSignalBlocker block(selection);
        selection->clearSelection();
        row = nullptr;
    }
    ButtonConfirm->setEnabled(row != nullptr);
}

// Turns the row's tick over and makes its selection follow, when inviting only. Clicks, Space and
// Enter all come through here. The rows carry a check state without being user-checkable, so the
// view does not flip the box itself and one click counts once.
void TTransferChatForm::OnRowClicked(const QModelIndex& index) {
    if (TransferMode != 1) return;
    QStandardItem* item = Model->itemFromIndex(index);
    if (!item || item->data(kRoleKind).toInt() != 2) return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    TreeViewOpGroup->selectionModel()->select(index, item->checkState() == Qt::Checked
                                                         ? QItemSelectionModel::Select
                                                         : QItemSelectionModel::Deselect);
    // Changing a tick raises no selection signal, so the confirm button is brought up to date
    // here.
    OnSelectionChanged();
}

void TTransferChatForm::Button_EnterClick() {
    if (TransferMode == 1) {
        // The list belongs to the caller; without one nothing is collected. It is emptied first,
        // so it ends up holding just the operators ticked now.
        if (!InviteList) return;
        InviteList->clear();
        // An operator ticked under two groups is invited once.
        for (int g = 0; g < Model->rowCount(); ++g)
            for (int r = 0; r < Model->item(g)->rowCount(); ++r) {
                QStandardItem* row = Model->item(g)->child(r);
                const std::string id = row->data(kRoleId).toString().toStdString();
                if (row->checkState() == Qt::Checked &&
                    std::find(InviteList->begin(), InviteList->end(), id) == InviteList->end())
                    InviteList->push_back(id);
            }
        return;
    }
    // Stays empty when no row is selected. Otherwise it holds an operator's id or a group's id,
    // and IsToPersonal tells the caller which.
    TargetId.clear();
    // The selected row, not the focused one: a freshly built list has no focused row.
    if (QStandardItem* row = SelectedRow()) TargetId = row->data(kRoleId).toString().toStdString();
}

// The condition reads as (inviting or not the group list), then the two results. An invalid index
// has no kind and is refused in both cases.
bool TTransferChatForm::Choosable(const QModelIndex& index) const {
    // In the operator lists only operators are chosen; in the group list the groups.
    return TransferMode == 1 || !RadioButton_ToGroup->isChecked() ? index.data(kRoleKind).toInt() == 2
                                                                  : index.isValid();
}

// Moves the current row to the next one that can be chosen, without wrapping round. Take a group
// followed by operators A and B with no current row: Down starts at position 0, skips the group
// and lands on A; Up starts from 3, one past the end, and lands on B.
void TTransferChatForm::StepResult(bool down) {
    // The rows in the order shown, groups followed by their operators.
    QModelIndexList rows;
    for (int g = 0; g < Model->rowCount(); ++g) {
        const QModelIndex group = Model->index(g, 0);
        rows << group;
        for (int r = 0; r < Model->rowCount(group); ++r) rows << Model->index(r, 0, group);
    }
    const QModelIndex current = TreeViewOpGroup->currentIndex();
    qsizetype at = current.isValid() ? rows.indexOf(current) : -1;
    if (at < 0 && !down) at = rows.size();
    for (qsizetype i = down ? at + 1 : at - 1; i >= 0 && i < rows.size(); i += down ? 1 : -1) {
        if (!Choosable(rows[i])) continue;
        // When inviting, the move leaves the selection as it is, since a tick there needs Space or
        // Enter. In a transfer the row reached is also the one chosen.
        const QItemSelectionModel::SelectionFlags flags =
            TransferMode == 1 ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect;
        TreeViewOpGroup->selectionModel()->setCurrentIndex(rows[i], flags);
        TreeViewOpGroup->scrollTo(rows[i]);
        return;
    }
}

// Lets the operator work the list while the focus stays in the search box. Returns true for the
// keys it uses up, even when no row could be reached, and false for the rest, which go on to the
// edit as typing.
bool TTransferChatForm::SearchKeyPressed(int key) {
    switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            StepResult(key == Qt::Key_Down);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Invalid after a rebuild, as FinishBuild selects without setting a current row. Enter
            // then does nothing until an arrow key or a click has made a row current.
            const QModelIndex current = TreeViewOpGroup->currentIndex();
            if (TransferMode == 1) {
                // Enter ticks the current colleague, as Space does in the list.
                if (Choosable(current)) OnRowClicked(current);
                return true;
            }
            // The colleague chosen, the reason comes next: only the confirm button transfers.
            if (Choosable(current) && SelectedRow() == Model->itemFromIndex(current)) Memo_Result->setFocus();
            return true;
        }
        default:
            return false;
    }
}

// Tells whether a mouse event falls on the button's caption: the text's width plus 28 pixels, less
// a quarter of the spare height at top and bottom. With a height of 25, a font height of 17 and a
// text 100 wide, c is 2 and the area is 128 by 21 starting at y 2. The right button never counts.
bool TTransferChatForm::PressCounts(QWidget* control, const QPoint& pos, Qt::MouseButton button) const {
    if (button == Qt::RightButton) return false;
    auto* b = qobject_cast<QAbstractButton*>(control);
    const QFontMetrics fm(control->font());
    const QSize caption(fm.horizontalAdvance(b ? b->text() : QString()), fm.height());
    const int c = (control->height() - caption.height()) / 4;
    const QRect area(0, c, caption.width() + 20 + 8, control->height() - 2 * c);
    return area.contains(pos);
}

// Handles the search box, the tree and the four option buttons in turn; returning true keeps the
// event from the control. It uses SearchBoxFrame at once, so filters may be installed only after
// BuildOperatorTree has run.
bool TTransferChatForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchBoxFrame->edtSearch && event->type() == QEvent::KeyPress &&
        SearchKeyPressed(static_cast<QKeyEvent*>(event)->key()))
        return true;
    // Only for invitations. In a transfer there are no ticks and Space keeps its usual meaning in
    // the tree.
    if (watched == TreeViewOpGroup && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && TransferMode == 1) {
        OnRowClicked(TreeViewOpGroup->currentIndex());
        return true;
    }
    // Enter in the list never reaches the dialog's default button: a transfer goes on to its
    // reason, an invitation ticks the row as Space does.
    if (watched == TreeViewOpGroup && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QModelIndex current = TreeViewOpGroup->currentIndex();
            if (TransferMode == 1) {
                if (Choosable(current)) OnRowClicked(current);
            } else if (Choosable(current) && SelectedRow() == Model->itemFromIndex(current)) {
                Memo_Result->setFocus();
            }
            return true;
        }
    }
    // A double click is tested as well because its second press arrives as an event of its own
    // kind and would otherwise reach the button.
    auto* control = qobject_cast<QAbstractButton*>(watched);
    if (control &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseButtonDblClick)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a press on the caption area (indicator and text) changes the choice.
        if (!PressCounts(control, mouse->position().toPoint(), mouse->button())) return true;
    }
    return TModalFormEx::eventFilter(watched, event);
}

// Asks before a typed reason is lost. Confirming skips the question, and so does an invitation,
// where the reason box is hidden. Any answer but the second button returns without calling the
// base class, which leaves the dialog open with its text.
void TTransferChatForm::done(int result) {
    if (result != 1 && isVisible() && Memo_Result && Memo_Result->isVisible() &&
        !Memo_Result->toPlainText().trimmed().isEmpty()) {
        const int answer = ShowCustomMessageBox(
            TransferText(10024, "已输入的传送理由将不会保留，确定要关闭吗？").toStdString(),
            AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知"), BoxKind::Confirm);
        if (answer != TCustomMessageBox::ResultSecond) return;
    }
    TModalFormEx::done(result);
}

// Runs FormShow at each showing, so a form used again starts with an empty reason and a list built
// for its present mode.
void TTransferChatForm::showEvent(QShowEvent* event) {
    TModalFormEx::showEvent(event);
    FormShow();
}

void TTransferChatForm::FormShow() {
    Memo_Result->clear();
    if (TransferMode == 1) {
        Panel_TrslantType->hide();
        panelBottom->hide();
        Panel_Result->hide();
        Memo_Result->clear();
        CheckBox_OnlyOnline->show();
        CheckBox_OnlyCurSkilld->show();
        Label_TreeVew->setText(TransferText(10015, "客服列表(按住Ctrl键可以选择多个):"));
        PopupTitleFrame1->LabelTitle->setText(TransferText(10017, "协同对话"));
        // Several rows may be selected at once here, while a transfer below allows one, as
        // TargetId holds a single id.
        TreeViewOpGroup->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else {
        Panel_TrslantType->show();
        panelBottom->show();
        Panel_Result->show();
        {
            // Blocked so that the toggled handler does not build the tree as well; RefreshOpTree
            // below does it once for both modes. The check boxes and the label, which that handler
            // would have set, are therefore set by hand.
            const QSignalBlocker block(RadioButton_ToPersonal);
            RadioButton_ToPersonal->setChecked(true);
        }
        CheckBox_OnlyOnline->show();
        CheckBox_OnlyCurSkilld->show();
        Label_TreeVew->setText(TransferText(10013, "客服列表:"));
        Label_Memo->setText(TransferText(10014, "传送理由:"));
        PopupTitleFrame1->LabelTitle->setText(TransferText(10012, "传送对话"));
        TreeViewOpGroup->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    setWindowTitle(PopupTitleFrame1->LabelTitle->text());
    // Comes after the set-up above, because the build reads the radio buttons, and the selection
    // rules depend on the mode.
    RefreshOpTree();
    if (CurrentAgentFaces()) {
        // Made for transfers and invitations alike, but only when there is a current visitor.
        if (Quillmead::Vostrel::Visitor* v = CurrentAgentFaces().lookup->GetCurVisitor())
            CurrentAgentFaces().assistant->ActionAIAutoInput(v->id, v->msgId, 4, 0, "", "");
    }
}
