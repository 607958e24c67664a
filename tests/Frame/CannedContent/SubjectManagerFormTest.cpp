// The business-subject manager's window as an operator meets it: which pages and groups it
// offers by the operator's rights, switching pages and groups, the default subject it shows,
// the question before closing over edits (of either page), new lists from the service while it
// is open, and its look in every state.

#include <QLabel>
#include <QScreen>

#include "Common/language/AppLanguage.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "SubjectManagerKit.h"
#include "runtime/Listener.h"
#include "runtime/MsgData.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

using subjecttest::CompanyDoc;
using subjecttest::GroupDoc;
using subjecttest::Skill;

const std::string kCompany = CompanyDoc(
    "<dir na='售前' ><subject id='1' ft='' oid='9' >价格</subject><subject id='2' ft='' oid='9' "
    ">发货</subject></dir>"
    "<dir na='售后' ><subject id='3' ft='' oid='9' >退货</subject>"
    "<dir na='维修' ><subject id='4' ft='' oid='9' >上门</subject></dir></dir>"
    "<subject id='5' ft='' oid='9' >其他</subject>");

const std::string kGroups = GroupDoc(
    Skill("2", 0, "在线二", "<subject id='20' ft='' oid='9' >二组主题</subject>") +
    Skill("11", 0, "在线十一", "<dir na='账单' ><subject id='21' ft='' oid='9' >发票</subject></dir>") +
    Skill("7", 1, "呼叫七", "<subject id='22' ft='' oid='9' >回访</subject>") +
    Skill("11", 0, "在线十一", "<subject id='23' ft='' oid='9' >重复组</subject>"));

class SubjectManager : public subjecttest::SubjectWindow {
protected:
    void Layout(const QString& state) {
        EXPECT_EQ(LayoutCheck::Check(form.data()), QStringList()) << state.toStdString();
        LayoutCheck::Grab(form.data(), state);
    }
};

TEST_F(SubjectManager, PagesFollowTheOperatorsRights) {
    struct Case {
        const char* name;
        bool admin, company, group;
        std::vector<std::string> codes;
        QStringList pages;
        int page;
        bool groupList;
        bool readOnly;
    };
    const Case cases[] = {
        {"administrator", true, false, false, {"101_3"}, {"公司主题", "组内主题"}, 0, false, false},
        {"company right", false, true, false, {"101_3"}, {"公司主题"}, 0, false, false},
        {"group right", false, false, true, {"101_3"}, {"组内主题"}, 1, true, false},
        {"group right, no group sets", false, false, true, {}, {}, -1, false, true},
        {"administrator, no group sets", true, false, false, {}, {"公司主题"}, 0, false, false},
    };
    Documents(kCompany, kGroups);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rights(c.admin, c.company, c.group, c.codes);
        Open();
        EXPECT_EQ(Pages(), c.pages);
        EXPECT_EQ(form->CurrentIndex().parentIndex, c.page);
        EXPECT_EQ(form->PanelChildGroup->isVisible(), c.groupList);
        EXPECT_EQ(form->IsReadOnly(), c.readOnly);
        EXPECT_EQ(Save()->isEnabled(), !c.readOnly);
        if (c.page == 1) {
            // The first group after the first heading is current, and its tree shows.
            EXPECT_EQ(form->CurrentIndex().groupId, "11");
            EXPECT_EQ(Tree(), QStringList({"+账单", "  发票"}));
        }
        if (c.readOnly) {
            EXPECT_EQ(form->Label2->text(), "您无修改业务主题的权限,请与管理员联系!");
            EXPECT_FALSE(form->AddDir->isEnabled());
            EXPECT_FALSE(form->ActionImportXml->isEnabled());
        } else {
            EXPECT_EQ(form->Label2->text(), "提示:您可以通过拖动主题和目录来进行排序!");
        }
        delete form.data();
    }
}

