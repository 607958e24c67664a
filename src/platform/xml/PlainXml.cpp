/*
 * Reads a strict subset of XML in one forward pass into flat arrays. Read walks the text with a
 * stack of open elements, adds nodes linked by index, and stores attributes in one array where
 * each element owns a contiguous range. Names and values are views into the caller's text, or into
 * m_decoded where references were resolved, so that text must outlive the results and the next
 * Read invalidates them. Input outside the subset, such as a comment, a document type or a
 * prefixed name, makes Read return false and Root null. PlainNode navigates these arrays through a
 * document pointer and a node index.
 */
#include "platform/xml/PlainXml.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/xml/NativeXml.h"
#include "runtime/Utf8.h"

namespace Quillmead::Xml {

namespace {

// Bounds the fixed stack of open elements in Read. An element closed in its own tag takes no slot,
// so "<x/>" still reads inside sixteen open elements while "<x>" there fails.
constexpr size_t kMaxDepth = 16;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
// ASCII only and without the colon: "<a:b>" stops the name at ':' and fails the read, as does a
// name with a byte of 0x80 or above.
bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
// Control bytes other than tab and line feed: the document reader normalises a carriage return
// and counts some as blanks between nodes.
bool IsRefused(char c) {
    // Compared unsigned because char may be signed: a UTF-8 byte such as 0xC3 would otherwise be
    // negative and count as a control byte.
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n';
}

// The first position from `from` that holds `a`, `b` or a refused byte; the text's size when none.
// Sixteen bytes at a time: texts and values are read up to their end this way.
size_t FindStop(std::string_view text, size_t from, char a, char b) {
    const size_t n = text.size();
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i last = _mm_set1_epi8(0x1F);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; from + 16 <= n; from += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        // The minimum with 0x1F equals the byte exactly when the byte is at most 0x1F, an unsigned
        // test SSE2 has no direct compare for. Tab and line feed are then masked out.
        const __m128i control = _mm_andnot_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)),
                                                 _mm_cmpeq_epi8(_mm_min_epu8(v, last), v));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)), control);
        // Bit k of the mask stands for byte k, so the lowest set bit is the earliest stop in the
        // block.
        if (const int mask = _mm_movemask_epi8(hit)) return from + static_cast<size_t>(__builtin_ctz(mask));
    }
#endif
    // Takes the last bytes, fewer than sixteen, or the whole range without SSE2. A refused byte is
    // returned like a wanted one, so callers must check which character they stopped at.
    for (; from < n; ++from) {
        const char c = text[from];
        if (c == a || c == b || IsRefused(c)) return from;
    }
    return n;
}

// The resolved reference `name` (between '&' and ';') appended to `out`; false for a character
// reference the document reader decodes into something else than the character (a NUL, a
// surrogate, beyond U+10FFFF, an upper-case 'X').
bool AppendReference(std::string_view name, std::string& out) {
    if (name == "amp") return out += '&', true;
    if (name == "lt") return out += '<', true;
    if (name == "gt") return out += '>', true;
    if (name == "quot") return out += '"', true;
    if (name == "apos") return out += '\'', true;
    if (name.size() < 2 || name[0] != '#' || name[1] == 'X') return false;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // The digit limits keep cp far from overflow: six hex digits reach 0xFFFFFF, seven decimal
    // ones 9999999. Longer forms are refused even when the surplus is leading zeros.
    if (digits.empty() || digits.size() > (hex ? 6u : 7u)) return false;
    uint32_t cp = 0;
    for (char c : digits) {
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<uint32_t>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            d = static_cast<uint32_t>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            d = static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
        // For "#x41" the digits give 4, then 4 * 16 + 1 = 65, the letter A.
        cp = cp * (hex ? 16 : 10) + d;
    }
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    AppendUtf8(out, static_cast<char32_t>(cp));
    return true;
}

}  // namespace

