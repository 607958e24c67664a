/*
 * Builds and runs the modal settings window for common replies: a list of page names on the left
 * and, on the right, a stack holding the editor page for the chosen entry. Pages are identified by
 * a kind, the position of their name in the six-name list. Rows shift as entries are withheld for
 * lack of rights, so rows and kinds are translated through the entry text. Closing goes through
 * reject(), which asks about unsaved edits. If the answer is to save, the window stays open until
 * OnUpdateResult reports success and finds nothing modified. Import and export results arrive
 * separately through Notify.
 */
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitListBoxFrame.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitShadow.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "Frame/CannedContent/UnitCompanyFaqManageFrame.h"
#include "Frame/CannedContent/UnitFufManageFrame.h"
#include "Frame/CannedContent/UnitGrouplFaqManageFrame.h"
#include "Frame/CannedContent/UnitMaterialManageFrame.h"
#include "Frame/CannedContent/UnitPersonalFaqManageFrame.h"
#include "Frame/CannedContent/UnitUrlManageFrame.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentSettings.h"
#include "agent/AgentSlots.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/RightIndex.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/UnitCustomMessageBox.h"
#include "ui/WidestText.h"

using Quillmead::Vostrel::AgentCompany;
using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

constexpr const char* kSettingSection = "TCommonReplySettingForm";
// The page list's entries: their font, and the text's room on the left and on the right.
QFont EntryFont(QFont font) {
    font.setFamily(kInterfaceFace);
    font.setPixelSize(14);
    return font;
}
constexpr int kEntryTextLeft = 20;
// Counts only when the list width is computed; DrawEntry does not inset the right edge.
constexpr int kEntryTextRight = 20;
// A name's position here is its page kind, so a language pack's own list must keep the same order.
constexpr const char* kDefaultPageNames = "公司常用语,组内常用语,个人常用语,常用素材,常用链接,常用文件";
constexpr std::size_t kSwitchMaterials = 19;  // "11_20"

// A QPointer turns null by itself when the window is destroyed, so Current() and
// PostUpdateResult() can test it at any time.
QPointer<TCommonReplySettingForm> g_openSettings;

// The page list's rows: 35 pixels high, drawn by the window.
class PageEntryDelegate : public QStyledItemDelegate {
public:
    // The callback captures the window by raw pointer. That holds because the delegate belongs to
    // the list, and the list is a descendant of the window.
    PageEntryDelegate(QObject* parent, std::function<void(QPainter*, int, QStyle::State, const QRect&)> draw)
        : QStyledItemDelegate(parent), m_draw(std::move(draw)) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(0, 35); }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        m_draw(p, index.row(), option.state, option.rect);
    }

private:
    std::function<void(QPainter*, int, QStyle::State, const QRect&)> m_draw;
};

QString SettingText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kSettingSection, key, def));
}

// An administrator, or an operator holding the right.
bool AdminOrRight(const AgentFaces& agent, std::size_t right) {
    // False when there is no current agent, so callers may pass empty faces. LoginOperator is
    // tested as well because it can be null.
    return agent && (agent.settings->IsAdministrator() ||
                     (agent.identity->LoginOperator && agent.identity->LoginOperator->rights.Has(right)));
}

}  // namespace

// The order matters: the columns must exist before the widths are set and the names added, and
// m_pageNames must be filled before ListAllowedPages, which maps entry texts back to kinds.
TCommonReplySettingForm::TCommonReplySettingForm(QWidget* owner) : TModalFormEx(owner) {
    // Borderless and white with the dialogs' title bar, which drags the window.
    QVBoxLayout* border = TPopupTitleFrame::SetUpDialog(this, &PopupTitleFrame1);
    g_openSettings = this;
    CMsgCenter::GetInstance()->RegMsg(MSG_UPLOAD_FAQ_EXCEL_RST, this);
    BuildColumns(border);
    const QStringList six = PageNamesOfLanguage();
    SizeToPageNames(six);
    ListBoxFrame1->ListBoxInternal->addItems(six);

    m_saveOnClose = false;
    m_shadow = new TShadowForm(this);
    m_shadow->BindOwner(1);

    PopupTitleFrame1->setObjectName("PopupTitleFrame1");
    PopupTitleFrame1->LabelTitle->setText(SettingText(10000, "常用回复"));
    setWindowTitle(PopupTitleFrame1->LabelTitle->text());
    connect(PopupTitleFrame1->ButtonClose, &QAbstractButton::clicked, this,
            [this] { PopupTitleFrame1ButtonCloseClick(); });

    if (const AgentFaces agent = CurrentAgentFaces()) {
        QPointer<TCommonReplySettingForm> self(this);
        // The handler ignores the FAQ it receives and only checks the group right again. The
        // QPointer covers an event that arrives after the window is gone.
        m_agentEvents.push_back(agent.eventSlots->OnCommonReplyInfoComing.Subscribe([self](FAQBase*) {
            if (self) self->OnCommonReplyInfoComingImpl();
        }));
    }
    m_pageNames = six;
    ListAllowedPages();
    connect(ListBoxFrame1->ListBoxInternal, &QListWidget::clicked, this,
            [this] { ListBoxFrame1ListBoxInternalClick(); });
    UpdateControlsFont(this);
}

