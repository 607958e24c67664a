/*
 * Shows the agent's common files in a grid where the operator adds, downloads and deletes them.
 * The page works on m_files, its own copy of the agent's list, and rebuilds the rows from it
 * newest first, so a row number is not a list index; each row's name cell carries the file's id,
 * address, icon and name for the handlers and the painter. Uploads and deletions are only
 * requested here: their results come back later through the subscribed agent events, and MSG_ID_94
 * makes the page copy the agent's list again and refill the grid. The delegate draws every cell
 * itself and asks the page which cell the pointer is on.
 */
#include "Frame/CannedContent/UnitFufManageFrame.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/UnitGetFileIconIndexFrame.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "XvDownMessage/Chat/Fuf.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLists.h"
#include "agent/AgentSlots.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/ButtonStyle.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

constexpr const char* kFufSection = "TFufManageFrame";
constexpr long long kFufMegabyte = 1048576;
const QColor kFufSelected(182, 202, 234);
// Ink of a download or delete picture while the pointer is on its cell; kFufInk is used for the
// rest.
const QColor kFufHotInk(255, 139, 2);
const QColor kFufInk(150, 150, 150);

// Set only while btnAdd1Click runs its dialog, null otherwise. The dialog lives on that method's
// stack, so nobody else may delete it or keep a plain pointer to it.
QPointer<QFileDialog> g_fufDialog;

QString FufText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kFufSection, key, def));
}

bool FufEnglish() {
    return AppLanguage::GetInstance()->GetLanguage() == "en";
}

}  // namespace

TFufManageFrame::TFufManageFrame(QWidget* owner) : QFrame(owner) {
    setObjectName("TFufManageFrame");
    TreeEditorParts::FillWhite(this);
    m_scale = AppLanguage::GetInstance()->GetSystemScale();

    // Never shown: it is kept for its picture list, from which the delegate draws the file icons.
    GetFileIconIndexFrame1 = new TGetFileIconIndexFrame(this);
    GetFileIconIndexFrame1->hide();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 10, 16, 10);
    outer->setSpacing(8);
    outer->addLayout(BuildTopRow());
    outer->addWidget(BuildGrid(), 1);
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd1Click(); });

    // The texts go into labels, the button and the grid's header, so everything must be built by
    // now. InitFileList comes last because it fills the grid and the count label.
    InitTexts();
    UpdateControlsFont(this);
    CMsgCenter::GetInstance()->RegMsg(MSG_ID_94, this);
    InitFileList();
}

// The caption, the count and its hint over the add button.
QHBoxLayout* TFufManageFrame::BuildTopRow() {
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    lblTip = new QLabel(this);
    lblTip->setObjectName("lblTip");
    QFont bold = lblTip->font();
    bold.setBold(true);
    lblTip->setFont(bold);
    lblCount = new QLabel(this);
    lblCount->setObjectName("lblCount");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setStyleSheet(QStringLiteral("color:%1;").arg(Palette::Css(Palette::TextSecondary)));
    btnAdd = new QPushButton(this);
    btnAdd->setObjectName("btnAdd");
    btnAdd->setFocusPolicy(Qt::TabFocus);
    btnAdd->setMinimumHeight(28);
    ButtonStyle::SetButtonColor(btnAdd, 3);
    btnAdd->setMinimumWidth(90);
    top->addWidget(lblTip);
    top->addWidget(lblCount);
    top->addWidget(Label1);
    top->addStretch(1);
    top->addWidget(btnAdd);

    return top;
}

