/*
 * Shows the skill groups held in the agent's group FAQ list and lets the operator edit the canned
 * replies of one of them. RefreshGroups copies the entries into m_groups and adds one list row for
 * each in the same order, so a row number indexes both. An entry with an empty id is a heading,
 * which can be neither chosen nor saved to. Choosing a group sets it on the agent's list with
 * SetSkillGroup and then calls SetFaqType(2) on the editor; Upload later reads the group back from
 * the agent's list, not from m_groups.
 */
#include "Frame/CannedContent/UnitGrouplFaqManageFrame.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/UnitListBoxFrame.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "Frame/CannedContent/UnitFaqManageFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLists.h"
#include "agent/AgentSlots.h"
#include "runtime/MsgId.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

// The group list's rows: 35 pixels high, drawn by the page through the frame's hook.
class GroupRowDelegate : public QStyledItemDelegate {
public:
    // A view does not own its delegate. The frame is given as the QObject parent, so it deletes
    // the delegate.
    explicit GroupRowDelegate(TListBoxFrame* frame) : QStyledItemDelegate(frame), m_frame(frame) {}
    // A width of 0 asks for no room of its own, so a long name does not widen the rows; DrawRow
    // elides it instead.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(0, 35); }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (m_frame->OnDrawItem) m_frame->OnDrawItem(p, index.row(), option.state, option.rect);
    }

private:
    TListBoxFrame* m_frame;
};

// Where a row's text begins.
constexpr int kRowIndent = 20;

}  // namespace

TGrouplFaqManageFrame::TGrouplFaqManageFrame(QWidget* owner)
    : TFaqPageFrame(
          owner, 2, MSG_GROUP_FAQ_UPLOAD_DONE,
          {"TGrouplFaqManageFrame", "组内常用语", "组内常用语设置成功", "组内常用语设置失败,请重试"}) {
    // The base page has the editor in its own layout. It is taken out here so that
    // BuildDisplayPage can set it beside the group list; removeWidget neither deletes nor
    // reparents it.
    layout()->removeWidget(FaqManageFrame1);
    auto* stackHolder = new QWidget(this);
    layout()->addWidget(stackHolder);
    m_pages = new QStackedLayout(stackHolder);

    m_pages->addWidget(BuildBlankPage(stackHolder));
    m_pages->addWidget(BuildDisplayPage(stackHolder));
    for (QWidget* w : {PnlBlankPages, PnlDisplayPages, stackHolder}) TreeEditorParts::FillWhite(w);
    // When clicked arrives the list has already moved its current row, which is what the handler
    // reads and, for a heading, puts back.
    connect(ListBoxFrame1->ListBoxInternal, &QListWidget::clicked, this,
            [this] { ListBoxFrame1ListBoxInternalClick(); });

    if (const AgentFaces agent = CurrentAgentFaces()) {
        // The callback holds a QPointer, which turns null when the page is destroyed, so a late
        // event does nothing.
        QPointer<TGrouplFaqManageFrame> self(this);
        m_agentEvents.push_back(agent.eventSlots->OnGroupFaqInfoComing.Subscribe([self](GroupFAQ*) {
            if (self) self->OnGroupFaqInfoComingImpl();
        }));
    }
    // -1 stands for no group chosen yet. Both pages and the list must exist by now, because
    // RefreshGroups fills the list and switches the page.
    m_currentGroup = -1;
    RefreshGroups();
    UpdateControlsFont(this);
}

// The page shown while the operator is in no group: a picture over a line of text.
QWidget* TGrouplFaqManageFrame::BuildBlankPage(QWidget* holder) {
    PnlBlankPages = new QWidget(holder);
    PnlBlankPages->setObjectName("PnlBlankPages");
    auto* blank = new QVBoxLayout(PnlBlankPages);
    blank->addStretch(1);
    Image1 = new QLabel(PnlBlankPages);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(Pictures::Pixmap("operator-person", QSize(64, 64), this));
    blank->addWidget(Image1);
    Label1 = new QLabel(PnlBlankPages);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    blank->addWidget(Label1);
    blank->addStretch(2);
    return PnlBlankPages;
}

