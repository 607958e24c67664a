/*
 * Implements a combo box from a base class that owns the pop-up list and its items, and a derived
 * class that adds the look. In style 0 a line edit and an arrow widget lie on the box; in style 1
 * the box paints its caption and arrow itself. Both styles open and close through SetDroppedDown,
 * which places the list, while CloseUp and DropDown keep the arrow in step and raise the
 * callbacks. The children call back into the combo to repaint it, because its frame colour depends
 * on their focus and hover.
 */
#include "Controls/TCComboBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "Controls/ControlFonts.h"
#include "ui/Palette.h"

// ---- TCCustomComboBox --------------------------------------------------------------------------

TCCustomComboBox::TCCustomComboBox(QWidget* owner, double scale, const TImageList* images)
    : QWidget(owner), m_scale(CorrectedScale(scale)) {
    // Created first, because the items are constructed with a pointer to it.
    List = new TComboboxCells(this);
    Items = std::make_unique<TComboboxItems>(List, scale, images);
    resize(100, 32);
    UpdateDropDownParent(owner);
}

TCCustomComboBox::~TCCustomComboBox() {
    // The items were built on the list, so they are released before it.
    Items.reset();
    // The pop-up list is a window of its own: it goes with the combo.
    delete List;
    List = nullptr;
}

// The list's visibility is the only record of the open state, so no separate flag can disagree
// with it.
bool TCCustomComboBox::GetDroppedDown() const {
    return List && List->isVisible();
}

// Asking for the state the list already has does nothing, so the focus handlers can request a
// close freely. A combo without items does not open.
void TCCustomComboBox::SetDroppedDown(bool show) {
    if (!List || show == List->isVisible() || Items->GetCount() == 0) return;
    if (show) {
        // Looked up at each opening, so the placing below uses the window the combo is in now.
        UpdateDropDownParent(parentWidget() ? parentWidget() : this);
        if (!m_dropDownParent) return;
        // The list is as wide as the box, however a layout sized the box.
        if (!List->AutoWidth()) List->SetDropDownWidth(width());
        // Laid out before the placing, which reads the list's height to choose the direction.
        const bool needsBar = List->UpdateLayout(true);
        QPoint at = mapToGlobal(QPoint(0, height() + ListGap));
        // Opens upward when its bottom would pass the bottom of the window it belongs to.
        const QRect window = m_dropDownParent->frameGeometry();
        // QRect::bottom() is the last row inside, hence the + 1. With a window ending at 800, a
        // box 32 high and a list 200 high at 740, the list would end at 940, so it moves to 740 -
        // 32 - 200 = 508.
        if (at.y() + List->height() > window.bottom() + 1) at.setY(at.y() - height() - List->height());
        List->move(at);
        if (needsBar) List->ShowScrollBar(true);
        List->show();
        List->raise();
    } else {
        // While this flag is set ListHidden returns at once, so hiding the list here cannot raise
        // CloseUp a second time.
        m_closing = true;
        CloseUp();
        List->hide();
        m_closing = false;
    }
    update();
}

// Handles a list that was hidden by something other than SetDroppedDown, so that the close is
// still announced.
void TCCustomComboBox::ListHidden() {
    if (m_closing) return;
    CloseUp();
    update();
}

void TCCustomComboBox::SetItemIndex(int index) {
    List->SetSelectedIndex(index);
    Select();
}

void TCCustomComboBox::DeleteItem(int index) {
    // An index outside the list is ignored.
    if (index >= 0 && index < Items->GetCount()) Items->Delete(index);
}

void TCCustomComboBox::SetItemHeight(int h) {
    if (h <= 0 || h == List->RowHeight()) return;
    resize(width(), h);
    List->SetRowHeight(Scaled(h, m_scale));
}

void TCCustomComboBox::SetWidth(int w) {
    // The list is checked too, because its width can differ from w while the box already fits.
    if (w <= 0 || (width() == w && List->width() == w)) return;
    resize(w, height());
    if (!List->AutoWidth()) List->SetDropDownWidth(w);
}

void TCCustomComboBox::SetFont(const QFont* f) {
    if (!f) return;
    setFont(*f);
    List->SetFont(f);
    // pixelSize() is -1 for a font set in points, and then the height from the metrics stands in.
    // A 14 pixel font asks for an item height of 34.
    const int pixels = f->pixelSize() > 0 ? f->pixelSize() : QFontMetrics(*f).height();
    SetItemHeight(pixels + 20);
}

