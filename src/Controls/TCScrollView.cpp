/*
 * Shows a list of page names beside one long scrolled column in which the pages stand under their
 * titles. Sheets, titles, section tops and name labels are parallel lists, so one index stands for
 * the same page in each. Arrange places the outer panels and then calls UpdateLocation, which
 * stacks the pages and records where each section starts. After that the scroll bar's value is
 * what counts: choosing a name sets it, and VOnChange moves the column and highlights the page
 * found at that position.
 */
#include "Controls/TCScrollView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/TColorPanel.h"
#include "ui/ButtonStyle.h"
#include "ui/LayoutCheck.h"

namespace {

double SystemScale() {
    return AppLanguage::GetInstance()->GetSystemScale();
}

}  // namespace

// ---- the page list ------------------------------------------------------------------------------

TCScrollViewPageLabel::TCScrollViewPageLabel(TCScrollViewPage* page)
    : QWidget(page),
      IndicatorHeight(Scaled(14, SystemScale())),
      IndicatorWidth(Scaled(3, SystemScale())),
      m_page(page) {
    QFont f(GetControlFontName());
    f.setPixelSize(14);
    setFont(f);
    resize(100, 36);
}

void TCScrollViewPageLabel::SetCaption(const QString& caption) {
    if (caption == m_caption) return;
    m_caption = caption;
    update();
}

void TCScrollViewPageLabel::SetDown(bool down) {
    if (down == m_down) return;
    m_down = down;
    update();
}

void TCScrollViewPageLabel::SetLeftOffset(int offset) {
    offset = std::max(0, offset);
    if (offset == m_leftOffset) return;
    m_leftOffset = offset;
    update();
}

TColor TCScrollViewPageLabel::Background() const {
    if (m_down) return DownBackground;
    return m_hover ? HoverBackground : NormalBackground;
}

void TCScrollViewPageLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(Background()));
    p.setFont(font());
    p.setPen(ToQColor(m_down || (m_hover && HoverInTextColor) ? TextColor : clBlack));
    const QFontMetrics fm(font());
    p.setClipRect(rect());
    p.drawText(m_leftOffset, (height() - fm.height()) / 2 + fm.ascent(), m_caption);
    if (m_down && IndicatorShown) {
        // The bar sits 2 pixels below the middle: in a label 36 high, an indicator of 14 starts at
        // 11 + 2 = 13.
        const int t = (height() - IndicatorHeight) / 2 + 2;
        p.fillRect(QRect(0, t, IndicatorWidth, IndicatorHeight), ToQColor(TextColor));
    }
}

void TCScrollViewPageLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_page->LabelClick(this);
}

void TCScrollViewPageLabel::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void TCScrollViewPageLabel::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

int TCScrollViewPageItems::GetCount() const {
    return static_cast<int>(m_page->m_labels.size());
}

QString TCScrollViewPageItems::Get(int index) const {
    return index >= 0 && index < GetCount() ? m_page->m_labels[static_cast<size_t>(index)]->Caption()
                                            : QString();
}

// An index equal to the count appends; one outside 0 to the count is ignored. The label gets
// copies of the page's colours as they are at this moment.
void TCScrollViewPageItems::Insert(int index, const QString& text) {
    if (index < 0 || index > GetCount()) return;
    auto* label = new TCScrollViewPageLabel(m_page);
    label->SetCaption(text);
    label->NormalBackground = m_page->ItemColor;
    label->DownBackground = m_page->ItemDownColor;
    label->HoverBackground = m_page->ItemHoverColor;
    label->TextColor = m_page->TextColor;
    label->IndicatorShown = m_page->IndicatorStyle;
    label->HoverInTextColor = m_page->HoverInTextColor;
    if (m_page->IndicatorStyle) label->RightMargin = Scaled(2, SystemScale());
    label->show();
    m_page->m_labels.insert(m_page->m_labels.begin() + index, label);
    if (GetCount() == 1) m_page->SelectItem(0);
    ArrangeLabels();
}

