/*
 * Gives widgets their font by looking up the exact class name in one table of setters while
 * walking the object tree from a root. The built-in setters end in ApplyScaledFont, which reads
 * the old size, swaps the family and sets a pixel height for the display scale. The table and the
 * font names are function-local statics, built on first use and shared by the whole program. A
 * face set later reaches only fonts applied after it, so it has to be named before the first walk.
 */
#include "Controls/ControlFonts.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QFont>
#include <QFontDatabase>
#include <QMutex>
#include <QWidget>
#include <cmath>
#include <exception>
#include <map>

#include "Common/language/AppLanguage.h"
#include "Common/language/StringTexts.h"

namespace {

// Faces of the old body font, in order of preference, for desktops where the original face is
// not installed.
const QStringList kSongStandIns = {"Noto Serif CJK SC", "Source Han Serif SC", "AR PL UMing CN",
                                   "Noto Sans CJK SC", "DejaVu Serif"};

QString& AgentFontName() {
    static QString name = QString::fromUtf8(kInterfaceFace);
    return name;
}

std::map<QString, FontSetter>& SetterTable();

// The point size a widget's font has, also when it was given in pixels.
int PointSizeOf(const QFont& font) {
    // Qt reports -1 here for a font set in pixels. ApplyScaledFont leaves such fonts behind, so a
    // second pass takes the next branch: 12 pixels give 12 * 72 / 96 = 9 points.
    if (font.pointSize() > 0) return font.pointSize();
    if (font.pixelSize() > 0) return static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
    return 9;
}

void GenericScaled(QWidget* w) {
    QFont f = w->font();
    ApplyScaledFont(&f);
    w->setFont(f);
}

void VirtualTreeSetter(QWidget* w) {
    GenericScaled(w);
    // The scroll bar policies exist only on scroll areas; for another kind of widget the cast
    // gives null and just the font and the margin are set.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // Set by name, so this code needs no class declaration; where the class declares no such
    // property, Qt stores it as a dynamic one.
    w->setProperty("TextMargin", 6);
}

std::map<QString, FontSetter>& SetterTable() {
    static std::map<QString, FontSetter> table = [] {
        std::map<QString, FontSetter> t;
        // Exact class names: the toolkit's own widgets that stand for the listed controls, and
        // the program's controls that carry a font of their own.
        for (const char* name :
             {"QPushButton",  "QCheckBox",   "QComboBox",   "QLineEdit",  "QLabel",        "QGroupBox",
              "QListWidget",  "QListView",   "QTreeWidget", "QTreeView",  "QTextEdit",     "QPlainTextEdit",
              "QRadioButton", "QToolButton", "QStatusBar",  "QToolBar",   "QTabWidget",    "QFrame",
              "QWidget",      "QDialog",     "QFontDialog", "TCComboBox", "TCPageControl", "QTableWidget"})
            t[QString::fromLatin1(name)] = GenericScaled;
        t[QStringLiteral("TVirtualStringTree")] = VirtualTreeSetter;
        return t;
    }();
    return table;
}

}  // namespace

namespace {

QString& ControlFontName() {
    static QString name = QString::fromUtf8(kInterfaceFace);
    return name;
}

}  // namespace

const QStringList& InterfaceFaceNames() {
    static const QStringList names = {QString::fromUtf8(kInterfaceFaceUi),
                                      QString::fromUtf8(kInterfaceFaceLatin),
                                      QString::fromUtf8(kInterfaceFace)};
    return names;
}

const QStringList& InterfaceFaceStandIns() {
    static const QStringList families = {"Noto Sans CJK SC",  "Source Han Sans SC",  "WenQuanYi Micro Hei",
                                         "WenQuanYi Zen Hei", "Droid Sans Fallback", "Microsoft YaHei",
                                         "Noto Sans",         "DejaVu Sans"};
    return families;
}

std::string InterfacePackFace() {
    return AppLanguage::GetInstance()->GetText("String", StringTexts::kUiFontName, kInterfaceFace);
}

QString GetControlFontName() {
    // The static's initialiser runs once, so later calls skip the registration and only read the
    // name.
    [[maybe_unused]] static const bool registered = [] {
        QFont::insertSubstitutions(QString::fromUtf8(kInterfaceFace), InterfaceFaceStandIns());
        QFont::insertSubstitutions(QStringLiteral("宋体"), kSongStandIns);
        return true;
    }();
    return ControlFontName();
}

void SetControlFontName(const QString& face) {
    GetControlFontName();
    if (!face.isEmpty()) ControlFontName() = face;
}

QString GetAgentFontName() {
    return AgentFontName();
}

void SetAgentFontName(const QString& name) {
    if (!name.isEmpty()) AgentFontName() = name;
}

void ApplyFontName(QFont* font) {
    if (font) font->setFamily(GetControlFontName());
}

void ApplyScaledFont(QFont* font) {
    if (!font) return;
    // Has to be read before setPixelSize below, which discards the point size.
    const int size = PointSizeOf(*font);
    ApplyFontName(font);
    const double s = AppLanguage::GetInstance()->GetSystemScale();
    // At scale 1.25 a 9 point font gets 12 * 1.25 = 15 pixels, and an 11 point font 13 * 1.25 =
    // 16.25, cut to 16.
    const int height = static_cast<int>((size >= 5 && size <= 9 ? 12 : 13) * s);
    // Qt accepts only pixel sizes above 0, hence the floor of 1.
    font->setPixelSize(height > 0 ? height : 1);
}

void RegisterFontSetter(const QString& className, FontSetter setter) {
    SetterTable()[className] = std::move(setter);
}

void ApplyFontToComponent(QObject* component) {
    auto* widget = qobject_cast<QWidget*>(component);
    if (!widget) return;
    const auto& table = SetterTable();
    // The meta-object names the nearest class that has Q_OBJECT, so a subclass without the macro
    // is found under its base's name, while one with it needs an entry of its own.
    auto it = table.find(QString::fromLatin1(component->metaObject()->className()));
    // A setter registered empty is skipped, since calling it would throw.
    if (it != table.end() && it->second) it->second(widget);
}

void ApplyFontToComponentTree(QObject* component) {
    if (!component) return;
    ApplyFontToComponent(component);
    // Iterating over a copy keeps the loop valid when a setter adds children to this component.
    const QObjectList children = component->children();
    // Parents come before their children. Objects that are no widgets get no font themselves, but
    // their children are still visited.
    for (QObject* child : children) ApplyFontToComponentTree(child);
}

void UpdateControlsFont(QObject* root) {
    try {
        ApplyFontToComponentTree(root);
    } catch (const std::exception&) {
        // The window goes on with whatever fonts it has.
    }
}
