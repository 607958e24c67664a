#pragma once
// A thin document/element layer over TinyXML-2 with the calls the message and cache code uses:
// read a document from text or a file, walk elements, read and write attributes and texts,
// and write the document back. Texts are UTF-8.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLAttribute;
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace Quillmead::Xml {

// Strict decimal conversion as the messages need it: optional leading blanks and sign, then
// digits only. On failure `error` says why ("'x' is not a valid integer value").
bool StrToInt64(std::string_view text, int64_t& value, std::string* error = nullptr);
bool StrToInt(std::string_view text, int& value, std::string* error = nullptr);

// A non-owning view of one element; null when the element does not exist. Valid while its
// document lives and none of the element's attributes is deleted (this layer deletes none).
// A view is read by one thread at a time: its reads note where the next one starts.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(tinyxml2::XMLElement* element) : m_element(element) {}

    bool IsNull() const { return m_element == nullptr; }
    explicit operator bool() const { return m_element != nullptr; }
    tinyxml2::XMLElement* Raw() const { return m_element; }

    std::string Name() const;
    // The element's text (its first text child); empty when it has none.
    std::string Value() const;
    // The element written back as compact XML text: start tag, content, end tag.
    std::string OuterXml() const;

    // The attribute reads take the name as far as its first NUL, if it has one, and find the
    // first attribute of that name.
    bool HasAttribute(std::string_view name) const;
    // The attribute's text, or `fallback` when it is absent.
    std::string ReadAttributeString(std::string_view name, const std::string& fallback = "") const;
    // The attribute as a number, or `fallback` when it is absent or no number.
    int ReadAttributeInteger(std::string_view name, int fallback = 0) const;
    int64_t ReadAttributeInt64(std::string_view name, int64_t fallback = 0) const;
    // "1"/"true" give true, "0"/"false" false, anything else `fallback`.
    bool ReadAttributeBool(std::string_view name, bool fallback = false) const;
    // Strict reads for callers that log failures: false, with the reason, when the attribute
    // is absent or no decimal number.
    bool TryReadAttributeInt(std::string_view name, int& value, std::string* error = nullptr) const;
    bool TryReadAttributeInt64(std::string_view name, int64_t& value, std::string* error = nullptr) const;
    std::vector<std::pair<std::string, std::string>> Attributes() const;
    // Calls `visit` with each attribute's name and value in document order, without copies:
    // one pass where an element's many attributes are read.
    void ForEachAttribute(
        const std::function<void(std::string_view name, std::string_view value)>& visit) const;

    // Child elements (text and comment nodes are skipped).
    XmlNode FirstElement() const;
    XmlNode LastElement() const;
    XmlNode NextSibling() const;
    int ElementCount() const;
    std::vector<XmlNode> Elements() const;
    // The first child element with that name.
    XmlNode FindNode(const std::string& name) const;

    XmlNode NodeNew(const std::string& name);
    void WriteAttributeString(const std::string& name, const std::string& value);
    void WriteAttributeInteger(const std::string& name, int64_t value);
    void SetValue(const std::string& text);

private:
    // The value of the element's attribute of that name, or null.
    const char* AttributeValue(std::string_view name) const;

    tinyxml2::XMLElement* m_element = nullptr;
    // The attribute after the last one found (null: the first). The next read looks there
    // first: messages read their attributes mostly in document order.
    mutable const tinyxml2::XMLAttribute* m_nextRead = nullptr;
};

// The attributes of one element, read once: for elements that are asked for many names, most
// of which they do not carry. Reads as XmlNode's do.
// Valid while the element's document lives and is not changed.
class XmlAttributes {
public:
    explicit XmlAttributes(const XmlNode& element);

    // The attribute's value, or null when it is absent.
    const char* Find(std::string_view name) const;
    std::string ReadString(std::string_view name, const std::string& fallback = "") const;
    bool TryReadInt(std::string_view name, int& value, std::string* error = nullptr) const;
    bool TryReadInt64(std::string_view name, int64_t& value, std::string* error = nullptr) const;

private:
    struct Item {
        std::string_view name;
        const char* value;
    };
    static constexpr size_t kInline = 8;  // most elements carry fewer
    Item m_inline[kInline];
    size_t m_count = 0;
    std::vector<Item> m_more;
};

// Whether the ampersand at text[at] starts a reference the reader resolves: one of the
// predefined entities or a character reference.
bool IsResolvedReference(std::string_view text, size_t at);

// An ampersand the reader would not resolve ("&gtp", "&l" at the end) written as "&amp;" in
// text and quoted values, so that it reads as itself; character data, comments and declarations
// stay as they are. False, with `out` untouched, when the text has none.
bool EscapeStrayAmpersands(const std::string& text, std::string& out);

