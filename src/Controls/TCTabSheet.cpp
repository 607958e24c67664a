/*
 * Keeps a page, its tab and the page control's lists in step. SetPageControl is the hub: it takes
 * the sheet out of the old control, then adds it to the new control's Pages, with the sheet
 * parented to ClientPanel and the tab to TabBar. Hiding a tab or dropping a dragged one edits the
 * control's Pages, ActivePage and FirstShownPage directly and ends in LayoutTabs. Clicks travel
 * the other way, from the tab's callbacks through the sheet to the control, and are ignored while
 * the sheet has none.
 */
#include "Controls/TCTabSheet.h"

#include <algorithm>

#include "Common/language/AppLanguage.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TColorPanel.h"
#include "runtime/Loger.h"

TCTabSheet::TCTabSheet(QWidget* owner, const TImageList* closeImages) : QWidget(owner) {
    Tab = new TCPageTab(this, closeImages);
    Tab->SetAllowDrag(m_allowDrag);
    hide();
}

TCTabSheet::~TCTabSheet() {
    // Leaving the control comes first because it still uses Tab, which is deleted at the end.
    SetPageControl(nullptr);
    // The content belongs to the host that put it here: it is let go, not destroyed.
    const QObjectList children = this->children();
    // The loop runs over a copy, since setParent(nullptr) takes the child out of the live list. A
    // tab that never joined a control is still among the children and is let go here too.
    for (QObject* child : children) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            w->hide();
            w->setParent(nullptr);
        }
    }
    delete Tab;
    Tab = nullptr;
}

// Only widget children other than the tab are deleted; layouts and other plain objects stay.
void TCTabSheet::DeleteContent() {
    const QObjectList children = this->children();
    for (QObject* child : children)
        if (child != Tab && child->isWidgetType()) delete child;
}

QString TCTabSheet::GetCaption() const {
    return Tab ? Tab->TabCaption() : QString();
}

QString TCTabSheet::GetFullCaption() const {
    return Tab ? Tab->FullCaption() : QString();
}

QString TCTabSheet::GetTabKey() const {
    return m_tabKey.isEmpty() ? GetFullCaption() : m_tabKey;
}

void TCTabSheet::SetCaption(const QString& text) {
    Tab->SetCaption(text);
}

void TCTabSheet::SetShowHint(bool show) {
    Tab->SetShowHint(show);
}

void TCTabSheet::SetCaptionEllipsis(bool ellipsis) {
    Tab->SetCaptionEllipsis(ellipsis);
}

void TCTabSheet::SetTabFontColor(const TColor& color) {
    if (Tab) Tab->SetFontColor(color);
}

void TCTabSheet::SetTabColor(const TColor& color) {
    if (Tab) Tab->SetTabColor(color);
}

void TCTabSheet::SetTabFont(const QFont& font) {
    Tab->SetFont(font);
}

void TCTabSheet::SetAllowDrag(bool allow) {
    m_allowDrag = allow;
    Tab->SetAllowDrag(allow);
}

void TCTabSheet::SetShowCloseButton(bool show) {
    if (show == Tab->ShowCloseButton()) return;
    Tab->SetShowCloseButton(show);
    if (m_pageControl) m_pageControl->LayoutTabs();
}

// Without a control only the flag is stored. Hiding the active page first hands the selection to a
// neighbour; the flag changes after that, so the search runs while this page still counts as
// visible.
void TCTabSheet::SetTabVisible(bool visible) {
    if (visible == m_tabVisible) return;
    if (!m_pageControl) {
        m_tabVisible = visible;
        return;
    }
    TCPageControl* c = m_pageControl;
    if (!visible && c->ActivePage == this) {
        TCTabSheet* n = c->FindNextPage(this, false, true);
        if (!n) n = c->FindNextPage(this, true, true);
        if (n) c->FirstShownPage = n;
        c->SelectNeighbourPage();
    }
    m_tabVisible = visible;
    c->LayoutTabs();
}

