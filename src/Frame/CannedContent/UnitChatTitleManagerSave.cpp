// The business-subject manager's ways out: saving (an upload of the edited set), reset, the
// import/export drop-down with XML files and the service's workbooks, and the results.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <exception>
#include <filesystem>
#include <fstream>

#include "CRM/CRMManager.h"
#include "Common/Utf16.h"
#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/CannedContent/ChatTitleManagerText.h"
#include "Frame/CannedContent/TreeEditorParts.h"
#include "Frame/CannedContent/UnitChatTitleManagerForm.h"
#include "XvUpCommand/Knowledge/UploadChatSubject.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLists.h"
#include "agent/AgentSettings.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::TCRMManager;

namespace {

constexpr std::size_t kSwitchSubjectWorkbooks = 17;  // "11_18"
// A subject file is UTF-8 text of a bounded size; anything larger is not one of ours.
constexpr std::uintmax_t kMaxSubjectFileBytes = 16u << 20;
// A QPointer drops to null by itself when its dialog is destroyed. ChooseFile keeps the dialog on
// its stack, so once that call is over OpenFileDialog gives null rather than a dangling pointer.
QPointer<QFileDialog> g_subjectDialog;

// Reads the file only as a check: the bytes are dropped, and the set's own loader opens the path
// again afterwards. The limit of 16u << 20 is 16,777,216 bytes. On a refusal why carries the
// reason, which the caller logs.
bool IsSubjectFile(const std::string& path, std::string& why) {
    std::string bytes;
    return TreeEditorParts::ReadListFile(path, kMaxSubjectFileBytes, bytes, &why);
}

}  // namespace

// False as well while no agent is present, so the workbook entries need both an agent and the
// switch.
bool TChatTitleManagerForm::IsExcelEnabled() {
    const AgentFaces agent = CurrentAgentFaces();
    return agent && agent.settings->IsFunctionOn(kSwitchSubjectWorkbooks);
}

QFileDialog* TChatTitleManagerForm::OpenFileDialog() {
    return g_subjectDialog.data();
}

void TChatTitleManagerForm::ShowBox(const QString& text, int kind) const {
    ShowCustomMessageBox(text.toStdString(), chattitle::Caption(), kind);
}

void TChatTitleManagerForm::SetBusy(bool busy) {
    TreeEditorParts::SwitchBusyCursor(m_busy, busy);
}

// ---- save -----------------------------------------------------------------------------------

