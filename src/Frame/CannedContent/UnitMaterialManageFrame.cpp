/*
 * Fills a frame with an embedded Chromium view and leaves the loading to a one-shot timer, whose
 * handler asks TPageUrlManager for the address only at that moment.
 */
#include "Frame/CannedContent/UnitMaterialManageFrame.h"

#include <QVBoxLayout>

#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"

TMaterialManageFrame::TMaterialManageFrame(QWidget* owner) : QFrame(owner) {
    setObjectName("TMaterialManageFrame");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ChromiumFrame1 = new Quillmead::Vostrel::TChromiumFrame(this);
    ChromiumFrame1->setObjectName("ChromiumFrame1");
    layout->addWidget(ChromiumFrame1);
    TimerForLoadUrl.setInterval(500);
    TimerForLoadUrl.setSingleShot(true);
    connect(&TimerForLoadUrl, &QTimer::timeout, this, [this] { TimerForLoadUrlTimer(); });
    TimerForLoadUrl.start();
}

TMaterialManageFrame::~TMaterialManageFrame() {
    // ChromiumFrame1 is a child widget and is deleted later, by the base class; with the timer
    // stopped first, no timeout can reach it.
    TimerForLoadUrl.stop();
}

QString TMaterialManageFrame::PageAddress() {
    return QString::fromStdString(Quillmead::Vostrel::TPageUrlManager::Instance().GetPageUrl(31, ""));
}

void TMaterialManageFrame::TimerForLoadUrlTimer() {
    TimerForLoadUrl.stop();
    ChromiumFrame1->LoadUrl(PageAddress());
}