void TCScrollViewPageItems::Delete(int index) {
    if (index < 0 || index >= GetCount()) return;
    delete m_page->m_labels[static_cast<size_t>(index)];
    m_page->m_labels.erase(m_page->m_labels.begin() + index);
    ArrangeLabels();
}

void TCScrollViewPageItems::Clear() {
    for (TCScrollViewPageLabel* label : m_page->m_labels) delete label;
    m_page->m_labels.clear();
}

void TCScrollViewPageItems::SetCaption(int index, const QString& text) {
    if (index >= 0 && index < GetCount()) m_page->m_labels[static_cast<size_t>(index)]->SetCaption(text);
}

void TCScrollViewPageItems::ArrangeLabels() {
    int i = 0;
    for (TCScrollViewPageLabel* label : m_page->m_labels) {
        // RightMargin keeps the label off the strip that the page paints along its right edge in
        // the indicator style.
        label->setGeometry(0, i * label->height(), m_page->width() - label->RightMargin, label->height());
        ++i;
    }
}

TCScrollViewPage::TCScrollViewPage(QWidget* owner)
    : QWidget(owner), m_items(new TCScrollViewPageItems(this)) {
    // The names take the focus from a click or Tab, so that Up and Down then go through them.
    setFocusPolicy(Qt::StrongFocus);
    resize(100, height());
}

TCScrollViewPage::~TCScrollViewPage() {
    delete m_items;
}

// Moves the highlight only and does not call OnSelect; callers that want the view to scroll do
// that themselves. An index out of range or already selected changes nothing, which lets callers
// step past either end without a check.
void TCScrollViewPage::SelectItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_labels.size()) || index == m_selected) return;
    // The old index is checked again because names may have been removed since it was set.
    if (m_selected >= 0 && m_selected < static_cast<int>(m_labels.size()))
        m_labels[static_cast<size_t>(m_selected)]->SetDown(false);
    m_selected = index;
    m_labels[static_cast<size_t>(index)]->SetDown(true);
}

void TCScrollViewPage::LabelClick(TCScrollViewPageLabel* label) {
    auto it = std::find(m_labels.begin(), m_labels.end(), label);
    if (it == m_labels.end()) return;
    SelectItem(static_cast<int>(it - m_labels.begin()));
    // Runs even when the name was highlighted already, so clicking it again brings the top of its
    // page back into view.
    if (OnSelect) OnSelect(this);
}

void TCScrollViewPage::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
    if (step == 0 || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // On the first or last name a step outward is ignored by SelectItem, but OnSelect still runs
    // and returns to the top of that page.
    SelectItem(m_selected + step);
    if (OnSelect) OnSelect(this);
}

void TCScrollViewPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(BackgroundColor));
    if (IndicatorStyle) {
        const int strip = static_cast<int>(SystemScale());
        p.fillRect(QRect(width() - strip, 0, strip, height()), ToQColor(RgbColor(231, 231, 235)));
    }
}

void TCScrollViewPage::resizeEvent(QResizeEvent*) {
    int i = 0;
    for (TCScrollViewPageLabel* label : m_labels) {
        label->setGeometry(0, i * label->height(), width() - label->RightMargin, label->height());
        ++i;
    }
}

// ---- titles and sheets --------------------------------------------------------------------------

TCScrollViewSetTitle::TCScrollViewSetTitle(QWidget* owner, int fontSize, bool showLine)
    : QWidget(owner), FontSize(fontSize), ShowLine(showLine) {
    QFont f(GetControlFontName());
    // A size of 16 gives 16 pixels at 96 dpi and 24 at 144. setPixelSize needs a value above zero,
    // hence the lower bound.
    f.setPixelSize(std::max(1, fontSize * logicalDpiY() / 96));
    setFont(f);
    resize(300, 40);
}

