#include "Controls/UnitGetFileIconIndexFrame.h"

#include <initializer_list>

#include "runtime/Loger.h"
#include "ui/Palette.h"

namespace {

struct IconRow {
    int index;
    std::initializer_list<const char*> extensions;
};

const IconRow kRows[] = {
    {2, {".xls", ".xlt", ".xlsx", ".xlsm", ".xltx", ".xltm"}},
    {3, {".mp3"}},
    {4, {".mp4"}},
    {5, {".pdf"}},
    {6, {".ppt", ".pps", ".pot", ".pptx", ".ppsx", ".pptm", ".ppsm", ".potx", ".potm"}},
    {7, {".txt"}},
    {8, {".doc", ".dot", ".docx", ".dotx", ".docm", ".dotm"}},
    {11,
     {".rar", ".zip", ".7z", ".tar", ".gzip", ".arj", ".cab", ".iso", ".z", ".ace", ".bzz", ".uue", ".l2h"}},
    {12, {".bmp", ".png", ".ico", ".gif", ".jpg", ".jpeg", ".jpe", ".jfif"}},
};

}  // namespace

TGetFileIconIndexFrame::TGetFileIconIndexFrame(QWidget* owner) : QFrame(owner) {
    if (VLOGER.IsEnabled(LogLevel::Trace))
        VLOGER.TraceIn("TGetFileIconIndexFrame::TGetFileIconIndexFrame", __LINE__);
    resize(41, 49);
    hide();
    using ControlPictures::Glyph;
    const QColor grey = Palette::IconGrey;
    for (TImageList* list : {&VirtualImageListFileOperation, &VirtualImageListFileOperationSmall}) {
        list->Add(ControlPictures::Make(Glyph::Cross, list->Width(), Palette::CloseRed));
        list->Add(ControlPictures::Make(Glyph::ArrowDown, list->Width(), grey));
    }
    // The badges are drawn when a file list first shows one.
    for (int i = 1; i <= 11; ++i)
        VirtualImageListFileOperation.AddLater(
            [grey, i] { return ControlPictures::FileBadge(20, grey, QString::number(i)); });
    const struct {
        const char* label;
        QColor color;
    } small[] = {{"XLS", Palette::FileXls}, {"MP3", Palette::FileMp3},  {"MP4", Palette::FileMp4},
                 {"PDF", Palette::FilePdf}, {"PPT", Palette::FilePpt},  {"TXT", Palette::FileTxt},
                 {"DOC", Palette::FileDoc}, {"?", Palette::FileOther},  {"?", Palette::FileOther},
                 {"ZIP", Palette::FileZip}, {"IMG", Palette::FileImage}};
    for (const auto& s : small)
        VirtualImageListFileOperationSmall.AddLater([color = s.color, label = QString::fromLatin1(s.label)] {
            return ControlPictures::FileBadge(16, color, label);
        });
    if (VLOGER.IsEnabled(LogLevel::Trace))
        VLOGER.TraceOut("TGetFileIconIndexFrame::TGetFileIconIndexFrame", __LINE__, "");
}

int TGetFileIconIndexFrame::GetFileIconIndexByFileName(const QString& fileName) {
    const char* category = "TGetFileIconIndexFrame::GetFileIconIndexByFileName";
    if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceIn(category, __LINE__);
    int result = 9;
    const int dot = fileName.lastIndexOf(u'.');
    if (!fileName.isEmpty() && dot >= 0) {
        const QString ext = fileName.mid(dot).toLower();
        for (const IconRow& row : kRows) {
            for (const char* e : row.extensions)
                if (ext == QLatin1String(e)) result = row.index;
            if (result != 9) break;
        }
    }
    if (VLOGER.IsEnabled(LogLevel::Trace)) VLOGER.TraceOut(category, __LINE__, std::to_string(result));
    return result;
}
