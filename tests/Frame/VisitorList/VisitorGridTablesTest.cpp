// The visitor grid's tables without a window: the column list of the settings, the layout over
// the grid's width, the cell markup and its search marks, and the view kept across a rebuild.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>
#include <memory>

#include "Frame/VisitorList/MiniHtmlCell.h"
#include "Frame/VisitorList/VisitorCellDelegate.h"
#include "Frame/VisitorList/VisitorGridColumns.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "Frame/VisitorList/VisitorGridRows.h"
#include "Frame/VisitorList/VisitorViewKeeping.h"
#include "agent/AgentFaces.h"
#include "forms/TestApp.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

using namespace VisitorGrid;

std::string Describe(const std::vector<GridColumn>& columns) {
    std::string out;
    for (const GridColumn& c : columns)
        out += (out.empty() ? "" : ",") + c.caption + "=" + std::to_string(c.width);
    return out;
}

TEST(VisitorGridColumns, ListTextGivesColumnsAtTheScale) {
    struct Case {
        const char* list;
        double scale;
        const char* columns;
        int errors;
    } cases[] = {
        {"访客ID=64,状态=80", 1, "空白=26,访客ID=64,状态=80", 0},
        // A leading blank entry gives the blank column its place, never its width.
        {"空白=40,访客ID=64", 1, "空白=26,访客ID=64", 0},
        {"访客ID=64,状态=abc", 1.5, "空白=39,访客ID=96,状态=90", 1},
        {"访客ID=64,状态=", 1, "空白=26,访客ID=64,状态=60", 1},
        {"访客ID=64,姓名", 1, "空白=26,访客ID=64,姓名=60", 1},
        {"访客ID=0,状态=85.3333333333333", 1, "空白=26,访客ID=0,状态=85", 0},
        // A repeated caption takes the first entry's width; an unknown caption is a column.
        {"状态=80,未知=50,状态=120", 1, "空白=26,状态=80,未知=50,状态=80", 0},
        {"访客ID=-5,状态=1e9", 1, "空白=26,访客ID=0,状态=60", 1},
        {"", 1, "", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(Describe(ParseColumnList(c.list, c.scale, &errors)), c.columns) << c.list;
        EXPECT_EQ(static_cast<int>(errors.size()), c.errors) << c.list;
    }
}

TEST(VisitorGridColumns, SavedListRoundTripsAtScaleOneAndAHalf) {
    const std::string list = "空白=26,访客ID=64,状态=0,\"a,b=85.5\"";
    const std::vector<GridColumn> columns = ParseColumnList(list, 1.5, nullptr);
    EXPECT_EQ(Describe(columns), "空白=39,访客ID=96,状态=0,a,b=128");
    // 128 / 1.5 is written with its fraction; parsed again it gives the same pixels.
    const std::string saved = SaveColumnList(columns, 1.5);
    EXPECT_EQ(saved, "空白=26,访客ID=64,状态=0,\"a,b=85.3333333333333\"");
    EXPECT_EQ(Describe(ParseColumnList(saved, 1.5, nullptr)), Describe(columns));
}

TEST(VisitorGridColumns, HeaderMarkupAndSortKeys) {
    EXPECT_EQ(MakeHeaderText("状态"), "<FONT VALIGN=\"CENTER\">状态</FONT>");
    EXPECT_EQ(MakeHeaderText(MakeHeaderText("状态")), MakeHeaderText("状态"));
    EXPECT_EQ(ColumnCaption(MakeHeaderText("访客ID")), "访客ID");
    EXPECT_EQ(ColumnCaption("plain"), "plain");
    const auto columns = ParseColumnList("访客ID=64,状态=80", 1, nullptr);
    EXPECT_EQ(KeptSortCaptions("状态,没有", columns), std::vector<std::string>{"状态"});
    EXPECT_TRUE(KeptSortCaptions("", columns).empty());
    CaptionIndex index;
    index.Rebuild(columns);
    EXPECT_EQ(index.Find("状态"), 2);
    EXPECT_EQ(index.Find("没有"), -1);
}

TEST(VisitorGridColumns, NarrowBoxGivesTheTightestColumnItsMinimum) {
    const auto columns = ParseColumnList("访客ID=100,姓名=100,状态=0", 1, nullptr);
    // Minimums by caption width: the name column needs 80, the id column 40.
    const SizeItems items =
        MeasureSizes(columns, 1, [](const std::string& c) { return c == "姓名" ? 65.0 : 25.0; });
    ASSERT_EQ(items.count("状态"), 0u);  // hidden columns have no entry
    // Wide box: shares.
    GridLayout wide = LayoutColumns(columns, items, 452, 1);
    EXPECT_EQ(wide.widths[0], 26);
    EXPECT_EQ(wide.widths[1], 200);
    EXPECT_EQ(wide.widths[2], 226);  // the last shown column takes what rounding leaves
    EXPECT_EQ(wide.widths[3], 0);
    EXPECT_EQ(wide.gridWidth, 452);
    // Narrow box: the grid grows until the name column gets exactly 80.
    GridLayout narrow = LayoutColumns(columns, items, 150, 1);
    EXPECT_EQ(narrow.widths[2], 80);
    EXPECT_GT(narrow.gridWidth, 150);
    EXPECT_EQ(narrow.widths[3], 0);
}

TEST(VisitorGridMarkup, RunsOfCellTexts) {
    auto runs = ParseCellMarkup(CellEscape("<img src=x>") + ImageMarkup(12));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].kind, CellRun::Kind::Text);
    EXPECT_EQ(runs[0].text, "<img src=x>");
    EXPECT_EQ(runs[1].kind, CellRun::Kind::Image);
    EXPECT_EQ(runs[1].image, 12);

    runs = ParseCellMarkup(
        "<FONT VALIGN=\"CENTER\">a</FONT><FONT bgcolor=\"clRed\" VALIGN=\"CENTER\">b</FONT>"
        "<a href=\"https://x.test/?a=1&amp;b=2\">t&lt;</a><script>x</script>< 3 &bogus; &#x41;");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].red);
    EXPECT_TRUE(runs[1].red);
    EXPECT_EQ(runs[2].kind, CellRun::Kind::Link);
    EXPECT_EQ(runs[2].href, "https://x.test/?a=1&b=2");
    EXPECT_EQ(runs[2].text, "t<");
    // Unknown tags vanish, their text stays text; a stray "<" and a bad entity are text.
    EXPECT_EQ(runs[3].text, "x< 3 &bogus; A");
    EXPECT_EQ(CellPlainText("<IMG src=\"idx:5\"align=\"center\">"), "");
    EXPECT_TRUE(ParseCellMarkup("<IMG src=\"idx:x5\">").empty());
}

