// The operator's own session: status changes (with the question when nobody else is online),
// the count of visitors chatting with this operator, the keep-alive, the login flag of the run
// and the chat-subject tree assembled from the subject sets.

#include <memory>
#include <string>

#include "CRM/CRMManager.h"
#include "CRM/Subject.h"
#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "XvUpCommand/Operator/ConnectivityTest.h"
#include "XvUpCommand/Operator/SetStatus.h"
#include "agent/BusinessAgent.h"
#include "model/Visitor.h"
#include "session/Loginer.h"

namespace Quillmead::Vostrel {

namespace {
// Status changes and keep-alives leave as command objects through SendUpCommand; the operator's
// own status field is not touched here. Subject data comes from the XML strings held by
// TCRMManager, or from cache files, and passes through ReloadChatSubjects into
// BuildChatSubjectTree, which fills a fresh tree and stores it in Subjects as its last step. One
// company switch decides whether the group cache is read and whether the tree is rearranged into
// company and group branches. The visitor count reads VisitorMap without changing it.
constexpr std::size_t kSwitchGroupSubjects = 44;  // "101_3"
}

void BusinessAgent::ActionSetStatus(int status, bool confirm) {
    static constexpr const char* kCat = "BusinessAgent::ActionSetStatus";
    AgentTrace trace(kCat, __LINE__);
    const Operator* me = LoginOperator.get();
    // The question concerns only a move from an online status to one that is not. With no login
    // operator the condition fails and the command is sent unasked.
    if (confirm && !CheckOperatorOnline(status) && me && CheckOperatorOnline(me->status)) {
        bool othersOnline = false;
        // The operator's own entry is left out by address: that status is still online here and
        // would otherwise count as a colleague's.
        for (const auto& [id, op] : OperatorMap)
            if (op && op.get() != me && CheckOperatorOnline(op->status)) othersOnline = true;
        if (!othersOnline && ShowMessageBox) {
            AppLanguage* lang = AppLanguage::GetInstance();
            const int answer =
                ShowMessageBox(lang->GetText("String", "10087", "当前已没有他人同时联机,确认要攺变状态吗?"),
                               lang->GetText("String", "10088", "提示"), kBoxConfirm);
            if (answer == kBoxResultClosed) return;
        }
    }
    SendUpCommand(std::make_unique<SetStatus>(status));
}

// keptCount is not a part of the returned count. Two Chatting visitors, one of them starred, plus
// one starred Ended visitor give a count of 2 and a keptCount of 2.
int BusinessAgent::GetChatWithMeVisitorCnt(int& keptCount) const {
    AgentTrace trace("BusinessAgent::GetChatWithMeVisitorCnt", __LINE__);
    keptCount = 0;
    int count = 0;
    for (const auto& [id, v] : VisitorMap) {
        if (!v) continue;
        switch (v->state) {
            case VisitorState::Chatting:
            case VisitorState::TransferPending:
            case VisitorState::PickPending:
            case VisitorState::TakingPart:
            case VisitorState::ChattingShared:
                ++count;
                if (v->starred) ++keptCount;  // starred chats are kept
                break;
            case VisitorState::Ended:
                if (v->starred) ++keptCount;  // starred chats are kept
                break;
            default:
                break;
        }
    }
    trace.Out(__LINE__, std::to_string(count));
    return count;
}

void BusinessAgent::ActionKeepSession() {
    AgentTrace trace("BusinessAgent::ActionKeepSession", __LINE__);
    SendUpCommand(std::make_unique<ConnectivityTest>());
}

std::string BusinessAgent::GetLoginFlag() {
    return Quillmead::Vostrel::GetLoginFlag();
}

// With the group switch off, the company tree is stored just as Restore built it. With it on, the
// first company directory becomes a root holding a company branch (kind 2) and, if there are
// groups, a group branch (kind 3).
bool BusinessAgent::BuildChatSubjectTree(const std::string& companySubjectXml,
                                         const std::string& groupSubjectXml) {
    using Dir = Subject::SubjectDirItem;
    auto tree = std::make_shared<Subject>();
    if (!companySubjectXml.empty()) tree->Restore(companySubjectXml);
    if (IsFunctionOn(kSwitchGroupSubjects)) {
        if (!groupSubjectXml.empty()) tree->Restore(groupSubjectXml);
        if (tree->companyDirs.empty() || !tree->companyDirs.front()) return false;
        Dir& root = *tree->companyDirs.front();
        AppLanguage* lang = AppLanguage::GetInstance();
        auto company = std::make_unique<Dir>();
        company->name = lang->GetText("TChatTitleManagerForm", "10056", "公司主题");
        company->kind = 2;
        company->subjects = std::move(root.subjects);
        company->dirs = std::move(root.dirs);
        // A moved-from container has unspecified content, so both are cleared before the root
        // receives its new branches.
        root.subjects.clear();
        root.dirs.clear();
        root.dirs.push_back(std::move(company));
        if (!tree->groups.empty()) {
            auto inGroups = std::make_unique<Dir>();
            inGroups->name = lang->GetText("TChatTitleManagerForm", "10057", "组内主题");
            inGroups->kind = 3;
            // Moves the content of the group's first directory into the target, without that
            // directory's own level; a group with no usable first directory adds nothing.
            auto takeFirstDir = [](Subject::SubjectGroupItem& group, Dir& into) {
                if (group.dirs.empty() || !group.dirs.front()) return;
                Dir& first = *group.dirs.front();
                for (auto& s : first.subjects) into.subjects.push_back(std::move(s));
                for (auto& d : first.dirs) into.dirs.push_back(std::move(d));
                first.subjects.clear();
                first.dirs.clear();
            };
            // A single group needs no level of its own: its name goes to SubjectRootName and its
            // subjects sit directly in the group branch. With several, each one that has
            // directories gets a node of kind 4 and the name is cleared.
            if (tree->groups.size() == 1) {
                SubjectRootName = tree->groups.front()->skillName;
                takeFirstDir(*tree->groups.front(), *inGroups);
            } else {
                SubjectRootName.clear();
                for (auto& group : tree->groups) {
                    if (!group || group->dirs.empty()) continue;
                    auto one = std::make_unique<Dir>();
                    one->name = group->skillName;
                    one->kind = 4;
                    takeFirstDir(*group, *one);
                    inGroups->dirs.push_back(std::move(one));
                }
            }
            root.dirs.push_back(std::move(inGroups));
            tree->groups.clear();
        }
    }
    // Assigned last, so the early false return above leaves the previous tree in place.
    Subjects = tree;
    return true;
}

bool BusinessAgent::ReloadChatSubjects() {
    TCRMManager* crm = TCRMManager::GetInstance();
    // Copies, because the cache reads below fill these strings and must not write into the
    // manager's own.
    std::string company = crm->m_CompanySubjectXml;
    std::string group = crm->m_GroupSubjectXml;
    // Before the service answered, the cache files of the last answers stand in.
    if (company.empty()) FileUtil::ReadFile(Subject::CachePath(CompanyID, "1"), company);
    if (group.empty() && IsFunctionOn(kSwitchGroupSubjects))
        FileUtil::ReadFile(Subject::CachePath(CompanyID, "2"), group);
    if (company.empty() && group.empty()) return false;
    return BuildChatSubjectTree(company, group);
}

bool BusinessAgent::IsGroupSubjectsOn() const {
    return IsFunctionOn(kSwitchGroupSubjects);
}

}  // namespace Quillmead::Vostrel
