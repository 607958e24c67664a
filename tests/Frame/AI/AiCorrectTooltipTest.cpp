// The correction suggestion card and the correction cache as the operator meets them in the
// chat input: the card's sizes and accept area by lines and scale, hovering, clicks on the
// suggestion, on the title and elsewhere, a deletion; and the account's cache file answering a
// correction without a request to the service, saved again on the keeper's clock.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <QTextCursor>
#include <filesystem>
#include <fstream>

#include "../VisitorChat/ChatInputKit.h"
#include "AI/TextCorrectCacheKeeper.h"
#include "AI/UnitAiCorrectTooltipForm.h"
#include "AiTestAccess.h"
#include "Common/FileUtil.h"
#include "SliceWait.h"
#include "model/TextCorrectCache.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

void CorrectCardMoveOver(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void CorrectCardExpectLayout(QWidget* card, const QString& state) {
    const QStringList faults = LayoutCheck::Check(card);
    EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ": " << faults.join("\n").toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(card, state).isEmpty()) << state.toStdString();
}

TEST(AiCorrectCard, SizesAndAcceptAreaByLinesAndScale) {
    const struct {
        int lines;
        double s;
        QSize size;
        QRect accept;
    } cases[] = {
        {1, 1.0, {210, 97}, QRect(QPoint(20, 47), QPoint(189, 72))},
        {2, 1.0, {210, 117}, QRect(QPoint(20, 47), QPoint(189, 92))},
        {3, 1.0, {210, 137}, QRect(QPoint(20, 47), QPoint(189, 112))},
        {1, 0.5, {210, 97}, QRect(QPoint(20, 47), QPoint(189, 72))},
        {1, 1.5, {315, 145}, QRect(QPoint(30, 70), QPoint(284, 108))},
        {2, 1.5, {315, 175}, QRect(QPoint(30, 70), QPoint(284, 138))},
        {0, 1.0, {210, 77}, QRect(QPoint(20, 47), QPoint(189, 52))},
    };
    for (const auto& c : cases) {
        const auto layout = TAiCorrectTooltipForm::LayoutFor(c.lines, c.s);
        EXPECT_EQ(layout.size, c.size) << c.lines << " @" << c.s;
        EXPECT_EQ(layout.acceptArea, c.accept) << c.lines << " @" << c.s;
    }
    EXPECT_EQ(TAiCorrectTooltipForm::WrapWidth(1.0), 140);
    EXPECT_EQ(TAiCorrectTooltipForm::WrapWidth(1.5), 210);
    EXPECT_EQ(TAiCorrectTooltipForm::PlaceFor(500, 400, 97, 1.0), QPoint(468, 303));
    EXPECT_EQ(TAiCorrectTooltipForm::PlaceFor(500, 400, 145, 1.5), QPoint(452, 255));
}

class AiCorrectCardClicks : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        other = std::make_unique<QWidget>();
        other->setObjectName("SomewhereElse");
        other->setGeometry(50, 50, 200, 100);
        other->show();
        card = std::make_unique<TAiCorrectTooltipForm>(nullptr, 1.0);
        card->OnChoose = [this](const QString& text) { chosen.push_back(text); };
        card->OnClose = [this] { ++closed; };
    }
    void Show(const QString& text, bool strike, double s = 1.0) {
        if (s != 1.0) {
            card = std::make_unique<TAiCorrectTooltipForm>(nullptr, s);
            card->OnChoose = [this](const QString& t) { chosen.push_back(t); };
            card->OnClose = [this] { ++closed; };
        }
        card->SetContent(nullptr, text, -1, -1, QString::fromUtf8("文字纠错"));
        card->ShowAt(500, 400, strike);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    }
    std::unique_ptr<QWidget> other;
    std::unique_ptr<TAiCorrectTooltipForm> card;
    std::vector<QString> chosen;
    int closed = 0;
};

