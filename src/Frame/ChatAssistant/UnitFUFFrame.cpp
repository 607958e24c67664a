/*
 * Shows the agent's list of common files in a tree, filters it by name, and turns a row into a
 * browser download, a hover preview or a send request. Messages arrive in Notify; an announced
 * list is kept in m_list and drawn by OnFUFInfoComingImpl, which the search box runs again on that
 * same list. A row carries its file's fields as a string map, from which the static helpers build
 * the address, the send text and the preview JSON. The preview page is loaded by a timer one
 * second after construction, and a hover before that shows nothing.
 */
#include "Frame/ChatAssistant/UnitFUFFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <exception>

#include "Common/EncodingUtil.h"
#include "Common/HtmlSanitizer.h"
#include "Common/PageJson.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/UnitGetFileIconIndexFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/BrowserFrame/UnitChromePreviewForm.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "Frame/ChatAssistant/TreeHoverPreview.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"
#include "XvDownMessage/Chat/Fuf.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLists.h"
#include "agent/AgentLookup.h"
#include "model/CreatJson.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "session/FastServerDetector.h"
#include "session/RightIndex.h"
#include "ui/CommonUi.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CreatJson;
using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::Visitor;

namespace {

constexpr const char* kFufSection = "TFUFFrame";
// Constructor and destructor both walk this array, so an id added here is registered and
// unregistered together. It also needs its own case in Notify, whose default branch drops it.
constexpr int kFufEvents[] = {MSG_ON_FUF_INFO_COMING, MSG_UI_NOTIFY_MSG_SEND_ENABLED, MSG_ID_183};

QString FufText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kFufSection, key, def));
}

// A missing key reads as an empty string, so callers treat "absent" and "empty" alike and a
// misspelt key raises no error.
std::string Field(const TFUFFrame::FileFields& fields, const char* key) {
    const auto it = fields.find(QString::fromLatin1(key));
    return it == fields.end() ? std::string() : it->second.toStdString();
}

// The name is trimmed and lower-cased first, then cut at its last dot: " Photo.JPG " gives ".jpg",
// "a.tar.gz" gives ".gz", "README" gives an empty string.
std::string Extension(const std::string& name) {
    const std::string n = StringUtil::LowerCase(StringUtil::Trim(name));
    const auto dot = n.rfind('.');
    return dot == std::string::npos ? std::string() : n.substr(dot);
}

// The comparison is exact, so the list entries must be written as Extension returns them: lower
// case, with the dot.
bool OneOf(const std::string& ext, std::initializer_list<const char*> list) {
    for (const char* e : list)
        if (ext == e) return true;
    return false;
}

// The type code by the name: 2 audio, 3 video, 1 picture, 4 anything else.
std::string TypeByName(const std::string& name) {
    const std::string ext = Extension(name);
    if (ext == ".mp3") return "2";
    if (ext == ".mp4") return "3";
    if (OneOf(ext, {".jpeg", ".jpg", ".bmp", ".png", ".gif"})) return "1";
    return "4";
}

// The keys must stay the ones that Field is asked for in SendContent, DownloadAddress and
// GetPreviewJson. The placeholder row in OnFUFInfoComingImpl spells out the same set by hand, so a
// new key belongs in both places.
TFUFFrame::FileFields FieldsOf(const FUFItem& item) {
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    return {{"fna", q(item.fna)},
            {"fid", q(item.fid)},
            {"fsz", QString::number(item.fsz)},
            {"oid", q(item.oid)},
            {"fileUrl", q(item.fileUrl)},
            {"fileType", QString::number(item.fileType)},
            {"width", QString::number(item.width)},
            {"height", QString::number(item.height)},
            {"thumbUrl", q(item.thumbUrl)},
            {"mediaTime", QString::number(item.mediaTime)}};
}

}  // namespace

