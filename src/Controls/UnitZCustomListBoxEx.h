#pragma once
// The program's owner-drawn drop-down list and pop-up menu (view switch, status, queue filters,
// the enhanced speed button's menus). Hosts create one per menu, keep it, refill or re-check its
// items and call ShowAt under the button that opened it.

#include "Controls/ZListBoxBase.h"

class TZCustomListBox : public TZListBoxBase {
    Q_OBJECT
public:
    TZCustomListBox(QWidget* owner, double scale);

    void SetSelectedFontColor(TColor color) { SelectedFontColor = TColorToArgb(color); }
    void SetFontColor(TColor color) { FontColor = TColorToArgb(color); }
    void SetHoverColor(TColor color) { HoverColor = TColorToArgb(color); }
    void SetMaxVisibleCount(int count) { MaxVisibleCount = count; }

    // Appends and redraws; returns the new position.
    int AddItem(const QString& caption, int id, bool exclusive, TNotifyEvent onClick);
    // Appends a row with a time text; no redraw.
    void AddTextItem(const QString& caption, const QString& timeText);
    // position from 0 to the count.
    void InsertItem(const QString& caption, int position, int id);
    void DeleteItem(int position);
    // Frees every item and resets the selection, the hover and the exclusive group; no redraw.
    void ClearItems();
    // Every caption followed by a line break.
    QString GetItemsText() const;
    // Rebuilds the items (id -1) from the lines when the text differs from GetItemsText.
    void SetItemsText(const QString& text);
    bool GetItemChecked(int position) const;
    void SetItemEnabled(int position, bool enabled);
    QString GetSelectedText() const;
    int GetSelectedItemId() const;
    // Copies the last item carrying the id; false when none does.
    bool GetItemInfoById(int id, ItemInfo& out) const;
    static void MeasureText(const QString& fontName, int fontSize, const QString& text, int& width,
                            int& height);

    void CloseList();
};