void TCCustomComboBox::UpdateDropDownParent(QWidget* control) {
    if (!control) return;
    // Keeps the top-level window and not the control itself, since its frame limits how far down
    // the list may reach.
    m_dropDownParent = control->window();
}

void TCCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

void TCCustomComboBox::DropDown() {
    List->UpdateLayout(false);
    if (OnDropDown) OnDropDown(this);
}

void TCCustomComboBox::Change() {
    if (OnChange) OnChange(this);
}

bool TCCustomComboBox::event(QEvent* e) {
    // Without this, a combo moved to another parent would keep pointing at its former window.
    if (e->type() == QEvent::ParentChange) UpdateDropDownParent(parentWidget() ? parentWidget() : this);
    return QWidget::event(e);
}

// ---- TComboBoxEdit ----------------------------------------------------------------------------

TComboBoxEdit::TComboBoxEdit(TCComboBox* owner) : QLineEdit(owner), m_combo(owner) {
    QFont f(GetControlFontName());
    f.setPixelSize(14);
    setFont(f);
    setFrame(false);
    // The combo paints the only frame: a sheet of the edit's own outranks an application style
    // sheet that frames every line edit.
    setStyleSheet(QStringLiteral("QLineEdit { border: none; padding: 0px; background: transparent; }"));
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::PlaceholderText, Palette::GreyCool);
    setPalette(pal);
    // textChanged fires for typed text and for setText alike, so SetText also ends in OnChange
    // when the text differs.
    connect(this, &QLineEdit::textChanged, this, &TComboBoxEdit::EditChanged);
}

void TComboBoxEdit::SetText(const QString& text) {
    setText(text);
}

void TComboBoxEdit::SetEmptyText(const QString& hint) {
    setPlaceholderText(hint);
}

void TComboBoxEdit::EditChanged(const QString& text) {
    // With a hint, an emptied field shows the hint again without a change notice.
    if (!placeholderText().isEmpty() && text.isEmpty()) return;
    setEchoMode(m_password ? QLineEdit::Password : QLineEdit::Normal);
    if (OnChange) OnChange(this);
}

void TComboBoxEdit::keyPressEvent(QKeyEvent* event) {
    // The field handles the key after the handler in any case, so accepting the event there does
    // not hold it back.
    if (OnKeyDown) OnKeyDown(this, event);
    QLineEdit::keyPressEvent(event);
}

void TComboBoxEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!placeholderText().isEmpty() && text().isEmpty()) setCursorPosition(0);
    // The combo's frame takes the accent colour from the field's focus, so it has to be painted
    // again.
    m_combo->update();
}

void TComboBoxEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The list opening takes the focus as a pop-up; only a real focus change closes it.
    if (event->reason() != Qt::PopupFocusReason && m_combo->Style() == 0) m_combo->SetDroppedDown(false);
    m_combo->update();
}

void TComboBoxEdit::wheelEvent(QWheelEvent* event) {
    WheelScrollsUp(event->angleDelta().y()) ? m_combo->List->ScrollUp() : m_combo->List->ScrollDown();
    // Accepted so that the wheel does not also scroll a container around the combo.
    event->accept();
}

void TComboBoxEdit::enterEvent(QEnterEvent* event) {
    QLineEdit::enterEvent(event);
    m_combo->update();
}

void TComboBoxEdit::leaveEvent(QEvent* event) {
    QLineEdit::leaveEvent(event);
    m_combo->update();
}

void TComboBoxEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();  // no context menu
}

// ---- TComboBoxArrow ---------------------------------------------------------------------------

TComboBoxArrow::TComboBoxArrow(TCComboBox* owner, double scale)
    : QWidget(owner), m_combo(owner), m_scale(scale) {
    resize(Scaled(33, scale), Scaled(32, scale));
}

void TComboBoxArrow::SetDroppedDown(bool dropped) {
    // Both ArrowClick and the CloseUp and DropDown overrides report the state; a repeated report
    // ends here without a repaint.
    if (dropped == m_dropped) return;
    m_dropped = dropped;
    update();
    m_combo->update();
}

// Unlike Qt's setEnabled, this changes only the painted look and whether a release counts as a
// click; the widget goes on receiving events.
void TComboBoxArrow::SetEnabled(bool enabled) {
    m_enabled = enabled;
    update();
}

