/*
 * Keeps a stack of pages under a bar of tabs, shows one page at a time and scrolls the bar with
 * two arrows when the tabs are too wide for it. Clicks, keys and deletions lead to SetActivePage,
 * which marks the tab, raises the page, brings its tab into view and then tells the handlers. For
 * a layout, LayoutTabsKeeping hides the tabs, TabsThatFit picks a run of neighbours and
 * PlaceShownTabs sets them out. Pages holds the order, and FirstShownPage the left end of the run,
 * which carries the scroll position to the next layout.
 */
#include "Controls/TCPageControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QResizeEvent>
#include <QShortcut>
#include <algorithm>
#include <exception>

#include "Controls/ControlFonts.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCPageTabArrow.h"
#include "Controls/TCTabSheet.h"
#include "Controls/TColorPanel.h"

TCPageControl::TCPageControl(QWidget* owner, const TImageList* leftArrowImages,
                             const TImageList* rightArrowImages)
    : QWidget(owner) {
    // Qt holds back the resize event of a widget not yet shown, so resizeEvent does not run before
    // TabBar and ClientPanel exist.
    setGeometry(0, 0, 150, 100);
    TabBar = new TColorPanel(this);
    TabBar->SetPanelColor(TabBarColor);
    TabBar->setGeometry(0, 0, width(), 25);
    // With no first shown page and no pages, LayoutTabs returns before it touches the arrows,
    // which are created only further down.
    TabBar->OnResize = [this](QObject*) { LayoutTabs(); };
    ClientPanel = new QWidget(this);
    SetBackgroundColor(ClientPanel, Qt::white);
    RightArrow = new TCPageTabArrow(TabBar, rightArrowImages);
    RightArrow->SetDirection(1);
    RightArrow->OnClick = [this](QObject* s) { ArrowClick(s); };
    RightArrow->hide();
    RightArrow->NormalColor = Argb(255, 238, 238, 238);
    LeftArrow = new TCPageTabArrow(TabBar, leftArrowImages);
    LeftArrow->SetDirection(0);
    LeftArrow->OnClick = [this](QObject* s) { ArrowClick(s); };
    LeftArrow->hide();
    LeftArrow->NormalColor = Argb(255, 238, 238, 238);
    QFont f(GetControlFontName());
    f.setPixelSize(14);
    setFont(f);
}

TCPageControl::~TCPageControl() {
    m_inDestructor = true;
    // The pages go with the client panel; their tabs are taken out of the bar first so that each
    // page frees its own.
    for (TCTabSheet* page : Pages) {
        // The link back is cut here because the client panel is deleted by QWidget's destructor,
        // when this class's own members are already gone.
        page->m_pageControl = nullptr;
        page->Tab->setParent(nullptr);
    }
    Pages.clear();
    ActivePage = PreviousPage = FirstShownPage = nullptr;
}

// The argument may be null, since SetTabHeight calls this directly, so it must not be read.
void TCPageControl::resizeEvent(QResizeEvent*) {
    TabBar->setGeometry(0, 0, width(), TabBar->height());
    ClientPanel->setGeometry(0, TabBar->height(), width(), std::max(0, height() - TabBar->height()));
    for (TCTabSheet* page : Pages) page->setGeometry(ClientPanel->rect());
}

// Call it once for an area: a second set of the same shortcuts there would make each key ambiguous
// to Qt, and none would be activated.
void TCPageControl::TakeKeys(QWidget* area) {
    TabBar->setFocusPolicy(Qt::TabFocus);
    TabBar->installEventFilter(this);
    const auto bind = [this, area](const QKeySequence& keys, bool previous) {
        auto* shortcut = new QShortcut(keys, area);
        // The keys work while the focus is in the area or anything inside it, so two page controls
        // in one window can each have their own.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, previous] { StepPage(previous, true); });
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_Tab), false);
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageDown), false);
    // Qt usually reports Shift+Tab as Backtab, so the backward key is bound in both spellings.
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), true);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), true);
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageUp), true);
}

void TCPageControl::StepPage(bool previous, bool round) {
    TCTabSheet* next = FindNextPage(ActivePage, previous, true);
    // Going round asks for the opposite end: forward past the last page, FindNextPage(nullptr,
    // true) gives the first visible one.
    if (!next && round) next = FindNextPage(nullptr, !previous, true);
    if (next && next != ActivePage) SetActivePage(next);
}