// The files' grid: name, size, download and delete columns.
QTableView* TFufManageFrame::BuildGrid() {
    GridModel = new QStandardItemModel(0, kColumns, this);
    Grid = new QTableView(this);
    Grid->setObjectName("Grid");
    Grid->setModel(GridModel);
    // The view does not take ownership of a delegate; the page, as its parent, deletes it.
    Grid->setItemDelegate(new TFufGridDelegate(this));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setShowGrid(false);
    Grid->setFocusPolicy(Qt::NoFocus);
    // Without tracking the viewport gets mouse moves only while a button is held, and the hover
    // colour in eventFilter would not follow the pointer.
    Grid->setMouseTracking(true);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(40);
    Grid->setStyleSheet(QStringLiteral("QTableView{border:1px solid %1;background:white;}"
                                       "QHeaderView::section{background:white;color:%2;border:none;"
                                       "border-bottom:1px solid %3;padding-left:4px;}")
                            .arg(Palette::Css(Palette::ListTrack), Palette::Css(Palette::TextFaint),
                                 Palette::Css(Palette::FilesHeaderLine)));
    QHeaderView* header = Grid->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    // The usual minimum comes from style and font and may exceed the narrow edge columns of 15 and
    // 20 pixels.
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The call above sets the mode of all columns, so this exception must follow it. Both this and
    // the widths below address single sections, which exist only once the model is set on the
    // view.
    header->setSectionResizeMode(kName, QHeaderView::Stretch);
    Grid->setColumnWidth(kMargin, 15);
    // The size and download columns share 360 pixels in either language, 285 + 75 or 320 + 40, so
    // the stretched name column keeps its width. Change the two together.
    Grid->setColumnWidth(kSize, FufEnglish() ? 285 : 320);
    Grid->setColumnWidth(kDownload, FufEnglish() ? 75 : 40);
    Grid->setColumnWidth(kDelete, 30);
    Grid->setColumnWidth(kEnd, 20);
    // Mouse events of an item view arrive at its viewport, not at the view itself.
    Grid->viewport()->installEventFilter(this);
    connect(Grid, &QTableView::clicked, this,
            [this](const QModelIndex& i) { GridClickCell(i.row(), i.column()); });

    return Grid;
}

// The message centre was given this page as a plain pointer and must drop it before the page is
// gone.
TFufManageFrame::~TFufManageFrame() {
    CMsgCenter::GetInstance()->UnRegAll(this);
}

void TFufManageFrame::InitTexts() {
    const QString tip =
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TChatAssistantFrame", 10050, "常用文件"));
    lblTip->setText(tip);
    lblTip->setToolTip(tip);
    Label1->setText(FufText(10014, "单个文件不能超过10M"));
    Label1->setToolTip(Label1->text());
    btnAdd->setText(FufText(10000, "添加文件"));
    btnAdd->setToolTip(btnAdd->text());
    // Captions are assigned by position, so they must keep the order of the column constants; the
    // empty ones head columns without a caption.
    GridModel->setHorizontalHeaderLabels({QString(), FufText(10001, "文件名称"), FufText(10002, "大小"),
                                          FufText(10003, "操作"), QString(), QString()});
}

int TFufManageFrame::MaxFileNumber() const {
    return AppConfig::GetGeneralConfig()->iMaxFileNumber;
}

// To be run once, from the constructor: each further run would subscribe again, and one upload
// would then report its result twice. Later refreshes go through ReloadFileList. Without an agent
// the page starts with an empty list and no subscriptions.
void TFufManageFrame::InitFileList() {
    m_files = std::make_unique<FUF>();
    const AgentFaces agent = CurrentAgentFaces();
    if (agent && agent.lists->FufListMsg) m_files->CopyFrom(agent.lists->FufListMsg.get());
    FillGrid();
    if (agent) {
        // The events belong to the agent and can fire when the page is already deleted; the
        // guarded pointer turns such a call into nothing.
        QPointer<TFufManageFrame> self(this);
        m_agentEvents.push_back(agent.eventSlots->OnSendCommonFileDone.Subscribe([self](int result) {
            if (self) self->OnSendCommonFileDoneImpl(result);
        }));
        m_agentEvents.push_back(
            agent.eventSlots->OnDelFreUFileDone.Subscribe([self](int result, const std::string&) {
                if (self) self->OnDelFreUFileDoneImpl(result);
            }));
    }
}

// Takes over the agent's list as it is now; with no agent or no list the page becomes empty. Keeps
// the m_files object and the subscriptions made by InitFileList.
void TFufManageFrame::ReloadFileList() {
    const AgentFaces agent = CurrentAgentFaces();
    if (agent && agent.lists->FufListMsg)
        m_files->CopyFrom(agent.lists->FufListMsg.get());
    else
        m_files->List().ClearItems();
    FillGrid();
}

int TFufManageFrame::FileCount() const {
    return m_files ? m_files->List().Count() : 0;
}

// Rebuilds all rows from m_files, which must exist. With three files, row 0 shows list item 2 and
// row 2 shows item 0. The selection returns to the first row on each refill.
void TFufManageFrame::FillGrid() {
    Grid->setUpdatesEnabled(false);
    GridModel->removeRows(0, GridModel->rowCount());
    const FUFList& list = m_files->List();
    // The newest file, last in the service's list, comes first.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const int row = GridModel->rowCount();
        GridModel->insertRow(row);
        FillRow(row, *list.GetItem(i));
    }
    Grid->setUpdatesEnabled(true);
    if (GridModel->rowCount() > 0) Grid->selectRow(0);
    lblCount->setText(QString::number(list.Count()) + "/" + QString::number(MaxFileNumber()));
}

