#pragma once
// The chat toolbar's test world: the main frame's world with Bob serving the visitors and the
// toolbar shown, the questions answered as a test says.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "../MainFrame/MainFrameWorld.h"
#include "CRM/CRMManager.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/FilterConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlsTestApp.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupBtnForm.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "Frame/Transfer/UnitTransferChatForm.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/UnitAcceptTransferChatForm.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "model/WaitForEvalue.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel::chattoolbartest {

using mainframetest::Faults;
using namespace std::chrono_literals;

class ChatToolbar : public mainframetest::MainFrameWorld {
protected:
    void SetUp() override {
        MainFrameWorld::SetUp();
        auto bob = std::make_shared<Operator>("20");
        bob->name = "Bob";
        bob->type = OperatorType::Ordinary;
        other = agent->AddOperator(bob);
        bar = std::make_unique<TVisitorChatToolbarFrame>();
        bar->resize(1400, 55);
        LayoutCheck::PartShownAlone(bar.get());  // a part of the main window
        bar->show();
        Settle();
    }
    void TearDown() override {
        MessageBoxAnswerer::Set(nullptr);
        agent->SetCurVisitor(nullptr);
        bar.reset();
        MainFrameWorld::TearDown();
    }

    // A visitor in the state, served by Bob, made the current visitor.
    Visitor* Current(const std::string& id, int state) {
        Visitor* v = AddVisitor(id);
        v->contact.name = "Name " + id;
        v->state = state;
        OpenChat(v, other, "chat-" + id);
        agent->SetCurVisitor(v);
        return v;
    }
    // One pass of the 500 ms state rules, as the running timer makes it.
    void Tick() {
        int passes = 0;
        const QMetaObject::Connection counted =
            QObject::connect(bar->Timer_ChatManageButtonEnabled, &QTimer::timeout, [&passes] { ++passes; });
        bar->StartChatManageButtonTimer();
        const bool passed = Quillmead::Vostrel::Test::WaitUntil([&] { return passes > 0; }, 5000);
        QObject::disconnect(counted);
        bar->StopTimers();
        EXPECT_TRUE(passed) << "the state rules ran";
    }
    // Answers every question and notice with the result and records their texts.
    void Answer(int result, std::function<void()> meanwhile = {}) {
        boxes.clear();
        MessageBoxAnswerer::Set([this, result, meanwhile](const std::string& text, int kind) {
            boxes.push_back({text, kind});
            if (kind == 0 && meanwhile) meanwhile();
            return kind == 0 ? result : 1;
        });
    }
    // The visitor leaves while a box or dialog is open: the list frees it.
    void Leave(const std::string& id) {
        if (agent->GetCurVisitor() && agent->GetCurVisitor()->id == id) agent->SetCurVisitor(nullptr);
        agent->VisitorMap.Erase(id);
    }
    size_t Sent(int cmd) const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == cmd;
        return n;
    }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    void Grab(const QString& state) {
        EXPECT_EQ(Faults(bar.get()), "") << state.toStdString();
        LayoutCheck::Grab(bar.get(), state);
    }

    void AddWaiting(const std::string& chat) {
        agent->WaitForEvalueList->AddWaitForEvalue("v", chat, "", "", "", 0, "", "", "", "web", 0, "", "");
    }

    Operator* other = nullptr;
    std::unique_ptr<TVisitorChatToolbarFrame> bar;
    std::vector<std::pair<std::string, int>> boxes;
};

}  // namespace Quillmead::Vostrel::chattoolbartest
