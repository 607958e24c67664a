// Business-subject documents from outside text (an answer, a server message, a cache file):
// read as the company, group or older item form. Oracle: no fault; every document the set writes
// is well-formed XML, and after one round trip (nameless directories merge into their parents)
// the company and group documents read back as themselves.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CRM/Subject.h"
#include "FuzzSupport.h"
#include "platform/xml/NativeXml.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

namespace {

void CheckWellFormed(const std::string& text) {
    if (text.empty()) return;
    Quillmead::Xml::NativeXml doc;
    FUZZ_CHECK(doc.ReadFromString(text), text);
}

std::string Stable(const std::string& first, bool group) {
    Subject again;
    again.Restore(first);
    return group ? again.GetGroupDocument("", 0) : again.GetXmlText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Subject subject;
    subject.Restore(text);
    const std::string company = subject.GetXmlText();
    const std::string groups = subject.GetGroupDocument("", 0);
    CheckWellFormed(company);
    CheckWellFormed(groups);
    CheckWellFormed(subject.GetGroupDocument(subject.groups.empty() ? "x" : subject.groups[0]->skillId,
                                             subject.groups.empty() ? 0 : subject.groups[0]->skillType));
    (void)subject.IsEmpty();
    (void)subject.IsGroupEmpty("", 0);
    const std::string company2 = Stable(company, false);
    FUZZ_CHECK(Stable(company2, false) == company2, company2);
    const std::string groups2 = Stable(groups, true);
    FUZZ_CHECK(Stable(groups2, true) == groups2, groups2);
    return 0;
}
