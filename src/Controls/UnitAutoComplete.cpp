#include "Controls/UnitAutoComplete.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTextDocument>
#include <exception>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/TCControls.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/UnitCustomMessageBox.h"

// Rows are the search results; only their number lives here.
class TAutoCompleteModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
    void SetRows(int rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

private:
    int m_rows = 0;
};

class TAutoCompleteDelegate : public QStyledItemDelegate {
public:
    explicit TAutoCompleteDelegate(TAutoCompleteListBox* list) : QStyledItemDelegate(list), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(0, TAutoCompleteListBox::kRowHeight);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int row = index.row();
        const auto& results = m_list->AutoSearchs.Results;
        if (row < 0 || row >= static_cast<int>(results.size())) return;
        QFont f = m_list->font();
        f.setPixelSize(qMax(1, Scaled(12, AppLanguage::GetInstance()->GetSystemScale())));
        const QRect r = option.rect;
        const int w = qMin(m_list->viewport()->width() / 5, 200);
        const QRect title(r.left(), r.top(), w, r.height());
        const QRect content(title.right() + 1, r.top(), r.right() - title.right(), r.height());
        const int look = m_list->RowLook(row);
        const QColor back = look == 2   ? Palette::SuggestionHot
                            : look == 1 ? Palette::SuggestionMatch
                                        : m_list->palette().color(QPalette::Base);
        p->fillRect(r, back);
        p->setFont(f);
        const QFontMetrics fm(f);
        const int y = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
        QString cut;
        TCControls::FitTextToWidth(&f, results[static_cast<size_t>(row)].Title, w - 10, cut, 0);
        p->setPen(m_list->palette().color(QPalette::Text));
        p->setClipRect(title);
        p->drawText(title.left() + 10, y, cut);
        TCControls::FitTextToWidth(&f, results[static_cast<size_t>(row)].Content, content.width() - 40, cut,
                                   0);
        p->setPen(look == 2 ? QColor(Qt::white) : QColor(Qt::gray));
        p->setClipRect(content);
        p->drawText(content.left() + 40, y, cut);
        p->setClipping(false);
    }

private:
    TAutoCompleteListBox* m_list;
};

TAutoCompleteListBox::TAutoCompleteListBox(QWidget* owner)
    : QListView(owner), m_model(new TAutoCompleteModel(this)) {
    setModel(m_model);
    setItemDelegate(new TAutoCompleteDelegate(this));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    QFont f(kInterfaceFace);
    f.setPointSize(9);
    setFont(f);
    hide();
}

TAutoCompleteListBox::~TAutoCompleteListBox() {
    Bind(nullptr, nullptr);
}

void TAutoCompleteListBox::Bind(IAutoCompleteEdit* items, QWidget* parent) {
    hide();
    if (parent != parentWidget()) {
        setParent(parent);
        hide();
    }
    if (Edit) {
        Edit->removeEventFilter(this);
        Edit->viewport()->removeEventFilter(this);
        disconnect(m_changeConnection);
    }
    QTextEdit* edit = items ? items->AutoCompleteTextEdit() : nullptr;
    Edit = edit;
    EditItemsView = edit ? items : nullptr;
    m_haveTyped = false;
    if (!edit) return;
    edit->installEventFilter(this);
    edit->viewport()->installEventFilter(this);
    m_changeConnection = connect(edit, &QTextEdit::textChanged, this, &TAutoCompleteListBox::BindEditChange);
}

void TAutoCompleteListBox::SetEnabled(bool enabled) {
    CompletionEnabled = enabled;
    if (!enabled) HideList();
}

int TAutoCompleteListBox::RowCount() const {
    return m_model->rowCount();
}

int TAutoCompleteListBox::ItemIndex() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int TAutoCompleteListBox::TopRow() const {
    return verticalScrollBar()->value();
}

int TAutoCompleteListBox::RowAt(const QPoint& pos) const {
    const QModelIndex i = indexAt(pos);
    return i.isValid() && i.row() < static_cast<int>(AutoSearchs.Results.size()) ? i.row() : -1;
}

void TAutoCompleteListBox::TextAtPos(int x, int y, QString& title, QString& content) const {
    title.clear();
    content.clear();
    const int row = RowAt(QPoint(x, y));
    if (row < 0) return;
    title = AutoSearchs.Results[static_cast<size_t>(row)].Title;
    content = AutoSearchs.Results[static_cast<size_t>(row)].Content;
}

int TAutoCompleteListBox::RowLook(int row) const {
    if (row == ItemIndex()) return 2;
    return row == HoverIndex ? 1 : 0;
}

void TAutoCompleteListBox::HideList() {
    if (isVisible()) hide();
}

void TAutoCompleteListBox::hideEvent(QHideEvent* event) {
    // Every hiding clears the rows, and the selection with them.
    m_model->SetRows(0);
    HoverIndex = -1;
    m_haveTyped = false;
    QListView::hideEvent(event);
}

