#include "model/NavigationList.h"

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

namespace {

std::string Text(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText("String", key, def);
}

}  // namespace

const std::string& TNavigationList::ListText(const char* key, const char* def) const {
    auto it = m_texts.find(key);
    if (it == m_texts.end()) it = m_texts.emplace(key, Text(key, def)).first;
    return it->second;
}

std::string TNavigationList::ChatLine(Visitor* visitor, const char* key, const char* def) const {
    const std::string name = visitor->GetDisplayName();
    const int unread = visitor->GetNewMsgCount();
    std::string line;
    if (unread <= 0) {
        line = FormatTemplateText(ListText(key, def), {name});
    } else {
        const std::string format = ListText(key, def) + "(%d" + " " + ListText("10137", "条新消息") + ")";
        line = FormatTemplateText(format, {name, std::to_string(unread)});
    }
    if (visitor->state == 4) line += ListText("10139", "(正在传送对话)");
    return line;
}

void TNavigationList::AddVisitor(Visitor* visitor) {
    if (!visitor) return;
    int index = -1;
    std::string key;
    if (m_positions.size() == NavVisitorIds.size()) {
        // A visitor the index does not hold is new: no walk through the list.
        key = StringUtil::LowerCase(visitor->id);
        if (auto it = m_positions.find(key); it != m_positions.end()) index = IndexOfVisitor(visitor);
    } else {
        index = IndexOfVisitor(visitor);
    }
    if (index < 0) {
        std::string line;
        switch (NavKind) {
            case 0:
                line = FormatTemplateText(ListText("10133", "访客%s请求对话"), {visitor->GetDisplayName()});
                break;
            case 1:
                if (visitor->currentChat && visitor->currentChat->GetOperator()) {
                    line = FormatTemplateText(
                        ListText("10135", "访客%s与%s"),
                        {visitor->GetDisplayName(), visitor->currentChat->GetOperatorName()});
                }
                break;
            case 2:
                line = ChatLine(visitor, "10138", "与访客%s对话中");
                break;
            case 3:
                line = FormatTemplateText(ListText("10134", "与访客%s的谈话已结束，等待评估"),
                                          {visitor->GetDisplayName()});
                break;
            default:
                break;
        }
        const bool indexed = m_positions.size() == NavVisitorIds.size();
        m_lines.push_back(std::move(line));
        NavVisitorIds.push_back(visitor->id);
        if (indexed) m_positions.emplace(std::move(key), static_cast<int>(NavVisitorIds.size()) - 1);
        return;
    }
    if (NavKind == 2) {
        std::string line = ChatLine(visitor, "10140", "与访客%s对话中");
        if (!line.empty()) m_lines[index] = line;
    }
}

int TNavigationList::IndexOfVisitor(const Visitor* visitor) const {
    if (!visitor) return -1;
    if (m_positions.size() == NavVisitorIds.size()) {
        const auto it = m_positions.find(StringUtil::LowerCase(visitor->id));
        if (it == m_positions.end()) return -1;
        if (it->second < Count() && StringUtil::SameText(NavVisitorIds[it->second], visitor->id))
            return it->second;
    }
    for (size_t i = 0; i < NavVisitorIds.size(); ++i) {
        if (StringUtil::SameText(NavVisitorIds[i], visitor->id)) return static_cast<int>(i);
    }
    return -1;
}

std::string TNavigationList::GetTitle() const {
    std::string title;
    switch (NavKind) {
        case 0:
            title = Text("10141", "排队访客");
            break;
        case 1:
            title = Text("10142", "响应传送");
            break;
        case 2:
            title = Text("10143", "与我对话");
            break;
        case 3:
            title = Text("10144", "等待评估");
            break;
        default:
            return "";
    }
    if (!m_lines.empty()) title += "(" + std::to_string(m_lines.size()) + ")";
    return title;
}

std::string TNavigationList::GetItemsText() const {
    std::string text;
    for (const std::string& line : m_lines) text += line + "\r\n";
    return text;
}

std::string TNavigationList::GetVisitorIdAt(int index) const {
    return index >= 0 && index < static_cast<int>(NavVisitorIds.size()) ? NavVisitorIds[index]
                                                                        : std::string();
}

std::string TNavigationList::GetLineAt(int index) const {
    return index >= 0 && index < Count() ? m_lines[index] : std::string();
}

void TNavigationList::ClearAll() {
    NavVisitorIds.clear();
    m_lines.clear();
    m_positions.clear();
    m_texts.clear();
}

}  // namespace Quillmead::Vostrel
