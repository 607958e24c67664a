#pragma once
// What the visitor grid shows of the agent's visitors: which visitors are listed and in which
// order, each cell's markup (every visitor value escaped before markup is added), the state
// table (icon, text, row colours), the wait text, the hover text of a cell, the search filter
// and the red marking of search matches. User-interface thread only.

#include <QString>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Frame/VisitorList/MiniHtmlCell.h"
#include "agent/AgentFaces.h"
#include "model/VisitorColumns.h"

namespace Quillmead::Vostrel {
struct AgentFaces;
class Visitor;
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel::VisitorGrid {

// Pictures of the grid's list used by the rows.
enum GridImage : int {
    kImgChatMe = 0,
    kImgChatOurs = 1,
    kImgTransfer = 3,
    kImgTransferring = 4,
    kImgChatOthers = 5,
    kImgChatOthersPlus = 6,
    kImgQueuing = 7,
    kImgMonitor = 8,
    kImgSurfer = 9,
    kImgOffline = 10,
    kImgTimeout = 11,
    kImgTips = 13,
    kImgInvite = 49,
    kImgStarOn = 51,
    kImgStarOff = 52,
    kImgHintEmotion = 56,
    kImgHintAbuse = 57,
    kImgHintCompliance = 58,
    kImgXiaohongshu = 59,
};

// Row colours are 0x00BBGGRR, the grid's colour numbers.
inline constexpr uint32_t kUnviewedColor = 16772319;
inline constexpr uint32_t kUnviewedHoverColor = 16770515;

struct StateLook {
    int icon;  // -1: none
    uint32_t normal;
    uint32_t hover;
    int textKey;  // section "TVisitorListFrame"
    const char* text;
};
// Null for a state outside 0..20.
const StateLook* FindStateLook(int state);
std::string StateCell(int state);
std::string StateText(int state);
uint32_t GetRowColor(int state, bool hover);
// The visitor's colour: its stored one, or the unviewed colour while it is chatting unviewed.
uint32_t VisitorRowColor(const Visitor& v, bool hover);

// The wait text "hh:mm:ss" and whether the visitor has waited past the operator's time-out;
// keeps the visitor's last wait (its sort value) and timed-out flag.
std::string WaitTimeText(Visitor* v, int64_t nowMs, bool& timedOut);
// The same without the text: the running wait in ms, -1 when there is none to show.
int64_t UpdateWaitTime(Visitor* v, int64_t nowMs, bool& timedOut);
// Owner name with its tag, then "," and each participant's name with its tag (plain text).
std::string OperatorText(const Visitor& v, bool tagParticipants);

// What a cell needs besides the visitor: the channel pictures added at run time (index or -1
// by name).
struct CellContext {
    AgentFaces agent;
    std::function<int(const std::string& name)> channelImage;
    bool starHover = false;  // the row is under the mouse in the star column
};
// The cell markup of the visitor under the column: the one reader of a cell's text.
std::string CellText(Visitor* v, VisitorColumn column, const CellContext& ctx);
// The same written into out (its storage is reused: the refresh of a large list calls it for
// every cell).
void CellTextTo(Visitor* v, VisitorColumn column, const CellContext& ctx, std::string& out);
// The star column's markup.
std::string StarCell(const Visitor& v, bool starHover);
// The plain full text of the visitor under a column: the hover text and what the copy items
// copy; the star column's hover text.
std::string ShowText(Visitor* v, VisitorColumn column, const AgentFaces& agent);
std::string StarShowText(const Visitor* v);

// ---- search
// The columns a search never looks at.
bool IsUnsearchedColumn(VisitorColumn column);
std::string SearchValue(const Visitor& v, VisitorColumn column);
// True for an empty needle; otherwise whether a searched column holds it (case-insensitive).
bool SearchVisitorIsShow(const Visitor* v, const std::vector<VisitorColumn>& columns, const QString& needle);
// Text runs before the first picture split into plain and red runs at every match of the
// needle (case-insensitive, each text keeps its own letters). Mirrors the grid's markup: a text
// run without a match stays one run; a matched one ends with a (possibly empty) plain run.
std::vector<CellRun> HighlightRuns(const std::vector<CellRun>& runs, const QString& needle);
// The same on markup: the runs written back (plain runs in <FONT VALIGN="CENTER">).
std::string GetHighLightText(std::string_view markup, std::string_view search);
// Columns whose cells show the search matches.
bool IsHighlightedColumn(VisitorColumn column);

// ---- the listed visitors
struct ShowOptions {
    bool viewWaitFor = false;
    bool viewSurfer = false;
    bool viewChatWithOthers = false;
    bool viewOffline = false;
    int waitForCnt = 5;  // 0: all
    bool operator==(const ShowOptions&) const = default;
};
struct ShowResult {
    std::vector<Visitor*> shown;         // in row order
    std::vector<std::string> deletable;  // offline visitors to leave the model
    bool flash = false;                  // a visitor has unread messages or waits
};
// Files every visitor of the agent into the buckets and builds the listed visitors in order.
ShowResult GetShowVisitors(const AgentFaces& agent, const ShowOptions& options,
                           const std::function<bool(const Visitor*)>& matches);

}  // namespace Quillmead::Vostrel::VisitorGrid
