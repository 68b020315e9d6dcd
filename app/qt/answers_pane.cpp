#include "app/qt/answers_pane.h"

#include "app/qt/dialog_units.h"
#include "app/qt/match_list_model.h"
#include "app/qt/pattern_text.h"
#include "app/resource_ids.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The pane's rows in dialog units, from its top-left corner: the clue field and its label,
// the count line, the list, and under it the line of why its current word is related.
constexpr QRect kDefinitionLabelRect{0, 2, 44, 8};
constexpr QRect kDefinitionRect{46, 0, 224, 12};
constexpr QRect kCountLineRect{0, 16, 270, 10};
constexpr QRect kListRect{0, 28, 270, 108};
constexpr QRect kReasonRect{0, 138, 270, 10};
static_assert(kReasonRect.y() + kReasonRect.height() == AnswersPane::kLeastUnits.height());

// The list lays its rows out this many at a time, one batch per pass of the event loop:
// the first rows show at once and typing goes on while the rest of a long list is laid
// out (measured: '*' painted after 12 ms instead of 26 ms in one pass).
constexpr int kLayoutBatch = 100000;

} // namespace

AnswersPane::AnswersPane(QWidget* parent)
    : QWidget(parent)
    , m_rankClue([](std::string_view clue) { return ClueRanking::Rank(clue); })
    , m_loadAhead(&ClueRanking::LoadAhead)
    , m_outOfMemoryText(FromReportText(report_text::kOutOfMemory))
{
    m_definitionLabel = new QLabel(QString::fromUtf8("&Définition :"), this);
    SetControlId(m_definitionLabel, ids::IDC_DEFINITION_LABEL);
    m_definition = new QLineEdit(this);
    SetControlId(m_definition, ids::IDC_DEFINITION);
    m_definition->setAccessibleName(QString::fromUtf8("Définition"));
    m_definitionLabel->setBuddy(m_definition);
    m_definition->installEventFilter(this);
    connect(m_definition, &QLineEdit::textChanged, this, &AnswersPane::definitionChanged);

    m_countLine = new QLabel(this);
    SetControlId(m_countLine, ids::IDC_MATCH_COUNT);
    m_countLine->setTextFormat(Qt::PlainText);
    m_countLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_model = new MatchListModel(this);
    m_model->SetReasoner([this](std::uint32_t position) { return ReasonFor(position); });
    m_list = new QListView(this);
    SetControlId(m_list, ids::IDC_MATCHES);
    m_list->setAccessibleName(QString::fromUtf8("Réponses"));
    m_list->setModel(m_model);
    QFont related = m_list->font();
    related.setBold(true);
    m_model->SetRelatedFont(related);
    // Every row is one line of text: the view lays out half a million rows without
    // measuring them.
    m_list->setUniformItemSizes(true);
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(kLayoutBatch);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->installEventFilter(this);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex& index) { CopyRow(index.row()); });
    auto* copy = new QAction(QStringLiteral("Copier"), m_list);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &AnswersPane::CopySelection);
    m_list->addAction(copy);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &AnswersPane::ShowReason);

    m_reasonLine = new QLabel(this);
    SetControlId(m_reasonLine, ids::IDC_MATCH_REASON);
    m_reasonLine->setTextFormat(Qt::PlainText);
    m_reasonLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_restoreCount = new QTimer(this);
    m_restoreCount->setSingleShot(true);
    m_restoreCount->setInterval(kCopiedNoticeMs);
    connect(m_restoreCount, &QTimer::timeout, this, &AnswersPane::ShowCount);

    ShowCount();
}

void AnswersPane::Place(QPoint origin, int extraHeight)
{
    // Each row is mapped where it stands in the dialog, so that it falls on the very pixels
    // the dialog's own controls would.
    const DialogBaseUnits units = BaseUnitsOf(font());
    const QRect pane = MapDialogRect(units, QRect(origin, kLeastUnits));
    const auto mapRow = [&](const QRect& row) {
        return MapDialogRect(units, row.translated(origin)).translated(-pane.topLeft());
    };
    extraHeight = std::max(extraHeight, 0);
    setGeometry(pane.adjusted(0, 0, 0, extraHeight));
    m_definitionLabel->setGeometry(mapRow(kDefinitionLabelRect));
    m_definition->setGeometry(mapRow(kDefinitionRect));
    m_countLine->setGeometry(mapRow(kCountLineRect));
    m_list->setGeometry(mapRow(kListRect).adjusted(0, 0, 0, extraHeight));
    m_reasonLine->setGeometry(mapRow(kReasonRect).translated(0, extraHeight));
}

