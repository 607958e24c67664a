#pragma once
// The notice box for the service's system notices: a small borderless window in the lower right
// corner of the primary screen's work area, above other programs, with a title, the wrapped notice
// text (scrolling when long) and, when asked, a help line whose link opens the support contact
// page in the operator's browser. Its close button destroys it.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "ui/UnitModalFormEx.h"

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;
class TImageButton;
class TShadowForm;

// Where the box goes: the lower right corner of the work area (the part of the screen no panel
// covers), so it sits just above a bottom panel and beside a side one.
QPoint NoticeBoxPlace(const QRect& workArea, const QSize& box);
// The help text as it stands before the link: with a blank after it where the script of the two
// spaces its words (Latin, Hangul), run on where it does not (Han, kana, full-width marks).
QString NoticeHelpTip(const QString& tip, const QString& link);
// The support contact address for the signed-in operator, every id percent-encoded.
std::string NoticeContactUrl(const std::string& server, const std::string& companyLoginId,
                             const std::string& loginId);

class TMessageBoxExForm : public TModalFormEx {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    static constexpr int kMaxTextHeight = 700;

    TMessageBoxExForm(QWidget* owner, bool contact, const QString& caption, const QString& content);
    ~TMessageBoxExForm() override;

    // modal: shown through the agent's modal rule (a pinned window leaves the top band meanwhile);
    // else shown beside the other windows, above the window it is kept above (KeepAbove) whatever
    // raises that. Then brought to the front.
    void ShowBox(bool modal);

    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* PanelTop = nullptr;
    QLabel* LabelTitle = nullptr;
    TImageButton* BtnMin = nullptr;
    TImageButton* ButtonClose = nullptr;
    QWidget* PanelText = nullptr;
    QPlainTextEdit* MemoContent = nullptr;
    QWidget* panlContactOp = nullptr;
    QLabel* labelHelpTip = nullptr;
    QLabel* LabelContact = nullptr;
    TShadowForm* shadowForm = nullptr;

    // What FormShow wrapped: the shown text and its height in pixels.
    const QString& WrappedText() const { return m_wrapped; }
    int WrappedHeight() const { return m_wrappedHeight; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps, in order.
    void BuildPicturePanel(QHBoxLayout* outer);
    void BuildTitleRow(QWidget* form, QVBoxLayout* column, const QString& caption);
    void BuildTextPanel(QWidget* form, QVBoxLayout* column);
    void BuildContactRow(QWidget* form, QVBoxLayout* column);
    void SetTextFonts();
    void LayOutForText();
    void LabelContactClick();

    bool showContact = false;
    QString m_content;
    QString m_wrapped;
    int m_wrappedHeight = 0;
    bool m_laidOut = false;
};
