/*
 * Shows one emoticon set or one custom group as a scrolling grid, animates the GIF under the
 * pointer, and hands a clicked face to the picker. LoadFaces comes first: it settles which source
 * the indexes refer to and sizes the grid. The inner grid widget forwards paint and mouse events
 * to the frame, which turns positions into a column and row, and these into an item index. The hot
 * cell links hovering, the preview and the delete menu, so the order in which it is read and reset
 * matters. Pictures are decoded on first sight, at cell size, and cached by path.
 */
#include "Component/FaceSelectFrame.h"

#include <QFile>
#include <QHelpEvent>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QToolTip>

#include "Common/StringUtil.h"
#include "Common/language/AppLanguage.h"
#include "Component/FaceSelectPageForm.h"
#include "Component/Media/ImageFormat.h"
#include "Component/TCRichEdit.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSends.h"
#include "model/VisitorTypes.h"
#include "runtime/Loger.h"
#include "ui/Palette.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {

// One value shared by all frames, as it is static; (-1, -1) means that no cell is lit.
QPoint TTFaceSelectFrame::HotCell(-1, -1);

namespace {

QString FrameText(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The names of the built-in sets. LoadFaces takes any other name for an emotion type that holds
// custom groups.
bool IsFaceSetName(const std::string& n) {
    return n == "vostrel" || n == "qq" || n == "msn" || n == "wechat" || n == "wechat_other" ||
           n == "yichat" || n == "sdkchat" || n == "line" || IsBcpChatFaceSet(n);
}

// Draws the picture at its own size centred in the box, or scaled into it when larger.
void DrawFitted(QPainter& painter, const QPixmap& picture, const QRect& box) {
    if (picture.isNull()) return;
    // Measured in device-independent pixels: a 60-pixel picture with a ratio of 2 counts as 30,
    // and a box 40 wide then leaves 5 on its left.
    const QSize size = picture.deviceIndependentSize().toSize();
    if (size.width() <= box.width() && size.height() <= box.height()) {
        painter.drawPixmap(QRect(QPoint(box.left() + (box.width() - size.width()) / 2,
                                        box.top() + (box.height() - size.height()) / 2),
                                 size),
                           picture);
    } else {
        // Reached when a picture made to fill the lit cell is drawn in the resting cell, whose box
        // is two pixels smaller each way.
        painter.drawPixmap(box, picture);
    }
}

// The size of a picture shrunk to fit the box, its sides in proportion; the same when it fits.
QSize FittedSize(const QSize& picture, const QSize& box) {
    if (picture.width() <= box.width() && picture.height() <= box.height()) return picture;
    // A very flat picture would lose a side: 1000 by 2 fitted into 40 by 40 gives 40 by 0, which
    // is raised to 40 by 1.
    return picture.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The box a cell draws its picture in: the lit cell's, the larger one.
QSize CellBox() {
    // The 9 and 7 must match the size of HotRect in DrawCells, or the lit picture is scaled a
    // second time.
    return QSize(TTFaceSelectFrame::kCellWidth - 9, TTFaceSelectFrame::kCellHeight - 7);
}

}  // namespace

// The drawn grid: it hands its events to the frame.
class FaceGrid : public QWidget {
public:
    // Without mouse tracking, moves would arrive only while a button is held, and hovering would
    // light nothing.
    explicit FaceGrid(TTFaceSelectFrame* frame) : QWidget(frame), m_frame(frame) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        m_frame->DrawCells(painter, event->rect());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Detached while the delete menu is up, so the cell it was opened for stays the hot one.
        if (m_frame->m_eventsAttached) m_frame->Hover(event->position().toPoint());
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) m_frame->RestoreGridEvents();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        m_frame->MouseUp(event->button(), event->position().toPoint());
    }
    void leaveEvent(QEvent*) override { m_frame->PointerLeft(); }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const QPoint p = help->pos();
            // The division has to come before the multiplication: it yields the whole row. Row 2
            // and column 3 in a grid of 10 columns give index 23.
            const std::string tip = m_frame->TipAt(p.y() / TTFaceSelectFrame::kCellHeight * m_frame->Columns +
                                                   p.x() / TTFaceSelectFrame::kCellWidth);
            if (tip.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), FrameText(tip), this);
            return true;
        }
        return QWidget::event(e);
    }

