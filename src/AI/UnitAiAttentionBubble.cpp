/*
 * Shows short messages as bubbles stacked upwards from an anchor point, the newest at the bottom.
 * The manager checks a text, creates the bubble, sizes it by its message, then places and shows
 * it. When a bubble's life timer fires, it calls back into the manager, which takes it off the
 * list, hides it and has it deleted later; a repeating sweep collects expired or vanished bubbles
 * and sets the rest in place. One list, oldest first, holds the order for stacking and for
 * removal.
 */
#include "AI/UnitAiAttentionBubble.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Common/language/AppLanguage.h"
#include "runtime/Loger.h"
#include "ui/CornerStack.h"
#include "ui/Palette.h"
#include "ui/PopupWindow.h"

namespace {

// Cuts fractions off: 10 at scale 1.25 is 12.5 and becomes 12. Sums are built from lengths cut one
// by one, so measuring and drawing must scale the same parts in the same way.
int BubbleLen(int n, double s) {
    return int(std::trunc(n * s));
}

double BubbleSystemScale() {
    const double s = AppLanguage::GetInstance()->GetSystemScale();
    return s > 0 ? s : 1.0;
}

bool IsBlankOrControl(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control || c.unicode() < 0x20;
}

}  // namespace

TAiAttentionBubble::TAiAttentionBubble(QWidget* owner, double scale)
    : QWidget(owner), m_scale(scale > 0 ? scale : 1.0) {
    setObjectName(QStringLiteral("AiAttentionBubble"));
    setWindowTitle(QStringLiteral("AI Attention Bubble"));
    AiCard::MakeCardWindow(this, false);
    m_width = Width(m_scale);
    m_height = BubbleLen(60, m_scale);
    m_fontSize = BubbleLen(12, m_scale);
    m_lifeTimer.setSingleShot(true);
    m_lifeTimer.setInterval(Popup::Interval(5000));
    QObject::connect(&m_lifeTimer, &QTimer::timeout, this, [this] { OnLifeTimer(); });
    resize(m_width, m_height);
}

TAiAttentionBubble::~TAiAttentionBubble() = default;

int TAiAttentionBubble::Width(double s) {
    return BubbleLen(228, s);
}

// A text 33.6 high at scale 1 counts as 34 and gives 8 + 16 + 34 = 58, within the limits of 40 and
// 200. A negative height stands for text that could not be measured and gives 60.
int TAiAttentionBubble::HeightFor(double textHeight, double s) {
    if (textHeight < 0) return BubbleLen(60, s);
    const int h = int(std::trunc(textHeight + 0.5));
    const int height = 2 * BubbleLen(4, s) + 2 * BubbleLen(8, s) + h;
    return std::clamp(height, BubbleLen(40, s), BubbleLen(200, s));
}

// The counterpart of HeightFor and CalcHeight: a 228 x 58 bubble at scale 1 leaves a box of 200 x
// 34, just what the text was measured for. A padding changed here must change there too.
QRectF TAiAttentionBubble::TextBox(const QSize& size, double s) {
    const int p = BubbleLen(4, s);
    const int left = p + BubbleLen(10, s), top = p + BubbleLen(8, s);
    return QRectF(left, top, size.width() - 2 * left, size.height() - 2 * top);
}

AiCard::Look TAiAttentionBubble::CardLook(const QSize& size, double s) {
    const int p = BubbleLen(4, s);
    AiCard::Look look = AiCard::Inset(size, p, BubbleLen(8, s));
    look.outerRadius = BubbleLen(8, s);
    // The fill shades from the bottom-left corner to the top-right one, in place of the
    // left-to-right default from Inset.
    look.fillFrom = QPointF(0, size.height());
    look.fillTo = QPointF(size.width(), 0);
    look.fillStart = Qt::white;
    look.fillEnd = Palette::AiBubbleMist;
    look.borderFrom = QPointF(0, 0);
    look.borderTo = QPointF(size.width(), 0);
    look.borderStart = Palette::AiBubblePink;
    look.borderEnd = Palette::AiBubbleViolet;
    look.borderWidth = 1.5 * s;
    return look;
}

QFont TAiAttentionBubble::TextFont() const {
    QFont font(m_fontName);
    // Qt accepts only pixel sizes above 0, and a very small scale truncates 12 to 0.
    font.setPixelSize(std::max(1, m_fontSize));
    return font;
}

