/*
 * Shows the members that can be mentioned in a list beside the caret and hands the chosen one back
 * as the path of a small picture of "@name". SetMembers stores the members, ShowList filters,
 * sizes and places the list, and a click or ChooseCurrent leads through SelectMember to
 * OnSelectComplete. The keyboard focus stays with the input box, so the highlight is a flag on the
 * model's rows, moved by SetCurrent, instead of a selection. Rows of the model and entries of
 * m_shown share their numbering and must be rebuilt together.
 */
#include "Frame/VisitorChat/UnitAtListForm.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <filesystem>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/UnitShadow.h"
#include "Frame/VisitorChat/ChatInputRules.h"
#include "model/CommonFunc.h"
#include "model/ImgNodeFlags.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/WorkArea.h"

namespace {

// SetFilterText and SetCurrent write these roles and the row delegate reads them; they start above
// Qt::UserRole to keep clear of Qt's own.
constexpr int kAtNameRole = Qt::UserRole + 1;
constexpr int kAtCorporationRole = Qt::UserRole + 2;
constexpr int kAtCurrentRole = Qt::UserRole + 3;

// A scale of zero or less counts as 1, otherwise rows and list would shrink to nothing.
double AtListScale() {
    const double s = AppLanguage::GetInstance()->GetSystemScale();
    return s > 0 ? s : 1.0;
}

// A row: the name, then "@" and the corporation in smaller grey; the hovered and the current
// row on a light grey.
class AtRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the whole row without the base class, so no selection or focus marks appear; what a
    // row shows comes from the three roles and the mouse state.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const double s = AtListScale();
        p->save();
        const bool hot = option.state & QStyle::State_MouseOver;
        p->fillRect(option.rect,
                    hot || index.data(kAtCurrentRole).toBool() ? Palette::PanelGrey : Palette::White);
        const QString name = index.data(kAtNameRole).toString();
        const QString corp = index.data(kAtCorporationRole).toString();
        QFont font = option.font;
        p->setFont(font);
        p->setPen(Palette::Black);
        const QFontMetrics fm(font);
        const int x = option.rect.left() + static_cast<int>(16 * s);
        const int nameWidth = fm.horizontalAdvance(name);
        p->drawText(QRect(x, option.rect.top(), option.rect.width() - x, option.rect.height()),
                    Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, name);
        if (!corp.isEmpty()) {
            QFont small = font;
            // Never below 8 pixels, however small the scale; at scale 1.5 it is 18.
            small.setPixelSize(std::max(8, static_cast<int>(12 * s)));
            p->setFont(small);
            p->setPen(Palette::CaptionGrey);
            // Placed after the name's width as measured in the larger font, so fm must be taken
            // before the font changes.
            const int cx = x + nameWidth + static_cast<int>(4 * s);
            p->drawText(
                QRect(cx, option.rect.top(), std::max(0, option.rect.right() - cx), option.rect.height()),
                Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, QStringLiteral("@") + corp);
        }
        p->restore();
    }
    // ShowList computes the list's height from the same row height and scale; change both together
    // or rows are cut off.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(TAtListForm::kWidth, static_cast<int>(TAtListForm::kRowHeight * AtListScale()));
    }
};

}  // namespace

