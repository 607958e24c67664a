/*
 * Builds and drives the modal window in which operators edit two subject sets, the company's and
 * the groups'. The constructor builds the widgets, texts and rights; each showing then reloads the
 * sets from TCRMManager, fills the page list, the group list and the tree in that order, and looks
 * up the default subject. currentIndex holds the page and group in view, and the queries for the
 * current set, group and documents go by it. The tree's nodes point into the sets, so the tree is
 * emptied before a set is replaced. Edits are found by comparing a set's text with the text noted
 * at loading, both on closing and when Notify reports new lists.
 */
#include "Frame/CannedContent/UnitChatTitleManagerForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "CRM/CRMManager.h"
#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitListBoxFrame.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Controls/UnitShadow.h"
#include "Frame/CannedContent/ChatTitleManagerText.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/Operator.h"
#include "session/OperatorRights.h"
#include "session/RightIndex.h"
#include "ui/ButtonStyle.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::Operator;
using Quillmead::Vostrel::TCRMManager;

namespace {
// The function switch CanEditGroupSubjects asks for; while it is off, not even an administrator
// may edit the groups' sets.
constexpr std::size_t kSwitchGroupSubjectSets = 44;  // "101_3"
// The navigation panel starts as wide as both lists, 120 + 150 = 270. InitPageLists hides the
// group list and takes its width off again, which leaves 120, or 185 in English, where the page
// list is 65 wider.
constexpr int kPageListWidth = 120;
constexpr int kGroupListWidth = 150;

// The rows of the two lists, drawn by the window.
class SubjectListRowDelegate : public QStyledItemDelegate {
public:
    using Draw = std::function<void(QPainter*, int, bool, const QRect&)>;
    // draw gets the painter, the row number, whether the row is selected, and its rectangle. It
    // calls back into the window, so the window is also given as the parent and the delegate does
    // not outlive it by much.
    SubjectListRowDelegate(QObject* parent, int height, Draw draw)
        : QStyledItemDelegate(parent), m_height(height), m_draw(std::move(draw)) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, m_height}; }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Nothing of the base class is painted: background, text and selection are up to draw,
        // which has to fill the whole rectangle itself.
        m_draw(p, index.row(), option.state & QStyle::State_Selected, option.rect);
    }

private:
    int m_height;
    Draw m_draw;
};

QWidget* WhitePanel(QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    TreeEditorParts::FillWhite(w);
    return w;
}

// English captions are longer, so the constructor and InitPageLists give buttons and lists more
// room when this holds.
bool EnglishLanguage() {
    return AppLanguage::GetInstance()->GetLanguage() == "en";
}

}  // namespace

// ---- construction ---------------------------------------------------------------------------

TChatTitleManagerForm::TChatTitleManagerForm(QWidget* owner) : TModalFormEx(owner) {
    setObjectName("TChatTitleManagerForm");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Comes first because the steps below write into the widgets and menu entries made here.
    BuildLayout();
    currentIndex = MultiIndex();
    InitLanguage();
    searchPlaceholder = chattitle::SubjectText(10023, "搜索主题");
    SearchBoxFrame->SetEditTips(searchPlaceholder);
    loadedDefaultSubject.clear();
    // Has to exist from the start: GetTopDirList reaches into this set on the company page without
    // testing it, whereas groupSubjects may be null and is tested there.
    companySubjects = std::make_unique<Subject>();
    companySubjects->type = 1;  // the company's set, also before any document arrived
    // Has to run before FormCreate, which switches off the import actions when the operator has no
    // right to edit.
    InitImportExportButton();
    InitPageLists();
    // The three messages are answered in Notify; the destructor takes the registrations back.
    CMsgCenter* center = CMsgCenter::GetInstance();
    center->RegMsg(MSG_ID_13, this);
    center->RegMsg(MSG_CHAT_SUBJECT_UPLOAD_DONE, this);
    center->RegMsg(MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST, this);
    // Fonts are settled before the widths below are measured, or the captions would be measured in
    // the wrong font. A caption of 60 pixels gives a minimum of 84, one of 30 gives the floor of
    // 64.
    UpdateControlsFont(this);
    // Room for the caption beside the button's own margins.
    for (QPushButton* b : {AddDir, btnAddSubdir, Button9, btnSetDefault, btnDelete})
        b->setMinimumWidth(std::max(64, b->fontMetrics().horizontalAdvance(b->text()) + 24));
    // These fixed minimums replace the measured ones for three of the buttons.
    if (EnglishLanguage()) {
        AddDir->setMinimumWidth(110);
        btnAddSubdir->setMinimumWidth(130);
        btnSetDefault->setMinimumWidth(120);
    }
    scale = AppLanguage::GetInstance()->GetSystemScale();
    // Comes last, as it overrides what the earlier steps set: the enabled state of buttons and
    // import actions, and the text of Label2.
    FormCreate();
}

TChatTitleManagerForm::~TChatTitleManagerForm() {
    // Unregistered before anything is taken down, so that no message reaches a window that is half
    // gone.
    CMsgCenter::GetInstance()->UnRegAll(this);
    SetBusy(false);
    // The tree's nodes point into the sets: they go first.
    m_focusGuard = true;
    Model->Clear();
    m_owner.clear();
    // The map holds plain pointers into groupSubjects and owns none of the groups.
    groupItemMap.clear();
}

