#pragma once
// A flow of word chips (the word cloud of the chosen subjects): each word is a rounded tag with
// its text and a remove icon at its right end, laid out left to right and wrapped at the
// control's width. A press on a word's icon reports the word; the icon under the pointer shows
// its hot look. The host decides what a removal means and how texts are shortened.

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class TChipFlow : public QWidget {
    Q_OBJECT
public:
    struct Word {
        QString text;        // as shown
        QString hint;        // the tooltip; hosts key their words by it
        int imageIndex = 0;  // 0 the icon at rest, 1 hot
    };

    explicit TChipFlow(QWidget* parent = nullptr);

    int AddWord(const QString& text, const QString& hint);
    void RemoveAt(int index);
    void Clear();
    int Count() const { return static_cast<int>(m_words.size()); }
    const Word& WordAt(int index) const { return m_words[static_cast<size_t>(index)]; }
    void SetWordText(int index, const QString& text);
    // The first word whose hint is the text; -1 for none.
    int IndexOfHint(const QString& hint) const;
    // The word at a point of the control, -1 for none.
    int WordAt(const QPoint& pos) const;
    QRect WordRect(int index) const;
    // The part of a word that removes it: its right end over the word's full height.
    QRect IconRect(int index) const;
    // The bottom of the last word; 0 without words.
    int ContentHeight() const;
    int HotWord() const { return m_hotWord; }
    // The width a text takes inside a word (text only, without padding and icon).
    int TextWidth(const QString& text) const;
    static constexpr int kCornerRounding = 2;
    static constexpr int kIconSize = 10;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Runs on every resize before the words are laid out again (hosts shorten texts there).
    std::function<void()> OnResizing;

signals:
    void IconClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::vector<QRect> LayoutFor(int width) const;
    void Relayout();
    void SetHot(int index, bool onIcon);

    std::vector<Word> m_words;
    std::vector<QRect> m_rects;
    int m_hotWord = -1;
};
