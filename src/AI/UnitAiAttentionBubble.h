#pragma once
// The attention bubbles beside the AI button: when the service's AI notices something the
// operator should attend to, its tip shows as a small card that leaves by itself after five
// seconds. The manager keeps at most three, stacked upwards from an anchor point (the newest
// lowest, right-aligned at the anchor, 10 px apart). Texts are plain text.
//
// User-interface thread only.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "AI/AiCardPainter.h"
#include "Controls/ControlFonts.h"

class TAiAttentionBubble : public QWidget {
public:
    TAiAttentionBubble(QWidget* owner, double scale);
    ~TAiAttentionBubble() override;

    // Stores the text, sizes the bubble to it and repaints when shown.
    void SetMessage(const QString& text);
    QString Message() const { return m_message; }
    // The point becomes the bubble's lower right corner.
    void PlaceAt(int x, int y);
    void SetOnClose(std::function<void(TAiAttentionBubble*)> onClose);
    // Shown without activation; the five-second life starts.
    void ShowBubble();
    void HideBubble();
    bool Expired() const { return m_expired; }
    int BubbleWidth() const { return m_width; }
    int BubbleHeight() const { return m_height; }

    // Geometry at scale s (sizes written n·s are trunc(n * s)).
    static int Width(double s);
    // The height for a text whose laid-out height is textHeight; a negative height stands for a
    // failed measurement.
    static int HeightFor(double textHeight, double s);
    // The text's box inside a bubble of the size.
    static QRectF TextBox(const QSize& size, double s);
    static AiCard::Look CardLook(const QSize& size, double s);
    // The font and the wrapping rule the bubble lays its text out with.
    QFont TextFont() const;
    static int TextFlags();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CalcHeight();
    void OnLifeTimer();

    QString m_message;
    double m_scale = 1;
    std::function<void(TAiAttentionBubble*)> m_onClose;
    QTimer m_lifeTimer;
    int m_width = 0;
    int m_height = 0;
    bool m_expired = false;
    QString m_fontName = kInterfaceFace;
    int m_fontSize = 12;
};

class TAiAttentionBubbleManager {
public:
    static constexpr int kMaxBubbles = 3;
    static constexpr int kMaxLength = 30;  // UTF-16 units
    static constexpr int kGap = 10;

    static TAiAttentionBubbleManager* GetInstance();

    // Whether the text may be shown: not blank, at most 30 units long (a longer one is logged).
    static bool ValidateMessage(const QString& text);
    void AddBubble(const QString& text);
    // Moves every bubble with the anchor (screen coordinates).
    void SetAnchor(int x, int y);
    int GetBubbleCount() const;
    QPoint Anchor() const { return {m_anchorX, m_anchorY}; }
    double Scale() const { return m_scale; }

    // Closes every bubble: the button they point at is going.
    void CloseAll();
    // Tests: the bubbles, oldest first; removing all of them; a scale for the next bubbles.
    std::vector<TAiAttentionBubble*> Bubbles() const;

private:
    friend struct AiAttentionBubbleTestAccess;
    TAiAttentionBubbleManager();
    void ArrangeBubbles();
    void RemoveOldest();
    void RemoveBubble(TAiAttentionBubble* bubble);
    void OnBubbleClosed(TAiAttentionBubble* bubble);
    void OnSweepTimer();
    // Hides the bubble and lets it leave once the event loop is back (it may be inside its own
    // timer event).
    static void Dispose(TAiAttentionBubble* bubble);

    std::vector<QPointer<TAiAttentionBubble>> m_bubbles;
    QTimer* m_sweepTimer = nullptr;
    int m_anchorX = 200;
    int m_anchorY = 200;
    double m_scale = 1;
};
