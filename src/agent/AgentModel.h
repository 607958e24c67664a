#pragma once
// The session's model as the business agent holds it: the current visitor, every known visitor
// and operator, the operator chats, the skill groups and departments, the lists of chats waiting
// for an evaluation or a work order, monitoring, the grid redraw queue and the event bus. Part of
// the agent's fields (agent/AgentFields.h); a window that reads the model includes only this.

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "agent/VisitorTable.h"
#include "model/CRichEditData.h"
#include "runtime/Listener.h"
#include "runtime/PayloadRecords.h"
#include "session/Operator.h"
#include "session/OperatorSkillItem.h"
#include "session/SRAgentController.h"

namespace Quillmead::Vostrel {

class Visitor;
class OChatItems;
class TWaitForEvalueList;
class GroupInfo;

struct AgentModel {
    AgentModel();
    ~AgentModel();
    AgentModel(const AgentModel&) = delete;
    AgentModel& operator=(const AgentModel&) = delete;

    // The visitor ids whose grid rows must be redrawn (read and emptied by the visitor list).
    class TGridUpdateCacheList {
    public:
        // Appends unless the id is already queued; true when appended.
        bool Add(const std::string& vid);
        bool Contains(const std::string& vid) const { return m_queued.count(vid) != 0; }
        // Hands the queued ids over in queue order and empties the queue.
        std::vector<std::string> Take();
        void Clear();
        const std::vector<std::string>& Vids() const { return m_vids; }

        // The second list of the cache; filled and read by the visitor list.
        std::vector<std::string> Extra;

    private:
        std::vector<std::string> m_vids;
        std::unordered_set<std::string> m_queued;
    };
    std::unique_ptr<SRAgentController> SRAgentCtrl;
    Visitor* CurVisitor = nullptr;  // not owned
    std::map<OpChatID, std::unique_ptr<OChatItems>> OpChatMap;
    VisitorTable VisitorMap;
    // What the operator had typed for visitors the list has since removed, by visitor id: put
    // back when the same visitor is opened again.
    std::map<std::string, CRichEditData> KeptDrafts;
    std::map<std::string, std::shared_ptr<Operator>> OperatorMap;
    std::map<std::string, OperatorSkillItem> SkillMap;
    std::unique_ptr<TWaitForEvalueList> WaitForEvalueList;
    std::vector<std::string> WaitForWorkOrderList;  // chat ids
    std::map<std::string, std::string> AutoMonitorList;
    std::map<std::string, std::string> AutoMonitorSetting;
    std::map<std::string, std::string> MonitoredOperators;
    std::unique_ptr<GroupInfo> GroupTree;  // the department list's tree; null until the first
    std::unique_ptr<TGridUpdateCacheList> GridUpdateList;
    ::Listener Listener;
    std::map<std::string, std::string> ChatDisplayCache;  // by visitor id; the transcript pane's
};

}  // namespace Quillmead::Vostrel
