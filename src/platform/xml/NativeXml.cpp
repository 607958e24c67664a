#include "platform/xml/NativeXml.h"

#include <fcntl.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Loger.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quillmead::Xml {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

bool StrToInt64(std::string_view text, int64_t& value, std::string* error) {
    size_t b = 0;
    while (b < text.size() && (text[b] == ' ' || text[b] == '\t')) ++b;
    if (b < text.size() && text[b] == '+') ++b;
    const char* first = text.data() + b;
    const char* last = text.data() + text.size();
    int64_t v = 0;
    // Plain digits that cannot overflow (times, counts: most values) without the general reader.
    if (last - first >= 1 && last - first <= 18) {
        const char* p = first;
        while (p != last && *p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
        if (p == last) {
            value = v;
            return true;
        }
        v = 0;
    }
    auto res = std::from_chars(first, last, v);
    if (first == last || res.ec != std::errc() || res.ptr != last) {
        if (error) *error = "'" + std::string(text) + "' is not a valid integer value";
        return false;
    }
    value = v;
    return true;
}

bool StrToInt(std::string_view text, int& value, std::string* error) {
    int64_t v = 0;
    if (!StrToInt64(text, v, error)) return false;
    if (v < INT32_MIN || v > INT32_MAX) {
        if (error) *error = "'" + std::string(text) + "' is not a valid integer value";
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

std::string XmlNode::Name() const {
    return m_element ? m_element->Name() : "";
}

std::string XmlNode::Value() const {
    if (!m_element) return "";
    const char* t = m_element->GetText();
    return t ? t : "";
}

std::string XmlNode::OuterXml() const {
    if (!m_element) return "";
    tinyxml2::XMLPrinter printer(nullptr, true);
    m_element->Accept(&printer);
    return std::string(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
}

namespace {

// Whether the attribute name `have` is `want` up to want's first NUL, as strcmp(have,
// want.c_str()) == 0 would tell, byte by byte: most names differ in their first.
bool SameName(const char* have, std::string_view want) {
    size_t i = 0;
    for (; i < want.size() && want[i] != '\0'; ++i)
        if (have[i] != want[i]) return false;
    return have[i] == '\0';
}

// Plain digits, 1 to 18 of them up to the terminating NUL, as StrToInt64 reads them: the value,
// without measuring the text first. False for anything else.
bool PlainDigits(const char* v, int64_t& value) {
    int64_t n = 0;
    size_t i = 0;
    for (; i < 18 && v[i] >= '0' && v[i] <= '9'; ++i) n = n * 10 + (v[i] - '0');
    if (i == 0 || v[i] != '\0') return false;
    value = n;
    return true;
}

// An attribute's value (null when absent) as a number, with the reason when it is none.
bool IntFrom(const char* v, int& value, std::string* error) {
    if (!v) {
        if (error) *error = "'' is not a valid integer value";
        return false;
    }
    int64_t n = 0;
    if (PlainDigits(v, n) && n <= INT32_MAX) {
        value = static_cast<int>(n);
        return true;
    }
    return StrToInt(v, value, error);
}
bool Int64From(const char* v, int64_t& value, std::string* error) {
    if (!v) {
        if (error) *error = "'' is not a valid integer value";
        return false;
    }
    if (PlainDigits(v, value)) return true;
    return StrToInt64(v, value, error);
}

}  // namespace

// What XMLElement::Attribute(name) gives, without a call to strncmp for each attribute. An
// element's names are unique (the parser refuses a repeated one, SetAttribute replaces), so the
// search may start after the last attribute found and go round: the attribute it finds is the
// one a search from the first would find.
const char* XmlNode::AttributeValue(std::string_view name) const {
    if (!m_element) return nullptr;
    using tinyxml2::XMLAttribute;
    const XMLAttribute* first = m_element->FirstAttribute();
    const XMLAttribute* from = m_nextRead ? m_nextRead : first;
    auto found = [this](const XMLAttribute* a) {
        m_nextRead = a->Next();
        return a->Value();
    };
    for (const XMLAttribute* a = from; a; a = a->Next())
        if (SameName(a->Name(), name)) return found(a);
    for (const XMLAttribute* a = first; a != from; a = a->Next())
        if (SameName(a->Name(), name)) return found(a);
    return nullptr;
}

bool XmlNode::HasAttribute(std::string_view name) const {
    return AttributeValue(name) != nullptr;
}

std::string XmlNode::ReadAttributeString(std::string_view name, const std::string& fallback) const {
    const char* v = AttributeValue(name);
    return v ? v : fallback;
}

int XmlNode::ReadAttributeInteger(std::string_view name, int fallback) const {
    int v = 0;
    return TryReadAttributeInt(name, v) ? v : fallback;
}

int64_t XmlNode::ReadAttributeInt64(std::string_view name, int64_t fallback) const {
    int64_t v = 0;
    return TryReadAttributeInt64(name, v) ? v : fallback;
}

bool XmlNode::ReadAttributeBool(std::string_view name, bool fallback) const {
    const char* found = AttributeValue(name);
    const std::string_view v = found ? found : "";
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    return fallback;
}

bool XmlNode::TryReadAttributeInt(std::string_view name, int& value, std::string* error) const {
    return IntFrom(AttributeValue(name), value, error);
}

bool XmlNode::TryReadAttributeInt64(std::string_view name, int64_t& value, std::string* error) const {
    return Int64From(AttributeValue(name), value, error);
}

std::vector<std::pair<std::string, std::string>> XmlNode::Attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!m_element) return out;
    for (const tinyxml2::XMLAttribute* a = m_element->FirstAttribute(); a; a = a->Next())
        out.emplace_back(a->Name(), a->Value());
    return out;
}

void XmlNode::ForEachAttribute(
    const std::function<void(std::string_view name, std::string_view value)>& visit) const {
    if (!m_element) return;
    for (const tinyxml2::XMLAttribute* a = m_element->FirstAttribute(); a; a = a->Next())
        visit(a->Name(), a->Value());
}

XmlAttributes::XmlAttributes(const XmlNode& element) {
    if (!element) return;
    for (const tinyxml2::XMLAttribute* a = element.Raw()->FirstAttribute(); a; a = a->Next()) {
        const Item item{a->Name(), a->Value()};
        if (m_count < kInline)
            m_inline[m_count++] = item;
        else
            m_more.push_back(item);
    }
}

const char* XmlAttributes::Find(std::string_view name) const {
    for (size_t i = 0; i < m_count; ++i)
        if (m_inline[i].name == name) return m_inline[i].value;
    for (const Item& item : m_more)
        if (item.name == name) return item.value;
    return nullptr;
}

std::string XmlAttributes::ReadString(std::string_view name, const std::string& fallback) const {
    const char* v = Find(name);
    return v ? v : fallback;
}

bool XmlAttributes::TryReadInt(std::string_view name, int& value, std::string* error) const {
    return IntFrom(Find(name), value, error);
}

bool XmlAttributes::TryReadInt64(std::string_view name, int64_t& value, std::string* error) const {
    return Int64From(Find(name), value, error);
}

XmlNode XmlNode::FirstElement() const {
    return XmlNode(m_element ? m_element->FirstChildElement() : nullptr);
}
XmlNode XmlNode::LastElement() const {
    return XmlNode(m_element ? m_element->LastChildElement() : nullptr);
}
XmlNode XmlNode::NextSibling() const {
    return XmlNode(m_element ? m_element->NextSiblingElement() : nullptr);
}

int XmlNode::ElementCount() const {
    int n = 0;
    for (XmlNode c = FirstElement(); c; c = c.NextSibling()) ++n;
    return n;
}

std::vector<XmlNode> XmlNode::Elements() const {
    std::vector<XmlNode> out;
    for (XmlNode c = FirstElement(); c; c = c.NextSibling()) out.push_back(c);
    return out;
}

XmlNode XmlNode::FindNode(const std::string& name) const {
    return XmlNode(m_element ? m_element->FirstChildElement(name.c_str()) : nullptr);
}

XmlNode XmlNode::NodeNew(const std::string& name) {
    if (!m_element) return XmlNode();
    return XmlNode(m_element->InsertNewChildElement(name.c_str()));
}

void XmlNode::WriteAttributeString(const std::string& name, const std::string& value) {
    if (m_element) m_element->SetAttribute(name.c_str(), value.c_str());
}

void XmlNode::WriteAttributeInteger(const std::string& name, int64_t value) {
    if (m_element) m_element->SetAttribute(name.c_str(), value);
}

void XmlNode::SetValue(const std::string& text) {
    if (m_element) m_element->SetText(text.c_str());
}

NativeXml::NativeXml() : m_doc(std::make_unique<XMLDocument>()) {}
NativeXml::~NativeXml() = default;

namespace {

using DeclaredEntityMap = std::unordered_map<std::string_view, std::string_view>;

// Where the prolog ends: the first start tag of an element (npos when there is none).
size_t PrologEnd(const std::string& text) {
    size_t rootAt = std::string::npos;
    for (size_t p = text.find('<'); p != std::string::npos; p = text.find('<', p + 1)) {
        if (p + 1 < text.size() &&
            (std::isalpha(static_cast<unsigned char>(text[p + 1])) || text[p + 1] == '_')) {
            rootAt = p;
            break;
        }
    }
    return rootAt;
}

// The internal subset's general entities with simple quoted values; returns the longest name.
size_t ReadEntityDeclarations(std::string_view subset, DeclaredEntityMap& entities) {
    size_t longestName = 0;
    // Each declaration is read from where the one before it ended: one pass over the subset.
    for (size_t at = subset.find("<!ENTITY"); at != std::string::npos;) {
        size_t p = at + 8;
        while (p < subset.size() && std::isspace(static_cast<unsigned char>(subset[p]))) ++p;
        const size_t nameEnd = subset.find_first_of(" \t\r\n\"'", p);
        if (nameEnd == std::string::npos) break;
        const std::string_view name = subset.substr(p, nameEnd - p);
        const size_t q = subset.find_first_of("\"'", nameEnd);
        if (q == std::string::npos) break;
        const size_t qEnd = subset.find(subset[q], q + 1);
        if (qEnd == std::string::npos) break;
        // The first declaration of a name holds; parameter entities are not expanded.
        if (!name.empty() && name[0] != '%' && name.size() <= kMaxEntityNameBytes &&
            entities.emplace(name, subset.substr(q + 1, qEnd - q - 1)).second)
            longestName = std::max(longestName, name.size());
        at = subset.find("<!ENTITY", qEnd + 1);
    }
    return longestName;
}

// Writes the text without its declaration [declAt, end] into `out`, each reference to a declared
// entity replaced by its value.
DeclaredEntities ReplaceEntityReferences(const std::string& text, size_t declAt, size_t end,
                                         const DeclaredEntityMap& entities, size_t longestName,
                                         std::string& out, const EntityBounds& bounds, std::string* why) {
    const std::string_view all(text);
    // What the expansion may write: a small multiple of the document and a fixed allowance.
    // Each reference counts a fixed cost besides its value, so that many short ones are bounded
    // as well as a few long ones.
    const size_t limit = text.size() * bounds.factor + bounds.allowance;
    out.clear();
    out.reserve(std::min(text.size(), limit));
    out.append(text, 0, declAt);
    size_t counted = declAt;
    size_t references = 0;
    auto refuse = [&](const std::string& reason) {
        out.clear();
        if (why) *why = reason;
        return DeclaredEntities::TooLarge;
    };
    // One pass over the rest: each "&name;" of a declared entity becomes its value.
    size_t from = end + 1;
    for (size_t amp = text.find('&', from); amp != std::string::npos; amp = text.find('&', from)) {
        out.append(text, from, amp - from);
        counted += amp - from;
        // A declared name is at most longestName bytes: the ';' is looked for no further.
        const std::string_view window = all.substr(amp + 1, longestName + 1);
        const size_t semi = entities.empty() ? std::string_view::npos : window.find(';');
        auto it = semi == std::string_view::npos ? entities.end() : entities.find(window.substr(0, semi));
        if (it == entities.end()) {
            out += '&';
            ++counted;
            from = amp + 1;
            continue;
        }
        if (++references > bounds.maxReferences)
            return refuse("more than " + std::to_string(bounds.maxReferences) + " entity references");
        counted += it->second.size() + bounds.referenceCost;
        if (counted > limit) return refuse("entities expand past " + std::to_string(limit) + " bytes");
        out.append(it->second);
        from = amp + 1 + semi + 1;
    }
    out.append(text, from, std::string::npos);
    return DeclaredEntities::Expanded;
}

}  // namespace

// TinyXML-2 knows no document type declarations: it would keep the declaration's internal
// subset as text and pass the entities it declares through undecoded. The cached list
// documents declare "nbsp" that way, so the declaration is taken out before parsing and the
// references to the entities it declares (simple quoted values) are replaced by their values,
// once: a value's own references stay as they are.
DeclaredEntities ExpandDeclaredEntities(const std::string& text, std::string& out, const EntityBounds& bounds,
                                        std::string* why) {
    // The prolog ends at the first start tag of an element.
    const size_t rootAt = PrologEnd(text);
    // Only the prolog is searched: a whole reply can be large.
    const std::string_view all(text);
    const size_t declAt = all.substr(0, rootAt).find("<!DOCTYPE");
    if (declAt == std::string::npos) return DeclaredEntities::None;
    size_t end = std::string::npos;
    DeclaredEntityMap entities;
    size_t longestName = 0;
    const size_t open = text.find_first_of("[>", declAt);
    if (open != std::string::npos && text[open] == '[') {
        const size_t close = text.find(']', open);
        if (close == std::string::npos) return DeclaredEntities::None;
        longestName = ReadEntityDeclarations(all.substr(open + 1, close - open - 1), entities);
        end = text.find('>', close);
    } else {
        end = open;
    }
    if (end == std::string::npos) return DeclaredEntities::None;
    return ReplaceEntityReferences(text, declAt, end, entities, longestName, out, bounds, why);
}

bool IsResolvedReference(std::string_view text, size_t at) {
    // A name is at most 11 bytes ("#x10FFFF" and the like): the search for ';' goes no further.
    const size_t semi = text.substr(0, std::min(text.size(), at + 13)).find(';', at);
    if (semi == std::string_view::npos) return false;
    const std::string_view name = text.substr(at + 1, semi - at - 1);
    if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") return true;
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    for (char c : digits)
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(c))
                  : std::isdigit(static_cast<unsigned char>(c))))
            return false;
    return true;
}

