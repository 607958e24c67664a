#pragma once
// The business-subject manager: the company's subjects and those of each operator group the
// operator belongs to, edited as trees (directories and subjects) with a name box, search, an
// expand switch, drag and drop with a move menu, a default subject, saving as an upload of the
// edited set, and import and export as XML files or through workbooks the service makes and
// reads. The sets are built only from the CRM manager's two documents; every edit changes the
// tree and the set together, so the tree can be rebuilt from the set at any time.

#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "CRM/Subject.h"
#include "Frame/CannedContent/TreeEditorModel.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "runtime/MsgCenter.h"
#include "ui/UnitModalFormEx.h"

class QAction;
class QFileDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TImageButton;
class TListBoxFrame;
class TPopupBottomFrame;
class TPopupTitleFrame;
class TSearchBoxFrame;
class TShadowForm;
class UploadChatSubject;

class TChatTitleManagerForm : public TModalFormEx, public IMsgBase {
    Q_OBJECT
public:
    using Node = TTreeEditorModel::Node;

    // The current page and group.
    struct MultiIndex {
        int parentIndex = -1;  // 0 company page, 1 group page, -1 none
        int childIndex = -1;   // entry of the group list, -1 none
        std::string groupId;
        int groupType = 0;
    };

    explicit TChatTitleManagerForm(QWidget* owner = nullptr);
    ~TChatTitleManagerForm() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    // ---- sets, pages and groups
    Subject* GetCurrentSubject() const;
    std::string GetCurrentGroupId() const;
    int GetCurrentGroupType() const;
    const SkillGroup* GetChildGroupAt(int index) const;
    Subject::SubjectGroupItem* FindGroupItem(const std::string& id, int type) const;
    Subject::SubjectGroupItem* GetCurrentGroupItem() const;
    std::vector<std::unique_ptr<Subject::SubjectDirItem>>* GetTopDirList() const;
    std::string GetSavedXml(const Subject* set) const;
    // Whether a set differs from what the window loaded (or last saved) of it.
    bool IsSetEdited(const Subject* set) const;
    std::string GetCurrentXml(const Subject* set) const;
    std::string GetUploadXml(const Subject* set) const;
    bool IsCurrentSetEmpty(const Subject* set) const;
    QString GetDefaultSubjectPrefix() const;
    QString GetDefaultSubjectText(const QString& path) const;
    static bool CanEditCompanySubjects();
    static bool CanEditGroupSubjects();
    void ReloadSubjectSets();
    void ShowCurrentPage();
    const MultiIndex& CurrentIndex() const { return currentIndex; }
    // The page (0 or 1) of a page-list entry; -1 outside the list.
    int GetPageOfListIndex(int index) const;
    bool IsReadOnly() const { return m_readOnly; }

    // ---- tree
    void UpdateSubjectTree(const QString& filter);
    Node* GetCurrentNode() const;
    bool HasSameNameSibling(const Node* node, const QString& name) const;
    QString GetNodeCatpion(const Node* node, const QString& base) const;
    QString GetNodePath(const Node* node) const;
    Node* FindNodeByPath(Node* node, const QString& path) const;
    // The button states for the current node (the original's idle update).
    void ActionList1Update();
    void UpdateExpandButton();
    bool IsExpanded() const { return m_expand.IsExpanded(); }
    // The last search, kept for the process.
    static QString LastSearchText();

    // ---- saving, import and export
    void ActionOKExecute();
    void OnSubjectUploadResult(UploadChatSubject* command, int result);
    void OnSubjectExcelResult(int kind, bool isExport, const std::string& result, bool success);
    void CloseWindow();
    // Every way out (Esc, the close button, the window manager's close) comes here: over an
    // unsaved edit it asks first.
    void reject() override;
    static bool IsExcelEnabled();
    // The file dialog while one runs, for tests: the operator chooses in it.
    static QFileDialog* OpenFileDialog();

    // Design sizes at scale 1.
    static constexpr int kDesignWidth = 900;
    static constexpr int kDesignHeight = 620;
    // A subject name that marks a set the service empties; never shown or edited here.
    static constexpr const char* kDeleteAllSentinel = "$$VOSTREL_DELETE_ALL$$";

    TPopupTitleFrame* PopupTitleFrame1 = nullptr;
    QWidget* PanelNavigation = nullptr;
    QWidget* PanelParentGroup = nullptr;
    TListBoxFrame* ListBoxFrameGroup = nullptr;
    QWidget* PanelChildGroup = nullptr;
    TListBoxFrame* ListBoxFrameChildGroup = nullptr;
    QWidget* PanelChatTitle = nullptr;
    QWidget* PanelBlank = nullptr;
    QLabel* ImageBlank = nullptr;
    QLabel* TextBlankTip = nullptr;
    QWidget* pnlTitile = nullptr;
    QLabel* lblTitle = nullptr;
    TImageButton* btnExpand = nullptr;
    TSearchBoxFrame* SearchBoxFrame = nullptr;
    TTreeEditorModel* Model = nullptr;
    TTreeEditorView* TreeView_Subject = nullptr;
    QLabel* Label_Subject = nullptr;
    QPlainTextEdit* Memo_Subject = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button9 = nullptr;  // add subject
    QPushButton* AddDir = nullptr;
    QPushButton* btnAddSubdir = nullptr;
    QPushButton* btnSetDefault = nullptr;
    QPushButton* btnDelete = nullptr;
    QWidget* pnlImportAndExport = nullptr;
    QToolButton* btnImportExport = nullptr;
    QMenu* PopupMenu_ImportExport = nullptr;
    QAction* ActionExportExcel = nullptr;
    QAction* ActionExportXml = nullptr;
    QAction* ActionImportExcel = nullptr;
    QAction* ActionImportXml = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    QMenu* PopupMenu_Move = nullptr;
    QAction* MenuItem_AsUp = nullptr;
    QAction* N5 = nullptr;
    QAction* MenuItem_AsDown = nullptr;
    QAction* MenuItem_AsSub = nullptr;
    QAction* MenuItem_Cancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using DirList = std::vector<std::unique_ptr<Subject::SubjectDirItem>>;

