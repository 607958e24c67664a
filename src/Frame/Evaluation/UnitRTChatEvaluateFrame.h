#pragma once
// The real-time evaluation pane beside the chat: business subjects (the chooser opens as a
// floating panel), value grade, summary and remark of the current visitor's running chat. What
// the operator types is kept per chat in the visitor's evaluation cache, so switching visitors
// and back restores it; "提交" files the values with the service and keeps them in the visitor.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "runtime/MsgCenter.h"

class QLabel;
class QVBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QTreeView;
class TAiAutoInputBtn;
class TAiAutoInputStrips;
class TSelectEx;
class TSubjectChooser;

namespace Quillmead::Vostrel {
class Visitor;
}

class TRTChatEvaluateFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TRTChatEvaluateFrame(QWidget* owner = nullptr);
    ~TRTChatEvaluateFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    // Rebuilds the subject tree from the agent's tree (the main window, after a new subject list).
    void UpdateTipsTree(QTreeView* tree, const QString& filter);
    // Refills the pane from the current visitor: its running chat's cache entry, or (Reset) the
    // values last submitted, else the default topic.
    void RefreshFromVisitor(bool fromCache);
    void SaveEvaCache(bool fromAi);
    // Whether the visitor's chat can be evaluated here.
    static bool CanEvaluate(const Quillmead::Vostrel::Visitor* v);
    // Bits of what the AI may still fill: 1 subjects, 2 summary.
    int GetAutoFillableFields() const;
    void UpdateAiVisibility();
    void UpdateAiButton();
    void UpdateResetButton();
    // The AI's subjects (or summary) are still what the pane shows: they may be discarded.
    bool CanClearSubject() const;
    bool CanClearSummary() const;
    void SetFieldsEnabled(bool enable);
    // Length with a CR LF counted as one character; over the limit a notice, and false.
    bool CheckTextLength(const QString& text, int limit, QLabel* counter);

    TSubjectChooser* Chooser = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* htmlbl = nullptr;
    QLabel* labelAddTips = nullptr;
    QLabel* label_ModifyTip = nullptr;
    QWidget* panelRemark = nullptr;
    QLabel* labelRemark = nullptr;
    QPlainTextEdit* advm_Dialogue = nullptr;
    QLabel* lblDiaplayCount = nullptr;
    QWidget* AdvPanelSumary = nullptr;
    QLabel* HTMLabelSummary = nullptr;
    QPlainTextEdit* MemoSummary = nullptr;
    QLabel* LabelSummaryDisCount = nullptr;
    QLabel* labelValue = nullptr;
    TSelectEx* cbChatValue = nullptr;
    QPushButton* button_Submit = nullptr;
    QPushButton* BtnReset = nullptr;
    TAiAutoInputBtn* AiAutoInputBtn1 = nullptr;
    // The AI fill's progress strips near the bottom; made with the first result.
    std::unique_ptr<TAiAutoInputStrips> AiStrips;
    QPushButton* BtnClearSubject = nullptr;
    QPushButton* BtnClearSummary = nullptr;
    QTimer* TimerRetsetBtnSta = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The steps of building the pane.
    void BuildTitleRow(QWidget* fields, QVBoxLayout* layout);
    void BuildSubjectRow(QWidget* fields, QVBoxLayout* layout, const QPalette& pal);
    void BuildSummaryPanel();
    void BuildRemarkPanel(QWidget* fields, QVBoxLayout* layout);
    QWidget* BuildButtonBar();
    void ConnectButtons();
    void SetLanguageTexts();
    void button_SubmitClick();
    void button_ResetClick();
    void label_ModifyTipClick();
    void CloseChooser();
    void PlaceChooser();
    void OnLayoutWords();
    void OnMemoChanged(QPlainTextEdit* memo, int limit, QLabel* counter, QString& last);
    void OnAiAutoInputResult(const std::string& vid, const std::string& chatId, int kind, int status,
                             int realStatus, const std::vector<std::string>& results);
    QString ChosenConcat() const;
    Quillmead::Vostrel::Visitor* CurVisitor() const;

    bool m_bAllowCacheSave = false;
    bool m_refusing = false;
    bool m_lengthBoxOpen = false;
    QString m_LastRemark;
    QString m_LastSummary;
    QPoint m_dragStart;
    QPoint m_panelAtPress;
    bool m_dragging = false;
};