private:
    TTFaceSelectFrame* m_frame;
};

TTFaceSelectFrame::TTFaceSelectFrame(QWidget* owner, TRichFace* service)
    : QScrollArea(owner), m_service(service) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    resize(480, 205);
    m_grid = new FaceGrid(this);
    // The scroll area takes ownership of the grid, so the destructor does not delete it.
    setWidget(m_grid);
    // White to its edges below a short page too, whatever the program's style sheet gives views.
    viewport()->setStyleSheet(QStringLiteral("background: white;"));
    m_deleteMenu = new QMenu(this);
    QAction* remove = m_deleteMenu->addAction(
        FrameText(AppLanguage::GetInstance()->GetText("TTFaceSelectFrame", "10000", "删除表情")));
    connect(remove, &QAction::triggered, this, [this] { bsDeleteFaceClick(); });
    // Runs whether an entry was chosen or the menu was dismissed. It leaves HotCell alone, since
    // bsDeleteFaceClick still reads it.
    connect(m_deleteMenu, &QMenu::aboutToHide, this, [this] { RestoreGridEvents(); });
    // Single shot, because PreviewTick rearms the timer with the delay that belongs to the frame
    // just shown.
    m_gifTimer.setSingleShot(true);
    connect(&m_gifTimer, &QTimer::timeout, this, [this] { PreviewTick(); });
}

TTFaceSelectFrame::~TTFaceSelectFrame() {
    m_gifTimer.stop();
}

int TTFaceSelectFrame::ItemCount() const {
    if (IsDefinedGroup) {
        const auto group = FindDefinedGroup();
        return group ? static_cast<int>(group->Items.size()) : 0;
    }
    return FaceSet ? static_cast<int>(FaceSet->Items.size()) : 0;
}

// Looked up afresh on each call instead of being kept, so a group the service no longer has reads
// as null, and ItemCount then gives 0.
std::shared_ptr<TThemeFace> TTFaceSelectFrame::FindDefinedGroup() const {
    const auto emotion = m_service ? m_service->Emotion() : nullptr;
    const auto type = emotion ? emotion->GetEmotionType(FaceSetName) : nullptr;
    return type ? type->GetThemeFace(GroupId) : nullptr;
}

void TTFaceSelectFrame::SizeGrid() {
    // Rounds up: 23 items in 10 columns take 3 rows, 20 items take 2.
    Rows = ItemCount() / Columns + (ItemCount() % Columns > 0 ? 1 : 0);
    // With no items the height would be 0; the grid keeps at least one pixel.
    m_grid->setFixedSize(Columns * kCellWidth, std::max(Rows * kCellHeight, 1));
    m_grid->update();
}

