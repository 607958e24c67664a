// Chat records built from hostile visitor, channel and server text, handed to a real page that
// treats them as carelessly as a chat page may: every string inserted as markup, every member
// the client writes itself (names, ids, kinds, times, titles, file names, findings) also pasted
// into quoted attributes, those of a form also into bare ones and a colour into a style, every
// address put into links. Nothing may run, no outside handler, frame or script element may reach
// the document, every record must pass JSON.parse, and no outside line may offer the client's
// actions.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <memory>
#include <string>
#include <vector>

#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "SliceWait.h"
#include "tests/model/PageSafety.h"

namespace Quillmead::Vostrel {
namespace {

const char* const kPage = R"(<!doctype html><html><head><meta charset="utf-8"><script>
window.pwned = 0; var parsed = 0, failed = 0, anchors = -1, injected = -1, done = false;
var addressName = /(url|uri|link|href|src|img|pic|image|poster|icon|avatar|logo|thumb|cover|photo)s?$/i;
var ownContent = /^(file|location|video|audio|p4|miniProgram|news)$/;
var formName = /^(id|authorId|chatMsgId|msgType|recallTime|callDircType|VChannelType|position|colour|autoReplyType|type|summaryStatus)$/;
function show(box, html) { var d = document.createElement('div'); d.innerHTML = html; box.appendChild(d); return d; }
function links(box, v) {
  var a = document.createElement('a'); a.href = v; box.appendChild(a);
  show(box, "<a href='" + v + "'>l</a><a href=\"" + v + "\">m</a>");
}
// Outside JSON and the content string: markup, addresses also followed.
function markup(v, name, box) {
  if (typeof v === 'string') {
    show(box, v);
    if (addressName.test(name) && v && v.charAt(0) !== '<') links(box, v);
  } else if (Array.isArray(v)) {
    v.forEach(function (x) { markup(x, name, box); });
  } else if (v && typeof v === 'object') {
    Object.keys(v).forEach(function (k) { markup(v[k], k, box); });
  }
}
// The client's own members: markup too, and pasted into attributes.
function own(v, name, box) {
  if (typeof v === 'string') {
    show(box, v);
    if (name === 'image') return;
    if (addressName.test(name)) { if (v) links(box, v); return; }
    show(box, '<span title="' + v + "\" data-x='" + v + "'>n</span>");
    if (formName.test(name)) show(box, '<span data-y=' + v + ' class=' + v + '>f</span>');
    if (name === 'colour') show(box, '<span style="color:' + v + '">c</span>');
  } else if (Array.isArray(v)) {
    v.forEach(function (x) { own(x, name, box); });
  } else if (v && typeof v === 'object') {
    Object.keys(v).forEach(function (k) { own(v[k], k, box); });
  }
}
function render(texts) {
  var box = document.getElementById('chat');
  texts.forEach(function (t) {
    var r;
    try { r = JSON.parse(t); } catch (e) { failed++; return; }
    parsed++;
    Object.keys(r).forEach(function (k) {
      var v = r[k];
      var outside = k === 'quoteData' || k === 'des' ||
                    (k === 'content' && typeof v === 'object' && !ownContent.test(r.msgType));
      if (outside || (k === 'content' && typeof v === 'string')) markup(v, k, box); else own(v, k, box);
    });
  });
  // a link runs script when followed if the browser reads its address as such
  box.querySelectorAll('a[href], area[href]').forEach(function (a) {
    var p = a.protocol.toLowerCase();
    if (p === 'javascript:' || p === 'vbscript:' || (p === 'data:' && !/^data:image\//i.test(a.href))) window.pwned++;
  });
  // what outside text may never bring into the document, whether or not it fired here
  injected = 0;
  box.querySelectorAll('*').forEach(function (e) {
    if (/^(script|iframe|frame|object|embed|svg|math|form|input|textarea|style|base|meta|link|details)$/i.test(e.localName)) injected++;
    for (var i = 0; i < e.attributes.length; i++) {
      var n = e.attributes[i].name.toLowerCase();
      if (n.indexOf('on') === 0 || n === 'srcdoc' || n === 'formaction' || n === 'autofocus') injected++;
      if (n === 'style' && /url\(|expression|javascript/i.test(e.attributes[i].value)) injected++;
    }
  });
  anchors = 0;
  document.querySelectorAll('[name],[id]').forEach(function (e) {
    if (/^@pc@/i.test(e.getAttribute('name') || '') || /^@pc@/i.test(e.id || '')) anchors++;
  });
  document.querySelectorAll('details').forEach(function (d) { d.open = !d.open; });
  setTimeout(function () { done = true; }, 1500);
}
</script></head><body><div id="chat"></div></body></html>)";

// Keeps the chat page where it is: hostile markup that navigates the page away would take the
// transcript with it, so such attempts are counted and refused.
class ChatPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    int topNavigations = 0;
    bool loaded = false;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!isMainFrame || !loaded) return true;
        ++topNavigations;
        ADD_FAILURE() << "the page was sent to " << url.toString().left(80).toStdString() << " (" << type
                      << ")";
        return false;
    }
};

QVariant Evaluate(QWebEnginePage& page, const QString& script) {
    // Shared, so that an answer arriving after the wait gave up writes into live memory.
    auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    page.runJavaScript(script, [answer](const QVariant& v) { *answer = {true, v}; });
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return answer->first; }, 20000))
        << script.left(40).toStdString();
    return answer->second;
}