// Copies what it needs into the cells, so the row stays usable after m_files is replaced. The
// handlers and the delegate read id, address, icon and name from the name cell only; the download
// and delete cells hold just a tooltip, their pictures being painted.
void TFufManageFrame::FillRow(int row, const FUFItem& item) {
    const QString name = QString::fromStdString(item.fna);
    auto* nameItem = new QStandardItem(name);
    nameItem->setData(QString::fromStdString(item.fid), kFidRole);
    nameItem->setData(QString::fromStdString(item.fileUrl), kUrlRole);
    nameItem->setData(TGetFileIconIndexFrame::GetFileIconIndexByFileName(name), kIconRole);
    nameItem->setData(name, kNameRole);
    // The delegate shortens long names, so the tooltip is where the whole name can be read.
    nameItem->setToolTip(name);
    GridModel->setItem(row, kName, nameItem);
    GridModel->setItem(row, kSize, new QStandardItem(FormatFileSize(item.fsz)));
    auto* download = new QStandardItem;
    download->setToolTip(FufText(10009, "下载"));
    GridModel->setItem(row, kDownload, download);
    auto* remove = new QStandardItem;
    remove->setToolTip(FufText(10010, "删除"));
    GridModel->setItem(row, kDelete, remove);
    // The model returns null for a cell that was never set; empty items at the edges leave no such
    // gap in a row.
    for (int c : {static_cast<int>(kMargin), static_cast<int>(kEnd)})
        GridModel->setItem(row, c, new QStandardItem);
}

// Gives whole bytes below 1024 and two decimals above: 1023 becomes "1023B", 1536 becomes
// "1.50KB". Rounding can show the next unit's border, as 1048575 gives "1024.00KB". From
// 1073741824 bytes on the text is empty.
QString TFufManageFrame::FormatFileSize(long long bytes) {
    if (bytes < 1024) return QString::asprintf("%lldB", bytes);
    if (bytes < 1048576) return QString::asprintf("%.2fKB", static_cast<double>(bytes) / 1024);
    if (bytes < 1073741824) return QString::asprintf("%.2fMB", static_cast<double>(bytes) / 1024 / 1024);
    return QString();
}

void TFufManageFrame::ShowBox(const QString& text) const {
    ShowCustomMessageBox(text.toStdString(), FufText(10013, "Vostrel通知").toStdString(), 3);
}

// Both tests turn at the same number: with a limit of 20, 19 files still allow one more and 20 do
// not. They count different things, the copy and the rows, which can differ after DeleteFile has
// renewed the copy without refilling the grid; either one at the limit blocks adding.
bool TFufManageFrame::IsFileCountLimitReached() const {
    return FileCount() >= MaxFileNumber() || GridModel->rowCount() + 1 > MaxFileNumber();
}

// Compares the bare file name, not the folder: a listed a.txt blocks any other a.txt wherever it
// lies. The match is exact, so A.txt is a different name.
bool TFufManageFrame::IsFileNameExisting(const QString& path) const {
    const std::string name = QFileInfo(path).fileName().toStdString();
    const FUFList& list = m_files->List();
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetItem(i)->fna == name) return true;
    return false;
}

// True means the upload must stop, which includes a file that cannot be opened; btnAdd1Click then
// shows the size notice for it as well.
bool TFufManageFrame::CheckFileSizeLimitIsReached(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be read cannot be uploaded either: stop here.
        LOG_ERROR("TFufManageFrame::CheckFileSizeLimitIsReached", "Open file failed !");
        return true;
    }
    const AgentFaces agent = CurrentAgentFaces();
    // MaxSendFileLength counts megabytes, with 5 used when there is no agent. A file exactly at
    // the limit passes: for 5 that is 5242880 bytes, and 5242881 is refused.
    const long long limit =
        static_cast<long long>(agent ? agent.company->MaxSendFileLength : 5) * kFufMegabyte;
    return file.size() > limit;
}

QFileDialog* TFufManageFrame::OpenFileDialog() {
    return g_fufDialog.data();
}

