#pragma once
// The main dialog (template 102): the pattern field, "Rechercher", "Quitter", the pattern
// help and the web-site text, and below them our check boxes: one reads patterns as a grid,
// the other shows every answer in a list under the boxes, updated as the pattern is typed.
// Its context menu carries the window commands and the About item; F1 asks the
// application for help.
#include <QDialog>
#include <QIcon>
#include <QString>
#include <functional>
#include <string_view>

#include "search/match_list.h"
#include "search/search.h"

class AnswersPane;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

class RazerizoDar : public QDialog {
    Q_OBJECT
public:
    explicit RazerizoDar(QWidget* pParent = nullptr);
    ~RazerizoDar() override;

    // Centres the dialog on the primary screen and runs it modally: IDOK when "Quitter"
    // ends it, IDCANCEL for Escape or the close box.
    int DoModal();

    // A window command, as chosen in the context menu: id & 0xFFF0 == IDM_ABOUTBOX opens
    // the About box; minimise, restore and close do what the window manager would.
    void OnSysCommand(unsigned nID);

    // Seam: how a pattern becomes a report, ComposeSearchReport by default. The report is
    // shown with ShowMessageBox (message_box.h).
    using ReportComposer = std::function<SearchReport(std::string_view pattern, MatchMode mode)>;
    void SetReportComposer(ReportComposer composer);

    // Seam: how a pattern becomes the answers list: MatchList::FindRanked by default, in
    // the order of the clue of the answers pane.
    using MatchFinder = std::function<MatchList(std::string_view pattern, MatchMode mode)>;
    void SetMatchFinder(MatchFinder finder);

    // The pattern as it was last taken from the field.
    const QString& Pattern() const { return m_pattern; }

    // The context menu: the standard items of the widget it opens on, if any, then the
    // window commands, a separator and the About item.
    void FillContextMenu(QMenu& menu) const;

    // Escape, the close box: ends the dialog with IDCANCEL, runs no search.
    void reject() override;

Q_SIGNALS:
    // F1: the help command, which the application object answers.
    void helpRequested();

public Q_SLOTS:
    void OnSearch();
    void OnWebLink();
    void OnOK();
    // The answers list: shown or hidden with its check box; filled again from the field.
    void OnAllAnswers(bool shown);
    void RefreshAnswers();

protected:
    // Copies the field to m_pattern (save) or m_pattern to the field (load).
    void DoDataExchange(bool saveAndValidate);
    void OnInitDialog();

    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PrepareMessageBox();
    void LayoutControls();
    void ShowContextMenu(QMenu& menu, const QPoint& globalPos);
    void PlaceAnswers();
    MatchMode CurrentMode() const;

    QLineEdit* m_patternEdit = nullptr;
    QString m_pattern;
    QIcon m_hIcon;

    QPushButton* m_quit = nullptr;
    QLabel* m_webSite = nullptr;
    QLabel* m_patternHelp = nullptr;
    QLabel* m_prompt = nullptr;
    QPushButton* m_search = nullptr;
    QCheckBox* m_gridMode = nullptr;   // unchecked at start; never saved
    QCheckBox* m_allAnswers = nullptr; // the same
    AnswersPane* m_answers = nullptr; // the count line and the list, under the boxes
    QTimer* m_refresh = nullptr;      // one refresh for a burst of changes

    bool m_painted = false;
    ReportComposer m_composeReport;
    MatchFinder m_findMatches;
};
