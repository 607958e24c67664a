#pragma once
// What the business-subject manager's tests share: the agent and stand-in world with rights,
// the CRM manager's documents, the window opened as the title-bar menu opens it, and operator
// steps on its lists, tree, name box and drop-down.

#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "CRM/CRMManager.h"
#include "CRM/CRMManagerTestAccess.h"
#include "CannedEditorKit.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitListBoxFrame.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Frame/CannedContent/ChatTitleManagerTestAccess.h"
#include "Frame/CannedContent/UnitChatTitleManagerForm.h"
#include "SliceWait.h"
#include "SubjectManagerCommands.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Knowledge/MsgHelperTestAccess.h"
#include "agent/AgentServiceWorld.h"
#include "session/FunctionControl.h"

namespace Quillmead::Vostrel::subjecttest {

// Leaves content open; CompanyDoc and GroupDoc close it. XML does not predefine nbsp, so the
// document type declares it here.
inline constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!DOCTYPE content [<!ENTITY nbsp \"&#160;\">]> <content>";

// The body goes in as it is, so markup characters in a title must already be escaped.
inline std::string CompanyDoc(const std::string& body) {
    return std::string(kHead) + "<msg tp='836' tm='0' type='1'>" + body + "</msg></content>";
}

// skills: the skill elements of a group document.
inline std::string GroupDoc(const std::string& skills) {
    return std::string(kHead) + "<msg tp='836' tm='0' type='2' skillconty='1'>" + skills + "</msg></content>";
}

// Skill("7", 1, "呼叫七", body) gives <skill id='7' name='呼叫七' skillType='1' > around the body.
// Nothing is escaped, so an apostrophe in the id or name would end its attribute.
inline std::string Skill(const std::string& id, int type, const std::string& name, const std::string& body) {
    return "<skill id='" + id + "' name='" + name + "' skillType='" + std::to_string(type) + "' >" + body +
           "</skill>";
}

// Runs `step` once `ready` holds, from the event loop (menus and dialogs run their own).
inline void When(std::function<bool()> ready, std::function<void()> step) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ready = std::move(ready), step = std::move(step)] {
        if (!ready()) return;
        // Stopped before the step runs: the step may enter another event loop, where a live timer
        // would fire again and repeat it.
        timer->stop();
        timer->deleteLater();
        step();
    });
    timer->start();
}

// Null while no menu is up, which lets Choose poll it as its ready condition.
inline QMenu* ShownMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) return m;
    return nullptr;
}

// Clicks the place where the entry is drawn, so the menu handles it like an operator's click. The
// text must match exactly.
inline void ClickMenuEntry(const QString& entry) {
    QMenu* menu = ShownMenu();
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions())
        if (a->text() == entry) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    ADD_FAILURE() << "no entry " << entry.toStdString();
}

