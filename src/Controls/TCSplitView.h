#pragma once
// A side pane whose width the user changes by dragging a thin line on its inner edge. During
// the drag nothing in the pane is laid out again: a transparent surface over the parent shows
// a copy of the line that follows the mouse within the width limits, and the new width is
// applied once, on release.

#include <QPointer>
#include <QWidget>

#include "Controls/ControlsCommon.h"

class TLinePanel : public QWidget {
    Q_OBJECT
public:
    explicit TLinePanel(QWidget* owner = nullptr);
    // Repaint only when the value changes.
    void SetLineColor(const TColor& color);
    void SetLineWidth(int width);
    TColor LineColor() const { return m_lineColor; }
    int LineWidth() const { return m_lineWidth; }
    const TColor BackgroundColor = clWhite;
    int Repaints() const { return m_repaints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor m_lineColor = clBlack;
    int m_lineWidth = 1;
    int m_repaints = 0;
};

enum TSplitViewPlacement { svpLeft, svpRight };

class TCSplitView : public QWidget {
    Q_OBJECT
public:
    // gripWidth: the width of the line's panel, which takes the mouse, with the line drawn in
    // its middle (at least lineWidth; by default the line's own width).
    TCSplitView(QWidget* owner, int lineWidth, int gripWidth = 0);
    ~TCSplitView() override;

    void SetParent(QWidget* parent);
    QWidget* GetParent() const { return parentWidget(); }
    void SetPlacement(TSplitViewPlacement placement);
    TSplitViewPlacement GetPlacement() const { return m_placement; }
    void SetIsSpliting(bool spliting);
    bool GetIsSpliting() const { return IsSpliting; }
    // Docks the pane and its line by the placement.
    void UpdateLineLocation();
    void SetMinWidth(int width) { MinWidth = width; }
    void SetMaxWidth(int width) { MaxWidth = width; }
    // The line width is fixed when the pane is made.
    void SetLineWidth(int) {}
    int OpenedWidth() const { return m_openedWidth; }
    void SetOpenedWidth(int width);
    // Whether a drag to pane width d is refused by the limits (contradicting limits are ignored).
    static bool MoveRefused(int d, int minWidth, int maxWidth);

    QWidget* SurfaceForm;
    TLinePanel* Line;
    TLinePanel* DragLine;
    TColor NormalLineColor = 0xEBE7E7;
    TColor HotLineColor = 0x403E3B;
    bool IsSpliting = false;
    int LineWidth;
    int GripWidth;
    int MaxWidth = -1;
    int MinWidth = -1;
    // The pane's fixed outer edge in the parent's coordinates, taken when a drag starts.
    int DragAnchorX = 0;

signals:
    // The pane took its place in its parent (a new parent size or a new width).
    void Placed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A move of the pointer during a drag, from the surface or the line.
    void SurfaceMouseMove(QWidget* from, QMouseEvent* event);
    TSplitViewPlacement m_placement = svpRight;
    int m_openedWidth = 200;
    QPointer<QWidget> m_watchedParent;
    // The surface lives with the parent it lies over; the pane frees it when it goes first.
    QPointer<QWidget> m_surface;
};
