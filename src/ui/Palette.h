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

// -- Call center, evaluation, controls (Frame/CallCenter, Frame/Evaluation, Controls)

// -- Sign-in, options and other dialogs (forms, app)

// -- Main window and message boxes (forms/MainForm, ui)

// -- Canned content, operator chat, title bar, assistant, AI (Frame/CannedContent,
//    Frame/OperatorChat, Frame/MainFrame, Frame/ChatAssistant, AI, the other Frame folders)
inline const QColor EditorBorder{205, 205, 210};  // the canned-content editors' boxes
inline const QColor DividerLine{231, 231, 235};   // page list and menu separators
inline const QColor CannedHint{126, 116, 116};    // the editors' hints
inline const QColor ImportButtonBorder{220, 220, 225};
inline const QColor FilesTableBorder{236, 236, 236};
inline const QColor FilesHeaderText{165, 165, 165};
inline const QColor FilesHeaderLine{190, 185, 182};
// The operator tree's pictures by status, and the picture of a call.
inline const QColor OperatorOnline{46, 170, 80};
inline const QColor OperatorBusy{226, 72, 64};
inline const QColor OperatorAway{240, 160, 20};
inline const QColor OperatorInvisible{110, 130, 170};
inline const QColor OperatorOnCalls{30, 130, 220};
inline const QColor OperatorCallPicture{0, 150, 80};

// -- Pages, components (Component, Frame/BrowserFrame)

}  // namespace Palette
