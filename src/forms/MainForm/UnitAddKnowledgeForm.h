#pragma once
// The knowledge page of the service in a resizable borderless window, for adding an entry from
// the current visitor's chat. Made once and kept; the page is loaded again only for another
// address.

#include <QString>

#include "Frame/BrowserFrame/UnitSinglePageForms.h"

class TAddKnowledgeForm : public Quillmead::Vostrel::TSinglePageForm {
    Q_OBJECT
public:
    static constexpr int kKnowledgePage = 34;
    static constexpr int kBand = 6;
    explicit TAddKnowledgeForm(QWidget* owner = nullptr);

    // The visitor's query, every value percent-encoded.
    static std::string VisitorQuery(const std::string& visitorId, const std::string& channelType);
    // Loads the page for the query when its address differs from the one shown.
    void LoadFor(const std::string& query);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The edges a press at a point of the window grabs: the 6-pixel bands along the right and bottom.
Qt::Edges KnowledgeResizeEdges(const QPoint& at, const QSize& size);
