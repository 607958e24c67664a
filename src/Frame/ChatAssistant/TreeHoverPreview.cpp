/*
 * Turns mouse moves over a tree into a popup with a web page. The event filter maps a move to a
 * row and hands its node to the pane's callback; the pane can answer with Show, which renders its
 * JSON by script and starts a check that runs every second. That check hides the popup once the
 * cursor is outside both the tree and the popup. Load has to come before Show, which does nothing
 * without the form.
 */
#include "Frame/ChatAssistant/TreeHoverPreview.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWebEnginePage>
#include <exception>

#include "Controls/ShowTreeFrame.h"
#include "Frame/BrowserFrame/UnitChromePreviewForm.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "runtime/Loger.h"

using Quillmead::Vostrel::TChromePreviewForm;

TTreeHoverPreview::TTreeHoverPreview(TShowTreeFrame* tree, const char* where, RowHovered hovered)
    : m_tree(tree), m_where(where), m_hovered(std::move(hovered)) {
    // Without mouse tracking Qt sends moves only while a button is held, and hovering would go
    // unseen.
    m_tree->Tree->setMouseTracking(true);
    m_tree->Tree->viewport()->installEventFilter(this);
    m_leaveCheck.setInterval(1000);
    connect(&m_leaveCheck, &QTimer::timeout, this, &TTreeHoverPreview::CheckLeft);
}

TTreeHoverPreview::~TTreeHoverPreview() {
    m_leaveCheck.stop();
    delete m_form;
    m_form = nullptr;
}

void TTreeHoverPreview::Load(const std::string& url) {
    if (m_form) return;
    // Made without a parent, so the destructor has to delete it.
    m_form = new TChromePreviewForm(nullptr);
    m_form->SetUrl(QString::fromStdString(url), false);
    m_form->SetFollowCursor(false);
    m_form->SetShowBelow(false);
    m_form->ShowPreview();
    m_form->HidePreview();
}

bool TTreeHoverPreview::Showing() const {
    return m_form && m_form->isVisible();
}

void TTreeHoverPreview::Reload() {
    if (m_form) m_form->ReloadPreview();
}

bool TTreeHoverPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree->Tree->viewport() && event->type() == QEvent::MouseMove)
        MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    // The base filter returns false, so the tree still handles the move itself.
    return QObject::eventFilter(watched, event);
}

void TTreeHoverPreview::MouseMove(const QPoint& pos) {
    try {
        TVirtualStringTree* tree = m_tree->Tree;
        const QModelIndex index = tree->indexAt(pos);
        if (!index.isValid()) return;
        TTreeNode* node = m_tree->VirtualTreeFrame1->NodeAt(index);
        const QRect rect = tree->visualRect(index);
        if (rect.contains(pos) && node)
            m_hovered(node, rect);
        else
            HideAndStop();
    } catch (const std::exception& e) {
        LOG_ERROR(std::string(m_where) + "::VTreeMouseMove catch error", e.what());
    }
}

bool TTreeHoverPreview::RunScript(const QString& script) {
    if (!m_form || !m_form->GetWebPreviewForm() || !m_form->GetWebPreviewForm()->chrmWebPreview) return false;
    if (QWebEnginePage* page = m_form->GetWebPreviewForm()->chrmWebPreview->Page())
        page->runJavaScript(script);
    return true;
}

void TTreeHoverPreview::Show(const std::string& json, const QPoint& anchor) {
    if (!m_form) return;
    // The JSON goes into the call unquoted, as a JavaScript expression: {"id":1} becomes
    // window.KnowHandler.render({"id":1}); so it must be well formed. An empty string skips the
    // script.
    if (!json.empty() && !RunScript(QStringLiteral("window.KnowHandler.render(") +
                                    QString::fromStdString(json) + QStringLiteral(");")))
        LOG_ERROR(std::string(m_where) + "::UpdateSuspendedPreview", "the preview has no page");
    m_form->SetAnchor(anchor.x(), anchor.x(), anchor.y());
    m_form->ShowPreview();
    m_form->ShowNoActivate();
    // Starting a running timer restarts it, so each Show leaves a full second before the next
    // check.
    m_leaveCheck.start();
}

void TTreeHoverPreview::Hide() {
    if (!m_form) return;
    try {
        RunScript(QStringLiteral("window.KnowHandler.htmlEmpty()"));
        m_form->HidePreview();
    } catch (const std::exception& e) {
        LOG_ERROR(std::string(m_where) + "::HideSuspendPreview", e.what());
    }
}

void TTreeHoverPreview::HideAndStop() {
    Hide();
    m_leaveCheck.stop();
}

// Polled, because the viewport gets no more hover moves once the mouse is outside it. While the
// cursor is within either widget the timer runs on; otherwise, or when the popup is already
// hidden, it stops until the next Show.
void TTreeHoverPreview::CheckLeft() {
    if (Showing()) {
        const QPoint cursor = QCursor::pos();
        const auto within = [&cursor](const QWidget* w) {
            const QPoint p = w->mapFromGlobal(cursor);
            return p.x() >= 0 && p.y() >= 0 && p.x() <= w->width() && p.y() <= w->height();
        };
        if (within(m_tree->Tree) || within(m_form)) return;
        Hide();
    }
    m_leaveCheck.stop();
}
