/*
 * Builds the notice options page: a grid with a row for each notice scene, an e-mail switch and a
 * button that restores the defaults. The grid's cells are the working copy. InitShowState fills
 * them from TNotifyConfig, clicks change the cells alone, and SaveConfig writes them back, so
 * InitShowState has to run before SaveConfig. The e-mail switch is the exception and also writes
 * to the settings at once. A chosen sound is converted in the background, and until that ends
 * m_busyScene names the row that loading and resetting must leave alone.
 */
#include "forms/UnitNoticeSettingFrame.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/TCScrollView.h"
#include "Controls/TabRow.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSettings.h"
#include "forms/NoticeSoundConverter.h"
#include "forms/NotifyManage.h"
#include "forms/OptionsPageLook.h"
#include "runtime/Loger.h"
#include "session/RightIndex.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"
#include "ui/WidestText.h"

using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

QString NoticeText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText("TNoticeSettingFrame", key, def));
}

constexpr int kRowHeight = 30;
// The scene column: the room beside its text (the cell's padding and margins), and the most it
// widens to hold the widest scene of the pack on one line, so that the sheet stays inside the
// dialog.
constexpr int kSceneTextRoom = 16;
constexpr int kSceneColumnMost = 420;
// These share one number range with the switch pictures On to OffHot, since the delegate tells
// them apart in a single switch. A new picture needs a number that neither group uses.
constexpr int kPlay = 8, kPlayHot = 9, kMenu = 6, kMenuHot = 7;
constexpr int kPictureRole = Qt::UserRole + 1;  // picture cells: the picture index
constexpr int kValueRole = Qt::UserRole + 2;    // custom-sound cell: "[系统默认]" or the path

constexpr std::size_t kFnAttention = 45;  // "133_1"
constexpr std::size_t kFnInternal = 47;   // "147_0"
constexpr std::size_t kFnQuality = 48;    // "2_1"
constexpr std::size_t kFnHosting = 41;    // "102_3"

// A row's text: its key in the language pack and the default text passed along with it.
struct SceneLabel {
    int key;
    const char* text;
};
// The position in this table is the scene number used by TNotifyConfig, RowShown and the grid, so
// rows can't be reordered by key: 10024 stands at 13 and 10023 at 14. Key 0 marks a scene without
// a label.
const SceneLabel kSceneLabels[TNotifyConfig::kSceneCount] = {
    {10006, "客服向我传送对话"},
    {10007, "我传送的对话被拒绝"},
    {10008, "我的邀请对话被拒绝"},
    {10009, "访客进入网站"},
    {10010, "访客开始与我对话"},
    {10011, "访客开始与其他客服对话"},
    {10012, "访客离线"},
    {10013, "访客请求对话进入排队"},
    {10014, "被强制关闭"},
    {10015, "访客向我发送消息"},
    {10017, "收到系统消息"},
    {10018, "其他客服登录或退出"},
    {10019, "客服向我发送消息"},
    {10024, "工单通知"},
    {10023, "系统提醒我介入对话"},
    {10025, "内部通知"},
    {10026, "质检通知"},
    {10034, "AI助手托管关闭"},
    {0, ""},
};

// Without a signed-in agent the answer is false, so the rows that depend on it stay hidden.
bool NoticeFunctionOn(std::size_t index) {
    return CurrentAgentFaces() && CurrentAgentFaces().settings->IsFunctionOn(index);
}

// The pictures come in groups of three, a plain, a grey and a hot one for each state, with the on
// group first. Integer division gives the group: 2 / 3 is 0, on; 4 / 3 is 1, off. The order of the
// enum must keep to this.
bool IsOnPicture(int picture) {
    return picture / 3 == 0;
}

