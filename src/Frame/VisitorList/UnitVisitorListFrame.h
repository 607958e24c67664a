#pragma once
// The visitor grid: search, rows of the agent's visitors, channel icons, the list's menu.
// Not built yet: each operation logs once and does nothing.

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
};
