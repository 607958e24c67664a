// A server answer read in pieces (Xml::PiecedXml), which a stop may end at any piece. The first
// byte of the input sets the pieces' size (1 to 64 bytes), the rest is the text. Oracles: the
// pieces read as NativeXml reads the whole text: the same verdict, the same children of the root
// in order with the last one marked, the same attributes of the root; and a stop that says true
// at once ends the reading of a text of more than one piece with nothing read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/xml/NativeXml.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Quillmead::Xml::NativeXml;
    using Quillmead::Xml::PiecedXml;
    using Quillmead::Xml::XmlNode;
    if (size == 0) return 0;
    const size_t pieceBytes = 1 + data[0] % 64;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    NativeXml whole;
    const bool read = whole.ReadFromString(text);
    std::vector<std::string> children;
    if (read)
        for (XmlNode node = whole.Root().FirstElement(); node; node = node.NextSibling())
            children.push_back(node.OuterXml());

    PiecedXml pieced;
    FUZZ_CHECK(pieced.ReadFromString(text, {}, pieceBytes) == read, text);
    size_t at = 0;
    pieced.ForEachChild([&](const XmlNode& node, bool last) {
        FUZZ_CHECK(at < children.size() && node.OuterXml() == children[at], text);
        FUZZ_CHECK(last == (at + 1 == children.size()), text);
        ++at;
        return true;
    });
    FUZZ_CHECK(at == children.size(), text);
    if (read) FUZZ_CHECK(pieced.Root().Attributes() == whole.Root().Attributes(), text);

    PiecedXml stopped;
    if (!stopped.ReadFromString(
            text, [] { return true; }, pieceBytes))
        FUZZ_CHECK(stopped.Pieces() == 0 && !stopped.Root(), text);
    return 0;
}
