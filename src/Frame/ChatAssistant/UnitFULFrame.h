#pragma once
// The canned-link pane; refreshes its tree on event 133.
// Not built yet: each operation logs once and does nothing.

#include <QWidget>

class TFULFrame : public QWidget {
public:
    explicit TFULFrame(QWidget* owner = nullptr);
    ~TFULFrame() override;
};
