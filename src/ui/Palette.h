#pragma once
// The program's colours, by what they are for. Every window takes its colours from here (and its
// widget look from the style file, data/Windows10Ex.qss); no window writes a colour number of its
// own. In a style sheet a colour goes in through Palette::Css. The interface font face is
// GetControlFontName() (Controls/ControlFonts.h); no window names a font face.

#include <QColor>
#include <QString>

namespace Palette {

// A colour as a style-sheet value: "#rrggbb", or "rgba(r, g, b, a)" when it is translucent.
inline QString Css(const QColor& c) {
    if (c.alpha() == 255) return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// ---- Shared by every window ----

// The orange of main actions, selections and accents, and its deeper pressed tone.
inline const QColor Accent{255, 153, 2};        // #FF9902
inline const QColor AccentStrong{255, 139, 2};  // #FF8B02
inline const QColor AccentLight{255, 171, 47};  // #FFAB2F
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};
inline const QColor Transparent{255, 255, 255, 0};
// Text: body, strong (titles), secondary (hints, times), disabled.
inline const QColor Text{51, 51, 51};              // #333333
inline const QColor TextStrong{69, 69, 69};        // #454545
inline const QColor TextSecondary{153, 153, 153};  // #999999
inline const QColor TextDisabled{170, 170, 170};   // #AAAAAA
// Lines, borders and pale backgrounds.
inline const QColor Border{196, 196, 196};          // #C4C4C4
inline const QColor BorderLight{234, 234, 234};     // #EAEAEA
inline const QColor Separator{229, 229, 229};       // #E5E5E5
inline const QColor Background{242, 242, 242};      // #F2F2F2
inline const QColor BackgroundPale{245, 246, 248};  // #F5F6F8
inline const QColor Warning{255, 0, 0};             // #FF0000
inline const QColor Error{245, 34, 45};             // #F5222D
inline const QColor Link{62, 119, 213};             // #3E77D5
inline const QColor Tooltip{255, 255, 225};         // #FFFFE1

// ---- Window groups: colours only one group of windows uses ----
// Each group keeps its own block below; add a colour to the shared block above only when
// windows of more than one group use it.

// -- Visitor chat (Frame/VisitorChat)
// The transcript's ground (also the polishing menu's separator), the strip of visitor facts
// above it, the strip's captions and a link under the pointer.
inline const QColor ChatShade{231, 231, 235};         // #E7E7EB
inline const QColor ChatStripGround{248, 246, 245};   // #F8F6F5
inline const QColor ChatStripCaption{140, 140, 140};  // #8C8C8C
inline const QColor ChatLinkHover{0, 96, 255};        // #0060FF
// The input's word count; the mention picker's hot row and secondary text.
inline const QColor ChatInputCount{136, 136, 136};        // #888888
inline const QColor ChatMentionHot{242, 242, 244};        // #F2F2F4
inline const QColor ChatMentionSecondary{116, 116, 126};  // #74747E
// The polishing menu's border and heading ink; the voice recorder's bar and pressed link ink.
inline const QColor ChatPolishBorder{192, 192, 192};  // #C0C0C0
inline const QColor ChatPolishHeading{92, 108, 247};  // #5C6CF7
inline const QColor ChatVoiceBar{227, 230, 231};      // #E3E6E7
inline const QColor ChatVoicePressed{224, 112, 0};    // #E07000

// -- Visitor list, side panel, tray, transfer (Frame/VisitorList, Frame/SidePanel, Frame/Tray,
//    Frame/Transfer)

// -- Call center, evaluation, controls (Frame/CallCenter, Frame/Evaluation, Controls)

// -- Sign-in, options and other dialogs (forms, app)

// -- Main window and message boxes (forms/MainForm, ui)

// -- Canned content, operator chat, title bar, assistant, AI (Frame/CannedContent,
//    Frame/OperatorChat, Frame/MainFrame, Frame/ChatAssistant, AI, the other Frame folders)

// -- Pages, components (Component, Frame/BrowserFrame)

}  // namespace Palette