TEST(VisitorGridMarkup, SearchMatchesAreMarkedInRed) {
    const std::string plain = "<FONT VALIGN=\"CENTER\">";
    const std::string red = "<FONT bgcolor=\"clRed\" VALIGN=\"CENTER\">";
    const std::string end = "</FONT>";
    for (const char* search : {"b", "B", " b "})
        EXPECT_EQ(GetHighLightText("abcab", search),
                  plain + "a" + end + red + "b" + end + plain + "ca" + end + red + "b" + end + plain + end)
            << search;
    EXPECT_EQ(GetHighLightText("abcab", ""), plain + "abcab" + end);
    EXPECT_EQ(GetHighLightText("", "b"), plain + end);
    // Text after a picture is never searched; markup in the search text is text.
    EXPECT_EQ(GetHighLightText("x" + ImageMarkup(9) + "x", "x"),
              plain + end + red + "x" + end + plain + end + ImageMarkup(9) + plain + "x" + end);
    EXPECT_EQ(GetHighLightText(CellEscape("a<b>"), "<b>"),
              plain + "a" + end + red + "&lt;b&gt;" + end + plain + end);
    // Regular-expression characters are plain characters.
    EXPECT_EQ(GetHighLightText("a.*b", ".*"), plain + "a" + end + red + ".*" + end + plain + "b" + end);
}

TEST(VisitorGridCells, FittingKeepsPicturesAndCutsText) {
    TestApp();
    QFont font;
    font.setPixelSize(14);
    const QFontMetrics fm(font);
    const int image = 20;
    auto fit = [&](const std::string& markup, int width, bool attention = false) {
        return WriteCellMarkup(FitRuns(ParseCellMarkup(markup), attention, width, font, image));
    };
    const std::string plain = "<FONT VALIGN=\"CENTER\">";
    const std::string end = "</FONT>";
    // A text that fits stays as it is.
    EXPECT_EQ(fit("Ann", 200), plain + "Ann" + end);
    // Too wide: cut with "..." inside the width less its margin.
    const std::string cut = fit(std::string(60, 'W'), 100);
    EXPECT_NE(cut.find("..."), std::string::npos);
    EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(CellPlainText(cut))), 95);
    // The mini-program picture: the cut text, the picture, then "...".
    const std::string mini = fit(std::string(60, 'W') + ImageMarkup(kImgXiaohongshu), 120);
    const size_t pic = mini.find(ImageMarkup(kImgXiaohongshu));
    ASSERT_NE(pic, std::string::npos) << mini;
    EXPECT_EQ(mini.substr(mini.size() - (plain + "..." + end).size()), plain + "..." + end);
    EXPECT_EQ(mini.substr(0, pic).find("..."), std::string::npos);
    EXPECT_EQ(fit("Ann" + ImageMarkup(kImgXiaohongshu), 200),
              plain + "Ann" + end + ImageMarkup(kImgXiaohongshu));
    // A leading picture stays whole; the attention column is never cut.
    const std::string lead = fit(ImageMarkup(9) + std::string(60, 'W'), 100);
    EXPECT_EQ(lead.rfind(ImageMarkup(9), 0), 0u);
    EXPECT_NE(lead.find("..."), std::string::npos);
    const std::string hints = ImageMarkup(13) + ImageMarkup(56) + ImageMarkup(57) + ImageMarkup(58);
    EXPECT_EQ(fit(hints, 30, true), hints);
    // Every picture of the rows has a program picture.
    for (int index : {0,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17, 18, 19,
                      20, 21, 26, 34, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60})
        EXPECT_FALSE(GridPictureName(index).isEmpty()) << index;
    EXPECT_TRUE(GridPictureName(2).isEmpty());
}

