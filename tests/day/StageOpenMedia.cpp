// The operator opens what was exchanged in the chat from the transcript: the picture she sent
// and the one the visitor sends open in the preview window; the file the visitor sends is fetched
// from the stand-in and, after the program's question, opened on yes (and not on no). The desktop's opener is
// the one hook recorded here.

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <string>
#include <vector>

#include "DayDesk.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;

namespace {

// The operator's answer to the program's question, given once its loop runs.
class QuestionHand {
public:
    explicit QuestionHand(const char* button)
        : m_hand([this, button] {
              auto* box = qobject_cast<TCustomMessageBox*>(QApplication::activeModalWidget());
              if (!box || !box->isVisible()) return false;
              asked = box->GetMessageText();
              GrabScreen("3l-open-file-question");
              if (auto* b = box->findChild<QPushButton*>(button)) Click(b);
              answered = true;
              return true;
          }) {}
    std::string asked;
    bool answered = false;

private:
    LoopHand m_hand;
};

// A left click where the operator sees the last element of the selector in the transcript. The
// operator turns the wheel to bring it into view: a page that keeps its end in view while items
// grow (a picture drawn late) lets go of the end then, as for any turn of the wheel, and does not
// pull the element away before the click.
void ClickLast(Shift& s, const QString& selector) {
    QString quoted = selector;
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    const QStringList at =
        PageText(s.transcript,
                 QStringLiteral("(function(){var all=document.querySelectorAll(\"%1\");"
                                "var e=all[all.length-1]; if(!e) return '';"
                                "window.dispatchEvent(new WheelEvent('wheel',{deltaY:-1}));"
                                "e.scrollIntoView({block:'center'});var r=e.getBoundingClientRect();"
                                "return [Math.round(r.left+r.width/2),Math.round(r.top+r.height/2)]"
                                ".join(',');})()")
                     .arg(quoted))
            .split(',');
    ASSERT_EQ(at.size(), 2) << selector.toStdString() << " is on the page";
    WaitDrawn();
    QWidget* page = s.transcript->focusProxy() ? s.transcript->focusProxy() : s.transcript;
    const QPoint point(at[0].toInt(), at[1].toInt());
    PointerTo(page, point);
    QTest::mouseClick(page, Qt::LeftButton, {}, point);
}

size_t Fetched(const testservice::TestService& service, const std::string& pathOrPrefix) {
    size_t n = 0;
    for (const auto& r : service.Requests()) n += r.path.rfind(pathOrPrefix, 0) == 0;
    return n;
}

// The preview window (a window of the page module) shows a picture drawn; Escape into it hides
// it again.
void PreviewShowsAPicture(const char* grab) {
    QWidget* form = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] { return (form = TopLevelOf("Quillmead::Vostrel::TBrowserPreviewForm")) && form->isVisible(); },
        10000))
        << "the preview window opens";
    auto* gallery = form->findChild<QWebEngineView*>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(WaitFor(
        [&] {
            return PageText(gallery,
                            "String(Array.from(document.images).some(function(i){return i.complete&&"
                            "i.naturalWidth>0;}))") == "true";
        },
        10000))
        << "the preview draws the picture";
    GrabWhenDrawn(grab);
    QApplication::setActiveWindow(form);
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : form;
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible(); }, 3000)) << "Escape hides the preview";
}

// A click on the file, the stand-in asked for it, the question answered with the button.
void OpenTheFile(Shift& s, const QString& selector, const std::string& served, const char* button,
                 const QString& name, std::vector<QUrl>& opened) {
    const size_t before = Fetched(s.service, served);
    QuestionHand hand(button);
    ASSERT_NO_FATAL_FAILURE(ClickLast(s, selector));
    ASSERT_TRUE(WaitFor([&] { return hand.answered; }, 10000)) << "the operator is asked";
    EXPECT_EQ(hand.asked, "是否打开来自会话的文件:\r\n" + name.toStdString());
    EXPECT_GE(Fetched(s.service, served), before + (before == 0 ? 1 : 0))
        << "the file came from the stand-in";
}

}  // namespace

void OpenTheChatsMedia(Shift& s) {
    ASSERT_NE(s.transcript, nullptr);
    std::vector<QUrl> opened;
    SetDesktopOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    struct ProgramOpener {
        ~ProgramOpener() {
            SetDesktopOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); });
        }
    } restore;

    // The picture the operator pasted earlier.
    ASSERT_NO_FATAL_FAILURE(ClickLast(s, ".chatItem[data-op=\"my\"] img[name=\"jietu\"]"));
    ASSERT_NO_FATAL_FAILURE(PreviewShowsAPicture("3l-own-picture-preview"));

    // The visitor sends a photo and her receipt.
    ASSERT_TRUE(DayScript::PlayUntil(s.service.GetWorld(), "send-picture", DayScript::kVisitorPicture));
    ASSERT_TRUE(DayScript::PlayUntil(s.service.GetWorld(), "send-file", DayScript::kVisitorFile));
    const QString theirPicture = ".chatItem[data-op=\"other\"] img[data-role=\"external\"]";
    const QString theirFile = ".chatItem[data-op=\"other\"].type-file a.download";
    ASSERT_TRUE(WaitFor([&] { return PageText(s.transcript).contains("day-receipt-1042.txt"); }, 10000))
        << "the transcript shows the visitor's file";
    ASSERT_NO_FATAL_FAILURE(ClickLast(s, theirPicture));
    ASSERT_NO_FATAL_FAILURE(PreviewShowsAPicture("3m-visitor-picture-preview"));

    // The visitor's file: fetched, left closed on no, opened on yes.
    ASSERT_NO_FATAL_FAILURE(
        OpenTheFile(s, theirFile, DayScript::kVisitorFile, "ButtonRight", "day-receipt-1042.txt", opened));
    Settle(200);
    EXPECT_TRUE(opened.empty()) << "nothing opens after no";
    ASSERT_NO_FATAL_FAILURE(
        OpenTheFile(s, theirFile, DayScript::kVisitorFile, "ButtonSecond", "day-receipt-1042.txt", opened));
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 1; }, 5000)) << "the desktop opens it";
    EXPECT_EQ(QFileInfo(opened.front().toLocalFile()).fileName(), "day-receipt-1042.txt");
    EXPECT_TRUE(QFileInfo(opened.front().toLocalFile()).isFile());
    GrabScreen("3n-files-opened");
}

}  // namespace Quillmead::Vostrel::Day
