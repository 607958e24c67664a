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

// -- Visitor list, side panel, tray, transfer (Frame/VisitorList, Frame/SidePanel, Frame/Tray,
//    Frame/Transfer)
// The row menu's border, hovered item and disabled text.
inline const QColor ListMenuBorder{192, 192, 192};    // #C0C0C0
inline const QColor ListMenuHover{241, 241, 243};     // #F1F1F3
inline const QColor ListMenuDisabled{160, 160, 160};  // #A0A0A0
// Lines and frames of the list, the toolbar and the transfer window.
inline const QColor ListLine{231, 231, 235};  // #E7E7EB
// The grid: selected row, links, row line, unread badge, header face, line, text and sort mark.
inline const QColor GridSelection{240, 224, 193};   // #F0E0C1
inline const QColor GridLink{26, 95, 192};          // #1A5FC0
inline const QColor GridRowLine{243, 243, 243};     // #F3F3F3
inline const QColor GridBadge{240, 72, 72};         // #F04848
inline const QColor GridHeader{247, 247, 249};      // #F7F7F9
inline const QColor GridHeaderLine{230, 230, 234};  // #E6E6EA
inline const QColor GridHeaderText{116, 116, 126};  // #74747E
inline const QColor GridSortMark{254, 152, 16};     // #FE9810
// The chat toolbar: button faces, picture inks, disabled text and the search box's texts.
inline const QColor ToolbarButton{242, 242, 244};       // #F2F2F4
inline const QColor ToolbarButtonHover{249, 249, 250};  // #F9F9FA
inline const QColor ToolbarInk{20, 20, 27};             // #14141B
inline const QColor ToolbarDisabled{197, 197, 204};     // #C5C5CC
inline const QColor SearchPrompt{213, 213, 213};        // #D5D5D5
inline const QColor SearchIcon{120, 120, 128};          // #787880
inline const QColor SearchIconActive{40, 40, 48};       // #282830
// The sort keys' lists; the trail's secondary text and its links.
inline const QColor SortListBorder{220, 220, 220};  // #DCDCDC
inline const QColor TraceSecondary{165, 165, 165};  // #A5A5A5
inline const QColor TraceLink{31, 111, 208};        // #1F6FD0

// -- Call center, evaluation, controls (Frame/CallCenter, Frame/Evaluation, Controls)

// -- Sign-in, options and other dialogs (forms, app)

// -- Main window and message boxes (forms/MainForm, ui)

// -- Canned content, operator chat, title bar, assistant, AI (Frame/CannedContent,
//    Frame/OperatorChat, Frame/MainFrame, Frame/ChatAssistant, AI, the other Frame folders)

// -- Pages, components (Component, Frame/BrowserFrame)

}  // namespace Palette