bool TCPageControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != TabBar) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool left = key->key() == Qt::Key_Left, right = key->key() == Qt::Key_Right;
        if ((left || right) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The arrow keys follow the screen: Left means previous in a left-to-right layout
            // (true != false) and next in a right-to-left one (true != true). They stop at the
            // ends, unlike the shortcuts, but the key is consumed there too.
            StepPage(left != (layoutDirection() == Qt::RightToLeft), false);
            return true;
        }
    } else if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && ActivePage) {
        ActivePage->Tab->update();
    }
    return QWidget::eventFilter(watched, event);
}

TCTabSheet* TCPageControl::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? Pages[static_cast<size_t>(index)] : nullptr;
}

void TCPageControl::BringToFront(TCTabSheet* page) {
    // The keys in a page that goes behind go on in the page that comes, as in a stacked widget.
    QWidget* focus = QApplication::focusWidget();
    // Worked out before any page is hidden, because hiding the widget that has the focus makes Qt
    // move the focus elsewhere.
    const bool focusInPages =
        focus && focus != page && ClientPanel->isAncestorOf(focus) && !page->isAncestorOf(focus);
    // Only the active page is shown; the others wait beneath it.
    page->setGeometry(ClientPanel->rect());
    page->show();
    page->raise();
    for (TCTabSheet* p : Pages)
        if (p != page) p->hide();
    if (!focusInPages) return;
    // The page's last focused child comes first, then the first enabled Tab stop inside it, then
    // the bar if it accepts Tab. The focus chain is a ring, so the search ends on coming back to
    // the page.
    QWidget* next = page->focusWidget();
    for (QWidget* w = page->nextInFocusChain(); !next && w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) &&
            w->isEnabled())
            next = w;
    if (!next && (TabBar->focusPolicy() & Qt::TabFocus)) next = TabBar;
    if (next) next->setFocus(Qt::OtherFocusReason);
}

void TCPageControl::SetActivePage(TCTabSheet* page) {
    const auto indexOf = [](TCTabSheet* p) { return p ? p->GetPageIndex() : -1; };
    // Exceptions from the handlers end here too. With a page given they are swallowed; with null
    // the code goes on to the first page.
    try {
        if (page && page->TabVisible() && page->PageControl() == this) {
            if (ActivePage) ActivePage->Tab->SetSelected(false);
            page->Tab->SetSelected(true);
            // Selecting the page that is already active makes both pointers equal, and the tests
            // below then keep both handlers quiet.
            PreviousPage = ActivePage;
            ActivePage = page;
            BringToFront(page);
            ShowActiveTab();
            if (OnPageIndexChange && PreviousPage != ActivePage) {
                // A copy is called, so a handler that replaces the member does not destroy the
                // function it is running in.
                const auto handler = OnPageIndexChange;
                handler(this, indexOf(PreviousPage), indexOf(ActivePage));
            }
            // The first selection has no previous page: OnPageIndexChange reports it with -1 as
            // the old index, while OnPageChange stays silent.
            if (PreviousPage && PreviousPage != ActivePage && OnPageChange) {
                const auto handler = OnPageChange;
                handler(this);
            }
            return;
        }
        // A null, hidden or foreign page leads back to the previous page, if there is one that
        // still has an index. PreviousPage is then used up, so a second such call cannot swing
        // back again.
        if (PreviousPage && PreviousPage->GetPageIndex() >= 0) {
            if (ActivePage) ActivePage->Tab->SetSelected(false);
            PreviousPage->Tab->SetSelected(true);
            ActivePage = PreviousPage;
            BringToFront(ActivePage);
            ShowActiveTab();
            PreviousPage = nullptr;
            if (OnPageIndexChange) {
                const auto handler = OnPageIndexChange;
                handler(this, -1, indexOf(ActivePage));
            }
            return;
        }
        if (page) return;
    } catch (const std::exception&) {
        if (page) return;
    }
    // Only a null page gets this far. The nested call passes a visible page of this control, so it
    // ends in the first branch.
    if (!Pages.empty())
        SetActivePageIndex(0);
    else
        ActivePage = nullptr;
}

// An index out of range or a page with a hidden tab leaves the selection as it is.
void TCPageControl::SetActivePageIndex(int index) {
    TCTabSheet* page = GetPage(index);
    if (page && page->TabVisible()) SetActivePage(page);
}

int TCPageControl::GetActivePageIndex() const {
    return ActivePage ? ActivePage->GetTabIndex() : -1;
}

