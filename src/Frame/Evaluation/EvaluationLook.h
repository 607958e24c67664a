#pragma once
// The looks the evaluation windows' fields share: the caption of a required field, the memo
// boxes and the grade box.

#include <QString>

#include "ui/Palette.h"

namespace EvaluationLook {

// A colour as these windows write it into their markup and style sheets: "#RRGGBB", upper case.
inline QString Hex(const QColor& c) {
    return c.name(QColor::HexRgb).toUpper();
}

// A required field's caption: a red star before the text (the text escaped).
inline QString RequiredCaption(const QString& text) {
    return QStringLiteral("<FONT color=\"%1\">*</FONT><FONT color=\"%2\"> %3</FONT>")
        .arg(Palette::Css(Palette::Warning), Palette::Css(Palette::Black), text.toHtmlEscaped());
}

// A memo box: framed, orange while it has the focus, pale while disabled (and then framed in
// light grey when `framedWhenDisabled`).
inline QString MemoStyle(bool framedWhenDisabled) {
    QString css = QStringLiteral(
                      "QPlainTextEdit{border:1px solid %1;border-radius:3px;background:%2;}"
                      "QPlainTextEdit:focus{border:1px solid %3;}")
                      .arg(Palette::Css(Palette::FieldBorder), Palette::Css(Palette::White),
                           Palette::Css(Palette::Accent));
    if (framedWhenDisabled)
        return css + QStringLiteral("QPlainTextEdit:disabled{background:%1;border:1px solid %2;}")
                         .arg(Palette::Css(Palette::BackgroundPale), Palette::Css(Palette::BorderLight));
    return css + QStringLiteral("QPlainTextEdit:disabled{background:%1;}")
                     .arg(Palette::Css(Palette::BackgroundPale));
}

// A memo inside the panel its border decorator paints: no frame of its own, white, pale while
// disabled (as the border's inside then).
inline QString BorderedMemoStyle() {
    return QStringLiteral("QPlainTextEdit{border:none;background:%1;}QPlainTextEdit:disabled{background:%2;}")
        .arg(Palette::Css(Palette::White), Palette::Css(Palette::BackgroundPale));
}

// The height of the evaluation window's grade select box.
inline constexpr int kGradeBoxHeight = 36;

// The grade box: pale, without a frame.
inline QString GradeBoxStyle() {
    return QStringLiteral("QComboBox{background:%1;border:none;padding:4px;}")
        .arg(Palette::Css(Palette::BackgroundPale));
}

}  // namespace EvaluationLook