// The count is checked before the dialog opens, the name and size once a file is chosen. The
// upload only starts here; OnSendCommonFileDoneImpl finishes it.
void TFufManageFrame::btnAdd1Click() {
    if (IsFileCountLimitReached()) {
        ShowBox(FufText(10004, "最多添加%s个文件").replace("%s", QString::number(MaxFileNumber())));
        return;
    }
    const QString folder = DialogStartFolder();
    QString path;
    {
        QFileDialog dialog(window(), FufText(10000, "添加文件"), folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::ExistingFile);
        g_fufDialog = &dialog;
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
        g_fufDialog = nullptr;
    }
    // Cancelling leaves the path empty; the second test drops a folder or a file that has vanished
    // meanwhile.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    if (IsFileNameExisting(path)) {
        ShowBox(FufText(10005, "已经存在") + " " + QFileInfo(path).fileName() + " " +
                FufText(10006, "文件名,请换名重试"));
        return;
    }
    if (CheckFileSizeLimitIsReached(path)) {
        const AgentFaces agent = CurrentAgentFaces();
        ShowNoticeMessageBox((FufText(10007, "对不起,上传文件大小超过") + (FufEnglish() ? " " : "") +
                              QString::number(agent ? agent.company->MaxSendFileLength : 5) +
                              FufText(10008, "M,不能被上传,请重新选择一个文件,谢谢"))
                                 .toStdString());
        return;
    }
    // Looked up afresh, since the dialog ran its own event loop and the agent may have gone in
    // that time.
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return;
    // Disabled before the call: if the done event came from within it, disabling afterwards would
    // leave the button off. One upload runs at a time from this page.
    btnAdd->setEnabled(false);
    agent.chat->ActionPushFile(path.toStdString(), 10, 1);
}

// The button comes back first, so that every result, the silent -20 included, allows another try.
// The grid is not touched; a new file appears with the next reload.
void TFufManageFrame::OnSendCommonFileDoneImpl(int result) {
    btnAdd->setEnabled(true);
    // -20: the file server refused the file; the agent has said so.
    if (result == -20) return;
    if (result == 1)
        ShowBox(FufText(10016, "上传文件成功"));
    else
        ShowNoticeMessageBox(FufText(10011, "上传文件失败").toStdString());
}

void TFufManageFrame::GridClickCell(int row, int column) {
    if (row < 0 || row >= GridModel->rowCount()) return;
    if (column == kDownload) DownloadFile(row);
    // The id is copied out of the cell before DeleteFile asks its question, because a reload
    // during that box may remove the row.
    if (column == kDelete) DeleteFile(GridModel->item(row, kName)->data(kFidRole).toString().toStdString());
}

// Builds the address for a file that has none of its own. The result is empty when id or name is
// blank after trimming or there is no agent. Id and name are encoded because a character such as &
// in a file name would otherwise end its value early.
std::string TFufManageFrame::DownloadAddress(const std::string& fid, const std::string& name) {
    const std::string id = StringUtil::Trim(fid);
    const std::string fna = StringUtil::Trim(name);
    const AgentFaces agent = CurrentAgentFaces();
    if (id.empty() || fna.empty() || !agent) return std::string();
    return agent.company->DownloadFileUrl + "?companyID=" + agent.identity->CompanyID +
           "&act=0&fid=" + EncodeHelper::URLEncode(id) + "&fna=" + EncodeHelper::URLEncode(fna) +
           "&urlFrom=fromUncheckSide";
}

void TFufManageFrame::DownloadFile(int row) {
    const QStandardItem* item = GridModel->item(row, kName);
    const QString own = item->data(kUrlRole).toString().trimmed();
    // The service writes "0" for a file without an address of its own; only a web address
    // counts as one.
    if (IsWebAddress(QUrl(own))) {
        LaunchDefaultBrowserWithUrl(own.toStdString());
        return;
    }
    const std::string address = DownloadAddress(item->data(kFidRole).toString().toStdString(),
                                                item->data(kNameRole).toString().toStdString());
    // With no address to open, the click does nothing.
    if (!address.empty()) LaunchDefaultBrowserWithUrl(address);
}

// Sends the whole list without the deleted file, not the id alone. The row stays visible until a
// reload, so a failed deletion needs nothing put back in the grid.
void TFufManageFrame::DeleteFile(const std::string& fid) {
    if (ShowCustomMessageBox(FufText(10015, "确认要删除此内容吗?").toStdString(),
                             FufText(10013, "Vostrel通知").toStdString(), 6) != 1)
        return;
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return;
    // The remaining list is made from the agent's latest list, not the page's copy: a file the
    // service listed meanwhile stays listed.
    FUF remaining;
    remaining.CopyFrom(agent.lists->FufListMsg ? agent.lists->FufListMsg.get() : m_files.get());
    remaining.List().RemoveByFid(fid);
    agent.listCalls->ActionDelFreUFile(remaining.GetXml());
    // Taken after the call, so a change it made to the agent's list is already in the copy.
    m_files->CopyFrom(agent.lists->FufListMsg ? agent.lists->FufListMsg.get() : m_files.get());
}

