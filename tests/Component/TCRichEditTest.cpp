#include <QClipboard>
#include <QEventLoop>
#include <QMimeData>
#include <QStringEncoder>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTimer>
#include <QUrl>
#include <boost/regex.hpp>
#include <set>
#include <vector>

#include "Component/TCRichEdit.h"
#include "ComponentTestKit.h"
#include "SliceWait.h"

namespace Quillmead::Component {
namespace {

using namespace componenttest;

class RichEditContent : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        edit = std::make_unique<TCRichEdit>();
        edit->SetTempPath(dir.File("temp"));
        picture = dir.Picture("p.jpg", 20, 10, "JPEG");
    }
    // "H|i|[P]|\n" per position of the per-character list.
    std::string FormatText() {
        std::string out;
        for (const auto& e : edit->GetFormat().Items) {
            if (!out.empty()) out += "|";
            out += e->type == RC_TEXT ? e->text : "[P]";
        }
        return out;
    }
    // "T:Hi|P|T:\r\nyou" of the output list.
    std::string ItemsText() {
        std::string out;
        for (const auto& e : edit->GetItems()) {
            if (!out.empty()) out += "|";
            out += e->type == RC_TEXT ? "T:" + e->text : std::string("P");
        }
        return out;
    }
    std::string Positions() {
        std::string out;
        for (int i = 0; i < edit->GetTextLength(); ++i) out += edit->IsImage(i) ? "1" : "0";
        return out;
    }
    // The size the document shows the picture at position pos.
    QSize ShownSize(int pos) {
        QTextCursor c(edit->document());
        c.setPosition(pos + 1);
        const QTextImageFormat f = c.charFormat().toImageFormat();
        return QSize(static_cast<int>(f.width()), static_cast<int>(f.height()));
    }

    TempFolder dir;
    std::unique_ptr<TCRichEdit> edit;
    std::string picture;
};

TEST_F(RichEditContent, ExtractionTable) {
    struct Case {
        const char* name;
        std::function<void(TCRichEdit&, const std::string&)> build;
        const char* format;
        const char* items;
        const char* positions;
    } cases[] = {
        {"text, picture, line break, text",
         [](TCRichEdit& e, const std::string& p) {
             e.SetSelText("Hi");
             e.InsertGifOrBmp(p, 1.0f);
             e.SetSelText("\nyou");
         },
         "H|i|[P]|\n|y|o|u", "T:Hi|P|T:\r\nyou", "0010000"},
        {"two adjacent pictures",
         [](TCRichEdit& e, const std::string& p) {
             e.InsertGifOrBmp(p, 1.0f);
             e.InsertGifOrBmp(p, "[s]", 1.0f);
         },
         "[P]|[P]", "P|P", "11"},
        {"lines of text", [](TCRichEdit& e, const std::string&) { e.SetSelText("a\r\nb\nc"); }, "a|\n|b|\n|c",
         "T:a\r\nb\r\nc", "00000"},
        {"a character outside the BMP takes two positions",
         [](TCRichEdit& e, const std::string& p) {
             e.SetSelText("\xF0\x9F\x98\x80");
             e.InsertGifOrBmp(p, 1.0f);
         },
         "\xF0\x9F\x98\x80||[P]", "T:\xF0\x9F\x98\x80|P", "001"},
        {"pictures at the start and end of later lines",
         [](TCRichEdit& e, const std::string& p) {
             e.SetSelText("a\n");
             e.InsertGifOrBmp(p, 1.0f);
             e.SetSelText("\n\nbc");
             e.InsertGifOrBmp(p, 1.0f);
             e.InsertGifOrBmp(p, "[s]", 1.0f);
             e.SetSelText("\nd");
             e.InsertGifOrBmp(p, 1.0f);
         },
         "a|\n|[P]|\n|\n|b|c|[P]|[P]|\n|d|[P]", "T:a\r\n|P|T:\r\n\r\nbc|P|P|T:\r\nd|P", "001000011001"},
        {"empty", [](TCRichEdit&, const std::string&) {}, "", "", ""},
    };
    for (const auto& c : cases) {
        edit->clear();
        c.build(*edit, picture);
        EXPECT_EQ(FormatText(), c.format) << c.name;
        EXPECT_EQ(ItemsText(), c.items) << c.name;
        EXPECT_EQ(Positions(), c.positions) << c.name;
    }
}