void AnswersPane::SetMatches(MatchList matches)
{
    m_model->SetMatches(std::move(matches));
    m_restoreCount->stop();
    ShowCount();
    ShowReason();
}

void AnswersPane::Clear()
{
    SetMatches(MatchList());
}

void AnswersPane::ShowOutOfMemory()
{
    // The last matches' memory is given back first, and the text is the one made
    // beforehand: the count line is not composed again.
    m_model->SetMatches(MatchList());
    m_restoreCount->stop();
    m_reasonLine->clear();
    ShowStatus(m_outOfMemoryText);
}

const MatchList& AnswersPane::Matches() const
{
    return m_model->Matches();
}

const ClueRanking& AnswersPane::Ranking()
{
    std::string clue = PatternFromField(m_definition->text(), MatchMode::Exact);
    if (clue != m_rankedClue || m_ranking.GetStatus() == ClueRanking::Status::LoadFailed
        || m_ranking.GetStatus() == ClueRanking::Status::OutOfMemory) {
        m_ranking = ClueRanking(); // its memory first
        m_reasons.reset();
        m_ranking = m_rankClue(clue);
        m_rankedClue = std::move(clue);
    }
    return m_ranking;
}

void AnswersPane::SetClueRanker(ClueRanker ranker)
{
    m_rankClue = std::move(ranker);
    m_loadAhead = nullptr;
    m_rankedClue.clear();
    m_ranking = ClueRanking();
    m_reasons.reset();
}

void AnswersPane::SetDataLoader(DataLoader loader)
{
    m_loadAhead = std::move(loader);
}

std::string AnswersPane::ReasonFor(std::uint32_t position)
{
    // The list's rows were ordered by m_ranking: the clue is read for their lines once,
    // when the first is asked for.
    if (!m_reasons)
        m_reasons.emplace(m_rankedClue);
    return m_reasons->Line(m_ranking, position);
}

void AnswersPane::ShowReason()
{
    const QModelIndex current = m_list->currentIndex();
    m_reasonLine->setText(current.isValid() ? m_model->ReasonAt(current.row()) : QString());
}

void AnswersPane::ShowCount()
{
    ShowStatus(FromReportText(m_model->Matches().CountText()));
}

void AnswersPane::ShowStatus(const QString& text)
{
    // What the count line says is also what a screen reader hears of the list.
    m_countLine->setText(text);
    m_list->setAccessibleDescription(text);
}

void AnswersPane::FillContextMenu(QMenu& menu)
{
    QAction* copy = menu.addAction(QStringLiteral("Copier"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(m_list->selectionModel()->hasSelection());
    connect(copy, &QAction::triggered, this, &AnswersPane::CopySelection);
}

void AnswersPane::CopySelection()
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    QString text;
    for (const int row : rows) {
        if (row != rows.front())
            text += QLatin1Char('\n');
        text += m_model->WordAt(row);
    }
    QGuiApplication::clipboard()->setText(text);
}

void AnswersPane::CopyRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    QGuiApplication::clipboard()->setText(m_model->WordAt(row));
    m_countLine->setText(FromReportText(CopiedText(Matches().Word(static_cast<std::size_t>(row)))));
    m_restoreCount->start();
}

bool AnswersPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_definition && event->type() == QEvent::FocusIn && m_loadAhead && !m_loadingAhead.valid())
        m_loadingAhead = m_loadAhead();
    if (watched == m_definition && event->type() == QEvent::KeyPress) {
        // Escape clears a clue, and only then closes the dialog: a wrong clue is cleared
        // without losing the pattern.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !m_definition->text().isEmpty()) {
            m_definition->clear();
            return true;
        }
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        // Enter on a row copies its word; it does not reach the dialog's default button.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (m_list->currentIndex().isValid())
                CopyRow(m_list->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