void TTFaceSelectFrame::LoadFaces(const std::string& faceSetName, TFaceSelectPageForm* picker,
                                  const std::string& groupId) {
    // Relies on the menu's single action being the delete entry; it is hidden from agents who may
    // not manage emoticons.
    m_deleteMenu->actions().first()->setVisible(TFaceSelectPageForm::CanManageEmotions(CurrentAgentFaces()));
    m_picker = picker;
    std::string n = faceSetName;
    // An empty name and the two web channels share the program's own set.
    if (n.empty() || n == "web" || n == "webphone") n = "vostrel";
    IsDefinedGroup = !IsFaceSetName(n);
    FaceSetName = n;
    GroupId = groupId;
    if (IsDefinedGroup) {
        if (!FindDefinedGroup()) return;
        FaceSize = kCellHeight;
        Columns = kColumns;
        VisibleRows = 4;
    } else {
        FaceSet = m_service ? m_service->FaceList.GetFace(n) : nullptr;
        if (!FaceSet) {
            ShowCustomMessageBox(
                AppLanguage::GetInstance()->GetText("TTFaceSelectFrame", "10001", "当前协议没有支持的表情"),
                AppLanguage::GetInstance()->GetText("String", "10044", "Vostrel通知"), BoxKind::Notice);
            return;
        }
        // Built-in sets not named here keep the FaceSize the frame already has. It is a divisor
        // just below, so it must not be zero.
        if (n == "qq" || n == "msn" || n == "wechat" || n == "yichat")
            FaceSize = 30;
        else if (n == "wechat_other")
            FaceSize = 26;
        else if (IsBcpChatFaceSet(n))
            FaceSize = 20;
        VisibleRows = kCellHeight * 4 / FaceSize;
        Columns = kColumns;
    }
    // Allows one new warning about oversized pictures for the set now loaded.
    m_saidTooLarge = false;
    SizeGrid();
    // A tick still pending from the previous set would otherwise open a preview for a cell that
    // has changed its meaning.
    m_gifTimer.stop();
    GifFrameIndex = 0;
    GifPath.clear();
    GifStarted = false;
}

// On false the three outputs are left as they were. A custom face uses one path for both drawing
// and sending, while a built-in face without an image gives an empty imagePath, which DrawCells
// skips.
bool TTFaceSelectFrame::GetFaceAt(int index, std::string& imagePath, std::string& localPath,
                                  std::string& serverPath) const {
    if (IsDefinedGroup) {
        const auto item = GetDefinedFaceAt(index);
        if (!item) return false;
        imagePath = localPath = item->LocalPath;
        serverPath = item->Url;
        return true;
    }
    if (!FaceSet || index < 0 || index >= static_cast<int>(FaceSet->Items.size())) return false;
    const TFace::TFaceItem& item = FaceSet->Items[static_cast<size_t>(index)];
    imagePath = item.HasImage ? item.ImagePath : std::string();
    localPath = item.LocalPath;
    serverPath = item.Url;
    return true;
}

std::shared_ptr<TThemeFace::TThemeFaceItem> TTFaceSelectFrame::GetDefinedFaceAt(int index) const {
    if (!IsDefinedGroup) return nullptr;
    const auto group = FindDefinedGroup();
    // The index may come from a cell behind the last item or from (-1, -1), so both ends are
    // checked.
    if (!group || index < 0 || index >= static_cast<int>(group->Items.size())) return nullptr;
    return group->Items[static_cast<size_t>(index)];
}

std::string TTFaceSelectFrame::TipAt(int index) const {
    if (IsDefinedGroup) {
        const auto item = GetDefinedFaceAt(index);
        return item ? item->Title : std::string();
    }
    if (!FaceSet || index < 0 || index >= static_cast<int>(FaceSet->Items.size())) return "";
    const TFace::TFaceItem& item = FaceSet->Items[static_cast<size_t>(index)];
    // These sets show the tip stored with the item. For the others the code is shown, with the
    // alternative code on a second line when there is one.
    if (FaceSetName == "sdkchat" || FaceSetName == "bcpchat_imlp" || FaceSetName == "wechat" ||
        FaceSetName == "line")
        return item.Tip;
    return item.AltCode.empty() ? item.Code : item.Code + "\r\n" + item.AltCode;
}

QRect TTFaceSelectFrame::CellRect(int column, int row) const {
    return QRect(column * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight);
}

QPixmap TTFaceSelectFrame::Picture(const std::string& path) {
    if (path.empty()) return QPixmap();
    auto it = m_pictures.find(path);
    // A failed decode is cached too, as a null pixmap, so a broken file is not read again at every
    // paint. The path is the whole key: a file replaced under the same name keeps its earlier
    // picture.
    if (it == m_pictures.end()) it = m_pictures.emplace(path, CellPicture(path, CellBox())).first;
    return it->second;
}