TEST_F(RichEditContent, TextRunsAreTheToolkitsUtf8WithBlockBreaksAsCrLf) {
    // One, two, three and four byte characters, paragraph breaks, and surrogates without their
    // partner (one at the very end, which the encoder alone would drop): U+FFFD each.
    QString text = QStringLiteral("a\u00e9\u4e2d\U0001F600z");
    text += QChar(0xD800);
    text += QStringLiteral("x");
    text += QChar(0xDC01);
    text += QStringLiteral("\u2029\u2028end");
    text += QChar(0xDBFF);
    edit->insertPlainText(text);
    const auto items = edit->GetItems();
    ASSERT_EQ(items.size(), 1u);
    QString raw = edit->document()->toRawText();
    raw.truncate(edit->GetTextLength());
    QStringEncoder encoder(QStringEncoder::Utf8);
    const QByteArray encoded = encoder.encode(raw);
    std::string want = encoded.toStdString() + "\xEF\xBF\xBD";
    for (size_t at; (at = want.find("\xE2\x80\xA9")) != std::string::npos;) want.replace(at, 3, "\r\n");
    EXPECT_EQ(items[0]->text, want);
    EXPECT_NE(want.find("\xEF\xBF\xBD"), std::string::npos) << "an unpaired surrogate is U+FFFD";
}

TEST_F(RichEditContent, TextRunsOfEveryWidthMatchTheToolkitsUtf8) {
    // Runs on both sides of a picture, with characters of one to four bytes at every offset of
    // the eight-unit ASCII steps, block breaks at the ends, and characters at the width limits.
    std::vector<QString> cases = {
        QStringLiteral("a"),
        QStringLiteral("abcd"),
        QStringLiteral("abcdefghi"),
        QStringLiteral("\u00e9bcdefgh"),
        QStringLiteral("abc\u00e9efgh"),
        QStringLiteral("abcd\u4e2dfghij"),
        QStringLiteral("abcdefg\U0001F600"),
        QStringLiteral("\U0001F600\U0010FFFF\U00010000"),
        QStringLiteral("\u2029start and end\u2029"),
        QStringLiteral("\u007f\u0080\u07ff\u0800\ufffc\ufffd\uffff"),
        QStringLiteral("您好，关于订单的问题 Thank you for waiting\u2028line"),
    };
    for (const QString& wide :
         {QStringLiteral("\u00e9"), QStringLiteral("\u4e2d"), QStringLiteral("\U0001F600"),
          QStringLiteral("\u2029"), QStringLiteral("\u4e2d\u00e9\u4e2d"),
          QStringLiteral("您好关于订单的问题请查看附件\u0800\uffff"),
          QStringLiteral("您好关于订单\u2029的问题\U0001F600请查看附件"),
          QStringLiteral("您好关于订单\u07ff的问题\ud7ff\ue000查看附件")}) {
        for (int before = 0; before <= 17; ++before)
            cases.push_back(QString(before, QChar('a')) + wide + QString(17 - before, QChar('b')));
    }
    const auto expected = [](QString raw) {
        QStringEncoder encoder(QStringEncoder::Utf8);
        std::string want = QByteArray(encoder.encode(raw)).toStdString();
        for (size_t at; (at = want.find("\xE2\x80\xA9")) != std::string::npos;) want.replace(at, 3, "\r\n");
        return want;
    };
    for (const QString& text : cases) {
        edit->clear();
        edit->insertPlainText(text);
        edit->InsertGifOrBmp(picture, 1.0f);
        edit->insertPlainText(text);
        const auto items = edit->GetItems();
        ASSERT_EQ(items.size(), 3u) << text.toStdString();
        EXPECT_EQ(items[0]->text, expected(text)) << text.toStdString();
        EXPECT_EQ(items[2]->text, expected(text)) << text.toStdString();
    }
}

TEST_F(RichEditContent, ALaterListNeverChangesElementsACallerHolds) {
    edit->SetSelText("first run");
    edit->InsertGifOrBmp(picture, 1.0f);
    edit->SetSelText("second");
    const std::string firstId = edit->GetItems()[0]->id;
    // A caller changes an element of the list without keeping it, and keeps another.
    edit->GetItems()[0]->secondText = "changed by a caller";
    edit->GetItems()[0]->scale = 3.0f;
    const RichEditElementPtr held = edit->GetItems()[2];
    const std::string heldId = held->id;
    edit->SetSelText("!");
    const auto now = edit->GetItems();
    ASSERT_EQ(ItemsText(), "T:first run|P|T:second!");
    EXPECT_NE(now[0]->id, firstId);
    EXPECT_TRUE(now[0]->secondText.empty());
    EXPECT_FLOAT_EQ(now[0]->scale, 1.0f);
    EXPECT_NE(now[2], held);
    EXPECT_NE(now[2]->id, heldId);
    EXPECT_EQ(held->text, "second");
    EXPECT_EQ(held->id, heldId);
    EXPECT_NE(now[1]->type, RC_TEXT);
}

