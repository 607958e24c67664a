#pragma once
// The visitor grid: search, rows of the agent's visitors, channel icons, the list's menu.
// Not built yet: each operation logs once and does nothing, except that the refresh timer
// already runs and every refresh tells OnRefreshed (the title bar's queue counters follow it).

#include <QTimer>
#include <functional>
#include <string>

#include "ui/PlaceholderPane.h"

class TVisitorListFrame : public TPlaceholderPane {
public:
    explicit TVisitorListFrame(QWidget* owner = nullptr);
    ~TVisitorListFrame() override;

    std::string SearchText() const;
    void UpdateScrollBar();
    void UpdateCurVisitor();
    void DealNextOrPrevChattingWithMeVisitor();
    void UpdatePopupMenuItems();
    void UpdateMenuVisibility();
    void UpdateVisitorInfoToUI();
    // Channel icons by name (an MD5 text).
    void AddChannelImage(const std::string& name, const std::string& path);
    void RemoveChannelImage(const std::string& name);
    bool HasChannelImage(const std::string& name) const;

    // Run after every refresh of the list (the owner rebuilds the title bar's queue lists).
    std::function<void()> OnRefreshed;
    // Refreshes the list every second.
    QTimer* VisitorListFrameTimer = nullptr;
};
