#pragma once
// What the rich edit's source files share: the properties an embedded picture's character format
// carries, and the text conversions at the Qt boundary.

#include <QString>
#include <QTextFormat>
#include <string>

namespace Quillmead::Component::RichEditProperties {

inline constexpr int kPropResource = QTextFormat::UserProperty + 1;  // the picture's number in the edit
inline constexpr int kPropUser = QTextFormat::UserProperty + 2;      // the caller's user value

inline QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string S(const QString& s) {
    return s.toStdString();
}

}  // namespace Quillmead::Component::RichEditProperties
