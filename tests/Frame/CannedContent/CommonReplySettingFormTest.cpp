// The canned-content settings window as an operator meets it: the pages its rights allow, the
// page it opens on, closing over unsaved changes (ask, keep open, or save everything and close
// once the stand-in took it all), the group entry following new group lists, and the Excel
// results it reports. Each state passes the layout check and is grabbed.

#include <QFontMetrics>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CannedEditorKit.h"
#include "CannedPagesApp.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitListBoxFrame.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "FaultRule.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "Frame/CannedContent/UnitCompanyFaqManageFrame.h"
#include "Frame/CannedContent/UnitGrouplFaqManageFrame.h"
#include "Frame/CannedContent/UnitPersonalFaqManageFrame.h"
#include "Frame/ChatAssistant/UnitFAQFrame.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Knowledge/MsgHelperTestAccess.h"
#include "agent/AgentServiceWorld.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "session/FunctionControl.h"
#include "ui/CommonUi.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using cannedtest::Boxes;
using cannedtest::ClickNode;
using cannedtest::MakeList;
using cannedtest::TypeInto;

// Built by hand because Fill sets only a folder's name, while the group folder also needs an id.
// The result is root, an unnamed container folder, then "Sales" with id 11 holding the reply "g".
std::shared_ptr<GroupFAQ> OneGroup() {
    auto list = std::make_shared<GroupFAQ>();
    list->roots.push_back(std::make_unique<FAQDirItem>());
    FAQDirItem* container = list->roots.front()->AddDir();
    FAQDirItem* group = container->AddDir();
    group->na = "Sales";
    group->id = "11";
    cannedtest::Fill(*group, {"R:g=group reply"});
    return list;
}

