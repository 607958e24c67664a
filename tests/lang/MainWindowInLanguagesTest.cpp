// The main window in each language, signed in at the stand-in: the workbench, the visitor chat
// with a visitor in chat (the chat toolbar, the input and its side), and every window its main
// menu opens, the options dialog with each of its sheets and tabs among them.

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCScrollView.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitListBoxFrame.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "Frame/CannedContent/UnitCommonReplySettingForm.h"
#include "Frame/ChatAssistant/UnitChatAssistantFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "LangWindowsKit.h"
#include "SliceWait.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "forms/MainForm/ChatSideKit.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "forms/MainForm/UnitCloseTipsForm.h"
#include "forms/UnitOptimizeForm.h"
#include "forms/UnitOptionsForm.h"
#include "forms/UnitPersonCommonSetFrame.h"
#include "session/FunctionControl.h"

namespace Quillmead::Vostrel {
namespace {

using langwindows::Look;

// The title bar and the navigation are drawn by their owners and checked on their own; the chat
// font chooser shows the name of an installed family, which no pack holds.
const QStringList kOwnChecks = {QStringLiteral("TMainNavigationFrame1/"),
                                QStringLiteral("TMainTitlebarFrame1/"),
                                QStringLiteral("TCComboBox#ComboFontName")};

// The drop-down buttons of the window (export/import and the like) keep their arrow clear of the
// caption: a row too narrow for its captions squeezes them onto it.
void ExpectArrowsClearOfCaptions(QWidget* window) {
    for (QToolButton* b : window->findChildren<QToolButton*>()) {
        if (!b->isVisible() || !b->menu() || b->popupMode() != QToolButton::InstantPopup ||
            b->toolButtonStyle() != Qt::ToolButtonTextOnly || b->text().isEmpty())
            continue;
        EXPECT_GE(langwindows::CaptionArrowGap(b), 6)
            << b->objectName().toStdString() << " \"" << b->text().toStdString() << "\"";
    }
}

class MainWindowInLanguage : public ChatSideKit::ChatSideTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The pack is chosen before the settings are read and the operator signs in, as the
        // program starts in its language.
        MainFormTestKit::App();
        pointer.emplace();
        FileUtil::SetProgramDirOverride(home.path().toStdString());
        const bool chosen = langwindows::UseLanguage(GetParam());
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(chosen) << GetParam();
        SignIn();
    }

    // Picks the main menu's item (in its sub-menu `sub` when given) as the operator does and hands
    // the window it opens (modal or not) to `look`; the window is closed after.
    void OpenFromMenu(const char* item, const std::function<void(QWidget*)>& look,
                      const char* sub = nullptr) {
        SCOPED_TRACE(item);
        TMainTitlebarFrame* bar = window->TMainTitlebarFrame1;
        auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
        ASSERT_NE(menuButton, nullptr);
        QAction* action = bar->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr);
        if (!action->isVisible() || !action->isEnabled()) return;  // not offered to this operator
        const bool opened = langwindows::LookAtWindowOpenedBy(
            [&] {
                QTest::mouseClick(menuButton, Qt::LeftButton);
                QMenu* menu = bar->MainMenu();
                ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 5000));
                Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
                if (sub) {
                    auto* subMenu = bar->findChild<QMenu*>(sub);
                    ASSERT_NE(subMenu, nullptr);
                    const QPoint at = menu->actionGeometry(subMenu->menuAction()).center();
                    QTest::mouseMove(menu, at);
                    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                    ASSERT_TRUE(
                        Quillmead::Vostrel::Test::WaitUntil([&] { return subMenu->isVisible(); }, 2000));
                    Quillmead::Vostrel::Test::Settle();
                    menu = subMenu;
                }
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            },
            look);
        EXPECT_TRUE(opened) << item << " opened no window";
    }

    // The menus are clicked with the pointer; it goes back after the window is closed.
    std::optional<PointerKept> pointer;
};