// Passing the control the sheet is already in is not a no-op: the page leaves and rejoins at the
// end, so A, B, C becomes B, C, A when A is passed.
void TCTabSheet::SetPageControl(TCPageControl* control) {
    if (TCPageControl* p = m_pageControl) {
        // The neighbour and the new first page are looked up while this page is still in Pages,
        // since the search starts from it.
        if (p->ActivePage == this) p->SelectNeighbourPage();
        if (p->FirstShownPage == this) {
            TCTabSheet* next = p->FindNextPage(this, false, true);
            p->FirstShownPage = next ? next : p->FindNextPage(this, true, true);
        }
        if (p->PreviousPage == this) p->PreviousPage = nullptr;
        auto it = std::find(p->Pages.begin(), p->Pages.end(), this);
        if (it != p->Pages.end()) {
            p->Pages.erase(it);
            // A control that is being destroyed no longer lays out its tabs.
            if (!p->m_inDestructor) p->LayoutTabs();
        }
        // Still true when no neighbour could take over the selection.
        if (p->ActivePage == this) p->ActivePage = nullptr;
        Tab->hide();
        Tab->setParent(nullptr);
        hide();
    }
    m_pageControl = control;
    if (!control) return;
    TCPageControl* c = control;
    // The control's setting replaces whatever the sheet was given before it joined.
    SetAllowDrag(c->AllowTabDrag);
    c->Pages.push_back(this);
    setParent(c->ClientPanel);
    setGeometry(c->ClientPanel->rect());
    Tab->setParent(c->TabBar);
    Tab->SetAligned(true);
    Tab->resize(Tab->width(), c->TabBar->height());
    Tab->SetTabWidth(c->TabWidth);
    // The scaled minimum is cut to a whole number: 50 at a scale of 1.25 is 62.5 and gives 62.
    Tab->SetMinWidth(static_cast<int>(c->TabMinWidth * AppLanguage::GetInstance()->GetSystemScale()));
    Tab->SetAutoSize(c->AutoSizeTabs);
    // Capturing this is sound because the sheet owns the tab and deletes it in its destructor.
    Tab->OnClick = [this](QObject*) { TabClick(); };
    Tab->SetStyle(c->TabStyle);
    Tab->OnCloseClick = [this](QObject*) { TabCloseClick(); };
    SetTabFont(c->GetTabFont());
    // A joining page does not take the selection from an active one, which is raised again above
    // it; the first page to join becomes active.
    if (c->ActivePage)
        c->BringToFront(c->ActivePage);
    else
        c->SetActivePage(this);
    c->LayoutTabs();
}

int TCTabSheet::GetPageIndex() const {
    if (!m_pageControl) return -1;
    const auto& pages = m_pageControl->Pages;
    auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

// Hidden pages are skipped in the count: with pages A, B (hidden) and C, C has tab index 1 but
// page index 2.
int TCTabSheet::GetTabIndex() const {
    if (!m_pageControl || !m_tabVisible) return -1;
    int n = 0;
    for (TCTabSheet* page : m_pageControl->Pages) {
        if (page->m_tabVisible) ++n;
        if (page == this) return n - 1;
    }
    return -1;
}

// Shown tabs are sorted by x. Hidden ones have no useful place, so those ahead of the first shown
// tab stay in front and the others go to the end. With H1, A, H2, B and B dropped left of A, the
// result is H1, B, A, H2.
void TCTabSheet::ReorderByTabPositions(TCPageTab* tab) {
    if (!tab || !m_pageControl) return;
    TCPageControl* c = m_pageControl;
    const bool wasActive = c->ActivePage && c->ActivePage->Tab == tab;
    bool leading = !c->Pages.empty() && c->Pages.front()->Tab->isHidden();
    std::vector<TCTabSheet*> before, after;
    std::vector<std::pair<int, TCTabSheet*>> displayed;
    for (TCTabSheet* page : c->Pages) {
        const bool shown = !page->Tab->isHidden();
        LOG_DEBUG("TCTabSheet::ReorderByTabPositions", "left:" + std::to_string(page->Tab->x()) +
                                                           "captioin:" + page->GetCaption().toStdString() +
                                                           "visible:" + (shown ? "1" : "0"));
        if (shown) {
            leading = false;
            displayed.emplace_back(page->Tab->x(), page);
        } else if (leading) {
            before.push_back(page);
        } else {
            after.push_back(page);
        }
    }
    // A stable sort keeps the former order of tabs that share the same x.
    std::stable_sort(displayed.begin(), displayed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TCTabSheet* dropped = nullptr;
    std::vector<TCTabSheet*> order = before;
    for (const auto& d : displayed) {
        order.push_back(d.second);
        if (d.second->Tab == tab) dropped = d.second;
    }
    order.insert(order.end(), after.begin(), after.end());
    c->Pages = order;
    if (wasActive && c->ActivePage != dropped) c->SetActivePage(dropped);
    if (!c->Pages.empty()) c->FirstShownPage = c->Pages.front();
    c->LayoutTabs();
    if (c->OnTabOrderChange) {
        // The callback is copied so that it can replace or clear OnTabOrderChange while it runs.
        const auto handler = c->OnTabOrderChange;
        handler();
    }
}

void TCTabSheet::TabClick() {
    if (m_pageControl) m_pageControl->PageTabClick(this);
}

void TCTabSheet::TabCloseClick() {
    if (m_pageControl) m_pageControl->PageCloseClick(this);
}
