// The windows ask for the installed family the interface names stand for: the style sheet's
// family lists rewritten to lead with it, the face chosen as the toolkit chooses it, and the
// login window looking exactly as it did when its widgets asked for the names as written.

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QWidget>

#include "Controls/ControlFonts.h"
#include "ProgramTestApp.h"
#include "SliceWait.h"
#include "app/InterfaceFont.h"
#include "app/StyleFontFamilies.h"
#include "forms/LoginTestKit.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

QString ShippedSheet() {
    QFile file(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The interface names stand for the installed Chinese face, as the start-up arranges it.
QString StandIn(const QStringList& installed) {
    return StandInForInterfaceFont(installed, QString::fromUtf8("微软雅黑"));
}

// Each list led by "Lead" unless it already is; "Drop" left out.
QStringList LeadRule(const QStringList& names) {
    QStringList out{QStringLiteral("Lead")};
    for (const QString& n : names)
        if (n != QStringLiteral("Lead") && n != QStringLiteral("Drop")) out << n;
    return out;
}

TEST(StyleFontFamilies, RewritesTheFamilyListsOfDeclarationsOnly) {
    struct Case {
        const char* sheet;
        const char* expected;
    };
    const Case cases[] = {
        {"QWidget { font-family: \"Drop\", A, sans-serif; font-size: 13px; }",
         "QWidget { font-family: Lead, A, sans-serif; font-size: 13px; }"},
        // Quoted names with blanks are written quoted; the declaration's end may be the block's.
        {"QLabel{font-family:'Noto Sans CJK SC'}", "QLabel{font-family:Lead, \"Noto Sans CJK SC\"}"},
        {"QLabel { FONT-FAMILY : x !important; }", "QLabel { FONT-FAMILY : Lead, x !important; }"},
        // Two blocks, each list rewritten on its own; one already led is left as written.
        {"A { font-family: p } B { font-family: Lead,q }",
         "A { font-family: Lead, p } B { font-family: Lead,q }"},
        // Not declarations: a comment, a selector, a longer property, a quoted value.
        {"/* font-family: x */ QWidget#font-family:hover { color: red }",
         "/* font-family: x */ QWidget#font-family:hover { color: red }"},
        {"Q { my-font-family: x; qproperty-text: \"font-family: y\" }",
         "Q { my-font-family: x; qproperty-text: \"font-family: y\" }"},
        // Malformed: an empty name, an unclosed quote or comment, a comment inside the list.
        {"Q { font-family: a,,b }", "Q { font-family: a,,b }"},
        {"Q { font-family: \"open }", "Q { font-family: \"open }"},
        {"Q { font-family: a } /* open", "Q { font-family: Lead, a } /* open"},
        {"Q { font-family: a /* c */ , b }", "Q { font-family: a /* c */ , b }"},
        {"Q { font-family: a\\, b }", "Q { font-family: a\\, b }"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        EXPECT_EQ(RewriteFontFamilies(QString::fromUtf8(c.sheet), LeadRule).toStdString(), c.expected);
    }
    // A rule that names something it cannot write safely leaves the list as it was.
    const QString sheet = QStringLiteral("Q { font-family: a; }");
    for (const char* bad : {"x\"; } * { color: red", "x\\y", "line\nbreak", ""}) {
        EXPECT_EQ(RewriteFontFamilies(
                      sheet, [&](const QStringList&) { return QStringList{QString::fromUtf8(bad)}; }),
                  sheet)
            << bad;
    }
}

// The face is the one the toolkit draws the names with, in its installed spelling (one font
// engine per spelling); a list whose names are all missing and stand for nothing is left to the
// toolkit's own fallback.
TEST(InterfaceFace, IsTheFamilyTheToolkitDrawsTheNamesWith) {
    ProgramTestApp();
    const QStringList installed = QFontDatabase::families();
    const QString face = StandIn(installed);
    ASSERT_FALSE(face.isEmpty()) << "no CJK family installed";
    GetControlFontName();  // the controls' own stand-ins, as the start-up registers them
    const QList<QStringList> asked = {
        {QString::fromUtf8("微软雅黑")},
        {QStringLiteral("Microsoft YaHei UI")},
        {QStringLiteral("Microsoft YaHei")},
        {QString::fromUtf8("宋体")},
        {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Noto Sans CJK SC"),
         QStringLiteral("sans-serif")},
        {QStringLiteral("No Such Face"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("dejavu sans")},
        {QStringLiteral("No Such Face"), QString::fromUtf8("微软雅黑")},
    };
    for (const QStringList& names : asked) {
        SCOPED_TRACE(names.join(',').toStdString());
        const QString chosen = InstalledFaceFor(names, installed);
        ASSERT_FALSE(chosen.isEmpty());
        EXPECT_TRUE(installed.contains(chosen));
        QFont font;
        font.setFamilies(names);
        font.setPixelSize(13);
        EXPECT_EQ(QFontInfo(font).family().toStdString(), chosen.toStdString());
    }
    EXPECT_EQ(InstalledFaceFor({QString::fromUtf8("微软雅黑")}, installed), face);
    EXPECT_TRUE(InstalledFaceFor({QStringLiteral("No Such Face")}, installed).isEmpty());

    // The shipped sheet's list: the face alone, the names that only stood for it and the generic
    // family behind it left out; an installed name after the face stays.
    struct Case {
        QStringList names, expected;
    };
    const Case cases[] = {
        {{QStringLiteral("Microsoft YaHei UI"), face, QStringLiteral("sans-serif")}, {face}},
        {{face, QStringLiteral("sans-serif")}, {face}},
        {{face, QStringLiteral("Monospace"), QStringLiteral("serif")}, {face}},
        {{face, QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")},
         {face, QStringLiteral("DejaVu Sans")}},
        {{face}, {}},
        {{QStringLiteral("No Such Face")}, {}},
        {{QStringLiteral("No Such Face"), QStringLiteral("sans-serif")}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterfaceFamilies(c.names, installed), c.expected) << c.names.join(',').toStdString();
}

class InterfaceFaceWindowTest : public LoginTestKit::LoginWindowTest {
protected:
    void SetUp() override {
        ProgramTestApp();  // the program's application, whichever test makes it
        LoginWindowTest::SetUp();
    }
    void TearDown() override {
        LoginWindowTest::TearDown();
        SetControlFontName(QString::fromUtf8("微软雅黑"));
        SetAgentFontName(QString::fromUtf8("微软雅黑"));
        QApplication::setFont(appFont);
    }
    QImage Shown(const QString& state) {
        TLoginForm& w = Open();
        Quillmead::Vostrel::Test::Settle();  // pending layouts and paints
        const QStringList faults = LayoutCheck::Check(&w);
        EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n" << faults.join('\n').toStdString();
        EXPECT_FALSE(LayoutCheck::Grab(&w, state).isEmpty());
        return w.grab().toImage();
    }
    QFont appFont = QApplication::font();
};

TEST_F(InterfaceFaceWindowTest, LoginWindowAskingForTheInstalledFaceLooksTheSameLayout) {
    const QStringList installed = QFontDatabase::families();
    const QString face = StandIn(installed);
    ASSERT_FALSE(face.isEmpty()) << "no CJK family installed";
    // As the widgets asked before: the names as the sheet and the controls write them.
    const QImage asWritten = Shown(QStringLiteral("login-names-as-written"));
    form.reset();

    ApplyStyleWithInstalledFaces(installed, ShippedSheet());
    EXPECT_EQ(GetControlFontName(), face);
    const QImage oneFace = Shown(QStringLiteral("login-installed-face"));
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        SCOPED_TRACE(w->metaObject()->className());
        // The face alone: a second family would have its fallbacks sorted before the first text.
        EXPECT_EQ(w->font().families(), QStringList{face});
    }

    ASSERT_EQ(asWritten.size(), oneFace.size());
    const QImage a = asWritten.convertToFormat(QImage::Format_RGB32);
    const QImage b = oneFace.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels of " << a.width() << "x" << a.height();
}

}  // namespace
}  // namespace Quillmead::Vostrel
