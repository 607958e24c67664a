#pragma once
// A one-line input field drawn as a rounded box that lights up in orange on hover and focus.
// Kinds: 0 a plain edit; 1 with a search picture that turns into a delete picture while there
// is text; 2 a number field with up and down pictures; 4 a face label that shows the text and
// turns into the edit when clicked. The number field keeps digits only and holds its value
// between 0 and MaxValue, so the up picture never runs past the largest value.

#include <QFrame>
#include <climits>

#include "Controls/ControlPictures.h"
#include "Controls/ControlsCommon.h"

class QLabel;
class QLineEdit;
class TImageButton;

class TInputEditEx : public QFrame {
    Q_OBJECT
public:
    explicit TInputEditEx(QWidget* owner = nullptr);

    void SetEditType(int type);
    int EditType() const { return m_editType; }
    QString GetText() const;
    void SetText(const QString& text);
    void SetFocus();
    void SetMaxValue(int value) { MaxValue = value < 0 ? 0 : value; }
    // The picture the control button shows: 2 delete, 3 search, -1 hidden.
    int ControlPicture() const;

    void ImgBtnSearchClick();
    void ImgBtnAddClick();
    void ImgBtnDownClick();

    QWidget* AdvPanelContent;
    TImageButton* ImgBtnCtr;
    QWidget* PanelAddAndDown;
    TImageButton* ImgBtnAdd;
    TImageButton* ImgBtnDown;
    QLineEdit* EditData;
    QWidget* AdvPanelFace;
    QLabel* LabelFace;

    TColor FocusColor = 0x0299FF;
    TColor GlowColor = 0xD0ECFF;
    bool HasFocus = false;
    bool FocusLook = false;
    bool MouseInContent = false;
    bool MouseInFace = false;
    bool DigitsOnly = false;
    int MaxValue = INT_MAX;
    TColor TextColor() const { return m_textColor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void EditDataChange();
    void UpdateCtrButton();
    void SetFocusState(bool focused);
    void UpdateEditLook(bool focused);
    void SetTextColor(TColor color);
    void ShowContent();
    int Value() const;
    void LayoutParts();
    int m_editType = 0;
    int m_ctrPicture = 3;
    TColor m_textColor = 0xD5D5D5;
    TImageList m_pictures{14, 14};
};
