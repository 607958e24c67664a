#include "Frame/ChatAssistant/UnitFUMFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <exception>

#include "Common/HtmlSanitizer.h"
#include "Common/PageJson.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/BrowserFrame/UnitChromePreviewForm.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "Frame/ChatAssistant/TreeHoverPreview.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentKnowledge.h"
#include "agent/AgentLists.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "agent/AgentSlots.h"
#include "model/CreatJson.h"
#include "model/TextUtils.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "session/FastServerDetector.h"
#include "session/RightIndex.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CreatJson;
using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::Visitor;

namespace {

constexpr const char* kFumSection = "TFUMFrame";
constexpr int kFumEvents[] = {MSG_UI_NOTIFY_MSG_SEND_ENABLED, MSG_ON_FAQ_MATERIAL_MSG, MSG_ID_73};
constexpr std::size_t kSwitchMaterials = 19;  // "11_20"

QString FumText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kFumSection, key, def));
}

std::string FumString(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(kFumSection, key, def);
}

bool ReadKind(const std::string& type, int* kind) {
    const std::string t = StringUtil::Trim(type);
    if (t.empty()) return false;
    size_t used = 0;
    try {
        *kind = std::stoi(t, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == t.size();
}

}  // namespace

TFUMFrame::TFUMFrame(QWidget* owner) : QFrame(owner) {
    QVBoxLayout* layout = SetUpSidePane(this, "FUMFrame");
    TSearchBoxFrame1 = new TSearchBoxFrame(this);
    TSearchBoxFrame1->setFixedHeight(32);
    layout->addWidget(TSearchBoxFrame1);
    TitleTreeFrame1 = new TTitleTreeFrame(this);
    layout->addWidget(TitleTreeFrame1, 1);
    m_hover = std::make_unique<TTreeHoverPreview>(
        TitleTreeFrame1->ShowTreeFrame1, "TFUMFrame",
        [this](TTreeNode* node, const QRect& rect) { PreviewRow(node, rect); });
    PopupMenuSC = new QMenu(this);
    MenuItem_SC_SendToVisitor = PopupMenuSC->addAction(QString());
    MenuItemManage = PopupMenuSC->addAction(QString());
    MenuItem_SC_CUR = PopupMenuSC->addAction(QString());

    for (int id : kFumEvents) CMsgCenter::GetInstance()->RegMsg(id, this);
    TitleTreeFrame1->lblTitle->setText(FumText(10002, "所有常用素材"));
    SetMenuItemText(MenuItem_SC_SendToVisitor, FumText(10001, "发送给访客"));
    SetMenuItemText(MenuItemManage, FumText(10011, "常用素材管理"));
    SetMenuItemText(MenuItem_SC_CUR, FumText(10000, "刷新"));
    m_searchHint = FumText(10004, "搜索...").toLower();
    TSearchBoxFrame1->SetEditTips(m_searchHint);
    TitleTreeFrame1->ShowTreeFrame1->AddDirNode(nullptr, FumText(10003, "常用素材"));

    // The agent calls back after restoring its list from the cache; emptied again on destruction.
    if (const AgentFaces agent = CurrentAgentFaces())
        m_agentEvents.push_back(agent.eventSlots->OnFaqMaterialInfoComing.Subscribe(
            [this](FaqMaterialMsg* list) { OnFaqMaterialInfoComingImpl(list); }));

    BindPaneTree(
        this, TitleTreeFrame1->ShowTreeFrame1->Tree, PopupMenuSC, [this] { SendFumToVisitor(); },
        [this] { PopupMenuSCPopup(); });
    connect(MenuItem_SC_SendToVisitor, &QAction::triggered, this, &TFUMFrame::SendFumToVisitor);
    connect(MenuItemManage, &QAction::triggered, this, &TFUMFrame::MenuItemManageClick);
    connect(MenuItem_SC_CUR, &QAction::triggered, this, &TFUMFrame::MenuItem_SC_CURClick);
    connect(TSearchBoxFrame1->edtSearch, &QLineEdit::textChanged, this, &TFUMFrame::edtSearchChange);
    ConnectSearchClear(TSearchBoxFrame1);
    tmrFUMLoadUrl.setInterval(1000);
    connect(&tmrFUMLoadUrl, &QTimer::timeout, this, &TFUMFrame::tmrFUMLoadUrlTimer);
    tmrFUMLoadUrl.start();
    if (const AgentFaces agent = CurrentAgentFaces())
        if (agent.lists->FaqMaterialListMsg) BuildTree(*agent.lists->FaqMaterialListMsg, QString());
}

TFUMFrame::~TFUMFrame() {
    for (int id : kFumEvents) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    tmrFUMLoadUrl.stop();
}

void TFUMFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_ON_FAQ_MATERIAL_MSG:
            if (const AgentFaces agent = CurrentAgentFaces(); agent && agent.lists->FaqMaterialListMsg)
                OnFaqMaterialInfoComingImpl(agent.lists->FaqMaterialListMsg.get());
            break;
        case MSG_ID_73:
            ReloadPreviewPage();
            break;
        case MSG_UI_NOTIFY_MSG_SEND_ENABLED:
            if (auto p = std::dynamic_pointer_cast<CNormalBoolData>(data))
                m_sendEnabled = p->m_bValue;
            else
                LOG_ERROR("TFUMFrame::Notify1098", "MSG_UI_NOTIFY_MSG_SEND_ENABLED ptr == NULL");
            break;
        default:
            break;
    }
}

