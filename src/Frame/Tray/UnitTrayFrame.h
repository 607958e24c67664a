#pragma once
// The tray icon and its menu; its exit item posts the exit event.
// Not built yet: each operation logs once and does nothing.

#include "ui/PlaceholderPane.h"

class TTrayFrame : public TPlaceholderPane {
public:
    explicit TTrayFrame(QWidget* owner = nullptr);
    ~TTrayFrame() override;

    void InitLanguage();
    void StopAutoStatusTimer();
    void SetTrayIconVisible(bool visible);
    // Whether a tray icon stands for the program: without one a hidden main window would be out of reach.
    bool HasTrayIcon() const;
};
