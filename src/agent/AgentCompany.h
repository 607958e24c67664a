#pragma once
// The company's settings and switches as the login reply and the settings messages give them:
// function switches, AI and sending rules, forbidden words, page switches and the side panel's
// pages. Part of the agent's fields (agent/AgentFields.h).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "agent/AgentRecords.h"
#include "session/CompanyPageSwitches.h"
#include "session/FunctionControl.h"

namespace Quillmead::Vostrel {

struct AgentCompany {
    // Company function switches of the login reply; the agent owns the record it was given.
    std::unique_ptr<FunctionControl> FunctionCtrl;
    bool WaterMarkEnabled = false;
    bool ShowBillingInfo = false;
    int WithdrawTimeLimit = -1;
    int IAGlobalEnable = 0;
    std::string FileServerUrl;
    std::vector<ImageCompressRules> CompressRules;  // ascending size
    std::atomic<bool> AIFormEnabled{false};
    std::atomic<bool> AIRobotSummaryEnabled{false};
    std::atomic<bool> AIChatTransferSummaryEnabled{false};
    std::atomic<bool> AIChatReviewEnabled{false};
    std::atomic<bool> AIChatHistoryEnabled{false};
    std::atomic<bool> ShowAI{false};
    std::atomic<bool> OpenAIFlag{false};
    bool AIInputSwitch = true;
    std::vector<std::string> OpNotifyList;
    std::vector<std::unique_ptr<ImgNotifyItem>> ImgNotifyList;
    bool ForbiddenWordsEnabled = true;
    std::string ForbiddenWordsText;  // notice template; "xx" stands for the word found
    std::string ForbiddenWords;      // words separated by "&"
    std::string WeComForbiddenWords;
    std::string FontName = "微软雅黑";
    bool SatisfactionEnabled = true;
    std::string PageSwitchA;
    std::string PageSwitchB;
    std::string PageSwitchC;
    std::string DownloadFileUrl;
    int MaxSendFileLength = 5;  // megabytes
    PersonalAIConfigInfo PersonalAIConfig;
    PersonalAIConfigInfo PersonalAIConfigEdit;
    // Further company settings of the settings messages.
    std::string AcceptFileSuffixes;  // empty: every suffix
    std::string ContactParam;
    std::string UploadUrl;
    std::string HelpUrl;
    std::string AbilityValue;
    bool WithdrawEnabled = false;
    // The company's shopping-recommendation and order-history pages of the side panel.
    CompanyPageSwitches CompanyPages;
    // The buttons of the server-defined button messages already handed to the windows.
    std::set<std::string> AnnouncedButtonKeys;
    // Newest picture-notice message: a slower download of an older one is dropped.
    uint64_t ImgNotifyGeneration = 0;
    static constexpr std::size_t kSwitchAutoSearch = 14;         // "11_16"
    static constexpr std::size_t kSwitchSearchChatHistory = 13;  // "102_1"
    static constexpr std::size_t kSwitchChatRecordAI = 41;       // "102_3"
    static constexpr std::size_t kSwitchAssistantHosting = 45;   // "133_1"
    static constexpr std::size_t kSwitchGroupFaq = 43;           // "101_2"
    static constexpr std::size_t kSwitchWorkOrderWaiting = 52;   // "144_4"
    static constexpr std::size_t kSwitchChatSummary = 46;        // "133_2"
};

}  // namespace Quillmead::Vostrel