TFUFFrame::TFUFFrame(QWidget* owner) : QFrame(owner) {
    QVBoxLayout* layout = SetUpSidePane(this, "FUFFrame");
    Panel1 = AddSearchPanel(this, layout, 41, 4, TSearchBoxFrame1);
    TitleTreeFrame1 = new TTitleTreeFrame(this);
    TitleTreeFrame1->pnlTitile->hide();
    layout->addWidget(TitleTreeFrame1, 1);
    // The preview needs the tree, so it is made after TitleTreeFrame1. The row's data goes on by
    // reference because PreviewRow tells rows apart by its address.
    m_hover = std::make_unique<TTreeHoverPreview>(
        TitleTreeFrame1->ShowTreeFrame1, "TFUFFrame",
        [this](TTreeNode* node, const QRect& rect) { PreviewRow(node->Data, rect); });
    // Kept hidden: it serves here only as the holder of the image list from which the rows take
    // their icons.
    GetFileIconIndexFrame1 = new TGetFileIconIndexFrame(this);
    GetFileIconIndexFrame1->hide();
    PopupMenuFXX = new QMenu(this);
    MenuItemDownloadFile = PopupMenuFXX->addAction(QString());
    MenuItemSendFileToVisitor = PopupMenuFXX->addAction(QString());
    MenuItemManage = PopupMenuFXX->addAction(QString());

    // Registered only now, when the tree and the preview that the message handlers touch exist.
    for (int id : kFufEvents) CMsgCenter::GetInstance()->RegMsg(id, this);
    InitTree();
    LoadLanguageTexts();

    // The double click and the send item share one slot. A double click does not pass through the
    // popup handler, so that slot makes its own checks.
    BindPaneTree(
        this, TitleTreeFrame1->ShowTreeFrame1->Tree, PopupMenuFXX, [this] { SendFileToVisitor(); },
        [this] { PopupMenuFXXPopup(); });
    connect(MenuItemDownloadFile, &QAction::triggered, this, &TFUFFrame::MenuItemDownloadFileClick);
    connect(MenuItemSendFileToVisitor, &QAction::triggered, this, &TFUFFrame::SendFileToVisitor);
    connect(MenuItemManage, &QAction::triggered, this, &TFUFFrame::MenuItemManageClick);
    // Connected after LoadLanguageTexts has set the hint, so setting the hint does not start a
    // search.
    connect(TSearchBoxFrame1->edtSearch, &QLineEdit::textChanged, this, &TFUFFrame::edtSearchChange);
    ConnectSearchClear(TSearchBoxFrame1);
    // Puts the loading of the preview page off by a second; the slot stops the timer at its first
    // tick, so it runs once.
    tmrFufLoadUrl.setInterval(1000);
    connect(&tmrFufLoadUrl, &QTimer::timeout, this, &TFUFFrame::tmrFufLoadUrlTimer);
    tmrFufLoadUrl.start();
}

TFUFFrame::~TFUFFrame() {
    // The message center was given this object's raw pointer, so it is taken back before the
    // members are destroyed.
    for (int id : kFufEvents) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    tmrFufLoadUrl.stop();
}

void TFUFFrame::InitTree() {
    // The gate starts open and stays so until a MSG_UI_NOTIFY_MSG_SEND_ENABLED message closes it.
    m_sendEnabled = true;
    TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->SetTreeType(2);
    TitleTreeFrame1->btnExpand->hide();
}

void TFUFFrame::LoadLanguageTexts() {
    SetMenuItemText(MenuItemDownloadFile, FufText(10000, "下载"));
    SetMenuItemText(MenuItemManage, FufText(10001, "常用文件管理"));
    SetMenuItemText(MenuItemSendFileToVisitor, FufText(10002, "发送给访客"));
    TitleTreeFrame1->lblTitle->setText(FufText(10003, "所有常用文件"));
    // This text is both the caption of the empty list's row and the mark by which the icon loop
    // and the popup recognise that row, so it must be set before a list is drawn.
    m_placeholder = FufText(10004, "您目前还没有上传文件");
    // Kept in a member because OnFUFInfoComingImpl takes a filter equal to the hint as no search
    // at all.
    m_searchHint = FufText(10005, "搜索常用文件").toLower();
    TSearchBoxFrame1->SetEditTips(m_searchHint);
}

