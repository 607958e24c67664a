#pragma once
// A white 35-pixel bar for the top of a borderless window: a bold caption on the left, a light
// line along its bottom edge and up to three window buttons on the right. The owner reacts to
// the buttons through their click events; the bar does nothing to the window itself.

#include <QWidget>
#include <cstdint>

#include "Controls/ControlsCommon.h"

enum TbStytle : uint8_t { tbsMin = 0, tbsMax = 1, tbsClose = 2 };
// A set of title-bar buttons: bit n for value n.
using TbStytles = uint8_t;
constexpr TbStytles TbSet(TbStytle s) {
    return static_cast<TbStytles>(1u << s);
}

class TCTitleButton : public QWidget {
    Q_OBJECT
public:
    explicit TCTitleButton(QWidget* owner = nullptr);
    // The glyph box for a button of that size.
    static QRect GlyphBox(int width, int height, float widthRatio, float heightRatio);

    int ButtonKind = 0;  // 0 minimise, 1 maximise, 2 close; others paint nothing
    float GlyphWidthRatio = 0.375f;
    float GlyphHeightRatio = 5.0f / 13.0f;
    bool Hot = false;
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

class TCSetTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TCSetTitleBar(QWidget* owner = nullptr);

    void SetStyles(const TbStytles& styles);
    TbStytles Styles() const { return m_styles; }
    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }
    TNotifyEvent GetOnMinClick() const { return MinButton->OnClick; }
    void SetOnMinClick(TNotifyEvent e) { MinButton->OnClick = std::move(e); }
    TNotifyEvent GetOnMaxClick() const { return MaxButton->OnClick; }
    void SetOnMaxClick(TNotifyEvent e) { MaxButton->OnClick = std::move(e); }
    TNotifyEvent GetOnCloseClick() const { return CloseButton->OnClick; }
    void SetOnCloseClick(TNotifyEvent e) { CloseButton->OnClick = std::move(e); }

    int TextLeft = 18;
    int LineInset = 0;
    TCTitleButton* MinButton;
    TCTitleButton* MaxButton;
    TCTitleButton* CloseButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeButtons();
    TbStytles m_styles = 0;
    QString m_caption;
};
