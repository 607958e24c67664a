#pragma once
// The component package's owner-drawn push button: a rounded flat-coloured face with a centred
// caption and separate fill and edge colours for the normal, hot, pressed and disabled states,
// or, in picture mode, one of four pictures for the same states. A double click counts as a
// second press.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <array>

namespace Quillmead::Component {

enum EMBTNIMG { EMBTNIMG_NORMAL = 0, EMBTNIMG_HOT = 1, EMBTNIMG_PRESSED = 2, EMBTNIMG_DISABLED = 3 };

class TColorButton : public QPushButton {
    Q_OBJECT

public:
    struct FaceColors {
        QColor fill = Qt::black;
        QColor edge = Qt::black;
    };
    enum class Drawn { Nothing, Face, Picture };

    explicit TColorButton(QWidget* parent = nullptr);

    void SetImageBtn(bool on);
    bool IsImageBtn() const { return m_pictureMode; }
    // Takes pictures 0..3 of the list (normal, hot, pressed, disabled); missing ones draw nothing.
    void SetImageList(const QList<QPixmap>& images);
    bool GetBtnBitmap(int index, QPixmap& bitmap) const;
    void SetButtonStyle(bool isDefault);

    FaceColors Normal;
    FaceColors Hot;
    FaceColors Pressed;
    FaceColors Disabled;

    // The state drawn now: the picture index, or the colours of the face.
    int CurrentPictureIndex() const;
    FaceColors CurrentColors() const;
    bool IsHovered() const { return m_hover; }
    // What the last paint drew.
    Drawn LastDrawn() const { return m_lastDrawn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void DoDrawButtonText(class QPainter& painter);
    void DoDrawButtonFace(class QPainter& painter);

    bool m_hover = false;
    bool m_pictureMode = false;
    bool m_default = false;
    QList<QPixmap> m_imageList;
    std::array<QPixmap, 4> m_bitmaps;
    Drawn m_lastDrawn = Drawn::Nothing;
};

}  // namespace Quillmead::Component
