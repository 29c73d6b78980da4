#include "graphdates.h"

#include "base/language.h"

#include <QDateTime>

QVariant GraphDateLabels::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QIdentityProxyModel::data(index, role);
    if (index.column() != columnNamed(QStringLiteral("Date")))
        return QIdentityProxyModel::data(index, role);
    const int stored = columnNamed(QStringLiteral("Maths_Date"));
    if (stored < 0)
        return QIdentityProxyModel::data(index, role);
    const QVariant value = QIdentityProxyModel::data(this->index(index.row(), stored), Qt::EditRole);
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
    return QStringLiteral("%1 %2 %3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(month)
        .arg(day.year() % 100, 2, 10, QLatin1Char('0'));
}

int GraphDateLabels::columnNamed(const QString& name) const
{
    const QAbstractItemModel* rows = sourceModel();
    if (!rows)
        return -1;
    for (int c = 0; c < rows->columnCount(); ++c)
        if (rows->headerData(c, Qt::Horizontal).toString() == name)
            return c;
    return -1;
}