// The fixture puts an agent with company, personal and group lists behind the window. A test sets
// Rights, calls Open, works through the list and the editors, and ends with Close and Pump. The
// lists and rights belong in place before Open, except where a test changes them under an open
// window on purpose.
class SettingsWindow : public agenttest::AgentServiceWorld {
protected:
    void SetUp() override {
        // This comes before the first widget, since Qt needs an application object to build one.
        // PagesApp returns the existing application when there is one, so calling it for each test
        // is fine.
        cannedtest::PagesApp();  // the materials page shows a web page
        AppConfigTestAccess::Reset();
        agenttest::AgentServiceWorld::SetUp();
        // The divisor is not part of the fixture and would carry over to later tests, so TearDown
        // puts it back to 1.
        MsgHelperTestAccess::SetTimeoutDivisor(20);
        if (!agent->FunctionCtrl) agent->FunctionCtrl = std::make_unique<FunctionControl>();
        // "Late" lies inside the folder "Orders", so tests that click it also cover a nested node;
        // "Hello" stays at the top level.
        agent->FaqMsg = MakeList<FAQ>({"R:Hello=Hi", "D:Orders", "R:Late=Sorry", "/"});
        agent->PersonFaqMsg = MakeList<PersonFAQ>({"R:Mine=my text"});
        agent->GroupFaqMsg = OneGroup();
        // The owner must be a real, shown widget: the tests read its enabled state to see that the
        // window blocks it while open and gives it back when closed.
        owner = std::make_unique<QWidget>();
        owner->resize(300, 200);
        owner->show();
        // Addresses the window wants to open are recorded here and reported as opened. The
        // function captures the fixture, so TearDown has to remove it before the fixture goes.
        SetBrowserOpener([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    void TearDown() override {
        // Tests may end with the window open or closed. The QPointer is null once the form is
        // gone, and deleting null does nothing, so both endings work.
        delete window.data();
        // Gives queued work 30 ms to run out while the agent and the service still exist.
        Pump(30);
        owner.reset();
        SetBrowserOpener(nullptr);
        MsgHelperTestAccess::SetTimeoutDivisor(1);
        agenttest::AgentServiceWorld::TearDown();
    }
    // Each poll first runs what is queued on the dispatch loop and then checks the condition, so
    // service answers can reach the window while the test waits. It returns false when the time
    // runs out, so callers have to assert on the result.
    bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return condition();
            },
            ms);
    }
    // The condition stays false, so this runs the loop for the full time. It serves where nothing
    // definite can be awaited, such as showing that something does not happen.
    void Pump(int ms) {
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return false;
            },
            ms);
    }
    // Sets rights and switches from scratch: the operator's rights are cleared before the codes
    // are applied, and the switches go into a new FunctionControl. Without that, a loop over
    // several cases would carry the rights of one case into the next. An open window does not hear
    // of the change from here.
    void Rights(bool admin, std::vector<std::string> rights, std::vector<std::string> switches) {
        agent->LoginOperator->type = admin ? OperatorType::Administrator : OperatorType::Ordinary;
        ClearOperatorRights(agent->LoginOperator->rights);
        ApplyOperatorRightsCodes(agent->LoginOperator->rights, rights);
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
        agent->FunctionCtrl->ApplyCodes(switches, {});
    }
    // Opens the window as the panes' manage items and the main menu do.
    void Open(int kind) {
        // The kind is the number of the page asked for. The form is fetched through Current()
        // because the opening function is called the way the program calls it. A failed ASSERT in
        // this helper leaves only the helper, not the test that called it.
        OpenCannedContentSettings(owner.get(), kind, "test");
        window = TCommonReplySettingForm::Current();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    }
    // The texts come in row order, so comparing them checks the order of the pages as well as
    // their presence.
    QStringList Entries() const {
        QStringList out;
        QListWidget* list = window->ListBoxFrame1->ListBoxInternal;
        for (int r = 0; r < list->count(); ++r) out << list->item(r)->text();
        return out;
    }
    // With no current row this gives an empty text, which matches no page name.
    QString Selected() const {
        QListWidgetItem* item = window->ListBoxFrame1->ListBoxInternal->currentItem();
        return item ? item->text() : QString();
    }
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the list itself. Exactly one entry must bear the name, otherwise the click could land on
    // the wrong page.
    void ClickEntry(const QString& name) {
        QListWidget* list = window->ListBoxFrame1->ListBoxInternal;
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
        Quillmead::Vostrel::Test::Settle();
    }
    // Gives null for a page that is not a canned-reply page, such as links or files. Callers use
    // the result unchecked, so pass only the company, group or personal kind.
    TFaqManageFrame* Editor(int kind) const {
        auto* page = qobject_cast<TFaqPageFrame*>(window->Page(kind));
        return page ? page->FaqManageFrame1 : nullptr;
    }
    // Works through the title bar's button so that the form's own closing logic runs, the question
    // about unsaved changes included. The window may be gone afterwards: pump, then test the
    // pointer before using it again.
    void Close() { QTest::mouseClick(window->PopupTitleFrame1->ButtonClose, Qt::LeftButton); }
    // An empty list from the check means it found nothing to object to. The state names the
    // grabbed picture, so each call needs a name of its own.
    void Layout(const QString& state) {
        EXPECT_EQ(LayoutCheck::Check(window.data()), QStringList()) << state.toStdString();
        LayoutCheck::Grab(window.data(), state);
    }

    // As a member it answers message boxes from before SetUp until after TearDown, so a box shown
    // while the window is taken down is still answered. The answer is 1 unless a test changes it.
    Boxes boxes;
    std::unique_ptr<QWidget> owner;
    // Turns null by itself when the form is deleted, which is how the tests notice that the window
    // has closed.
    QPointer<TCommonReplySettingForm> window;
    std::vector<std::string> opened;
};

