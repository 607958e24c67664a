/*
 * Runs a popup emoticon picker as a blocking call: ShowFaceSelect builds the pages, fits and
 * places the window, then spins a nested event loop until the picker is hidden. Page 0 holds the
 * channel's own set and the pages after it hold custom groups, an order the two tab buttons rely
 * on. Hiding the window normally ends the loop, but the import path hides it on purpose and so has
 * to end the loop itself. Static flags record imports and deletions during a run, and closing
 * reads them to decide whether the custom emoticons must be requested again.
 */
#include "Component/FaceSelectPageForm.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Component/EmotionWaitForm.h"
#include "Component/FaceSelectFrame.h"
#include "Component/Media/ImageFormat.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentSends.h"
#include "model/VisitorTypes.h"
#include "session/RightIndex.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

// Both flags are shared by all pickers. ShowFaceSelect clears them before it can return early, so
// a run that never gets past the wait leaves no stale state for closeEvent.
bool TFaceSelectPageForm::FaceImportStarted = false;
bool TFaceSelectPageForm::DefinedFaceDeleted = false;

namespace {

constexpr size_t kSwitchManageEmotions = 8;  // function code "5_23"

QString PageText(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string Text(const char* section, const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText(section, key, def);
}

// Buttons come out checkable because two of the three act as tabs; the caller switches that off
// for the one that only opens a menu.
QToolButton* BottomButton(QWidget* parent, const char* picture, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setFixedSize(32, 32);
    b->setIcon(Pictures::Icon(picture));
    b->setIconSize(QSize(20, 20));
    // The page tabs' looks: the bar's grey at rest, darker under the mouse, white when chosen.
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"
                                    "QToolButton:hover { background: %1; }"
                                    "QToolButton:checked { background: white; }")
                         .arg(Palette::Css(Palette::FacePageHover)));
    b->setCheckable(true);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

// Without a service the picker holds the process-wide one through m_processService, and m_service
// is the plain pointer used everywhere else. Its initializer reads m_processService, so that
// member must stay declared before m_service.
TFaceSelectPageForm::TFaceSelectPageForm(QWidget* owner, TRichFace* service)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint),
      m_processService(service ? nullptr : TRichFace::Instance()),
      m_service(service ? service : m_processService.get()) {
    setFixedSize(kWidth, kHeight);
    // Closing only hides the widget: ShowFaceSelect still touches members after its loop ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Palette::Background);
    setPalette(pal);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pages = new QStackedWidget(this);
    m_pages->setFixedHeight(kPageHeight);
    // The pages are white to their edges (the grids' scroll areas show their parent's colour).
    QPalette white = m_pages->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_pages->setPalette(white);
    m_pages->setAutoFillBackground(true);
    layout->addWidget(m_pages);
    auto* bottom = new QWidget(this);
    bottom->setFixedHeight(kBarHeight);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_btnShowFace = BottomButton(bottom, "emoticon", "btnShowFace");
    m_btnShowFaceOther = BottomButton(bottom, "star", "btnShowFaceOther");
    m_buttonAddFace = BottomButton(bottom, "plus", "ButtonAddFace");
    m_buttonAddFace->setCheckable(false);
    row->addWidget(m_btnShowFace);
    row->addWidget(m_btnShowFaceOther);
    row->addStretch();
    row->addWidget(m_buttonAddFace);
    layout->addWidget(bottom);

    m_importMenu = new QMenu(this);
    const QString importText = PageText(Text("TFaceSelectPageForm", "10000", "导入表情包"));
    QAction* import = m_importMenu->addAction(importText);
    import->setToolTip(importText);
    connect(import, &QAction::triggered, this, [this] { bsImportFacePackageClick(); });
    connect(m_btnShowFace, &QToolButton::clicked, this, [this] { BtnShowFaceClick(); });
    connect(m_btnShowFaceOther, &QToolButton::clicked, this, [this] { BtnShowFaceOtherClick(); });
    connect(m_buttonAddFace, &QToolButton::clicked, this, [this] {
        // Opens to the left of the button's right edge, 25 pixels above its top.
        const QPoint corner = m_buttonAddFace->mapToGlobal(QPoint(m_buttonAddFace->width(), 0));
        // With the button's top right corner at (500, 300) and a menu 120 wide, the menu opens at
        // (380, 275).
        m_importMenu->popup(corner - QPoint(m_importMenu->sizeHint().width(), 25));
    });
}