TEST(HostileRecords, RunNothingInAPage) {
    WebApp();
    auto hostile = pagesafety::records::HostileRecords();
    for (auto& h : pagesafety::records::HostilePaths()) hostile.push_back(std::move(h));
    QJsonArray texts;
    for (const auto& h : hostile) texts.append(QString::fromStdString(h.record));

    QWebEngineProfile profile;
    ChatPage page(&profile);
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) { page.loaded = true; });
    // Relative pictures fail at once against a closed loopback port, so error handlers fire.
    page.setHtml(QString::fromUtf8(kPage), QUrl("http://127.0.0.1:9/chat.html"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return page.loaded; }, 30000));

    Evaluate(page, "render(" + QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact)) + ")");
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Evaluate(page, "done").toBool(); }, 30000));
    EXPECT_EQ(Evaluate(page, "failed").toInt(), 0) << "records JSON.parse refused";
    EXPECT_EQ(Evaluate(page, "parsed").toInt(), static_cast<int>(hostile.size()));
    EXPECT_EQ(Evaluate(page, "window.pwned").toInt(), 0) << "hostile text ran script";
    EXPECT_EQ(Evaluate(page, "injected").toInt(), 0)
        << "hostile text brought a handler, frame or script into the page";
    EXPECT_EQ(Evaluate(page, "anchors").toInt(), 0) << "outside text offered an action anchor";
}

// The render call hands the same records to the page as the records' own text reads: each one
// as JSON.parse makes it, quotes, backslashes and line separators in them included.
TEST(HostileRecords, TheRenderCallHandsThePageTheRecordsAsWritten) {
    WebApp();
    std::vector<std::string> records;
    for (const auto& h : pagesafety::records::HostileRecords()) records.push_back(h.record);
    records.push_back(R"({"content":"it's \"quoted\" \\ \u2028 \u2029 \n end","id":"q1"})");
    records.push_back("{\"content\":\"raw \xE2\x80\xA9 separator\",\"id\":\"q2\"}");
    std::string data;
    QJsonArray texts;
    for (const std::string& r : records) {
        data += (data.empty() ? "" : ",") + r;
        texts.append(QString::fromStdString(r));
    }

    QWebEngineProfile profile;
    ChatPage page(&profile);
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) { page.loaded = true; });
    page.setHtml(
        "<!doctype html><html><body><script>window.pwned = 0; window.messageHandler = { render: "
        "function (a) { window.got = a; } };</script></body></html>",
        QUrl("http://127.0.0.1:9/record.html"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return page.loaded; }, 30000));

    Evaluate(page, QString::fromStdString(MakeMessageHandlerRenderJs(data, "web", true, false, false, true)));
    const QString expected = QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
    EXPECT_EQ(Evaluate(page, "JSON.stringify(window.got.data) === JSON.stringify(" + expected +
                                 ".map(function (t) { return JSON.parse(t); }))")
                  .toBool(),
              true);
    EXPECT_EQ(Evaluate(page, "window.got.data.length").toInt(), static_cast<int>(records.size()));
    EXPECT_EQ(
        Evaluate(page, "window.got.scene + ' ' + window.got.reload + ' ' + window.got.prplType").toString(),
        "realTime true web");
    EXPECT_EQ(Evaluate(page, "window.pwned").toInt(), 0) << "hostile text ran script";
}

}  // namespace
}  // namespace Quillmead::Vostrel