// Reads the dimensions before anything is decoded, so a huge picture is turned away without its
// pixels being loaded. An unknown size also gives false, but is neither logged nor remembered as
// too large.
bool TTFaceSelectFrame::WithinPixels(const std::string& path, QSize* size) {
    QImageReader reader(FrameText(path));
    const QSize found = reader.size();
    if (size) *size = found;
    // The product is formed in 64 bits: 60000 by 60000 is 3,600,000,000, more than a 32-bit int
    // holds.
    if (found.isValid() && static_cast<qint64>(found.width()) * found.height() <= kMaxFacePixels) return true;
    if (found.isValid()) m_tooLarge.insert(path);
    if (found.isValid() && !m_saidTooLarge) {
        m_saidTooLarge = true;
        LOG_WARN("TTFaceSelectFrame",
                 "emoticons of the set " + FaceSetName + " over " + std::to_string(kMaxFacePixels) +
                     " pixels are not drawn, the first: " + path + " (" + std::to_string(found.width()) +
                     "x" + std::to_string(found.height()) + ")");
    }
    return false;
}

QPixmap TTFaceSelectFrame::CellPicture(const std::string& path, const QSize& box) {
    QSize size;
    if (!WithinPixels(path, &size)) return QPixmap();
    const qreal ratio = m_grid ? m_grid->devicePixelRatioF() : 1.0;
    // The box is converted to device pixels, so that a cell stays sharp on a scaled screen: at a
    // ratio of 2, 40 by 38 becomes 80 by 76.
    const QSize fitted = FittedSize(size, box * ratio);
    QImageReader reader(FrameText(path));
    if (fitted != size) reader.setScaledSize(fitted);
    QImage image = reader.read();
    if (image.isNull()) return QPixmap();
    // Covers a reader that did not deliver the requested size.
    if (image.size() != fitted) image = image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap picture = QPixmap::fromImage(image);
    // Without the ratio DrawFitted would take the picture for twice its size on a screen with a
    // ratio of 2.
    picture.setDevicePixelRatio(ratio);
    return picture;
}

qint64 TTFaceSelectFrame::CachedPictureBytes() const {
    qint64 bytes = 0;
    for (const auto& [path, picture] : m_pictures)
        bytes += static_cast<qint64>(picture.width()) * picture.height() * picture.depth() / 8;
    return bytes;
}

void TTFaceSelectFrame::DrawCells(QPainter& painter, const QRect& exposed) {
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const QRect r = CellRect(column, row);
            // Cells outside the exposed area are passed over before their files are touched, so a
            // hover change costs little and pictures further down load when scrolled to.
            if (!r.intersects(exposed)) continue;
            std::string image, local, server;
            // The blank cells at the end of the last row fail the first test, and a picture file
            // that has vanished fails the second.
            if (!GetFaceAt(row * Columns + column, image, local, server) || !QFile::exists(FrameText(image)))
                continue;
            const QPixmap picture = Picture(image);
            if (HotCell == QPoint(column, row)) {
                painter.setPen(Qt::white);
                painter.setBrush(Palette::PaleGrey);
                painter.drawRoundedRect(r, 2.5, 2.5);
                HotRect = QRect(r.left() + 5, r.top() + 4, r.width() - 9, r.height() - 7);
                // Until the first frame is decoded the still picture is drawn, so the cell does
                // not flash empty.
                if (m_gif && !m_gifFrame.isNull())
                    DrawFitted(painter, QPixmap::fromImage(m_gifFrame), HotRect);
                else
                    DrawFitted(painter, picture, HotRect);
            } else {
                DrawFitted(painter, picture,
                           QRect(r.left() + 6, r.top() + 5, r.width() - 11, r.height() - 9));
            }
        }
    }
}