// Returns the nearest page before or after the given one, or null at the end of the row. The start
// itself may be hidden, since only its position counts; it must belong to this control.
TCTabSheet* TCPageControl::FindNextPage(TCTabSheet* from, bool previous, bool visibleOnly) const {
    const auto qualifies = [&](TCTabSheet* p) { return !visibleOnly || p->TabVisible(); };
    // Without a start the direction reads the other way: previous gives the first page, next the
    // last.
    if (!from) {
        if (previous) {
            for (TCTabSheet* p : Pages)
                if (qualifies(p)) return p;
        } else {
            for (auto it = Pages.rbegin(); it != Pages.rend(); ++it)
                if (qualifies(*it)) return *it;
        }
        return nullptr;
    }
    if (from->PageControl() != this) return nullptr;
    auto it = std::find(Pages.begin(), Pages.end(), from);
    if (it == Pages.end()) return nullptr;
    if (previous) {
        while (it != Pages.begin()) {
            --it;
            if (qualifies(*it)) return *it;
        }
    } else {
        for (++it; it != Pages.end(); ++it)
            if (qualifies(*it)) return *it;
    }
    return nullptr;
}

TCTabSheet* TCPageControl::FindPageByCaption(const QString& caption) const {
    for (TCTabSheet* p : Pages)
        if (p->GetCaption() == caption) return p;
    return nullptr;
}

// The following visible page is preferred, then the one before. With A, B, C and B active, C is
// selected, or A when C is hidden.
bool TCPageControl::SelectNeighbourPage() {
    if (ActivePage) {
        TCTabSheet* next = FindNextPage(ActivePage, false, true);
        if (!next) next = FindNextPage(ActivePage, true, true);
        SetActivePage(next);
        return true;
    }
    for (TCTabSheet* p : Pages)
        if (p->TabVisible()) {
            SetActivePage(p);
            return true;
        }
    return false;
}

void TCPageControl::DeletePage(TCTabSheet* page) {
    if (!page || std::find(Pages.begin(), Pages.end(), page) == Pages.end()) return;
    // The selection and FirstShownPage move on while the page is still in Pages, because
    // FindNextPage finds neighbours by its place there.
    if (page == ActivePage && !SelectNeighbourPage()) return;
    if (page == FirstShownPage) {
        TCTabSheet* next = FindNextPage(page, false, true);
        FirstShownPage = next ? next : FindNextPage(page, true, true);
    }
    // Moving the selection has just made the doomed page the previous one, so the pointer is
    // cleared before the delete.
    if (page == PreviousPage) PreviousPage = nullptr;
    Pages.erase(std::find(Pages.begin(), Pages.end(), page));
    delete page;
    LayoutTabs();
}

QString TCPageControl::GetTabOrder() const {
    QStringList keys;
    for (TCTabSheet* p : Pages) keys.append(p->GetTabKey());
    return DelimitedTextOf(keys);
}

// Entries that match no page are skipped, and pages not named follow in their old order: A, B, C
// with the entries C, A becomes C, A, B. A matched page leaves the remaining list, so no page is
// placed twice.
void TCPageControl::SetTabOrder(const QString& text) {
    if (text.isEmpty()) return;
    std::vector<TCTabSheet*> ordered;
    std::vector<TCTabSheet*> remaining = Pages;
    for (const QString& entry : ParseDelimitedText(text)) {
        auto it = std::find_if(remaining.begin(), remaining.end(),
                               [&](TCTabSheet* p) { return p->GetTabKey() == entry; });
        // Texts saved before keys were kept name the shown captions.
        if (it == remaining.end())
            it = std::find_if(remaining.begin(), remaining.end(),
                              [&](TCTabSheet* p) { return p->GetCaption() == entry; });
        if (it == remaining.end()) continue;
        ordered.push_back(*it);
        remaining.erase(it);
    }
    ordered.insert(ordered.end(), remaining.begin(), remaining.end());
    Pages = ordered;
    // The bar starts again from the left end of the new order.
    if (!Pages.empty()) FirstShownPage = Pages.front();
    LayoutTabs();
}

void TCPageControl::PlaceArrows(bool shown) {
    const int W = TabBar->width(), H = TabBar->height();
    if (!shown) {
        LeftArrow->hide();
        RightArrow->hide();
        return;
    }
    // Both arrows stand at the right end: in a bar 300 wide with arrows of 20, the right one is at
    // 280 and the left one at 260.
    RightArrow->setGeometry(W - RightArrow->width(), 0, RightArrow->width(), H);
    LeftArrow->setGeometry(RightArrow->x() - LeftArrow->width(), 0, LeftArrow->width(), H);
    RightArrow->show();
    LeftArrow->show();
}