TEST_F(AiCorrectCardClicks, CorrectCardLayoutClicksOnTheSuggestionTitleAndElsewhere) {
    Show("the", false);
    EXPECT_TRUE(card->IsShowing());
    EXPECT_EQ(card->geometry(), QRect(468, 303, 210, 97));
    EXPECT_NE(QApplication::activeWindow(), card.get());
    CorrectCardExpectLayout(card.get(), "correct-card");
    // Hovering the suggestion lights it; leaving the area puts it out.
    // The pointer rests on the suggestion (a plain move, as the window system sends it).
    CorrectCardMoveOver(card.get(), QPoint(60, 22));
    CorrectCardMoveOver(card.get(), card->AcceptArea().center());
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return card->Hovering(); }, 5000));
    CorrectCardExpectLayout(card.get(), "correct-card-hover");
    CorrectCardMoveOver(card.get(), QPoint(60, 22));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !card->Hovering(); }, 5000));
    // The title: nothing happens.
    QTest::mouseClick(card.get(), Qt::LeftButton, {}, QPoint(60, 22));
    EXPECT_TRUE(card->IsShowing());
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(chosen.empty());
    // The suggestion: accepted, then closed.
    QTest::mouseClick(card.get(), Qt::LeftButton, {}, card->AcceptArea().center());
    EXPECT_EQ(chosen, std::vector<QString>{"the"});
    EXPECT_FALSE(card->IsShowing());
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(closed, 1);

    // A press elsewhere in the program closes it without accepting.
    Show("the", false);
    QTest::mouseClick(other.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(card->IsShowing());
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(closed, 2);

    // So does the program losing activation.
    Show("the", false);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(card->IsShowing());
    EXPECT_EQ(chosen.size(), 1u);

    // A deletion: the word struck through; accepting hands back nothing.
    Show(QString::fromUtf8("多余"), true);
    EXPECT_TRUE(card->Strike());
    // A dark line runs through the middle of the word.
    const QImage shot = card->grab().toImage();
    const qreal k = shot.devicePixelRatio();
    const int midY = int((12 + 38 + 10) * k);
    int dark = 0;
    for (int x = int(26 * k); x < int(40 * k); ++x)
        if (qGray(shot.pixel(x, midY)) < 100 || qGray(shot.pixel(x, midY - 1)) < 100) ++dark;
    EXPECT_GE(dark, int(10 * k));
    CorrectCardExpectLayout(card.get(), "correct-card-deletion");
    QTest::mouseClick(card.get(), Qt::LeftButton, {}, card->AcceptArea().center());
    EXPECT_EQ(chosen.back(), QString());

    // Too wide for 140 px: wrapped, 20 px a further line, the accept area with it.
    const QString longer = QString::fromUtf8("这是一个很长很长的建议，需要折成好几行才能放下");
    Show(longer, false);
    ASSERT_GT(card->SuggestionLines().size(), 1);
    const int n = int(card->SuggestionLines().size());
    EXPECT_EQ(card->height(), 97 + 20 * (n - 1));
    EXPECT_EQ(card->AcceptArea().bottom() + 1, 73 + 20 * (n - 1));
    EXPECT_EQ(card->SuggestionLines().join(""), longer);
    CorrectCardExpectLayout(card.get(), "correct-card-wrapped");
    QTest::mouseClick(card.get(), Qt::LeftButton, {}, card->AcceptArea().bottomLeft() + QPoint(4, -3));
    EXPECT_EQ(chosen.back(), longer);

    Show("markup <b>x</b>", false, 1.5);
    EXPECT_EQ(card->size(), QSize(315, 145));
    CorrectCardExpectLayout(card.get(), "correct-card-s15");
    card->HideTip();
}

class AiCorrectOnInput : public chatinputtest::ChatInputWorld {
protected:
    void SetUp() override {
        ChatInputWorld::SetUp();  // in a program folder of its own
        agent->CompanyID = "c1";
        agent->LoginAccount = "alice";
    }
    void TearDown() override {
        ChatInputWorld::TearDown();
        TextCorrectCacheKeeperTestAccess::SetSaveInterval(*TTextCorrectCacheKeeper::GetInstance(), 0);
    }
};

