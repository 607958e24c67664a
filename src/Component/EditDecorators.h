#pragma once
// Two attachable decorators that give plain edit and memo boxes the look of the service's web
// forms. Both watch their controls through event filters and keep non-owning pointers; they
// are children of the control they serve, so they go away with it.
//
// CAutoEditEx: a grey hint shown as the box's text while it is empty (callers compare the
// text with the hint, or read TypedText), cleared on the first key and shown again when the box
// is emptied with Backspace or Delete or left empty; optionally digits only. While the hint
// shows, the box carries the property "hintShown", by which the style file greys the hint where
// a style sheet sets the text colour.
// CMemoBorderDrawEx: a rounded border painted on the panel around a memo in three looks,
// normal, hovered and focused, with a grey inner fill when the memo is disabled.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/Palette.h"

class QLineEdit;
class QTextEdit;

namespace Quillmead::Vostrel {

class CAutoEditEx : public QObject {
    Q_OBJECT
public:
    CAutoEditEx(QLineEdit* edit, const QString& hintText);
    CAutoEditEx(QTextEdit* edit, const QString& hintText);

    bool SetDigitsOnly(bool flag) { return DigitsOnly = flag; }
    // What the creator does after attaching: the hint as the text, in the hint colour.
    void ShowHint();
    QString Text() const;
    // What the operator typed: empty while the hint shows.
    QString TypedText() const;

    static QColor HintColor() { return Palette::PlaceholderGrey; }
    static constexpr const char* kHintProperty = "hintShown";

    const QString HintText;
    bool DeletingKey = false;
    bool DigitsOnly = false;
    // true when the operator clicks, presses a key in or enters the box, false when it loses
    // the focus.
    std::function<void(bool active)> OnFocusNotify;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CAutoEditEx(QWidget* box, QLineEdit* line, QTextEdit* memo, const QString& hintText);
    void OnChange();
    void OnEnter();
    void Notify(bool active);
    void FocusBox();
    void SetText(const QString& text);
    void SetTextColor(const QColor& color);
    void SetCaret(bool atEnd);

    QPointer<QWidget> m_box;
    QLineEdit* m_line;
    QTextEdit* m_memo;
    bool m_changing = false;
};

class CMemoBorderDrawEx : public QObject {
    Q_OBJECT
public:
    struct Shape {
        QRect rect;  // left, top, right, bottom as given (right/bottom exclusive edges)
        int radius;
        QColor color;
        bool fill;
    };

    CMemoBorderDrawEx(QWidget* memo, QWidget* panel, float scale = 1.0f);

    void RepaintBorder();
    // What the next paint draws, in order, after the white background.
    std::vector<Shape> BorderShapes();

    const float ScaleFactor;
    bool MemoFocused = false;
    bool MemoHovered = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint();
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_memo;
};

}  // namespace Quillmead::Vostrel
