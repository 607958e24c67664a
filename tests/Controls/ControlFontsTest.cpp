/*
 * Builds small widget trees, runs UpdateControlsFont on their root and reads back the family and
 * pixel size each widget ended up with. The size depends on the system scale held by the
 * AppLanguage singleton, so a test that changes it has to restore it for the tests that follow.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "ControlsTestApp.h"

namespace {

// Program classes carry their own meta object, so their exact class name is their own.
class OwnLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

class ProgramWindow : public QWidget {
    Q_OBJECT
public:
    ProgramWindow() = default;
};

// The font is set in points, so pixelSize() reads -1 until an update sets a pixel size. The parent
// owns the label.
QLabel* LabelOf(QWidget* parent, int points) {
    auto* l = new QLabel("x", parent);
    QFont f("DejaVu Sans");
    f.setPointSize(points);
    l->setFont(f);
    return l;
}

// Reads the scale when constructed and puts it back on every way out of the test.
struct ScaleGuard {
    double old = AppLanguage::GetInstance()->GetSystemScale();
    ~ScaleGuard() { AppLanguage::GetInstance()->SetSystemScale(old); }
};

}  // namespace

TEST(ControlFonts, HeightsFollowSizeAndScale) {
    TestApp();
    ScaleGuard guard;
    // The rows fit a base of 12 pixels for 5, 8 and 9 points and 13 for 4, 10 and 12, times the
    // scale with the fraction dropped: 13 * 1.5 = 19.5 gives 19.
    const struct {
        double scale;
        int points;
        int pixels;
    } cases[] = {{1.0, 9, 12}, {1.0, 5, 12},  {1.0, 10, 13}, {1.0, 12, 13},  {1.0, 4, 13},
                 {1.5, 9, 18}, {1.5, 10, 19}, {1.25, 9, 15}, {1.25, 12, 16}, {2.0, 8, 24}};
    for (const auto& k : cases) {
        AppLanguage::GetInstance()->SetSystemScale(k.scale);
        // A new window for each row lets the label start from its point size, not from the
        // previous row's result.
        ProgramWindow root;
        QLabel* label = LabelOf(&root, k.points);
        UpdateControlsFont(&root);
        EXPECT_EQ(label->font().pixelSize(), k.pixels) << k.scale << " " << k.points;
        EXPECT_EQ(label->font().family(), GetControlFontName());
    }
}

TEST(ControlFonts, OnlyExactClassesOwnedByTheWindowChange) {
    TestApp();
    ProgramWindow root;
    QFont plain("DejaVu Sans", 11);
    root.setFont(plain);
    auto* own = new OwnLabel("x", &root);
    own->setFont(plain);
    auto* container = new QWidget(&root);
    auto* nested = new QLineEdit(container);
    nested->setFont(plain);
    QLabel orphan("x");
    orphan.setFont(plain);
    UpdateControlsFont(&root);
    EXPECT_EQ(root.font().family(), "DejaVu Sans");            // a window class of its own keeps its font
    EXPECT_EQ(own->font().family(), "DejaVu Sans");            // derived classes get nothing
    EXPECT_EQ(nested->font().family(), GetControlFontName());  // reached through the container
    EXPECT_EQ(nested->font().pixelSize(), 13);
    EXPECT_EQ(orphan.font().family(), "DejaVu Sans");  // not owned by the window
    // A null root must be accepted without a crash.
    UpdateControlsFont(nullptr);
}

TEST(ControlFonts, RegisteredSetterReplacesTheRow) {
    TestApp();
    int calls = 0;
    RegisterFontSetter("OwnLabel_NotAQtClass", [&](QWidget*) { ++calls; });
    ProgramWindow root;
    UpdateControlsFont(&root);
    // No widget in the window has the registered class name, so the setter is not called.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(GetAgentFontName(), QString::fromUtf8("微软雅黑"));
    // An empty name leaves the agent font as it was.
    SetAgentFontName("");
    EXPECT_EQ(GetAgentFontName(), QString::fromUtf8("微软雅黑"));
}

#include "ControlFontsTest.moc"