namespace {

// The bytes of the block at `at` (up to 64; `len` of them) that the walk below may stop at, one
// bit each: '<', '&', quotes and '>'. The walk reads each block once and goes from bit to bit,
// whatever character it looks for in its present state; blocks of 64 leave it few ends of a
// block to take (a tag and its values span several of 16).
uint64_t WalkStops(const char* at, size_t len) {
#if defined(__SSE2__)
    if (len == 64) {
        uint64_t mask = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')),
                                                       _mm_cmpeq_epi8(v, _mm_set1_epi8('&'))),
                                          _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                                       _mm_cmpeq_epi8(v, _mm_set1_epi8('\'')))),
                             _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
            mask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hit))) << (16 * part);
        }
        return mask;
    }
#endif
    uint64_t mask = 0;
    for (size_t k = 0; k < len; ++k) {
        const char c = at[k];
        if (c == '<' || c == '&' || c == '"' || c == '\'' || c == '>') mask |= uint64_t{1} << k;
    }
    return mask;
}

}  // namespace

namespace {

// Walks the text as the parser splits it: character data, comments, declarations and "<!"
// nodes are passed over as they stand; in a tag, only quoted values are text (a "<![CDATA["
// there is no section). The walk goes from one character that matters to the next and calls
// `onAmpersand(at)` for each ampersand in text or in a quoted value, `onTag()` at each tag's
// '<' and `onValue()` at each quoted value's opening quote. A call that returns false ends the
// walk, and the walk then returns false.
template <class OnAmpersand, class OnTag, class OnValue>
bool WalkMarkup(const std::string& text, OnAmpersand onAmpersand, OnTag onTag, OnValue onValue) {
    const size_t n = text.size();
    enum class State { Data, Tag, Quoted };
    State state = State::Data;
    char quote = 0;
    size_t i = 0;  // the first byte not yet walked
    while (i < n) {
        const size_t base = i;
        const size_t len = std::min<size_t>(64, n - base);
        uint64_t stops = WalkStops(text.data() + base, len);
        i = base + len;
        while (stops) {
            const size_t p = base + static_cast<size_t>(__builtin_ctzll(stops));
            stops &= stops - 1;
            const char c = text[p];
            if (state == State::Data) {
                if (c == '&') {
                    if (!onAmpersand(p)) return false;
                } else if (c == '<') {
                    if (p + 1 < n && (text[p + 1] == '!' || text[p + 1] == '?')) {
                        // As the parser takes them: character data to "]]>", a comment to "-->",
                        // a declaration to "?>", any other "<!" to the next ">".
                        const char* close = text.compare(p, 9, "<![CDATA[") == 0 ? "]]>"
                                            : text.compare(p, 4, "<!--") == 0    ? "-->"
                                            : text[p + 1] == '?'                 ? "?>"
                                                                                 : ">";
                        const size_t end = text.find(close, p + 2);
                        const size_t next = end == std::string::npos ? n : end + std::strlen(close);
                        if (next >= base + len) {
                            i = next;
                            break;
                        }
                        // The section ends in this block: the stops before its end are skipped.
                        stops &= ~uint64_t{0} << (next - base);
                    } else {
                        state = State::Tag;
                        if (!onTag()) return false;
                    }
                }
            } else if (state == State::Quoted) {
                if (c == '&') {
                    if (!onAmpersand(p)) return false;
                } else if (c == quote) {
                    state = State::Tag;
                }
            } else if (c == '>') {
                state = State::Data;
            } else if (c == '"' || c == '\'') {
                state = State::Quoted;
                quote = c;
                if (!onValue()) return false;
            }
        }
    }
    return true;
}

}  // namespace