// Appends the node and links it as its parent's last child. For "<a>x<b/></a>" the nodes are 0 a,
// 1 the text, 2 b: a has firstChild 1 and lastChild 2, and node 1 has next 2.
uint32_t PlainXml::Add(Node node, uint32_t parent) {
    const auto index = static_cast<uint32_t>(m_nodes.size());
    m_nodes.push_back(node);
    if (parent != kNone) {
        // Taken only after the push_back, which may move the array. Links are indices for the same
        // reason.
        Node& p = m_nodes[parent];
        if (p.lastChild == kNone)
            p.firstChild = index;
        else
            m_nodes[p.lastChild].next = index;
        p.lastChild = index;
    }
    return index;
}

// text[from, to) decoded: a view of the text when it holds no reference.
bool PlainXml::ReadValue(std::string_view text, size_t from, size_t to, std::string_view& value) {
    const void* amp = std::memchr(text.data() + from, '&', to - from);
    if (!amp) {
        value = text.substr(from, to - from);
        return true;
    }
    // Each decoded value is no longer than its source: one block of the text's size holds them all.
    if (m_decoded.capacity() < text.size()) {
        // Earlier values are views into this buffer, so it may grow only while nothing has been
        // decoded.
        if (!m_decoded.empty()) return false;
        m_decoded.reserve(text.size());
    }
    const size_t start = m_decoded.size();
    // Keeps the appends below within the reserved block; a reallocation would leave the earlier
    // views dangling.
    if (start + (to - from) > m_decoded.capacity()) return false;
    size_t i = static_cast<size_t>(static_cast<const char*>(amp) - text.data());
    // The part before the first ampersand is copied in one go. For "a&amp;b" this appends "a", the
    // loop adds "&" and jumps past the semicolon, then adds "b".
    m_decoded.append(text, from, i - from);
    while (i < to) {
        const char c = text[i];
        if (c != '&') {
            m_decoded += c;
            ++i;
            continue;
        }
        if (!IsResolvedReference(text, i)) {  // a stray ampersand reads as itself
            m_decoded += '&';
            ++i;
            continue;
        }
        const size_t semi = text.find(';', i);
        // The search runs over the whole text, so a semicolon beyond this value must not end its
        // reference.
        if (semi == std::string_view::npos || semi >= to) return false;
        if (!AppendReference(text.substr(i + 1, semi - i - 1), m_decoded)) return false;
        i = semi + 1;
    }
    value = std::string_view(m_decoded).substr(start);
    return true;
}

// One start tag at text[p] ('<' and a name's first character): its element, pushed on the
// stack when it stays open; p moves past the tag.
bool PlainXml::ReadStartTag(std::string_view text, size_t& p, uint32_t* stack, size_t& depth) {
    const size_t n = text.size();
    size_t q = p + 1;
    while (q < n && IsNameChar(text[q])) ++q;
    Node node{Kind::Element, text.substr(p + 1, q - p - 1)};
    node.firstAttribute = static_cast<uint32_t>(m_attributes.size());
    // Added before its attributes are read, so that a parent precedes its children and the root is
    // node 0. Add stores a copy, which is why attributeEnd is later written through the index.
    const uint32_t index = Add(node, depth ? stack[depth - 1] : kNone);
    bool open = false;
    for (;;) {
        if (q >= n) return false;
        const char c = text[q];
        if (c == '>') {
            ++q;
            open = true;
            break;
        }
        if (c == '/') {
            if (q + 1 >= n || text[q + 1] != '>') return false;
            q += 2;
            break;
        }
        // Demands a blank before each attribute: a='1'b='2' fails at the b.
        if (!IsSpace(c)) return false;
        while (q < n && IsSpace(text[q])) ++q;
        if (q >= n) return false;
        // Blanks may precede the end of the tag; the top of the loop handles it.
        if (text[q] == '>' || text[q] == '/') continue;
        if (!IsNameStart(text[q])) return false;
        const size_t nameAt = q;
        while (q < n && IsNameChar(text[q])) ++q;
        // The equals sign and the quote must follow the name directly, so a = "1" is refused.
        if (q + 1 >= n || text[q] != '=' || (text[q + 1] != '"' && text[q + 1] != '\'')) return false;
        const std::string_view name = text.substr(nameAt, q - nameAt);
        const char quote = text[q + 1];
        const size_t valueAt = q + 2;
        const size_t e = FindStop(text, valueAt, quote, '<');
        if (e >= n || text[e] != quote) return false;
        // Starts at this element's first attribute, so equal names on other elements do not clash.
        // The cost grows with the square of the element's attribute count.
        for (size_t a = node.firstAttribute; a < m_attributes.size(); ++a)
            if (m_attributes[a].name == name) return false;  // the document reader refuses it
        std::string_view value;
        if (!ReadValue(text, valueAt, e, value)) return false;
        m_attributes.push_back({name, value});
        q = e + 1;
    }
    m_nodes[index].attributeEnd = static_cast<uint32_t>(m_attributes.size());
    p = q;
    if (open) {
        if (depth == kMaxDepth) return false;
        stack[depth++] = index;
    }
    return true;
}

