// In the chat with the visitor the operator sends an emoticon from the picker, a picture pasted
// from the clipboard, a screen capture and a file; the visitor reads them (read receipts) and
// answers; the operator withdraws one message while there is time.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "Component/Capture/ScreenCaptureForm.h"
#include "Component/FaceSelectFrame.h"
#include "Component/FaceSelectPageForm.h"
#include "Component/UnitSelectDataForm.h"
#include "DayDesk.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;

namespace {

// The operator's hand on a window that runs its own loop (a picker, a dialog, the capture
// window): `act` is tried until it says it is done; what is up instead after `giveUpMs` is named
// and closed.
class ModalHand {
public:
    explicit ModalHand(std::function<bool()> act, int giveUpMs = 8000)
        : m_hand([this, act = std::move(act), giveUpMs] {
              if (act()) return true;
              if (m_since.elapsed() > giveUpMs) {
                  // What is up instead is named, and closed with Escape as an operator would.
                  m_since.restart();
                  for (QWidget* w : QApplication::topLevelWidgets()) {
                      if (!w->isVisible() || w->inherits("TMainForm")) continue;
                      std::printf("[ day ]   open window %s \"%s\"\n", w->metaObject()->className(),
                                  w->windowTitle().toUtf8().constData());
                      if (auto* box = qobject_cast<TCustomMessageBox*>(w))
                          std::printf("[ day ]     it says \"%s\"\n", box->GetMessageText().c_str());
                      QTest::keyClick(w, Qt::Key_Escape);
                      for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                          if (w->isVisible() && b->isVisible()) Click(b);
                  }
                  std::fflush(stdout);
              }
              return false;
          }) {
        m_since.start();
    }
    bool Done() const { return m_hand.Done(); }

private:
    QElapsedTimer m_since;
    LoopHand m_hand;
};

// The window as it draws itself, beside the screen's grab; written as the screen's grabs are.
void GrabItself(QWidget* window, const QString& name) {
    const auto from = std::chrono::steady_clock::now();
    QImage itself = window->grab().toImage();
    const QString path = OutputFolder() + "/" + name + ".png";
    if (GrabWriter* writer = GrabWriter::Current(); writer && !itself.isNull())
        writer->Write(std::move(itself), path);
    else if (!itself.isNull())
        GrabWriter::WriteFile(itself, path);
    Spent().grabMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

template <class T>
T* ShownTopLevel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

struct ChatInput {
    QWidget* frame = nullptr;
    QTextEdit* edit = nullptr;
    QAbstractButton* send = nullptr;
};

ChatInput InputOf(Shift& s) {
    ChatInput in;
    in.frame = Find(s.window.get(), "VisitorChatInputFrame1");
    in.edit = qobject_cast<QTextEdit*>(Find(in.frame, "RichEdit_MsgInput"));
    in.send = Find<QAbstractButton>(in.frame, "AdvToolButton_SendMsg");
    return in;
}

// How many of the page's elements match the selector, -1 when the page did not answer.
int PageCount(QWebEngineView* view, const QString& selector) {
    QString quoted = selector;
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    const QString n =
        PageText(view, QStringLiteral("String(document.querySelectorAll(\"%1\").length)").arg(quoted));
    bool ok = false;
    const int count = n.toInt(&ok);
    return ok ? count : -1;
}

// The operator's messages to visitors whose markup, as the visitor's page gets it, holds the text.
size_t VisitorMessages(const testservice::TestService& service, const QString& markup) {
    return Count(service, 304, [&](const auto& r) {
        QString content = QString::fromStdString(r.Form("msgContent"));
        for (int round = 0; round < 2; ++round) content = QUrl::fromPercentEncoding(content.toUtf8());
        return content.contains(markup);
    });
}

// The addresses of the operator's pictures on the transcript page and whether they loaded.
const QString kOwnPictureSources = QStringLiteral(
    "Array.from(document.querySelectorAll('.chatItem[data-op=\"my\"] img'))"
    ".map(function(i){return (i.getAttribute('src')||'(none)')+' '+i.naturalWidth;}).join(' | ')");

// How many of the operator's pictures (not emoticons) the transcript shows drawn.
int ShownOwnPictures(QWebEngineView* transcript) {
    const QString n = PageText(
        transcript,
        "String(Array.from(document.querySelectorAll('.chatItem[data-op=\"my\"] img[name=\"jietu\"]'))"
        ".filter(function(i){return i.complete&&i.naturalWidth>0;}).length)");
    return n.isEmpty() ? -1 : n.toInt();
}

// The files the client put on the stand-in's file server.
size_t Uploads(const testservice::TestService& service) {
    size_t n = 0;
    for (const auto& r : service.Requests()) n += r.path == "/FileServer/upload";
    return n;
}

void SendAndExpectAnswer(Shift& s, const ChatInput& in, const QString& carried, const QString& answer,
                         const char* what) {
    const size_t before = VisitorMessages(s.service, carried);
    ASSERT_TRUE(WaitForRound([&] { return in.send->isEnabled(); }, 3000, s.InputRoundMs()))
        << what << " can be sent";
    Click(in.send);
    ASSERT_TRUE(WaitFor([&] { return VisitorMessages(s.service, carried) > before; }, 10000))
        << what << " reached the stand-in";
    ASSERT_TRUE(WaitFor([&] { return PageText(s.transcript).contains(answer); }, 15000))
        << "the visitor answers " << what << "; the transcript shows:\n"
        << PageText(s.transcript).toStdString();
}

void SendAnEmoticon(Shift& s, const ChatInput& in) {
    auto* button = Find<QToolButton>(in.frame, "SpeedButtonChooseEmution");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitForRound([&] { return button->isEnabled(); }, 3000, s.InputRoundMs()))
        << "the emoticon button is offered";
    ModalHand hand([&] {
        auto* picker = ShownTopLevel<TFaceSelectPageForm>();
        if (!picker) return false;
        TTFaceSelectFrame* grid = picker->Frame(picker->GetActivePageIndex());
        if (!grid || !grid->Grid()->isVisible() || grid->ItemCount() < 2) return false;
        GrabScreen("3b-emoticon-picker");
        GrabItself(picker, "3b-emoticon-picker-itself");
        Click(grid->Grid(), QPoint(TTFaceSelectFrame::kCellWidth / 2, TTFaceSelectFrame::kCellHeight / 2));
        return true;
    });
    Click(button);
    ASSERT_TRUE(WaitFor([&] { return hand.Done() && !ShownTopLevel<TFaceSelectPageForm>(); }, 5000))
        << "the picker shows the company's faces and closes on a click";
    ASSERT_NO_FATAL_FAILURE(
        SendAndExpectAnswer(s, in, "day_smile.png", "Thank you for the smile.", "the smile"));
    EXPECT_GE(PageCount(s.transcript, "img[src*='day_smile.png']"), 1) << "the transcript shows the face";
    GrabScreen("3c-emoticon-sent");
}

void PasteAPicture(Shift& s, const ChatInput& in) {
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(0x2a, 0x7a, 0xd0));
    auto* mime = new QMimeData;
    mime->setImageData(picture);
    QApplication::clipboard()->setMimeData(mime);
    // The paste-choice window may ask whether the picture or the text goes in.
    ModalHand chooser([&] {
        auto* ask = ShownTopLevel<Component::TUnitSelectDataForm>();
        if (!ask) return false;
        GrabScreen("3d-paste-choice");
        QAbstractButton* toPicture = nullptr;
        for (QAbstractButton* b : ask->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text().contains("图片")) toPicture = b;
        if (!toPicture) return false;
        Click(toPicture);
        return true;
    });
    Click(in.edit);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return in.edit->toPlainText().contains(QChar(0xFFFC)); }, 5000))
        << "the picture is in the input";
    GrabScreen("3e-picture-pasted");
    const size_t uploads = Uploads(s.service);
    ASSERT_NO_FATAL_FAILURE(SendAndExpectAnswer(s, in, "<img", "I got your picture, thanks.", "the picture"));
    EXPECT_GT(Uploads(s.service), uploads) << "the picture went to the file server";
    EXPECT_TRUE(WaitFor([&] { return ShownOwnPictures(s.transcript) >= 1; }, 10000))
        << "the transcript shows the picture the operator sent; the pictures there: "
        << PageText(s.transcript, kOwnPictureSources).toStdString();
}

