// Text from the server or a visitor can be long enough to make the regular expressions give
// up; the model must answer with a sane value instead of throwing on the UI thread.
#include <gtest/gtest.h>

#include "model/ChatImgTag.h"
#include "model/CreatJson.h"
#include "model/ImgNodeFlags.h"

using namespace Quillmead::Vostrel;

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(RegexLimits, HugeHostileMarkupNeverThrows) {
    const std::string inputs[] = {
        Repeat("<img a", 20000),
        Repeat("<span style=\"font-family:x\">", 20000),
    };
    for (const auto& in : inputs) {
        std::string summary;
        EXPECT_NO_THROW(summary = ToSummaryText(in, true));
        EXPECT_EQ(summary.find("<img a"), std::string::npos) << "markup must not pass raw";
        EXPECT_NO_THROW(NormalizeImgTags(in));
        std::string html = in;
        EXPECT_NO_THROW(InsertFlagToImgNode(html));
        CreatJson json;
        json.AddMember("content", "\"" + in + "\"", true);
        EXPECT_NO_THROW(json.GetMembersText());
    }
}

}  // namespace
