/*
 * Checks a TFULFrame that shows a tree of links and pushes one to the current visitor, either from
 * its popup menu or from its edit line and button. SetUp gives the agent a small link tree and
 * answers message boxes at once, keeping their text in boxes. MakePane builds the pane and then
 * sends the message that makes it show that list. A push arrives in LinkRoadRecorder as kind 3 and
 * the address, after Settle has let queued calls run. The two ways differ: the menu disables an
 * unfit address, while the button takes the click and refuses with a message box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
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
#include "Frame/ChatAssistant/UnitFULFrame.h"
#include "Frame/DoubleClick.h"
#include "SliceWait.h"
#include "agent/BusinessAgent.h"
#include "forms/TestApp.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/PayloadRecords.h"
#include "session/OperatorRights.h"
#include "ui/LayoutCheck.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

// Runs posted tasks from the event loop of the thread that owns this object, never inside Post
// itself.
class LinkQueuedTarget : public QObject, public IMainDispatchTarget {
public:
    bool IsMainThread() const override { return QThread::currentThread() == thread(); }
    bool Post(Task task) override {
        return QMetaObject::invokeMethod(
            this, [task = std::move(task)]() mutable { task(); }, Qt::QueuedConnection);
    }
};

class LinkRoadRecorder : public IMsgBase {
public:
    LinkRoadRecorder() { CMsgCenter::GetInstance()->RegMsg(MSG_SEND_CHAT_ASSIST_INFO, this); }
    ~LinkRoadRecorder() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        if (auto p = std::dynamic_pointer_cast<CListenerSendChatAssistInfo>(data))
            sent.emplace_back(p->m_pChatAssist->kind, p->m_pChatAssist->content);
    }
    std::vector<std::pair<int, std::string>> sent;
};

// The directory owns the item; AddItem returns a pointer for filling it in place.
void AddLink(CannedUrl::CannedUrlDirItem& dir, const std::string& name, const std::string& url) {
    CannedUrl::CannedUrlItem* item = dir.AddItem();
    item->na = name;
    item->url = url;
}

class LinksPane : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        static LinkQueuedTarget target;
        dispatch_set_main_window(&target);
        AppConfigTestAccess::Reset();
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        auto list = std::make_shared<CannedUrl>();
        // This root is not shown as a row: its links and folders form the top level of the tree.
        list->roots.push_back(std::make_unique<CannedUrl::CannedUrlDirItem>());
        CannedUrl::CannedUrlDirItem& top = *list->roots.back();
        AddLink(top, "A", "http://a.example.com/x");
        AddLink(top, "B", "shop.example.com");  // no scheme, no www.: not pushed from the menu
        CannedUrl::CannedUrlDirItem* f = top.AddDir();
        f->na = "F";
        AddLink(*f, "C", "https://c.example.com/help?q=1");
        top.AddDir()->na = "Empty";
        agent->SetCannedUrlList(list);
        // Message boxes are answered at once and recorded.
        MessageBoxAnswerer::Set([this](const std::string& text, int) {
            boxes.push_back(text);
            return 1;
        });
    }
    // The answerer goes first because its lambda holds this fixture. The pane is then destroyed
    // while the agent still lives, and the global pointer is cleared before the agent is freed.
    void TearDown() override {
        MessageBoxAnswerer::Set(nullptr);
        pane.reset();
        Quillmead::Vostrel::Test::Settle();
        g_BusinessAgent = nullptr;
        agent.reset();
    }
    void MakePane() {
        pane = std::make_unique<TFULFrame>();
        pane->resize(300, 420);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        // SetUp stored the list before the pane existed, so it is announced here. The raw pointer
        // stays valid because the agent holds the list.
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_CANNED_URL_INFO_COMING,
            std::make_shared<CNormalPtrData>(MSG_ON_CANNED_URL_INFO_COMING, agent->CannedUrlMsg.get()));
    }
    TVirtualStringTree* Tree() const { return pane->TitleTreeFrame1->ShowTreeFrame1->Tree; }
    // Walks depth first and puts two blanks before a row for each level below the top, so link C
    // inside F reads "  C".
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
    // Takes the first row with exactly this caption at any depth, so captions in the test tree are
    // unique. The row must be visible: C can be clicked because F is expanded.
    void ClickRow(const QString& caption, bool twice = false) {
        const auto hits = Tree()->model()->match(Tree()->model()->index(0, 0), Qt::DisplayRole, caption, 1,
                                                 Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(hits.isEmpty()) << caption.toStdString();
        const QPoint at = Tree()->visualRect(hits[0]).center();
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, at);
        if (twice) Quillmead::Vostrel::Test::DoubleClick(Tree()->viewport(), at);
    }
    void Type(const QString& text) {
        QLineEdit* edit = pane->SearchBoxFrame->edtSearch;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Key by key; characters without a key code arrive as typed text, as an input method sends them.
        for (QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClicks(edit, QString(c));
            } else {
                // Key 0 with text only; sendEvent delivers it before returning, so a local event
                // is enough.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(edit, &press);
            }
        }
    }
    void Layout(const QString& state) {
        EXPECT_EQ(LayoutCheck::Check(pane.get()), QStringList()) << state.toStdString();
        LayoutCheck::Grab(pane.get(), state);
    }
    // In this pane btnClear pushes the typed address.
    TImageButton* PushButton() const { return pane->SearchBoxFrame->btnClear; }

    std::unique_ptr<BusinessAgent> agent;
    std::unique_ptr<TFULFrame> pane;
    std::vector<std::string> boxes;
};

using LinksPaneLayout = LinksPane;

TEST_F(LinksPaneLayout, ListShowsLinksBeforeFoldersAndTheMenuGatesThePush) {
    MakePane();
    EXPECT_EQ(Shown(), QStringList({"A", "B", "F", "  C", "Empty"}));
    EXPECT_TRUE(Tree()->isExpanded(Tree()->model()->index(2, 0)));
    Layout("links-list");

    ClickRow("A");
    // Enabled states are worked out when the menu is about to show, so the signal is repeated
    // after a change of row, visitor or rights.
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_FALSE(pane->MenuItemSendToVisitor->isEnabled());  // no current visitor
    EXPECT_TRUE(pane->MenuItemCopyToClipboard->isEnabled());
    EXPECT_FALSE(pane->MenuItemManage->isEnabled());  // neither administrator nor "2_2"

    agent->CurVisitor = agent->VisitorMap.Add(std::make_unique<Visitor>("v1"));
    // Code 2_2 alone is enough for the manage item; no other right is granted here.
    ApplyOperatorRightsCodes(agent->LoginOperator->rights, {"2_2"});
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_TRUE(pane->MenuItemSendToVisitor->isEnabled());
    EXPECT_TRUE(pane->MenuItemManage->isEnabled());

    ClickRow("B");
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_FALSE(pane->MenuItemSendToVisitor->isEnabled());
    EXPECT_TRUE(pane->MenuItemModifyAndSendToVisitor->isEnabled());
    pane->MenuItemCopyToClipboard->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "shop.example.com");

    ClickRow("F");
    emit pane->PopupMenuFXX->aboutToShow();
    // A folder has no address, so nothing can be copied or edited.
    EXPECT_FALSE(pane->MenuItemCopyToClipboard->isEnabled());
    EXPECT_FALSE(pane->MenuItemModifyAndSendToVisitor->isEnabled());

    LinkRoadRecorder road;
    ClickRow("C");
    emit pane->PopupMenuFXX->aboutToShow();
    ASSERT_TRUE(pane->MenuItemSendToVisitor->isEnabled());
    pane->MenuItemSendToVisitor->trigger();
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(road.sent, (std::vector<std::pair<int, std::string>>{{3, "https://c.example.com/help?q=1"}}));
}

TEST_F(LinksPaneLayout, PushLineChecksTheAddressBeforePushing) {
    MakePane();
    LinkRoadRecorder road;
    EXPECT_FALSE(PushButton()->isEnabled());  // empty line, no visitor
    agent->CurVisitor = agent->VisitorMap.Add(std::make_unique<Visitor>("v1"));

    // A double click fills the line and focuses it; nothing is sent.
    ClickRow("B", true);
    EXPECT_EQ(pane->SearchBoxFrame->edtSearch->text(), "shop.example.com");
    EXPECT_TRUE(pane->SearchBoxFrame->edtSearch->hasFocus());
    Quillmead::Vostrel::Test::Settle();
    EXPECT_TRUE(road.sent.empty());
    ASSERT_TRUE(PushButton()->isEnabled());
    Layout("links-push-line");

    struct Case {
        QString typed;
        bool pushed;
    };
    const Case cases[] = {
        {" www.shop.example.com/a ", true},   // pushed with its blanks
        {"http://localhost/x", false},        // no dot after the scheme
        {"http://a.example.com/a b", false},  // a blank inside
        {"http://例子.com/a", false},        {"shop.example.com", false},
    };
    for (const Case& c : cases) {
        // Type replaces the text left by the case before, and both records are emptied before the
        // click so that a pass sees just its own result.
        Type(c.typed);
        road.sent.clear();
        boxes.clear();
        QTest::mouseClick(PushButton(), Qt::LeftButton);
        Quillmead::Vostrel::Test::Settle();
        if (c.pushed) {
            EXPECT_EQ(road.sent, (std::vector<std::pair<int, std::string>>{{3, c.typed.toStdString()}}));
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_TRUE(road.sent.empty()) << c.typed.toStdString();
            EXPECT_EQ(boxes, std::vector<std::string>{"URL不合法, 请您重新编辑。"}) << c.typed.toStdString();
            // A refused address stays in the line for editing.
            EXPECT_EQ(pane->SearchBoxFrame->edtSearch->text(), c.typed);
        }
    }

    // The line still holds the last refused address, so it is the message and not an empty line
    // that disables the button.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UI_NOTIFY_MSG_SEND_ENABLED,
        std::make_shared<CNormalBoolData>(MSG_UI_NOTIFY_MSG_SEND_ENABLED, false));
    EXPECT_FALSE(PushButton()->isEnabled());
    // road.sent was emptied in the last pass, so a push by the disabled button would show.
    QTest::mouseClick(PushButton(), Qt::LeftButton);
    Quillmead::Vostrel::Test::Settle();
    EXPECT_TRUE(road.sent.empty());
}

}  // namespace
}  // namespace Quillmead::Vostrel
