#pragma once
// The library's tab control: a tab bar across the top and a client area below holding an
// ordered list of pages. When the tabs are wider than the bar two arrows at its right end
// scroll them one at a time; the bar never scrolls past its last tab. The order of the tabs
// can be saved and restored as a comma-delimited text.

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "Controls/ControlsCommon.h"
#include "Controls/DelimitedText.h"

class TCPageTabArrow;
class TCTabSheet;
class TColorPanel;
class TImageList;

class TCPageControl : public QWidget {
    Q_OBJECT
public:
    TCPageControl(QWidget* owner, const TImageList* leftArrowImages, const TImageList* rightArrowImages);
    ~TCPageControl() override;

    void SetActivePage(TCTabSheet* page);
    void SetActivePageIndex(int index);
    int GetActivePageIndex() const;
    int GetPageCount() const { return static_cast<int>(Pages.size()); }
    TCTabSheet* GetPage(int index) const;
    TCTabSheet* FindNextPage(TCTabSheet* from, bool previous, bool visibleOnly) const;
    TCTabSheet* FindPageByCaption(const QString& caption) const;
    bool SelectNeighbourPage();
    // Removes and frees the page.
    void DeletePage(TCTabSheet* page);
    // The pages' keys (their full captions unless a host set others) in list order.
    QString GetTabOrder() const;
    // Reorders by such a text; also reads texts saved with the shown (possibly cut) captions.
    void SetTabOrder(const QString& text);
    // Lays the bar out; the selected tab stays in it.
    void LayoutTabs();
    void ShowActiveTab();
    void SetTabFont(const QFont& font);
    QFont GetTabFont() const { return font(); }
    void SetTabStyle(int style);
    void SetTabHeight(int height);
    void SetTabWidth(int width);
    void SetTabMinWidth(int width);
    void SetAutoSize(bool autoSize);
    void SetAllowTabDrag(bool allow) { AllowTabDrag = allow; }
    bool GetAllowTabDrag() const { return AllowTabDrag; }
    void SetArrowWidth(int width);
    void SetTabBarColor(TColor color);
    void PageTabClick(QObject* sender);
    void PageCloseClick(QObject* sender);
    void ArrowClick(QObject* sender);
    // Lets the keyboard choose pages as on the toolkit's tab widget: the tab bar takes the focus
    // by Tab (the selected tab then shows the focus frame) and its Left and Right keys choose the
    // neighbouring visible tab; Ctrl+Tab or Ctrl+PgDown (the next) and Ctrl+Shift+Tab or
    // Ctrl+PgUp (the previous, round the ends) anywhere in `area`.
    void TakeKeys(QWidget* area);
    // Places the bar's aligned tabs edge to edge from the left end in their current order.
    void RealignTabs();
    std::vector<TCTabSheet*> DisplayedPages() const;

    TCTabSheet* ActivePage = nullptr;
    int TabWidth = 30;
    int TabMinWidth = 0;
    std::vector<TCTabSheet*> Pages;
    TColorPanel* TabBar;
    QWidget* ClientPanel;
    TCPageTabArrow* LeftArrow;
    TCPageTabArrow* RightArrow;
    TNotifyEvent OnPageChange;
    std::function<void(QObject*, int oldIndex, int newIndex)> OnPageIndexChange;
    std::function<void(QObject*, int index, bool& allow)> OnCloseQuery;
    int TabStyle = 0;
    TCTabSheet* FirstShownPage = nullptr;
    bool AutoSizeTabs = false;
    bool AllowTabDrag = false;
    TColor TabBarColor = 0xF1F1F1;
    TCTabSheet* PreviousPage = nullptr;
    std::function<void()> OnTabOrderChange;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TCTabSheet;
    void BringToFront(TCTabSheet* page);
    // Lays the bar out from its first shown tab; with activeInView it scrolls, when needed, so
    // that the selected tab is in the bar (a resize or a change of tabs does not hide it).
    void LayoutTabsKeeping(bool activeInView);
    void PlaceArrows(bool shown);
    // Activates the visible page after (before) the active one; `round` goes on from the other end.
    void StepPage(bool previous, bool round);
    // The tabs that fit into `width` after `reserved`, from `start` on and then, when all the later
    // ones fit, the earlier ones before it; in order.
    std::vector<TCTabSheet*> TabsThatFit(TCTabSheet* start, int reserved, int width) const;
    // Shows the tabs side by side and enables the arrows that lead to hidden ones.
    void PlaceShownTabs(const std::vector<TCTabSheet*>& shown);
    bool m_inDestructor = false;
};
