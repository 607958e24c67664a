#pragma once
// The address of the chat-record page, before its query: from the program folder when the local
// resources are used, else from the fast server in its debug (jsp) or built (html) form.

#include <QString>
#include <QUrl>
#include <string>

namespace Quillmead::Vostrel {

inline std::string ChatRecordPageAddress(bool local, bool jspDebug, const std::string& serverBase,
                                         const std::string& programDir) {
    if (local) {
        std::string base = programDir;
        if (!base.empty() && base.back() != '/') base += '/';
        return QUrl::fromLocalFile(QString::fromStdString(base + "serviceRecords/dist/chatRecords.html"))
            .toString(QUrl::FullyEncoded)
            .toStdString();
    }
    return serverBase + "/chatClient/refactor/serviceRecords/" + (jspDebug ? "src" : "dist") +
           "/chatRecords." + (jspDebug ? "jsp" : "html");
}

}  // namespace Quillmead::Vostrel
