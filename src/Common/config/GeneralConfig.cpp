#include "Common/config/GeneralConfig.h"

#include <set>
#include <vector>

#include "Common/Constants.h"
#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Common/language/StringTexts.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {

const char* const kGeneralSection = "General";

struct IntKey {
    const char* key;
    int GeneralConfig::*member;
    int def;
};
struct BoolKey {
    const char* key;
    bool GeneralConfig::*member;
    bool def;
};
struct TextKey {
    const char* key;
    std::string GeneralConfig::*member;
    const char* def;
};

const IntKey kInts[] = {
    {"iHttpMaxReadTime", &GeneralConfig::iHttpMaxReadTime, 20000},
    {"iHttpTimerTimeOut", &GeneralConfig::iHttpTimerTimeOut, 30000},
    {"IsRecommend", &GeneralConfig::IsRecommend, 1},
    {"InvisibleFlag", &GeneralConfig::InvisibleFlag, 0},
    {"OpShowType", &GeneralConfig::OpShowType, 0},
    {"MaxSendMsgLength", &GeneralConfig::MaxSendMsgLength, 1024},
    {"OperatorSessionTime", &GeneralConfig::OperatorSessionTime, 300},
    {"WaitForCnt", &GeneralConfig::WaitForCnt, 5},
    {"ViewMode", &GeneralConfig::ViewMode, 0},
    {"TimerSlice", &GeneralConfig::TimerSlice, 1},
    {"AutoStatusTime", &GeneralConfig::AutoStatusTime, 5},
    {"FAQSearchType", &GeneralConfig::FAQSearchType, 0},
    {"FAQSearchCount", &GeneralConfig::FAQSearchCount, 10},
    {"iMaxFileNumber", &GeneralConfig::iMaxFileNumber, 50},
};

const BoolKey kBools[] = {
    {"IsAutoSearchKnowledge", &GeneralConfig::IsAutoSearchKnowledge, true},
    {"IsCloseAssistantWithOutConfirm", &GeneralConfig::IsCloseAssistantWithOutConfirm, false},
    {"IsAutoMonitorOtherOp", &GeneralConfig::IsAutoMonitorOtherOp, false},
    {"IsImageCompress", &GeneralConfig::IsImageCompress, true},
    {"IsCefSingleProcess", &GeneralConfig::IsCefSingleProcess, false},
    {"IsUseLocalResource", &GeneralConfig::IsUseLocalResource, false},
    {"IsPasswordPrompt", &GeneralConfig::IsPasswordPrompt, true},
    {"IsContactOpShowMode", &GeneralConfig::IsContactOpShowMode, true},
    {"IsUseChromeDevTool", &GeneralConfig::IsUseChromeDevTool, false},
    {"IsFUMDebugMode", &GeneralConfig::IsFUMDebugMode, false},
    {"IsUseJspDebugMode", &GeneralConfig::IsUseJspDebugMode, false},
    // Read back like the others: a confirmed "JS刷新" (performance dialog) must survive a restart.
    {"IsJSRefreshCustomerInfo", &GeneralConfig::IsJSRefreshCustomerInfo, false},
    // Read back too: a value that is saved but ignored on the next start would silently revert.
    {"IsCopyBrowserImage", &GeneralConfig::IsCopyBrowserImage, true},
    {"IsEixtMinApp", &GeneralConfig::IsEixtMinApp, false},
    {"IsDontTip", &GeneralConfig::IsDontTip, false},
    {"SortAscend", &GeneralConfig::SortAscend, true},
    {"initMarkStarPrompt", &GeneralConfig::initMarkStarPrompt, true},
    {"IsAutoStatus", &GeneralConfig::IsAutoStatus, true},
    {"IsAutoRun", &GeneralConfig::IsAutoRun, true},
};

const TextKey kTexts[] = {
    {"InvitedChatHint", &GeneralConfig::InvitedChatHint, "欢迎光临"},
    {"verCodeTime", &GeneralConfig::verCodeTime, ""},
    {"ViChatOperationUpOrder", &GeneralConfig::ViChatOperationUpOrder, ""},
    {"ChatAssistantTabOrder", &GeneralConfig::ChatAssistantTabOrder, ""},
    {"DevToolsCompanyMarker", &GeneralConfig::DevToolsCompanyMarker, "QOVANT"},
};

