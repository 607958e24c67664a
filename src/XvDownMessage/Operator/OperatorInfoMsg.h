#pragma once
// Server message 8044: the company's operator list. The agent keeps its own copy (what the
// cache document of this message reads back as) and mirrors it in the operator-list cache file; a list
// without operators means that the version the client asked with is current, and the cached
// list is replayed instead.

#include <string>
#include <vector>

#include "XvDownMessage/Knowledge/KnowledgeListMsg.h"

// One operator of the list, as the "op" element gives it.
struct OperatorInfo {
    std::string oid;
    std::string gid;
    std::string otp;
    std::string ona;  // HTML entities decoded
    std::string onn;  // HTML entities decoded
    std::string sid;  // "-1" when blank
    std::string osid;
    std::string osoid;
    std::string ccNo;
    std::string avatarUrl;
};

class OperatorInfoMsg : public KnowledgeListMsg {
public:
    OperatorInfoMsg();

    // Operators are read only from the one child element (the "opList") of the msg element.
    void ContinueRestore(const Quillmead::Xml::XmlNode& element) override;
    // The cached document: declaration, a content root, the msg element with its attributes
    // (and decoded='1': the names stand decoded) and the opList with one op element per
    // operator, every value XML-escaped. Reading it back gives the same document again.
    std::string GetXmlText() const override;
    bool XmlTextAlwaysReads() const override { return true; }
    void ProcessMsg() override;

    std::string cid;
    std::vector<OperatorInfo> operators;  // document order
};
