#pragma once
// The texts a page hands to its host through the script object, read without the page host:
// the details of a context-menu call and the event name and parameter of a Notify call. Qt Core
// only, so the reading can be fuzzed without a window system.

#include <QString>
#include <QStringList>
#include <string>

namespace Quillmead::Vostrel {

// A context-menu call: comma-delimited fields ('"' quotes, strict). With exactly six fields the
// sixth, trimmed, is the address of a file the menu offers to download ("" when blank).
struct ContextMenuText {
    QStringList fields;
    QString downloadUrl;
};
ContextMenuText ReadContextMenuText(const QString& text);

// What a Notify call asks the client to do. Names are matched exactly; every event but the
// first two needs a parameter, and any other name holding "push" pushes JSON to the visitor.
enum class PageEventKind {
    None,
    LoadingCompleted,
    KnowledgeBasePage,
    AudioUrlClick,
    OutCallTaskPage,
    PicPreview,
    OpenWebWindow,
    SendThirdFum,
    WorkSheetPage,
    ChatManagePage,
    LeaveWordPage,
    CallPhone,
    CallRecordPage,
    CallBack,
    AttachmentsNotice,
    OrderNotice,
    PushXhsCard,
    PushJson,
};

struct PageEvent {
    PageEventKind kind = PageEventKind::None;
    // The parameter, except for the out-call task page (the "taskId" item of the comma text)
    // and pushed JSON (its "jsonMsgType").
    std::string value;
};
PageEvent ReadPageEvent(const std::string& event, const std::string& param);

}  // namespace Quillmead::Vostrel
