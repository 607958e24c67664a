// The room the chat pane gives the transcript on the screen the program opens on (the test's
// screen: 1920 x 1080, and, through the build's extra runs, 1600 x 1000 and 1366 x 768), at the
// scale the process runs at, in both view modes, with the visitor's typing preview shown and
// not: the window opens on the whole work area, the transcript shows several whole messages
// (three; two on a work area lower than the 720 pixels the window is drawn for, as 1366 x 768 at
// 1.5 is, where the display-mode bar steps aside and the input box's font button brings it
// back), the last two whole too where they wrap to two lines each, and every line between the
// panes is seen and moves under the operator's drag.

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/ModuleViewConfig.h"
#include "Controls/TCComboBox.h"
#include "Controls/TCSplitView.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "MainFormTestKit.h"
#include "PageEval.h"
#include "SliceWait.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;
using Quillmead::Vostrel::Test::WaitUntil;

using MainFormTestKit::Eval;

// The messages the transcript page shows whole in its view.
int WholeMessagesShown(QWebEngineView* view) {
    return Eval(view,
                "(function(){var h=window.innerHeight,n=0;"
                "document.querySelectorAll('.chatItem').forEach(function(e){var b=e.getBoundingClientRect();"
                "if(b.height>0&&b.top>=0&&b.bottom<=h)n++;});return n;})()")
        .toInt();
}

int Messages(QWebEngineView* view) {
    return Eval(view, "document.querySelectorAll('.chatItem').length").toInt();
}

// The page's last two messages show whole in its view.
bool LastTwoShownWhole(QWebEngineView* view) {
    return Eval(view,
                "(function(){var h=window.innerHeight,m=document.querySelectorAll('.chatItem'),n=0;"
                "for(var i=Math.max(0,m.length-2);i<m.length;i++){var b=m[i].getBoundingClientRect();"
                "if(b.height>0&&b.top>=0&&b.bottom<=h)n++;}return m.length>=2&&n==2;})()")
        .toBool();
}

// The lines the last two messages' texts take, as "2,2".
std::string LinesOfTheLastTwo(QWebEngineView* view) {
    return Eval(view,
                "(function(){var m=document.querySelectorAll('.chatItem'),out=[];"
                "for(var i=Math.max(0,m.length-2);i<m.length;i++){var r=document.createRange();"
                "r.selectNodeContents(m[i].querySelector('.item-content'));var tops={};"
                "Array.from(r.getClientRects()).forEach(function(x){tops[Math.round(x.top)]=1;});"
                "out.push(Object.keys(tops).length);}return out.join(',');})()")
        .toString()
        .toStdString();
}

// The chat font boxes say their values: the size whole, the face's first four characters at
// least (the box may end it in an ellipsis).
void ExpectFontBoxesReadable(TMainForm& form, const std::string& what) {
    if (!form.PanelDisplayMode->isVisible()) return;
    ASSERT_TRUE(form.ComboFontName && form.ComboFontSize) << what;
    ASSERT_TRUE(form.ComboFontName->isVisible() && form.ComboFontSize->isVisible()) << what;
    EXPECT_EQ(form.ComboFontSize->ShownCaption(), form.ComboFontSize->GetText()) << what;
    const QString face = form.ComboFontName->GetText();
    const QString shown = form.ComboFontName->ShownCaption();
    EXPECT_TRUE(shown.startsWith(face.left(4))) << what << ": the face box shows \"" << shown.toStdString()
                                                << "\" of \"" << face.toStdString() << "\"";
}

// The device pixel of the window's grab under a point of `w`.
QColor PixelAt(const QImage& grab, const QWidget* window, const QWidget* w, QPoint at) {
    const QPointF p = (QPointF(w->mapTo(window, at)) + QPointF(0.5, 0.5)) * grab.devicePixelRatio();
    return grab.pixelColor(p.toPoint());
}