void TTFaceSelectFrame::Hover(const QPoint& at) {
    if (ItemCount() == 0 && !FaceSet) return;
    const int column = at.x() / kCellWidth;
    const int row = at.y() / kCellHeight;
    // The sign has to be tested on the position itself: integer division rounds toward zero, so a
    // point just left of the grid would count as column 0.
    const bool inside = at.x() >= 0 && at.y() >= 0 && column < Columns && row < Rows;
    const QPoint cell = inside ? QPoint(column, row) : QPoint(-1, -1);
    // Moving within one cell ends here; otherwise each small movement would restart the animation.
    if (cell == HotCell) return;
    GifStarted = false;
    m_gifTimer.stop();
    m_gif.reset();
    m_gifFrame = QImage();
    // The cell being left is marked for repaint while HotCell still names it.
    if (HotCell.x() > -1) m_grid->update(CellRect(HotCell.x(), HotCell.y()));
    HotCell = cell;
    if (!inside) return;
    m_grid->update(CellRect(column, row));
    std::string image, local, server;
    if (GetFaceAt(row * Columns + column, image, local, server) &&
        StringUtil::UpperCase(FileNameExtension(local)) == ".GIF") {
        // -1 means that the file is not opened yet. PreviewTick does that 100 ms later, so
        // sweeping the pointer across the grid opens nothing.
        GifFrameIndex = -1;
        GifPath = local;
        GifStarted = true;
        m_gifTimer.start(100);
    }
}

// The first tick after Hover opens the movie; every tick that succeeds then shows one frame and
// arms the next.
void TTFaceSelectFrame::PreviewTick() {
    if (GifFrameIndex == -1 && !GifPath.empty()) {
        // Its frames are decoded and kept at the size of the lit cell, and only so many of them.
        QSize size;
        // Moved off -1 before the checks, so that a file which fails them is not opened again.
        GifFrameIndex = 0;
        if (WithinPixels(GifPath, &size)) {
            m_gif = std::make_unique<QMovie>(FrameText(GifPath));
            const QSize fitted = FittedSize(size, CellBox() * (m_grid ? m_grid->devicePixelRatioF() : 1.0));
            if (fitted != size) m_gif->setScaledSize(fitted);
            m_gif->setCacheMode(QMovie::CacheAll);
            // The cap matters because CacheAll keeps the decoded frames in memory. Zero frames
            // makes the test below end the preview.
            m_gifFrameCount = m_gif->isValid() ? std::min(m_gif->frameCount(), kMaxPreviewFrames) : 0;
        }
    }
    // A picture that does not decode, or has no frames, stays drawn as it is.
    if (!m_gif || m_gifFrameCount <= 0 || !m_gif->jumpToFrame(GifFrameIndex)) {
        m_gifTimer.stop();
        m_gif.reset();
        return;
    }
    m_gifFrame = m_gif->currentImage();
    m_gifFrame.setDevicePixelRatio(m_grid ? m_grid->devicePixelRatioF() : 1.0);
    m_gifTimer.start(Component::TCRichEdit::FrameDelay(m_gif->nextFrameDelay()));
    // Wraps round within the capped count: with 3 frames the order is 0, 1, 2, 0.
    GifFrameIndex = (GifFrameIndex + 1) % m_gifFrameCount;
    if (HotCell.x() > -1) m_grid->update(CellRect(HotCell.x(), HotCell.y()));
}

void TTFaceSelectFrame::PointerLeft() {
    if (m_deleting) return;  // the menu takes the pointer
    StopPreview();
    // StopPreview has already forgotten which cell was lit, so the whole grid is repainted.
    m_grid->update();
}

// Does not repaint; a caller whose grid stays visible has to see to that.
void TTFaceSelectFrame::StopPreview() {
    m_gifTimer.stop();
    m_gif.reset();
    m_gifFrame = QImage();
    GifFrameIndex = 0;
    GifPath.clear();
    HotCell = QPoint(-1, -1);
    GifStarted = false;
}

