#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTest>

#include "Controls/ControlPictures.h"
#include "Controls/ControlsCommon.h"
#include "Controls/TCComboBox.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "ControlsTestApp.h"

namespace {

// A window with a combo near its top (or its bottom) and the combo's rows.
struct ComboWorld {
    AppFirst app;
    QWidget window;
    TImageList icons{15, 15};
    TCComboBox* combo;
    std::vector<std::string> events;

    explicit ComboWorld(int comboTop = 20, bool withIcons = false) {
        TestApp();
        window.setGeometry(100, 100, 300, 400);
        icons.Add(ControlPictures::Make(ControlPictures::Glyph::Cross, 15, Qt::gray));
        icons.Add(ControlPictures::Make(ControlPictures::Glyph::Cross, 15, Qt::red));
        combo = new TCComboBox(&window, 1.0, withIcons ? &icons : nullptr);
        combo->setGeometry(10, comboTop, 200, 34);
        combo->List->SetDropDownWidth(200);
        window.show();
        combo->OnCloseUp = [this](QObject*) { events.push_back("closeup"); };
        combo->OnChange = [this](QObject*) { events.push_back("change:" + combo->GetText().toStdString()); };
        combo->OnEditChange = [this](QObject*) {
            events.push_back("edit:" + combo->GetText().toStdString());
        };
        combo->OnItemIconLeave = [this](QObject*, TComboboxCells*) { events.push_back("iconleave"); };
        combo->OnItemIconEnter = [this](QObject*, TComboboxCells*) { events.push_back("iconenter"); };
    }
    void Fill(int n) {
        for (int i = 0; i < n; ++i) combo->Items->Add(QString("item %1").arg(i));
    }
    QWidget* Rows() { return combo->List->viewport(); }
    QPoint RowPoint(int row, int x = 20) {
        return QPoint(x, row * combo->List->RowHeight() + combo->List->RowHeight() / 2 -
                             combo->List->verticalScrollBar()->value());
    }
};

}  // namespace

TEST(TComboboxCells, ListHeightsAndScrollBar) {
    const struct {
        int items, count;
        int height;
        bool bar;
    } cases[] = {{3, 5, 90, false}, {5, 5, 150, false}, {8, 5, 150, true}, {1, 15, 30, false}};
    for (const auto& k : cases) {
        ComboWorld w;
        w.combo->List->SetRowHeight(30);
        w.combo->SetDropDownCount(k.count);
        w.Fill(k.items);
        w.combo->SetDroppedDown(true);
        ASSERT_TRUE(w.combo->GetDroppedDown());
        EXPECT_EQ(w.combo->List->viewport()->height(), k.height) << k.items;
        EXPECT_EQ(w.combo->List->Panel()->height(), 30 * k.items);
        EXPECT_EQ(w.combo->List->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, k.bar) << k.items;
        if (k.bar) {
            QScrollBar* bar = w.combo->List->verticalScrollBar();
            EXPECT_EQ(bar->maximum() + bar->pageStep(), 240);
            SendWheel(w.Rows(), QPoint(10, 10), -120);  // a notch is 25 pixels, not a row
            EXPECT_EQ(bar->value(), 25);
            SendWheel(w.Rows(), QPoint(10, 10), 0);  // a delta of 0 scrolls down
            EXPECT_EQ(bar->value(), 50);
        }
    }
}

TEST(TComboboxCells, ItemsKeepOrderAndIgnoreBadIndexes) {
    ComboWorld w;
    TComboboxItems& items = *w.combo->Items;
    items.Add("Alpha");
    items.Add("alpha");
    items.Add("Alpha");
    EXPECT_EQ(items.Count(), 3);
    EXPECT_EQ(items.IndexOf("alpha"), 1);
    EXPECT_EQ(items.IndexOf("ALPHA"), -1);
    items.InsertObject(3, "end", nullptr);   // at count: appends
    items.InsertObject(5, "past", nullptr);  // count + 1: nothing
    items.InsertObject(-1, "before", nullptr);
    EXPECT_EQ(items.Count(), 4);
    EXPECT_EQ(items.Get(3), "end");
    EXPECT_EQ(items.Get(9), "");
    int tag = 7;
    items.Put(0, "first");
    items.InsertObject(1, "tagged", &tag);
    EXPECT_EQ(items.IndexOfObject(&tag), 1);
    items.Put(1, "renamed");
    EXPECT_EQ(items.GetObject(1), &tag);
    w.combo->SetItemIndex(2);
    items.Clear();
    EXPECT_EQ(w.combo->List->SelectedIndex(), 2);  // kept until the host sets a new one
    EXPECT_EQ(items.Count(), 0);
}

