/*
 * Shows a list whose rows are painted through a delegate. Qt calls the delegate for a row; it
 * passes the row number, state and rectangle to the host's OnDrawItem when that is set, else to
 * the frame's own drawing. That drawing reads the text back from ListBoxInternal, so the list
 * widget stays the one holder of the data.
 */
#include "Controls/UnitListBoxFrame.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "Controls/ControlFonts.h"
#include "Controls/ControlsCommon.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"

namespace {

class ListDelegate : public QStyledItemDelegate {
public:
    explicit ListDelegate(TListBoxFrame* frame) : QStyledItemDelegate(frame), m_frame(frame) {}
    // One fixed height for every row; setUniformItemSizes in the frame's constructor depends on
    // that.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(0, 46); }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Looked up at each paint, so a host may set or clear OnDrawItem after construction.
        if (m_frame->OnDrawItem)
            m_frame->OnDrawItem(p, index.row(), option.state, option.rect);
        else
            m_frame->ListBoxInternalDrawItem(p, index.row(), option.state, option.rect);
    }

private:
    TListBoxFrame* m_frame;
};

}  // namespace

TListBoxFrame::TListBoxFrame(QWidget* owner) : QFrame(owner) {
    if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceIn("TListBoxFrame::TListBoxFrame", __LINE__);
    QFont f(ToQ(InterfacePackFace()));
    f.setPixelSize(14);
    setFont(f);
    ListBoxInternal = new QListWidget(this);
    ListBoxInternal->setFrameShape(QFrame::NoFrame);
    // Parented to the frame, so the delegate's back pointer never outlives it.
    ListBoxInternal->setItemDelegate(new ListDelegate(this));
    ListBoxInternal->setMouseTracking(true);
    ListBoxInternal->setUniformItemSizes(true);
    QPalette pal = ListBoxInternal->palette();
    pal.setColor(QPalette::Base, Palette::PaleGrey);
    ListBoxInternal->setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBoxInternal);
    resize(130, 274);
    if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceOut("TListBoxFrame::TListBoxFrame", __LINE__, "");
}

// Selection is tested first: a selected row under the mouse stays white.
QColor TListBoxFrame::RowColor(QStyle::State state) {
    if (state & QStyle::State_Selected) return Qt::white;
    if (state & QStyle::State_MouseOver) return Palette::ListRowHot;
    return Palette::PaleGrey;
}

void TListBoxFrame::ListBoxInternalDrawItem(QPainter* p, int index, QStyle::State state,
                                            const QRect& rect) const {
    const char* category = "TListBoxFrame::ListBoxInternalDrawItem";
    if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceIn(category, __LINE__);
    // A null painter or a row outside the list draws nothing, and item() below cannot return null.
    if (p && index >= 0 && index < ListBoxInternal->count()) {
        p->fillRect(rect, RowColor(state));
        p->setFont(font());
        p->setPen(palette().color(QPalette::WindowText));
        const QString text = ListBoxInternal->item(index)->text();
        const QFontMetrics fm(font());
        // drawText takes the baseline, hence the ascent: in a 46-pixel row, a font 20 high with
        // ascent 15 gets its baseline 13 + 15 = 28 below the top.
        p->drawText(rect.left() + 20, (rect.height() - fm.height()) / 2 + rect.top() + fm.ascent(), text);
    }
    if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceOut(category, __LINE__, "");
}
