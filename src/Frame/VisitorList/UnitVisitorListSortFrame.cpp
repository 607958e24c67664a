#include "Frame/VisitorList/UnitVisitorListSortFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"

namespace {

constexpr const char* kSortSection = "TVisitorListSortFrame";
constexpr const char* kDefaultSortKeys = "状态,等待时长";

QString SortText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kSortSection, key, def));
}

std::vector<std::string> SplitKeys(const std::string& text) {
    return StringUtil::SplitDelimitedText(text, ',', '"', true);
}

bool SameSortCaption(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

QListWidget* MakeSortList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setStyleSheet(QStringLiteral("QListWidget{border:1px solid %1;color:%2;}"
                                       "QListWidget::item{height:20px;}")
                            .arg(Palette::Css(Palette::BorderPale), Palette::Css(Palette::TextStrong)));
    return list;
}

}  // namespace

TVisitorListSortFrame::TVisitorListSortFrame(QWidget* owner, TVisitorListFrame* list)
    : QWidget(owner), m_list(list) {
    setObjectName(QStringLiteral("TVisitorListSortFrame"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 4);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    PanelLeftCaption = new QLabel(this);
    PanelLeftCaption->setObjectName(QStringLiteral("PanelLeftCaption"));
    ListBoxAllList = MakeSortList(this, "ListBoxAllList");
    left->addWidget(PanelLeftCaption);
    left->addWidget(ListBoxAllList, 1);
    auto* middle = new QVBoxLayout;
    ButtonAdd = new QPushButton(this);
    ButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    ButtonDelete = new QPushButton(this);
    ButtonDelete->setObjectName(QStringLiteral("ButtonDelete"));
    for (QPushButton* b : {ButtonAdd, ButtonDelete}) b->setFixedWidth(40);
    middle->addStretch(1);
    middle->addWidget(ButtonAdd);
    middle->addWidget(ButtonDelete);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    PanelRightCaption = new QLabel(this);
    PanelRightCaption->setObjectName(QStringLiteral("PanelRightCaption"));
    ListBoxSortList = MakeSortList(this, "ListBoxSortList");
    right->addWidget(PanelRightCaption);
    right->addWidget(ListBoxSortList, 1);
    lists->addLayout(left, 1);
    lists->addLayout(middle);
    lists->addLayout(right, 1);
    root->addLayout(lists, 1);
    BuildSetRow(root);
    InitLanguage();
    ConnectControls();
    UpdateActions();
}

void TVisitorListSortFrame::BuildSetRow(QVBoxLayout* root) {
    auto* set = new QHBoxLayout;
    ButtonSetDefault = new QPushButton(this);
    ButtonSetDefault->setObjectName(QStringLiteral("ButtonSetDefault"));
    CheckBoxAscend = new QCheckBox(this);
    CheckBoxAscend->setObjectName(QStringLiteral("CheckBoxAscend"));
    CheckBoxAscend->setChecked(true);
    ButtonUp = new QPushButton(this);
    ButtonUp->setObjectName(QStringLiteral("ButtonUp"));
    ButtonDown = new QPushButton(this);
    ButtonDown->setObjectName(QStringLiteral("ButtonDown"));
    set->addWidget(ButtonSetDefault);
    set->addWidget(CheckBoxAscend);
    set->addStretch(1);
    set->addWidget(ButtonUp);
    set->addWidget(ButtonDown);
    root->addLayout(set);
}

void TVisitorListSortFrame::ConnectControls() {
    connect(ButtonAdd, &QPushButton::clicked, this,
            [this] { AllToSort(ListBoxAllList->currentRow(), ListBoxSortList->count()); });
    connect(ButtonDelete, &QPushButton::clicked, this,
            [this] { SortToAll(ListBoxSortList->currentRow(), ListBoxAllList->count()); });
    connect(ButtonUp, &QPushButton::clicked, this, [this] {
        const int i = ListBoxSortList->currentRow();
        if (i > 0) Move(ListBoxSortList, i, i - 1, ListBoxSortList);
    });
    connect(ButtonDown, &QPushButton::clicked, this, [this] {
        const int i = ListBoxSortList->currentRow();
        if (i >= 0 && i + 1 < ListBoxSortList->count()) Move(ListBoxSortList, i, i + 1, ListBoxSortList);
    });
    connect(ButtonSetDefault, &QPushButton::clicked, this, [this] { SetSortItems(kDefaultSortKeys); });
    for (QListWidget* l : {ListBoxAllList, ListBoxSortList}) {
        connect(l, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
        l->viewport()->installEventFilter(this);
    }
}

void TVisitorListSortFrame::InitLanguage() {
    ButtonAdd->setText(SortText(10000, ">>"));
    ButtonDown->setText(SortText(10001, "下移"));
    ButtonDelete->setText(SortText(10002, "<<"));
    ButtonUp->setText(SortText(10003, "上移"));
    ButtonSetDefault->setText(SortText(10004, "恢复默认设置"));
    CheckBoxAscend->setText(SortText(10005, "升序"));
    PanelLeftCaption->setText(SortText(10006, "可选择信息列表"));
    PanelRightCaption->setText(SortText(10007, "排序列表"));
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonAdd, ButtonDown, ButtonDelete, ButtonUp,
                                                      ButtonSetDefault, CheckBoxAscend})
        w->setToolTip(static_cast<QAbstractButton*>(w)->text());
}