// The row widgets in the program (of every list).
int CellsAlive() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets()) n += qobject_cast<TComboboxCell*>(w) ? 1 : 0;
    return n;
}

TEST(TCComboBox, AClosedListBuildsItsRowsWhenFirstOpened) {
    ComboWorld w(20, true);
    const int before = CellsAlive();
    w.Fill(3);
    w.combo->Items->Insert(0, "first");
    w.combo->Items->Delete(2);  // "item 1"
    w.combo->SetItemIndex(1);
    w.combo->SetItemSelectColor(RgbColor(1, 2, 3));
    // The closed box shows the pick; its list is not a window yet and has no rows.
    EXPECT_EQ(w.combo->GetText(), "item 0");
    EXPECT_EQ(w.combo->Items->Get(2), "item 2");
    EXPECT_EQ(CellsAlive(), before);
    EXPECT_FALSE(w.combo->List->windowFlags().testFlag(Qt::Popup));
    QTest::mouseClick(w.combo->Arrow, Qt::LeftButton);
    ASSERT_TRUE(w.combo->GetDroppedDown());
    EXPECT_TRUE(w.combo->List->windowFlags().testFlag(Qt::Popup));
    const auto& rows = w.combo->List->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(CellsAlive(), before + 3);
    const char* texts[] = {"first", "item 0", "item 2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[static_cast<size_t>(i)]->Text(), texts[i]);
        EXPECT_TRUE(rows[static_cast<size_t>(i)]->isVisible()) << i;
        EXPECT_EQ(rows[static_cast<size_t>(i)]->State(), i == 1 ? 1 : 0) << i;
    }
    EXPECT_EQ(rows[1]->SelectedBackground, RgbColor(1, 2, 3));
    // A row added while open is built at once; a pick from the open list shows in the box.
    w.combo->Items->Add("last");
    ASSERT_EQ(w.combo->List->Rows().size(), 4u);
    EXPECT_TRUE(w.combo->List->Rows()[3]->isVisible());
    SendMouse(w.Rows(), QEvent::MouseMove, w.RowPoint(3), Qt::NoButton, Qt::NoButton);
    SendMouse(w.Rows(), QEvent::MouseButtonPress, w.RowPoint(3));
    EXPECT_FALSE(w.combo->GetDroppedDown());
    EXPECT_EQ(w.combo->GetText(), "last");
}

TEST(TCComboBox, PickingARowRaisesItsEventsInOrder) {
    ComboWorld w;
    w.Fill(4);
    w.combo->SetDroppedDown(true);
    w.events.clear();
    SendMouse(w.Rows(), QEvent::MouseMove, w.RowPoint(2), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.combo->List->Rows()[2]->State(), 2);
    SendMouse(w.Rows(), QEvent::MouseButtonPress, w.RowPoint(2));
    EXPECT_FALSE(w.combo->GetDroppedDown());
    EXPECT_EQ(w.combo->GetItemIndex(), 2);
    EXPECT_EQ(w.events, (std::vector<std::string>{"closeup", "iconleave", "edit:item 2", "change:item 2"}));
    EXPECT_FALSE(w.combo->Arrow->DroppedDown());
}

TEST(TCComboBox, IconClicksDoNotPickTheRow) {
    ComboWorld w(20, true);
    w.Fill(3);
    w.combo->SetItemIndex(0);
    std::vector<TComboItemIconInfo> clicks;
    w.combo->OnItemIconClick = [&](QObject*, const TComboItemIconInfo& info) { clicks.push_back(info); };
    w.combo->SetDroppedDown(true);
    const QPoint icon = w.RowPoint(1, w.combo->List->viewport()->width() - 10);
    SendMouse(w.Rows(), QEvent::MouseMove, icon, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(w.combo->List->Rows()[1]->IsIconHot());
    // A query handler can keep the list open.
    w.combo->OnItemIconClickQuery = [](QObject*, const TComboItemIconInfo&, bool& keep) { keep = true; };
    SendMouse(w.Rows(), QEvent::MouseButtonPress, icon);
    EXPECT_TRUE(w.combo->GetDroppedDown());
    EXPECT_TRUE(clicks.empty());
    w.combo->OnItemIconClickQuery = nullptr;
    SendMouse(w.Rows(), QEvent::MouseButtonPress, icon);
    EXPECT_FALSE(w.combo->GetDroppedDown());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].Index, 1);
    EXPECT_EQ(clicks[0].SelectedIndex, 0);
    EXPECT_EQ(clicks[0].ItemText, "item 1");
    EXPECT_EQ(clicks[0].Text, "item 0");
    EXPECT_EQ(w.combo->GetItemIndex(), 0);
}

