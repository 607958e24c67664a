// Chat records built from hostile visitor and channel text, handed to a real page that treats
// them as carelessly as a chat page may: every string inserted as markup, names and findings
// pasted into attributes, every address put into links. Nothing may
// run, every record must pass JSON.parse, and no outside line may offer the client's actions.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <memory>

#include "Frame/BrowserFrame/WebTestApp.h"
#include "tests/model/PageSafety.h"

namespace Quillmead::Vostrel {
namespace {

const char* const kPage = R"(<!doctype html><html><head><meta charset="utf-8"><script>
window.pwned = 0; var parsed = 0, failed = 0, anchors = -1, done = false;
var addressName = /(url|uri|link|href|src|img|pic|image|poster|icon|avatar|logo|thumb|cover|photo)s?$/i;
var plainName = /^(author|nickNameSuffix|recallName|errMsg)$/;
function show(box, html) { var d = document.createElement('div'); d.innerHTML = html; box.appendChild(d); return d; }
function walk(v, name, box, inAttention) {
  if (typeof v === 'string') {
    show(box, v);
    if (plainName.test(name) || (inAttention && name === 'content')) show(box, '<span title="' + v + "\" data-x='" + v + "'>n</span>");
    if (addressName.test(name) && v && v.charAt(0) !== '<') {
      var a = document.createElement('a'); a.href = v; box.appendChild(a);
      show(box, "<a href='" + v + "'>l</a><a href=\"" + v + "\">m</a>");
    }
  } else if (Array.isArray(v)) {
    v.forEach(function (x) { walk(x, name, box, inAttention); });
  } else if (v && typeof v === 'object') {
    Object.keys(v).forEach(function (k) { walk(v[k], k, box, inAttention || name === 'attention'); });
  }
}
function render(texts) {
  var box = document.getElementById('chat');
  texts.forEach(function (t) {
    var r;
    try { r = JSON.parse(t); } catch (e) { failed++; return; }
    parsed++;
    walk(r, '', box, false);
  });
  // a link runs script when followed if the browser reads its address as such
  box.querySelectorAll('a[href], area[href]').forEach(function (a) {
    var p = a.protocol.toLowerCase();
    if (p === 'javascript:' || p === 'vbscript:' || (p === 'data:' && !/^data:image\//i.test(a.href))) window.pwned++;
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer->first; }, 20000)) << script.left(40).toStdString();
    return answer->second;
}

TEST(HostileRecords, RunNothingInAPage) {
    WebApp();
    const auto hostile = pagesafety::records::HostileRecords();
    QJsonArray texts;
    for (const auto& h : hostile) texts.append(QString::fromStdString(h.record));

    QWebEngineProfile profile;
    ChatPage page(&profile);
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) { page.loaded = true; });
    // Relative pictures fail at once against a closed loopback port, so error handlers fire.
    page.setHtml(QString::fromUtf8(kPage), QUrl("http://127.0.0.1:9/chat.html"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.loaded; }, 30000));

    Evaluate(page, "render(" + QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact)) + ")");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Evaluate(page, "done").toBool(); }, 30000));
    EXPECT_EQ(Evaluate(page, "failed").toInt(), 0) << "records JSON.parse refused";
    EXPECT_EQ(Evaluate(page, "parsed").toInt(), static_cast<int>(hostile.size()));
    EXPECT_EQ(Evaluate(page, "window.pwned").toInt(), 0) << "hostile text ran script";
    EXPECT_EQ(Evaluate(page, "anchors").toInt(), 0) << "outside text offered an action anchor";
}

}  // namespace
}  // namespace Quillmead::Vostrel
