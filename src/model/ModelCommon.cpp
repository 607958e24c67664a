#include "model/ModelCommon.h"

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/HtmlSanitizer.h"
#include "Common/Md5.h"
#include "Common/StringUtil.h"
#include "Common/TimeUtil.h"
#include "Common/Utf16.h"
#include "Common/language/AppLanguage.h"
#include "model/TextUtils.h"
#include "session/FastServerDetector.h"

namespace Quillmead::Vostrel::ModelCommon {

std::string LangText(const std::string& section, const std::string& key, const std::string& def) {
    return AppLanguage::GetInstance()->GetText(section, key, def);
}

std::string TimeText(int64_t unixMs) {
    return TimeUtil::UnixMsToTimeText(unixMs);
}
std::string DateTimeText(int64_t unixMs) {
    return TimeUtil::UnixMsToDateTimeText(unixMs);
}

std::string UrlDecode(const std::string& text) {
    if (text.find('%') == std::string::npos && text.find('+') == std::string::npos) return text;
    return DecodeHelper::Decode2URLParamValue(text);
}

std::string Md5Hex(const std::string& text) {
    return GetMd5Hex(text);
}

std::string Trim(const std::string& text) {
    return StringUtil::Trim(text);
}
std::string ToLowerAscii(std::string text) {
    return StringUtil::LowerCase(text);
}
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    return StringUtil::ReplaceAll(text, from, to);
}

std::string ReplaceAllNoCase(const std::string& text, const std::string& from, const std::string& to) {
    return StringUtil::ReplaceAllIgnoreCase(text, from, to);
}

std::u16string ToUtf16(const std::string& text) {
    return Utf16::ToUtf16(text);
}
std::string FromUtf16(const std::u16string& text) {
    return Utf16::FromUtf16(text);
}

bool IsEmojiUnit(char16_t unit, int& len) {
    int kind = 0;
    if (!IsEmojiCharacter(unit, kind)) return false;
    len = kind == 2 ? 2 : 1;
    return true;
}

std::string ReplaceEmoji(const std::string& text, const std::string& replacement) {
    return ReplaceEmojiInText(text, replacement);
}

std::string LocalTimeText(const char* format) {
    return TimeUtil::FormatLocalNow(format);
}

std::string SanitizeHtml(const std::string& html) {
    // Plain text without markup or entities comes out of the sanitiser as it went in, in one copy.
    return HtmlSanitizer::Sanitize(html);
}

std::string SanitizeHtml(std::string&& html) {
    return HtmlSanitizer::SanitizeOwned(std::move(html));
}

std::string FixedServerUrl() {
    return TFastServerDetector::GetInstance()->GetFixedFastServerUrl();
}

std::string ProgramDir() {
    return FileUtil::GetProgramDir();
}

}  // namespace Quillmead::Vostrel::ModelCommon