// The table shows what each code brings. An administrator without switches gets neither group
// replies nor materials; "101_2" adds the group page and "11_20" the materials. An ordinary
// operator with "2_15" gets the group page but no materials, even with "11_20" on, while "2_2"
// opens the company page, materials, links and files. The personal page is there in all five
// cases.
TEST_F(SettingsWindow, ThePagesFollowTheOperatorsRights) {
    struct Case {
        bool admin;
        std::vector<std::string> rights, switches;
        QStringList entries;
    } cases[] = {
        {false, {}, {}, {"个人常用语"}},
        {true, {}, {}, {"公司常用语", "个人常用语", "常用链接", "常用文件"}},
        {true,
         {},
         {"101_2", "11_20"},
         {"公司常用语", "组内常用语", "个人常用语", "常用素材", "常用链接", "常用文件"}},
        {false, {"2_15"}, {"101_2", "11_20"}, {"组内常用语", "个人常用语"}},
        {false, {"2_2"}, {"11_20"}, {"公司常用语", "个人常用语", "常用素材", "常用链接", "常用文件"}},
    };
    for (const Case& c : cases) {
        Rights(c.admin, c.rights, c.switches);
        Open(0);
        // The comparison covers order too: the group entry, for example, has to stand between
        // company and personal.
        EXPECT_EQ(Entries(), c.entries);
        // Opened on the company page, or on the first entry when it is not there.
        EXPECT_EQ(Selected(), c.entries.first());
        EXPECT_EQ(window->KindOfName(Selected()), window->KindOfName(c.entries.first()));
        // Compares page objects, so the page on show must be the very one that belongs to the
        // selected entry, not merely one of the same type.
        EXPECT_EQ(window->ShownPage(), window->Page(window->KindOfName(c.entries.first())));
        EXPECT_FALSE(owner->isEnabled());
        Close();
        // Gives the close time to finish before the pointer and the owner's state are read.
        Pump(20);
        EXPECT_FALSE(window);  // closing deletes it
        EXPECT_TRUE(owner->isEnabled());
    }
}

// Kinds 4, 5 and 2 have entries under these rights and open there. Kind 3 has no entry for this
// operator, and 7 and -1 are no pages at all, so those three end on the first entry, the company
// page.
TEST_F(SettingsWindow, OpensOnTheAskedPageOrTheFirst) {
    Rights(true, {}, {});
    struct Case {
        int kind;
        QString selected;
    } cases[] = {{4, "常用链接"},   {5, "常用文件"},   {2, "个人常用语"},
                 {3, "公司常用语"}, {7, "公司常用语"}, {-1, "公司常用语"}};
    for (const Case& c : cases) {
        Open(c.kind);
        EXPECT_EQ(Selected(), c.selected) << c.kind;
        EXPECT_EQ(window->ShownPage(), window->Page(window->KindOfName(c.selected))) << c.kind;
        // One window is closed before the next is opened, so each round starts with a new form
        // rather than an earlier one with its page already chosen.
        Close();
        Pump(20);
    }
    // A click on an entry shows its page; keys do not move the list.
    Open(0);
    ClickEntry("个人常用语");
    EXPECT_EQ(window->ShownPage(), window->Page(TCommonReplySettingForm::kPersonal));
    // The personal entry is the second row, so a list that obeyed the key would move up to the
    // company entry. An unchanged selection shows that the key was ignored.
    QTest::keyClick(window->ListBoxFrame1->ListBoxInternal, Qt::Key_Up);
    EXPECT_EQ(Selected(), "个人常用语");
}