// The payload's type is checked by a dynamic cast: a message with another payload is logged and
// dropped, and the pane keeps its state.
void TFUFFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_ON_FUF_INFO_COMING:
            if (auto p = std::dynamic_pointer_cast<CNormalPtrData>(data))
                OnFUFInfoComing(static_cast<FUF*>(p->m_pData));
            else
                LOG_ERROR("TFUFFrame::Notify" + std::to_string(__LINE__), "ptr == NULL");
            break;
        case MSG_UI_NOTIFY_MSG_SEND_ENABLED:
            if (auto p = std::dynamic_pointer_cast<CNormalBoolData>(data))
                SetMsgSendEnabled(p->m_bValue);
            else
                LOG_ERROR("TFUFFrame::Notify" + std::to_string(__LINE__),
                          "MSG_UI_NOTIFY_MSG_SEND_ENABLED ptr == NULL");
            break;
        case MSG_ID_183:
            ReloadPreviewPage();
            break;
        default:
            break;
    }
}

void TFUFFrame::ReloadPreviewPage() {
    m_hover->Reload();
}

Quillmead::Vostrel::TChromePreviewForm* TFUFFrame::PreviewForm() const {
    return m_hover->Form();
}

void TFUFFrame::OnFUFInfoComing(FUF* list) {
    // The list is held through the agent's own reference, so a replaced list stays valid while
    // the tree shows it.
    const AgentFaces agent = CurrentAgentFaces();
    // The announced pointer is only compared, not followed. On a mismatch the agent's current list
    // is drawn in its place; with no agent or no list the old rows stay.
    if (!agent || !agent.lists->FufListMsg || agent.lists->FufListMsg.get() != list) {
        LOG_WARN("TFUFFrame::OnFUFInfoComing", "the announced list is not the agent's");
        if (!agent || !agent.lists->FufListMsg) return;
    }
    m_list = agent.lists->FufListMsg;
    OnFUFInfoComingImpl(*m_list, QString());
}