// TinyXML-2 reads an ampersand that starts no reference it resolves, but begins like one
// ("&gtp", "&l" at the end of a text), into garbage from its own buffer. Such an ampersand is
// written as "&amp;" first, outside character data, so it reads as itself; a name it does not
// know ("&foo;") reads as it stands either way. Returns false (out untouched) when there is none.
bool EscapeStrayAmpersands(const std::string& text, std::string& out) {
    size_t amp = text.find('&');
    while (amp != std::string::npos && IsResolvedReference(text, amp)) amp = text.find('&', amp + 1);
    if (amp == std::string::npos) return false;
    // The text between the stops is copied whole, and nothing is copied unless an ampersand is
    // to be escaped.
    const size_t n = text.size();
    size_t copied = 0;
    bool escaped = false;
    auto escape = [&](size_t at) {
        if (IsResolvedReference(text, at)) return true;
        if (!escaped) {
            out.clear();
            out.reserve(n + 16);
            escaped = true;
        }
        out.append(text, copied, at - copied);
        out += "&amp;";
        copied = at + 1;
        return true;
    };
    WalkMarkup(
        text, escape, [] { return true; }, [] { return true; });
    if (!escaped) return false;
    out.append(text, copied, std::string::npos);
    return true;
}

bool AttributesWithinBound(const std::string& text, size_t maxAttributes) {
    size_t count = 0;
    return WalkMarkup(
        text, [](size_t) { return true; },
        [&count] {
            count = 0;
            return true;
        },
        [&count, maxAttributes] { return ++count <= maxAttributes; });
}