// A grid of cells painted by the delegate, as the visitor grid holds them.
struct PaintedGrid {
    QStandardItemModel model{3, 2};
    VisitorCellDelegate delegate;
    QTableView view;

    explicit PaintedGrid(const std::function<void(PaintedGrid&)>& state) {
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.horizontalHeader()->hide();
        view.verticalHeader()->hide();
        view.setShowGrid(false);
        view.resize(360, 120);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column) {
                SetCell(row, column,
                        "<FONT VALIGN=\"CENTER\">Visitor " + std::to_string(row) + " abc 你好</FONT>");
                model.setData(model.index(row, column), QColor(Qt::white), Qt::BackgroundRole);
            }
        view.setColumnWidth(0, 170);
        view.setColumnWidth(1, 170);
        state(*this);
        view.show();
    }
    void SetCell(int row, int column, const std::string& markup) {
        model.setData(model.index(row, column), QString::fromStdString(markup), VisitorGridModel::MarkupRole);
    }
    QImage Grab() {
        view.viewport()->update();
        QCoreApplication::processEvents();
        return view.viewport()->grab().toImage();
    }
};

// The delegate keeps cells laid out between paints: a grid painted on through each change
// shows what a grid painted afresh in that state shows, and each change shows.
TEST(VisitorGridCells, CellsKeptBetweenPaintsFollowEachChange) {
    TestApp();
    const std::vector<std::pair<const char*, std::function<void(PaintedGrid&)>>> steps = {
        {"a cell's text",
         [](PaintedGrid& g) { g.SetCell(1, 0, "<FONT VALIGN=\"CENTER\">Anna waits</FONT>"); }},
        {"a narrower column", [](PaintedGrid& g) { g.view.setColumnWidth(1, 60); }},
        {"a search",
         [](PaintedGrid& g) {
             g.delegate.search = QStringLiteral("abc");
             g.delegate.highlighted = [](int) { return true; };
         }},
        {"another search", [](PaintedGrid& g) { g.delegate.search = QStringLiteral("你好"); }},
        {"a larger font",
         [](PaintedGrid& g) {
             QFont f = g.view.font();
             f.setPixelSize(17);
             g.view.setFont(f);
         }},
    };
    PaintedGrid kept([](PaintedGrid&) {});
    QImage before = kept.Grab();
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].second(kept);
        const QImage now = kept.Grab();
        PaintedGrid fresh([&](PaintedGrid& g) {
            for (size_t j = 0; j <= i; ++j) steps[j].second(g);
        });
        EXPECT_NE(now, before) << steps[i].first << " shows";
        EXPECT_EQ(now, fresh.Grab()) << steps[i].first;
        before = now;
    }
}