void TFUMFrame::ReloadPreviewPage() {
    m_hover->Reload();
}

TTreeNode* TFUMFrame::RootNode() const {
    TTreeModel* model = TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->Model;
    return model->rowCount() > 0 ? static_cast<TTreeNode*>(model->item(0)) : nullptr;
}

const TFUMFrame::Material* TFUMFrame::MaterialOf(const TTreeNode* node) const {
    const auto it = m_materials.find(node);
    return it == m_materials.end() ? nullptr : &it->second;
}

void TFUMFrame::OnFaqMaterialInfoComingImpl(FaqMaterialMsg* list) {
    if (!list) return;
    try {
        BuildTree(*list, QString());
    } catch (const std::exception& e) {
        LOG_ERROR("TMainForm::OnFaqMaterialInfoComingImpl catch error", e.what());
    }
}

void TFUMFrame::BuildTree(const FaqMaterialMsg& list, const QString& filter) {
    TVirtualStringTree* tree = TitleTreeFrame1->ShowTreeFrame1->Tree;
    TTreeNode* root = RootNode();
    if (!root) return;
    tree->setUpdatesEnabled(false);
    m_hover->Hide();
    m_previewed = nullptr;
    try {
        root->removeRows(0, root->rowCount());
        m_materials.clear();
        const QString f = filter == m_searchHint ? QString() : filter;
        for (const auto& dir : list.roots)
            if (dir) AddContent(*dir, root, f);
        tree->setCurrentIndex(root->index());
        tree->scrollTo(root->index());
    } catch (...) {
        tree->setUpdatesEnabled(true);
        throw;
    }
    tree->setUpdatesEnabled(true);
}

bool TFUMFrame::AddContent(const FaqMaterialMsg::FaqMaterialDirItem& dir, TTreeNode* parent,
                           const QString& filter) {
    static const char* const kPictures[] = {"material-news", "material-picture", "material-voice",
                                            "material-video", "material-mini-program"};
    TShowTreeFrame* show = TitleTreeFrame1->ShowTreeFrame1;
    bool added = false;
    for (const auto& child : dir.dirs) {
        if (!child) continue;
        int kind = 0;
        if (!ReadKind(child->type, &kind)) throw std::runtime_error("material type is not a number");
        const QString name = QString::fromStdString(child->na);
        if (!filter.isEmpty() && kind != 0 && !name.toLower().contains(filter.toLower())) continue;
        TTreeNode* node = kind == 0 ? show->AddDirNode(parent, name) : show->AddItemNode(parent, name, name);
        if (kind != 0) {
            Material& m = m_materials[node];
            m.kind = kind;
            for (const auto& item : child->items)
                if (item) m.details.push_back({item->id, item->ft, item->picurl, item->url, item->text});
            if (kind >= 1 && kind <= 5)
                node->setIcon(
                    QIcon(Pictures::Pixmap(QString::fromLatin1(kPictures[kind - 1]), QSize(16, 16), this)));
        } else if (!AddContent(*child, node, filter) && !filter.isEmpty()) {
            parent->removeRow(node->row());
            continue;
        }
        added = true;
    }
    show->Tree->expand(parent->index());
    return added;
}

