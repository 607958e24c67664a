/*
 * Helpers without state of their own that the chat messages use to read elements, check addresses
 * and show notices. Values from the wire that do not fit are turned into an empty string rather
 * than an error, so callers need to cope with "".
 */
#include "XvDownMessage/Chat/ChatMsgUtil.h"

#include <tinyxml2.h>

#include <string_view>

#include "Common/HtmlHelper.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentRecords.h"
#include "platform/xml/NativeXml.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"

namespace Quillmead::Vostrel::ChatMsg {

std::string Text(const char* key, const char* fallback) {
    return AppLanguage::GetInstance()->GetText("String", key, fallback);
}

void Notify(const AgentFaces& agent, int scene, const std::string& vid, const OpChatID& chat,
            const std::string& title, const std::string& content, int unread) {
    NotifyChatParameter notice;
    // The record's fields are general ones: text carries the visitor id and value the unread
    // count.
    notice.scene = scene;
    notice.text = vid;
    notice.chat = chat;
    notice.title = title;
    notice.content = content;
    notice.value = unread;
    if (agent.events->NotifyChatNotice(notice)) return;
    LOG_INFO("ChatMsg::Notify", "scene " + std::to_string(scene) + " of " + vid + ", " +
                                    std::to_string(content.size()) + " bytes");
}

std::string TextWithChildren(const Xml::XmlNode& element) {
    const tinyxml2::XMLElement* e = element.Raw();
    if (!e) return "";
    std::string text;
    // GetText gives null when the element does not begin with text, and assigning null to a string
    // is undefined, hence the test. It reads only the leading text: "<m>a<b>c</b>d</m>" gives
    // "ac", without the "d" after the child. Grandchildren are not visited.
    if (const char* own = e->GetText()) text = own;
    for (const tinyxml2::XMLElement* child = e->FirstChildElement(); child;
         child = child->NextSiblingElement())
        if (const char* value = child->GetText()) text += value;
    return text;
}

std::string SizeText(int width, int height) {
    // 640 and 480 give "640,480"; 640 and 0 give "", so a half-known size is never passed on.
    return width > 0 && height > 0 ? std::to_string(width) + "," + std::to_string(height) : std::string();
}

bool IsPictureName(const std::string& fileName) {
    // Upper case and with the dot, because the extension is cut from the dot on and upper-cased
    // before comparing. A new entry needs the same form.
    static constexpr std::string_view kPictures[] = {".JPG", ".JPEG", ".JPE", ".JFIF", ".GIF",
                                                     ".TIF", ".TIFF", ".PNG", ".ICO",  ".BMP"};
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    // "scan.tar.png" gives ".PNG" and matches; a name ending in a dot gives "." and does not.
    const std::string extension = StringUtil::UpperCase(fileName.substr(dot));
    for (std::string_view picture : kPictures)
        if (extension == picture) return true;
    return false;
}

std::string WebAddress(const std::string& url, const char* category) {
    const std::string trimmed = StringUtil::Trim(url);
    // An empty address is returned without a warning, as a missing link is not an error.
    if (trimmed.empty() || HtmlHelper::IsPlainWebAddress(trimmed)) return trimmed;
    AnswerLog::Warn(category,
                    "address of " + std::to_string(url.size()) + " bytes is no web address; dropped");
    return "";
}

void ReadArticles(const Xml::XmlNode& element, std::vector<std::string>& titles,
                  std::vector<std::string>& picUrls, std::vector<std::string>& clickUrls,
                  std::vector<std::string>& descriptions, const char* category) {
    const Xml::XmlNode articles = element.FirstElement();
    // The count is tested first, so the name is only looked at when there is exactly one child.
    // Any other shape adds nothing and is not logged.
    if (element.ElementCount() == 1 && StringUtil::LowerCase(articles.Name()) == "articles") {
        for (const Xml::XmlNode& a : articles.Elements()) {
            // The four lists grow together, so one index means the same article in all of them. A
            // dropped link still adds "" and keeps them aligned. The lists are not cleared first:
            // articles are appended to what the caller passes.
            titles.push_back(a.ReadAttributeString("title"));
            picUrls.push_back(a.ReadAttributeString("imageUrl"));
            clickUrls.push_back(WebAddress(a.ReadAttributeString("clickUrl"), category));
            descriptions.push_back(a.ReadAttributeString("desc"));
        }
    }
}

}  // namespace Quillmead::Vostrel::ChatMsg
