#pragma once
// One page of the emoticon picker: the emoticons of a face set or of a custom group in a grid of
// 8 columns. The cell under the pointer lights up and a GIF there plays (each frame at least
// 100 ms); a click hands the emoticon to the picker; on custom pages an entitled operator deletes
// an emoticon from a right-click menu, locally only once the server has agreed.

#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Component/Media/RichFace.h"

class QMenu;
class QMovie;

namespace Quillmead::Vostrel {

class TFaceSelectPageForm;

class TTFaceSelectFrame : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kCellWidth = 46;
    static constexpr int kCellHeight = 42;
    static constexpr int kColumns = 8;
    // The largest picture a face may have: real faces are some dozens of pixels a side. Larger
    // ones are not decoded; the others are kept only at the size of their cell.
    static constexpr qint64 kMaxFacePixels = 1024 * 1024;
    // The frames of a GIF the preview plays at most.
    static constexpr int kMaxPreviewFrames = 200;

    explicit TTFaceSelectFrame(QWidget* owner, TRichFace* service);
    ~TTFaceSelectFrame() override;

    void LoadFaces(const std::string& faceSetName, TFaceSelectPageForm* picker, const std::string& groupId);
    void RestoreGridEvents();
    void StopPreview();
    // The emoticon at a grid index: its picture file (to draw), local path and server address.
    bool GetFaceAt(int index, std::string& imagePath, std::string& localPath, std::string& serverPath) const;
    std::shared_ptr<TThemeFace::TThemeFaceItem> GetDefinedFaceAt(int index) const;
    std::shared_ptr<TThemeFace> FindDefinedGroup() const;
    // The tip of a grid index ("" when none).
    std::string TipAt(int index) const;
    // A click on a cell; the delete command of the menu.
    void PickCell(int column, int row);
    void bsDeleteFaceClick();
    // One step of the GIF preview (the timer's handler).
    void PreviewTick();

    int FaceSize = kCellHeight;
    int VisibleRows = 4;
    int Columns = 9;
    int Rows = 0;
    bool IsDefinedGroup = false;
    std::string FaceSetName;
    std::string GroupId;
    TFacePtr FaceSet;
    int GifFrameIndex = 0;
    std::string GifPath;
    bool GifStarted = false;
    QRect HotRect;
    // The cell under the pointer, shared by every frame: (-1, -1) when none.
    static QPoint HotCell;

    QWidget* Grid() const { return m_grid; }
    QMenu* DeleteMenu() const { return m_deleteMenu; }
    QTimer& PreviewTimer() { return m_gifTimer; }
    bool GridEventsAttached() const { return m_eventsAttached; }
    int ItemCount() const;
    // Bytes of the pictures the page keeps (each at the size of its cell).
    qint64 CachedPictureBytes() const;

private:
    friend class FaceGrid;
    void Hover(const QPoint& at);
    void DrawCells(class QPainter& painter, const QRect& exposed);
    QPixmap Picture(const std::string& path);
    // The picture decoded once at most the size of `box`; null when it is not a picture or is
    // larger than kMaxFacePixels (one Warn line a page for those).
    QPixmap CellPicture(const std::string& path, const QSize& box);
    bool WithinPixels(const std::string& path, QSize* size);
    void MouseUp(Qt::MouseButton button, const QPoint& at);
    void PointerLeft();
    QRect CellRect(int column, int row) const;
    void SizeGrid();

    TRichFace* m_service;
    QPointer<TFaceSelectPageForm> m_picker;
    QWidget* m_grid = nullptr;
    QMenu* m_deleteMenu = nullptr;
    QTimer m_gifTimer;
    std::unique_ptr<QMovie> m_gif;
    int m_gifFrameCount = 0;
    QImage m_gifFrame;
    bool m_eventsAttached = true;
    bool m_deleting = false;
    bool m_saidTooLarge = false;  // this page's line about pictures over kMaxFacePixels
    std::map<std::string, QPixmap> m_pictures;
    std::set<std::string> m_tooLarge;  // pictures over kMaxFacePixels
};

}  // namespace Quillmead::Vostrel