void TFUMFrame::edtSearchChange() {
    SetSearchClearTip(TSearchBoxFrame1, m_searchHint);
    try {
        const AgentFaces agent = CurrentAgentFaces();
        if (agent && agent.lists->FaqMaterialListMsg)
            BuildTree(*agent.lists->FaqMaterialListMsg, TSearchBoxFrame1->edtSearch->text().trimmed());
    } catch (const std::exception& e) {
        LOG_ERROR("TFUMFrame::UpdateFumTree catch error", e.what());
    }
}

TTreeNode* TFUMFrame::SelectedNode() const {
    return TitleTreeFrame1->ShowTreeFrame1->VirtualTreeFrame1->GetSelectedNode();
}

bool TFUMFrame::KindAllowed(int kind, const std::vector<TItemDetail>& details, const Visitor& v) {
    switch (kind) {
        case 1:
            return !(v.IsLine() || v.IsDouyin() || v.IsXiaohongshu() || v.IsWxShop() ||
                     v.IsXiaohongshuMiniProgram());
        case 2:
            if ((v.IsXiaohongshu() || v.IsXiaohongshuMiniProgram()) && details.size() == 1) {
                const std::string name = Quillmead::Vostrel::GetFileNameFromUrl(details[0].picUrl);
                return !(name.size() >= 4 && name.compare(name.size() - 4, 4, ".gif") == 0);
            }
            return true;
        case 3:
            return !(v.IsDouyin() || v.IsXiaohongshu() || v.IsXiaohongshuMiniProgram());
        case 4:
            return !(v.IsDouyin() || v.IsXiaohongshuMiniProgram());
        case 5:
            return v.channelType == "wechat" && !v.IsWxShop();
        default:
            return true;
    }
}

void TFUMFrame::PopupMenuSCPopup() {
    m_hover->Hide();
    const AgentFaces agent = CurrentAgentFaces();
    Visitor* v = agent ? agent.lookup->GetCurVisitor() : nullptr;
    const Material* m = MaterialOf(SelectedNode());
    MenuItem_SC_SendToVisitor->setEnabled(m && m_sendEnabled && v && !v->IsBcpChat() &&
                                          KindAllowed(m->kind, m->details, *v));
    MenuItemManage->setEnabled(
        agent && agent.settings->IsFunctionOn(kSwitchMaterials) && agent.identity->LoginOperator &&
        (agent.identity->LoginOperator->type == Quillmead::Vostrel::OperatorType::Administrator ||
         agent.identity->LoginOperator->rights.Has(Quillmead::Vostrel::kRightCompanyKnowledge)));
}

std::string TFUMFrame::PayloadText(int kind, const std::vector<TItemDetail>& details) {
    std::vector<std::string> fields{std::to_string(kind)};
    for (const TItemDetail& d : details) {
        fields.push_back(d.id);
        fields.push_back(d.title);
        fields.push_back(d.picUrl);
        fields.push_back(d.url);
        fields.push_back(d.text);
    }
    return StringUtil::JoinDelimitedText(fields, '|', '"', true);
}

void TFUMFrame::SendFumToVisitor() {
    const AgentFaces agent = CurrentAgentFaces();
    Visitor* v = agent ? agent.lookup->GetCurVisitor() : nullptr;
    const Material* m = MaterialOf(SelectedNode());
    if (!v || !m || v->IsBcpChat() || !v->IsChatting() || !m_sendEnabled) return;
    if (m->kind == 5 && v->channelType != "wechat") return;
    if (m->details.empty()) return;
    if ((Quillmead::Vostrel::IsWechatImType(v->channelType) || v->IsWeCom()) && m->kind == 1 &&
        m->details.size() > 1) {
        const std::string text =
            v->IsWeCom() ? FumString(10012, "企微访客仅能接收多图文素材中的第一条图文素材，是否继续发送？")
                         : FumString(10008, "微信访客仅能接收多图文素材中的第一条图文素材，是否继续发送？");
        const int answer =
            ShowCustomMessageBox(text, AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 9,
                                 0, true, "", "", 0, FumString(10009, "发送"), FumString(10010, "取消"));
        if (answer != 1) return;
    }
    if (window()) PostChatAssist(13, PayloadText(m->kind, m->details));
}

