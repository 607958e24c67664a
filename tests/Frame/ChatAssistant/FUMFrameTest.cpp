/*
 * Checks a TFUMFrame that shows a tree of materials and sends one by double click, subject to the
 * visitor's channel. SetUp gives the agent a list built with AddEntry; MakePane then builds the
 * pane on it. A double click may first ask through a message box, which the fixture answers with
 * answer and records in asked; what is sent then reaches MaterialRoadRecorder through a queued
 * call. Settle therefore comes between the click and the check. KindAllowed and PreviewJson are
 * static and are tested without a pane.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Controls/ImageButton.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/ChatAssistant/UnitFUMFrame.h"
#include "Frame/DoubleClick.h"
#include "SliceWait.h"
#include "agent/BusinessAgent.h"
#include "forms/TestApp.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/PayloadRecords.h"
#include "ui/LayoutCheck.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

class MaterialQueuedTarget : public QObject, public IMainDispatchTarget {
public:
    bool IsMainThread() const override { return QThread::currentThread() == thread(); }
    bool Post(Task task) override {
        return QMetaObject::invokeMethod(
            this, [task = std::move(task)]() mutable { task(); }, Qt::QueuedConnection);
    }
};

class MaterialRoadRecorder : public IMsgBase {
public:
    MaterialRoadRecorder() { CMsgCenter::GetInstance()->RegMsg(MSG_SEND_CHAT_ASSIST_INFO, this); }
    // Unregisters, so that a recorder local to a test leaves no dangling pointer in the message
    // center.
    ~MaterialRoadRecorder() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        if (auto p = std::dynamic_pointer_cast<CListenerSendChatAssistInfo>(data))
            sent.emplace_back(p->m_pChatAssist->kind, p->m_pChatAssist->content);
    }
    std::vector<std::pair<int, std::string>> sent;
};

using FaqDir = FaqMaterialMsg::FaqMaterialDirItem;

// Builds a folder with type "0" or a material with another type and numbered details. "Spring
// News" with 3 details gets ids 1 to 3, titles "Spring News 1" to "Spring News 3" and pictures
// p1.png to p3.png. The returned pointer stays valid while siblings are added, because the vector
// holds unique_ptrs.
FaqDir* AddEntry(FaqDir& parent, const std::string& name, const std::string& type, int details = 0) {
    parent.dirs.push_back(std::make_unique<FaqDir>());
    FaqDir* d = parent.dirs.back().get();
    d->na = name;
    d->type = type;
    for (int i = 0; i < details; ++i) {
        auto item = std::make_unique<FaqMaterialMsg::FaqMaterialItem>();
        item->id = std::to_string(i + 1);
        item->ft = name + " " + std::to_string(i + 1);
        item->picurl = "http://h/p" + std::to_string(i + 1) + ".png";
        item->url = "http://h/a" + std::to_string(i + 1);
        item->text = "t";
        d->items.push_back(std::move(item));
    }
    return d;
}

class MaterialsPane : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        static MaterialQueuedTarget target;
        dispatch_set_main_window(&target);
        AppConfigTestAccess::Reset();
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        auto list = std::make_shared<FaqMaterialMsg>();
        list->roots.push_back(std::make_unique<FaqDir>());
        FaqDir& top = *list->roots.back();
        FaqDir* promo = AddEntry(top, "Promotions", "0");
        AddEntry(*promo, "Spring News", "1", 3);
        AddEntry(*promo, "Banner | big", "2", 1);
        AddEntry(*promo, "Two Pictures", "2", 2);
        AddEntry(top, "Empty folder", "0");
        AddEntry(top, "Shop App", "5", 1);
        agent->SetFaqMaterialList(list);
        // Reads answer when a box is shown, so a test can change it between two clicks.
        MessageBoxAnswerer::Set([this](const std::string& text, int kind) {
            asked.push_back(text);
            return answer;
        });
    }
    // The lambda captures this, so it is removed first; the pane goes before the agent it works
    // with.
    void TearDown() override {
        MessageBoxAnswerer::Set(nullptr);
        pane.reset();
        Quillmead::Vostrel::Test::Settle();
        g_BusinessAgent = nullptr;
        agent.reset();
    }
    void MakePane() {
        pane = std::make_unique<TFUMFrame>();
        pane->tmrFUMLoadUrl.stop();  // the preview page is not part of these tests
        pane->resize(300, 380);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    }
    TVirtualStringTree* Tree() const { return pane->TitleTreeFrame1->ShowTreeFrame1->Tree; }
    QStringList Shown(const QModelIndex& parent = {}) const {
        QStringList out;
        const QAbstractItemModel* m = Tree()->model();
        for (int r = 0; r < m->rowCount(parent); ++r) {
            const QModelIndex i = m->index(r, 0, parent);
            out << i.data().toString();
            for (const QString& s : Shown(i)) out << "  " + s;
        }
        return out;
    }
    // A caption not in the tree gives (-1, -1), a point outside the viewport where no row is hit.
    QPoint At(const QString& caption) const {
        const auto hits = Tree()->model()->match(Tree()->model()->index(0, 0), Qt::DisplayRole, caption, 1,
                                                 Qt::MatchExactly | Qt::MatchRecursive);
        return hits.isEmpty() ? QPoint(-1, -1) : Tree()->visualRect(hits[0]).center();
    }
    // A double click as an operator makes it: the first click selects the row.
    void DoubleClick(const QString& caption) {
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, At(caption));
        Quillmead::Vostrel::Test::DoubleClick(Tree()->viewport(), At(caption));
    }
    void Search(const QString& text) {
        QLineEdit* edit = pane->TSearchBoxFrame1->edtSearch;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Makes the new visitor current at once; the map owns it, and a later call switches channels
    // within a test.
    Visitor* Chatting(const std::string& channel, const std::string& im = "") {
        Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("v-" + channel + im));
        v->channelType = channel;
        v->imTypeFlag = im;
        v->state = 2;
        agent->CurVisitor = v;
        return v;
    }
    void Layout(const QString& state) {
        EXPECT_EQ(LayoutCheck::Check(pane.get()), QStringList()) << state.toStdString();
        LayoutCheck::Grab(pane.get(), state);
    }

    std::unique_ptr<BusinessAgent> agent;
    std::unique_ptr<TFUMFrame> pane;
    std::vector<std::string> asked;
    // 1 confirms the question and 2 cancels it; the default lets sends go through.
    int answer = 1;
};

using MaterialsPaneLayout = MaterialsPane;

TEST_F(MaterialsPaneLayout, TreeFiltersByMaterialNameOnly) {
    MakePane();
    const QStringList all = Shown();
    // The top row is the pane's own; the list's root has no name in SetUp and its entries hang
    // below that row.
    EXPECT_EQ(all, QStringList({"常用素材", "  Promotions", "    Spring News", "    Banner | big",
                                "    Two Pictures", "  Empty folder", "  Shop App"}));
    Layout("materials-all");
    // Case is ignored. Promotions stays as the parent of the match, while Empty folder, which
    // holds nothing, goes.
    Search("BANNER");
    EXPECT_EQ(Shown(), QStringList({"常用素材", "  Promotions", "    Banner | big"}));
    Search("promotions");  // directory names are not searched
    EXPECT_EQ(Shown(), QStringList({"常用素材"}));
    Layout("materials-no-match");
    QTest::mouseClick(pane->TSearchBoxFrame1->btnClear, Qt::LeftButton);
    EXPECT_EQ(Shown(), all);

    // A new list shows in full while a search text is entered.
    Search("banner");
    // The message carries its id and no list; the rows come from the list the agent already has.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_FAQ_MATERIAL_MSG,
                                       std::make_shared<CData>(MSG_ON_FAQ_MATERIAL_MSG));
    EXPECT_EQ(Shown(), all);
}

// Two panes listen for the agent's material list; closing one leaves the other listening.
TEST_F(MaterialsPane, ClosingOnePaneLeavesTheOtherListening) {
    MakePane();
    auto other = std::make_unique<TFUMFrame>();
    other->tmrFUMLoadUrl.stop();
    // Destroyed while the second pane is listening; the new list is announced after that, so it
    // reaches the survivor alone.
    pane.reset();
    auto list = std::make_shared<FaqMaterialMsg>();
    list->roots.push_back(std::make_unique<FaqDir>());
    AddEntry(*list->roots.back(), "Autumn Sale", "1", 1);
    agent->SetFaqMaterialList(list);
    agent->OnFaqMaterialInfoComing(list.get());  // as the agent does when its cached list comes back
    // Tree and Shown read pane, so the survivor moves there; TearDown then destroys it before the
    // agent.
    pane = std::move(other);
    EXPECT_EQ(Shown(), QStringList({"常用素材", "  Autumn Sale"}));
}

TEST_F(MaterialsPane, SendingFollowsTheChannelAndAsksBeforeCuttingArticles) {
    MakePane();
    MaterialRoadRecorder road;
    Chatting("wechat");

    // Three articles to a wechat visitor: asked first; cancelling sends nothing.
    answer = 2;
    DoubleClick("Spring News");
    Quillmead::Vostrel::Test::Settle();  // the send is a queued call
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("微信访客"), std::string::npos);
    EXPECT_TRUE(road.sent.empty());
    answer = 1;
    DoubleClick("Spring News");
    Quillmead::Vostrel::Test::Settle();
    ASSERT_EQ(road.sent.size(), 1u);
    EXPECT_EQ(road.sent[0].first, 13);
    // rfind with position 0 is a prefix test. After the type 1 come id, title, picture, link and
    // text of the first article; the closing "2|" is the id of the second.
    EXPECT_EQ(road.sent[0].second.rfind("1|1|Spring News 1|http://h/p1.png|http://h/a1|t|2|", 0), 0u);

    // A title holding "|" is quoted; two pictures go with both details.
    road.sent.clear();
    DoubleClick("Banner | big");
    DoubleClick("Two Pictures");
    Quillmead::Vostrel::Test::Settle();
    ASSERT_EQ(road.sent.size(), 2u);
    // One type field plus five per detail: six fields here, eleven for the two pictures below.
    EXPECT_EQ(road.sent[0].second, "2|1|\"Banner | big 1\"|http://h/p1.png|http://h/a1|t");
    EXPECT_EQ(
        road.sent[1].second,
        "2|1|Two Pictures 1|http://h/p1.png|http://h/a1|t|2|Two Pictures 2|http://h/p2.png|http://h/a2|t");

    // A mini program only ever goes to a wechat visitor, also by double click.
    road.sent.clear();
    asked.clear();
    Chatting("web");
    // Checked through the count and prefix further down: a mini program that got sent would make a
    // second entry.
    DoubleClick("Shop App");
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, At("Shop App"));
    emit pane->PopupMenuSC->aboutToShow();
    EXPECT_FALSE(pane->MenuItem_SC_SendToVisitor->isEnabled());
    // Articles to a web visitor go without asking.
    DoubleClick("Spring News");
    Quillmead::Vostrel::Test::Settle();
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(road.sent.size(), 1u);
    EXPECT_EQ(road.sent[0].second.substr(0, 2), "1|");

    // Sending switched off, and a folder: nothing.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UI_NOTIFY_MSG_SEND_ENABLED,
        std::make_shared<CNormalBoolData>(MSG_UI_NOTIFY_MSG_SEND_ENABLED, false));
    // Visitor and answer are unchanged, so it is the message that keeps the count at the 1 left
    // from before.
    DoubleClick("Banner | big");
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(road.sent.size(), 1u);
}

TEST(MaterialsPaneRules, MenuGatesAndPreviewTexts) {
    TestApp();
    // In order: id, title, picture, link, text. The picture is a gif and the title has
    // apostrophes, which the cases below depend on.
    const std::vector<TItemDetail> one{{"1", "Cat 'x'", "http://h/c.gif", "http://h/a", "12"}};
    // The same detail twice, so the cases differ in the number of details and not in their
    // content.
    const std::vector<TItemDetail> two{one[0], one[0]};
    const struct {
        const char* channel;
        int kind;
        bool twoDetails;
        bool allowed;
    } cases[] = {
        {"line", 1, false, false},        {"douyin", 1, false, false},     {"web", 1, false, true},
        {"xiaohongshu", 2, false, false},  // a gif picture
        {"xiaohongshu", 2, true, true},    // the picture rule looks at one detail only
        {"douyin", 3, false, false},      {"xiaohongshu", 4, false, true}, {"douyin", 4, false, false},
        {"wechat", 5, false, true},       {"web", 5, false, false},
    };
    // The visitor gets no state here, so the results rest on channel, kind and details.
    for (const auto& c : cases) {
        Visitor v("v");
        v.channelType = c.channel;
        EXPECT_EQ(TFUMFrame::KindAllowed(c.kind, c.twoDetails ? two : one, v), c.allowed)
            << c.channel << c.kind;
    }

    // A preview covers one picture; for two the text is empty.
    EXPECT_EQ(TFUMFrame::PreviewJson(2, two), "");
    // The title sits in a single-quoted attribute, so each ' becomes &#39;; raw it would end the
    // attribute early.
    EXPECT_EQ(
        TFUMFrame::PreviewJson(2, one),
        R"({"msgType" : "image","content" : "<img src='http://h/c.gif' width='260' height='145' title='Cat &#39;x&#39;' alt=''>"})");
    EXPECT_EQ(
        TFUMFrame::PreviewJson(5, one),
        R"({"msgType" : "miniProgram","content": {"fileName" : "Cat &#39;x&#39;","pic" : "http://h/c.gif"}})");
    // A kind outside the known ones gives the empty string.
    EXPECT_EQ(TFUMFrame::PreviewJson(9, one), "");
    const std::string news = TFUMFrame::PreviewJson(1, two);
    // Just the start is compared: "12" is the detail's text, placed first in the entry as its
    // description.
    EXPECT_EQ(news.rfind(R"({"msgType" : "news","text" : "","content" : [{"description" : "12")", 0), 0u)
        << news;
}

}  // namespace
}  // namespace Quillmead::Vostrel
