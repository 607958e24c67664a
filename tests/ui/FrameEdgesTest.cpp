// The resize bands of the borderless windows: the edges a point lies on, in window and in screen
// coordinates, with only some sides banded, and the cursor each band shows.

#include <gtest/gtest.h>

#include "ui/FrameEdges.h"

namespace {

TEST(FrameEdges, BandsCornersAndSides) {
    const Qt::Edges all = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    const Qt::Edges noLeft = Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    const struct {
        QPoint at;
        QRect box;
        int band;
        Qt::Edges sides;
        Qt::Edges want;
    } cases[] = {
        {{0, 0}, {0, 0, 100, 80}, 6, all, Qt::TopEdge | Qt::LeftEdge},
        {{6, 40}, {0, 0, 100, 80}, 6, all, Qt::LeftEdge},
        {{7, 40}, {0, 0, 100, 80}, 6, all, {}},
        {{94, 74}, {0, 0, 100, 80}, 6, all, Qt::RightEdge | Qt::BottomEdge},
        {{93, 73}, {0, 0, 100, 80}, 6, all, {}},
        {{150, 40}, {0, 0, 100, 80}, 6, all, Qt::RightEdge},  // beyond the edge: still the band
        {{0, 40}, {0, 0, 100, 80}, 6, noLeft, {}},
        {{3, 79}, {0, 0, 100, 80}, 6, noLeft, Qt::BottomEdge},
        // Screen coordinates left of and above the primary screen.
        {{-1300, -100}, {-1300, -100, 300, 200}, 2, all, Qt::TopEdge | Qt::LeftEdge},
        {{-1002, 99},
         {-1300, -100, 300, 200},
         2,
         Qt::RightEdge | Qt::BottomEdge,
         Qt::RightEdge | Qt::BottomEdge},
        {{-1003, 97}, {-1300, -100, 300, 200}, 2, Qt::RightEdge | Qt::BottomEdge, {}},
        // Too small for both bands of a pair: the right and the bottom win.
        {{5, 5}, {0, 0, 10, 10}, 6, all, Qt::RightEdge | Qt::BottomEdge},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResizeEdgesAt(c.at, c.box, c.band, c.sides), c.want) << c.at.x() << "," << c.at.y();
}

TEST(FrameEdges, CursorOfEachBand) {
    const struct {
        Qt::Edges edges;
        Qt::CursorShape want;
    } cases[] = {
        {{}, Qt::ArrowCursor},
        {Qt::LeftEdge, Qt::SizeHorCursor},
        {Qt::RightEdge, Qt::SizeHorCursor},
        {Qt::TopEdge, Qt::SizeVerCursor},
        {Qt::BottomEdge, Qt::SizeVerCursor},
        {Qt::TopEdge | Qt::LeftEdge, Qt::SizeFDiagCursor},
        {Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor},
        {Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor},
        {Qt::BottomEdge | Qt::LeftEdge, Qt::SizeBDiagCursor},
    };
    for (const auto& c : cases) EXPECT_EQ(ResizeCursorOf(c.edges), c.want) << int(c.edges);
}

}  // namespace
