#pragma once
// The visitor's name-card page.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

namespace Quillmead::Vostrel {
class Visitor;
}  // namespace Quillmead::Vostrel

class TVisitorNameCardFrame : public TPlaceholderPane {
public:
    explicit TVisitorNameCardFrame(QWidget* owner = nullptr);
    ~TVisitorNameCardFrame() override;

    void Show(Quillmead::Vostrel::Visitor* visitor, bool forced);
};
