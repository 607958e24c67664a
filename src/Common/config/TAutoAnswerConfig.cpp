#include "Common/config/TAutoAnswerConfig.h"

#include "Common/StringUtil.h"
#include "platform/ini/IniFile.h"

namespace {

const char* const kSection = "AutoAnswer";
const char* const kCrLfMarker = "@@@###!!!";
const char* const kLfMarker = "@#!@#!@#!";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& line : StringUtil::Split(StringUtil::ReplaceAll(text, "\r\n", "\n"), '\n')) {
        std::string t = StringUtil::Trim(line);
        if (!t.empty()) out.push_back(t);
    }
    return out;
}

}  // namespace

TAutoAnswerConfig::TAutoAnswerConfig() : TBaseConfig(kSection) {}

std::string TAutoAnswerConfig::EncodeLineBreaks(const std::string& text) {
    std::string s = StringUtil::ReplaceAll(text, "\r\n", kCrLfMarker);
    s = StringUtil::ReplaceAll(s, "<br/>", kCrLfMarker);
    s = StringUtil::ReplaceAll(s, "\n", kLfMarker);
    return StringUtil::ReplaceAll(s, "\r", kCrLfMarker);  // a lone CR would end the INI line too
}

std::string TAutoAnswerConfig::DecodeLineBreaks(const std::string& stored) {
    return StringUtil::ReplaceAll(StringUtil::ReplaceAll(stored, kCrLfMarker, "\r\n"), kLfMarker, "\n");
}

std::string TAutoAnswerConfig::GetResponse() const {
    return StringUtil::Trim(StringUtil::Join(Active().Response, "\r\n"));
}

void TAutoAnswerConfig::SetResponse(const std::string& text) {
    Active().Response = Lines(text);
}

void TAutoAnswerConfig::ReadConfig(const IniFile& ini) {
    Own.AutoWelcome = ini.ReadBool(kSection, "AutoWelcome", false);
    Own.Welcome = DecodeLineBreaks(ini.ReadString(kSection, "Welcome", ""));
    Own.AutoResponse = ini.ReadBool(kSection, "AutoResponse", false);
    Own.Response = Lines(DecodeLineBreaks(ini.ReadString(kSection, "Response", "")));
    Own.ResponseTimeout = ini.ReadInteger(kSection, "ResponseTimeout", 60);
    Own.ResponseCount = ini.ReadInteger(kSection, "ResponseCount", 1);
}

void TAutoAnswerConfig::WriteConfig(IniFile& ini) {
    // Only the operator's own record is a setting; the company's comes from the server.
    ini.WriteBool(kSection, "AutoWelcome", Own.AutoWelcome);
    ini.WriteString(kSection, "Welcome", EncodeLineBreaks(Own.Welcome));
    ini.WriteBool(kSection, "AutoResponse", Own.AutoResponse);
    ini.WriteString(kSection, "Response", EncodeLineBreaks(StringUtil::Join(Own.Response, "\r\n")));
    ini.WriteInteger(kSection, "ResponseTimeout", Own.ResponseTimeout);
    ini.WriteInteger(kSection, "ResponseCount", Own.ResponseCount);
}

bool TAutoAnswerConfig::SaveOwnRecordAs(const std::string& path) {
    IniFile ini(path);
    ini.Clear();
    WriteConfig(ini);
    return ini.UpdateFile();
}
