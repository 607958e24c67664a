// The text-fit check itself: it names each caption its control cuts, by the control's own font,
// also where the control draws the caption itself, and lets pass what fits or is cut by design.

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include "Controls/UnitListBoxFrame.h"
#include "Controls/UnitSlideButton.h"
#include "LangWindowsKit.h"
#include "forms/MainForm/MainFormTestKit.h"

namespace Quillmead::Vostrel {
namespace {

// Puts one widget of each kind in a window at a fixed size, runs langwindows::TextFit once over
// the whole window, and asks for each widget whether some fault line begins with its description.
TEST(TextFit, NamesEveryCutCaptionAndPassesWhatFits) {
    MainFormTestKit::App();
    const QString wide = QStringLiteral("A caption far too wide for its small control");
    // Must be declared before the two QActions below, which sit on the stack with this window as
    // their parent. They are destroyed first and detach themselves; in the reverse order the
    // window would delete stack objects. The widgets made with new are owned by the window.
    QWidget window;
    window.resize(600, 400);
    struct Case {
        QWidget* widget;
        bool cut;
    };
    auto* label = new QLabel(wide, &window);
    label->setGeometry(0, 0, 60, 20);
    auto* fitting = new QLabel(QStringLiteral("OK"), &window);
    fitting->setGeometry(0, 30, 200, 20);
    auto* elided = new QLabel(wide, &window);
    elided->setGeometry(0, 60, 60, 20);
    // Same caption and same size as the first label, so the mark alone turns a fault into a pass.
    LayoutCheck::MarkElides(elided);
    auto* rich = new QLabel(QStringLiteral("<b>") + wide + QStringLiteral("</b>"), &window);
    rich->setGeometry(0, 90, 80, 20);
    auto* button = new QPushButton(wide, &window);
    button->setGeometry(0, 120, 70, 24);
    auto* box = new QCheckBox(wide, &window);
    box->setGeometry(0, 150, 90, 20);
    auto* group = new QGroupBox(wide, &window);
    group->setGeometry(300, 0, 80, 60);
    // Only moved, never resized: the caption has to be too wide for the size the control takes by
    // itself.
    auto* slide = new TSlideButton(&window);
    slide->move(300, 100);
    slide->LeftText = wide;
    auto* frame = new TListBoxFrame(&window);
    frame->setGeometry(300, 150, 120, 100);
    frame->ListBoxInternal->addItem(QStringLiteral("Short"));
    frame->ListBoxInternal->addItem(wide);
    // A toolbar button draws its action's hint beside its picture.
    QAction longHint(wide, &window), shortHint(QStringLiteral("Go"), &window);
    longHint.setToolTip(wide);
    shortHint.setToolTip(QStringLiteral("Go"));
    TChatToolbarButton* bar[2];
    for (int i = 0; i < 2; ++i) {
        bar[i] = new TChatToolbarButton(&window, QStringLiteral("bar%1").arg(i));
        bar[i]->move(450, 40 * i);
        bar[i]->PictureFor = [](const QString&) {
            QPixmap p(16, 16);
            p.fill(Qt::black);
            return p;
        };
        bar[i]->Bind(i == 0 ? &longHint : &shortHint);
    }
    const Case cases[] = {{label, true}, {fitting, false}, {elided, false}, {rich, true},   {button, true},
                          {box, true},   {group, true},    {slide, true},   {bar[0], true}, {bar[1], false}};
    // The address of c minus the array start is its index, so c has to stay a reference. Faults
    // are matched by prefix, so no description may be the beginning of another one.
    for (const Case& c : cases)
        if (c.widget->objectName().isEmpty()) c.widget->setObjectName(QStringLiteral("w%1").arg(&c - cases));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList faults = langwindows::TextFit(&window);
    for (const Case& c : cases) {
        const QString name = LayoutCheck::Describe(c.widget);
        const bool named =
            std::any_of(faults.begin(), faults.end(), [&](const QString& f) { return f.startsWith(name); });
        // Compared in both directions: a missed cut fails, and so does a fault reported for a
        // caption that fits.
        EXPECT_EQ(named, c.cut) << name.toStdString() << "\n" << faults.join('\n').toStdString();
    }
    // Of the list frame's entries only the wide one is named.
    EXPECT_EQ(faults.filter(QStringLiteral("entry \"")).size(), 1) << faults.join('\n').toStdString();
    // The count alone would also pass if the short entry were the one named.
    EXPECT_TRUE(faults.filter(QStringLiteral("entry \"Short\"")).isEmpty());
}

}  // namespace
}  // namespace Quillmead::Vostrel
