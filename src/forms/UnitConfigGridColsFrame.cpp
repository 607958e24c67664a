#include "forms/UnitConfigGridColsFrame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "forms/OptionsRules.h"
#include "runtime/Loger.h"

namespace {

constexpr int kWidthRole = Qt::UserRole + 1;

QString GridColsText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TConfigGridColsFrame", key, def));
}

}  // namespace

TConfigGridColsFrame::TConfigGridColsFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TConfigGridColsFrame"));
    setFocusPolicy(Qt::ClickFocus);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(16, 12, 16, 12);
    AdvColumnGridCols = new QTableWidget(this);
    AdvColumnGridCols->setObjectName(QStringLiteral("AdvColumnGridCols"));
    AdvColumnGridCols->verticalHeader()->hide();
    AdvColumnGridCols->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvColumnGridCols->setSelectionMode(QAbstractItemView::NoSelection);
    AdvColumnGridCols->setFocusPolicy(Qt::NoFocus);
    AdvColumnGridCols->setMinimumHeight(180);
    rows->addWidget(AdvColumnGridCols, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(34, 0, 34, 0);
    CheckBoxShowAllCols = new QCheckBox(this);
    CheckBoxShowAllCols->setTristate(true);
    Button_SetDefine = new QPushButton(this);
    bottom->addWidget(CheckBoxShowAllCols);
    bottom->addStretch();
    bottom->addWidget(Button_SetDefine);
    rows->addLayout(bottom);
    InitLanguage();

    connect(AdvColumnGridCols, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 1) ToggleRow(row);
    });
    // A press on the grey box ticks it; the box never goes back to grey by a click.
    connect(CheckBoxShowAllCols, &QCheckBox::clicked, this, [this] { ShowAllClicked(); });
    connect(Button_SetDefine, &QPushButton::clicked, this,
            [this] { SetDelimitedText(AppConfig::GetGeneralConfig()->DefaultGridCol); });
}

TConfigGridColsFrame::~TConfigGridColsFrame() = default;

void TConfigGridColsFrame::InitLanguage() {
    Button_SetDefine->setText(GridColsText(10000, "恢复默认值"));
    Button_SetDefine->setToolTip(Button_SetDefine->text());
    CheckBoxShowAllCols->setText(GridColsText(10001, "显示所有列"));
    CheckBoxShowAllCols->setToolTip(CheckBoxShowAllCols->text());
    const std::vector<OptionsRules::GridCol> heads =
        OptionsRules::ParseGridCols(GridColsText(10002, "名称=188,显示=78,=0").toStdString());
    // Two columns are shown: the name and the mark; the width stays in the name cell.
    AdvColumnGridCols->setColumnCount(2);
    for (int c = 0; c < 2; ++c) {
        const bool known = c < static_cast<int>(heads.size());
        AdvColumnGridCols->setHorizontalHeaderItem(
            c, new QTableWidgetItem(known ? QString::fromStdString(heads[c].name) : QString()));
        int64_t width = 60;
        if (known && (!StringUtil::TryStrToInt64(heads[c].width, width) || width < 0 || width > 2000)) {
            LOG_ERROR("TConfigGridColsFrame::InitLanguage", "StrToInt catch error");
            width = 60;
        }
        AdvColumnGridCols->setColumnWidth(c, static_cast<int>(width));
    }
    AdvColumnGridCols->horizontalHeader()->setStretchLastSection(true);
}

void TConfigGridColsFrame::InitShowState() {
    SetDelimitedText(AppConfig::GetGeneralConfig()->MinFormGridCol);
}

