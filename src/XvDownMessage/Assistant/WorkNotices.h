#pragma once
// Server messages about work outside the chat, each turned into one event: work-order notices
// (8132), workbench notices and red point (8136, 8137), quality-inspection notices (8138),
// outbound-call task red point and notices (8139, 8140) and a work order created for a chat or
// call (8255).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class WorkSheetNotify : public XvDownMessage {
public:
    WorkSheetNotify() { tp = 8132; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    std::string oid, woid, text;
    bool overTime = false;
};

class CXvWorkBenchNotify : public XvDownMessage {
public:
    CXvWorkBenchNotify() { tp = 8136; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    // Only while the workbench is the operator's (function "147_0" and the right).
    void ProcessMsg() override;
    std::string text, notifyId, notifyAccepterId;
};

class CWorkBenchRemind : public XvDownMessage {
public:
    CWorkBenchRemind() { tp = 8137; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    bool showRedPoint = false;
};

class CXvQualityInspectionNotify : public XvDownMessage {
public:
    CXvQualityInspectionNotify() { tp = 8138; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    std::string text, notifyId, notifyAccepterId, prplType, uniqueId, checkId;
};

class COutCallTaskRemind : public XvDownMessage {
public:
    COutCallTaskRemind() { tp = 8139; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;  // posted
    int redPointType = -1;
    bool showRedPoint = false;
};

class COutCallTaskNotify : public XvDownMessage {
public:
    COutCallTaskNotify() { tp = 8140; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;
    int notifyType = -1;
    std::string notifyAccepterId;
    std::string noticeId;  // notifyRelatedId for type 1, notifyId for type 2
    std::string text;
};

class CreatedWorkOrder : public XvDownMessage {
public:
    CreatedWorkOrder() { tp = 8255; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    // Only while work orders for chats are the operator's.
    void ProcessMsg() override;
    std::string oid, msgId, callId;
};

}  // namespace Quillmead::Vostrel
