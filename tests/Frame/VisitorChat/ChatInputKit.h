#pragma once
// The chat input frame in a test: alice's agent against the stand-in, the frame in a window on
// screen, visitors chatting with her, the main window's 500 ms pass done by Tick(), keys typed
// into the focused box, and what reached the stand-in read from its request log.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "../AI/AiTestAccess.h"
#include "../MainFrame/MainFrameWorld.h"
#include "Component/TCRichEdit.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/VisitorChat/ChatInputTestAccess.h"
#include "Frame/VisitorChat/UnitAtListForm.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "LogCapture.h"
#include "forms/TestApp.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/MsgData.h"
#include "session/SessionContext.h"
#include "ui/LayoutCheck.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace chatinputtest {

using namespace Quillmead::Vostrel;

// Records the bus events of the ids, in arrival order.
class Events : public IMsgBase {
public:
    explicit Events(std::vector<int> ids) {
        for (int id : ids) CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~Events() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override { got.push_back(data); }
    size_t Count(int id) const {
        size_t n = 0;
        for (const auto& d : got) n += d->GetMsgId() == id;
        return n;
    }
    std::vector<std::shared_ptr<CData>> got;
};

// The application with the browser engine set up before it, as the program does it (the quote
// panel is a web page).
inline void WebReadyApp() {
    if (QCoreApplication::instance()) return;
    TestApp();
    InitBrowserEngine("NewCef/Cache_test");
}

class ChatInputWorld : public mainframetest::MainFrameWorld {
protected:
    void SetUp() override {
        WebReadyApp();
        MainFrameWorld::SetUp();
        SessionContext::GetInstance().SetFileServerUrl(service.BaseUrl() + "/FileServer/upload?");
        // The window is up: server messages that answer a request are delivered.
        SessionContext::GetInstance().SetMainWindowReady(true);
        boxes.clear();
        MessageBoxAnswerer::Set([this](const std::string& text, int kind) {
            boxes.push_back(text);
            return kind == 0 ? boxAnswer : 1;
        });
        host = std::make_unique<QWidget>();
        host->setObjectName(QStringLiteral("ChatInputHost"));
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        frame = new TVisitorChatInputFrame(host.get());
        layout->addWidget(frame);
        host->resize(903, 382);
        // It stands for the lower part of the main window: at the foot of the work area, so that
        // what opens above the input box has the room it has there.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        host->move(area.left(), area.top() + std::max(0, area.height() - host->height()));
        host->show();
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    void TearDown() override {
        if (agent) agent->SetCurVisitor(nullptr);
        host.reset();
        // The correction cache of the account the box looked up in lived in this test's program
        // folder: the next test opens its own.
        TextCorrectCacheKeeperTestAccess::Forget(*TTextCorrectCacheKeeper::GetInstance());
        ChatInputTestAccess::SetFileChooser(nullptr);
        ChatInputTestAccess::SetCaptureRunner(nullptr);
        MessageBoxAnswerer::Set(nullptr);
        SessionContext::GetInstance().SetMainWindowReady(false);
        MainFrameWorld::TearDown();
    }

    // A visitor chatting with alice in a chat of its own, made current.
    Visitor* Chatting(const std::string& id, const std::string& channel = "web", int state = 2,
                      bool current = true) {
        Visitor* v = AddVisitor(id, channel);
        v->SetAlias("Guest " + id);
        if (channel != "web") v->SetImAccount(channel, "acc-" + id);
        auto* chat = new VChatItems();
        chat->mid = "chat-" + id;
        chat->SetVisitor(v);
        chat->SetOperator(agent->LoginOperator.get());
        v->currentChat = chat;
        v->SetState(state);
        if (current) {
            agent->SetCurVisitor(v);
            Tick();
        }
        return v;
    }

    // The main window's 500 ms pass over the input tools and the box.
    void Tick() {
        Visitor* v = agent->GetCurVisitor();
        if (!v) {
            frame->DisableToolButtons();
            frame->UpdateToolButtons(nullptr, false);
            return;
        }
        frame->UpdateToolButtons(v, false);
        frame->SetInputEnabled(v, v->IsChatting(), true);
    }

    Quillmead::Component::TCRichEdit* Box() const { return frame->RichEdit_MsgInput; }

    // The operator clicks into the box and types.
    void Type(const QString& text) {
        QTest::mouseClick(Box()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(Box(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(Box(), text);
    }
    // The operator empties the box (select all, delete).
    void ClearBox() {
        QTest::mouseClick(Box()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(Box(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Box(), Qt::Key_Delete);
    }
    void ClickSend() { QTest::mouseClick(frame->AdvToolButton_SendMsg, Qt::LeftButton); }

    // Runs this thread's queued work and the window system's for a while.
    void Pump(int ms = 50) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            loop.ProcessPending();
            QTest::qWait(10);
        } while (std::chrono::steady_clock::now() < until);
    }

    std::vector<testservice::RecordedRequest> Commands(int cmd, size_t from = 0) const {
        std::vector<testservice::RecordedRequest> out;
        auto all = service.RecordedRequests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].cmd == cmd) out.push_back(all[i]);
        return out;
    }
    size_t Mark() const { return service.RecordedRequests().size(); }
    // The requests of the command after the mark that carry the text (query or body). A send
    // the stand-in refuses goes again with a fresh id, so an earlier case's send may still
    // arrive after the mark: a check that nothing went asks for its own case's text or visitor.
    std::vector<testservice::RecordedRequest> CommandsWith(int cmd, const std::string& text,
                                                           size_t from = 0) const {
        std::vector<testservice::RecordedRequest> out;
        for (auto& r : Commands(cmd, from))
            if ((r.rawQuery + "&" + r.body).find(text) != std::string::npos) out.push_back(std::move(r));
        return out;
    }
    std::vector<testservice::RecordedRequest> CommandsFor(int cmd, const std::string& visitorId,
                                                          size_t from = 0) const {
        std::vector<testservice::RecordedRequest> out;
        for (auto& r : Commands(cmd, from))
            if (r.Param("visitorID") == visitorId) out.push_back(std::move(r));
        return out;
    }
    // A request of the command that carries the text, after the mark.
    bool WaitForCommandWith(int cmd, const std::string& text, size_t from, int ms = 8000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            if (!CommandsWith(cmd, text, from).empty()) return true;
            Pump(20);
        }
        return false;
    }

    // The layout check of the frame's window and a grab of it to look at.
    void CheckAndGrab(const QString& state) {
        Pump(30);
        const QStringList faults = LayoutCheck::Check(host.get());
        EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
        EXPECT_FALSE(LayoutCheck::Grab(host.get(), state).isEmpty()) << state.toStdString();
    }

    std::unique_ptr<QWidget> host;
    TVisitorChatInputFrame* frame = nullptr;
    std::vector<std::string> boxes;
    int boxAnswer = 1;
};

}  // namespace chatinputtest
