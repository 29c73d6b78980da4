#pragma once
#include <QIdentityProxyModel>

// The scores the progress graph draws, their date labels ("02 Mar 26", as
// the database writes them) in the forms of the program's language: the
// same day and year, the month's name in that language. Used only when the
// program is not in English.
class GraphDateLabels final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    void setSourceModel(QAbstractItemModel* rows) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The label and the stored date, found once for the rows given.
    int m_label = -1;
    int m_stored = -1;
};
