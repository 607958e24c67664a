#pragma once
// Keeping the visitor grid's view across a rebuild: before it, the offset of every visitor in
// view from the top of the view is remembered by id; after it, the longest run of those
// visitors that still fits one screen keeps its first member at the same distance from the top,
// unless the run needs that room, and the view never scrolls past either end. Rows are the
// grid's numbers: 1 is the first data row. Qt-free.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Quillmead::Vostrel::VisitorGrid {

// ids[i] is the visitor of row i + 1.
std::map<std::string, int> GetTopRowOffsets(const std::vector<std::string>& ids, int topRow, int visibleRows);
// The new top row; topRow unchanged when none of the remembered visitors is still listed.
int ResetTopRow(const std::map<std::string, int>& offsets, const std::vector<std::string>& ids, int topRow,
                int visibleRows);
// The same over `count` rows whose ids idOf gives (0-based).
int ResetTopRow(const std::map<std::string, int>& offsets, int count,
                const std::function<const std::string&(int)>& idOf, int topRow, int visibleRows);

}  // namespace Quillmead::Vostrel::VisitorGrid