// The groups' list beside the replies' editor.
QWidget* TGrouplFaqManageFrame::BuildDisplayPage(QWidget* holder) {
    PnlDisplayPages = new QWidget(holder);
    PnlDisplayPages->setObjectName("PnlDisplayPages");
    auto* display = new QHBoxLayout(PnlDisplayPages);
    display->setContentsMargins(0, 0, 0, 0);
    display->setSpacing(0);
    Panel2 = new QWidget(PnlDisplayPages);
    Panel2->setObjectName("Panel2");
    Panel2->setFixedWidth(112);
    auto* left = new QVBoxLayout(Panel2);
    left->setContentsMargins(0, 10, 2, 0);
    ListBoxFrame1 = new TListBoxFrame(Panel2);
    ListBoxFrame1->setObjectName("ListBoxFrame1");
    // Focus comes by Tab only: a click on a group leaves the keyboard focus where it was.
    ListBoxFrame1->ListBoxInternal->setFocusPolicy(Qt::TabFocus);
    ListBoxFrame1->ListBoxInternal->installEventFilter(this);
    ListBoxFrame1->OnDrawItem = [this](QPainter* p, int i, QStyle::State s, const QRect& r) {
        DrawRow(p, i, s, r);
    };
    ListBoxFrame1->ListBoxInternal->setItemDelegate(new GroupRowDelegate(ListBoxFrame1));
    QPalette white = ListBoxFrame1->ListBoxInternal->palette();
    white.setColor(QPalette::Base, Qt::white);
    ListBoxFrame1->ListBoxInternal->setPalette(white);
    left->addWidget(ListBoxFrame1);
    display->addWidget(Panel2);
    // Moves the editor from the base page to the display page. Its stretch of 1 gives it the width
    // that the fixed Panel2 leaves.
    FaqManageFrame1->setParent(PnlDisplayPages);
    display->addWidget(FaqManageFrame1, 1);
    return PnlDisplayPages;
}

TGrouplFaqManageFrame::~TGrouplFaqManageFrame() {
    // Runs before Qt deletes the child widgets, so ListBoxFrame1 is still there to be cleared.
    ClearGroupList();
}

void TGrouplFaqManageFrame::ClearGroupList() {
    // The groups and the rows are emptied together, as one index serves both. m_currentGroup is
    // kept, so a refresh can choose the same row again.
    m_groups.clear();
    ListBoxFrame1->ListBoxInternal->clear();
}

void TGrouplFaqManageFrame::SelectRow(int row) {
    QListWidget* list = ListBoxFrame1->ListBoxInternal;
    // Only the list widget's own signals are held back. Its selection model is a separate object,
    // so the view still follows the new row.
    QSignalBlocker block(list);
    list->setCurrentRow(row);
}

void TGrouplFaqManageFrame::RefreshGroups() {
    const AgentFaces agent = CurrentAgentFaces();
    GroupFAQ* groups = agent ? agent.lists->GroupFaqMsg.get() : nullptr;
    std::vector<SkillGroup> entries = groups ? groups->GetSkillGroups() : std::vector<SkillGroup>();
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    // Fewer than two entries cannot hold a heading and a group: one entry still gives the blank
    // page, two give the display page.
    if (!groups || entries.size() < 2) {
        ClearGroupList();
        m_pages->setCurrentWidget(PnlBlankPages);
        Label1->setText(Text(10004, "暂无所在分组，请到【客服管理】-【账号管理】中添加本人所在组"));
        return;
    }
    m_pages->setCurrentWidget(PnlDisplayPages);
    FaqManageFrame1->pnlLeft->setFixedWidth(250);
    if (english) FaqManageFrame1->Button_DelFAQ->setFixedWidth(90);
    ClearGroupList();
    // Must follow ClearGroupList, which empties m_groups too; the other way round the loop below
    // would add no rows.
    m_groups = entries;
    // The list is as wide as its widest entry, up to a limit past which a name is cut and
    // shown whole in its tooltip.
    int widest = 0;
    for (const SkillGroup& g : m_groups) {
        const QString name = QString::fromStdString(g.name);
        ListBoxFrame1->ListBoxInternal->addItem(name);
        ListBoxFrame1->ListBoxInternal->item(ListBoxFrame1->ListBoxInternal->count() - 1)->setToolTip(name);
        widest = std::max(widest, QFontMetrics(RowFont(g.id.empty())).horizontalAdvance(name));
    }
    // Indent, widest name and 16 pixels more, kept within 112 to 220: a name of 100 gives 20 + 100
    // + 16 = 136, one of 60 gives 96 and so 112, one of 200 gives 236 and so 220.
    Panel2->setFixedWidth(std::clamp(kRowIndent + widest + 16, 112, 220));
    // A kept row that is gone or is now a heading falls back to row 1: with 4 entries, a kept 5
    // becomes 1. The size check above makes sure that row 1 exists.
    if (m_currentGroup < 0 || m_currentGroup >= static_cast<int>(m_groups.size()) ||
        m_groups[m_currentGroup].id.empty())
        m_currentGroup = 1;
    SelectRow(m_currentGroup);
    groups->SetSkillGroup(m_groups[m_currentGroup]);
    FaqManageFrame1->SetFaqType(2);
}

