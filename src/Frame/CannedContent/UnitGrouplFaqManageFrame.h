#pragma once
// The canned replies of the operator's groups in the settings window: the groups listed on the
// left (a heading row per kind of group), the editor showing the chosen group's list.

#include <QFont>
#include <QStyle>
#include <vector>

#include "Frame/CannedContent/UnitFaqPageFrame.h"
#include "XvDownMessage/Knowledge/GroupFAQ.h"
#include "runtime/EventList.h"

class QLabel;
class QStackedLayout;
class TListBoxFrame;

class TGrouplFaqManageFrame : public TFaqPageFrame {
    Q_OBJECT
public:
    explicit TGrouplFaqManageFrame(QWidget* owner = nullptr);
    ~TGrouplFaqManageFrame() override;

    void RefreshGroups();
    void ClearGroupList();
    void OnGroupFaqInfoComingImpl();
    void FaqManageFrame1btnCancelClick() override;

    int CurrentGroupIndex() const { return m_currentGroup; }
    const std::vector<SkillGroup>& Groups() const { return m_groups; }

    QWidget* PnlBlankPages = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QWidget* PnlDisplayPages = nullptr;
    QWidget* Panel2 = nullptr;
    TListBoxFrame* ListBoxFrame1 = nullptr;

protected:
    bool CanSave() override;
    bool Upload(const std::string& xml) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Quillmead::Vostrel::EventSubscriptions
        m_agentEvents;  // places in the agent's events, left with the window
    // The constructor's steps: the two pages of the stack.
    QWidget* BuildBlankPage(QWidget* holder);
    QWidget* BuildDisplayPage(QWidget* holder);
    void ListBoxFrame1ListBoxInternalClick();
    // The font of a heading or of a group.
    QFont RowFont(bool heading) const;
    void DrawRow(QPainter* painter, int index, QStyle::State state, const QRect& rect) const;
    void SelectRow(int row);

    QStackedLayout* m_pages = nullptr;
    std::vector<SkillGroup> m_groups;  // the rows' groups, headers included
    int m_currentGroup = -1;
};
