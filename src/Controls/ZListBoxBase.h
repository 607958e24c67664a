#pragma once
// The owner-drawn drop-down list and pop-up menu window shared by the menu list and the select
// box's list: a borderless pop-up that paints text rows with optional icons, check marks, a time
// column and sub-menu arrows inside a rounded frame with a soft shadow, with its own scroll bar
// and row hit regions. It closes itself when the user clicks elsewhere (the pop-up's own
// behaviour) and stays alive for the next opening.
//
// Fixed here against the original: the exclusive group is a property of the item (so inserting,
// deleting and refilling never uncheck the wrong rows), clearing or refilling the items resets
// the group, the selection and the hover, and OnCloseUp fires once per closing.

#include <QHash>
#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Controls/ControlFonts.h"
#include "Controls/ControlPictures.h"
#include "Controls/ControlsCommon.h"
#include "ui/Palette.h"

struct ItemInfo {
    int Index = -1;
    QString Caption;
    QString TimeText;
    int Id = -1;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    bool Exclusive = false;
    bool UseImageFile = false;
    int TextWidth = 0;
    QString ImageFile;
    TNotifyEvent OnClick;
    bool HasSubMenu = false;
};

class TZListBoxBase : public QWidget {
    Q_OBJECT
public:
    ~TZListBoxBase() override;

    // ---- appearance ----
    void SetHighlightColor(TColor color) { HighlightColor = TColorToArgb(color); }
    void SetFontName(const QString& name) { FontName = name; }
    // When different: stores it and redraws.
    virtual void SetAutoSize(bool autoSize);
    // AutoSize off (no redraw) and the fixed width, shadow margins included.
    void SetFixedWidth(int width);
    // The width that shows every caption measured while AutoSize was on, with the pictures or
    // check marks and the shadow margins: what AutoSize would make the list.
    int CaptionsWidth() const;
    // Replaces the check mark (picture 0) and sub-menu arrow (picture 1).
    void SetCheckImageList(const TImageList* images) { m_checkImages = images ? images : &m_ownCheckImages; }
    const TImageList* CheckImages() const { return m_checkImages; }

    // ---- items ----
    int GetCount() const { return static_cast<int>(m_records.size()); }
    ItemInfo* GetItemInfo(int position) const;
    QString GetItemText(int position) const;
    virtual void SetItemChecked(int position, bool checked);
    virtual void SetItemIndex(int position);
    void MeasureItem(ItemInfo* record, bool adding);
    // A text's width in the list's font; the lists are refilled with much the same lines, so
    // each text is measured once per face and size.
    int TextWidthOf(const QString& text);

    // ---- showing and closing ----
    // The content's top-left corner lands on the screen point.
    virtual void ShowAt(int x, int y);
    void ShowList();
    // Measures, positions and paints the whole list.
    void DrawList();
    bool IsShown = false;

    // ---- mouse, in client coordinates (the window's own events call these) ----
    void FormMouseMove(const QPoint& point);
    void FormMouseDown(Qt::MouseButton button, const QPoint& point);
    void FormMouseUp();
    void FormMouseLeave();
    void FormMouseWheel(int delta);

    // ---- state (hosts set several fields directly) ----
    QStringList Items;
    std::map<int, QPainterPath> ItemRegions;
    QPainterPath TrackRegion;
    QPainterPath ThumbRegion;
    double Scale = 1.0;
    int ItemHeight = 30;
    int ShadowMargin = 16;
    int MaxVisibleCount = 10;
    int ScrollBarWidth = 8;
    int ThumbLength = 20;
    double ThumbPos = 0;
    int TopIndex = 0;
    int VisibleRowCount = 0;
    bool ScrollBarVisible = false;
    int HoverIndex = -1;
    int ItemIndex = -1;
    bool AutoSize = true;
    int FixedWidth = 120;
    int MaxTextWidth = 0;  // as of the last measure: a closed list refilled measures when it opens
    int LeftPadding = 10;
    int RightPadding = 20;
    bool ShowTimeColumn = false;
    int TimeColumnWidth = 0;
    bool ShowCheckMarks = false;
    bool CheckMarkOnRight = false;
    bool CloseOnClick = true;
    bool ToggleCheckOnClick = false;
    bool HideSelection = false;
    bool KeepOpen = false;
    QPointer<TZListBoxBase> LinkedList;
    const TImageList* Images = nullptr;
    const TImageList* HotImages = nullptr;
    QString FontName = kInterfaceFace;
    int FontSize = 10;

