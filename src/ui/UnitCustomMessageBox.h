#pragma once
// The program's own message box in its two shapes, chosen by the kind:
// - a dialog (kinds 0, 1, 3, 6-10, 15): a borderless box with a bold title, a picture, the
//   message, one to three buttons along the bottom and, for kind 8, a check box that stops
//   reminders; its caller runs it modally. Modal results: 1 second (confirming) button, 2
//   right-hand button, 6 third button, 8 close image (also Esc). The log-in-now button of kind
//   15 confirms and gives 1.
// - a notice bubble (kinds 2, 4, 5, 11-14 and any other kind): a small popup the notification
//   manager places and shows without activating; it paints itself (shadow, icon, title,
//   message, the count badge of chat notices, the close image), counts down and fades, and
//   pauses while the pointer is over it.
//
// Files: UnitCustomMessageBox.cpp  construction, the dialog shape, the Show... calls
//        CustomMessageBoxBubble.cpp  the bubble shape: layout, painting, countdown and fade

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Palette.h"
#include "ui/PlainLineShaper.h"
#include "ui/PopupWindow.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPainter;
class QPushButton;
class QToolButton;

// The kinds of the message box: dialogs (shown modally) and notice bubbles (placed by the
// notification manager). Plain ints for the callers that pass a kind through.
namespace BoxKind {
enum Kind : int {
    Confirm = 0,     // cancel and confirm
    Save = 1,        // don't-save and save, no close image
    ChatBubble = 2,  // chat notice with the red count badge
    Notice = 3,      // the I-see button alone
    WideBubble = 4,
    SystemBubble = 5,        // fixed height, no title line
    RedConfirm = 6,          // cancel and a red confirm: what cannot be undone
    ExitQuestion = 7,        // cancel, exit now and an optional third button
    Reminder = 8,            // the I-see button and the check box that stops reminders
    SaveChoice = 9,          // don't-save and save, with the close image
    RedOk = 10,              // cancel and a red OK
    KeptBubble = 11,         // no close image, never fades
    CloseEventBubble = 12,   // its close image fires the close event, never fades
    CloseEventBubble2 = 13,  // the same with another icon
    ShortBubble = 14,        // fades after half the time
    LogInNow = 15,           // the log-in-now button alone: the lost session
    KeepKind = 16,           // given to SetMessage: the kind stays as it is
};
}  // namespace BoxKind

class TCustomMessageBox : public QDialog {
    Q_OBJECT
public:
    enum Result { ResultSecond = 1, ResultRight = 2, ResultThird = 6, ResultClose = 8 };

    // scale: the system scale factor the caller was given (stored; Qt already scales the
    // design sizes for the screen, so they are laid out unscaled). kind: the first kind; a box
    // made as a bubble makes the dialog's labels and buttons only if it becomes a dialog.
    explicit TCustomMessageBox(QWidget* owner = nullptr, double scale = 1.0, int kind = BoxKind::Confirm);

    // The kinds shown as dialogs; every other kind is a bubble. A modal show of a bubble kind
    // shows the notice (kind 3).
    static bool IsDialogKind(int kind);
    bool IsDialogKind() const { return IsDialogKind(m_kind); }
    // A bubble that fades out by itself (not a dialog, a kept bubble or a kept box).
    bool FadesByItself() const;
    // The picture beside the message by kind: a question mark for questions (0, 1, 7, 9), the
    // warning sign for red confirmations and the lost session (6, 10, 15), the information
    // sign for notices (3, 8).
    static QString KindPicture(int kind);
    // A picture of the program's set in place of the kind's ("error" for a failure notice);
    // empty returns to the kind's.
    void SetPicture(const QString& name);
    QString PictureName() const;

    // Title (also the window caption), message and kind; kind 16 keeps the current kind. Lays
    // the box out anew.
    void SetMessage(const std::string& title, const std::string& message, int kind);
    // The kind without a new layout.
    void SetKind(int kind);
    // The number in the chat bubble's red badge (0: no badge; above 99: "99+").
    void SetCount(int count) { m_count = count; }
    void SetFontName(const QString& family) { m_fontName = family; }
    void SetTextColor(const QColor& colour);
    // Bubbles: whether the icon and the close image are drawn (the manager's lists), and the
    // close image's side.
    void SetBubbleImages(bool icons, int closeSide);

