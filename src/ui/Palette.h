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
// Buttons (ButtonStyle, the message box): the accent's hot, pressed and pale tones, and the greys.
inline const QColor ButtonAccentHot{255, 160, 21};           // #FFA015
inline const QColor ButtonAccentDown{255, 133, 2};           // #FF8502
inline const QColor ButtonAccentPressed{255, 145, 2};        // #FF9102
inline const QColor ButtonAccentPale{255, 243, 225};         // #FFF3E1
inline const QColor ButtonAccentPalePressed{255, 230, 195};  // #FFE6C3
inline const QColor ButtonBorderGrey{226, 226, 226};         // #E2E2E2
inline const QColor ButtonBorderDisabled{239, 239, 239};     // #EFEFEF
inline const QColor ButtonTextDisabled{187, 187, 187};       // #BBBBBB
// The message box: its frame, the orange and red buttons, the bubbles' border, shadow and red.
inline const QColor BoxBorder{223, 223, 223};    // #DFDFDF
inline const QColor BoxOrange{255, 163, 2};      // #FFA302
inline const QColor BoxRed{255, 91, 91};         // #FF5B5B
inline const QColor BoxRedHover{255, 102, 102};  // #FF6666
inline const QColor BoxRedPressed{255, 81, 81};  // #FF5151
inline const QColor BubbleBorder{223, 223, 223, 117};
inline const QColor BubbleShadow{62, 62, 62, 51};
inline const QColor BubbleRed{255, 72, 72};  // #FF4848: special close image, count badge
// The ink of the program's pictures; the muted grey of tool tip borders and placeholder text;
// the line of splitter handles, the float panel and placeholders.
inline const QColor PictureInk{85, 85, 85};      // #555555
inline const QColor MutedInk{118, 118, 118};     // #767676
inline const QColor MainDivider{221, 221, 221};  // #DDDDDD
// The main window: navigation bar, notice strip and its link, status bar, page placeholder.
inline const QColor MainNavBar{40, 40, 48};           // #282830
inline const QColor MainNavText{173, 173, 179};       // #ADADB3
inline const QColor MainNoticeStrip{255, 244, 229};   // #FFF4E5
inline const QColor MainLinkHover{246, 110, 0};       // #F66E00
inline const QColor MainStatusBar{242, 242, 244};     // #F2F2F4
inline const QColor MainStatusText{110, 106, 120};    // #6E6A78
inline const QColor MainSkeletonBar{232, 235, 240};   // #E8EBF0
inline const QColor FloatButtonHover{243, 241, 241};  // #F3F1F1
// The typing strip and the picture preview window.
inline const QColor TypingStrip{249, 232, 206};        // #F9E8CE
inline const QColor TypingCopyHover{30, 111, 217};     // #1E6FD9
inline const QColor PreviewButtonHover{26, 115, 232};  // #1A73E8
inline const QColor PreviewLine{227, 230, 231};        // #E3E6E7

// -- Canned content, operator chat, title bar, assistant, AI (Frame/CannedContent,
//    Frame/OperatorChat, Frame/MainFrame, Frame/ChatAssistant, AI, the other Frame folders)

// -- Pages, components (Component, Frame/BrowserFrame)

}  // namespace Palette
