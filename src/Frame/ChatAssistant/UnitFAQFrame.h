#pragma once
// The canned-reply pane; refreshes its tree on event 133.
// Not built yet: each operation logs once and does nothing.

#include <QWidget>

class TFAQFrame : public QWidget {
public:
    explicit TFAQFrame(QWidget* owner = nullptr);
    ~TFAQFrame() override;
};