// Draws the picture cells from their index; the other cells as usual.
class NoticePictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QVariant picture = index.data(kPictureRole);
        // Cells that were given no picture index, such as the scene's name and the custom sound,
        // are drawn as ordinary text cells. For the others the base painting is skipped entirely.
        if (!picture.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QString name;
        QColor ink;
        switch (picture.toInt()) {
            case TNoticeSettingFrame::On:
                name = "switch-on", ink = Palette::AccentStrong;
                break;
            case TNoticeSettingFrame::OnGrey:
                name = "switch-on", ink = Palette::OptionPictureRest;
                break;
            case TNoticeSettingFrame::OnHot:
                name = "switch-on", ink = Palette::SwitchOnHot;
                break;
            case TNoticeSettingFrame::Off:
                name = "switch-off", ink = Palette::OptionPictureHover;
                break;
            case TNoticeSettingFrame::OffGrey:
                name = "switch-off", ink = Palette::SwitchOffGrey;
                break;
            case TNoticeSettingFrame::OffHot:
                name = "switch-off", ink = Palette::AccentStrong;
                break;
            case kPlay:
                name = "voice-play", ink = Pictures::kInk;
                break;
            case kPlayHot:
                name = "voice-play", ink = Palette::AccentStrong;
                break;
            case kMenu:
                name = "arrow-down", ink = Pictures::kInk;
                break;
            case kMenuHot:
                name = "arrow-down", ink = Palette::AccentStrong;
                break;
            default:
                // An index without a picture leaves the cell undrawn.
                return;
        }
        const QSize size(16, 16);
        const QWidget* view = option.widget;
        const QPixmap pixmap = Pictures::Pixmap(name, size, view, ink);
        // Centres the picture in the cell. In a row of 30 pixels starting at 0 the centre is 14,
        // so the picture covers 6 to 21.
        const QRect box(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        painter->drawPixmap(box, pixmap);
    }
};

}  // namespace

// Reads "caption=width" pairs separated by commas: "A=210,=34" gives a column A of 210 and one
// without a caption of 34. Splitting an empty text still yields one part, so the result has at
// least one column.
std::vector<TNoticeSettingFrame::HeaderColumn> TNoticeSettingFrame::ParseHeader(const QString& text) {
    std::vector<HeaderColumn> columns;
    for (const QString& pair : text.split(u',')) {
        HeaderColumn column;
        const qsizetype eq = pair.indexOf(u'=');
        column.caption = eq < 0 ? pair : pair.left(eq);
        // Stays false when there is no equals sign, so a missing width, one that is no number and
        // one outside 0 to 2000 share the same fallback: 60 pixels and a warning.
        bool ok = false;
        const int width = eq < 0 ? 0 : pair.mid(eq + 1).trimmed().toInt(&ok);
        if (ok && width >= 0 && width <= 2000) {
            column.width = width;
        } else {
            column.width = 60;
            LOG_WARN("TNoticeSettingFrame::InitShowState StrToInt catch error",
                     "a header width is no number");
        }
        columns.push_back(column);
    }
    return columns;
}

// The order of the steps matters. The stack must exist before the panels that are its children,
// the client panel before its grid, and the controls and menu before WireControls connects them.
// The client panel enters the stack first and the e-mail panel second, which are the indexes
// SelectTab uses. The cells stay without values until InitShowState.
TNoticeSettingFrame::TNoticeSettingFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TNoticeSettingFrame"));
    setFocusPolicy(Qt::ClickFocus);
    FillPageWhite(this);
    m_converter = new TNoticeSoundConverter(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 0, 16, 8);
    outer->setSpacing(0);

    BuildTabs(outer);
    PanelContent = new QStackedWidget(this);
    outer->addWidget(PanelContent, 1);

    QVBoxLayout* client = BuildClientPanel();
    BuildSceneGrid(client);
    BuildEmailPanel();
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 8, 0, 0);
    Button_Default = new QPushButton(NoticeText(10000, "恢复默认值"), this);
    Button_Default->setAutoDefault(false);
    bottom->addWidget(Button_Default);
    bottom->addStretch();
    outer->addLayout(bottom);

    PopupMenuSound = new QMenu(this);
    MenuItemSoundDefaut = PopupMenuSound->addAction(NoticeText(10003, "默认值"));
    MenuitemSoundUserSet = PopupMenuSound->addAction(NoticeText(10004, "自定义"));

    WireControls();
    // The program's Media/Custom folder holds the chosen sounds.
    QDir().mkpath(QString::fromStdString(FileUtil::JoinPath(FileUtil::GetProgramDir(), "Media/Custom")));
}