TEST_P(MainWindowInLanguage, EveryWindowLayout) {
    // The company also has the intelligence functions: the options show their sheet too.
    ASSERT_NE(agent->FunctionCtrl, nullptr);
    agent->FunctionCtrl->ApplyCodes({"149_9"}, {});
    TMainForm& form = MainWindowTest::Open();
    form.resize(1280, 720);
    QTest::qWait(300);  // the window's start-up timers run: no one sign of their end
    Look(&form, "main-workbench", kOwnChecks);
    Look(form.TMainTitlebarFrame1, "main-title-bar");

    // The colleagues' chat, then the visitor chat with a visitor in chat.
    if (MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_INNER_CHAT)) {
        Quillmead::Vostrel::Test::Settle();  // the pane follows the selection in queued calls
        Look(&form, "main-team-chat", kOwnChecks);
    }
    ASSERT_TRUE(MainFormTestKit::ClickNavigationEntry(form, NAV_ITEM_ONLINE_CHAT));
    Visitor* v = Chatting("v-lang");
    agent->SetCurVisitor(v);
    // The toolbar stands for the visitor in chat: its buttons end and transfer the chat.
    TVisitorChatToolbarFrame* toolbar = form.TVisitorChatToolbarFrame1;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            return toolbar->btnEndChat->Action() == toolbar->ActionCloseChat &&
                   toolbar->btnResponseTransfer->Action() == toolbar->ActionTransferChat &&
                   toolbar->btnResponseTransfer->isEnabled();
        },
        10000));
    Look(&form, "main-visitor-chat", kOwnChecks);
    Look(form.TMainTitlebarFrame1, "main-title-bar-chatting");

    // The visitor list's filter from its toolbar button: each caption ends inside the list, clear
    // of the shadow at its right.
    {
        TVisitorChatToolbarFrame* toolbar = form.TVisitorChatToolbarFrame1;
        QTest::mouseClick(toolbar->btnConfigVisitorList, Qt::LeftButton);
        TZCustomListBox* filter = toolbar->FilterMenu;
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return filter->isVisible(); }, 2000));
        QFont font(filter->FontName);
        font.setPointSize(filter->FontSize);
        const QFontMetrics fm(font);
        const int textLeft = filter->ShadowMargin + filter->CheckImages()->Width() + 16;
        EXPECT_GE(filter->GetCount(), 3);
        for (int i = 0; i < filter->GetCount(); ++i)
            EXPECT_LE(textLeft + fm.horizontalAdvance(filter->GetItemText(i)) + filter->ShadowMargin,
                      filter->width())
                << filter->GetItemText(i).toStdString();
        EXPECT_FALSE(
            LayoutCheck::Grab(filter, QString::fromLatin1(GetParam()) + "-visitor-filter").isEmpty());
        QTest::keyClick(filter, Qt::Key_Escape);
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !filter->isVisible(); }, 2000));
    }

    // The assistant's tabs beside the chat, each as the operator clicks it.
    TCPageControl* tabs = form.ChatAssistantFrame->PageControl();
    for (int i = 0; i < tabs->GetPageCount(); ++i) {
        TCTabSheet* sheet = tabs->GetPage(i);
        if (!sheet->Tab->isVisible()) continue;
        QTest::mouseClick(sheet->Tab, Qt::LeftButton);
        Quillmead::Vostrel::Test::Settle();
        Look(form.ChatAssistantFrame, QStringLiteral("assistant-tab-%1").arg(i));
    }

    // The transfer dialog, from the toolbar's button for the visitor in chat.
    TChatToolbarButton* transfer = form.TVisitorChatToolbarFrame1->btnResponseTransfer;
    ASSERT_TRUE(transfer->isVisible() && transfer->isEnabled());
    EXPECT_TRUE(langwindows::LookAtWindowOpenedBy([&] { QTest::mouseClick(transfer, Qt::LeftButton); },
                                                  [](QWidget* w) { Look(w, "transfer-dialog"); }))
        << "the transfer button opened no window";

    // This desk has no tray: the options' choice for the close and the close question offer to
    // minimise, in the pack's words.
    const std::map<std::string, std::string> minimise = {
        {"zh", "最小化，不退出程序"},   {"zh_TW", "最小化，不結束程式"}, {"en", "Minimize, keep running"},
        {"ja", "最小化し、終了しない"}, {"ko", "최소화(종료하지 않음)"},
    };
    const std::string minimised = minimise.at(GetParam());
    OpenFromMenu("MenuItemSet", [&minimised](QWidget* w) {
        auto* options = qobject_cast<TOptionsForm*>(w);
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->TPersonCommonSetFrame1->rbMin->text().toStdString(), minimised);
        Look(options, "options-general");
        QTest::mouseClick(options->LabelOnService, Qt::LeftButton);
        ASSERT_TRUE(options->ScrollViewOnService->isVisible());
        for (OptionsSheet sheet : kOptionsSheets) {
            QWidget* entry = options->SheetEntry(sheet);
            if (!entry) continue;  // a sheet this operator is not offered
            QTest::mouseClick(entry, Qt::LeftButton);
            EXPECT_EQ(options->CurrentSheet(), options->SheetRow(sheet));
            Look(options, QStringLiteral("options-sheet-%1").arg(options->SheetRow(sheet)));
        }
        if (options->LabelTabCallCenter->isVisible()) {
            QTest::mouseClick(options->LabelTabCallCenter, Qt::LeftButton);
            Look(options, "options-call-center");
        }
    });
    const std::pair<const char*, const char*> others[] = {
        {"MenuItemAutoResponse", "auto-response"},
        {"MenuItemChatSubjectManage", "subject-manager"},
        {"MenuItemAbout", "about"},
    };
    for (const auto& [item, state] : others)
        OpenFromMenu(item, [state = QString::fromLatin1(state)](QWidget* w) {
            Look(w, state);
            ExpectArrowsClearOfCaptions(w);
        });
    // The performance dialog: a gap between the refresh rate and its unit, and between the choices.
    OpenFromMenu("MenuItemOptimize", [](QWidget* w) {
        Look(w, "optimize");
        auto* form = qobject_cast<TOptimizeForm*>(w);
        ASSERT_NE(form, nullptr);
        const std::pair<const QWidget*, const QWidget*> neighbours[] = {
            {form->seFrequency, form->lbl1}, {form->rb1, form->rb2}, {form->rb2, form->rb3}};
        for (const auto& [left, right] : neighbours) {
            const int gap = right->geometry().left() - left->geometry().right() - 1;
            EXPECT_GE(gap, 6) << left->objectName().toStdString() << " and "
                              << right->objectName().toStdString();
        }
        // The row names end with one and the same colon; the choices beside them with none.
        const QString colon = form->LabelFrequency->text().right(1);
        EXPECT_TRUE(colon == ":" || colon == QStringLiteral("："))
            << form->LabelFrequency->text().toStdString();
        for (const QLabel* row :
             {form->LabelFrequency, form->LabelWaitForNum, form->LabelCompress, form->LabelSource})
            EXPECT_TRUE(row->text().endsWith(colon)) << row->text().toStdString();
        for (const QAbstractButton* choice : std::initializer_list<const QAbstractButton*>{
                 form->rb1, form->rb2, form->rb3, form->CheckImageCompress, form->CheckSource}) {
            const QString text = choice->text();
            EXPECT_FALSE(text.endsWith(':') || text.endsWith(QStringLiteral("："))) << text.toStdString();
        }
    });
    // The canned-content settings, each of its pages from its list. The operator is in two
    // online groups, whose replies arrive as the service sends them.
    OpenFromMenu("MenuItemFAQManage", [this](QWidget* w) {
        auto* settings = qobject_cast<TCommonReplySettingForm*>(w);
        ASSERT_NE(settings, nullptr);
        auto groups = std::make_shared<GroupFAQ>();
        groups->roots.push_back(std::make_unique<FAQDirItem>());
        FAQDirItem* skills = groups->roots.front()->AddDir();
        skills->na = "skills";
        for (const char* name : {"订单组", "退换组"}) {
            FAQDirItem* dir = skills->AddDir();
            dir->na = name;
            dir->id = std::string("s-") + name;
            dir->skillType = 0;
        }
        agent->GroupFaqMsg = groups;
        if (agent->OnGroupFaqInfoComing) agent->OnGroupFaqInfoComing(groups.get());
        QListWidget* pages = settings->ListBoxFrame1->ListBoxInternal;
        for (int row = 0; row < pages->count(); ++row) {
            if (pages->item(row)->isHidden()) continue;
            QTest::mouseClick(pages->viewport(), Qt::LeftButton, {},
                              pages->visualItemRect(pages->item(row)).center());
            Quillmead::Vostrel::Test::Settle();
            Look(w, QStringLiteral("canned-content-page-%1").arg(row));
            ExpectArrowsClearOfCaptions(w);
        }
    });
    OpenFromMenu(
        "MenuItemAddToFavor", [](QWidget* w) { Look(w, "favorites-add"); }, "MenuItemCollection");
    OpenFromMenu(
        "MenuItemManageFavor", [](QWidget* w) { Look(w, "favorites-manager"); }, "MenuItemCollection");

    // The question when the operator closes the main window; closing it keeps the window.
    auto* close = form.TMainTitlebarFrame1->findChild<QAbstractButton*>(QStringLiteral("CloseApplication"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(langwindows::LookAtWindowOpenedBy([&] { MainFormTestKit::Click(close); },
                                                  [&minimised](QWidget* w) {
                                                      auto* tips = qobject_cast<TCloseTipsForm*>(w);
                                                      ASSERT_NE(tips, nullptr);
                                                      EXPECT_EQ(tips->rbMin->text().toStdString(), minimised);
                                                      Look(w, "close-question");
                                                  }))
        << "closing asked nothing";
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowInLanguage, ::testing::ValuesIn(langwindows::kLanguages),
                         langwindows::LanguageName);

}  // namespace
}  // namespace Quillmead::Vostrel