// Two pages are left modified, company and group, while a third, unmodified page is on show. A
// jump to the group page on closing can therefore come only from the search for modified pages.
TEST_F(SettingsWindow, ClosingOverUnsavedChangesAsksFirst) {
    Rights(true, {}, {"101_2"});
    Open(0);
    // The reply is inside a closed folder; ClickNode scrolls to it, which makes the tree open the
    // parents before the click.
    ClickNode(Editor(TCommonReplySettingForm::kCompany), "Late");
    TypeInto(Editor(TCommonReplySettingForm::kCompany)->Memo_FAQTitle, "Later");
    ClickEntry("组内常用语");
    ClickNode(Editor(TCommonReplySettingForm::kGroup), "g");
    TypeInto(Editor(TCommonReplySettingForm::kGroup)->Memo_FAQ, "changed");
    // Leaves the modified pages, so that the window has to change page itself when the question
    // comes up.
    ClickEntry("个人常用语");

    // The message box's own close: the window stays, on the last modified page of the order.
    boxes.answer = 8;
    Close();
    EXPECT_EQ(boxes.Last(), "常用语已修改，是否保存?");
    // The kind is checked along with the text, as it tells which sort of question was asked.
    EXPECT_EQ(boxes.kinds.back(), 9);
    EXPECT_EQ(Selected(), "组内常用语");
    EXPECT_EQ(window->ShownPage(), window->Page(TCommonReplySettingForm::kGroup));
    // Dismissing the question must not leave the window waiting for a save, or a later successful
    // save could close it unasked.
    EXPECT_FALSE(window->SaveOnClose());
    Layout("settings-asked-group");
    // "不保存": closes without a word to the service.
    boxes.answer = 2;
    Close();
    Pump(50);
    EXPECT_FALSE(window);
    // The recorder also holds requests from setting up the agent, so the test looks for this one
    // command instead of expecting an empty list.
    for (const auto& r : service.RecordedRequests()) EXPECT_NE(r.cmd, 406);
}

// Edits two pages, lets one of the two uploads fail and closes twice. The first close must keep
// the window because one page is still unsaved; the second has only the personal page left to
// send.
TEST_F(SettingsWindow, SavingOnCloseClosesOnceEveryPageIsSaved) {
    Rights(true, {}, {});
    Open(0);
    ClickNode(Editor(TCommonReplySettingForm::kCompany), "Hello");
    TypeInto(Editor(TCommonReplySettingForm::kCompany)->Memo_FAQ, "Hi there");
    ClickEntry("个人常用语");
    ClickNode(Editor(TCommonReplySettingForm::kPersonal), "Mine");
    TypeInto(Editor(TCommonReplySettingForm::kPersonal)->Memo_FAQ, "mine too");

    // The personal upload fails first: the window stays, asking again on the next close.
    service.AddFault(testservice::FaultRule::Command(348, testservice::FaultKind::HttpStatus, 1));
    // The answer stays 1 for both closes, so the second question is answered with saving as well.
    boxes.answer = 1;
    Close();
    // The save is still under way here: the wish to close is remembered until the results are in.
    EXPECT_TRUE(window->SaveOnClose());
    // Waits for both results without fixing their order. Each notice is counted as exactly 1, so a
    // repeated notice is not accepted either.
    ASSERT_TRUE(WaitFor([&] {
        return std::count(boxes.shown.begin(), boxes.shown.end(), "个人常用语设置失败,请重试") == 1 &&
               std::count(boxes.shown.begin(), boxes.shown.end(), "常用语设置成功") == 1;
    }));
    // Leaves room for a wrong, late close to happen before the window is checked.
    Pump(50);
    ASSERT_TRUE(window);
    // The page whose upload failed is brought up, so the operator sees what is still unsaved.
    EXPECT_EQ(window->ShownPage(), window->Page(TCommonReplySettingForm::kPersonal));
    // The two uploads may arrive in either order, so the company's text is looked for in both the
    // first and the last file.
    EXPECT_EQ(service.UploadedFiles().front().content.find("Hi there") != std::string::npos ||
                  service.UploadedFiles().back().content.find("Hi there") != std::string::npos,
              true);
    Close();
    // No pump with a fixed time here: the window goes only after the service has answered, so its
    // disappearance is what to wait for.
    ASSERT_TRUE(WaitFor([&] { return !window; }));
    EXPECT_TRUE(owner->isEnabled());
    // By now the repeated personal upload is the newest file, so only the last one is examined.
    EXPECT_NE(service.UploadedFiles().back().content.find("mine too"), std::string::npos);
}