TEST_F(RichEditContent, PicturesKeepTheirElementAndIdTextRunsGetNewOnes) {
    edit->SetSelText("ab");
    edit->InsertGifOrBmp(picture, "http://s/e.gif", 0.5f);
    const RichEditElementPtr inserted = edit->GetInsertedPictures().at(0);
    const auto first = edit->GetItems();
    const auto again = edit->GetItems();
    EXPECT_EQ(first, again);  // no change: the same elements
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1]->id, inserted->id);
    EXPECT_NE(first[1], inserted);  // the output list holds copies
    EXPECT_EQ(first[1]->secondText, "http://s/e.gif");
    EXPECT_FLOAT_EQ(first[1]->scale, 0.5f);
    EXPECT_EQ(edit->GetFormat().Items[2], inserted);  // the per-character list shares it
    edit->SetSelText("c");
    const auto changed = edit->GetItems();
    EXPECT_NE(changed[0]->id, first[0]->id);
    EXPECT_EQ(changed[1]->id, first[1]->id);

    // Ids: 14 digits, "_", at least three digits; never the same twice.
    static const boost::regex shape("[0-9]{14}_[0-9]{3,}");
    std::set<std::string> ids;
    for (int i = 0; i < 1500; ++i) ids.insert(VostrelRichEditFormatElement::NewId());
    EXPECT_EQ(ids.size(), 1500u);
    for (const auto& id : ids) ASSERT_TRUE(boost::regex_match(id, shape)) << id;
}

TEST_F(RichEditContent, ElementKindsUserValuesAndTheEmptyEdit) {
    edit->InsertGifOrBmp(picture, 1.0f);
    edit->InsertGifOrBmp(picture, "second", 1.0f);
    edit->InsertGifOrBmp(picture, "second", "my-id", 1.0f);
    edit->InsertGifOrBmp(picture, 42ul, 1.0f);
    const auto& pictures = edit->GetInsertedPictures();
    ASSERT_EQ(pictures.size(), 3u);  // the user-value form adds no element
    EXPECT_EQ(pictures[0]->type, RC_LOCAL_IMAGE);
    EXPECT_EQ(pictures[1]->type, RC_REMOTE_IMAGE);
    EXPECT_EQ(pictures[2]->type, RC_IDENTIFIED_IMAGE);
    EXPECT_EQ(pictures[2]->id, "my-id");
    const auto objects = edit->GetPictureObjects();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0], std::make_pair(0ul, 0));
    EXPECT_EQ(objects[2], std::make_pair(2ul, 2));
    EXPECT_EQ(objects[3], std::make_pair(42ul, 3));
    EXPECT_EQ(ItemsText(), "P|P|P|T:\xEF\xBF\xBC");  // a picture without element stays a placeholder
    edit->clear();
    EXPECT_TRUE(edit->GetInsertedPictures().empty());
    EXPECT_TRUE(edit->GetItems().empty());
    edit->InsertGifOrBmp(picture, 1.0f);
    EXPECT_EQ(edit->GetPictureObjects().at(0).first, 0ul);
}

TEST_F(RichEditContent, DerivedFilesGoIntoTheTempFolderOnly) {
    // The user's own files beside the picture stay as they are.
    const std::string bmp = dir.Picture("x.bmp", 30, 20, "BMP");
    const std::string own = dir.Picture("x.jpeg", 5, 5, "JPEG", Qt::red);
    const auto ownBytes = fs::file_size(own);
    ASSERT_TRUE(edit->InsertGifOrBmp(bmp, 1.0f));
    const auto element = edit->GetInsertedPictures().back();
    EXPECT_EQ(fs::path(element->text).parent_path(), fs::path(edit->TempPath));
    EXPECT_EQ(fs::path(element->text).extension(), ".jpeg");
    EXPECT_EQ(edit->GetDataObjectPaths().begin()->second, bmp);
    EXPECT_EQ(fs::file_size(own), ownBytes);

    const std::string small = dir.Picture("s.png", 30, 20, "PNG");
    edit->InsertGifOrBmp(small, 1.0f);
    EXPECT_EQ(edit->GetInsertedPictures().back()->text, small);  // a small PNG keeps its own name
    edit->InsertGifOrBmp(small, "2nd", 1.0f);
    EXPECT_NE(edit->GetInsertedPictures().back()->text, small);  // the other forms name the copy
    const std::string large = dir.NoisePng("l.png", TCRichEdit::kOldPngLimit);
    EXPECT_FALSE(edit->UseOldPngImage(large));
    edit->InsertGifOrBmp(large, 1.0f);
    EXPECT_EQ(fs::path(edit->GetInsertedPictures().back()->text).extension(), ".jpeg");

    // A wide picture is shown as a thumbnail; its element names the picture itself.
    edit->clear();
    const std::string wide = dir.Picture("w.jpg", 300, 100, "JPEG");
    edit->InsertGifOrBmp(wide, 1.0f);
    EXPECT_EQ(ShownSize(0), QSize(150, 50));
    EXPECT_EQ(edit->GetInsertedPictures().back()->text, wide);
    for (const auto& name : dir.Names())
        EXPECT_TRUE(name == "temp" || name == "x.bmp" || name == "x.jpeg" || name == "s.png" ||
                    name == "l.png" || name == "w.jpg" || name == "p.jpg")
            << name;
}

