#pragma once
// The log-fetch dialog: a service page picks a time range; confirming it closes the dialog and
// starts the log tool (its path a setting, by default "Harrowick" beside the program) with the
// start, the end and the interface language as three arguments. Times that are not real
// "yyyy_mm_dd hh:nn" times, or a start after the end, start nothing (a log line says why).

#include <QString>
#include <QTimer>
#include <string>

#include "Frame/BrowserFrame/UnitSinglePageForms.h"

class THarrowickForm : public Quillmead::Vostrel::TSinglePageForm {
    Q_OBJECT
public:
    static constexpr int kLogFetchPage = 38;
    explicit THarrowickForm(QWidget* owner = nullptr);
    ~THarrowickForm() override;

    void ReloadPage();
    // [General] HarrowickPath of the global Config.ini, else "Harrowick" in the program folder.
    static QString ToolPath();

    QTimer Timer1;
    const QString& PageAddress() const { return pageUrl; }

signals:
    // The page's confirm report, delivered one turn later (message 1242).
    void LogFetchReported(const QString& report);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnReport(const QString& report);
    bool OnPageMessage(const QString& name, const QStringList& args);

    QString pageUrl;
    bool m_shownOnce = false;
};