void TNoticeSettingFrame::BuildTabs(QVBoxLayout* outer) {
    auto* tabs = new TTabRow(this, Palette::TabHot, Palette::Black);
    tabs->setObjectName(QStringLiteral("PanelTab"));
    tabs->setMinimumHeight(36);
    // The tabs are added in the order of the pages in PanelContent, because the clicked index is
    // passed to SelectTab and used there as the page index.
    LabelPc = tabs->AddTab();
    LabelPc->setText(NoticeText(10027, "客服端"));
    LabelEmail = tabs->AddTab();
    LabelEmail->setText(NoticeText(10028, "邮件"));
    tabs->OnClick = [this](int index) { SelectTab(index); };
    PanelTab = tabs;
    PanelLineHot = tabs->Mark();
    outer->addWidget(PanelTab);
}

// The program's own notices: the two switches above the grid of scenes.
QVBoxLayout* TNoticeSettingFrame::BuildClientPanel() {
    PanelClientSet = new QWidget(PanelContent);
    auto* client = new QVBoxLayout(PanelClientSet);
    client->setContentsMargins(0, 10, 0, 0);
    auto* closeAll = new QHBoxLayout;
    CheckBox_CloseAllPopup = new QCheckBox(NoticeText(10001, "关闭所有冒泡"), PanelClientSet);
    CheckBox_CloseAllSound = new QCheckBox(NoticeText(10002, "关闭所有声音"), PanelClientSet);
    closeAll->addWidget(CheckBox_CloseAllPopup);
    closeAll->addSpacing(24);
    closeAll->addWidget(CheckBox_CloseAllSound);
    closeAll->addStretch();
    client->addLayout(closeAll);
    // Handed back so that BuildSceneGrid can put the grid under the two switches.
    return client;
}

