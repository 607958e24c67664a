#pragma once
// Every address of the service's pages, built in one place from the current server and the
// logged-in operator: a page type (the small numbers panes pass) selects the builder, the
// pane's own query tail is appended. Nothing is cached: each call reads the state of the moment.

#include <functional>
#include <map>
#include <string>

namespace Quillmead::Vostrel {

class Visitor;

// The visitor's values of one page address; the caller owns the record. Each field travels
// under the query key of its name, operatorId under "Operator".
struct VisitorPageParams {
    std::string operatorId;
    std::string visitorID;
    std::string urlKey;
    std::string userId;
    std::string type;
    std::string mobileNo;
    std::string page;
    std::string loginName;
    std::string msgId;
    std::string enterUrl;
    std::string userIp;
    std::string memo;
    std::string remark;
    std::string cookieId;
    std::string imType;
    std::string contactId;
    std::string imAccount;
    std::string tim;
    std::string extraInfo;
};

class TPageUrlManager {
public:
    static TPageUrlManager& Instance();

    // The page type's address with `extra` appended as it is; "" for a type without a page.
    std::string GetPageUrl(int pageType, const std::string& extra = "") const;
    bool HasPage(int pageType) const { return m_builders.count(pageType) != 0; }

    // Fills `params` from the visitor (when given) and returns its visitor part, encoded as one
    // query value.
    std::string GetVisitorParams(const Visitor* visitor, VisitorPageParams& params) const;
    // The address of a server-defined page. The single visitor values are encoded one by one,
    // so that a visitor's text cannot add query items of its own.
    std::string GetDynamicPageUrl(const Visitor* visitor, const std::string& urlKey, const std::string& cmd,
                                  bool withVisitorParams) const;

    // The server part: server + "/OperatorServer?loginServerUrl=" + the encoded server.
    std::string ServerBase() const;
    std::string StandardUrl(const std::string& pageKey) const;

    // Where the values come from; the program leaves the defaults (the server detector and
    // the business agent), tests put their own.
    struct Sources {
        std::function<std::string()> server;
        std::function<std::string()> operatorId;
        std::function<std::string()> pageSwitchA;
        std::function<std::string()> pageSwitchB;
    };

private:
    friend struct PageUrlManagerTestAccess;
    TPageUrlManager();
    std::string Server() const;
    std::string OperatorId() const;

    std::map<int, std::function<std::string()>> m_builders;
    Sources m_sources;
};

}  // namespace Quillmead::Vostrel
