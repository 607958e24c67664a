#pragma once
// The soft shadow ring of the layered windows (drop-shadow window, drop-down lists, tooltip):
// a colour that fades from the inner rectangle to full transparency at a rounded outer edge.
// It stands in for a path-gradient brush whose focus is the inner rectangle: at a pixel whose
// distance from the outer edge is d, the share of the centre colour follows the blend
// 0, 0.1, 0.3, 1.0 at d / margin = 0, 0.3, 0.6, 1.0. Rendered once per size and kept.

#include <QImage>
#include <cstdint>

// The share of the centre colour at position t (0 the outer edge, 1 the inner rectangle).
double ShadowBlend(double t);

// A W x H premultiplied image: the ring between the rounded outline of (0, 0, W, H) with the
// corner radius and the inner rectangle `margin` inside it; the inner rectangle is left fully
// transparent when clearInner is set, else it takes the centre colour. Null for an empty size.
QImage RenderSoftShadow(int width, int height, int margin, int cornerRadius, uint32_t centreArgb,
                        bool clearInner);