bool NativeXml::ReadFromString(const std::string& text) {
    m_error.clear();
    std::string resolved, why;
    const DeclaredEntities entities = ExpandDeclaredEntities(text, resolved, EntityBounds{}, &why);
    if (entities == DeclaredEntities::TooLarge) {
        // Only sizes: the text may be anybody's.
        m_error = "document refused: " + why;
        LOG_WARN("NativeXml::ReadFromString", std::to_string(text.size()) + " bytes: " + m_error);
        m_doc->Clear();
        return false;
    }
    return ReadDeclared(entities == DeclaredEntities::Expanded ? resolved : text, text.size());
}

bool NativeXml::ReadDeclared(const std::string& declared, size_t textBytes) {
    m_error.clear();
    // The parser looks for each attribute's name among the element's attributes before it: their
    // number is bounded, or one long tag would take it hours.
    if (!AttributesWithinBound(declared, kMaxAttributesPerElement)) {
        m_error = "document refused: an element has more than " + std::to_string(kMaxAttributesPerElement) +
                  " attributes";
        LOG_WARN("NativeXml::ReadFromString", std::to_string(textBytes) + " bytes: " + m_error);
        m_doc->Clear();
        return false;
    }
    std::string escaped;
    const std::string& input = EscapeStrayAmpersands(declared, escaped) ? escaped : declared;
    tinyxml2::XMLError rc = m_doc->Parse(input.data(), input.size());
    if (rc != tinyxml2::XML_SUCCESS) {
        const char* e = m_doc->ErrorStr();
        m_error = e ? e : "XML parse error";
        m_doc->Clear();
        return false;
    }
    if (!m_doc->RootElement()) {
        // TinyXML accepts an empty text; a document needs its element.
        m_error = "XML document has no root element";
        return false;
    }
    return true;
}