void TTFaceSelectFrame::PickCell(int column, int row) {
    try {
        std::string image, local, server;
        // A click on a blank cell finds no item and leaves the picker open.
        if (!GetFaceAt(row * Columns + column, image, local, server) || !m_picker) return;
        // A face too large to draw is not sent either: the input box would decode it whole.
        if (!image.empty() && m_tooLarge.count(image)) return;
        m_picker->SelectedScale = FaceSetName == "vostrel" || FaceSetName == "sdkchat" ? 0.4f : 1.0f;
        // The choice is stored in the picker before ClosePicker is called, so it is in place when
        // the picker closes.
        m_picker->SelectedLocalPath = local;
        m_picker->SelectedServerPath = server;
        StopPreview();
        m_picker->ClosePicker();
    } catch (const std::exception& e) {
        LOG_ERROR("AdvColumnGrid1ClickCell", std::string("FilePathParseFail ") + e.what());
    }
}

void TTFaceSelectFrame::MouseUp(Qt::MouseButton button, const QPoint& at) {
    const int column = at.x() / kCellWidth;
    const int row = at.y() / kCellHeight;
    if (button == Qt::LeftButton) {
        RestoreGridEvents();
        if (at.x() >= 0 && at.y() >= 0 && column < Columns && row < Rows) PickCell(column, row);
        return;
    }
    if (button != Qt::RightButton || !IsDefinedGroup ||
        !TFaceSelectPageForm::CanManageEmotions(CurrentAgentFaces()))
        return;
    // Makes the clicked cell the hot one even if no move event came before, because the index
    // below and the later delete are both taken from HotCell.
    Hover(at);
    const int index = HotCell.y() * Columns + HotCell.x();
    const auto group = FindDefinedGroup();
    // HotCell is tested as well as the index, since with no lit cell the sum means nothing: (-1,
    // -1) and 10 columns give -11.
    if (!group || HotCell.x() < 0 || index < 0 || index >= static_cast<int>(group->Items.size())) return;
    // While the menu is up the hovered cell stays and a click picks nothing.
    m_eventsAttached = false;
    // Set before the menu appears: the grid then gets a leave event, and PointerLeft must not
    // clear the hot cell.
    m_deleting = true;
    m_deleteMenu->popup(m_grid->mapToGlobal(at));
}

void TTFaceSelectFrame::RestoreGridEvents() {
    m_eventsAttached = true;
    m_deleting = false;
}

void TTFaceSelectFrame::bsDeleteFaceClick() {
    // The item is resolved first; once hovering is back on, HotCell may move to another cell.
    const int index = HotCell.y() * Columns + HotCell.x();
    const auto item = GetDefinedFaceAt(index);
    const auto group = FindDefinedGroup();
    RestoreGridEvents();
    if (!item || !group || !QFile::exists(FrameText(item->LocalPath)) || !CurrentAgentFaces()) return;
    // The answer may come after the frame is gone, so the callback holds it by a guarded pointer.
    // The item and group are shared pointers and stay alive until then.
    QPointer<TTFaceSelectFrame> self(this);
    // The server decides first: a refused delete keeps the picture and its entry.
    CurrentAgentFaces().sends->ActionUploadOrDeleteEmotion(
        "0", "", "1", item->Id, [self, item, group](bool ok) {
            if (!ok) return;
            QFile::remove(FrameText(item->LocalPath));
            auto& items = group->Items;
            // Removed by identity and not by the earlier index, as the list may have changed while
            // the server was answering.
            items.erase(std::remove(items.begin(), items.end(), item), items.end());
            // Set before the test of self, so the deletion is recorded even when this frame no
            // longer exists.
            TFaceSelectPageForm::DefinedFaceDeleted = true;
            if (!self) return;
            // The hot cell is cleared before the grid shrinks, since it may lie in a row that
            // disappears.
            self->StopPreview();
            self->SizeGrid();
            if (items.empty() && self->m_picker) self->m_picker->NotifyGroupEmpty(self);
        });
}

}  // namespace Quillmead::Vostrel
