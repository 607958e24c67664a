#include "XvDownMessage/Operator/GroupInfo.h"

#include <memory>

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentModel.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(GroupInfo, 824)

namespace {

// Any element name is a department; its child elements are its sub-departments. The XML
// library bounds the depth, so the recursion is bounded too.
void ReadDepartments(const Xml::XmlNode& element, const GroupItem* parent, GroupItems& into) {
    for (const Xml::XmlNode& child : element.Elements()) {
        auto node = std::make_unique<GroupItem>();
        node->id = child.ReadAttributeString("id");
        node->name = child.ReadAttributeString("na");
        node->description = child.ReadAttributeString("des");
        if (parent) node->parentId = parent->id;
        GroupItem* raw = node.get();
        into.push_back(std::move(node));
        ReadDepartments(child, raw, raw->children);
    }
}

}  // namespace

void GroupInfo::ContinueRestore(const Xml::XmlNode& element) {
    keptText = "<content>" + element.OuterXml() + "</content>";
    departments.clear();
    ReadDepartments(element, nullptr, departments);
}

void GroupInfo::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("GroupInfo::ProcessMsg");
    if (!agent) return;
    agent.model->GroupTree = std::make_unique<GroupInfo>();
    agent.model->GroupTree->Restore(keptText);
}

}  // namespace Quillmead::Vostrel
