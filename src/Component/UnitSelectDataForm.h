#pragma once
// The paste-choice window: a borderless modal window that previews the picture of a paste and
// offers to convert the paste to that picture or to keep the text; its title-bar close button
// ends the paste with nothing inserted. A 2-pixel band along the right and bottom edges resizes
// it, a press anywhere else moves it, and a soft shadow follows it.
//
// The answer is the modal result with SelectType: to picture 1 / 0, keep text 1 / 2, close 8 / 2.

#include <QDialog>
#include <QPointer>
#include <string>

#include "Component/RichShadowForm.h"
#include "Component/TCRichEdit.h"

class QLabel;

namespace Quillmead::Component {

class TColorButton;

class TUnitSelectDataForm : public QDialog {
    Q_OBJECT

public:
    static constexpr int mrOk = 1;
    static constexpr int mrClose = 8;

    explicit TUnitSelectDataForm(QWidget* owner = nullptr);
    ~TUnitSelectDataForm() override;

    void SetImagePath(const std::string& path) { ImagePath = path; }
    void SetFormLanguage(const SelectFormLanguage& language);

    int SelectType = 0;  // 0 convert to picture, 2 keep the text
    std::string ImagePath;
    SelectFormLanguage Texts;

    TColorButton* ToPictureButton() const { return m_toPicture; }
    TColorButton* KeepTextButton() const { return m_keepText; }
    TColorButton* CloseButton() const { return m_close; }
    TRichShadowForm* Shadow() const { return m_shadow; }
    QLabel* Preview() const { return m_preview; }
    QWidget* PreviewPanel() const { return m_previewPanel; }

    // Where the preview picture goes in the panel; keeps current for a square picture that does
    // not fit (and for an empty one).
    static QRect FitPreview(int pictureWidth, int pictureHeight, int panelWidth, int panelHeight,
                            const QRect& current);
    // The edges a press resizes: the 2-px bands at the right and the bottom (screen coordinates).
    static Qt::Edges HitTest(const QPoint& screen, const QRect& frame);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FitImage();
    void Choose(int selectType, int result);

    QWidget* m_title = nullptr;
    QLabel* m_titleLabel = nullptr;
    QWidget* m_previewPanel = nullptr;
    QLabel* m_preview = nullptr;
    QWidget* m_bottom = nullptr;
    TColorButton* m_toPicture = nullptr;
    TColorButton* m_keepText = nullptr;
    TColorButton* m_close = nullptr;
    QPointer<TRichShadowForm> m_shadow;
    QSize m_pictureSize;
};

}  // namespace Quillmead::Component
