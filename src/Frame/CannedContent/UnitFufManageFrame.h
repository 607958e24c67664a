#pragma once
// The settings window's page of the company's common files: a grid of the files (name with its
// type picture, size, download and delete buttons), the count against the limit, and adding a
// local file within the limits. The list itself changes only when the service sends a new one
// (event 94); the page then fills its grid again.

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QStyledItemDelegate>
#include <memory>
#include <string>

#include "runtime/EventList.h"
#include "runtime/MsgCenter.h"

class FUF;
struct FUFItem;
class QFileDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TGetFileIconIndexFrame;

class TFufManageFrame : public QFrame, public IMsgBase {
    Q_OBJECT
public:
    // The grid's columns; a row's file fields ride on its name cell.
    enum Column { kMargin = 0, kName = 1, kSize = 2, kDownload = 3, kDelete = 4, kEnd = 5, kColumns = 6 };
    enum Role { kFidRole = Qt::UserRole + 1, kUrlRole, kIconRole, kNameRole };

    explicit TFufManageFrame(QWidget* owner = nullptr);
    ~TFufManageFrame() override;

    // Event 94: the agent holds a new list.
    void Notify(const std::shared_ptr<CData>& data) override;
    void ReloadFileList();
    // "1023B", "1.00KB", "1024.00KB", "1.00MB"; empty from 1 GiB on.
    static QString FormatFileSize(long long bytes);
    bool IsFileCountLimitReached() const;
    // True when the file is larger than the agent's limit, or cannot be read.
    bool CheckFileSizeLimitIsReached(const QString& path) const;
    bool IsFileNameExisting(const QString& path) const;
    int FileCount() const;
    // The download address of a file without an address of its own; empty without fid or name.
    static std::string DownloadAddress(const std::string& fid, const std::string& name);
    // The add dialog while it runs, for tests.
    static QFileDialog* OpenFileDialog();

    // Agent answers.
    void OnSendCommonFileDoneImpl(int result);
    void OnDelFreUFileDoneImpl(int result);

    QLabel* lblTip = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* btnAdd = nullptr;
    QTableView* Grid = nullptr;
    QStandardItemModel* GridModel = nullptr;
    TGetFileIconIndexFrame* GetFileIconIndexFrame1 = nullptr;

    // The hovered cell, for the delegate: (-1, -1) when none.
    QPoint HoveredCell() const { return m_hovered; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Quillmead::Vostrel::EventSubscriptions
        m_agentEvents;  // places in the agent's events, left with the window
    // The constructor's steps.
    QHBoxLayout* BuildTopRow();
    QTableView* BuildGrid();
    void InitTexts();
    void InitFileList();
    void FillGrid();
    void FillRow(int row, const FUFItem& item);
    void btnAdd1Click();
    void GridClickCell(int row, int column);
    void DownloadFile(int row);
    void DeleteFile(const std::string& fid);
    void ShowBox(const QString& text) const;
    int MaxFileNumber() const;

    std::unique_ptr<FUF> m_files;
    double m_scale = 1.0;
    QPoint m_hovered{-1, -1};
};

// Paints the grid's cells: the name after its type picture, elided; the operation pictures,
// their hover form under the mouse; a light fill for the selected row.
class TFufGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TFufGridDelegate(TFufManageFrame* page);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    TFufManageFrame* m_page;
};