void TConfigGridColsFrame::SetDelimitedText(const std::string& list) {
    const std::string& defaults = AppConfig::GetGeneralConfig()->DefaultGridCol;
    // Rows built from this list and not changed since show it already.
    if (m_builtRevision == m_revision && list == m_builtList && defaults == m_builtDefaults) return;
    const std::vector<OptionsRules::GridCol> rows = OptionsRules::PageRows(defaults, list);
    AdvColumnGridCols->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        auto* name = new QTableWidgetItem(QString::fromStdString(rows[r].name));
        name->setFlags(Qt::ItemIsEnabled);
        AdvColumnGridCols->setItem(r, 0, name);
        auto* mark = new QTableWidgetItem;
        mark->setFlags(Qt::ItemIsEnabled);
        AdvColumnGridCols->setItem(r, 1, mark);
        SetRowShown(r, rows[r].width != "0", QString::fromStdString(rows[r].width));
    }
    UpdateCheckShowAllColsState();
    ++m_revision;
    m_builtRevision = m_revision;
    m_builtList = list;
    m_builtDefaults = defaults;
}

std::string TConfigGridColsFrame::GetDelimitedText() const {
    std::vector<OptionsRules::GridCol> cols;
    for (int r = 0; r < AdvColumnGridCols->rowCount(); ++r) {
        const QTableWidgetItem* name = AdvColumnGridCols->item(r, 0);
        if (!name) continue;
        cols.push_back({name->text().toStdString(),
                        RowShown(r) ? name->data(kWidthRole).toString().toStdString() : std::string("0")});
    }
    return OptionsRules::JoinGridCols(cols);
}

void TConfigGridColsFrame::SetRowShown(int row, bool shown, const QString& width) {
    QTableWidgetItem* name = AdvColumnGridCols->item(row, 0);
    QTableWidgetItem* mark = AdvColumnGridCols->item(row, 1);
    if (!name || !mark) return;
    name->setData(kWidthRole, width);
    mark->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    ++m_revision;
}

bool TConfigGridColsFrame::RowShown(int row) const {
    const QTableWidgetItem* mark = AdvColumnGridCols->item(row, 1);
    return mark && mark->checkState() == Qt::Checked;
}

void TConfigGridColsFrame::ToggleRow(int row) {
    if (row < 0 || row >= AdvColumnGridCols->rowCount()) return;
    const bool shown = RowShown(row);
    SetRowShown(row, !shown, shown ? QStringLiteral("0") : QStringLiteral("60"));
    UpdateCheckShowAllColsState();
}

void TConfigGridColsFrame::UpdateCheckShowAllColsState() {
    int shown = 0;
    for (int r = 0; r < AdvColumnGridCols->rowCount(); ++r) shown += RowShown(r) ? 1 : 0;
    const int hidden = AdvColumnGridCols->rowCount() - shown;
    CheckBoxShowAllCols->setCheckState(shown > 0 && hidden > 0 ? Qt::PartiallyChecked
                                       : shown > 0             ? Qt::Checked
                                                               : Qt::Unchecked);
}

void TConfigGridColsFrame::ShowAllClicked() {
    // A tri-state box cycles unticked -> grey -> ticked; a click here only ticks or unticks.
    if (CheckBoxShowAllCols->checkState() == Qt::PartiallyChecked)
        CheckBoxShowAllCols->setCheckState(Qt::Checked);
    const bool all = CheckBoxShowAllCols->checkState() == Qt::Checked;
    ++m_revision;  // the box itself changed, also with no rows
    for (int r = 0; r < AdvColumnGridCols->rowCount(); ++r)
        SetRowShown(r, all, all ? QStringLiteral("60") : QStringLiteral("0"));
}

void TConfigGridColsFrame::SaveConfig() {
    LOG_TRACE("TConfigGridColsFrame::SaveConfig", "in");
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    // The merge of unchanged rows into an unchanged list gives what it gave last time.
    if (m_mergedRevision != m_revision || general->MinFormGridCol != m_mergedStored ||
        general->DefaultGridCol != m_mergedDefaults) {
        m_merged =
            OptionsRules::MergeGridCols(general->DefaultGridCol, general->MinFormGridCol, GetDelimitedText());
        m_mergedRevision = m_revision;
        m_mergedStored = general->MinFormGridCol;
        m_mergedDefaults = general->DefaultGridCol;
    }
    const std::optional<std::string>& merged = m_merged;
    if (!merged) return;
    general->MinFormGridCol = *merged;
    if (m_apply) m_apply(*merged);
}
