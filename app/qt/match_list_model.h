#pragma once
// The answers list's model: the rows of a MatchList (search/match_list.h), one word a row.
// It holds word positions only; each word is read from the word list when a row is shown.
// The rows related to a clue are given the related font (bold), and why the clue relates
// each as their tooltip and accessible description, made when a row is shown.
#include <QAbstractListModel>
#include <QFont>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "search/match_list.h"

class MatchListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every row.
    void SetMatches(MatchList matches);
    const MatchList& Matches() const { return m_matches; }
    // The font of the rows related to the clue.
    void SetRelatedFont(const QFont& font) { m_relatedFont = font; }
    // Why the clue relates the word at a list position (Windows-1252, empty for none).
    using Reasoner = std::function<std::string(std::uint32_t position)>;
    void SetReasoner(Reasoner reasoner) { m_reasoner = std::move(reasoner); }

    // The word of a row as Qt text.
    QString WordAt(int row) const;
    // Why the clue relates the word of a row; empty for a row it does not relate.
    QString ReasonAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Typing in the view (keyboard search) looks for the next word that begins with the
    // typed letters, accents and capitals aside, without converting every row to text.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    MatchList m_matches;
    QFont m_relatedFont;
    Reasoner m_reasoner;
};