void TCommonReplySettingForm::BuildColumns(QVBoxLayout* border) {
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    border->addLayout(body, 1);
    ListBoxFrame1 = new TListBoxFrame(this);
    ListBoxFrame1->setObjectName("ListBoxFrame1");
    QListWidget* list = ListBoxFrame1->ListBoxInternal;
    list->setFocusPolicy(Qt::TabFocus);  // reached by Tab; its page still changes by mouse only
    // Without tracking, mouse moves would arrive only with a button held, and the hover-dependent
    // drawing would go stale.
    list->setMouseTracking(true);
    // Both need the filter: key presses go to the list itself, mouse moves and leaves to its
    // viewport. ListBoxFrame1 is already assigned here, which eventFilter relies on.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    list->setItemDelegate(new PageEntryDelegate(
        list, [this](QPainter* p, int i, QStyle::State s, const QRect& r) { DrawEntry(p, i, s, r); }));
    QPalette white = list->palette();
    white.setColor(QPalette::Base, Qt::white);
    list->setPalette(white);
    body->addWidget(ListBoxFrame1);
    pnlLevel = new QFrame(this);
    pnlLevel->setObjectName("pnlLevel");
    pnlLevel->setFixedWidth(1);
    pnlLevel->setStyleSheet(
        QStringLiteral("QFrame#pnlLevel{background:%1;}").arg(Palette::Css(Palette::LinePale)));
    body->addWidget(pnlLevel);
    pnlClient = new QWidget(this);
    pnlClient->setObjectName("pnlClient");
    m_stack = new QStackedLayout(pnlClient);
    body->addWidget(pnlClient, 1);
}

QStringList TCommonReplySettingForm::PageNamesOfLanguage() {
    // The six names must also differ from one another, since KindOfName returns the first match.
    // Any other count would break the indexing by kind, hence the fallback to the built-in names.
    QStringList six = SettingText(10009, kDefaultPageNames).split(',');
    if (six.size() != 6) {
        LOG_WARN("TCommonReplySettingForm",
                 "page names of the language pack are not six; the built-in names are used");
        six = QString::fromUtf8(kDefaultPageNames).split(',');
    }
    return six;
}

void TCommonReplySettingForm::SizeToPageNames(const QStringList& names) {
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    // Measured in the font DrawEntry paints with; a different font here would let long names be
    // cut off.
    const QFontMetrics metrics(EntryFont(ListBoxFrame1->ListBoxInternal->font()));
    // The QSize is just a pair: width() is the list's width and height() is the window's width,
    // not a height.
    const QSize widths = ListAndWindowWidth(AppLanguage::GetInstance()->GetSystemScale(),
                                            WidestText(metrics, names), english, kDesignWidth);
    ListBoxFrame1->setFixedWidth(widths.width());
    setFixedSize(widths.height(), kDesignHeight);
}

// Leaves only the permitted entries and builds their pages. The personal page is never removed, so
// the list is not empty afterwards.
void TCommonReplySettingForm::ListAllowedPages() {
    // The six names, less those the operator may not use, removed from the back.
    QListWidget* list = ListBoxFrame1->ListBoxInternal;
    const AgentFaces agent = CurrentAgentFaces();
    const bool company = AdminOrRight(agent, Quillmead::Vostrel::kRightCompanyKnowledge);
    if (!company) {
        // Kinds serve as row numbers here, which works only while nothing above the row has been
        // removed, hence the order from back to front. takeItem hands over ownership, so the item
        // must be deleted.
        delete list->takeItem(kFiles);
        delete list->takeItem(kLinks);
    }
    // Materials need both the function switch and the company knowledge right; either one missing
    // removes the entry.
    if (!(agent && agent.settings->IsFunctionOn(kSwitchMaterials) && company))
        delete list->takeItem(kMaterials);
    if (!GroupAllowed()) delete list->takeItem(kGroup);
    if (!company) delete list->takeItem(kCompany);
    // Creates the pages up front and leaves the last one on top; showEvent later brings up the
    // page of the current entry.
    for (int row = 0; row < list->count(); ++row) ShowFrame(KindOfName(list->item(row)->text()));
}

