#include "Controls/UnitZCustomListBoxSas.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "ui/CommonUi.h"

QString TZCustomListBoxSas::HookTargetName;

TZCustomListBoxSas::TZCustomListBoxSas(QWidget* owner, double scale)
    : TZListBoxBase(owner, scale, 32, false) {
    setWindowTitle(QStringLiteral("TZCustomListBoxSas"));
    TimerDraw.setSingleShot(true);
    TimerDraw.setInterval(100);
    connect(&TimerDraw, &QTimer::timeout, this, &TZCustomListBoxSas::TimerDrawTimer);
}

int TZCustomListBoxSas::AddItem(const QString& caption, int id, bool exclusive, TNotifyEvent onClick) {
    auto record = std::make_unique<ItemInfo>();
    record->Id = id;
    record->Caption = caption;
    record->Exclusive = exclusive;
    record->OnClick = std::move(onClick);
    AppendRecord(std::move(record));
    TimerDraw.start();
    return GetCount() - 1;
}

void TZCustomListBoxSas::TimerDrawTimer() {
    TimerDraw.stop();
    DrawList();
}

void TZCustomListBoxSas::SetItemChecked(int position, bool checked) {
    ItemInfo* record = GetItemInfo(position);
    if (!record) return;
    if (record->Checked != checked && (checked || AllowUncheck)) record->Checked = checked;
    if (!MultiCheck)
        for (auto& r : m_records)
            if (r.get() != record) r->Checked = false;
    if (record->Exclusive && checked) UncheckExclusiveGroupBut(record);
}

void TZCustomListBoxSas::SetItemIndex(int p) {
    const int c = GetCount(), h = ItemHeight, m = ShadowMargin, H = height();
    if (ScrollBarVisible && p >= 0 && c > 0) {
        const double hidden = static_cast<double>(c - MaxVisibleCount) * h;
        ThumbLength = std::max(static_cast<int>(H - hidden - 2 * m), 30);
        const double freeSpace = H - 2 * m - ThumbLength;
        TopIndex = p >= c - 1 ? p : TopIndex - 1;
        ThumbPos = static_cast<double>(TopIndex * h) / (static_cast<double>(c) * h) * (MaxVisibleCount * h);
        for (int i = 0; i < c && freeSpace != 0; ++i) {
            TopIndex = static_cast<int>(hidden / freeSpace * ThumbPos / h);
            if (TopIndex + 1 <= p && p <= TopIndex + MaxVisibleCount) break;
            ThumbPos += TopIndex + MaxVisibleCount < p ? 0.01 : -0.01;
        }
        ThumbPos = std::clamp(ThumbPos, 0.0, std::max(0.0, freeSpace));
    }
    ItemIndex = p;
    HoverIndex = p;
    if (ToggleCheckOnClick) {
        if (p >= 0)
            SetItemChecked(p, true);
        else
            for (int q = 0; q < c; ++q) SetItemChecked(q, false);
    }
    DrawList();
}

void TZCustomListBoxSas::AfterClickToggle(const ItemInfo& record) {
    if (AllowUncheck && !record.Checked) {
        ItemIndex = -1;
        HoverIndex = -1;
    }
}

void TZCustomListBoxSas::ShowAt(int x, int y) {
    TZListBoxBase::ShowAt(x, y);
    if (MainMenuMode && !LinkedList) {
        HookTargetName = QStringLiteral("BoxSasMainMenu");
        setWindowTitle(HookTargetName);
    }
}

void TZCustomListBoxSas::BeforeClose() {
    setWindowTitle(QStringLiteral("TZCustomListBoxSasHide"));
}

void TZCustomListBoxSas::CloseList(bool closeLinked) {
    if (LinkedList && closeLinked) {
        LinkedList->KeepOpen = false;
        if (auto* sas = qobject_cast<TZCustomListBoxSas*>(LinkedList.data()))
            sas->CloseList(true);
        else
            LinkedList->hide();
    }
    CloseListCore();
}

bool TZCustomListBoxSas::event(QEvent* e) {
    if (e->type() == TWindowMessageEvent::TypeOf(kHookClickMessage)) {
        if (!LinkedList) {
            const QPoint pt = mapFromGlobal(QCursor::pos());
            if (rect().contains(pt)) FormMouseDown(Qt::LeftButton, pt);
        }
        return true;
    }
    return TZListBoxBase::event(e);
}

int TZCustomListBoxSas::AutoWidth(int iconWidth) const {
    int w = TZListBoxBase::AutoWidth(iconWidth);
    if (SubMenuColumn) w += 20;
    if (MinWidth > 0 && w < MinWidth) w = MinWidth;
    return w;
}

void TZCustomListBoxSas::KeepInsideBottom(int& top, int height, const QRect& screen) const {
    // Moved up so that it also clears the taskbar.
    if (top + height > screen.bottom() + 1)
        top = screen.top() + screen.height() - height - Quillmead::Vostrel::GetTaskbarHeight();
}

void TZCustomListBoxSas::PaintRowText(QPainter& p, const ItemInfo& record, int t, int y, int W,
                                      uint32_t textColor) {
    const int m = ShadowMargin, h = ItemHeight;
    p.setPen(ArgbToQColor(textColor));
    if (ShowTimeColumn) {
        const QFont font = ListFont(FontSize);
        p.setFont(font);
        const QFontMetrics fm(font);
        p.drawText(m + t, y + fm.ascent(), record.Caption);
        p.setPen(ArgbToQColor(TimeTextColor));
        const QRect time(m + LeftPadding + MaxTextWidth + 15, y, TimeColumnWidth, h);
        p.drawText(time, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   fm.elidedText(record.TimeText, Qt::ElideRight, time.width()));
        return;
    }
    const QFont font = ListFont(11);
    p.setFont(font);
    int left = m + t;
    int width = static_cast<int>(W - (m + t) - (SubMenuColumn ? 40 : 20) * Scale);
    if (ShowCheckMarks && record.Checked) {
        width = static_cast<int>(width - kCheckListWidth - 5 * Scale);
        if (!CheckMarkOnRight) left -= kCheckListWidth;
    }
    const QFontMetrics fm(font);
    p.drawText(QRect(left, y, std::max(0, width), h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(record.Caption, Qt::ElideRight, std::max(0, width)));
}