// Changing the switches alone does not touch the open window. It rebuilds its entries when the
// agent's callback reports a list, so each step changes the switches first and then calls that
// callback.
TEST_F(SettingsWindow, TheGroupEntryFollowsNewGroupLists) {
    Rights(true, {}, {});
    Open(2);
    EXPECT_EQ(Selected(), "个人常用语");
    // The company turns group canned replies on: the entry comes in after the company's, the
    // selection stays, the top entry's page shows.
    agent->FunctionCtrl->ApplyCodes({"101_2"}, {});
    agent->OnCommonReplyInfoComing(agent->GroupFaqMsg.get());
    // Materials stay away because only the group switch was turned on.
    EXPECT_EQ(Entries(), QStringList({"公司常用语", "组内常用语", "个人常用语", "常用链接", "常用文件"}));
    EXPECT_EQ(Selected(), "个人常用语");
    EXPECT_EQ(window->ShownPage(), window->Page(TCommonReplySettingForm::kCompany));
    // And off again: the entry goes, the first entry is selected and shown.
    agent->FunctionCtrl = std::make_unique<FunctionControl>();
    // The list passed is the same as before. The entry goes because the new FunctionControl has no
    // switches, not because the list is empty.
    agent->OnCommonReplyInfoComing(agent->GroupFaqMsg.get());
    EXPECT_EQ(Entries(), QStringList({"公司常用语", "个人常用语", "常用链接", "常用文件"}));
    EXPECT_EQ(Selected(), "公司常用语");
    // Without a company entry the group entry goes to the top.
    Close();
    Pump(20);
    // With the right "2_15" but no switch, this operator starts with the personal page alone, so
    // there is no company entry to place the group entry after.
    Rights(false, {"2_15"}, {});
    Open(0);
    agent->FunctionCtrl->ApplyCodes({"101_2"}, {});
    agent->OnCommonReplyInfoComing(agent->GroupFaqMsg.get());
    EXPECT_EQ(Entries(), QStringList({"组内常用语", "个人常用语"}));
    Close();
    Pump(20);
    // A closed window leaves the agent nothing to call.
    EXPECT_FALSE(agent->OnCommonReplyInfoComing);
}

// The export flag is 0 for an import and 1 for an export. A finished export shows no notice but
// opens the workbook's address, while a finished import only shows a notice. A failed company
// import adds nothing here, and a kind outside the three reply lists is ignored.
TEST_F(SettingsWindow, ExcelResultsAreReported) {
    Rights(true, {}, {});
    Open(0);
    struct Case {
        int kind, exportFlag;
        bool success;
        std::string notice, opened;
    } cases[] = {
        {0, 0, true, "常用语(Excel)导入成功!", ""},
        {0, 0, false, "", ""},
        {0, 1, true, "", "http://files.example/a.xlsx"},
        {0, 1, false, "常用语(Excel)导出失败!", ""},
        {1, 0, true, "组内常用语(Excel)导入成功!", ""},
        {1, 1, false, "组内常用语(Excel)导出失败!", ""},
        {2, 0, true, "个人常用语(Excel)导入成功!", ""},
        {2, 1, false, "个人常用语(Excel)导出失败!", ""},
        {3, 1, false, "", ""},
    };
    for (const Case& c : cases) {
        // Both records are emptied for each case, since an expected empty notice would otherwise
        // be compared with the one left by the case before.
        boxes.Clear();
        opened.clear();
        CMsgCenter::GetInstance()->SendMsg(
            MSG_UPLOAD_FAQ_EXCEL_RST,
            std::make_shared<CUploadExcel>(MSG_UPLOAD_FAQ_EXCEL_RST, c.kind, c.exportFlag, c.success,
                                           "http://files.example/a.xlsx"));
        // Read straight after sending, without waiting, so the message has to be handled within
        // the SendMsg call.
        EXPECT_EQ(boxes.Last(), c.notice) << c.kind << c.exportFlag << c.success;
        EXPECT_EQ(opened.empty() ? "" : opened.back(), c.opened) << c.kind << c.exportFlag << c.success;
    }
    // Starts capturing only now, so that the count of 1 belongs to the message sent next.
    LogCapture log;
    // The message number is right but the data is the plain base type, without the fields of an
    // upload result. The window has to log this once and must not read the fields.
    CMsgCenter::GetInstance()->SendMsg(MSG_UPLOAD_FAQ_EXCEL_RST,
                                       std::make_shared<CData>(MSG_UPLOAD_FAQ_EXCEL_RST));
    EXPECT_EQ(log.Count("Error", "TCommonReplySettingForm::Notify", "ptrData == NULL"), 1);
}

