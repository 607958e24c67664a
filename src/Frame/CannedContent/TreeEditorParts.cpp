/*
 * Builds and wires the widgets the tree editors share, and keeps the state that has to last
 * between events. A folder dropped on a folder is handled in two steps: PendingFolderMove::Open
 * remembers the entries and shows the menu, and the later choice fetches the nodes again with
 * Take. ExpandSwitch keeps its button in step with the tree, holding a busy flag against the
 * signals it causes itself. Work that resumes later finds its nodes by their list entry, since the
 * tree may have changed meanwhile. The last functions deal with choosing, reading and opening
 * files.
 */
#include "Frame/CannedContent/TreeEditorParts.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "Common/Utf16.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "ui/ButtonStyle.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

namespace TreeEditorParts {

void FillWhite(QWidget* widget) {
    // A plain widget does not paint its Window colour without this; TitleRowEvent relies on it
    // when it changes the colour for hover.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, Qt::white);
    widget->setPalette(pal);
}

QPushButton* ToolButton(QWidget* parent, const char* name, int minimumWidth) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::TabFocus);  // reached by Tab; a press leaves the focus where it was
    ButtonStyle::SetButtonColor(b, 3);
    // The look sets a border and no padding: without room beside it the caption meets the border.
    b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton { padding: 0 7px; }\n"));
    b->setMinimumHeight(28);
    if (minimumWidth > 0) b->setMinimumWidth(minimumWidth);
    return b;
}

// owner is the parent of the actions and the context of the connections, so the handlers stop with
// it. The actions come without texts.
TreeActions MakeTreeActions(QObject* owner, std::function<void()> newItem, std::function<void()> newFolder,
                            std::function<void()> newSubFolder, std::function<void()> remove) {
    TreeActions actions{new QAction(owner), new QAction(owner), new QAction(owner), new QAction(owner)};
    QObject::connect(actions.newItem, &QAction::triggered, owner, std::move(newItem));
    QObject::connect(actions.newFolder, &QAction::triggered, owner, std::move(newFolder));
    QObject::connect(actions.newSubFolder, &QAction::triggered, owner, std::move(newSubFolder));
    QObject::connect(actions.remove, &QAction::triggered, owner, std::move(remove));
    return actions;
}

void BindTopRow(QHBoxLayout* row, std::initializer_list<ActionButton> bound, bool followEnabled) {
    for (const auto& [button, action] : bound) {
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // The button takes over the action's state at its next change, not at binding time.
        if (followEnabled)
            QObject::connect(action, &QAction::changed, button,
                             [button, action] { button->setEnabled(action->isEnabled()); });
        row->addWidget(button);
    }
}

// The label is made but not added to the layout; the caller does that, as LabelledMemo does.
QVBoxLayout* LabelledColumn(QWidget* panel, const char* labelName, QLabel*& label) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(labelName));
    return column;
}

QPlainTextEdit* EditorMemo(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setTabChangesFocus(true);
    return memo;
}

namespace {
class ReturnSwallower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            // Looks at the key alone, so Shift+Enter is swallowed too. Pasted line breaks come in
            // without such a key press; OneLine takes them out of a text.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

// Qt puts the second widget right behind the first, so the pairs have to be linked from front to
// back: a, b, c gives a-b, then b-c.
void ChainTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

bool KeyLeavesList(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape;
}

void KeepOneLine(QPlainTextEdit* memo) {
    memo->installEventFilter(new ReturnSwallower(memo));
}

// Breaks are dropped, not turned into spaces: ab, a line break and cd become abcd.
QString OneLine(QString text) {
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QChar(QChar::LineSeparator));
    text.remove(QChar(QChar::ParagraphSeparator));
    return text;
}

QWidget* LabelledMemo(QWidget* owner, const char* panelName, const char* labelName, QLabel*& label,
                      const char* memoName, QPlainTextEdit*& memo) {
    auto* panel = new QWidget(owner);
    panel->setObjectName(QString::fromLatin1(panelName));
    QVBoxLayout* column = LabelledColumn(panel, labelName, label);
    memo = EditorMemo(panel, memoName);
    column->addWidget(label);
    column->addWidget(memo, 1);
    return panel;
}