void TAutoCompleteListBox::LocateQuery(int& start, int& end) const {
    const QString text = Edit->toPlainText();
    int from = text.lastIndexOf(QChar::ObjectReplacementCharacter) + 1;
    while (from < text.size() && text[from].unicode() <= 32) ++from;
    start = from;
    end = text.size();
}

void TAutoCompleteListBox::BindEditChange() {
    if (!CompletionEnabled || !Edit || !Edit->hasFocus() || Applying) return;
    MaterialMode = false;
    m_haveTyped = false;
    const int selected = ItemIndex();
    if (selected >= 0 && selected < static_cast<int>(AutoSearchs.Results.size()) &&
        Edit->toPlainText().trimmed() == AutoSearchs.Results[static_cast<size_t>(selected)].Content.trimmed())
        return;
    QString query;
    for (const auto& element : EditItemsView->GetItems()) {
        if (element->type == Quillmead::Component::RC_TEXT) {
            query += QString::fromStdString(element->text);
        } else {
            query.clear();
            if (static_cast<int>(element->type) == 3) MaterialMode = true;
        }
    }
    int s = 0, e = query.size();
    while (s < e && query[s].unicode() <= 32) ++s;
    while (e > s && query[e - 1].unicode() <= 32) --e;
    query = query.mid(s, e - s);
    if (SearchCount != 0 && static_cast<unsigned>(query.size()) > SearchCount)
        query = query.left(static_cast<int>(SearchCount));
    if (isVisible()) {
        if (CAutoSearchs::Normalise(query) == CAutoSearchs::Normalise(AutoSearchs.LastKey)) return;
        AutoSearchs.Find(query);
    } else {
        AutoSearchs.Find(query);  // an unchanged query shows the earlier results again
    }
    UpdateItems();
}

void TAutoCompleteListBox::UpdateItems() {
    try {
        HoverIndex = -1;
        const int count = static_cast<int>(AutoSearchs.Results.size());
        if (count == 0 || !Edit || !parentWidget()) {
            HideList();
            return;
        }
        QWidget* parent = parentWidget();
        const int rows = qMin(count, MaxRows);
        const int frame = 2 * frameWidth();
        const int outerHeight = rows * kRowHeight + frame;
        const QPoint a = Edit->mapTo(parent, QPoint(-2, -1));
        int top = a.y() - outerHeight;  // above: the bottom edge one pixel over the edit
        if (!DisplayAbove) {
            const QRect caret = Edit->cursorRect();
            const QPoint c = Edit->viewport()->mapTo(parent, caret.topLeft());
            const int h = QFontMetrics(Edit->font()).height();
            if (rows <= 3) {
                const int needed = rows * kRowHeight + c.y() + h + 10;
                if (needed <= parent->height())
                    top = rows == 3 ? parent->height() - outerHeight : parent->height() - 3 * kRowHeight;
            } else if (top < 0) {
                top = c.y() + h;  // no room above: under the caret's line
            }
        }
        setGeometry(a.x(), top, Edit->width(), outerHeight);
        m_model->SetRows(count);
        clearSelection();
        setCurrentIndex(QModelIndex());
        show();
        raise();
    } catch (const std::exception& e) {
        LOG_ERROR("TAutoCompleteListBox::UpdateItems catch error", e.what());
    }
}

void TAutoCompleteListBox::ReplaceRange(int start, int end, const QString& text) {
    QTextCursor c(Edit->document());
    c.setPosition(std::min(start, Edit->document()->characterCount() - 1));
    c.setPosition(std::min(end, Edit->document()->characterCount() - 1), QTextCursor::KeepAnchor);
    c.insertText(text);
    Edit->setTextCursor(c);
}