void TCScrollViewSetTitle::SetCaption(const QString& caption) {
    if (caption == m_caption) return;
    m_caption = caption;
    update();
}

void TCScrollViewSetTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font();
    // Worked out again for each paint, so a changed FontSize or screen density takes effect
    // without another call.
    f.setPixelSize(std::max(1, FontSize * logicalDpiY() / 96));
    p.fillRect(rect(), Qt::white);
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetrics fm(f);
    // Puts two thirds of the free height above the text: a title 40 high with a 19 pixel font
    // leaves 21, so the text starts at 14.
    const int top = ((height() - fm.height()) / 3) * 2;
    p.setClipRect(rect());
    p.drawText(LeftOffset, top + fm.ascent(), m_caption);
    if (ShowLine) {
        const int y = top + fm.height() / 2;
        p.setPen(ToQColor(LineColor));
        // With a caption 80 wide in a 300 wide title the line runs from x 100 to 280, level with
        // the middle of the text.
        p.drawLine(fm.horizontalAdvance(m_caption) + 20, y, width() - 20, y);
    }
}

TCScrollViewSheet::TCScrollViewSheet(QWidget* owner) : QWidget(owner) {
    SetBackgroundColor(this, Qt::white);
}

void TCScrollViewSheet::SetCaption(const QString& caption) {
    if (caption == m_caption) return;
    m_caption = caption;
    // Before the sheet joins a view the index is -1 and the caption is only stored; SetScrollView
    // passes it on later.
    const int index = GetPageIndex();
    if (m_view && index >= 0) {
        m_view->m_titles[static_cast<size_t>(index)]->SetCaption(caption);
        // Renamed in place: the entry keeps its place and its highlight.
        m_view->m_navigation->Items()->SetCaption(index, caption);
    }
}

// The sheet becomes the child's parent and so owns it. UpdateLocation gives a sheet height only
// when it holds exactly one child widget, so a second one would collapse the page to its title.
void TCScrollViewSheet::SetChild(QWidget* child) {
    if (!child) return;
    child->setParent(this);
    child->show();
    resize(width(), child->height());
}

// Appends the sheet, its title and its name, so it should run once for a sheet. All three lists
// must have grown before UpdateLocation, which reads a title for each sheet.
void TCScrollViewSheet::SetScrollView(TCScrollView* view) {
    if (!view) return;
    view->m_sheets.push_back(this);
    auto* title = new TCScrollViewSetTitle(view, m_titleFontSize, m_showTitleLine);
    title->SetCaption(m_caption);
    view->m_titles.push_back(title);
    view->m_navigation->Items()->Add(m_caption);
    setParent(view->m_content);
    title->setParent(view->m_content);
    // setParent() hides a widget, so both are shown again once they are inside the content panel.
    show();
    title->show();
    view->UpdateLocation();
    // Set last: until then event() and SetCaption leave the view alone, so a layout request during
    // the move cannot start a placement halfway.
    m_view = view;
}

bool TCScrollViewSheet::event(QEvent* event) {
    // The child asks for another size (it shows or hides a part): the pages are placed again.
    if (event->type() == QEvent::LayoutRequest && m_view) m_view->UpdateLocation();
    return QWidget::event(event);
}

int TCScrollViewSheet::GetPageIndex() const {
    if (!m_view) return -1;
    auto it = std::find(m_view->m_sheets.begin(), m_view->m_sheets.end(), this);
    return it == m_view->m_sheets.end() ? -1 : static_cast<int>(it - m_view->m_sheets.begin());
}

// ---- the view -----------------------------------------------------------------------------------

