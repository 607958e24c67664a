// The chat input's tool row: its tool panels and the fit of the row. A tool the row has no room
// for (a narrow pane, a large scale) steps into the menu of the row's "more" button, so that no
// tool covers another and every tool stays in reach.
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <functional>

#include "Common/language/AppLanguage.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "ui/Pictures.h"

// A tool's panel in the row: shown while it is wanted (setVisible: the rights, the company's
// switches, the visitor's channel) and the row has room for it.
class TInputToolPanel : public QWidget {
public:
    TInputToolPanel(QWidget* parent, std::function<void()> changed)
        : QWidget(parent), m_changed(std::move(changed)) {}

    void setVisible(bool visible) override {
        m_wanted = visible;
        Apply();
        if (m_changed) m_changed();
    }
    bool Wanted() const { return m_wanted; }
    // Wanted, but in the "more" menu.
    bool Overflowed() const { return m_wanted && m_overflow; }
    void SetOverflow(bool overflow) {
        if (m_overflow == overflow) return;
        m_overflow = overflow;
        Apply();
    }

private:
    void Apply() { QWidget::setVisible(m_wanted && !m_overflow); }

    bool m_wanted = true;
    bool m_overflow = false;
    std::function<void()> m_changed;
};

namespace {

// The tool's button in its panel of that width: 28 x 28 at the panel's left.
QToolButton* PlaceToolButton(QWidget* panel, const char* buttonName, const QString& picture, int width) {
    panel->setFixedWidth(width);
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(0, 4, width - 28 > 4 ? width - 32 : 0, 4);
    auto* button = new QToolButton(panel);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setFixedSize(28, 28);
    button->setIcon(Pictures::Icon(picture));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    l->addWidget(button);
    return button;
}

}  // namespace

QToolButton* TVisitorChatInputFrame::AddTool(QWidget* row, const char* panelName, const char* buttonName,
                                             const QString& picture, int width) {
    auto* panel = new TInputToolPanel(row, [this] { FitToolRow(); });
    panel->setObjectName(QString::fromLatin1(panelName));
    QToolButton* button = PlaceToolButton(panel, buttonName, picture, width);
    static_cast<QHBoxLayout*>(row->layout())->addWidget(panel);
    m_toolRow.push_back(panel);
    return button;
}

void TVisitorChatInputFrame::AddMoreTools() {
    m_moreToolsPanel = new QWidget(pnlInputTop);
    m_moreToolsPanel->setObjectName(QStringLiteral("PanelMoreTools"));
    SpeedButtonMoreTools = PlaceToolButton(m_moreToolsPanel, "SpeedButtonMoreTools", "titlebar-menu", 32);
    const QString caption = QString::fromStdString(
        AppLanguage::GetInstance()->GetText("TVisitorChatInputFrame", 10231, "更多工具"));
    SpeedButtonMoreTools->setToolTip(caption);
    SpeedButtonMoreTools->setAccessibleName(caption);
    MoreToolsMenu = new QMenu(SpeedButtonMoreTools);
    MoreToolsMenu->setObjectName(QStringLiteral("MoreToolsMenu"));
    connect(MoreToolsMenu, &QMenu::aboutToShow, this, [this] { FillMoreToolsMenu(); });
    // The menu opens below the button (and the click returns at once).
    connect(SpeedButtonMoreTools, &QToolButton::clicked, this, [this] {
        MoreToolsMenu->popup(SpeedButtonMoreTools->mapToGlobal(QPoint(0, SpeedButtonMoreTools->height())));
    });
    static_cast<QHBoxLayout*>(pnlInputTop->layout())->addWidget(m_moreToolsPanel);
    m_moreToolsPanel->hide();
}

void TVisitorChatInputFrame::FitToolRow() {
    if (!m_moreToolsPanel || m_fittingTools || m_toolRow.empty()) return;
    m_fittingTools = true;
    const QMargins margins = pnlInputTop->layout()->contentsMargins();
    const int room = pnlInputTop->width() - margins.left() - margins.right();
    int used = 0;
    for (const TInputToolPanel* p : m_toolRow)
        if (p->Wanted()) used += p->minimumWidth();
    std::vector<bool> out(m_toolRow.size(), false);
    if (used > room) {
        used += m_moreToolsPanel->minimumWidth();
        // From the end of the tools on the left; the message log, at the right end, goes last.
        std::vector<size_t> order;
        for (size_t i = m_toolRow.size() - 1; i-- > 0;) order.push_back(i);
        order.push_back(m_toolRow.size() - 1);
        for (size_t i : order) {
            if (used <= room) break;
            if (!m_toolRow[i]->Wanted()) continue;
            out[i] = true;
            used -= m_toolRow[i]->minimumWidth();
        }
    }
    bool any = false;
    for (size_t i = 0; i < m_toolRow.size(); ++i) {
        m_toolRow[i]->SetOverflow(out[i]);
        any = any || m_toolRow[i]->Overflowed();
    }
    m_moreToolsPanel->setVisible(any);
    if (!any && MoreToolsMenu->isVisible()) MoreToolsMenu->close();
    m_fittingTools = false;
}

void TVisitorChatInputFrame::FillMoreToolsMenu() {
    MoreToolsMenu->clear();
    for (TInputToolPanel* panel : m_toolRow) {
        if (!panel->Overflowed()) continue;
        auto* button = panel->findChild<QToolButton*>();
        if (!button) continue;
        QAction* action = MoreToolsMenu->addAction(button->icon(), button->toolTip());
        action->setObjectName(QStringLiteral("More_") + button->objectName());
        action->setEnabled(button->isEnabled());
        action->setCheckable(button->isCheckable());
        action->setChecked(button->isChecked());
        // The tool's own click, as if its button had been pressed in the row; the capture tool
        // captures (its options are at the edge of its button in the row).
        QPointer<QToolButton> tool(button);
        connect(action, &QAction::triggered, this, [this, tool] {
            if (!tool || !tool->isEnabled()) return;
            if (tool == SpeedButtonMakeScreenshot)
                DealWithScreenCapture();
            else
                tool->click();
        });
    }
}
