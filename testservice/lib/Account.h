#pragma once
// An operator account of the scripted world, with what its login answer grants.

#include <string>

namespace testservice {

struct Account {
    std::string companyId;
    std::string account;
    std::string passwordHash;  // the 88-character hash (LoginHash::PasswordHash); never the password
    std::string operatorId;
    std::string name;
    std::string nickName;
    std::string groupId;
    std::string skillIds;
    int ptp = 4;  // 5 = administrator
    std::string role;
    std::string plg;  // rights codes, comma separated
    std::string fun;  // function switch codes
    std::string nav;  // navigation page codes
    std::string wosm = "0";
    std::string wosi = "0";
    std::string wosn = "0";
    std::string newFeatures;
    std::string shopRecommend = "0";  // the company's side-panel pages, "1" for on
    std::string orderHistory = "0";
    std::string accountTypes = "chat";
    bool isAdmin = false;
    bool needVerifyCode = false;  // every login must answer a verification picture
    bool enabled = true;
    bool billing = false;  // the login reply's "acco": the main menu offers the billing page
    int connectTimeout = 20000;
    std::string helpUrl;
    // The login reply's AI assistant switches: offered ("showAI"), open at the last sign-in ("openAI").
    bool offersAi = false;
    bool aiOpen = false;
    // The call-center account handed out with the login; none when ccNo is empty.
    std::string ccNo;
    std::string ccTel;
    std::string ccPassword;  // sent encrypted
    std::string ccCid;
};

}  // namespace testservice
