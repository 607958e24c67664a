// The texts a page hands to its host: the context-menu details and a Notify event with its
// parameter. Input: the context-menu text, or fields cut at 0x1F (event, parameter, a value).
// Oracle: the download address comes only with six fields and is the sixth one trimmed, fields
// written in quotes read back the same, and the task id and JSON type a page writes are the
// values read.
#include <json/json.h>

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "Common/Utf16.h"
#include "Frame/BrowserFrame/PageEventText.h"
#include "FuzzSupport.h"

using namespace Quillmead::Vostrel;

namespace {

QString Quoted(const QStringList& fields) {
    QStringList out;
    for (QString f : fields) out << u'"' + f.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return out.join(u',');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const QString text = QString::fromStdString(in);

    const ContextMenuText menu = ReadContextMenuText(text);
    if (menu.fields.size() == 6)
        FUZZ_CHECK(menu.downloadUrl == menu.fields[5].trimmed(), in);
    else
        FUZZ_CHECK(menu.downloadUrl.isEmpty(), in);
    if (!in.empty() && in.find('\0') == std::string::npos) FUZZ_CHECK(!menu.fields.isEmpty(), in);
    const QString quoted = Quoted(menu.fields);
    FUZZ_CHECK(ReadContextMenuText(quoted).fields == menu.fields, quoted.toStdString());

    const std::vector<std::string> f = fuzzing::Fields(in, 3);
    const PageEvent event = ReadPageEvent(f[0], f[1]);
    if (f[1].empty() && f[0] != "loadingCompleted" && f[0] != "changetToKnowlegeBasePage")
        FUZZ_CHECK(event.kind == PageEventKind::None, f[0]);
    if (event.kind == PageEventKind::PushJson) FUZZ_CHECK(f[0].find("push") != std::string::npos, f[0]);
    if (event.kind != PageEventKind::None && event.kind != PageEventKind::PushJson &&
        event.kind != PageEventKind::OutCallTaskPage)
        FUZZ_CHECK(event.value == f[1], f[0]);

    // A page's own parameters carry the value read back.
    const std::string& v = f[2];
    if (v.find_first_of(std::string(",\0", 2)) == std::string::npos && !v.empty() && v[0] != '"') {
        const std::string param = "x=1,TASKID=" + v + ",taskId=other";
        const PageEvent task = ReadPageEvent("outCallTaskDetailPage", param);
        FUZZ_CHECK(task.kind == PageEventKind::OutCallTaskPage && task.value == v, param);
    }
    if (Utf16::IsValidUtf8(v)) {
        Json::Value root(Json::objectValue);
        root["jsonMsgType"] = v;
        root["data"] = f[1];
        Json::StreamWriterBuilder writer;
        writer["emitUTF8"] = true;
        const std::string json = Json::writeString(writer, root);
        const PageEvent push = ReadPageEvent("pushGoods", json);
        FUZZ_CHECK(push.kind == PageEventKind::PushJson && push.value == v, json);
    }
    return 0;
}
