#pragma once
// The visitor's call-record page.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

namespace Quillmead::Vostrel {
class Visitor;
}  // namespace Quillmead::Vostrel

class TCallRecordFrame : public TPlaceholderPane {
public:
    explicit TCallRecordFrame(QWidget* owner = nullptr);
    ~TCallRecordFrame() override;

    void Show(Quillmead::Vostrel::Visitor* visitor, bool forced);
};
