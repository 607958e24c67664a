#pragma once
// The AI tooltip card (the AI button's greeting): an optional picture, an optional title and
// wrapped plain text on a gradient card with a soft shadow, centred above the anchor (below it
// near the top of the screen) and kept inside its monitor's work area. It takes no focus and
// lets the mouse pass through.
//
// User-interface thread only.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "AI/AiCardPainter.h"
#include "Controls/ControlFonts.h"

class TAiTooltipForm : public QWidget {
public:
    TAiTooltipForm(QWidget* owner, double scale);
    ~TAiTooltipForm() override;

    void SetFontName(const QString& name);
    // x < 1: centred on the cursor; y == -1: above the cursor.
    void SetTooltipInfo(const QImage& picture, const QString& text, int x, int y, const QString& title);
    void ShowTooltip();
    void HideTooltip();

    QStringList TextLines() const { return m_textLines; }
    QStringList TitleLines() const { return m_titleLines; }
    double Scale() const { return m_scale; }

    // The pure steps of the layout at scale s.
    struct Widths {
        int width = 0;
        bool titleOneLine = false;  // a non-empty title is one line; else wrapped to the width
    };
    // titleWidest and textWidest: the widest line of each (0 when empty); pictureGap: 4·s with a
    // picture, else 0.
    static Widths LayoutWidth(int titleWidest, int textWidest, int pictureGap, double s);
    static int LayoutHeight(int lines, bool hasTitle, double s);
    // The window's top left; workArea: that of the monitor holding the window, when one does.
    static QPoint LayoutPosition(int width, int height, int x, int y, QPoint cursor,
                                 std::optional<QRect> workArea, double s);
    static AiCard::Look CardLook(const QSize& size, double s);

    QFont TitleFont() const;
    QFont TextFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The program losing activation hides the card.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct AiTooltipTestAccess;
    void SetTooltipSizeAndPosition(int x);

    QImage m_picture;
    int m_pictureGap = 0;
    QString m_text;
    QString m_title;
    int m_y = -1;
    int m_x = 0;
    QStringList m_textLines;
    QStringList m_titleLines;
    QString m_fontName = kInterfaceFace;
    double m_scale = 1;
    std::optional<QPoint> m_cursorOverride;  // the position the layout reads; unset: the real cursor
    bool m_filtering = false;
};
