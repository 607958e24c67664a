#pragma once
// Command 338: the card categories; the answer, like server message 837, is read into
// ListContactCategoryResult and replaces the manager's list.

#include <string>
#include <vector>

#include "CRM/XvUpMessage2.h"

namespace Quillmead::Vostrel {

class ListCardCategory : public XvUpMessage2 {
public:
    ListCardCategory();
    void Send() override;
    void DealResponse() override;
};

class ListContactCategoryResult : public XvDownMessage2 {
public:
    ListContactCategoryResult() { tp = 837; }
    // Every child's text, untrimmed, in document order.
    void ContinueRestore(const Xml::XmlNode& element) override;
    // The manager's list becomes the texts that are not blank (kept with their blanks).
    void Process() override;

    std::vector<std::string> m_Categories;
};

}  // namespace Quillmead::Vostrel
