#pragma once
// What the side panel's page frames share: one page host filling the frame, the address it
// was last asked to load, scripts run in its main frame, the page's messages and its load ends,
// and the helpers their addresses and scripts are built with. The pages' bridge calls count
// only from the page's top frame (a frame inside it cannot push or notify for it).

#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>
#include <string_view>

namespace Quillmead::Vostrel {

class TChromiumFrame;
class Visitor;
struct AgentFaces;

class TSidePageFrame : public QWidget {
    Q_OBJECT
public:
    TSidePageFrame(QWidget* owner, const QString& objectName);
    ~TSidePageFrame() override;

    TChromiumFrame* ChromiumFrame1 = nullptr;

    // The address the pane was last asked to load ("about:blank" at first).
    QString RecordedUrl() const;
    void LoadPage(const QString& url);
    // Runs the script in the page's main frame; false (and an Error line under `category`)
    // when the pane has no page.
    bool RunScript(const QString& code, const char* category);
    // The engine's reload of the current page.
    void ReloadBrowser();

protected:
    // A message of the page's script object; true when taken here (else the pane's own
    // handler serves it).
    virtual bool OnPageMessage(const QString& name, const QStringList& args);
    // After every load of the main frame; httpStatus 200 for a page that loaded, the HTTP
    // status of a failed one (0 when no answer came).
    virtual void OnLoadEnd(bool ok, int httpStatus);
};

// A value for a page address: percent-encoded, so that no visitor text adds query items.
std::string PageQueryValue(std::string_view text);
// A double-quoted JavaScript string literal of the text (backslash, quote, control characters,
// U+2028 and U+2029 escaped; invalid UTF-8 replaced).
QString JsStringLiteral(std::string_view text);

// The business agent the side panel acts with (the process's); null before it exists.
AgentFaces SidePanelAgent();
Visitor* SidePanelCurrentVisitor();
Visitor* SidePanelVisitorById(const std::string& vid);

}  // namespace Quillmead::Vostrel
