#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <set>

#include "Component/ColorButton.h"
#include "Component/TCRichEdit.h"
#include "Component/UnitSelectDataForm.h"
#include "ComponentTestKit.h"

namespace Quillmead::Component {
namespace {

using namespace componenttest;

QImage Bitmap(int w = 12, int h = 8) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    return image;
}

// Clipboard contents: a text when given, a picture when asked for, the files given.
QMimeData* Clip(const char* text, bool picture = false, const std::vector<std::string>& files = {}) {
    auto* d = new QMimeData;
    if (text) d->setText(text);
    if (picture) d->setImageData(Bitmap());
    QList<QUrl> urls;
    for (const auto& f : files) urls << QUrl::fromLocalFile(Q(f));
    if (!urls.isEmpty()) d->setUrls(urls);
    return d;
}

class RichEditPaste : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        edit = std::make_unique<TCRichEdit>();
        edit->SetTempPath(dir.File("temp"));
        QGuiApplication::clipboard()->clear();
    }
    void SetClipboard(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }
    // "T:text" or "P" per element.
    std::string Content() {
        std::string out;
        for (const auto& e : edit->GetItems()) {
            if (!out.empty()) out += "|";
            out += e->type == RC_TEXT ? "T:" + e->text : std::string("P");
        }
        return out;
    }
    size_t TempFiles(const std::string& ext) {
        size_t n = 0;
        for (const auto& name : dir.Names("temp")) n += fs::path(name).extension() == ext;
        return n;
    }
    // Answers the next paste-choice window with a button (or leaves it alone with nullptr).
    void AnswerChoice(TColorButton* (TUnitSelectDataForm::*button)() const) {
        QTimer::singleShot(0, [this, button] {
            auto* form = qobject_cast<TUnitSelectDataForm*>(QApplication::activeModalWidget());
            shown = form != nullptr;
            if (form) QTest::mouseClick((form->*button)(), Qt::LeftButton);
        });
    }

    TempFolder dir;
    std::unique_ptr<TCRichEdit> edit;
    bool shown = false;
};

TEST_F(RichEditPaste, PrecedenceTable) {
    const std::string gif = dir.Gif("copied.GIF", 10, 10, {10, 10});
    const std::string text = dir.File("notes.txt");
    std::ofstream(text) << "x";
    struct Case {
        const char* name;
        std::function<QMimeData*()> clipboard;
        std::function<void(TCRichEdit&)> settings;
        const char* content;
    } cases[] = {
        {"text and picture: the picture", [] { return Clip("words", true); }, [](TCRichEdit&) {}, "P"},
        {"text and picture with the text preferred", [] { return Clip("words that are long", true); },
         [](TCRichEdit& e) {
             e.PreferTextPaste = true;
             e.AskPasteChoice = true;
             e.MaxLength = 3;  // no length test on this road
         },
         "T:words that are long"},
        {"a copied GIF file", [gif] { return Clip(nullptr, false, {gif}); }, [](TCRichEdit&) {}, "P"},
        {"a copied text file", [text] { return Clip(nullptr, false, {text}); }, [](TCRichEdit&) {}, ""},
        {"pictures not allowed", [] { return Clip(nullptr, true); },
         [](TCRichEdit& e) { e.AllowPastePicture(false); }, ""},
        {"plain text within the limit of the edit", [] { return Clip("abcdef\r\ngh"); },
         [](TCRichEdit& e) { e.MaxLength = 8; }, "T:abcdef\r\ng"},
        {"plain text, too long, with the length event", [] { return Clip("abcdef"); },
         [](TCRichEdit& e) {
             e.PastePlainText = true;
             e.MaxLength = 3;
             e.OnPassMaxLength = [](TCRichEdit* sender) { EXPECT_EQ(sender, nullptr); };
         },
         ""},
        {"plain text, too long, without the event", [] { return Clip("abcdef"); },
         [](TCRichEdit& e) {
             e.PastePlainText = true;
             e.MaxLength = 3;
         },
         "T:abc"},
        {"nothing", [] { return new QMimeData; }, [](TCRichEdit&) {}, ""},
    };
    for (const auto& c : cases) {
        edit = std::make_unique<TCRichEdit>();
        edit->SetTempPath(dir.File("temp"));
        c.settings(*edit);
        SetClipboard(c.clipboard());
        edit->PasteFromClipboard();
        EXPECT_EQ(Content(), c.content) << c.name;
    }
    EXPECT_EQ(TempFiles(".gif"), 2u);  // one copy for the question, one for the paste
}

