#include <gtest/gtest.h>

#include <climits>

#include "Frame/BrowserFrame/UnitChromePreviewForm.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "ui/Compositing.h"
#include "ui/CompositingTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

TEST(PreviewForm, PlacementSizesAndReloading) {
    webtest::App();
    TChromePreviewForm preview;
    preview.resize(300, 200);
    const QRect work(0, 0, 1920, 1040);
    preview.SetShowBelow(true);
    EXPECT_EQ(preview.PlacePopup({500, 300}, work, INT_MIN), QPoint(350, 310));
    preview.SetShowBelow(false);
    EXPECT_EQ(preview.PlacePopup({500, 300}, work, INT_MIN), QPoint(350, 100)) << "bottom edge on the anchor";
    EXPECT_EQ(preview.PlacePopup({500, 120}, work, INT_MIN), QPoint(350, 130)) << "below: no room above";
    EXPECT_EQ(preview.PlacePopup({60, 300}, QRect(200, 0, 1720, 1040), INT_MIN).x(), 200)
        << "not left of the area";
    EXPECT_EQ(preview.PlacePopup({100, 300}, work, 80), QPoint(80, 100)) << "not left of the main window";
    EXPECT_EQ(preview.PlacePopup({1900, 300}, work, INT_MIN).x(), 1920 - 300 - 10);

    for (auto [type, count, w, h] :
         {std::tuple{1, 1, 300, 200}, std::tuple{1, 2, 308, 280}, std::tuple{3, 0, 357, 150},
          std::tuple{4, 0, 368, 220}, std::tuple{5, 0, 300, 290}}) {
        preview.SetSizeType(type, count);
        EXPECT_EQ(preview.size(), QSize(w, h)) << type;
    }
    TChromePreviewForm debug(nullptr, true);
    debug.SetSizeType(5);
    EXPECT_EQ(debug.size(), QSize(300, 290)) << "the ninth value stays";

    preview.SetUrl(webtest::PageUrl("capture.html"), false);
    preview.SetFollowCursor(false);
    preview.SetAnchor(200, 200, 200);
    preview.ShowPreview();
    preview.ShowNoActivate();
    EXPECT_TRUE(preview.Loaded());
    EXPECT_EQ(preview.GetWebPreviewForm()->chrmWebPreview->ChromeWindowFrame1->RequestedUrl(),
              webtest::PageUrl("capture.html"));
    preview.HidePreview();
    EXPECT_FALSE(preview.isVisible());
    EXPECT_FALSE(preview.GetWebPreviewForm()->isVisible());
}

// Without a compositing manager the preview shows its outline and pointer alone, so no black
// shadow surrounds it; with one the shadow round it is drawn.
TEST(PreviewForm, WithoutACompositorThePreviewIsItsOutlineAlone) {
    webtest::App();
    for (const int composited : {0, 1}) {
        SCOPED_TRACE(composited);
        const CompositingTestAccess::Forced forced(composited);
        TChromePreviewForm preview;
        preview.SetFollowCursor(false);
        preview.SetShowBelow(true);
        preview.SetSizeType(3, 0);
        preview.SetAnchor(200, 200, 200);
        preview.ShowNoActivate();
        if (composited) {
            EXPECT_TRUE(preview.mask().isEmpty());
        } else {
            const QRect shape = preview.mask().boundingRect();
            EXPECT_GT(shape.left(), 0);
            EXPECT_GT(shape.top(), 0) << "the pointer stays inside the margin";
            EXPECT_LT(shape.right(), preview.width() - 1);
            EXPECT_LT(shape.bottom(), preview.height() - 1);
            EXPECT_TRUE(preview.mask().contains(preview.rect().center()));
        }
        preview.HidePreview();
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
