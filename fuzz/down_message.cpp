// Server messages as the poll answer brings them: the document, the repair of mis-decoded text,
// and every element through the message registry into its class (XvDownMessage::Restore).
// Oracle: no fault; the ampersand escape, the count of attributes and the UTF-8 check before the
// parse agree with plain byte walks; a message read from its own document text reads the same again; the
// expansion of declared entities, under bounds scaled down so that short inputs reach them, stays within them
// and expands as the reader's own bounds do.
#include <cstddef>
#include <cstdint>

#include "Common/Utf16.h"
#include "FuzzSupport.h"
#include "platform/xml/NativeXml.h"
#include "session/MessageRegistry.h"
#include "session/XvDownMessage.h"
#include "tests/platform/StrayAmpersandReference.h"

using namespace Quillmead::Vostrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The reader's fast checks before the parse give what the plain byte walks give.
    std::string escaped;
    const bool changed = Quillmead::Xml::EscapeStrayAmpersands(text, escaped);
    FUZZ_CHECK((changed ? escaped : text) == xmlreference::EscapeStray(text), text);
    FUZZ_CHECK(Utf16::IsValidUtf8(text) == (Utf16::ToValidUtf8(text) == text), text);
    const size_t values = xmlreference::MostValuesInATag(text);
    for (size_t bound : {size_t{1}, size_t{3}})
        FUZZ_CHECK(Quillmead::Xml::AttributesWithinBound(text, bound) == (values <= bound), text);
    {
        using Quillmead::Xml::DeclaredEntities;
        const Quillmead::Xml::EntityBounds small{2, 256, 16, 32};
        std::string out, full;
        if (Quillmead::Xml::ExpandDeclaredEntities(text, out, small) == DeclaredEntities::Expanded) {
            FUZZ_CHECK(out.size() <= text.size() * (small.factor + 1) + small.allowance, text);
            FUZZ_CHECK(Quillmead::Xml::ExpandDeclaredEntities(text, full) == DeclaredEntities::Expanded,
                       text);
            FUZZ_CHECK(full == out, text);
        }
    }
    Quillmead::Xml::NativeXml doc;
    if (!doc.ReadFromString(text) && !doc.ReadFromString(XvDownMessage::RepairText(text))) return 0;
    const Quillmead::Xml::XmlNode root = doc.Root();
    int count = 0;
    for (Quillmead::Xml::XmlNode node = root ? root.FirstElement() : Quillmead::Xml::XmlNode();
         node && count < 64; node = node.NextSibling(), ++count) {
        int tp = 0;
        if (!node.TryReadAttributeInt("tp", tp, nullptr)) tp = 0;
        std::unique_ptr<XvDownMessage> message = MessageRegistry::Create(tp);
        if (!message) continue;
        // As the receiver: a unit that refuses its element (an exception) is skipped.
        try {
            message->Restore(node);
        } catch (const std::exception&) {
            continue;
        }
        const std::string cached = message->GetXmlText();
        if (cached.empty()) continue;
        std::unique_ptr<XvDownMessage> again = MessageRegistry::Create(tp);
        again->Restore(cached);
        const std::string second = again->GetXmlText();
        if (second == cached) continue;
        // The knowledge lists and the business subjects write a directory without a name as its
        // bare entries, so a list
        // that held one reads back with those entries among its parent's: after that one round
        // trip the cache must read back as itself.
        std::unique_ptr<XvDownMessage> third = MessageRegistry::Create(tp);
        third->Restore(second);
        FUZZ_CHECK(tp == 816 || tp == 848 || tp == 827 || tp == 8036 || tp == 836, cached);
        FUZZ_CHECK(third->GetXmlText() == second, second);
    }
    return 0;
}
