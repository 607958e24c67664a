/*
 * Simulated mouse moves over the rows of two real panes check when the popup shows, how large it
 * is and when it hides. Each test puts a list on the agent, points the shared tree pointer at the
 * pane's tree and hands the pane to the fixture, which owns it from then on. Popup lookups are
 * dereferenced without a null test, so they belong after the pane has been shown and its popup
 * found. Expected sizes come from a second, short-lived popup form, not from fixed pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWebEnginePage>
#include <memory>
#include <optional>
#include <vector>

#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Controls/ShowTreeFrame.h"
#include "Frame/BrowserFrame/UnitChromePreviewForm.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/CannedContent/CannedEditorKit.h"
#include "Frame/CannedContent/CannedPagesApp.h"
#include "Frame/ChatAssistant/UnitFUFFrame.h"
#include "Frame/ChatAssistant/UnitFUMFrame.h"
#include "SliceWait.h"
#include "TestService.h"
#include "XvDownMessage/Chat/Fuf.h"
#include "agent/BusinessAgent.h"
#include "forms/TestApp.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgData.h"
#include "session/FastServerDetector.h"
#include "session/SessionContext.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

namespace wait = Quillmead::Vostrel::Test;

// The panes' hover preview as the operator meets it: the mouse resting on a row shows the popup
// sized for the row's item, a row without a preview hides it, and the popup goes once the mouse
// has left both the tree and the popup. The popup stands above the row's middle, so the rows
// without a preview are hovered below the others.
class HoverPreview : public ::testing::Test {
protected:
    void SetUp() override {
        cannedtest::PagesApp();
        pointer.emplace();
        // Static, because its address is registered as the main window and is not taken back in
        // TearDown; a local would be gone once SetUp returns.
        static cannedtest::QueuedTarget target;
        dispatch_set_main_window(&target);
        AppConfigTestAccess::Reset();
        agent = std::make_unique<BusinessAgent>();
        g_BusinessAgent = agent.get();
        agent->CompanyID = "8001";
        agent->DownloadFileUrl = "http://files.example.com/dl";
    }
    // The pane goes first, while the agent behind the global pointer still exists, and the short
    // event loop run lets pending events finish. The global is cleared before the agent is freed,
    // so it does not dangle.
    void TearDown() override {
        pane.reset();
        wait::RunEventLoopFor(20);
        pointer.reset();
        g_BusinessAgent = nullptr;
        agent.reset();
    }
    void Show(QWidget* made) {
        pane.reset(made);
        pane->resize(300, 380);
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
        ASSERT_TRUE(wait::WaitUntil([this] { return Popup() != nullptr; }, 5000))
            << "the load timer makes the popup";
    }
    // Finds the popup by type among the top-level widgets, hidden ones included, so a result says
    // nothing about visibility. Null until the popup has been made.
    static TChromePreviewForm* Popup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TChromePreviewForm*>(w)) return form;
        return nullptr;
    }
    // The stand-in's preview page says in its title what it was last asked to show.
    static QString PageTitle() {
        TChromiumFrame* page = Popup()->GetWebPreviewForm()->chrmWebPreview;
        // With no page yet the title is empty, so a caller polling for a title simply keeps
        // waiting.
        return page && page->Page() ? page->Page()->title() : QString();
    }
    QWidget* Viewport() const { return tree->Tree->viewport(); }
    void Hover(const QString& caption) {
        // The search is recursive because materials sit below their folders, as "Banner" does
        // below "Promotions". It stops at the first exact match, so captions within a test should
        // be unique.
        const auto hits = tree->Tree->model()->match(tree->Tree->model()->index(0, 0), Qt::DisplayRole,
                                                     caption, 1, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(hits.isEmpty()) << caption.toStdString();
        QTest::mouseMove(Viewport(), tree->Tree->visualRect(hits[0]).center());
        wait::RunEventLoopFor(20);
    }
    // The popup's size for an item kind, as the popup itself sizes it.
    static QSize SizeFor(int type, int count) {
        // The reference form lives only for this call, so a later popup lookup cannot pick it up
        // in place of the pane's own.
        TChromePreviewForm reference;
        reference.SetSizeType(type, count);
        return reference.size();
    }
    // Needs a visible popup on entry. It first rests the mouse 4 pixels above the viewport's
    // bottom edge, where the popup must last 1300 ms, and only then moves the pointer outside. For
    // a pane of 300 by 380 that is the point (700, 680) in the pane's coordinates.
    void ExpectLeavingHides() {
        ASSERT_TRUE(Popup()->isVisible());
        QTest::mouseMove(Viewport(), QPoint(Viewport()->width() / 2, Viewport()->height() - 4));
        wait::RunEventLoopFor(1300);
        EXPECT_TRUE(Popup()->isVisible()) << "the mouse is still over the tree, below the rows";
        QCursor::setPos(pane->mapToGlobal(QPoint(pane->width() + 400, pane->height() + 300)));
        EXPECT_TRUE(wait::WaitUntil([] { return !Popup()->isVisible(); }, 5000))
            << "left the tree and the popup";
    }

    // The pane and, while it shows, the popup: laid out without faults, and grabbed.
    void Layout(const QString& state) {
        EXPECT_EQ(LayoutCheck::Check(pane.get()), QStringList()) << state.toStdString();
        LayoutCheck::Grab(pane.get(), state);
        // A hidden popup ends the work here, so such a state yields one grab and a state with a
        // preview yields two.
        if (!Popup()->isVisible()) return;
        EXPECT_EQ(LayoutCheck::Check(Popup()), QStringList()) << state.toStdString() << ", its popup";
        LayoutCheck::Grab(Popup(), state + "-popup");
    }

    std::unique_ptr<BusinessAgent> agent;
    std::unique_ptr<QWidget> pane;
    // Borrowed from the pane and valid only as long as it; each test sets it before the first
    // hover.
    TShowTreeFrame* tree = nullptr;
    // The tests hover the rows; the pointer goes back after the pane is gone.
    std::optional<PointerKept> pointer;
};

// Also run at scale 1.5 (the build runs every *Layout* test again so).
using HoverPreviewLayout = HoverPreview;

std::unique_ptr<FUFItem> File(const std::string& fid, const std::string& name, int type) {
    auto f = std::make_unique<FUFItem>();
    f->fid = fid;
    f->fna = name;
    f->fsz = 10;
    f->fileUrl = "http://files.example.com/" + name;
    f->fileType = type;
    return f;
}

TEST_F(HoverPreviewLayout, FilesPaneShowsPicturesAndVideosOnly) {
    testservice::TestServiceOptions options;
    options.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
    testservice::TestService service(options);
    ASSERT_TRUE(service.Start());
    // Both addresses are set before the frame is created, so they are in place whenever the pane
    // or its popup first asks for them.
    SessionContext::GetInstance().SetConfiguredServers({service.BaseUrl()});
    TFastServerDetector::GetInstance()->SetFastServerUrl(service.BaseUrl() + "/pages/know");
    auto* files = new TFUFFrame;
    tree = files->TitleTreeFrame1->ShowTreeFrame1;
    Show(files);
    auto list = std::make_shared<FUF>();
    list->List().AddItem(File("1", "notes.pdf", 4));
    list->List().AddItem(File("2", "clip.mp4", 3));
    list->List().AddItem(File("3", "photo.png", 1));
    agent->SetFufList(list);
    // The message carries a bare pointer; the local shared pointer keeps the list alive while it
    // is handled.
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_FUF_INFO_COMING,
                                       std::make_shared<CNormalPtrData>(MSG_ON_FUF_INFO_COMING, list.get()));
    EXPECT_FALSE(Popup()->isVisible()) << "hidden until the mouse rests on a row";
    // The titles checked below are reported by the page itself, so hovering starts only once it
    // says it is ready.
    ASSERT_TRUE(wait::WaitUntil([] { return PageTitle() == "ready"; }, 10000)) << PageTitle().toStdString();

    Hover("photo.png");
    EXPECT_TRUE(Popup()->isVisible());
    // File types and popup size kinds are numbered differently: the picture has file type 1 but
    // size kind 2, and the video has file type 3 but size kind 4.
    EXPECT_EQ(Popup()->size(), SizeFor(2, 1));
    EXPECT_TRUE(wait::WaitUntil([] { return PageTitle() == "render image"; }, 5000))
        << PageTitle().toStdString();
    Layout("files-pane-picture-preview");
    Hover("clip.mp4");
    EXPECT_TRUE(Popup()->isVisible());
    EXPECT_EQ(Popup()->size(), SizeFor(4, 1));
    EXPECT_TRUE(wait::WaitUntil([] { return PageTitle() == "render video clip.mp4"; }, 5000))
        << PageTitle().toStdString();
    Hover("notes.pdf");
    EXPECT_FALSE(Popup()->isVisible()) << "a document has no preview";
    EXPECT_TRUE(wait::WaitUntil([] { return PageTitle() == "empty"; }, 5000)) << PageTitle().toStdString();
    Layout("files-pane-document-no-preview");
    // The document row hid the popup, so a picture is hovered again to give the leaving check a
    // visible one.
    Hover("photo.png");
    EXPECT_EQ(Popup()->size(), SizeFor(2, 1));
    ExpectLeavingHides();
}

using FaqDir = FaqMaterialMsg::FaqMaterialDirItem;

// The returned pointer stays valid when more entries are added, since the parent's vector holds
// owning pointers and growth moves only those. With details at 3 the items get ids 1 to 3 and
// numbered picture and article links; with 0 the entry has no items.
FaqDir* AddEntry(FaqDir& parent, const std::string& name, const std::string& type, int details = 0) {
    parent.dirs.push_back(std::make_unique<FaqDir>());
    FaqDir* d = parent.dirs.back().get();
    d->na = name;
    d->type = type;
    for (int i = 0; i < details; ++i) {
        auto item = std::make_unique<FaqMaterialMsg::FaqMaterialItem>();
        item->id = std::to_string(i + 1);
        item->ft = name;
        item->picurl = "http://h/p" + std::to_string(i + 1) + ".png";
        item->url = "http://h/a" + std::to_string(i + 1);
        d->items.push_back(std::move(item));
    }
    return d;
}

TEST_F(HoverPreviewLayout, MaterialsPaneShowsMaterialsAndHidesOnFolders) {
    auto list = std::make_shared<FaqMaterialMsg>();
    list->roots.push_back(std::make_unique<FaqDir>());
    FaqDir* promo = AddEntry(*list->roots.back(), "Promotions", "0");
    AddEntry(*promo, "Spring News", "1", 3);
    AddEntry(*promo, "Banner", "2", 1);
    AddEntry(*list->roots.back(), "Archive", "0");
    // No message announces this list, unlike in the files test, so it is on the agent before the
    // pane is made.
    agent->SetFaqMaterialList(list);
    auto* materials = new TFUMFrame;
    tree = materials->TitleTreeFrame1->ShowTreeFrame1;
    Show(materials);

    Hover("Spring News");
    EXPECT_TRUE(Popup()->isVisible());
    EXPECT_EQ(Popup()->size(), SizeFor(1, 3)) << "sized for three articles";
    Layout("materials-pane-article-preview");
    Hover("Banner");
    // Going straight from one material to another must resize the popup: from kind 1 with three
    // articles to kind 2 with one item.
    EXPECT_EQ(Popup()->size(), SizeFor(2, 1));
    Hover("Archive");
    EXPECT_FALSE(Popup()->isVisible()) << "a folder has no preview";
    Layout("materials-pane-folder-no-preview");
    Hover("Banner");
    ExpectLeavingHides();
}

}  // namespace
}  // namespace Quillmead::Vostrel
