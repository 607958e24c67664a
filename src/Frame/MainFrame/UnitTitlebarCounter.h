#pragma once
// A queue counter or the contact button of the main window's title bar: a pill with curved
// corners showing a picture and a one-line text (ellipsis when it does not fit). The text is
// the counter's hint, which its owner keeps up to date; the pill lightens under the mouse.

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include "ui/Palette.h"

class TTitlebarCounter : public QAbstractButton {
    Q_OBJECT
public:
    explicit TTitlebarCounter(QWidget* parent = nullptr);

    // The text shown (and the tool tip, as plain text).
    void SetHintText(const QString& text);
    QString HintText() const { return m_hint; }
    // As wide as `width` where the bar has room; narrower, down to a picture and a few letters
    // of the elided text, where it has not.
    void SetWidth(int width);
    // The picture by name (ui/pictures), drawn in the ink; "" draws none.
    void SetPicture(const QString& name);
    QString Picture() const { return m_picture; }
    // The text and picture ink: enabled, disabled, and under the mouse (invalid: as enabled).
    void SetTextColors(const QColor& enabled, const QColor& disabled, const QColor& hot = QColor());
    void SetFill(const QColor& fill, const QColor& hotFill);
    bool IsHot() const { return m_hot; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void FitMinimumWidth();
    int m_width = 97;
    QString m_hint;
    QString m_picture;
    QColor m_text = Palette::Black;
    QColor m_disabledText = Palette::GreySteel;
    QColor m_hotText;
    QColor m_fill = Palette::PanelGrey;
    QColor m_hotFill = Palette::White;
    bool m_hot = false;
};
