#pragma once
// The AI hint over an input tool (polishing, chat hosting): a one-line card with the AI picture
// at its left and a pointer at its bottom centre, standing centred above a point. It never takes
// the focus; its text is plain text, cut with an ellipsis past 400·s.
//
// User-interface thread only.

#include <QFont>
#include <QString>
#include <QWidget>

#include "AI/AiCardPainter.h"
#include "Controls/ControlFonts.h"

class TAiHintForm : public QWidget {
public:
    TAiHintForm(QWidget* owner, double scale);
    ~TAiHintForm() override;

    void SetHintText(const QString& text);
    QString HintText() const { return m_text; }
    // Centred above the screen point.
    void SetAnchor(int x, int y);
    // Top-most, not activated.
    void ShowHint();
    void HideHint();

    // Geometry at scale s (n·s is trunc(n * s)): the width for a text measured textWidth wide
    // (empty text: the picture only; a negative width stands for a failed measurement).
    static int HintWidth(const QString& text, double textWidth, double s);
    static int ContentHeight(double s);
    static int PointerHeight(double s);
    // The text's box in a hint of that width.
    static QRect TextBox(int width, double s);
    static QPoint PicturePos(double s);
    static AiCard::Look CardLook(int width, double s);
    QFont TextFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CalcSize();

    QString m_text;
    double m_scale = 1;
    int m_width = 0;
    int m_contentHeight = 0;
    QString m_fontName = kInterfaceFace;
};
