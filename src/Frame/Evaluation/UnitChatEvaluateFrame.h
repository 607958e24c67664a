#pragma once
// The evaluation fields of the chat evaluation window: business subjects (chooser inline),
// summary, value grade and remark of the chat waiting for evaluation that the window shows. The
// frame keeps only the chat id and looks the entry up in the agent's list each time, so an entry
// removed while shown is never touched.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QVBoxLayout;
class QLabel;
class QPlainTextEdit;
class QTimer;
class TSubjectChooser;
class TAiAutoInputStrips;
class TSelectEx;

namespace Quillmead::Vostrel {
class CMemoBorderDrawEx;
class TWaitForEvalue;
}  // namespace Quillmead::Vostrel

class TChatEvaluateFrame : public QWidget {
    Q_OBJECT
public:
    explicit TChatEvaluateFrame(QWidget* owner = nullptr);
    ~TChatEvaluateFrame() override;

    // Asks the service for the company subjects again; meanwhile the cache file stands in.
    void RushSubjectFromFile();
    void LoadSubjectByCurEvalua(bool rebuild);
    void SetRemarkBaseline(const QString& text) { m_LastRemark = text; }
    void SetSummaryBaseline(const QString& text) { m_LastSummary = text; }
    void SaveToEvaluation();
    int GetAutoFillableFields() const;
    void OnAiAutoInputResult(const std::string& vid, const std::string& chatId, int kind, int status,
                             int realStatus, const std::vector<std::string>& results);
    void CloseFrame();
    void ResetFields();
    void FocusSearchBox();
    void SetFieldsEnabled(bool enable);
    // Message 1258: reload the subjects and the summary of the chat shown, queued.
    void PostRefreshSubjectMsg();
    // The entry shown, looked up by its chat id; null when it is gone.
    Quillmead::Vostrel::TWaitForEvalue* CurrentEntry() const;

    bool m_bAllowSave = false;
    std::string m_EvalueChatID;
    const std::string m_SubjectSeparator = "a.,_,.~b";
    std::function<void()> m_OnChanged;

    TSubjectChooser* Chooser = nullptr;
    QWidget* AdvPanelSumary = nullptr;
    // The panels around the two memos, on which their borders are painted.
    QWidget* AdvPanelSumaryBorder = nullptr;
    QPlainTextEdit* MemoSummary = nullptr;
    QLabel* LabelSummaryDisCount = nullptr;
    QLabel* labelValue = nullptr;
    TSelectEx* cbChatValue = nullptr;
    QLabel* labelRemark = nullptr;
    QWidget* AdvPanelRemarkBorder = nullptr;
    QPlainTextEdit* memoRemark = nullptr;
    QLabel* lblDiaplayCount = nullptr;
    QTimer* tmrFlushTreeNode = nullptr;
    // The AI fill's progress and confirmation strips, hidden until a result; they stand in
    // their own area below the remark, which takes room only while one of them shows.
    QWidget* AiStripArea = nullptr;
    std::unique_ptr<TAiAutoInputStrips> AiStrips;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Cancel of the progress strip: the running request of the chat on show is cancelled.
    void CancelAutoInput();
    // The steps of building the frame.
    QWidget* BuildSummaryPanel();
    void BuildValueAndRemark(QVBoxLayout* layout);
    // The strips' area takes their room while one shows, and scrolls into view.
    void UpdateStripArea();
    // The strips at the bottom of their area, the status strip lowest when alone.
    void PlaceStrips();
    void OnRefreshSubjectMsg();
    void OnFlush();
    void OnMemoChanged(QPlainTextEdit* memo, int limit, QLabel* counter, QString& last);
    QString ChosenConcat() const;

    // The memos' borders; children of their panels.
    Quillmead::Vostrel::CMemoBorderDrawEx* m_remarkBorder = nullptr;
    Quillmead::Vostrel::CMemoBorderDrawEx* m_summaryBorder = nullptr;
    bool m_bLoading = false;
    bool m_refusing = false;
    bool m_boxOpen = false;
    QString m_LastRemark;
    QString m_LastSummary;
};
