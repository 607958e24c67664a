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
// The chosen tab's caption and mark (Controls/TabRow).
inline const QColor TabHot{245, 154, 35};  // #F59A23
// Greys of frames, lines and pale fills: borders, list and grid lines, pale panels, rows under
// the pointer, disabled fields.
inline const QColor FrameGrey{192, 192, 192};        // #C0C0C0
inline const QColor PlaceholderGrey{213, 213, 213};  // #D5D5D5
inline const QColor BorderPale{220, 220, 220};       // #DCDCDC
inline const QColor FieldBorder{209, 209, 214};      // #D1D1D6
inline const QColor GreyCool{197, 197, 204};         // #C5C5CC
inline const QColor PopupBorder{223, 223, 223};      // #DFDFDF
inline const QColor LineMist{227, 230, 231};         // #E3E6E7
inline const QColor LinePale{231, 231, 235};         // #E7E7EB
inline const QColor ListTrack{236, 236, 236};        // #ECECEC
inline const QColor PanelGrey{242, 242, 244};        // #F2F2F4
inline const QColor PaleGrey{241, 241, 241};         // #F1F1F1
inline const QColor GridLine{243, 243, 243};         // #F3F3F3
inline const QColor HoverGrey{244, 244, 244};        // #F4F4F4
inline const QColor DisabledBack{245, 245, 245};     // #F5F5F5
inline const QColor ButtonHoverPale{249, 249, 250};  // #F9F9FA
// Inks and greys of text and pictures, darkest first.
inline const QColor Ink{20, 20, 27};              // #14141B
inline const QColor NavigationDark{40, 40, 48};   // #282830
inline const QColor RingOutline{67, 70, 72};      // #434648
inline const QColor GreyDark{82, 82, 91};         // #52525B
inline const QColor PictureInk{85, 85, 85};       // #555555
inline const QColor CaptionGrey{116, 116, 126};   // #74747E
inline const QColor MutedInk{118, 118, 118};      // #767676
inline const QColor CountGrey{136, 136, 136};     // #888888
inline const QColor CaptionMid{140, 140, 140};    // #8C8C8C
inline const QColor IconGrey{150, 150, 150};      // #969696
inline const QColor MenuDisabled{160, 160, 160};  // #A0A0A0
inline const QColor GreySteel{162, 162, 172};     // #A2A2AC
inline const QColor TextFaint{165, 165, 165};     // #A5A5A5
inline const QColor RuleGrey{187, 187, 187};      // #BBBBBB
// Accent tones: a deeper orange (hot links), a warm orange (close images, message-box buttons),
// the sort and title marks, pale fills and their pressed tone.
inline const QColor AccentDeep{246, 110, 0};           // #F66E00
inline const QColor OrangeHot{255, 163, 2};            // #FFA302
inline const QColor AccentMark{254, 152, 16};          // #FE9810
inline const QColor AccentPale{255, 243, 225};         // #FFF3E1
inline const QColor AccentPalePressed{255, 230, 195};  // #FFE6C3
// Reds, blues and the assistant's violet.
inline const QColor SignalRed{255, 72, 72};  // #FF4848
inline const QColor CloseRed{255, 91, 91};   // #FF5B5B
inline const QColor LinkHot{0, 96, 255};     // #0060FF
inline const QColor BlueInk{26, 115, 232};   // #1A73E8
inline const QColor AiViolet{92, 108, 247};  // #5C6CF7
// Drawn shadows, lightest first, and no fill at all.
inline const QColor ShadowSoft{62, 62, 62, 22};
inline const QColor ShadowLight{62, 62, 62, 41};
inline const QColor PopupShadow{62, 62, 62, 51};
inline const QColor ShadowMid{62, 62, 62, 64};
inline const QColor ShadowDeep{62, 62, 62, 66};
inline const QColor NoFill{0, 0, 0, 0};

// ---- Window groups: colours only one group of windows uses ----
// Each group keeps its own block below; add a colour to the shared block above only when
// windows of more than one group use it.

// -- Visitor chat (Frame/VisitorChat)
// The strip of visitor facts above the transcript; the voice recorder's pressed link ink.
inline const QColor ChatStripGround{248, 246, 245};  // #F8F6F5
inline const QColor ChatVoicePressed{224, 112, 0};   // #E07000

