#pragma once
// One look for the text of every window: the interface font face and a pixel height that follows
// the display scale, given to each widget of a window by the exact name of its class.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QFont;
class QObject;
class QWidget;

// The interface font face as windows ask for it (UTF-8), the Latin name of the same face that
// some panes ask for, and the name of its variant for interfaces. Stand-ins are registered for
// the first (GetControlFontName).
inline constexpr char kInterfaceFace[] = "微软雅黑";
inline constexpr char kInterfaceFaceLatin[] = "Microsoft YaHei";
inline constexpr char kInterfaceFaceUi[] = "Microsoft YaHei UI";

// The names above, the variant first: a family standing in for the face stands in for each.
const QStringList& InterfaceFaceNames();
// The installed families that stand in for the interface face where it is missing, in order of
// preference: faces that draw Han characters first, then faces for Latin text.
const QStringList& InterfaceFaceStandIns();
// The interface face the language pack names for its script (its font text in section
// "String"), kInterfaceFace by default: the face the windows give their pages and lists.
std::string InterfacePackFace();

// kInterfaceFace, until start-up names an installed stand-in. The first call also registers the faces that
// stand in for it (and for "宋体") where it is not installed.
QString GetControlFontName();
// Makes the controls ask for `face` (the installed family the interface face stands for, so that
// every control asks for one name); empty keeps the name. Start-up only, before the first window.
void SetControlFontName(const QString& face);

// The interface font name the start-up code stored from the business agent (hosts pass it to
// the drop-down lists and tooltips); kInterfaceFace until one is stored.
QString GetAgentFontName();
void SetAgentFontName(const QString& name);

// Applies the fonts to root and, recursively, to every widget it owns. Only widgets whose class
// name is listed get a font; root's own class is looked up like any other. Exceptions end the
// walk silently.
void UpdateControlsFont(QObject* root);

// Internal steps, public for the controls that reuse them.
void ApplyFontName(QFont* font);
// Face and pixel height 12 x scale for sizes 5 to 9 points, 13 x scale for the others.
void ApplyScaledFont(QFont* font);
using FontSetter = std::function<void(QWidget*)>;
// Adds or replaces the setter of a class name.
void RegisterFontSetter(const QString& className, FontSetter setter);
void ApplyFontToComponentTree(QObject* component);
void ApplyFontToComponent(QObject* component);