void TAutoCompleteListBox::SetItemIndex(int row) {
    if (row < 0 || row >= RowCount()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentIndex(m_model->index(row));
    if (!Edit || row >= static_cast<int>(AutoSearchs.Results.size())) return;
    const QString content = AutoSearchs.Results[static_cast<size_t>(row)].Content;
    Applying = true;
    if (!m_haveTyped) {
        LocateQuery(m_queryStart, m_queryEnd);
        m_typedText = Edit->toPlainText().mid(m_queryStart, m_queryEnd - m_queryStart);
        m_haveTyped = true;
    }
    ReplaceRange(m_queryStart, m_queryEnd, content);
    m_queryEnd = m_queryStart + content.size();
    Applying = false;
    viewport()->update();
}

void TAutoCompleteListBox::RestoreTypedText() {
    if (!m_haveTyped || !Edit) return;
    Applying = true;
    ReplaceRange(m_queryStart, m_queryEnd, m_typedText);
    Applying = false;
    m_haveTyped = false;
}

void TAutoCompleteListBox::Next() {
    const int n = RowCount();
    if (n == 0) return;
    const int i = ItemIndex();
    SetItemIndex(i >= 0 && i + 1 < n ? i + 1 : 0);
}

void TAutoCompleteListBox::Forward() {
    const int n = RowCount();
    if (n == 0) return;
    const int i = ItemIndex();
    SetItemIndex(i >= 1 ? i - 1 : n - 1);
}

void TAutoCompleteListBox::SetMouseHover(int row) {
    if (row == HoverIndex) return;
    HoverIndex = row;
    viewport()->update();
}

void TAutoCompleteListBox::GetEditItemsForMaterial() {
    if (Edit) EditItems = EditItemsView->GetItems();
}

void TAutoCompleteListBox::UpdateEditItemsForMaterial(const QString& content) {
    if (!CompletionEnabled || !Edit || !Edit->hasFocus()) return;
    // Only the query run, the text after the last picture, takes the content.
    int last = -1;
    for (size_t i = 0; i < EditItems.size(); ++i)
        if (EditItems[i]->type != Quillmead::Component::RC_TEXT) last = static_cast<int>(i);
    Applying = true;
    EditItemsView->BeginUpdate();
    EditItemsView->ClearLines();
    bool replaced = false;
    for (size_t i = 0; i < EditItems.size(); ++i) {
        const auto& e = EditItems[i];
        try {
            if (e->type == Quillmead::Component::RC_TEXT) {
                if (static_cast<int>(i) > last && !replaced) {
                    EditItemsView->SetSelText(content.toStdString());
                    replaced = true;
                } else if (static_cast<int>(i) < last) {
                    EditItemsView->SetSelText(e->text);
                }
            } else if (e->type == Quillmead::Component::RC_FACE) {
                EditItemsView->InsertGifOrBmp(e->text, e->secondText, 1.0f, e->id);
            } else {
                EditItemsView->InsertGifOrBmp(e->text, 1.0f, e->id);
            }
        } catch (const std::exception&) {
            ShowCustomMessageBox("注册ImageOle.dll失败，请联系Vostrel。", "Vostrel通知", BoxKind::Notice, 0,
                                 true);
        }
    }
    if (!replaced) EditItemsView->SetSelText(content.toStdString());
    EditItemsView->EndUpdate();
    Applying = false;
}

bool TAutoCompleteListBox::BindEditKeyDown(QKeyEvent* event) {
    if (BindEditTab(event)) return true;
    if (!CompletionEnabled || !isVisible()) return false;
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        QApplication::mouseButtons() != Qt::NoButton)
        return false;
    switch (event->key()) {
        case Qt::Key_Down:
            Next();
            return true;
        case Qt::Key_Up:
            Forward();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const bool selected = ItemIndex() >= 0;
            HideList();
            return selected;
        }
        case Qt::Key_Escape:
            RestoreTypedText();
            HideList();
            return true;
        default:
            return false;
    }
}

// While the list is switched on, Tab belongs to it and never moves the focus out of the edit: it
// selects the next row (Shift+Tab the one before) while the list shows and does nothing while it
// is hidden. Switched off, the edit moves the focus on as the other text boxes do.
bool TAutoCompleteListBox::BindEditTab(QKeyEvent* event) {
    const int key = event->key();
    if ((key != Qt::Key_Tab && key != Qt::Key_Backtab) ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (!CompletionEnabled) return false;
    if (isVisible()) {
        if (key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier))
            Forward();
        else
            Next();
    }
    return true;
}

void TAutoCompleteListBox::BindEditWheel(int delta) {
    const int rows = RowCount();
    int top = TopRow() + (delta < 0 ? 2 : -2);
    if (top < 0) top = 0;
    if (rows >= MaxRows && top > rows - MaxRows) top = rows - MaxRows;
    verticalScrollBar()->setValue(top);
}

bool TAutoCompleteListBox::eventFilter(QObject* watched, QEvent* event) {
    if (!Edit || (watched != Edit && watched != Edit->viewport()))
        return QListView::eventFilter(watched, event);
    const bool active = CompletionEnabled && isVisible();
    switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == Edit && BindEditKeyDown(static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::ShortcutOverride:
            // Esc and Tab are the list's while it shows.
            if (active && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)) event->accept();
            break;
        case QEvent::FocusOut:
            if (active) HideList();
            break;
        case QEvent::MouseButtonPress:
            if (active) HideList();
            break;
        case QEvent::Wheel:
            if (active) BindEditWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
            break;
        default:
            break;
    }
    return QListView::eventFilter(watched, event);
}

void TAutoCompleteListBox::mousePressEvent(QMouseEvent* event) {
    const int row = RowAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row >= 0) {
        SetItemIndex(row);
        m_haveTyped = false;
        HideList();
    }
    if (Edit && !Edit->hasFocus()) Edit->setFocus();
}

void TAutoCompleteListBox::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove) OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    SetMouseHover(RowAt(event->position().toPoint()));
}

void TAutoCompleteListBox::leaveEvent(QEvent* event) {
    SetMouseHover(-1);
    if (OnMouseLeave) OnMouseLeave();
    QListView::leaveEvent(event);
}