void TNoticeSettingFrame::BuildSceneGrid(QVBoxLayout* client) {
    AdvColumnGridNoticeSetting = new QTableWidget(TNotifyConfig::kSceneCount, 6, PanelClientSet);
    QTableWidget* grid = AdvColumnGridNoticeSetting;
    grid->setObjectName(QStringLiteral("AdvColumnGridNoticeSetting"));
    // A view doesn't take ownership of its delegate; the grid is made its parent so that it is
    // deleted with the grid.
    grid->setItemDelegate(new NoticePictureDelegate(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No scroll bars are needed because FitGridHeight makes the grid as tall as its visible rows.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->setShowGrid(false);
    grid->setFrameShape(QFrame::NoFrame);
    const QString line = Palette::Css(Palette::GridLine);
    grid->setStyleSheet(
        "QTableWidget{background:white;} QTableWidget::item{border-bottom:1px solid " + line +
        ";}QHeaderView::section{background:white;color:" + Palette::Css(Palette::CaptionGrey) +
        ";border:none;border-bottom:1px solid " + line + ";padding-left:4px;}");
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setStretchLastSection(true);
    // cellEntered is sent while no button is held only if the mouse is tracked; the hover pictures
    // depend on it.
    grid->setMouseTracking(true);
    // In a scroll area the mouse and wheel events go to the viewport, so the filter is installed
    // there and not on the grid.
    grid->viewport()->installEventFilter(this);
    // Every cell gets its item once, here. A QTableWidget starts without items, and the setters
    // skip a cell that has none. With ItemIsEnabled alone the cells can be neither selected nor
    // edited.
    for (int scene = 0; scene < TNotifyConfig::kSceneCount; ++scene)
        for (int column = 0; column < 6; ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(scene, column, item);
        }
    client->addWidget(grid);
    PanelContent->addWidget(PanelClientSet);
}

void TNoticeSettingFrame::BuildEmailPanel() {
    PanelEmailSet = new QWidget(PanelContent);
    auto* email = new QGridLayout(PanelEmailSet);
    email->setContentsMargins(8, 16, 8, 0);
    Label1 = new QLabel(NoticeText(10029, "提示场景"), PanelEmailSet);
    Label2 = new QLabel(NoticeText(10030, "发送邮件"), PanelEmailSet);
    LabelEmailNotify = new QLabel(NoticeText(10031, "工单通知"), PanelEmailSet);
    CheckBoxEmail = new QCheckBox(PanelEmailSet);
    email->addWidget(Label1, 0, 0);
    email->addWidget(Label2, 0, 1);
    email->addWidget(LabelEmailNotify, 1, 0);
    email->addWidget(CheckBoxEmail, 1, 1);
    email->setColumnMinimumWidth(0, 210);
    // The empty third column and third row take the spare room, which keeps the labels and the
    // switch at the top left.
    email->setColumnStretch(2, 1);
    email->setRowStretch(2, 1);
    PanelContent->addWidget(PanelEmailSet);
}

void TNoticeSettingFrame::WireControls() {
    // toggled also fires when code changes the box, so loading and restoring grey the columns
    // through here too. The e-mail switch uses clicked instead, which setChecked doesn't send, so
    // loading the page doesn't write that setting back.
    connect(CheckBox_CloseAllSound, &QCheckBox::toggled, this,
            [this](bool on) { SetColumnEnabled(ColSound, !on); });
    connect(CheckBox_CloseAllPopup, &QCheckBox::toggled, this,
            [this](bool on) { SetColumnEnabled(ColPopup, !on); });
    // The e-mail switch goes to the settings at once.
    connect(CheckBoxEmail, &QCheckBox::clicked, this,
            [](bool on) { AppConfig::GetNotifyConfig()->IsEmailNotify = on; });
    connect(Button_Default, &QPushButton::clicked, this, [this] { RestoreDefaults(); });
    connect(AdvColumnGridNoticeSetting, &QTableWidget::cellEntered, this,
            [this](int row, int column) { Hover(row, column); });
    // The menu's actions carry no scene; m_menuScene, set when the menu was opened, supplies it.
    // The row being converted is refused because the end of the conversion would overwrite the
    // change.
    connect(MenuItemSoundDefaut, &QAction::triggered, this, [this] {
        if (m_menuScene >= 0 && m_menuScene != m_busyScene) SetCustomSound(m_menuScene, DefaultText());
    });
    connect(MenuitemSoundUserSet, &QAction::triggered, this, [this] {
        if (m_menuScene >= 0) ChooseCustomSound(m_menuScene);
    });
}

TNoticeSettingFrame::~TNoticeSettingFrame() = default;

// This text serves as a value, not just as a label: the cell stores it, and SetCustomSound, Play
// and SaveConfig recognise the standard sound by comparing with it.
QString TNoticeSettingFrame::DefaultText() const {
    return NoticeText(10020, "[系统默认]");
}

bool TNoticeSettingFrame::ConverterBusy() const {
    return m_converter->Busy();
}

// Gives -1 where there is no item. An item that hasn't been given a picture gives 0, because an
// empty QVariant converts to 0.
int TNoticeSettingFrame::PictureAt(int scene, int column) const {
    const QTableWidgetItem* item = AdvColumnGridNoticeSetting->item(scene, column);
    return item ? item->data(kPictureRole).toInt() : -1;
}

// Reads the stored value, not the displayed text, which is a short label or the conversion
// message.
QString TNoticeSettingFrame::CustomSoundAt(int scene) const {
    const QTableWidgetItem* item = AdvColumnGridNoticeSetting->item(scene, ColCustom);
    return item ? item->data(kValueRole).toString() : QString();
}

void TNoticeSettingFrame::SetPicture(int scene, int column, int picture) {
    if (QTableWidgetItem* item = AdvColumnGridNoticeSetting->item(scene, column))
        item->setData(kPictureRole, picture);
}

// The full value goes into the value role and the tooltip, while the cell shows a short label: a
// path appears as "[自定义]", the default mark as itself. This also replaces the text shown during a
// conversion.
void TNoticeSettingFrame::SetCustomSound(int scene, const QString& value) {
    QTableWidgetItem* item = AdvColumnGridNoticeSetting->item(scene, ColCustom);
    if (!item) return;
    item->setData(kValueRole, value);
    const bool standard = value == DefaultText();
    item->setText(standard ? value : NoticeText(10033, "[自定义]"));
    item->setToolTip(value);
}

// The numbers are positions in kSceneLabels. A hidden row is still loaded, reset and saved like
// the others, so its settings are kept.
bool TNoticeSettingFrame::RowShown(int scene) const {
    switch (scene) {
        case 13:
            // This row needs a signed-in agent. The tab row in InitShowState uses the same switch
            // but stays visible without an agent.
            return CurrentAgentFaces() && CurrentAgentFaces().company->PageSwitchC != "0";
        case 14:
            return NoticeFunctionOn(kFnAttention);
        case 15:
            // NoticeFunctionOn has to come first: it is true only with an agent present, which the
            // dereferences after it rely on. An administrator sees the row whatever the operator's
            // rights; for others LoginOperator may be null and is tested before its rights are
            // read.
            return NoticeFunctionOn(kFnInternal) &&
                   (CurrentAgentFaces().settings->IsAdministrator() ||
                    (CurrentAgentFaces().identity->LoginOperator &&
                     CurrentAgentFaces().identity->LoginOperator->rights.Has(kRightWorkbench)));
        case 16:
            return NoticeFunctionOn(kFnQuality);
        case 17:
            return NoticeFunctionOn(kFnHosting);
        case 18:
            // The scene without a label has no row to show.
            return false;
        default:
            return true;
    }
}

// Loads the page from the settings and discards unsaved changes in the grid. The order matters:
// the pictures come before the greying, and the hidden rows before the scene column's width and
// the grid's height, which count visible rows alone.
void TNoticeSettingFrame::InitShowState() {
    TNotifyConfig* notify = AppConfig::GetNotifyConfig();
    PanelTab->setVisible(!CurrentAgentFaces() || CurrentAgentFaces().company->PageSwitchC != "0");
    SelectTab(0);
    CheckBoxEmail->setChecked(notify->IsEmailNotify);

    QTableWidget* grid = AdvColumnGridNoticeSetting;
    const auto header =
        ParseHeader(NoticeText(10005, "提示场景=210,声音=55,冒泡窗口=60,自定义提示音=133,=34,=34"));
    for (int column = 0; column < grid->columnCount(); ++column) {
        // A header text with fewer columns leaves the remaining ones as they are; surplus entries
        // are ignored.
        if (column >= static_cast<int>(header.size())) break;
        grid->setHorizontalHeaderItem(column, new QTableWidgetItem(header[column].caption));
        grid->setColumnWidth(column, header[column].width);
    }
    for (int scene = 0; scene < TNotifyConfig::kSceneCount; ++scene) {
        QTableWidgetItem* label = grid->item(scene, ColScene);
        const QString text = kSceneLabels[scene].key
                                 ? NoticeText(kSceneLabels[scene].key, kSceneLabels[scene].text)
                                 : QString();
        label->setText(text);
        label->setToolTip(text);
        SetPicture(scene, ColSound, notify->IsSoundOn(scene) ? On : Off);
        SetPicture(scene, ColPopup, notify->IsPopupOn(scene) ? On : Off);
        const std::string stored = notify->GetSoundRes(scene);
        // A blank stored sound and the scene's own default both appear as the default mark;
        // anything else is kept as a custom value.
        const bool standard = QString::fromStdString(stored).trimmed().isEmpty() ||
                              stored == TNotifyConfig::GetDefaultSoundRes(scene);
        // The row being converted keeps its message; the end of the conversion sets its value.
        if (scene != m_busyScene)
            SetCustomSound(scene, standard ? DefaultText() : QString::fromStdString(stored));
        SetPicture(scene, ColPlay, kPlay);
        SetPicture(scene, ColMenu, kMenu);
        grid->setRowHidden(scene, !RowShown(scene));
    }
    QStringList scenes;
    for (int scene = 0; scene < TNotifyConfig::kSceneCount; ++scene)
        if (!grid->isRowHidden(scene)) scenes << grid->item(scene, ColScene)->text();
    // The column is at least as wide as the header asks and at most 420, unless the header asks
    // for more. With a header width of 210, a widest text of 150 gives 210, one of 250 gives 266
    // and one of 500 gives 420. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp requires.
    if (!header.empty())
        grid->setColumnWidth(
            ColScene, std::clamp(WidestText(grid->fontMetrics(), scenes) + kSceneTextRoom, header[0].width,
                                 std::max(header[0].width, kSceneColumnMost)));
    // The pictures were just rewritten, so there is no hot picture left for Unhover to take back.
    m_hoverScene = m_hoverColumn = -1;
    // Set the switches after the pictures: their change greys the columns.
    CheckBox_CloseAllSound->setChecked(notify->IsCloseAllSound);
    CheckBox_CloseAllPopup->setChecked(notify->IsCloseAllPopup);
    // toggled fires only on a change. If a box was already ticked, the reloaded pictures would
    // stay coloured without these two calls.
    SetColumnEnabled(ColSound, !notify->IsCloseAllSound);
    SetColumnEnabled(ColPopup, !notify->IsCloseAllPopup);
    FitGridHeight();
}

// Adds up the header, the visible rows and 2 spare pixels. With just the 13 rows that have no
// condition, that is 390 plus the header and 2. It must run again whenever rows are hidden or
// shown.
void TNoticeSettingFrame::FitGridHeight() {
    QTableWidget* grid = AdvColumnGridNoticeSetting;
    int height = grid->horizontalHeader()->height() + 2;
    for (int scene = 0; scene < grid->rowCount(); ++scene)
        if (!grid->isRowHidden(scene)) height += grid->rowHeight(scene);
    grid->setFixedHeight(height);
    int width = 2;
    for (int column = 0; column < grid->columnCount(); ++column) width += grid->columnWidth(column);
    grid->setMinimumWidth(width);
}

// Changes how the column looks and keeps what it says: an on switch goes from On or OnHot to
// OnGrey and returns to On. Repeating a call changes nothing more. Columns without switches are
// ignored.
void TNoticeSettingFrame::SetColumnEnabled(int column, bool enabled) {
    if (column != ColSound && column != ColPopup) return;
    for (int scene = 0; scene < TNotifyConfig::kSceneCount; ++scene) {
        const bool on = IsOnPicture(PictureAt(scene, column));
        SetPicture(scene, column, enabled ? (on ? On : Off) : (on ? OnGrey : OffGrey));
    }
    AdvColumnGridNoticeSetting->viewport()->update();
}

void TNoticeSettingFrame::SaveConfig() {
    LOG_TRACE("TNoticeSettingFrame::SaveConfig", "in");
    TNotifyConfig* notify = AppConfig::GetNotifyConfig();
    const QString standard = DefaultText();
    for (int scene = 0; scene < TNotifyConfig::kSceneCount; ++scene) {
        // Grey and hot pictures count by their state, so closing all sounds or popups doesn't
        // erase the choices made for single scenes.
        notify->SetSoundOn(scene, IsOnPicture(PictureAt(scene, ColSound)));
        notify->SetPopupOn(scene, IsOnPicture(PictureAt(scene, ColPopup)));
        const QString custom = CustomSoundAt(scene);
        // The default mark is replaced by the scene's own sound name, so the translated text
        // doesn't reach the settings. For a row still being converted, the value read is the one
        // from before the conversion.
        notify->SetSoundRes(
            scene, custom == standard ? TNotifyConfig::GetDefaultSoundRes(scene) : custom.toStdString());
    }
    notify->IsCloseAllSound = CheckBox_CloseAllSound->isChecked();
    notify->IsCloseAllPopup = CheckBox_CloseAllPopup->isChecked();
    notify->IsEmailNotify = CheckBoxEmail->isChecked();
    // Reads from notify after the loop has stored the new values. Of the scenes only 13, the work
    // order notice, is passed on, together with the e-mail switch.
    if (CurrentAgentFaces())
        CurrentAgentFaces().operators->ActionSetNotfiy(notify->IsSoundOn(13), notify->IsPopupOn(13),
                                                       notify->IsEmailNotify);
}

// Moves the page and the tab's mark together; any index other than 0 and 1 is ignored.
void TNoticeSettingFrame::SelectTab(int tab) {
    if (tab != 0 && tab != 1) return;
    PanelContent->setCurrentIndex(tab);
    PanelTab->Select(tab);
}

void TNoticeSettingFrame::Hover(int scene, int column) {
    // Staying in the same cell changes nothing.
    if (scene == m_hoverScene && column == m_hoverColumn) return;
    // The cell left behind gets its resting picture back before the new one is remembered, so at
    // most one cell is recorded as hovered.
    Unhover();
    if (scene < 0 || column < 0) return;
    m_hoverScene = scene;
    m_hoverColumn = column;
    const int picture = PictureAt(scene, column);
    if (column == ColSound || column == ColPopup) {
        // Tests for the exact resting picture, so a switch greyed by a close-all box doesn't light
        // up.
        if (picture == On) SetPicture(scene, column, OnHot);
        if (picture == Off) SetPicture(scene, column, OffHot);
    } else if (column == ColPlay) {
        SetPicture(scene, column, kPlayHot);
    } else if (column == ColMenu) {
        SetPicture(scene, column, kMenuHot);
    }
}

// Takes back a picture only if it is still the hot one. A cell that was greyed or reset under the
// pointer keeps its new picture.
void TNoticeSettingFrame::Unhover() {
    if (m_hoverScene < 0) return;
    const int picture = PictureAt(m_hoverScene, m_hoverColumn);
    if (picture == OnHot) SetPicture(m_hoverScene, m_hoverColumn, On);
    if (picture == OffHot) SetPicture(m_hoverScene, m_hoverColumn, Off);
    if (picture == kPlayHot) SetPicture(m_hoverScene, m_hoverColumn, kPlay);
    if (picture == kMenuHot) SetPicture(m_hoverScene, m_hoverColumn, kMenu);
    m_hoverScene = m_hoverColumn = -1;
}

bool TNoticeSettingFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != AdvColumnGridNoticeSetting->viewport()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Leave:
            Unhover();
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            // Below the last row or beside the columns the index is invalid and the click does
            // nothing.
            const QModelIndex index = AdvColumnGridNoticeSetting->indexAt(mouse->position().toPoint());
            if (index.isValid()) CellReleased(index.row(), index.column());
            break;
        }
        case QEvent::Wheel: {
            // The grid never scrolls: the wheel scrolls the settings view that holds the page.
            for (QWidget* w = parentWidget(); w; w = w->parentWidget())
                if (auto* view = qobject_cast<TCScrollView*>(w)) {
                    QCoreApplication::sendEvent(view->ScrollBar(), event);
                    break;
                }
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void TNoticeSettingFrame::CellReleased(int scene, int column) {
    if (column == ColSound || column == ColPopup) {
        const int picture = PictureAt(scene, column);
        // A grey switch belongs to a column closed by its close-all box, so the click is ignored.
        if (picture == OnGrey || picture == OffGrey) return;
        // The pointer is still on the cell, so the new state is drawn hot: a click on OnHot gives
        // OffHot, and leaving the cell turns that into Off. Recording the cell as hovered lets
        // Unhover do this even if no cellEntered came before the click.
        SetPicture(scene, column, IsOnPicture(picture) ? OffHot : OnHot);
        m_hoverScene = scene;
        m_hoverColumn = column;
    } else if (column == ColPlay) {
        Play(scene);
    } else if (column == ColMenu) {
        m_menuScene = scene;
        // One conversion runs at a time, so a custom sound can't be chosen on any row meanwhile.
        // Going back to the default is blocked just for the row being converted.
        MenuitemSoundUserSet->setEnabled(!m_converter->Busy());
        MenuItemSoundDefaut->setEnabled(scene != m_busyScene);
        const QRect cell =
            AdvColumnGridNoticeSetting->visualRect(AdvColumnGridNoticeSetting->model()->index(scene, column));
        // popup() returns at once; the choice arrives later through the actions' triggered
        // signals, which is why m_menuScene is set beforehand.
        PopupMenuSound->popup(AdvColumnGridNoticeSetting->viewport()->mapToGlobal(cell.bottomLeft()));
    }
    AdvColumnGridNoticeSetting->viewport()->update();
}

// Plays what the row currently holds, saved or not, without looking at the sound switches. During
// a conversion that is still the previous sound.
void TNoticeSettingFrame::Play(int scene) {
    INotifySoundPlayer* player = NotifyManage::GetInstance()->SoundPlayer();
    if (!player) {
        LOG_WARN("TNoticeSettingFrame::Play", "no sound player");
        return;
    }
    const QString custom = CustomSoundAt(scene);
    // The cell shows what plays: the scene's own sound while it reads "[系统默认]", and for a
    // served path that is none of the program's sounds nor a file chosen on this machine
    // (TNotifyConfig).
    const std::string shown = custom == DefaultText() ? std::string() : custom.toStdString();
    if (TNotifyConfig::IsOwnSound(shown)) {
        player->PlayResource(shown);
    } else if (TNotifyConfig::IsChosenSoundFile(shown)) {
        player->PlayFile(shown);
    } else {
        const std::string own = TNotifyConfig::GetDefaultSoundRes(scene);
        // A scene without a sound of its own stays silent.
        if (!own.empty()) player->PlayResource(own);
    }
}

void TNoticeSettingFrame::ChooseCustomSound(int scene) {
    if (m_converter->Busy()) return;
    // The filter is written "name|pattern;pattern".
    const QString filter = NoticeText(10021, "音频文件(*.WAV,*.MP3)|*.wav;*.mp3");
    const qsizetype bar = filter.indexOf(u'|');
    // Rewrites the filter into the form Qt reads, with the patterns in closing brackets separated
    // by blanks: "Audio|*.wav;*.mp3" becomes "Audio (*.wav *.mp3)". A text without a bar is passed
    // on unchanged.
    const QString qtFilter = bar < 0 ? filter
                                     : filter.left(bar) + QStringLiteral(" (") +
                                           filter.mid(bar + 1).split(u';').join(u' ') + QStringLiteral(")");
    auto* dialog = new QFileDialog(this, NoticeText(10022, "选择语音文件"), DialogStartFolder(), qtFilter);
    dialog->setObjectName(QStringLiteral("OpenDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() doesn't wait for the choice, so the scene is captured by value here instead of being
    // read from m_menuScene later. The dialog deletes itself on closing.
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, scene](const QString& file) { StartCustomSound(scene, file); });
    dialog->open();
}

// Starts converting the chosen file into the scene's file under Media/Custom. The target's name is
// built from the scene number alone, so a later choice for the same scene goes to the same path.
// An empty file name or a scene out of range is ignored.
void TNoticeSettingFrame::StartCustomSound(int scene, const QString& file) {
    if (file.isEmpty() || scene < 0 || scene >= TNotifyConfig::kSceneCount) return;
    const QString target = QString::fromStdString(
        FileUtil::JoinPath(FileUtil::GetProgramDir(),
                           "Media/Custom/" + TNoticeSoundConverter::TargetFileName(scene).toStdString()));
    const QString previous = CustomSoundAt(scene);
    // Set before Start, so that loading, resetting and the menu already treat the row as busy when
    // the conversion begins.
    m_busyScene = scene;
    QTableWidgetItem* cell = AdvColumnGridNoticeSetting->item(scene, ColCustom);
    // Changes the displayed text alone. The stored value stays, so playing or saving during the
    // conversion uses the previous sound.
    cell->setText(NoticeText(10035, "转换中..."));
    const QString ffmpeg = QString::fromStdString(AppConfig::GetNotifyConfig()->FfmpegPath);
    const bool started =
        m_converter->Start(file, target, ffmpeg, [this, scene, target, previous](bool ok, const QString&) {
            // Frees the row, then stores the new path, or on failure the value from before along
            // with a message.
            m_busyScene = -1;
            SetCustomSound(scene, ok ? target : previous);
            if (!ok)
                ShowCustomMessageBox(NoticeText(10032, "设置自定义声音失败").toStdString(),
                                     AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
        });
    // If the conversion didn't start, the row is freed and its old label put back; otherwise
    // m_busyScene would go on shielding it from loading and resetting. No message is shown in this
    // case.
    if (!started) {
        m_busyScene = -1;
        SetCustomSound(scene, previous);
    }
}

// Resets the grid and the two close-all boxes on the page; the settings follow at the next
// SaveConfig. The e-mail switch is left as it is.
void TNoticeSettingFrame::RestoreDefaults() {
    for (int scene = 0; scene < TNotifyConfig::kSceneCount; ++scene) {
        SetPicture(scene, ColSound, TNotifyConfig::IsDefaultSoundOn(scene) ? On : Off);
        SetPicture(scene, ColPopup, TNotifyConfig::IsDefaultPopupOn(scene) ? On : Off);
        // The row being converted is skipped, since the end of the conversion would overwrite the
        // value set here.
        if (scene != m_busyScene) SetCustomSound(scene, DefaultText());
    }
    CheckBox_CloseAllSound->setChecked(false);
    CheckBox_CloseAllPopup->setChecked(false);
    // Unticking sends toggled only if the box was ticked. These calls cover the other case as
    // well, and doing the work twice changes nothing.
    SetColumnEnabled(ColSound, true);
    SetColumnEnabled(ColPopup, true);
}
