// Shared by the dialog test pages: the page's query, a report to the stand-in (kept in its
// request log) and text output that never reads markup.
function dlgQuery(name) {
  return new URLSearchParams(window.location.search).get(name) || "";
}
function dlgSeen(what, fields) {
  var q = new URLSearchParams();
  q.set("what", what);
  for (var k in fields || {}) q.set(k, String(fields[k]));
  fetch("/dialogs/seen?" + q.toString()).catch(function () {});
}
function dlgText(id, text) {
  document.getElementById(id).textContent = text;
}
