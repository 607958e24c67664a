#pragma once
// The placeholder of a page that is still loading: grey bars where the page's header, side
// list and rows will be, painted in the window's own colours.

#include <QWidget>

namespace Quillmead::Vostrel {

class TSkeletonFrame : public QWidget {
    Q_OBJECT
public:
    explicit TSkeletonFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace Quillmead::Vostrel
