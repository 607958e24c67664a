/*
 * Lays out, paints and runs the mouse handling of a pop-up list whose rows are records, with a
 * scroll bar of its own. DrawList is the hub: it measures pending captions, sizes and places the
 * window, and rebuilds the row, track and thumb shapes that painting and hit testing then read.
 * Mouse handlers test the pointer against the shapes of the last layout, change the hover,
 * selection or thumb position, and call DrawList again. Items and m_records run in parallel, so
 * one position must mean the same row in both. Closings that start here end in CloseListCore,
 * where IsShown keeps the close notification from firing twice.
 */
#include "Controls/ZListBoxBase.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "Controls/SoftShadow.h"
#include "ui/Compositing.h"
#include "ui/Palette.h"

namespace {

// The previous mouse-move position, shared by every list: a thumb drag measures from it.
QPoint g_prevMovePos;
// False until some list has seen a mouse move; until then a drag measures from the press point
// instead.
bool g_haveMovePos = false;

constexpr int kContentRadius = 2;
constexpr int kWindowRadius = 8;
const uint32_t kShadowCentre = Palette::ShadowSoft.rgba();

}  // namespace

// Walks clockwise from the top left. arcTo joins the current point to the start of its arc with a
// line, so the straight edges need no calls of their own. The radius is cut to half the shorter
// side: with r = 2 and a height of 3, rr is 1.5 and dd is 3, so two arcs on one side meet without
// overlapping. A rectangle with no width or height gives an empty path, which contains no point
// and so can't be hit.
QPainterPath CornerRectPath(const QRectF& rect, qreal r, bool topLeft, bool topRight, bool bottomRight,
                            bool bottomLeft) {
    QPainterPath path;
    const qreal d = 2 * r;
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (w <= 0 || h <= 0) return path;
    const qreal rr = std::min({r, w / 2, h / 2});
    const qreal dd = std::min(d, 2 * rr);
    if (topLeft) {
        path.moveTo(x, y + rr);
        path.arcTo(x, y, dd, dd, 180, -90);
    } else {
        path.moveTo(x, y);
    }
    if (topRight)
        path.arcTo(x + w - dd, y, dd, dd, 90, -90);
    else
        path.lineTo(x + w, y);
    if (bottomRight)
        path.arcTo(x + w - dd, y + h - dd, dd, dd, 0, -90);
    else
        path.lineTo(x + w, y + h);
    if (bottomLeft)
        path.arcTo(x, y + h - dd, dd, dd, 270, -90);
    else
        path.lineTo(x, y + h);
    path.closeSubpath();
    return path;
}

TZListBoxBase::TZListBoxBase(QWidget* owner, double scale, int designItemHeight, bool wholeThumbPixels)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      m_wholeThumbPixels(wholeThumbPixels),
      m_checkImages(&m_ownCheckImages) {
    // Scale has to be corrected first, because the item height is derived from it.
    Scale = CorrectedScale(scale);
    ItemHeight = Scaled(designItemHeight, Scale);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, moves would arrive only while a button is held, and rows would not react
    // to hovering.
    setMouseTracking(true);
    // The order matters: PaintRow draws picture 0 as the check mark and picture 1 as the sub-menu
    // arrow.
    m_ownCheckImages.Add(ControlPictures::Make(ControlPictures::Glyph::CheckMark, 14, Palette::Accent));
    m_ownCheckImages.Add(ControlPictures::Make(ControlPictures::Glyph::ArrowRight, 14, Palette::ListArrow));
    resize(200, 166);
    hide();
}

TZListBoxBase::~TZListBoxBase() = default;

void TZListBoxBase::SetAutoSize(bool autoSize) {
    if (autoSize == AutoSize) return;
    AutoSize = autoSize;
    DrawList();
}

void TZListBoxBase::SetFixedWidth(int w) {
    AutoSize = false;
    FixedWidth = w;
}

// The list keeps ownership of the record; a position out of range gives null.
ItemInfo* TZListBoxBase::GetItemInfo(int position) const {
    return ValidPosition(position) ? m_records[static_cast<size_t>(position)].get() : nullptr;
}

