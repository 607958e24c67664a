/*
 * Implements a drop-down selector: a button that draws its caption and arrow and opens a list,
 * inside a frame of two nested panels that draws the border. Opening and closing travel from the
 * button through OnDropDownChanged to SetDropDownState, which lays the panels out again and
 * repaints. A picked row comes back through OnItemClick, which copies its caption to the button
 * and then tells the host by OnSelectChange. The frame has no paint or key handlers of its own:
 * its event filter paints the panels and turns keys into steps, openings and picks. BorderLook
 * chooses the border from the shared error, open, focus and mouse flags.
 */
#include "Controls/UnitSelectEx.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "Controls/ControlFonts.h"
#include "Controls/TCControls.h"
#include "ui/Palette.h"

namespace {

const QString kFontFace = QString::fromUtf8(kInterfaceFace);

// Used by the button's painting and by PaintInner, so a caption looks the same whichever of them
// draws it.
QFont ButtonFont() {
    QFont f(kFontFace);
    f.setPointSize(11);
    return f;
}

}  // namespace

// ---- TSelectButtonEx ---------------------------------------------------------------------------

TSelectButtonEx::TSelectButtonEx(QWidget* owner) : TDropDownButton(owner) {
    DropDownList = new TZCustomListBoxSas(this, 1);
    DropDownList->SetFontName(kFontFace);
    DropDownList->SetAutoSize(true);
    DropDownList->hide();
    DropDownList->HideSelection = true;
    DropDownList->OnCloseUp = [this](QObject*) { DropDownCloseUp(); };
    connect(this, &QAbstractButton::clicked, this, &TSelectButtonEx::DropDownClick);
}

void TSelectButtonEx::DropDownClick() {
    if (!DropDownList) return;
    // Taken before the callback, which may move the button: a borderless TSelectEx gains a margin
    // of 4 when it opens.
    const QPoint p = DropDownPoint();
    if (OnDropDownChanged) OnDropDownChanged(true);
    DropDownList->ShowAt(p.x(), p.y());
    // A list without items does not mark the button as dropped down. While the flag is set,
    // paintEvent keeps the hot background even with the mouse elsewhere.
    if (DropDownList->GetCount() >= 1) DroppedDown = true;
    ShowOpenArrow();
}

void TSelectButtonEx::DropDownCloseUp() {
    ShowClosedArrow();
    // Cleared before the callback, so a listener that looks at the button already finds it closed.
    DroppedDown = false;
    if (OnDropDownChanged) OnDropDownChanged(false);
}

// A caption equal to a non-empty EmptyText counts as the placeholder too, and is drawn in the
// placeholder's colour.
bool TSelectButtonEx::ShowsPlaceholder() const {
    return text().isEmpty() || (!EmptyText.isEmpty() && text() == EmptyText);
}

// The order of the tests is the priority: a disabled button without a caption takes the
// placeholder colour, and hover matters only for an enabled button with a real caption and HotText
// set.
TColor TSelectButtonEx::CaptionColor() const {
    if (ShowsPlaceholder()) return 0xCCCCCC;
    if (!isEnabled()) return 0xCCC5C5;
    if (m_hover && HotText) return 0x028BFF;
    return clBlack;
}

