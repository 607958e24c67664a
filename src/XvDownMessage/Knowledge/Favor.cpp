#include "XvDownMessage/Knowledge/Favor.h"

#include "Common/EncodingUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Knowledge/KnowledgeListMsg.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentKnowledge.h"
#include "runtime/Listener.h"
#include "session/MessageRegistry.h"

using namespace Quillmead::Vostrel;
using Quillmead::Util::Node;

VOSTREL_REGISTER_DOWN_MESSAGE(Favor, 834)

Favor::Favor() : tree(std::make_unique<Quillmead::Util::Tree>()) {
    tp = 834;
    synchronous = false;
}

Favor::~Favor() {
    FreeTags(tree->GetRoot());
}

void Favor::FreeTags(Node* node) {
    for (Node* child : node->GetChildren()) FreeTags(child);
    delete static_cast<NodeTag*>(node->GetData());
    node->SetData(nullptr);
}

Node* Favor::AddNode(Node* parent, std::unique_ptr<NodeTag> tag) {
    std::string name;
    if (tag->type == 0) name = static_cast<DirTag*>(tag.get())->name;
    if (tag->type == 1) name = static_cast<FavorTag*>(tag.get())->na;
    // The node is appended to the parent's children, which own it.
    return new Node(parent, name, "", tag.release());
}

void Favor::ReadChildren(Node* parent, const Quillmead::Xml::XmlNode& element) {
    for (Quillmead::Xml::XmlNode child = element.FirstElement(); child; child = child.NextSibling()) {
        const std::string name = child.Name();
        if (name == "favor") {
            auto tag = std::make_unique<FavorTag>();
            tag->id = child.ReadAttributeString("id");
            tag->na = child.ReadAttributeString("na");
            tag->url = child.ReadAttributeString("url");
            tag->oid = child.ReadAttributeString("oid");
            AddNode(parent, std::move(tag));
        } else if (name == "dir") {
            auto tag = std::make_unique<DirTag>();
            tag->name = child.ReadAttributeString("na");
            ReadChildren(AddNode(parent, std::move(tag)), child);
        }
    }
}

void Favor::ContinueRestore(const Quillmead::Xml::XmlNode& element) {
    FreeTags(tree->GetRoot());
    tree = std::make_unique<Quillmead::Util::Tree>();
    ReadChildren(tree->GetRoot(), element);
}

void Favor::WriteNode(const Node* node, std::string& out) {
    const auto* tag = static_cast<const NodeTag*>(node->GetData());
    if (!tag) return;
    if (tag->type == 0) {
        out += "<dir na='" + KnowledgeListMsg::Esc(static_cast<const DirTag*>(tag)->name) + "' >";
        for (const Node* child : node->GetChildren()) WriteNode(child, out);
        out += "</dir>";
    } else if (tag->type == 1) {
        const auto* f = static_cast<const FavorTag*>(tag);
        out += "<favor id='" + KnowledgeListMsg::Esc(f->id) + "' na='" + KnowledgeListMsg::Esc(f->na) +
               "' url='" + KnowledgeListMsg::Esc(f->url) + "' oid='" + KnowledgeListMsg::Esc(f->oid) +
               "' ></favor>";
    }
}

std::string Favor::GetItemsXml() const {
    std::string out;
    for (const Node* child : tree->GetRoot()->GetChildren()) WriteNode(child, out);
    return out;
}

std::string Favor::GetXmlText() const {
    return KnowledgeListMsg::ValidUtf8(KnowledgeListMsg::DocumentHead(tp, tm, nullptr) + GetItemsXml() +
                                       KnowledgeListMsg::kDocumentTail);
}

void Favor::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("Favor::ProcessMsg XV_D_TYPE_FAVOR");
    if (!agent) return;
    auto list = std::make_shared<Favor>();
    std::swap(list->tree, tree);
    list->tm = tm;
    agent.knowledge->SetFavorList(list);
    ::Listener* l = &agent.events->GetListener();
    Favor* raw = list.get();
    DownMsg::Raise([l, raw] { l->OnFavorInfoComing(raw); },
                   "XvDownMessage/Favor.cpp Line 1 Favor::ProcessMsg");
}
