#include "CRM/ListChatSubject.h"

#include <exception>

#include "CRM/Subject.h"
#include "Common/FileUtil.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

ListChatSubject::ListChatSubject(std::string setType) : m_Type(std::move(setType)) {
    cmd = 337;
}

void ListChatSubject::Send() {
    GetAnswer("/OperatorServer?cmd=337&type=" + m_Type, "ListChatSubject.Send",
              "ListChatSubject::Send catch error");
}

void ListChatSubject::DealResponse() {
    try {
        const std::string path = Subject::CachePath(SessionContext::GetInstance().GetCompanyId(), m_Type);
        LOG_DEBUG("ListChatSubject::DealResponse", path);
        if (!HasListData(m_Answer)) return;
        Subject subject;
        subject.Restore(m_Answer);
        if (subject.companyDirs.empty()) {
            LOG_WARN("ListChatSubject::DealResponse", "the answer holds no subject document");
            return;
        }
        subject.Process();
        subject.CollectCompanySubjectNames();
        Xml::NativeXml doc;
        if (!XvDownMessage::ReadServerText(doc, m_Answer) ||
            !FileUtil::EnsureDir(FileUtil::ProgramPath("Cache")) ||
            !FileUtil::AtomicWriteFile(path, doc.WriteToString(), false)) {
            LOG_WARN("ListChatSubject::DealResponse", "保存出错: the cache file was not written");
            return;
        }
        LOG_DEBUG("ListChatSubject::DealResponse", "保存完成");
    } catch (const std::exception& e) {
        LOG_ERROR("ListChatSubject::DealResponse", std::string("保存出错 ") + e.what());
    }
}

}  // namespace Quillmead::Vostrel