void SendACapture(Shift& s, const ChatInput& in) {
    auto* button = Find<QToolButton>(in.frame, "SpeedButtonMakeScreenshot");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitForRound([&] { return button->isEnabled(); }, 3000, s.InputRoundMs()))
        << "the capture button is offered";
    // The wallpaper again: on a loaded machine the window manager may clear the root after the
    // desk first painted it. A person's desktop keeps its own root; the wallpaper lies on a
    // window of the day's own under the program's, until the capture is sent.
    std::optional<DeskBackdrop> backdrop;
    if (const char* display = std::getenv("DISPLAY"); display && DemoDay())
        backdrop.emplace(display);
    else if (display)
        PaintWallpaper(display);
    int step = 0;
    // The program's pauses: after its windows hid, and before the capture goes into the input.
    std::optional<PausePeriod> hidePause, insertPause;
    ModalHand hand([&] {
        auto* capture = ShownTopLevel<TScreenCaptureForm>();
        if (!capture) return false;
        if (hidePause) hidePause->Seen(!s.window->isVisible());
        if (step == 0) {
            // The operator drags out a region of the screen.
            const QPoint from(240, 160), to(560, 380);
            QTest::mousePress(capture, Qt::LeftButton, {}, from);
            for (int i = 1; i <= 8; ++i) QTest::mouseMove(capture, from + (to - from) * i / 8);
            QTest::mouseRelease(capture, Qt::LeftButton, {}, to);
            step = 1;
            return false;
        }
        auto* done = capture->findChild<QToolButton*>("tool-done");
        if (!done || !done->isVisible()) return false;
        GrabScreen("3f-capture-region");
        const QImage itself = capture->grab().toImage();
        if (GrabWriter* writer = GrabWriter::Current())
            writer->Write(itself, OutputFolder() + "/3f-capture-region-itself.png");
        else
            GrabWriter::WriteFile(itself, OutputFolder() + "/3f-capture-region-itself.png");
        // The region shows the desk under the program's hidden window (its wallpaper): the capture
        // waits for the hidden windows and their frames to leave the screen, however short the
        // pause after the hiding (the day's is 20 ms).
        EXPECT_NE(itself.pixelColor(QPoint(300, 250) * itself.devicePixelRatio()), QColor(Qt::black))
            << "the capture shows the desk, not a window still leaving the screen";
        insertPause.emplace(Shift::CaptureInsertPauseMs());
        Click(done);
        return true;
    });
    // The hand is over the button's left part (its right part opens the capture menu).
    hidePause.emplace(Shift::CaptureHidePauseMs());
    Click(button, QPoint(button->width() / 3, button->height() / 2));
    ASSERT_TRUE(WaitFor([&] { return hand.Done() && !ShownTopLevel<TScreenCaptureForm>(); }, 8000))
        << "the capture window takes the region and closes";
    ASSERT_TRUE(WaitFor([&] { return in.edit->toPlainText().contains(QChar(0xFFFC)); }, 5000))
        << "the capture is in the input";
    if (insertPause) insertPause->Seen();
    GrabWhenDrawn("3g-capture-in-the-input");
    const size_t uploads = Uploads(s.service);
    ASSERT_NO_FATAL_FAILURE(SendAndExpectAnswer(s, in, "<img", "I got your picture, thanks.", "the capture"));
    EXPECT_GT(Uploads(s.service), uploads) << "the capture went to the file server";
    EXPECT_TRUE(WaitFor([&] { return ShownOwnPictures(s.transcript) >= 2; }, 10000))
        << "the transcript shows the capture; the pictures there: "
        << PageText(s.transcript, kOwnPictureSources).toStdString();
}

