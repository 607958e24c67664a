// Quoting and emoticons in the chat with Mei, the WeChat visitor of the stand-in's world, in the
// main window after the program's own composition step: the operator quotes her message with the
// transcript page's "回复" and replies to it from the page's menu, and picks an emoticon of her
// channel's set, which goes to the service and shows in the transcript.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineView>
#include <memory>
#include <string>
#include <vector>

#include "Component/FaceSelectFrame.h"
#include "Component/FaceSelectPageForm.h"
#include "Component/TCRichEdit.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "ProgramTestApp.h"
#include "SliceWait.h"
#include "app/ProgramHooks.h"
#include "app/ShutdownGuard.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "model/Visitor.h"
#include "ui/LayoutCheck.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using Quillmead::Vostrel::Test::WaitUntil;

constexpr const char* kMei = "w-mei";
const QString kMeisWords = QStringLiteral("Is the blue mug still in stock? Reply to this, please.");

// What a page answers to a script, as text ("" when it gave no answer in time).
QString Eval(QWebEngineView* view, const QString& script) {
    auto answer = std::make_shared<std::pair<bool, QString>>();
    view->page()->runJavaScript(script, [answer](const QVariant& v) { *answer = {true, v.toString()}; });
    WaitUntil([&] { return answer->first; }, 3000);
    return answer->second;
}

class ChatQuoteAndEmoticon : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        ProgramTestApp();  // the program's application, whichever test makes it
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The program's agent and hooks, as its start-up makes them.
        delete agent;
        guard = std::make_unique<ShutdownGuard>(std::make_unique<BusinessAgent>());
        agent = guard->Agent();
        InstallProgramHooks(*agent, *guard);
        service->SetPollPeriod(1);
        SignIn();
    }
    void TearDown() override {
        if (guard) {
            if (agent) agent->CurVisitor = nullptr;
            window.reset();
            guard.reset();
            RemoveProgramHooks();
            // The base's way out ends an agent of its own.
            agent = new BusinessAgent();
            g_BusinessAgent = agent;
        }
        MainWindowTest::TearDown();
    }

    // The window on the visitor chat with Mei picked, once her question is in the transcript.
    TMainForm& OpenMeisChat() {
        TMainForm& form = Open();
        EXPECT_TRUE(WaitUntil([&] { return Polled(); }, 10000));
        EXPECT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
        // The world's script up to Mei's question.
        for (size_t i = 0; i < service->Script().StepCount(); ++i)
            if (service->Script().Step() == std::string("channel-say ") + kMei) break;
        EXPECT_TRUE(WaitUntil(
            [&] {
                Visitor* v = agent->GetVisitorByID(kMei);
                return v && v->IsChattingWithMe(false);
            },
            20000));
        EXPECT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, kMei));
        EXPECT_TRUE(WaitUntil([&] { return agent->GetCurVisitor() && agent->GetCurVisitor()->id == kMei; }));
        EXPECT_TRUE(WaitUntil(
            [&] {
                return Eval(Transcript(), "document.body ? document.body.innerText : ''")
                    .contains(kMeisWords);
            },
            15000))
            << Eval(Transcript(), "document.body ? document.body.innerText : ''").toStdString();
        return form;
    }
    QWebEngineView* Transcript() const {
        return window->TVisitorChatDisplayFrame1->chrmChatDisplay->ChromeWindow;
    }
    QWebEngineView* QuotePage() const {
        return window->VisitorChatInputFrame1->ChromiumFrameRef->ChromeWindowFrame1->ChromeWindow;
    }
    Component::TCRichEdit* Input() const { return window->VisitorChatInputFrame1->RichEdit_MsgInput; }

    // The centre of an element of the transcript (scrolled into view), in the view's coordinates.
    QPoint PointOf(const QString& selector) {
        const QStringList xy =
            Eval(Transcript(),
                 QStringLiteral("(function(){var e=document.querySelector('%1');if(!e)return '';"
                                "e.scrollIntoView({block:'center'});var b=e.getBoundingClientRect();"
                                "if(!b.width)return '';return (b.left+b.width/2)+','+(b.top+b.height/2);})()")
                     .arg(selector))
                .split(',');
        if (xy.size() != 2) return QPoint(-1, -1);
        return QPoint(static_cast<int>(xy[0].toDouble()), static_cast<int>(xy[1].toDouble()));
    }
    QWidget* TranscriptSurface() const {
        QWebEngineView* view = Transcript();
        return view->focusProxy() ? view->focusProxy() : view;
    }
    // A click on an element of the transcript, again when the page saw no press (the engine drops
    // input that comes before its first frame reached the view).
    bool ClickInTranscript(const QString& selector, Qt::MouseButton button,
                           const std::function<bool()>& answered) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QPoint at = PointOf(selector);
            if (at.x() < 0) return false;
            QTest::mouseClick(TranscriptSurface(), button, {}, at);
            if (WaitUntil(answered, 3000)) return true;
        }
        return false;
    }
    size_t Mark() const { return service->RecordedRequests().size(); }
    // The channel messages (357) sent since the mark: the text as the operator wrote it (the
    // client encodes it once more than the form does) and the quote sent with it.
    struct ChannelSend {
        QString text;
        std::string quoteData;
    };
    std::vector<ChannelSend> ChannelSends(size_t from) const {
        std::vector<ChannelSend> out;
        const auto all = service->RecordedRequests();
        for (size_t i = from; i < all.size(); ++i) {
            if (all[i].cmd != 357) continue;
            // The client's own encoding writes a blank as "+"; the quote is that encoding in base64.
            auto decoded = [](QByteArray bytes) {
                return QUrl::fromPercentEncoding(bytes.replace('+', ' '));
            };
            out.push_back(
                {decoded(QByteArray::fromStdString(all[i].Form("msgContent"))),
                 decoded(QByteArray::fromBase64(QByteArray::fromStdString(all[i].Form("quoteData"))))
                     .toStdString()});
        }
        return out;
    }
    void CheckAndGrab(const QString& state) {
        // The layouts the last changes asked for are done first, as before the window's next paint.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        MainFormTestKit::CheckAndGrab(window.get(), state);
        EXPECT_FALSE(LayoutCheck::Grab(window->VisitorChatInputFrame1, state + "-input").isEmpty());
    }

    std::unique_ptr<ShutdownGuard> guard;
};

