#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "Controls/TCControls.h"
#include "ControlsTestApp.h"

using namespace TCControls;

namespace {

// A monospaced font on a whole-pixel grid, so that every boundary below is exact.
struct Mono {
    QFont font;
    int c = 0;   // advance of one character
    int sw = 0;  // width of "..."
    Mono() {
        TestApp();
        // The first size whose advances add up exactly (no fractional pixels).
        for (int px = 10; px < 40; ++px) {
            font = QFont("DejaVu Sans Mono");
            font.setPixelSize(px);
            font.setHintingPreference(QFont::PreferFullHinting);
            QFontMetrics fm(font);
            c = fm.horizontalAdvance("a");
            bool grid = true;
            for (int n = 2; n <= 24 && grid; ++n) grid = fm.horizontalAdvance(QString(n, 'a')) == n * c;
            if (grid) break;
        }
        sw = QFontMetrics(font).horizontalAdvance("...");
    }
};

QString Fit(const QFont& f, const QString& text, int width, int start = 0, const QString& lang = "zh",
            const QString& suffix = "...") {
    QString r = "untouched";
    EXPECT_TRUE(FitTextToWidth(&f, text, width, r, start, suffix, lang));
    return r;
}

}  // namespace

TEST(TCControls, MonospacedGridHolds) {
    Mono m;
    ASSERT_GT(m.c, 0);
    EXPECT_EQ(QFontMetrics(m.font).horizontalAdvance("aaaaaaaaaa"), 10 * m.c);
    EXPECT_EQ(m.sw, 3 * m.c);
}

