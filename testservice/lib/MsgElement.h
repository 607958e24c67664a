#pragma once
// One server message as the poll and the login answer carry it. Written exactly as the client's
// poll-position search expects: `<msg tp="N" tm="T" ...>`, tp first, tm right after it, double
// quotes, no whitespace around elements.

#include <string>
#include <utility>
#include <vector>

namespace testservice {

class MsgElement {
public:
    MsgElement() = default;
    explicit MsgElement(int tp) : m_tp(tp) {}

    MsgElement& Attr(const std::string& name, const std::string& value);
    MsgElement& Attr(const std::string& name, const char* value) { return Attr(name, std::string(value)); }
    MsgElement& Attr(const std::string& name, long long value);
    MsgElement& Attr(const std::string& name, int value) { return Attr(name, static_cast<long long>(value)); }
    MsgElement& Text(const std::string& text);        // escaped element text
    MsgElement& InnerXml(const std::string& markup);  // child markup, taken as written

    int Tp() const { return m_tp; }
    std::string AttrValue(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& Attrs() const { return m_attrs; }

    std::string ToXml(long long tm) const;

    // Reads a `<msg tp=".." [tm=".."] ...>` fragment. tm is -1 when the fragment has none.
    static bool Parse(const std::string& fragment, MsgElement& out, long long& tm, std::string& error);
    // A document of messages: <root>elements</root>, nothing between the elements.
    static std::string Document(const std::vector<std::string>& elements, const std::string& root = "msgs");

    static std::string EscapeAttr(const std::string& value);
    static std::string EscapeText(const std::string& value);

private:
    int m_tp = 0;
    std::vector<std::pair<std::string, std::string>> m_attrs;
    std::string m_inner;
};

}  // namespace testservice
