#pragma once
// The operator right flags read by name (indices into OperatorRights), each with the rights
// code of the login reply that sets it (see OperatorRights.cpp).

#include <cstddef>

namespace Quillmead::Vostrel {

// Any of these lets the operator take online chats: "1_1" .. "101_7".
inline constexpr std::size_t kOnlineServiceRights[] = {0, 1, 2, 3, 5, 6, 8, 9, 10, 11};

inline constexpr std::size_t kRightXhsCard = 11;  // "101_7"
// "102_1" is read both as the invite right and as the right to search the chat history.
inline constexpr std::size_t kRightInvite = 12;            // "102_1"
inline constexpr std::size_t kRightInitiate = 13;          // "102_2"
inline constexpr std::size_t kRightMonitor = 14;           // "1_2"
inline constexpr std::size_t kRightChatRecordAI = 15;      // "102_3"
inline constexpr std::size_t kRightInsert = 16;            // "1_5"
inline constexpr std::size_t kRightIntercept = 17;         // "1_6"
inline constexpr std::size_t kRightCloseOperator = 18;     // "1_3"
inline constexpr std::size_t kRightSeeOthersChats = 19;    // "102_4"
inline constexpr std::size_t kRightSeeOthersChats2 = 20;   // "1_7"
inline constexpr std::size_t kRightManageEmotions = 21;    // "1_9"
inline constexpr std::size_t kRightSendFile = 22;          // "2_8"
inline constexpr std::size_t kRightScreenshot = 23;        // "2_9"
inline constexpr std::size_t kRightVoiceChat = 24;         // "2_14"
inline constexpr std::size_t kRightSatisfaction = 25;      // "103_1"
inline constexpr std::size_t kRightSurveyForm = 26;        // "103_2"
inline constexpr std::size_t kRightAddKnowledge = 27;      // "103_3"
inline constexpr std::size_t kRightTransferLogin = 30;     // "103_4"
inline constexpr std::size_t kRightVideoChat = 32;         // "1_8"
inline constexpr std::size_t kRightMessageLog = 35;        // "103_6", the chat input's history button too
inline constexpr std::size_t kRightCompanyKnowledge = 37;  // "2_2": company replies, pages, files, materials
inline constexpr std::size_t kRightCompanySubjects = 38;   // "1_4"
inline constexpr std::size_t kRightGroupSubjects = 39;     // "104_2"
inline constexpr std::size_t kRightWorkOrderPages = 51;    // "111_1"; also set by the page switches
inline constexpr std::size_t kRightWorkOrder = 52;         // "143_13"
inline constexpr std::size_t kRightWorkOrderB = 53;        // "24_2"
inline constexpr std::size_t kRightWithdrawOwn = 61;       // "103_8": one's own and the AI's messages
inline constexpr std::size_t kRightWithdrawOthers = 62;    // "103_9": other operators' messages
inline constexpr std::size_t kRightStatusSettings = 63;    // "103_10"
inline constexpr std::size_t kRightChatHosting = 64;       // "103_11"
inline constexpr std::size_t kRightGroupFaq = 65;          // "2_15"
inline constexpr std::size_t kRightWorkbench = 66;         // any of "144_1" .. "144_12"
// The call-center rights "147_1" .. "147_6".
inline constexpr std::size_t kRightCallCenter = 67;   // "147_1": the call tab, taking calls
inline constexpr std::size_t kRightBlackList = 70;    // "147_4"
inline constexpr std::size_t kRightCallTask = 71;     // "147_5"
inline constexpr std::size_t kRightCollaborate = 72;  // "147_6"
inline constexpr std::size_t kRightCallSurvey = 73;   // the reply's "ccSurvey"
inline constexpr std::size_t kRightFullNames = 74;    // "108_2": full names and numbers
inline constexpr std::size_t kRightAiAutoFill = 76;   // "103_17": the evaluation panes' AI auto-fill
inline constexpr std::size_t kRightAiBeautify = 77;   // "149_8"
inline constexpr std::size_t kRightRecap = 79;        // "149_11"
inline constexpr std::size_t kRightTextCorrect = 80;  // "149_10"
inline constexpr std::size_t kRightKnowledge = 81;    // "151_1" or "151_2"

}  // namespace Quillmead::Vostrel
