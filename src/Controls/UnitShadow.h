#pragma once
// The drop-shadow window: a borderless, translucent, click-through companion window that paints
// a soft ring around a borderless owner window. The owner sizes, places, stacks, repaints, shows
// and frees it (or lets BindOwner do those steps on its events). The owner's own rectangle stays
// fully transparent.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "Controls/ControlsCommon.h"
#include "ui/Palette.h"

class TShadowForm : public QWidget {
    Q_OBJECT
public:
    // The shadow lives as long as its owner: it is deleted when the owner is.
    explicit TShadowForm(QWidget* AOwner);
    ~TShadowForm() override;

    // 0: width 26, alpha 66, radius 13 (main, login and message windows); 1: width 20, alpha 41,
    // radius 10 (dialogs and popups); other values are recorded only. A repeated style does
    // nothing; no style is set before the first call, so style 0 applies too.
    void SetShadowStyle(int style);
    // While set, the owner being hidden does not hide the shadow.
    void SetKeepVisible(bool keep) { KeepVisible = keep; }
    // Repaints the whole window at its current size (the ring is drawn again only when its size
    // or look changed); false for an empty size.
    bool UpdateShadow(int unused = 100);
    void Exit1Click(QObject* sender) { hide(); }

    // Owner steps 3 and 4: the size and place around the owner's frame.
    void PlaceAround(const QRect& ownerFrame);
    // Owner steps 5 and 6: repaint, show and keep the owner above the shadow.
    void ShowBelowOwner();
    // Placed and shown around `body` (the owner's frame where the owner places it itself), the
    // soft band overlapping it by `overlap` pixels; uncomposited, a plain outline right around it.
    void ShowAround(const QRect& body, int overlap);
    // Does the owner's steps on the owner's show, move, resize, hide and close.
    void BindOwner(int style);

    const QImage& ShadowImage() const { return m_image; }
    QWidget* Owner() const { return m_owner; }

    bool KeepVisible = false;
    int ShadowStyle = -1;
    uint32_t ShadowColor = Palette::ShadowMid.rgba();
    int CornerRadius = 12;
    int ShadowWidth = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The ring's width: the shadow's, or one pixel for the plain outline.
    int Margin() const;
    QImage Render() const;

    QPointer<QWidget> m_owner;
    bool m_plain = false;  // no compositing manager: a plain outline instead of the soft ring
    QImage m_image;
    // What m_image was drawn for: showing again unchanged reuses it.
    struct Look {
        QSize size;
        bool plain = false;
        int width = 0, radius = 0;
        uint32_t color = 0;
        bool operator==(const Look&) const = default;
    } m_drawn;
    Look CurrentLook() const { return {size(), m_plain, ShadowWidth, CornerRadius, ShadowColor}; }
    bool m_bound = false;
};
