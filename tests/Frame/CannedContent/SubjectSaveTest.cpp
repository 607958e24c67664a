// Saving, import and export of business subjects against the stand-in service: the upload (411)
// carries the edited set and the service's next list is what was saved; refusals say why and
// upload nothing; XML files round trip and a bad file keeps the edits; the workbook requests
// (3027) go out with the service's type codes and the exported workbook lists the stored subjects.

#include <xlsxwriter.h>

#include <QUrl>
#include <filesystem>
#include <fstream>

#include "SubjectManagerCommands.h"
#include "SubjectManagerKit.h"
#include "platform/xlsx/XlsxReader.h"
#include "runtime/MsgData.h"
#include "ui/CommonUi.h"

namespace Quillmead::Vostrel {
namespace {

using subjecttest::CompanyDoc;
using subjecttest::GroupDoc;
using subjecttest::Skill;

const std::string kCompanySet = CompanyDoc(
    "<dir na='售后' ><subject id='3' ft='' oid='9' >退货</subject></dir><subject id='5' ft='' oid='9' "
    ">其他</subject>");
const std::string kGroupSet =
    GroupDoc(Skill("11", 0, "在线一", "<subject id='21' ft='' oid='9' >发票</subject>") +
             Skill("7", 1, "呼叫七", "<subject id='22' ft='' oid='9' >回访</subject>"));

// Passes the workbook results on as the main window does (kinds 3 and 4 as event 113).
class WorkbookRelay : public IMsgBase {
public:
    WorkbookRelay() { CMsgCenter::GetInstance()->RegMsg(MSG_UPLOAD_EXCEL_RST, this); }
    ~WorkbookRelay() override { CMsgCenter::GetInstance()->UnRegAll(this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        auto p = std::dynamic_pointer_cast<CUploadExcel>(data);
        if (!p || p->m_nKind < 3) return;
        CMsgCenter::GetInstance()->SendMsg(
            MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST,
            std::make_shared<CUploadExcel>(MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST, p->m_nKind, p->m_nExport,
                                           p->m_bSuccess, p->m_strResult));
    }
};

class SubjectSave : public subjecttest::SubjectWindow {
protected:
    void SetUp() override {
        subjecttest::SubjectWindow::SetUp();
        Rights(true, false, false, {"101_3"});
        // The stand-in holds what the window shows, as after a list answer.
        Documents(kCompanySet, kGroupSet);
        SetBrowserOpener([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    void TearDown() override {
        SetBrowserOpener(nullptr);
        subjecttest::SubjectWindow::TearDown();
    }
    // The service's current list, fetched by the client as after a reconnect.
    void FetchLists() {
        TCRMManager::GetInstance()->ListCompanySubjects();
        TCRMManager::GetInstance()->ListGroupSubjects();
        ASSERT_TRUE(WaitFor([&] { return Requests(337).size() >= 2; }));
        WaitFor([] { return false; }, 300);
    }
    std::vector<std::string> opened;
};

TEST_F(SubjectSave, ASavedCompanySetIsWhatTheServiceListsNext) {
    Open();
    Click(Save());
    EXPECT_EQ(boxes.Last(), "您没做任何更攺。");
    ClickNode("退货");
    Rename("退货 & <换货>");
    const std::string body = form->GetUploadXml(form->GetCurrentSubject());
    Click(Save());
    EXPECT_FALSE(Save()->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "设置业务主题成功"; })) << boxes.Last();
    EXPECT_TRUE(Save()->isEnabled());
    const auto uploads = Requests(411);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Param("type"), "1");
    EXPECT_EQ(uploads[0].Param("skillId"), "");
    ASSERT_EQ(uploads[0].files.size(), 1u);
    EXPECT_EQ(uploads[0].files[0].content, body);
    EXPECT_EQ(TCRMManager::GetInstance()->m_CompanySubjectXml,
              form->GetCurrentXml(form->GetCurrentSubject()));
    EXPECT_NE(std::find(TCRMManager::GetInstance()->m_CompanySubjectNames.begin(),
                        TCRMManager::GetInstance()->m_CompanySubjectNames.end(), "退货 & <换货>"),
              TCRMManager::GetInstance()->m_CompanySubjectNames.end());
    Click(Save());
    EXPECT_EQ(boxes.Last(), "您没做任何更攺。");