void TChatTitleManagerForm::ActionOKExecute() {
    // On the group page the upload is addressed by the group's id and type, so without a chosen
    // group there is nowhere to send it. The company page skips this check.
    if (currentIndex.parentIndex == 1) {
        const SkillGroup* g = GetChildGroupAt(currentIndex.childIndex);
        if (!g || g->id.empty()) {
            ShowBox(chattitle::SubjectText(10059, "请选择分组之后再操作!"), 3);
            return;
        }
    }
    Subject* set = GetCurrentSubject();
    // Both tests are needed: a search that matches nothing also leaves the tree without nodes
    // while the set still holds subjects. Only when the set is empty too is the save refused, and
    // the reload then brings the sets back.
    if (Model->NodeCount() == 0 && set && IsCurrentSetEmpty(set)) {
        ShowNoticeMessageBox(
            chattitle::SubjectText(10035, "不能上传空的业务主题，请重新编辑后上传").toStdString());
        ReloadSubjectSets();
        return;
    }
    // Only the current node is checked here. TreeCurrentChanged does not let the operator leave a
    // node with an empty or repeated name, so the node still being typed in is the one that has
    // not gone through that check yet.
    if (const Node* n = GetCurrentNode(); n && n->item) {
        if (n->title.isEmpty()) {
            ShowNoticeMessageBox((n->isDir ? chattitle::SubjectText(10036, "目录名不能为空。")
                                           : chattitle::SubjectText(10037, "业务主题不能为空。"))
                                     .toStdString());
            if (Memo_Subject->isEnabled() && Memo_Subject->isVisible()) Memo_Subject->setFocus();
            return;
        }
        // The empty name makes HasSameNameSibling compare the node's own title.
        if (HasSameNameSibling(n, QString())) {
            ShowBox(chattitle::SubjectText(10054, "同级目录中名称不能相同"), 3);
            return;
        }
    }
    if (!set) return;
    SetBusy(true);
    // Two things can have changed, and they are kept apart: the set, which is uploaded, and the
    // default subject, which goes to the configuration. New default and same set: store it and
    // stop. New default and changed set: store it and go on to the upload. Same default and same
    // set: say that nothing changed. Same default and changed set: upload only.
    const bool unchanged = GetCurrentXml(set) == GetSavedXml(set);
    if (Edit1->text() != loadedDefaultSubject) {
        AppConfig::GetEvalueConfig()->DefaultEvalueTopic = Edit1->text().toStdString();
        if (unchanged) {
            // The default is stored: later saves compare against it.
            loadedDefaultSubject = Edit1->text();
            ShowBox(chattitle::SubjectText(10026, "设置默认主题成功"), 3);
            SetBusy(false);
            return;
        }
        loadedDefaultSubject = Edit1->text();
    } else if (unchanged) {
        ShowBox(chattitle::SubjectText(10027, "您没做任何更攺。"), 3);
        SetBusy(false);
        return;
    }
    // The right is chosen by the set's type, 1 for the company's subjects and otherwise the
    // group's, because an operator may hold one right without the other.
    const bool right = set->type == 1 ? CanEditCompanySubjects() : CanEditGroupSubjects();
    if (!right) {
        // Nothing goes up without the right; the window stays so the edits are not lost.
        SetBusy(false);
        ShowBox(chattitle::SubjectText(10013, "您无修改业务主题的权限,请与管理员联系!"), 3);
        return;
    }
    // The button stays off until OnSubjectUploadResult turns it on again, so a second click cannot
    // send another upload while this one runs. The busy state set above also ends there, not here.
    PopupBottomFrame1->ButtonConfirm->setEnabled(false);
    (new UploadChatSubject(GetUploadXml(set), set->type, GetCurrentGroupId(), GetCurrentGroupType()))
        ->ToSend();
}

// Ends what ActionOKExecute began. A result of 1 or more is success, -2 means that some text is
// over the length limit, and any other value is a plain failure. A failure leaves the stored
// documents alone, so the edits stay in the window and the operator can confirm again.
void TChatTitleManagerForm::OnSubjectUploadResult(UploadChatSubject* command, int result) {
    if (!command) return;
    SetBusy(false);
    if (result >= 1) {
        ShowBox(chattitle::SubjectText(10024, "设置业务主题成功"), 3);
        TCRMManager* crm = TCRMManager::GetInstance();
        // The type comes from the command and not from the page now shown, since the operator may
        // have changed pages while the upload ran. The set's document goes both to the CRM
        // manager, from which the sets are rebuilt, and to the copy kept as last saved. Updating
        // just one of them would make a reload and the check for unsaved edits disagree.
        if (command->subjectType == 1 && companySubjects) {
            crm->m_CompanySubjectXml = GetCurrentXml(companySubjects.get());
            m_loadedCompanyXml = crm->m_CompanySubjectXml;
            companySubjects->CollectCompanySubjectNames();
        } else if (command->subjectType == 2 && groupSubjects) {
            crm->m_GroupSubjectXml = GetCurrentXml(groupSubjects.get());
            m_loadedGroupXml = crm->m_GroupSubjectXml;
        }
    } else if (result == -2) {
        ShowCustomMessageBox(AppLanguage::GetInstance()->GetText("TFaqManageFrame", 10057,
                                                                 "某些文本已超过最大限制，无法进行导入"),
                             chattitle::Caption(), 3);
    } else {
        ShowBox(chattitle::SubjectText(10025, "设置业务主题失败,请重试"), 3);
    }
    // Runs after success and failure alike; in a read-only window the button stays off.
    PopupBottomFrame1->ButtonConfirm->setEnabled(!m_readOnly);
}

// The bottom frame's cancel button acts as a reset: it does not close the window but builds the
// sets again from the CRM manager's documents, which drops edits not yet saved.
void TChatTitleManagerForm::PopupBottomFrame1ButtonCancelClick() {
    ReloadSubjectSets();
}

