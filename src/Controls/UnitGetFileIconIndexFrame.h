#pragma once
// The file-type pictures of the file panes and the picture index of a file name.

#include <QFrame>

#include "Controls/ControlPictures.h"

class TGetFileIconIndexFrame : public QFrame {
    Q_OBJECT
public:
    explicit TGetFileIconIndexFrame(QWidget* owner = nullptr);

    // The index into the small list by the name's extension (its last dot on, lower case):
    // 2 spreadsheets, 3 MP3, 4 MP4, 5 PDF, 6 presentations, 7 text, 8 documents, 11 archives,
    // 12 pictures, 9 anything else.
    static int GetFileIconIndexByFileName(const QString& fileName);

    // 0 delete, 1 download, 2 .. 12 the pictures "1" to "11".
    TImageList VirtualImageListFileOperation{20, 20};
    // 0 delete, 1 download, then the file types by the indices above (10 unused).
    TImageList VirtualImageListFileOperationSmall{16, 16};
};
