#pragma once
// The selection frame of the capture window: an orange 2-pixel outline whose mouse messages
// drive the selection (the frame is the only place that selects, moves, resizes and draws).

#include <QWidget>

namespace Quillmead::Vostrel {

class TScreenCaptureForm;

class TCaptureFrame : public QWidget {
    Q_OBJECT

public:
    explicit TCaptureFrame(TScreenCaptureForm* form);
    // The inner rectangle, 2 px inside the frame, in the window's coordinates.
    QRect Inner() const { return m_inner; }
    void SetInner(const QRect& inner) { m_inner = inner; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Forward(QMouseEvent* event);
    TScreenCaptureForm* m_form;
    QRect m_inner;
};

}  // namespace Quillmead::Vostrel