    // The next list from the service holds the new name; the window shows it after a reload.
    TCRMManager::GetInstance()->m_CompanySubjectXml.clear();
    FetchLists();
    EXPECT_TRUE(Tree().contains("  退货 & <换货>")) << Tree().join('|').toStdString();
    EXPECT_EQ(Requests(411).size(), 1u);
}

TEST_F(SubjectSave, AGroupSaveUploadsOnlyThatGroup) {
    Open();
    ClickPage("组内主题");
    ClickGroup("呼叫七");
    ClickNode("回访");
    Rename("回访电话");
    Click(Save());
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "设置业务主题成功"; })) << boxes.Last();
    const auto uploads = Requests(411);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Param("type"), "2");
    EXPECT_EQ(uploads[0].Param("skillId"), "7");
    EXPECT_EQ(uploads[0].Param("skillType"), "1");
    EXPECT_EQ(uploads[0].files[0].content, "<subject id='22' ft='' oid='9' >回访电话</subject>");
    const std::string listed = testservice::SubjectManagerCommands::GroupDocument(service.GetWorld());
    EXPECT_NE(listed.find("回访电话"), std::string::npos) << listed;
    EXPECT_NE(listed.find("发票"), std::string::npos) << listed;
}

// Without the administrator's role each right saves its own kind of set: the company's right the
// company set, the groups' right a group's set.
TEST_F(SubjectSave, TheCompanyRightSavesTheCompanySetAndTheGroupRightAGroupsSet) {
    const struct {
        const char* name;
        bool company, group;
        const char* inGroup;
        const char* node;
        const char* renamed;
        const char* type;
    } cases[] = {
        {"company right", true, false, "", "退货", "退货单", "1"},
        {"group right", false, true, "呼叫七", "回访", "回访电话", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();  // the case before ended on the same notice
        Rights(false, c.company, c.group, {"101_3"});
        Documents(kCompanySet, kGroupSet);
        const size_t before = Requests(411).size();
        Open();
        if (*c.inGroup) ClickGroup(QString::fromUtf8(c.inGroup));
        ClickNode(QString::fromUtf8(c.node));
        Rename(QString::fromUtf8(c.renamed));
        Click(Save());
        EXPECT_TRUE(WaitFor([&] { return boxes.Last() == "设置业务主题成功"; })) << boxes.Last();
        const auto uploads = Requests(411);
        ASSERT_EQ(uploads.size(), before + 1);
        EXPECT_EQ(uploads.back().Param("type"), c.type);
        delete form.data();
    }
}

TEST_F(SubjectSave, RefusalsSayWhyAndUploadNothing) {
    Open();
    // Only the default subject changed: stored, nothing uploaded.
    ClickNode("退货");
    Click(form->btnSetDefault);
    Click(Save());
    EXPECT_EQ(boxes.Last(), "设置默认主题成功");
    EXPECT_EQ(AppConfig::GetEvalueConfig()->DefaultEvalueTopic, "公司主题/售后/退货");
    // A nameless node.
    ClickNode("其他");
    Rename("");
    Click(Save());
    EXPECT_EQ(boxes.Last(), "业务主题不能为空。");
    // Once the notice is gone and the window manager gives the window back, the cursor is in
    // the name.
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    EXPECT_TRUE(form->Memo_Subject->hasFocus());
    // A name the service finds too long comes back as -2; the edit stays for the next try.
    Rename(QString(testservice::SubjectManagerCommands::kMaxSubjectText + 1, 'x'));
    Click(Save());
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "某些文本已超过最大限制，无法进行导入"; }))
        << boxes.Last();
    EXPECT_TRUE(Save()->isEnabled());
    EXPECT_NE(form->GetCurrentXml(form->GetCurrentSubject()),
              TCRMManager::GetInstance()->m_CompanySubjectXml);
    // The right taken away meanwhile: a notice, the window and the edits stay.
    agent->LoginOperator->type = OperatorType::Ordinary;
    Rename("短");
    Click(Save());
    EXPECT_EQ(boxes.Last(), "您无修改业务主题的权限,请与管理员联系!");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Requests(411).size(), 1u);
    agent->LoginOperator->type = OperatorType::Administrator;

    // Everything deleted: refused, and the saved set comes back.
    boxes.answer = 1;
    while (form->Model->NodeCount() > 0) {
        ClickNode(form->Model->Root()->children.front()->title);
        Click(form->btnDelete);
    }
    Click(Save());
    EXPECT_EQ(boxes.Last(), "不能上传空的业务主题，请重新编辑后上传");
    EXPECT_EQ(Tree(), QStringList({"其他", "+售后", "  退货"}));
    EXPECT_EQ(Requests(411).size(), 1u);
}