// Title bar on top, below it the navigation on the left and a column on the right. That column
// holds the blank panel, the subject panel and the bottom bar. Signals that need widgets of
// several parts are connected at the end, once these exist.
void TChatTitleManagerForm::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* border = WhitePanel(this, "pnlBorder");
    outer->addWidget(border);
    auto* column = new QVBoxLayout(border);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PopupTitleFrame1 = new TPopupTitleFrame(border);
    PopupTitleFrame1->setObjectName("PopupTitleFrame1");
    PopupTitleFrame1->setFixedHeight(48);
    PopupTitleFrame1->DragTarget = this;
    column->addWidget(PopupTitleFrame1);
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this,
            [this] { ActionCancelExecute(); });

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    column->addLayout(body, 1);

    BuildNavigation(border, body);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    body->addLayout(right, 1);
    // Both panels share the same place in the column: ShowCurrentPage and the page click show one
    // and hide the other, while the bottom bar stays under either.
    BuildBlankPanel(border, right);
    BuildSubjectPanel(border, right);

    PopupBottomFrame1 = TreeEditorParts::AddBottomBar(border, right);
    connect(PopupBottomFrame1->ButtonConfirm, &QPushButton::clicked, this, [this] { ActionOKExecute(); });
    // This button's caption is 重置 (reset), so it has a step of its own and does not take the way
    // of the title bar's close button, which ends in reject.
    connect(PopupBottomFrame1->ButtonCancel, &QPushButton::clicked, this,
            [this] { PopupBottomFrame1ButtonCancelClick(); });
    // The chain names widgets of the navigation, the subject panel and the bottom bar, so it can
    // be set up only after all of them are built.
    TreeEditorParts::ChainTabOrder(
        {ListBoxFrameGroup->ListBoxInternal, ListBoxFrameChildGroup->ListBoxInternal, AddDir, btnAddSubdir,
         Button9, btnSetDefault, btnDelete, btnImportExport, SearchBoxFrame->edtSearch, TreeView_Subject,
         Memo_Subject, Edit1, PopupBottomFrame1->ButtonConfirm, PopupBottomFrame1->ButtonCancel});

    // HandOut assigns by position and the entries share one type, so a swapped pair would still
    // compile. The order is top, in front, bottom, child, cancel; N5 is the entry that moves a
    // folder in front of the target.
    TreeEditorParts::BuildFolderMoveMenu(this, "PopupMenu_Move", [this](TreeEditorMoves::FolderPlace place) {
        MoveDirectory(place);
    }).HandOut(PopupMenu_Move, MenuItem_AsUp, N5, MenuItem_AsDown, MenuItem_AsSub, MenuItem_Cancel);

    // The selection model comes with the view's model. Giving the view another model would bring a
    // new selection model, and this connection would have to be made again.
    connect(TreeView_Subject->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& c, const QModelIndex& p) { TreeCurrentChanged(c, p); });
    // textChanged also fires when code sets the text, so Memo_SubjectChange runs when the box is
    // filled for another node as well as on typing.
    connect(Memo_Subject, &QPlainTextEdit::textChanged, this, [this] { Memo_SubjectChange(); });
    // No search step is given, so Enter runs no search of its own; the filtering hangs on the
    // typing alone.
    TreeEditorParts::BindSearchBox(
        this, SearchBoxFrame, [this] { edtSearchChange(); }, nullptr);

    m_expand.ShowPicture(false);
    // InitPageLists widens this by 65 in English, so it has to run after the size is fixed.
    setFixedSize(kDesignWidth, kDesignHeight);
}

void TChatTitleManagerForm::BuildNavigation(QWidget* border, QHBoxLayout* body) {
    // Navigation: the page list and, on the group page, the group list beside it.
    PanelNavigation = WhitePanel(border, "PanelNavigation");
    auto* nav = new QHBoxLayout(PanelNavigation);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
    PanelParentGroup = WhitePanel(PanelNavigation, "PanelParentGroup");
    PanelParentGroup->setFixedWidth(kPageListWidth);
    auto* parentBox = new QVBoxLayout(PanelParentGroup);
    parentBox->setContentsMargins(0, 10, 0, 0);
    ListBoxFrameGroup = new TListBoxFrame(PanelParentGroup);
    ListBoxFrameGroup->setObjectName("ListBoxFrameGroup");
    parentBox->addWidget(ListBoxFrameGroup);
    nav->addWidget(PanelParentGroup);
    PanelChildGroup = WhitePanel(PanelNavigation, "PanelChildGroup");
    PanelChildGroup->setFixedWidth(kGroupListWidth);
    auto* childBox = new QVBoxLayout(PanelChildGroup);
    childBox->setContentsMargins(0, 10, 0, 0);
    ListBoxFrameChildGroup = new TListBoxFrame(PanelChildGroup);
    ListBoxFrameChildGroup->setObjectName("ListBoxFrameChildGroup");
    childBox->addWidget(ListBoxFrameChildGroup);
    nav->addWidget(PanelChildGroup);
    // Wide enough for both lists. From here on the width is changed by the exact width of the
    // group list whenever that is hidden or shown, see FitNavigationWidth.
    PanelNavigation->setFixedWidth(kPageListWidth + kGroupListWidth);
    body->addWidget(PanelNavigation);
    auto* line = new QFrame(border);
    line->setObjectName("pnlLevel");
    line->setFixedWidth(1);
    line->setStyleSheet(
        QStringLiteral("QFrame#pnlLevel{background:%1;}").arg(Palette::Css(Palette::LinePale)));
    body->addWidget(line);

    // Runs after both frames are made, because eventFilter reads both lists at every event it
    // gets.
    for (TListBoxFrame* frame : {ListBoxFrameGroup, ListBoxFrameChildGroup}) {
        QListWidget* list = frame->ListBoxInternal;
        list->setFocusPolicy(Qt::TabFocus);  // reached by Tab; changed by mouse only
        // Without tracking, mouse moves arrive only while a button is held, and eventFilter could
        // not repaint the rows as the mouse passes over them.
        list->setMouseTracking(true);
        // Keys arrive at the list itself, mouse events at its viewport; eventFilter needs both.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        QPalette white = list->palette();
        white.setColor(QPalette::Base, Qt::white);
        list->setPalette(white);
    }
    // Rows are 40 pixels high in the page list and 35 in the group list, and are drawn by the
    // window, which knows the hover state and the headings.
    ListBoxFrameGroup->ListBoxInternal->setItemDelegate(new SubjectListRowDelegate(
        this, 40, [this](QPainter* p, int i, bool s, const QRect& r) { DrawPageEntry(p, i, s, r); }));
    ListBoxFrameChildGroup->ListBoxInternal->setItemDelegate(new SubjectListRowDelegate(
        this, 35, [this](QPainter* p, int i, bool s, const QRect& r) { DrawGroupEntry(p, i, s, r); }));
    // clicked comes from the mouse and not from setCurrentRow, so rows selected by code do not run
    // the page change again.
    connect(ListBoxFrameGroup->ListBoxInternal, &QListWidget::clicked, this,
            [this] { ListBoxFrameGroupListBoxInternalClick(); });
    connect(ListBoxFrameChildGroup->ListBoxInternal, &QListWidget::clicked, this,
            [this] { ListBoxFrameChildGroupListBoxInternalClick(); });
}

