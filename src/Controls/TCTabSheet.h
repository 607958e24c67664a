#pragma once
// One page of a page control: a panel that holds the host's content and owns the page's tab
// header, which stands in the page control's tab bar. Hosts create a sheet, set its caption,
// attach it to a page control and parent their frame to it.

#include <QString>
#include <QWidget>

#include "Controls/ControlsCommon.h"

class TCPageControl;
class TCPageTab;
class TImageList;

class TCTabSheet : public QWidget {
    Q_OBJECT
public:
    TCTabSheet(QWidget* owner, const TImageList* closeImages = nullptr);
    ~TCTabSheet() override;
    // Destroys the content put on the sheet (its destructor lets the content go instead): for
    // hosts that made their panes on the sheets and end with them.
    void DeleteContent();

    // The caption shown on the tab (cut with "..." when the tab cuts long captions).
    QString GetCaption() const;
    QString GetFullCaption() const;
    void SetCaption(const QString& text);
    // The key the page's place is saved under in a tab order; the full caption unless set.
    void SetTabKey(const QString& key) { m_tabKey = key; }
    QString GetTabKey() const;
    void SetShowHint(bool show);
    void SetCaptionEllipsis(bool ellipsis);
    void SetTabFontColor(const TColor& color);
    void SetTabColor(const TColor& color);
    void SetTabFont(const QFont& font);
    void SetAllowDrag(bool allow);
    void SetShowCloseButton(bool show);
    void SetTabVisible(bool visible);
    bool TabVisible() const { return m_tabVisible; }
    // Leaves the current page control and joins another one (or none).
    void SetPageControl(TCPageControl* control);
    TCPageControl* PageControl() const { return m_pageControl; }
    int GetPageIndex() const;
    // Position among the pages with a visible tab; -1 when hidden or without a page control.
    int GetTabIndex() const;
    // Re-orders the page control's pages by the tabs' places after a drag of `tab`.
    void ReorderByTabPositions(TCPageTab* tab);
    void TabClick();
    void TabCloseClick();

    TCPageTab* Tab;

private:
    friend class TCPageControl;
    TCPageControl* m_pageControl = nullptr;
    bool m_tabVisible = true;
    bool m_allowDrag = false;
    QString m_tabKey;
};
