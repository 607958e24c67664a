#pragma once
// What the operator chat tests share: an application with the browser engine set up as the
// program does it, a signed-in operator's agent against the stand-in (with its pages), a few
// colleagues in two chat groups, the pane in a window of its own, and helpers that drive it as
// an operator does (clicks on tree rows and tabs, keys into the send box).

#include <gtest/gtest.h>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppStartPointer.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Component/TCRichEdit.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/OperatorChat/OperatorTreeModel.h"
#include "Frame/OperatorChat/UnitOperatorChatDisplayFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "agent/AgentServiceWorld.h"
#include "model/OChatItems.h"
#include "session/SessionContext.h"
#include "ui/LayoutCheck.h"

namespace opchattest {

using namespace Quillmead::Vostrel;
using namespace std::chrono_literals;

inline QApplication& OpChatApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static QTemporaryDir home;
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    static int argc = 1;
    static char name[] = "test_panes";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    NoteAppStartPointer(app);
    InitBrowserEngine("NewCef/Cache_test");
    return *app;
}

inline std::string Faults(const QWidget* window) {
    return LayoutCheck::Check(window).join('\n').toStdString();
}

class OperatorChatWorld : public agenttest::AgentServiceWorld {
protected:
    void SetUp() override {
        OpChatApp();
        AppConfigTestAccess::Reset();
        agenttest::AgentServiceWorld::SetUp();
        service.GetWorld().UpdateConfig([](testservice::ServiceConfig& c) {
            c.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
        });
        SessionContext::GetInstance().SetFileServerUrl(service.BaseUrl() + "/FileServer/upload?");
        agent->LoginOperator->type = OperatorType::Administrator;
        agent->LoginOperator->status = 1;
        agent->OperatorMap["12"] = agent->LoginOperator;
        agent->ShowMessageBox = [this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return answer;
        };
        Colleague("13", "Bob", 1, {"g1"});
        Colleague("14", "张三", 1, {"g1"});
        Colleague("15", "Robo", 1, {"g2"})->type = 16;
        Colleague("16", "Mia", 1, {"g2"})->lot = 1;  // on the mobile client
        Colleague("17", "Olga", 0, {"g1"});
        agent->SkillMap["g1"].name = "Sales";
        agent->SkillMap["g2"].name = "Field";
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        frame = new TOperatorChatFrame(window.get());
        layout->addWidget(frame);
        window->resize(1100, 720);
        LayoutCheck::PartShownAlone(window.get());  // stands for the main window
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        Pump(50ms);
        agent->ShowMessageBox = nullptr;
        agenttest::AgentServiceWorld::TearDown();
        AppConfigTestAccess::Reset();
    }

    Operator* Colleague(const std::string& id, const std::string& name, int status,
                        const std::vector<std::string>& groups) {
        auto op = std::make_shared<Operator>(id);
        op->name = name;
        op->status = status;
        for (const std::string& g : groups) {
            op->skillIds.insert(g);
            agent->SkillMap[g].id = g;
            agent->SkillMap[g].memberIds.insert(id);
        }
        Operator* raw = op.get();
        agent->OperatorMap[id] = std::move(op);
        return raw;
    }

    // Runs the window system and the dispatch loop for a while, or until the condition holds.
    bool Pump(std::chrono::milliseconds most, const std::function<bool()>& until = {}) {
        const auto end = std::chrono::steady_clock::now() + most;
        do {
            loop.ProcessPending();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (until && until()) return true;
            QTest::qWait(5);
        } while (std::chrono::steady_clock::now() < end);
        return until ? until() : true;
    }

    // The tree row of an id, as the view shows it (invalid when not shown).
    QModelIndex Row(const std::string& id) const {
        QAbstractItemModel* model = frame->VTree->model();
        std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) -> QModelIndex {
            for (int r = 0; r < model->rowCount(parent); ++r) {
                const QModelIndex i = model->index(r, 0, parent);
                if (i.data(OperatorTreeRole::Id).toString().toStdString() == id) return i;
                const QModelIndex below = find(i);
                if (below.isValid()) return below;
            }
            return {};
        };
        return find(QModelIndex());
    }
    // Texts of the rows in view order, depth first ("Sales/Bob").
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> out;
        QAbstractItemModel* model = frame->VTree->model();
        std::function<void(const QModelIndex&, const std::string&)> walk = [&](const QModelIndex& parent,
                                                                               const std::string& prefix) {
            for (int r = 0; r < model->rowCount(parent); ++r) {
                const QModelIndex i = model->index(r, 0, parent);
                const std::string text = prefix + i.data().toString().toStdString();
                out.push_back(text);
                walk(i, text + "/");
            }
        };
        walk(QModelIndex(), "");
        return out;
    }
    void ClickRow(const std::string& id) {
        const QModelIndex index = Row(id);
        ASSERT_TRUE(index.isValid()) << id;
        frame->VTree->scrollTo(index);
        const QRect rect = frame->VTree->visualRect(index);
        QTest::mouseClick(frame->VTree->viewport(), Qt::LeftButton, {}, rect.center());
        Pump(20ms);
    }
    // The tabs' captions in order.
    std::vector<std::string> Tabs() const {
        std::vector<std::string> out;
        for (TCTabSheet* t : frame->ChatTabs->Pages) out.push_back(t->GetFullCaption().toStdString());
        return out;
    }
    void ClickTab(int index) {
        TCTabSheet* tab = frame->ChatTabs->GetPage(index);
        ASSERT_NE(tab, nullptr);
        QTest::mouseClick(tab->Tab, Qt::LeftButton, {}, QPoint(10, tab->Tab->height() / 2));
        Pump(20ms);
    }
    void Type(const QString& text) {
        frame->RichEdit_OP_SendMsg->setFocus();
        QTest::keyClicks(frame->RichEdit_OP_SendMsg, text);
    }
    // AwaitCommand while the window system runs too (page calls, queued clicks).
    std::optional<testservice::RecordedRequest> AwaitRequest(int cmd, size_t from = 0) {
        Pump(5s, [&] {
            const auto all = service.RecordedRequests();
            for (size_t i = from; i < all.size(); ++i)
                if (all[i].cmd == cmd) return true;
            return false;
        });
        return AwaitCommand(cmd, from);
    }
    // A form value of a recorded request, decoded.
    static std::string Decoded(const std::string& form) {
        return QUrl::fromPercentEncoding(QByteArray::fromStdString(form)).toStdString();
    }
    // The layout check and a grab of the window in a named state.
    void Look(const char* state) {
        Pump(30ms);
        EXPECT_EQ(Faults(window.get()), "") << state;
        LayoutCheck::Grab(window.get(), QString::fromLatin1(state));
    }

    std::unique_ptr<QWidget> window;
    TOperatorChatFrame* frame = nullptr;
    std::vector<std::string> notices;
    int answer = 1;
};

}  // namespace opchattest