bool NativeXml::LoadFromFile(const std::string& path) {
    m_error.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_error = "cannot open " + path;
        m_doc->Clear();
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0) in.read(text.data(), size);
    if (in.bad() || (size > 0 && in.gcount() != size)) {
        m_error = "cannot read " + path;
        m_doc->Clear();
        return false;
    }
    return ReadFromString(text);
}

bool NativeXml::SaveToFile(const std::string& path) const {
    m_error.clear();
    std::string text = WriteToString();
    // Owner-only: the documents saved are caches of chat and contact data.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f && fd >= 0) ::close(fd);
    if (!f) {
        m_error = "cannot open " + path + " for writing";
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) m_error = "cannot write " + path;
    return ok;
}

std::string NativeXml::WriteToString() const {
    tinyxml2::XMLPrinter printer;
    if (!m_doc->FirstChild() || !m_doc->FirstChild()->ToDeclaration())
        printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    m_doc->Print(&printer);
    return std::string(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
}

XmlNode NativeXml::Root() const {
    return XmlNode(m_doc->RootElement());
}

XmlNode NativeXml::CreateRoot(const std::string& name) {
    m_doc->Clear();
    XMLElement* root = m_doc->NewElement(name.c_str());
    m_doc->InsertEndChild(root);
    return XmlNode(root);
}

void NativeXml::Clear() {
    m_doc->Clear();
}

}  // namespace Quillmead::Xml