// The splitter's line is drawn in a colour that sets it off from the panes beside it (from one
// of them at least) along most of its length.
void ExpectHandleSeen(const QImage& grab, QWidget* window, QWidget* line, bool across,
                      const std::string& what) {
    ASSERT_TRUE(line && line->isVisible()) << what;
    const int length = across ? line->height() : line->width();
    const int mid = (across ? line->width() : line->height()) / 2;
    const int points = 9;
    int seen = 0;
    for (int i = 1; i <= points; ++i) {
        const int along = length * i / (points + 1);
        const QColor c = PixelAt(grab, window, line, across ? QPoint(mid, along) : QPoint(along, mid));
        const QColor before = PixelAt(grab, window, line, across ? QPoint(-3, along) : QPoint(along, -3));
        const QColor after =
            PixelAt(grab, window, line,
                    across ? QPoint(line->width() + 2, along) : QPoint(along, line->height() + 2));
        seen += c != before || c != after;
    }
    EXPECT_GT(seen, points / 2) << what << ": the line has the colour of the panes beside it";
}

// A drag of the handle moves the line between the panes (one way or the other, as the panes'
// limits leave room); a drag back puts it back.
void ExpectHandleMoves(QSplitter* s, int i, const std::string& what) {
    QSplitterHandle* h = s->handle(i);
    const bool across = s->orientation() == Qt::Horizontal;
    const QPoint grip = h->rect().center();
    const QList<int> before = s->sizes();
    for (int by : {-30, 30}) {
        const QPoint d = across ? QPoint(by, 0) : QPoint(0, by);
        QTest::mousePress(h, Qt::LeftButton, {}, grip);
        QTest::mouseMove(h, grip + d);
        QTest::mouseRelease(h, Qt::LeftButton, {}, grip + d);
        Quillmead::Vostrel::Test::Settle();  // the panes' layouts follow
        if (s->sizes() == before) continue;
        QTest::mousePress(h, Qt::LeftButton, {}, grip);
        QTest::mouseMove(h, grip - d);
        QTest::mouseRelease(h, Qt::LeftButton, {}, grip - d);
        Quillmead::Vostrel::Test::Settle();  // the panes' layouts follow
        return;
    }
    ADD_FAILURE() << what << ": a drag either way did not move the line";
}