// Replaces the style sheet a widget had. The class name as selector keeps the border off child
// widgets of other classes, such as a memo's scroll bars.
void DrawBorders(std::initializer_list<QWidget*> widgets) {
    // The focus takes the accent, as in the window's buttons and search boxes.
    for (QWidget* w : widgets)
        w->setStyleSheet(QStringLiteral("%1{border:1px solid %2;background:white;}%1:focus{border-color:%3;}")
                             .arg(QString::fromLatin1(w->metaObject()->className()),
                                  Palette::Css(Palette::EditorBorder), Palette::Css(Palette::Accent)));
}

QVBoxLayout* EditorColumn(QWidget* editor) {
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(16, 10, 16, 0);
    column->setSpacing(8);
    return column;
}

QHBoxLayout* AddMiddleRow(QVBoxLayout* column) {
    auto* middle = new QHBoxLayout;
    middle->setSpacing(16);
    // The stretch gives this row the spare height, so a bottom bar added after it sits at the
    // lower edge.
    column->addLayout(middle, 1);
    return middle;
}

TPopupBottomFrame* AddBottomBar(QWidget* editor, QVBoxLayout* column) {
    auto* bar = new TPopupBottomFrame(editor);
    bar->setObjectName("PopupBottomFrame1");
    bar->setFixedHeight(56);
    column->addWidget(bar);
    return bar;
}

// typed must be callable, while search may be empty. Clearing a filled box by the button changes
// its text, so typed runs then as well.
void BindSearchBox(QWidget* context, TSearchBoxFrame* box, std::function<void()> typed,
                   std::function<void()> search) {
    QObject::connect(box->edtSearch, &QLineEdit::textChanged, context, std::move(typed));
    if (search) QObject::connect(box->edtSearch, &QLineEdit::returnPressed, context, std::move(search));
    QObject::connect(box->btnClear, &QAbstractButton::clicked, context, [box] { box->edtSearch->clear(); });
}

QString ShowClearButton(TSearchBoxFrame* box, const QString& prompt, const QString& clearTip) {
    const QString text = box->edtSearch->text();
    // A box whose text equals the prompt counts as empty, yet the text is returned as it stands,
    // so the caller has to allow for the prompt too.
    const bool none = text.isEmpty() || text == prompt;
    box->btnClear->setToolTip(none ? QString() : clearTip);
    box->btnClear->setVisible(!none);
    return text;
}

void SelectOnRightClick(QWidget* context, QTreeView* view, std::function<void(const QPoint&)> then) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, context, [view, then](const QPoint& at) {
        const QModelIndex i = view->indexAt(at);
        // Made current before then runs, so a menu opened there acts on the node under the
        // pointer; over empty space the current node stays.
        if (i.isValid()) view->setCurrentIndex(i);
        if (then) then(at);
    });
}

QToolButton* ImportExportButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::TabFocus);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(28);
    // The right padding leaves room for the menu arrow. The focus rule stands after the hover rule
    // because the later of two equally specific rules wins.
    b->setStyleSheet(QStringLiteral("QToolButton{background:white;color:%1;border:1px solid %2;"
                                    "padding:2px 18px 2px 10px;}"
                                    "QToolButton:hover{border-color:%3;}"
                                    "QToolButton:focus{border-color:%4;}"
                                    "QToolButton::menu-indicator{subcontrol-origin:padding;subcontrol-"
                                    "position:center right;right:4px;}")
                         .arg(Palette::Css(Palette::Text), Palette::Css(Palette::ImportButtonBorder),
                              Palette::Css(Palette::AccentStrong), Palette::Css(Palette::Accent)));
    return b;
}

// Meant for the owner's eventFilter. A left click on the row counts as a click on the expand
// button and is consumed; entering and leaving recolour the row and pass on.
bool TitleRowEvent(QWidget* titleRow, QAbstractButton* expand, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        QPalette p = titleRow->palette();
        p.setColor(QPalette::Window, event->type() == QEvent::Enter ? Palette::HoverGrey : QColor(Qt::white));
        titleRow->setPalette(p);
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        expand->click();
        return true;
    }
    return false;
}

