#pragma once
// What the call-center pane's tests share: the side panel's world (a signed-in operator against
// the stand-in) with the call-center feature and the call-reception right, the pane shown with
// its ring card, the page's script calls as the stand-in's page reported them, and clicks on the
// page's buttons where the operator sees them.

#include <QSignalSpy>
#include <QWebEngineView>

#include "../SidePanel/SidePanelWorld.h"
#include "CallCenterCommands.h"
#include "Controls/UnitRingForm.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/CallCenter/CallCenterFrameTestAccess.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "SliceWait.h"

namespace callcentertest {

using namespace sidepaneltest;

// Records the events the pane publishes.
class Heard : public IMsgBase {
public:
    explicit Heard(std::vector<int> ids) : m_ids(std::move(ids)) {
        for (int id : m_ids) CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~Heard() override {
        for (int id : m_ids) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    }
    void Notify(const std::shared_ptr<CData>& data) override { got.push_back(data); }
    std::vector<std::shared_ptr<CData>> got;

private:
    std::vector<int> m_ids;
};

class CallCenterWorld : public SidePanelWorld {
protected:
    void SetUp() override {
        SidePanelWorld::SetUp();
        SetSwitches({"142_1"}, {});
        SetOperator(false, {"147_1"});
    }
    void TearDown() override {
        loads.reset();
        pane.reset();
        testservice::CallCenterCommands::ClearEvents();
        CallCenterFrameTestAccess::SetClock(nullptr);
        CallCenterFrameTestAccess::SetReloginCheckDelay(60.0);
        SidePanelWorld::TearDown();
    }
    void MakePane() {
        pane = std::make_unique<TCallCenterFrame>();
        loads = std::make_unique<QSignalSpy>(pane->ChromCallCenter->Page(), &QWebEnginePage::loadFinished);
        loadsSeen = 0;
        pane->resize(900, 560);
        LayoutCheck::PartShownAlone(pane.get());  // a part of the main window
        pane->show();
        Quillmead::Vostrel::Test::RunEventLoopFor(50);
        pane->PrepareRingForm();
    }
    // The page shows its buttons and, unless `loadEnded` is false, a load has ended since the
    // last wait (a page loaded again shows the earlier document's title until it is replaced).
    // Its load end also hands it the token and the privileges.
    bool WaitReady(bool loadEnded = true) {
        const bool ok = Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                QWebEnginePage* page = pane->ChromCallCenter->Page();
                // Its script ends with "callcenter:ready"; a call it took since names the call.
                const QString title = page ? page->title() : QString();
                return (title == "callcenter:ready" || title.startsWith("cc:")) &&
                       (!loadEnded || loads->count() > loadsSeen);
            },
            20000);
        if (ok) loadsSeen = static_cast<int>(loads->count());
        if (!ok && pane->ChromCallCenter->Page())
            ADD_FAILURE() << pane->ChromCallCenter->Page()->url().toString().toStdString() << " "
                          << pane->ChromCallCenter->Page()->title().toStdString();
        return ok;
    }
    // The script calls that reached the page, as "name args-json".
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& r : service->RecordedRequests())
            if (r.path == "/callcenter/seen") out.push_back(r.Param("call") + " " + r.Param("args"));
        return out;
    }
    bool WaitCall(const std::string& entry, int ms = 10000) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                for (const auto& c : Calls())
                    if (c == entry) return true;
                return false;
            },
            ms);
    }
    // The script calls the document on screen shows (a reloaded page forgets the earlier ones).
    std::vector<std::string> PageCalls() {
        std::vector<std::string> out;
        bool done = false;
        pane->ChromCallCenter->Page()->runJavaScript(
            QStringLiteral("Array.from(document.querySelectorAll('#calls li')).map(function (li) {"
                           " return li.textContent; })"),
            [&](const QVariant& v) {
                for (const QVariant& item : v.toList()) out.push_back(item.toString().toStdString());
                done = true;
            });
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return done; }, 5000));
        return out;
    }
    // Clicks a button of the page where the operator sees it.
    void ClickButton(const char* id) {
        QWebEnginePage* page = pane->ChromCallCenter->Page();
        QRect rect;
        bool done = false;
        page->runJavaScript(
            QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                           "return [r.x+r.width/2, r.y+r.height/2];})()")
                .arg(id),
            [&](const QVariant& v) {
                const QVariantList l = v.toList();
                if (l.size() == 2) rect = QRect(l[0].toInt(), l[1].toInt(), 1, 1);
                done = true;
            });
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return done; }, 5000));
        ASSERT_FALSE(rect.isNull()) << id;
        QWidget* view = pane->ChromCallCenter->ChromeWindowFrame1->ChromeWindow->focusProxy();
        ASSERT_TRUE(view);
        QTest::mouseClick(view, Qt::LeftButton, {}, rect.topLeft());
    }

    std::unique_ptr<TCallCenterFrame> pane;
    std::unique_ptr<QSignalSpy> loads;  // the page's load ends
    int loadsSeen = 0;
};

}  // namespace callcentertest