void TComboBoxArrow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_enabled ? QColor(Qt::white) : Palette::DisabledBack);
    uint32_t c = m_dropped ? DroppedColor : m_hover ? HoverColor : NormalColor;
    // Disabled outranks the other looks, and dropped outranks hover.
    if (!m_enabled) c = DisabledColor;
    const auto t = TCComboBox::ComboArrowTriangle(width(), height(), m_dropped, m_scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ArgbToQColor(c), 1));
    p.setBrush(ArgbToQColor(c));
    p.drawPolygon(t.data(), 3);
}

void TComboBoxArrow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_enabled) {
        // The combo's handler moves the focus first, so the list is toggled with the focus already
        // in place.
        if (OnClick) OnClick(this);
        m_combo->ArrowClick();
    }
    QWidget::mouseReleaseEvent(event);
}

void TComboBoxArrow::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    m_combo->update();
    QWidget::enterEvent(event);
}

void TComboBoxArrow::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    m_combo->update();
    QWidget::leaveEvent(event);
}

// ---- TCComboBox -------------------------------------------------------------------------------

TCComboBox::TCComboBox(QWidget* owner, double scale, const TImageList* images)
    : TCCustomComboBox(owner, scale, images),
      ArrowAreaWidth(Scaled(26, scale)),
      TextIndent(Scaled(12, scale)),
      m_rawScale(scale) {
    setAttribute(Qt::WA_Hover);
    Arrow = new TComboBoxArrow(this, scale);
    Edit = new TComboBoxEdit(this);
    Arrow->OnClick = [this](QObject*) {
        if (m_style == 0)
            Edit->setFocus(Qt::MouseFocusReason);
        else
            setFocus(Qt::MouseFocusReason);
    };
    Edit->OnChange = [this](QObject*) {
        if (OnEditChange) OnEditChange(this);
    };
    QFont f(GetControlFontName());
    f.setPixelSize(14);
    SetFont(&f);
    Items->SetSelectColor(SelectColor);
    SetTabStop(true);
    LayoutChildren();
}

void TCComboBox::LayoutChildren() {
    // Arrow: right-aligned, margins 2 at the top, bottom and right. Edit: the rest, margins 10
    // left, 6 top, 0 right, 4 bottom.
    const int aw = Arrow->width();
    // At 100 by 32 with an arrow 33 wide, the arrow starts at 65 and is 28 high, and the field
    // runs from 10 to 65 with a height of 22. The qMax calls keep a very small box from producing
    // negative sizes.
    Arrow->setGeometry(width() - 2 - aw, 2, aw, qMax(0, height() - 4));
    Edit->setGeometry(10, 6, qMax(0, width() - 2 - aw - 10), qMax(0, height() - 10));
}

void TCComboBox::resizeEvent(QResizeEvent*) {
    LayoutChildren();
}

// Requests no repaint; the colours show with the next paint.
void TCComboBox::SetBorderColors(const TColor& normal, const TColor& disabled, const TColor& hover) {
    BorderColor = normal;
    DisabledBorderColor = disabled;
    HoverBorderColor = hover;
}

// Without alsoItems only the frame of the focused or open box changes, and the rows keep their
// colour.
void TCComboBox::SetSelectColor(const TColor& color, bool alsoItems) {
    SelectColor = color;
    if (alsoItems) {
        Items->SetSelectColor(color);
        SetItemSelectColor(color);
    }
}

void TCComboBox::SetItemSelectColor(const TColor& color) {
    Items->SetSelectColor(color);
    List->SetRowsSelectedColor(color);
}

void TCComboBox::SetFont(const QFont* f) {
    TCCustomComboBox::SetFont(f);
    if (f && Edit) Edit->setFont(*f);
}

void TCComboBox::SetStyle(int style) {
    if (style == m_style) return;
    m_style = style;
    if (style == 0 || style == 1) {
        Edit->setVisible(style == 0);
        Arrow->setVisible(style == 0);
        // The focus policy depends on the style, so it is applied again once m_style holds the new
        // value.
        SetTabStop(m_tabStop);
    }
    update();
}

void TCComboBox::SetOnEditKeyDown(const std::function<void(QObject*, QKeyEvent*)>& handler) {
    // An empty handler is ignored and the one already set stays.
    if (handler) Edit->OnKeyDown = handler;
}

void TCComboBox::SetTabStop(const bool& tabStop) {
    m_tabStop = tabStop;
    if (m_style == 0) {
        // Qt passes a widget's focus policy on to its focus proxy. When the field is already the
        // proxy, this call sets it to NoFocus too, so the field's own policy must be set
        // afterwards.
        setFocusPolicy(Qt::NoFocus);
        Edit->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        setFocusProxy(Edit);
    } else {
        // The proxy is removed first, or the policy and any later focus would go to the field
        // instead of the box.
        setFocusProxy(nullptr);
        setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        Edit->setFocusPolicy(Qt::NoFocus);
    }
}