// Every stop the Tab key reaches in the window, the page list, the editor's buttons, its tree and
// its boxes among them, looks different while it has the focus.
TEST_F(SettingsWindow, EveryTabStopShowsTheFocus) {
    Rights(true, {}, {"11_19"});
    Open(0);
    ClickNode(Editor(TCommonReplySettingForm::kCompany), "Late");  // a reply: its two boxes show
    // The setting holds for the whole application, so it is kept here and put back after the loop.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);  // a steady caret: a box differs by more than its blink
    std::vector<QWidget*> stops;
    // The bound of 40 steps ends the loop even if the focus never comes back to a widget already
    // seen.
    for (int step = 0; step < 40; ++step) {
        // The walk starts wherever the click left the focus. That does not matter, since it goes
        // on until a stop comes round again.
        QWidget* stop = QApplication::focusWidget();
        ASSERT_NE(stop, nullptr);
        if (std::find(stops.begin(), stops.end(), stop) != stops.end()) break;  // round the window
        stops.push_back(stop);
        Quillmead::Vostrel::Test::Settle();
        // The first picture is taken with the focus, the second after Tab has moved it away.
        // Settling before each keeps a pending repaint from counting as a difference.
        const QImage focused = stop->grab().toImage();
        QTest::keyClick(stop, Qt::Key_Tab);
        Quillmead::Vostrel::Test::Settle();
        // A widget that keeps the Tab key for itself would hold the focus for good, so it fails
        // here under its own description.
        ASSERT_NE(QApplication::focusWidget(), stop) << LayoutCheck::Describe(stop).toStdString();
        EXPECT_NE(stop->grab().toImage(), focused)
            << LayoutCheck::Describe(stop).toStdString() << " shows no sign of the focus";
    }
    QApplication::setCursorFlashTime(flash);
    TFaqManageFrame* editor = Editor(TCommonReplySettingForm::kCompany);
    // The loop alone would pass if a widget were left out of the tab order, so the ones that
    // matter are listed and looked up by name.
    const std::pair<QWidget*, const char*> expected[] = {
        {window->ListBoxFrame1->ListBoxInternal, "the page list"},
        {editor->btnImportExport, "the export/import button"},
        {editor->TreeView_FAQ, "the tree"},
        {editor->Memo_FAQTitle, "the title box"},
        {editor->Memo_FAQ, "the reply box"}};
    for (const auto& [w, name] : expected)
        EXPECT_NE(std::find(stops.begin(), stops.end(), w), stops.end()) << name << " is no stop";
}

