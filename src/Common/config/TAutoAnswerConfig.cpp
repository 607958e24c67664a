/*
 * Carries the automatic welcome and reply settings between memory and the INI file, turning line
 * breaks into markers on the way out and back on the way in. Loading and the reply text setter
 * share one line splitter, so both yield the same kind of list. Load, save and export touch the
 * operator's record alone, while the reply text getter and setter follow whichever record is
 * active.
 */
#include "Common/config/TAutoAnswerConfig.h"

#include "Common/StringUtil.h"
#include "platform/ini/IniFile.h"

namespace {

const char* const kAutoAnswerSection = "AutoAnswer";
const char* const kCrLfMarker = "@@@###!!!";
const char* const kLfMarker = "@#!@#!@#!";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& line : StringUtil::Split(StringUtil::ReplaceAll(text, "\r\n", "\n"), '\n')) {
        // Trimmed before the test, so a line of blanks is dropped too: "a\r\n  \r\n b" gives "a"
        // and "b".
        std::string t = StringUtil::Trim(line);
        if (!t.empty()) out.push_back(t);
    }
    return out;
}

}  // namespace

TAutoAnswerConfig::TAutoAnswerConfig() : TBaseConfig(kAutoAnswerSection) {}

std::string TAutoAnswerConfig::EncodeLineBreaks(const std::string& text) {
    // CR LF must go first: with the lone LF replaced before it, "a\r\nb" would keep a stray CR
    // beside the LF marker and decode to two breaks.
    std::string s = StringUtil::ReplaceAll(text, "\r\n", kCrLfMarker);
    s = StringUtil::ReplaceAll(s, "<br/>", kCrLfMarker);
    s = StringUtil::ReplaceAll(s, "\n", kLfMarker);
    return StringUtil::ReplaceAll(s, "\r", kCrLfMarker);  // a lone CR would end the INI line too
}

// A "<br/>" or a lone CR shares the CR LF marker and so comes back as CR LF.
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
    Own.AutoWelcome = ini.ReadBool(kAutoAnswerSection, "AutoWelcome", false);
    Own.Welcome = DecodeLineBreaks(ini.ReadString(kAutoAnswerSection, "Welcome", ""));
    Own.AutoResponse = ini.ReadBool(kAutoAnswerSection, "AutoResponse", false);
    // Decoded before the split, because Lines cuts at real line breaks and would take the markers
    // for text.
    Own.Response = Lines(DecodeLineBreaks(ini.ReadString(kAutoAnswerSection, "Response", "")));
    Own.ResponseTimeout = ini.ReadInteger(kAutoAnswerSection, "ResponseTimeout", 60);
    Own.ResponseCount = ini.ReadInteger(kAutoAnswerSection, "ResponseCount", 1);
}

void TAutoAnswerConfig::WriteConfig(IniFile& ini) {
    // Only the operator's own record is a setting; the company's comes from the server.
    ini.WriteBool(kAutoAnswerSection, "AutoWelcome", Own.AutoWelcome);
    ini.WriteString(kAutoAnswerSection, "Welcome", EncodeLineBreaks(Own.Welcome));
    ini.WriteBool(kAutoAnswerSection, "AutoResponse", Own.AutoResponse);
    ini.WriteString(kAutoAnswerSection, "Response", EncodeLineBreaks(StringUtil::Join(Own.Response, "\r\n")));
    ini.WriteInteger(kAutoAnswerSection, "ResponseTimeout", Own.ResponseTimeout);
    ini.WriteInteger(kAutoAnswerSection, "ResponseCount", Own.ResponseCount);
}

bool TAutoAnswerConfig::SaveOwnRecordAs(const std::string& path) {
    IniFile ini(path);
    ini.Clear();
    WriteConfig(ini);
    return ini.UpdateFile();
}