void TVisitorListSortFrame::InitShowState() {
    AllColumnsText = m_list ? m_list->GetAllColumnHeader() : std::string();
    SetSortItems(AppConfig::GetGeneralConfig()->SortGridTitle);
    CheckBoxAscend->setChecked(AppConfig::GetGeneralConfig()->SortAscend);
}

void TVisitorListSortFrame::SaveConfig() {
    if (!m_list) {
        LOG_WARN("TVisitorListSortFrame::SaveConfig", "no visitor list");
        return;
    }
    m_list->SetSortDelimiterText(GetSortItems());
    m_list->SetIsAscend(CheckBoxAscend->isChecked());
}

std::string TVisitorListSortFrame::GetSortItems() const {
    std::vector<std::string> keys;
    for (int i = 0; i < ListBoxSortList->count(); ++i)
        keys.push_back(ListBoxSortList->item(i)->text().toStdString());
    return StringUtil::JoinDelimitedText(keys, ',', '"', true);
}

void TVisitorListSortFrame::SetSortItems(const std::string& text) {
    const std::vector<std::string> all = SplitKeys(AllColumnsText);
    const std::vector<std::string> keys = SplitKeys(text);
    ListBoxAllList->clear();
    ListBoxSortList->clear();
    for (const std::string& c : all) {
        bool key = false;
        for (const std::string& k : keys) key = key || SameSortCaption(c, k);
        if (!key) ListBoxAllList->addItem(QString::fromStdString(c));
    }
    for (const std::string& k : keys) {
        for (const std::string& c : all)
            if (SameSortCaption(c, k)) {
                ListBoxSortList->addItem(QString::fromStdString(c));
                break;
            }
    }
    UpdateActions();
}

void TVisitorListSortFrame::AllToSort(int index, int position) {
    Move(ListBoxAllList, index, position, ListBoxSortList);
}

void TVisitorListSortFrame::SortToAll(int index, int position) {
    Move(ListBoxSortList, index, position, ListBoxAllList);
}

void TVisitorListSortFrame::Move(QListWidget* source, int index, int position, QListWidget* target) {
    if (!source || !target || index < 0 || index >= source->count() || position < 0) return;
    if (source == target) {
        if (position >= source->count()) return;
        QListWidgetItem* item = source->takeItem(index);
        source->insertItem(position, item);
        source->setCurrentRow(position);
        UpdateActions();
        return;
    }
    if (position > target->count()) return;
    QListWidgetItem* item = source->takeItem(index);
    target->insertItem(position, item);
    if (source->count() > 0)
        source->setCurrentRow(std::min(index, source->count() - 1));
    else
        source->setCurrentRow(-1);
    target->setCurrentRow(position);
    UpdateActions();
}

void TVisitorListSortFrame::UpdateActions() {
    const int sel = ListBoxSortList->currentRow();
    ButtonAdd->setEnabled(ListBoxAllList->currentRow() >= 0);
    ButtonDelete->setEnabled(sel >= 0);
    ButtonUp->setEnabled(sel > 0);
    ButtonDown->setEnabled(sel >= 0 && sel + 1 < ListBoxSortList->count());
}

void TVisitorListSortFrame::Drop(QListWidget* source, QListWidget* target, const QPoint& globalPos) {
    const int selected = source->currentRow();
    if (selected < 0) return;
    QListWidgetItem* at = target->itemAt(target->viewport()->mapFromGlobal(globalPos));
    const int position = at ? target->row(at) : -1;
    if (source != target) {
        Move(source, selected, position < 0 ? target->count() : position, target);
        return;
    }
    if (position == selected) return;
    QListWidgetItem* item = source->takeItem(selected);
    if (position < 0) {
        source->addItem(item);
        source->setCurrentRow(-1);
    } else {
        source->insertItem(position, item);
        source->setCurrentRow(position);
    }
    UpdateActions();
}

bool TVisitorListSortFrame::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* list = watched == ListBoxAllList->viewport()    ? ListBoxAllList
                        : watched == ListBoxSortList->viewport() ? ListBoxSortList
                                                                 : nullptr;
    const QEvent::Type type = event->type();
    if (!list ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    switch (type) {
        case QEvent::MouseButtonPress: {
            QListWidgetItem* item = list->itemAt(me->position().toPoint());
            // A drag starts on the selected item, once the mouse has moved far enough.
            m_dragSource = item && item == list->currentItem() ? list : nullptr;
            m_pressAt = me->globalPosition().toPoint();
            m_dragging = false;
            break;
        }
        case QEvent::MouseMove:
            if (m_dragSource && (me->buttons() & Qt::LeftButton) &&
                (me->globalPosition().toPoint() - m_pressAt).manhattanLength() >=
                    QApplication::startDragDistance()) {
                m_dragging = true;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging && m_dragSource) {
                const QPoint global = me->globalPosition().toPoint();
                QListWidget* target = nullptr;
                for (QListWidget* l : {ListBoxAllList, ListBoxSortList})
                    if (l->viewport()->rect().contains(l->viewport()->mapFromGlobal(global))) target = l;
                QListWidget* source = m_dragSource;
                m_dragSource = nullptr;
                m_dragging = false;
                if (target) Drop(source, target, global);
                return true;
            }
            m_dragSource = nullptr;
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}
