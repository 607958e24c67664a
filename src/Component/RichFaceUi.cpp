// The parts of the emoticon service and of the welcome-text picture store that need the window
// library: picture writers, the pictures of a rich edit, and the rich-edit side of the store.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>

#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Component/GDIPlusManage.h"
#include "Component/Media/PictureManage.h"
#include "Component/Media/RichFace.h"
#include "Component/TCRichEdit.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSettings.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"

namespace Quillmead::Vostrel {

namespace {

QString FaceText(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

int TRichFace::GetEncoderClsid(const std::string& mimeType, std::string& clsid) {
    const QList<QByteArray> types = QImageWriter::supportedMimeTypes();
    for (int i = 0; i < types.size(); ++i) {
        if (types[i].toStdString() == mimeType) {
            clsid = types[i].toStdString();
            return i;
        }
    }
    return -1;
}

bool TRichFace::GetRichEditObjects(Component::TCRichEdit* edit,
                                   std::vector<std::vector<std::string>>& objects) {
    if (!edit || !edit->isEnabled()) return false;
    const auto pictures = edit->GetPictureObjects();
    if (pictures.empty()) return false;
    for (const auto& [user, position] : pictures)
        objects.push_back({std::to_string(user), std::to_string(position)});
    return true;
}

void InstallAgentFaceHooks() {
    FaceServiceHooks hooks;
    hooks.isStopping = [] { return IsAgentStopping(); };
    hooks.storeTimestamp = [](const std::string& stamp) {
        if (CurrentAgentFaces()) CurrentAgentFaces().settings->SetEmotionVersion(stamp);
    };
    TRichFace::SetHooks(std::move(hooks));
}

// ---------------------------------------------------------------- the store's rich-edit side

std::string TPictureManage::ConvertPicToMsg(Component::TCRichEdit* edit) {
    if (!edit) return "";
    std::vector<std::vector<std::string>> objects;
    const std::string text = edit->GetText();
    if (!TRichFace::GetRichEditObjects(edit, objects)) return text;
    // One entry per position of the edit (a line break is one).
    const std::u16string units = Utf16::ToUtf16(text);
    std::vector<std::string> entries;
    for (size_t i = 0; i < units.size(); ++i) {
        const bool pair = i + 1 < units.size() && units[i] >= 0xD800 && units[i] <= 0xDBFF;
        entries.push_back(Utf16::FromUtf16(units.substr(i, pair ? 2 : 1)));
        if (pair) entries.push_back(std::string()), ++i;
    }
    const std::string lower = StringUtil::LowerCase(text);
    const bool address =
        lower.find("https://") != std::string::npos || lower.find("http://") != std::string::npos;
    for (const auto& object : objects) {
        const int index = StringUtil::StrToIntDef(object[0], 0);
        const int position = StringUtil::StrToIntDef(object[1], 0);
        const PictureItem* item = m_Pictures.GetItem(index);
        if (!item || position < 0 || position >= static_cast<int>(entries.size())) continue;
        entries[static_cast<size_t>(position)] = (address ? " " : "") + item->pictureKey;
    }
    std::string out;
    for (const auto& e : entries) out += e;
    return out;
}

void TPictureManage::ConvertMsgToPic(Component::TCRichEdit* edit, const std::string& text, int maxHeight,
                                     int thumbWidth) {
    if (!edit) return;
    edit->clear();
    edit->SetSelText(text);
    for (int i = 0; i < m_Pictures.Count(); ++i) {
        const PictureItem* item = m_Pictures.GetItem(i);
        if (item->pictureKey.empty()) continue;
        for (;;) {
            const std::string current = edit->GetText();
            const size_t at = current.find(item->pictureKey);
            if (at == std::string::npos) break;
            edit->SetSelStart(static_cast<int>(Utf16::ByteToUnitOffset(current, at)));
            edit->SetSelLength(static_cast<int>(Utf16::Length(item->pictureKey)));
            if (!InsertPicEx(edit, item->localPath, maxHeight, thumbWidth, i)) break;
        }
    }
}

bool TPictureManage::InsertPicEx(Component::TCRichEdit* edit, const std::string& path, int maxHeight,
                                 int thumbWidth, int index) {
    try {
        QImageReader reader(FaceText(path));
        const QSize size = reader.size();
        std::string thumbnail;
        std::string clsid;
        if (maxHeight != 0 && thumbWidth != 0 && size.isValid() &&
            (size.height() > maxHeight || size.width() > thumbWidth) &&
            TRichFace::GetEncoderClsid("image/bmp", clsid) >= 0) {
            // Always the thumbnail width wide, also when only the height was too large.
            const float ratio =
                static_cast<float>(size.height()) / static_cast<float>(std::max(size.width(), 1));
            const int height = static_cast<int>(static_cast<float>(thumbWidth) * ratio);
            const QImage image = reader.read();
            const std::string temp = QFileInfo(FaceText(path)).path().toStdString() + "/temp.bmp";
            if (!image.isNull() &&
                image.scaled(thumbWidth, std::max(height, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .save(FaceText(temp), "BMP"))
                thumbnail = temp;
        }
        const bool ok = InsertPic(edit, thumbnail.empty() ? path : thumbnail, index);
        if (!thumbnail.empty()) QFile::remove(FaceText(thumbnail));
        return ok;
    } catch (const std::exception& e) {
        LOG_ERROR("TPictureManage::InsertPicEx", std::string("InsertPicEx error :") + e.what());
        return false;
    }
}

bool TPictureManage::InsertLastPic(Component::TCRichEdit* edit, int thumbWidth, int maxHeight) {
    if (m_Pictures.Count() == 0) return false;
    const int last = m_Pictures.Count() - 1;
    return InsertPicEx(edit, m_Pictures.GetItem(last)->localPath, maxHeight, thumbWidth, last);
}

bool TPictureManage::InsertPic(Component::TCRichEdit* edit, const std::string& path, int index) {
    if (!edit || !edit->isEnabled() || !QFileInfo::exists(FaceText(path))) return false;
    return edit->InsertGifOrBmp(path, static_cast<unsigned long>(index), 1.0f);
}

}  // namespace Quillmead::Vostrel
