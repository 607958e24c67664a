#pragma once
// What the attention bubbles' tests do to the manager: take every bubble away and set the scale;
// only they include it.

class TAiAttentionBubbleManager;

struct AiAttentionBubbleTestAccess {
    // Closes every bubble at once and puts the sweep on its short clock.
    static void RemoveAll(TAiAttentionBubbleManager& manager);
    // The scale the bubbles are laid out at (0 or less: 1).
    static void SetScale(TAiAttentionBubbleManager& manager, double scale);
};
