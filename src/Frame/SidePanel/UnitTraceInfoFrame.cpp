/*
 * Lays out and fills a two-line head above a table of visited pages. The setters write texts,
 * icons and rows; those that change a head text run LayoutHead afterwards, because positions
 * follow from the text widths. SetRows keeps each address in its title cell, where the click
 * handler and the mouse handling of the event filter read it back. OpenableAddress is the one test
 * behind the link look, the hand cursor and the click, so the three agree on what can be opened.
 */
#include "Frame/SidePanel/UnitTraceInfoFrame.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Frame/SidePanel/BrowserSystemNames.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel {

namespace {

constexpr int kHeadHeight = 60;
constexpr int kIconSize = 16;
constexpr int kWheelRows = 3;

QString TraceText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TTraceInfoFrame", key, def));
}

// Plain text format keeps the label from guessing: a text such as "<b>x</b>" is shown with its
// tags and not rendered as markup.
QLabel* HeadLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TTraceInfoFrame::TTraceInfoFrame(QWidget* owner) : QWidget(owner) {
    TRACE_IN();
    setObjectName(QStringLiteral("TraceInfoFrame"));
    m_head = new QWidget(this);
    m_head->setObjectName(QStringLiteral("pnlHead"));
    m_head->setFixedHeight(kHeadHeight);
    Label1 = HeadLabel(m_head, "Label1");
    Label2 = HeadLabel(m_head, "Label2");
    Label3 = HeadLabel(m_head, "Label3");
    Label4 = HeadLabel(m_head, "Label4");
    label_System = HeadLabel(m_head, "label_System");
    label_PageCount = HeadLabel(m_head, "label_PageCount");
    label_Browser = HeadLabel(m_head, "label_Browser");
    label_StayTime = HeadLabel(m_head, "label_StayTime");
    image_System = HeadLabel(m_head, "image_System");
    image_Browser = HeadLabel(m_head, "image_Browser");
    for (QLabel* image : {image_System, image_Browser}) image->setFixedSize(kIconSize, kIconSize);

    adv_TraceInfoList = new QTableWidget(0, 2, this);
    adv_TraceInfoList->setObjectName(QStringLiteral("adv_TraceInfoList"));
    adv_TraceInfoList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    adv_TraceInfoList->setSelectionMode(QAbstractItemView::NoSelection);
    // With scrolling per item the scroll bar's value counts rows, not pixels. ScrollRows relies on
    // this when it adds a number of rows to that value.
    adv_TraceInfoList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    adv_TraceInfoList->verticalHeader()->hide();
    adv_TraceInfoList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    adv_TraceInfoList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    adv_TraceInfoList->setShowGrid(false);
    adv_TraceInfoList->setWordWrap(false);
    // Without tracking, move events come only while a button is held, and the cursor set in
    // eventFilter would not follow the mouse.
    adv_TraceInfoList->setMouseTracking(true);
    // The table's mouse and wheel events are delivered to its viewport, so the filter has to sit
    // there and not on the table itself.
    adv_TraceInfoList->viewport()->installEventFilter(this);
    connect(adv_TraceInfoList, &QTableWidget::cellClicked, this,
            [this](int row, int column) { adv_TraceInfoListClickCell(row, column); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_head);
    layout->addWidget(adv_TraceInfoList, 1);

    // Must run after the labels exist, since it writes their texts and lays them out.
    InitLanguage();
    UpdateControlsFont(adv_TraceInfoList);
    auto* title = new QTableWidgetItem(TraceText(10004, "页面标题"));
    auto* time = new QTableWidgetItem(TraceText(10005, "访问时间"));
    for (QTableWidgetItem* item : {title, time}) item->setForeground(Palette::TextFaint);
    adv_TraceInfoList->setHorizontalHeaderItem(0, title);
    adv_TraceInfoList->setHorizontalHeaderItem(1, time);
    LayoutHead();
    TRACE_OUT(0);
}

TTraceInfoFrame::~TTraceInfoFrame() = default;

void TTraceInfoFrame::InitLanguage() {
    const struct {
        QLabel* label;
        int key;
        const char* def;
    } texts[] = {{Label1, 10000, "操作系统："},
                 {Label2, 10001, "浏览页数："},
                 {Label3, 10002, "浏览器："},
                 {Label4, 10003, "停留总时长："}};
    for (const auto& t : texts) {
        t.label->setText(TraceText(t.key, t.def));
        t.label->setToolTip(t.label->text());
    }
    LayoutHead();
}

void TTraceInfoFrame::LayoutHead() {
    // Two lines: system and page count above, browser and stay time below; the right-hand
    // column stands 90 px after the end of the system text.
    const int rowH = kHeadHeight / 2;
    const auto place = [rowH](QLabel* label, int x, int line) {
        const QSize hint = label->sizeHint();
        label->setGeometry(x, line * rowH + (rowH - hint.height()) / 2, hint.width(), hint.height());
        return x + hint.width();
    };
    // As place, for the fixed icon size; the returned position leaves a gap of 4 px, so an icon at
    // x 80 lets its text start at 100.
    const auto placeIcon = [rowH](QLabel* icon, int x, int line) {
        icon->move(x, line * rowH + (rowH - kIconSize) / 2);
        return x + kIconSize + 4;
    };
    int x = place(Label1, 8, 0);
    x = placeIcon(image_System, x + 2, 0);
    const int systemEnd = place(label_System, x, 0);
    int bx = place(Label3, 8, 1);
    bx = placeIcon(image_Browser, bx + 2, 1);
    const int browserEnd = place(label_Browser, bx, 1);
    // Both lines use the same start for the right-hand column, so it stays aligned and clears the
    // longer left side. With systemEnd 150, browserEnd 180 and a Label1 width of 70, the largest
    // of 150, 180 and 130 is taken and the column starts at 270.
    const int right = std::max({systemEnd, browserEnd, Label1->width() + 60}) + 90;
    place(label_PageCount, place(Label2, right, 0) + 10, 0);
    place(label_StayTime, place(Label4, right, 1) + 10, 1);
    for (QLabel* l : {label_System, label_PageCount, label_Browser, label_StayTime})
        l->setVisible(!l->text().isEmpty());
}

void TTraceInfoFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutHead();
}

