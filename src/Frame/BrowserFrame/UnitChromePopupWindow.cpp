/*
 * Wraps one page frame in a window of its own and reports its closing under the key the owner gave
 * it. The owner sets the key first, then passes addresses to OnUpdatePage, which loads and shows;
 * closing posts the key to the main thread's listener.
 */
#include "Frame/BrowserFrame/UnitChromePopupWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

TChromePopupWindow::TChromePopupWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TChromePopupWindow", 10000, "弹出窗口")));
    resize(635, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ChromiumFrame1 = new TChromiumFrame(this);
    layout->addWidget(ChromiumFrame1);
}

void TChromePopupWindow::SetWindowKey(const std::string& key) {
    m_key = key;
    setWindowTitle(QString::fromStdString(key));
}

void TChromePopupWindow::OnUpdatePage(const QString& url) {
    if (url.isEmpty()) {
        LOG_WARN("TChromePopupWindow::OnUpdatePage", "The pPageUrl is NULL !");
        return;
    }
    // The address is logged only up to its first '?'; indexOf gives -1 when there is none, and
    // then the whole text is taken.
    LOG_DEBUG("OnUpdatePage",
              "The url is : " + url.left(url.indexOf('?') < 0 ? url.size() : url.indexOf('?')).toStdString());
    ChromiumFrame1->LoadUrl(url);
    show();
}

void TChromePopupWindow::closeEvent(QCloseEvent* event) {
    // The lambda holds its own copy of the key, so it needs nothing of this window when it runs.
    const std::string key = m_key;
    dispatch_main(
        [key] {
            Listener listener;
            listener.OnChromePopupWindowClosed(key);
        },
        VPOS, true);
    QWidget::closeEvent(event);
}

}  // namespace Quillmead::Vostrel