    void BuildLayout();
    // The layout's parts: the page and group lists, the panel of a group page without groups,
    // the subject panel (its row of buttons, the tree and the editors).
    void BuildNavigation(QWidget* border, QHBoxLayout* body);
    void BuildBlankPanel(QWidget* border, QVBoxLayout* right);
    void BuildSubjectPanel(QWidget* border, QVBoxLayout* right);
    void BuildSubjectButtons(QVBoxLayout* panel);
    void InitLanguage();
    void InitPageLists();
    void InitImportExportButton();
    void FormCreate();
    void FormShow();
    void PlaceShadow();
    void FitNavigationWidth(QWidget* panel);
    void FillShownPageNames();
    void LoadGroupSubjects();
    void RefreshPageList();
    void RefreshGroupList();
    void ClearGroupList();
    void SelectPageRow(int row);
    void SelectGroupRow(int row);
    void ShowDefaultSubject();
    void ResetSearchBox();

    void ListBoxFrameGroupListBoxInternalClick();
    bool ListBoxFrameGroupListBoxInternalMouseDown();
    void ListBoxFrameChildGroupListBoxInternalClick();
    void DrawPageEntry(QPainter* painter, int index, bool selected, const QRect& rect) const;
    void DrawGroupEntry(QPainter* painter, int index, bool selected, const QRect& rect) const;
    void ActionCancelExecute();

    // tree
    bool FillSubjectDir(Subject::SubjectDirItem* dir, Node* parent, bool matched, const QString& filter);
    Node* SetNodeData(Node* parent, bool isDir, void* item, const QString& caption);
    void SelectNode(Node* node);
    void TreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void ShowNodeInEditors();
    void Memo_SubjectChange();
    void edtSearchChange();
    void actAddChatTitleExecute();
    void actDirExecute();
    void actSubDirExecute();
    // A new entry at the end of list (of directory into), shown under parentNode, named from base
    // so that no sibling has its name.
    template <typename Entry>
    Node* AddNamedEntry(std::vector<std::unique_ptr<Entry>>& list, Subject::SubjectDirItem* into,
                        Node* parentNode, bool isDir, const QString& base);
    // A new directory at the end of into, shown under parentNode and selected; where names the
    // log line of a failure.
    void AddDirectory(Subject::SubjectDirItem* into, Node* parentNode, const char* where);
    void actDefaultExecute();
    void actDelExecute();
    bool AcceptDrop(Node* dragged, Node* target) const;
    bool DropOn(Node* dragged, Node* target);
    void MoveDirectory(TreeEditorMoves::FolderPlace placement);
    Subject::SubjectDirItem* OwnerOf(const void* item) const;
    void ClearTree();

    // saving, import and export
    void PopupBottomFrame1ButtonCancelClick();
    void Button_LoadSubjectClick();
    // A backup file's subjects into the current group or the company; false leaves the tree.
    bool LoadGroupSubjects(Subject& set, const std::string& file);
    bool LoadCompanySubjects(Subject& set, const std::string& file);
    void Button_SaveSubjectClick();
    void ButtonImportExcelClick();
    void ButtonExportExcelClick();
    QString ChooseFile(bool save, const QString& title, const QString& filter);
    // Whether the chosen file is gone; tells the operator so.
    bool IsMissing(const QString& file) const;
    void ShowBox(const QString& text, int kind) const;
    void SetBusy(bool busy);

    std::unique_ptr<Subject> companySubjects;
    std::unique_ptr<Subject> groupSubjects;
    std::map<SkillGroup, Subject::SubjectGroupItem*> groupItemMap;
    std::vector<SkillGroup> m_groupEntries;  // the records of the group list's entries, by row
    MultiIndex currentIndex;
    QStringList pageNames;
    QStringList shownPageNames;
    QString searchPlaceholder;
    QString loadedDefaultSubject;
    std::string m_loadedCompanyXml;  // the sets' documents as loaded or last saved
    std::string m_loadedGroupXml;
    TShadowForm* shadowForm = nullptr;
    double scale = 1.0;
    bool m_readOnly = false;
    bool m_shown = false;

    // The directory that holds each shown item (for the tree's top level: the set's directory
    // it was filled from).
    std::unordered_map<const void*, Subject::SubjectDirItem*> m_owner;
    TreeEditorParts::PendingFolderMove m_pendingMove;  // a directory dropped on another directory
    TreeEditorParts::ExpandSwitch m_expand;
    bool m_focusGuard = false;
    bool m_asking = false;  // the unsaved-edits question shows
    void* m_deletingItem = nullptr;
    bool m_busy = false;
    QString m_lastFileName;
};
