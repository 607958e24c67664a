#pragma once
// The main window's chat side in a test: alice signed in at the stand-in, the window on screen,
// visitors put into the agent as the visitor messages leave them, server messages queued at the
// stand-in and polled by the window's own receiver, and what went out read from the stand-in.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <string>
#include <vector>

#include "Component/TCRichEdit.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "forms/MainForm/MainFormTypingStrip.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel::ChatSideKit {

// Records the bus events of the ids, in arrival order.
class Events : public IMsgBase {
public:
    explicit Events(std::vector<int> ids) {
        for (int id : ids) CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~Events() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override { got.push_back(data); }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& d : got) ids.push_back(d->GetMsgId());
        return ids;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> Of(int id) const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& d : got)
            if (d->GetMsgId() == id)
                if (auto p = std::dynamic_pointer_cast<T>(d)) out.push_back(p);
        return out;
    }
    std::vector<std::shared_ptr<CData>> got;
};

class ChatSideTest : public MainFormTestKit::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        SignIn();
    }
    void TearDown() override {
        if (agent) agent->CurVisitor = nullptr;
        MainWindowTest::TearDown();
    }

    // The window after a good sign-in; alice starts on the workbench, so a shown window is
    // switched to the visitor chat as the operator does it, in the navigation.
    TMainForm& Open(bool show = true) {
        TMainForm& form = MainWindowTest::Open(show);
        if (show) {
            EXPECT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
        }
        return form;
    }

    // A visitor chatting with alice (state 2 by default) in a chat of its own.
    Visitor* Chatting(const std::string& id, const std::string& channel = "web", int state = 2) {
        Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>(id));
        v->channelType = channel;
        v->SetAlias("Guest " + id);
        auto* chat = new VChatItems();
        chat->mid = "chat-" + id;
        chat->SetVisitor(v);
        chat->SetOperator(agent->LoginOperator.get());
        v->currentChat = chat;
        v->SetState(state);
        return v;
    }

    // Queues a server message for alice and waits until the window's receiver has it processed
    // (a later message it answers shows that: none needed, the condition is the caller's).
    void Queue(const std::string& element) {
        ASSERT_GT(service->QueueMessage("alice", element), 0) << element;
    }

    std::vector<testservice::RecordedRequest> Commands(int cmd, size_t from = 0) const {
        std::vector<testservice::RecordedRequest> out;
        auto all = service->RecordedRequests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].cmd == cmd) out.push_back(all[i]);
        return out;
    }
    size_t Mark() const { return service->RecordedRequests().size(); }
    bool WaitForCommand(int cmd, size_t from, int ms = 10000) {
        return Quillmead::Vostrel::Test::WaitUntil([&] { return !Commands(cmd, from).empty(); }, ms);
    }

    // The layout check of the chat area this side owns (the strip, the display-mode bar with
    // the font boxes, the input), and the grab of the whole window to look at.
    void CheckChatAreaAndGrab(const QString& state) {
        const QStringList faults = LayoutCheck::Check(window->pnlChatContent);
        EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
        const QStringList input = LayoutCheck::Check(window->pnlInput);
        EXPECT_TRUE(input.isEmpty()) << state.toStdString() << ":\n" << input.join('\n').toStdString();
        EXPECT_FALSE(LayoutCheck::Grab(window.get(), state).isEmpty()) << state.toStdString();
    }

    Quillmead::Component::TCRichEdit* Input() const {
        return window->VisitorChatInputFrame1->RichEdit_MsgInput;
    }
    TInstantTypingStrip* Strip() const { return window->InstantTypingStrip; }
    QString Memo() const { return Strip()->Tmemo_InstantTypingMsg->text(); }

    // Types into the input box as the operator: a click to focus it, then the keys.
    void TypeIntoInput(const QString& text) {
        QTest::mouseClick(Input()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(Input(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(Input(), text);
    }
};

}  // namespace Quillmead::Vostrel::ChatSideKit