TEST(TCComboBox, EmptyComboDoesNotOpen) {
    ComboWorld w;
    QTest::mouseClick(w.combo->Arrow, Qt::LeftButton);
    EXPECT_FALSE(w.combo->GetDroppedDown());
    EXPECT_FALSE(w.combo->Arrow->DroppedDown());
    w.Fill(1);
    QTest::mouseClick(w.combo->Arrow, Qt::LeftButton);
    EXPECT_TRUE(w.combo->GetDroppedDown());
    EXPECT_TRUE(w.combo->Arrow->DroppedDown());
    // A press outside the list closes it.
    SendMouse(w.combo->List, QEvent::MouseButtonPress, QPoint(-5, -5));
    EXPECT_FALSE(w.combo->GetDroppedDown());
}

TEST(TCComboBox, OpensUpwardNearTheWindowBottom) {
    for (int top : {20, 330}) {
        ComboWorld w(top);
        w.combo->SetDropDownCount(4);
        w.Fill(4);
        w.combo->SetDroppedDown(true);
        const QPoint comboTop = w.combo->mapToGlobal(QPoint(0, 0));
        const QRect list = w.combo->List->geometry();
        if (top == 20) {
            EXPECT_EQ(list.top(), comboTop.y() + 34 + 3);
        } else {
            EXPECT_EQ(list.bottom() + 1, comboTop.y() + 3);  // bottom edge 3 pixels below the combo's top
        }
        EXPECT_EQ(list.left(), comboTop.x());
    }
}

TEST(TCComboBox, HintShowsWhileNothingIsTyped) {
    ComboWorld w;
    w.combo->SetEmptyText(QString::fromUtf8("请输入公司ID"));
    EXPECT_EQ(w.combo->GetText(), "");
    w.combo->Edit->setFocus();
    w.events.clear();
    QTest::keyClicks(w.combo->Edit, "7");
    EXPECT_EQ(w.combo->GetText(), "7");
    QTest::keyClick(w.combo->Edit, Qt::Key_Backspace);
    EXPECT_EQ(w.combo->GetText(), "");
    EXPECT_EQ(w.events, std::vector<std::string>{"edit:7"});  // emptying shows the hint, no change
    w.combo->SetItemIndex(-1);
    w.combo->SetText("kept");
    w.combo->SetItemIndex(-1);
    EXPECT_EQ(w.combo->GetText(), "kept");  // deselecting leaves the text
}

TEST(TCComboBox, PlainStyleWheelAndTriangle) {
    ComboWorld w;
    w.combo->SetStyle(1);
    EXPECT_FALSE(w.combo->Edit->isVisibleTo(w.combo));
    w.combo->SetDropDownCount(3);
    w.Fill(10);
    QTest::mouseClick(w.combo, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    ASSERT_TRUE(w.combo->GetDroppedDown());
    QScrollBar* bar = w.combo->List->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 25) << w.combo->List->Panel()->height() << " "
                                  << w.combo->List->viewport()->height();
    // While the list is open the toolkit hands wheel turns to the open list only.
    SendWheel(w.Rows(), QPoint(50, 10), -120);
    EXPECT_EQ(w.combo->List->verticalScrollBar()->value(), 25);
    SendWheel(w.Rows(), QPoint(50, 10), 120);
    EXPECT_EQ(w.combo->List->verticalScrollBar()->value(), 0);
    w.combo->SetItemIndex(3);
    EXPECT_EQ(w.combo->GetText(), "item 3");
    const auto down = TCComboBox::ComboArrowTriangle(200, 34, false, 1.0);
    EXPECT_EQ(down[0], QPoint(182, 14));
    EXPECT_EQ(down[1], QPoint(190, 14));
    EXPECT_EQ(down[2], QPoint(186, 19));
    EXPECT_EQ(down[3], down[0]);
    const auto up = TCComboBox::ComboArrowTriangle(200, 34, true, 2.0);
    EXPECT_EQ(up[0], QPoint(164, 22));
    EXPECT_EQ(up[2], QPoint(172, 12));
}

// The frame as it is painted: the middle of its left edge and of its top edge.
std::pair<QColor, QColor> PaintedFrame(QWidget* combo) {
    const QImage shot = combo->grab().toImage();
    return {shot.pixelColor(0, shot.height() / 2), shot.pixelColor(shot.width() / 4, 0)};
}

TEST(TCComboBox, EnabledLooks) {
    ComboWorld w;
    const QColor disabled = ToQColor(w.combo->DisabledBorderColor);
    const QColor normal = ToQColor(w.combo->BorderColor);
    ASSERT_NE(disabled, normal);
    w.combo->SetComboEnabled(false);
    EXPECT_EQ(PaintedFrame(w.combo), std::make_pair(disabled, disabled));
    EXPECT_FALSE(w.combo->Arrow->IsArrowEnabled());
    w.combo->SetComboEnabled(true);
    w.combo->SetEnabled(false);
    EXPECT_FALSE(w.combo->Edit->isEnabled());
    EXPECT_EQ(PaintedFrame(w.combo), std::make_pair(normal, normal)) << "the frame keeps the enabled look";
}