TFaceSelectPageForm::~TFaceSelectPageForm() {
    if (m_loop) m_loop->quit();
}

bool TFaceSelectPageForm::IsAdminOperator(const AgentFaces& agent) {
    return agent && agent.identity->LoginOperator &&
           agent.identity->LoginOperator->type == OperatorType::Administrator;
}

// The company switch comes first: with it off even an administrator gets false. With it on, an
// administrator needs no further right, while other operators need kRightManageEmotions.
bool TFaceSelectPageForm::CanManageEmotions(const AgentFaces& agent) {
    if (!agent || !agent.company->FunctionCtrl || !agent.company->FunctionCtrl->Get(kSwitchManageEmotions))
        return false;
    return IsAdminOperator(agent) ||
           (agent.identity->LoginOperator && agent.identity->LoginOperator->rights.Has(kRightManageEmotions));
}

// Puts the window's bottom edge at the point and its centre 40 pixels to the left. A 376 x 200
// picker for (800, 600) lands at (572, 400).
QPoint TFaceSelectPageForm::Placement(const QPoint& point, const QSize& size) {
    return QPoint(point.x() - size.width() / 2 - 40, point.y() - size.height());
}

int TFaceSelectPageForm::PageCount() const {
    return m_pages->count();
}

int TFaceSelectPageForm::GetActivePageIndex() const {
    return m_pages->currentIndex();
}

// Gives null for an index without a page as well as for a widget of another type, so callers test
// the result.
TTFaceSelectFrame* TFaceSelectPageForm::Frame(int page) const {
    return qobject_cast<TTFaceSelectFrame*>(m_pages->widget(page));
}

// The stack owns the frame, and PageFrames lists it as well. Both must be kept in step, since
// RemoveActivePage refuses a page that the list does not hold.
TTFaceSelectFrame* TFaceSelectPageForm::AddPage(const std::string& frameName) {
    auto* frame = new TTFaceSelectFrame(m_pages, m_service);
    frame->setObjectName(PageText(frameName));
    m_pages->addWidget(frame);
    PageFrames.push_back(frame);
    return frame;
}

void TFaceSelectPageForm::ShowFaceSelect(const QPoint& point, const std::string& faceSetName) {
    SelectedLocalPath.clear();
    SelectedServerPath.clear();
    m_buttonAddFace->setVisible(CanManageEmotions(CurrentAgentFaces()));
    FaceImportStarted = false;
    DefinedFaceDeleted = false;
    // The service loads its sets when it is first asked for: a picker opened meanwhile waits
    // for them as for the custom emoticons, instead of saying that the channel has none.
    TRichFace* service = m_service;
    const auto ready = [service] {
        return TRichFace::EmotionLoaded() && (!service || service->SetsLoaded());
    };
    if (!ready()) {
        TmyForm wait;
        wait.Ready = ready;
        if (wait.exec() != QDialog::Accepted) {
            ShowCustomMessageBox(Text("TFaceSelectPageForm", "10002", "表情更新失败,请重试!"),
                                 Text("String", "10044", "Vostrel通知"), BoxKind::Notice);
            return;
        }
    }
    std::string name = faceSetName;
    if (name.empty() || name == "web" || name == "webphone") name = "vostrel";
    // This mapping must precede the test below: "wecom" becomes "wechat" and so loses the add
    // button too.
    if (name == "wecom") name = "wechat";
    if (name == "qq" || name == "wechat" || name == "yichat" || name == "sdkchat" || name == "line" ||
        IsBcpChatFaceSet(name))
        m_buttonAddFace->setVisible(false);
    // Added before any custom group so that it gets index 0, the page BtnShowFaceClick goes to.
    AddPage(name)->LoadFaces(name, this, "");
    m_btnShowFaceOther->setVisible(false);
    if (StringUtil::LowerCase(name) == "vostrel") {
        std::vector<KDefinedFaceGroupInfo> groups;
        if (m_service->GetDefinedFaceGroups(groups)) {
            for (const auto& group : groups) {
                m_btnShowFaceOther->setVisible(true);
                AddPage("Define_" + std::to_string(group.Index))->LoadFaces("define", this, group.Id);
            }
        }
    }
    FitToFaces();
    // Placement uses the final size, so this has to follow FitToFaces.
    move(Placement(point, size()));
    // The remembered index may exceed this run's pages: 3 with two pages gives 1.
    const int last = std::min(LastPageIndex, PageCount() - 1);
    m_pages->setCurrentIndex(std::max(last, 0));
    SetButtonSelected(m_btnShowFace, LastPageIndex == 0);
    SetButtonSelected(m_btnShowFaceOther, LastPageIndex != 0);
    show();
    QEventLoop loop;
    m_loop = &loop;
    // A loop that is told to quit before it starts would still run, so a picker already hidden
    // again must not enter it; no later hide would end it.
    if (isVisible()) loop.exec();
    m_loop = nullptr;
}

