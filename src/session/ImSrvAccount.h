#pragma once
// An instant-messaging service account offered to the operator (add-as-friend prompt).

#include <string>

namespace Quillmead::Vostrel {

class ImSrvAccount {
public:
    std::string imType;     // "imtp"
    std::string text;       // text content of the prompt's element
    std::string imAccount;  // "im"
    std::string clickUrl;   // "clickURL"
};

}  // namespace Quillmead::Vostrel