TEST_F(SubjectManager, GroupsAreListedUnderTheirHeadingsAndSwitchedByClicks) {
    Rights(true, false, false, {"101_3"});
    Documents(kCompany, kGroups);
    Open();
    EXPECT_EQ(Tree(),
              QStringList({"其他", "+售前", "  价格", "  发货", "+售后", "  退货", "  +维修", "    上门"}));
    // The company name changes and stays while the operator looks at the groups.
    ClickNode("其他");
    Rename("其他问题");
    ClickPage("组内主题");
    EXPECT_TRUE(form->PanelChildGroup->isVisible());
    // Ids compare as texts: 11 before 2; a repeated group is listed once.
    EXPECT_EQ(Groups(), QStringList({"在线组", "在线十一", "在线二", "呼叫组", "呼叫七"}));
    EXPECT_EQ(form->ListBoxFrameChildGroup->ListBoxInternal->currentRow(), 1);
    EXPECT_EQ(Tree(), QStringList({"+账单", "  发票"}));
    EXPECT_FALSE(form->btnSetDefault->isVisible());
    EXPECT_FALSE(form->Edit1->isVisible());

    ClickGroup("呼叫七");
    EXPECT_EQ(form->CurrentIndex().groupId, "7");
    EXPECT_EQ(form->CurrentIndex().groupType, 1);
    EXPECT_EQ(Tree(), QStringList({"回访"}));
    // A heading is not a group: the selection and the tree stay.
    ClickGroup("在线组");
    EXPECT_EQ(form->ListBoxFrameChildGroup->ListBoxInternal->currentRow(), 4);
    EXPECT_EQ(Tree(), QStringList({"回访"}));
    // The keyboard never moves either list.
    QTest::keyClick(form->ListBoxFrameChildGroup->ListBoxInternal, Qt::Key_Up);
    QTest::keyClick(form->ListBoxFrameGroup->ListBoxInternal, Qt::Key_Up);
    EXPECT_EQ(form->ListBoxFrameChildGroup->ListBoxInternal->currentRow(), 4);
    EXPECT_EQ(form->CurrentIndex().parentIndex, 1);

    ClickPage("公司主题");
    EXPECT_FALSE(form->PanelChildGroup->isVisible());
    EXPECT_TRUE(form->btnSetDefault->isVisible());
    EXPECT_TRUE(Tree().contains("其他问题"));
}

TEST_F(SubjectManager, AGroupPageWithoutGroupsShowsTheTip) {
    Rights(false, false, true, {"101_3"});
    Documents(kCompany, "");
    Open();
    EXPECT_EQ(form->CurrentIndex().parentIndex, 1);
    EXPECT_TRUE(form->PanelBlank->isVisible());
    EXPECT_FALSE(form->PanelChatTitle->isVisible());
    EXPECT_EQ(form->TextBlankTip->text(), "暂无所在分组，请到【客服管理】-【账号管理】中进行添加本人所在组");
    // Saving needs a group.
    Click(Save());
    EXPECT_EQ(boxes.Last(), "请选择分组之后再操作!");
    EXPECT_TRUE(Requests(411).empty());
}

TEST_F(SubjectManager, TheDefaultSubjectShowsOnlyWhileItsNodeExists) {
    Rights(true, false, false, {});
    Documents(kCompany, "");
    AppConfig::GetEvalueConfig()->DefaultEvalueTopic = "公司主题/售后/退货";
    Open();
    EXPECT_EQ(form->Edit1->text(), "公司主题/售后/退货");
    delete form.data();

    AppConfig::GetEvalueConfig()->DefaultEvalueTopic = "公司主题/售后/换货";
    Open();
    EXPECT_EQ(form->Edit1->text(), "");
    EXPECT_EQ(AppConfig::GetEvalueConfig()->DefaultEvalueTopic, "");
}

TEST_F(SubjectManager, ANamelessNodeKeepsThePage) {
    Rights(true, false, false, {"101_3"});
    Documents(kCompany, kGroups);
    Open();
    ClickNode("售前");
    Rename("");
    ClickPage("组内主题");
    Quillmead::Vostrel::Test::Settle();
    EXPECT_EQ(boxes.Last(), "目录名不能为空。");
    EXPECT_EQ(form->CurrentIndex().parentIndex, 0);
    EXPECT_EQ(form->ListBoxFrameGroup->ListBoxInternal->currentRow(), 0);
    // Once the notice is gone and the window manager gives the window back, the cursor is in
    // the name.
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    EXPECT_TRUE(form->Memo_Subject->hasFocus());
}

