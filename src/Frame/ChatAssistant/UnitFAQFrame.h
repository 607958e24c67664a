#pragma once
// The canned-reply pane; refreshes its tree on event 133.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

class TFAQFrame : public TPlaceholderPane {
public:
    explicit TFAQFrame(QWidget* owner = nullptr);
    ~TFAQFrame() override;
};
