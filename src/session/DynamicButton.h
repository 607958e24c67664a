#pragma once
// One server-defined navigation or chat-bar button of the dynamic-button message (8022).

#include <string>
#include <vector>

struct STRUCT_DYNAMIC_BUTTON {
    std::string name;
    int type = 1;  // 0 to 3; kinds 0 and 3 have icons to fetch
    std::string urlKey;
    std::string cmd;
    int openStyle = 0;
    bool refresh = true;
    std::string icon;           // address of the button's picture
    std::string iconFile;       // local path of the downloaded picture
    std::string iconCheck;      // address of the selected-state picture; may be empty
    std::string iconCheckFile;  // local path of the downloaded selected-state picture
    std::string ext;            // with its leading "."; ".png" when the message gives none
    std::string fid;
};

using DynamicButtonList = std::vector<STRUCT_DYNAMIC_BUTTON>;
