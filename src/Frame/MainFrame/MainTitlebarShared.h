#pragma once
// What the title bar's three units share: its language section, its colours and the way its
// clicks publish their events.

#include <QColor>
#include <QString>
#include <functional>
#include <string>

#include "Controls/ControlsCommon.h"
#include "runtime/Listener.h"
#include "ui/Palette.h"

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

// Colours of the bar.
inline const QColor kBarColor = Palette::Background;
inline const QColor kPressedColor = Palette::LinePale;
inline const QColor kCounterFill = Palette::PanelGrey;
inline const QColor kEnabledCaption = Palette::Ink;
inline const QColor kDisabledCaption = Palette::TitlebarCaptionDisabled;
inline const QColor kCounterText = Palette::Black;
inline const QColor kCounterDisabledText = Palette::GreySteel;
inline const QColor kContactFill = Palette::ContactFill;
inline const QColor kContactText = Palette::CaptionGrey;
inline constexpr TColor kListHighlight = 15987185;

}  // namespace Quillmead::Vostrel::TitlebarShared
