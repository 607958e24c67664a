/*
 * Follows dynamic pages from their record, through their tab and frame, to the address they load
 * for the selected visitor. Records are found by name, so the test first fills names and then
 * watches which one a new tab gets; afterwards it switches visitors and compares the frames'
 * addresses.
 */
#include <gtest/gtest.h>

#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Frame/BrowserFrame/DynamicWebPages.h"
#include "Frame/BrowserFrame/DynamicWebPagesTestAccess.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/PageUrlManagerTestAccess.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {
namespace {

TEST(DynamicWebPages, NamesRecordsAndReloads) {
    webtest::App();
    PageUrlManagerTestAccess::SetSources(
        {[] { return std::string("http://127.0.0.1:1"); }, [] { return std::string("op"); }, {}, {}});
    Visitor first("v1"), second("v2");
    const Visitor* current = &first;
    // The variable is captured by reference, so assigning to it later switches the visitor without
    // another call.
    DynamicWebPagesTestAccess::SetCurrentVisitor([&] { return current; });

    DynamicWebPagesManager pages;
    pages.AddPage({0, "Orders", "k", false, "3018", "", "", 0, nullptr});
    // A second record under a kept name is ignored: the key read below is still "k".
    pages.AddPage({1, "Orders", "other", false, "3018", "", "", 0, nullptr});
    KDynamicWebPageInfo info;
    ASSERT_TRUE(pages.GetPageInfo("Orders", info));
    EXPECT_EQ(info.urlKey, "k");
    EXPECT_FALSE(pages.GetPageInfo("", info));
    // Takes the first free suffix, so the tab added below under "Orders" has to become "Orders_2".
    pages.AddPage({0, "Orders_1", "k1", false, "3018", "", "", 0, nullptr});

    TCPageControl control(nullptr, nullptr, nullptr);
    auto* shown = new TCTabSheet(&control);
    shown->SetCaption("Shown");
    shown->SetPageControl(&control);
    pages.AddPageToTCPageControl({1, "Orders", "ok", false, "3018", "", "", 0, nullptr}, &control);
    ASSERT_TRUE(pages.GetPageInfo("Orders_2", info)) << "the kept names are skipped";
    ASSERT_TRUE(info.frame);
    EXPECT_EQ(control.GetPage(control.GetPageCount() - 1)->GetCaption(), "Orders_2");

    // Without refresh the first visitor's address stays; with refresh every change loads.
    pages.UpdatePageForCurVisitor("Orders_2");
    const QString firstUrl = info.frame->pageUrl;
    EXPECT_NE(firstUrl.toStdString().find("visitorID=v1"), std::string::npos);
    current = &second;
    pages.UpdatePageForCurVisitor("Orders_2");
    // The second visitor is selected by now, but this page was added with its refresh flag false.
    EXPECT_EQ(info.frame->pageUrl, firstUrl);
    pages.AddPageToTCPageControl({1, "Live", "lk", true, "3018", "", "", 0, nullptr}, &control);
    KDynamicWebPageInfo live;
    ASSERT_TRUE(pages.GetPageInfo("Live", live));
    pages.UpdatePageForCurVisitor("Live");
    EXPECT_NE(live.frame->pageUrl.toStdString().find("visitorID=v2"), std::string::npos);
    current = &first;
    pages.UpdatePageForCurVisitor("Live");
    EXPECT_NE(live.frame->pageUrl.toStdString().find("visitorID=v1"), std::string::npos);

    // A closed tab's page host (its window deletes it with the tab) is skipped afterwards.
    delete live.frame.data();
    // The pointer clears itself when its frame is deleted.
    EXPECT_FALSE(live.frame);
    // These calls have no result to check; they must simply get past the record whose frame is
    // gone.
    pages.ReloadAllPages();
    pages.RestoreAllPagesParent();
    // Removes the function that refers to this test's local visitors.
    DynamicWebPagesTestAccess::SetCurrentVisitor(nullptr);
    PageUrlManagerTestAccess::SetSources({});
}

}  // namespace
}  // namespace Quillmead::Vostrel