TEST_F(SubjectSave, XmlFilesRoundTripAndABadFileKeepsTheEdits) {
    Open();
    EXPECT_EQ(cannedtest::Shown(form->Model).size(), 3);
    // Without the workbook function only the XML entries are offered.
    QStringList entries;
    for (QAction* a : form->PopupMenu_ImportExport->actions()) entries << a->text();
    EXPECT_EQ(entries, QStringList({"导出主题(Xml)", "导入主题(Xml)"}));

    Choose("导出主题(Xml)", QString::fromStdString(Path("subjects.XML")));
    EXPECT_EQ(dialogTitle, "导出主题(Xml)");
    EXPECT_EQ(boxes.Last(), "导出主题成功!");
    const std::string file = Path("subjects.XML.xml");
    ASSERT_TRUE(std::filesystem::exists(file));
    Choose("导出主题(Xml)", QString::fromStdString(Path("plain")));
    EXPECT_TRUE(std::filesystem::exists(Path("plain.xml")));
    // Over an existing file: asked first, "no" leaves it.
    boxes.answer = 2;
    Choose("导出主题(Xml)", QString::fromStdString(Path("plain.xml")));
    EXPECT_EQ(boxes.Last(), "文件plain.xml已存在, 要替换它吗?");
    boxes.answer = 1;

    ClickNode("退货");
    Rename("改过");
    const std::string edited = form->GetUploadXml(form->GetCurrentSubject());
    std::ofstream(Path("broken.xml")) << "<content><msg><dir na='x'>";
    Choose("导入主题(Xml)", QString::fromStdString(Path("broken.xml")));
    EXPECT_EQ(dialogTitle, "导入主题(Xml)");
    EXPECT_EQ(boxes.Last(), "导入主题失败！");
    EXPECT_EQ(form->GetUploadXml(form->GetCurrentSubject()), edited);
    // A file that is not UTF-8 text is not a subject file.
    std::ofstream(Path("latin.xml"), std::ios::binary)
        << "<content><msg><subject id='' ft='' oid='' >caf\xe9</subject></msg></content>";
    Choose("导入主题(Xml)", QString::fromStdString(Path("latin.xml")));
    EXPECT_EQ(boxes.Last(), "导入主题失败！");
    EXPECT_EQ(form->GetUploadXml(form->GetCurrentSubject()), edited);
    std::ofstream(Path("notes.txt")) << "x";
    Choose("导入主题(Xml)", QString::fromStdString(Path("notes.txt")));
    EXPECT_EQ(boxes.Last(), "不支持的文件类型");

    // The export comes back as it was; a mixed-case extension is accepted.
    std::filesystem::rename(file, Path("subjects.Xml"));
    Choose("导入主题(Xml)", QString::fromStdString(Path("subjects.Xml")));
    EXPECT_EQ(boxes.Last(), "导入主题成功!");
    EXPECT_EQ(Tree(), QStringList({"其他", "+售后", "  退货"}));
    EXPECT_EQ(form->GetCurrentXml(form->GetCurrentSubject()),
              TCRMManager::GetInstance()->m_CompanySubjectXml);

    // On the group page the file replaces the current group alone.
    ClickPage("组内主题");
    Choose("导入主题(Xml)", QString::fromStdString(Path("plain.xml")));
    EXPECT_EQ(boxes.Last(), "导入主题成功!");
    EXPECT_EQ(Tree(), QStringList({"其他", "+售后", "  退货"}));
    EXPECT_EQ(form->GetUploadXml(form->GetCurrentSubject()),
              "<subject id='5' ft='' oid='9' >其他</subject><dir na='售后' >"
              "<subject id='3' ft='' oid='9' >退货</subject></dir>");
    EXPECT_NE(form->GetCurrentXml(form->GetCurrentSubject()).find("回访"), std::string::npos);
    EXPECT_TRUE(Requests(411).empty());
}