TEST_F(SubjectManager, ClosingAsksOverEditsOfEitherPage) {
    Rights(true, false, false, {"101_3"});
    Documents(kCompany, kGroups);
    Open();
    // Nothing changed: the window closes at once.
    Click(form->PopupTitleFrame1->ButtonClose);
    EXPECT_TRUE(boxes.shown.empty());
    Quillmead::Vostrel::Test::Settle();
    EXPECT_TRUE(form.isNull());

    Open();
    ClickNode("价格");
    Rename("报价");
    ClickPage("组内主题");
    // The group set is unchanged, the company's is not: the question comes all the same.
    boxes.answer = TCustomMessageBox::ResultClose;
    Click(form->PopupTitleFrame1->ButtonClose);
    EXPECT_EQ(boxes.Last(), "对话主题已修改，是否保存？");
    EXPECT_EQ(boxes.kinds.back(), 9);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());

    // "Don't save" closes without an upload.
    boxes.answer = 2;
    Click(form->PopupTitleFrame1->ButtonClose);
    Quillmead::Vostrel::Test::Settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(Requests(411).empty());

    // A name changed and changed back is no edit.
    Open();
    ClickNode("价格");
    Rename("报价");
    Rename("价格");
    boxes.Clear();
    Click(form->PopupTitleFrame1->ButtonClose);
    EXPECT_TRUE(boxes.shown.empty());
    Quillmead::Vostrel::Test::Settle();
    EXPECT_TRUE(form.isNull());

    // "Save" uploads and the window stays for the result.
    Open();
    ClickNode("价格");
    Rename("报价");
    boxes.answer = 1;
    Click(form->PopupTitleFrame1->ButtonClose);
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "设置业务主题成功"; })) << boxes.Last();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(Requests(411).size(), 1u);
}

TEST_F(SubjectManager, ANewListWhileOpenAsksBeforeDroppingEdits) {
    Rights(true, false, false, {});
    Documents(kCompany, "");
    Open();
    // Without edits the new list simply shows.
    TCRMManager::GetInstance()->m_CompanySubjectXml =
        CompanyDoc("<subject id='9' ft='' oid='9' >新主题</subject>");
    Listener().OnMsg13();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Tree(), QStringList({"新主题"}));

    ClickNode("新主题");
    Rename("改过的");
    TCRMManager::GetInstance()->m_CompanySubjectXml = kCompany;
    boxes.answer = 2;
    Listener().OnMsg13();
    EXPECT_EQ(boxes.kinds.back(), 9);
    EXPECT_EQ(Tree(), QStringList({"改过的"}));
    boxes.answer = 1;
    Listener().OnMsg13();
    EXPECT_EQ(Tree().first(), "其他");
}

TEST_F(SubjectManager, AWrongPayloadIsLoggedAndIgnored) {
    Rights(true, false, false, {});
    Documents(kCompany, "");
    Open();
    LogCapture log;
    CMsgCenter::GetInstance()->SendMsg(MSG_CHAT_SUBJECT_UPLOAD_DONE,
                                       std::make_shared<CData>(MSG_CHAT_SUBJECT_UPLOAD_DONE));
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST,
        std::make_shared<CNormalBoolData>(MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST, true));
    EXPECT_TRUE(log.AnyLineContains("MSG_CHAT_SUBJECT_UPLOAD_DONE ptrData == NULL"));
    EXPECT_TRUE(log.AnyLineContains("MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST ptrData == NULL"));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(Save()->isEnabled());
}

TEST_F(SubjectManager, EveryStateLayout) {
    Documents(kCompany, kGroups);
    Rights(true, false, false, {"101_3", "11_18"});
    Open();
    Layout("subjects-company");
    ClickNode("售后");
    Layout("subjects-company-directory");
    Search("退");
    Layout("subjects-company-search");
    ClickPage("组内主题");
    Layout("subjects-group");
    delete form.data();

    Documents(kCompany, "");
    Rights(false, false, true, {"101_3"});
    Open();
    Layout("subjects-group-blank");
    delete form.data();

    Rights(false, false, false, {});
    Documents(kCompany, "");
    Open();
    Layout("subjects-read-only");
    delete form.data();

    // English captions are longer: the window and three buttons are wider.
    AppLanguage::GetInstance()->LoadLanguage("en");
    Rights(true, false, false, {"101_3"});
    Documents(kCompany, kGroups);
    Open();
    AppLanguage::GetInstance()->LoadLanguage("zh");
    // As wide as the work area lets it be.
    EXPECT_EQ(form->width(), std::min(TChatTitleManagerForm::kDesignWidth + 65,
                                      form->screen()->availableGeometry().width()));
    EXPECT_EQ(form->AddDir->minimumWidth(), 110);
    EXPECT_EQ(form->btnAddSubdir->minimumWidth(), 130);
    EXPECT_EQ(form->btnSetDefault->minimumWidth(), 120);
    ClickPage("组内主题");
    Layout("subjects-english-group");
}

}  // namespace
}  // namespace Quillmead::Vostrel