TCScrollView::TCScrollView(QWidget* owner) : QWidget(owner) {
    m_navigation = new TCScrollViewPage(this);
    m_navigation->OnSelect = [this](QObject*) { PageSelect(); };
    m_client = new TColorPanel(this);
    m_client->SetPanelColor(clWhite);
    m_viewport = new TColorPanel(m_client);
    m_viewport->SetPanelColor(clWhite);
    m_bottom = new TColorPanel(m_client);
    m_bottom->SetPanelColor(clWhite);
    m_content = new TColorPanel(m_viewport);
    m_content->SetPanelColor(clWhite);
    LayoutCheck::AllowOutside(m_content);  // it scrolls in the viewport
    m_scrollBar = new QScrollBar(Qt::Vertical, m_viewport);
    m_scrollBar->setSingleStep(20);
    m_scrollBar->setPageStep(20);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { VOnChange(); });
    // The view follows the focus through the pages, so that what takes the keys is in sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isVisible()) EnsureVisible(now);
    });
    AppLanguage* lang = AppLanguage::GetInstance();
    m_ok = new QPushButton(ToQ(lang->GetText("TOptimizeForm", "10002", "保存")), m_bottom);
    m_cancel = new QPushButton(ToQ(lang->GetText("TOptimizeForm", "10003", "取消")), m_bottom);
    ButtonStyle::SetButtonColor(m_ok, 1);
    ButtonStyle::SetButtonColor(m_cancel, 3);
    for (QPushButton* b : {m_ok, m_cancel}) {
        // Centres the button in the 60 pixel bottom panel, at y 14. Arrange later changes only x,
        // and it uses the same 60 for the panel's height.
        b->setGeometry(0, (60 - 32) / 2, 90, 32);
        QFont f = b->font();
        f.setFamily(GetControlFontName());
        b->setFont(f);
    }
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_onOk) m_onOk(m_ok);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_onCancel) m_onCancel(m_cancel);
    });
    resize(700, 450);
}

QWidget* TCScrollView::ContentPanel() const {
    return m_content;
}

QWidget* TCScrollView::Viewport() const {
    return m_viewport;
}

void TCScrollView::SetNavigationWidth(int width) {
    m_navigation->resize(width, m_navigation->height());
    Arrange();
}

void TCScrollView::SetRBottomPanelVisible(bool visible) {
    m_bottom->setVisible(visible);
    Arrange();
}

TCScrollViewSheet* TCScrollView::GetPages(int index) const {
    return index >= 0 && index < GetPageCount() ? m_sheets[static_cast<size_t>(index)] : nullptr;
}

void TCScrollView::SetActivePage(TCScrollViewSheet* sheet) {
    auto it = std::find(m_sheets.begin(), m_sheets.end(), sheet);
    if (it != m_sheets.end()) SetActivePageIndex(static_cast<int>(it - m_sheets.begin()));
}

// -1 is accepted and only recorded, without scrolling. For a page, the changed scroll value
// reaches VOnChange, which moves the content and the highlight.
void TCScrollView::SetActivePageIndex(int index) {
    if (index < -1 || index >= GetPageCount()) return;
    m_activePageIndex = index;
    if (index >= 0) m_scrollBar->setValue(m_sectionTops[static_cast<size_t>(index)]);
}

// Works from the outside in, since each rectangle is taken from the size its parent has just been
// given; UpdateLocation comes last because it needs the final content width and viewport height.
void TCScrollView::Arrange() {
    const int navWidth = m_navigation->width();
    m_navigation->setGeometry(0, 0, navWidth, height());
    m_client->setGeometry(navWidth, 0, std::max(0, width() - navWidth), height());
    // isHidden() tells the panel's own setting even while the whole view is not shown yet;
    // isVisible() would drop the panel's room then.
    const int bottom = m_bottom->isHidden() ? 0 : 60;
    m_bottom->setGeometry(0, m_client->height() - bottom, m_client->width(), bottom);
    m_viewport->setGeometry(0, 0, m_client->width(), m_client->height() - bottom);
    const int barWidth = std::min(17, m_scrollBar->sizeHint().width());
    m_scrollBar->setGeometry(m_viewport->width() - barWidth, 0, barWidth, m_viewport->height());
    // The bar's width is kept free even when the bar is hidden, so its appearing does not narrow
    // the pages and change their heights again.
    m_content->resize(m_viewport->width() - barWidth, m_content->height());
    // Placed from the right: in a panel 560 wide with buttons of 90, this one goes to x 440 and
    // the other to 340.
    m_cancel->move(m_bottom->width() - m_cancel->width() - 30, m_cancel->y());
    m_ok->move(m_cancel->x() - m_ok->width() - 10, m_ok->y());
    UpdateLocation();
}