void TGrouplFaqManageFrame::ListBoxFrame1ListBoxInternalClick() {
    const int row = ListBoxFrame1->ListBoxInternal->currentRow();
    if (row < 0 || row >= static_cast<int>(m_groups.size())) return;
    if (m_groups[row].id.empty()) {
        // A heading is not a group: the selection goes back.
        SelectRow(m_currentGroup);
        return;
    }
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent || !agent.lists->GroupFaqMsg) return;
    m_currentGroup = row;
    agent.lists->GroupFaqMsg->SetSkillGroup(m_groups[row]);
    FaqManageFrame1->SetFaqType(2);
}

QFont TGrouplFaqManageFrame::RowFont(bool heading) const {
    // Used for measuring in RefreshGroups and for drawing in DrawRow; the two must agree, or the
    // list's width would not fit its names.
    QFont font = ListBoxFrame1->ListBoxInternal->font();
    font.setPixelSize(heading ? 12 : 14);
    return font;
}

void TGrouplFaqManageFrame::DrawRow(QPainter* painter, int index, QStyle::State state,
                                    const QRect& rect) const {
    if (index < 0 || index >= static_cast<int>(m_groups.size())) return;
    const bool heading = m_groups[index].id.empty();
    const QFont font = RowFont(heading);
    painter->setFont(font);
    // A heading is not painted as selected even while the list has it as its current row.
    const bool selected = !heading && (state & QStyle::State_Selected);
    painter->fillRect(rect, selected ? Palette::Separator : QColor(Qt::white));
    painter->setPen(heading ? Palette::MutedText : QColor(Qt::black));
    // Save and restore enclose the clip only. Font and pen stay on the painter, and each row sets
    // its own.
    painter->save();
    painter->setClipRect(rect);
    // In a row 200 pixels wide the text has 200 - 20 - 4 = 176 pixels before it is elided.
    const QRect room = rect.adjusted(kRowIndent, 8, -4, 0);
    painter->drawText(room, Qt::AlignLeft | Qt::AlignTop,
                      QFontMetrics(font).elidedText(ListBoxFrame1->ListBoxInternal->item(index)->text(),
                                                    Qt::ElideRight, room.width()));
    painter->restore();
}

bool TGrouplFaqManageFrame::eventFilter(QObject* watched, QEvent* event) {
    // The keyboard never moves the group list's selection.
    if (watched == ListBoxFrame1->ListBoxInternal && event->type() == QEvent::KeyPress &&
        !TreeEditorParts::KeyLeavesList(event))
        return true;
    return TFaqPageFrame::eventFilter(watched, event);
}

bool TGrouplFaqManageFrame::CanSave() {
    // On the blank page m_groups is empty, so any kept index fails this test and saving is
    // refused.
    if (m_currentGroup < 0 || m_currentGroup >= static_cast<int>(m_groups.size()) ||
        m_groups[m_currentGroup].id.empty()) {
        ShowNotice(Text(10005, "请选择分组之后再操作!"));
        return false;
    }
    return true;
}

bool TGrouplFaqManageFrame::Upload(const std::string& xml) {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent || !agent.lists->GroupFaqMsg) return false;
    const SkillGroup& group = agent.lists->GroupFaqMsg->GetSkillGroup();
    // True means that the upload was handed to the agent, not that it succeeded. Without an agent,
    // a list or a group id nothing is sent.
    if (group.id.empty()) return false;
    agent.listCalls->ActionUploadFAQ(xml, "2", group.id, group.type);
    return true;
}

void TGrouplFaqManageFrame::FaqManageFrame1btnCancelClick() {
    // Reset goes through the full refresh, which sets the kept group again and calls
    // SetFaqType(2).
    RefreshGroups();
}

void TGrouplFaqManageFrame::OnGroupFaqInfoComingImpl() {
    RefreshGroups();
}
