/*
 * Implements the drop-down list of a combo box. TComboboxItems edits the texts, selection marks
 * and objects, which stay the same length; row widgets are made from them only when first needed
 * and from then on are edited along with them. UpdateLayout sizes the list and its rows. Rows
 * ignore the mouse, so the viewport receives it, HitTest finds the row, and the outcome goes to
 * the combo box as a selection, a close or an icon callback.
 */
#include "Controls/TComboboxCells.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "Controls/ControlPictures.h"
#include "Controls/TCComboBox.h"
#include "ui/Palette.h"

// ---- TComboboxCell -----------------------------------------------------------------------------

TComboboxCell::TComboboxCell(QWidget* owner, double scale, const TImageList* images)
    : QWidget(owner), m_images(images), m_scale(CorrectedScale(scale)) {
    // Mouse events pass through the row to the list's viewport, which handles them for all rows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(100, 30);
}

void TComboboxCell::SetText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    update();
}

// 1 is selected, 2 is under the pointer, and any other value paints a plain row.
void TComboboxCell::SetState(int state) {
    if (state == m_state) return;
    m_state = state;
    update();
}

void TComboboxCell::SetIconHot(bool hot) {
    m_iconHot = hot;
    update();
}

// Without pictures this is always false, so a press anywhere on the row selects it.
bool TComboboxCell::IsIconHot() const {
    return m_images && m_iconHot;
}

// Distance from the row's right edge to the icon's left edge. The larger value moves the icon
// clear of the scroll bar, which covers the ends of the rows.
int TComboboxCell::IconOffset() const {
    return Scaled(m_scrollBarShown ? 35 : 20, m_scale);
}

void TComboboxCell::UpdateIconHot(int x, int y) {
    if (!m_images) return;
    const int d = IconOffset();
    // The hot area is larger than the icon: it runs to the row's right and bottom edges. For a row
    // of 200 by 30 and an offset of 20 it covers x 180 to 199 and y 7 to 29.
    const QRect icon(width() - d, (height() - 15) / 2, d, height() - (height() - 15) / 2);
    const bool hot = icon.contains(x, y);
    if (hot != m_iconHot) {
        m_iconHot = hot;
        update();
    }
}

// Measures the text with its indent and 5 pixels to spare; the icon is not counted.
int TComboboxCell::GetNaturalWidth() const {
    return QFontMetrics(font()).horizontalAdvance(m_text) + TextIndent + 5;
}

void TComboboxCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    TColor back = NormalBackground, fore = NormalTextColor;
    int image = 0;
    if (m_state == 1) {
        back = SelectedBackground;
        fore = SelectedTextColor;
        // On the selected row's strong colour a list of four pictures has its own pair (2, 3),
        // so the icon stays visible there.
        const bool ownPair = m_images && m_images->Count() >= 4;
        // In either pair the second picture is the hot one.
        image = ownPair ? (m_iconHot ? 3 : 2) : (m_iconHot ? 1 : 0);
    } else if (m_state == 2) {
        back = HoverBackground;
        fore = HoverTextColor;
        image = m_iconHot ? 1 : 0;
    } else {
        // RowMouseMove leaves an unselected row with SetState(0) alone, so its hot flag is dropped
        // here, on the repaint.
        m_iconHot = false;
    }
    p.fillRect(rect(), ToQColor(back));
    p.setPen(ToQColor(fore));
    p.setFont(font());
    const QFontMetrics fm(font());
    p.setClipRect(rect());
    // drawText takes the baseline, hence the ascent: in a row of 30 with a font height of 16 and
    // an ascent of 12, y is 7 + 12 = 19.
    p.drawText(TextIndent, (height() - fm.height()) / 2 + fm.ascent(), m_text);
    if (m_images) m_images->Draw(p, width() - IconOffset(), (height() - 15) / 2, image);
}

// ---- TComboboxCells ----------------------------------------------------------------------------