void TChatTitleManagerForm::BuildBlankPanel(QWidget* border, QVBoxLayout* right) {
    // The blank panel of a group page without groups.
    PanelBlank = WhitePanel(border, "PanelBlank");
    auto* blank = new QVBoxLayout(PanelBlank);
    // One share of the free height goes above the picture and two below the text: of 300 spare
    // pixels, 100 lie above and 200 below.
    blank->addStretch(1);
    ImageBlank = new QLabel(PanelBlank);
    ImageBlank->setObjectName("ImageBlank");
    ImageBlank->setAlignment(Qt::AlignCenter);
    ImageBlank->setPixmap(Pictures::Pixmap("operator-person", QSize(64, 64), this));
    blank->addWidget(ImageBlank);
    TextBlankTip = new QLabel(PanelBlank);
    TextBlankTip->setObjectName("TextBlankTip");
    TextBlankTip->setAlignment(Qt::AlignCenter);
    TextBlankTip->setWordWrap(true);
    blank->addWidget(TextBlankTip);
    blank->addStretch(2);
    right->addWidget(PanelBlank, 1);
    // Hidden until a group page without groups is shown.
    PanelBlank->hide();
}

// Left the tree with its title row and search box, right the editors of the current node.
// BuildSubjectButtons needs PanelChatTitle as the parent of its buttons, so the panel is made
// first.
void TChatTitleManagerForm::BuildSubjectPanel(QWidget* border, QVBoxLayout* right) {
    PanelChatTitle = WhitePanel(border, "PanelChatTitle");
    QVBoxLayout* panel = TreeEditorParts::EditorColumn(PanelChatTitle);
    BuildSubjectButtons(panel);
    QHBoxLayout* middle = TreeEditorParts::AddMiddleRow(panel);
    QWidget* pnlLeft = nullptr;
    // Fills the members used from here on, Model and TreeView_Subject among them; they are not set
    // before this call.
    BuildTreeEditorColumn(PanelChatTitle, 250, this, "TreeView_Subject")
        .HandOut(pnlLeft, pnlTitile, lblTitle, btnExpand, SearchBoxFrame, Model, TreeView_Subject);
    // The last argument makes the tip follow the tree when folders are opened or closed by hand,
    // not just when the button is clicked.
    m_expand.Bind(
        Model, TreeView_Subject, btnExpand, this,
        [](bool expanded) {
            return expanded ? chattitle::SubjectText(10051, "全部收起")
                            : chattitle::SubjectText(10050, "全部展开");
        },
        true);
    // Lets mouse events fall through the caption to the title row behind it, where eventFilter
    // passes them to TitleRowEvent. Otherwise the caption would be a dead spot in the row.
    lblTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The model asks the window whether a node may be dropped on another and lets it carry out the
    // drop.
    Model->AcceptDrop = [this](Node* d, Node* t) { return AcceptDrop(d, t); };
    Model->DropOn = [this](Node* d, Node* t) { return DropOn(d, t); };
    TreeEditorParts::DrawBorders({TreeView_Subject});
    middle->addWidget(pnlLeft);

    auto* editors = new QVBoxLayout;
    editors->setSpacing(6);
    Label_Subject = new QLabel(PanelChatTitle);
    Label_Subject->setObjectName("Label_Subject");
    editors->addWidget(Label_Subject);
    Memo_Subject = new QPlainTextEdit(PanelChatTitle);
    Memo_Subject->setObjectName("Memo_Subject");
    Memo_Subject->setTabChangesFocus(true);
    Memo_Subject->setFixedHeight(80);
    TreeEditorParts::DrawBorders({Memo_Subject});
    // For Return and Enter, which eventFilter swallows here.
    Memo_Subject->installEventFilter(this);
    editors->addWidget(Memo_Subject);
    Label1 = new QLabel(PanelChatTitle);
    Label1->setObjectName("Label1");
    editors->addWidget(Label1);
    Edit1 = new QLineEdit(PanelChatTitle);
    Edit1->setObjectName("Edit1");
    Edit1->setMinimumHeight(28);
    editors->addWidget(Edit1);
    editors->addStretch(1);
    Label2 = new QLabel(PanelChatTitle);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Label2->setStyleSheet(QStringLiteral("QLabel{color:%1;}").arg(Palette::Css(Palette::MutedText)));
    editors->addWidget(Label2);
    // The editors take the width the tree column leaves over.
    middle->addLayout(editors, 1);
    right->addWidget(PanelChatTitle, 1);
}