namespace Quillmead::Xml {

namespace {

// The reader's own classes of bytes (TinyXML-2's XMLUtil): white space is the C locale's, a name
// starts with a letter, ':' or '_' (or any byte from 128 on) and goes on with digits, '.' and '-'.
bool IsReaderSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsReaderNameStart(unsigned char c) {
    return c >= 128 || std::isalpha(c) || c == ':' || c == '_';
}
bool IsReaderNameByte(unsigned char c) {
    return IsReaderNameStart(c) || std::isdigit(c) || c == '.' || c == '-';
}

// How often the search asks the stop: after so many of its steps or bytes.
constexpr size_t kStepsPerStopCheck = 1024;
constexpr size_t kBytesPerStopCheck = 1u << 20;

class CutReader {
public:
    CutReader(std::string_view text, const std::function<bool()>& stopped)
        : t(text), n(text.size()), stop(stopped) {}

    std::vector<size_t> Cuts(size_t pieceBytes, std::string& root, bool& wasStopped) {
        std::vector<size_t> cuts;
        if (!Prolog()) return cuts;
        bool closing = false, empty = false;
        std::string_view name;
        if (!Tag(closing, empty, &name) || closing || empty) return cuts;
        root.assign(name);
        size_t depth = 1, last = p, steps = 0, checked = p;
        while (depth > 0) {
            if (++steps % kStepsPerStopCheck == 0 || p - checked >= kBytesPerStopCheck) {
                checked = p;
                if (stop && stop()) {
                    wasStopped = true;
                    return {};
                }
            }
            SkipSpace();
            if (p >= n) break;
            if (t[p] != '<') {  // text, to the next tag
                const size_t next = t.find('<', p);
                if (next == std::string_view::npos) break;
                p = next;
                continue;
            }
            const bool endTag = p + 1 < n && t[p + 1] == '/';
            if (depth == 1 && !endTag && p - last >= pieceBytes) {
                cuts.push_back(p);
                last = p;
            }
            if (Starts("<?")) {
                if (!SkipPast(2, "?>")) break;
            } else if (Starts("<!--")) {
                if (!SkipPast(4, "-->")) break;
            } else if (Starts("<![CDATA[")) {
                if (!SkipPast(9, "]]>")) break;
            } else if (Starts("<!")) {
                if (!SkipPast(2, ">")) break;
            } else if (!Tag(closing, empty, nullptr)) {
                break;
            } else if (!empty) {
                depth += closing ? -1 : 1;
            }
        }
        return cuts;
    }

private:
    bool Starts(std::string_view mark) const { return t.substr(p, mark.size()) == mark; }
    void SkipSpace() {
        while (p < n && IsReaderSpace(static_cast<unsigned char>(t[p]))) ++p;
    }
    // Past the end mark of the construct whose start mark (`start` bytes) is at p: the reader
    // looks for the end after the start.
    bool SkipPast(size_t start, std::string_view end) {
        const size_t at = t.find(end, p + start);
        if (at == std::string_view::npos) return false;
        p = at + end.size();
        return true;
    }
    // What comes before the root as the reader takes it; false when it is anything else.
    bool Prolog() {
        SkipSpace();
        if (Starts("\xEF\xBB\xBF")) p += 3;
        for (;;) {
            SkipSpace();
            if (p >= n || Starts("<![CDATA[")) return false;
            if (Starts("<?")) {
                if (!SkipPast(2, "?>")) return false;
            } else if (Starts("<!--")) {
                if (!SkipPast(4, "-->")) return false;
            } else if (Starts("<!")) {
                if (!SkipPast(2, ">")) return false;
            } else {
                return t[p] == '<';
            }
        }
    }
    // A start or end tag at '<', as the reader reads it ("</a/>" reads as an empty element);
    // false for one that it reads otherwise or not at all.
    bool Tag(bool& closing, bool& empty, std::string_view* name) {
        size_t q = p + 1;
        closing = q < n && t[q] == '/';
        if (closing) ++q;
        if (q >= n || !IsReaderNameStart(static_cast<unsigned char>(t[q]))) return false;
        const size_t nameAt = q;
        while (q < n && IsReaderNameByte(static_cast<unsigned char>(t[q]))) ++q;
        if (name) *name = t.substr(nameAt, q - nameAt);
        for (;;) {
            while (q < n && IsReaderSpace(static_cast<unsigned char>(t[q]))) ++q;
            if (q >= n) return false;
            if (t[q] == '>') {
                p = q + 1;
                empty = false;
                return true;
            }
            if (t[q] == '/' && q + 1 < n && t[q + 1] == '>') {
                p = q + 2;
                empty = true;
                closing = false;
                return true;
            }
            if (!IsReaderNameStart(static_cast<unsigned char>(t[q]))) return false;
            while (q < n && IsReaderNameByte(static_cast<unsigned char>(t[q]))) ++q;
            while (q < n && IsReaderSpace(static_cast<unsigned char>(t[q]))) ++q;
            if (q >= n || t[q] != '=') return false;
            ++q;
            while (q < n && IsReaderSpace(static_cast<unsigned char>(t[q]))) ++q;
            if (q >= n || (t[q] != '"' && t[q] != '\'')) return false;
            const size_t close = t.find(t[q], q + 1);
            if (close == std::string_view::npos) return false;
            q = close + 1;
        }
    }