    // ---- bubbles ----
    // Shows the bubble above the others without activating it, at full opacity; the countdown
    // starts unless the kind is 11, 12 or 13.
    void ShowBubble();
    // The same, its window put on the screen in a turn of the event loop of its own (the notice
    // that asked for it came with a poll's answer, whose handling it then does not lengthen); a
    // hide before that turn keeps it hidden.
    void ShowBubbleSoon();
    // Hides the box and raises OnClose.
    void HideMessage();
    // Paints the hidden bubble once, as `kind` with a sample notice, into an image it drops: its
    // shadow, pictures and fonts are then ready, so its first notice (shown while a poll answer
    // is handled) costs what the notice changed only. The box keeps its message and count.
    void PrepareBubblePaint(int kind);
    void SetShown(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }
    // Never counts down (per-notice boxes).
    bool KeepOpen = false;
    // A click on a bubble's body (kinds 2, 4, 5, 11-14), on the close image of kinds 12 and 13,
    // and the box's hiding (HideMessage, the end of the fade).
    std::function<void(TCustomMessageBox*)> OnBubbleClick;
    std::function<void(TCustomMessageBox*)> OnCloseClick;
    std::function<void(TCustomMessageBox*)> OnClose;
    // What the layout made of the message: the lines drawn (bubbles) and the title as cut.
    QStringList Lines() const { return m_lines; }
    // A bubble's lines were all filled before its message ended: no text after the message
    // would change them.
    bool LinesFilled() const { return m_linesFilled; }
    QString DrawnTitle() const { return m_drawnTitle; }
    // Where the bubble's parts are drawn, in window coordinates.
    QRect CloseRect() const;
    QRect BadgeRect() const;
    QRect TextRect() const { return m_textRect; }
    QPoint FirstLinePos() const;
    int LineWidth() const { return m_lineWidth; }
    int Ticks() const { return m_fade.Ticks(); }
    bool CountingDown() const { return m_timer.isActive(); }

signals:
    // Each fade step, with the opacity it draws at (100, 80, ... 0).
    void faded(int percent);

public:
    // Kinds 1 and 9 only: the save text becomes first, the don't-save text second; an empty
    // text keeps the box's own.
    void SetButtonTexts(int kind, const std::string& first, const std::string& second);
    // Kind 7: 0 no third button, 1 evaluate, 2 ticket.
    void SetThirdButtonMode(int mode);
    // Kind 8: 0 "don't remind next time", other values "don't remind during this login".
    void SetCheckBoxMode(int mode);
    void SetCopyMenuEnabled(bool enabled);
    void SetCopyMenuCaption(const std::string& caption);
    void SetCopyText(const std::string& text);
    // 2 when the check box is ticked, else 0.
    int GetCheckResult() const;
    // Copies the copy text (the message when none was set) to the clipboard.
    void MenuCopyClick();

    int GetKind() const { return m_kind; }
    std::string GetMessageText() const { return m_message; }
    // Texts of the buttons from right to left (empty for buttons not shown).
    std::string RightButtonText() const;
    std::string SecondButtonText() const;
    std::string ThirdButtonText() const;
    bool HasCloseButton() const;
    bool HasCheckBox() const;

public slots:
    void reject() override;
    // A bubble shows and hides as a plain window: it has no default button to choose and is
    // announced as no dialog.
    void setVisible(bool visible) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ShowBubble's two steps: the countdown and state, then the window on the screen.
    void StartBubble();
    void MapBubble();
    void LayoutMessageBox();
    // The steps of the constructor and of LayoutMessageBox.
    void EnsureDialogParts();
    void BuildTitle();
    void BuildMessage();
    void BuildButtons();
    void ArrangeDialog();
    void ShowDialogText();
    void ShowDialogButtons();
    // The steps of LayoutBubble and of painting a bubble.
    void BecomeBubbleWindow();
    void CutBubbleTitle(int titleRoom);
    void WrapBubbleLines(int maxLines, bool lastLineCut);
    void PaintBadge(QPainter& p);
    void PaintLines(QPainter& p);
    void LayoutBubble();
    void EnsureBubbleFonts();
    // The bubble's height for a number of lines, before the cut to the kind's most.
    int BubbleHeight(int lines) const;
    void TrimLines(int excess);
    void Timer1Timer();
    void ShowCopyMenu(const QPoint& globalPos);
    // The bubble's pictures, rendered once per size, ink and screen ratio.
    const QPixmap& CachedPicture(const QString& name, const QSize& size, const QColor& ink);
    // The count badge's red pill, rendered once per size and screen ratio.
    const QImage& BadgePill(const QSize& size);
    // The bubble without its count and message lines: shadow, body, border, title, close image
    // and icon, rendered again only when one of them changes.
    const QImage& FrameImage();
    static void StyleButton(QPushButton* button, int look);

    int m_kind = 0;
    QString m_picture;
    std::string m_title;
    std::string m_message;
    int m_thirdButtonMode = 0;
    int m_checkBoxMode = 0;
    bool m_copyMenuEnabled = false;
    std::string m_copyCaption = "复制内容";
    std::string m_copyText;
    std::string m_saveText;
    std::string m_dontSaveText;
    std::string m_cancelText;
    std::string m_confirmText;
    std::string m_evaluateText;
    std::string m_ticketText;

