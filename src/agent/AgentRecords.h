#pragma once
// Small records of the business agent that server messages, commands and windows fill in or
// read without needing the agent itself: picture-compression rules, AI and call-center
// settings, picture notices and the notices of the notification manager.

#include <string>

#include "runtime/PayloadRecords.h"

namespace Quillmead::Vostrel {

// One picture-compression rule: above `size` bytes a picture is sent as JPEG of quality `ratio`.
struct ImageCompressRules {
    float size = 0;
    float ratio = 0;
};

// Personal AI settings: the ones in force and the copy being uploaded.
struct PersonalAIConfigInfo {
    bool reviewEnabled = false;
    int reviewTime = 0;
    bool textCorrectionEnabled = false;
};

// The operator's call-center settings.
struct CC_PERSON_SET_INFO {
    std::string bindTel;
    std::string ringTone;
    std::string callEquipment;  // "1" IP phone
    bool useNormalTel = false;
};

// One picture of the picture-notice message.
struct ImgNotifyItem {
    std::string url;
    std::string fileName;
    std::string target;
    std::string desc;
    std::string localPath;
    int showTime = 0;
};

// An operator balloon: state 1 online, 2 offline.
struct NotifyOpParameter {
    enum State : int { CameOnline = 1, WentOffline = 2 };
    std::string operatorId;
    std::string operatorName;
    int state = CameOnline;
};

// A system notice of the notification manager (scene 8 for the forced-offline notices): the
// scene, the visitor the notice is about (empty: none; a click then selects no visitor), the
// text shown, and the level (1 for the forced-offline notices; kept, not read).
struct NotifySysParameter {
    int type = 8;
    std::string title;
    std::string content;
    int id = 1;
};

// A chat notice of the notification manager (scene 12 for operator chat messages).
struct NotifyChatParameter {
    int scene = 12;
    std::string text;
    OpChatID chat;
    std::string title;
    std::string content;
    int value = 0;
};

}  // namespace Quillmead::Vostrel
