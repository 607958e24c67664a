#pragma once
// The canned-reply pane: the company's, the group's and the operator's own canned replies in one
// tree, filtered by a search box, sent to the current visitor or put into the reply box through
// the main window (the send road), plus the settings of the search-while-typing.

#include <QFrame>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/MsgCenter.h"

class QAbstractItemView;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class FAQDirItem;
class TImageButton;
class TSearchBoxFrame;
class TTitleTreeFrame;
class TTreeNode;

namespace Quillmead::Vostrel {
struct AgentFaces;
}

// Hands an item to the main window: it sends it, pushes it or puts it into the reply box by kind
// (1 send, 2 reply box, 3 link, 5 file, 13 material). Queued: the main window acts after the
// caller's handler has returned; a request dropped unrun is freed.
void PostChatAssist(int kind, const std::string& text);
// Opens the canned-content settings window on its page (the panes' "manage" menu item); `where`
// names the pane for the log line of a failure.
void OpenCannedContentSettings(QWidget* owner, int page, const char* where);
// Opens a pane's menu at a point of its tree's viewport, the row there (if any) made current.
void PopupTreeMenu(QAbstractItemView* tree, QMenu* menu, const QPoint& pos);
// A pane's tree and its menu: a right click opens the menu at the row under the mouse (made
// current), a double click runs open, the menu's opening runs popup first.
void BindPaneTree(QWidget* pane, QAbstractItemView* tree, QMenu* menu, std::function<void()> open,
                  std::function<void()> popup);
// A menu item's caption, also its tool tip.
void SetMenuItemText(QAction* item, const QString& text);
// The panes' search box: its button empties the search and gives the edit the focus; its tool
// tip says so while a search (not the hint) is typed.
void ConnectSearchClear(TSearchBoxFrame* box);
// A pane of the assistant's side tabs: named, on white, over a margin-free column it returns.
QVBoxLayout* SetUpSidePane(QFrame* pane, const char* name);
// A pane's search row, added to its column: a panel of the height holding the search box
// (made) between top and bottom margins of vMargin.
QWidget* AddSearchPanel(QFrame* pane, QVBoxLayout* column, int height, int vMargin, TSearchBoxFrame*& box);
void SetSearchClearTip(TSearchBoxFrame* box, const QString& hint);

class TFAQFrame : public QFrame, public IMsgBase {
    Q_OBJECT
public:
    explicit TFAQFrame(QWidget* owner = nullptr);
    ~TFAQFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    // The search text split into keywords at commas and white space; a quoted part stays one.
    static QStringList SplitKeywords(const QString& text);
    // Every non-empty keyword occurs, case-insensitively, in the title or in the content.
    static bool ReplyMatches(const QStringList& keywords, const QString& title, const QString& content);
    // The same rule on the reply's UTF-8 texts, converting them only for keywords that have cased
    // letters in them.
    static bool ReplyMatchesUtf8(const QStringList& keywords, const std::string& title,
                                 const std::string& content);

    bool SendEnabled() const { return m_sendEnabled; }
    QString SearchHint() const { return m_searchHint; }

    QWidget* PanelSearch;
    TImageButton* btnSet;
    TSearchBoxFrame* SearchBoxFrame;
    QWidget* PanelSettings;
    QLabel* Label5;
    QSpinBox* AdvSpinEdit_SearchCount;
    QLabel* Label6;
    QCheckBox* CheckBox_Faq;
    QRadioButton* RadioButton_GetFAQByTreeView;
    QRadioButton* RadioButton_GetFAQByRichEdit;
    TTitleTreeFrame* TitleTreeFrame1;
    QMenu* PopupMenuFXX;
    QAction* MenuItemSendToVisitor;
    QAction* MenuItemModifyAndSendToVisitor;
    QAction* MenuItemCopyToClipboard;
    QAction* MenuItemManage;
    QAction* MenuItemRefresh;

private:
    // A keyword made ready for matching: one without cased letters is looked for byte-wise.
    struct Keyword {
        QString text;
        std::string utf8;
        bool caseless = false;
    };
    static std::vector<Keyword> PrepareKeywords(const QStringList& keywords);
    static bool Matches(const std::vector<Keyword>& keywords, const std::string& title,
                        const std::string& content);
    // The frame's parts: the search row with the settings button, the settings panel, the
    // tree's menu; then the signals of the menu, the search box and the settings.
    void BuildSearchRow(QVBoxLayout* layout);
    void BuildSettingsPanel(QVBoxLayout* layout);
    void BuildFaqMenu();
    void ConnectControls();
    void ApplyLanguageTexts();
    void InitTree();
    void LoadSearchSettings();
    void UpdateFaqTree();
    bool FillDirectory(const FAQDirItem& dir, TTreeNode* parent);
    void ExpandFilled();
    void FillCompanyReplies(const Quillmead::Vostrel::AgentFaces& agent);
    void FillPersonalReplies(const Quillmead::Vostrel::AgentFaces& agent);
    void FillGroupReplies(const Quillmead::Vostrel::AgentFaces& agent);
    void SetSendEnabled(bool enabled) { m_sendEnabled = enabled; }
    void SetSearchText(const QString& text);
    void NotifyAutoCompleteType();
    void UpdateEnabledSettings();
    void PopupMenuFXXPopup();
    void MenuItemSendToVisitorClick();
    void MenuItemModifyAndSendToVisitorClick();
    void MenuItemCopyToClipboardClick();
    void MenuItemManageClick();
    void MenuItemRefreshClick();
    void VTreeDblClick();
    void edtSearchChange();
    void SearchCountChange(int value);
    QString SelectedContent(bool* isReply) const;
    TTreeNode* RootNode(int row) const;
    int RootCount() const;

    bool m_sendEnabled = true;
    bool m_filtering = false;
    bool m_loading = false;
    QString m_searchHint;
    QString m_groupCaption;
    QStringList m_keywords;
    std::vector<Keyword> m_prepared;
    std::vector<TTreeNode*> m_toExpand;
};