// Created without a Qt parent, as a top-level tool window that refuses the focus; m_owner is the
// input box that placing and focus refer to.
TAtListForm::TAtListForm(QWidget* owner)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint),
      m_owner(owner) {
    setObjectName(QStringLiteral("AtListForm"));
    setWindowTitle(QStringLiteral("AtListForm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Wayland does not let a client place its top-level windows on the screen, so there the picker
    // becomes a plain child of the owner's window and ShowList converts its position to that
    // window's coordinates.
    m_overlay = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (m_overlay && owner) {
        setParent(owner->window(), Qt::Widget);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // As a child widget the picker would otherwise let the window behind it show through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Palette::White);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    m_view = new QListView(this);
    m_view->setObjectName(QStringLiteral("VTree"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setMouseTracking(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The highlighted row is marked by kAtCurrentRole alone; a selection would be a second,
    // competing mark.
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setUniformItemSizes(true);
    // The picker's height is set at each showing; the list never asks for more.
    m_view->setMinimumSize(0, 0);
    m_view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(GetControlFontName());
    font.setPixelSize(14);
    m_view->setFont(font);
    m_model = new QStandardItemModel(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new AtRowDelegate(m_view));
    // Clicks arrive at the viewport, not at the view itself, so eventFilter has to watch that
    // widget.
    m_view->viewport()->installEventFilter(this);
    // Keeps the layout from forcing a minimum size on the picker, whose height ShowList sets for
    // the number of rows.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_view);
    resize(kWidth, 314);
    hide();
    // The shadow is a window of its own and is made only where the picker is one too; ShadowForm
    // is tested before each use for that reason.
    if (!m_overlay) {
        ShadowForm = new TShadowForm(this);
        ShadowForm->setObjectName(QStringLiteral("AtListShadow"));
        ShadowForm->SetShadowStyle(1);
        // Activated on show like the picker on some platforms: it hands the keys back too.
        ShadowForm->installEventFilter(this);
    }
}

TAtListForm::~TAtListForm() = default;

// Only stores the members and marks the rows stale; the visible list changes at the next ShowList
// or SetFilterText.
void TAtListForm::SetMembers(const std::vector<AtInfoItem>& members) {
    if (&members == &m_all) return;
    std::vector<AtInfoItem> offered;
    offered.reserve(members.size());
    for (const AtInfoItem& item : members) {
        // SelectMember builds a file name from the id, so a member that fails here is left out of
        // the list and is not found by GetMentionText either.
        if (!Quillmead::Vostrel::ChatInput::IsSafeMentionId(item.wxid)) {
            LOG_WARN("TAtListForm::SetMembers", "a member id that cannot name a file is not offered");
            continue;
        }
        offered.push_back(item);
    }
    // An unchanged list leaves the rows valid, so a repeated delivery does not throw the highlight
    // back to the first row.
    if (offered == m_all) return;
    m_all = std::move(offered);
    m_rowsStale = true;
}

// Rebuilds m_shown and the model in the same order, which lets a row number index both. The filter
// matches anywhere in the name and is case-sensitive; an empty one keeps everybody. Returns the
// number of rows.
int TAtListForm::SetFilterText(const std::string& filter) {
    m_filter = filter;
    m_rowsStale = false;
    m_model->clear();
    m_shown.clear();
    for (const AtInfoItem& item : m_all)
        if (filter.empty() || item.nickName.find(filter) != std::string::npos) m_shown.push_back(item);
    for (const AtInfoItem& item : m_shown) {
        auto* row = new QStandardItem;
        row->setData(QString::fromStdString(item.nickName), kAtNameRole);
        row->setData(QString::fromStdString(item.corporation), kAtCorporationRole);
        // The rows carry no display text, so a screen reader needs the name under this role.
        row->setData(QString::fromStdString(item.nickName), Qt::AccessibleTextRole);
        m_model->appendRow(row);
    }
    // The old number belongs to rows that were deleted above.
    m_current = -1;
    SetCurrent(m_shown.empty() ? -1 : 0);
    return static_cast<int>(m_shown.size());
}

// Takes the flag from the old row before setting it on the new one, so at most one row is
// highlighted; -1 leaves none.
void TAtListForm::SetCurrent(int row) {
    if (m_current >= 0 && m_current < m_model->rowCount())
        m_model->item(m_current)->setData(false, kAtCurrentRole);
    m_current = row;
    if (row >= 0 && row < m_model->rowCount()) {
        m_model->item(row)->setData(true, kAtCurrentRole);
        m_view->scrollTo(m_model->index(row, 0));
    }
}

// x and y are screen coordinates at the caret's line. The order matters: rows first, since their
// number gives the height, then the place, then the shadow, which reads the finished geometry.
void TAtListForm::ShowList(const std::string& filter, const QFont& font, int x, int y) {
    m_mentionFont = font;
    // The same rows again (the box refocused): the highlighted row stays.
    const int n = !m_rowsStale && isVisible() && filter == m_filter ? static_cast<int>(m_shown.size())
                                                                    : SetFilterText(filter);
    const double s = AtListScale();
    // The 8 stands for the layout's margins of 4 above and below. The cap on the next line is 240
    // at scale 1 and 360 at 1.5; longer lists scroll.
    int height = static_cast<int>(s * (kRowHeight * n + 8));
    if (height > s * 240) height = static_cast<int>(s * 240);
    int top = y - height - 10;
    if (n == 0) {
        hide();
        return;
    }
    if (!m_overlay) {
        // Above the caret's line where the work area has the room, else below it.
        const QRect area = WorkArea::Of(m_owner ? m_owner->window() : this);
        // With y 100, a height of 120 and an area starting at 0, top is -30, so the list goes
        // below: a font 20 high gives 100 + 20 + 10 = 130.
        if (!area.isEmpty() && top < area.top()) top = y + QFontMetrics(font).height() + 10;
        const QPoint inside =
            area.isEmpty() ? QPoint(x, top) : WorkArea::Inside(QRect(x, top, kWidth, height), area);
        x = inside.x();
        top = inside.y();
    }
    QPoint at(x, top);
    if (m_overlay && parentWidget()) at = parentWidget()->mapFromGlobal(at);
    setGeometry(at.x(), at.y(), kWidth, height);
    if (ShadowForm) {
        // The shadow's band overlaps the picker by 3 pixels on each side.
        // Around the geometry the picker took, which its size limits may have bent.
        ShadowForm->ShowAround(geometry(), 3);
    }
    // The picker belongs to the window of its input box: the window manager keeps it above that
    // window, maximised or not, though it never takes the focus.
    if (!m_overlay && m_owner && m_owner->window()->windowHandle()) {
        // Forces the native window into being, since windowHandle() is null before that and the
        // transient parent should be set before the first show.
        winId();
        if (windowHandle()) windowHandle()->setTransientParent(m_owner->window()->windowHandle());
    }
    if (!isVisible()) show();
    raise();
}

// Runs however the picker gets hidden, so the shadow cannot stay behind alone.
void TAtListForm::hideEvent(QHideEvent* event) {
    if (ShadowForm) ShadowForm->hide();
    QWidget::hideEvent(event);
}

// No exception from hiding reaches the caller.
void TAtListForm::HideList() {
    try {
        hide();
    } catch (...) {
    }
}

// Stops at the first row and does not wrap round; SelectNext stops at the last in the same way.
void TAtListForm::SelectPrev() {
    if (m_current > 0) SetCurrent(m_current - 1);
    m_view->viewport()->update();
}

void TAtListForm::SelectNext() {
    if (m_current >= 0 && m_current + 1 < static_cast<int>(m_shown.size())) SetCurrent(m_current + 1);
    m_view->viewport()->update();
}

void TAtListForm::ChooseCurrent() {
    if (m_current < 0 || m_current >= static_cast<int>(m_shown.size())) return;
    // A copy, because the callback run by SelectMember may refill m_shown and would leave a
    // reference dangling.
    const AtInfoItem item = m_shown[static_cast<size_t>(m_current)];
    SelectMember(item);
    HideList();
}

// Searches m_all, not m_shown, so the current filter has no influence. The trailing space belongs
// to the mention; an unknown id gives an empty text.
std::string TAtListForm::GetMentionText(const std::string& wxid) const {
    if (wxid == "@all") return "@所有人 ";
    for (const AtInfoItem& item : m_all)
        if (item.wxid == wxid) return "@" + item.nickName + " ";
    return std::string();
}

void TAtListForm::SelectMember(const AtInfoItem& item) {
    const double s = AtListScale();
    const QString text = QStringLiteral("@") + QString::fromStdString(item.nickName) + QStringLiteral(" ");
    QFont font = m_mentionFont;
    // A font sized in pixels reports -1 points and the other way round, so the test finds the unit
    // in use: 12 points become 11, 14 pixels become 13. A size of 1 or less is left alone, as zero
    // is not a valid size.
    if (font.pointSizeF() > 1)
        font.setPointSizeF(font.pointSizeF() - 1);
    else if (font.pixelSize() > 1)
        font.setPixelSize(font.pixelSize() - 1);
    const QFontMetrics fm(font);
    // At scale 1 a text 100 wide gives 105: 2 pixels before it and 3 after. The minimum of 1
    // avoids a null image.
    const int width = std::max(1, static_cast<int>(5 * s + fm.horizontalAdvance(text)));
    const int height = std::max(1, static_cast<int>(fm.height() - 1 * s));
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and JPEG has no transparency, so the background must be
    // painted.
    picture.fill(Palette::White);
    {
        // The inner block ends the painter before the picture is saved.
        QPainter p(&picture);
        p.setFont(font);
        p.setPen(Palette::Black);
        // drawText with a point takes the baseline, hence the ascent on top of the margin.
        p.drawText(QPoint(static_cast<int>(2 * s), static_cast<int>(1 * s) + fm.ascent()), text);
    }
    const std::string folder = Quillmead::Vostrel::GetRunTempDir();
    std::error_code ec;
    // The error_code form does not throw; if the folder could not be made, the save below fails
    // and is logged.
    std::filesystem::create_directories(folder, ec);
    const std::string path =
        (std::filesystem::path(folder) / (Quillmead::Vostrel::MakeWxidText(item.wxid) + ".jpeg")).string();
    if (!picture.save(QString::fromStdString(path), "JPEG"))
        LOG_WARN("TAtListForm::SelectMember", "save failed");
    if (OnSelectComplete && !path.empty()) OnSelectComplete(path);
}

// Deferred by a zero timer so that the activation under way is finished before the focus moves.
// The QPointer covers an owner deleted meanwhile, and the timer is dropped if the picker itself
// goes first.
void TAtListForm::GiveKeysBack() {
    if (!m_owner) return;
    QPointer<QWidget> owner(m_owner);
    QTimer::singleShot(0, this, [owner] {
        if (!owner) return;
        owner->window()->activateWindow();
        owner->setFocus(Qt::OtherFocusReason);
    });
}

// Qt sends WindowActivate to child widgets as well; without isWindow() the overlay form would pull
// the focus to the box each time the owner's window is activated.
bool TAtListForm::event(QEvent* event) {
    // Some platforms activate a tool window on show despite the hints: the input box keeps the
    // keys, so its window is activated again and the box refocused.
    if (event->type() == QEvent::WindowActivate && isWindow()) GiveKeysBack();
    return QWidget::event(event);
}

bool TAtListForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ShadowForm && event->type() == QEvent::WindowActivate) {
        GiveKeysBack();
        // Not consumed: the shadow still handles its own activation.
        return false;
    }
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
        if (index.isValid()) {
            // ChooseCurrent reads m_current, so the clicked row has to become current first.
            SetCurrent(index.row());
            ChooseCurrent();
        }
        // Every release on the list is consumed, also one beside the rows, which chooses nothing.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
