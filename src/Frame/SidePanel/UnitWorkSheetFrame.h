#pragma once
// The visitor's work orders: the service's work-order page for a visitor (or for one chat of
// it), and scripts run in that page, held back until the page reports "loadend".

#include <QTimer>
#include <string>

#include "Frame/SidePanel/SidePageFrame.h"

namespace Quillmead::Vostrel {
class Visitor;
}  // namespace Quillmead::Vostrel

class TWorkSheetFrame : public Quillmead::Vostrel::TSidePageFrame {
    Q_OBJECT
public:
    explicit TWorkSheetFrame(QWidget* owner = nullptr);
    ~TWorkSheetFrame() override;

    // msgId goes into the address; empty: the visitor's own message id.
    void Show(Quillmead::Vostrel::Visitor* visitor, bool forced, const std::string& msgId);
    // Runs the script now when the page is ready, else keeps it (only the latest) until then.
    void ExecuteJs(const QString& script);

    static std::string BuildWorkSheetUrl(const Quillmead::Vostrel::Visitor* visitor,
                                         const std::string& msgId);
    // The file-insert script, its two texts kept data at both quoting levels.
    static QString InsertFileScript(const std::string& fileName, const std::string& fileUrl);

    bool PageReady() const { return m_bPageReady; }
    QString PendingJs() const { return m_strPendingJs; }
    int Retries() const { return m_nRetries; }
    QTimer tmrForExecuteJs;

protected:
    bool OnPageMessage(const QString& name, const QStringList& args) override;

private:
    void tmrForExecuteJsTimer();

    bool m_bPageReady = false;
    QString m_strPendingJs;
    int m_nRetries = 0;
};