TEST_F(MainWindowTest, TheTranscriptShowsSeveralWholeMessagesInBothModesLayout) {
    SignIn();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen->availableGeometry();
    const QString desk =
        QStringLiteral("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height());
    const int least = work.height() >= 720 ? 3 : 2;
    const struct {
        int mode;
        bool preview;
    } cases[] = {{0, true}, {1, true}, {1, false}};
    for (const auto& c : cases) {
        const int mode = c.mode;
        // Fresh settings: the window takes the work area with the mode's reset sizes.
        AppConfig::GetGeneralConfig()->ViewMode = mode;
        AppConfig::GetEvalueConfig()->IsViewInstantTyping = c.preview;
        ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
        mv->isMaximized = true;
        mv->VVMainFormWidth = mv->VVMainFormHeight = mv->HVMainFormWidth = mv->HVMainFormHeight = 0;
        TMainForm& form = Open();
        ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
        testservice::VisitorProfile tara;
        tara.id = "v-tara-" + std::to_string(mode) + (c.preview ? "-typing" : "");
        tara.name = "Tara";
        ASSERT_TRUE(service->Visitors().Arrive(tara));
        ASSERT_TRUE(service->Visitors().StartChat(tara.id, "op-alice", "Hello, I have a question."));
        ASSERT_TRUE(MainFormTestKit::ClickVisitorRow(*form.VisitorListFrame1, tara.id));
        for (const char* line : {"My parcel did not come.", "It was due on Monday.", "The number is 4711.",
                                 "Can you look it up?", "Thank you."})
            ASSERT_TRUE(service->Visitors().Say(tara.id, line));
        QWebEngineView* transcript = form.TVisitorChatDisplayFrame1->chrmChatDisplay->ChromeWindow;
        ASSERT_TRUE(WaitUntil([&] { return Messages(transcript) >= 6; }, 20000))
            << "mode " << mode << ": the transcript lists the chat";
        MainFormTestKit::CloseNoticeBubbles();
        const std::string what = "mode " + std::to_string(mode) + (c.preview ? " with" : " without") +
                                 " the typing preview on " + desk.toStdString();
        // The preview's strip shows under the transcript at the input tools' next round.
        EXPECT_TRUE(WaitUntil([&] { return form.Panel_InstantMsg->isVisible() == c.preview; }, 5000)) << what;
        // The page scrolls to its last message after it lays them out.
        EXPECT_TRUE(WaitUntil(
            [&] { return form.geometry() == work && WholeMessagesShown(transcript) >= least; }, 10000))
            << what;
        EXPECT_EQ(form.geometry(), work) << what;
        EXPECT_GE(WholeMessagesShown(transcript), least)
            << what << ": the transcript is " << transcript->height() << " px high";
        MainFormTestKit::CheckAndGrab(
            &form,
            QStringLiteral("transcript-mode%1%2-%3").arg(mode).arg(c.preview ? "-typing" : "").arg(desk));
        ExpectFontBoxesReadable(form, what);
        // Where the display-mode bar stepped aside, the font button of the input box brings it back
        // and takes it away again.
        QToolButton* fontButton = form.VisitorChatInputFrame1->SpeedButtonChooseFontForVisitor;
        if (!form.PanelDisplayMode->isVisible()) {
            EXPECT_LT(work.height(), 720) << what << ": the bar keeps its place where the window has room";
            ASSERT_TRUE(fontButton->isVisible()) << what;
            MainFormTestKit::Click(fontButton);
            EXPECT_TRUE(WaitUntil([&] { return form.PanelDisplayMode->isVisible(); }, 5000)) << what;
            EXPECT_TRUE(fontButton->isChecked()) << what;
            Quillmead::Vostrel::Test::Settle();  // the bar's row
            ExpectFontBoxesReadable(form, what + " with the display-mode bar shown");
            MainFormTestKit::CheckAndGrab(&form, QStringLiteral("transcript-mode%1%2-%3-bar")
                                                     .arg(mode)
                                                     .arg(c.preview ? "-typing" : "")
                                                     .arg(desk));
            MainFormTestKit::Click(fontButton);
            EXPECT_TRUE(WaitUntil([&] { return !form.PanelDisplayMode->isVisible(); }, 5000)) << what;
            EXPECT_TRUE(WaitUntil([&] { return WholeMessagesShown(transcript) >= least; }, 10000)) << what;
        }

        // Messages that wrap to two lines where the transcript is narrow, as a visitor writes them:
        // the last two still show whole.
        const int before = Messages(transcript);
        for (const char* line :
             {"Hello, I have a question about my order.", "Can you check it, please? <it's urgent> & thanks"})
            ASSERT_TRUE(service->Visitors().Say(tara.id, line));
        ASSERT_TRUE(WaitUntil([&] { return Messages(transcript) >= before + 2; }, 20000)) << what;
        EXPECT_TRUE(WaitUntil([&] { return LastTwoShownWhole(transcript); }, 10000))
            << what << " with two-line messages (their lines: " << LinesOfTheLastTwo(transcript)
            << "): the transcript is " << transcript->height() << " px high";
        MainFormTestKit::CheckAndGrab(&form, QStringLiteral("transcript-mode%1%2-wrapped-%3")
                                                 .arg(mode)
                                                 .arg(c.preview ? "-typing" : "")
                                                 .arg(desk));

        // Each line between the panes of the chat is seen and moves under a drag.
        const QImage grab = form.grab().toImage();
        const struct {
            QSplitter* s;
            int handle;
            const char* name;
        } lines[] = {
            {form.sptChat4, 1, "transcript | input"},
            {form.sptChat2, 1, "sptChat2"},
            {form.sptChat3, 1, "sptChat3"},
            {form.sptChat1, 1, "visitor list | chat"},
        };
        // Left-right: the chat column's line beside the visitor list.
        if (form.ChatSplitView->isVisible())
            ExpectHandleSeen(grab, &form, form.ChatSplitView->Line, true,
                             what + " visitor list | chat column");
        for (const auto& l : lines) {
            if (!l.s->isVisible()) continue;
            ExpectHandleSeen(grab, &form, l.s->handle(l.handle), l.s->orientation() == Qt::Horizontal,
                             what + " " + l.name);
            ExpectHandleMoves(l.s, l.handle, what + " " + l.name);
        }
        window.reset();
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
