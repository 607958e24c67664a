#pragma once
// Services of other parts of the program that page hosts call; the program fills them as those
// parts come up, before or after the page module is loaded. An empty entry does nothing (and a
// test says false / empty).

#include <functional>
#include <string>

namespace Quillmead::Vostrel {

struct PageHostServices {
    // The picture download manager: queue a picture, whether it has one, its local file.
    std::function<void(const std::string& url)> InsertPicture;
    std::function<bool(const std::string& url)> HasPicture;
    std::function<std::string(const std::string& url)> GetPictureLocalPath;
    // Cards and JSON information pushed to the selected visitor (who must be chatting).
    std::function<void(const std::string& json)> PushXhsCardToCurrentVisitor;
    std::function<void(const std::string& json, const std::string& type)> PushJsonToCurrentVisitor;
    // The company marker that turns on the inspect-element item.
    std::function<bool()> IsDevToolsCompany;
    // Asks the operator for a proxy account; true with the entered values on OK.
    std::function<bool(std::string& user, std::string& password)> AskProxyAccount;
};
// The program's one set (it lives in the program, so the page module sees the same).
PageHostServices& GetPageHostServices();

}  // namespace Quillmead::Vostrel
