#pragma once
// The combo box's drop-down list and the item strings behind it. The list is a pop-up scroll
// area holding one row per item on an inner panel. The list keeps the strings; the pop-up's
// window and look and the row widgets are set up when the list is first laid out (before it
// first opens) or its rows are first asked for, so a box that is never opened builds none. Rows paint three
// states (normal, selected, hovered) and may show an icon at their right end, whose hover and clicks are
// reported apart from picking the row.

#include <QScrollArea>
#include <QString>
#include <vector>

#include "Controls/ControlsCommon.h"

class TCCustomComboBox;
class TImageList;

class TComboboxCell : public QWidget {
    Q_OBJECT
public:
    TComboboxCell(QWidget* owner, double scale, const TImageList* images);

    void SetText(const QString& text);
    QString Text() const { return m_text; }
    // 0 normal, 1 selected, 2 hovered.
    void SetState(int state);
    int State() const { return m_state; }
    void SetSelectedColor(const TColor& color) { SelectedBackground = color; }
    void SetIconHot(bool hot);
    void SetScrollBarShown(bool shown) { m_scrollBarShown = shown; }
    // Only with an image list.
    bool IsIconHot() const;
    // x in list client coordinates, y the offset within the row.
    void UpdateIconHot(int x, int y);
    // Text width in the row's font + indent + 5.
    int GetNaturalWidth() const;
    // Left edge of the icon area: 20 x scale from the right, 35 x scale with the scroll bar.
    int IconOffset() const;

    TColor NormalBackground = clWhite;
    TColor HoverBackground = RgbColor(244, 244, 244);
    TColor SelectedBackground = RgbColor(255, 153, 2);
    TColor NormalTextColor = clBlack;
    TColor HoverTextColor = clBlack;
    TColor SelectedTextColor = clWhite;
    int TextIndent = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_state = 0;
    QString m_text;
    const TImageList* m_images;
    bool m_iconHot = false;
    bool m_scrollBarShown = false;
    double m_scale;
};

class TComboboxCells : public QScrollArea {
    Q_OBJECT
public:
    explicit TComboboxCells(TCCustomComboBox* owner);
    ~TComboboxCells() override;

    void SetRowHeight(int height);
    int RowHeight() const { return m_rowHeight; }
    void SetDropDownCount(int count);
    int DropDownCount() const { return m_dropDownCount; }
    void SetDropDownWidth(int width);
    int GetWidth() const { return width(); }
    void SetAutoWidth(bool automatic);
    bool AutoWidth() const { return m_autoWidth; }
    QFont GetFont() const { return font(); }
    void SetFont(const QFont* font);
    void SetSelectedIndex(int index);
    int SelectedIndex() const { return m_selectedIndex; }
    // The selected colour of the rows built so far; later rows take the strings' colour.
    void SetRowsSelectedColor(const TColor& color);
    int HoverIndex() const { return m_hoverIndex; }
    // Sizes the panel and the list; true when the rows do not fit (the scroll bar is shown at
    // once unless deferScrollBar).
    bool UpdateLayout(bool deferScrollBar);
    // The row under a client point (-1 outside) and the offset within it.
    int HitTest(int x, int y, int& offsetInRow) const;
    void ScrollUp();
    void ScrollDown();
    void ShowScrollBar(bool show);

    // Builds the rows first when they are not built yet.
    const std::vector<TComboboxCell*>& Rows();
    bool RowsBuilt() const { return m_rowsBuilt; }
    QWidget* Panel() {
        EnsurePopup();
        return m_panel;
    }

protected:
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class TComboboxItems;
    void RowMouseMove(int x, int y);
    void RowMouseDown(int x, int y);
    void VisibleChanging();
    void EnsurePopup();
    void EnsureRows();
    TComboboxCell* MakeRow(int index);

    int m_rowHeight = 30;
    int m_dropDownCount = 15;
    int m_selectedIndex = -1;
    int m_hoverIndex = -1;
    bool m_autoWidth = false;
    bool m_popupReady = false;
    bool m_rowsBuilt = false;
    TCCustomComboBox* m_combo;
    // One entry per item: its string and whether it carries the selected look.
    std::vector<QString> m_texts;
    std::vector<char> m_marked;
    std::vector<TComboboxCell*> m_rows;  // empty until built, then one per item
    QWidget* m_panel;
};

// The combo box's strings: item i's string is the text of row i; objects are kept beside.
class TComboboxItems {
public:
    TComboboxItems(TComboboxCells* list, double scale, const TImageList* images);

    int GetCount() const { return static_cast<int>(m_objects.size()); }
    int Count() const { return GetCount(); }
    QString Get(int index) const;
    void* GetObject(int index) const;
    int Add(const QString& text) { return AddObject(text, nullptr); }
    int AddObject(const QString& text, void* object);
    void Insert(int index, const QString& text) { InsertObject(index, text, nullptr); }
    // Ignored unless 0 <= index <= count.
    void InsertObject(int index, const QString& text, void* object);
    // Replacing a string deletes the item and inserts the text with the old object.
    void Put(int index, const QString& text);
    void Delete(int index);
    void Clear();
    int IndexOf(const QString& text) const;
    int IndexOfObject(void* object) const;
    void BeginUpdate();
    // The end of the outermost update lays a visible list out again.
    void EndUpdate();
    void SetSelectColor(const TColor& color) { m_selectColor = color; }
    TColor SelectColor() const { return m_selectColor; }

private:
    friend class TComboboxCells;
    TComboboxCells* m_list;
    std::vector<void*> m_objects;
    TColor m_selectColor = RgbColor(255, 153, 2);
    double m_scale;
    const TImageList* m_images;
    int m_updateDepth = 0;
};