void SendAFile(Shift& s, const ChatInput& in) {
    // The dialogs are the toolkit's own, as on a desktop without a platform dialog service.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    const QString path = QDir::tempPath() + "/day-order-1042.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("order 1042: 1 parcel, paid\n");
    }
    auto* button = Find<QToolButton>(in.frame, "SpeedButtonSendFile");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitForRound([&] { return button->isEnabled(); }, 3000, s.InputRoundMs()))
        << "the file button is offered";
    ModalHand hand([&] {
        auto* dialog = ShownTopLevel<QFileDialog>();
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!name || !name->isVisible()) return false;
        auto* lookIn = dialog->findChild<QLabel*>("lookInLabel");
        EXPECT_TRUE(lookIn && lookIn->text() != QLatin1String("Look in:"))
            << "the file dialog reads the interface language";
        GrabScreen("3h-file-dialog");
        GrabItself(dialog, "3h-file-dialog-itself");
        Click(name);
        TypeKeys(path);
        Key(Qt::Key_Return);
        return true;
    });
    const size_t uploads = Uploads(s.service);
    const size_t announced = Count(s.service, 3066);
    Click(button);
    ASSERT_TRUE(WaitFor([&] { return hand.Done() && !ShownTopLevel<QFileDialog>(); }, 8000))
        << "the file dialog takes the typed path";
    EXPECT_TRUE(WaitFor([&] { return Uploads(s.service) > uploads; }, 10000))
        << "the file went to the file server";
    EXPECT_TRUE(WaitFor([&] { return Count(s.service, 3066) > announced; }, 10000))
        << "the visitor was given the file";
    EXPECT_TRUE(WaitFor([&] { return PageText(s.transcript).contains("day-order-1042.txt"); }, 10000))
        << "the transcript shows the file; it shows:\n"
        << PageText(s.transcript).toStdString();
    GrabScreen("3i-file-sent");
    QFile::remove(path);
}