void TSelectButtonEx::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int W = width(), H = height();
    const double s = Scale;
    p.fillRect(rect(), Qt::white);
    const TImageList* arrow = ArrowList();
    const int aw = arrow ? arrow->Width() : 0, ah = arrow ? arrow->Height() : 0;
    const QFont f = ButtonFont();
    p.setFont(f);
    const QFontMetrics fm(f);
    const auto drawText = [&](const QRect& r, int x, const QString& caption, const QColor& color) {
        p.setPen(color);
        p.setClipRect(r);
        // drawText takes a baseline, so the line is centred by its full height and then lowered by
        // the ascent: top 1, height 30, font height 18 and ascent 14 give 1 + 6 + 14 = 21.
        p.drawText(x, r.top() + (r.height() - fm.height()) / 2 + fm.ascent(), caption);
        p.setClipping(false);
    };
    if (ContentStyle == 1) {
        // The picture stands 6 pixels left of the arrow: with W 100, an arrow 10 wide and a
        // picture 16 wide it covers 62 to 78, and the arrow starts at 84.
        if (Images) Images->Draw(p, W - aw - Images->Width() - 12, (H - Images->Height()) / 2, ImageIndex);
    } else if (ContentStyle == 2) {
        if (Images) Images->Draw(p, 6, (H - Images->Height()) / 2, ImageIndex);
        const QRect r(12 + aw, 0, W - aw - 6 - (12 + aw), H);
        drawText(r, r.left(), text(), Qt::black);
    } else if (ContentStyle == 0) {
        const bool placeholder = ShowsPlaceholder();
        const QString shown = placeholder ? EmptyText : text();
        p.setRenderHint(QPainter::Antialiasing);
        const int corner = static_cast<int>(6 * s);
        if (!isEnabled()) {
            p.fillRect(rect(), Palette::BackgroundPale);
        } else {
            const QColor back = m_hover || DroppedDown ? ToQColor(HotBackColor) : QColor(Qt::white);
            p.setPen(back);
            p.setBrush(back);
            p.drawRoundedRect(QRectF(0, 0, W - 1, H - 1), corner / 2.0, corner / 2.0);
        }
        // A hidden arrow gives its room to the text. With W 200, scale 1 and an arrow 10 wide, the
        // text area runs from 1 to 183, just short of the arrow at 184; without the arrow it runs
        // to 193.
        const int a = ShowArrow ? aw : 0;
        const QRect r(static_cast<int>(s), static_cast<int>(s),
                      static_cast<int>(W - a - 6 - s) - static_cast<int>(s),
                      static_cast<int>(H - s) - static_cast<int>(s));
        // QRect::right() is one less than the real edge, hence the + 1. For an area ending at 183
        // and a caption 50 wide, right alignment starts at 183 - 50 - 6 = 127. TextIndent counts
        // from the button's left edge, not from the clipped area.
        int x = TextAlignRight ? r.right() + 1 - fm.horizontalAdvance(shown) - 6 : TextIndent;
        if (!TextAlignRight && r.left() + TextIndent <= 0) x = 0;
        drawText(r, x, shown, ToQColor(CaptionColor()));
    }
    if (ShowArrow && arrow) arrow->Draw(p, W - aw - 6, (H - ah) / 2, ArrowIndex);
}

// ---- TSelectEx ---------------------------------------------------------------------------------