TEST_F(RichEditPaste, TextAndPictureWritesTwoClipboardFilesUnderDistinctNames) {
    SetClipboard(Clip("words", true));
    edit->PasteFromClipboard();
    EXPECT_EQ(Content(), "P");
    EXPECT_EQ(TempFiles(".BMP"), 2u);
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) names.insert(edit->GetTempFileNameA());
    EXPECT_EQ(names.size(), 20u);
}

TEST_F(RichEditPaste, TheOperatorChoosesBetweenPictureAndText) {
    edit->AskPasteChoice = true;
    struct Case {
        TColorButton* (TUnitSelectDataForm::*button)() const;
        const char* content;
    } cases[] = {
        {&TUnitSelectDataForm::ToPictureButton, "P"},
        {&TUnitSelectDataForm::KeepTextButton, "T:words"},
        {&TUnitSelectDataForm::CloseButton, ""},
    };
    for (const auto& c : cases) {
        edit->clear();
        SetClipboard(Clip("words", true));
        shown = false;
        AnswerChoice(c.button);
        edit->PasteFromClipboard();
        EXPECT_TRUE(shown);
        EXPECT_EQ(Content(), c.content);
    }
}

TEST_F(RichEditPaste, FragmentPicturesOnlyWhenTheyAreCopiedFiles) {
    const std::string picture = dir.Picture("frag ment.png", 10, 10, "PNG");
    const std::string html = "<meta charset='utf-8'>one <img src=\"" +
                             QUrl::fromLocalFile(Q(picture)).toString(QUrl::FullyEncoded).toStdString() +
                             "\"> two";
    auto* d = new QMimeData;
    d->setHtml(Q(html));
    d->setText("one  two");
    d->setUrls({QUrl::fromLocalFile(Q(picture))});
    SetClipboard(d);
    EXPECT_TRUE(edit->ClipboardDataContainImgAndText());
    edit->PasteFromClipboard();
    EXPECT_EQ(Content(), "T:one |P|T: two");

    // A fragment naming a local file the clipboard does not carry: only the text is pasted.
    edit->clear();
    auto* named = new QMimeData;
    named->setHtml(Q(html));
    named->setText("one  two");
    SetClipboard(named);
    edit->PasteFromClipboard();
    EXPECT_EQ(Content(), "T:one  two");
}

TEST_F(RichEditPaste, LengthTestLeavesOutTheSelection) {
    edit->SetSelText("abcdefgh");
    edit->MaxLength = 10;
    EXPECT_TRUE(edit->WillPassMaxLength("xyz"));
    edit->SetSelStart(0);
    edit->SetSelLength(5);
    EXPECT_FALSE(edit->WillPassMaxLength("xyz"));
    edit->MaxLength = 0;
    EXPECT_TRUE(edit->WillPassMaxLength("x"));
}

TEST_F(RichEditPaste, BadClipboardContentKeepsTheEdit) {
    edit->SetSelText("kept ");
    std::string log;
    edit->OnLogInfo = [&](RICH_EDIT_LOG_LEVEL, const std::string& where, const std::string& text) {
        log += where + text + "\n";
    };
    // A copied file that claims to be a picture and is not one.
    const std::string fake = dir.File("fake.png");
    std::ofstream(fake) << "not a picture";
    SetClipboard(Clip(nullptr, false, {fake}));
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->GetText(), "kept ");
    // An unknown format only.
    auto* unknown = new QMimeData;
    unknown->setData("application/x-unknown", "data");
    SetClipboard(unknown);
    EXPECT_FALSE(edit->CanPasteFromClipboard());
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->GetText(), "kept ");
    // A 100 MB text is cut at the length limit.
    auto* huge = new QMimeData;
    huge->setText(QString(100 * 1024 * 1024, QChar('y')));
    SetClipboard(huge);
    edit->MaxLength = 1500;
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->GetTextLength(), 1500);
    EXPECT_EQ(edit->GetText().substr(0, 5), "kept ");
}

struct DropTarget : TCRichEdit {
    using TCRichEdit::canInsertFromMimeData;
    using TCRichEdit::insertFromMimeData;
};

TEST_F(RichEditPaste, DroppedDataFollowsThePasteRules) {
    const std::string picture = dir.Picture("drop.jpg", 10, 10, "JPEG");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Q(picture))});
    auto* target = new DropTarget;
    edit.reset(target);
    edit->SetTempPath(dir.File("temp"));
    EXPECT_TRUE(target->canInsertFromMimeData(&data));
    target->insertFromMimeData(&data);
    EXPECT_EQ(Content(), "P");
    // The picture is a copy in the temp folder: the edit never shows the dropped file itself.
    EXPECT_NE(edit->GetDataObjectPaths().begin()->second, picture);
}

}  // namespace
}  // namespace Quillmead::Component