// -- Visitor list, side panel, tray, transfer (Frame/VisitorList, Frame/SidePanel, Frame/Tray,
//    Frame/Transfer)
// The row menu's hovered item.
inline const QColor ListMenuHover{241, 241, 243};  // #F1F1F3
// The grid: selected row, links, unread badge, header face and line.
inline const QColor GridSelection{240, 224, 193};   // #F0E0C1
inline const QColor GridLink{26, 95, 192};          // #1A5FC0
inline const QColor GridBadge{240, 72, 72};         // #F04848
inline const QColor GridHeader{247, 247, 249};      // #F7F7F9
inline const QColor GridHeaderLine{230, 230, 234};  // #E6E6EA
// The search box's picture.
inline const QColor SearchIcon{120, 120, 128};  // #787880
// The trail's links.
inline const QColor TraceLink{31, 111, 208};  // #1F6FD0
// The tray's menu: its hovered item is ListMenuHover.
inline const QColor TrayMenuDisabled{180, 180, 186};
inline const QColor TrayMenuSeparator{235, 231, 231};

// -- Call center, evaluation, controls (Frame/CallCenter, Frame/Evaluation, Controls)
inline const QColor ShadowFrame{196, 196, 202};          // #C4C4CA: a shadowed window's outline
inline const QColor FolderIcon{255, 193, 7};             // #FFC107
inline const QColor ListArrow{120, 120, 120};            // #787878: a list row's sub-menu arrow
inline const QColor ScrollThumbHotBar{152, 152, 152};    // #989898: the scroll bars' hot thumb
inline const QColor FaceHover{239, 242, 246};            // #EFF2F6: a face or picker under the pointer
inline const QColor ListRowHot{255, 207, 136};           // #FFCF88
inline const QColor SuggestionHot{51, 153, 255};         // #3399FF
inline const QColor SuggestionMatch{222, 237, 255};      // #DEEDFF
inline const QColor BalloonOperatorBack{178, 178, 178};  // #B2B2B2
inline const QColor CloseCross{130, 130, 130};           // #828282
inline const QColor SlideHoverTrack{240, 240, 240};      // #F0F0F0
inline const QColor SlideKnob{140, 145, 161};            // #8C91A1
inline const QColor SlideTrackBorder{170, 173, 184};     // #AAADB8
inline const QColor SlideTextDark{92, 94, 100};          // #5C5E64
inline const QColor SetTitleInk{59, 44, 45};             // #3B2C2D
inline const QColor SetTitleInkHot{117, 107, 108};       // #756B6C
// The notice strip of the call-center pane.
inline const QColor NoticeStripBack{252, 248, 242};  // #FCF8F2
inline const QColor NoticeStripIcon{230, 155, 30};   // #E69B1E
inline const QColor NoticeStripText{92, 74, 30};     // #5C4A1E
// The ring card and the call balloon.
inline const QColor RingCard{31, 42, 68};  // #1F2A44
inline const QColor RingBand{43, 56, 88};  // #2B3858
inline const QColor RingButtonHover{255, 255, 255, 40};
inline const QColor RingButtonDown{0, 0, 0, 50};
inline const QColor RepeatCallTag{255, 236, 214};    // #FFECD6
inline const QColor CallBadge{230, 238, 255};        // #E6EEFF
inline const QColor CallBadgeInk{34, 122, 255};      // #227AFF
inline const QColor CallBadgeRing{255, 229, 190};    // #FFE5BE
inline const QColor CallBadgeRepeat{255, 221, 205};  // #FFDDCD
inline const QColor CallBadgeRepeatInk{255, 86, 6};  // #FF5606
// The file kinds' badges.
inline const QColor FileXls{33, 163, 102};
inline const QColor FileMp3{155, 89, 182};
inline const QColor FileMp4{52, 73, 94};
inline const QColor FilePdf{231, 76, 60};
inline const QColor FilePpt{230, 126, 34};
inline const QColor FileTxt{127, 140, 141};
inline const QColor FileDoc{41, 128, 185};
inline const QColor FileOther{149, 165, 166};
inline const QColor FileZip{241, 196, 15};
inline const QColor FileImage{26, 188, 156};