// Goes through the six pages with everything allowed, then two special windows: one with only the
// personal page, and one whose company and group lists are missing.
TEST_F(SettingsWindow, EveryPageLayout) {
    Rights(true, {}, {"101_2", "11_20"});
    Open(0);
    struct State {
        QString entry, node, name;
    } states[] = {
        {"公司常用语", "Late", "settings-company-reply"},
        {"公司常用语", "Orders", "settings-company-folder"},
        {"组内常用语", "g", "settings-group"},
        {"个人常用语", "Mine", "settings-personal"},
        {"常用素材", "", "settings-materials"},
        {"常用链接", "", "settings-links"},
        {"常用文件", "", "settings-files"},
    };
    for (const State& s : states) {
        ClickEntry(s.entry);
        // Materials, links and files have no reply editor, so their states carry an empty node and
        // the click is skipped; Editor would return null for them.
        if (!s.node.isEmpty()) ClickNode(Editor(window->KindOfName(s.entry)), s.node);
        Quillmead::Vostrel::Test::Settle();
        Layout(s.name);
    }
    Close();
    Pump(20);
    Rights(false, {}, {});
    Open(0);
    Layout("settings-personal-only");
    Close();
    Pump(20);
    // The lists are dropped before the window opens, so the pages are built without any data.
    agent->GroupFaqMsg.reset();
    agent->FaqMsg.reset();
    Rights(true, {}, {"101_2"});
    Open(1);
    Layout("settings-group-blank");
    ClickEntry("公司常用语");
    Layout("settings-company-empty");
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

// The page list is as wide as the pack's page names need: none runs past the list's right edge in
// any language, and the English interface keeps its own list width.
TEST_F(SettingsWindow, ThePageNamesFitInEveryPackLayout) {
    // These rights give all six pages, so each name in the pack is measured. The count of six
    // below depends on it.
    Rights(true, {}, {"101_2", "11_20"});
    // The shipped packs, and a pack whose page names are wider than the Chinese list.
    const std::pair<std::string, std::string> packs[] = {
        {"zh", ""},
        {"zh_TW", ""},
        {"en", ""},
        {"ja", ""},
        {"ko", ""},
        {"ja", "10009=会社の定型文,グループの定型文,個人の定型文,定型素材,定型リンク,定型ファイル"}};
    for (const auto& [code, wide] : packs) {
        // Works on a copy made for this round, so the changed names of the last case are written
        // to that copy.
        const std::filesystem::path pack = CopyPack(code);
        if (!wide.empty()) {
            std::ifstream in(pack);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The reading stream is closed before the same file is opened again for writing.
            in.close();
            // The key is searched for from the section's start, because the same number may also
            // stand in an earlier section. If the section is missing, the second search starts
            // past the end and finds nothing, and the checks below report it.
            const size_t section = text.find("[TCommonReplySettingForm]");
            const size_t line = text.find("\n10009=", section);
            ASSERT_NE(section, std::string::npos);
            ASSERT_NE(line, std::string::npos);
            // The match starts at the line break before the key, so the replacement begins one
            // character later and stops before the next break. With breaks at 100 and 130, the 29
            // characters from 101 on are replaced and both breaks stay.
            text.replace(line + 1, text.find('\n', line + 1) - line - 1, wide);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the pack is loaded.
            std::ofstream(pack, std::ios::trunc) << text;
        }
        ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage(code)) << code;
        Open(0);
        QListWidget* list = window->ListBoxFrame1->ListBoxInternal;
        ASSERT_EQ(list->count(), 6) << code;
        // The entries are drawn 20 pixels in, in the list's face at 14 pixels.
        QFont font = list->font();
        font.setFamily(QStringLiteral("微软雅黑"));
        font.setPixelSize(14);
        const QFontMetrics drawn(font);
        for (int row = 0; row < list->count(); ++row) {
            const QString name = list->item(row)->text();
            // For an entry starting at 0 in a viewport 160 wide, a name of 140 pixels just fits
            // and one of 141 fails.
            EXPECT_LE(list->visualItemRect(list->item(row)).left() + 20 + drawn.horizontalAdvance(name),
                      list->viewport()->width())
                << code << ": \"" << name.toStdString() << "\" is cut";
        }
        if (code == "en") {
            EXPECT_GE(window->ListBoxFrame1->width(), 201);
        }
        // Japanese comes up twice, so the wide case gets its own suffix and does not share a
        // picture name with the plain one.
        Layout(QString::fromStdString("settings-pages-" + code + (wide.empty() ? "" : "-wide")));
        delete window.data();
        Pump(20);
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
