#pragma once
// What the AI pane tests share: the side-panel world (browser engine, stand-in with its pages, a
// signed-in operator with a business agent), the stand-in's record of what the assistant page
// received, clicks on the page where the operator sees its buttons, and a record of events.

#include <QWebEngineView>
#include <QWindow>

#include "../SidePanel/SidePanelWorld.h"
#include "AI/UnitAiForm.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "SliceWait.h"

namespace aitest {

using namespace sidepaneltest;

// Records the events something publishes.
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

class AiWorld : public SidePanelWorld {
protected:
    void TearDown() override {
        form.reset();
        SidePanelWorld::TearDown();
    }

    // The scripts that reached the page, as "call arg-json", in the order the page got them.
    std::vector<std::string> Seen() const {
        std::vector<std::string> out;
        for (const auto& r : service->RecordedRequests())
            if (r.path == "/ai/seen") out.push_back(r.Param("call") + " " + r.Param("arg"));
        return out;
    }
    bool WaitSeen(const std::string& entry, int ms = 10000) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                for (const auto& c : Seen())
                    if (c == entry) return true;
                return false;
            },
            ms);
    }
    // SetAiConfig requests that reached the stand-in, as their openAI values.
    std::vector<std::string> AiConfigs() const {
        std::vector<std::string> out;
        for (const auto& r : service->RecordedRequests())
            if (r.cmd == 3133) out.push_back(r.Param("openAI"));
        return out;
    }

    void MakeForm() {
        form = std::make_unique<TAiForm>();
        form->show();
    }
    bool WaitReady(TAiForm* f = nullptr) {
        f = f ? f : form.get();
        const bool ok = Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                QWebEnginePage* page = f->chrmfrm1 ? f->chrmfrm1->Page() : nullptr;
                return page && page->title().startsWith("ai:") && page->title() != "ai" &&
                       f->Scripts().PageLoaded();
            },
            20000);
        if (!ok && f->chrmfrm1 && f->chrmfrm1->Page())
            ADD_FAILURE() << f->chrmfrm1->Page()->url().toString().toStdString() << " "
                          << f->chrmfrm1->Page()->title().toStdString();
        return ok;
    }
    QWidget* RenderWidget() const { return form->chrmfrm1->ChromeWindowFrame1->ChromeWindow->focusProxy(); }
    // Clicks an element of the page where the operator sees it.
    void ClickPage(const char* id) {
        QWebEnginePage* page = form->chrmfrm1->Page();
        QPoint at;
        bool done = false;
        page->runJavaScript(
            QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                           "return [r.x+r.width/2, r.y+r.height/2];})()")
                .arg(id),
            [&](const QVariant& v) {
                const QVariantList l = v.toList();
                if (l.size() == 2) at = QPoint(l[0].toInt(), l[1].toInt());
                done = true;
            });
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return done; }, 5000));
        ASSERT_FALSE(at.isNull()) << id;
        QWidget* view = RenderWidget();
        ASSERT_TRUE(view);
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
    }

    std::unique_ptr<TAiForm> form;
};

}  // namespace aitest
