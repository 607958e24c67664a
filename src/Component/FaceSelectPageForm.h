#pragma once
// The emoticon picker: a pop-up that opens just above the chat input's emoticon button with one
// page for the face set and, for the program's own set, one page per custom group of the
// company. A click on an emoticon closes it and leaves the pick in SelectedLocalPath,
// SelectedServerPath and SelectedScale; a click outside closes it without one. Entitled
// operators import face packages (zip files) from it.
//
// The pager and the bottom buttons are a plain stack and tool buttons.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Component/Media/RichFace.h"

class QEventLoop;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace Quillmead::Vostrel {

struct AgentFaces;
class TTFaceSelectFrame;

class TFaceSelectPageForm : public QWidget {
    Q_OBJECT

public:
    // The largest picker: eight columns, the rows of a full page and the bar of page buttons.
    static constexpr int kWidth = 383;
    static constexpr int kHeight = 230;
    static constexpr int kPageHeight = 198;
    static constexpr int kBarHeight = 32;

    // service: the emoticon service to show (the process's one when null).
    explicit TFaceSelectPageForm(QWidget* owner = nullptr, TRichFace* service = nullptr);
    ~TFaceSelectPageForm() override;

    void SetLastPageIndex(int index) { LastPageIndex = index; }
    int GetActivePageIndex() const;
    // Builds the pages, places the picker above the point and runs it until it closes.
    void ShowFaceSelect(const QPoint& point, const std::string& faceSetName);

    std::string SelectedLocalPath;
    std::string SelectedServerPath;
    float SelectedScale = 1.0f;
    static bool FaceImportStarted;
    static bool DefinedFaceDeleted;

    // Operator type 5.
    static bool IsAdminOperator(const AgentFaces& agent);
    // The company switch of "5_23", and an administrator or the right of "1_9".
    static bool CanManageEmotions(const AgentFaces& agent);
    // The top-left corner for a picker of that size above the point.
    static QPoint Placement(const QPoint& point, const QSize& size);

    void BtnShowFaceClick();
    void BtnShowFaceOtherClick();
    // The import of a chosen package: false when it was refused (a message said why).
    bool ImportFacePackage(const std::string& path);
    // The import menu's command: the file dialog, then ImportFacePackage.
    void bsImportFacePackageClick();
    // A grid frame's group became empty: its page goes (later, the frame is in its handler).
    void NotifyGroupEmpty(TTFaceSelectFrame* frame);
    void RemoveActivePage();
    void ClosePicker();

    int PageCount() const;
    TTFaceSelectFrame* Frame(int page) const;
    QToolButton* FaceButton() const { return m_btnShowFace; }
    QToolButton* OtherButton() const { return m_btnShowFaceOther; }
    QToolButton* AddButton() const { return m_buttonAddFace; }
    TRichFace* Service() const { return m_service; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TTFaceSelectFrame* AddPage(const std::string& frameName);
    // Sizes the picker to the faces of its fullest page.
    void FitToFaces();
    void SetButtonSelected(QToolButton* button, bool selected);

    std::shared_ptr<TRichFace> m_processService;  // kept while the picker uses it
    TRichFace* m_service;
    QStackedWidget* m_pages = nullptr;
    QToolButton* m_btnShowFace = nullptr;
    QToolButton* m_btnShowFaceOther = nullptr;
    QToolButton* m_buttonAddFace = nullptr;
    QMenu* m_importMenu = nullptr;
    std::vector<QPointer<TTFaceSelectFrame>> PageFrames;
    int LastPageIndex = 0;
    QEventLoop* m_loop = nullptr;
    bool m_importing = false;  // hidden for the file dialog, not closed
};

}  // namespace Quillmead::Vostrel
