#pragma once
// The transcript of an operator-to-operator chat: the service's chat-records page in its operator
// scene (scene=2) in a page host, with the strip above it that carries the chat tabs and the
// strip below it that carries the display-mode switch and the font lists. The client drives the
// page through window.messageHandler.*; the page reports clicks and context-menu targets through
// the script object `app`.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "runtime/MsgCenter.h"

namespace Quillmead::Vostrel {
class OChatItems;
class TChromiumFrame;
}  // namespace Quillmead::Vostrel
class QVBoxLayout;
class TSlideButton;

class TOperatorChatDisplayFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TOperatorChatDisplayFrame(QWidget* owner = nullptr);
    ~TOperatorChatDisplayFrame() override;

    // The page address (program folder or service, scene=2) loaded into the page host.
    static QString OperatorChatUrl();
    void LoadOperatorChatUrl();
    void LoadOperatorBrowserUrl() { LoadOperatorChatUrl(); }
    void RefreshPage();
    // Runs the script in the page's main frame; nothing without a page.
    void ExecuteJs(const std::string& script);

    void SetChatItems(Quillmead::Vostrel::OChatItems* chat) { m_chat = chat; }
    Quillmead::Vostrel::OChatItems* ChatItems() const { return m_chat; }
    void UpdateOperatorChatDispaly();
    void SetDisplayMode(int mode) { m_displayMode = mode; }
    int DisplayMode() const { return m_displayMode; }
    void UpdateOperatorChatDispalyMode();
    void SetFontName(const std::string& name);
    void SetFontSize(float points);
    void DeleteMessage(const std::string& msgId);
    // Previews a local picture file; true when the preview was shown.
    bool DbClickImgFunCallBack(const std::string& path);

    void Notify(const std::shared_ptr<CData>& data) override;

    // The click text of the page ("external,<address>,<w>,<h>,...", "resend,<id>", ...).
    void DealWithClickMessage(const QString& text);
    void DealWithContextMenuMessage(const QString& text);

    // The font size in pixels for the page: points x 1.2307693 in single precision, as general
    // decimal text with up to 15 significant digits (10 -> "12.307692527771").
    static std::string PixelSizeText(float points);

    // Fires with the split fields of a "resend" click.
    std::function<void(const QStringList& fields)> OnResendMsg;

    QWidget* pnlTabSet = nullptr;
    QWidget* PanelDisplayMode = nullptr;
    Quillmead::Vostrel::TChromiumFrame* chrmOperatorChat = nullptr;
    QTimer TimerLoadOperatorBrowserUrl;

    // Context-menu state of the last "contextmenu" message.
    bool downloadOffered = false;
    QString fallbackDownloadUrl;
    bool pictureTarget = false;
    QString pictureUrl;
    std::string targetMsgId;

private:
    // The frame's parts from top to bottom: the tab strip, the record page (with its menu's
    // download hook) and the display-mode strip.
    void BuildTabStrip(QVBoxLayout* layout);
    void BuildRecordPage(QVBoxLayout* layout);
    void BindPageMenu();
    void BuildDisplayModePanel(QVBoxLayout* layout);
    void OnLoadEnd(bool ok);
    void OnChangeMsgStatusImpl(const std::string& msgId, int status, bool opChat,
                               Quillmead::Vostrel::OChatItems* chat);
    bool OnPageMessage(const QString& name, const QStringList& args);

    Quillmead::Vostrel::OChatItems* m_chat = nullptr;
    std::string m_fontName;
    float m_fontSize = 10.0f;
    int m_displayMode = 0;
};
