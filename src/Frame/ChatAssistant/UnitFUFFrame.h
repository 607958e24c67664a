#pragma once
// The common-files pane: the company's uploaded files, newest last in the list and first in the
// tree, filtered by name; a picture, audio or video file is previewed in the service's page while
// the mouse rests on it; a file is downloaded by the web browser or sent into the visitor's chat
// where the visitor's channel takes its type.

#include <QFrame>
#include <QTimer>
#include <map>
#include <memory>
#include <string>

#include "runtime/MsgCenter.h"

class FUF;
class QAction;
class QMenu;
class TGetFileIconIndexFrame;
class TSearchBoxFrame;
class TTitleTreeFrame;
class TTreeHoverPreview;
struct TreeNodeData;

namespace Quillmead::Vostrel {
class Visitor;
class TChromePreviewForm;
}  // namespace Quillmead::Vostrel

class TFUFFrame : public QFrame, public IMsgBase {
    Q_OBJECT
public:
    using FileFields = std::map<QString, QString>;

    explicit TFUFFrame(QWidget* owner = nullptr);
    ~TFUFFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;
    // Reloads the preview page once it was loaded.
    void ReloadPreviewPage();

    // Whether the visitor, chatting, may receive a file of this name through its channel.
    static bool CanSendFileToVisitor(const Quillmead::Vostrel::Visitor* visitor, const std::string& fileName);
    // The nine fields "fid|fna|fsz|fileUrl|fileType|width|height|thumbUrl|mediaTime", a field
    // holding "|" or a quote in quotes; the type derived from the name when it is empty or "1".
    static std::string SendContent(const FileFields& fields);
    // The company's download address of a file that has no address of its own.
    static std::string DownloadAddress(const FileFields& fields);
    // The page's JSON for a previewable file (empty otherwise) and the popup's size kind (2 image,
    // 3 audio, 4 video).
    static std::string GetPreviewJson(const FileFields& fields, int* kind);

    bool SendEnabled() const { return m_sendEnabled; }
    Quillmead::Vostrel::TChromePreviewForm* PreviewForm() const;

    QWidget* Panel1;
    TSearchBoxFrame* TSearchBoxFrame1;
    TTitleTreeFrame* TitleTreeFrame1;
    TGetFileIconIndexFrame* GetFileIconIndexFrame1;
    QMenu* PopupMenuFXX;
    QAction* MenuItemDownloadFile;
    QAction* MenuItemSendFileToVisitor;
    QAction* MenuItemManage;
    QTimer tmrFufLoadUrl;

private:
    void InitTree();
    void LoadLanguageTexts();
    void OnFUFInfoComing(FUF* list);
    void OnFUFInfoComingImpl(const FUF& list, const QString& filter);
    void UpdateFufTree();
    void SendFileToVisitor();
    void SetMsgSendEnabled(bool enabled) { m_sendEnabled = enabled; }
    void PopupMenuFXXPopup();
    void MenuItemDownloadFileClick();
    void MenuItemManageClick();
    void edtSearchChange();
    void tmrFufLoadUrlTimer();
    void PreviewRow(const TreeNodeData& data, const QRect& rect);
    void UpdateSuspendedPreview(const TreeNodeData& data, const QRect& rect, bool newNode);
    const TreeNodeData* SelectedFile() const;

    std::shared_ptr<FUF> m_list;  // the agent's list of the last announcement
    bool m_sendEnabled = true;
    QString m_searchHint;
    QString m_placeholder;
    std::unique_ptr<TTreeHoverPreview> m_hover;
    const TreeNodeData* m_previewed = nullptr;
};
