#include "Common/Constants.h"

#include <cstdio>

#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "runtime/Loger.h"

std::string EscapeJsString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        size_t len;
        char32_t cp = Utf16::DecodeAt(text, i, len);
        switch (cp) {
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case 0x2028:
                out += "\\u2028";
                break;
            case 0x2029:
                out += "\\u2029";
                break;
            case '<':
                // "</script" or "<!--" inside an inline script would end or confuse the script
                // element; "\x3C" is the same character to the script.
                if (i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '!'))
                    out += "\\x3C";
                else
                    out += '<';
                break;
            default:
                if (cp < 0x20 || cp == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(cp));
                    out += buf;
                } else if (len == 1 && cp == 0xFFFD) {
                    out += "\xEF\xBF\xBD";  // an invalid byte
                } else {
                    out.append(text.substr(i, len));
                }
        }
        i += len;
    }
    return out;
}

namespace {

bool IsSafeBareLiteral(const std::string& t) {
    if (t == "true" || t == "false") return true;
    size_t i = t[0] == '-' ? 1 : 0;
    if (i >= t.size() || t.size() > 24) return false;
    bool point = false, digits = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digits = true;
        } else if (t[i] == '.' && !point && digits) {
            point = true;
        } else {
            return false;
        }
    }
    return digits && t.back() != '.';
}

// One argument at %s or %d: %d as a whole number, %s escaped inside quotes, outside them as a
// bare literal when it is one and quoted otherwise.
void AppendJsArg(std::string& out, std::string_view format, const JsArg& arg, char spec, char quote) {
    if (spec == 'd') {
        const std::string& t = arg.Text();
        int64_t n = 0;
        if (t == "true" || t == "false") {
            n = t == "true";
        } else if (!StringUtil::TryStrToInt64(t, n)) {
            LOG_WARN("FormatJsCall", "abnormal return: no number for %d in " + std::string(format));
            n = 0;
        }
        out += std::to_string(n);
    } else if (quote) {
        out += EscapeJsString(arg.Text());
    } else if (arg.IsLiteral() || IsSafeBareLiteral(arg.Text())) {
        out += arg.Text();
    } else {
        LOG_WARN("FormatJsCall", "unquoted text argument written as a string in " + std::string(format));
        out += '\'';
        out += EscapeJsString(arg.Text());
        out += '\'';
    }
}

}  // namespace

std::string FormatJsCall(std::string_view format, std::initializer_list<JsArg> args) {
    std::string out;
    out.reserve(format.size() + 32);
    auto next = args.begin();
    bool missing = false;
    char quote = 0;
    static const JsArg kEmpty{std::string()};
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '\\' && quote && i + 1 < format.size()) {
            out += c;
            out += format[++i];
            continue;
        }
        if (c == '\'' || c == '"') {
            if (!quote)
                quote = c;
            else if (quote == c)
                quote = 0;
            out += c;
            continue;
        }
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        char spec = format[++i];
        if (spec == '%') {
            out += '%';
            continue;
        }
        if (spec != 's' && spec != 'd') {
            out += '%';
            out += spec;
            continue;
        }
        const JsArg* arg = &kEmpty;
        if (next != args.end()) {
            arg = &*next++;
        } else {
            missing = true;
        }
        AppendJsArg(out, format, *arg, spec, quote);
    }
    if (missing) LOG_WARN("FormatJsCall", "abnormal return: too few arguments for " + std::string(format));
    return out;
}
