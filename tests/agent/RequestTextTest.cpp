#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Common/EncodingUtil.h"
#include "XvUpCommand/AgentCommand.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {
namespace {

// A parameter is "&", its name, "=" and its value encoded as a request value, whatever the lengths
// (the short ones are copied piecewise, the long ones as a whole) and whether the value keeps
// every byte or not.
TEST(RequestText, ParametersAreNameAndEncodedValueAtEveryLength) {
    const std::string names = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_abcdefghij";
    const std::string values = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-._!$')*";
    for (size_t n = 0; n <= 40; ++n) {
        for (size_t v = 0; v <= 70; ++v) {
            const std::string name = names.substr(0, n);
            std::string value = values.substr(0, v);
            for (bool encoded : {false, true}) {
                if (encoded && v > 0) value[v / 2] = v % 2 ? ' ' : '&';
                const std::string want = "&" + name + "=" + EncodeHelper::Encode2URLParamValue(value);
                std::string out = "start";
                out += Param(name, value);
                ASSERT_EQ(out, "start" + want) << n << "/" << v;
                // The same written into a request path, and after enough of them that the path
                // outgrows its own room and goes on in a std::string.
                ASSERT_EQ(std::string(CmdPath(1) + Param(name, value)), "/OperatorServer?cmd=1" + want)
                    << n << "/" << v;
                RequestPath path = CmdPath(2);
                std::string expected = "/OperatorServer?cmd=2";
                for (int i = 0; i < 4; ++i) {
                    path += Param(name, value);
                    path += "&x=1";
                    expected += want + "&x=1";
                    ASSERT_EQ(path.View(), expected) << n << "/" << v << "/" << i;
                }
                ASSERT_EQ(std::string(std::move(path)), expected);
            }
        }
    }
    const std::string longValue(300, 'x');
    EXPECT_EQ(CmdPath(1) + Param("v", longValue), "/OperatorServer?cmd=1&v=" + longValue);
    EXPECT_EQ(CmdPath(1) + Param("v", "x", false), "/OperatorServer?cmd=1");
    EXPECT_EQ(std::string(Param("a", "1")) + "", "&a=1");
}

TEST(RequestText, PathsCarryTheServletAndTheCode) {
    EXPECT_EQ(CmdPath(304), "/OperatorServer?cmd=304");
    EXPECT_EQ(ManagerPath(401), "/OperatorManagerServer?cmd=401");
    EXPECT_EQ(DomainCmdPath(3098), std::string(kCmdDomainPlaceholder) + "/OperatorServer?cmd=3098");
    EXPECT_EQ(CmdPath(0), "/OperatorServer?cmd=0");
    EXPECT_EQ(CmdPath(-7), "/OperatorServer?cmd=-7");
    EXPECT_EQ(ManagerPath(INT_MIN), "/OperatorManagerServer?cmd=" + std::to_string(INT_MIN));
    EXPECT_EQ(DomainCmdPath(INT_MAX),
              std::string(kCmdDomainPlaceholder) + "/OperatorServer?cmd=" + std::to_string(INT_MAX));
}

}  // namespace
}  // namespace Quillmead::Vostrel
