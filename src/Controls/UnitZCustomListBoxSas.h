#pragma once
// The select box's drop-down list: the drop-down list window with taller rows, a real-valued
// thumb, single or multiple checks, items added in bursts drawn once after a short pause, and
// items that are never removed. A list in main-menu mode is titled "BoxSasMainMenu" while it is
// shown; the click anywhere on the desktop that closes it is the pop-up's own behaviour, so no
// global mouse hook is installed.

#include <QTimer>

#include "Controls/ZListBoxBase.h"
#include "ui/Palette.h"

using SasItemInfo = ItemInfo;

class TZCustomListBoxSas : public TZListBoxBase {
    Q_OBJECT
public:
    // The message a main-menu list answers as a click at the cursor.
    static constexpr unsigned kHookClickMessage = 3024;

    TZCustomListBoxSas(QWidget* owner, double scale);

    // Appends and returns the position; the list is drawn once, 100 ms after the last addition.
    int AddItem(const QString& caption, int id, bool exclusive, TNotifyEvent onClick);
    void SetItemChecked(int position, bool checked) override;
    // Selects, scrolls the item into view, checks it with ToggleCheckOnClick; always redraws.
    void SetItemIndex(int position) override;
    void ShowAt(int x, int y) override;
    void CloseList(bool closeLinked = false);
    void TimerDrawTimer();

    bool MultiCheck = true;
    bool AllowUncheck = false;
    bool SubMenuColumn = false;
    int MinWidth = 0;
    bool MainMenuMode = false;
    static QString HookTargetName;
    QTimer TimerDraw;

protected:
    bool event(QEvent* event) override;
    int AutoWidth(int iconWidth) const override;
    void KeepInsideBottom(int& top, int height, const QRect& screen) const override;
    void PaintRowText(QPainter& p, const ItemInfo& record, int t, int y, int width,
                      uint32_t textColor) override;
    int SubMenuArrowX(int width) const override { return static_cast<int>(width - 40 * Scale); }
    QColor TrackColor(bool) const override { return Palette::White; }
    void AfterClickToggle(const ItemInfo& record) override;
    void BeforeClose() override;

private:
    // The width of the check-mark image list the row text leaves room for.
    static constexpr int kCheckListWidth = 16;
};
