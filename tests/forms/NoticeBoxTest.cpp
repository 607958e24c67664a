/*
 * Checks the pop-up notice box: where it is placed, how its text is wrapped and sized, and how its
 * contact link reaches the browser. Pure helpers are checked with tables of inputs, while the
 * fixture's tests build real boxes, read their public widgets and run them through the layout
 * check. These tests touch process-wide state: the browser opener, the UI language, the global
 * agent and the fast-server detector. The fixture puts back the first two after each test; the
 * contact-link test puts back the others itself.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "SliceWait.h"
#include "TestApp.h"
#include "agent/BusinessAgent.h"
#include "forms/UnitMessageBoxExForm.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "ui/CommonUi.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

void CheckBoxState(QWidget* box, const QString& state) {
    const QStringList faults = LayoutCheck::Check(box);
    EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(box, state).isEmpty()) << state.toStdString();
}

TEST(NoticeBox, PlacedInTheLowerRightOfTheWorkArea) {
    // QRect takes x, y, width and height, so the expected corner is x + width - box width and y +
    // height - box height. Second screen: 1920 + 1280 - 400 = 2800 and 0 + 984 - 300 = 684.
    // QRect::right() is one less than x + width, so a placement built on it would come out a pixel
    // short.
    const struct {
        QRect work;
        QSize box;
        QPoint at;
    } cases[] = {
        {{0, 0, 1920, 1040}, {400, 300}, {1520, 740}},    // 40-px panel at the bottom
        {{0, 40, 1920, 1040}, {400, 300}, {1520, 780}},   // panel at the top
        {{60, 0, 1860, 1080}, {400, 300}, {1520, 780}},   // panel at the left
        {{0, 0, 1860, 1080}, {400, 120}, {1460, 960}},    // panel at the right, short box
        {{1920, 0, 1280, 984}, {400, 300}, {2800, 684}},  // a second screen's area
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoticeBoxPlace(c.work, c.box), c.at) << c.work.x() << "," << c.work.y();
}

TEST(NoticeBox, ContactAddressEncodesTheIds) {
    // A raw & or = inside an id would split the query into extra fields, so they become %26 and
    // %3D. A blank becomes a plus sign and @ becomes %40.
    EXPECT_EQ(NoticeContactUrl("http://fs", "acme&x=1", "op one@acme"),
              "http://fs/OperatorServer?cmd=3083&companyLoginId=acme%26x%3D1&loginId=op+one%40acme");
}

class NoticeBoxLayout : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }
    void TearDown() override {
        // Both settings outlive a test. The opener captures a test's local vector by reference,
        // and the English test changes the language that the Chinese texts depend on.
        SetBrowserOpener({});
        AppLanguage::GetInstance()->LoadLanguage("zh");
    }
};

TEST_F(NoticeBoxLayout, ShortNoticeShrinksAndTheLinkOpensTheContactPage) {
    BusinessAgent agent;
    // Each id holds a character that must be encoded in the link: an & and a blank.
    agent.CompanyID = "acme&co";
    agent.LoginAccount = "op 1";
    BusinessAgent* before = g_BusinessAgent;
    g_BusinessAgent = &agent;
    TFastServerDetector::GetInstance()->SetFastServerUrl("http://fast.example");
    std::vector<QUrl> opened;
    SetBrowserOpener([&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });

    // QPointer turns null when the widget is destroyed, which is how the test can see the box free
    // itself.
    QPointer<TMessageBoxExForm> box =
        new TMessageBoxExForm(nullptr, true, "Vostrel通知", "服务将于今晚维护。");
    box->ShowBox(false);
    ASSERT_TRUE(box->isVisible());
    // A short text lowers the height only; the width stays fixed and no scroll bar is wanted.
    EXPECT_LT(box->height(), TMessageBoxExForm::kHeight);
    EXPECT_EQ(box->width(), TMessageBoxExForm::kWidth);
    EXPECT_EQ(box->MemoContent->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(box->panlContactOp->isVisible());
    EXPECT_EQ(box->LabelTitle->text(), "Vostrel通知");
    EXPECT_EQ(box->MemoContent->toPlainText(), "服务将于今晚维护。");
    EXPECT_EQ(box->labelHelpTip->text(), "如需帮助，请");
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    CheckBoxState(box, "notice-short-contact");

    QTest::mouseClick(box->LabelContact, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded).toStdString(),
              "http://fast.example/OperatorServer?cmd=3083&companyLoginId=acme%26co&loginId=op+1");

    // Minimise keeps it; the close button destroys it.
    QTest::mouseClick(box->BtnMin, Qt::LeftButton);
    EXPECT_TRUE(box->isMinimized());
    box->showNormal();
    QTest::mouseClick(box->ButtonClose, Qt::LeftButton);
    // The destruction is waited for, not expected within the click itself.
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return box.isNull(); }, 5000));
    g_BusinessAgent = before;
    FastServerDetectorTestAccess::Reset();
}

TEST_F(NoticeBoxLayout, LongNoticeScrollsAndAHugeOneIsCut) {
    QString lines;
    // Thirty lines are more than the box can show, so it keeps its full height and scrolls.
    for (int i = 0; i < 30; ++i) lines += QString("第%1行：系统将在维护后恢复。\n").arg(i);
    auto* tall = new TMessageBoxExForm(nullptr, false, "Vostrel通知", lines);
    tall->ShowBox(false);
    EXPECT_EQ(tall->height(), TMessageBoxExForm::kHeight);
    EXPECT_EQ(tall->MemoContent->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(tall->panlContactOp->isVisible());
    EXPECT_TRUE(tall->WrappedText().startsWith("第0行"));
    CheckBoxState(tall, "notice-long");
    tall->close();

    // 100 KB on one line: wrapped only up to 700 pixels, then "...".
    const QString huge(100 * 1024, QChar('x'));
    auto* big = new TMessageBoxExForm(nullptr, false, "Vostrel通知", huge);
    big->ShowBox(false);
    EXPECT_TRUE(big->WrappedText().endsWith("..."));
    // Wrapping stops only after the limit is passed, so the measured height ends above it while
    // the text stays far below the 102400 characters put in.
    EXPECT_GT(big->WrappedHeight(), TMessageBoxExForm::kMaxTextHeight);
    EXPECT_LT(big->WrappedText().size(), 20000);
    big->close();
}

// An English notice wraps between its words.
TEST_F(NoticeBoxLayout, AnEnglishNoticeWrapsBetweenWords) {
    AppLanguage::GetInstance()->LoadLanguage("en");
    const QString text =
        "Service started again after the maintenance tonight; the visitors waiting in the queue are "
        "served in turn, and the call center reconnects by itself.";
    // Punctuation stays attached, so "tonight;" counts as a word. A word cut in two gives a piece
    // that is not in this list.
    const QStringList words = text.split(QLatin1Char(' '));
    auto* box = new TMessageBoxExForm(nullptr, false, "Notice", text);
    box->ShowBox(false);
    const QStringList lines = box->WrappedText().split(QStringLiteral("\r\n"));
    // With a single line the loop below would pass without any wrapping having been tested.
    ASSERT_GT(lines.size(), 1) << box->WrappedText().toStdString();
    for (const QString& line : lines)
        for (const QString& word : line.split(QLatin1Char(' ')))
            EXPECT_TRUE(words.contains(word))
                << "cut word: " << word.toStdString() << " in " << line.toStdString();
    // Line breaks may stand where blanks stood, so white space is dropped on both sides and only
    // the characters are compared.
    EXPECT_EQ(box->MemoContent->toPlainText().remove(QRegularExpression("\\s")),
              QString(text).remove(QLatin1Char(' ')));
    CheckBoxState(box, "notice-english-words");
    box->close();
}

// The help text takes a blank before the link where its script spaces its words.
TEST(NoticeBox, TheHelpTextTakesABlankWhereItsScriptSpacesWords) {
    // The link's script counts too: "For help:" before a Chinese link gets no blank. A tip that
    // already ends in a blank gets no second one, and an empty tip stays empty.
    const struct {
        QString tip, link, expected;
    } cases[] = {
        {"For help, please", "contact support", "For help, please "},
        {"도움이 필요하면", "고객센터 문의", "도움이 필요하면 "},
        {"如需帮助，请", "联系客服", "如需帮助，请"},
        {"お困りの場合は、", "サポートに連絡", "お困りの場合は、"},
        {"For help:", "联系客服", "For help:"},
        {"For help, please ", "contact support", "For help, please "},
        {"", "contact support", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NoticeHelpTip(c.tip, c.link), c.expected) << c.tip.toStdString();
}

}  // namespace
}  // namespace Quillmead::Vostrel
