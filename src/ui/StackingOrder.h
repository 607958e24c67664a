#pragma once
// The order in which the window manager stacks the program's windows, as it announces it to
// pagers and task bars (the X root window's _NET_CLIENT_LIST_STACKING).

#include <optional>

class QWidget;

namespace StackingOrder {

// Whether `upper`'s window stands above `lower`'s; none where that is not known: no X server or no
// manager that announces its order, or either window not listed (not shown).
std::optional<bool> Above(const QWidget* upper, const QWidget* lower);

}  // namespace StackingOrder