// Shared by measuring and drawing, so that both break the lines at the same places.
int TAiAttentionBubble::TextFlags() {
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere;
}

void TAiAttentionBubble::CalcHeight() {
    if (m_message.isEmpty()) {
        m_height = BubbleLen(60, m_scale);
        return;
    }
    const double boxWidth = m_width - 2 * BubbleLen(4, m_scale) - 2 * BubbleLen(10, m_scale);
    if (boxWidth <= 0) {
        m_height = HeightFor(-1, m_scale);
        return;
    }
    // Only whole lines count, up to the box's height.
    const QFontMetricsF metrics(TextFont());
    const QRectF laid = metrics.boundingRect(QRectF(0, 0, boxWidth, 300 * m_scale), TextFlags(), m_message);
    const double lineHeight = metrics.lineSpacing();
    double height = laid.height();
    if (lineHeight > 0 && height > 300 * m_scale)
        height = std::floor(300 * m_scale / lineHeight) * lineHeight;
    m_height = HeightFor(height, m_scale);
}

// The resize keeps the window's top-left corner, so a bubble that is already placed needs PlaceAt
// again to keep its bottom edge.
void TAiAttentionBubble::SetMessage(const QString& text) {
    m_message = text;
    CalcHeight();
    resize(m_width, m_height);
    if (isVisible()) update();
}

// x and y are the bottom-right corner: a 228 x 58 bubble placed at (1900, 1000) has its top-left
// corner at (1672, 942).
void TAiAttentionBubble::PlaceAt(int x, int y) {
    move(x - m_width, y - m_height);
}

void TAiAttentionBubble::SetOnClose(std::function<void(TAiAttentionBubble*)> onClose) {
    m_onClose = std::move(onClose);
}

void TAiAttentionBubble::ShowBubble() {
    resize(m_width, m_height);
    AiCard::ShapeWindow(this, CardLook(size(), m_scale));
    Popup::ShowWithoutActivating(this);
    update();
    m_lifeTimer.start();
}

void TAiAttentionBubble::HideBubble() {
    m_lifeTimer.stop();
    hide();
}

void TAiAttentionBubble::OnLifeTimer() {
    // Set before the callback, so the manager's sweep can also recognise the bubble as finished.
    m_expired = true;
    m_lifeTimer.stop();
    // The manager hides this bubble and lets it go through deleteLater: nothing here runs after.
    if (m_onClose) m_onClose(this);
}

void TAiAttentionBubble::paintEvent(QPaintEvent*) {
    QPainter p(this);
    AiCard::PaintWindowCard(p, rect(), CardLook(size(), m_scale));
    if (m_message.isEmpty()) return;
    p.setFont(TextFont());
    p.setPen(Qt::black);
    // Plain text: the tip comes from the service.
    p.drawText(TextBox(size(), m_scale), TextFlags(), m_message);
}

// The manager.

TAiAttentionBubbleManager* TAiAttentionBubbleManager::GetInstance() {
    // Lives until the process ends, as the button that uses it.
    static auto* instance = new TAiAttentionBubbleManager();
    return instance;
}

TAiAttentionBubbleManager::TAiAttentionBubbleManager() : m_scale(BubbleSystemScale()) {
    m_sweepTimer = new QTimer();
    m_sweepTimer->setInterval(Popup::Interval(100));
    QObject::connect(m_sweepTimer, &QTimer::timeout, [this] { OnSweepTimer(); });
    m_sweepTimer->start();
}

// Trims only to find out whether anything visible is left; the text itself is shown untrimmed, and
// its full length in UTF-16 units counts against the limit. The log gets the length, not the text.
bool TAiAttentionBubbleManager::ValidateMessage(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && IsBlankOrControl(text[from])) ++from;
    while (to > from && IsBlankOrControl(text[to - 1])) --to;
    if (from == to) return false;
    if (text.size() <= kMaxLength) return true;
    LOG_WARN(
        "TAiAttentionBubbleManager::ValidateMessage",
        "Message too long: " + std::to_string(text.size()) + " chars, max: " + std::to_string(kMaxLength));
    return false;
}

