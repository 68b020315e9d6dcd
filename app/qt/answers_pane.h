#pragma once
// The answers pane of the main dialog: the clue field "Définition" (1008, its label 1007),
// the count line (1005) and under it the list of every match of one pattern (1006), over a
// MatchListModel that holds only the matches' positions. A clue typed in the field orders
// the list: the words it points to first, in bold. The words are used from here: Ctrl+C or the context menu's "Copier" copies the
// selected rows, Enter or a double click copies one row and the count line says so for a
// moment; letters typed in the list go to the next word that begins with them. Why the clue
// relates a row's word is the row's tooltip and accessible description, and the line under
// the list (1009) says it for the current row, for the keyboard. Escape in
// the clue field clears the clue; in an empty field it closes the dialog, as elsewhere.
//
// The pane lays its rows out in the dialog's units, one under the other from its top; the
// list, the last row, takes whatever height the pane has beyond its least size.
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "search/clue.h"
#include "search/clue_why.h"
#include "search/match_list.h"

class MatchListModel;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QTimer;

class AnswersPane : public QWidget {
    Q_OBJECT
public:
    // How long the count line says that a word was copied, in milliseconds.
    static constexpr int kCopiedNoticeMs = 2000;
    // The least size of the pane, in dialog units: the clue field, the count line, about
    // eleven rows and the line of why the current row's word is related.
    static constexpr QSize kLeastUnits{270, 148};

    // Seam: how a clue (Windows-1252) is ranked, ClueRanking::Rank by default.
    using ClueRanker = std::function<ClueRanking(std::string_view clue)>;
    // Seam: what starts loading the ranking's data as the clue field takes the focus, until
    // a load has started (ClueRanking::LoadAhead by default; none once a test sets a ranker
    // of its own).
    using DataLoader = std::function<std::future<void>()>;

    explicit AnswersPane(QWidget* parent = nullptr);

    // Places the pane with its top-left corner at `origin`, in the dialog units of its
    // parent, `extraHeight` pixels taller than its least size.
    void Place(QPoint origin, int extraHeight);

    // Shows these matches from the top, nothing selected, with their count.
    void SetMatches(MatchList matches);
    // No rows, and the count line says that memory ran out.
    void ShowOutOfMemory();
    // No rows, and the memory of the last matches given back.
    void Clear();
    const MatchList& Matches() const;

    // The field's clue ranked; ranked again only when the field's text has changed since.
    const ClueRanking& Ranking();
    QLineEdit* DefinitionField() const { return m_definition; }
    void SetClueRanker(ClueRanker ranker);
    void SetDataLoader(DataLoader loader);

    // The list itself: its window puts it in the Tab order and opens its context menu.
    QListView* List() const { return m_list; }
    // The list's own item, "Copier", enabled when rows are selected; the window adds its
    // commands after it.
    void FillContextMenu(QMenu& menu);

public Q_SLOTS:
    // Copies the selected rows' words, in list order, one a line ("\n" between them, none
    // after the last); nothing when none is selected.
    void CopySelection();
    // Copies the word of `row` and says so on the count line for kCopiedNoticeMs.
    void CopyRow(int row);

Q_SIGNALS:
    // The clue was edited: the list is to be ordered again.
    void definitionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCount();
    // Why the clue relates the word at this list position, by the ranking of the rows shown.
    std::string ReasonFor(std::uint32_t position);
    void ShowReason();
    void ShowStatus(const QString& text);

    QLabel* m_definitionLabel = nullptr;
    QLineEdit* m_definition = nullptr;
    ClueRanker m_rankClue;
    DataLoader m_loadAhead;
    std::future<void> m_loadingAhead; // waited for as the pane goes
    std::string m_rankedClue; // the text m_ranking was made from
    ClueRanking m_ranking;
    std::optional<clue::Reasons> m_reasons; // m_rankedClue read, on the first line asked
    QLabel* m_countLine = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_reasonLine = nullptr;
    MatchListModel* m_model = nullptr;
    QTimer* m_restoreCount = nullptr; // the count again after "« mot » copié"
    const QString m_outOfMemoryText; // made beforehand: memory has run out when it is shown
};