// Ends the busy state first: if the window closes while an upload is pending, the busy cursor
// would otherwise stay on.
void TChatTitleManagerForm::CloseWindow() {
    SetBusy(false);
    CloseModalEx();
}

// ---- drop-down ------------------------------------------------------------------------------

void TChatTitleManagerForm::InitImportExportButton() {
    PopupMenu_ImportExport = new QMenu(this);
    PopupMenu_ImportExport->setObjectName("PopupMenu_ImportExport");
    // Asked once, when the menu is built. With the switch off, the two Excel actions are not
    // created and their pointers stay null, so code that uses them has to test them first. The XML
    // actions always exist.
    const bool excel = IsExcelEnabled();
    if (excel) {
        ActionExportExcel =
            PopupMenu_ImportExport->addAction(chattitle::SubjectText(10008, "导出主题(Excel)"));
        connect(ActionExportExcel, &QAction::triggered, this, [this] { ButtonExportExcelClick(); });
    }
    ActionExportXml = PopupMenu_ImportExport->addAction(chattitle::SubjectText(10011, "导出主题(Xml)"));
    connect(ActionExportXml, &QAction::triggered, this, [this] { Button_SaveSubjectClick(); });
    if (excel) {
        ActionImportExcel =
            PopupMenu_ImportExport->addAction(chattitle::SubjectText(10009, "导入主题(Excel)"));
        connect(ActionImportExcel, &QAction::triggered, this, [this] { ButtonImportExcelClick(); });
    }
    ActionImportXml = PopupMenu_ImportExport->addAction(chattitle::SubjectText(10010, "导入主题(Xml)"));
    connect(ActionImportXml, &QAction::triggered, this, [this] { Button_LoadSubjectClick(); });
    btnImportExport->setMenu(PopupMenu_ImportExport);
    btnImportExport->setText(chattitle::SubjectText(10052, "导出/导入"));
    btnImportExport->setToolTip(btnImportExport->text());
    btnImportExport->setMinimumWidth(AppLanguage::GetInstance()->GetLanguage() == "en" ? 120 : 96);
}

// Gives the chosen path, or an empty string if the operator cancels; callers stop on empty. The
// last choice is shared by the XML and workbook dialogs, and a cancel does not overwrite it.
QString TChatTitleManagerForm::ChooseFile(bool save, const QString& title, const QString& filter) {
    QFileDialog dialog(this, title, DialogStartFolder(), filter);
    // Qt's own dialog is used so that the object OpenFileDialog hands out is the one really on
    // screen and can be operated through its widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The window asks its own question, naming the file, and adds the extension its own way.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A save offers the last name again; an open starts in its folder with nothing chosen.
    if (!m_lastFileName.isEmpty()) {
        // After a choice of /data/list.xml, a save offers that file again and an open starts in
        // /data. The name is kept as chosen, before Button_SaveSubjectClick adds an extension: a
        // save as "list" offers "list" next time.
        if (save)
            dialog.selectFile(m_lastFileName);
        else
            dialog.setDirectory(QFileInfo(m_lastFileName).absolutePath());
    }
    const QString file = TreeEditorParts::RunFileDialog(dialog, g_subjectDialog);
    if (!file.isEmpty()) m_lastFileName = file;
    return file;
}

// Asks the disk again after the dialog has closed, since a file can disappear between the choice
// and its use. True means that the operator has already been told, so the caller just returns.
bool TChatTitleManagerForm::IsMissing(const QString& file) const {
    if (QFileInfo::exists(file)) return false;
    ShowBox(chattitle::SubjectText(10038, "文件:") + " " + file + " " +
                chattitle::SubjectText(10039, "不存在,请重新选择!"),
            3);
    return true;
}

