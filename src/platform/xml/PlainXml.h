#pragma once
// A direct reader of plain XML: elements, quoted attributes, text, character data sections, the
// five predefined entities and character references, after an optional leading "<?xml ...?>".
// It reads nothing it could read differently from the document reader (NativeXml): on a
// comment, a processing instruction or declaration past the start, a carriage return or other
// control byte, a name outside ASCII, a reference the document reader would decode oddly, or
// anything else surprising it gives up, and the caller reads the text with NativeXml instead.
// Values are read as NativeXml reads them, stray ampersands included (as themselves).
// The text is not checked for valid UTF-8: callers check it first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmead::Xml {

class PlainXml;

// A non-owning view of one element of a PlainXml; null when there is none. Valid while its
// reader and the text it read live.
class PlainNode {
public:
    PlainNode() = default;

    explicit operator bool() const { return m_doc != nullptr; }
    std::string_view Name() const;
    // The first child's text when the first child is text or character data, as XmlNode::Value.
    std::string Value() const;

    // The attribute's value, or null when it is absent.
    const std::string_view* FindAttribute(std::string_view name) const;
    std::string ReadAttributeString(std::string_view name, const std::string& fallback = "") const;
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };
    const Attribute* AttributesBegin() const;
    const Attribute* AttributesEnd() const;

    // Child elements (text is skipped).
    PlainNode FirstElement() const;
    PlainNode NextSibling() const;
    int ElementCount() const;
    std::vector<PlainNode> Elements() const;

    // The child text nodes in order: `visit(value, isCharacterData)`; false from it stops.
    template <class Visit>
    void ForEachText(Visit&& visit) const;

private:
    friend class PlainXml;
    PlainNode(const PlainXml* doc, uint32_t index) : m_doc(doc), m_index(index) {}

    const PlainXml* m_doc = nullptr;
    uint32_t m_index = 0;
};

class PlainXml {
public:
    // Reads the text; false when it holds anything this reader gives up on (or is no
    // well-formed document). The text must outlive the reader's nodes.
    bool Read(std::string_view text);
    // The document element; null before a successful read.
    PlainNode Root() const;

private:
    friend class PlainNode;
    static constexpr uint32_t kNone = UINT32_MAX;
    enum class Kind : uint8_t { Element, Text, CharacterData };
    struct Node {
        Kind kind;
        std::string_view value;  // an element's name, a text's decoded value
        uint32_t firstAttribute = 0;
        uint32_t attributeEnd = 0;
        uint32_t firstChild = kNone;
        uint32_t lastChild = kNone;
        uint32_t next = kNone;
    };

    uint32_t Add(Node node, uint32_t parent);
    bool ReadValue(std::string_view text, size_t from, size_t to, std::string_view& value);
    // Steps of Read.
    bool ReadStartTag(std::string_view text, size_t& p, uint32_t* stack, size_t& depth);
    bool ReadCharacterData(std::string_view text, size_t& p, uint32_t parent);

    std::vector<Node> m_nodes;
    std::vector<PlainNode::Attribute> m_attributes;
    std::string m_decoded;  // the decoded values, reserved once: never moves
    bool m_read = false;
};

template <class Visit>
void PlainNode::ForEachText(Visit&& visit) const {
    if (!m_doc) return;
    for (uint32_t i = m_doc->m_nodes[m_index].firstChild; i != PlainXml::kNone; i = m_doc->m_nodes[i].next) {
        const PlainXml::Node& n = m_doc->m_nodes[i];
        if (n.kind == PlainXml::Kind::Element) continue;
        if (!visit(n.value, n.kind == PlainXml::Kind::CharacterData)) return;
    }
}

}  // namespace Quillmead::Xml
