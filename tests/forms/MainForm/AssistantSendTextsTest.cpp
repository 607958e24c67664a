#include <gtest/gtest.h>

#include "Frame/ChatAssistant/UnitFUFFrame.h"
#include "Frame/ChatAssistant/UnitFUMFrame.h"
#include "forms/MainForm/MainFormChatRules.h"

namespace Quillmead::Vostrel {
namespace {

// What the files and materials panes put on the send road is read back by the main window with
// every field intact, also names holding the separator or quotes.
TEST(AssistantSendTexts, FileAndMaterialFieldsRoundTrip) {
    const TFUFFrame::FileFields file = {
        {"fid", "F1"},     {"fna", "a|b \"c\".png"}, {"fsz", "12"},     {"fileUrl", "http://h/f?x=1|2"},
        {"fileType", "1"}, {"width", "640"},         {"height", "480"}, {"thumbUrl", ""},
        {"mediaTime", "0"}};
    FileInfo parsed;
    std::string error;
    ASSERT_TRUE(MainFormChat::ParseFrequentFile(TFUFFrame::SendContent(file), parsed, error)) << error;
    EXPECT_EQ(parsed.fileId, "F1");
    EXPECT_EQ(parsed.name, "a|b \"c\".png");
    EXPECT_EQ(parsed.fileUrl, "http://h/f?x=1|2");
    EXPECT_EQ(parsed.fileType, "1");
    EXPECT_EQ(parsed.width, 640);

    const std::vector<TItemDetail> details{{"1", "Sale | 50%", "http://h/p.png", "http://h/a", "say \"hi\""},
                                           {"2", "Second", "", "", ""}};
    MainFormChat::MaterialColumns columns;
    ASSERT_TRUE(MainFormChat::SplitMaterial(TFUMFrame::PayloadText(1, details), false, columns));
    EXPECT_EQ(columns.kind, 1);
    EXPECT_EQ(columns.c[1], (std::vector<std::string>{"Sale | 50%", "Second"}));
    EXPECT_EQ(columns.c[4], (std::vector<std::string>{"say \"hi\"", ""}));
    ASSERT_TRUE(MainFormChat::SplitMaterial(TFUMFrame::PayloadText(1, details), true, columns));
    EXPECT_EQ(columns.c[1], std::vector<std::string>{"Sale | 50%"});  // a wechat visitor: the first article
}

}  // namespace
}  // namespace Quillmead::Vostrel