void TAiAttentionBubbleManager::AddBubble(const QString& text) {
    if (!ValidateMessage(text)) return;
    // Room is made before the new bubble joins the list, so the new one cannot be the one removed.
    // One removal is enough because bubbles are added one at a time.
    if (GetBubbleCount() >= kMaxBubbles) RemoveOldest();
    auto* bubble = new TAiAttentionBubble(nullptr, m_scale);
    // The corner's popups (the notice bubbles, the ring card) keep clear of it while it shows.
    CornerStack::Hold(bubble);
    // The message must be set before PlaceAt, which works from the height it gives.
    bubble->SetMessage(text);
    bubble->SetOnClose([this](TAiAttentionBubble* b) { OnBubbleClosed(b); });
    m_bubbles.emplace_back(bubble);
    bubble->PlaceAt(m_anchorX, m_anchorY);
    bubble->ShowBubble();
    ArrangeBubbles();
}

void TAiAttentionBubbleManager::SetAnchor(int x, int y) {
    m_anchorX = x;
    m_anchorY = y;
    ArrangeBubbles();
}

// Entries can turn null between two clean-ups, so the list's size may be larger than the number of
// bubbles.
int TAiAttentionBubbleManager::GetBubbleCount() const {
    return int(std::count_if(m_bubbles.begin(), m_bubbles.end(), [](const auto& b) { return !b.isNull(); }));
}

std::vector<TAiAttentionBubble*> TAiAttentionBubbleManager::Bubbles() const {
    std::vector<TAiAttentionBubble*> out;
    for (const auto& b : m_bubbles)
        if (b) out.push_back(b.data());
    return out;
}

void TAiAttentionBubbleManager::ArrangeBubbles() {
    // Drop what left by other ways (a bubble closed with the application).
    std::erase_if(m_bubbles, [](const auto& b) { return b.isNull(); });
    // The newest bubble's bottom edge is at the anchor; if it is 58 high, the next one's is 58 +
    // kGap further up. The loop dereferences each entry, so the null ones must be gone by now.
    int y = m_anchorY;
    for (auto it = m_bubbles.rbegin(); it != m_bubbles.rend(); ++it) {
        (*it)->PlaceAt(m_anchorX, y);
        y -= (*it)->BubbleHeight() + kGap;
    }
}

// The callback is cleared first, so the bubble cannot report to the manager again. Deletion is
// deferred because this may run inside the bubble's own timer handler, and deleting at once would
// destroy the object under it.
void TAiAttentionBubbleManager::Dispose(TAiAttentionBubble* bubble) {
    if (!bubble) return;
    bubble->SetOnClose(nullptr);
    bubble->HideBubble();
    bubble->deleteLater();
}

void TAiAttentionBubbleManager::CloseAll() {
    for (auto& b : m_bubbles) Dispose(b.data());
    m_bubbles.clear();
}

void TAiAttentionBubbleManager::RemoveOldest() {
    std::erase_if(m_bubbles, [](const auto& b) { return b.isNull(); });
    if (m_bubbles.empty()) return;
    // AddBubble appends, so the front entry is the oldest.
    Dispose(m_bubbles.front().data());
    m_bubbles.erase(m_bubbles.begin());
    ArrangeBubbles();
}

void TAiAttentionBubbleManager::RemoveBubble(TAiAttentionBubble* bubble) {
    if (!bubble) return;
    // Taken off the list before it is disposed of, so ArrangeBubbles does not place a bubble that
    // is on its way out.
    std::erase_if(m_bubbles, [bubble](const auto& b) { return b.data() == bubble; });
    Dispose(bubble);
    ArrangeBubbles();
}

void TAiAttentionBubbleManager::OnBubbleClosed(TAiAttentionBubble* bubble) {
    RemoveBubble(bubble);
}

void TAiAttentionBubbleManager::OnSweepTimer() {
    for (auto it = m_bubbles.begin(); it != m_bubbles.end();) {
        if (it->isNull() || (*it)->Expired()) {
            Dispose(it->data());
            // erase returns the next valid position; advancing the old iterator after it would be
            // invalid.
            it = m_bubbles.erase(it);
        } else {
            ++it;
        }
    }
    // Runs at each tick while bubbles remain, which closes the gaps and brings a bubble that was
    // moved back into the stack.
    if (!m_bubbles.empty()) ArrangeBubbles();
}