void TCScrollView::resizeEvent(QResizeEvent*) {
    Arrange();
}

void TCScrollView::showEvent(QShowEvent*) {
    // The pages may have changed while the view was hidden (they tell no hidden sheet).
    Arrange();
}

void TCScrollView::UpdateLocation() {
    // The highlighted page keeps its place at the top of the area when the pages above it change
    // height.
    const int selected = m_navigation->SelectedIndex();
    // The section tops still describe the previous placement here, so the offset must be taken
    // before they are overwritten. They can also be fewer than the sheets, as when a sheet has
    // just been added, hence both checks.
    const bool anchored = selected >= 0 && static_cast<size_t>(selected) < m_sectionTops.size() &&
                          static_cast<size_t>(selected) < m_sheets.size();
    const int offset = anchored ? m_scrollBar->value() - m_sectionTops[static_cast<size_t>(selected)] : 0;
    m_sectionTops.assign(m_sheets.size(), 0);
    int y = 0;
    int lastSection = 0;
    const int contentWidth = m_content->width();
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        TCScrollViewSheet* sheet = m_sheets[i];
        TCScrollViewSetTitle* title = m_titles[i];
        m_sectionTops[i] = y;
        title->setGeometry(0, y, contentWidth, title->height());
        QWidget* child = nullptr;
        int childCount = 0;
        // Only child widgets that are not windows of their own count. With none or several the
        // sheet gets height 0 and just its title takes room.
        for (QObject* o : sheet->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) {
                child = w;
                ++childCount;
            }
        int sheetHeight = 0;
        if (childCount == 1) {
            child->move(kChildLeft, 0);
            // A child with a layout is stretched to the content width and given the largest of its
            // wished and minimum heights; heightForWidth matters where text wraps. A child without
            // a layout keeps its own size.
            if (child->layout()) {
                const int width = std::max(0, contentWidth - kChildLeft);
                const int asked =
                    child->hasHeightForWidth() ? child->heightForWidth(width) : child->sizeHint().height();
                child->resize(width,
                              std::max({asked, child->minimumSizeHint().height(), child->minimumHeight()}));
            }
            sheetHeight = child->height();
        }
        sheet->setGeometry(0, y + title->height(), contentWidth, sheetHeight);
        lastSection = title->height() + sheetHeight;
        y += lastSection;
    }
    const int h = m_viewport->height();
    // Changing the maximum or value would otherwise call VOnChange in the middle of the placement
    // and could move the highlight. The content is therefore moved by hand further down.
    const QSignalBlocker quiet(m_scrollBar);
    if (h < y) {
        // Adds empty room below a short last page so that its top can reach the top of the area.
        // With h 500 and sections of 300, 200 and 300, y is 800, the content becomes 1000 high and
        // the maximum 500, exactly where the last section starts.
        const int contentHeight = lastSection < h ? h + y - lastSection : y;
        m_content->resize(contentWidth, contentHeight);
        m_scrollBar->setMaximum(contentHeight - h);
        m_scrollBar->show();
    } else {
        m_content->resize(contentWidth, h);
        m_scrollBar->setMaximum(0);
        m_scrollBar->hide();
    }
    // If the page began at 400 with the bar at 430 and the pages above grew by 50, the bar goes to
    // 450 + 30 = 480. An offset below zero counts as 0.
    if (anchored && selected < static_cast<int>(m_sectionTops.size()))
        m_scrollBar->setValue(m_sectionTops[static_cast<size_t>(selected)] + std::max(0, offset));
    m_content->move(0, -m_scrollBar->value());
    if (OnPlaced) OnPlaced();
}

