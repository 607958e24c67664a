/*
 * Tests the canned-reply pane on two levels: the static keyword functions by themselves, then the
 * widget with its tree, search box, settings row and context menu. The fixture fills the agent
 * with company and personal replies before a pane is made, and tests read the result back from the
 * tree model. Replies that are sent leave the pane as tasks queued on the main thread and end in a
 * recorder registered with the message center, so Settle has to run before they are counted. Group
 * replies are the exception in the data: one test adds them and announces them by message.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/config/GeneralConfig.h"
#include "Controls/ImageButton.h"
#include "Controls/ShowTreeFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"
#include "Frame/DoubleClick.h"
#include "SliceWait.h"
#include "XvDownMessage/Knowledge/FAQ.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "agent/BusinessAgent.h"
#include "forms/TestApp.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "runtime/PayloadRecords.h"
#include "session/FunctionControl.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

// Queues each task on the event loop and never runs it inside Post, so a sent reply reaches its
// receiver only once events are processed.
class FaqQueuedTarget : public QObject, public IMainDispatchTarget {
public:
    // Main means the thread this object lives in, which is the one that ran the first SetUp.
    bool IsMainThread() const override { return QThread::currentThread() == thread(); }
    // The result is that of invokeMethod: true says that the task was queued, not that it has run.
    bool Post(Task task) override {
        return QMetaObject::invokeMethod(
            this, [task = std::move(task)]() mutable { task(); }, Qt::QueuedConnection);
    }
};

// What the main window would receive on the send road and from the search settings.
class FaqRoadRecorder : public IMsgBase {
public:
    // Registers itself on construction, so a recorder declared before MakePane also hears what the
    // pane sends while being built.
    FaqRoadRecorder() {
        CMsgCenter::GetInstance()->RegMsg(MSG_SEND_CHAT_ASSIST_INFO, this);
        CMsgCenter::GetInstance()->RegMsg(MSG_SET_AUTO_COMPLETE_TYPE, this);
    }
    // The center was given the bare address of this local object, so it has to be taken off before
    // the object goes.
    ~FaqRoadRecorder() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    // Sorts by the payload's type, not by the message id, and copies the values, so the records
    // outlast the message.
    void Notify(const std::shared_ptr<CData>& data) override {
        if (auto p = std::dynamic_pointer_cast<CListenerSendChatAssistInfo>(data))
            sent.emplace_back(p->m_pChatAssist->kind, p->m_pChatAssist->content);
        if (auto p = std::dynamic_pointer_cast<CSetAutoCompleteType>(data))
            types.emplace_back(p->m_nType, p->m_nCount);
    }
    // Pairs of kind and text. The tests expect kind 2 from a double click, which fills the reply
    // box, and kind 1 from the menu's send item.
    std::vector<std::pair<int, std::string>> sent;
    // Pairs of search type and result count, in order of arrival.
    std::vector<std::pair<int, int>> types;
};

// The parent owns the new folder; the returned pointer is only for filling it and lasts no longer
// than the parent's entry.
FAQDirItem* AddDir(FAQDirItem& parent, const std::string& name) {
    FAQDirItem* d = parent.AddDir();
    d->na = name;
    return d;
}

// The title is the row's caption in the tree, while the text is what gets sent or copied; the
// search looks at both.
void AddReply(FAQDirItem& dir, const std::string& title, const std::string& text) {
    FAQItem* item = dir.AddItem();
    item->ft = title;
    item->text = text;
}

class FaqPane : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        // Static because the dispatcher is handed its address and TearDown does not take it back,
        // so the target must outlive every single test.
        static FaqQueuedTarget target;
        dispatch_set_main_window(&target);
        AppConfigTestAccess::Reset();
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        auto company = std::make_shared<FAQ>();
        company->roots.push_back(std::make_unique<FAQDirItem>());
        FAQDirItem& root = *company->roots.back();
        // The folders hang under a nameless root, which gets no row of its own: they appear
        // directly below the company node.
        FAQDirItem* greet = AddDir(root, "Greetings");
        AddReply(*greet, "Hello", "Hello, how can I help you?");
        AddReply(*greet, "Bye", "Thank you for visiting, goodbye");
        FAQDirItem* ship = AddDir(root, "Shipping");
        AddReply(*ship, "Delivery time", "Orders ship within 2 days");
        // A reply without text, for the menu checks: it can be selected but neither sent nor
        // copied.
        AddReply(*ship, "Empty", "");
        // A folder without replies shows in the full tree and drops out of every search.
        AddDir(root, "Unused");
        agent->SetFaqList(company);
        auto personal = std::make_shared<PersonFAQ>();
        personal->roots.push_back(std::make_unique<FAQDirItem>());
        AddReply(*AddDir(*personal->roots.back(), "Mine"), "Sig", "Best regards, ALICE");
        agent->SetPersonFaqList(personal);
    }
    // The pane goes first, then Settle runs the tasks still in the queue while the agent is alive,
    // so none of them is left over for the next test.
    void TearDown() override {
        pane.reset();
        Quillmead::Vostrel::Test::Settle();
        g_BusinessAgent = nullptr;
        agent.reset();
        AppConfigTestAccess::Reset();
    }

    void MakePane() {
        pane = std::make_unique<TFAQFrame>();
        pane->resize(300, 480);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    }
    TVirtualStringTree* Tree() const { return pane->TitleTreeFrame1->ShowTreeFrame1->Tree; }
    // The captions under a node, depth first, folders marked with "/".
    QStringList Shown(const QModelIndex& parent = {}) const {
        // Reads the model, not the view, so rows in collapsed folders are listed too. Every level
        // puts two more spaces before its children's lines: a reply in a company folder gets four.
        QStringList out;
        const QAbstractItemModel* m = Tree()->model();
        for (int r = 0; r < m->rowCount(parent); ++r) {
            const QModelIndex i = m->index(r, 0, parent);
            out << i.data().toString();
            for (const QString& s : Shown(i)) out << "  " + s;
        }
        return out;
    }
    // Returns the first exact match at any depth, or an invalid index if there is none. A search
    // changes the rows, so look an index up again afterwards and do not keep the old one.
    QModelIndex Find(const QString& caption) const {
        const auto hits = Tree()->model()->match(Tree()->model()->index(0, 0), Qt::DisplayRole, caption, 1,
                                                 Qt::MatchExactly | Qt::MatchRecursive);
        return hits.value(0);
    }
    // Empties the box and types key by key, so the filter sees the empty text and each partial
    // word on the way, as with an operator.
    void Search(const QString& text) {
        QLineEdit* edit = pane->SearchBoxFrame->edtSearch;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // A check box or radio button is clicked on its box, as an operator does.
    static void ClickBox(QAbstractButton* button) {
        // Qt takes clicks only on the box and its label; in a wide control with a short label the
        // middle can be blank and a click there does nothing.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    void Layout(const QString& state) {
        EXPECT_EQ(LayoutCheck::Check(pane.get()), QStringList()) << state.toStdString();
        LayoutCheck::Grab(pane.get(), state);
    }

    std::unique_ptr<BusinessAgent> agent;
    std::unique_ptr<TFAQFrame> pane;
};

TEST(FaqMatch, KeywordsAndMatchingRule) {
    // Spaces and commas both separate keywords, and double quotes hold a phrase together.
    EXPECT_EQ(TFAQFrame::SplitKeywords("ship days"), QStringList({"ship", "days"}));
    EXPECT_EQ(TFAQFrame::SplitKeywords("ship,days"), QStringList({"ship", "days"}));
    EXPECT_EQ(TFAQFrame::SplitKeywords("\"two words\" x"), QStringList({"two words", "x"}));
    // Every keyword has to occur, in the title or in the content, without regard to case. With
    // "ship,weeks" the first word is found and the second is not, so the reply fails. A quoted
    // phrase must occur in its own word order, and a search that leaves no keywords matches
    // everything.
    const struct {
        const char* search;
        const char* title;
        const char* content;
        bool match;
    } cases[] = {
        {"ship days", "Delivery", "Orders ship within 2 days", true},
        {"DELIVERY days", "Delivery", "Orders ship within 2 days",
         true},  // one in the title, one in the content
        {"ship,weeks", "Delivery", "Orders ship within 2 days", false},
        {" , ,", "a", "b", true},  // separators only: everything
        {"\"within 2\"", "t", "Orders ship within 2 days", true},
        {"\"2 within\"", "t", "Orders ship within 2 days", false},
        {"订单", "发货", "您的订单已发出", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFAQFrame::ReplyMatches(TFAQFrame::SplitKeywords(QString::fromUtf8(c.search)),
                                          QString::fromUtf8(c.title), QString::fromUtf8(c.content)),
                  c.match)
            << c.search;
}

// The matching on the replies' UTF-8 texts gives what matching their converted texts gives:
// keywords of caseless scripts and digits are looked for byte-wise, cased ones as before
// (including the letters that match ASCII ones without case: the Kelvin sign, the long s).
TEST(FaqMatch, Utf8MatchingAgreesWithTheTextRule) {
    const char* searches[] = {"订单", "12",           "订单 12",  "k",   "K",   "s",
                              "ß",    "ship",         "Ａ",       "ａ",  "2-3", "\"发 货\"",
                              "é",    "\xE2\x84\xAA", "\xC5\xBF", "- ,", "",    "号码"};
    // Includes damaged UTF-8, a sequence cut short and a byte that is never valid, because the
    // byte-wise search has to agree with the converted text there as well.
    const char* texts[] = {"您的订单已发出",
                           "订单号 123",
                           "Kelvin \xE2\x84\xAA degrees",
                           "long \xC5\xBF here",
                           "STRASSE straße",
                           "full-width \xEF\xBC\xA1\xEF\xBC\xA2",
                           "range 2-3 days",
                           "发 货",
                           "caf\xC3\xA9 CAF\xC3\x89",
                           "broken \xE8\xAE 订单 \xFF 12",
                           ""};
    for (const char* search : searches)
        for (const char* title : texts)
            for (const char* content : texts) {
                // Both matchers get the same keywords, so a difference can only come from the
                // matching. The loops try 18 searches on 11 titles and 11 contents, 2178 cases in
                // all.
                const QStringList words = TFAQFrame::SplitKeywords(QString::fromUtf8(search));
                EXPECT_EQ(TFAQFrame::ReplyMatchesUtf8(words, title, content),
                          TFAQFrame::ReplyMatches(words, QString::fromStdString(title),
                                                  QString::fromStdString(content)))
                    << search << " | " << title << " | " << content;
            }
}

using FaqPaneLayout = FaqPane;

TEST_F(FaqPaneLayout, SearchFiltersTheTreeAndClearingShowsEverything) {
    MakePane();
    const QStringList all = Shown();
    EXPECT_EQ(all,
              QStringList({"公司常用语", "  Greetings", "    Hello", "    Bye", "  Shipping",
                           "    Delivery time", "    Empty", "  Unused", "个人常用语", "  Mine", "    Sig"}));
    Layout("faq-all");

    // A reply chosen before the search: the search's tree opens at the company's folder, open
    // down to every match.
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualRect(Find("Hello")).center());
    // Makes sure the click really chose a reply; otherwise the checks on the current row after the
    // search would start from nothing.
    ASSERT_EQ(Tree()->currentIndex(), Find("Hello"));
    Search("thank GOODBYE");
    // Both words occur in the text of "Bye", in other case. Folders without a match vanish, but
    // the company and personal nodes stay even when empty.
    EXPECT_EQ(Shown(), QStringList({"公司常用语", "  Greetings", "    Bye", "个人常用语"}));
    EXPECT_EQ(Tree()->currentIndex(), Find("公司常用语"));
    EXPECT_TRUE(Tree()->isExpanded(Find("公司常用语")));
    EXPECT_TRUE(Tree()->isExpanded(Find("Greetings")));
    // A row under a collapsed parent has an empty rectangle, so this shows that the match can be
    // seen without opening anything.
    EXPECT_FALSE(Tree()->visualRect(Find("Bye")).isEmpty());
    Layout("faq-search-after-a-chosen-reply");
    Search("nothing-matches");
    EXPECT_EQ(Shown(), QStringList({"公司常用语", "个人常用语"}));
    Layout("faq-no-match");
    Search("regards,alice");
    EXPECT_EQ(Shown(), QStringList({"公司常用语", "个人常用语", "  Mine", "    Sig"}));

    QTest::mouseClick(pane->SearchBoxFrame->btnClear, Qt::LeftButton);
    EXPECT_EQ(pane->SearchBoxFrame->edtSearch->text(), "");
    EXPECT_EQ(Shown(), all);

    // The reply box's text arriving while typing (search-while-typing in tree mode).
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UI_NOTIFY_FAQ_SEARCH, std::make_shared<CNormalStringData>(MSG_UI_NOTIFY_FAQ_SEARCH, "ship 2"));
    // The filter follows the message although nothing was typed in the pane's own box; only the
    // delivery reply contains both "ship" and "2".
    EXPECT_EQ(Shown(), QStringList({"公司常用语", "  Shipping", "    Delivery time", "个人常用语"}));
}

TEST_F(FaqPaneLayout, SettingsRowStoresTheSearchTypeAndCount) {
    // Stored before MakePane, since the pane takes its starting state from the configuration.
    AppConfig::GetGeneralConfig()->FAQSearchType = 7;  // unknown: shown as off
    FaqRoadRecorder road;
    MakePane();
    EXPECT_FALSE(pane->CheckBox_Faq->isChecked());
    EXPECT_FALSE(pane->AdvSpinEdit_SearchCount->isEnabled());
    EXPECT_TRUE(pane->PanelSettings->isHidden());
    QTest::mouseClick(pane->btnSet, Qt::LeftButton);
    ASSERT_TRUE(pane->PanelSettings->isVisible());
    Layout("faq-settings-off");

    // Drops what was announced up to now, so the comparison below holds only the two clicks.
    road.types.clear();
    ClickBox(pane->CheckBox_Faq);
    EXPECT_TRUE(pane->RadioButton_GetFAQByTreeView->isEnabled());
    EXPECT_EQ(AppConfig::GetGeneralConfig()->FAQSearchType, 1);
    ClickBox(pane->RadioButton_GetFAQByRichEdit);
    EXPECT_EQ(AppConfig::GetGeneralConfig()->FAQSearchType, 2);
    // Ticking the box chooses type 1 and the second radio button type 2; each announcement also
    // carries the count, still 10 at this point.
    EXPECT_EQ(road.types, (std::vector<std::pair<int, int>>{{1, 10}, {2, 10}}));

    QSpinBox* spin = pane->AdvSpinEdit_SearchCount;
    // The count is held to 1 through 15: 0 is raised to 1, 20 is cut to 15 and 7 stays.
    for (const auto& [typed, kept] : std::vector<std::pair<QString, int>>{{"0", 1}, {"20", 15}, {"7", 7}}) {
        QTest::mouseClick(spin, Qt::LeftButton);
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        QTest::keyClick(spin, Qt::Key_Enter);
        spin->clearFocus();
        EXPECT_EQ(spin->value(), kept) << typed.toStdString();
        EXPECT_EQ(AppConfig::GetGeneralConfig()->FAQSearchCount, kept) << typed.toStdString();
    }
    // Guards the back() below, which is undefined on an empty vector.
    ASSERT_FALSE(road.types.empty());
    EXPECT_EQ(road.types.back(), std::make_pair(2, 7));
    Layout("faq-settings-on");

    QTest::mouseClick(pane->btnSet, Qt::LeftButton);
    EXPECT_TRUE(pane->PanelSettings->isHidden());
}

TEST_F(FaqPane, DoubleClickFillsTheReplyBoxAndTheMenuSendsOrCopies) {
    FaqRoadRecorder road;
    MakePane();
    // A reply in a collapsed folder has no rectangle to click, so everything is opened before
    // positions are taken.
    Tree()->expandAll();
    const QModelIndex hello = Find("Hello");
    ASSERT_TRUE(hello.isValid());
    const QPoint at = Tree()->visualRect(hello).center();
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, at);
    Quillmead::Vostrel::Test::DoubleClick(Tree()->viewport(), at);
    Quillmead::Vostrel::Test::Settle();  // the road is queued
    ASSERT_EQ(road.sent.size(), 1u);
    EXPECT_EQ(road.sent[0], std::make_pair(2, std::string("Hello, how can I help you?")));

    // Without a current visitor sending is off, copying is not.
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, at);
    // Emitting the signal by hand refreshes the items' enabled states without opening a menu that
    // would wait for input.
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_FALSE(pane->MenuItemSendToVisitor->isEnabled());
    EXPECT_FALSE(pane->MenuItemModifyAndSendToVisitor->isEnabled());
    EXPECT_TRUE(pane->MenuItemCopyToClipboard->isEnabled());

    Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>("v1"));
    // Nothing is broadcast about the new visitor: the menu has to look at the agent again each
    // time it is about to show.
    agent->CurVisitor = v;
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_TRUE(pane->MenuItemSendToVisitor->isEnabled());
    pane->MenuItemSendToVisitor->trigger();
    pane->MenuItemCopyToClipboard->trigger();
    Quillmead::Vostrel::Test::Settle();
    ASSERT_EQ(road.sent.size(), 2u);
    // Copying leaves no record, so the count of two stands for the double click and this one send.
    EXPECT_EQ(road.sent[1], std::make_pair(1, std::string("Hello, how can I help you?")));
    EXPECT_EQ(QApplication::clipboard()->text(), "Hello, how can I help you?");

    // Sending switched off by the main window; a folder or an empty reply sends nothing.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UI_NOTIFY_MSG_SEND_ENABLED,
        std::make_shared<CNormalBoolData>(MSG_UI_NOTIFY_MSG_SEND_ENABLED, false));
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_FALSE(pane->MenuItemSendToVisitor->isEnabled());
    // Sending is off here, so this double click must add nothing; the count at the end of the test
    // checks it.
    Quillmead::Vostrel::Test::DoubleClick(Tree()->viewport(), at);
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UI_NOTIFY_MSG_SEND_ENABLED,
        std::make_shared<CNormalBoolData>(MSG_UI_NOTIFY_MSG_SEND_ENABLED, true));
    const QPoint empty = Tree()->visualRect(Find("Empty")).center();
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, empty);
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_FALSE(pane->MenuItemSendToVisitor->isEnabled());
    EXPECT_FALSE(pane->MenuItemCopyToClipboard->isEnabled());
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualRect(Find("Greetings")).center());
    emit pane->PopupMenuFXX->aboutToShow();
    EXPECT_FALSE(pane->MenuItemCopyToClipboard->isEnabled());
    // Runs what is still queued, so that an unwanted send from the steps above would be counted.
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(road.sent.size(), 2u);
}

TEST_F(FaqPane, GroupNodeFollowsTheSwitchAndShowsTheSingleInnermostDirectory) {
    auto codes = std::make_unique<FunctionControl>();
    // The code is installed before the pane is made; the group node depends on it as well as on
    // the list.
    codes->ApplyCodes({"101_2"}, {});
    agent->InstallFunctionControl(std::move(codes));
    auto groups = std::make_shared<GroupFAQ>();
    groups->roots.push_back(std::make_unique<FAQDirItem>());
    // The root holds one container, and the groups are the folders inside it.
    FAQDirItem* skills = AddDir(*groups->roots.back(), "skills");
    FAQDirItem* one = AddDir(*skills, "Sales");
    one->id = "g1";
    AddReply(*AddDir(*one, "Pricing"), "Price", "Ask for a quote");
    // Setting the list is not enough by itself; the message after MakePane makes the tree take it
    // up.
    agent->GroupFaqMsg = groups;
    MakePane();
    // One group: only its directories appear under the group node, between company and personal.
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_98, std::make_shared<CData>(MSG_ID_98));
    const QStringList shown = Shown();
    const auto group = shown.indexOf("组内常用语");
    ASSERT_GE(group, 0) << shown.join("|").toStdString();
    // "Sales" is the only group, so its level is left out and "Pricing" stands right below the
    // group node.
    EXPECT_EQ(shown.mid(group, 4), QStringList({"组内常用语", "  Pricing", "    Price", "个人常用语"}));
    Layout("faq-group");

    // A second group: the groups' container is shown as it is.
    AddReply(*AddDir(*skills, "Support"), "Reset", "Press reset");
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_98, std::make_shared<CData>(MSG_ID_98));
    // With two groups their names are needed, so everything below moves one level deeper. The
    // position found earlier still holds, because the company rows above have not changed.
    EXPECT_EQ(Shown().mid(group, 4), QStringList({"组内常用语", "  Sales", "    Pricing", "      Price"}));

    // The group list emptied of groups: the node goes.
    skills->dirs.clear();
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_98, std::make_shared<CData>(MSG_ID_98));
    // The list object itself still exists, so an empty container is enough to remove the node.
    EXPECT_FALSE(Shown().contains("组内常用语"));
}

}  // namespace
}  // namespace Quillmead::Vostrel