    QLabel* m_titleLabel = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_messageLabel = nullptr;
    QToolButton* m_closeButton = nullptr;
    QCheckBox* m_checkBox = nullptr;
    QPushButton* m_rightButton = nullptr;
    QPushButton* m_secondButton = nullptr;
    QPushButton* m_thirdButton = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;

    // Bubble state.
    bool m_bubbleWindow = false;  // the window is set up as a bubble (flags, children hidden)
    double m_scale = 1.0;
    QString m_fontName;
    QColor m_textColor = Palette::TextStrong;
    int m_count = 100;
    bool m_shown = false;
    unsigned m_mapTicket = 0;  // the show on its way (ShowBubbleSoon); a hide moves it on
    Popup::Fade m_fade;        // this box's own countdown
    bool m_icons = true;
    int m_closeSide = 12;
    int m_closeHover = 0;
    QStringList m_lines;
    bool m_linesFilled = false;
    std::vector<PlainLineShaper::Line> m_drawnLines;  // m_lines ready to draw, made at the first paint
    PlainLineShaper m_lineShaper;
    QString m_drawnTitle;
    // The fonts of the bubble's title, lines and badge, made once per family.
    bool m_fontsReady = false;
    QString m_fontsFamily;
    QFont m_titleFont, m_lineFont, m_badgeFont;
    // The title as last cut and shaped, and what it was cut from.
    QString m_titleFor;
    int m_titleRoom = -1;
    PlainLineShaper::Line m_titleLine;
    PlainLineShaper m_titleShaper;         // in the title's font
    QHash<int, QStaticText> m_badgeTexts;  // by count shown
    QHash<int, QImage> m_badgeImages;      // the pill with its number, by count shown (unscaled)
public:
    // The widths of the characters in the line font, each measured once: the basic plane in
    // pages of 256 made as they are met (128 KB at most), the other planes by code.
    struct CharWidths {
        std::array<std::unique_ptr<std::array<qint16, 256>>, 256> pages;
        QHash<char32_t, int> beyond;
        void Clear();
    };

private:
    CharWidths m_lineWidths;
    QRect m_textRect;
    int m_lineWidth = 0;
    QTimer m_timer;
    Popup::Shadow m_shadow;
    struct Picture {
        QString name;
        QSize size;
        QRgb ink = 0;
        qreal ratio = 1;
        QPixmap pixmap;
    };
    std::vector<Picture> m_pictures;  // a handful: the icon and the close image's inks
    QImage m_badgePill;
    struct FrameLook {
        QSize size;
        qreal ratio = 0;
        QString icon;
        QRect close;
        QRgb closeInk = 0;
        bool operator==(const FrameLook&) const = default;
    };
    // The frames last painted, the newest last (sizes, kinds and the close button's hover): the
    // title and the lines are drawn on top, so one frame serves every visitor's notices.
    struct Frame {
        FrameLook look;
        QImage image;
    };
    std::deque<Frame> m_frames;
    // The titles last cut, the newest last, for the same reason.
    struct TitleCut {
        QString title;
        int room = 0;
        QString drawn;
        PlainLineShaper::Line line;
    };
    std::deque<TitleCut> m_titleCuts;
};

// Shows the box modally on the user-interface thread and returns its result. number: the
// third-button mode of kind 7; flag: accepted for the callers' sake, no effect; copyCaption
// and copyText: a copy menu on the message when both are given; checkBoxMode: kind 8's label;
// buttonText1/2: kinds 1 and 9's button texts.
int ShowCustomMessageBox(const std::string& text, const std::string& caption, int kind, int number = 0,
                         bool flag = true, const std::string& copyCaption = "",
                         const std::string& copyText = "", int checkBoxMode = 0,
                         const std::string& buttonText1 = "", const std::string& buttonText2 = "");

// The confirmation box (kind 0) without a nested event loop: shows it and returns at once;
// `answer` runs later on the user-interface thread, true only for the confirm button. The box
// frees itself when closed.
TCustomMessageBox* AskCustomQuestion(const std::string& text, const std::string& caption,
                                     std::function<void(bool)> answer);

// As ShowCustomMessageBox; *current holds the open box while it is shown (cleared after). Kind
// 8 with check-box mode 0: ticking turns [General] IsPasswordPrompt off; mode 1: 100 is
// returned when ticked.
int ShowCustomMessageBoxEx(QPointer<TCustomMessageBox>* current, const std::string& text,
                           const std::string& caption, int kind, int number = 0, bool flag = true,
                           const std::string& copyCaption = "", const std::string& copyText = "",
                           int checkBoxMode = 0, const std::string& buttonText1 = "",
                           const std::string& buttonText2 = "");

// The single-button notice under the caption "String"/10044.
int ShowNoticeMessageBox(const std::string& text);