void EnableTreeActions(const Node* current, ActionButton newFolder, ActionButton newSubFolder,
                       ActionButton newItem, ActionButton remove) {
    // With nothing selected, a new folder alone is possible; on a folder all four are; on an item,
    // removing alone.
    newFolder.second->setEnabled(!current || current->isDir);
    newSubFolder.second->setEnabled(current && current->isDir);
    newItem.second->setEnabled(current && current->isDir);
    remove.second->setEnabled(current != nullptr);
    for (const ActionButton& pair : {newFolder, newSubFolder, newItem, remove})
        pair.first->setEnabled(pair.second->isEnabled());
}

// ---- expand switch ----------------------------------------------------------------------------

void ExpandSwitch::Bind(const TTreeEditorModel* model, QTreeView* view, TImageButton* button,
                        QWidget* context, std::function<QString(bool)> tip, bool followTip) {
    m_model = model;
    m_view = view;
    m_button = button;
    m_context = context;
    m_tip = std::move(tip);
    m_followTip = followTip;
    // The handlers hold this, so the switch has to live as long as context or the widgets that
    // send the signals.
    QObject::connect(button, &QAbstractButton::clicked, context, [this] { Toggle(); });
    QObject::connect(view, &QTreeView::expanded, context, [this] { Follow(); });
    QObject::connect(view, &QTreeView::collapsed, context, [this] { Follow(); });
}

void ExpandSwitch::Toggle() {
    if (m_busy) return;
    Show(!m_expanded);
}

void ExpandSwitch::Show(bool expand) {
    // expandAll and collapseAll can raise the signals bound to Follow, which would judge a
    // half-changed tree; the flag holds it off until the state is set.
    m_busy = true;
    if (expand)
        m_view->expandAll();
    else
        m_view->collapseAll();
    m_button->setToolTip(m_tip(expand));
    m_expanded = expand;
    ShowPicture(expand);
    m_busy = false;
}

void ExpandSwitch::Follow() {
    if (m_busy) return;
    // An empty tree counts as expanded. Otherwise one open top-level folder is enough: with one of
    // three open, the next click collapses. Deeper folders are not looked at.
    bool any = m_model->NodeCount() == 0;
    for (const auto& top : m_model->Root()->children)
        if (m_view->isExpanded(m_model->IndexOf(top.get()))) any = true;
    m_expanded = any;
    ShowPicture(any);
    if (m_followTip) m_button->setToolTip(m_tip(any));
}

void ExpandSwitch::ShowPicture(bool expanded) {
    // The picture shows what a click does.
    const char* picture = expanded ? "collapse-all" : "expand-all";
    m_button->SetPictures(Pictures::Pixmap(picture, QSize(16, 16), m_context),
                          Pictures::Pixmap(picture, QSize(16, 16), m_context, Palette::AccentStrong));
}

// ---- move menu --------------------------------------------------------------------------------

FolderMoveMenu BuildFolderMoveMenu(QWidget* owner, const char* objectName,
                                   std::function<void(FolderPlace)> choose) {
    FolderMoveMenu m;
    m.menu = new QMenu(owner);
    m.menu->setObjectName(QString::fromLatin1(objectName));
    m.toTop = m.menu->addAction(QString());
    m.inFront = m.menu->addAction(QString());
    m.toBottom = m.menu->addAction(QString());
    m.asChild = m.menu->addAction(QString());
    m.menu->addSeparator();
    m.cancel = m.menu->addAction(QString());
    const std::pair<QAction*, FolderPlace> places[] = {{m.toTop, FolderPlace::ToTop},
                                                       {m.inFront, FolderPlace::InFront},
                                                       {m.toBottom, FolderPlace::ToBottom},
                                                       {m.asChild, FolderPlace::AsChild}};
    for (const auto& [action, place] : places)
        QObject::connect(action, &QAction::triggered, owner, [choose, place = place] { choose(place); });
    return m;
}

void PendingFolderMove::Open(QMenu* menu, const TTreeEditorView& view, const TTreeEditorModel& model,
                             const Node* dragged, const Node* target) {
    // The list entries are kept, not the nodes, because popup returns at once and the nodes may be
    // gone when the choice comes.
    m_dragged = dragged->item;
    m_target = target->item;
    menu->popup(TreeEditorMoves::MoveMenuPoint(view, model.IndexOf(target)));
}

bool PendingFolderMove::Take(const TTreeEditorModel& model, Node*& dragged, Node*& target) {
    // An entry that has left the tree gives null and the move is called off. Both outputs are
    // written even when the result is false.
    dragged = model.FindByItem(m_dragged);
    target = model.FindByItem(m_target);
    Forget();
    return dragged && target && dragged->isDir && target->isDir;
}

