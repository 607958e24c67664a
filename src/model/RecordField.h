#pragma once
// The forms of the chat-record members that hold no prose: ids, numbers, time stamps, colours
// and the service's words (message, channel and reply kinds). Such a member comes from outside
// (server attributes, history, channel messages) and a page may paste it anywhere: into markup,
// a quoted or bare attribute, a style. A value that does not have its form is not written; the
// member then reads as if the value were empty, and one Warn line names the member (never the
// value, which may be personal text).

#include <initializer_list>
#include <string>
#include <string_view>

namespace Quillmead::Vostrel::RecordField {

enum class Form {
    Id,         // 1-256 of A-Z a-z 0-9 and - _ . : @ + / = # | ~ { }
    ElementId,  // an element's id in markup that is built, not sanitised: the sanitiser's rule
                // (HtmlSanitizer::IsSafeIdValue)
    Integer,    // optional "-", 1-19 digits
    TimeStamp,  // an integer (Unix s or ms), or a date and/or time of digits and - / . : T Z + blanks
    CssColour,  // #rgb[a] / #rrggbb[aa] (the "#" optional), a decimal colour value, a colour name,
                // or rgb()/rgba()/hsl()/hsla() of numbers
    Word,       // 1-64 of A-Z a-z 0-9 and - _ . (the service's open sets of kinds)
};

bool Matches(std::string_view value, Form form);

// value when it is empty or has its form; otherwise "" and a Warn line naming member.
std::string Checked(const char* member, const std::string& value, Form form);
// value when it is empty or one of allowed (exact); otherwise "" and a Warn line.
std::string OneOf(const char* member, const std::string& value,
                  std::initializer_list<std::string_view> allowed);

}  // namespace Quillmead::Vostrel::RecordField
