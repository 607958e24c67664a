#pragma once
// The program's application object. An exception that leaves an event handler ends in its
// notify: it is handed to the installed handler (the main window's, which logs it) or logged
// here, the event counts as not handled and the program goes on.

#include <QApplication>
#include <functional>
#include <string>

class TProgramApplication : public QApplication {
    Q_OBJECT
public:
    TProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The handler of exceptions nothing else caught; null restores the default log line. Called on
// the thread whose event handler threw.
void SetApplicationExceptionHandler(std::function<void(const std::string& what)> handler);
void ReportApplicationException(const std::string& what);