// Sizes the window for the widest and the tallest page, so that switching tabs never resizes it.
// Both counts start at 1, which leaves room for one cell when the pages are empty. One or two
// columns (46 or 92 pixels) are widened to 3 * 32 + 8 = 104 for the buttons; three columns already
// take 138.
void TFaceSelectPageForm::FitToFaces() {
    int columns = 1;
    int rows = 1;
    for (int i = 0; i < PageCount(); ++i) {
        if (const TTFaceSelectFrame* frame = Frame(i)) {
            columns = std::max(columns, std::min(frame->ItemCount(), frame->Columns));
            rows = std::max(rows, frame->Rows);
        }
    }
    const int pageHeight = std::min(rows * TTFaceSelectFrame::kCellHeight, kPageHeight);
    // More rows than a page holds scroll: the scroll bar takes its room beside the columns.
    int width = columns * TTFaceSelectFrame::kCellWidth;
    if (rows * TTFaceSelectFrame::kCellHeight > kPageHeight && Frame(0))
        width += Frame(0)->verticalScrollBar()->sizeHint().width();
    // The bar below keeps room for its three page buttons.
    width = std::max(width, 3 * m_btnShowFace->width() + 8);
    for (int i = 0; i < PageCount(); ++i)
        if (TTFaceSelectFrame* frame = Frame(i)) frame->setFixedWidth(width);
    m_pages->setFixedHeight(pageHeight);
    setFixedSize(width, pageHeight + kBarHeight);
}

void TFaceSelectPageForm::SetButtonSelected(QToolButton* button, bool selected) {
    if (!button) return;
    // setChecked does not emit clicked, so the click handlers are not entered again.
    button->setChecked(selected);  // the style sheet draws the chosen tab white
}

// A click toggles a checkable button by itself, so both states are set explicitly; otherwise a
// second click on the chosen tab would uncheck it.
void TFaceSelectPageForm::BtnShowFaceClick() {
    if (PageCount() >= 1) m_pages->setCurrentIndex(0);
    SetButtonSelected(m_btnShowFace, true);
    SetButtonSelected(m_btnShowFaceOther, false);
}

void TFaceSelectPageForm::BtnShowFaceOtherClick() {
    // Index 1 is the first custom group; with no such page the current one stays.
    if (PageCount() >= 2) m_pages->setCurrentIndex(1);
    SetButtonSelected(m_btnShowFaceOther, true);
    SetButtonSelected(m_btnShowFace, false);
}

