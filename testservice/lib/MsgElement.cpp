#include "MsgElement.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstdint>
#include <cstring>

namespace testservice {

MsgElement& MsgElement::Attr(const std::string& name, const std::string& value) {
    if (name == "tp" || name == "tm") {
        return *this;  // written by ToXml in their fixed places
    }
    for (auto& attr : m_attrs) {
        if (attr.first == name) {
            attr.second = value;
            return *this;
        }
    }
    m_attrs.emplace_back(name, value);
    return *this;
}

MsgElement& MsgElement::Attr(const std::string& name, long long value) {
    return Attr(name, std::to_string(value));
}

MsgElement& MsgElement::Text(const std::string& text) {
    m_inner = EscapeText(text);
    return *this;
}

MsgElement& MsgElement::InnerXml(const std::string& markup) {
    m_inner = markup;
    return *this;
}

std::string MsgElement::AttrValue(const std::string& name) const {
    for (const auto& attr : m_attrs) {
        if (attr.first == name) {
            return attr.second;
        }
    }
    return {};
}

std::string MsgElement::ToXml(long long tm) const {
    std::string out = "<msg tp=\"" + std::to_string(m_tp) + "\" tm=\"" + std::to_string(tm) + "\"";
    for (const auto& [name, value] : m_attrs) {
        out += " " + name + "=\"" + EscapeAttr(value) + "\"";
    }
    if (m_inner.empty()) {
        out += "/>";
    } else {
        out += ">" + m_inner + "</msg>";
    }
    return out;
}

bool MsgElement::Parse(const std::string& fragment, MsgElement& out, long long& tm, std::string& error) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(fragment.c_str(), fragment.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "");
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string(root->Name()) != "msg" || root->NextSiblingElement()) {
        error = "the fragment must be one <msg> element";
        return false;
    }
    // Strict numbers: "8x" is no type and "12 " no time stamp, whatever sscanf would make of them.
    const auto number = [](const char* text, long long& value) {
        if (!text || !*text) {
            return false;
        }
        const char* end = text + std::strlen(text);
        const auto [stop, ec] = std::from_chars(text, end, value);
        return ec == std::errc() && stop == end;
    };
    long long tp = 0;
    if (!number(root->Attribute("tp"), tp) || tp < 0 || tp > INT32_MAX) {
        error = "the <msg> element has no numeric tp";
        return false;
    }
    tm = -1;
    if (root->Attribute("tm") && !number(root->Attribute("tm"), tm)) {
        error = "the tm attribute is not a number";
        return false;
    }
    MsgElement parsed(static_cast<int>(tp));
    for (const tinyxml2::XMLAttribute* a = root->FirstAttribute(); a; a = a->Next()) {
        parsed.Attr(a->Name(), a->Value());
    }
    std::string inner;
    for (const tinyxml2::XMLNode* child = root->FirstChild(); child; child = child->NextSibling()) {
        tinyxml2::XMLPrinter printer(nullptr, true);
        child->Accept(&printer);
        inner += printer.CStr();
    }
    parsed.m_inner = inner;
    out = std::move(parsed);
    return true;
}

std::string MsgElement::Document(const std::vector<std::string>& elements, const std::string& root) {
    std::string out = "<" + root + ">";
    for (const auto& e : elements) {
        out += e;
    }
    out += "</" + root + ">";
    return out;
}

std::string MsgElement::EscapeAttr(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string MsgElement::EscapeText(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace testservice