// The file is read into a copy: a file that does not load leaves the edits as they are. The
// copy holds the groups so that the file finds the current group there.
bool TChatTitleManagerForm::LoadGroupSubjects(Subject& set, const std::string& file) {
    Subject copy;
    copy.type = set.type;
    copy.Restore(set.GetGroupDocument("", 0));
    if (!copy.GroupLoadXmlFromFile(file, GetCurrentGroupId(), GetCurrentGroupType())) return false;
    Subject::SubjectGroupItem* into = GetCurrentGroupItem();
    Subject::SubjectGroupItem* from = copy.FindGroup(GetCurrentGroupId(), GetCurrentGroupType());
    // Both groups must be found before anything is touched; up to here a return of false leaves
    // set and tree whole.
    if (!into || !from) return false;
    // The tree goes first because its nodes and m_owner hold plain pointers to entries that the
    // assignment below destroys. The guard keeps TreeCurrentChanged from checking names or filling
    // the editors while nodes disappear. Only the directories move over, so the group entry itself
    // stays in place. The tree is left empty, and the caller has to fill it again.
    m_focusGuard = true;
    ClearTree();
    m_focusGuard = false;
    into->dirs = std::move(from->dirs);
    return true;
}

// The company's subjects from the file, through a copy as above.
bool TChatTitleManagerForm::LoadCompanySubjects(Subject& set, const std::string& file) {
    // The company's entries hang below the first top directory, so without it there is nothing to
    // load into. That root object stays and only its two lists are replaced, which keeps pointers
    // to the root valid.
    if (set.companyDirs.empty() || !set.companyDirs.front()) return false;
    Subject copy;
    copy.type = set.type;
    if (!copy.LoadXmlFromFile(file) || copy.companyDirs.empty()) return false;
    m_focusGuard = true;
    ClearTree();
    m_focusGuard = false;
    Subject::SubjectDirItem& root = *set.companyDirs.front();
    root.subjects = std::move(copy.companyDirs.front()->subjects);
    root.dirs = std::move(copy.companyDirs.front()->dirs);
    return true;
}

// Loads an XML file into the set in memory and uploads nothing: the import reaches the service
// only when the operator confirms. The checks run from cheap to costly, first existence, then the
// extension, then size and text, then the parsing into a copy.
void TChatTitleManagerForm::Button_LoadSubjectClick() {
    try {
        const QString file = ChooseFile(false, chattitle::SubjectText(10010, "导入主题(Xml)"),
                                        QString::fromStdString(AppLanguage::GetInstance()->GetText(
                                            "TChatTitleManagerForm", 10062, "备份数据")) +
                                            QStringLiteral("(*.xml);;") +
                                            QString::fromStdString(AppLanguage::GetInstance()->GetText(
                                                "TChatTitleManagerForm", 10063, "显示所有")) +
                                            QStringLiteral("(*)"));
        if (file.isEmpty() || IsMissing(file)) return;
        const QString suffix = QFileInfo(file).suffix();
        // The case of the extension does not matter: "list.XML" and "list.xml" both pass. suffix()
        // takes what follows the last dot, so "list.xml.bak" gives "bak" and is refused.
        if (("." + suffix).toUpper() != ".XML" || suffix.isEmpty()) {
            ShowBox(chattitle::SubjectText(10041, "不支持的文件类型"), 3);
            return;
        }
        Subject* set = GetCurrentSubject();
        std::string why;
        bool loaded = false;
        // Without a current set the file is not read and why stays empty, so nothing is logged and
        // the operator just sees the failure box.
        if (set && IsSubjectFile(file.toStdString(), why)) {
            loaded = currentIndex.parentIndex == 1 ? LoadGroupSubjects(*set, file.toStdString())
                                                   : LoadCompanySubjects(*set, file.toStdString());
        } else if (!why.empty()) {
            LOG_WARN("TChatTitleManagerForm::Button_LoadSubjectClick",
                     "the subject file was refused: " + why);
        }
        if (loaded) {
            // The loader has emptied the tree, so it must be filled again here. The empty filter
            // shows the import unfiltered, even if the search box still holds text. After a failed
            // load this is skipped, because the loaders return before they clear anything.
            UpdateSubjectTree(QString());
            loadedDefaultSubject = Edit1->text();
            ShowBox(chattitle::SubjectText(10040, "导入主题成功!"), 3);
        } else {
            ShowBox(chattitle::SubjectText(10042, "导入主题失败！"), 3);
        }
    } catch (const std::exception& e) {
        ShowBox(chattitle::SubjectText(10042, "导入主题出错:") + chattitle::Q(e.what()), 3);
    }
}

