#pragma once
// The one-line search field at the top of many lists: an edit with a grey tips text while it is
// empty, a one-pixel line under it that changes colour on hover and focus, and a small picture
// button at its right end. The frame only keeps the look; hosts connect to the edit and the
// button themselves. The tips are the edit's placeholder: the text itself never holds them, so a
// host reading the text while the tips show reads an empty text, and a typed text equal to the
// tips is a real text.

#include <QFrame>

#include "Controls/ControlsCommon.h"

class QLineEdit;
class TImageButton;

class TSearchBoxFrame : public QFrame {
    Q_OBJECT
public:
    explicit TSearchBoxFrame(QWidget* owner = nullptr);
    ~TSearchBoxFrame() override;

    void SetEditTips(const QString& tips);
    QString EditTips() const { return m_editTips; }
    // The focused or unfocused look, for an edit; any other control is left alone.
    void SetEditText(QWidget* control, bool focused);
    TColor LineColor() const { return m_lineColor; }
    TColor TextColor() const { return m_textColor; }

    QWidget* panelBottom = nullptr;
    QLineEdit* edtSearch = nullptr;
    TImageButton* btnClear = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void edtSearchChange();
    void SetLine(TColor color);
    void SetTextColour(TColor color);
    QString m_editTips;
    TColor m_lineColor = 0xEBE7E7;
    TColor m_textColor = 0x454545;
};