// ---- leaving a node ---------------------------------------------------------------------------

bool HoldUntitledNode(QObject* context, const TTreeEditorModel& model, QTreeView* view,
                      const QModelIndex& current, const QModelIndex& previous, const void* deleting,
                      bool& guard, std::function<void(bool isDir)> named) {
    // True means the node being left has no title and will be selected again. An entry being
    // deleted passes, which is why OwnedTree::Delete sets deleting before it selects the
    // neighbour.
    Node* left = model.NodeOf(previous);
    if (!left || left->item == deleting || !left->title.isEmpty() || model.NodeOf(current) == left)
        return false;
    // Stays up until the timer has reselected the node, so the caller can tell that change from
    // the operator's own. The timer refers to guard, model and view, which must last until it has
    // run or context is gone.
    guard = true;
    // The view moves on first; the node is selected again after it.
    QTimer::singleShot(
        0, context, [&model, view, &guard, named = std::move(named), item = left->item, isDir = left->isDir] {
            // The node may have been removed by now, so it is sought by its entry, whose address
            // is compared but not read.
            Node* back = model.FindByItem(item);
            if (back) model.SelectIn(view, back);
            // Lowered even when the node is gone, or it would stay up for good, and before named,
            // so that named runs with the guard off.
            guard = false;
            if (back) named(isDir);
        });
    return true;
}

// ---- busy cursor, files -----------------------------------------------------------------------

bool SwitchBusyCursor(bool& busy, bool on) {
    // Qt stacks override cursors, so a second set would need a second restore; busy keeps them
    // paired, and the result says whether this call made the switch.
    if (on == busy) return false;
    busy = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    return true;
}

QString RunFileDialog(QFileDialog& dialog, QPointer<QFileDialog>& open) {
    // exec runs its own event loop, during which open lets other code reach the dialog. A
    // cancelled dialog gives an empty string.
    open = &dialog;
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    open = nullptr;
    return chosen ? dialog.selectedFiles().first() : QString();
}

bool MayWriteFile(const QString& file, QString question, const std::string& caption) {
    if (!QFileInfo::exists(file)) return true;
    question.replace("%s", QFileInfo(file).fileName());
    // An answer other than 1 means the file must not be written.
    return ShowCustomMessageBox(question.toStdString(), caption, 0) == 1;
}

bool HasSuffixOf(const QString& file, const char* kind) {
    const QString suffix = QFileInfo(file).suffix();
    // Part of the suffix is enough: with kind .xls, List.XLSX gives .xlsx and matches. The suffix
    // is lowered but kind is not, so kind must be in lower case.
    return !suffix.isEmpty() && ("." + suffix).toLower().contains(QLatin1String(kind));
}

QString WorkbookFilter(const QString& name) {
    return name + QStringLiteral(" (*.xls *.xlsx)");
}

void OpenExportedWorkbook(const std::string& address, QString notice, const std::string& caption) {
    // Nothing is left to do without an address or once the browser took it; otherwise the address
    // goes to the clipboard and into the notice in place of %s.
    if (address.empty() || LaunchDefaultBrowserQuietly(address)) return;
    const QString shown = QString::fromStdString(address);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(shown);
    notice.replace(QStringLiteral("%s"), shown);
    ShowCustomMessageBox(notice.toStdString(), caption, 3);
}

bool ReadListFile(const std::string& path, std::uintmax_t maxBytes, std::string& bytes, std::string* why) {
    auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // Emptied first and filled at the very end, so after a refusal the caller finds no partial
    // content.
    bytes.clear();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return refuse("the file could not be read");
    // Checked before the buffer is allocated. A file of exactly maxBytes passes.
    if (size > maxBytes) return refuse("the file is larger than " + std::to_string(maxBytes) + " bytes");
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::string read(static_cast<std::size_t>(size), '\0');
    // Fails for a file that could not be opened as well as for one that got shorter since it was
    // measured.
    if (!in.read(read.data(), static_cast<std::streamsize>(size)))
        return refuse("the file could not be read");
    if (!Utf16::IsValidUtf8(read)) return refuse("the file is not UTF-8 text");
    bytes = std::move(read);
    return true;
}

}  // namespace TreeEditorParts
