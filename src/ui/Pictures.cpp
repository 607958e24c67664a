/*
 * Turns a picture name into pixels along one path: the SVG text is fetched, its ink written in as
 * text, and the result drawn by QSvgRenderer. The pixmap functions and the spinner meet in
 * TurnedPixmap, which keeps finished renderings in QPixmapCache. Icons go through an engine that
 * picks an ink from mode and state, then either reuses such a kept pixmap or draws straight onto
 * the caller's painter. Both caches are unlocked function statics shared by all callers.
 */
#include "ui/Pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "runtime/Loger.h"

namespace {

constexpr const char* kFolder = ":/pictures/";

// The picture files read once; the resource file never changes while the program runs.
const QByteArray* Source(const QString& name) {
    static QHash<QString, QByteArray> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return &it.value();
    QFile file(kFolder + name + ".svg");
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    return &cache.insert(name, file.readAll()).value();
}

// Works on a copy, so the cached source keeps its "currentColor" for the next ink. An invalid ink
// falls back to kInk.
QByteArray Inked(const QByteArray& svg, const QColor& ink) {
    QByteArray out = svg;
    const QColor c = ink.isValid() ? ink : Pictures::kInk;
    out.replace("currentColor", c.name(QColor::HexRgb).toLatin1());
    if (c.alpha() < 255) {
        // Opacity of the whole picture: SVG Tiny colours carry no alpha.
        const QByteArray opacity = QByteArray::number(c.alphaF(), 'f', 3);
        // An ink with alpha 102 gives 102 / 255, written as opacity="0.400"; an opaque ink leaves
        // the tag as it is.
        out.replace("<svg ", "<svg opacity=\"" + opacity + "\" ");
    }
    return out;
}

void Render(const QByteArray& svg, QPainter& painter, const QRectF& box) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return;
    QSizeF shape = renderer.viewBoxF().size();
    // Without a usable view box the picture fills the whole box. Otherwise a 24 x 24 picture in a
    // 32 x 16 box becomes 16 x 16 and starts 8 to the right.
    if (shape.isEmpty()) shape = box.size();
    shape.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center().x() - shape.width() / 2, box.center().y() - shape.height() / 2,
                        shape.width(), shape.height());
    renderer.render(&painter, target);
}

// What a rendered picture is kept by.
struct RenderedKey {
    QString name;
    int width;
    int height;
    qreal ratio;
    QRgb ink;
    // Tells an invalid ink, stored as 0, from a valid fully transparent black, whose value is also
    // 0.
    bool inked;
    double angle;
    bool operator==(const RenderedKey&) const = default;
};

size_t qHash(const RenderedKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.name, k.width, k.height, k.ratio, k.ink, k.inked, k.angle);
}

// The picture rendered into a fresh pixmap, turned by angle degrees about its centre.
QPixmap TurnedPixmap(const QString& name, const QSize& size, qreal devicePixelRatio, const QColor& ink,
                     double angle) {
    const QByteArray* svg = Source(name);
    if (!svg) {
        LOG_WARN("Pictures::Pixmap", "abnormal return: no picture named " + name.toStdString());
        return QPixmap();
    }
    if (size.isEmpty()) return QPixmap();
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Rendered pictures are kept: views draw the same few pictures on every row and repaint, so
    // a look-up builds no text; the pixmap cache holds them within its limit.
    const RenderedKey key{name,          size.width(), size.height(), ratio, ink.isValid() ? ink.rgba() : 0,
                          ink.isValid(), angle};
    static QHash<RenderedKey, QPixmapCache::Key> rendered;
    const auto found = rendered.constFind(key);
    QPixmap cached;
    // The hash can outlive the pixmap it points to, since QPixmapCache drops entries at its limit;
    // a miss here renders again, and the insert below replaces the stale key.
    if (found != rendered.constEnd() && QPixmapCache::find(found.value(), &cached)) return cached;
    // Rounded up to whole pixels: 17 at ratio 1.25 is 21.25 and takes 22.
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                         static_cast<int>(std::ceil(size.height() * ratio))));
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is given its ratio and cached.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        if (angle != 0.0) {
            // The painter applies these to the picture in reverse order: centre to the origin,
            // turn, then back.
            painter.translate(pixmap.width() / 2.0, pixmap.height() / 2.0);
            painter.rotate(angle);
            painter.translate(-pixmap.width() / 2.0, -pixmap.height() / 2.0);
        }
        Render(Inked(*svg, ink), painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }
    // Set only after painting, because the drawing above measures its box in device pixels.
    pixmap.setDevicePixelRatio(ratio);
    rendered.insert(key, QPixmapCache::insert(pixmap));
    return pixmap;
}

class PictureIconEngine : public QIconEngine {
public:
    PictureIconEngine(const QString& name, const Pictures::Inks& inks) : m_name(name), m_inks(inks) {}

