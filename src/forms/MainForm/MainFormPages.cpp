#include "forms/MainForm/MainFormPages.h"

#include <QByteArray>
#include <QString>

#include "forms/MainForm/MainFormNoticeRules.h"

namespace Quillmead::Vostrel {

namespace {

// An identifier from a server message as one query value.
std::string Value(const std::string& text) {
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

}  // namespace

std::string PageParamsSuffix(const std::string& params) {
    return PageParameterSuffix(QString::fromStdString(params)).toStdString();
}

std::string WorkSheetSuffix(const std::string& workOrderId, const std::string& params) {
    if (!workOrderId.empty()) return "&workOrderId=" + Value(workOrderId);
    return PageParamsSuffix(params);
}

std::string WorkBenchNoticeSuffix(const std::string& first, const std::string& second, bool callBack) {
    if (callBack) return "&callBackRemindId=" + Value(first);
    return "&notifyId=" + Value(first) + "&notifyAccepterId=" + Value(second);
}

std::string QualityInspectionParams(const std::string& notifyId, const std::string& accepterId,
                                    const std::string& uniqueId, const std::string& prplType,
                                    const std::string& checkId) {
    return "&notifyId=" + Value(notifyId) + "&notifyAccepterId=" + Value(accepterId) +
           "&uniqueId=" + Value(uniqueId) + "&prplType=" + Value(prplType) + "&checkId=" + Value(checkId);
}

std::string WithTick(const std::string& base, const std::string& suffix, std::uint64_t tick) {
    return base + suffix + "&tm=" + std::to_string(tick);
}

}  // namespace Quillmead::Vostrel
