#pragma once
// The hover preview: a borderless, always-on-top popup beside a point of the screen showing one
// service page in a white rounded frame with a small pointer and a soft shadow. It never takes
// the activation and lets clicks on its shadow through; it hides when it loses the focus.

#include <QPainterPath>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace Quillmead::Vostrel {

class TChromiumFrame;

// The page part inside the frame.
class TWebPreviewFrom : public QWidget {
    Q_OBJECT
public:
    explicit TWebPreviewFrom(QWidget* owner = nullptr);
    void LoadPage(const QString& url);
    TChromiumFrame* chrmWebPreview = nullptr;
};

class TChromePreviewForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 12;
    explicit TChromePreviewForm(QWidget* owner = nullptr, bool debugSizes = false);

    void SetUrl(const QString& url, bool reloadEachShow);
    QString GetUrl() const { return m_url; }
    TWebPreviewFrom* GetWebPreviewForm() const { return m_inner; }
    void SetFollowCursor(bool follow) { m_followCursor = follow; }
    void SetShowBelow(bool below) { m_showBelow = below; }
    void SetAnchor(int pointerX, int x, int y);
    // Width and height of a size type (1 with count, 2 .. 5), scaled.
    void SetSizeType(int type, int count = 0);
    void ShowPreview();
    void ShowNoActivate();
    void HidePreview();
    void ReloadPreview();
    // Where the popup goes for its size, the anchor and the screen's work area (and the left
    // edge of the main window, none: INT_MIN).
    QPoint PlacePopup(const QPoint& anchor, const QRect& workArea, int mainWindowLeft) const;
    bool Loaded() const { return m_loaded; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPainterPath Outline() const;
    void ShapeForDisplay();
    TWebPreviewFrom* m_inner = nullptr;
    QString m_url = QStringLiteral("about:blank");
    bool m_reload = true;
    bool m_loaded = false;
    bool m_followCursor = true;
    bool m_showBelow = true;
    QPoint m_stored;
    int m_pointerX = 0;
    int m_values[9];
    double m_scale = 1.0;
};

}  // namespace Quillmead::Vostrel
