#include "XvDownMessage/Operator/OperatorStatusInfo.h"

#include <memory>
#include <set>

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"
#include "session/OperatorSkillItem.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(OperatorStatusInfo, 804)

int OperatorStatusInfo::MapLot(const std::string& lot) {
    if (lot == "2" || lot == "6") return 0;
    if (lot == "3") return 1;
    if (lot == "4") return 2;
    if (lot == "5") return 3;
    AnswerLog::Error("OperatorStatusInfo::OperatorStatusInfo: ", "lot = " + lot);
    return 3;
}

void OperatorStatusInfo::ContinueRestore(const Xml::XmlNode& element) {
    oid = element.ReadAttributeString("oid");
    gid = element.ReadAttributeString("gid");
    otp = DownMsg::Int(element, "otp", 0, "XvDownMessage 21 StrToInt exception");
    ona = element.ReadAttributeString("ona");
    em = element.ReadAttributeString("em");
    ph = element.ReadAttributeString("ph");
    sta = DownMsg::Int(element, "sta", 0, "XvDownMessage 22 StrToInt exception");
    skillID = element.ReadAttributeString("skillID");
    opStatusTime = DownMsg::Int64(element, "opStatusTime", 0, "OperatorStatusInfo::ContinueRestore");
    tm = DownMsg::Int64(element, "tm", 0, "OperatorStatusInfo::ContinueRestore");
    outsideSysId = element.ReadAttributeString("outsideSysId");
    outsideOperId = element.ReadAttributeString("outsideOperId");
    lot = MapLot(element.ReadAttributeString("lot"));
}

void OperatorStatusInfo::ProcessMsg() {
    static constexpr const char* kCat = "XV_D_TYPE_OPERATORSTATUSINFO";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Operator* op = agent.lookup->GetOperatorByID(oid);
    if (!op) op = agent.updates->AddOperator(std::make_shared<Operator>(oid));

    op->id = oid;
    op->type = otp;
    op->name = ona;
    op->email = em;
    op->phone = ph;
    op->lot = lot;
    op->outsideOperId = outsideOperId;
    op->outsideSysId = outsideSysId;
    op->statusTime = opStatusTime;

    // Whole days count too: a status held for more than a day shows its full length.
    if (sta == OperatorStatus::Busy || sta == OperatorStatus::Away || sta > OperatorStatus::CustomAbove) {
        const int64_t seconds = tm / 1000 - opStatusTime / 1000;
        op->statusSeconds = static_cast<int>(seconds < 0 ? 0 : seconds);
        op->opStatusTime = static_cast<int64_t>(op->statusSeconds) * 1000;
    } else {
        op->statusSeconds = 0;
        op->opStatusTime = 0;
    }

    // The operator's groups are exactly the listed ones: it joins each and leaves the others.
    std::set<std::string> listed;
    for (const std::string& id : StringUtil::SplitDelimitedText(skillID, '|', '"', true)) listed.insert(id);
    for (const std::string& old : op->skillIds) {
        if (listed.count(old)) continue;
        auto it = agent.updates->SkillGroups().find(old);
        if (it != agent.updates->SkillGroups().end()) it->second.memberIds.erase(op->id);
    }
    op->skillIds = listed;
    for (const std::string& id : listed) {
        OperatorSkillItem& group = agent.updates->SkillGroups()[id];
        if (group.id.empty()) group.id = id;
        group.memberIds.insert(op->id);
    }

    if (sta != OperatorStatus::Unknown) agent.updates->ChangeOperatorStatus(op, sta);
    if (sta != OperatorStatus::Offline && agent.lookup->IsAutoMonitorOperator(oid))
        agent.updates->MonitorOperatorById(oid);
    if (agent.lookup->GetLoginOperator() && oid == agent.lookup->GetLoginOperator()->id) {
        ::Listener* listener = &agent.events->GetListener();
        DownMsg::Raise([listener] { listener->OnOperatorStatusInfo(); }, VPOS);
    }
}

}  // namespace Quillmead::Vostrel