void TChatTitleManagerForm::Button_SaveSubjectClick() {
    try {
        QString file = ChooseFile(true, chattitle::SubjectText(10011, "导出主题(Xml)"),
                                  QString::fromStdString(AppLanguage::GetInstance()->GetText(
                                      "TChatTitleManagerForm", 10062, "备份数据")) +
                                      QStringLiteral("(*.xml)"));
        if (file.isEmpty()) return;
        // The extension is added before MayWriteFile asks about overwriting, so that the question
        // is about the file really written: for "list" it has to look for "list.xml". The dialog's
        // own question is off, which makes this the only one.
        if (QFileInfo(file).suffix() != "xml") file += ".xml";
        if (!TreeEditorParts::MayWriteFile(file, chattitle::SubjectText(10053, "文件%s已存在, 要替换它吗?"),
                                           chattitle::Caption()))
            return;
        Subject* set = GetCurrentSubject();
        bool saved = false;
        if (set) {
            // Writes the set as it is in memory, edits not yet uploaded included. The empty id and
            // type 0 stand for the company's subjects.
            saved = currentIndex.parentIndex == 1
                        ? set->SaveXmlToFile(file.toStdString(), GetCurrentGroupId(), GetCurrentGroupType())
                        : set->SaveXmlToFile(file.toStdString(), "", 0);
        }
        ShowBox(saved ? chattitle::SubjectText(10043, "导出主题成功!")
                      : chattitle::SubjectText(10044, "导出主题失败!"),
                3);
    } catch (const std::exception& e) {
        ShowBox(chattitle::SubjectText(10054, "导出主题出错:") + chattitle::Q(e.what()), 3);
    }
}

void TChatTitleManagerForm::ButtonImportExcelClick() {
    const QString file =
        ChooseFile(false, chattitle::SubjectText(10009, "导入主题(Excel)"),
                   TreeEditorParts::WorkbookFilter(chattitle::SubjectText(10064, "Excel表格")));
    if (file.isEmpty() || IsMissing(file)) return;
    if (!TreeEditorParts::HasSuffixOf(file, "xls")) {
        ShowBox(chattitle::SubjectText(10041, "不支持的文件类型"), 3);
        return;
    }
    // The first argument is "2" for an import and "1" for the export below; the second is "4" on
    // the group page and "2" otherwise. The call only starts the work, and the outcome is told by
    // OnSubjectExcelResult. Without an agent nothing is started.
    if (const AgentFaces agent = CurrentAgentFaces())
        agent.listCalls->ActionUploadOrDownExcel("2", currentIndex.parentIndex == 1 ? "4" : "2",
                                                 file.toStdString(), GetCurrentGroupId(),
                                                 GetCurrentGroupType());
}

// Unlike the XML export, this passes nothing of the edited set, only the kind of page and the
// group; the path is empty because no file is chosen here.
void TChatTitleManagerForm::ButtonExportExcelClick() {
    if (const AgentFaces agent = CurrentAgentFaces())
        agent.listCalls->ActionUploadOrDownExcel("1", currentIndex.parentIndex == 1 ? "4" : "2", "",
                                                 GetCurrentGroupId(), GetCurrentGroupType());
}

void TChatTitleManagerForm::OnSubjectExcelResult(int, bool isExport, const std::string& result,
                                                 bool success) {
    if (isExport) {
        if (success) {
            // For an export, result is the workbook's download address. It is opened in the
            // browser, and the %s in the message takes it when that fails.
            TreeEditorParts::OpenExportedWorkbook(
                result,
                chattitle::SubjectText(
                    10065,
                    "主题(Excel)"
                    "已导出，但无法打开浏览器下载。下载地址已复制到剪贴板，请粘贴到浏览器中打开：\n%s"),
                chattitle::Caption());
        } else {
            ShowBox(chattitle::SubjectText(10047, "主题(Excel)导出失败!"), 3);
        }
        return;
    }
    ShowBox(success ? chattitle::SubjectText(10045, "主题(Excel)导入成功!")
                    : chattitle::SubjectText(10046, "主题(Excel)导入失败!"),
            3);
}
