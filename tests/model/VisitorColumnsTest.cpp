/*
 * Checks the table that ties each VisitorColumn to a language key, a built-in caption and a search
 * rule, along with the lookup from caption back to column. Captions come from the loaded language
 * pack and fall back to the built-in text, so the result depends on process-wide language state.
 * The pack test therefore writes its own pack to a temporary directory, loads it, and switches the
 * language back before it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "TempDir.h"
#include "model/VisitorColumns.h"

namespace Quillmead::Vostrel {
namespace {

TEST(VisitorColumns, BuiltInCaptionsAndLookup) {
    struct Case {
        VisitorColumn column;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {VisitorColumn::Id, "10108", "访客ID"},
        {VisitorColumn::Keywords, "10186", "关键词"},
        {VisitorColumn::Region, "10117", "地区"},
        {VisitorColumn::LastMsgContent, "10187", "最后消息内容"},
        {VisitorColumn::LeaveTime, "10122", "离开时间"},
        {VisitorColumn::ChatSource, "10129", "对话来源"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(VisitorColumnKey(c.column), c.key);
        EXPECT_STREQ(VisitorColumnDefault(c.column), c.text);
        // Without a language pack the caption is the built-in text, byte for byte.
        EXPECT_EQ(VisitorColumnCaption(c.column), c.text);
        EXPECT_EQ(&VisitorColumnCaption(c.column), &VisitorColumnCaption(c.column));  // one text object
        EXPECT_EQ(FindVisitorColumn(c.text), c.column);
    }
    // Keys 10108..10129 in table order, apart from the two later ones.
    int expected = 10108;
    // The two skipped columns have keys 10186 and 10187 and do not advance the counter. The other
    // 22 must run without a gap, which leaves the counter at 10130, one past the last key.
    for (int i = 0; i < static_cast<int>(VisitorColumn::Count); ++i) {
        const auto column = static_cast<VisitorColumn>(i);
        if (column == VisitorColumn::Keywords || column == VisitorColumn::LastMsgContent) continue;
        EXPECT_EQ(std::stoi(VisitorColumnKey(column)), expected++) << i;
    }
    EXPECT_EQ(expected, 10130);
    // The lookup is case-sensitive, and Count is its answer for a caption that it does not know.
    EXPECT_EQ(FindVisitorColumn("访客id"), VisitorColumn::Count);
    EXPECT_EQ(FindVisitorColumn(""), VisitorColumn::Count);
}

TEST(VisitorColumns, WhatTheSearchDoesWithAColumn) {
    const struct {
        VisitorColumn column;
        ColumnSearch search;
    } cases[] = {
        {VisitorColumn::Id, ColumnSearch::Marked},
        {VisitorColumn::State, ColumnSearch::Unsearched},
        {VisitorColumn::LastMsgTime, ColumnSearch::Unsearched},
        {VisitorColumn::LastMsgContent, ColumnSearch::Searched},
        {VisitorColumn::ChatSource, ColumnSearch::Marked},
        {VisitorColumn::Count, ColumnSearch::Unsearched},  // the star column and unknown captions
    };
    // Count is a valid argument here, so a failed caption lookup can be passed straight on.
    for (const auto& c : cases)
        EXPECT_EQ(VisitorColumnSearch(c.column), c.search) << static_cast<int>(c.column);
}

TEST(VisitorColumns, PackTranslatesWhatItHas) {
    namespace fs = std::filesystem;
    const fs::path dir = MakeTempDir("vostrel-columns-");
    fs::create_directories(dir / "Language");
    {
        // The inner scope closes the stream, so the pack is fully written before LoadLanguage
        // reads it.
        std::ofstream pack(dir / "Language" / "en.ini");
        pack << "[String]\n";
        for (int i = 0; i < static_cast<int>(VisitorColumn::Count); ++i) {
            const auto column = static_cast<VisitorColumn>(i);
            // The index still advances, so the number in each later caption stays equal to its
            // column's enum value.
            if (column == VisitorColumn::Region) continue;  // the pack lacks this one
            pack << VisitorColumnKey(column) << "=Column " << i << "\n";
        }
    }
    FileUtil::SetProgramDirOverride(dir.string());
    // Looking a caption up before the load matters: a text kept from this first call would show up
    // as a wrong caption afterwards.
    EXPECT_EQ(VisitorColumnCaption(VisitorColumn::Id), "访客ID");
    ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage("en"));
    // This list is resolved while the English pack is loaded and checked after the switch back, so
    // it must keep its own texts.
    const std::vector<std::string> captions = ResolveVisitorColumnCaptions();
    // The lookups follow the pack loaded now, also after an earlier language was looked up.
    EXPECT_EQ(VisitorColumnCaption(VisitorColumn::Id), "Column 0");
    EXPECT_EQ(FindVisitorColumn("Column 0"), VisitorColumn::Id);
    // A translated column is no longer found by its built-in caption, while Region, which the pack
    // lacks, still is.
    EXPECT_EQ(FindVisitorColumn("访客ID"), VisitorColumn::Count);
    EXPECT_EQ(FindVisitorColumn("地区"), VisitorColumn::Region);
    AppLanguage::GetInstance()->LoadLanguage("zh");
    EXPECT_EQ(FindVisitorColumn("访客ID"), VisitorColumn::Id);
    EXPECT_EQ(VisitorColumnCaption(VisitorColumn::Id), "访客ID");
    // The cleanup comes before the ASSERT below, which would leave the test at once on failure.
    FileUtil::SetProgramDirOverride("");
    fs::remove_all(dir);

    // The checks below index by enum value, so a shorter list must stop the test here.
    ASSERT_EQ(captions.size(), static_cast<size_t>(VisitorColumn::Count));
    EXPECT_EQ(captions[static_cast<int>(VisitorColumn::Id)], "Column 0");
    EXPECT_EQ(captions[static_cast<int>(VisitorColumn::Region)], "地区");
    const int chatSource = static_cast<int>(VisitorColumn::ChatSource);
    EXPECT_EQ(captions[chatSource], "Column " + std::to_string(chatSource));
}

}  // namespace
}  // namespace Quillmead::Vostrel
