#include "XvUpCommand/Visitor/GetGroupMembers.h"

#include <json/json.h>

#include <memory>
#include <sstream>

#include "Common/JsonRead.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

GetGroupMembers::GetGroupMembers(std::string roomId_, std::string tim_)
    : roomId(std::move(roomId_)), tim(std::move(tim_)) {
    cmd = 3101;
}

std::string GetGroupMembers::GetRequestUrl() const {
    return CmdPath(cmd) + Param("roomId", roomId) + Param("tim", tim);
}

bool GetGroupMembers::Execute() {
    const bool ok = NewRequest()->Get(FullAddress(GetRequestUrl()), reply);
    // The members are personal data: only the size of the answer is logged.
    LOG_INFO("GetGroupMembers::execute",
             "bRet = " + std::to_string(ok ? 1 : 0) + ", JsonMsg length = " + std::to_string(reply.size()));
    return ok;
}

bool GetGroupMembers::ParseMembers(const std::string& answer, std::vector<stGroupMember>& members) {
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string error;
    try {
        if (!reader->parse(answer.data(), answer.data() + answer.size(), &root, &error)) return false;
    } catch (const std::exception& e) {  // nesting beyond the limit
        LOG_ERROR("GetGroupMembers::DealResponse", std::string("catch error: ") + e.what());
        return false;
    }
    if (!root.isObject()) return false;
    const Json::Value& code = root["errcode"];
    const bool success =
        (code.isString() && code.asString() == "0") || (code.isIntegral() && JsonIntegerText(code) == "0");
    const Json::Value& data = root["data"];
    if (!success || !data.isArray()) return false;
    for (const Json::Value& item : data) {
        if (!item.isObject()) continue;
        stGroupMember m;
        auto text = [&](const char* key, std::string& field) {
            if (item[key].isString()) field = item[key].asString();
        };
        text("wxid", m.wxid);
        text("nickName", m.nickName);
        text("avatarUrl", m.avatarUrl);
        text("roomAlias", m.roomAlias);
        text("corporation", m.corporation);
        if (item["friend"].isBool()) m.friend_ = item["friend"].asBool();
        if (item["contactType"].isInt()) m.contactType = item["contactType"].asInt();
        if (item["coworker"].isBool()) m.coworker = item["coworker"].asBool();
        members.push_back(std::move(m));
    }
    return true;
}

void GetGroupMembers::DealResponse(bool ok) {
    if (!ok) return;
    std::vector<stGroupMember> members;
    if (!ParseMembers(reply, members)) {
        LOG_INFO("GetGroupMembers::DealResponse",
                 "no member list in an answer of " + std::to_string(reply.size()) + " bytes");
        return;
    }
    // An empty list keeps the members the room had.
    if (!members.empty()) CGroupMemberManage::GetInstance()->SetRoomMembers(roomId, members);
}

}  // namespace Quillmead::Vostrel
