#pragma once
#include <QIdentityProxyModel>

// The scores the progress graph draws, their date labels ("02 Mar 26", as
// the database writes them) in the forms of the program's language: the
// same day and year, the month's name in that language. Used only when the
// program is not in English.
class GraphDateLabels final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int columnNamed(const QString& name) const;
};
