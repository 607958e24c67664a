/*
 * Shows the company's, the skill groups' and the operator's own canned replies in one tree,
 * narrows it by typed keywords and posts the chosen reply to the chat. List events and edits of
 * the search text both end in UpdateFaqTree, which prepares the keywords once and lets a Fill
 * method per root folder rebuild its branch through FillDirectory. The root folders are found by
 * position: company first, personal last, the group folder between them when there is one. Replies
 * and search settings leave through dispatch_main to the Listener. The free functions near the top
 * take the pane or box they work on as an argument and keep no state.
 */
#include "Frame/ChatAssistant/UnitFAQFrame.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>
#include <exception>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/PictureUtil.h"
#include "Controls/ImageButton.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "XvDownMessage/Knowledge/FAQ.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentKnowledge.h"
#include "agent/AgentLists.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/PayloadRecords.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentCompany;
using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;

namespace {

constexpr const char* kFaqSection = "TFAQFrame";
// The constructor registers and the destructor unregisters from this one list, so the two cannot
// drift apart. An id added here also needs a case in Notify, or it falls into the default and is
// ignored.
constexpr int kFaqEvents[] = {MSG_ON_FAQ_INFO_COMING,         MSG_ON_PERSON_FAQ_INFO_COMING, MSG_ID_98,
                              MSG_UI_NOTIFY_MSG_SEND_ENABLED, MSG_UI_NOTIFY_FAQ_SEARCH,      MSG_ID_133};

QString FaqText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kFaqSection, key, def));
}

// Reads agent.settings without a test, so callers make sure first that there is a current agent.
bool GroupFaqOn(const AgentFaces& agent) {
    return agent.settings->IsFunctionOn(AgentCompany::kSwitchGroupFaq);
}

// A count typed beyond the range is replaced by the nearest bound instead of being refused.
class ClampingSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Judges the form of the text, not its range: up to six digits pass, even 99 in a box that
    // ends at 15, so that valueFromText gets the chance to clamp them. Empty text is Intermediate,
    // which lets the operator clear the field before typing a new number. The limit of six digits
    // also keeps toInt from overflowing.
    QValidator::State validate(QString& input, int&) const override {
        if (input.isEmpty()) return QValidator::Intermediate;
        for (QChar c : input)
            if (!c.isDigit()) return QValidator::Invalid;
        return input.size() > 6 ? QValidator::Invalid : QValidator::Acceptable;
    }
    // With the range 1 to 15 used below, "99" becomes 15 and "0" becomes 1.
    int valueFromText(const QString& text) const override {
        return qBound(minimum(), text.toInt(), maximum());
    }
};

}  // namespace

// Kind 1 is what the pane's send command posts; kind 2 is posted by edit-and-send and by a
// double-click, and goes to the reply box.
void PostChatAssist(int kind, const std::string& text) {
    // The holder frees the request when the queued call is dropped without running.
    auto holder = std::make_shared<std::unique_ptr<stChatAssist>>(std::make_unique<stChatAssist>(kind, text));
    // After release() the holder is empty and no longer frees the request, so the listener
    // receives a bare pointer. The shared_ptr around the unique_ptr keeps the lambda copyable,
    // which a captured unique_ptr would not.
    dispatch_main([holder] { Listener().OnSendChatAssistInfo(holder->release()); }, VPOS, true);
}

// The row under the pointer becomes current before the menu opens, because the menu's handlers act
// on the selected node and not on the position clicked. A click on empty space leaves the earlier
// selection in place.
void PopupTreeMenu(QAbstractItemView* tree, QMenu* menu, const QPoint& pos) {
    const QModelIndex index = tree->indexAt(pos);
    if (index.isValid()) tree->setCurrentIndex(index);
    menu->popup(tree->viewport()->mapToGlobal(pos));
}

// The pane is the context object of these connections, so they end with it and callbacks that
// capture the pane cannot run after it is gone. On a right-click the selection is set first, then
// aboutToShow runs popup, which can therefore enable the items by the row just clicked.
void BindPaneTree(QWidget* pane, QAbstractItemView* tree, QMenu* menu, std::function<void()> open,
                  std::function<void()> popup) {
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree, &QWidget::customContextMenuRequested, pane,
                     [tree, menu](const QPoint& pos) { PopupTreeMenu(tree, menu, pos); });
    QObject::connect(tree, &QAbstractItemView::doubleClicked, pane, [open = std::move(open)] { open(); });
    QObject::connect(menu, &QMenu::aboutToShow, pane, std::move(popup));
}