// -- Sign-in, options and other dialogs (forms, app)
// The sign-in boxes' border under the mouse.
inline const QColor SignInBoxHover{162, 162, 162};  // #A2A2A2
// The caution panel under the sign-in page and its close button's veil.
inline const QColor CautionBackground{255, 247, 215};  // #FFF7D7
inline const QColor CautionCloseVeil{0, 0, 0, 20};
// Title buttons' veils under the mouse: on the orange header, on a pale page.
inline const QColor TitleVeilOnHeader{255, 255, 255, 56};
inline const QColor TitleVeilOnPage{0, 0, 0, 18};
inline const QColor TitleInkOnPage{102, 102, 102};  // #666666
// Pale pages: the proxy page, the update's what's-new box.
inline const QColor PagePale{250, 250, 250};  // #FAFAFA
// The sign-in page's delete mark pressed.
inline const QColor DeleteMarkPressed{122, 46, 0};  // #7A2E00
// The status chooser: online, calls, both (busy is Accent, away GreyCool); the grey of hidden
// and of quiet notes.
inline const QColor StatusOnline{60, 197, 31};           // #3CC51F
inline const QColor StatusCalls{45, 140, 240};           // #2D8CF0
inline const QColor StatusOnlineAndCalls{25, 190, 107};  // #19BE6B
inline const QColor GreyMid{128, 128, 128};              // #808080
// Links under the mouse, the about window's frame and its close button under the mouse.
inline const QColor DialogLinkHover{0, 110, 246};    // #006EF6
inline const QColor AboutFrame{180, 180, 180};       // #B4B4B4
inline const QColor AboutCloseHover{255, 240, 224};  // #FFF0E0
// The message box's help line.
inline const QColor BoxHelpTipText{111, 114, 116};  // #6F7274
// A hint panel's background (the auto-response window).
inline const QColor AutoReplyTipBackground{255, 247, 230};  // #FFF7E6
// Option pages' pictures: at rest, under the mouse, a switch turned on but greyed, a switch
// turned on under the mouse, a switch turned off but greyed, a chosen view's background.
inline const QColor OptionPictureRest{200, 200, 206};     // #C8C8CE
inline const QColor OptionPictureHover{150, 150, 160};    // #9696A0
inline const QColor SwitchOnHot{230, 110, 0};             // #E66E00
inline const QColor SwitchOffGrey{215, 215, 220};         // #D7D7DC
inline const QColor ViewChosenBackground{255, 246, 235};  // #FFF6EB
// The options window's dividers, the notes' background and text, a hot key already taken.
inline const QColor OptionsRule{225, 225, 230};            // #E1E1E6
inline const QColor OptionsNoteBackground{250, 248, 242};  // #FAF8F2
inline const QColor OptionsNoteText{205, 123, 0};          // #CD7B00
inline const QColor HotKeyTaken{230, 67, 64};              // #E64340
// The update's progress track.
inline const QColor UpdateProgressTrack{238, 238, 238};  // #EEEEEE

// -- Main window and message boxes (forms/MainForm, ui)
// Buttons (ButtonStyle, the message box): the accent's hot and pressed tones, and the greys.
inline const QColor ButtonAccentHot{255, 160, 21};        // #FFA015
inline const QColor ButtonAccentDown{255, 133, 2};        // #FF8502
inline const QColor ButtonAccentPressed{255, 145, 2};     // #FF9102
inline const QColor ButtonBorderGrey{226, 226, 226};      // #E2E2E2
inline const QColor ButtonBorderDisabled{239, 239, 239};  // #EFEFEF
// The message box's red button under the mouse and pressed; the bubbles' border.
inline const QColor BoxRedHover{255, 102, 102};  // #FF6666
inline const QColor BoxRedPressed{255, 81, 81};  // #FF5151
inline const QColor BubbleBorder{223, 223, 223, 117};
// The line of splitter handles, the float panel and placeholders.
inline const QColor MainDivider{221, 221, 221};  // #DDDDDD
// The main window: navigation text, notice strip, status text, page placeholder.
inline const QColor MainNavText{173, 173, 179};       // #ADADB3
inline const QColor MainNoticeStrip{255, 244, 229};   // #FFF4E5
inline const QColor MainStatusText{110, 106, 120};    // #6E6A78
inline const QColor MainSkeletonBar{232, 235, 240};   // #E8EBF0
inline const QColor FloatButtonHover{243, 241, 241};  // #F3F1F1
// The typing strip.
inline const QColor TypingStrip{249, 232, 206};     // #F9E8CE
inline const QColor TypingCopyHover{30, 111, 217};  // #1E6FD9