TEST_F(SubjectSave, WorkbooksGoToTheServiceAndTheExportOpens) {
    Rights(true, false, false, {"101_3", "11_18"});
    WorkbookRelay relay;
    Open();
    QStringList entries;
    for (QAction* a : form->PopupMenu_ImportExport->actions()) entries << a->text();
    EXPECT_EQ(entries, QStringList({"导出主题(Excel)", "导出主题(Xml)", "导入主题(Excel)", "导入主题(Xml)"}));

    Choose("导出主题(Excel)");
    ASSERT_TRUE(WaitFor([&] { return !opened.empty(); }));
    const auto exported = Requests(3027);
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0].Param("processType"), "1");
    EXPECT_EQ(exported[0].Param("excelType"), "2");
    EXPECT_EQ(opened[0], service.BaseUrl() + "/media/export/subjects2.xlsx");
    // The workbook is a real one and lists the stored subjects.
    const auto published = service.GetWorld().Published().Get("/media/export/subjects2.xlsx");
    ASSERT_TRUE(published);
    std::vector<std::string> subjects;
    EXPECT_EQ(Quillmead::Xlsx::ForEachCellInColumnOfBytes(published->content, 1,
                                                          [&](int, const std::string& text) {
                                                              subjects.push_back(text);
                                                              return true;
                                                          }),
              Quillmead::Xlsx::ReadResult::Ok);
    EXPECT_EQ(subjects, (std::vector<std::string>{"业务主题", "退货", "其他"}));

    // An import on the group page names the group and uploads the workbook as it is.
    const std::string workbook = Path("subjects.xlsx");
    lxw_workbook* book = workbook_new(workbook.c_str());
    worksheet_write_string(workbook_add_worksheet(book, nullptr), 0, 0, "发票", nullptr);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    ClickPage("组内主题");
    Choose("导入主题(Excel)", QString::fromStdString(workbook));
    // The dialog is named after its entry and shows both kinds of workbook at once.
    EXPECT_EQ(dialogTitle, "导入主题(Excel)");
    EXPECT_EQ(dialogFilter, "Excel表格 (*.xls *.xlsx)");
    ASSERT_TRUE(WaitFor([&] { return boxes.Last() == "主题(Excel)导入成功!"; })) << boxes.Last();
    const auto imported = Requests(3027);
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported[1].Param("processType"), "2");
    EXPECT_EQ(imported[1].Param("excelType"), "4");
    EXPECT_EQ(imported[1].Param("skillId"), "11");
    EXPECT_EQ(imported[1].Param("fna"), "subjects.xlsx");
    // A refused export says so and opens nothing.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST,
        std::make_shared<CUploadExcel>(MSG_UPLOAD_CHAT_SUBJECT_EXCEL_RST, 3, 1, false, std::string()));
    EXPECT_EQ(boxes.Last(), "主题(Excel)导出失败!");
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace Quillmead::Vostrel