std::string TFUMFrame::PreviewJson(int kind, const std::vector<TItemDetail>& details) {
    const auto link = [](const std::string& url) {
        return HtmlSanitizer::PageAddress(url, HtmlSanitizer::AddressUse::Link);
    };
    const auto picture = [](const std::string& url) {
        return HtmlSanitizer::PageAddress(url, HtmlSanitizer::AddressUse::Picture);
    };
    CreatJson json;
    if (kind == 1) {
        std::string articles = "[";
        for (const TItemDetail& d : details) {
            CreatJson one;
            one.AddPlainText("description", d.text);
            one.AddMember("link", link(d.url));
            one.AddMember("picUrl", picture(d.picUrl));
            one.AddPlainText("title", d.title);
            if (articles.size() > 1) articles += ",";
            articles += "{" + one.GetMembersText() + "}";
        }
        json.AddMember("msgType", "news");
        json.AddMember("text", "");
        json.AddMember("content", articles + "]", true);
    } else if (details.size() != 1) {
        return {};
    } else if (kind == 2) {
        const TItemDetail& d = details[0];
        json.AddMember("msgType", "image");
        json.AddMember("content", "<img src='" + picture(d.picUrl) + "' width='260' height='145' title='" +
                                      HtmlSanitizer::EscapeAttribute(d.title) + "' alt=''>");
    } else if (kind == 3 || kind == 4) {
        const TItemDetail& d = details[0];
        CreatJson content;
        content.AddPlainText("title", d.title);
        content.AddMember("url", link(d.picUrl));
        if (kind == 3) content.AddPlainText("duration", d.text);
        json.AddMember("msgType", kind == 3 ? "audio" : "video");
        json.AddObject("content", content);
    } else if (kind == 5) {
        const TItemDetail& d = details[0];
        CreatJson content;
        content.AddPlainText("fileName", d.title);
        content.AddMember("pic", picture(d.picUrl));
        json.AddMember("msgType", "miniProgram");
        json.AddObject("content", content);
    } else {
        return {};
    }
    std::string out = json.ToString();
    return PageJson::Parse(out) ? out : std::string();
}

void TFUMFrame::MenuItem_SC_CURClick() {
    TVirtualStringTree* tree = TitleTreeFrame1->ShowTreeFrame1->Tree;
    tree->setUpdatesEnabled(false);
    if (TTreeNode* root = RootNode()) {
        root->removeRows(0, root->rowCount());
        m_materials.clear();
    }
    try {
        if (const AgentFaces agent = CurrentAgentFaces()) {
            agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(
                Quillmead::Vostrel::CacheKind::FaqMaterial);
            agent.listCalls->ActionGetFaqFile(agent.lists->FaqMaterialVersion, 3);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TFUMFrame::MenuItem_SC_CURClick catch error", e.what());
        tree->setUpdatesEnabled(true);
        ShowCustomMessageBox(FumString(10005, "导入数据出错!"),
                             AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
        return;
    }
    tree->setUpdatesEnabled(true);
}

void TFUMFrame::MenuItemManageClick() {
    OpenCannedContentSettings(window(), 3, "TFUMFrame::MenuItemManageClick");
}

void TFUMFrame::tmrFUMLoadUrlTimer() {
    if (!m_hover->Loaded())
        m_hover->Load(Quillmead::Vostrel::TFastServerDetector::GetInstance()->GetFixedFastServerUrl() +
                      "/chatClient/refactor/serviceRecords/src/knowRecommend.jsp");
    tmrFUMLoadUrl.stop();
}

// A folder's row hides the preview; a material shows its details.
void TFUMFrame::PreviewRow(TTreeNode* node, const QRect& rect) {
    const Material* m = MaterialOf(node);
    if (!m) {
        m_hover->HideAndStop();
    } else if (!m->details.empty()) {
        if (node == m_previewed && m_hover->Showing()) return;
        UpdateSuspendedPreview(node, rect, node != m_previewed);
    }
}

void TFUMFrame::UpdateSuspendedPreview(TTreeNode* node, const QRect& rect, bool resize) {
    const Material* m = MaterialOf(node);
    if (!m || !m_hover->Loaded()) return;
    if (resize) m_hover->Form()->SetSizeType(m->kind, static_cast<int>(m->details.size()));
    QWidget* viewport = TitleTreeFrame1->ShowTreeFrame1->Tree->viewport();
    const QPoint left = viewport->mapToGlobal(rect.topLeft());
    const int x = left.x() + std::min(width() / 2, rect.width() / 2 - 16);
    const int y = viewport->mapToGlobal(QPoint(0, rect.top() + rect.height() / 2)).y();
    m_hover->Show(PreviewJson(m->kind, m->details), QPoint(x, y));
    m_previewed = node;
}
