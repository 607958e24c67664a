#pragma once
// [AutoAnswer]: the automatic welcome and replies. Two records: the operator's own, read from and
// written to the file, and the company's, filled only by the service's company-wide auto-reply
// message and never saved. While IsCompanyManaged is set every getter and setter works on the
// company's record, else on the operator's.
//
// Line breaks cannot stand in an INI value, so texts are stored with markers: CR LF (and "<br/>")
// as "@@@###!!!", a lone LF as "@#!@#!@#!".

#include <string>
#include <vector>

#include "Common/config/TBaseConfig.h"

class TAutoAnswerConfig : public TBaseConfig {
public:
    struct AutoAnswer {
        bool AutoWelcome = false;
        std::string Welcome;  // with real line breaks
        bool AutoResponse = false;
        std::vector<std::string> Response;  // non-empty trimmed lines
        int ResponseTimeout = 60;           // seconds without an operator reply before the first one
        int ResponseCount = 1;              // most automatic replies in one chat
    };

    TAutoAnswerConfig();

    AutoAnswer Own;
    AutoAnswer Company;
    bool IsCompanyManaged = false;

    bool GetAutoWelcome() const { return Active().AutoWelcome; }
    void SetAutoWelcome(bool on) { Active().AutoWelcome = on; }
    std::string GetWelcome() const { return Active().Welcome; }
    void SetWelcome(const std::string& text) { Active().Welcome = text; }
    bool GetAutoResponse() const { return Active().AutoResponse; }
    void SetAutoResponse(bool on) { Active().AutoResponse = on; }
    // The lines joined by CR LF, trimmed at both ends.
    std::string GetResponse() const;
    // The text's lines, each trimmed, empty ones dropped; an empty text empties the list.
    void SetResponse(const std::string& text);
    int GetResponseTimeout() const { return Active().ResponseTimeout; }
    void SetResponseTimeout(int seconds) { Active().ResponseTimeout = seconds; }
    int GetResponseCount() const { return Active().ResponseCount; }
    void SetResponseCount(int count) { Active().ResponseCount = count; }

    // Writes only this section's keys (the operator's own record) into a file of their own.
    bool SaveOwnRecordAs(const std::string& path);

    // The stored form of a text and back.
    static std::string EncodeLineBreaks(const std::string& text);
    static std::string DecodeLineBreaks(const std::string& stored);

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;

private:
    AutoAnswer& Active() { return IsCompanyManaged ? Company : Own; }
    const AutoAnswer& Active() const { return IsCompanyManaged ? Company : Own; }
};
