#pragma once
// The editor of one canned-reply list (company, personal or one group's): a tree of folders and
// replies with a title and a content editor for the current node, search, expand switch, add and
// delete, and moves by drag and drop with a move menu. It edits a private copy of the agent's list
// (the working list) and never talks to the service; the page that embeds it decides when to save
// and binds the bottom bar's buttons.

#include <QFrame>
#include <QPointer>
#include <memory>
#include <string>

#include "Frame/CannedContent/TreeEditorModel.h"
#include "Frame/CannedContent/TreeEditorParts.h"

class QAction;
class QFileDialog;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QToolButton;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class FAQBase;
class FAQDirItem;
struct FAQItem;
class TImageButton;
class TPopupBottomFrame;
class TSearchBoxFrame;

class TFaqManageFrame : public QFrame {
    Q_OBJECT
public:
    using Node = TTreeEditorModel::Node;

    explicit TFaqManageFrame(QWidget* owner = nullptr);
    ~TFaqManageFrame() override;

    // 0 company, 1 personal, 2 the agent's current group: a fresh working copy and a new snapshot.
    void SetFaqType(int kind);
    int FaqType() const { return m_faqType; }
    bool IsModified() const;
    // True (and the reason) when the content must not be uploaded.
    bool CheckInput(std::string& message) const;
    std::string GetItemsXml() const;
    void SaveSnapshot();
    FAQBase* WorkingList() const { return m_workingList.get(); }

    Node* GetCurrentNode() const;
    // Re-runs the filter of the search edit.
    void RefreshTree();
    // The action states and editor layout for the current node.
    void ActionListFXXUpdate();

    // Import and export: the list as an XML file on this computer, or through a workbook the
    // service makes or takes.
    void ActionExportExecute();
    void ActionImportExecute();
    void ActionExportExcelExecute();
    void ActionImportExcelExecute();
    // Whether the company may exchange canned replies as workbooks.
    static bool IsExcelEnabled();
    // False when a text in column C of the workbook's first sheet is longer than the content
    // limit. A workbook that cannot be read here passes: the service checks it again.
    static bool CheckExcelTexts(const std::string& path);
    // The file dialogs (open while one runs), for tests: the operator chooses in them.
    static QFileDialog* OpenFileDialog();

    TTreeEditorModel* Model = nullptr;
    TTreeEditorView* TreeView_FAQ = nullptr;
    QWidget* pnlLeft = nullptr;
    QWidget* pnlTitile = nullptr;
    QLabel* lblTitle = nullptr;
    TImageButton* btnExpand = nullptr;
    TSearchBoxFrame* SearchBoxFrame = nullptr;
    QPushButton* Button_AddFAQ = nullptr;
    QPushButton* Button_AddFAQDir = nullptr;
    QPushButton* Button_AddFAQSubDir = nullptr;
    QPushButton* Button_DelFAQ = nullptr;
    QWidget* pnlFAQTitle = nullptr;
    QLabel* Label_FAQ1 = nullptr;
    QPlainTextEdit* Memo_FAQTitle = nullptr;
    QWidget* pnlFAQ = nullptr;
    QLabel* Label_FAQ2 = nullptr;
    QPlainTextEdit* Memo_FAQ = nullptr;
    QFrame* advpnlDispalyWordsCount = nullptr;
    QLabel* lblDiaplayCount = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    QToolButton* btnImportExport = nullptr;
    QMenu* PopupMenu_ImportExport = nullptr;
    QAction* ActionExport = nullptr;
    QAction* ActionExportExcel = nullptr;
    QAction* ActionImport = nullptr;
    QAction* ActionImportExcel = nullptr;
    QAction* ActionNew = nullptr;
    QAction* ActionNewFolder = nullptr;
    QAction* ActionNewSubFolder = nullptr;
    QAction* ActionDelete = nullptr;
    QMenu* PopupMenu_FAQ = nullptr;
    QMenu* PopupMenu_Move = nullptr;
    QAction* MenuItem_AsUp = nullptr;
    QAction* N5 = nullptr;
    QAction* MenuItem_AsDown = nullptr;
    QAction* MenuItem_AsSub = nullptr;
    QAction* MenuItem_Cancel = nullptr;

    bool IsExpanded() const { return m_expand.IsExpanded(); }
    QString FaqNoun() const { return m_faqNoun; }

    static constexpr int kFolderNameLimit = 255;
    static constexpr int kContentLimit = 5000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The construction's steps: the row of buttons, the tree column, the title and content
    // editors with the counter, the tree's and the move menus, the editors' signals.
    void BuildTopRow(QVBoxLayout* outer);
    void BuildTree(QHBoxLayout* middle);
    void BuildEditors(QHBoxLayout* middle);
    void BuildMenus();
    void ConnectEditors();
    void InitLanguageTexts();
    void InitImportExportButton();
    // Runs the dialog; the chosen file, or empty when cancelled.
    QString ChooseFile(bool save, const QString& title, const QString& filter);
    // Whether the chosen file is there and of the kind ("xml", "xls"); tells the operator if not.
    bool CanImport(const QString& file, const char* kind) const;
    bool CurrentGroup(std::string& id, int& type) const;
    std::string ExcelType() const;
    void LoadFromAgent();
    void CreateWorkingList();
    int UpdateFAQTree(const QString& filter);
    int AddDirNodes(FAQDirItem* dir, Node* node, bool matched, const QString& filter);
    Node* SetNodeData(Node* parent, bool isDir, void* item, const QString& content, const QString& title);
    void SelectNode(Node* node);
    void ShowMessage(const QString& text) const;

    void TreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void Memo_FAQTitleChange();
    void Memo_FAQChange();
    void edtFaqSearchChange();
    void ActionNewExecute();
    void ActionNewFolderExecute();
    // Gives the name box of the node just made the focus, its text selected.
    void EditNewName();
    void ActionNewSubFolderExecute();
    void ActionDeleteExecute();
    void DeleteNow(void* item);
    bool AcceptDrop(Node* dragged, Node* target) const;
    bool DropOn(Node* dragged, Node* target);
    // The folder of a node: its own entry for a folder node, the first root for the top level.
    FAQDirItem* DirOf(Node* node) const;
    FAQDirItem* FirstRoot(bool create);
    // Moves the folder dragged by a drop to where the move menu's choice puts it.
    void MoveFolder(TreeEditorMoves::FolderPlace place);
    QString NewReplyTitle() const;
    void RestoreMemos();

    int m_faqType = 0;
    QString m_lastFileName;
    std::unique_ptr<FAQBase> m_workingList;
    std::string m_savedSnapshot;
    QString m_faqNoun;
    QString m_searchTips;
    TreeEditorParts::ExpandSwitch m_expand;
    bool m_focusGuard = false;       // re-selecting the node that may not be left
    void* m_deletingItem = nullptr;  // the entry being deleted: leaving it is never refused
    TreeEditorParts::PendingFolderMove m_pendingMove;
    int m_itemTitlePanelHeight = 85;
    int m_folderTitlePanelHeight = 300;
};
