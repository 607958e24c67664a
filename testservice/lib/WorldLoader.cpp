#include "WorldLoader.h"

#include <json/json.h>

#include <memory>

#include "EmoticonSets.h"
#include "LoginHash.h"
#include "SkillGroupCommands.h"
#include "StaticFile.h"

namespace testservice {

namespace {

std::string Text(const Json::Value& object, const char* name, const std::string& fallback = "") {
    const Json::Value& v = object[name];
    if (v.isString()) {
        return v.asString();
    }
    if (v.isNumeric()) {
        return v.asString();
    }
    return fallback;
}

int Number(const Json::Value& object, const char* name, int fallback) {
    const Json::Value& v = object[name];
    return v.isInt() ? v.asInt() : fallback;
}

bool Flag(const Json::Value& object, const char* name, bool fallback) {
    const Json::Value& v = object[name];
    return v.isBool() ? v.asBool() : fallback;
}

bool ReadAccount(const Json::Value& op, const std::string& company, size_t index, Account& out,
                 std::string& error) {
    const std::string where = "operators[" + std::to_string(index) + "]";
    if (!op.isObject()) {
        error = where + " is not an object";
        return false;
    }
    out.companyId = Text(op, "company", company);
    out.account = Text(op, "account");
    out.operatorId = Text(op, "operatorId");
    if (out.account.empty() || out.operatorId.empty()) {
        error = where + " needs \"account\" and \"operatorId\"";
        return false;
    }
    // Demo data may keep the password in clear; the service itself holds only the hash.
    const std::string password = Text(op, "password");
    out.passwordHash = Text(op, "passwordHash");
    if (out.passwordHash.empty()) {
        if (password.empty()) {
            error = where + " needs \"password\" or \"passwordHash\"";
            return false;
        }
        out.passwordHash = LoginHash::PasswordHash(password, out.companyId, out.account);
    }
    out.name = Text(op, "name", out.account);
    out.nickName = Text(op, "nickName");
    out.groupId = Text(op, "groupId");
    out.skillIds = Text(op, "skillIds");
    out.ptp = Number(op, "ptp", 4);
    out.role = Text(op, "role");
    out.plg = Text(op, "plg");
    out.fun = Text(op, "fun");
    out.nav = Text(op, "nav");
    out.wosm = Text(op, "wosm", "0");
    out.wosi = Text(op, "wosi", "0");
    out.wosn = Text(op, "wosn", "0");
    out.newFeatures = Text(op, "newFeatures");
    out.shopRecommend = Text(op, "shopRecommend", "0");
    out.orderHistory = Text(op, "orderHistory", "0");
    out.accountTypes = Text(op, "accountTypes", "chat");
    out.isAdmin = Flag(op, "isAdmin", out.ptp == 5);
    out.needVerifyCode = Flag(op, "needVerifyCode", false);
    out.enabled = Flag(op, "enabled", true);
    out.billing = Flag(op, "billing", false);
    out.connectTimeout = Number(op, "connectTimeout", 20000);
    out.helpUrl = Text(op, "helpUrl");
    out.offersAi = Flag(op, "showAI", false);
    out.aiOpen = Flag(op, "openAI", false);
    return true;
}

VisitorProfile ReadVisitor(const Json::Value& v) {
    VisitorProfile profile;
    profile.id = Text(v, "id");
    profile.name = Text(v, "name", profile.id);
    profile.ip = Text(v, "ip", profile.ip);
    profile.country = Text(v, "country");
    profile.province = Text(v, "province");
    profile.city = Text(v, "city");
    profile.language = Text(v, "language", profile.language);
    profile.enterUrl = Text(v, "enterUrl");
    profile.channelType = Text(v, "channelType", profile.channelType);
    profile.browser = Text(v, "browser");
    profile.system = Text(v, "system");
    const Json::Value& trail = v["trail"];
    if (trail.isArray())
        for (const Json::Value& page : trail)
            if (page.isObject() && !Text(page, "url").empty())
                profile.trail.push_back({Text(page, "url"), Text(page, "title")});
    const Json::Value& orders = v["orders"];
    if (orders.isArray())
        for (const Json::Value& order : orders)
            if (order.isObject() && !Text(order, "id").empty())
                profile.orders.push_back({Text(order, "id"), Text(order, "goods"), Text(order, "amount"),
                                          Text(order, "state"), Text(order, "date")});
    return profile;
}

}  // namespace

bool WorldLoader::Load(const std::string& folder, World& world, std::string& error) {
    std::string text;
    const std::string path = folder + "/world.json";
    if (!StaticFile::Read(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    return LoadText(text, folder, world, error);
}

bool WorldLoader::LoadText(const std::string& jsonText, const std::string& folder, World& world,
                           std::string& error) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string parseError;
    if (!reader->parse(jsonText.data(), jsonText.data() + jsonText.size(), &root, &parseError)) {
        error = "world.json is not JSON: " + parseError;
        return false;
    }
    if (!root.isObject() || !root["company"].isObject() || Text(root["company"], "id").empty()) {
        error = "world.json needs a \"company\" object with an \"id\"";
        return false;
    }
    const std::string company = Text(root["company"], "id");

    std::vector<Account> accounts;
    const Json::Value& ops = root["operators"];
    if (!ops.isNull() && !ops.isArray()) {
        error = "\"operators\" must be a list";
        return false;
    }
    for (Json::ArrayIndex i = 0; ops.isArray() && i < ops.size(); ++i) {
        Account account;
        if (!ReadAccount(ops[i], company, i, account, error)) {
            return false;
        }
        accounts.push_back(account);
    }

    std::vector<VisitorProfile> visitors;
    for (const auto& v : root["visitors"]) {
        if (v.isObject() && !Text(v, "id").empty()) {
            visitors.push_back(ReadVisitor(v));
        }
    }

    std::vector<ChannelVisitorProfile> channelVisitors;
    for (const auto& v : root["channelVisitors"]) {
        if (!v.isObject() || Text(v, "id").empty()) continue;
        ChannelVisitorProfile p;
        p.id = Text(v, "id");
        p.channelType = Text(v, "channelType", p.channelType);
        p.account = Text(v, "account", p.id);
        p.nickName = Text(v, "nickName", p.id);
        p.tim = Text(v, "tim", p.tim);
        p.roomId = Text(v, "roomId");
        channelVisitors.push_back(p);
    }

    std::vector<ScriptStep> steps;
    const Json::Value& script = root["script"];
    for (const auto& s : script["steps"]) {
        if (!s.isObject()) {
            error = "every script step must be an object";
            return false;
        }
        ScriptStep step;
        step.after = Number(s, "after", 1);
        step.action = Text(s, "action");
        step.visitor = Text(s, "visitor");
        step.text = Text(s, "text");
        step.operatorId = Text(s, "operator");
        if (step.action.empty() || (step.visitor.empty() && step.action != "colleague") || step.after < 0) {
            error = "script step needs \"action\", \"visitor\" and a non-negative \"after\"";
            return false;
        }
        steps.push_back(step);
    }

    CannedContent canned;
    if (!CannedContent::Parse(root["canned"], canned, error)) return false;
    Emoticons emoticons;
    if (!EmoticonSets::Parse(root["emoticons"], emoticons, error)) return false;

    const Json::Value& settings = root["settings"];
    std::vector<SkillGroup> skillGroups;
    if (!SkillGroupCommands::Parse(root["skillGroups"], skillGroups, error)) return false;
    world.Reset();
    SkillGroupCommands::Set(company, std::move(skillGroups));
    world.SetCompany(company, Text(root["company"], "name", company));
    for (const auto& account : accounts) {
        world.Accounts().Put(account);
    }
    world.Script().SetVisitors(visitors);
    world.ChannelSteps().SetCatalogue(channelVisitors);
    world.Script().SetSteps(steps, Flag(script, "repeat", false));
    world.SetCanned(std::move(canned));
    EmoticonSets::Publish(emoticons, world.Published());
    world.UpdateConfig([&](ServiceConfig& config) {
        config.dataDir = folder;
        config.pollPeriodSec = Number(settings, "pollPeriod", config.pollPeriodSec);
        config.verificationCode = Text(settings, "verificationCode", config.verificationCode);
        config.tickMs = Number(settings, "tickMs", config.tickMs);
    });
    return true;
}

}  // namespace testservice
