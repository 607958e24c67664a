#pragma once
// The AI hint pop-up over the input tools (polishing, chat hosting).
// Not built yet: each operation logs once and does nothing.

#include <QString>
#include <QWidget>

class TAiHintForm : public QWidget {
public:
    TAiHintForm(QWidget* owner, double scale);
    ~TAiHintForm() override;

    void SetHintText(const QString& text);
    // Centred above the screen point.
    void SetAnchor(int x, int y);
    // Top-most, not activated.
    void ShowHint();
    void HideHint();

private:
    QString m_text;
};