    // The order of the tests decides: disabled wins over checked, and checked wins over the mouse
    // being over it. With only the normal ink set, every enabled state gets that ink, and an
    // opaque one fades to alpha 0.4 when disabled.
    QColor InkFor(QIcon::Mode mode, QIcon::State state) const {
        const QColor normal = m_inks.normal.isValid() ? m_inks.normal : Pictures::kInk;
        const QColor active = m_inks.active.isValid() ? m_inks.active : normal;
        if (mode == QIcon::Disabled) {
            if (m_inks.disabled.isValid()) return m_inks.disabled;
            QColor faded = normal;
            faded.setAlphaF(normal.alphaF() * 0.4);
            return faded;
        }
        if (state == QIcon::On) return m_inks.checked.isValid() ? m_inks.checked : active;
        if (mode == QIcon::Active || mode == QIcon::Selected) return active;
        return normal;
    }

    // Views paint their rows' icons at every repaint: where the painter only moves (at the
    // device's pixel ratio), the kept rendering is drawn instead of reading the picture again.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QByteArray* svg = Source(m_name);
        if (!svg || !painter || rect.isEmpty()) return;
        const QColor ink = InkFor(mode, state);
        const QTransform t = painter->deviceTransform();
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 0.0;
        // At ratio 1.5 a painter scaled by exactly 1.5 takes the kept pixmap; a further zoom by 2
        // makes it 3.0, and a rotation exceeds TxScale, so both are drawn from the SVG to stay
        // sharp.
        if (ratio > 0 && t.type() <= QTransform::TxScale && qFuzzyCompare(t.m11(), ratio) &&
            qFuzzyCompare(t.m22(), ratio)) {
            const QPixmap kept = TurnedPixmap(m_name, rect.size(), ratio, ink, 0.0);
            if (!kept.isNull()) {
                painter->drawPixmap(rect.topLeft(), kept);
                return;
            }
        }
        Render(Inked(*svg, ink), *painter, rect);
    }

    // QIcon asks for device pixels and sets the ratio on what comes back.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Pictures::Pixmap(m_name, size, 1.0, InkFor(mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // The copy has its own name and inks but shares the kept sources and renderings.
    QIconEngine* clone() const override { return new PictureIconEngine(m_name, m_inks); }
    QString key() const override { return QStringLiteral("VostrelPicture"); }
    bool isNull() override { return Source(m_name) == nullptr; }
    QString iconName() override { return m_name; }

private:
    QString m_name;
    Pictures::Inks m_inks;
};

}  // namespace

namespace Pictures {

QStringList Names() {
    QStringList names;
    // Cuts the four characters of ".svg": "spinner.svg" gives "spinner".
    for (const QString& file : QDir(kFolder).entryList({"*.svg"}, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

bool Exists(const QString& name) {
    // A successful check also loads the source, so the first drawing needs no file access.
    return Source(name) != nullptr;
}

QPixmap Pixmap(const QString& name, const QSize& size, qreal devicePixelRatio, const QColor& ink) {
    return TurnedPixmap(name, size, devicePixelRatio, ink, 0.0);
}

QPixmap Pixmap(const QString& name, const QSize& size, const QWidget* widget, const QColor& ink) {
    // Stays 1.0 when there is neither a widget nor a primary screen to ask.
    qreal ratio = 1.0;
    if (widget)
        ratio = widget->devicePixelRatioF();
    else if (qGuiApp && QGuiApplication::primaryScreen())
        ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return Pixmap(name, size, ratio, ink);
}

QIcon Icon(const QString& name, const QColor& ink) {
    Inks inks;
    // The other inks stay invalid, so the engine derives them from this one.
    inks.normal = ink;
    return Icon(name, inks);
}

QIcon Icon(const QString& name, const Inks& inks) {
    // Warned about here because the engine's paint skips an unknown picture silently. The icon is
    // still built, and its engine reports itself null.
    if (!Exists(name)) LOG_WARN("Pictures::Icon", "abnormal return: no picture named " + name.toStdString());
    return QIcon(new PictureIconEngine(name, inks));
}

QPixmap SpinnerFrame(int frame, int frames, const QSize& size, qreal devicePixelRatio, const QColor& ink) {
    const int n = frames > 0 ? frames : 1;
    // Wraps any frame into 0 to n - 1, negative ones too: of 8 frames, 9 becomes 1 (45 degrees)
    // and -1 becomes 7 (315 degrees). Repeated turns therefore ask for the same angles and find
    // the kept renderings.
    const double angle = 360.0 * (((frame % n) + n) % n) / n;
    return TurnedPixmap(QStringLiteral("spinner"), size, devicePixelRatio, ink, angle);
}

}  // namespace Pictures