TCommonReplySettingForm::~TCommonReplySettingForm() {
    // The message center was given a raw pointer to this window in the constructor, so it has to
    // be withdrawn before the object goes.
    CMsgCenter::GetInstance()->UnRegAll(this);
}

TCommonReplySettingForm* TCommonReplySettingForm::Current() {
    return g_openSettings.data();
}

void TCommonReplySettingForm::PostUpdateResult(bool success) {
    QPointer<TCommonReplySettingForm> form = g_openSettings;
    if (!form) return;
    // Queued, so OnUpdateResult, which may close the window, runs from the event loop and not
    // inside the caller. The pointer is tested again because the window can vanish in between.
    QMetaObject::invokeMethod(
        form.data(),
        [form, success] {
            if (form) form->OnUpdateResult(success);
        },
        Qt::QueuedConnection);
}

QSize TCommonReplySettingForm::ListAndWindowWidth(double scale, int namesWidth, bool english,
                                                  int windowWidth) {
    // Sizes are logical pixels here: Qt already scales them, so the wider list of a scaled
    // screen adds its 50 pixels once. The list holds the widest page name with its margins; the
    // window grows by what the list grows past the language's own width.
    const int extra = scale > 1 ? 50 : 0;
    const int base = english ? 201 : 110;
    // Example, not English, scale 1, names 84 wide, windowWidth 900: the list is max(110, 84 + 20
    // + 20) = 124 and the window 900 - 90 + 14 = 824. At scale 1.5 both gain 50, giving 174 and
    // 874.
    const int list = std::max(base, namesWidth + kEntryTextLeft + kEntryTextRight);
    const int window = (english ? windowWidth : windowWidth - 90) + (list - base);
    return QSize(list + extra, window + extra);
}

bool TCommonReplySettingForm::GroupAllowed() const {
    const AgentFaces agent = CurrentAgentFaces();
    // AdminOrRight comes first because it is false for an empty agent, which keeps the settings
    // access after it from being reached.
    return AdminOrRight(agent, Quillmead::Vostrel::kRightGroupFaq) &&
           agent.settings->IsFunctionOn(AgentCompany::kSwitchGroupFaq);
}

int TCommonReplySettingForm::KindOfName(const QString& name) const {
    // Gives -1 for an unknown name, which ShowFrame logs and otherwise ignores.
    return static_cast<int>(m_pageNames.indexOf(name));
}

// Gives -1 for a kind out of range or not listed. With the company and group entries removed, for
// example, the personal page has kind 2 but row 0.
int TCommonReplySettingForm::RowOfKind(int kind) const {
    if (kind < 0 || kind >= m_pageNames.size()) return -1;
    QListWidget* list = ListBoxFrame1->ListBoxInternal;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == m_pageNames[kind]) return row;
    return -1;
}

QList<int> TCommonReplySettingForm::ListedKinds() const {
    QList<int> kinds;
    QListWidget* list = ListBoxFrame1->ListBoxInternal;
    for (int row = 0; row < list->count(); ++row) kinds << KindOfName(list->item(row)->text());
    return kinds;
}

QWidget* TCommonReplySettingForm::Page(int kind) const {
    const auto it = m_pages.find(kind);
    // Null both for a page never built and for one since destroyed; ShowFrame then builds it anew.
    return it == m_pages.end() ? nullptr : it->second.data();
}

QWidget* TCommonReplySettingForm::ShownPage() const {
    return m_stack->currentWidget();
}

// Falls back to the first row when the page is not listed. Only the current row moves:
// setCurrentRow does not emit clicked, so the page itself follows when showEvent runs the click
// handler.
void TCommonReplySettingForm::SelectPage(int pageKind) {
    int row = RowOfKind(pageKind);
    if (row < 0) row = 0;
    ListBoxFrame1->ListBoxInternal->setCurrentRow(row);
}

// Creates a page on first use and reuses it afterwards, so edits in a page survive switching to
// another.
void TCommonReplySettingForm::ShowFrame(int pageKind) {
    QWidget* frame = Page(pageKind);
    if (!frame && pageKind >= 0 && pageKind <= 5) {
        switch (pageKind) {
            case kCompany:
                frame = new TCompanyFaqManageFrame(pnlClient);
                break;
            case kGroup:
                frame = new TGrouplFaqManageFrame(pnlClient);
                break;
            case kPersonal:
                frame = new TPersonalFaqManageFrame(pnlClient);
                break;
            case kMaterials:
                frame = new TMaterialManageFrame(pnlClient);
                break;
            case kLinks:
                frame = new TUrlManageFrame(pnlClient);
                break;
            // Only kind 5 gets here, as the range check above has excluded everything else.
            default:
                frame = new TFufManageFrame(pnlClient);
                break;
        }
        m_stack->addWidget(frame);
        m_pages[pageKind] = frame;
    }
    if (frame) {
        m_stack->setCurrentWidget(frame);
        return;
    }
    LOG_ERROR("TCommonReplySettingForm::ShowFrame",
              "The frame is null, index is " + std::to_string(pageKind));
}

