/*
 * Rewrites the Date column while it is read, taking the day from the Maths_Date column of the same
 * row and passing other cells and roles to the base proxy. setSourceModel finds both columns by
 * header text, and data relies on what it found.
 */
#include "graphdates.h"

#include "base/language.h"

#include <QDateTime>

void GraphDateLabels::setSourceModel(QAbstractItemModel* rows)
{
    QIdentityProxyModel::setSourceModel(rows);
    // Forgets the columns of an earlier model. With no rows or no matching headers both stay -1,
    // and data changes nothing.
    m_label = m_stored = -1;
    for (int c = 0; rows && c < rows->columnCount(); ++c) {
        const QString name = rows->headerData(c, Qt::Horizontal).toString();
        if (name == QLatin1String("Date"))
            m_label = c;
        else if (name == QLatin1String("Maths_Date"))
            m_stored = c;
    }
}

QVariant GraphDateLabels::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || index.column() != m_label || m_stored < 0)
        return QIdentityProxyModel::data(index, role);
    const QVariant value = QIdentityProxyModel::data(this->index(index.row(), m_stored), Qt::EditRole);
    QDate day = value.toDate();
    if (!day.isValid())
        day = QDateTime::fromString(value.toString().left(19), Qt::ISODate).date();
    if (!day.isValid())
        return QIdentityProxyModel::data(index, role);
    // "dd MMM yy" with the language's short month name, without the
    // full stop some languages put after it.
    QString month = app::uiLocale().monthName(day.month(), QLocale::ShortFormat);
    if (month.endsWith(u'.'))
        month.chop(1);
    // 5 March 2007 in English gives "05 Mar 07", both numbers padded to two digits.
    return QStringLiteral("%1 %2 %3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(month)
        .arg(day.year() % 100, 2, 10, QLatin1Char('0'));
}
