// The call-center binding at the stand-in: a normal-phone number is bound only after its voice
// code was checked, by the same operator; a number checked before is refused a new call with a
// message saying so.

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "ServiceTestSupport.h"

using tstest::ServiceTest;

namespace {

std::string CodeOf(const httplib::Result& res) {
    if (!res) return "<no answer>";
    Json::Value root;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    std::string errors;
    const std::string& body = res->body;
    if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors) || !root.isObject())
        return "<not json>";
    return root["code"].asString() + (root.isMember("msg") ? ":" + root["msg"].asString() : "");
}

}  // namespace

TEST_F(ServiceTest, CallCenterBindingNeedsAVerifiedNumber) {
    const std::string session = Login();
    auto cmd = [&](const std::string& query) { return CodeOf(Get("/OperatorServer?cmd=" + query, session)); };
    struct Step {
        const char* query;
        const char* answer;
    };
    const Step steps[] = {
        {"3110&useNormalTel=true&bindTel=13900001111&ringtone=0", "400:号码未经语音验证，不能绑定"},
        {"3110&useNormalTel=false&bindTel=&ringtone=0", "200"},
        {"3110&useNormalTel=maybe&bindTel=1&ringtone=0", "400:useNormalTel must be true or false"},
        {"3108&type=0&clientTel=139%200000&verifyCode=", "400:clientTel must be digits"},
        {"3108&type=0&clientTel=13900001111&verifyCode=", "200"},
        {"3108&type=1&clientTel=13900001111&verifyCode=1111", "400:验证码错误"},
        {"3110&useNormalTel=true&bindTel=13900001111&ringtone=0", "400:号码未经语音验证，不能绑定"},
        {"3108&type=1&clientTel=13900001111&verifyCode=2468", "200"},
        {"3110&useNormalTel=true&bindTel=13900001111&ringtone=0", "200"},
        {"3108&type=0&clientTel=13900001111&verifyCode=", "400:该号码已经认证，无需再次校验"},
    };
    for (const Step& s : steps) EXPECT_EQ(cmd(s.query), s.answer) << s.query;
}