TComboboxCells::TComboboxCells(TCCustomComboBox* owner)
    : QScrollArea(nullptr), m_combo(owner), m_panel(new QWidget) {
    setAttribute(Qt::WA_NoMouseReplay);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The same step as in ScrollUp and ScrollDown.
    verticalScrollBar()->setSingleStep(25);
    verticalScrollBar()->setTracking(true);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    m_panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_panel->setAutoFillBackground(true);
    // Hover needs move events while no button is held.
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    hide();
}

TComboboxCells::~TComboboxCells() {
    // A panel never placed in the list is a window of its own.
    if (!m_popupReady) delete m_panel;
}

// Runs its body once. Changing window flags hides a widget in Qt, so this has to happen before the
// list is shown. m_popupReady also settles ownership: after setWidget the scroll area owns the
// panel, before that the destructor has to delete it.
void TComboboxCells::EnsurePopup() {
    if (m_popupReady) return;
    m_popupReady = true;
    // A pop-up: it holds the mouse while open, and a press anywhere else closes it. The closing
    // press is not handed on, so a click on the combo while open only closes the list.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QScrollArea { border: 1px solid %1; background: white; }")
                      .arg(Palette::Css(Palette::PopupBorder)));
    setWidget(m_panel);
    setWidgetResizable(false);
}

// Zero and negative heights are refused, as HitTest divides by the height. On a closed list the
// value just waits for the next UpdateLayout.
void TComboboxCells::SetRowHeight(int height) {
    if (height <= 0 || height == m_rowHeight) return;
    m_rowHeight = height;
    if (isVisible()) UpdateLayout(false);
}

void TComboboxCells::SetDropDownCount(int count) {
    if (count <= 0 || count == m_dropDownCount) return;
    m_dropDownCount = count;
    if (isVisible()) UpdateLayout(false);
}

// The width includes the frame. With automatic width on, UpdateLayout replaces it by the width of
// the widest row.
void TComboboxCells::SetDropDownWidth(int w) {
    if (w <= 0 || w == width()) return;
    resize(w, height());
    if (isVisible()) UpdateLayout(false);
}

void TComboboxCells::SetAutoWidth(bool automatic) {
    if (automatic == m_autoWidth) return;
    m_autoWidth = automatic;
    if (isVisible()) UpdateLayout(false);
}

// Rows made later take the list's own font in MakeRow.
void TComboboxCells::SetFont(const QFont* f) {
    if (!f) return;
    setFont(*f);
    for (TComboboxCell* row : m_rows) row->setFont(*f);
}

// -1 clears the selection; other indexes outside the list are ignored. The mark is stored beside
// the text so that a row built later by MakeRow still comes up selected.
void TComboboxCells::SetSelectedIndex(int index) {
    const int count = static_cast<int>(m_texts.size());
    if (index == m_selectedIndex || index < -1 || index >= count) return;
    // Item edits do not adjust m_selectedIndex, so the old index may lie past the end by now.
    if (m_selectedIndex >= 0 && m_selectedIndex < count) {
        m_marked[static_cast<size_t>(m_selectedIndex)] = 0;
        if (m_rowsBuilt) m_rows[static_cast<size_t>(m_selectedIndex)]->SetState(0);
    }
    m_selectedIndex = index;
    if (index != -1) {
        m_marked[static_cast<size_t>(index)] = 1;
        if (m_rowsBuilt) m_rows[static_cast<size_t>(index)]->SetState(1);
    }
}

void TComboboxCells::SetRowsSelectedColor(const TColor& color) {
    for (TComboboxCell* row : m_rows) row->SetSelectedColor(color);
}

const std::vector<TComboboxCell*>& TComboboxCells::Rows() {
    EnsurePopup();
    EnsureRows();
    return m_rows;
}