void TTraceInfoFrame::SetCaption(const QString& systemText) {
    TRACE_IN();
    // An unchanged text needs no new layout, as the column positions would come out the same.
    if (label_System->text() != systemText) {
        label_System->setText(systemText);
        label_System->setToolTip(systemText);
        LayoutHead();
    }
    TRACE_OUT(0);
}

void TTraceInfoFrame::SetBrowserText(const QString& text) {
    label_Browser->setText(text);
    label_Browser->setToolTip(text);
    LayoutHead();
}

// Shows the picture at the index, or clears and hides the label when there is none. A negative
// index is the normal "no icon" and passes silently; one past the end of the list is logged, since
// the index and the picture list then disagree.
void TTraceInfoFrame::ShowIcon(QLabel* label, const std::vector<std::string>& pictures, int index) {
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        if (index >= 0) LOG_ERROR("SetBitmap Failed", "icon index out of range: " + std::to_string(index));
        label->clear();
        label->setVisible(false);
        return;
    }
    label->setPixmap(
        Pictures::Pixmap(QString::fromStdString(pictures[index]), QSize(kIconSize, kIconSize), label));
    label->setVisible(true);
}

void TTraceInfoFrame::SetBitmap(int browserIndex, int systemIndex) {
    TRACE_IN();
    // The indexes are kept as given, even when ShowIcon finds no picture for them.
    m_browserIndex = browserIndex;
    m_systemIndex = systemIndex;
    ShowIcon(image_Browser, BrowserIconPictures(), browserIndex);
    ShowIcon(image_System, SystemIconPictures(), systemIndex);
    TRACE_OUT(0);
}

QString TTraceInfoFrame::VisitTimeText(int64_t ms) {
    // The eight hours are added to the seconds and the result is formatted as UTC, which keeps the
    // computer's own zone out of it. 0 ms gives 08:00; 57600000 ms gives 57600 + 28800 = 86400 s,
    // which is 00:00 of the next day.
    const qint64 seconds = ms / 1000 + 28800;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("hh:mm"));
}

QString TTraceInfoFrame::OpenableAddress(const std::string& address) {
    const QString text = QString::fromStdString(address).trimmed();
    return !text.isEmpty() && IsWebAddress(QUrl(text)) ? text : QString();
}

