#pragma once
// The canned-link pane; refreshes its tree on event 133.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

class TFULFrame : public TPlaceholderPane {
public:
    explicit TFULFrame(QWidget* owner = nullptr);
    ~TFULFrame() override;
};