TEST_F(RichEditContent, HookMayCancelOrChangeThePicture) {
    const std::string other = dir.Picture("o.jpg", 8, 8, "JPEG");
    std::vector<RCFormatType> kinds;
    edit->OnInsertPicBefore = [&](TCRichEdit*, std::string& path, RCFormatType type, bool& allow) {
        kinds.push_back(type);
        if (type == RC_REMOTE_IMAGE) allow = false;
        if (type == RC_IDENTIFIED_IMAGE) path = other;
    };
    EXPECT_FALSE(edit->InsertGifOrBmp(picture, "s", 1.0f));
    EXPECT_TRUE(edit->GetInsertedPictures().empty());
    EXPECT_TRUE(edit->InsertGifOrBmp(picture, "s", "id", 1.0f));
    EXPECT_EQ(edit->GetInsertedPictures().back()->text, other);
    EXPECT_TRUE(edit->InsertGifOrBmp(picture, 1.0f));
    EXPECT_TRUE(edit->InsertGifOrBmp(picture, 7ul, 1.0f));  // no hook
    EXPECT_EQ(kinds, (std::vector<RCFormatType>{RC_REMOTE_IMAGE, RC_IDENTIFIED_IMAGE, RC_LOCAL_IMAGE}));
    EXPECT_FALSE(edit->InsertGifOrBmp(dir.File("missing.jpg"), 1.0f));
    EXPECT_EQ(kinds.size(), 3u);
}

TEST_F(RichEditContent, AnimatedPicturesPlayAtLeastOneHundredMillisecondsPerFrame) {
    EXPECT_EQ(TCRichEdit::FrameDelay(0), 100);
    EXPECT_EQ(TCRichEdit::FrameDelay(50), 100);
    EXPECT_EQ(TCRichEdit::FrameDelay(250), 250);
    const std::string gif = dir.Gif("a.gif", 40, 30, {0, 5, 25});
    // Due 60 ms from before the first picture comes, so before its first frame's 100 ms are over:
    // the due timers of a thread run in the order they are due, however late its loop runs them.
    QTimer early;
    early.setSingleShot(true);
    early.setTimerType(Qt::PreciseTimer);
    early.start(60);
    ASSERT_TRUE(edit->InsertGifOrBmp(gif, 1.5f));
    EXPECT_EQ(ShownSize(0), QSize(60, 45));
    EXPECT_EQ(edit->RunningAnimations(), 1u);
    ASSERT_TRUE(edit->InsertGifOrBmp(gif, 0.0f));
    EXPECT_EQ(ShownSize(1), QSize(40, 30));
    ASSERT_TRUE(edit->InsertGifOrBmp(dir.Gif("one.gif", 10, 10, {7}), 1.0f));
    EXPECT_EQ(edit->RunningAnimations(), 2u);  // a single frame never animates

    // The first picture's frame changes after about 100 ms: not yet when the early timer fires.
    QTextCursor c(edit->document());
    c.setPosition(1);
    const QUrl name(c.charFormat().toImageFormat().name());
    const auto shown = [&] {
        return qvariant_cast<QImage>(edit->document()->resource(QTextDocument::ImageResource, name));
    };
    const QImage before = shown();
    bool unchangedEarly = false;
    {
        QEventLoop loop;
        QObject::connect(&early, &QTimer::timeout, &loop, [&] {
            unchangedEarly = shown() == before;
            loop.quit();
        });
        if (early.isActive()) loop.exec();
    }
    EXPECT_TRUE(unchangedEarly);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return shown() != before; }, 30000));
    edit->clear();
    EXPECT_EQ(edit->RunningAnimations(), 0u);

    // A corrupt or empty picture fails with the insertion error and leaves the content.
    edit->SetSelText("kept");
    std::ofstream(dir.File("bad.gif"), std::ios::binary) << "GIF89a\x01";
    EXPECT_THROW(edit->InsertGifOrBmp(dir.File("bad.gif"), 1.0f), std::runtime_error);
    std::ofstream(dir.File("bad.png"), std::ios::binary) << std::string("\x89PNG\r\n\x1A\nxxxx", 12);
    EXPECT_THROW(edit->InsertGifOrBmp(dir.File("bad.png"), 1.0f), std::runtime_error);
    EXPECT_EQ(edit->GetText(), "kept");
}