// Character data at text[p] ("<![CDATA["), a child of the element; p moves past its end.
bool PlainXml::ReadCharacterData(std::string_view text, size_t& p, uint32_t parent) {
    const size_t n = text.size();
    if (text.substr(p, 9) != "<![CDATA[") return false;
    size_t end = p + 9;
    // Moves on one byte after a lone bracket, so that in "x]]]>" the second bracket begins the end
    // mark and the content is "x]".
    for (;; ++end) {
        end = FindStop(text, end, ']', ']');
        if (end >= n || text[end] != ']') return false;
        if (text.substr(end, 3) == "]]>") break;
    }
    Add(Node{Kind::CharacterData, text.substr(p + 9, end - p - 9)}, parent);
    p = end + 3;
    return true;
}

bool PlainXml::Read(std::string_view text) {
    m_nodes.clear();
    m_attributes.clear();
    m_decoded.clear();
    // Set again only at the very end, so nodes left by a failed read stay unreachable through
    // Root.
    m_read = false;
    m_nodes.reserve(text.size() / 64 + 8);
    m_attributes.reserve(text.size() / 32 + 8);
    const size_t n = text.size();
    size_t p = 0;
    if (text.substr(0, 6) == "<?xml ") {
        const size_t end = text.find("?>", 6);
        if (end == std::string_view::npos) return false;
        for (size_t i = 6; i < end; ++i)
            if (text[i] == '<' || text[i] == '>' || text[i] == '&' || IsRefused(text[i])) return false;
        p = end + 2;
    }
    while (p < n && IsSpace(text[p])) ++p;

    uint32_t stack[kMaxDepth];
    size_t depth = 0;

    if (p + 1 >= n || text[p] != '<' || !IsNameStart(text[p + 1]) || !ReadStartTag(text, p, stack, depth))
        return false;
    // A root closed in its own tag leaves depth at 0 and skips this loop.
    while (depth > 0) {
        // Text up to the next markup; blanks alone between markup are no node.
        const size_t runAt = p;
        p = FindStop(text, p, '<', '<');
        // Also ensures that text[p + 1] exists for the dispatch below.
        if (p + 1 >= n || text[p] != '<') return false;
        size_t firstSolid = runAt;
        while (firstSolid < p && IsSpace(text[firstSolid])) ++firstSolid;
        if (firstSolid < p) {
            Node node{Kind::Text, {}};
            // Decodes from runAt, not firstSolid: a text with any solid character keeps its
            // leading and trailing blanks.
            if (!ReadValue(text, runAt, p, node.value)) return false;
            Add(node, stack[depth - 1]);
        }
        const char next = text[p + 1];
        if (next == '/') {
            const std::string_view name = m_nodes[stack[depth - 1]].value;
            // Compares only a prefix; the check for '>' after the blanks rejects "</ab>" as the
            // end of "a".
            if (text.substr(p + 2, name.size()) != name) return false;
            p += 2 + name.size();
            while (p < n && IsSpace(text[p])) ++p;
            if (p >= n || text[p] != '>') return false;
            ++p;
            --depth;
        } else if (next == '!') {
            if (!ReadCharacterData(text, p, stack[depth - 1])) return false;
        } else if (IsNameStart(next)) {
            if (!ReadStartTag(text, p, stack, depth)) return false;
        } else {
            return false;
        }
    }
    while (p < n && IsSpace(text[p])) ++p;
    // Only blanks may follow the root; a second element or a trailing comment fails the read.
    if (p != n) return false;
    m_read = true;
    return true;
}