TEST_F(ChatQuoteAndEmoticon, MeisMessageIsQuotedAndRepliedToFromTheTranscriptLayout) {
    TMainForm& form = OpenMeisChat();
    ASSERT_FALSE(HasFailure());
    TVisitorChatInputFrame* input = form.VisitorChatInputFrame1;
    const QString replyText =
        QStringLiteral("\"") + kMeisWords + QStringLiteral("\"\n- - - - - - - - - - - - -\n");

    // The menu's 回复 on her message: her words go into the box as a reply, no markup or data.
    QPointer<QMenu> before = form.TVisitorChatDisplayFrame1->LastMenu();
    auto menuShown = [&] {
        QMenu* m = form.TVisitorChatDisplayFrame1->LastMenu();
        return m && m != before && m->isVisible();
    };
    ASSERT_TRUE(ClickInTranscript(QStringLiteral(".chatItem[data-role=\"visitor\"] .item-content"),
                                  Qt::RightButton, menuShown));
    QMenu* menu = form.TVisitorChatDisplayFrame1->LastMenu();
    QAction* reply = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QString::fromUtf8("回复")) reply = a;
    ASSERT_TRUE(reply) << "the menu offers the reply";
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(reply).center());
    ASSERT_TRUE(WaitUntil([&] { return !Input()->toPlainText().isEmpty(); }));
    EXPECT_EQ(Input()->toPlainText().toStdString(), replyText.toStdString());
    CheckAndGrab("chat-reply-in-input");

    // The page's 回复 on the message: the quote panel shows it as a quote, as text.
    const QString quoteLink = QStringLiteral(".chatItem[data-role=\"visitor\"] .quote");
    ASSERT_TRUE(WaitUntil([&] {
        return Eval(Transcript(),
                    QStringLiteral("(function(){var q=document.querySelector('%1');"
                                   "return String(!!q&&getComputedStyle(q).display!=='none');})()")
                        .arg(quoteLink)) == "true";
    })) << "the page offers the quote on Mei's message";
    ASSERT_TRUE(ClickInTranscript(quoteLink, Qt::LeftButton, [&] { return input->AdvPanelRef->isVisible(); }))
        << "the quote panel opens";
    const QString quoteShown = QStringLiteral("document.getElementById('text').textContent");
    ASSERT_TRUE(WaitUntil([&] { return Eval(QuotePage(), quoteShown).contains(kMeisWords); }, 5000))
        << Eval(QuotePage(), quoteShown).toStdString();
    EXPECT_EQ(Eval(QuotePage(), quoteShown).toStdString(), "回复 Mei (WeChat)：" + kMeisWords.toStdString());
    EXPECT_EQ(Input()->toPlainText().toStdString(), replyText.toStdString())
        << "the quote adds no text to the box";
    Visitor* mei = agent->GetVisitorByID(kMei);
    ASSERT_TRUE(mei);
    EXPECT_TRUE(mei->hasQuote);
    const std::string quotedId = mei->quote.msgId;
    EXPECT_FALSE(quotedId.empty());
    CheckAndGrab("chat-quote-shown");

    // The reply goes out with the quote of her message.
    QTest::keyClicks(Input(), "Yes, it is.");
    const size_t from = Mark();
    QTest::keyClick(Input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return !ChannelSends(from).empty(); }, 10000));
    const ChannelSend sent = ChannelSends(from).front();
    // The box's lines go out as CR LF.
    EXPECT_EQ(sent.text.toStdString(),
              "\"" + kMeisWords.toStdString() + "\"\r\n- - - - - - - - - - - - -\r\nYes, it is.");
    EXPECT_NE(sent.quoteData.find("\"" + quotedId + "\""), std::string::npos) << sent.quoteData;
    EXPECT_NE(sent.quoteData.find(kMeisWords.toStdString()), std::string::npos) << sent.quoteData;
    EXPECT_TRUE(WaitUntil([&] { return !input->AdvPanelRef->isVisible(); }));
    EXPECT_FALSE(mei->hasQuote);
    // The transcript shows the answer under the message it quotes.
    const QString quotedInTranscript = QStringLiteral(
        "Array.from(document.querySelectorAll('.chatItem[data-op=\"my\"] .quoted')).map(function(q){"
        "return q.textContent;}).join('|')");
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Eval(Transcript(), quotedInTranscript) == QString::fromUtf8("Mei (WeChat)：") + kMeisWords;
        },
        10000))
        << Eval(Transcript(), quotedInTranscript).toStdString();
    CheckAndGrab("chat-quote-sent");
}