QString TZListBoxBase::GetItemText(int position) const {
    return ValidPosition(position) ? Items[position] : QString();
}

// Adds to Items and m_records together, so the returned position is valid in both. The caption is
// read before the record is moved away.
int TZListBoxBase::AppendRecord(std::unique_ptr<ItemInfo> record, bool measure) {
    Items.append(record->Caption);
    m_records.push_back(std::move(record));
    if (measure)
        MeasureItem(m_records.back().get(), true);
    else
        m_measurePending = true;
    return GetCount() - 1;
}

// Measures the whole list again, not just the new records; widths cached by TextWidthOf keep that
// cheap. With AutoSize on, this can raise MaxTextWidth but not lower it.
void TZListBoxBase::MeasurePending() {
    if (!m_measurePending) return;
    m_measurePending = false;
    for (auto& r : m_records) MeasureItem(r.get(), true);
}

void TZListBoxBase::UncheckExclusiveGroupBut(const ItemInfo* record) {
    for (auto& r : m_records)
        if (r.get() != record && r->Exclusive) r->Checked = false;
}

// Checking an exclusive item unchecks the others of its group; unchecking one leaves them alone,
// so the group may end up with nothing checked. Nothing is redrawn here, and an invalid position
// is ignored.
void TZListBoxBase::SetItemChecked(int position, bool checked) {
    ItemInfo* record = GetItemInfo(position);
    if (!record) return;
    record->Checked = checked;
    if (record->Exclusive && checked) UncheckExclusiveGroupBut(record);
}

// The position isn't checked against the range: one that matches no row, such as -1, leaves no row
// selected. The hover moves along with the selection.
void TZListBoxBase::SetItemIndex(int position) {
    if (position == ItemIndex) return;
    ItemIndex = position;
    HoverIndex = position;
    DrawList();
}

QFont TZListBoxBase::ListFont(int points) const {
    QFont f(FontName);
    f.setPointSize(points > 0 ? points : 10);
    return f;
}

// The cache holds widths for a single face and size, so a change of either empties it before the
// lookup. It is also emptied on reaching 512 texts, which bounds its memory.
int TZListBoxBase::TextWidthOf(const QString& text) {
    if (m_measuredFace != FontName || m_measuredSize != FontSize) {
        m_measuredFace = FontName;
        m_measuredSize = FontSize;
        m_widths.clear();
    }
    if (auto it = m_widths.constFind(text); it != m_widths.cend()) return *it;
    if (m_widths.size() >= 512) m_widths.clear();
    const int width = QFontMetrics(ListFont(FontSize)).horizontalAdvance(text);
    m_widths.insert(text, width);
    return width;
}

// With adding true the record's width can raise the maximum. With adding false the record is
// treated as leaving: a rescan that skips it is needed only if it was as wide as the maximum. With
// widths 40, 90 and 60, dropping 90 gives 60, while dropping 40 leaves 90 without a scan. With
// AutoSize off the fixed width stands in for the maximum.
void TZListBoxBase::MeasureItem(ItemInfo* record, bool adding) {
    if (!record) return;
    if (AutoSize) {
        if (adding) {
            record->TextWidth = TextWidthOf(record->Caption);
            MaxTextWidth = std::max(MaxTextWidth, record->TextWidth);
        } else if (record->TextWidth == MaxTextWidth) {
            MaxTextWidth = 0;
            for (auto& r : m_records)
                if (r.get() != record) MaxTextWidth = std::max(MaxTextWidth, r->TextWidth);
        }
    } else {
        MaxTextWidth = FixedWidth;
    }
    if (ShowTimeColumn) TimeColumnWidth = TextWidthOf(QStringLiteral("00:00:00")) + 15;
}

// Check marks take precedence over Images, as they do in PaintRow; the 6 is the gap between
// picture and text.
int TZListBoxBase::CaptionsWidth() const {
    int iconWidth = 0;
    if (ShowCheckMarks)
        iconWidth = m_checkImages->Width() + 6;
    else if (Images)
        iconWidth = Images->Width() + 6;
    return AutoWidth(iconWidth);
}