PlainNode PlainXml::Root() const {
    return m_read && !m_nodes.empty() ? PlainNode(this, 0) : PlainNode();
}

std::string_view PlainNode::Name() const {
    return m_doc ? m_doc->m_nodes[m_index].value : std::string_view();
}

std::string PlainNode::Value() const {
    if (!m_doc) return "";
    const uint32_t first = m_doc->m_nodes[m_index].firstChild;
    if (first == PlainXml::kNone) return "";
    const PlainXml::Node& n = m_doc->m_nodes[first];
    // Looks at the first child alone: "<a>x<b/></a>" gives "x", while "<a><b/>x</a>" gives an
    // empty string.
    return n.kind == PlainXml::Kind::Element ? std::string() : std::string(n.value);
}

const PlainNode::Attribute* PlainNode::AttributesBegin() const {
    return m_doc ? m_doc->m_attributes.data() + m_doc->m_nodes[m_index].firstAttribute : nullptr;
}
const PlainNode::Attribute* PlainNode::AttributesEnd() const {
    return m_doc ? m_doc->m_attributes.data() + m_doc->m_nodes[m_index].attributeEnd : nullptr;
}

// For a null node both bounds are null and the loop does not run. The returned pointer goes into
// the document's attribute array.
const std::string_view* PlainNode::FindAttribute(std::string_view name) const {
    for (const Attribute* a = AttributesBegin(); a != AttributesEnd(); ++a)
        if (a->name == name) return &a->value;
    return nullptr;
}

std::string PlainNode::ReadAttributeString(std::string_view name, const std::string& fallback) const {
    const std::string_view* v = FindAttribute(name);
    return v ? std::string(*v) : fallback;
}

PlainNode PlainNode::FirstElement() const {
    if (!m_doc) return {};
    for (uint32_t i = m_doc->m_nodes[m_index].firstChild; i != PlainXml::kNone; i = m_doc->m_nodes[i].next)
        if (m_doc->m_nodes[i].kind == PlainXml::Kind::Element) return PlainNode(m_doc, i);
    return {};
}

PlainNode PlainNode::NextSibling() const {
    if (!m_doc) return {};
    // Steps over text and character data between elements.
    for (uint32_t i = m_doc->m_nodes[m_index].next; i != PlainXml::kNone; i = m_doc->m_nodes[i].next)
        if (m_doc->m_nodes[i].kind == PlainXml::Kind::Element) return PlainNode(m_doc, i);
    return {};
}

int PlainNode::ElementCount() const {
    // Walks the sibling chain on each call, so a loop should not use it as its condition.
    int count = 0;
    for (PlainNode c = FirstElement(); c; c = c.NextSibling()) ++count;
    return count;
}

std::vector<PlainNode> PlainNode::Elements() const {
    std::vector<PlainNode> out;
    for (PlainNode c = FirstElement(); c; c = c.NextSibling()) out.push_back(c);
    return out;
}

}  // namespace Quillmead::Xml
