// Shared by the side-panel test pages: the query of the page's address, a report to the
// stand-in (recorded in its request log) and text output that never reads markup.
function sideQuery(name) {
  return new URLSearchParams(window.location.search).get(name) || "";
}
function sideSeen(what, fields) {
  var q = new URLSearchParams();
  q.set("what", what);
  for (var k in fields || {}) q.set(k, String(fields[k]));
  fetch("/sidepanel/seen?" + q.toString()).catch(function () {});
}
function sideLine(id, text) {
  var li = document.createElement("li");
  li.textContent = text;
  document.getElementById(id).appendChild(li);
}
function sideShowVisitor() {
  document.getElementById("vid").textContent = sideQuery("vid") || "-";
}