void TChatTitleManagerForm::BuildSubjectButtons(QVBoxLayout* panel) {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    AddDir = TreeEditorParts::ToolButton(PanelChatTitle, "AddDir");
    btnAddSubdir = TreeEditorParts::ToolButton(PanelChatTitle, "btnAddSubdir");
    Button9 = TreeEditorParts::ToolButton(PanelChatTitle, "Button9");
    btnSetDefault = TreeEditorParts::ToolButton(PanelChatTitle, "btnSetDefault");
    btnDelete = TreeEditorParts::ToolButton(PanelChatTitle, "btnDelete");
    // The order in the row is also the order in the Tab chain of BuildLayout; a change here
    // belongs there too.
    for (QPushButton* b : {AddDir, btnAddSubdir, Button9, btnSetDefault, btnDelete}) buttons->addWidget(b);
    connect(Button9, &QPushButton::clicked, this, [this] { actAddChatTitleExecute(); });
    connect(AddDir, &QPushButton::clicked, this, [this] { actDirExecute(); });
    connect(btnAddSubdir, &QPushButton::clicked, this, [this] { actSubDirExecute(); });
    connect(btnSetDefault, &QPushButton::clicked, this, [this] { actDefaultExecute(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { actDelExecute(); });
    pnlImportAndExport = new QWidget(PanelChatTitle);
    pnlImportAndExport->setObjectName("pnlImportAndExport");
    auto* ie = new QHBoxLayout(pnlImportAndExport);
    ie->setContentsMargins(0, 0, 0, 0);
    btnImportExport = TreeEditorParts::ImportExportButton(pnlImportAndExport, "btnImportExport");
    ie->addWidget(btnImportExport);
    buttons->addWidget(pnlImportAndExport);
    // Takes up the spare width, so the buttons stay together on the left.
    buttons->addStretch(1);
    panel->addLayout(buttons);
}

void TChatTitleManagerForm::InitLanguage() {
    // Generic because the targets differ in type: buttons, labels and menu actions all have
    // setText and setToolTip.
    auto both = [](auto* control, const QString& text) {
        control->setText(text);
        control->setToolTip(text);
    };
    both(PopupBottomFrame1->ButtonConfirm, chattitle::SubjectText(10001, "保存"));
    both(PopupBottomFrame1->ButtonCancel, chattitle::SubjectText(10004, "重置"));
    both(btnSetDefault, chattitle::SubjectText(10005, "设为默认"));
    both(btnAddSubdir, chattitle::SubjectText(10006, "添加子目录"));
    both(Button9, chattitle::SubjectText(10007, "添加主题"));
    both(AddDir, chattitle::SubjectText(10002, "添加目录"));
    both(btnDelete, chattitle::SubjectText(10003, "删除"));
    both(Label1, chattitle::SubjectText(10012, "默认主题"));
    // A first text: FormCreate sets Label2 again by the operator's rights.
    both(Label2, chattitle::SubjectText(10013, "您无修改业务主题的权限，请与管理员联系！"));
    both(Label_Subject, chattitle::SubjectText(10014, "主题名称:"));
    both(MenuItem_AsDown, chattitle::SubjectText(10015, "移动到底部(&D)"));
    both(MenuItem_AsSub, chattitle::SubjectText(10016, "作为子节点(&S)"));
    both(MenuItem_AsUp, chattitle::SubjectText(10017, "移动到顶部(&U)"));
    both(MenuItem_Cancel, chattitle::SubjectText(10018, "取消(&C)"));
    both(N5, chattitle::SubjectText(10019, "移动到前面(&P)"));
    both(lblTitle, chattitle::SubjectText(10021, "所有业务主题"));
    both(PopupTitleFrame1->LabelTitle, chattitle::SubjectText(10022, "业务主题管理"));
    // The window has no frame to paint this title; it serves the system's window lists.
    setWindowTitle(PopupTitleFrame1->LabelTitle->text());
    TextBlankTip->setText(
        chattitle::SubjectText(10058, "暂无所在分组，请到【客服管理】-【账号管理】中进行添加本人所在组"));
    // Fits the closed state that BuildLayout gave the expand button.
    btnExpand->setToolTip(chattitle::SubjectText(10050, "全部展开"));
}

// Sets the widths for a start without the group list, then fills the page list. In English the
// navigation goes from 270 to 335 and, with the group list's 150 taken off, to 185, which is the
// widened page list.
void TChatTitleManagerForm::InitPageLists() {
    if (EnglishLanguage()) {
        setFixedWidth(width() + 65);
        PanelParentGroup->setFixedWidth(PanelParentGroup->width() + 65);
        PanelNavigation->setFixedWidth(PanelNavigation->width() + 65);
    }
    PanelChildGroup->hide();
    PanelNavigation->setFixedWidth(PanelNavigation->width() - PanelChildGroup->width());
    // The position in this list is the page number used in currentIndex.parentIndex: 0 for the
    // company, 1 for the groups. It stays complete whatever the rights; the list on screen shows
    // shownPageNames.
    pageNames =
        QStringList{chattitle::SubjectText(10056, "公司主题"), chattitle::SubjectText(10057, "组内主题")};
    FillShownPageNames();
    QListWidget* list = ListBoxFrameGroup->ListBoxInternal;
    list->clear();
    list->addItems(shownPageNames);
    // Without any right the list is empty and no page is chosen. With just the group right, row 0
    // is page 1, hence the way through GetPageOfListIndex.
    if (list->count() > 0) {
        currentIndex.parentIndex = GetPageOfListIndex(0);
        SelectPageRow(0);
    }
}

void TChatTitleManagerForm::FormCreate() {
    // Read-only when neither set may be edited. A single right is enough for the buttons; which
    // set it opens is decided by the pages FillShownPageNames leaves in the list.
    m_readOnly = !(CanEditCompanySubjects() || CanEditGroupSubjects());
    if (!m_readOnly) {
        Label2->setText(chattitle::SubjectText(10029, "提示:您可以通过拖动主题和目录来进行排序!"));
    } else {
        // btnSetDefault is not among them and keeps its state.
        for (QWidget* w :
             std::initializer_list<QWidget*>{AddDir, btnAddSubdir, Button9, btnDelete,
                                             PopupBottomFrame1->ButtonConfirm, Memo_Subject, Edit1})
            w->setEnabled(false);
        // Without a right nothing may be imported into the sets either.
        if (ActionImportXml) ActionImportXml->setEnabled(false);
        if (ActionImportExcel) ActionImportExcel->setEnabled(false);
        Label2->setText(chattitle::SubjectText(10013, "您无修改业务主题的权限,请与管理员联系!"));
    }
    Label2->setToolTip(Label2->text());
}

// ---- rights ---------------------------------------------------------------------------------

bool TChatTitleManagerForm::CanEditCompanySubjects() {
    const AgentFaces agent = CurrentAgentFaces();
    // me is null both when no agent is there and when nobody is logged in. The test below
    // therefore also covers the use of agent.settings.
    const Operator* me = agent ? agent.lookup->GetLoginOperator() : nullptr;
    if (!me) return false;
    return agent.settings->IsAdministrator() || me->rights.Has(Quillmead::Vostrel::kRightCompanySubjects);
}

bool TChatTitleManagerForm::CanEditGroupSubjects() {
    const AgentFaces agent = CurrentAgentFaces();
    const Operator* me = agent ? agent.lookup->GetLoginOperator() : nullptr;
    // The switch is tested ahead of the administrator's privilege, so being an administrator does
    // not get round it.
    if (!me || !agent.settings->IsFunctionOn(kSwitchGroupSubjectSets)) return false;
    return agent.settings->IsAdministrator() || me->rights.Has(Quillmead::Vostrel::kRightGroupSubjects);
}

// ---- queries --------------------------------------------------------------------------------

Subject* TChatTitleManagerForm::GetCurrentSubject() const {
    // Null when no page is shown (parentIndex -1) and on the group page as long as no group set
    // was loaded.
    switch (currentIndex.parentIndex) {
        case 0:
            return companySubjects.get();
        case 1:
            return groupSubjects.get();
        default:
            return nullptr;
    }
}

// The id of the chosen group, or empty on the company page, without a choice, or when the noted
// row lies beyond the list.
std::string TChatTitleManagerForm::GetCurrentGroupId() const {
    const int n = ListBoxFrameChildGroup->ListBoxInternal->count();
    if (currentIndex.parentIndex == 1 && currentIndex.childIndex >= 0 && currentIndex.childIndex < n)
        return currentIndex.groupId;
    return {};
}

// 0 stands for no group but is also the type of the groups under the online heading, so a caller
// has to tell the two apart by GetCurrentGroupId.
int TChatTitleManagerForm::GetCurrentGroupType() const {
    const int n = ListBoxFrameChildGroup->ListBoxInternal->count();
    if (currentIndex.parentIndex == 1 && currentIndex.childIndex >= 0 && currentIndex.childIndex < n)
        return currentIndex.groupType;
    return 0;
}

// m_groupEntries runs parallel to the rows of the group list. The pointer leads into that vector
// and is good until the list is cleared or refilled.
const SkillGroup* TChatTitleManagerForm::GetChildGroupAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_groupEntries.size())) return nullptr;
    return &m_groupEntries[static_cast<size_t>(index)];
}

