/*
 * Turns the raw texts of page calls into a ContextMenuText or a PageEvent, keeping no state
 * between calls. ReadPageEvent tries exact names first and the loose "push" match last; an event
 * it does not accept comes back with kind None.
 */
#include "Frame/BrowserFrame/PageEventText.h"

#include <utility>

#include "Common/StringUtil.h"
#include "model/TextUtils.h"

namespace Quillmead::Vostrel {

ContextMenuText ReadContextMenuText(const QString& text) {
    ContextMenuText out;
    for (const std::string& field : StringUtil::SplitDelimitedText(text.toStdString(), ',', '"', true))
        out.fields.append(QString::fromStdString(field));
    if (out.fields.size() == 6) out.downloadUrl = out.fields[5].trimmed();
    return out;
}

PageEvent ReadPageEvent(const std::string& event, const std::string& param) {
    using K = PageEventKind;
    // These two come before the empty check because they are valid without a parameter.
    if (event == "loadingCompleted") return {K::LoadingCompleted, param};
    if (event == "changetToKnowlegeBasePage") return {K::KnowledgeBasePage, param};
    if (param.empty()) return {};
    static const std::pair<const char*, K> kDirect[] = {
        {"AudioUrlClick", K::AudioUrlClick},
        {"PicPreview", K::PicPreview},
        {"OpenWebWindow", K::OpenWebWindow},
        {"SendThirdFUM", K::SendThirdFum},
        {"changeToWorkSheetPage", K::WorkSheetPage},
        {"changeToChatManagePage", K::ChatManagePage},
        {"changeToLeaveWordPage", K::LeaveWordPage},
        {"CallPhone", K::CallPhone},
        {"changToCallRecordPage", K::CallRecordPage},
        {"CallBack", K::CallBack},
        {"AddAttachmentsNotice", K::AttachmentsNotice},
        {"addOrderNotice", K::OrderNotice},
        {"pushXhsCard", K::PushXhsCard},
    };
    // Must run before the "push" search below: "pushXhsCard" holds "push" too and would otherwise
    // become PushJson.
    for (const auto& [name, kind] : kDirect)
        if (event == name) return {kind, param};
    if (event == "outCallTaskDetailPage") return {K::OutCallTaskPage, GetValueFromCommaText(param, "taskId")};
    // Case counts and the position does not: "pushOrder" matches, "PushOrder" gives None.
    if (event.find("push") != std::string::npos) return {K::PushJson, GetJsonValue(param, "jsonMsgType")};
    return {};
}

}  // namespace Quillmead::Vostrel