// The visitor's page tells the service what she has read: the operator's messages show it.
void ReadReceiptsArrive(Shift& s) {
    EXPECT_TRUE(WaitFor([&] { return PageCount(s.transcript, ".chatItem[data-op='my'] .read") > 0; }, 10000))
        << "the operator's messages show that the visitor read them; the transcript shows:\n"
        << PageText(s.transcript).toStdString();
}

// The operator withdraws a message just sent: the message's menu in the transcript.
void WithdrawOne(Shift& s, const ChatInput& in) {
    const QString wrong = "Your parcel number is 1043.";
    Click(in.edit);
    TypeKeys(wrong);
    ASSERT_NO_FATAL_FAILURE(SendAndExpectAnswer(s, in, "1043", "You wrote: " + wrong, "the slip"));
    // Where the message stands on the page, and its id.
    const QStringList spot =
        PageText(s.transcript,
                 "(function(){var all=document.querySelectorAll('.chatItem[data-op=\"my\"]');"
                 "for(var i=all.length-1;i>=0;i--){var c=all[i].querySelector('.item-content');"
                 "if(c&&c.textContent.indexOf('1043')>=0){var r=c.getBoundingClientRect();"
                 "return "
                 "[Math.round(r.left+r.width/2),Math.round(r.top+r.height/2),all[i].dataset.id].join(',');}}"
                 "return '';})()")
            .split(',');
    ASSERT_EQ(spot.size(), 3) << "the slip is on the page";
    const QPoint at(spot[0].toInt(), spot[1].toInt());
    const QString id = spot[2];
    QWidget* page = s.transcript->focusProxy() ? s.transcript->focusProxy() : s.transcript;
    PointerTo(page, at);
    QTest::mouseClick(page, Qt::RightButton, {}, at);
    QMenu* menu = nullptr;
    QAction* withdraw = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            menu = ShownTopLevel<QMenu>();
            withdraw = nullptr;
            if (menu)
                for (QAction* a : menu->actions())
                    if (a->text() == "撤回") withdraw = a;
            return withdraw != nullptr;
        },
        5000))
        << "the message's menu offers to withdraw it";
    GrabScreen("3j-withdraw-menu");
    const size_t withdrawals = Count(s.service, 3046);
    Click(menu, menu->actionGeometry(withdraw).center());
    ASSERT_TRUE(WaitFor([&] { return Count(s.service, 3046) > withdrawals; }, 5000))
        << "the withdrawal reached the stand-in";
    EXPECT_EQ(Count(s.service, 3046, [&](const auto& r) { return Carries(r, id); }), 1u);
    EXPECT_TRUE(WaitFor(
        [&] {
            return PageText(
                       s.transcript,
                       QString(
                           "(function(){var n=document.querySelector('.chatItem.withdrawn[data-id=\"%1\"]');"
                           "return n?n.querySelector('.item-content').textContent:'';})()")
                           .arg(id)) == "Alice 撤回了一条消息";
        },
        10000))
        << "the transcript shows the message withdrawn; it shows:\n"
        << PageText(s.transcript).toStdString();
    GrabScreen("3k-withdrawn");
}

}  // namespace

void SendMediaAndWithdraw(Shift& s) {
    ASSERT_NE(s.transcript, nullptr);
    const ChatInput in = InputOf(s);
    ASSERT_TRUE(in.edit && in.send);
    ASSERT_NO_FATAL_FAILURE(PasteAPicture(s, in));
    ASSERT_NO_FATAL_FAILURE(SendAnEmoticon(s, in));
    ASSERT_NO_FATAL_FAILURE(ReadReceiptsArrive(s));
    ASSERT_NO_FATAL_FAILURE(WithdrawOne(s, in));
    ASSERT_NO_FATAL_FAILURE(SendAFile(s, in));
    ASSERT_NO_FATAL_FAILURE(SendACapture(s, in));
}

}  // namespace Quillmead::Vostrel::Day