// The map's keys also carry the name, so the search walks the entries and compares id and type
// alone. Null means either no such group or a heading, whose entry holds no group.
Subject::SubjectGroupItem* TChatTitleManagerForm::FindGroupItem(const std::string& id, int type) const {
    for (const auto& [key, item] : groupItemMap)
        if (key.id == id && key.type == type) return item;
    return nullptr;
}

Subject::SubjectGroupItem* TChatTitleManagerForm::GetCurrentGroupItem() const {
    if (!GetChildGroupAt(currentIndex.childIndex)) return nullptr;
    return FindGroupItem(currentIndex.groupId, currentIndex.groupType);
}

// The list belongs to the set and may be changed through the pointer. ReloadSubjectSets can
// replace the sets, after which an old pointer must not be used. Null on the group page when no
// group is chosen.
std::vector<std::unique_ptr<Subject::SubjectDirItem>>* TChatTitleManagerForm::GetTopDirList() const {
    if (currentIndex.parentIndex == 0) return &companySubjects->companyDirs;
    if (currentIndex.parentIndex == 1 && groupSubjects) {
        Subject::SubjectGroupItem* group = GetCurrentGroupItem();
        return group ? &group->dirs : nullptr;
    }
    return nullptr;
}

// Reads what TCRMManager holds now, which may be newer than the text noted at loading that
// IsSetEdited compares with.
std::string TChatTitleManagerForm::GetSavedXml(const Subject* set) const {
    if (!set) return {};
    TCRMManager* crm = TCRMManager::GetInstance();
    if (set->type == 1) return crm->m_CompanySubjectXml;
    if (set->type == 2) return crm->m_GroupSubjectXml;
    return {};
}

// Both sides of the comparison are written by GetCurrentXml, so a difference between the service's
// formatting and ours is no edit. Renaming A to B and back to A leaves the texts equal, and the
// set counts as unedited.
bool TChatTitleManagerForm::IsSetEdited(const Subject* set) const {
    if (!set) return false;
    if (set == companySubjects.get()) return GetCurrentXml(set) != m_loadedCompanyXml;
    if (set == groupSubjects.get()) return GetCurrentXml(set) != m_loadedGroupXml;
    return false;
}

std::string TChatTitleManagerForm::GetCurrentXml(const Subject* set) const {
    if (!set) return {};
    if (set->type == 1) return set->GetXmlText();
    // The arguments do not depend on the chosen group, so picking another group does not change
    // the text and cannot look like an edit.
    if (set->type == 2) return set->GetGroupDocument("", 0);
    return {};
}

// Unlike GetCurrentXml, the group set is written for the chosen group, so the result depends on
// currentIndex at the time of the call.
std::string TChatTitleManagerForm::GetUploadXml(const Subject* set) const {
    if (!set) return {};
    if (set->type == 1) return set->GetXml();
    if (set->type == 2) return set->GetGroupXml(GetCurrentGroupId(), GetCurrentGroupType());
    return {};
}

// No set, or one of an unknown type, counts as empty.
bool TChatTitleManagerForm::IsCurrentSetEmpty(const Subject* set) const {
    if (!set) return true;
    if (set->type == 1) return set->IsEmpty();
    if (set->type == 2) return set->IsGroupEmpty(GetCurrentGroupId(), GetCurrentGroupType());
    return true;
}

// On the company page this gives "公司主题/", on the group page with a group named 售后 chosen
// "组内主题/售后/". isVisibleTo tells whether a panel would show with the window, so the result is the
// same before the window is on screen.
QString TChatTitleManagerForm::GetDefaultSubjectPrefix() const {
    QString prefix;
    if (PanelParentGroup->isVisibleTo(this)) {
        if (currentIndex.parentIndex == 0) prefix += chattitle::SubjectText(10056, "公司主题") + "/";
        if (currentIndex.parentIndex == 1) prefix += chattitle::SubjectText(10057, "组内主题") + "/";
    }
    if (PanelChildGroup->isVisibleTo(this) && currentIndex.parentIndex == 1)
        if (const Subject::SubjectGroupItem* group = GetCurrentGroupItem())
            prefix += chattitle::Q(group->skillName) + "/";
    return prefix;
}

// An empty path stays empty, so that a lone prefix is not taken for a subject. On the company page
// 退款 becomes "公司主题/退款".
QString TChatTitleManagerForm::GetDefaultSubjectText(const QString& path) const {
    return path.isEmpty() ? QString() : GetDefaultSubjectPrefix() + path;
}

// Rows and page numbers differ once a right is missing: with just the group page shown, row 0 is
// page 1. -1 when no row is selected.
int TChatTitleManagerForm::GetPageOfListIndex(int index) const {
    if (index < 0 || index >= shownPageNames.size()) return -1;
    return static_cast<int>(pageNames.indexOf(shownPageNames[index]));
}

// ---- show, shadow, close ---------------------------------------------------------------------

void TChatTitleManagerForm::showEvent(QShowEvent* event) {
    TModalFormEx::showEvent(event);
    // Spontaneous events come from the window system, as when a minimized window is restored.
    // Reloading then would throw away the operator's edits.
    if (!event->spontaneous()) FormShow();
}

void TChatTitleManagerForm::FormShow() {
    if (!shadowForm) {
        // It follows the window from now on: moves, hides and closes with it.
        shadowForm = new TShadowForm(this);
        shadowForm->BindOwner(1);
    }
    PlaceShadow();
    m_shown = true;
    // The default subject is looked up by its path among the loaded subjects, so the sets have to
    // be loaded first.
    ReloadSubjectSets();
    ShowDefaultSubject();
}

void TChatTitleManagerForm::PlaceShadow() {
    if (!shadowForm || !isVisible()) return;
    shadowForm->PlaceAround(frameGeometry());
    shadowForm->ShowBelowOwner();
}

// Call it right after panel was shown or hidden, once per change: it adds or takes off the panel's
// width by its new state, 120 to 270 on showing and 270 to 120 on hiding. A second call would
// count the width twice, so callers test the old state first. The shadow is placed anew around the
// window.
void TChatTitleManagerForm::FitNavigationWidth(QWidget* panel) {
    const int w = panel->width();
    PanelNavigation->setFixedWidth(PanelNavigation->width() + (panel->isVisibleTo(this) ? w : -w));
    if (shadowForm) {
        shadowForm->SetShadowStyle(1);
        PlaceShadow();
    }
}

void TChatTitleManagerForm::ActionCancelExecute() {
    reject();
}

