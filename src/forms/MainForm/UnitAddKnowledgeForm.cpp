#include "forms/MainForm/UnitAddKnowledgeForm.h"

#include <QLayout>
#include <QMouseEvent>
#include <QWindow>

#include "Common/EncodingUtil.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"

Qt::Edges KnowledgeResizeEdges(const QPoint& at, const QSize& size) {
    Qt::Edges edges;
    if (at.x() >= size.width() - TAddKnowledgeForm::kBand) edges |= Qt::RightEdge;
    if (at.y() >= size.height() - TAddKnowledgeForm::kBand) edges |= Qt::BottomEdge;
    return edges;
}

TAddKnowledgeForm::TAddKnowledgeForm(QWidget* owner)
    : TSinglePageForm(owner, 800, 750, true,
                      QString::fromStdString(
                          AppLanguage::GetInstance()->GetText("TAddKnowledgeForm", 10000, "添加知识库"))) {
    setObjectName("AddKnowledgeForm");
    setWindowTitle(QString::fromStdString(
        AppLanguage::GetInstance()->GetText("TAddKnowledgeForm", 10000, "添加知识库")));
    setMinimumSize(800, 600);
    setMouseTracking(true);
    // The page leaves a margin on the right and at the bottom where the sizing bands start.
    layout()->setContentsMargins(0, 0, 2, 2);
}

std::string TAddKnowledgeForm::VisitorQuery(const std::string& visitorId, const std::string& channelType) {
    return "&visitorID=" + EncodeHelper::Encode2URLParamValue(visitorId) +
           "&channelType=" + EncodeHelper::Encode2URLParamValue(channelType);
}

void TAddKnowledgeForm::LoadFor(const std::string& query) {
    const QString url = QString::fromStdString(
        Quillmead::Vostrel::TPageUrlManager::Instance().GetPageUrl(kKnowledgePage, query));
    if (url != ChromiumFrame1->pageUrl) ChromiumFrame1->LoadUrl(url);
}

void TAddKnowledgeForm::mousePressEvent(QMouseEvent* event) {
    const Qt::Edges edges = KnowledgeResizeEdges(event->position().toPoint(), size());
    if (event->button() == Qt::LeftButton && edges && windowHandle()) {
        windowHandle()->startSystemResize(edges);
        return;
    }
    TSinglePageForm::mousePressEvent(event);
}

void TAddKnowledgeForm::mouseMoveEvent(QMouseEvent* event) {
    const Qt::Edges e = KnowledgeResizeEdges(event->position().toPoint(), size());
    if (e == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (e == Qt::RightEdge)
        setCursor(Qt::SizeHorCursor);
    else if (e == Qt::BottomEdge)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    TSinglePageForm::mouseMoveEvent(event);
}
