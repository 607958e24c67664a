#pragma once
// Server messages of the operator's call-center work: fetch a call record's details again
// (8099), a call-back reminder (8100), a call record's evaluation changed (8101), and the
// operator's call-center settings pushed by the service (8189).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class NotifyGetCallDetailInfo : public XvDownMessage {
public:
    NotifyGetCallDetailInfo() { tp = 8099; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    std::string innerId, callId;
};

class CCallBackRemind : public XvDownMessage {
public:
    CCallBackRemind() { tp = 8100; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    std::string innerId, text;
};

class CallRecordEvaluation : public XvDownMessage {
public:
    CallRecordEvaluation() { tp = 8101; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    std::string innerId;
};

class CallCenterPersonSet : public XvDownMessage {
public:
    CallCenterPersonSet() { tp = 8189; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    // Replaces all four of the agent's call-center settings.
    void ProcessMsg() override;
    std::string bindTel, ringTone, callEquipment;
    bool useNormalTel = false;  // "true" exactly
};

}  // namespace Quillmead::Vostrel