TEST_F(AiCorrectOnInput, TheAccountsCacheFileAnswersAndThePickedSuggestionReplacesTheWord) {
    const std::string aliceFolder = TTextCorrectCacheKeeper::FolderOf("c1", "alice");
    EXPECT_EQ(aliceFolder, FileUtil::GetProgramDir() + "Data/TextCorrectCache/c1_alice");
    std::filesystem::create_directories(aliceFolder);
    std::ofstream(aliceFolder + "/data.json", std::ios::binary)
        << CTextCorrectCacheManage::FileText({{CTextCorrectCacheManage::KeyOf("abcde"), "2024_01_01_00_00_00",
                                               "a<error><before>bc</before><after>BC</after></error>de", 4}});
    TextCorrectCacheKeeperTestAccess::SetSaveInterval(*TTextCorrectCacheKeeper::GetInstance(), 100);

    SetSwitches({"149_8"}, {});
    agent->PersonalAISettings().textCorrectionEnabled = true;
    Visitor* v = Chatting("cache1");
    const size_t from = Mark();
    Type("abcde");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !v->inputContent.correctInfo.suggestions.empty(); }, 4000));
    Pump(300);
    EXPECT_TRUE(Commands(3125, from).empty()) << "answered from alice's file";
    // The hit is saved on the keeper's clock.
    std::string saved;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            FileUtil::ReadFile(aliceFolder + "/data.json", saved);
            return saved.find("\"AccessTimes\":\"5\"") != std::string::npos;
        },
        5000))
        << saved;

    // The operator clicks the marked word; the card shows the suggestion; a click on it replaces
    // the word.
    QTextCursor at(Box()->document());
    at.setPosition(2);
    PointerKept pointer;
    // The card stands over the pointer: it goes to the word first, as the operator's hand does.
    QTest::mouseMove(Box()->viewport(), Box()->cursorRect(at).center());
    QTest::mouseClick(Box()->viewport(), Qt::LeftButton, {}, Box()->cursorRect(at).center());
    auto* card = frame->CorrectTooltip;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return card->IsShowing(); }, 5000));
    EXPECT_EQ(card->SuggestionLines(), QStringList{"BC"});
    EXPECT_FALSE(card->Strike());
    CorrectCardExpectLayout(card, "correct-card-over-input");
    QTest::mouseClick(card, Qt::LeftButton, {}, card->AcceptArea().center());
    EXPECT_FALSE(card->IsShowing());
    EXPECT_EQ(Box()->toPlainText(), "aBCde");
}

TEST_F(AiCorrectOnInput, AnotherAccountNeverSeesAlicesCorrections) {
    std::filesystem::create_directories(TTextCorrectCacheKeeper::FolderOf("c1", "alice"));
    std::ofstream(TTextCorrectCacheKeeper::FolderOf("c1", "alice") + "/data.json", std::ios::binary)
        << CTextCorrectCacheManage::FileText({{CTextCorrectCacheManage::KeyOf("abcde"), "2024_01_01_00_00_00",
                                               "a<error><before>bc</before><after>BC</after></error>de", 0}});
    agent->LoginAccount = "bob";
    SetSwitches({"149_8"}, {});
    agent->PersonalAISettings().textCorrectionEnabled = true;
    Chatting("cache2");
    const size_t from = Mark();
    Type("abcde");
    EXPECT_TRUE(WaitForCommandWith(3125, "ty=correct", from, 4000)) << "bob's cache has no answer: asked";
    EXPECT_EQ(CTextCorrectCacheManage::GetInstance()->FilePath(),
              TTextCorrectCacheKeeper::FolderOf("c1", "bob") + "/data.json");
}

}  // namespace
}  // namespace Quillmead::Vostrel