// With the default paddings and margin, a widest caption of 100 and an icon width of 20 give 100 +
// 20 + 32 + 10 + 20 = 182, plus the time column if shown.
int TZListBoxBase::AutoWidth(int iconWidth) const {
    return MaxTextWidth + RightPadding + 2 * ShadowMargin + LeftPadding + iconWidth +
           (ShowTimeColumn ? TimeColumnWidth : 0);
}

// QRect::bottom() is the last row inside the rectangle, hence the + 1. On a screen 1080 high, a
// list 332 high at top 900 moves up to 748.
void TZListBoxBase::KeepInsideBottom(int& top, int height, const QRect& screen) const {
    if (top + height > screen.bottom() + 1) top = screen.bottom() + 1 - height;
}

QColor TZListBoxBase::TrackColor(bool hot) const {
    return hot ? Palette::White : Palette::ListTrack;
}

void TZListBoxBase::SetThumbPos(double pos) {
    ThumbPos = m_wholeThumbPixels ? std::trunc(pos) : pos;
}

// Reads the window's height and ThumbLength, so both must be current. The lower bound of 0 keeps
// the range valid for std::clamp when the thumb is longer than the track.
void TZListBoxBase::ClampThumb() {
    const double most = std::max(0, height() - 2 * ShadowMargin - ThumbLength);
    SetThumbPos(std::clamp(ThumbPos, 0.0, most));
}

void TZListBoxBase::DrawList() {
    ++m_drawCount;
    // Pending captions must be measured before PlaceList, which takes the list's width from
    // MaxTextWidth.
    MeasurePending();
    ItemRegions.clear();
    m_rows.clear();
    TrackRegion = QPainterPath();
    ThumbRegion = QPainterPath();
    const int count = Count();
    // An empty list shrinks to no height, and paintEvent then draws nothing. The shapes were
    // cleared above, so no old row can still be hit.
    if (count == 0) {
        VisibleRowCount = 0;
        ScrollBarVisible = false;
        resize(width(), 0);
        update();
        return;
    }
    // The order is fixed: PlaceList sets the window height and the strip width that
    // LayoutScrollBar uses, and that in turn sets the top row and pixel shift for LayoutRows.
    const QSize size = PlaceList(count);
    const int W = size.width(), H = size.height();
    LayoutScrollBar(count, W, H);
    LayoutRows(W, H);
    update();
}

// The list's size for its rows, its place kept on the virtual screen.
QSize TZListBoxBase::PlaceList(int count) {
    const int m = ShadowMargin, h = ItemHeight;
    int H;
    // With rows of 30, a margin of 16 and at most 10 in view, 15 items give a height of 332 and a
    // scroll bar.
    if (count > MaxVisibleCount) {
        VisibleRowCount = MaxVisibleCount;
        ScrollBarVisible = true;
        m_scrollStrip = ScrollBarWidth;
        H = h * MaxVisibleCount + 2 * m;
    } else {
        VisibleRowCount = count;
        ScrollBarVisible = false;
        m_scrollStrip = 0;
        H = h * count + 2 * m;
    }
    const int W = AutoSize ? CaptionsWidth() : FixedWidth + (ShowTimeColumn ? TimeColumnWidth : 0);

    // Kept on the virtual screen.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect v = screen ? screen->virtualGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    int left = x(), top = y();
    if (left + W > v.right() + 1)
        left = v.right() + 1 - W;
    else if (left + W < v.left())
        left = v.left();
    // Holds the top edge before the call below, despite its name: the check against the screen's
    // top runs only if the list was not moved for the bottom edge.
    const int bottomBefore = top;
    KeepInsideBottom(top, H, v);
    if (top == bottomBefore && top + H < v.top()) top = v.top();
    setGeometry(left, top, W, H);

    return QSize(W, H);
}

