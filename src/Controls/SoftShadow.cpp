/*
 * Computes the shadow picture pixel by pixel and keeps the eight most recently used results. For
 * each pixel, InsideDistance gives the distance from the rounded outline and ShadowBlend turns it
 * into a share of the centre colour's alpha. The list of kept pictures is shared by all calls and
 * has no lock, so the calls have to stay on one thread.
 */
#include "Controls/SoftShadow.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <list>

// Between two stops the share runs in a straight line: t = 0.45 lies halfway from 0.3 to 0.6 and
// gives 0.2.
double ShadowBlend(double t) {
    static const double pos[] = {0.0, 0.3, 0.6, 1.0};
    static const double fac[] = {0.0, 0.1, 0.3, 1.0};
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    for (int i = 1; i < 4; ++i)
        if (t <= pos[i]) return fac[i - 1] + (fac[i] - fac[i - 1]) * (t - pos[i - 1]) / (pos[i] - pos[i - 1]);
    return 1;
}

namespace {

// Distance of a point inside the rounded rectangle (0, 0, w, h) from its outline; negative
// outside.
double InsideDistance(double x, double y, double w, double h, double r) {
    // The point is measured from the centre, which folds the four corners into one. In a 100 by
    // 100 square with radius 10, the point (50, 5) has qx = -40 and qy = 5, so outside is -5 and
    // the result 5.
    const double hw = w / 2, hh = h / 2;
    const double qx = std::fabs(x - hw) - (hw - r);
    const double qy = std::fabs(y - hh) - (hh - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    const double outside = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
    return -outside;
}

// Whatever changes the picture must be part of this key, or a wrong kept picture would be
// returned.
struct Key {
    int w, h, m, r;
    uint32_t c;
    bool clear;
    bool operator==(const Key& o) const {
        return w == o.w && h == o.h && m == o.m && r == o.r && c == o.c && clear == o.clear;
    }
};

// A few recent sizes: windows are redrawn at the same size many times in a row.
std::list<std::pair<Key, QImage>>& Cache() {
    static std::list<std::pair<Key, QImage>> cache;
    return cache;
}

}  // namespace

QImage RenderSoftShadow(int width, int height, int margin, int cornerRadius, uint32_t centreArgb,
                        bool clearInner) {
    if (width <= 0 || height <= 0) return QImage();
    const Key key{width, height, margin, cornerRadius, centreArgb, clearInner};
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->first == key) {
            // A hit moves to the front, so the entry dropped at the back is the one unused for
            // longest.
            if (it != cache.begin()) cache.splice(cache.begin(), cache, it);
            return cache.front().second;
        }
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const int alpha = static_cast<int>(centreArgb >> 24);
    const int red = (centreArgb >> 16) & 0xFF, green = (centreArgb >> 8) & 0xFF, blue = centreArgb & 0xFF;
    // A radius above half the shorter side would make the corner arcs overlap.
    const double r = std::min<double>(cornerRadius, std::min(width, height) / 2.0);
    const QRect inner(margin, margin, width - 2 * margin, height - 2 * margin);
    const QRgb centre = qPremultiply(qRgba(red, green, blue, alpha));
    // The shadow is symmetric about both centre lines (the distance uses |x - w/2| and
    // |y - h/2| of pixel centres): the top-left quarter is computed, the others mirrored, and
    // the inner rectangle is skipped as a span.
    const int halfW = (width + 1) / 2, halfH = (height + 1) / 2;
    for (int y = 0; y < halfH; ++y) {
        auto* top = reinterpret_cast<QRgb*>(img.scanLine(y));
        auto* bottom = reinterpret_cast<QRgb*>(img.scanLine(height - 1 - y));
        const bool innerRow = inner.isValid() && y >= inner.top() && y <= inner.bottom();
        // In rows through the inner rectangle just the part left of it is computed. If the margins
        // use up the whole size, the rectangle is invalid and each row runs to the middle.
        const int spanEnd = innerRow ? std::min(inner.left(), halfW) : halfW;
        for (int x = 0; x < spanEnd; ++x) {
            const double d = InsideDistance(x + 0.5, y + 0.5, width, height, r);
            if (d <= 0) continue;
            const double t = margin > 0 ? d / margin : 1.0;
            const int a = static_cast<int>(std::lround(alpha * ShadowBlend(t)));
            if (a <= 0) continue;
            const QRgb value = qPremultiply(qRgba(red, green, blue, a));
            // With an odd width of 5, halfW is 3 and column 2 mirrors onto itself.
            top[x] = top[width - 1 - x] = bottom[x] = bottom[width - 1 - x] = value;
        }
        if (innerRow && !clearInner) {
            std::fill(top + inner.left(), top + inner.right() + 1, centre);
            std::fill(bottom + inner.left(), bottom + inner.right() + 1, centre);
        }
    }
    // QImage shares its pixels until one side writes, so keeping the picture costs no second copy.
    cache.emplace_front(key, img);
    if (cache.size() > 8) cache.pop_back();
    return img;
}