void TTraceInfoFrame::SetRows(const std::vector<Row>& rows) {
    // Painting is held back until the rows are complete, so the half-filled table is not drawn;
    // the matching call after the loop must be reached for the table to paint again.
    adv_TraceInfoList->setUpdatesEnabled(false);
    adv_TraceInfoList->clearContents();
    // The rows must exist before setItem is called, which has no place for an item outside the
    // table's row count.
    adv_TraceInfoList->setRowCount(static_cast<int>(rows.size()));
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    label_PageCount->setText(QString::number(rows.size()) + (english ? " " : "") +
                             QString::fromStdString(AppLanguage::GetInstance()->GetText(
                                 "TVisitorChatOperationUpFrame", 10058, "页")));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[r];
        const QString address = QString::fromStdString(row.address).trimmed();
        // A page without a title is listed under its address, so the row is not blank.
        const QString title = QString::fromStdString(row.title.empty() ? row.address : row.title);
        auto* cell = new QTableWidgetItem(title);
        cell->setToolTip(title);
        // The address is kept even when it cannot be opened, so that a click on it can log its
        // scheme. A cell without this data counts as having no address.
        if (!address.isEmpty()) cell->setData(Qt::UserRole, address);
        // Only what a click opens looks like a link.
        if (!OpenableAddress(row.address).isEmpty()) {
            QFont font = cell->font();
            font.setUnderline(true);
            cell->setFont(font);
            cell->setForeground(Palette::TraceLink);
        }
        adv_TraceInfoList->setItem(r, 0, cell);
        adv_TraceInfoList->setItem(r, 1, new QTableWidgetItem(VisitTimeText(row.visitTimeMs)));
    }
    adv_TraceInfoList->setUpdatesEnabled(true);
    LayoutHead();
}

void TTraceInfoFrame::SetNoVisitor() {
    adv_TraceInfoList->clearContents();
    adv_TraceInfoList->setRowCount(0);
    // An empty count makes LayoutHead hide the label. The system and browser texts and both icons
    // are left as they are.
    label_PageCount->clear();
    LayoutHead();
}

void TTraceInfoFrame::adv_TraceInfoListClickCell(int row, int column) {
    // Only the title column acts on a click; the time column carries no address.
    if (column != 0) return;
    QTableWidgetItem* cell = adv_TraceInfoList->item(row, 0);
    const std::string address = cell ? cell->data(Qt::UserRole).toString().toStdString() : std::string();
    if (address.empty()) {
        LOG_ERROR("adv_TraceInfoListClickCell", "strUrl is NULL!");
        return;
    }
    // The stored address may be one that is not shown as a link, so it is tested again here before
    // it goes to the default browser.
    const QString openable = OpenableAddress(address);
    if (openable.isEmpty()) {
        LOG_WARN("adv_TraceInfoListClickCell",
                 "trace address not opened: scheme " +
                     QUrl(QString::fromStdString(address)).scheme().toStdString());
        return;
    }
    LaunchDefaultBrowserWithUrl(openable.toStdString());
}

void TTraceInfoFrame::ScrollRows(int delta) {
    QScrollBar* bar = adv_TraceInfoList->verticalScrollBar();
    // The sum is held within the bar's range, so scrolling past either end stops at the first or
    // last position.
    bar->setValue(std::clamp(bar->value() + delta, bar->minimum(), bar->maximum()));
}

bool TTraceInfoFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == adv_TraceInfoList->viewport()) {
        if (event->type() == QEvent::Wheel) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            // A wheel notch is 120 units, positive when turned away from the user. 240 gives 2
            // notches and -6 rows, towards the top; -120 gives 3 rows down. A delta smaller than
            // 120 either way divides to 0 and moves nothing.
            const int notches = wheel->angleDelta().y() / 120;
            if (notches != 0) ScrollRows(-notches * kWheelRows);
            // The event is consumed here, otherwise the table would add its own wheel scrolling to
            // these rows.
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            QTableWidgetItem* item = adv_TraceInfoList->itemAt(move->position().toPoint());
            // itemAt gives null below the last row, so the item is tested first; the arrow is set
            // again as soon as the mouse leaves a link.
            const bool link = item && item->column() == 0 &&
                              !OpenableAddress(item->data(Qt::UserRole).toString().toStdString()).isEmpty();
            adv_TraceInfoList->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    // Mouse moves also end up here, so the table still gets them after the cursor is set.
    return QWidget::eventFilter(watched, event);
}

}  // namespace Quillmead::Vostrel