// The scroll bar of a list longer than its view: the thumb, the top row and the shift of the rows.
void TZListBoxBase::LayoutScrollBar(int count, int W, int H) {
    const int m = ShadowMargin, h = ItemHeight;
    const int s = m_scrollStrip;
    m_shift = 0;
    if (ScrollBarVisible) {
        // Pixels of rows that don't fit in the view. The thumb is the view's height less this, but
        // at least 30. For 30 rows of 30 with 10 in view, 600 are hidden, the thumb is 30 and 270
        // are left for it to travel. At ThumbPos 100 the offset is 222.2, so the top row is 7 and
        // the shift is 223 % 30 = 13.
        const double hidden = static_cast<double>(count - MaxVisibleCount) * h;
        ThumbLength = std::max(static_cast<int>(H - hidden - 2 * m), 30);
        const double freeSpace = H - 2 * m - ThumbLength;
        ClampThumb();
        const double offset = freeSpace != 0 ? hidden / freeSpace * ThumbPos : 0;
        TopIndex = static_cast<int>(offset / h);
        // At the end of its travel the thumb shows the last full page with no shift, whatever
        // rounding does to the offset.
        const bool atBottom = ThumbPos == std::trunc(freeSpace);
        if (count - MaxVisibleCount < TopIndex || atBottom) TopIndex = count - MaxVisibleCount;
        m_shift = static_cast<int>(std::ceil(offset)) % h;
        // A shifted top row is partly cut off, which opens a gap at the bottom for one more row.
        // PlaceList resets VisibleRowCount at each layout, so the increment doesn't add up.
        if (m_shift != 0) {
            if (atBottom)
                m_shift = 0;
            else
                ++VisibleRowCount;
        }
        const QRectF track(W - m - s, m, s, H - 2 * m);
        TrackRegion = CornerRectPath(track, kContentRadius, false, true, true, false);
        ThumbRegion = CornerRectPath(QRectF(W - m - s, m + ThumbPos, s, ThumbLength), kContentRadius, true,
                                     true, true, true);
    } else {
        TopIndex = 0;
    }
}

// The shapes of the rows in view.
void TZListBoxBase::LayoutRows(int W, int H) {
    const int m = ShadowMargin, h = ItemHeight;
    const int s = m_scrollStrip;
    // The first row may start above the content and the last may end below it. Their shapes are
    // cut to the content, while the uncut y is kept so that text and pictures scroll smoothly.
    for (int p = 0; p < VisibleRowCount; ++p) {
        const int i = TopIndex + p;
        const int y = m + p * h - m_shift;
        const int rowTop = std::max(y, m);
        const int rowBottom = std::min(y + h, H - m);
        if (rowBottom <= rowTop) continue;
        // Rows touching the content's top or bottom get a rounded left corner there; the clip in
        // paintEvent trims the right side.
        const bool first = y <= m, last = y + h >= H - m;
        QPainterPath shape = CornerRectPath(QRectF(m, rowTop, W - 2 * m - s, rowBottom - rowTop),
                                            kContentRadius, first, false, false, last);
        // Index is refreshed for rows in view, and both FormMouseDown and PaintRowText read it
        // from there.
        if (ValidPosition(i)) m_records[static_cast<size_t>(i)]->Index = i;
        // The shape is copied here before the next line moves it away.
        ItemRegions[i] = shape;
        m_rows.push_back({i, y, std::move(shape)});
    }
}

// Caches by path, including the null picture of a file that failed to load, so such a file isn't
// read again on each paint. A side is shrunk to 14 if longer and never enlarged, without keeping
// proportions: 28 x 10 becomes 14 x 10.
QPixmap TZListBoxBase::ImageFilePicture(const QString& path) const {
    auto it = m_imageFiles.find(path);
    if (it != m_imageFiles.end()) return it->second;
    QPixmap pm(path);
    if (!pm.isNull() && (pm.width() > 14 || pm.height() > 14))
        pm = pm.scaled(std::min(14, pm.width()), std::min(14, pm.height()), Qt::IgnoreAspectRatio,
                       Qt::SmoothTransformation);
    if (m_imageFiles.size() > 64) m_imageFiles.clear();
    m_imageFiles[path] = pm;
    return pm;
}

