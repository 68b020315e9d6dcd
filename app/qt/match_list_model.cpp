#include "app/qt/match_list_model.h"

#include "platform/codepage.h"

#include <utility>

void MatchListModel::SetMatches(MatchList matches)
{
    beginResetModel();
    m_matches = std::move(matches);
    endResetModel();
}

QString MatchListModel::WordAt(int row) const
{
    return QString::fromStdString(platform::FromWindows1252(m_matches.Word(static_cast<std::size_t>(row)), "UTF-8"));
}

QString MatchListModel::ReasonAt(int row) const
{
    if (row < 0 || !m_matches.IsRelated(static_cast<std::size_t>(row)) || !m_reasoner)
        return {};
    const std::string reason = m_reasoner(m_matches.Position(static_cast<std::size_t>(row)));
    return QString::fromStdString(platform::FromWindows1252(reason, "UTF-8"));
}

int MatchListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_matches.Size());
}

QVariant MatchListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return WordAt(index.row());
    if (role == Qt::FontRole && m_matches.IsRelated(static_cast<std::size_t>(index.row())))
        return m_relatedFont;
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
        if (QString reason = ReasonAt(index.row()); !reason.isEmpty())
            return reason;
    }
    return {};
}

Qt::ItemFlags MatchListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QModelIndexList MatchListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const
{
    const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
    if (role != Qt::DisplayRole || kind != Qt::MatchStartsWith || hits != 1)
        return QAbstractListModel::match(start, role, value, hits, flags);
    const std::string prefix =
        platform::ToWindows1252(value.toString().toStdString(), "UTF-8", platform::kNoSuchCharacter);
    const std::size_t from = start.isValid() ? static_cast<std::size_t>(start.row()) : 0;
    std::size_t row = m_matches.FindPrefix(prefix, from);
    // Without MatchWrap, a word above the start does not count.
    if (row < from && !(flags & Qt::MatchWrap))
        row = m_matches.Size();
    if (row >= m_matches.Size())
        return {};
    return {index(static_cast<int>(row))};
}
