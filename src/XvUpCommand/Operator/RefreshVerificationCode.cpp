#include "XvUpCommand/Operator/RefreshVerificationCode.h"

#include <json/json.h>

#include <exception>
#include <memory>

#include "Common/JsonRead.h"
#include "Common/StringUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

RefreshVerificationCode::RefreshVerificationCode(std::string verKey_) : verKey(std::move(verKey_)) {
    cmd = 3100;
}

std::string RefreshVerificationCode::GetRequestUrl() const {
    RequestPath url = CmdPath(cmd);
    if (!verKey.empty()) url += Param("verKey", verKey);
    return url;
}

bool RefreshVerificationCode::Execute() {
    std::vector<std::string> servers = SessionContext::GetInstance().GetConfiguredServers();
    std::string server = servers.empty() ? std::string() : servers.front();
    while (!server.empty() && server.back() == '/') server.pop_back();
    std::string answer;
    bool ok = false;
    try {
        Net::HttpRequestPtr request = Net::HttpRequestFactory::CreateIndyHttpRequest(false, "");
        SetupHttpRequest(request, false, false);
        ok = request->Get(server + GetRequestUrl(), answer);
    } catch (const std::exception& e) {
        LOG_ERROR("RefreshVerificationCode::ToSend", e.what());
        ok = false;
    }
    picture = StringUtil::Trim(answer);
    return ok && !picture.empty();
}

void RefreshVerificationCode::ParseAnswer(const std::string& answer, std::string& key, std::string& image) {
    key.clear();
    image.clear();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!ReadJson(*reader, answer, root, errors) || !root.isObject()) return;
    const Json::Value& code = root["code"];
    std::string codeText = code.isString() ? code.asString() : code.isIntegral() ? JsonIntegerText(code) : "";
    const Json::Value& data = root["data"];
    if (codeText != "200" || !data.isObject()) return;
    if (data["image"].isString()) image = data["image"].asString();
    if (data["verKey"].isString()) key = data["verKey"].asString();
}

void RefreshVerificationCode::DealResponse(bool ok) {
    if (!ok) return;
    std::string key, image;
    try {
        ParseAnswer(picture, key, image);
    } catch (const std::exception& e) {
        LOG_ERROR(std::string("catch error: ") + e.what(), "");
        return;
    }
    Listener& listener = AgentReplies::GetListener();
    dispatch_main([&listener, key, image] { listener.OnVerificationCodeImage(key, image); },
                  Position("DealResponse"), false);
}

}  // namespace Quillmead::Vostrel