// Switches the painted look and the two children, while the box itself stays an enabled widget;
// SetEnabled does the reverse for the box and leaves the look alone.
void TCComboBox::SetComboEnabled(const bool& enabled) {
    m_comboEnabled = enabled;
    QPalette pal = Edit->palette();
    pal.setColor(QPalette::Base, enabled ? QColor(Qt::white) : Palette::DisabledBack);
    Edit->setPalette(pal);
    Edit->setEnabled(enabled);
    Arrow->SetEnabled(enabled);
    update();
}

void TCComboBox::SetEnabled(bool enabled) {
    // The painted look follows the combo-enabled flag only.
    setEnabled(enabled);
    Edit->setEnabled(enabled);
    Arrow->setEnabled(enabled);
    update();
}

void TCComboBox::SetFocus() {
    if (m_style == 0) {
        // A hidden or disabled field is not given the focus.
        if (Edit->isEnabled() && Edit->isVisible()) Edit->setFocus(Qt::OtherFocusReason);
    } else if (isEnabled() && isVisible()) {
        setFocus(Qt::OtherFocusReason);
    }
}

bool TCComboBox::Focused() const {
    return m_style == 0 ? Edit->hasFocus() : hasFocus();
}

void TCComboBox::Select() {
    const int i = GetItemIndex();
    // Without a valid selection the present text stays as it is.
    if (i >= 0 && i < Items->GetCount()) SetText(Items->Get(i));
}

// The field holds the text in style 0 and Caption holds it otherwise. SetStyle copies nothing
// between them, so set the style before the text.
QString TCComboBox::GetText() const {
    return m_style == 0 ? Edit->Value() : Caption;
}

void TCComboBox::SetText(const QString& text) {
    if (m_style == 0) {
        Edit->SetText(text);
        // Puts the cursor behind the last character, so typing continues the text.
        Edit->setCursorPosition(Edit->text().size());
    } else {
        Caption = text;
        update();
    }
}

void TCComboBox::CloseUp() {
    TCCustomComboBox::CloseUp();
    Arrow->SetDroppedDown(false);
}

void TCComboBox::DropDown() {
    TCCustomComboBox::DropDown();
    Arrow->SetDroppedDown(true);
    // Gives the focus back to the field or the box, so that keys reach the combo while the list is
    // open.
    SetFocus();
}

void TCComboBox::Change() {
    // Runs before the callback, so that an OnChange handler reading GetText gets the newly chosen
    // item.
    Select();
    TCCustomComboBox::Change();
}

void TCComboBox::ArrowClick() {
    SetDroppedDown(!GetDroppedDown());
    // Reads the state back because SetDroppedDown can refuse, as it does for a combo without
    // items; the arrow then stays closed.
    Arrow->SetDroppedDown(GetDroppedDown());
}

void TCComboBox::mouseReleaseEvent(QMouseEvent* event) {
    TCCustomComboBox::mouseReleaseEvent(event);
    // Only style 1 opens on a click on the box; in style 0 the arrow widget takes the click.
    if (m_style != 1 || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    SetDroppedDown(!GetDroppedDown());
    if (isEnabled()) setFocus(Qt::MouseFocusReason);
}

void TCComboBox::focusInEvent(QFocusEvent* event) {
    TCCustomComboBox::focusInEvent(event);
    update();
}

void TCComboBox::focusOutEvent(QFocusEvent* event) {
    TCCustomComboBox::focusOutEvent(event);
    // Follows the same rule as the field's focusOutEvent, for the style in which the box holds the
    // focus itself.
    if (m_style == 1 && event->reason() != Qt::PopupFocusReason) SetDroppedDown(false);
    update();
}

void TCComboBox::wheelEvent(QWheelEvent* event) {
    if (m_style == 1) WheelScrollsUp(event->angleDelta().y()) ? List->ScrollUp() : List->ScrollDown();
    event->accept();
}

void TCComboBox::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    TCCustomComboBox::enterEvent(event);
}

void TCComboBox::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    TCCustomComboBox::leaveEvent(event);
}