TSelectEx::TSelectEx(QWidget* owner) : QFrame(owner) {
    // The panels are still null here; Qt holds the resize event of a hidden widget back until it
    // is shown, and the constructor's last line does the first layout itself.
    resize(455, 194);
    using ControlPictures::Glyph;
    // Both arrow lists take the glyphs in the same order, because one ArrowIndex is used with
    // whichever list is current.
    ControlPictures::AddGlyphs(m_arrowNormal, {Glyph::ArrowDown, Glyph::ArrowUp},
                               ControlPictures::kNormalColor);
    ControlPictures::AddGlyphs(m_arrowHot, {Glyph::ArrowDown, Glyph::ArrowUp}, ControlPictures::kHotColor);
    ControlPictures::AddGlyphs(m_checkMenu, {Glyph::CheckMark}, ControlPictures::kHotColor);

    AdvPanelContent = new QWidget(this);
    // Without tracking, Qt reports moves only while a mouse button is held, and OnContentMouseMove
    // would miss plain hovering.
    AdvPanelContent->setMouseTracking(true);
    AdvPanelContent->installEventFilter(this);
    PanelInner = new QWidget(AdvPanelContent);
    PanelInner->installEventFilter(this);
    // The focus sink a pick moves the focus to: one pixel under the button, drawing nothing and
    // passing the mouse through.
    CheckBoxFocus = new QCheckBox(PanelInner);
    CheckBoxFocus->setObjectName(QStringLiteral("CheckBoxFocus"));
    CheckBoxFocus->setGeometry(1, 1, 1, 1);
    CheckBoxFocus->setAttribute(Qt::WA_TransparentForMouseEvents);
    CheckBoxFocus->setFocusPolicy(Qt::ClickFocus);  // never a stop of Tab
    CheckBoxFocus->setStyleSheet(QStringLiteral(
        "QCheckBox { background: transparent; } QCheckBox::indicator { width: 0px; height: 0px; }"));

    Button = new TSelectButtonEx(PanelInner);
    Button->ContentStyle = 0;
    Button->DropDownAlignRight = false;
    Button->HotText = false;
    Button->TextAlignRight = false;
    Button->OnDropDownChanged = [this](bool dropped) { SetDropDownState(dropped); };
    Button->setFocusPolicy(Qt::StrongFocus);
    Button->installEventFilter(this);
    // The button gets the addresses of this object's own lists, so it draws from them without
    // owning them.
    Button->ArrowImages = &m_arrowNormal;
    Button->ArrowHotImages = &m_arrowHot;
    Button->ArrowIndex = 0;
    Button->EmptyText.clear();
    Button->SetDropDownWidth(static_cast<int>(width() + 30));
    Button->SetDropDownOffset(-2, 2);
    TZCustomListBoxSas* list = Button->DropDownList;
    list->SetCheckImageList(&m_checkMenu);
    list->ShowCheckMarks = true;
    list->ToggleCheckOnClick = true;
    list->AllowUncheck = false;
    list->CheckMarkOnRight = true;
    list->SetHighlightColor(0xFF9A18);
    list->MultiCheck = false;
    // Keys pressed in the open list reach ListKey through this filter.
    list->installEventFilter(this);
    // Must be set before LayoutInner below, which reads it for the margin.
    ShowBorder = true;
    Button->SetImageIndex(-1);
    Button->setText(QString());
    // Repaints the border once more 100 ms after a change of the drop-down state; another change
    // within that time restarts the wait, so a quick open and close ends in one such repaint.
    TimerDrawBorder.setSingleShot(true);
    TimerDrawBorder.setInterval(100);
    connect(&TimerDrawBorder, &QTimer::timeout, this, [this] { AdvPanelContent->update(); });
    LayoutInner();
}

void TSelectEx::LayoutInner() {
    AdvPanelContent->setGeometry(rect());
    // The margin leaves the border visible, since PanelInner and the button would otherwise cover
    // it. At 455 x 194 the inner panel is 447 x 186 at 4, 4. An open control gets the margin even
    // without ShowBorder, because its glow is drawn regardless.
    const int margin = ShowBorder || DroppedDown ? 4 : 0;
    PanelInner->setGeometry(AdvPanelContent->rect().adjusted(margin, margin, -margin, -margin));
    Button->setGeometry(PanelInner->rect());
}

void TSelectEx::resizeEvent(QResizeEvent*) {
    LayoutInner();
    UpdateDropDownWidth();
}

void TSelectEx::UpdateDropDownWidth() {
    if (!Button) return;
    Button->SetDropDownWidth(static_cast<int>(width() + 30));
    // The first resize event replaces the offset given in the constructor with this one, which
    // depends on the border.
    Button->SetDropDownOffset(ShowBorder ? -3 : 0, 6);
}

int TSelectEx::AddItem(const QString& caption) {
    if (!Button || !Button->DropDownList) return -1;
    // Each item carries the callback into OnItemClick; that is how a pick in the list gets back to
    // this control. The result is the list's own, or -1 when there is no list.
    return Button->DropDownList->AddItem(caption, -1, false, [this](QObject* s) { OnItemClick(s); });
}

void TSelectEx::SetEmptyText(const QString& text) {
    Button->EmptyText = text;
    // EmptyText is a plain field, so the repaint has to be asked for here.
    Button->update();
}

void TSelectEx::SetShowArrow(bool show) {
    Button->ShowArrow = show;
}

void TSelectEx::SetShowCheckMark(bool show) {
    Button->DropDownList->ShowCheckMarks = show;
}

// Sets the list's row and the button's caption together, and does not itself call OnSelectChange;
// ButtonKey does that after calling this.
void TSelectEx::SetItemIndex(int position) {
    Button->DropDownList->SetItemIndex(position);
    Button->setText(Button->DropDownList->GetItemText(position));
}

int TSelectEx::GetSelectedIndex() const {
    return Button && Button->DropDownList ? Button->DropDownList->ItemIndex : -1;
}

