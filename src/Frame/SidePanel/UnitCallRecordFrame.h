#pragma once
// The visitor's call records: the service's call-record page for a visitor.

#include <string>

#include "Frame/SidePanel/SidePageFrame.h"

namespace Quillmead::Vostrel {
class Visitor;
}  // namespace Quillmead::Vostrel

class TCallRecordFrame : public Quillmead::Vostrel::TSidePageFrame {
    Q_OBJECT
public:
    explicit TCallRecordFrame(QWidget* owner = nullptr);
    ~TCallRecordFrame() override;

    // Loads the visitor's page when its address changed or when forced; no visitor: blank.
    void Show(Quillmead::Vostrel::Visitor* visitor, bool forced);

    // appKey: the application key of the login answer.
    static std::string BuildCallRecordUrl(const Quillmead::Vostrel::Visitor* visitor,
                                          const std::string& appKey);
};