class SubjectWindow : public agenttest::AgentServiceWorld {
protected:
    void SetUp() override {
        TestApp();
        AppConfigTestAccess::Reset();
        // The base world is set up before the agent is used below. The function control then
        // starts with no codes applied until Rights replaces it.
        agenttest::AgentServiceWorld::SetUp();
        MsgHelperTestAccess::SetTimeoutDivisor(20);
        CRMManagerTestAccess::Reset();
        ChatTitleManagerTestAccess::ResetLastSearch();
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
    }
    void TearDown() override {
        // The window goes first, while the managers and the world it uses are still there. If it
        // has already closed and deleted itself, the pointer is null and the delete does nothing.
        delete form.data();
        Quillmead::Vostrel::Test::Settle();
        CRMManagerTestAccess::Reset();
        MsgHelperTestAccess::SetTimeoutDivisor(1);
        agenttest::AgentServiceWorld::TearDown();
    }
    // codes: function codes of the company ("101_3", "11_18").
    void Rights(bool admin, bool company, bool group, const std::vector<std::string>& codes) {
        agent->LoginOperator->type = admin ? OperatorType::Administrator : OperatorType::Ordinary;
        agent->LoginOperator->rights.Set(38, company);
        agent->LoginOperator->rights.Set(39, group);
        // A new control for each call, so codes from an earlier case do not carry over when a test
        // loops over several rights.
        agent->FunctionCtrl = std::make_unique<FunctionControl>();
        agent->FunctionCtrl->ApplyCodes(codes, {});
    }
    // The CRM manager's documents as a list answer leaves them (the sets' own text), and the
    // same sets at the stand-in.
    void Documents(const std::string& company, const std::string& groups) {
        TCRMManager::GetInstance()->m_CompanySubjectXml = Canonical(company, false);
        TCRMManager::GetInstance()->m_GroupSubjectXml = Canonical(groups, true);
        testservice::SubjectManagerCommands::SetDocuments(service.GetWorld(), company, groups);
    }
    static std::string Canonical(const std::string& doc, bool group) {
        // An empty document stays empty and is not turned into an empty set's markup; tests use it
        // for "no groups".
        if (doc.empty()) return doc;
        Subject set;
        set.Restore(doc);
        return group ? set.GetGroupDocument("", 0) : set.GetXmlText();
    }
    TChatTitleManagerForm* Open() {
        // An earlier window is not deleted here: close it or delete form.data() before opening the
        // next, or the pointer to it is lost.
        form = new TChatTitleManagerForm(nullptr);
        form->MarkModal();
        form->ShowModalEx(nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.data()));
        Quillmead::Vostrel::Test::Settle();
        return form.data();
    }
    bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                // Pending messages are handled before each check, as the condition often depends
                // on them. A condition that stays false makes this a plain pumping wait, as
                // FetchLists uses it for 300 ms.
                loop.ProcessPending();
                return condition();
            },
            ms);
    }
    QStringList Pages() const { return Texts(form->ListBoxFrameGroup->ListBoxInternal); }
    QStringList Groups() const { return Texts(form->ListBoxFrameChildGroup->ListBoxInternal); }
    static QStringList Texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Takes the first row with this text. Headings are rows too, so a test can click one to show
    // that nothing moves.
    static void ClickRow(QListWidget* list, const QString& text) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).center());
                Quillmead::Vostrel::Test::Settle();
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    void ClickPage(const QString& text) { ClickRow(form->ListBoxFrameGroup->ListBoxInternal, text); }
    void ClickGroup(const QString& text) { ClickRow(form->ListBoxFrameChildGroup->ListBoxInternal, text); }
    // One line per node, two spaces per level and a plus before a directory: "  +维修" is a
    // directory inside another, "    上门" a subject within it.
    QStringList Tree() const { return cannedtest::Shown(form->Model); }
    void ClickNode(const QString& title) {
        const QModelIndex i = cannedtest::Find(form->Model, title);
        ASSERT_TRUE(i.isValid()) << title.toStdString();
        // Scrolled into view first, since a click at the place of a hidden row would miss the
        // viewport.
        form->TreeView_Subject->scrollTo(i);
        QTest::mouseClick(form->TreeView_Subject->viewport(), Qt::LeftButton, {},
                          form->TreeView_Subject->visualRect(i).center());
        Quillmead::Vostrel::Test::Settle();
    }
    QString Current() const {
        const auto* n = form->GetCurrentNode();
        return n ? n->title : QString();
    }
    // Edits the current node's name, so click the node first.
    void Rename(const QString& text) { cannedtest::TypeInto(form->Memo_Subject, text); }
    void Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        Quillmead::Vostrel::Test::Settle();
    }
    void Search(const QString& text) {
        QLineEdit* edit = form->SearchBoxFrame->edtSearch;
        QTest::mouseClick(edit, Qt::LeftButton);
        // The old text is removed first, so a second search replaces the first one.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        if (cannedtest::IsAscii(text)) {
            QTest::keyClicks(edit, text);
        } else {
            // Text such as "退" has no key to simulate, so it is pasted. This overwrites the
            // clipboard.
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        Quillmead::Vostrel::Test::Settle();
    }
    // Chooses the drop-down entry; with a file, types it into the dialog that opens (whose title
    // and filter are kept in dialogTitle and dialogFilter).
    void Choose(const QString& entry, const QString& file = QString()) {
        // Both waits are set up before the button is clicked, because the menu and the dialog run
        // their own event loops and the click may not return until they are done. The second wait
        // stays idle until the chosen entry has opened the dialog.
        When([] { return ShownMenu() != nullptr; }, [entry] { ClickMenuEntry(entry); });
        if (!file.isEmpty())
            When(
                [] {
                    return TChatTitleManagerForm::OpenFileDialog() &&
                           TChatTitleManagerForm::OpenFileDialog()->isVisible();
                },
                [this, file] {
                    QFileDialog* dialog = TChatTitleManagerForm::OpenFileDialog();
                    // Read now, while the dialog is still open; Return below accepts it.
                    dialogTitle = dialog->windowTitle();
                    dialogFilter = dialog->selectedNameFilter();
                    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                    ASSERT_NE(edit, nullptr);
                    edit->setFocus();
                    edit->setText(file);
                    QTest::keyClick(edit, Qt::Key_Return);
                });
        QTest::mouseClick(form->btnImportExport, Qt::LeftButton);
        Quillmead::Vostrel::Test::Settle();
    }
    // Copies in recorded order, so back() is the latest. They cover the whole test, so one that
    // saves repeatedly compares with the count before.
    std::vector<testservice::RecordedRequest> Requests(int cmd) const {
        std::vector<testservice::RecordedRequest> out;
        for (const auto& r : service.RecordedRequests())
            if (r.cmd == cmd) out.push_back(r);
        return out;
    }
    std::string Path(const std::string& name) const { return (programDir / name).string(); }
    QPushButton* Save() const { return form->PopupBottomFrame1->ButtonConfirm; }
    QPushButton* Reset() const { return form->PopupBottomFrame1->ButtonCancel; }

    // Set boxes.answer before the step that raises a question, as the reply is taken during that
    // step.
    cannedtest::Boxes boxes;
    // Becomes null when the window deletes itself, which is how tests see that it really closed.
    QPointer<TChatTitleManagerForm> form;
    QString dialogTitle, dialogFilter;
};

}  // namespace Quillmead::Vostrel::subjecttest