    std::string_view t;
    size_t n;
    size_t p = 0;
    const std::function<bool()>& stop;
};

}  // namespace

std::vector<size_t> RootChildCuts(std::string_view text, size_t pieceBytes,
                                  const std::function<bool()>& stopped, std::string& root, bool* wasStopped) {
    bool ended = false;
    // The reader ends at a NUL byte: no cut lies after one.
    const std::string_view read = text.substr(0, text.find('\0'));
    std::vector<size_t> cuts = CutReader(read, stopped).Cuts(std::max<size_t>(pieceBytes, 1), root, ended);
    if (wasStopped) *wasStopped = ended;
    return cuts;
}

bool PiecedXml::ReadFromString(const std::string& text, const std::function<bool()>& stopped,
                               size_t pieceBytes) {
    m_pieces.clear();
    m_error.clear();
    m_stopped = false;
    const auto fail = [this](std::string error) {
        m_pieces.clear();
        m_error = std::move(error);
        return false;
    };
    const auto readWhole = [&](const std::string& whole) {
        auto doc = std::make_unique<NativeXml>();
        if (!doc->ReadFromString(whole)) return fail(doc->LastError());
        m_pieces.push_back(std::move(doc));
        return true;
    };
    if (text.size() < 2 * pieceBytes) return readWhole(text);
    // The declared entities are expanded once, in the whole text; the pieces are cut from that.
    std::string resolved, why;
    const DeclaredEntities entities = ExpandDeclaredEntities(text, resolved, EntityBounds{}, &why);
    if (entities == DeclaredEntities::TooLarge) return readWhole(text);  // refused, and said, as whole
    const std::string& declared = entities == DeclaredEntities::Expanded ? resolved : text;
    std::string root;
    bool wasStopped = false;
    const std::vector<size_t> cuts = RootChildCuts(declared, pieceBytes, stopped, root, &wasStopped);
    if (wasStopped) {
        m_stopped = true;
        return fail("stopped");
    }
    if (cuts.empty()) return readWhole(text);
    const std::string open = "<" + root + ">", close = "</" + root + ">";
    std::string piece;
    for (size_t i = 0; i <= cuts.size(); ++i) {
        if (stopped && stopped()) {
            m_stopped = true;
            return fail("stopped");
        }
        const size_t from = i == 0 ? 0 : cuts[i - 1];
        const size_t to = i == cuts.size() ? declared.size() : cuts[i];
        piece.clear();
        if (i > 0) piece += open;
        piece.append(declared, from, to - from);
        if (i < cuts.size()) piece += close;
        // The entities were expanded in the whole text: a piece is read as it stands.
        auto doc = std::make_unique<NativeXml>();
        if (!doc->ReadDeclared(piece, text.size())) return fail(doc->LastError());
        m_pieces.push_back(std::move(doc));
    }
    return true;
}

XmlNode PiecedXml::Root() const {
    return m_pieces.empty() ? XmlNode() : m_pieces.front()->Root();
}

bool PiecedXml::ForEachChild(const std::function<bool(const XmlNode& element, bool last)>& visit) const {
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        for (XmlNode node = m_pieces[i]->Root().FirstElement(); node;) {
            XmlNode next = node.NextSibling();
            bool last = !next;
            for (size_t j = i + 1; last && j < m_pieces.size(); ++j)
                last = !m_pieces[j]->Root().FirstElement();
            if (!visit(node, last)) return false;
            node = next;
        }
    }
    return true;
}

XmlNode PiecedXml::LastChild() const {
    for (size_t i = m_pieces.size(); i-- > 0;)
        if (XmlNode last = m_pieces[i]->Root().LastElement()) return last;
    return XmlNode();
}

}  // namespace Quillmead::Xml