void TCommonReplySettingForm::ListBoxFrame1ListBoxInternalClick() {
    QListWidgetItem* item = ListBoxFrame1->ListBoxInternal->currentItem();
    if (!item) return;
    ShowFrame(KindOfName(item->text()));
}

// Adds or removes the group entry when the permission has changed while the window is open; if
// list and permission already agree, nothing happens.
void TCommonReplySettingForm::OnCommonReplyInfoComingImpl() {
    QListWidget* list = ListBoxFrame1->ListBoxInternal;
    const int groupRow = RowOfKind(kGroup);
    const bool allowed = GroupAllowed();
    if (groupRow >= 0 && !allowed) {
        // Only the entry goes. The page stays in m_pages, so its unsaved edits still count in
        // AnyPageModified.
        delete list->takeItem(groupRow);
        list->setCurrentRow(0);
        if (list->count() > 0) ShowFrame(KindOfName(list->item(0)->text()));
    } else if (groupRow < 0 && allowed) {
        const int companyRow = RowOfKind(kCompany);
        const int current = list->currentRow();
        // The group entry belongs right after the company entry, or at the top when that one is
        // not listed.
        const int at = companyRow == 0 ? 1 : 0;
        {
            QSignalBlocker block(list);
            list->insertItem(at, m_pageNames[kGroup]);
            // The selection stays on the entry it was on.
            if (current >= 0) list->setCurrentRow(current >= at ? current + 1 : current);
        }
        ShowFrame(KindOfName(list->item(0)->text()));
    }
}

bool TCommonReplySettingForm::PageModified(int kind) const {
    QWidget* page = Page(kind);
    if (!page) return false;
    if (auto* faq = qobject_cast<TFaqPageFrame*>(page)) return faq->IsModified();
    if (auto* links = qobject_cast<TUrlManageFrame*>(page)) return links->IsModified();
    return false;
}

// Not a plain query: it also selects and shows the modified page it found. The last match in the
// loop's order wins, so with company and links both modified, links is shown. Materials and files
// are not checked and never hold up closing.
bool TCommonReplySettingForm::AnyPageModified() {
    int last = -1;
    for (int kind : {kCompany, kPersonal, kLinks, kGroup})
        if (PageModified(kind)) last = kind;
    if (last < 0) return false;
    const int row = RowOfKind(last);
    // The row is missing if the group entry was withdrawn while its page held edits; the page is
    // shown all the same.
    if (row >= 0) ListBoxFrame1->ListBoxInternal->setCurrentRow(row);
    ShowFrame(last);
    return true;
}

void TCommonReplySettingForm::SaveAll() {
    dispatch_main([] { ::Listener().OnSaveAllConfig(); }, "TCommonReplySettingForm::SaveAll", false);
}

void TCommonReplySettingForm::PopupTitleFrame1ButtonCloseClick() {
    reject();
}

// Answer 1 starts saving and keeps the window open, 8 returns to editing, and any other answer
// closes without saving.
void TCommonReplySettingForm::reject() {
    if (m_asking) return;  // a second way out while the question shows
    if (!m_closeConfirmed && AnyPageModified()) {
        QPointer<TCommonReplySettingForm> self(this);
        m_asking = true;
        const int answer = ShowCustomMessageBox(SettingText(10001, "常用语已修改，是否保存?").toStdString(),
                                                SettingText(10002, "Vostrel通知").toStdString(), 9);
        // The window may have been destroyed while the message box was up, so no member may be
        // touched before this test.
        if (!self) return;
        m_asking = false;
        if (answer == 1) {
            m_saveOnClose = true;  // closes once every page is saved
            SaveAll();
            QApplication::restoreOverrideCursor();
            return;
        }
        if (answer == 8) return;
    }
    TModalFormEx::reject();
}

void TCommonReplySettingForm::OnUpdateResult(bool success) {
    // Results of saves not started from the close question are ignored, and a failed save leaves
    // the window open with its edits.
    if (!success || !m_saveOnClose) return;
    // If a page is still modified, this brings it to the front and the window waits for a further
    // result.
    if (!AnyPageModified()) CloseAndRelease();
}

