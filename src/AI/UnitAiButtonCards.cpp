// The cards beside the AI button: the greeting card and the attention bubbles.

#include "AI/UnitAiAttentionBubble.h"
#include "AI/UnitAiButton.h"
#include "AI/UnitAiTooltipForm.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"

int TAiButton::BubbleCount() const {
    return TAiAttentionBubbleManager::GetInstance()->GetBubbleCount();
}

void TAiButton::MoveBubbles(QPoint anchor) {
    TAiAttentionBubbleManager::GetInstance()->SetAnchor(anchor.x(), anchor.y());
}

void TAiButton::AddBubble(QPoint anchor, const QString& text) {
    TAiAttentionBubbleManager* bubbles = TAiAttentionBubbleManager::GetInstance();
    bubbles->SetAnchor(anchor.x(), anchor.y());
    bubbles->AddBubble(text);
}

void TAiButton::ShowGreetingCard(const QString& text, QPoint above) {
    if (!m_tooltip) {
        m_tooltip = new TAiTooltipForm(this, m_scale);
        if (Quillmead::Vostrel::CurrentAgentFaces())
            m_tooltip->SetFontName(
                QString::fromStdString(Quillmead::Vostrel::CurrentAgentFaces().checks->GetFontName()));
    }
    // Centred on the cursor, its lower edge 4 px below the button's top edge.
    m_tooltip->SetTooltipInfo(QImage(), text, -1, above.y() + 4, QString());
    m_tooltip->ShowTooltip();
}

void TAiButton::HideGreetingCard() {
    if (m_tooltip) m_tooltip->HideTooltip();
}