// A page holds the positions from its own top up to just before the next one's: with tops 0, 300
// and 500, position 299 is page 0, 300 is page 1, and 500 or more is the last. The highlight goes
// through SelectItem, which does not call OnSelect, so scrolling does not lead back into
// PageSelect.
void TCScrollView::VOnChange() {
    const int position = m_scrollBar->value();
    m_content->move(0, -position);
    const int n = static_cast<int>(m_sectionTops.size());
    if (n == 0) return;
    int page = n - 1;
    for (int i = 0; i + 1 < n; ++i)
        if (m_sectionTops[static_cast<size_t>(i)] <= position &&
            position < m_sectionTops[static_cast<size_t>(i + 1)]) {
            page = i;
            break;
        }
    if (page != m_navigation->SelectedIndex() || page == n - 1) m_navigation->SelectItem(page);
}

void TCScrollView::PageSelect() {
    const int selected = m_navigation->SelectedIndex();
    if (selected < 0 || selected >= static_cast<int>(m_sectionTops.size())) return;
    m_scrollBar->setValue(m_sectionTops[static_cast<size_t>(selected)]);
    // setValue() signals nothing when the value stays the same, so this call brings content and
    // highlight in line in that case too. The highlight follows the position reached, which the
    // bar limits to its range.
    VOnChange();
}

void TCScrollView::WheelAt(const QPoint& globalPos, int delta) {
    if (m_viewport->rect().contains(m_viewport->mapFromGlobal(globalPos)))
        m_scrollBar->setValue(m_scrollBar->value() + (delta > 0 ? -20 : 20));
    else if (m_navigation->rect().contains(m_navigation->mapFromGlobal(globalPos)))
        StepPage(delta > 0 ? -1 : 1);
}

// At either end SelectItem ignores the step, and PageSelect then returns to the top of the page
// still highlighted.
void TCScrollView::StepPage(int step) {
    m_navigation->SelectItem(m_navigation->SelectedIndex() + step);
    PageSelect();
}

void TCScrollView::EnsureVisible(QWidget* widget) {
    // The focus signal comes for the whole application, so widgets outside the content, such as
    // the bottom buttons, are left out here.
    if (!widget || !m_content->isAncestorOf(widget) || !widget->isVisible()) return;
    constexpr int kMargin = 20;
    const int h = m_viewport->height();
    const int top = widget->mapTo(m_content, QPoint(0, 0)).y();
    const int bottom = top + widget->height();
    const int shown = m_scrollBar->value();
    int to = shown;
    // The margin is wanted on both sides, so a widget of 370 already counts as too high for an
    // area of 400.
    if (bottom - top + 2 * kMargin > h) {
        // Higher than the area: its top comes into view unless part of it is in view already.
        if (bottom <= shown || top >= shown + h) to = top - kMargin;
    } else if (top - kMargin < shown) {
        to = top - kMargin;
    } else if (bottom + kMargin > shown + h) {
        // Scrolls just far enough: in an area of 400 at position 100, a widget from 480 to 510
        // needs 510 + 20 - 400 = 130.
        to = bottom + kMargin - h;
    }
    // The margin can lead past the ends: a widget at 5 asks for -15 and gets 0.
    to = std::clamp(to, 0, m_scrollBar->maximum());
    if (to != shown) m_scrollBar->setValue(to);
}

void TCScrollView::wheelEvent(QWheelEvent* event) {
    WheelAt(event->globalPosition().toPoint(), event->angleDelta().y());
    // Accepted even when the pointer is over neither area, so the wheel does not go on to scroll a
    // parent.
    event->accept();
}
