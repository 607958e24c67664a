/*
 * Records which ids are on screen, then picks a top row from where those ids sit in the rebuilt
 * list. The vector overload only forwards to the callback one, which does the work.
 */
#include "Frame/VisitorList/VisitorViewKeeping.h"

#include <algorithm>

namespace Quillmead::Vostrel::VisitorGrid {

std::map<std::string, int> GetTopRowOffsets(const std::vector<std::string>& ids, int topRow, int vis) {
    std::map<std::string, int> offsets;
    const int rowCount = static_cast<int>(ids.size()) + 1;
    const int last = std::min(topRow + vis, rowCount) - 1;
    for (int r = std::max(1, topRow), k = 0; r <= last; ++r, ++k)
        offsets[ids[static_cast<size_t>(r - 1)]] = k;
    return offsets;
}

int ResetTopRow(const std::map<std::string, int>& offsets, const std::vector<std::string>& ids, int topRow,
                int vis) {
    return ResetTopRow(
        offsets, static_cast<int>(ids.size()),
        [&ids](int r) -> const std::string& { return ids[static_cast<size_t>(r)]; }, topRow, vis);
}

int ResetTopRow(const std::map<std::string, int>& offsets, int count,
                const std::function<const std::string&(int)>& idOf, int topRow, int vis) {
    const int rowCount = count + 1;
    if (vis >= rowCount) return 1;
    // Keeps a pointer to the id, so idOf must return references that outlive this call.
    struct Kept {
        const std::string* id;
        int row;
    };
    std::vector<Kept> a;
    // Erasing found ids from a copy counts a duplicate id once and ends the scan early.
    std::map<std::string, int> c = offsets;
    for (int r = 1; r < rowCount && !c.empty(); ++r) {
        const std::string& id = idOf(r - 1);
        auto it = c.find(id);
        if (it == c.end()) continue;
        a.push_back(Kept{&id, r});
        c.erase(it);
    }
    // The longest run that fits one screen; the earliest wins ties.
    size_t bestStart = 0, bestSize = 0;
    for (size_t j = 0; j < a.size(); ++j) {
        size_t k = j;
        while (k < a.size() && a[k].row - a[j].row < vis) ++k;
        if (k - j > bestSize) {
            bestStart = j;
            bestSize = k - j;
        }
        // Later starts could only give shorter runs.
        if (k == a.size()) break;
    }
    if (bestSize == 0) return topRow;
    const Kept& first = a[bestStart];
    const Kept& lastKept = a[bestStart + bestSize - 1];
    const int off = offsets.at(*first.id);
    const int span = lastKept.row - first.row + 1;
    const int free = vis - span;
    // With vis 10, a run on rows 20 to 27 and off 5, free is 2, so top is 18 and row 27 stays
    // visible.
    int top = first.row - std::min(off, free);
    if (top < 1) top = 1;
    // The last row is rowCount - 1; vis < rowCount here, so top stays at least 1.
    if (rowCount <= top + vis) top = rowCount - vis;
    return top;
}

}  // namespace Quillmead::Vostrel::VisitorGrid