// t is the text's offset from the content's left edge, past any mark or picture. With a time
// column both texts are elided to their columns; without one, the caption gets its full measured
// width plus a little room.
void TZListBoxBase::PaintRowText(QPainter& p, const ItemInfo& record, int t, int y, int, uint32_t textColor) {
    const int m = ShadowMargin, h = ItemHeight;
    const QFont font = ListFont(FontSize);
    p.setFont(font);
    p.setPen(ArgbToQColor(textColor));
    const QFontMetrics fm(font);
    if (ShowTimeColumn) {
        const QRect caption(m + t, y, MaxTextWidth + 5, h);
        p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fm.elidedText(record.Caption, Qt::ElideRight, caption.width()));
        p.setPen(ArgbToQColor(TimeTextColor));
        const QRect time(m + LeftPadding + MaxTextWidth + 15, y, TimeColumnWidth, h);
        p.drawText(time, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fm.elidedText(record.TimeText, Qt::ElideRight, time.width()));
        return;
    }
    const QString text = ValidPosition(record.Index) ? Items[record.Index] : QString();
    const int w = fm.horizontalAdvance(text) + static_cast<int>(5 * Scale);
    p.drawText(QRect(m + t, y, w, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void TZListBoxBase::paintEvent(QPaintEvent*) {
    const int W = width(), H = height(), m = ShadowMargin;
    if (H <= 0 || W <= 0) return;
    QPainter p(this);
    // Source mode replaces the pixels, alpha included, so the shadow's transparency reaches the
    // window as it is. The rest is blended over it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, RenderSoftShadow(W, H, m, kWindowRadius, kShadowCentre, true));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPainterPath content =
        CornerRectPath(QRectF(m, m, W - 2 * m, H - 2 * m), kContentRadius, true, true, true, true);
    p.fillPath(content, Qt::white);
    p.save();
    // Keeps row fills and outlines inside the rounded frame; restore() lifts the clip before the
    // border and scroll bar are drawn.
    p.setClipPath(content);
    for (const Row& row : m_rows) PaintRow(p, row, W);
    p.restore();
    p.setPen(QPen(Palette::PopupBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(content);
    if (ScrollBarVisible) {
        p.fillPath(TrackRegion, TrackColor(m_scrollBarHot));
        p.fillPath(ThumbRegion, m_thumbHot ? Palette::TextSecondary : Palette::FrameGrey);
    }
}

// One row: its fill and outline by hover and selection, its mark or picture, its text.
void TZListBoxBase::PaintRow(QPainter& p, const Row& row, int W) {
    const int m = ShadowMargin, h = ItemHeight;
    const int i = row.position;
    // A row without a record is painted from a blank one, so the code below needs no null checks.
    const ItemInfo& record = ValidPosition(i) ? *m_records[static_cast<size_t>(i)] : m_blankRecord;
    uint32_t fill, outline;
    bool selectedRow = false;
    // With HideSelection a selected row looks like the others. Otherwise a row both hovered and
    // selected takes the hover fill with the highlight outline, so that case must come before the
    // two single ones.
    if (HideSelection) {
        fill = outline = i == HoverIndex ? HoverColor : Palette::White.rgba();
    } else if (i == HoverIndex && i == ItemIndex) {
        fill = HoverColor;
        outline = HighlightColor;
        selectedRow = true;
    } else if (i == HoverIndex) {
        fill = outline = HoverColor;
    } else if (i == ItemIndex) {
        fill = outline = HighlightColor;
        selectedRow = true;
    } else {
        fill = BackgroundColor;
        outline = Palette::White.rgba();
    }
    p.fillPath(row.shape, ArgbToQColor(fill));
    p.setPen(QPen(ArgbToQColor(outline), 1));
    p.drawPath(row.shape);

    int t = 10;
    const int y = row.y;
    if (ShowCheckMarks) {
        const int cw = m_checkImages->Width(), ch = m_checkImages->Height();
        if (CheckMarkOnRight) {
            if (record.Checked && record.Enabled)
                m_checkImages->Draw(p, W - cw - m - 12, y + (h - ch) / 2, 0);
        } else {
            // The room for the mark is reserved whether or not the row is checked, so captions
            // line up.
            t = cw + 16;
            if (record.Checked && record.Enabled) m_checkImages->Draw(p, m + 10, y + (h - ch) / 2, 0);
        }
    } else if (record.UseImageFile) {
        const QPixmap pm = ImageFilePicture(record.ImageFile);
        if (!pm.isNull()) p.drawPixmap(m + 10, y + (h - pm.width()) / 2, pm);
        t += selectedRow ? pm.width() + 6 : 20;
    } else if (const TImageList* list = selectedRow ? HotImages : Images) {
        list->Draw(p, m + 10, y + (h - list->Width()) / 2, record.Id);
        t += list->Width() + 6;
    }
    // Selection outranks the checked state, which outranks the disabled one.
    uint32_t textColor = FontColor;
    if (selectedRow)
        textColor = SelectedFontColor;
    else if (record.Checked)
        textColor = HighlightColor;
    else if (!record.Enabled)
        textColor = DisabledFontColor;
    PaintRowText(p, record, t, y, W, textColor);
    if (record.HasSubMenu) {
        const int ah = m_checkImages->Height();
        // The arrow comes from the same list as the check mark, so a list given to
        // SetCheckImageList needs both pictures.
        m_checkImages->Draw(p, SubMenuArrowX(W), y + (h - ah) / 2, 1);
    }
}

void TZListBoxBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ShapeForDisplay();
}

void TZListBoxBase::showEvent(QShowEvent* event) {
    // Shaped before the base class handles the event, since the compositing state may differ from
    // the last opening.
    ShapeForDisplay();
    QWidget::showEvent(event);
}

// Without a compositing manager the transparent shadow round the list shows black: there the
// list is its frame alone.
void TZListBoxBase::ShapeForDisplay() {
    Compositing::ShapeToBodyUnlessComposited(
        this, [this] { return Compositing::InsideMargin(this, ShadowMargin); });
}

// The window includes the shadow margin, so it starts that much further up and left: with a margin
// of 16, (100, 200) puts it at (84, 184). DrawList may still move it to fit the screen.
void TZListBoxBase::ShowAt(int x, int y) {
    move(x - ShadowMargin, y - ShadowMargin);
    ShowList();
}

void TZListBoxBase::ShowList() {
    IsShown = true;
    // Laid out before show(), so the window appears with its final size and place.
    DrawList();
    show();
    raise();
}

void TZListBoxBase::CloseListCore() {
    BeforeClose();
    const bool wasShown = IsShown;
    // Cleared before the callback and before hide(): hideEvent would otherwise see a list still
    // shown and start a second closing.
    IsShown = false;
    if (wasShown && OnCloseUp) OnCloseUp(this);
    hide();
}

// Closes the linked list too, unless the mouse is pressed in it or the cursor is over it, as when
// the user moves from one list to the other.
void TZListBoxBase::AutoClose() {
    if (LinkedList && !LinkedList->m_pressed) {
        if (!LinkedList->geometry().contains(QCursor::pos())) {
            LinkedList->KeepOpen = false;
            LinkedList->CloseListCore();
        }
    }
    CloseListCore();
}

void TZListBoxBase::FormMouseMove(const QPoint& pt) {
    // A drag adds the distance since the previous move, so going from y 50 to 58 moves the thumb
    // by 8. It goes on when the pointer slips off the thumb.
    if (m_dragging) {
        const QPoint prev = g_haveMovePos ? g_prevMovePos : m_downPoint;
        SetThumbPos(ThumbPos + (pt.y() - prev.y()));
        ClampThumb();
    }
    // Stored after the drag step, which needs the older position.
    g_prevMovePos = pt;
    g_haveMovePos = true;
    if (ThumbRegion.contains(pt)) {
        m_thumbHot = m_scrollBarHot = true;
        HoverIndex = -1;
    } else if (TrackRegion.contains(pt)) {
        m_thumbHot = false;
        m_scrollBarHot = true;
    } else {
        m_thumbHot = m_scrollBarHot = false;
        int hover = -1;
        for (const auto& [pos, region] : ItemRegions) {
            // Disabled rows take no hover, so HoverIndex becomes -1 over them.
            if (!ValidPosition(pos) || !region.contains(pt) || !m_records[static_cast<size_t>(pos)]->Enabled)
                continue;
            hover = pos;
            break;
        }
        HoverIndex = hover;
        // Fires on each move over an enabled row, not just when the row changes.
        if (hover >= 0 && OnItemHover) OnItemHover(hover);
    }
    DrawList();
}

void TZListBoxBase::FormMouseDown(Qt::MouseButton, const QPoint& pt) {
    m_downPoint = pt;
    if (!g_haveMovePos) g_prevMovePos = pt;
    // AutoClose of a list linked to this one reads this to leave it open during a press.
    m_pressed = true;
    if (ThumbRegion.contains(pt)) {
        m_dragging = true;
    } else {
        // The click handlers may delete this list; the guarded pointer shows it before a member is
        // touched again.
        QPointer<TZListBoxBase> self(this);
        for (const auto& [pos, region] : ItemRegions) {
            if (!ValidPosition(pos)) break;
            ItemInfo* record = m_records[static_cast<size_t>(pos)].get();
            if (!record->Enabled || !region.contains(pt)) continue;
            ItemIndex = record->Index;
            // Toggled through SetItemChecked so that the exclusive group is kept.
            if (ToggleCheckOnClick) {
                SetItemChecked(record->Index, !record->Checked);
                AfterClickToggle(*record);
            }
            // Copied before closing, because OnCloseUp may refill the list and destroy the record.
            const TNotifyEvent onClick = record->OnClick;
            if (CloseOnClick) CloseListCore();
            if (onClick) onClick(this);
            if (!self) return;
            if (OnItemClick) OnItemClick(this);
            if (!self) return;
            // A handler may have rebuilt ItemRegions, so the loop must end here and not step its
            // iterator.
            break;
        }
    }
    DrawList();
}

void TZListBoxBase::FormMouseUp() {
    m_pressed = false;
    m_dragging = false;
}

// Leaving the window ends a thumb drag; the hovered row stays as it was.
void TZListBoxBase::FormMouseLeave() {
    m_pressed = false;
    m_dragging = false;
}

void TZListBoxBase::FormMouseWheel(int delta) {
    if (!ScrollBarVisible) return;
    // A notch of 120 moves the thumb, not the rows, by one item height. Where 270 pixels of travel
    // cover 600 hidden ones, 30 on the thumb scroll the rows by about 67.
    SetThumbPos(ThumbPos - (delta / 120) * ItemHeight);
    ClampThumb();
    DrawList();
}

void TZListBoxBase::mouseMoveEvent(QMouseEvent* event) {
    FormMouseMove(event->position().toPoint());
}

void TZListBoxBase::mousePressEvent(QMouseEvent* event) {
    // A press outside the window reaches the pop-up first: it closes as the toolkit's pop-ups do.
    if (!rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    FormMouseDown(event->button(), event->position().toPoint());
}

void TZListBoxBase::mouseReleaseEvent(QMouseEvent*) {
    FormMouseUp();
}

void TZListBoxBase::leaveEvent(QEvent*) {
    FormMouseLeave();
}

void TZListBoxBase::wheelEvent(QWheelEvent* event) {
    FormMouseWheel(event->angleDelta().y());
    // Accepted even when there is nothing to scroll, so the wheel isn't passed on to the parent.
    event->accept();
}

// KeepOpen refuses close requests, but CloseListCore still works because hide() sends no close
// event.
void TZListBoxBase::closeEvent(QCloseEvent* event) {
    if (KeepOpen) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// A hide while KeepOpen is set leaves IsShown true and OnCloseUp unfired, so the list still counts
// as open.
void TZListBoxBase::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden without CloseList: the pop-up closed itself (a click elsewhere, the application
    // losing the focus, Escape).
    if (IsShown && !KeepOpen) AutoClose();
}