    TNotifyEvent OnItemClick;
    std::function<void(int position)> OnItemHover;
    TNotifyEvent OnCloseUp;

    uint32_t BackgroundColor = Palette::White.rgba();
    uint32_t HighlightColor = Palette::Accent.rgba();
    uint32_t HoverColor = Palette::HoverGrey.rgba();
    uint32_t SelectedFontColor = Palette::White.rgba();
    uint32_t FontColor = Palette::Black.rgba();
    uint32_t DisabledFontColor = Palette::PlaceholderGrey.rgba();
    uint32_t TimeTextColor = Palette::CaptionGrey.rgba();

    int DrawListCount() const { return m_drawCount; }
    bool ThumbHot() const { return m_thumbHot; }
    bool ScrollBarHot() const { return m_scrollBarHot; }
    bool Dragging() const { return m_dragging; }
    int ScrollPixelShift() const { return m_shift; }

protected:
    TZListBoxBase(QWidget* owner, double scale, int designItemHeight, bool wholeThumbPixels);

    int Count() const { return GetCount(); }
    bool ValidPosition(int p) const { return p >= 0 && p < GetCount(); }
    // `measure` false: the caption is measured at the next layout (DrawList).
    int AppendRecord(std::unique_ptr<ItemInfo> record, bool measure = true);
    void MeasurePending();
    // Unchecks every other exclusive item.
    void UncheckExclusiveGroupBut(const ItemInfo* record);
    // Fires OnCloseUp once, then hides.
    void CloseListCore();
    QFont ListFont(int points) const;

    // ---- where the two lists differ ----
    virtual int AutoWidth(int iconWidth) const;
    virtual void KeepInsideBottom(int& top, int height, const QRect& screen) const;
    virtual void PaintRowText(QPainter& p, const ItemInfo& record, int t, int y, int width,
                              uint32_t textColor);
    virtual int SubMenuArrowX(int width) const { return width - 40; }
    virtual QColor TrackColor(bool hot) const;
    virtual void AfterClickToggle(const ItemInfo& record) {}
    virtual void AutoClose();
    // Called by every closing, before OnCloseUp.
    virtual void BeforeClose() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    std::vector<std::unique_ptr<ItemInfo>> m_records;
    bool m_pressed = false;
    bool m_wholeThumbPixels;

private:
    QHash<QString, int> m_widths;  // TextWidthOf's answers for m_measuredFace at m_measuredSize
    QString m_measuredFace;
    int m_measuredSize = 0;
    void ShapeForDisplay();
    void ClampThumb();
    void SetThumbPos(double pos);
    QPixmap ImageFilePicture(const QString& path) const;

    struct Row {
        int position;
        int y;
        QPainterPath shape;
    };
    // The steps of laying out and painting the list.
    QSize PlaceList(int count);
    void LayoutScrollBar(int count, int W, int H);
    void LayoutRows(int W, int H);
    void PaintRow(QPainter& p, const Row& row, int W);
    std::vector<Row> m_rows;
    int m_shift = 0;
    int m_scrollStrip = 0;
    int m_drawCount = 0;
    bool m_measurePending = false;  // records appended unmeasured since the last layout
    bool m_thumbHot = false;
    bool m_scrollBarHot = false;
    bool m_dragging = false;
    QPoint m_downPoint;
    TImageList m_ownCheckImages{14, 14};
    const TImageList* m_checkImages;
    ItemInfo m_blankRecord;
    mutable std::map<QString, QPixmap> m_imageFiles;
};

// A rectangle whose corners are rounded (radius r) where asked.
QPainterPath CornerRectPath(const QRectF& rect, qreal r, bool topLeft, bool topRight, bool bottomRight,
                            bool bottomLeft);
