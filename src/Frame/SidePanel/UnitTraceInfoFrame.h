#pragma once
// The trace tab of the side panel: a head with the visitor's operating system (icon and text),
// the number of pages viewed and the browser (icon and text), and a grid of the pages the
// visitor opened, each with its title and the time of the visit. The side panel writes the
// rows and the head; this frame lays them out, opens a row's page on a click (web addresses
// only) and scrolls three rows per wheel notch.
//
// Titles and addresses come from the visitor's browser: they are shown as plain text and the
// address is kept in the cell's data, never read as markup.

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;

namespace Quillmead::Vostrel {

class TTraceInfoFrame : public QWidget {
    Q_OBJECT
public:
    struct Row {
        std::string address;  // may be empty: the title is then plain text
        std::string title;
        int64_t visitTimeMs = 0;
    };

    explicit TTraceInfoFrame(QWidget* owner = nullptr);
    ~TTraceInfoFrame() override;

    // Icon positions of the browser and system pictures (BrowserSystemNames); -1: no icon.
    void SetBitmap(int browserIndex, int systemIndex);
    // Shows the system text and moves the right-hand column of the head after it.
    void SetCaption(const QString& systemText);
    void SetBrowserText(const QString& text);
    // The grid's rows and the page count ("3页", "3 页" in English); no visitor: SetNoVisitor.
    void SetRows(const std::vector<Row>& rows);
    void SetNoVisitor();
    void InitLanguage();

    // "hh:mm" of a visit time in the service's zone (UTC+8), whatever the computer's zone.
    static QString VisitTimeText(int64_t ms);
    // The address a row opens: trimmed, http or https only; empty otherwise.
    static QString OpenableAddress(const std::string& address);

    // The controls (tests read what the operator sees).
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* label_System = nullptr;
    QLabel* label_PageCount = nullptr;
    QLabel* label_Browser = nullptr;
    QLabel* label_StayTime = nullptr;
    QLabel* image_System = nullptr;
    QLabel* image_Browser = nullptr;
    QTableWidget* adv_TraceInfoList = nullptr;
    int BrowserIndex() const { return m_browserIndex; }
    int SystemIndex() const { return m_systemIndex; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void adv_TraceInfoListClickCell(int row, int column);
    void ScrollRows(int delta);
    void LayoutHead();
    void ShowIcon(QLabel* label, const std::vector<std::string>& pictures, int index);

    QWidget* m_head = nullptr;
    int m_browserIndex = -1;
    int m_systemIndex = -1;
};

}  // namespace Quillmead::Vostrel
