#pragma once
// The tip beside an AI setting that shows what the feature looks like in use: a white card with
// an arrow on its left edge and a soft shadow, holding one sample picture (0: the conversation
// recap, 1: the text correction, anything else: none). The owner sizes and places it; it is
// shown without activation.
//
// User-interface thread only.

#include <QWidget>

#include "AI/AiCardPainter.h"

class TAIEffectImgTipForm : public QWidget {
public:
    TAIEffectImgTipForm(QWidget* owner, double scale);
    ~TAIEffectImgTipForm() override;

    void SetImageType(int imageType);
    int ImageType() const { return m_imageType; }
    void ShowTip();
    void HideTip();
    // Repaints the tip; false when it cannot be presented (not created).
    bool UpdateLayered();

    // Geometry at the tip's scale (values of 1 or less count as 1).
    static int ShadowWidth(double scale);
    static int Radius(double scale);
    static QPoint PicturePos(double scale);
    // The sample picture's size: 280 x 240 at scale 1, growing with the tip the owner sizes.
    static QSize PictureSize(double scale);
    static AiCard::Look CardLook(const QSize& size, double scale);
    // The picture's name for the type; empty for none.
    static QString PictureName(int imageType);

protected:
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double m_scale = 1;
    int m_imageType = 0;
};
