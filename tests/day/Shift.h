#pragma once
// What the stages of the day share: the stand-in, the program's agent and page engine, the main
// window once it is open, and what the operator has found or done so far.

#include <QString>
#include <QTableView>
#include <QWebEngineView>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestService.h"

namespace Quillmead::Vostrel {
class BusinessAgent;
class PageEngineStart;
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel::Day {

// The role under which the visitor grid keeps the markup of its cells.
constexpr int kGridMarkupRole = Qt::UserRole + 2;

struct Shift {
    Shift(testservice::TestService& service, BusinessAgent* agent, PageEngineStart& pages,
          std::function<void()> sayExitAsked)
        : service(service), agent(agent), pages(pages), sayExitAsked(std::move(sayExitAsked)) {}

    testservice::TestService& service;
    BusinessAgent* agent = nullptr;
    PageEngineStart& pages;
    // Told when the operator's exit ended the session (the watching parent starts its clock).
    std::function<void()> sayExitAsked;

    std::unique_ptr<QWidget> window;       // the main window, from the sign-in on
    int programEnd = -1;                   // the program's exit code, once it asked to end
    QTableView* grid = nullptr;            // the visitor grid, from the visitors' arrival on
    QWebEngineView* transcript = nullptr;  // the chat transcript, from the first chat on
    std::vector<QString> sentTexts;        // what the operator sent during the day
    // The visitor the operator chats with now (the stand-in's id and the name the grid shows).
    std::string chatVisitorId;
    QString chatVisitorName;
    std::chrono::steady_clock::time_point exitAsked;

    // Options and the restart: starts the program's composition again after its way out
    // (a new agent, the language read again); s.agent is the new one.
    std::function<void()> restart;

    // The busy desk of the day's benchmark: the memory of the program with its engine processes,
    // and the time its reading took (the benchmark's measuring, left out of the day's time).
    long long memoryKb = 0;
    int memoryProcesses = 0;
    double memoryReadMs = 0;

    // Stage 2 on: the notice sounds played, by name, in order (the desk has no audio device).
    std::shared_ptr<std::vector<std::string>> heardSounds;

    // After a good login: the page module opens the main window, as the program's start-up does.
    void OpenMainWindow();
    // Clicks the navigation entry with the caption and waits until the page stack shows the
    // panel of that object name (none given: for the click's events to be handled).
    void OpenPage(const QString& caption, const char* panel = nullptr);
    // The grid row that shows the text, -1 when none does.
    int RowOf(const QString& text) const;
    // Clicks the grid row that shows the text, as the operator selects a visitor: the grid
    // refreshes on its own, so a row that moved under the click is clicked again where it went.
    void ClickRow(const QString& text);
    // The grid's rows as the operator reads them, for failure messages.
    std::string ShownRows() const;
    // The status changes (316) the stand-in received since request `from`, as "3,1,...".
    std::string StatusChanges(size_t from) const;
    // The intervals of the program's rounds that show a change only at their next tick: the
    // visitor grid's refresh, the chat input's button states, the chat toolbar's buttons.
    double GridRoundMs() const;
    double InputRoundMs() const;
    double ToolbarRoundMs() const;
    // The capture's pauses: after the windows hid for it, and before the capture goes into the
    // chat input (as the program bounds the settings).
    static double CaptureHidePauseMs();
    static double CaptureInsertPauseMs();
};

// The stages, in the order of the day.
void SignIn(Shift& s);
void VisitorsArrive(Shift& s);
void AcceptAndChat(Shift& s);
void SendMediaAndWithdraw(Shift& s);
void OpenTheChatsMedia(Shift& s);
void UseTheAssistant(Shift& s);
void AColleagueWrites(Shift& s);
void QuoteAndSendAFace(Shift& s);
void FileTheChat(Shift& s);
void FileAfterARefresh(Shift& s);
void OptionsAndRestart(Shift& s);
void TheConnectionDrops(Shift& s);
void BusyDesk(Shift& s);
void AwayAndBack(Shift& s);
void AMissedCall(Shift& s);
void ADraftOutlivesTheVisit(Shift& s);
void TakeTheLongestWaiter(Shift& s);
void LogOut(Shift& s);

}  // namespace Quillmead::Vostrel::Day