class RichEditKeys : public RichEditContent {
protected:
    void SetUp() override {
        RichEditContent::SetUp();
        edit->show();
        QGuiApplication::clipboard()->setText("before");
    }
    void SelectPicture(int pos) {
        QTextCursor c(edit->document());
        c.setPosition(pos);
        c.setPosition(pos + 1, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    }
};

TEST_F(RichEditKeys, CopyAndCutTakeTheSelectedPictureOnly) {
    edit->SetSelText("ab");
    edit->InsertGifOrBmp(picture, 1.0f);
    edit->SetSelText("cd");
    edit->selectAll();
    QTest::keyClick(edit.get(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(data->hasImage());
    EXPECT_FALSE(data->hasText());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(20, 10));
    // The BMP copy is the edit's own file.
    for (const auto& name : dir.Names("temp")) EXPECT_NE(name, "p.bmp");

    edit->SetSelStart(0);
    edit->SetSelLength(2);
    QTest::keyClick(edit.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ab");

    SelectPicture(2);
    QTest::keyClick(edit.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->GetText(), "abcd");
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(RichEditKeys, AlignmentKeysAndTheLengthLimit) {
    edit->SetSelText("x");
    QTextCursor c(edit->document());
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(centre);
    QTest::keyClick(edit.get(), Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(edit.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(edit->document()->begin().blockFormat().alignment(), Qt::AlignHCenter);
    QTest::keyClick(edit.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(edit->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    edit->clear();
    edit->MaxLength = 3;
    QTest::keyClicks(edit.get(), "abcdef");
    EXPECT_EQ(edit->GetText(), "abc");
    edit->selectAll();
    QTest::keyClicks(edit.get(), "z");  // replacing a selection is within the limit
    EXPECT_EQ(edit->GetText(), "z");
}

TEST_F(RichEditKeys, FocusHooksAndPasteKey) {
    int got = 0, lost = 0, after = 0;
    edit->OnGetFocus = [&] { ++got; };
    edit->OnLostFocus = [&] { ++lost; };
    edit->OnAfterPaste = [&] { ++after; };
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QApplication::sendEvent(edit.get(), &in);
    QApplication::sendEvent(edit.get(), &out);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(lost, 1);
    QGuiApplication::clipboard()->setText("pasted");
    QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->GetText(), "pasted");
    EXPECT_EQ(after, 1);
}

struct Opened {
    std::vector<std::string> paths;
};
void OnOpen(void* context, const std::string& path) {
    static_cast<Opened*>(context)->paths.push_back(path);
}

TEST_F(RichEditKeys, DoubleClickOpensTheShownCopy) {
    const std::string png = dir.Picture("d.png", 20, 20, "PNG");
    edit->InsertGifOrBmp(png, 1.0f);
    Opened opened;
    const QPoint onPicture = edit->cursorRect(QTextCursor(edit->document())).center() + QPoint(5, 0);
    edit->SetDbClickImgFun(nullptr, &OnOpen);  // only one of the two: nothing
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, onPicture);
    edit->SetDbClickImgFun(&opened, nullptr);
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, onPicture);
    EXPECT_TRUE(opened.paths.empty());
    edit->SetDbClickImgFun(&opened, &OnOpen);
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, onPicture);
    ASSERT_EQ(opened.paths.size(), 1u);
    // The JPEG copy the edit showed, in its temp folder.
    EXPECT_EQ(fs::path(opened.paths[0]).extension(), ".jpeg");
    EXPECT_EQ(fs::path(opened.paths[0]).parent_path(), fs::path(edit->TempPath));
    EXPECT_EQ(edit->GetCurSelectImg(), png);
}

}  // namespace
}  // namespace Quillmead::Component