std::vector<TCTabSheet*> TCPageControl::DisplayedPages() const {
    std::vector<TCTabSheet*> out;
    // isHidden tells whether the layout hid the tab itself; isVisible would also be false while
    // the whole window is not shown.
    for (TCTabSheet* p : Pages)
        if (!p->Tab->isHidden()) out.push_back(p);
    std::stable_sort(out.begin(), out.end(),
                     [](TCTabSheet* a, TCTabSheet* b) { return a->Tab->x() < b->Tab->x(); });
    return out;
}

// Closes the gaps among the tabs on the bar in their order on screen, not that of Pages. A tab
// that is not aligned keeps its place and gets no room.
void TCPageControl::RealignTabs() {
    int x = 0;
    for (TCTabSheet* p : DisplayedPages()) {
        TCPageTab* tab = p->Tab;
        if (!tab->Aligned()) continue;
        tab->setGeometry(x, 0, tab->width(), TabBar->height());
        x += tab->width();
    }
}

void TCPageControl::LayoutTabs() {
    LayoutTabsKeeping(true);
}

void TCPageControl::LayoutTabsKeeping(bool activeInView) {
    if (!FirstShownPage) {
        if (Pages.empty()) return;
        FirstShownPage = Pages.front();
    }
    const int W = TabBar->width();
    int total = 0;
    for (TCTabSheet* p : Pages) {
        if (p->TabVisible()) total += p->Tab->GetWidth();
        p->Tab->hide();
        p->Tab->SetAligned(false);
    }
    int reserved = 0;
    if (total > W) {
        // Room for the arrows is taken off only when they are needed. With a width of 300, arrows
        // of 20 and four tabs of 100, the total of 400 leaves 260, enough for two tabs.
        reserved = LeftArrow->width() + RightArrow->width();
        PlaceArrows(true);
    } else {
        PlaceArrows(false);
    }
    TCTabSheet* start = FirstShownPage;
    if (!start->TabVisible()) {
        start = FindNextPage(FirstShownPage, false, true);
        if (!start) start = FindNextPage(FirstShownPage, true, true);
    }
    std::vector<TCTabSheet*> shown = TabsThatFit(start, reserved, W);
    TCTabSheet* active = ActivePage;
    if (activeInView && active && active->TabVisible() &&
        std::find(shown.begin(), shown.end(), active) == shown.end()) {
        // The bar scrolls the least that brings the selected tab in: to it when it lies before
        // the shown ones, else to the earliest tab from which the tabs up to it fit.
        TCTabSheet* from = active;
        if (!shown.empty() && shown.front()->GetPageIndex() < active->GetPageIndex()) {
            // In that example, with A and B shown and D selected, D uses 140 and C brings it to
            // 240; B would make 340, so the run starts at C.
            int used = reserved + active->Tab->GetWidth();
            for (TCTabSheet* cur = FindNextPage(active, true, true); cur;
                 cur = FindNextPage(cur, true, true)) {
                if (used + cur->Tab->GetWidth() > W) break;
                used += cur->Tab->GetWidth();
                from = cur;
            }
        }
        std::vector<TCTabSheet*> withActive = TabsThatFit(from, reserved, W);
        // Empty when the selected tab alone is wider than the room; the run found first then
        // stays.
        if (!withActive.empty()) shown = std::move(withActive);
    }
    PlaceShownTabs(shown);
}

std::vector<TCTabSheet*> TCPageControl::TabsThatFit(TCTabSheet* start, int reserved, int W) const {
    std::vector<TCTabSheet*> shown;
    int used = reserved;
    bool ranOut = true;
    for (TCTabSheet* cur = start; cur; cur = FindNextPage(cur, false, true)) {
        if (used + cur->Tab->GetWidth() > W) {
            ranOut = false;
            break;
        }
        shown.push_back(cur);
        used += cur->Tab->GetWidth();
    }
    // When the tabs run out before the room does, earlier ones fill the gap: starting at D in a
    // width of 300 with 40 reserved, C is put before it. This also brings all tabs back once the
    // bar is wide enough.
    if (ranOut && start) {
        for (TCTabSheet* cur = FindNextPage(start, true, true); cur; cur = FindNextPage(cur, true, true)) {
            if (used + cur->Tab->GetWidth() > W) break;
            shown.insert(shown.begin(), cur);
            used += cur->Tab->GetWidth();
        }
    }
    return shown;
}

