#pragma once
// The visitor's work-order page.
// Not built yet: each operation logs once and does nothing.

#include <string>

#include "ui/PlaceholderPane.h"

namespace Quillmead::Vostrel {
class Visitor;
}  // namespace Quillmead::Vostrel

class TWorkSheetFrame : public TPlaceholderPane {
public:
    explicit TWorkSheetFrame(QWidget* owner = nullptr);
    ~TWorkSheetFrame() override;

    void Show(Quillmead::Vostrel::Visitor* visitor, bool forced, const std::string& extraParams);
};