// Reads the text and mark at this index, so both must be in place before the call. The height of
// 30 is provisional until UpdateLayout sets the real one.
TComboboxCell* TComboboxCells::MakeRow(int index) {
    const TComboboxItems& items = *m_combo->Items;
    auto* row = new TComboboxCell(m_panel, items.m_scale, items.m_images);
    row->setGeometry(0, m_rowHeight * index, m_panel->width(), 30);
    row->setFont(font());
    row->SetText(m_texts[static_cast<size_t>(index)]);
    row->SetSelectedColor(items.m_selectColor);
    if (m_marked[static_cast<size_t>(index)]) row->SetState(1);
    // A row of a closed list shows with the list: shown now, it would be styled now.
    if (m_panel->isVisible()) row->show();
    return row;
}

void TComboboxCells::EnsureRows() {
    // With no combo box or items yet, the rows stay unbuilt and a later call tries again.
    if (m_rowsBuilt || !m_combo || !m_combo->Items) return;
    m_rowsBuilt = true;
    m_rows.reserve(m_texts.size());
    for (size_t i = 0; i < m_texts.size(); ++i) m_rows.push_back(MakeRow(static_cast<int>(i)));
}

void TComboboxCells::ShowScrollBar(bool show) {
    setVerticalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// Returns whether there are more rows than the list shows at once. With 12 rows of 20 and a limit
// of 8, the panel is 240 high and the view 160, so the answer is true. When deferScrollBar is set
// the bar is not shown here, and the caller can use the result to show it later.
bool TComboboxCells::UpdateLayout(bool deferScrollBar) {
    if (!m_combo) return false;
    EnsurePopup();
    EnsureRows();
    const int n = static_cast<int>(m_rows.size());
    const int frame = 2 * frameWidth();
    // The height must be set before tooMany is worked out from it; the final width is not known
    // yet.
    m_panel->resize(m_panel->width(), n * m_rowHeight);
    const int shown = std::min(n, m_dropDownCount) * m_rowHeight;
    int clientWidth = width() - frame;
    if (m_autoWidth) {
        clientWidth = 0;
        for (TComboboxCell* row : m_rows) clientWidth = std::max(clientWidth, row->GetNaturalWidth());
    }
    resize(clientWidth + frame, shown + frame);
    const bool tooMany = shown < m_panel->height();
    if (tooMany) {
        if (!deferScrollBar) ShowScrollBar(true);
    } else {
        ShowScrollBar(false);
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        TComboboxCell* row = m_rows[i];
        row->setGeometry(0, static_cast<int>(i) * m_rowHeight, clientWidth, m_rowHeight);
        row->SetIconHot(false);
        // Set even when the bar is deferred, so the icons already stand clear of it and do not
        // jump when it appears.
        row->SetScrollBarShown(tooMany);
    }
    // The panel keeps the full client width: a scroll bar shown later covers the rows' ends.
    m_panel->resize(clientWidth, n * m_rowHeight);
    return tooMany;
}

// Takes viewport coordinates. Scrolled by 50 with rows of 20, y = 15 gives 65, which is row 3 with
// offset 5. Outside the viewport the result is -1, but below the last row it can exceed the row
// count, so callers check the upper bound.
int TComboboxCells::HitTest(int x, int y, int& offsetInRow) const {
    offsetInRow = 0;
    if (!viewport()->rect().contains(x, y) || m_rowHeight <= 0) return -1;
    const int d = verticalScrollBar()->value() + y;
    const int row = d / m_rowHeight;
    offsetInRow = d - row * m_rowHeight;
    return row;
}

// The scroll bar itself limits the value to its range.
void TComboboxCells::ScrollUp() {
    if (isVisible()) verticalScrollBar()->setValue(verticalScrollBar()->value() - 25);
}

void TComboboxCells::ScrollDown() {
    if (isVisible()) verticalScrollBar()->setValue(verticalScrollBar()->value() + 25);
}

// Moves the hover look from row to row and reports the icon state to the combo box. Within one
// row, enter or leave is called again on each move, so handlers must accept repeated calls.
void TComboboxCells::RowMouseMove(int x, int y) {
    int offset = 0;
    const int r = HitTest(x, y, offset);
    const int count = static_cast<int>(m_rows.size());
    const auto valid = [&](int i) { return i >= 0 && i < count; };
    auto enter = [&] {
        if (m_combo->OnItemIconEnter) m_combo->OnItemIconEnter(m_combo, this);
    };
    auto leave = [&] {
        if (m_combo->OnItemIconLeave) m_combo->OnItemIconLeave(m_combo, this);
    };
    if (r == m_hoverIndex) {
        if (!valid(r)) {
            leave();
            return;
        }
        TComboboxCell* row = m_rows[static_cast<size_t>(r)];
        row->UpdateIconHot(x, offset);
        row->IsIconHot() ? enter() : leave();
        return;
    }
    if (valid(m_hoverIndex)) {
        TComboboxCell* old = m_rows[static_cast<size_t>(m_hoverIndex)];
        if (m_hoverIndex != m_selectedIndex) {
            old->SetState(0);
        } else {
            // The selected row keeps state 1, whose painting does not reset the hot flag, so it is
            // cleared by hand.
            old->SetIconHot(false);
            leave();
        }
    }
    if (valid(r)) {
        TComboboxCell* row = m_rows[static_cast<size_t>(r)];
        row->UpdateIconHot(x, offset);
        row->SetState(r == m_selectedIndex ? 1 : 2);
        if (row->IsIconHot()) enter();
    }
    // An invalid index is stored too, so the next move onto a row counts as entering it.
    m_hoverIndex = r;
}

void TComboboxCells::RowMouseDown(int x, int y) {
    int offset = 0;
    const int r = HitTest(x, y, offset);
    if (r < 0 || r >= static_cast<int>(m_rows.size())) return;
    TComboboxCell* row = m_rows[static_cast<size_t>(r)];
    // The hot state comes from the last mouse move, not from this press. Off the icon, the row is
    // selected and the list closed before Change runs, so its handlers see the new index.
    if (!row->IsIconHot()) {
        SetSelectedIndex(r);
        m_combo->SetDroppedDown(false);
        m_combo->Change();
        return;
    }
    // An icon press leaves the selection alone. The details are gathered before any callback, so
    // they describe the moment of the press.
    TComboItemIconInfo info;
    info.Text = m_combo->GetText();
    info.SelectedIndex = m_selectedIndex;
    info.Index = r;
    info.ItemText = m_combo->GetItemText(r);
    bool keepOpen = false;
    if (m_combo->OnItemIconClickQuery) m_combo->OnItemIconClickQuery(m_combo, info, keepOpen);
    // Keeping the list open also means that OnItemIconClick is not called.
    if (keepOpen) return;
    m_combo->SetDroppedDown(false);
    if (m_combo->OnItemIconClick) m_combo->OnItemIconClick(m_combo, info);
}

bool TComboboxCells::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            RowMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
            return true;
        }
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            RowMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
            return true;
        }
        case QEvent::Wheel: {
            auto* e = static_cast<QWheelEvent*>(event);
            // One wheel event scrolls one step, whatever the size of its delta.
            WheelScrollsUp(e->angleDelta().y()) ? ScrollUp() : ScrollDown();
            return true;
        }
        default:
            return QScrollArea::viewportEvent(event);
    }
}

