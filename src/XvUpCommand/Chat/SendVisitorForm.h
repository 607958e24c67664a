#pragma once
// Commands that ask the service to push a form to a visitor: 3010 the satisfaction questionnaire
// (SendQuestionary), 3011 the information-collection form (SendCollectInfoTable). The chat line
// that notes the push waits as "sending" until the reply says whether it went out.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class Visitor;

// The shared request and reply of a pushed form; `sentFlag` is the visitor's mark set on success.
class SendVisitorForm : public GetCommand {
public:
    std::string GetRequestUrl() const override;

    std::string visitorId;
    std::string imType;
    std::string chatMsgId;  // set by the sending action

protected:
    SendVisitorForm(int command, bool Visitor::*sentFlag, std::string visitorId, std::string imType);
    void DealResponse(bool ok) override;

private:
    bool Visitor::*m_sentFlag;
};

class SendQuestionary : public SendVisitorForm {
public:
    SendQuestionary(std::string visitorId, std::string imType);
    const char* ClassName() const override { return "SendQuestionary"; }
};

class SendCollectInfoTable : public SendVisitorForm {
public:
    SendCollectInfoTable(std::string visitorId, std::string imType);
    const char* ClassName() const override { return "SendCollectInfoTable"; }
};

}  // namespace Quillmead::Vostrel