std::string Caption(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

}  // namespace

GeneralConfig::GeneralConfig() : TBaseConfig(kGeneralSection) {}

void GeneralConfig::ApplyLoginTimeouts(int connectTimeout) {
    // The login completion gives the timer 10 s more than the read time (the performance dialog
    // keeps the same relation); the answer's own request time-out is not used for it.
    iHttpMaxReadTime = connectTimeout;
    iHttpTimerTimeOut = connectTimeout + 10000;
}

void GeneralConfig::ReadConfig(const IniFile& ini) {
    for (const auto& k : kInts) this->*k.member = ini.ReadInteger(kGeneralSection, k.key, k.def);
    for (const auto& k : kBools) this->*k.member = ini.ReadBool(kGeneralSection, k.key, k.def);
    for (const auto& k : kTexts) this->*k.member = ini.ReadString(kGeneralSection, k.key, k.def);

    AppLanguage* language = AppLanguage::GetInstance();
    std::string lang = language->GetLanguage();
    iLanguage = AppLanguage::GetLanguageNumber(lang);

    std::string evaluate = language->GetText("TVisitorChatOperationUpFrame", "10046", "对话评估");
    std::string summary = language->GetText("TVisitorChatOperationUpFrame", "10060", "业务小结");
    ViChatOperationUpOrder = StringUtil::ReplaceAll(ViChatOperationUpOrder, evaluate, summary);

    SortGridTitle = ini.ReadString(kGeneralSection, "SortGridTitle" + lang, "");
    ReadGridColumns(ini, lang);
    if (IsGlobalFile()) initMarkStarPrompt = true;
}

void GeneralConfig::ReadGridColumns(const IniFile& ini, const std::string& lang) {
    AppLanguage* language = AppLanguage::GetInstance();
    DefaultGridCol = language->GetStringText(StringTexts::kAvailableGridColumns);
    std::vector<std::string> available = StringUtil::SplitDelimitedText(DefaultGridCol, ',', '"', true);

    if (IsGlobalFile()) {
        // Before login (the global file) the grid shows every column but the star column.
        std::vector<std::string> shown(available.begin() + (available.empty() ? 0 : 1), available.end());
        MinFormGridCol = StringUtil::JoinDelimitedText(shown, ',', '"', true);
        return;
    }

    std::string stored = ini.ReadString(kGeneralSection, "MinFormGridCol" + lang,
                                        language->GetStringText(StringTexts::kDefaultGridColumns));
    std::set<std::string> captions;
    for (const auto& e : available) captions.insert(Caption(e));
    std::vector<std::string> shown;
    for (const auto& e : StringUtil::SplitDelimitedText(stored, ',', '"', true))
        if (captions.count(Caption(e))) shown.push_back(e);

    if (shown.empty()) {
        LOG_INFO(VPOS, "The count of minList is 0 !");
        MinFormGridCol.clear();
        return;
    }
    std::string visitorId = language->GetText("String", StringTexts::kVisitorIdCaption, "访客ID");
    bool hasVisitorId = false;
    for (const auto& e : shown) hasVisitorId = hasVisitorId || Caption(e) == visitorId;
    if (!hasVisitorId) {
        size_t at = Caption(shown.front()) == SharedText::kStarColumnKey ? 1 : 0;
        shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(at), visitorId + "=64");
    }
    MinFormGridCol = StringUtil::JoinDelimitedText(shown, ',', '"', true);
}

void GeneralConfig::WriteConfig(IniFile& ini) {
    for (const auto& k : kInts) ini.WriteInteger(kGeneralSection, k.key, this->*k.member);
    for (const auto& k : kBools) ini.WriteBool(kGeneralSection, k.key, this->*k.member);
    for (const auto& k : kTexts) ini.WriteString(kGeneralSection, k.key, this->*k.member);
    std::string lang = AppLanguage::GetInstance()->GetLanguage();
    ini.WriteString(kGeneralSection, "MinFormGridCol" + lang, MinFormGridCol);
    ini.WriteString(kGeneralSection, "SortGridTitle" + lang, SortGridTitle);
}
