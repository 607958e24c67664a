#pragma once
// The text-correction suggestion card of the chat input: over a marked word it shows the title
// row (icon and "文字纠错"), the suggested replacement on one or more lines (struck through when
// the suggestion deletes the word) and an accept icon, on a white card with a pointer at its
// bottom edge and a soft shadow. A click on the suggestion hands its text (empty for a deletion)
// to OnChoose and closes the card; a click elsewhere on the card does nothing; a press anywhere
// else in the program, or the program losing activation, closes it without accepting. It takes
// its clicks without being activated. Texts are plain text.
//
// User-interface thread only.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "AI/AiCardPainter.h"
#include "Controls/ControlFonts.h"

class TAiCorrectTooltipForm : public QWidget {
public:
    // No owner: a top-level card.
    TAiCorrectTooltipForm(QWidget* owner, double scale);
    ~TAiCorrectTooltipForm() override;

    void SetFontName(const QString& name);
    // The suggestion and the title; the anchor (and x, y) are kept for the caller's sake only.
    void SetContent(const QWidget* anchor, const QString& suggestion, int x, int y, const QString& title);
    // Without activation, its bottom at y, the pointer near x; strike: the suggestion deletes.
    void ShowAt(int x, int y, bool strike);
    void HideTip();
    bool IsShowing() const { return m_showing; }

    std::function<void(const QString& text)> OnChoose;
    std::function<void()> OnClose;

    // What the operator sees, for tests.
    QStringList SuggestionLines() const { return m_lines; }
    QRect AcceptArea() const { return m_acceptArea; }
    bool Hovering() const { return m_hovering; }
    bool Strike() const { return m_strike; }

    // The pure layout at scale s (values of 1 or less count as 1) for n suggestion lines.
    struct Layout {
        QSize size;
        QRect acceptArea;  // window coordinates
    };
    static Layout LayoutFor(int lines, double s);
    static int WrapWidth(double s);
    // The window's top left for ShowAt(x, y).
    static QPoint PlaceFor(int x, int y, int height, double s);
    static AiCard::Look CardLook(const QSize& size, double s);
    QFont TitleFont() const;
    QFont TextFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutSuggestion();
    void SetHovering(bool hovering);

    QString m_text;
    QString m_title;
    int m_x = -1;
    int m_y = -1;
    QStringList m_lines;
    QString m_fontName = kInterfaceFace;
    double m_scale = 1;
    QRect m_acceptArea;
    bool m_hovering = false;
    bool m_showing = false;
    bool m_strike = false;
    bool m_filtering = false;
};