// For w = 100, h = 32 and s = 1 the base runs from 82 to 90 with the apex at 86. Pointing down,
// the base lies at 13 and the tip at 18; pointing up, they swap. The fourth point repeats the
// first to close the outline; the painters here pass only three, since drawPolygon closes the
// shape itself.
std::array<QPoint, 4> TCComboBox::ComboArrowTriangle(int w, int h, bool up, double s) {
    const int left = static_cast<int>(w - 18 * s);
    const int right = static_cast<int>(8 * s + left);
    const int apex = (left + right) / 2;
    const int m = h / 2;
    int base, tip;
    if (up) {
        base = static_cast<int>(m + 2.5 * s);
        tip = static_cast<int>(base - 5 * s);
    } else {
        base = static_cast<int>(m - 2.5 * s);
        tip = static_cast<int>(base + 5 * s);
    }
    return {QPoint(left, base), QPoint(right, base), QPoint(apex, tip), QPoint(left, base)};
}

TColor TCComboBox::FrameColor() const {
    // The order sets the priority: disabled, then open or focused, then hover, then rest.
    if (!m_comboEnabled) return DisabledBorderColor;
    const bool dropped = GetDroppedDown();
    // The keyboard's place shows as the accent frame, as a focused field's does.
    if ((m_style == 0 && (dropped || Edit->hasFocus())) || (m_style != 0 && (dropped || hasFocus())))
        return SelectColor;
    // The field and the arrow lie on top of the box, so the pointer over either one counts as over
    // the box.
    if (underMouse() || m_hover || Edit->underMouse() || Arrow->Hover()) return HoverBorderColor;
    return BorderColor;
}

QString TCComboBox::ShownCaption() const {
    QFont f = font();
    // Must match the font size in paintEvent, or the text would be cut for a width other than the
    // one drawn. At scale 1 a box 100 wide leaves 100 - 26 - 12 = 62 pixels.
    f.setPixelSize(qMax(1, Scaled(14, Scale())));
    // A caption wider than the box ends in an ellipsis rather than in the middle of a word.
    return QFontMetrics(f).elidedText(Caption, Qt::ElideRight,
                                      qMax(0, width() - ArrowAreaWidth - TextIndent));
}

void TCComboBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(qMax(1, Scaled(14, Scale())));
    const QColor frame = ToQColor(FrameColor());
    const QColor fill = m_comboEnabled ? QColor(Qt::white) : ToQColor(DisabledBackground);
    // The frame is filled one logical pixel wide, which covers a whole device pixel at every
    // scale; a one-pixel pen line falls between device pixels at 1.5 and is lost on one side.
    const auto drawFrame = [&] {
        const qreal w = width(), h = height();
        p.fillRect(QRectF(0, 0, w, 1), frame);
        p.fillRect(QRectF(0, h - 1, w, 1), frame);
        p.fillRect(QRectF(0, 0, 1, h), frame);
        p.fillRect(QRectF(w - 1, 0, 1, h), frame);
    };
    if (m_style == 0) {
        p.fillRect(rect(), fill);
        drawFrame();
    } else if (m_style == 1) {
        const QRect text(0, 0, width() - ArrowAreaWidth, height());
        p.fillRect(rect(), fill);
        p.setFont(f);
        p.setPen(ToQColor(m_comboEnabled ? TextColor : DisabledTextColor));
        // Keeps the caption out of the arrow's area.
        p.setClipRect(text);
        const QFontMetrics fm(f);
        // drawText takes the baseline here: in a box 32 high, a font of height 18 and ascent 14
        // gives 7 + 14 = 21.
        p.drawText(TextIndent, (height() - fm.height()) / 2 + fm.ascent(), ShownCaption());
        p.setClipping(false);
        uint32_t tc = ArrowColor;
        if (!m_comboEnabled)
            tc = ArrowDisabledColor;
        else if (GetDroppedDown())
            tc = ArrowDroppedColor;
        else if (m_hover)
            tc = ArrowHoverColor;
        const auto t = ComboArrowTriangle(width(), height(), GetDroppedDown(), m_rawScale);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ArgbToQColor(tc), 1));
        p.setBrush(ArgbToQColor(tc));
        p.drawPolygon(t.data(), 3);
        // Switched off again before the frame, whose one-pixel bars should keep hard edges.
        p.setRenderHint(QPainter::Antialiasing, false);
        drawFrame();
    }
    // The field follows a change of the look only: updating it on every paint would repaint
    // this box again (the field is not opaque) without end.
    if (Edit->isVisible() && FrameColor() != m_editLook) {
        // Stored before the update, so the paint that follows finds the same colour and stops
        // there.
        m_editLook = FrameColor();
        Edit->update();
    }
}
