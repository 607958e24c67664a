#include "session/XvDownMessage.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "Common/EncodingUtil.h"
#include "Common/Utf16.h"
#include "platform/xml/AnsiCodePage.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

std::string XvDownMessage::GetXmlText() const {
    return "";
}

void XvDownMessage::ProcessMsg() {}

namespace {

// How many pieces are handled between two looks at the stop.
constexpr size_t kPiecesPerStopCheck = 256;

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Calls `fn` with each piece of the text that starts at a tag, '<' or (in an escaped document)
// "&lt;": one tag and the text after it. GBK never uses those bytes inside a character, so the
// encoding of each message's texts is decided apart from the other messages of the answer.
// Each of the two marks is looked for once from where its last find was passed: one walk over
// the text. False, with `out` incomplete, when `stopped` said so on the way.
template <class Fn>
bool PerPiece(const std::string& text, const XvDownMessage::StopCheck& stopped, std::string& out,
              size_t reserve, Fn fn) {
    size_t tag = 0, escaped = 0;  // the next of each at or after the piece's second byte
    auto nextTag = [&](size_t from) {
        if (tag != std::string::npos && tag < from) tag = text.find('<', from);
        if (escaped != std::string::npos && escaped < from) escaped = text.find("&lt;", from);
        return std::min(tag, escaped);
    };
    out.clear();
    out.reserve(reserve);
    size_t pieces = 0;
    for (size_t start = 0; start < text.size();) {
        if (++pieces % kPiecesPerStopCheck == 0 && stopped && stopped()) return false;
        size_t next = nextTag(start + 1);
        if (next == std::string::npos) next = text.size();
        fn(std::string_view(text).substr(start, next - start), out);
        start = next;
    }
    return true;
}

// Text that is not all UTF-8: the pieces that are not were sent in the code page and are
// converted from it; the others are UTF-8 already and stay as they are.
bool FromCodePage(const std::string& bytes, const XvDownMessage::StopCheck& stopped, std::string& out) {
    size_t converted = 0;
    // A GBK character of two bytes becomes three in UTF-8.
    const size_t reserve = bytes.size() + bytes.size() / 2;
    const bool whole =
        PerPiece(bytes, stopped, out, reserve, [&converted](std::string_view piece, std::string& out) {
            if (Utf16::IsValidUtf8(piece)) {
                out.append(piece);
                return;
            }
            converted += piece.size();
            out += Xml::AnsiCodePage::DecodeToUtf8(std::string(piece));
        });
    if (!whole) return false;
    LOG_WARN("XvDownMessage::Restore", std::to_string(converted) + " of " + std::to_string(bytes.size()) +
                                           " bytes of server text are no UTF-8; read as " +
                                           Xml::AnsiCodePage::Get());
    return true;
}

// UTF-8 that does not parse: a piece whose UTF-8 bytes were once read in the code page turns back
// into what was sent; a piece that is right as it is (its characters have no such reading, or
// one the code page lacks would become '?') stays. ASCII reads the same in both.
bool Redecoded(const std::string& text, const XvDownMessage::StopCheck& stopped, std::string& out) {
    // The code page's bytes read as UTF-8 are never longer than the UTF-8 they were read from.
    return PerPiece(text, stopped, out, text.size(), [](std::string_view piece, std::string& out) {
        if (IsAscii(piece)) {
            out.append(piece);
            return;
        }
        const std::string original(piece);
        const std::string back = Xml::AnsiCodePage::RedecodeAsUtf8(original);
        if (back != original && Utf16::IsValidUtf8(back) &&
            std::count(back.begin(), back.end(), '?') == std::count(original.begin(), original.end(), '?'))
            out += back;
        else
            out += original;
    });
}

bool Stopped(const XvDownMessage::StopCheck& stopped) {
    return stopped && stopped();
}

// The text's entities decoded, in blocks of about a megabyte that end before a '<' (no entity
// holds one, so each block decodes as it would in the whole text), the stop asked between them.
bool DecodedEntities(const std::string& text, const XvDownMessage::StopCheck& stopped, std::string& out) {
    constexpr size_t kBlockBytes = 1u << 20;
    const Entities& entities = Entities::GetInstance();
    if (text.size() <= kBlockBytes) {
        out = entities.Decode(text);
        return true;
    }
    out.clear();
    out.reserve(text.size());
    for (size_t from = 0; from < text.size();) {
        if (Stopped(stopped)) return false;
        size_t to = from + kBlockBytes < text.size() ? text.find('<', from + kBlockBytes) : std::string::npos;
        if (to == std::string::npos) to = text.size();
        out += entities.Decode(std::string_view(text).substr(from, to - from));
        from = to;
    }
    return true;
}

// The repair into `out`; false once `stopped` said so. The stop is also looked at between its
// whole-text steps.
bool Repair(const std::string& text, const XvDownMessage::StopCheck& stopped, std::string& out) {
    if (!Utf16::IsValidUtf8(text)) return FromCodePage(text, stopped, out);
    std::string redecoded;
    if (!Redecoded(text, stopped, redecoded) || Stopped(stopped)) return false;
    // Each step's text is freed once the next has its own: a large answer is held a few times
    // over, not once per step.
    std::string decoded;
    if (!DecodedEntities(redecoded, stopped, decoded)) return false;
    std::string().swap(redecoded);
    if (Stopped(stopped)) return false;
    // Bytes the re-decoding leaves that are no UTF-8 become U+FFFD: parsed text is always UTF-8.
    if (Utf16::IsValidUtf8(decoded))
        out = std::move(decoded);
    else
        out = Utf16::ToValidUtf8(decoded);
    return true;
}

}  // namespace