TEST(TCControls, FitTextToWidthTable) {
    Mono m;
    const int c = m.c;
    const struct {
        QString text;
        int width;
        int start;
        const char* lang;
        QString expected;
    } cases[] = {
        {"abcdef", 6 * c, 0, "zh", "abcdef"},                       // fits: unchanged, no suffix
        {"", 0, 0, "zh", ""},                                       // empty fits any width
        {"abcdef", 3 * c + c - 1, 0, "zh", ""},                     // not one character with suffix
        {"abcdef", 4 * c, 0, "zh", "a..."},                         // exactly head + suffix
        {"abcdefgh", 6 * c, 0, "zh", "abc..."},                     // character mode
        {"abcdefgh", 6 * c, 5, "zh", "abc..."},                     // shrinking from a long start
        {"abcdefgh", 6 * c, 99, "zh", "abc..."},                    // start beyond the length
        {"abcdefgh", 6 * c, -4, "zh", "abc..."},                    // negative start
        {"hello world again", 15 * c, 0, "en", "hello world..."},   // whole words
        {"hello world again", 15 * c, 0, "EN", "hello world ..."},  // upper case is no word mode
        {"hello world again", 15 * c, 0, "en_US", "hello world ..."},
        {"abcdefghijkl mn", 8 * c, 0, "en", "abcde..."},  // first word too wide: cut inside
        {"  abcdefghijkl", 8 * c, 0, "en", "  abc..."},   // leading spaces stay in the cut
        {QString::fromUtf8("你好世界测试文本"), 3 * c, 0, "zh", ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(Fit(m.font, k.text, k.width, k.start, k.lang), k.expected)
            << k.text.toStdString() << " " << k.width;
}

TEST(TCControls, ChineseCutIsALongestFittingPrefix) {
    Mono m;
    const QString text = QString::fromUtf8("你好世界这是一段很长的中文说明文字");
    QFontMetrics fm(m.font);
    for (int width : {20, 45, 80, 130}) {
        const QString r = Fit(m.font, text, width);
        if (r.isEmpty()) continue;
        if (r == text) {
            EXPECT_LE(fm.horizontalAdvance(text), width);
            continue;
        }
        ASSERT_TRUE(r.endsWith("...")) << width;
        const QString head = r.chopped(3);
        EXPECT_TRUE(text.startsWith(head));
        EXPECT_LE(fm.horizontalAdvance(head) + m.sw, width + 1);
        EXPECT_GT(fm.horizontalAdvance(text.left(head.size() + 1)) + m.sw, width - 1);
    }
}

TEST(TCControls, NullFontIsTheOnlyFailure) {
    QString r = "kept";
    EXPECT_FALSE(FitTextToWidth(nullptr, "abc", 10, r, 0));
    EXPECT_EQ(r, "kept");
    QStringList lines{"kept"};
    Mono m;
    EXPECT_FALSE(SplitTextToLines(nullptr, "abc", 10, -1, &lines));
    EXPECT_FALSE(SplitTextToLines(&m.font, "abc", 0, -1, &lines));
    EXPECT_FALSE(SplitTextToLines(&m.font, "abc", 10, -1, nullptr));
    EXPECT_EQ(lines, QStringList{"kept"});
}

TEST(TCControls, SplitTextToLinesTable) {
    Mono m;
    const int c = m.c;
    const int lh = QFontMetrics(m.font).height();
    const struct {
        QString text;
        int width;
        int maxHeight;
        bool skipEmpty;
        QStringList expected;
    } cases[] = {
        {"a\n\nb\r\n", 10 * c, -1, false, {"a", "", "b"}},
        {"a\r\rb", 10 * c, -1, true, {"a", "b"}},
        {"abcdefg", 3 * c, -1, false, {"abc", "def", "g"}},
        {"abc\nx", c - 1, -1, false, {}},                             // narrower than a character: dropped
        {"aaaaaaaaaaaa\nbbb", 5 * c, lh + lh / 2, false, {"aa..."}},  // limit: rest joined and cut
        {"aaaaa", 2 * c, 0, false, {""}},  // first entry kept though taller; the cut then fits nothing
    };
    for (const auto& k : cases) {
        QStringList lines{"old"};
        ASSERT_TRUE(SplitTextToLines(&m.font, k.text, k.width, k.maxHeight, &lines, "...", k.skipEmpty));
        EXPECT_EQ(lines, k.expected) << k.text.toStdString();
    }
}

// In every interface language a line ends between Latin words, never inside one; CJK text still
// breaks between its characters, and a word wider than the line breaks inside.
TEST(TCControls, SplitTextToLinesKeepsLatinWordsInEveryLanguage) {
    Mono m;
    const QString zh = QString::fromUtf8("服务将于今晚维护");
    const struct {
        QString text;
        int chars;
        QStringList expected;
    } cases[] = {
        {"Many thanks", 8, {"Many ", "thanks"}},
        {"ok thanks a lot", 5, {"ok ", "thank", "s a ", "lot"}},
        {"averyverylongword", 6, {"averyv", "erylon", "gword"}},
    };
    for (const QString lang : {"en", "zh", "zh_TW", "ja", "ko"}) {
        for (const auto& k : cases) {
            QStringList lines;
            ASSERT_TRUE(SplitTextToLines(&m.font, k.text, k.chars * m.c, -1, &lines, "...", false, lang));
            EXPECT_EQ(lines, k.expected) << lang.toStdString() << " " << k.text.toStdString();
        }
        const QFontMetrics fm(m.font);
        const QString mixed = QString::fromUtf8("多谢 thanks");
        QStringList mixedLines;
        const int mixedWidth = std::max(fm.horizontalAdvance(mixed.left(3)), 6 * m.c);
        ASSERT_TRUE(SplitTextToLines(&m.font, mixed, mixedWidth, -1, &mixedLines, "...", false, lang));
        EXPECT_EQ(mixedLines, (QStringList{mixed.left(3), "thanks"})) << lang.toStdString();
        // Han characters break between any two, wherever the width ends.
        const int width = fm.horizontalAdvance(zh.left(3)) + 1;
        QStringList lines;
        ASSERT_TRUE(SplitTextToLines(&m.font, zh, width, -1, &lines, "...", false, lang));
        EXPECT_EQ(lines, (QStringList{zh.left(3), zh.mid(3, 3), zh.mid(6)})) << lang.toStdString();
        QString wrapped;
        int h = 0;
        WrapLineToWidth(QStringLiteral("Many thanks"), &m.font, 8 * m.c, h, wrapped);
        EXPECT_EQ(wrapped, QStringLiteral("Many\r\nthanks"));
    }
}

// Word mode never loses or repeats a character: the pieces of a line put together give the line.
TEST(TCControls, WordModePiecesRebuildTheLine) {
    Mono m;
    for (const QString& line : {QString("a verylongwordthatcannotfit end"), QString("one  two   three four"),
                                QString("   leading spaces and averyveryverylongword")}) {
        for (int chars : {4, 7, 10}) {
            QStringList lines;
            ASSERT_TRUE(SplitTextToLines(&m.font, line, chars * m.c, -1, &lines, "...", false, "en"));
            EXPECT_EQ(lines.join(QString()), line) << line.toStdString() << " " << chars;
            for (const QString& piece : lines) EXPECT_LE(piece.size(), chars);
        }
    }
}

TEST(TCControls, WrapLineNeverHangsOnNarrowWidths) {
    Mono m;
    const struct {
        QString line;
        int width;
        QString expected;
    } cases[] = {
        {"abcdef", 3 * m.c, "ab\r\ncd\r\nef"},  // pieces cut off are narrower than the width
        {"abc", 1, "a\r\nb\r\nc"},              // every character wider than the line
        {"abc", m.c, "a\r\nb\r\nc"},
        {"", 10, ""},
        {"abc", 0, ""},
    };
    for (const auto& k : cases) {
        QString r;
        int h = -1;
        WrapLineToWidth(k.line, &m.font, k.width, h, r);
        EXPECT_EQ(r, k.expected) << k.line.toStdString() << " " << k.width;
    }
}

// Lines end at blanks (left out there), after a hyphen and beside CJK characters, never inside a
// Latin word unless the word alone is wider than the line.
TEST(TCControls, WrapLineBreaksBetweenWords) {
    Mono m;
    const struct {
        QString line;
        int chars;
        QString expected;
    } cases[] = {
        {"Service started now", 10, "Service\r\nstarted\r\nnow"},
        {"well-known fact", 8, "well-\r\nknown\r\nfact"},
        {"averyverylongword ok", 6, "avery\r\nveryl\r\nongwo\r\nrd ok"},
        {"Go   there", 4, "Go\r\nthe\r\nre"},
    };
    for (const auto& k : cases) {
        QString r;
        int h = -1;
        WrapLineToWidth(k.line, &m.font, k.chars * m.c, h, r);
        EXPECT_EQ(r, k.expected) << k.line.toStdString() << " " << k.chars;
    }
    // Chinese breaks between any two characters, but not before a closing mark.
    const QString zh = QString::fromUtf8("服务将于今晚维护，届时暂停对话。");
    const QFontMetrics fm(m.font);
    const int width = fm.horizontalAdvance(zh.left(5)) + 1;
    QString r;
    int h = 0;
    WrapLineToWidth(zh, &m.font, width, h, r);
    const QStringList pieces = r.split(QStringLiteral("\r\n"));
    EXPECT_GT(pieces.size(), 2) << r.toStdString();
    EXPECT_EQ(pieces.join(QString()), zh);
    for (const QString& piece : pieces) {
        EXPECT_LE(fm.horizontalAdvance(piece), width) << piece.toStdString();
        EXPECT_FALSE(piece.startsWith(QString::fromUtf8("，")) || piece.startsWith(QString::fromUtf8("。")))
            << piece.toStdString();
    }
    // Korean spaces its words: its lines end at the spaces, never between a word's syllables.
    const QString ko = QString::fromUtf8("상담원 연결을 기다려 주세요");
    WrapLineToWidth(ko, &m.font, fm.horizontalAdvance(QString::fromUtf8("상담원 연결")) + 1, h, r);
    EXPECT_EQ(r, QString::fromUtf8("상담원\r\n연결을\r\n기다려\r\n주세요")) << r.toStdString();
}

TEST(TCControls, WrapTextToWidthDropsBlankLinesAndMarksTheLimit) {
    Mono m;
    const int lh = QFontMetrics(m.font).height();
    QString r;
    int total = 0;
    WrapTextToWidth("abc\n\ndef", &m.font, 100, 1000, r, total);
    EXPECT_EQ(r, "abc\r\ndef");
    EXPECT_EQ(total, 2 * lh);
    WrapTextToWidth("abc\ndef\nghi", &m.font, 100, lh, r, total);
    EXPECT_EQ(r, "abc\r\ndef\r\n...");  // "..." on a line of its own
    WrapTextToWidth("abc\ndef", &m.font, 100, lh, r, total);
    EXPECT_EQ(r, "abc\r\ndef...");  // the last line passes the limit: "..." follows it
    EXPECT_EQ(total, 3 * lh);
}

TEST(TCControls, TextSizes) {
    Mono m;
    int w = -7, h = -7;
    GetTextSize("", &m.font, w, h);
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -7);
    GetTextSize("abcd", &m.font, w, h);
    EXPECT_EQ(w, 4 * m.c);
    EXPECT_EQ(h, QFontMetrics(m.font).height());
    GetTextSizeByFontName("DejaVu Sans", 10, "", w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    GetTextSizeByFontName("DejaVu Sans", 10, "abc", w, h);
    EXPECT_GT(w, 0);
}

TEST(TCControls, RoundRectStaysInsideItsExclusiveEdges) {
    TestApp();
    QImage img(20, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        DrawRoundRect(&p, RgbColor(255, 0, 0), 2, 2, 14, 12, 2, true);
    }
    EXPECT_EQ(img.pixelColor(8, 6), QColor(255, 0, 0));   // filled in the outline's colour
    EXPECT_EQ(img.pixelColor(14, 6), QColor(Qt::white));  // right is exclusive
    EXPECT_EQ(img.pixelColor(8, 12), QColor(Qt::white));  // bottom is exclusive
    EXPECT_NE(img.pixelColor(13, 6), QColor(Qt::white));  // the outline at right - 1
}