void TCommonReplySettingForm::CloseAndRelease() {
    // Set around the close so that a reject() reached from it does not ask the question again.
    m_closeConfirmed = true;
    CloseModalEx();
    m_closeConfirmed = false;
}

void TCommonReplySettingForm::Notify(const std::shared_ptr<CData>& data) {
    if (!data || data->GetMsgId() != MSG_UPLOAD_FAQ_EXCEL_RST) return;
    auto excel = std::dynamic_pointer_cast<CUploadExcel>(data);
    if (!excel) {
        LOG_ERROR("TCommonReplySettingForm::Notify", "MSG_UPLOAD_FAQ_EXCEL_RST ptrData == NULL");
        return;
    }
    struct Outcome {
        int imported;
        const char* importedText;
        int exportFailed;
        const char* exportFailedText;
    };
    // Indexed by m_nKind: 0 company, 1 group, 2 personal. A successful import of kind 1, for
    // example, shows text 10011.
    static const Outcome outcomes[] = {
        {10004, "常用语(Excel)导入成功!", 10007, "常用语(Excel)导出失败!"},
        {10011, "组内常用语(Excel)导入成功!", 10012, "组内常用语(Excel)导出失败!"},
        {10006, "个人常用语(Excel)导入成功!", 10008, "个人常用语(Excel)导出失败!"}};
    // Guards the table index below; results of other kinds are dropped silently.
    if (excel->m_nKind < 0 || excel->m_nKind > 2) return;
    const Outcome& o = outcomes[excel->m_nKind];
    const std::string caption = SettingText(10002, "Vostrel通知").toStdString();
    // Zero means an import, anything else an export. A failed import shows no message here.
    if (excel->m_nExport == 0) {
        if (excel->m_bSuccess)
            ShowCustomMessageBox(SettingText(o.imported, o.importedText).toStdString(), caption, 3);
    } else if (excel->m_bSuccess) {
        TreeEditorParts::OpenExportedWorkbook(
            excel->m_strResult,
            SettingText(10013,
                        "常用语(Excel)"
                        "已导出，但无法打开浏览器下载。下载地址已复制到剪贴板，请粘贴到浏览器中打开：\n%s"),
            caption);
    } else {
        ShowCustomMessageBox(SettingText(o.exportFailed, o.exportFailedText).toStdString(), caption, 3);
    }
}

void TCommonReplySettingForm::showEvent(QShowEvent* event) {
    TModalFormEx::showEvent(event);
    // Runs the click handler to match the page to the current entry, because the constructor left
    // the last built page on top. Without a current entry that page stays.
    ListBoxFrame1ListBoxInternalClick();
}

bool TCommonReplySettingForm::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* list = ListBoxFrame1->ListBoxInternal;
    if (watched == list && event->type() == QEvent::KeyPress && !TreeEditorParts::KeyLeavesList(event))
        return true;  // the keyboard never changes the page
    // Which row looks selected depends on the mouse position, so a move or leave repaints the
    // whole viewport. The event itself is passed on.
    if (watched == list->viewport() && (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave))
        list->viewport()->update();
    return TModalFormEx::eventFilter(watched, event);
}

void TCommonReplySettingForm::DrawEntry(QPainter* painter, int index, QStyle::State state,
                                        const QRect& rect) const {
    QListWidget* list = ListBoxFrame1->ListBoxInternal;
    const QPoint mouse = list->viewport()->mapFromGlobal(QCursor::pos());
    const QModelIndex hot = list->viewport()->rect().contains(mouse) ? list->indexAt(mouse) : QModelIndex();
    // The highlight gives way while the mouse is over another entry: with row 2 selected and the
    // mouse on row 4, row 2 is painted white. Over the blank area below the entries indexAt is
    // invalid, so the highlight stays.
    const bool selected = (state & QStyle::State_Selected) && !(hot.isValid() && hot.row() != index);
    painter->fillRect(rect, selected ? Palette::Separator : QColor(Qt::white));
    painter->save();
    painter->setFont(EntryFont(painter->font()));
    painter->setPen(Qt::black);
    painter->setClipRect(rect);
    painter->drawText(rect.adjusted(kEntryTextLeft, 10, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      list->item(index)->text());
    // Reached with Tab, the list marks its current entry as the other stops mark themselves.
    if (list->hasFocus() && list->currentRow() == index) {
        painter->setPen(Palette::Accent);
        painter->setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen reaches one pixel past the given size, so without the -1
        // the clip would cut off the right and bottom edges.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}
