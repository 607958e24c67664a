#pragma once
// The visitor side panel: tab pages of the visitor's name card, work orders, call records and dynamic pages.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

class TVisitorNameCardFrame;
class TWorkSheetFrame;
class TCallRecordFrame;

class TVisitorChatOperationUpFrame : public TPlaceholderPane {
public:
    explicit TVisitorChatOperationUpFrame(QWidget* owner = nullptr);
    ~TVisitorChatOperationUpFrame() override;

    void CreateChromiumFrame();
    void ParkDynamicPages(QWidget* parking);
    void RestoreDynamicPages();
    void RefreshTabPage(bool forced);

    // Null until created.
    TVisitorNameCardFrame* NameCardFrame = nullptr;
    TWorkSheetFrame* WorkSheetFrame = nullptr;
    TCallRecordFrame* CallRecordFrame = nullptr;
};
