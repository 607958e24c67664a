#pragma once
// What the title bar's three units share: its language section, its colours and the way its
// clicks publish their events.

#include <QColor>
#include <QString>
#include <functional>
#include <string>

#include "Controls/ControlsCommon.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel::TitlebarShared {

inline constexpr const char* kSection = "TMainTitlebarFrame";

std::string Text(int key, const char* def);
std::string StringText(int key, const char* def);
// A text as plain-text tool tip: rich-text markup in it shows as typed.
QString PlainToolTip(const QString& text);
// The language text's first "%s" replaced by the value (the value is never read as a format).
std::string FillIn(const std::string& format, const std::string& value);

// Publishes through the agent's Listener, sent to the user-interface thread, so the receivers
// have run when this returns. Nothing (and a Warn line) without an agent.
void Publish(const std::function<void(::Listener&)>& poster, const std::string& where);

// Colours of the bar (TColor values as the design gives them).
inline const QColor kBarColor = ToQColor(15921906);
inline const QColor kPressedColor = ToQColor(15460327);
inline const QColor kCounterFill = ToQColor(16052978);
inline const QColor kEnabledCaption = ToQColor(1774612);
inline const QColor kDisabledCaption = ToQColor(11314597);
inline const QColor kCounterText = ToQColor(0);
inline const QColor kCounterDisabledText = ToQColor(11313826);
inline const QColor kContactFill = ToQColor(16579836);
inline const QColor kContactText = ToQColor(8287348);
inline constexpr TColor kListHighlight = 15987185;

}  // namespace Quillmead::Vostrel::TitlebarShared