TEST(VisitorGridCells, HoverTextsOfCells) {
    TestApp();
    Visitor v("v-1");
    v.atf = true;
    v.attentions = {{1, 0}, {2, 3}, {3, 2}};
    EXPECT_EQ(ShowText(&v, VisitorColumn::Attention, AgentFaces{}),
              "重要提示\r\n访客负面情绪\r\n话术合规提醒");
    v.atf = false;
    v.attentions.clear();
    EXPECT_EQ(ShowText(&v, VisitorColumn::Attention, AgentFaces{}), "");
    // The title names the page only for a secure address.
    v.enterUrl = "http://shop.test/p";
    v.entryTitle = "Shop";
    EXPECT_EQ(ShowText(&v, VisitorColumn::RecentPage, AgentFaces{}), "http://shop.test/p");
    v.enterUrl = "https://shop.test/p";
    EXPECT_EQ(ShowText(&v, VisitorColumn::RecentPage, AgentFaces{}), "Shop");
    v.page = "https://shop.test/cart";
    EXPECT_EQ(ShowText(&v, VisitorColumn::RecentPage, AgentFaces{}), "https://shop.test/cart");
    // No star text for a visitor not chatting with the operator; states past 20 have no text.
    EXPECT_EQ(StarShowText(&v), "");
    v.state = 21;
    EXPECT_EQ(ShowText(&v, VisitorColumn::State, AgentFaces{}), "");
    EXPECT_EQ(StateCell(21), "");
    EXPECT_EQ(GetRowColor(21, true), 16777215u);
    EXPECT_EQ(StateCell(9), "<IMG src=\"idx:0\"align=\"center\">");
    EXPECT_EQ(GetRowColor(2, true), 14872568u);
    v.state = 3;
    EXPECT_EQ(ShowText(&v, VisitorColumn::State, AgentFaces{}),
              ShowText(&v, VisitorColumn::State, AgentFaces{}));
    EXPECT_EQ(StateText(3), StateText(20));
}

TEST(VisitorGridViewKeeping, ResetTopRowCases) {
    auto ids = [](std::vector<int> numbers) {
        std::vector<std::string> out;
        for (int n : numbers) out.push_back("v" + std::to_string(n));
        return out;
    };
    std::vector<int> first;
    for (int i = 1; i <= 30; ++i) first.push_back(i);
    const auto before = ids(first);
    const auto offsets = GetTopRowOffsets(before, 11, 10);  // rows 11..20 in view
    ASSERT_EQ(offsets.size(), 10u);
    EXPECT_EQ(offsets.at("v11"), 0);
    EXPECT_EQ(offsets.at("v20"), 9);

    struct Case {
        const char* what;
        std::vector<int> after;
        int top;
        int expect;
    };
    std::vector<int> shifted = {100, 101};
    shifted.insert(shifted.end(), first.begin(), first.end());
    std::vector<int> oneAbove = {100};
    oneAbove.insert(oneAbove.end(), first.begin(), first.end());
    std::vector<int> none;
    for (int i = 200; i < 240; ++i) none.push_back(i);
    std::vector<int> spread;  // the remembered ones spread apart: the longest fitting run wins
    for (int i = 1; i <= 10; ++i) spread.push_back(i);
    for (int i = 11; i <= 20; ++i) {
        spread.push_back(i);
        if (i == 13)
            for (int k = 300; k < 308; ++k) spread.push_back(k);
    }
    for (int i = 21; i <= 30; ++i) spread.push_back(i);
    const Case cases[] = {
        {"two new rows above", shifted, 11, 13},
        {"one new row above", oneAbove, 11, 12},
        {"nothing kept", none, 7, 7},
        {"run larger than the rest", spread, 11, 19},
    };
    for (const Case& c : cases) EXPECT_EQ(ResetTopRow(offsets, ids(c.after), c.top, 10), c.expect) << c.what;

    // Everything fits: the top row is 1; never past the end.
    EXPECT_EQ(ResetTopRow(offsets, ids({11, 12, 13}), 11, 10), 1);
    EXPECT_EQ(
        ResetTopRow(GetTopRowOffsets(before, 21, 10), ids({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 22}), 21, 10),
        3);
    // Ten rows with ten in view still run the search (vis < RowCount).
    EXPECT_EQ(ResetTopRow(GetTopRowOffsets(before, 1, 10), ids({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 1, 10), 1);
}

TEST(VisitorGridModelTest, RefreshTellsOnlyWhatChanged) {
    TestApp();
    VisitorGridModel model;
    model.SetColumns(ParseColumnList("访客ID=64,状态=80", 1, nullptr));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    auto row = [](const std::string& id, const std::string& state) {
        return GridRow{id, {"", id, state}, 0xFFFFFF, 0xFFFFFF};
    };
    EXPECT_EQ(model.Refresh({row("a", "1"), row("b", "1"), row("c", "1")}), 9);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.Refresh({row("a", "1"), row("b", "2"), row("c", "1")}), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last()[0].toModelIndex(), model.index(1, 2));
    EXPECT_EQ(changed.last()[1].toModelIndex(), model.index(1, 2));
    EXPECT_EQ(model.Refresh({row("a", "1")}), 0);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.RowOf("a"), 0);
    EXPECT_EQ(model.RowOf("c"), -1);
    EXPECT_EQ(reset.count(), 0);
}

}  // namespace
}  // namespace Quillmead::Vostrel
