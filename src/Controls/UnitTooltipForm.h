#pragma once
// The program's hover bubble: a white rounded bubble with a light-grey border and a soft shadow,
// a small arrow at its bottom edge pointing at the mouse (or near an anchor), an optional
// picture at the top left, an optional title and a text wrapped to the bubble's width. It never
// takes the focus and lets the mouse through. The bubble is kept inside the available area of
// the screen it opens on, at both edges and on every monitor.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include "Controls/ControlFonts.h"

class TTooltipForm : public QWidget {
    Q_OBJECT
public:
    TTooltipForm(QWidget* owner, double scale);

    // Stores everything and lays the bubble out; does not show it. anchorY -1 and anchorX below
    // 1 use the mouse; contentHeight -1 is computed.
    void SetTooltipInfo(const QImage& picture, const QString& text, const QString& title, int anchorY,
                        int anchorX, int contentHeight);
    void ShowTooltip();
    void HideTooltip();
    void SetFontName(const QString& name) { FontName = name; }
    void SetTextMargin(int margin) { MarginY = margin; }
    void SetOffsetY(int offset) { OffsetY = offset; }
    bool UpdateTooltip(int unused, int anchorX);
    void SetTooltipSizeAndPosition(int anchorX);
    void SetPicture(const QImage& picture);
    void Exit1Click(QObject*) { HideTooltip(); }
    // The bubble's outline with its arrow, in window coordinates.
    QPainterPath BubblePath() const;

    QImage Picture;
    int MarginX;
    int MarginY;
    int PictureGap;
    int TitleGap;
    int MaxWidth;
    QString Text;
    QString Title;
    int AnchorY = -1;
    int MaxWideWidth;
    QStringList TextLines;
    QStringList TitleLines;
    QPoint CursorPos;
    int OffsetY = 0;
    QString FontName = kInterfaceFace;
    double Scale;
    int TitleFontSize = 11;
    int TextFontSize = 10;
    uint32_t TextColor = 0xFF000000;
    int AnchorX = 0;
    int ContentHeight = -1;
    int OuterMargin;
    QRect WorkArea;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The steps of sizing the bubble.
    int TooltipWidth(bool& oneLineTitle);
    void SplitTooltipLines(int W, bool oneLineTitle);
    void TrimTextLines(int H);
    QFont FontOf(int points) const;
    void ShapeForDisplay();
    int m_lineHeight = 0;
};
