#pragma once
// What the attention bubbles' tests do to the manager: take every bubble away and set the scale;
// only they include it.

#include "AI/UnitAiAttentionBubble.h"
#include "ui/PopupWindow.h"

struct AiAttentionBubbleTestAccess {
    // Closes every bubble at once and puts the sweep on its short clock.
    static void RemoveAll(TAiAttentionBubbleManager& manager) {
        for (auto& b : manager.m_bubbles) TAiAttentionBubbleManager::Dispose(b.data());
        manager.m_bubbles.clear();
        manager.m_sweepTimer->setInterval(Popup::Interval(100));
    }
    // The scale the bubbles are laid out at (0 or less: 1).
    static void SetScale(TAiAttentionBubbleManager& manager, double scale) {
        manager.m_scale = scale > 0 ? scale : 1.0;
    }
};