// -- Canned content, operator chat, title bar, assistant, AI (Frame/CannedContent,
//    Frame/OperatorChat, Frame/MainFrame, Frame/ChatAssistant, AI, the other Frame folders)
inline const QColor MutedText{126, 116, 116};
// The assistant's cards.
inline const QColor AiCardFillStart{239, 231, 255};
inline const QColor AiCardFillEnd{229, 244, 255};
// The attention bubble.
inline const QColor AiBubbleViolet{235, 224, 254};
inline const QColor AiBubbleMist{239, 241, 255};
inline const QColor AiBubblePink{253, 209, 234};
inline const QColor AiHintBorder{190, 197, 252};
inline const QColor AiTooltipCyan{174, 244, 248};
inline const QColor AiTooltipPink{250, 163, 212};
// The automatic input strip: idle, hot and pressed fills, its edge.
inline const QColor AiInputIdleStart{242, 242, 245};
inline const QColor AiInputIdleEnd{236, 237, 241};
inline const QColor AiInputHotStart{233, 225, 254};
inline const QColor AiInputHotEnd{221, 229, 254};
inline const QColor AiInputDownStart{243, 238, 254};
inline const QColor AiInputDownEnd{235, 240, 254};
inline const QColor AiInputFillStart{246, 242, 255};
inline const QColor AiInputFillEnd{238, 243, 255};
inline const QColor AiEdgePurple{153, 99, 249};
inline const QColor AiEdgeBlue{92, 160, 247};
inline const QColor AiEdgePink{236, 112, 196};
inline const QColor AiInputBorder{214, 200, 250};
inline const QColor AiCloseHot{60, 60, 70};
inline const QColor AiCloseIdle{140, 140, 150};
// The on dot.
inline const QColor SignalGreen{63, 196, 85};
// The title bar.
inline const QColor TitlebarBadge{220, 70, 60};
inline const QColor TitlebarVeil{255, 255, 255, 204};
inline const QColor TitlebarCaptionDisabled{165, 165, 172};
inline const QColor ContactFill{252, 252, 252};
// The navigation bar.
inline const QColor NavigationScrollHandle{83, 83, 89, 153};
inline const QColor HeadMask{0, 0, 0, 60};        // over the operator's picture under the mouse
inline const QColor EditorBorder{205, 205, 210};  // the canned-content editors' boxes
inline const QColor ImportButtonBorder{220, 220, 225};
inline const QColor FilesHeaderLine{190, 185, 182};
// The operator tree's pictures by status, and the picture of a call.
inline const QColor OperatorOnline{46, 170, 80};
inline const QColor OperatorBusy{226, 72, 64};
inline const QColor OperatorAway{240, 160, 20};
inline const QColor OperatorInvisible{110, 130, 170};
inline const QColor OperatorOnCalls{30, 130, 220};
inline const QColor OperatorCallPicture{0, 150, 80};
inline const QColor MainMenuSelected{241, 240, 243};
inline const QColor NavigationMoreText{170, 170, 179};

// -- Pages, components (Component, Frame/BrowserFrame)
// The screen capture's inks and bars.
inline const QColor CaptureGreen{0, 195, 83};
inline const QColor CaptureLine{216, 216, 216};
inline const QColor CaptureGrey{161, 162, 171};
inline const QColor CaptureYellow{255, 225, 0};
inline const QColor CapturePink{255, 55, 118};
inline const QColor CaptureBlue{34, 121, 255};
inline const QColor CaptureBar{37, 37, 37};
inline const QColor CaptureCyan{76, 198, 255};
inline const QColor CaptureBarDeep{43, 43, 43};
inline const QColor CaptureBarLight{60, 60, 60};
inline const QColor CaptureToolChecked{74, 74, 74};
inline const QColor FacePageHover{231, 231, 231};
// The paste choice's buttons.
inline const QColor PasteAccentDeep{204, 122, 0};

}  // namespace Palette