void TCPageControl::PlaceShownTabs(const std::vector<TCTabSheet*>& shown) {
    int x = 0;
    for (TCTabSheet* p : shown) {
        TCPageTab* tab = p->Tab;
        tab->setGeometry(x, 0, tab->GetWidth(), TabBar->height());
        tab->SetAligned(true);
        tab->show();
        x += tab->GetWidth();
    }
    if (!shown.empty()) {
        // The run may begin earlier than the page asked for, so the real left end is stored; the
        // next arrow click steps from what is on screen.
        FirstShownPage = shown.front();
        LeftArrow->setEnabled(FindNextPage(shown.front(), true, true) != nullptr);
        RightArrow->setEnabled(FindNextPage(shown.back(), false, true) != nullptr);
    } else {
        FirstShownPage = nullptr;
        LeftArrow->setEnabled(false);
        RightArrow->setEnabled(false);
    }
    LeftArrow->update();
    RightArrow->update();
}

void TCPageControl::ShowActiveTab() {
    if (!ActivePage) return;
    if (!FirstShownPage) FirstShownPage = ActivePage;
    // A tab already on the bar is left where it is, so selecting it does not scroll.
    if (!ActivePage->Tab->isHidden()) return;
    LayoutTabs();
}

void TCPageControl::SetTabFont(const QFont& f) {
    setFont(f);
    for (TCTabSheet* p : Pages) p->SetTabFont(f);
}

void TCPageControl::SetTabStyle(int style) {
    if (style == TabStyle) return;
    TabStyle = style;
    for (TCTabSheet* p : Pages) p->Tab->SetStyle(style);
}

void TCPageControl::SetTabHeight(int h) {
    TabBar->resize(TabBar->width(), h);
    // The control's own size has not changed, so Qt sends it no resize event; the client panel is
    // fitted by hand.
    resizeEvent(nullptr);
}

void TCPageControl::SetTabWidth(int w) {
    if (w <= 0 || w == TabWidth) return;
    TabWidth = w;
    for (TCTabSheet* p : Pages) p->Tab->SetTabWidth(w);
}

void TCPageControl::SetTabMinWidth(int w) {
    if (w <= 0 || w == TabMinWidth) return;
    TabMinWidth = w;
    for (TCTabSheet* p : Pages) p->Tab->SetMinWidth(w);
}

void TCPageControl::SetAutoSize(bool autoSize) {
    if (autoSize == AutoSizeTabs) return;
    AutoSizeTabs = autoSize;
    for (TCTabSheet* p : Pages) {
        p->Tab->SetAutoSize(autoSize);
        // Tabs leaving automatic sizing go back to the common width.
        if (!autoSize) p->Tab->SetTabWidth(TabWidth);
    }
}

void TCPageControl::SetArrowWidth(int w) {
    LeftArrow->resize(w, LeftArrow->height());
    RightArrow->resize(w, RightArrow->height());
}

void TCPageControl::SetTabBarColor(TColor color) {
    TabBarColor = color;
    TabBar->SetPanelColor(color);
}

void TCPageControl::PageTabClick(QObject* sender) {
    // The sender has to be the page, not its tab; other objects are ignored.
    if (auto* page = qobject_cast<TCTabSheet*>(sender)) SetActivePage(page);
}

void TCPageControl::PageCloseClick(QObject* sender) {
    auto* page = qobject_cast<TCTabSheet*>(sender);
    if (!page) return;
    // Closing goes ahead unless the handler sets this to false.
    bool allow = true;
    if (OnCloseQuery) {
        const auto handler = OnCloseQuery;
        handler(this, page->GetPageIndex(), allow);
    }
    // The handler may have removed the page itself.
    if (allow && std::find(Pages.begin(), Pages.end(), page) != Pages.end()) DeletePage(page);
}

void TCPageControl::ArrowClick(QObject* sender) {
    auto* arrow = qobject_cast<TCPageTabArrow*>(sender);
    if (!arrow) return;
    TCTabSheet* target = FindNextPage(FirstShownPage, arrow->Direction() == 0, true);
    if (!target) return;
    FirstShownPage = target;
    // The arrows scroll the bar alone: the selected tab may go out of it.
    LayoutTabsKeeping(false);
}