void TChatTitleManagerForm::reject() {
    if (m_asking) return;  // a second way out while the question shows
    // Both sets and the default subject count, whichever page shows (a group page without
    // groups too): edits on the page not shown are not lost without a question.
    const bool edited = IsSetEdited(companySubjects.get()) || IsSetEdited(groupSubjects.get()) ||
                        Edit1->text() != loadedDefaultSubject;
    if (edited) {
        // The question runs its own event loop, in which the window may be deleted. After that no
        // member may be touched, so self is tested before m_asking is reset.
        QPointer<TChatTitleManagerForm> self(this);
        m_asking = true;
        const int answer =
            ShowCustomMessageBox(chattitle::SubjectText(10028, "对话主题已修改，是否保存？").toStdString(),
                                 chattitle::Caption(), 9);
        if (!self) return;
        m_asking = false;
        // Answer 1 saves; this call then returns without closing the window itself.
        if (answer == 1) {
            ActionOKExecute();
            return;
        }
        // Closing the question without an answer keeps the window open with its edits. What
        // remains is the choice to discard them.
        if (answer == TCustomMessageBox::ResultClose) return;
    }
    SetBusy(false);
    TModalFormEx::reject();
}

// ---- sets -----------------------------------------------------------------------------------

void TChatTitleManagerForm::ReloadSubjectSets() {
    TCRMManager* crm = TCRMManager::GetInstance();
    // The nodes point into the sets replaced below, so the tree is emptied first. The guard is up
    // meanwhile, since emptying the tree also changes its current node.
    m_focusGuard = true;
    ClearTree();
    m_focusGuard = false;
    // Without a document the present set stays, so companySubjects does not become null.
    if (!crm->m_CompanySubjectXml.empty()) {
        companySubjects = std::make_unique<Subject>();
        companySubjects->Restore(crm->m_CompanySubjectXml);
        // A document without its kind is still the company's.
        if (companySubjects->type != 1) companySubjects->type = 1;
    }
    LoadGroupSubjects();
    // Noted straight after loading: IsSetEdited measures every later edit against these two texts.
    m_loadedCompanyXml = GetCurrentXml(companySubjects.get());
    m_loadedGroupXml = GetCurrentXml(groupSubjects.get());
    // The order matters: the page list settles parentIndex, the group list reads it and settles
    // the group, and ShowCurrentPage reads both.
    RefreshPageList();
    RefreshGroupList();
    ShowCurrentPage();
}

void TChatTitleManagerForm::LoadGroupSubjects() {
    const QString onlineHeading = chattitle::SubjectSharedText(10197, "在线组");
    const QString callHeading = chattitle::SubjectSharedText(10198, "呼叫组");
    const std::string& saved = TCRMManager::GetInstance()->m_GroupSubjectXml;
    if (saved.empty()) return;
    // Emptied before groupSubjects is replaced, since its pointers lead into the old set.
    groupItemMap.clear();
    groupSubjects = std::make_unique<Subject>();
    groupSubjects->Restore(saved);
    if (groupSubjects->type != 2) groupSubjects->type = 2;
    bool online = false;
    bool call = false;
    for (const auto& g : groupSubjects->groups) {
        if (!g) continue;
        SkillGroup key{g->skillType, g->skillId, g->skillName};
        groupItemMap.emplace(key, g.get());  // an equal key keeps the first group
        (g->skillType == 0 ? online : call) = true;
    }
    // A heading is an entry with an empty id and no group, added for a type that has at least one
    // group. One online and one call group make four entries. The code that selects row 1 as the
    // first group relies on the keys sorting a heading ahead of its groups.
    if (online) groupItemMap.emplace(SkillGroup{0, "", onlineHeading.toStdString()}, nullptr);
    if (call) groupItemMap.emplace(SkillGroup{1, "", callHeading.toStdString()}, nullptr);
}

// Names are removed by their text, so the texts here have to match those in pageNames.
void TChatTitleManagerForm::FillShownPageNames() {
    shownPageNames = pageNames;
    if (!CanEditGroupSubjects()) shownPageNames.removeAll(chattitle::SubjectText(10057, "组内主题"));
    if (!CanEditCompanySubjects()) shownPageNames.removeAll(chattitle::SubjectText(10056, "公司主题"));
}

void TChatTitleManagerForm::SelectPageRow(int row) {
    QListWidget* list = ListBoxFrameGroup->ListBoxInternal;
    // Blocks the list's signals, not the selection: the row still changes on screen. currentIndex
    // is left to the caller.
    QSignalBlocker block(list);
    list->setCurrentRow(row);
}

void TChatTitleManagerForm::SelectGroupRow(int row) {
    QListWidget* list = ListBoxFrameChildGroup->ListBoxInternal;
    QSignalBlocker block(list);
    list->setCurrentRow(row);
}

void TChatTitleManagerForm::RefreshPageList() {
    QListWidget* list = ListBoxFrameGroup->ListBoxInternal;
    // The page is noted, not the row, because rows shift when a right comes or goes. With the
    // group page at row 1 and the company right withdrawn, the page is found again at row 0 and
    // parentIndex stays 1.
    const int notedPage = GetPageOfListIndex(list->currentRow());
    FillShownPageNames();
    {
        QSignalBlocker block(list);
        list->clear();
        list->addItems(shownPageNames);
    }
    if (list->count() == 0) {
        // No page: GetCurrentSubject and GetTopDirList return null from here on.
        currentIndex.parentIndex = -1;
        return;
    }
    const qsizetype found = notedPage < 0 ? -1 : shownPageNames.indexOf(pageNames.value(notedPage));
    if (found < 0) {
        // The page shown before is gone, or there was none: the first one left takes its place.
        currentIndex.parentIndex = GetPageOfListIndex(0);
        SelectPageRow(0);
    } else {
        currentIndex.parentIndex = notedPage;
        SelectPageRow(static_cast<int>(found));
    }
}

// Rows and m_groupEntries are cleared together, rows first, so that no row is without its entry;
// DrawGroupEntry looks its group up by row.
void TChatTitleManagerForm::ClearGroupList() {
    QSignalBlocker block(ListBoxFrameChildGroup->ListBoxInternal);
    ListBoxFrameChildGroup->ListBoxInternal->clear();
    m_groupEntries.clear();
}

