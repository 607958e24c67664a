#pragma once
// The settings scroll view: page names on the left, all pages one below the other in one
// vertically scrolling area on the right, each under a title bar. Clicking a name, or turning
// the wheel over the names (or Up and Down while they have the focus), scrolls to that page;
// scrolling highlights the page at the top. A bottom panel with save and cancel buttons can be
// shown below the area. A page that lays itself out (it has a layout) is fitted to the width of
// the area and is as tall as it asks for at that width, also when what it shows changes. A field
// of a page that takes the focus (Tab, a mnemonic) is scrolled into view.

#include <QWidget>
#include <functional>
#include <vector>

#include "Controls/ControlsCommon.h"

class QPushButton;
class QScrollBar;
class TColorPanel;
class TCScrollView;
class TCScrollViewPage;

class TCScrollViewPageLabel : public QWidget {
    Q_OBJECT
public:
    explicit TCScrollViewPageLabel(TCScrollViewPage* page);
    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }
    void SetDown(bool down);
    bool Down() const { return m_down; }
    void SetLeftOffset(int offset);
    bool Hover() const { return m_hover; }
    // The background the next paint uses.
    TColor Background() const;

    TColor NormalBackground = RgbColor(241, 241, 241);
    TColor DownBackground = clWhite;
    TColor HoverBackground = RgbColor(255, 208, 136);
    TColor TextColor = clBlack;
    bool HoverInTextColor = true;
    int IndicatorHeight;
    int IndicatorWidth;
    bool IndicatorShown = false;
    int RightMargin = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TCScrollViewPage* m_page;
    bool m_hover = false;
    bool m_down = false;
    int m_leftOffset = 16;
    QString m_caption;
};

// The page list's strings: the labels' captions.
class TCScrollViewPageItems {
public:
    explicit TCScrollViewPageItems(TCScrollViewPage* page) : m_page(page) {}
    int GetCount() const;
    QString Get(int index) const;
    void Insert(int index, const QString& text);
    void Add(const QString& text) { Insert(GetCount(), text); }
    void Delete(int index);
    void Clear();
    // Renames the entry in place (its place and highlight stay).
    void SetCaption(int index, const QString& text);

private:
    void ArrangeLabels();
    TCScrollViewPage* m_page;
};

class TCScrollViewPage : public QWidget {
    Q_OBJECT
public:
    explicit TCScrollViewPage(QWidget* owner);
    ~TCScrollViewPage() override;
    // Ignores indexes out of range and the current one; raises nothing.
    void SelectItem(int index);
    int SelectedIndex() const { return m_selected; }
    TCScrollViewPageItems* Items() { return m_items; }
    const std::vector<TCScrollViewPageLabel*>& Labels() const { return m_labels; }
    void LabelClick(TCScrollViewPageLabel* label);

    TColor BackgroundColor = RgbColor(241, 241, 241);
    TColor TextColor = clBlack;
    TColor ItemColor = RgbColor(241, 241, 241);
    TColor ItemDownColor = clWhite;
    TColor ItemHoverColor = RgbColor(255, 208, 136);
    bool IndicatorStyle = false;
    // Off: a hovered name keeps the plain black on its hover background, so that the chosen
    // name alone is in TextColor.
    bool HoverInTextColor = true;
    TNotifyEvent OnSelect;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TCScrollViewPageItems;
    std::vector<TCScrollViewPageLabel*> m_labels;
    TCScrollViewPageItems* m_items;
    int m_selected = -1;
};

class TCScrollViewSetTitle : public QWidget {
    Q_OBJECT
public:
    TCScrollViewSetTitle(QWidget* owner, int fontSize, bool showLine);
    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }
    TColor LineColor = RgbColor(239, 239, 239);
    int LeftOffset = 20;
    int FontSize;
    bool ShowLine;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};

class TCScrollViewSheet : public QWidget {
    Q_OBJECT
public:
    explicit TCScrollViewSheet(QWidget* owner = nullptr);
    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }
    void SetTitleFontSize(int size) { m_titleFontSize = size; }
    void SetIsShowTitleLine(bool show) { m_showTitleLine = show; }
    void SetChild(QWidget* child);
    void SetScrollView(TCScrollView* view);
    int GetPageIndex() const;
    TCScrollView* View() const { return m_view; }

protected:
    bool event(QEvent* event) override;

private:
    QString m_caption;
    TCScrollView* m_view = nullptr;
    int m_titleFontSize = 14;
    bool m_showTitleLine = true;
};

class TCScrollView : public QWidget {
    Q_OBJECT
public:
    explicit TCScrollView(QWidget* owner = nullptr);

    void SetNavigationWidth(int width);
    void SetRBottomPanelVisible(bool visible);
    TCScrollViewPage* GetScrollViewPage() const { return m_navigation; }
    int GetPageCount() const { return static_cast<int>(m_sheets.size()); }
    TCScrollViewSheet* GetPages(int index) const;
    TCScrollViewSheet* GetActivePage() const { return GetPages(m_activePageIndex); }
    int ActivePageIndex() const { return m_activePageIndex; }
    void SetActivePage(TCScrollViewSheet* sheet);
    void SetActivePageIndex(int index);
    void SetOnOk(TNotifyEvent handler) { m_onOk = std::move(handler); }
    void SetOnCancel(TNotifyEvent handler) { m_onCancel = std::move(handler); }
    void UpdateLocation();
    void VOnChange();
    void PageSelect();
    // The wheel at a screen point with a delta (what the window's wheel handling does).
    void WheelAt(const QPoint& globalPos, int delta);
    // The next (step 1) or previous (-1) page from the highlighted one, scrolled to.
    void StepPage(int step);
    // Scrolls the least that shows the widget of a page (its top, when it is higher than the
    // area) with a margin around it; nothing for a widget that is not on a page of the view.
    void EnsureVisible(QWidget* widget);
    // The left edge of a page's child in its sheet.
    static constexpr int kChildLeft = 50;
    // Told after the pages were placed again (a resize, a page that asked for another size).
    std::function<void()> OnPlaced;

    const std::vector<int>& SectionTops() const { return m_sectionTops; }
    QScrollBar* ScrollBar() const { return m_scrollBar; }
    QWidget* ContentPanel() const;
    QWidget* Viewport() const;
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class TCScrollViewSheet;
    void Arrange();
    std::vector<TCScrollViewSheet*> m_sheets;
    std::vector<TCScrollViewSetTitle*> m_titles;
    std::vector<int> m_sectionTops;
    TCScrollViewPage* m_navigation;
    int m_activePageIndex = -1;
    TColorPanel* m_client;
    TColorPanel* m_viewport;
    TColorPanel* m_bottom;
    TColorPanel* m_content;
    QScrollBar* m_scrollBar;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    TNotifyEvent m_onOk;
    TNotifyEvent m_onCancel;
};