bool TComboboxCells::event(QEvent* event) {
    // A press outside the list (the pop-up sees every press while open) closes it.
    if (event->type() == QEvent::MouseButtonPress &&
        !rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        m_combo->SetDroppedDown(false);
        return true;
    }
    return QScrollArea::event(event);
}

// Called on both showing and hiding: with the hover index reset, the first move after reopening
// counts as entering a row.
void TComboboxCells::VisibleChanging() {
    if (m_combo->OnItemIconLeave) m_combo->OnItemIconLeave(m_combo, this);
    m_hoverIndex = -1;
}

void TComboboxCells::showEvent(QShowEvent* event) {
    VisibleChanging();
    QScrollArea::showEvent(event);
}

void TComboboxCells::hideEvent(QHideEvent* event) {
    VisibleChanging();
    // UpdateLayout with a deferred bar does not show one, so turning it off here lets the next
    // opening start without it.
    ShowScrollBar(false);
    QScrollArea::hideEvent(event);
    m_combo->ListHidden();
}

// ---- TComboboxItems ----------------------------------------------------------------------------

TComboboxItems::TComboboxItems(TComboboxCells* list, double scale, const TImageList* images)
    : m_list(list), m_scale(CorrectedScale(scale)), m_images(images) {}

// An index out of range gives the same empty string as an item without text.
QString TComboboxItems::Get(int index) const {
    if (index < 0 || index >= GetCount()) return QString();
    return m_list->m_texts[static_cast<size_t>(index)];
}