void SetMenuItemText(QAction* item, const QString& text) {
    item->setText(text);
    item->setToolTip(text);
}

// Clearing emits textChanged, so a pane that listens to the edit refreshes itself without a
// further call. Focus is moved only when the edit can take it.
void ConnectSearchClear(TSearchBoxFrame* box) {
    QObject::connect(box->btnClear, &QAbstractButton::clicked, box, [box] {
        QLineEdit* edit = box->edtSearch;
        if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
        edit->clear();
    });
}

QVBoxLayout* SetUpSidePane(QFrame* pane, const char* name) {
    pane->setObjectName(QString::fromLatin1(name));
    // Without this the white Window colour set below would not be painted for a plain child
    // widget.
    pane->setAutoFillBackground(true);
    QPalette white = pane->palette();
    white.setColor(QPalette::Window, Qt::white);
    pane->setPalette(white);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Hands the new search box back through box. The fixed height includes both margins: a height of
// 40 with a vMargin of 4 leaves 32 pixels for the box.
QWidget* AddSearchPanel(QFrame* pane, QVBoxLayout* column, int height, int vMargin, TSearchBoxFrame*& box) {
    auto* panel = new QWidget(pane);
    panel->setFixedHeight(height);
    auto* row = new QVBoxLayout(panel);
    row->setContentsMargins(0, vMargin, 0, vMargin);
    box = new TSearchBoxFrame(panel);
    row->addWidget(box);
    column->addWidget(panel);
    return panel;
}

// With no text, or just the hint in the edit, there is nothing to clear and the button gets no
// tip.
void SetSearchClearTip(TSearchBoxFrame* box, const QString& hint) {
    const QString text = box->edtSearch->text();
    box->btnClear->setToolTip(text.isEmpty() || text == hint ? QString() : FaqText(10015, "清除!"));
}

// The order of the steps matters. The controls, tree and menu must exist before their texts are
// set and their signals connected, and the texts must be set before InitTree, which names the
// group folder by m_groupCaption.
TFAQFrame::TFAQFrame(QWidget* owner) : QFrame(owner) {
    setObjectName(QStringLiteral("FAQFrame"));
    setFocusPolicy(Qt::ClickFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    BuildSearchRow(layout);
    BuildSettingsPanel(layout);

    TitleTreeFrame1 = new TTitleTreeFrame(this);
    layout->addWidget(TitleTreeFrame1, 1);

    BuildFaqMenu();

    for (int id : kFaqEvents) CMsgCenter::GetInstance()->RegMsg(id, this);
    ApplyLanguageTexts();

    ConnectControls();

    InitTree();
    LoadSearchSettings();
}

void TFAQFrame::BuildSearchRow(QVBoxLayout* layout) {
    PanelSearch = new QWidget(this);
    auto* searchRow = new QHBoxLayout(PanelSearch);
    searchRow->setContentsMargins(0, 0, 6, 0);
    searchRow->setSpacing(4);
    SearchBoxFrame = new TSearchBoxFrame(PanelSearch);
    SearchBoxFrame->setMinimumHeight(32);
    btnSet = new TImageButton(PanelSearch);
    btnSet->setObjectName(QStringLiteral("btnSet"));
    btnSet->SetPictures(Pictures::Pixmap(QStringLiteral("settings"), QSize(16, 16), this),
                        Pictures::Pixmap(QStringLiteral("settings"), QSize(16, 16), this, Palette::Accent));
    btnSet->setFixedSize(20, 20);
    searchRow->addWidget(SearchBoxFrame, 1);
    searchRow->addWidget(btnSet, 0, Qt::AlignVCenter);
    PanelSearch->setAutoFillBackground(true);
    QPalette white = PanelSearch->palette();
    white.setColor(QPalette::Window, Qt::white);
    PanelSearch->setPalette(white);
    layout->addWidget(PanelSearch);
}

// Starts hidden; btnSet shows and hides it. The two radio buttons share a parent, so Qt makes them
// exclusive without a button group.
void TFAQFrame::BuildSettingsPanel(QVBoxLayout* layout) {
    PanelSettings = new QWidget(this);
    auto* settings = new QVBoxLayout(PanelSettings);
    settings->setContentsMargins(10, 6, 10, 6);
    settings->setSpacing(4);
    // The number stands between two labels so that the row reads as one sentence, in effect
    // "search by the first 10 characters of the reply box".
    auto* countRow = new QHBoxLayout;
    Label5 = new QLabel(PanelSettings);
    AdvSpinEdit_SearchCount = new ClampingSpinBox(PanelSettings);
    AdvSpinEdit_SearchCount->setRange(1, 15);
    AdvSpinEdit_SearchCount->setValue(10);
    Label6 = new QLabel(PanelSettings);
    countRow->addWidget(Label5);
    countRow->addWidget(AdvSpinEdit_SearchCount);
    countRow->addWidget(Label6);
    countRow->addStretch(1);
    CheckBox_Faq = new QCheckBox(PanelSettings);
    RadioButton_GetFAQByTreeView = new QRadioButton(PanelSettings);
    RadioButton_GetFAQByTreeView->setChecked(true);
    RadioButton_GetFAQByRichEdit = new QRadioButton(PanelSettings);
    settings->addWidget(CheckBox_Faq);
    settings->addLayout(countRow);
    settings->addWidget(RadioButton_GetFAQByTreeView);
    settings->addWidget(RadioButton_GetFAQByRichEdit);
    PanelSettings->hide();
    layout->addWidget(PanelSettings);
}

// The items are made without captions; ApplyLanguageTexts supplies them.
void TFAQFrame::BuildFaqMenu() {
    PopupMenuFXX = new QMenu(this);
    MenuItemSendToVisitor = PopupMenuFXX->addAction(QString());
    MenuItemModifyAndSendToVisitor = PopupMenuFXX->addAction(QString());
    MenuItemCopyToClipboard = PopupMenuFXX->addAction(QString());
    MenuItemManage = PopupMenuFXX->addAction(QString());
    MenuItemRefresh = PopupMenuFXX->addAction(QString());
}

void TFAQFrame::ConnectControls() {
    BindPaneTree(
        this, TitleTreeFrame1->ShowTreeFrame1->Tree, PopupMenuFXX, [this] { VTreeDblClick(); },
        [this] { PopupMenuFXXPopup(); });
    connect(MenuItemSendToVisitor, &QAction::triggered, this, &TFAQFrame::MenuItemSendToVisitorClick);
    connect(MenuItemModifyAndSendToVisitor, &QAction::triggered, this,
            &TFAQFrame::MenuItemModifyAndSendToVisitorClick);
    connect(MenuItemCopyToClipboard, &QAction::triggered, this, &TFAQFrame::MenuItemCopyToClipboardClick);
    connect(MenuItemManage, &QAction::triggered, this, &TFAQFrame::MenuItemManageClick);
    connect(MenuItemRefresh, &QAction::triggered, this, &TFAQFrame::MenuItemRefreshClick);
    // Fires for text set by the program as well as typed text, which is how SetSearchText gets the
    // tree refilled. Return refills it again even when the text has not changed.
    connect(SearchBoxFrame->edtSearch, &QLineEdit::textChanged, this, &TFAQFrame::edtSearchChange);
    connect(SearchBoxFrame->edtSearch, &QLineEdit::returnPressed, this, &TFAQFrame::UpdateFaqTree);
    ConnectSearchClear(SearchBoxFrame);
    // isHidden() reports the panel's own flag, while isVisible() would also be false whenever the
    // pane itself is off screen.
    connect(btnSet, &QAbstractButton::clicked, this,
            [this] { PanelSettings->setVisible(PanelSettings->isHidden()); });
    // A click on the check box or on either radio button: enabling, then the stored type.
    connect(CheckBox_Faq, &QAbstractButton::clicked, this, [this] {
        // clicked comes from the operator's clicks and not from setChecked, so LoadSearchSettings
        // can set these buttons without running this handler.
        UpdateEnabledSettings();
        NotifyAutoCompleteType();
    });
    for (QRadioButton* radio : {RadioButton_GetFAQByTreeView, RadioButton_GetFAQByRichEdit})
        connect(radio, &QAbstractButton::clicked, this, [this] {
            UpdateEnabledSettings();
            NotifyAutoCompleteType();
        });
    // Unlike clicked, valueChanged also fires when the program sets the value; m_loading covers
    // that case in SearchCountChange.
    connect(AdvSpinEdit_SearchCount, &QSpinBox::valueChanged, this, &TFAQFrame::SearchCountChange);
}

// The centre was given a bare pointer to this pane, so every registration has to be taken back
// before the pane goes.
TFAQFrame::~TFAQFrame() {
    for (int id : kFaqEvents) CMsgCenter::GetInstance()->UnRegMsg(id, this);
}

void TFAQFrame::ApplyLanguageTexts() {
    CheckBox_Faq->setText(FaqText(10000, "开启同步查询功能"));
    Label5->setText(FaqText(10001, "查询回复框前"));
    Label6->setText(FaqText(10002, "个字。"));
    MenuItemCopyToClipboard->setText(FaqText(10003, "复制内容"));
    MenuItemManage->setText(FaqText(10004, "常用语管理"));
    MenuItemModifyAndSendToVisitor->setText(FaqText(10005, "编辑后发送"));
    MenuItemRefresh->setText(FaqText(10006, "刷新"));
    MenuItemSendToVisitor->setText(FaqText(10007, "发送给访客"));
    RadioButton_GetFAQByRichEdit->setText(FaqText(10008, "在回复框上方或下方显示查询结果"));
    RadioButton_GetFAQByTreeView->setText(FaqText(10009, "在常用语目录中显示查询结果"));
    TitleTreeFrame1->lblTitle->setText(FaqText(10010, "所有常用语"));
    btnSet->setToolTip(FaqText(10018, "设置同步查询"));
    // More than a label: FillGroupReplies recognises the group folder by comparing captions with
    // this text. If it changed while the tree stood, the existing folder would no longer be
    // recognised.
    m_groupCaption = FaqText(10019, "组内常用语");
}

// Gives null for a row outside the tree, so RootNode(RootCount() - 1) on an empty tree asks for
// row -1 and gets null. The cast relies on the top-level items being TTreeNode objects.
TTreeNode* TFAQFrame::RootNode(int row) const {
    TTreeModel* model = TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->Model;
    return row >= 0 && row < model->rowCount() ? static_cast<TTreeNode*>(model->item(row)) : nullptr;
}

int TFAQFrame::RootCount() const {
    return TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->Model->rowCount();
}

// Lays down the root order the Fill methods count on: company at row 0, personal in the last row,
// and the group folder between them if the feature is on. With no agent yet there are just two
// roots, and FillGroupReplies inserts the third when group replies arrive.
void TFAQFrame::InitTree() {
    m_searchHint = FaqText(10011, "搜索常用语").toLower();
    m_sendEnabled = true;
    TShowTreeFrame* show = TitleTreeFrame1->ShowTreeFrame1;
    show->VirtualTreeFrame1->SetTreeType(0);
    show->AddDirNode(nullptr, FaqText(10012, "公司常用语"));
    if (CurrentAgentFaces() && GroupFaqOn(CurrentAgentFaces())) show->AddDirNode(nullptr, m_groupCaption);
    show->AddDirNode(nullptr, FaqText(10013, "个人常用语"));
    SearchBoxFrame->SetEditTips(m_searchHint);
    // The tips are a placeholder here, so the first fill is asked for directly.
    UpdateFaqTree();
}

// Type 0 is off, 1 shows results in the tree, 2 shows them at the reply box. Any other stored
// number leaves the check box clear, and NotifyAutoCompleteType then stores 0. Without a config
// the pane starts with type 0 and a count of 10.
void TFAQFrame::LoadSearchSettings() {
    GeneralConfig* config = AppConfig::GetGeneralConfig();
    const int type = config ? config->FAQSearchType : 0;
    const int count = config ? config->FAQSearchCount : 10;
    // setValue emits valueChanged if the count differs from the one shown; the flag keeps
    // SearchCountChange from storing and announcing it while the settings are half loaded.
    m_loading = true;
    CheckBox_Faq->setChecked(type == 1 || type == 2);
    if (type == 1) RadioButton_GetFAQByTreeView->setChecked(true);
    if (type == 2) RadioButton_GetFAQByRichEdit->setChecked(true);
    AdvSpinEdit_SearchCount->setValue(count);
    m_loading = false;
    // setChecked does not emit clicked, so the enabled states have to be brought into line here.
    UpdateEnabledSettings();
    // The stored settings reach the main window as after an operator's change.
    NotifyAutoCompleteType();
}

void TFAQFrame::UpdateEnabledSettings() {
    const bool on = CheckBox_Faq->isChecked();
    AdvSpinEdit_SearchCount->setEnabled(on);
    RadioButton_GetFAQByTreeView->setEnabled(on);
    RadioButton_GetFAQByRichEdit->setEnabled(on);
}

// Turns the controls into one number, stores it and announces it with the count. A checked box
// with the second radio button chosen gives 2; a clear box gives 0 whichever radio button is set.
void TFAQFrame::NotifyAutoCompleteType() {
    int type = 0;
    if (CheckBox_Faq->isChecked()) {
        // Switched on with neither place chosen, the results go to the tree, so type 1 always has
        // its button checked.
        if (!RadioButton_GetFAQByTreeView->isChecked() && !RadioButton_GetFAQByRichEdit->isChecked())
            RadioButton_GetFAQByTreeView->setChecked(true);
        type = RadioButton_GetFAQByTreeView->isChecked() ? 1 : 2;
    }
    if (GeneralConfig* config = AppConfig::GetGeneralConfig()) config->FAQSearchType = type;
    const int count = AdvSpinEdit_SearchCount->value();
    // The values are copied into the lambda, so the call does not depend on the pane when it runs.
    dispatch_main([type, count] { Listener().OnSetAutoCompleteType(type, count); }, VPOS, false);
}

void TFAQFrame::SearchCountChange(int value) {
    // The spin box keeps the value within its range itself.
    if (m_loading) return;
    GeneralConfig* config = AppConfig::GetGeneralConfig();
    if (config) config->FAQSearchCount = value;
    // The type is read from the config, which NotifyAutoCompleteType keeps in step with the
    // buttons. Without a config it goes out as 0.
    const int type = config ? config->FAQSearchType : 0;
    dispatch_main([type, value] { Listener().OnSetAutoCompleteType(type, value); }, VPOS, false);
}

// Splits at commas, spaces and control characters; a quoted stretch stays whole. For example,
// refund "next day",a"b gives three keywords: refund, next day and a"b, since a quote opens a
// stretch only at the start of a word. A quote that is not closed takes in the rest of the text.
// The full-width comma is not a separator.
QStringList TFAQFrame::SplitKeywords(const QString& text) {
    QStringList out;
    QString current;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one: "a""b" yields a"b. The extra step
                // of i passes over the second one, which would otherwise close the stretch.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    current += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
        } else if (c == u'"' && current.isEmpty()) {
            quoted = true;
            any = true;
        } else if (c == u',' || c <= u' ') {
            // any is what tells an empty quoted word from two separators in a row: "" gives an
            // empty keyword, while ",," gives none. The matching code skips empty keywords.
            if (any || !current.isEmpty()) out << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any || !current.isEmpty()) out << current;
    return out;
}

// Each keyword must occur in the title or the content, not all in the same one: "refund" and "day"
// match the title "Refund policy" with the content "Within a day". With no keywords everything
// matches.
bool TFAQFrame::ReplyMatches(const QStringList& keywords, const QString& title, const QString& content) {
    for (const QString& raw : keywords) {
        const QString word = raw.trimmed();
        if (word.isEmpty()) continue;
        if (!title.contains(word, Qt::CaseInsensitive) && !content.contains(word, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

namespace {

// A character no other character matches without regard to case, and which matches none: ASCII
// that is no letter, and the scripts without case (CJK, kana, hangul). Full-width Latin and the
// like have case and take the slow road.
bool Caseless(char32_t c) {
    // A false answer merely sends the keyword down the slower road. A wrong true would make the
    // search miss replies that differ in case, so a range may be added only if none of its
    // characters has case.
    if (c < 0x80) return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF);
}

}  // namespace

// Trims the keywords, drops empty ones and picks the comparison for each. 退款 and 2024 are caseless
// and get a UTF-8 copy; 退款A is not, because one cased letter is enough, and its utf8 stays empty.
std::vector<TFAQFrame::Keyword> TFAQFrame::PrepareKeywords(const QStringList& keywords) {
    std::vector<Keyword> out;
    for (const QString& raw : keywords) {
        Keyword k;
        k.text = raw.trimmed();
        if (k.text.isEmpty()) continue;
        k.caseless = true;
        // toUcs4 joins surrogate pairs, so a character outside the basic plane is judged as one
        // code point and not as two halves.
        for (const char32_t c : k.text.toUcs4()) k.caseless = k.caseless && Caseless(c);
        if (k.caseless) k.utf8 = k.text.toStdString();
        out.push_back(std::move(k));
    }
    return out;
}

// Applies the rule of ReplyMatches to UTF-8 text. Caseless keywords are searched for as bytes,
// which spares converting every reply at each change of the search text.
bool TFAQFrame::Matches(const std::vector<Keyword>& keywords, const std::string& title,
                        const std::string& content) {
    QString wideTitle, wideContent;
    bool wide = false;
    for (const Keyword& k : keywords) {
        if (k.caseless) {
            // UTF-8 of whole characters only meets itself at character boundaries.
            if (title.find(k.utf8) == std::string::npos && content.find(k.utf8) == std::string::npos)
                return false;
            continue;
        }
        // The title and content are converted at the first keyword that needs it and kept for the
        // rest, so at most once per reply.
        if (!wide) {
            wideTitle = QString::fromStdString(title);
            wideContent = QString::fromStdString(content);
            wide = true;
        }
        if (!wideTitle.contains(k.text, Qt::CaseInsensitive) &&
            !wideContent.contains(k.text, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// Prepares the keywords on each call. A loop over many replies should prepare them once and call
// Matches, as UpdateFaqTree and FillDirectory do.
bool TFAQFrame::ReplyMatchesUtf8(const QStringList& keywords, const std::string& title,
                                 const std::string& content) {
    return Matches(PrepareKeywords(keywords), title, content);
}

void TFAQFrame::edtSearchChange() {
    SetSearchClearTip(SearchBoxFrame, m_searchHint);
    UpdateFaqTree();
}

void TFAQFrame::SetSearchText(const QString& text) {
    SearchBoxFrame->edtSearch->setText(text);
}

// Refills the folders from the current agent's lists under the current search. A list that is null
// leaves its folder as it stands.
void TFAQFrame::UpdateFaqTree() {
    TVirtualStringTree* tree = TitleTreeFrame1->ShowTreeFrame1->Tree;
    tree->setUpdatesEnabled(false);
    try {
        const QString search = SearchBoxFrame->edtSearch->text().trimmed();
        // Keywords are made ready once here rather than for every reply they are matched with.
        m_keywords = SplitKeywords(search);
        m_prepared = PrepareKeywords(m_keywords);
        // The hint text does not count as a search. While this is false, FillDirectory takes every
        // reply and keeps empty folders too.
        m_filtering = !search.isEmpty() && search != m_searchHint;
        if (const AgentFaces agent = CurrentAgentFaces()) {
            if (agent.lists->FaqMsg) FillCompanyReplies(agent);
            if (agent.lists->PersonFaqMsg) FillPersonalReplies(agent);
            if (agent.lists->GroupFaqMsg && GroupFaqOn(agent)) FillGroupReplies(agent);
        }
        // The fills replace nodes and move the selection, so the company folder is made current at
        // the end.
        if (TTreeNode* first = RootNode(0)) tree->setCurrentIndex(first->index());
    } catch (const std::exception& e) {
        LOG_ERROR("TFAQFrame::UpdateFaqTree catch error", e.what());
    }
    // Reached after an exception as well, since the handler above does not leave the method;
    // otherwise the tree would stay frozen.
    tree->setUpdatesEnabled(true);
}

// Adds the replies and sub-folders of dir under parent and tells whether anything was added. Under
// a search that answer decides, level by level, whether a folder is kept: one match deep down
// keeps every folder above it. Replies are tested by title and text; folder names are not
// searched.
bool TFAQFrame::FillDirectory(const FAQDirItem& dir, TTreeNode* parent) {
    TShowTreeFrame* show = TitleTreeFrame1->ShowTreeFrame1;
    bool added = false;
    for (const auto& item : dir.items) {
        if (m_filtering && !Matches(m_prepared, item->ft, item->text)) continue;
        show->AddItemNode(parent, QString::fromStdString(item->ft), QString::fromStdString(item->text));
        added = true;
    }
    // A sub-folder is built before it joins the tree, so the view hears of it once, whole; under
    // a search a folder without a match never joins it.
    for (const auto& sub : dir.dirs) {
        auto* node = new TTreeNode;
        node->setEditable(false);
        node->Data.IsFolder = true;
        node->Data.Caption = std::make_unique<QString>(QString::fromStdString(sub->na));
        // Remembers the length of the shared list before the descent. If it held 3 folders and
        // this one adds itself without a match, the list is cut back from 4 to 3 before the node
        // is deleted, so ExpandFilled meets no dangling pointer.
        const size_t opened = m_toExpand.size();
        // FillDirectory has to stand on the left: with m_filtering first, && would skip the fill
        // whenever there is no search, and sub-folders would come out empty.
        if (!FillDirectory(*sub, node) && m_filtering) {
            m_toExpand.resize(opened);  // the folders noted in it go with it
            delete node;
            continue;
        }
        // The parent owns the node from here on.
        parent->appendRow(node);
        added = true;
    }
    // Every folder filled is shown open; one still apart from the tree opens once it is in.
    if (parent) m_toExpand.push_back(parent);
    return added;
}

// Call this once the filled folder is in the tree, since a node outside the model has no valid
// index to expand. The list is emptied because a later refill deletes these nodes.
void TFAQFrame::ExpandFilled() {
    TVirtualStringTree* tree = TitleTreeFrame1->ShowTreeFrame1->Tree;
    for (TTreeNode* node : m_toExpand) tree->expand(node->index());
    m_toExpand.clear();
}

void TFAQFrame::FillCompanyReplies(const AgentFaces& agent) {
    TTreeNode* company = RootNode(0);
    if (!company) return;
    // Filled apart from the tree, the folder takes the old one's place in one change.
    TShowTreeFrame* show = TitleTreeFrame1->ShowTreeFrame1;
    TTreeNode* filled = TShowTreeFrame::DetachedCopy(*company);
    // The contents of every root go straight into the one folder; the roots' own names are not
    // shown.
    for (const auto& dir : agent.lists->FaqMsg->roots) FillDirectory(*dir, filled);
    show->ReplaceNode(company, filled);
    // The old node has given up its place, so the steps below must use the new one.
    company = filled;
    ExpandFilled();
    if (RootCount() > 0) {
        show->Tree->setCurrentIndex(company->index());
        show->Tree->scrollTo(company->index());
    }
}

void TFAQFrame::FillPersonalReplies(const AgentFaces& agent) {
    TTreeNode* personal = RootNode(RootCount() - 1);
    // With a single root the last row would be the company folder, and the personal replies would
    // overwrite it.
    if (!personal || RootCount() < 2) return;
    TTreeNode* filled = TShowTreeFrame::DetachedCopy(*personal);
    for (const auto& dir : agent.lists->PersonFaqMsg->roots) FillDirectory(*dir, filled);
    TitleTreeFrame1->ShowTreeFrame1->ReplaceNode(personal, filled);
    ExpandFilled();
}

// Row 1 is either the group folder or, when there is none, the personal one, so the caption is
// checked before anything is changed. The group folder is inserted or removed here as the skill
// groups come and go.
void TFAQFrame::FillGroupReplies(const AgentFaces& agent) {
    TTreeNode* second = RootNode(1);
    if (!second) return;
    const GroupFAQ& groups = *agent.lists->GroupFaqMsg;
    if (GroupFaqOn(agent) && !groups.GetSkillGroups().empty()) {
        TShowTreeFrame* show = TitleTreeFrame1->ShowTreeFrame1;
        // With the two roots company and personal, row 1 is personal: the new folder goes in
        // before the last row, becomes row 1, and personal moves to row 2 and stays last.
        if (second->Data.Caption == nullptr || *second->Data.Caption != m_groupCaption)
            second = show->InsertDirNode(RootNode(RootCount() - 1), amInsertBefore, m_groupCaption);
        second->removeRows(0, second->rowCount());
        std::vector<const FAQDirItem*> shown;
        if (!groups.roots.empty()) {
            const FAQDirItem& first = *groups.roots.front();
            // Takes the contents from below the first root. If it has one folder which in turn has
            // one folder, that inner one is shown, so the operator need not open two levels with a
            // single entry. Otherwise the contents of each of its folders are put together.
            if (first.dirs.size() == 1 && first.dirs.front()->dirs.size() == 1) {
                shown.push_back(first.dirs.front()->dirs.front().get());
            } else {
                for (const auto& d : first.dirs) shown.push_back(d.get());
            }
        }
        for (const FAQDirItem* d : shown) FillDirectory(*d, second);
        ExpandFilled();
        // Counted on the agent's lists and not on the tree, so a search without a match does not
        // pass for a group that has no replies.
        bool any = false;
        for (const FAQDirItem* d : shown) any = any || !d->IsEmpty();
        second->ChildrenLookedFor = !any;
        return;
    }
    // No skill groups are left, so their folder goes. The caption and the count of more than two
    // roots make sure that row 1 is not the personal folder.
    if (second->Data.Caption && *second->Data.Caption == m_groupCaption && RootCount() > 2)
        TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->Model->removeRow(1);
}

// Sets isReply on every call, so it must not be null. A folder or an empty selection gives false,
// and missing content gives an empty string.
QString TFAQFrame::SelectedContent(bool* isReply) const {
    const TreeNodeData* data = TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->GetSelectedNodeData();
    *isReply = data && !data->IsFolder;
    return data && data->Content ? *data->Content : QString();
}

// Runs each time the menu is about to show, so the items follow the present selection and visitor.
// Sending needs a current visitor, a selected reply and sending to be allowed; copying needs no
// visitor.
void TFAQFrame::PopupMenuFXXPopup() {
    const TreeNodeData* data = TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->GetSelectedNodeData();
    const bool reply = data && !data->IsFolder;
    const bool sendable = !(data && data->Content && data->Content->isEmpty());
    const bool visitor = CurrentAgentFaces() && CurrentAgentFaces().lookup->GetCurVisitor();
    const bool send = visitor && reply && m_sendEnabled && sendable;
    MenuItemSendToVisitor->setEnabled(send);
    MenuItemModifyAndSendToVisitor->setEnabled(send);
    MenuItemCopyToClipboard->setEnabled(reply && sendable);
    MenuItemRefresh->setEnabled(true);
}

void TFAQFrame::MenuItemSendToVisitorClick() {
    bool reply = false;
    const QString content = SelectedContent(&reply);
    if (reply && window()) PostChatAssist(1, content.toStdString());
}

void TFAQFrame::MenuItemModifyAndSendToVisitorClick() {
    bool reply = false;
    const QString content = SelectedContent(&reply);
    if (reply) PostChatAssist(2, content.toStdString());
}

// Tests m_sendEnabled itself, because a double-click does not pass through the menu, where
// PopupMenuFXXPopup would have disabled the command.
void TFAQFrame::VTreeDblClick() {
    bool reply = false;
    const QString content = SelectedContent(&reply);
    // A double-click fills the reply box; it never sends.
    if (reply && m_sendEnabled) PostChatAssist(2, content.toStdString());
}

void TFAQFrame::MenuItemCopyToClipboardClick() {
    const TreeNodeData* data = TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->GetSelectedNodeData();
    if (data && data->Content) Quillmead::Component::SetTextBufToClipboard(data->Content->toStdString());
}

// The page is chosen before the form is shown. An exception is logged under the caller's name in
// where and goes no further, so a form that fails to open leaves the caller running.
void OpenCannedContentSettings(QWidget* owner, int page, const char* where) {
    try {
        auto* form = new TCommonReplySettingForm(nullptr);
        form->SelectPage(page);
        form->MarkModal();
        form->ShowModalEx(owner);
    } catch (const std::exception& e) {
        LOG_ERROR(where, e.what());
    } catch (...) {
        LOG_ERROR(where, "Exception !");
    }
}

void TFAQFrame::MenuItemManageClick() {
    OpenCannedContentSettings(window(), 0, "TFAQFrame::MenuItemManageClick");
}

// Asks for the company, group and personal lists again, the group one only while its feature is
// on. The tree is not refilled here; Notify does that when the list events come in.
void TFAQFrame::MenuItemRefreshClick() {
    TVirtualStringTree* tree = TitleTreeFrame1->ShowTreeFrame1->Tree;
    tree->setUpdatesEnabled(false);
    try {
        if (const AgentFaces agent = CurrentAgentFaces()) {
            agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(Quillmead::Vostrel::CacheKind::Faq);
            if (GroupFaqOn(agent))
                agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(
                    Quillmead::Vostrel::CacheKind::GroupFaq);
            agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(
                Quillmead::Vostrel::CacheKind::PersonFaq);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TFAQFrame::MenuItemRefreshClick Read_Cache_FaqUrlFavorOperatorDepartment catch error",
                  e.what());
        ShowCustomMessageBox(FaqText(10014, "导入数据出错!").toStdString(),
                             AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
    }
    tree->setUpdatesEnabled(true);
}

// Any of the three list events refills the whole tree, not just the folder concerned. A payload of
// another type than expected makes the cast give null and is logged, leaving the pane as it was.
void TFAQFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_ON_FAQ_INFO_COMING:
        case MSG_ON_PERSON_FAQ_INFO_COMING:
        case MSG_ID_98:
            UpdateFaqTree();
            break;
        case MSG_UI_NOTIFY_MSG_SEND_ENABLED:
            if (auto p = std::dynamic_pointer_cast<CNormalBoolData>(data))
                SetSendEnabled(p->m_bValue);
            else
                LOG_ERROR("TFAQFrame::Notify", "MSG_UI_NOTIFY_MSG_SEND_ENABLED ptr == NULL");
            break;
        // A search sent from elsewhere takes the same road as typing: the text goes into the
        // search box, whose change signal refills the tree.
        case MSG_UI_NOTIFY_FAQ_SEARCH:
            if (auto p = std::dynamic_pointer_cast<CNormalStringData>(data))
                SetSearchText(QString::fromStdString(p->m_strValue));
            else
                LOG_ERROR("TFAQFrame::Notify", "MSG_UI_NOTIFY_FAQ_SEARCH ptr == NULL");
            break;
        case MSG_ID_133:
            TitleTreeFrame1->ShowTreeFrame1->CreateTreeToolTip();
            break;
        default:
            break;
    }
}