void TChatTitleManagerForm::RefreshGroupList() {
    ClearGroupList();
    QListWidget* list = ListBoxFrameChildGroup->ListBoxInternal;
    for (const auto& [key, item] : groupItemMap) {
        // The entry goes in ahead of its row, for the same reason as in ClearGroupList.
        m_groupEntries.push_back(key);
        QSignalBlocker block(list);
        list->addItem(chattitle::Q(key.name));
    }
    const int n = list->count();
    // Headings count as entries: a single group with its heading makes 2, so fewer than 2 means
    // there is no group to choose.
    const bool fewGroups = groupItemMap.size() < 2;
    if (currentIndex.childIndex >= 0 && currentIndex.childIndex < n &&
        GetChildGroupAt(currentIndex.childIndex)) {
        SelectGroupRow(currentIndex.childIndex);
    } else if (fewGroups || currentIndex.parentIndex != 1) {
        currentIndex.childIndex = -1;
        currentIndex.groupId.clear();
        currentIndex.groupType = 0;
    } else {
        // Row 0 is a heading; row 1 is the first group.
        SelectGroupRow(1);
        if (const SkillGroup* g = GetChildGroupAt(1)) {
            currentIndex.childIndex = 1;
            currentIndex.groupId = g->id;
            currentIndex.groupType = g->type;
        }
    }
    // The visibility is tested before each change so that FitNavigationWidth runs just when the
    // panel really appears or disappears.
    if (fewGroups && PanelChildGroup->isVisibleTo(this)) {
        PanelChildGroup->hide();
        FitNavigationWidth(PanelChildGroup);
    } else if (!fewGroups && !PanelChildGroup->isVisibleTo(this) && currentIndex.parentIndex == 1 &&
               CanEditGroupSubjects()) {
        PanelChildGroup->show();
        FitNavigationWidth(PanelChildGroup);
    }
}

// The group page without groups shows the blank panel and an empty tree; any other case shows the
// editor and fills the tree.
void TChatTitleManagerForm::ShowCurrentPage() {
    if (currentIndex.parentIndex == 1 && groupItemMap.empty()) {
        PanelChatTitle->hide();
        PanelBlank->show();
        m_focusGuard = true;
        ClearTree();
        m_focusGuard = false;
        return;
    }
    PanelBlank->hide();
    PanelChatTitle->show();
    UpdateSubjectTree(QString());
}

void TChatTitleManagerForm::ResetSearchBox() {
    SearchBoxFrame->SetEditTips(searchPlaceholder);
    SearchBoxFrame->edtSearch->clear();
}

// ---- page and group lists ---------------------------------------------------------------------

bool TChatTitleManagerForm::ListBoxFrameGroupListBoxInternalMouseDown() {
    // Runs at the mouse press, before the list has changed its row. True makes eventFilter swallow
    // the press, so the page stays. A missing node, one without an item, or one with a title lets
    // the press through.
    Node* node = GetCurrentNode();
    if (!node || !node->item || !node->title.isEmpty()) return false;
    // A node without a name may not be left, not even for another page.
    const int row = static_cast<int>(shownPageNames.indexOf(pageNames.value(currentIndex.parentIndex)));
    SelectPageRow(row);
    const QString text = node->isDir ? chattitle::SubjectText(10036, "目录名不能为空。")
                                     : chattitle::SubjectText(10037, "业务主题不能为空。");
    // Put off until the press has been dealt with, so that the message box does not open inside
    // the event filter. With the window as context the call is dropped if the window goes first.
    // The focus then goes to the name box, where the title is missing.
    QTimer::singleShot(0, this, [this, text] {
        ShowNoticeMessageBox(text.toStdString());
        if (Memo_Subject->isEnabled() && Memo_Subject->isVisible()) Memo_Subject->setFocus();
    });
    return true;
}

// Changes the page after a click on its row. A click that changes neither page nor group does
// nothing, which keeps the tree, its selection and the search as they are.
void TChatTitleManagerForm::ListBoxFrameGroupListBoxInternalClick() {
    const int page = GetPageOfListIndex(ListBoxFrameGroup->ListBoxInternal->currentRow());
    const int child = ListBoxFrameChildGroup->ListBoxInternal->currentRow();
    if (page < 0) return;
    if (page == currentIndex.parentIndex && child == currentIndex.childIndex) return;
    if (page == 0) {
        currentIndex.parentIndex = 0;
        if (PanelChildGroup->isVisibleTo(this)) {
            PanelChildGroup->hide();
            FitNavigationWidth(PanelChildGroup);
        }
        PanelBlank->hide();
        PanelChatTitle->show();
        // The default subject is a matter of the company page: the button shows here and is hidden
        // on the group page, and ShowDefaultSubject strips the company's prefix.
        btnSetDefault->setVisible(true);
        ResetSearchBox();
        UpdateSubjectTree(QString());
        return;
    }
    currentIndex.parentIndex = 1;
    const int n = static_cast<int>(groupItemMap.size());
    if (!PanelChildGroup->isVisibleTo(this)) {
        if (n > 1) {
            PanelChildGroup->show();
            FitNavigationWidth(PanelChildGroup);
        }
        // On first coming to the group page no group is selected yet, so the first one under the
        // top heading is taken. A selection made earlier is kept.
        if (n > 0 && ListBoxFrameChildGroup->ListBoxInternal->currentRow() < 0) {
            SelectGroupRow(1);
            if (const SkillGroup* g = GetChildGroupAt(1)) {
                currentIndex.childIndex = 1;
                currentIndex.groupId = g->id;
                currentIndex.groupType = g->type;
            }
        }
    }
    if (n > 0) {
        PanelBlank->hide();
        PanelChatTitle->show();
        Label1->hide();
        Edit1->hide();
        btnSetDefault->setVisible(false);
        ResetSearchBox();
        UpdateSubjectTree(QString());
    } else {
        PanelChatTitle->hide();
        PanelBlank->show();
        m_focusGuard = true;
        ClearTree();
        m_focusGuard = false;
    }
}

void TChatTitleManagerForm::ListBoxFrameChildGroupListBoxInternalClick() {
    const int index = ListBoxFrameChildGroup->ListBoxInternal->currentRow();
    if (index < 0) return;
    const SkillGroup* g = GetChildGroupAt(index);
    if (g && !g->id.empty()) {
        // Id and type together name a group, as in FindGroupItem; a click on the group already
        // shown does not refill the tree.
        if (g->id == currentIndex.groupId && g->type == currentIndex.groupType) return;
        ResetSearchBox();
        currentIndex = MultiIndex{1, index, g->id, g->type};
        UpdateSubjectTree(QString());
        return;
    }
    // A heading is not a group: the selection goes back.
    SelectGroupRow(currentIndex.childIndex);
}