QString TSelectEx::GetText() const {
    return Button ? Button->text() : QString();
}

void TSelectEx::SetSelectEnabled(bool enabled) {
    setEnabled(enabled);
    // The button is also disabled explicitly, and Qt remembers that: enabling only the frame
    // afterwards would leave the button disabled, so re-enabling has to come through here as well.
    Button->setEnabled(enabled);
    AdvPanelContent->update();
}

void TSelectEx::SetDropDownState(bool droppedDown) {
    // Set before LayoutInner, which reads it. On closing, the hot background goes back to the
    // configured colour, because PaintContent makes it white in the open or focused look.
    DroppedDown = droppedDown;
    if (!droppedDown) Button->HotBackColor = ButtonHotBackColor;
    LayoutInner();
    TimerDrawBorder.start();
}

void TSelectEx::OnItemClick(QObject*) {
    if (!Button || !Button->DropDownList) return;
    // The row is taken from the list's ItemIndex, not from the argument. With no record, or a row
    // that is not checked, the caption becomes empty and the button shows its placeholder.
    const SasItemInfo* record = Button->DropDownList->GetItemInfo(Button->DropDownList->ItemIndex);
    Button->setText(record && record->Checked ? record->Caption : QString());
    // A choice by a key leaves the focus on the button, where the keys go on.
    if (m_keyPick)
        Button->setFocus();
    else if (CheckBoxFocus->isEnabled() && CheckBoxFocus->isVisible())
        CheckBoxFocus->setFocus();
    // Called last, so the host finds the new text and the focus already in place.
    if (OnSelectChange) OnSelectChange(this);
}

int TSelectEx::KeyRow() const {
    TZCustomListBoxSas* list = Button ? Button->DropDownList : nullptr;
    // HoverIndex counts only while the list is shown; a closed list gives -1.
    return list && list->IsShown ? list->HoverIndex : -1;
}

void TSelectEx::OpenFromKeys() {
    TZCustomListBoxSas* list = Button->DropDownList;
    Button->DropDownClick();
    if (!list->IsShown || list->GetCount() == 0) return;
    // The keys start from the selected row if it is valid, else from the first: in a list of five,
    // ItemIndex 2 gives 2, while -1 or 7 gives 0. HoverIndex is a plain field, so DrawList must
    // follow to show it.
    list->HoverIndex = list->ItemIndex >= 0 && list->ItemIndex < list->GetCount() ? list->ItemIndex : 0;
    list->DrawList();
}

bool TSelectEx::ButtonKey(int key, Qt::KeyboardModifiers modifiers) {
    TZCustomListBoxSas* list = Button->DropDownList;
    const bool alt = modifiers & Qt::AltModifier;
    // Tested before the stepping below, so Alt+Down opens the list instead of moving the
    // selection. Alt+Up has no case here and steps like Up.
    if ((key == Qt::Key_Down && alt) || key == Qt::Key_F4 || key == Qt::Key_Space || key == Qt::Key_Return ||
        key == Qt::Key_Enter) {
        OpenFromKeys();
        return true;
    }
    if (key != Qt::Key_Down && key != Qt::Key_Up) return false;
    // The neighbouring item, as a closed combo box steps; nothing past the ends.
    const int count = list->GetCount();
    const int at = list->ItemIndex;
    // With no selection either arrow goes to item 0. In a list of five, Down at 4 gives 5 and Up
    // at 0 gives -1; both are dropped by the next test.
    int next = key == Qt::Key_Down ? (at < 0 ? 0 : at + 1) : (at < 0 ? 0 : at - 1);
    // The key counts as handled even when nothing moves, so it does not go on to the button, and
    // OnSelectChange stays silent.
    if (count == 0 || next < 0 || next >= count || next == at) return true;
    SetItemIndex(next);
    if (OnSelectChange) OnSelectChange(this);
    return true;
}