// Rebuilds all rows from the list, so pointers to the old rows' data are dead afterwards.
void TFUFFrame::OnFUFInfoComingImpl(const FUF& list, const QString& filter) {
    TShowTreeFrame* show = TitleTreeFrame1->ShowTreeFrame1;
    TTreeModel* model = show->VirtualTreeFrame1->Model;
    // Painting is off during the rebuild. The catch below makes sure that a standard exception
    // still reaches the line that turns it on again.
    show->Tree->setUpdatesEnabled(false);
    // m_previewed points into a row that is about to be removed. A new row could get the same
    // address and pass for the one already previewed, so it is reset before the rows go.
    m_hover->Hide();
    m_previewed = nullptr;
    try {
        model->removeRows(0, model->rowCount());
        // An empty filter or the hint lists everything; otherwise case is ignored, so "report"
        // finds "Annual REPORT.pdf".
        const bool filtering = !filter.isEmpty() && filter != m_searchHint;
        const QString wanted = filter.toLower();
        const FUFList& files = list.List();
        // Walked backwards so that the last file becomes the first row: A, B, C in the list show
        // as C, B, A.
        for (int i = files.Count() - 1; i >= 0; --i) {
            const FUFItem* item = files.GetItem(i);
            if (!item) continue;
            const QString name = QString::fromStdString(item->fna);
            if (filtering && !name.toLower().contains(wanted)) continue;
            // The name serves as caption and as content. Content that is not empty marks a real
            // file: the placeholder's is empty, which keeps it from being sent or previewed.
            show->AddItemNodeEx(nullptr, name, name, FieldsOf(*item));
        }
        // Both counts matter: a search without a hit leaves the tree empty, while the placeholder
        // appears only when the list itself has no files.
        if (model->rowCount() == 0 && files.Count() == 0) {
            show->AddItemNodeEx(nullptr, m_placeholder, QString(),
                                {{"fna", m_placeholder},
                                 {"fid", "NoFile"},
                                 {"fsz", "0"},
                                 {"oid", ""},
                                 {"fileUrl", ""},
                                 {"fileType", ""},
                                 {"width", "0"},
                                 {"height", "0"},
                                 {"thumbUrl", ""},
                                 {"mediaTime", "0"}});
        }
        // File icons by name; the placeholder has none.
        for (int r = 0; r < model->rowCount(); ++r) {
            TTreeNode* node = static_cast<TTreeNode*>(model->item(r));
            if (node->Data.Caption && *node->Data.Caption != m_placeholder && node->Data.Content &&
                !node->Data.Content->isEmpty()) {
                const int icon = TGetFileIconIndexFrame::GetFileIconIndexByFileName(*node->Data.Caption);
                // A negative index means there is no picture for this name, and the row keeps no
                // icon.
                if (icon >= 0)
                    node->setIcon(
                        QIcon(GetFileIconIndexFrame1->VirtualImageListFileOperationSmall.Get(icon)));
            }
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TFUFFrame::OnFUFInfoComingImpl catch error", e.what());
    }
    show->Tree->setUpdatesEnabled(true);
}

// Runs at every change of the text, also when the clear button empties it, which brings the whole
// list back.
void TFUFFrame::edtSearchChange() {
    SetSearchClearTip(TSearchBoxFrame1, m_searchHint);
    UpdateFufTree();
}

void TFUFFrame::UpdateFufTree() {
    try {
        // Trimmed, so blanks alone count as no search. Before the first announcement m_list is
        // null and the tree is left as it is.
        if (m_list) OnFUFInfoComingImpl(*m_list, TSearchBoxFrame1->edtSearch->text().trimmed());
        TVirtualStringTree* tree = TitleTreeFrame1->ShowTreeFrame1->Tree;
        // The rebuild removed the current row, so the first hit takes its place.
        if (tree->model()->rowCount() > 0) tree->setCurrentIndex(tree->model()->index(0, 0));
    } catch (const std::exception& e) {
        LOG_ERROR("TFUFFrame::UpdateFufTree", e.what());
    }
}

// The first matching rule decides. For a chatting visitor "notes.pdf" passes where IsWeCom holds
// but not where IsLine is passed over and the last list applies; "clip.mp4" fails the first list
// and passes the second.
bool TFUFFrame::CanSendFileToVisitor(const Visitor* v, const std::string& fileName) {
    if (!v || !v->IsChatting()) return false;
    const std::string ext = Extension(fileName);
    // Tested before IsXiaohongshu, so a visitor for whom both hold gets this narrower list,
    // without ".mp4".
    if (v->IsBcpChat() || v->IsDouyin() || v->IsXiaohongshuMiniProgram())
        return OneOf(ext, {".jpeg", ".jpg", ".bmp", ".png"});
    if (v->IsXiaohongshu()) return OneOf(ext, {".mp4", ".jpeg", ".jpg", ".png"});
    // No look at the extension here: a channel that is not a named IM type takes every file, even
    // one without an extension.
    if (v->IsWechatKf() || v->IsWxShop() || v->IsWeCom() || !IsNamedImType(v->channelType)) return true;
    if (v->IsLine()) return true;
    return OneOf(ext, {".mp3", ".mp4", ".jpeg", ".jpg", ".bmp", ".png", ".gif"});
}

// Empty without an agent. The file name is URL-encoded because a blank, "&" or a non-ASCII letter
// in it would break the query.
std::string TFUFFrame::DownloadAddress(const FileFields& fields) {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return {};
    return agent.company->DownloadFileUrl + "?companyID=" + agent.identity->CompanyID +
           "&act=0&fid=" + Field(fields, "fid") + "&fna=" + EncodeHelper::URLEncode(Field(fields, "fna")) +
           "&urlFrom=fromUncheckSide";
}

std::string TFUFFrame::SendContent(const FileFields& fields) {
    std::string type = Field(fields, "fileType");
    // Type "1" is not taken at its word: "1" with "song.mp3" becomes "2", and "1" with "a.pdf"
    // becomes "4". A "2" or "3" is kept whatever the name says.
    if (StringUtil::Trim(type).empty() || type == "1") type = TypeByName(Field(fields, "fna"));
    // The reader knows a field only by its position, so the order is fixed. A missing field leaves
    // an empty place and does not shift the ones after it.
    return StringUtil::JoinDelimitedText(
        {Field(fields, "fid"), Field(fields, "fna"), Field(fields, "fsz"), Field(fields, "fileUrl"), type,
         Field(fields, "width"), Field(fields, "height"), Field(fields, "thumbUrl"),
         Field(fields, "mediaTime")},
        '|', '"', true);
}

// The kind is zero until the JSON is complete and proven, so a result that is not empty always
// comes with a kind of 2, 3 or 4.
std::string TFUFFrame::GetPreviewJson(const FileFields& fields, int* kind) {
    *kind = 0;
    const std::string name = Field(fields, "fna");
    std::string url = Field(fields, "fileUrl");
    if (StringUtil::Trim(url).empty()) url = DownloadAddress(fields);
    const std::string type = StringUtil::Trim(Field(fields, "fileType"));
    // Two numberings meet here: type codes are 1 picture, 2 audio, 3 video, while k is the popup's
    // 2, 3, 4. A file of type "1" named "intro.mp4" has the code "3" by its name, hence k = 4.
    int k = 0;
    if (type.empty() || type == "1") {
        const std::string byName = TypeByName(name);
        k = byName == "2" ? 3 : byName == "3" ? 4 : byName == "1" ? 2 : 0;
    } else {
        k = type == "2" ? 3 : type == "3" ? 4 : 0;
    }
    if (k == 0) return {};
    CreatJson json;
    if (k == 2) {
        // The page inserts the content as markup: the address passes the picture rule and the
        // name is escaped for its attribute.
        const std::string src = HtmlSanitizer::PageAddress(url, HtmlSanitizer::AddressUse::Picture);
        json.AddMember("msgType", "image");
        json.AddMember("content", "<img src='" + src + "' width='260' height='145' title='" +
                                      HtmlSanitizer::EscapeAttribute(name) + "' alt=''>");
    } else {
        CreatJson content;
        content.AddPlainText("title", name);
        content.AddMember("url", HtmlSanitizer::PageAddress(url, HtmlSanitizer::AddressUse::Link));
        if (k == 3) content.AddMember("duration", Field(fields, "mediaTime"));
        json.AddMember("msgType", k == 3 ? "audio" : "video");
        json.AddObject("content", content);
    }
    std::string out = json.ToString();
    // The finished text is parsed back before it is handed out; if that fails there is no preview
    // and the kind stays 0.
    if (!PageJson::Parse(out)) return {};
    *kind = k;
    return out;
}

// Null when nothing or a folder is selected. The data belongs to the tree and is gone after the
// next rebuild, so don't keep the pointer.
const TreeNodeData* TFUFFrame::SelectedFile() const {
    const TreeNodeData* data = TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->GetSelectedNodeData();
    return data && !data->IsFolder ? data : nullptr;
}

void TFUFFrame::PopupMenuFXXPopup() {
    MenuItemSendFileToVisitor->setEnabled(false);
    m_hover->Hide();
    const AgentFaces agent = CurrentAgentFaces();
    const TreeNodeData* data = SelectedFile();
    Visitor* v = agent ? agent.lookup->GetCurVisitor() : nullptr;
    // Both file items need a current visitor and a real file; on the placeholder, or with no
    // visitor, they are off.
    if (v && data && data->Caption && *data->Caption != m_placeholder) {
        MenuItemDownloadFile->setEnabled(true);
        MenuItemSendFileToVisitor->setEnabled(m_sendEnabled &&
                                              CanSendFileToVisitor(v, data->Caption->toStdString()));
    } else {
        MenuItemDownloadFile->setEnabled(false);
        MenuItemSendFileToVisitor->setEnabled(false);
    }
    // Independent of the row and the visitor: only an administrator or an operator with the
    // company knowledge right may manage the files.
    MenuItemManage->setEnabled(
        agent && agent.identity->LoginOperator &&
        (agent.identity->LoginOperator->type == Quillmead::Vostrel::OperatorType::Administrator ||
         agent.identity->LoginOperator->rights.Has(Quillmead::Vostrel::kRightCompanyKnowledge)));
}

void TFUFFrame::MenuItemDownloadFileClick() {
    const TreeNodeData* data = SelectedFile();
    if (!data || !data->Extras) return;
    std::string url = StringUtil::Trim(Field(*data->Extras, "fileUrl"));
    // The file's own address wins; the company's download address is built only when that one is
    // blank.
    if (url.empty()) url = DownloadAddress(*data->Extras);
    LaunchDefaultBrowserWithUrl(url);
}

void TFUFFrame::SendFileToVisitor() {
    const TreeNodeData* data = SelectedFile();
    // The gate and the placeholder are checked here again because a double click comes without the
    // menu. Having no visitor is covered by CanSendFileToVisitor, which refuses null.
    if (!data || !data->Content || data->Content->isEmpty() || !data->Extras || !m_sendEnabled) return;
    const AgentFaces agent = CurrentAgentFaces();
    if (!CanSendFileToVisitor(agent ? agent.lookup->GetCurVisitor() : nullptr, data->Caption->toStdString()))
        return;
    // The text is built now, as the request is queued and the row may have been replaced by the
    // time it runs.
    if (window()) PostChatAssist(5, SendContent(*data->Extras));
}

void TFUFFrame::MenuItemManageClick() {
    OpenCannedContentSettings(window(), 5, "TFUFFrame::MenuItemManageClick");
}

void TFUFFrame::tmrFufLoadUrlTimer() {
    if (!m_hover->Loaded()) {
        // With no general config the flag counts as off: the page is then dist/knowRecommend.html,
        // in debug mode src/knowRecommend.jsp.
        const bool jsp = AppConfig::GetGeneralConfig() && AppConfig::GetGeneralConfig()->IsUseJspDebugMode;
        m_hover->Load(Quillmead::Vostrel::TFastServerDetector::GetInstance()->GetFixedFastServerUrl() +
                      "/chatClient/refactor/serviceRecords/" + (jsp ? "src" : "dist") + "/knowRecommend." +
                      (jsp ? "jsp" : "html"));
    }
    tmrFufLoadUrl.stop();
}

// Another row is shown and sized anew. The same row is shown again only if its popup has gone, so
// moving the mouse within a row does not restart a running preview.
void TFUFFrame::PreviewRow(const TreeNodeData& data, const QRect& rect) {
    if (&data != m_previewed)
        UpdateSuspendedPreview(data, rect, true);
    else if (!m_hover->Showing())
        UpdateSuspendedPreview(data, rect, false);
}

void TFUFFrame::UpdateSuspendedPreview(const TreeNodeData& data, const QRect& rect, bool newNode) {
    int kind = 0;
    const std::string json = data.Content && !data.Content->isEmpty() && data.Extras
                                 ? GetPreviewJson(*data.Extras, &kind)
                                 : std::string();
    // A row with nothing to preview must also take away the preview of the row before it.
    if (json.empty() || !m_hover->Loaded()) {
        m_hover->HideAndStop();
        m_previewed = &data;
        return;
    }
    if (newNode) m_hover->Form()->SetSizeType(kind, 1);
    // The popup is placed from the middle of the row, 16 pixels to the left: a row at left 0, top
    // 40, 200 wide and 24 high gives (84, 52) in the viewport, then mapped to the screen.
    m_hover->Show(json, TitleTreeFrame1->ShowTreeFrame1->Tree->viewport()->mapToGlobal(
                            QPoint(rect.left() + rect.width() / 2 - 16, rect.top() + rect.height() / 2)));
    m_previewed = &data;
}
