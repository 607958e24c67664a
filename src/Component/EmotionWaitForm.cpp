/*
 * Holds the operator in a small modal window with an endless progress bar until a condition comes
 * true or the time runs out. Two timers do the work, both started when the window is shown: one
 * polls the condition and accepts, the other rejects once.
 */
#include "Component/EmotionWaitForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/RichFace.h"

namespace Quillmead::Vostrel {

TmyForm::TmyForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    const QString caption = QString::fromStdString(
        AppLanguage::GetInstance()->GetText("TmyForm", "10000", "表情更新中,请稍等..."));
    setWindowTitle(caption);
    setToolTip(caption);
    setFixedSize(215, 48);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(35, 16, 35, 16);
    auto* busy = new QProgressBar(this);
    busy->setRange(0, 0);  // runs without an end
    busy->setTextVisible(false);
    busy->setFixedHeight(15);
    layout->addWidget(busy);
    // The setting is held between 5 and 100 ms: 0 becomes 5 and 250 becomes 100.
    m_poll.setInterval(std::clamp(AppConfig::GetGeneralConfig()->EmotionWaitPollMs, 5, kPollMs));
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (Ready ? Ready() : TRichFace::EmotionLoaded()) {
            // Stopped before accepting, so a late timeout cannot reject a window that has already
            // succeeded.
            m_giveUp.stop();
            accept();
        }
    });
    m_giveUp.setSingleShot(true);
    connect(&m_giveUp, &QTimer::timeout, this, &QDialog::reject);
}

void TmyForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_poll.start();
    // GiveUpMs is read at this point, so it may be changed after construction but before the
    // window is shown.
    m_giveUp.start(GiveUpMs);
}

}  // namespace Quillmead::Vostrel