// Bounds of the expansion of the entities a document declares in its internal subset. The
// expanded text, where each reference counts `referenceCost` bytes besides its value, stays
// within `factor` times the document's size plus `allowance`; at most `maxReferences`
// references are expanded.
struct EntityBounds {
    size_t factor = 4;
    size_t allowance = 1u << 20;
    size_t referenceCost = 16;
    size_t maxReferences = 1u << 20;
};
// The longest entity name expanded; a longer one's references stay as they are.
inline constexpr size_t kMaxEntityNameBytes = 64;

enum class DeclaredEntities {
    None,      // no document type declaration in the prolog: the text stays as it is
    Expanded,  // `out` is the text without the declaration, its entities' references expanded
    TooLarge,  // past the bounds: the document is refused, with the reason in `why`
};
// What the reader parses for a text with a document type declaration: the declaration taken
// out and each reference to an entity it declares ("&name;", a quoted value) replaced by the
// value, once. Linear in the text's size.
DeclaredEntities ExpandDeclaredEntities(const std::string& text, std::string& out,
                                        const EntityBounds& bounds = {}, std::string* why = nullptr);

// The most attributes one element may carry: the parser's check for a repeated name costs the
// square of their number.
inline constexpr size_t kMaxAttributesPerElement = 256;
// Whether no element of the text carries more than `maxAttributes` attributes. Linear.
bool AttributesWithinBound(const std::string& text, size_t maxAttributes);

// One XML document.
class NativeXml {
public:
    NativeXml();
    ~NativeXml();
    NativeXml(const NativeXml&) = delete;
    NativeXml& operator=(const NativeXml&) = delete;

    // Parses the text; false with LastError() when it is not well-formed, or when the entities
    // it declares expand past EntityBounds or an element carries more than
    // kMaxAttributesPerElement attributes (both logged). A failed read leaves the document empty.
    bool ReadFromString(const std::string& text);
    bool LoadFromFile(const std::string& path);
    // Writes the document with an XML declaration; false with LastError() on failure.
    bool SaveToFile(const std::string& path) const;
    std::string WriteToString() const;

    // The document element; null for an empty document.
    XmlNode Root() const;
    // Replaces the content by a new document element.
    XmlNode CreateRoot(const std::string& name);
    void Clear();

    const std::string& LastError() const { return m_error; }
    tinyxml2::XMLDocument* Raw() const { return m_doc.get(); }

private:
    friend class PiecedXml;
    // The reading after the entities the text declares were expanded (`textBytes` for the log).
    bool ReadDeclared(const std::string& declared, size_t textBytes);

    std::unique_ptr<tinyxml2::XMLDocument> m_doc;
    mutable std::string m_error;
};

// One document read in pieces, so that a stop ends the reading of a large text at once: the
// root's children are cut into runs of about `pieceBytes` and each run is read as a document of
// its own (the root's start tag, the run, the root's end tag), with `stopped` asked before each.
// The cuts are found by one pass that reads the text as the document reader does (declarations,
// comments, character data, tags and their quoted values, text); where that pass meets anything
// else the rest stays in one piece. The pieces together read as NativeXml reads the whole text,
// and fail where it fails; a text shorter than two pieces is read whole.
class PiecedXml {
public:
    static constexpr size_t kPieceBytes = 256 * 1024;

    // False with LastError() when the text does not read, or when `stopped` said true on the way
    // (Stopped() then). A failed read leaves no piece.
    bool ReadFromString(const std::string& text, const std::function<bool()>& stopped = {},
                        size_t pieceBytes = kPieceBytes);

    // The document element (of the first piece, with its attributes); null when there is none.
    XmlNode Root() const;
    // The root's child elements in document order; `visit(element, last)` returns false to end.
    // Returns false when it was ended so.
    bool ForEachChild(const std::function<bool(const XmlNode& element, bool last)>& visit) const;
    // The root's last child element, or null.
    XmlNode LastChild() const;
    size_t Pieces() const { return m_pieces.size(); }
    bool Stopped() const { return m_stopped; }
    const std::string& LastError() const { return m_error; }

private:
    std::vector<std::unique_ptr<NativeXml>> m_pieces;
    std::string m_error;
    bool m_stopped = false;
};

// Where the root's children of a document may be cut into pieces of at least `pieceBytes`: the
// positions of the '<' of the children that begin each piece after the first (none when the
// text is one piece). `root` gets the root's name. `stopped` is asked on the way; *wasStopped
// says whether it ended the search.
std::vector<size_t> RootChildCuts(std::string_view text, size_t pieceBytes,
                                  const std::function<bool()>& stopped, std::string& root,
                                  bool* wasStopped = nullptr);

}  // namespace Quillmead::Xml
