#pragma once
// A double click on a widget as the window system delivers it. QTest's double click on a widget
// sends the second press alone and keeps the button held for every later QTest click of the
// process (a right click then comes with the left button down); the release follows here.

#include <QPointer>
#include <QTest>
#include <QWidget>

namespace Quillmead::Vostrel::Test {

inline void DoubleClick(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QPointer<QWidget> target(widget);
    QTest::mouseDClick(widget, button, {}, at);
    if (target)
        QTest::mouseRelease(target.data(), button, {}, at);
    else  // the double click closed it: the release has no widget left to reach
        QTestPrivate::qtestMouseButtons.setFlag(button, false);
}

}  // namespace Quillmead::Vostrel::Test