// Returns true only once the upload has been handed over and the picker closed. On false the
// picker is left as it was, and the caller shows it again.
bool TFaceSelectPageForm::ImportFacePackage(const std::string& path) {
    const std::string caption = Text("String", "10044", "Vostrel通知");
    if (!QFileInfo::exists(PageText(path))) {
        ShowCustomMessageBox(
            StringUtil::ReplaceAll(Text("TFaceSelectPageForm", "10006", "文件(%s)不存在, 请重新选择."), "%s",
                                   path),
            caption, BoxKind::Notice);
        return false;
    }
    const int64_t size = GetFileByteSize(path);
    if (size <= 0) return false;
    const int limit = CurrentAgentFaces() ? CurrentAgentFaces().company->MaxSendFileLength : 5;
    // The limit counts units of 1048576 bytes: at 5, a file of exactly 5242880 bytes still passes.
    // The cast keeps the product in 64 bits, as a limit of 2048 would overflow an int.
    if (size > static_cast<int64_t>(limit) * 1048576) {
        // The digit 5 in the text is a placeholder: a limit of 20 turns 5M into 20M. Translations
        // may therefore use that digit only for the limit.
        ShowCustomMessageBox(
            StringUtil::ReplaceAll(Text("TFaceSelectPageForm", "10005", "表情包文件不能大于5M!"), "5",
                                   std::to_string(limit)),
            caption, BoxKind::Notice);
        return false;
    }
    if (!CurrentAgentFaces()) return false;
    CurrentAgentFaces().sends->ActionUploadOrDeleteEmotion(std::to_string(size), path, "0", "");
    // Must be set before closing, because closeEvent skips its own request when an import is under
    // way.
    FaceImportStarted = true;
    ClosePicker();
    return true;
}

void TFaceSelectPageForm::bsImportFacePackageClick() {
    // Set before hide(), or hideEvent would take the hiding for a close and end the run while the
    // file dialog is open.
    m_importing = true;
    hide();
    // Owned by the window the picker opened from, so that it stays above that window.
    QFileDialog dialog(parentWidget() ? parentWidget()->window() : nullptr,
                       PageText(Text("TFaceSelectPageForm", "10000", "导入表情包")), DialogStartFolder(),
                       QStringLiteral("Zip files (*.zip)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const bool started = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() &&
                         ImportFacePackage(dialog.selectedFiles().first().toStdString());
    m_importing = false;
    if (!started) {
        // The loop of ShowFaceSelect is still running, so the picker simply carries on after a
        // cancelled or refused import.
        show();
        return;
    }
    // ClosePicker ran while the window was hidden and m_importing was set, so hideEvent did not
    // end the loop.
    if (m_loop) m_loop->quit();
}

// Removal waits for the next turn of the event loop, so the frame can finish the call that
// reported it empty. By then it may be gone or no longer the current page, and in both cases
// nothing is removed.
void TFaceSelectPageForm::NotifyGroupEmpty(TTFaceSelectFrame* frame) {
    QPointer<TTFaceSelectFrame> which(frame);
    QTimer::singleShot(0, this, [this, which] {
        if (which && m_pages->currentWidget() == which) RemoveActivePage();
    });
}

void TFaceSelectPageForm::RemoveActivePage() {
    QWidget* page = m_pages->currentWidget();
    auto it = std::find(PageFrames.begin(), PageFrames.end(), page);
    if (!page || it == PageFrames.end()) return;
    PageFrames.erase(it);
    m_pages->removeWidget(page);
    // removeWidget only takes the page out of the stack without deleting it; deletion is deferred
    // in case the page's own code is still on the call stack.
    page->deleteLater();
}

void TFaceSelectPageForm::ClosePicker() {
    close();
}

void TFaceSelectPageForm::closeEvent(QCloseEvent* event) {
    // Deletions reach the local copy through the next custom-emoticon request; an import asks
    // for it from its own answer.
    if (CurrentAgentFaces() && !IsAgentStopping() && !FaceImportStarted && DefinedFaceDeleted)
        CurrentAgentFaces().sends->ActionGetThisEmotionIsNew(true);
    QWidget::closeEvent(event);
}

// Qt also sends hide events when the system minimises a window, and isVisible stays true then, so
// those do not end the run.
void TFaceSelectPageForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The file dialog hides the picker for a while; only a close ends the run.
    if (m_loop && !isVisible() && !m_importing) m_loop->quit();
}

}  // namespace Quillmead::Vostrel