TEST_F(ChatQuoteAndEmoticon, AnEmoticonOfMeisSetIsPickedSentAndShownLayout) {
    TMainForm& form = OpenMeisChat();
    ASSERT_FALSE(HasFailure());
    QToolButton* button = form.VisitorChatInputFrame1->SpeedButtonChooseEmution;
    ASSERT_TRUE(WaitUntil([&] { return button->isEnabled() && button->isVisible(); }));

    // The picker runs its own loop: the hand picks the first face once the grid shows it.
    bool picked = false, grabbed = false;
    std::string refused;
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        if (picked) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // After a refusal the empty picker is closed as the operator closes a popup.
            if (!refused.empty()) {
                if (auto* picker = qobject_cast<TFaceSelectPageForm*>(w); picker && picker->isVisible())
                    QTest::keyClick(picker, Qt::Key_Escape);
                continue;
            }
            // A box that waits for the operator (not a notice bubble) is the picker's refusal.
            if (auto* box = qobject_cast<TCustomMessageBox*>(w);
                box && box->isVisible() && box == QApplication::activeModalWidget()) {
                refused = box->GetMessageText();
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            auto* picker = qobject_cast<TFaceSelectPageForm*>(w);
            if (!picker || !picker->isVisible()) continue;
            TTFaceSelectFrame* grid = picker->Frame(picker->GetActivePageIndex());
            if (!grid || !grid->Grid()->isVisible() || grid->ItemCount() < 6) return;
            if (!grabbed) {
                grabbed = true;
                const QStringList faults = LayoutCheck::Check(picker);
                EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
                EXPECT_FALSE(LayoutCheck::Grab(picker, "chat-emoticon-picker").isEmpty());
                return;
            }
            QTest::mouseClick(grid->Grid(), Qt::LeftButton, {},
                              QPoint(TTFaceSelectFrame::kCellWidth / 2, TTFaceSelectFrame::kCellHeight / 2));
            picked = true;
        }
    });
    hand.start(20);
    MainFormTestKit::Click(button);
    ASSERT_TRUE(WaitUntil([&] { return picked || !refused.empty(); }, 10000));
    ASSERT_TRUE(picked) << "the picker shows the channel's six faces; the program said: " << refused;
    hand.stop();
    ASSERT_TRUE(WaitUntil([&] { return Input()->toPlainText().contains(QChar(0xFFFC)); }, 5000))
        << "the face is in the box";
    CheckAndGrab("chat-emoticon-in-input");

    const size_t from = Mark();
    QTest::keyClick(Input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return !ChannelSends(from).empty(); }, 10000))
        << "the face reached the service";
    EXPECT_EQ(ChannelSends(from).front().text, QString::fromUtf8("[微笑]"))
        << "as the set's code for the face";
    const QString shown = QStringLiteral(
        "String(Array.from(document.querySelectorAll('.chatItem[data-op=\"my\"] img'))"
        ".filter(function(i){return /chatClient\\/emotion\\/wechat\\/smile\\.png/.test(i.src)&&i.complete&&"
        "i.naturalWidth>0;}).length)");
    EXPECT_TRUE(WaitUntil([&] { return Eval(Transcript(), shown).toInt() >= 1; }, 10000))
        << "the transcript shows the face; it holds:\n"
        << Eval(Transcript(), "document.getElementById('records').innerHTML").toStdString();
    CheckAndGrab("chat-emoticon-sent");
}

}  // namespace
}  // namespace Quillmead::Vostrel