// Success stays silent; only a result other than 1 is reported.
void TFufManageFrame::OnDelFreUFileDoneImpl(int result) {
    if (result != 1) ShowNoticeMessageBox(FufText(10012, "删除文件失败").toStdString());
}

// The message serves purely as a signal: its contents are not read, and the list is fetched from
// the agent.
void TFufManageFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) {
        LOG_ERROR("TFufManageFrame::Notify", "MSG_ID_94 ptr == NULL");
        return;
    }
    if (data->GetMsgId() == MSG_ID_94) ReloadFileList();
}

// Tracks the cell under the pointer in m_hovered as (column, row), with (-1, -1) for none. It only
// watches: each event still goes on to the base class.
bool TFufManageFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QModelIndex i = Grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            const QPoint cell = i.isValid() ? QPoint(i.column(), i.row()) : QPoint(-1, -1);
            if (cell != m_hovered) {
                const QPoint previous = m_hovered;
                m_hovered = cell;
                // Only the cell left and the cell entered are repainted. The former may sit in a
                // row removed since; the model then gives an invalid index, which the view
                // ignores.
                for (const QPoint& c : {previous, cell})
                    if (c.y() >= 0) Grid->update(GridModel->index(c.y(), c.x()));
            }
        } else if (event->type() == QEvent::Leave) {
            // No further move arrives once the pointer has left, so the last cell must be reset
            // here or it would keep its hot colour.
            const QPoint previous = m_hovered;
            m_hovered = QPoint(-1, -1);
            if (previous.y() >= 0) Grid->update(GridModel->index(previous.y(), previous.x()));
        }
    }
    return QFrame::eventFilter(watched, event);
}

// ---- delegate ---------------------------------------------------------------------------------

TFufGridDelegate::TFufGridDelegate(TFufManageFrame* page) : QStyledItemDelegate(page), m_page(page) {}

// Paints everything without the base class, so anything a cell should show, selection included,
// has to be drawn here. The painter is shared between cells, hence the save and restore around the
// changes to font and pen.
void TFufGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    painter->save();
    const QRect cell = option.rect.adjusted(1, 1, -1, -1);
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? kFufSelected : QColor(Qt::white));
    painter->setPen(Palette::ListTrack);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    const int column = index.column();
    if (column == TFufManageFrame::kName) {
        int x = cell.left();
        const int icon = index.data(TFufManageFrame::kIconRole).toInt();
        const TImageList& pictures = m_page->GetFileIconIndexFrame1->VirtualImageListFileOperationSmall;
        // An icon number outside the list draws nothing, and the name then starts at the cell's
        // left edge.
        if (icon >= 0 && icon < pictures.Count()) {
            pictures.Draw(*painter, x, cell.top() + (cell.height() - pictures.Height()) / 2, icon);
            x += pictures.Width() + 5;
        }
        QFont font = option.font;
        font.setPixelSize(14);
        painter->setFont(font);
        painter->setPen(Qt::black);
        // Keeps 12 pixels free on the right; the lower bound of 0 prevents a negative width in a
        // very narrow column. The name is shortened with the same font it is drawn in, so the
        // measured width holds.
        const QRect text(x, cell.top(), std::max(0, cell.right() - 12 - x), cell.height());
        const QString name = QFontMetrics(font).elidedText(index.data(TFufManageFrame::kNameRole).toString(),
                                                           Qt::ElideRight, text.width());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    } else if (column == TFufManageFrame::kSize) {
        painter->setFont(option.font);
        painter->setPen(Palette::Text);
        painter->drawText(cell.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    } else if (column == TFufManageFrame::kDownload || column == TFufManageFrame::kDelete) {
        // The point is (column, row), the order in which eventFilter stores it.
        const bool hot = m_page->HoveredCell() == QPoint(column, index.row());
        const QString picture = column == TFufManageFrame::kDownload ? "file-download" : "delete";
        const QPixmap pixmap = Pictures::Pixmap(picture, QSize(18, 18), m_page, hot ? kFufHotInk : kFufInk);
        // Centres the picture: a row of 40 leaves a cell of 38 after the inset, so 10 pixels stay
        // above and below the 18.
        painter->drawPixmap(cell.left(), cell.top() + (cell.height() - 18) / 2, pixmap);
    }
    painter->restore();
}