// Tab onto a plain box marks it with the accent frame; Tab away takes the mark off.
TEST(TCComboBox, TheKeyboardsPlaceShowsOnAPlainBox) {
    ComboWorld w;
    w.combo->SetStyle(1);
    auto* next = new QLineEdit(&w.window);
    next->setGeometry(10, 80, 100, 24);
    next->show();
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    next->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(w.combo->hasFocus());
    EXPECT_EQ(w.combo->FrameColor(), w.combo->SelectColor);
    QTest::keyClick(w.combo, Qt::Key_Tab);
    EXPECT_FALSE(w.combo->hasFocus());
    EXPECT_EQ(w.combo->FrameColor(), w.combo->BorderColor);
}

// A face's name wider than the plain box ends in an ellipsis, not cut inside a word.
TEST(TCComboBox, ALongCaptionEndsInAnEllipsis) {
    ComboWorld w;
    w.combo->SetStyle(1);
    w.combo->Items->Add(QStringLiteral("Noto Sans CJK SC Medium"));
    w.combo->SetItemIndex(0);
    w.combo->resize(90, 30);
    const QString shown = w.combo->ShownCaption();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(QStringLiteral("Noto Sans CJK SC Medium").startsWith(shown.chopped(1)))
        << shown.toStdString();
    w.combo->resize(400, 30);
    EXPECT_EQ(w.combo->ShownCaption(), QStringLiteral("Noto Sans CJK SC Medium"));
}

namespace {

// The runs of frame-coloured pixels along a line of the picture, from `from` to `to`.
int FrameRuns(const QImage& img, QPoint from, QPoint to) {
    int runs = 0;
    bool inRun = false;
    const int steps = qMax(qAbs(to.x() - from.x()), qAbs(to.y() - from.y()));
    for (int i = 0; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / qMax(1, steps);
        const bool frame = QColor(img.pixel(at)).lightness() < 235;
        if (frame && !inRun) ++runs;
        inRun = frame;
    }
    return runs;
}

}  // namespace

// Under the program's style sheet, which frames every line edit, and at the scale the test runs
// at (also 1.5, where a one-pixel line can fall between device pixels): one frame line on every
// side, none inside.
TEST(TCComboBoxLayout, OneFrameLineOnEachSideUnderTheProgramStyle) {
    TestApp();
    QFile style(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"));
    ASSERT_TRUE(style.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    for (int comboStyle : {0, 1}) {
        QWidget window;
        window.setGeometry(100, 100, 340, 80);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(Qt::white));
        auto* combo = new TCComboBox(&window, 1.0);
        combo->SetStyle(comboStyle);
        combo->setGeometry(25, 21, 290, 32);  // odd places: fractional device pixels at 1.5
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        combo->Edit->clearFocus();  // no caret in the scanned rows
        const QImage img = window.grab().toImage();
        const qreal r = img.devicePixelRatio();
        const auto px = [&](qreal x, qreal y) { return QPoint(qRound(x * r), qRound(y * r)); };
        // Across the text area (the arrow sits in the last 40 px) and down the middle.
        EXPECT_EQ(FrameRuns(img, px(20, 37), px(25 + 290 - 40, 37)), 1) << "left, style " << comboStyle;
        EXPECT_EQ(FrameRuns(img, px(25 + 290 - 3, 37), px(25 + 290 + 5, 37)), 1)
            << "right, style " << comboStyle;
        EXPECT_EQ(FrameRuns(img, px(100, 15), px(100, 21 + 32 + 5)), 2)
            << "top and bottom, style " << comboStyle;
    }
    qApp->setStyleSheet(QString());
}

// Under the program's style sheet a search box's text box is as tall as its text: the style's
// frame and padding of line edits would cut the hint's lower half off in a box 32 high.
TEST(TCComboBoxLayout, ASearchBoxShowsItsWholeHintUnderTheProgramStyle) {
    TestApp();
    QFile style(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"));
    ASSERT_TRUE(style.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    QWidget window;
    window.setGeometry(100, 100, 340, 60);
    auto* search = new TSearchBoxFrame(&window);
    search->setGeometry(10, 10, 300, 32);
    search->SetEditTips(QString::fromUtf8("搜索常用语"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit* edit = search->edtSearch;
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QRect text = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    EXPECT_GE(text.height(), QFontMetrics(edit->font()).height()) << text.height();
    qApp->setStyleSheet(QString());
}