// The arrows move only the highlighted row; the selection and the caption stay until Enter or
// Space picks it. A result of true stops the key in eventFilter.
bool TSelectEx::ListKey(int key, Qt::KeyboardModifiers modifiers) {
    TZCustomListBoxSas* list = Button->DropDownList;
    const int count = list->GetCount();
    switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            if ((modifiers & Qt::AltModifier) && key == Qt::Key_Up) {
                list->CloseList();
                return true;
            }
            // The guard also protects std::clamp, whose upper bound would be -1, below the lower
            // one, for an empty list.
            if (count > 0) {
                const int at = list->HoverIndex;
                // In a list of five, Down at 4 stays at 4, and with nothing highlighted (-1) both
                // arrows go to 0.
                list->HoverIndex =
                    std::clamp(key == Qt::Key_Down ? at + 1 : (at < 0 ? 0 : at - 1), 0, count - 1);
                list->DrawList();
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
            // Chosen as a click on the row chooses it.
            const auto row = list->ItemRegions.find(list->HoverIndex);
            // Without a region for the highlighted row, as when nothing is highlighted, the key is
            // swallowed and nothing is picked.
            if (row == list->ItemRegions.end()) return true;
            // Set only around the simulated click, so OnItemClick, when it runs inside that call,
            // leaves the focus on the button rather than moving it to CheckBoxFocus.
            m_keyPick = true;
            list->FormMouseDown(Qt::LeftButton, row->second.boundingRect().center().toPoint());
            m_keyPick = false;
            return true;
        }
        case Qt::Key_F4:
            list->CloseList();
            return true;
        default:
            return false;  // Esc closes the pop-up as every pop-up does
    }
}

// The numbers are the cases of PaintContent, in order of priority: error, open or focused,
// hovered, at rest. A focused but closed control under the mouse gets 2, the hover look, and
// returns to 1 when the mouse leaves.
int TSelectEx::BorderLook() const {
    if (ErrorLook) return 0;
    if (DroppedDown || (FocusLook && !MouseInContent)) return 1;
    if (MouseInContent) return 2;
    return 3;
}

void TSelectEx::PaintContent(QPainter& p) {
    if (!Button) return;
    const int W = AdvPanelContent->width(), H = AdvPanelContent->height();
    const double s = Scale;
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(AdvPanelContent->rect(), Qt::white);
    // Put back on every paint, so that the white set in case 1 does not outlast that look; the
    // button reads it in its own paintEvent.
    Button->HotBackColor = ButtonHotBackColor;
    p.fillRect(AdvPanelContent->rect(), ToQColor(EnabledBackColor));
    const int radius = static_cast<int>(4 * s);
    // Scaled insets are cut to whole pixels: at scale 1.5, k(1) is 1, k(2) is 3 and k(3) is 4.
    const auto k = [s](int n) { return static_cast<int>(n * s); };
    const auto t = [](double v) { return static_cast<int>(v); };
    switch (BorderLook()) {
        case 0:
            if (!ShowBorder) break;
            TCControls::DrawRoundRect(&p, 0xEDEDFE, 0, 0, W, H, radius, false);
            TCControls::DrawRoundRect(&p, 0xEDEDFE, k(1), k(1), t(W - s), t(H - s), radius, false);
            TCControls::DrawRoundRect(&p, 0x4C4CFD, k(2), k(2), t(W - 2 * s), t(H - 2 * s), radius, false);
            break;
        case 1:
            // Unlike the other looks, this one is drawn without asking ShowBorder. White keeps the
            // button's open or hover fill from showing inside the glow.
            Button->HotBackColor = clWhite;
            TCControls::DrawRoundRect(&p, GlowColor, 0, 0, W - 1, H, radius, false);
            TCControls::DrawRoundRect(&p, GlowColor, k(1), k(1), t(W - s), t(H - s), radius, false);
            // Scaling can leave a gap between the rings: at 1.5 they sit at insets 1 and 3, and
            // this one fills inset 2.
            if (s > 1) TCControls::DrawRoundRect(&p, GlowColor, 2, 2, W - 2, H - 2, radius, false);
            TCControls::DrawRoundRect(&p, FocusColor, k(2), k(2), t(W - 2 * s), t(H - 2 * s), radius, false);
            break;
        case 2:
            if (ShowBorder)
                TCControls::DrawRoundRect(&p, HoverBorderColor, k(2), k(2), t(W - 2 * s), t(H - 2 * s),
                                          radius, false);
            break;
        default:
            if (!ShowBorder) break;
            TCControls::DrawRoundRect(&p, 0xD6D1D1, k(2), k(2), t(W - 2 * s), t(H - 2 * s), radius, false);
            // A disabled control gets one more ring in BackColor, just inside the ordinary border.
            if (!isEnabled())
                TCControls::DrawRoundRect(&p, BackColor, k(3), k(3), t(W - 3 * s), t(H - 3 * s), radius,
                                          false);
            break;
    }
}

