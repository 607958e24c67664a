#pragma once
// The screen-capture window: a borderless window over the whole virtual screen showing a frozen
// picture of every monitor. The operator points at a window (it is outlined) or drags out a
// region, may move and resize it, draws rectangles, ellipses, lines, arrows, brush strokes and
// text on it, and sends it (a JPEG file in Files/Capture and the clipboard) or saves it where
// they choose. The caller reads capturePath after the window has closed; it stays empty when
// nothing was sent or the file could not be written.
//
// Works on X11 (and the offscreen platform); on Wayland the screen cannot be read and the window
// says so and closes.

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <string>
#include <vector>

#include "Component/Capture/CaptureGeometry.h"
#include "ui/Palette.h"

class QComboBox;
class QEventLoop;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace Quillmead::Vostrel {

class TCaptureFrame;

class TScreenCaptureForm : public QWidget {
    Q_OBJECT

public:
    enum TCaptureTool {
        ToolRectangle = 0,
        ToolEllipse = 1,
        ToolLine = 2,
        ToolArrow = 3,
        ToolBrush = 4,
        ToolText = 5,
        ToolUndo = 6,
        ToolSaveAs = 7,
        ToolNone = 8
    };
    static constexpr int kToolbarWidth = 482;
    static constexpr int kToolbarHeight = 40;
    static constexpr int kPanelWidth = 350;
    static constexpr int kPanelHeight = 40;
    static const QColor kColors[8];

    // mainWindowVisible: the program's own windows count for the outline only when it is shown.
    TScreenCaptureForm(QWidget* owner, bool mainWindowVisible);
    ~TScreenCaptureForm() override;

    // False (with the reason) where the screen cannot be read.
    static bool IsAvailable(std::string* reason = nullptr);
    // Shows the window and returns when it has closed. The screen is grabbed once the windows
    // that hid for the capture have left it (CaptureGate).
    void ShowModal();

    std::string capturePath;

    // ---- state (read by tests and the parts of the window) ----
    int toolType = ToolNone;
    bool regionSelected = false;
    bool toolActive = false;
    bool strokeActive = false;
    bool textBoxArmed = false;
    bool textToolChosen = false;
    bool selectPressed = false;
    bool selectDragStarted = false;
    bool toolPressed = false;
    bool textBoxDragging = false;
    bool edgeDragging = false;
    int grabOffsetX = 0;
    int penWidth = 1;
    QColor curColor = Palette::Black;
    QImage screenBitmap;  // the frozen picture of all monitors
    QImage image3;        // the same with every committed stroke
    QImage m_dimmed;      // image3 darkened, as shown outside the region; made again once it changes
    QImage workBitmap;
    QImage baseBitmap;
    std::vector<QImage> undoList;

    QRect FrameRect() const;
    QRect InnerRect() const;
    bool FrameVisible() const;
    QWidget* Toolbar() const { return m_toolbar; }
    QWidget* AttributePanel() const { return m_panel; }
    QWidget* Frame() const;
    QLabel* Magnifier() const { return m_magnifier; }
    QPlainTextEdit* TextBox() const { return m_textBox; }
    QComboBox* FontSizes() const { return m_fontSizes; }
    QToolButton* ToolButton(int tool) const;
    int ChosenFontSize() const;

    // ---- the toolbar's commands ----
    void RectClick();
    void eclClick();
    void LineBtnClick();
    void ArrowBtnClick();
    void BRUSHClick();
    void AClick();
    void cancelClick();
    void minClick();
    void midClick();
    void maxClick();
    void ColorClick(int index);
    void SendClick();
    // The selection as a JPEG file in Files/Capture and on the clipboard; the window closes.
    void Capture();
    void SaveAsClick();
    void ActionOkExecute();
    void ActionCancelExecute();
    void CommitText();

    // The composite of the monitors the window was shown with.
    void GrabScreens();
    void HighlightWindowAtCursor(const QPoint& windowPos);
    void UpdateMagnifier(const QPoint& windowPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The construction's steps: the tool bar under the selection, the panel of pen sizes, text
    // font and colours.
    void BuildToolbar();
    void BuildPenPanel();
    friend class TCaptureFrame;
    void FormShow();
    void InitLanguage();
    QSize Limits() const { return size(); }
    void SetFrame(const QRect& frame, bool zeroGuard);
    void HideFrame();
    void PlaceToolbar();
    void ShowToolPanels(bool textTool);
    void CheckToolButton(int tool);
    void ChooseTool(int tool);
    // The selection's state machine: the frame's mouse messages (positions in window coordinates).
    void FrameMouse(QEvent::Type type, Qt::MouseButton button, const QPoint& p, const QPoint& local);
    void BeginSelect(const QPoint& p);
    void SpanFrame(const QPoint& p);
    void FinishSelection();
    void TrackEdge(const QPoint& p);
    void BeginEdgeDrag(const QPoint& p);
    void EndEdgeDrag();
    void CancelSelection();
    void SetEdgeCursor(CaptureGeometry::SizeCursor cursor);
    // Annotation (positions relative to the inner rectangle).
    void BeginStroke(const QPoint& local);
    void DrawStroke(const QPoint& local);
    void StrokeRelease();
    void PushUndo(const QImage& picture);
    void PlaceTextBox(const QPoint& local);
    void ResetTextBox();
    void FitTextBox();
    void SetPenColor(const QColor& c);
    QImage CropInner() const;
    void Blend(const QImage& region);
    // Catches what a handler throws: logged, then the window closes.
    template <class Fn>
    void Guarded(const char* name, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogFailure(name, e);
        }
    }
    void LogFailure(const char* handler, const std::exception& e);

    TCaptureFrame* m_frame = nullptr;
    QWidget* m_toolbar = nullptr;
    QWidget* m_panel = nullptr;
    QWidget* m_penSizes = nullptr;
    QWidget* m_textFont = nullptr;
    QLabel* m_magnifier = nullptr;
    QPlainTextEdit* m_textBox = nullptr;
    QComboBox* m_fontSizes = nullptr;
    std::vector<QToolButton*> m_toolButtons;
    QPoint anchorPoint;
    QPoint strokeStart;
    QPoint m_moveGrab;
    QPoint m_moveOrigin;
    bool m_moving = false;
    bool m_strokeMoved = false;
    CaptureGeometry::SizeCursor edgeDragCursor = CaptureGeometry::SizeCursor::None;
    CaptureGeometry::SizeCursor m_hoverCursor = CaptureGeometry::SizeCursor::None;
    bool m_magnifierUsed = false;
    QRect m_virtual;
    bool m_outlineOwn = false;  // the program's own windows count for the outline
    QEventLoop* m_loop = nullptr;
};

// The JPEG form of a picture (the image library's default coding).
namespace ScreenCapture {
bool convertBMPToJPEG(const QImage& bitmap, QByteArray& jpeg);
// The keyboard hook of the capture window: there is none on this platform, so these do nothing.
void startkeyhook();
void stopkeyhook();
}  // namespace ScreenCapture

}  // namespace Quillmead::Vostrel
