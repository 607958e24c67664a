#pragma once
// The text-correction suggestion tooltip of the chat input.
// Not built yet: each operation logs once; it is never shown.

#include <QString>
#include <QWidget>
#include <functional>

class TAiCorrectTooltipForm : public QWidget {
public:
    // No owner: a top-level tool tip.
    TAiCorrectTooltipForm(QWidget* owner, double scale);
    ~TAiCorrectTooltipForm() override;

    void SetFontName(const QString& name);
    void SetContent(const QWidget* anchor, const QString& suggestion, int width, int height,
                    const QString& title);
    // Without activation, its bottom at y.
    void ShowAt(int x, int y, bool noSuggestion);
    void HideTip();
    bool IsShowing() const;

    std::function<void(const QString& text)> OnChoose;
    std::function<void()> OnClose;
};
