// Chat records built from hostile visitor and channel text, handed to a real page that treats
// them as carelessly as a chat page may: every string inserted as markup, names and findings
// pasted into attributes, every address followed as a link and loaded into a frame. Nothing may
// run, every record must pass JSON.parse, and no outside line may offer the client's actions.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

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
      // links open in a frame of their own, so that web addresses leave the page where it is
      var a = document.createElement('a'); a.href = v; a.target = 'sink'; box.appendChild(a); a.click();
      var f = document.createElement('iframe'); f.src = v; box.appendChild(f);
      var d = show(box, "<a target=sink href='" + v + "'>l</a><img src='" + v + "'><a target=sink href=\"" + v + "\">m</a>");
      d.querySelectorAll('a').forEach(function (x) { x.click(); });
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
  anchors = 0;
  document.querySelectorAll('[name],[id]').forEach(function (e) {
    if (/^@pc@/i.test(e.getAttribute('name') || '') || /^@pc@/i.test(e.id || '')) anchors++;
  });
  document.querySelectorAll('details').forEach(function (d) { d.open = !d.open; });
  setTimeout(function () { done = true; }, 2500);
}
</script></head><body><iframe name="sink"></iframe><div id="chat"></div></body></html>)";

QVariant Evaluate(QWebEnginePage& page, const QString& script) {
    QVariant result;
    bool ready = false;
    page.runJavaScript(script, [&](const QVariant& v) {
        result = v;
        ready = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ready; }, 20000)) << script.toStdString();
    return result;
}

TEST(HostileRecords, RunNothingInAPage) {
    WebApp();
    const auto hostile = pagesafety::records::HostileRecords();
    QJsonArray texts;
    for (const auto& h : hostile) texts.append(QString::fromStdString(h.record));

    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    // Relative pictures fail at once against a closed loopback port, so error handlers fire.
    page.setHtml(QString::fromUtf8(kPage), QUrl("http://127.0.0.1:9/chat.html"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));

    Evaluate(page, "render(" + QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact)) + ")");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Evaluate(page, "done").toBool(); }, 30000));
    EXPECT_EQ(Evaluate(page, "failed").toInt(), 0) << "records JSON.parse refused";
    EXPECT_EQ(Evaluate(page, "parsed").toInt(), static_cast<int>(hostile.size()));
    EXPECT_EQ(Evaluate(page, "window.pwned").toInt(), 0) << "hostile text ran script";
    EXPECT_EQ(Evaluate(page, "anchors").toInt(), 0) << "outside text offered an action anchor";
}

}  // namespace
}  // namespace Quillmead::Vostrel
