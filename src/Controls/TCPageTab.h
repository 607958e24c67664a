#pragma once
// The tab header of one page: draws the caption in one of two styles and three states
// (selected, hovered, normal), cuts long captions when asked, carries an optional close button,
// sizes itself to its caption when asked, and can be dragged sideways to a new place.

#include <QString>
#include <QWidget>

#include "Controls/ControlsCommon.h"

class TCCloseButton;
class TCTabSheet;
class TImageList;

class TCPageTab : public QWidget {
    Q_OBJECT
public:
    // The message that makes a tab re-order its page control's pages.
    static constexpr unsigned kReorderMessage = 2024;

    TCPageTab(TCTabSheet* sheet, const TImageList* images);
    ~TCPageTab() override;

    // The full text becomes the hint; with CaptionEllipsis the shown caption is cut to the width
    // of "最长显示名称".
    void SetCaption(const QString& text);
    QString TabCaption() const { return m_caption; }
    QString FullCaption() const { return m_fullCaption; }
    void SetCaptionEllipsis(bool ellipsis) { m_captionEllipsis = ellipsis; }
    void SetSelected(bool selected);
    bool Selected() const { return m_selected; }
    void SetStyle(int style);
    int Style() const { return m_style; }
    int TextMargin() const { return m_textMargin; }
    void SetFontColor(const TColor& color) { FontColor = color; }
    void SetTabColor(const TColor& color) { TabColor = color; }
    void SetFont(const QFont& font);
    void SetAutoSize(bool autoSize);
    bool AutoSizeToCaption() const { return m_autoSize; }
    void SetTabWidth(int width);
    void SetMinWidth(int width);
    int MinWidth() const { return m_minWidth; }
    int GetWidth() const { return width(); }
    void AdjustWidth();
    void SetShowCloseButton(bool show);
    bool ShowCloseButton() const { return m_showCloseButton; }
    bool IsCloseButtonVisible() const;
    void SetAllowDrag(bool allow) { m_allowDrag = allow; }
    bool GetAllowDrag() const { return m_allowDrag; }
    void SetShowHint(bool show);
    // Whether the tab currently stands in the bar's row of aligned tabs.
    bool Aligned() const { return m_aligned; }
    void SetAligned(bool aligned) { m_aligned = aligned; }
    bool Dragged() const { return m_dragged; }
    bool Pressed() const { return m_pressed; }
    bool MouseInside() const { return m_mouseInside; }
    int Repaints() const { return m_repaints; }

    TCTabSheet* Sheet;
    TCCloseButton* CloseButton;
    TNotifyEvent OnClick;
    TNotifyEvent OnCloseClick;
    TColor FontColor = 0x454545;
    TColor TabColor = 0xF1F1F1;
    static constexpr TColor kAccentColor = 0x1098FE;
    const TImageList* Images;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void CloseButtonClick();
    void EndDrag();
    void Repaint();
    void PaintStyle(QPainter& p, bool style1);

    bool m_selected = false;
    QString m_caption;
    QString m_fullCaption;
    int m_style = 0;
    bool m_autoSize = false;
    int m_textMargin = 11;
    bool m_showCloseButton = false;
    int m_minWidth = 0;
    bool m_dragged = false;
    bool m_pressed = false;
    int m_pressX = 0;
    bool m_allowDrag = false;
    bool m_captionEllipsis = false;
    bool m_showHint = false;
    bool m_aligned = true;
    bool m_mouseInside = false;
    int m_repaints = 0;
};