void TSelectEx::PaintInner(QPainter& p) {
    if (!CustomInnerPaint) return;
    const int W = PanelInner->width(), H = PanelInner->height();
    p.fillRect(PanelInner->rect(), Qt::white);
    if (MouseInInner && !DroppedDown) {
        const int c = static_cast<int>(6 * Scale);
        p.setPen(Palette::FaceHover);
        p.setBrush(Palette::FaceHover);
        p.drawRoundedRect(QRectF(0, 0, W - 1, H - 1), c / 2.0, c / 2.0);
    }
    p.setFont(ButtonFont());
    p.setPen(Qt::black);
    // For a borderless control the panel moves 4 right on opening, and taking off 3 nearly cancels
    // that: with TextIndent 6 the text is at 10 when closed and at 4 + 7 = 11 in the frame when
    // open.
    const int x = Button->TextIndent + 4 - (DroppedDown ? 3 : 0);
    p.drawText(QRect(x, 1, W - x, H), Qt::AlignLeft | Qt::AlignVCenter, GetText());
}

bool TSelectEx::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (Button && watched == Button) {
        if (t == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Returning true keeps the key from the button, which would otherwise also react to
            // Space as a press.
            if (ButtonKey(key->key(), key->modifiers())) return true;
        } else if (t == QEvent::FocusIn || t == QEvent::FocusOut) {
            // Asks the button itself instead of relying on the event type, so the flag follows
            // what Qt reports as the focus at that moment.
            FocusLook = Button->hasFocus();
            AdvPanelContent->update();
        }
        return QFrame::eventFilter(watched, event);
    }
    if (Button && watched == Button->DropDownList && t == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (ListKey(key->key(), key->modifiers())) return true;
        return QFrame::eventFilter(watched, event);
    }
    if (watched == AdvPanelContent) {
        if (t == QEvent::Paint) {
            // A painter on another widget is allowed here because the filter runs during that
            // widget's paint event; returning true then skips the panel's own painting.
            QPainter p(AdvPanelContent);
            PaintContent(p);
            return true;
        }
        if (t == QEvent::Enter || t == QEvent::MouseMove) {
            MouseInContent = true;
            AdvPanelContent->update();
            if (t == QEvent::MouseMove && OnContentMouseMove) {
                const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
                OnContentMouseMove(this, pos.x(), pos.y());
            }
        } else if (t == QEvent::Leave) {
            // Qt sends a parent no Leave when the mouse enters its child, so the flag stays set
            // over PanelInner and the button.
            MouseInContent = false;
            AdvPanelContent->update();
            if (OnContentMouseLeave) OnContentMouseLeave(this);
        }
    } else if (watched == PanelInner) {
        if (t == QEvent::Paint && CustomInnerPaint) {
            QPainter p(PanelInner);
            PaintInner(p);
            return true;
        }
        if (t == QEvent::Enter) {
            MouseInInner = true;
            PanelInner->update();
            if (OnContentMouseMove) {
                // The cursor is mapped to this frame, to give the host the same coordinates as the
                // moves above: AdvPanelContent fills the frame from 0, 0.
                const QPoint pos = mapFromGlobal(QCursor::pos());
                OnContentMouseMove(this, pos.x(), pos.y());
            }
        } else if (t == QEvent::Leave) {
            MouseInInner = false;
            PanelInner->update();
        } else if (t == QEvent::MouseButtonRelease && OnInnerClick) {
            // The open state is set before the host is called, so the margin is already in place
            // if the host positions its own pop-up by this control.
            SetDropDownState(true);
            OnInnerClick(this);
        }
    }
    return QFrame::eventFilter(watched, event);
}