void* TComboboxItems::GetObject(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_objects[static_cast<size_t>(index)];
}

int TComboboxItems::AddObject(const QString& text, void* object) {
    const int index = GetCount();
    InsertObject(index, text, object);
    return index;
}

// An index equal to the count appends; anything beyond is ignored.
void TComboboxItems::InsertObject(int index, const QString& text, void* object) {
    if (index < 0 || index > GetCount()) return;
    BeginUpdate();
    m_list->m_texts.insert(m_list->m_texts.begin() + index, text);
    m_list->m_marked.insert(m_list->m_marked.begin() + index, 0);
    m_objects.insert(m_objects.begin() + index, object);
    // Comes after the inserts above because MakeRow reads the text and mark at this index.
    if (m_list->m_rowsBuilt) m_list->m_rows.insert(m_list->m_rows.begin() + index, m_list->MakeRow(index));
    EndUpdate();
}

void TComboboxItems::Put(int index, const QString& text) {
    if (index < 0 || index >= GetCount()) return;
    // Saved first, since Delete drops it along with the text.
    void* object = m_objects[static_cast<size_t>(index)];
    BeginUpdate();
    Delete(index);
    InsertObject(index, text, object);
    EndUpdate();
}

void TComboboxItems::Delete(int index) {
    if (index < 0 || index >= GetCount()) return;
    BeginUpdate();
    // Until the rows are built there is only data to remove.
    if (m_list->m_rowsBuilt) {
        delete m_list->m_rows[static_cast<size_t>(index)];
        m_list->m_rows.erase(m_list->m_rows.begin() + index);
    }
    m_list->m_texts.erase(m_list->m_texts.begin() + index);
    m_list->m_marked.erase(m_list->m_marked.begin() + index);
    m_objects.erase(m_objects.begin() + index);
    EndUpdate();
}

// m_rowsBuilt is left as it is, so if rows had been built, items added later get theirs at once.
void TComboboxItems::Clear() {
    BeginUpdate();
    for (TComboboxCell* row : m_list->m_rows) delete row;
    m_list->m_rows.clear();
    m_list->m_texts.clear();
    m_list->m_marked.clear();
    m_objects.clear();
    EndUpdate();
}

// The first match wins when texts repeat.
int TComboboxItems::IndexOf(const QString& text) const {
    for (int i = 0; i < GetCount(); ++i)
        if (Get(i) == text) return i;
    return -1;
}

// A null object finds the first item that was added without one.
int TComboboxItems::IndexOfObject(void* object) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_objects[static_cast<size_t>(i)] == object) return i;
    return -1;
}

void TComboboxItems::BeginUpdate() {
    ++m_updateDepth;
}

void TComboboxItems::EndUpdate() {
    // Only the outermost call lays out, and only an open list. In Put the depth goes 1, 2, 1, 2,
    // 1, 0, which gives a single layout. An unmatched call at depth 0 does nothing.
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_list->isVisible()) m_list->UpdateLayout(false);
}
