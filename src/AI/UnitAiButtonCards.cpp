// The cards beside the AI button: the greeting card and the attention bubbles.

#include "AI/UnitAiButton.h"

int TAiButton::BubbleCount() const {
    return 0;
}

void TAiButton::MoveBubbles(QPoint) {}

void TAiButton::AddBubble(QPoint, const QString&) {}

void TAiButton::ShowGreetingCard(const QString&, QPoint) {}

void TAiButton::HideGreetingCard() {}