std::string XvDownMessage::RepairText(const std::string& text, const StopCheck& stopped) {
    std::string out;
    return Repair(text, stopped, out) ? out : std::string();
}

namespace {

bool StoppedOn(const Xml::NativeXml&) {
    return false;
}
bool StoppedOn(const Xml::PiecedXml& doc) {
    return doc.Stopped();
}

template <class Doc, class Read>
bool ReadServer(Doc& doc, const std::string& text, std::string* readText,
                const XvDownMessage::StopCheck& stopped, const Read& read) {
    if (!Utf16::IsValidUtf8(text)) {
        std::string converted;
        if (!FromCodePage(text, stopped, converted) || Stopped(stopped)) return false;
        bool ok = read(doc, converted);
        if (readText) *readText = std::move(converted);
        return ok;
    }
    if (read(doc, text)) return true;
    // A reading the stop ended is not asked about again.
    if (StoppedOn(doc)) return false;
    std::string repaired;
    if (Stopped(stopped) || !Repair(text, stopped, repaired) || Stopped(stopped)) return false;
    // A repair that changed nothing would only build the same broken document again.
    const bool ok = repaired != text && read(doc, repaired);
    if (readText) *readText = std::move(repaired);
    return ok;
}

}  // namespace

bool XvDownMessage::ReadServerText(Xml::NativeXml& doc, const std::string& text, std::string* readText,
                                   const StopCheck& stopped) {
    return ReadServer(doc, text, readText, stopped,
                      [](Xml::NativeXml& d, const std::string& t) { return d.ReadFromString(t); });
}

bool XvDownMessage::ReadServerText(Xml::PiecedXml& doc, const std::string& text, std::string* readText,
                                   const StopCheck& stopped) {
    return ReadServer(doc, text, readText, stopped, [&stopped](Xml::PiecedXml& d, const std::string& t) {
        return d.ReadFromString(t, stopped);
    });
}

// Message texts carry chat lines and tokens: the log gets sizes and the parser's reason only.
void XvDownMessage::Restore(const std::string& text) {
    try {
        Xml::NativeXml doc;
        if (!ReadServerText(doc, text)) {
            LOG_ERROR("XvDownMessage::Restore",
                      std::to_string(text.size()) + " bytes unreadable after the repair: " + doc.LastError());
            return;
        }
        Xml::XmlNode element = doc.Root().FirstElement();
        if (element) Restore(element);
    } catch (const std::exception& e) {
        LOG_ERROR("Downmessage", std::to_string(text.size()) + " bytes: " + e.what());
    } catch (...) {
        LOG_ERROR("Downmessage", std::to_string(text.size()) + " bytes");
    }
}

void XvDownMessage::Restore(const Xml::XmlNode& element) {
    std::string error;
    int readTp = 0;
    const bool read = element.TryReadAttributeInt("tp", readTp, &error);
    Restore(element, readTp, read ? nullptr : &error);
}

void XvDownMessage::Restore(const Xml::XmlNode& element, int readTp, const std::string* tpError,
                            std::string* tmError) {
    if (tpError) {
        tp = 0;
        LOG_ERROR("XvDownMessage 1 StrToInt exception", *tpError);
    } else {
        tp = readTp;
    }
    std::string error;
    if (tmError) tmError->clear();
    if (!element.TryReadAttributeInt64("tm", tm, &error)) {
        tm = 0;
        if (tmError)
            *tmError = std::move(error);
        else
            LOG_ERROR("XvDownMessage 2 StrToInt exception", error);
    }
    ContinueRestore(element);
}

bool XvDownMessage::LoadXmlFromFile(const std::string& path) {
    Xml::NativeXml doc;
    bool loaded = doc.LoadFromFile(path);
    if (!loaded) LOG_ERROR("XvDownMessage::LoadXmlFromFile", doc.LastError());
    if (!doc.Root()) return false;
    Xml::XmlNode element = doc.Root().FirstElement();
    if (!loaded || !element) return false;
    Restore(element);
    return true;
}

bool XvDownMessage::SaveXmlToFile(const std::string& path) {
    try {
        Xml::NativeXml doc;
        if (!doc.ReadFromString(GetXmlText())) {
            LOG_ERROR("XvDownMessage::SaveXmlToFile", doc.LastError());
            return false;
        }
        if (!doc.SaveToFile(path)) {
            LOG_ERROR("XvDownMessage::SaveXmlToFile", doc.LastError());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LOG_ERROR("XvDownMessage::SaveXmlToFile", e.what());
        return false;
    }
}

}  // namespace Quillmead::Vostrel