void TChatTitleManagerForm::DrawPageEntry(QPainter* painter, int index, bool selected,
                                          const QRect& rect) const {
    QListWidget* list = ListBoxFrameGroup->ListBoxInternal;
    const QPoint mouse = list->viewport()->mapFromGlobal(QCursor::pos());
    // -1 while the mouse is outside the list, a row number over a row, and the row count over the
    // empty space below the rows.
    int hover = -1;
    if (list->viewport()->rect().contains(mouse)) {
        const QModelIndex at = list->indexAt(mouse);
        hover = at.isValid() ? at.row() : list->count();
    }
    // The selected row is grey while the mouse is on it, outside the list or below the rows, and
    // white while the mouse is on another row. With row 0 of two selected, hover 1 leaves both
    // white, and hover 2 or -1 turns row 0 grey. eventFilter repaints at each mouse move to keep
    // this up to date.
    const bool grey = (selected && (hover == index || hover == -1)) ||
                      (hover >= list->count() && list->currentRow() == index);
    painter->fillRect(rect, grey ? Palette::Separator : QColor(Qt::white));
    painter->save();
    painter->setPen(Qt::black);
    painter->setClipRect(rect);
    painter->drawText(rect.adjusted(20, 8, 0, 0), Qt::AlignLeft | Qt::AlignTop, list->item(index)->text());
    painter->restore();
}

void TChatTitleManagerForm::DrawGroupEntry(QPainter* painter, int index, bool selected,
                                           const QRect& rect) const {
    const SkillGroup* g = GetChildGroupAt(index);
    if (!g) return;
    // Headings are told by their empty id and drawn smaller, in muted text and without the grey of
    // a selection, since they cannot be chosen.
    const bool heading = g->id.empty();
    painter->save();
    QFont font = painter->font();
    // Qt scales for the screen already: the design sizes go in unscaled.
    font.setPixelSize(heading ? 12 : 14);
    painter->setFont(font);
    painter->fillRect(rect, !heading && selected ? Palette::Separator : QColor(Qt::white));
    painter->setPen(heading ? Palette::MutedText : QColor(Qt::black));
    painter->setClipRect(rect);
    painter->drawText(rect.adjusted(20, 8, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      ListBoxFrameChildGroup->ListBoxInternal->item(index)->text());
    painter->restore();
}

// ---- default subject --------------------------------------------------------------------------

void TChatTitleManagerForm::ShowDefaultSubject() {
    const QString prefix = chattitle::SubjectText(10056, "公司主题") + "/";
    EvalueConfig* config = AppConfig::GetEvalueConfig();
    const QString saved = chattitle::Q(config->DefaultEvalueTopic);
    QString rest = saved;
    // The saved text carries the page's prefix but the tree's paths do not: "公司主题/退款" is looked up
    // as 退款.
    rest.remove(prefix, Qt::CaseSensitive);
    rest = rest.trimmed();
    if (!rest.isEmpty() && FindNodeByPath(nullptr, rest)) {
        Edit1->setText(saved);
    } else {
        Edit1->clear();
        // The saved subject is gone from the tree, so the setting in memory is emptied along with
        // the box.
        config->DefaultEvalueTopic.clear();
    }
    // Taken after the box is settled, so that emptying an outdated default does not count as an
    // edit in reject.
    loadedDefaultSubject = Edit1->text();
}

// ---- events ---------------------------------------------------------------------------------

void TChatTitleManagerForm::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_ID_13:
            // A hidden window needs no reload now: FormShow reloads the sets when it is next
            // shown.
            if (isVisible()) {
                // A new list from the service would drop the edits: the operator decides.
                // The manager holds the new list already: edits show against what was loaded.
                const bool edited = IsSetEdited(companySubjects.get()) || IsSetEdited(groupSubjects.get());
                if (edited && m_busy) {
                    // An upload of these edits is under way; its result decides what is saved.
                    LOG_INFO("TChatTitleManagerForm::Notify", "new subject lists wait while an upload runs");
                    // The lists are left unread here; the window keeps its edits and its noted
                    // texts.
                    return;
                }
                if (edited &&
                    ShowCustomMessageBox(
                        chattitle::SubjectText(10060, "业务主题已在别处更新，是否放弃您的修改并重新加载？")
                            .toStdString(),
                        chattitle::Caption(), 9) != 1)
                    return;
                // Same order as in FormShow: the default subject is looked up in the new sets.
                ReloadSubjectSets();
                ShowDefaultSubject();
            }
            return;
        case MSG_CHAT_SUBJECT_UPLOAD_DONE: {
            // The message number does not vouch for the type of its data, so the cast is tested
            // and a mismatch is logged and dropped. The Excel result below is handled alike.
            auto p = std::dynamic_pointer_cast<CUploadChatSubject>(data);
            if (!p) {
                LOG_ERROR("TChatTitleManagerForm::Notify" + std::to_string(__LINE__),
                          "MSG_CHAT_SUBJECT_UPLOAD_DONE ptrData == NULL");
                return;
            }
            OnSubjectUploadResult(p->m_pCommand, p->m_nResult);
            return;
        }
        case MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST: {
            auto p = std::dynamic_pointer_cast<CUploadExcel>(data);
            if (!p) {
                LOG_ERROR("TChatTitleManagerForm::Notify" + std::to_string(__LINE__),
                          "MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST ptrData == NULL");
                return;
            }
            OnSubjectExcelResult(p->m_nKind, p->m_nExport != 0, p->m_strResult, p->m_bSuccess);
            return;
        }
        default:
            return;
    }
}

bool TChatTitleManagerForm::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* pages = ListBoxFrameGroup->ListBoxInternal;
    QListWidget* groups = ListBoxFrameChildGroup->ListBoxInternal;
    // Tab, Backtab and Esc still pass, so the keyboard can leave the list and close the window;
    // other keys, arrows included, are swallowed.
    if ((watched == pages || watched == groups) && event->type() == QEvent::KeyPress &&
        !TreeEditorParts::KeyLeavesList(event))
        return true;  // the lists change only by mouse
    if (watched == pages->viewport() && event->type() == QEvent::MouseButtonPress &&
        ListBoxFrameGroupListBoxInternalMouseDown())
        return true;
    // Repaints for the hover state of DrawPageEntry. The event is not used up and goes on to the
    // list as usual.
    if ((watched == pages->viewport() || watched == groups->viewport()) &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave))
        static_cast<QWidget*>(watched)->update();
    if (watched == Memo_Subject && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;  // names are one line
    }
    if (watched == pnlTitile && TreeEditorParts::TitleRowEvent(pnlTitile, btnExpand, event)) return true;
    // What none of the cases above used up goes to the base class, which may filter events of its
    // own.
    return TModalFormEx::eventFilter(watched, event);
}
