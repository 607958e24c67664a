#pragma once
// The settings window's page of the company's common links: a tree of folders and links (a title
// and the address or text operators send) with search, expand switch, add, delete and moves by
// drag and drop with a move menu. It edits a private copy of the agent's list (the working list),
// uploads the whole list on save (407), reports the outcome to the settings window, and writes the
// list to an XML file or reads one back.

#include <QFrame>
#include <memory>
#include <string>

#include "Frame/CannedContent/TreeEditorModel.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "runtime/EventList.h"
#include "runtime/MsgCenter.h"

class CannedUrl;
class QAction;
class QFileDialog;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TImageButton;
class TPopupBottomFrame;
class TSearchBoxFrame;

class TUrlManageFrame : public QFrame, public IMsgBase {
    Q_OBJECT
public:
    using Node = TTreeEditorModel::Node;

    explicit TUrlManageFrame(QWidget* owner = nullptr);
    ~TUrlManageFrame() override;

    // Whether the links differ from what was last loaded or saved.
    bool IsModified() const;
    // Event 175 (save all) saves a modified page that is not uploading already.
    void Notify(const std::shared_ptr<CData>& data) override;
    void SaveIfModified();
    // True (and the reason) when the links must not be uploaded.
    bool CheckInput(std::string& message) const;
    std::string GetItemsXml() const;
    void SaveSnapshot();
    CannedUrl* WorkingList() const { return m_workingList.get(); }
    Node* GetCurrentNode() const;
    bool IsBusy() const { return m_busy; }
    bool IsExpanded() const { return m_expand.IsExpanded(); }
    // The answer of the upload, on the user-interface thread.
    void HandleUploadResult(bool success);
    // The action states and the editors for the current node.
    void ActionListFXXUpdate();

    // The links as an XML file on this computer.
    void ActionExportExecute();
    void ActionImportExecute();
    // The file dialog while one runs, for tests: the operator chooses in it.
    static QFileDialog* OpenFileDialog();

    TTreeEditorModel* Model = nullptr;
    TTreeEditorView* TreeView_CannedUrl = nullptr;
    QWidget* pnlLeft = nullptr;
    QWidget* pnlTitile = nullptr;
    QLabel* lblTitle = nullptr;
    TImageButton* btnExpand = nullptr;
    TSearchBoxFrame* SearchBoxFrame = nullptr;
    QWidget* pnlTop = nullptr;
    QPushButton* Button_AddCannedUrl = nullptr;
    QPushButton* Button_AddCannedUrlDir = nullptr;
    QPushButton* Button_AddCannedUrlSubDir = nullptr;
    QPushButton* Button_DelCannedUrl = nullptr;
    QToolButton* pnlImportAndExport = nullptr;
    QMenu* PopupMenu_ImportExport = nullptr;
    QAction* ActionExport = nullptr;
    QAction* ActionImport = nullptr;
    QWidget* pnlCannedUrlTile = nullptr;
    QLabel* Label_CannedUrl1 = nullptr;
    QPlainTextEdit* Memo_CannedUrlTitle = nullptr;
    QWidget* panelContent = nullptr;
    QLabel* Label_CannedUrl2 = nullptr;
    QWidget* pnlCannedUrl = nullptr;
    QPlainTextEdit* Memo_CannedUrl = nullptr;
    TPopupBottomFrame* PopupBottomFrame1 = nullptr;
    QAction* ActionNew = nullptr;
    QAction* ActionNewFolder = nullptr;
    QAction* ActionNewSubFolder = nullptr;
    QAction* ActionDelete = nullptr;
    QMenu* PopupMenu_MoveCannedUrl = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* MenuItem6 = nullptr;

    static constexpr int kContentLimit = 1500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Quillmead::Vostrel::EventSubscription
        m_uploadDone;  // listens for the upload's answer while it is pending
    // The construction's steps: the row of buttons, the tree column, the title and content
    // editors, the signals of the tree and the editors.
    void BuildTopRow(QVBoxLayout* outer);
    void BuildTree(QHBoxLayout* middle);
    void BuildEditors(QHBoxLayout* middle);
    void ConnectEditors();
    void InitLanguageTexts();
    void InitImportExportButton();
    void ResetWorkingList();
    void LoadFromAgent();
    void UpdateUrlTree(const QString& search);
    bool AddDirNodes(void* dir, Node* node, bool matched, const QString& search);
    Node* SetNodeData(Node* parent, bool isDir, void* item, const QString& content, const QString& title);
    void SelectNode(Node* node);
    void ShowMessage(const QString& text) const;
    QString ChooseFile(bool save, const QString& title);
    void SetBusy(bool busy);

    void btnConfirmClick();
    void btnCancelClick();
    void TreeCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void Memo_CannedUrlTitleChange();
    void Memo_CannedUrlChange();
    void edtSearchChange();
    void ActionNewExecute();
    void ActionNewFolderExecute();
    void ActionNewSubFolderExecute();
    // A new folder at the end of the folder into, shown under parentNode (null: top level).
    void AddFolder(void* into, Node* parentNode);
    void ActionDeleteExecute();
    void DeleteNow(void* item);
    bool DropOn(Node* dragged, Node* target);
    void MoveFolder(TreeEditorMoves::FolderPlace place);

    std::unique_ptr<CannedUrl> m_workingList;
    std::string m_savedSnapshot;
    QString m_lastFileName;
    QString m_searchTips;
    TreeEditorParts::ExpandSwitch m_expand;
    bool m_busy = false;
    bool m_focusGuard = false;       // re-selecting a node that may not be left, or rebuilding
    void* m_deletingItem = nullptr;  // the entry being deleted: leaving it is never refused
    TreeEditorParts::PendingFolderMove m_pendingMove;
};
